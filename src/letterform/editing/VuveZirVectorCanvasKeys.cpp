/*
 * Maps key events to edits, tool changes and named commands, returning true when a key was used.
 * keyDown tries escape, then control shortcuts, then alt with an arrow, then plain keys. Apart
 * from escape, each handled key press first commits a running drag through endGesture(true), so
 * its action starts from a finished edit.
 */
#include <algorithm>
#include <cctype>

#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere {

namespace {

std::string lowered(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool VuveZirVectorCanvas::keyDown(const VuveZirCanvasKeyEvent& event) {
    namespace K = VuveZirCanvasKeys;
    if (event.keyval == K::escape) {
        cancelOperation();
        return true;
    }
    if (handleCommandShortcut(event)) return true;
    const VuveZirCanvasModifiers& m = event.modifiers;
    if (m.control || m.alt) {
        // Of the combinations still left here only alt with left or right is used; the others
        // return false before the running drag is touched.
        if (m.alt && !m.control && (event.keyval == K::left || event.keyval == K::right)) {
            endGesture(true);
            navigateSelection(event.keyval == K::right, m.shift);
            return true;
        }
        return false;
    }
    const std::string c = lowered(event.characters);
    const unsigned key = event.keyval;
    const bool byCode = key == K::backSpace || key == K::deleteKey || key == K::returnKey || key == K::left ||
                        key == K::right || key == K::down || key == K::up;
    const bool byCharacter = c == " " || c == "v" || c == "p" || c == "r" || c == "o" || c == "h";
    // Keys without a meaning here leave before endGesture, so pressing one during a drag does not
    // end it.
    if (!byCode && !byCharacter) return false;
    endGesture(true);
    const double w = editor_.glyph().resolvedDesignWidth();
    const double step = m.shift ? 0.01 : 0.001;
    if (key == K::backSpace || key == K::deleteKey) {
        editor_.deleteSelection();
    } else if (key == K::returnKey) {
        const auto nodes = editor_.selectedNodes();
        // A mixed selection becomes smooth throughout, and only an entirely smooth one turns into
        // corners. With no nodes selected all_of is true, so smooth(false) is called.
        const bool allSmooth = std::all_of(nodes.begin(), nodes.end(),
                                           [](const VuveZirVectorNode& node) { return node.smooth; });
        editor_.smooth(!allSmooth);
    } else if (key == K::left) {
        // Dividing by w makes a horizontal step as long as a vertical one: with w 0.5, a step of
        // 0.001 moves x by 0.002.
        editor_.move(-step / w, 0);
    } else if (key == K::right) {
        editor_.move(step / w, 0);
    } else if (key == K::down) {
        editor_.move(0, -step);
    } else if (key == K::up) {
        editor_.move(0, step);
    } else if (c == " ") {
        // Stays set until keyUp sees the space key; mouseDown reads it to pan instead of using the
        // tool.
        spaceDown_ = true;
    } else if (c == "v") {
        editor_.setTool(VuveZirVectorTool::select);
        editor_.activePath.reset();
    } else if (c == "p") {
        // The active path is not reset here, nor for the hand tool, unlike the select, rectangle
        // and ellipse keys.
        editor_.setTool(VuveZirVectorTool::pen);
    } else if (c == "r") {
        editor_.setTool(VuveZirVectorTool::rectangle);
        editor_.activePath.reset();
    } else if (c == "o") {
        editor_.setTool(VuveZirVectorTool::ellipse);
        editor_.activePath.reset();
    } else if (c == "h") {
        editor_.setTool(VuveZirVectorTool::hand);
    }
    redraw();
    return true;
}

bool VuveZirVectorCanvas::keyUp(const VuveZirCanvasKeyEvent& event) {
    if (event.keyval != VuveZirCanvasKeys::space) return false;
    spaceDown_ = false;
    return true;
}

bool VuveZirVectorCanvas::handleCommandShortcut(const VuveZirCanvasKeyEvent& event) {
    const VuveZirCanvasModifiers& m = event.modifiers;
    if (!m.control || m.alt) return false;
    const std::string c = lowered(event.characters);
    const bool shift = m.shift;
    if (c == "z") return command(shift ? "redo" : "undo");
    // Accepted with or without shift, because many layouts need shift to type a plus. The
    // shortcuts after the next line require shift to be up.
    if (c == "+" || c == "=") return command("larger");
    if (shift) return false;
    if (c == "-") return command("smaller");
    if (c == "a") return command("selectAll");
    if (c == "c") return command("copy");
    if (c == "v") return command("paste");
    if (c == "d") return command("duplicate");
    if (c == "0") return command("resetSize");
    return false;
}

bool VuveZirVectorCanvas::command(const std::string& name) {
    static const char* const known[] = {"undo",  "redo",      "larger",    "smaller",  "copy",
                                        "paste", "selectAll", "duplicate", "resetSize"};
    // Names are checked before endGesture, so an unknown one returns false and leaves a running
    // drag as it was.
    if (std::none_of(std::begin(known), std::end(known), [&](const char* each) { return name == each; }))
        return false;
    endGesture(true);
    if (name == "undo") {
        editor_.onUndo();
    } else if (name == "redo") {
        editor_.onRedo();
    } else if (name == "larger") {
        // Zoom moves by a factor of 1.25 and stops at the limit, so 2 becomes 2.5 unless the
        // maximum is lower.
        editor_.setZoom(std::min(editor_.zoom() * 1.25, maximumZoom));
    } else if (name == "smaller") {
        editor_.setZoom(std::max(editor_.zoom() / 1.25, minimumZoom));
    } else if (name == "copy") {
        editor_.copyPaths();
    } else if (name == "paste") {
        editor_.pastePaths();
    } else if (name == "selectAll") {
        editor_.selectAll();
    } else if (name == "duplicate") {
        editor_.duplicate();
    } else if (name == "resetSize") {
        editor_.fit();
    }
    redraw();
    return true;
}

}  // namespace glyphmere
