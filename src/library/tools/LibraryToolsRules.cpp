/*
 * Keeps the fixed table of library tools and computes the sheet's size from it. The size functions
 * read the same table, so a new or changed row affects the sheet's width for all tools.
 */
#include "library/tools/LibraryToolsRules.hpp"

#include <algorithm>

namespace glyphmere::LibraryToolsRules {

const std::vector<Tool>& tools() {
    static const std::vector<Tool> table{
        {"Tags", "Organization", {700, 500}},       {"Families", "Organization", {900, 690}},
        {"Duplicates", "Font files", {870, 650}},   {"Font Health", "Font files", {1000, 735}},
        {"Google Fonts", "Font files", {870, 675}}, {"Activation", "Font files", {740, 470}},
        {"Folders", "Font files", {900, 650}},
    };
    return table;
}

std::vector<std::string> sections() {
    return {"Organization", "Font files"};
}

Size preferredSize(const std::string& identifier) {
    for (const Tool& tool : tools())
        if (identifier == tool.identifier) return tool.preferred;
    // The fallback is the first row, so reordering the table changes what an unknown identifier
    // gets.
    return tools().front().preferred;
}

Size availableSize(const std::optional<Size>& screen) {
    if (!screen) return noScreenAvailable;
    return {screen->width - screenInset, screen->height - screenInset};
}

Size sheetSize(const std::string& identifier, const std::optional<Size>& screen) {
    const Size available = availableSize(screen);
    // One width for every tool, the widest one's, so the sheet keeps its width from tool to tool.
    double widest = 0;
    for (const Tool& tool : tools()) widest = std::max(widest, tool.preferred.width);
    // On a 1440 × 900 screen 1350 × 810 is available, and "Tags" gets 1000 × 500. A 600 × 450
    // screen leaves 510 × 360, which the minimum raises to 580 × 400.
    return {std::min(widest, std::max(available.width, smallest.width)),
            std::min(preferredSize(identifier).height, std::max(available.height, smallest.height))};
}

}  // namespace glyphmere::LibraryToolsRules
