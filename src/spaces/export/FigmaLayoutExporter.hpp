#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.hpp"
#include "platform/Json.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeBoard.hpp"

// The Figma layout export: a typeboard as the layout document ("quillnest-figma", version 1)
// of positioned text and rectangle elements, written beside a copy of the Figma plug-in.
namespace glyphmere {
class Font;
}

namespace glyphmere::FigmaLayoutExporter {

// Failures of the Figma layout export and import.
inline constexpr const char* errorDomain = "Quillnest";
inline constexpr int errorCode = 1;
inline constexpr const char* documentName = "layout.glyphmere.json";
inline constexpr const char* pluginFolderName = "FigmaImport";
inline constexpr const char* artworkWarning =
    "Spaces image artwork is omitted from editable Figma export. Use Preview PDF for a visual handoff.";
inline constexpr const char* missingImporterSentence = "The Figma importer is missing from this build.";

// The root object of the layout document: one frame per canvas, laid out afresh.
Json payload(const TypeBoard& board);

// The element object of one drawn element of a canvas's plan (not an artwork picture);
// `ink` is the canvas's ink colour, which an empty text takes.
Json element(const CanvasElement& element, const CanvasPlan& plan, const std::string& ink);

// The family and style a text element names: those of the drawn face when it is the
// style's own font (for a variable face, the style of the named instance its axes draw, else
// of the nearest one); else, for a font not installed here, the ones its PostScript name
// spells ("Menlo-Regular" → "Menlo", "Regular"; "Helvetica" → "Helvetica", "Regular";
// "AvenirNext-BoldItalic" → "Avenir Next", "Bold Italic"), not those of the stand-in
// this machine draws it with. The style is "Regular" when there is none.
struct FontIdentity {
    std::string family;
    std::string style;
    bool operator==(const FontIdentity&) const = default;
};
FontIdentity fontIdentity(const TypeStyle& style, const Font& drawn);
// The family and style a PostScript name spells, as above.
FontIdentity spelledIdentity(std::string_view postScriptName);

// A length of the layout (positions, sizes, type metrics) as written: to the hundredth of a
// point, so arithmetic noise (57.599999999999994) does not reach the text. Axis values and
// colours are written as stored.
double layoutNumber(double value);

// The colour object {"r", "g", "b", "a"}, components unrounded.
Json color(const Color& color);

// The document's text: pretty, keys sorted, "/" written as "\/".
std::string documentText(const TypeBoard& board);

// Writes "Glyphmere-Figma-" + 8 hexadecimal digits inside `parent`: a copy of the plug-in
// folder "FigmaImport" of the resource folder and the layout document. The folder is built
// under a hidden name and renamed into place without replacing anything, so a failure
// leaves nothing behind. Throws the missing-importer error when the resource folder or its
// "FigmaImport/code.js" is missing, else the error of the failed step.
std::filesystem::path write(const TypeBoard& board, const std::filesystem::path& parent);
std::filesystem::path write(const TypeBoard& board, const std::filesystem::path& parent,
                            const std::optional<std::filesystem::path>& resourceFolder);

}  // namespace glyphmere::FigmaLayoutExporter
