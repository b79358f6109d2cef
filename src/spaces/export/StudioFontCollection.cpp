/*
 * Collects font names from the canvas upward: a board merges the sets of its canvases, and a list
 * of boards merges the sets of its boards.
 */
#include "spaces/export/StudioFontCollection.hpp"

#include "spaces/export/CanvasTypographySummary.hpp"

namespace glyphmere::StudioFontCollection {

// The summary is built just for this call; turning its list into a set removes repeats and sorts
// by name.
std::set<std::string> fontNames(const TypeDirection& direction) {
    const std::vector<std::string> fonts = CanvasTypographySummary(direction.name, direction).fonts();
    return {fonts.begin(), fonts.end()};
}

std::set<std::string> fontNames(const TypeBoard& board) {
    std::set<std::string> names;
    for (const TypeDirection& direction : board.directions) names.merge(fontNames(direction));
    return names;
}

namespace {

// One body serves both board containers, which need nothing but iteration.
template <class Boards>
std::set<std::string> fontNamesOf(const Boards& boards) {
    std::set<std::string> names;
    for (const TypeBoard& board : boards) names.merge(fontNames(board));
    return names;
}

}  // namespace

std::set<std::string> fontNames(const std::vector<TypeBoard>& boards) {
    return fontNamesOf(boards);
}

std::set<std::string> fontNames(const CopyOnWriteVector<TypeBoard>& boards) {
    return fontNamesOf(boards);
}

}  // namespace glyphmere::StudioFontCollection
