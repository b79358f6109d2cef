#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Color.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere::StudioChecks {

// What the canvas text, visibility and tall import group records. A text is the plain string
// of an element's attributed text (nothing when the element or its text is missing).
struct CanvasTextValues {
    std::string labelTextID;
    std::optional<std::string> decodedLabelText;  // the override after JSON coding

    std::string labelSample;
    std::optional<std::map<std::string, std::string>> overrides;
    std::optional<std::string> sampleLabelText;

    Color emptyEditorColor;
    Color systemOrange;

    bool acceptsLimit = false;
    bool acceptsPastLimit = true;

    bool importedEdited = false;
    std::optional<std::string> firstImportedText;

    std::string a, b, c;
    std::set<std::string> shown;
    bool selectedHasControls = false;
    bool otherHasControls = true;
    bool framedHasControls = false;
    std::set<std::string> pruned;
    std::set<std::string> soloB;

    CanvasSize tallSize;
    CanvasSize tallArtboard;
    std::optional<CanvasRect> tallTextFrame;  // the first element with text
    PdfPageSize tallPage;
};

const Rows<CanvasTextValues>& canvasTextRows();

// Checks 292 to 333 on the default canvas the hit-testing group kept, an imported text
// canvas, three canvas ids and a 20,000-point-high legacy import with its PDF.
void canvasTextGroup(Run& run);

}  // namespace glyphmere::StudioChecks
