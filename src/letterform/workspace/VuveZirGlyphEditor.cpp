/*
 * Derives what a glyph editing view displays: the glyph to show, whether simplifying is offered
 * and where, neighbouring characters, key strings, and the texts and enabled controls for each
 * drawing tool. The functions keep no state and change none of their arguments. Several work as a
 * chain: the glyph from editedGlyph can be passed to anchorCount and canSimplify, whose results
 * are the inputs of showsSimplifyOffer and menuListsSimplify. The brush settings functions depend
 * only on the values passed in.
 */
#include "letterform/workspace/VuveZirGlyphEditor.hpp"

#include <algorithm>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "platform/LocaleNumber.hpp"

namespace glyphmere {
namespace VuveZirGlyphEditor {

VuveZirGlyph editedGlyph(const VuveZirProject& project, const std::string& character) {
    // Both branches return a copy, so changing the result leaves the project as it was. The blank
    // glyph sets only its character; everything else keeps the type's defaults.
    if (auto found = project.glyphs.find(character); found != project.glyphs.end()) return found->second;
    VuveZirGlyph blank;
    blank.character = character;
    return blank;
}

long long anchorCount(const VuveZirGlyph& glyph) {
    long long count = 0;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph))
        count += static_cast<long long>(path.nodes.size());
    return count;
}

bool canSimplify(const VuveZirGlyph& glyph) {
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) {
        // Open contours never qualify, however many nodes they have.
        if (!path.closed) continue;
        const bool handled =
            std::any_of(path.nodes.begin(), path.nodes.end(), [](const VuveZirVectorNode& node) {
                return node.incoming.has_value() || node.outgoing.has_value();
            });
        // One qualifying contour is enough. A closed contour of 20 nodes with a single handle does
        // not count, the same contour without handles does, and one of 33 nodes counts with or
        // without them.
        if (!handled || path.nodes.size() >= denseContour) return true;
    }
    return false;
}

bool showsSimplifyOffer(long long anchors, bool simplifiable) {
    // Shares its threshold with menuListsSimplify so that the command is never in both places: 100
    // anchors leave it in the menu, 101 move it to the offer, provided the outline can be
    // simplified.
    return anchors > offerAbove && simplifiable;
}

bool menuListsSimplify(long long anchors) {
    return anchors <= offerAbove;
}

std::string simplifyOfferText(long long anchors) {
    return std::to_string(anchors) + " points \u2014 simplify this outline before editing individual nodes.";
}

std::string historyNote(const std::string& character) {
    return "History applies to " + character + " artwork and spacing in this session.";
}

std::string editorKey(const std::string& projectID, const std::string& character,
                      const std::string& revision) {
    return projectID + character + revision;
}

bool hasComponents(const VuveZirGlyph& glyph) {
    // An absent component list and an empty one both mean no components.
    return glyph.components && !glyph.components->empty();
}

bool showsVectorMode(bool vectorEditing, const VuveZirGlyph& glyph) {
    return vectorEditing || hasComponents(glyph);
}

std::vector<VuveZirStroke> componentStrokes(const VuveZirProject& project, const VuveZirGlyph& glyph) {
    const auto resolved = project.resolvedGlyph(glyph.character);
    // The resolved strokes begin with the glyph's own, so the component strokes are the tail: 3
    // own strokes out of 5 resolved leave indices 3 and 4. The own count comes from the passed
    // glyph and the resolved list from the project, so both must be in the same state. This test
    // also keeps the start iterator inside the list.
    if (!resolved || resolved->strokes.size() <= glyph.strokes.size()) return {};
    return {resolved->strokes.begin() + static_cast<std::ptrdiff_t>(glyph.strokes.size()),
            resolved->strokes.end()};
}

std::optional<std::string> adjacentCharacter(const VuveZirProject& project, const std::string& selected,
                                             VuveZirCharacterFilter filter, int offset) {
    const auto sequence = VuveZirCharacterNavigation::sequence(selected, project, filter);
    const auto found = std::find(sequence.begin(), sequence.end(), selected);
    if (found == sequence.end()) return std::nullopt;
    // Signed arithmetic lets a step before the start become negative instead of wrapping to a huge
    // index. In a sequence of 5, position 0 with offset -1 gives -1 and position 4 with offset 1
    // gives 5; both return none, so navigation does not wrap around.
    const long long target = (found - sequence.begin()) + static_cast<long long>(offset);
    if (target < 0 || target >= static_cast<long long>(sequence.size())) return std::nullopt;
    return sequence[static_cast<std::size_t>(target)];
}

namespace {
std::string filterWord(VuveZirCharacterFilter filter) {
    std::string word(rawName(filter));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}
}  // namespace

std::string previousHelp(VuveZirCharacterFilter filter) {
    if (filter == VuveZirCharacterFilter::all) return "Previous glyph (Ctrl+[)";
    return "Previous " + filterWord(filter) + " glyph (Ctrl+[)";
}

std::string nextHelp(VuveZirCharacterFilter filter) {
    if (filter == VuveZirCharacterFilter::all) return "Next glyph (Ctrl+])";
    return "Next " + filterWord(filter) + " glyph (Ctrl+])";
}

std::string navigationTitle(const std::string& character) {
    return "Edit " + character;
}

}  // namespace VuveZirGlyphEditor

namespace VuveZirBrushSettings {

std::string widthLabel(VuveZirDrawingTool tool) {
    // Without a default label, a compiler that checks enum switches can point out a newly added
    // tool here.
    switch (tool) {
        case VuveZirDrawingTool::pen:
            return "Stroke";
        case VuveZirDrawingTool::eraser:
            return "Eraser size";
        case VuveZirDrawingTool::reshape:
            break;
    }
    return "Point editing";
}

std::string toolHelp(VuveZirDrawingTool tool) {
    switch (tool) {
        case VuveZirDrawingTool::pen:
            return "Draw with a mouse, touchpad or pen tablet. Ctrl+Z undoes the last canvas edit.";
        case VuveZirDrawingTool::eraser:
            return "Drag across a line or filled shape to erase it. Ctrl+Z restores the last canvas edit.";
        case VuveZirDrawingTool::reshape:
            break;
    }
    return "Drag a blue outline point to reshape the glyph. Ctrl+Z undoes the last canvas edit.";
}

bool nibEnabled(VuveZirDrawingTool tool) {
    return tool == VuveZirDrawingTool::pen;
}
bool widthEnabled(VuveZirDrawingTool tool) {
    // Stated as an exclusion, so the eraser keeps its size control; nib, smoothing and pressure
    // apply to the pen alone.
    return tool != VuveZirDrawingTool::reshape;
}
bool smoothingEnabled(VuveZirDrawingTool tool) {
    return tool == VuveZirDrawingTool::pen;
}
bool pressureEnabled(VuveZirDrawingTool tool) {
    return tool == VuveZirDrawingTool::pen;
}

std::string tabletStatus(bool detected) {
    return detected ? "Tablet active" : "Pen tablet";
}

std::string widthText(double width, const std::string& locale) {
    // The third decimal matters at the small end: the minimum width 0.008 would read 0.01 with
    // two.
    return LocaleNumber::fixed(width, 3, locale);
}

}  // namespace VuveZirBrushSettings
}  // namespace glyphmere
