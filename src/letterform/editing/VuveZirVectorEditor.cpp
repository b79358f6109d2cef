/*
 * Keeps the state of one glyph's editing session and signals changes to its published fields.
 * Contours are derived from the glyph on demand, cached, and read by the selection, bounds and
 * count queries. Edits enter as whole contour lists through apply(), which checks them, stores
 * glyph and cache together, trims the selection and commits on request. Glyphs from the host enter
 * through receive(), which does not commit. A gesture can apply without committing and let
 * finishGesture() send one commit at its end.
 */
#include "letterform/editing/VuveZirVectorEditor.hpp"

#include <utility>

namespace glyphmere {

VuveZirVectorEditor::VuveZirVectorEditor(VuveZirGlyph glyph, VuveZirMetrics metrics)
    : glyph_(std::move(glyph)), metrics_(metrics), pasteboard_(VuveZirMemoryPasteboard::general()) {}

// Stores before emitting, so a listener reads the new value through the getter. An equal value
// returns early, which also ends the loop when a listener writes the same value back.
template <class T>
void VuveZirVectorEditor::assign(T& field, T value, Field which) {
    if (field == value) return;
    field = std::move(value);
    changed_.emit(which);
}

void VuveZirVectorEditor::setComponentStrokes(std::vector<VuveZirStroke> strokes) {
    assign(componentStrokes_, std::move(strokes), Field::componentStrokes);
}
void VuveZirVectorEditor::setMetrics(const VuveZirMetrics& metrics) {
    assign(metrics_, metrics, Field::metrics);
}
void VuveZirVectorEditor::setTool(VuveZirVectorTool tool) {
    assign(tool_, tool, Field::tool);
}
void VuveZirVectorEditor::setSelection(NodeIds selection) {
    // A selection changed in node mode is the user's own choice of nodes.
    if (!objectSelection_ && selection != selection_) objectsLeft_.clear();
    assign(selection_, std::move(selection), Field::selection);
}
void VuveZirVectorEditor::setZoom(double zoom) {
    assign(zoom_, zoom, Field::zoom);
}
void VuveZirVectorEditor::setPan(GraphicsPath::Point pan) {
    assign(pan_, pan, Field::pan);
}
void VuveZirVectorEditor::setGrid(bool grid) {
    assign(grid_, grid, Field::grid);
}
void VuveZirVectorEditor::setSnap(bool snap) {
    assign(snap_, snap, Field::snap);
}
void VuveZirVectorEditor::setFill(bool fill) {
    assign(fill_, fill, Field::fill);
}
// The snapshot is taken before the flag flips, so listeners can already rely on
// selectionLeftByObjects(). Setting false twice keeps the first snapshot, since only the change
// from true to false takes one.
void VuveZirVectorEditor::setObjectSelection(bool objectSelection) {
    if (objectSelection_ && !objectSelection) objectsLeft_ = selection_;
    assign(objectSelection_, objectSelection, Field::objectSelection);
}
// Does not compare as assign() does: setting the same colour again emits too.
void VuveZirVectorEditor::setInkColor(std::optional<VuveZirVectorMath::Color> color) {
    inkColor_ = color;
    changed_.emit(Field::inkColor);
}
void VuveZirVectorEditor::setMessage(std::string message) {
    assign(message_, std::move(message), Field::message);
}

void VuveZirVectorEditor::setPasteboard(std::shared_ptr<VuveZirVectorPasteboard> pasteboard) {
    pasteboard_ = pasteboard ? std::move(pasteboard) : VuveZirMemoryPasteboard::general();
}

void VuveZirVectorEditor::setGlyph(VuveZirGlyph glyph) {
    glyph_ = std::move(glyph);
    // Must precede the signal: a listener that calls paths() would otherwise get the previous
    // glyph's contours.
    cachedPaths_.reset();
    changed_.emit(Field::glyph);
}

// The reference points into the cache, so it must not be used after setGlyph() or a successful
// apply() has replaced the contours.
const std::vector<VuveZirVectorPath>& VuveZirVectorEditor::paths() const {
    if (!cachedPaths_) cachedPaths_ = VuveZirVectorMath::paths(glyph_);
    return *cachedPaths_;
}

// Walks the contours rather than the id set, so the result follows contour and node order and ids
// without a node drop out.
std::vector<VuveZirVectorNode> VuveZirVectorEditor::selectedNodes() const {
    std::vector<VuveZirVectorNode> nodes;
    if (selection_.empty()) return nodes;
    for (const VuveZirVectorPath& contour : paths()) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (selection_.contains(node.id)) nodes.push_back(node);
        }
    }
    return nodes;
}

