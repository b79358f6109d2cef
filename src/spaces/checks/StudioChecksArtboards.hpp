#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/Json.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {
class AttributedText;
}

namespace glyphmere::StudioChecks {

// The font of a text at an index, compared by face, size, axes and features.
struct FontIdentity {
    std::string postScriptName;
    double size = 0;
    std::map<std::uint32_t, double> axes;
    std::map<std::string, int> features;
    bool operator==(const FontIdentity&) const = default;
};
std::optional<FontIdentity> fontAt(const AttributedText& text, std::size_t index);

// What the independent artboard height group records.
struct ArtboardHeightValues {
    double contentHeight = 0;  // H: the text content height of "Canvas 1", padding 12
    double width = 0;          // the stored width of "Canvas 1"
    std::optional<CanvasBoardLayout::ResizeResult> shrunk;   // bottom by (0, −10,000), H high
    std::optional<CanvasBoardLayout::ResizeResult> leftFar;  // left by (−100,000, 0)
    bool legacyDecoded = false;                              // the older JSON object again
    std::optional<double> legacyCanvasHeight;
    double planHeight = 0;  // the height-override plan's size and artboard
    double artboardHeight = 0;
    // The first text element of the height-override plan and the element of "Canvas 1"'s
    // plan with its text id.
    std::optional<CanvasRect> overrideTextRect;
    std::optional<CanvasRect> generatedTextRect;
    std::optional<FontIdentity> overrideFont;
    std::optional<FontIdentity> generatedFont;
    std::optional<double> decodedCanvasHeight;  // the height-override canvas through JSON
    bool decodedValid = false;
};

const Rows<ArtboardHeightValues>& artboardHeightRows();

// Checks 875 to 893 on "Canvas 1" and its older JSON object; keeps the height-override canvas.
void artboardHeightGroup(Run& run);

// What the imported overflow and resized artboard export group records.
struct ArtboardExportValues {
    CanvasSize legacyImportedArtboard;   // the overflowing imported frame without bounds
    CanvasSize boundedImportedArtboard;  // with the bounds 100 × 90
    std::optional<CanvasBoardLayout::ResizeResult> importedRightZero;
    std::optional<CanvasBoardLayout::ResizeResult> importedBottom20;
    std::optional<double> decodedCanvasWidth;
    std::optional<double> decodedCanvasHeight;
    double contentHeight = 0;  // H
    Json figmaWidth;           // the first frame's "width" and "height" (null when missing)
    Json figmaHeight;
    std::string adobeScript;
    std::optional<PdfPageSize> previewPage;  // page 1 of the preview PDF
    double scaledArtboardHeight = 0;         // at canvas scale 2
    double tallMaximumScale = 0;             // explicit height 10,000, no width
    bool tallValid = false;
};

const Rows<ArtboardExportValues>& artboardExportRows();

// Checks 903 to 941 on an imported frame and the height-override canvas.
void artboardExportGroup(Run& run);

}  // namespace glyphmere::StudioChecks
