#pragma once
#include <string>
#include <vector>

#include "spaces/export/CanvasTypographySummary.hpp"

namespace glyphmere {

// The summaries of several canvases as one text.
struct TypographySummaryDocument {
    std::vector<CanvasTypographySummary> summaries;  // in the caller's order

    // The distinct fonts of every summary, sorted as CanvasTypographySummary::fonts.
    std::vector<std::string> fonts() const;
    // Each summary's text trimmed of surrounding blanks and line breaks, joined by an empty
    // line, with one final line feed.
    std::string text(TypographySummaryDetail detail, bool markdown) const;

    bool operator==(const TypographySummaryDocument&) const = default;
};

}  // namespace glyphmere
