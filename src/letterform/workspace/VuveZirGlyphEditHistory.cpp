/*
 * Moves whole-glyph snapshots between undo and redo stacks and bounds what they hold. step() does
 * the move for both directions, with the two maps swapped. After a recorded edit or a successful
 * step, trim() marks the character as the latest used, caps its stacks and drops the least
 * recently used characters while a limit is exceeded. A sole remaining character loses its oldest
 * snapshots instead.
 */
#include "letterform/workspace/VuveZirGlyphEditHistory.hpp"

#include <algorithm>

namespace glyphmere {

namespace {

long stackAnchors(const std::vector<VuveZirGlyph>& stack) {
    long total = 0;
    for (const VuveZirGlyph& glyph : stack) total += VuveZirGlyphEditHistory::anchorCount(glyph);
    return total;
}

std::optional<VuveZirGlyph> step(std::map<std::string, std::vector<VuveZirGlyph>>& from,
                                 std::map<std::string, std::vector<VuveZirGlyph>>& to,
                                 const VuveZirGlyph& current) {
    auto entry = from.find(current.character);
    // A missing stack and an empty one both mean there is nothing to restore, and neither map has
    // been changed yet.
    if (entry == from.end() || entry->second.empty()) return std::nullopt;
    VuveZirGlyph snapshot = std::move(entry->second.back());
    entry->second.pop_back();
    // With undo snapshots 1 and 2 and the current glyph 3, an undo returns 2, leaves 1 and puts 3
    // on the redo stack.
    to[current.character].push_back(current);
    return snapshot;
}

}  // namespace

long VuveZirGlyphEditHistory::anchorCount(const VuveZirGlyph& glyph) {
    long count = 0;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        count += static_cast<long>(stroke.points.size());
        if (stroke.contours)
            for (const auto& contour : *stroke.contours) count += static_cast<long>(contour.size());
        if (stroke.vectorPaths)
            for (const auto& path : *stroke.vectorPaths) count += static_cast<long>(path.nodes.size());
    }
    return count;
}

void VuveZirGlyphEditHistory::record(const VuveZirGlyph& previous) {
    undoEntries[previous.character].push_back(previous);
    redoEntries.erase(previous.character);
    projectRedo.clear();
    trim(previous.character);
}

void VuveZirGlyphEditHistory::forget(const std::string& character) {
    undoEntries.erase(character);
    redoEntries.erase(character);
    recent.erase(std::remove(recent.begin(), recent.end(), character), recent.end());
}

std::optional<VuveZirGlyph> VuveZirGlyphEditHistory::undo(const VuveZirGlyph& current) {
    auto snapshot = step(undoEntries, redoEntries, current);
    if (snapshot) trim(current.character);
    return snapshot;
}

std::optional<VuveZirGlyph> VuveZirGlyphEditHistory::redo(const VuveZirGlyph& current) {
    auto snapshot = step(redoEntries, undoEntries, current);
    if (snapshot) trim(current.character);
    return snapshot;
}

void VuveZirGlyphEditHistory::trim(const std::string& character) {
    std::erase(recent, character);
    recent.push_back(character);
    for (auto* entries : {&undoEntries, &redoEntries}) {
        auto stack = entries->find(character);
        if (stack == entries->end()) continue;
        if (stack->second.size() > stackLimit)
            stack->second.erase(stack->second.begin(),
                                stack->second.end() - static_cast<std::ptrdiff_t>(stackLimit));
        // A step can take the last snapshot, and its empty stack is removed here.
        if (stack->second.empty()) entries->erase(stack);
    }

    // The total is kept up to date as snapshots go instead of being recounted each pass.
    long total = 0;
    for (const auto* entries : {&undoEntries, &redoEntries})
        for (const auto& [key, stack] : *entries) total += stackAnchors(stack);
    auto dropLeastRecent = [&] {
        // The name is copied because the next line destroys the element it came from.
        const std::string dropped = recent.front();
        recent.erase(recent.begin());
        for (auto* entries : {&undoEntries, &redoEntries}) {
            if (auto stack = entries->find(dropped); stack != entries->end()) {
                total -= stackAnchors(stack->second);
                entries->erase(stack);
            }
        }
    };
    for (;;) {
        // The character being trimmed is at the back, so it is not the one dropped.
        if (recent.size() > characterLimit) {
            dropLeastRecent();
            continue;
        }
        if (total <= anchorBudget || recent.empty()) return;
        if (recent.size() > 1) {
            dropLeastRecent();
            continue;
        }
        // One snapshot goes per pass, undo before redo, and the budget is tested again. Five of
        // 60000 anchors make 300000; dropping two leaves 180000, within 200000.
        bool thinned = false;
        for (auto* entries : {&undoEntries, &redoEntries}) {
            auto stack = entries->find(recent.back());
            if (stack != entries->end() && stack->second.size() > 1) {
                total -= anchorCount(stack->second.front());
                stack->second.erase(stack->second.begin());
                thinned = true;
                break;
            }
        }
        // Each stack is down to one snapshot at most, so this stops even over budget; looping on
        // would never end.
        if (!thinned) return;
    }
}

}  // namespace glyphmere
