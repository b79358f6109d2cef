#pragma once
#include <string>
#include <vector>

#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/TypographySummaryDetail.hpp"

namespace glyphmere {

// What a canvas really draws, from its laid-out plan: the distinct text settings in order
// of first appearance (hidden sections do not count, hand-styled text does).
struct CanvasTypographySummary {
    struct Entry {
        std::string role;  // role stored name, else the section's title, else "Text layer"
        std::string font;  // PostScript name
        double size = 0;
        double lineHeight = 0;  // lineHeight when set, else size × leading
        double tracking = 0;
        std::string axes;      // "wdth 87.5, wght 700"; empty when none
        std::string features;  // "kern 0, liga 0"; empty when none
        bool operator==(const Entry&) const = default;
    };

    std::string canvas;  // the name the caller gives
    std::string format;  // TypeDirection::canvasDisplayName
    std::vector<Entry> entries;

    CanvasTypographySummary() = default;
    // Reads the canvas's plan from CanvasPlanCache.
    CanvasTypographySummary(std::string canvasName, const TypeDirection& direction);

    // The distinct fonts, in the order a file browser uses (digits by value, case a tie).
    std::vector<std::string> fonts() const;
    // Plain text or Markdown at a detail level, ending in a line feed.
    std::string text(TypographySummaryDetail detail, bool markdown) const;

    bool operator==(const CanvasTypographySummary&) const = default;
};

namespace TypographySummaryText {
// The order of summary font lists: localizedStandardCompare, then byte order as a tie.
void sortFonts(std::vector<std::string>& fonts);
// Markdown escaping of a label or title: \ * _ [ ] escaped, line feeds as spaces.
std::string markdownEscaped(const std::string& text);
// A font name as Markdown inline code, fenced by one backtick more than its longest run.
std::string inlineCode(const std::string& text);
}  // namespace TypographySummaryText

}  // namespace glyphmere