GraphicsRect VuveZirVectorEditor::selectedBounds() const {
    std::vector<VuveZirPoint> anchors;
    for (const VuveZirVectorNode& node : selectedNodes()) anchors.push_back(node.point);
    return VuveZirVectorMath::bounds(anchors);
}

GraphicsRect VuveZirVectorEditor::selectedFocusBounds() const {
    std::vector<VuveZirPoint> points;
    if (selection_.empty()) return {};
    for (const VuveZirVectorPath& contour : paths()) {
        const int n = static_cast<int>(contour.nodes.size());
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (!selection_.contains(node.id)) continue;
            points.push_back(node.point);
            if (node.incoming) points.push_back(*node.incoming);
            if (node.outgoing) points.push_back(*node.outgoing);
        }
        // An unselected neighbour's handle can bend a segment that touches the selection, so both
        // ends are tested. The modulo closes the ring: with four nodes, segment 3 joins node 3 to
        // node 0.
        for (int i = 0; i < contour.segmentCount(); ++i) {
            const bool touches = selection_.contains(contour.nodes[static_cast<std::size_t>(i)].id) ||
                                 selection_.contains(contour.nodes[static_cast<std::size_t>((i + 1) % n)].id);
            if (!touches) continue;
            for (const VuveZirPoint& control : contour.controls(i)) points.push_back(control);
        }
    }
    return VuveZirVectorMath::bounds(points);
}

int VuveZirVectorEditor::openCount() const {
    int count = 0;
    for (const VuveZirVectorPath& contour : paths()) count += contour.closed ? 0 : 1;
    return count;
}

// False means either refused, with a message, or nothing to change, without one. The limits are
// inclusive: 256 contours pass and 257 are refused. Nothing is stored until both the contours and
// the glyph built from them are valid.
bool VuveZirVectorEditor::apply(const std::vector<VuveZirVectorPath>& contours, bool commit) {
    if (contours.size() > 256) {
        setMessage(gateLimitMessage);
        return false;
    }
    std::size_t nodes = 0;
    for (const VuveZirVectorPath& contour : contours) nodes += contour.nodes.size();
    if (nodes > 30000) {
        setMessage(gateLimitMessage);
        return false;
    }
    for (const VuveZirVectorPath& contour : contours) {
        if (!contour.isValid()) {
            setMessage(gateLimitMessage);
            return false;
        }
    }
    if (contours == paths()) return false;
    VuveZirGlyph candidate = VuveZirVectorMath::replacingPaths(glyph_, contours);
    if (!candidate.isValid()) {
        setMessage(glyphLimitMessage);
        return false;
    }
    if (candidate == glyph_) return false;
    glyph_ = std::move(candidate);
    cachedPaths_ = contours;  // what paths() derives from the new glyph
    changed_.emit(Field::glyph);
    // Runs before the commit, because the host's handler may call receive() and replace the glyph
    // while this call is still running.
    trimSelection();
    if (commit) commitGlyph();
    return true;
}

void VuveZirVectorEditor::trimSelection() {
    if (selection_.empty()) return;
    NodeIds kept;
    for (const VuveZirVectorPath& contour : paths()) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (selection_.contains(node.id)) kept.insert(node.id);
        }
    }
    setSelection(std::move(kept));
}

void VuveZirVectorEditor::receive(const VuveZirGlyph& glyph) {
    // A commit that comes back unchanged stops here, without a signal or a loss of selection.
    if (glyph == glyph_) return;
    setGlyph(glyph);
    trimSelection();
    if (activePath) {
        bool exists = false;
        for (const VuveZirVectorPath& contour : paths()) exists = exists || contour.id == *activePath;
        if (!exists) activePath.reset();
    }
}

void VuveZirVectorEditor::commitGlyph() {
    const auto handler = onCommit;
    handler(VuveZirGlyph(glyph_));
}

void VuveZirVectorEditor::finishGesture(const VuveZirGlyph& startGlyph) {
    // Compares values, so a drag that ends where it began commits nothing.
    if (glyph_ == startGlyph) return;
    commitGlyph();
}

void VuveZirVectorEditor::selectAll() {
    NodeIds all;
    for (const VuveZirVectorPath& contour : paths()) {
        for (const VuveZirVectorNode& node : contour.nodes) all.insert(node.id);
    }
    setSelection(std::move(all));
}

void VuveZirVectorEditor::fit() {
    setZoom(1.0);
    setPan({0, 0});
}

void VuveZirVectorEditor::requestFocusSelection() {
    onFocusSelectionRequested();
}

}  // namespace glyphmere
