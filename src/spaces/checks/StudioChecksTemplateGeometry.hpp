#pragma once
#include <optional>
#include <string>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/CanvasKind.hpp"

namespace glyphmere {
struct CanvasElement;
struct CanvasPlan;
}  // namespace glyphmere

namespace glyphmere::StudioChecks {

// The whole part of value clamped to [0, maximum]; NaN counts as 0.
int gridCell(double value, int maximum);
// The whole part of a width, for canvas names: clamped to the range of long long first, NaN
// counting as 0.
long long wholeWidth(double width);
// "<kind> at <whole width> px".
std::string canvasName(CanvasKind kind, double width);

// One token per element in drawing order ("T", "I" or "S", then the centre's column of 8, its
// row of 16 and its width in eighths of the artboard), joined with "|". Names, texts and
// colours take no part.
std::string templateGeometrySignature(const CanvasPlan& plan);

// What the text geometry of a plan showed at the element or pair under test.
struct TemplateTextGeometryValues {
    std::string canvas;  // canvasName(kind, width)
    double renderedHeight = 0;
    CanvasRect frame;
    std::optional<CanvasRect> section;  // the section of the element's sectionID
    CanvasRect overlap;                 // of the text bounds of the pair
    std::string first;                  // the pair's names
    std::string second;
};
const Rows<TemplateTextGeometryValues>& templateTextGeometryRows();

// Checks 109 and 111 element by element, then 121 over every pair of text elements.
void verifyTemplateTextGeometry(const CanvasPlan& plan, CanvasKind kind, double width);

// The element's textID, else its sectionID.
std::string elementName(const CanvasElement& element);
// Shortest round-trip text of a number, with ".0" when it has no point or exponent.
std::string pointText(double value);

}  // namespace glyphmere::StudioChecks
