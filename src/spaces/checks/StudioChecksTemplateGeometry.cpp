/*
 * Examines a laid-out plan in two ways: it reduces the plan to a coarse signature for comparing
 * layouts, and it checks that text fits its frame, stays within its section and does not overlap
 * other text. verifyTemplateTextGeometry refills one values struct per element and then per pair,
 * and the rows build their messages from it. Elements without text count only in the signature.
 */
#include "spaces/checks/StudioChecksTemplateGeometry.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "spaces/canvas/CanvasPlan.hpp"

namespace glyphmere::StudioChecks {

int gridCell(double value, int maximum) {
    // Written as a negation so that NaN also gives 0. Both bounds are tested before the cast,
    // because casting NaN or an out-of-range double to int is undefined.
    if (!(value > 0)) return 0;
    if (value >= maximum) return maximum;
    return static_cast<int>(value);
}

long long wholeWidth(double width) {
    // The largest double below 2^63 and -2^63 itself.
    constexpr double highest = 9223372036854774784.0;
    constexpr double lowest = -9223372036854775808.0;
    if (std::isnan(width)) return 0;
    // 2^63 itself does not fit long long, hence the lower upper bound. clamp would pass NaN
    // through, so it is handled before. A width of 960.7 gives 960.
    return static_cast<long long>(std::clamp(width, lowest, highest));
}

std::string canvasName(CanvasKind kind, double width) {
    return std::string(rawName(kind)) + " at " + std::to_string(wholeWidth(width)) + " px";
}

std::string pointText(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // "960" becomes "960.0", while "1e+20", "nan" and "inf" stay as they are; the "n" in the set
    // catches the last two.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

std::string elementName(const CanvasElement& element) {
    return element.textID ? *element.textID : element.sectionID;
}

std::string templateGeometrySignature(const CanvasPlan& plan) {
    // A floor of 1 keeps the divisions below away from zero.
    const double width = std::max(plan.artboardSize.width, 1.0);
    const double height = std::max(plan.artboardSize.height, 1.0);
    std::string signature;
    for (const CanvasElement& element : plan.elements) {
        if (!signature.empty()) signature += '|';
        signature += element.text ? 'T' : element.image ? 'I' : 'S';
        const CanvasRect& r = element.rect;
        // On a 960 by 1600 artboard, a text at 0, 0 sized 480 by 200 has its centre at 240, 100,
        // giving 240/960*8 = 2, 100/1600*16 = 1 and 480/960*8 = 4, so "T2:1:4". A full-width
        // element computes 8 and is capped at 7.
        signature += std::to_string(gridCell((r.x + r.width / 2) / width * 8, 7)) + ':' +
                     std::to_string(gridCell((r.y + r.height / 2) / height * 16, 15)) + ':' +
                     std::to_string(gridCell(r.width / width * 8, 7));
    }
    return signature;
}

const Rows<TemplateTextGeometryValues>& templateTextGeometryRows() {
    using V = TemplateTextGeometryValues;
    static const Rows<V> rows(
        "template text geometry",
        {
            {109, "", [](const V& v) { return v.renderedHeight <= v.frame.height + 5; },
             [](const V& v) { return v.canvas + ": a text frame is shorter than its rendered content"; }},
            {111, "",
             [](const V& v) {
                 // An element whose section is not found passes; otherwise 1 unit of slack is
                 // allowed at top and bottom.
                 return !v.section ||
                        (v.frame.y >= v.section->y - 1 && v.frame.maxY() <= v.section->maxY() + 1);
             },
             [](const V& v) {
                 return v.canvas +
                        ": editable text extends beyond its section and may collide after reordering";
             }},
            {121, "", [](const V& v) { return !(v.overlap.width >= 4 && v.overlap.height >= 4); },
             [](const V& v) {
                 return v.canvas + ": rendered text objects overlap (" + v.first + ", " + v.second + ")";
             }},
        });
    return rows;
}

void verifyTemplateTextGeometry(const CanvasPlan& plan, CanvasKind kind, double width) {
    const Rows<TemplateTextGeometryValues>& rows = templateTextGeometryRows();
    TemplateTextGeometryValues values;
    values.canvas = canvasName(kind, width);
    std::vector<const CanvasElement*> texts;
    for (const CanvasElement& element : plan.elements)
        if (element.text) texts.push_back(&element);
    for (const CanvasElement* text : texts) {
        values.frame = text->rect;
        values.renderedHeight = text->text->boundingHeight(std::max(text->rect.width, 1.0));
        rows.check(109, values);
        auto section = std::find_if(plan.sections.begin(), plan.sections.end(),
                                    [&](const CanvasSection& s) { return s.id == text->sectionID; });
        values.section = section == plan.sections.end() ? std::nullopt : std::optional(section->rect);
        rows.check(111, values);
    }
    std::vector<CanvasRect> bounds;
    // Kept in step with texts, so index i means the same element in both.
    for (const CanvasElement* text : texts) bounds.push_back(plan.textBounds(*text));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // Check 121 fails only when the overlap reaches 4 in both directions: 300 by 3 passes,
            // 4 by 4 does not.
            values.overlap = bounds[i].intersection(bounds[j]);
            values.first = elementName(*texts[i]);
            values.second = elementName(*texts[j]);
            rows.check(121, values);
        }
    }
}

}  // namespace glyphmere::StudioChecks
