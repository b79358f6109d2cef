/*
 * Joins the summaries of several canvases into one text and one font list.
 */
#include "spaces/export/TypographySummaryDocument.hpp"

#include <set>
#include <string_view>

namespace glyphmere {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone gives an empty view; otherwise the view points into the argument, which
    // must outlive it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::vector<std::string> TypographySummaryDocument::fonts() const {
    std::set<std::string> distinct;
    for (const CanvasTypographySummary& summary : summaries) {
        for (const auto& entry : summary.entries) distinct.insert(entry.font);
    }
    std::vector<std::string> result(distinct.begin(), distinct.end());
    // The set orders by plain string comparison, so the shared font order is applied afterwards.
    TypographySummaryText::sortFonts(result);
    return result;
}

std::string TypographySummaryDocument::text(TypographySummaryDetail detail, bool markdown) const {
    std::string result;
    for (const CanvasTypographySummary& summary : summaries) {
        // Compares addresses, so a later summary equal to the first still gets its separator.
        if (&summary != &summaries.front()) result += "\n\n";
        result += trimmed(summary.text(detail, markdown));
    }
    return result + '\n';
}

}  // namespace glyphmere
