#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CharacterSet.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"
#include "spaces/document/AttributedText.hpp"

namespace glyphmere {

// Text measured with Pango through the text engine, and the fallback reflow estimate of a
// row: every use laid out in the desktop face and in its system fallback face.
namespace WebTextLayoutMetrics {

struct Value {
    int lineCount = 0;
    double width = 0;   // the widest line's logical width, points
    double height = 0;  // logical height of the whole text, points
    bool operator==(const Value&) const = default;
};

// The text in the style (black); with a font name, set in that face at the style's size
// with the style's canonical features and no axes, every other attribute kept.
AttributedText attributed(const TypeStyle& style, const std::string& text,
                          const std::optional<std::string>& fontName);

// The text laid out at max(width, 1) points.
Value measure(const AttributedText& text, double width);

// The fallback face of a desktop face: "Menlo-Regular" for a monospaced face, "Times-Roman"
// for a face of a serif family, else (and without a face) "Helvetica".
std::string fallbackName(const WebFontCatalogFamily* family, const WebFontCatalogFace* face);

// The estimate for the uses of a PostScript name; family and face are its catalogue entry,
// both null when the catalogue lacks it.
WebFallbackImpact fallbackImpact(const std::string& postScriptName, const std::vector<WebFontUse>& uses,
                                 const WebFontCatalogFamily* family, const WebFontCatalogFace* face);

}  // namespace WebTextLayoutMetrics

namespace WebTextScript {
// The distinct script names of the text's letters, ascending.
std::vector<std::string> names(std::string_view text);
}  // namespace WebTextScript

// The characters of page text that count: not white space, not a line break, not a format
// character.
namespace WebTextCharacters {
bool counts(char32_t scalar);
// The counted scalars the set lacks, each once, in order of first appearance.
std::vector<char32_t> missing(std::string_view text, const CharacterSet& characters);
// The number of distinct counted scalars.
int distinctCount(std::string_view text);
}  // namespace WebTextCharacters

}  // namespace glyphmere
