/*
 * Turns a press, the drag after it and its release into edits of the glyph held by editor_.
 * mouseDown records the starting point, glyph, paths, selection and active path and picks a drag
 * kind; mouseDragged routes on that kind, and endGesture either commits the result or restores the
 * recorded state. Shape, node and resize drags rebuild from originalPaths_ on each move, while
 * handle and pen drags edit the current paths through the indices in drag_. Hit tests and start_
 * use view coordinates, and design() converts them where an edit needs design coordinates.
 */
#include <algorithm>
#include <cmath>

#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere {

namespace {

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

VuveZirPoint clamped(const VuveZirPoint& p) {
    // NaN has to be caught first because std::clamp would hand it back unchanged. Ordinary values
    // are cut to the range, so 1.3 becomes 1 and -0.2 becomes 0.
    auto unit = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    return plain(unit(p.x), unit(p.y));
}

// Copies the whole point before moving it, so its optional members survive; plain() would drop
// them.
VuveZirPoint shifted(const VuveZirPoint& p, double dx, double dy) {
    VuveZirPoint moved = p;
    moved.x += dx;
    moved.y += dy;
    return moved;
}

// True for a contour without nodes as well, since all_of over an empty range is true.
bool allSelected(const VuveZirVectorPath& contour, const VuveZirVectorEditor::NodeIds& selection) {
    return std::all_of(contour.nodes.begin(), contour.nodes.end(),
                       [&](const VuveZirVectorNode& node) { return selection.count(node.id) > 0; });
}

}  // namespace

void VuveZirVectorCanvas::mouseDown(const VuveZirCanvasPointerEvent& event) {
    if (hooks.focus) hooks.focus();
    start_ = event.location;
    // These copies must be taken before the presses below run, because those already change the
    // selection, the active path and sometimes the paths. endGesture(false) goes back to exactly
    // this state.
    previousGlyph_ = editor_.glyph();
    originalPaths_ = editor_.paths();
    initialSelection_ = editor_.selection();
    initialActivePath_ = editor_.activePath;
    // A held space bar pans whatever tool is chosen. The early return keeps the press from
    // reaching the tool's own handling, so nothing is drawn or selected.
    if (spaceDown_ || editor_.tool() == VuveZirVectorTool::hand) {
        drag_ = {DragKind::pan};
        panStart_ = editor_.pan();
        return;
    }
    const VuveZirPoint p = snapped(clamped(design(start_)), event.modifiers);
    switch (editor_.tool()) {
        case VuveZirVectorTool::rectangle:
        case VuveZirVectorTool::ellipse:
            // No path is added yet. dragShape does that once the pointer has spanned a large
            // enough rectangle.
            drag_ = {DragKind::shape};
            break;
        case VuveZirVectorTool::pen:
            penPress(p);
            break;
        case VuveZirVectorTool::select:
            if (editor_.objectSelection()) {
                objectPress(event);
            } else {
                nodePress(event);
            }
            break;
        case VuveZirVectorTool::hand:
            break;
    }
    redraw();
}

// Tries the active open contour first, closing it or adding a node to it. Failing that, a press on
// the last node of an open contour resumes that contour, and otherwise a new contour starts. Only
// the outcomes that add a node begin a pen drag, which then pulls out that node's handles.
void VuveZirVectorCanvas::penPress(const VuveZirPoint& p) {
    std::vector<VuveZirVectorPath> paths = editor_.paths();
    auto newNode = [&] {
        VuveZirVectorNode node;
        node.point = p;
        return node;
    };
    if (editor_.activePath) {
        for (std::size_t j = 0; j < paths.size(); ++j) {
            VuveZirVectorPath& contour = paths[j];
            if (contour.id != *editor_.activePath || contour.closed) continue;
            const GraphicsPath::Point first =
                contour.nodes.empty() ? GraphicsPath::Point{} : view(contour.nodes.front().point);
            // The distance is taken in view coordinates, so the reach stays the same at every
            // zoom. With the first node at (100, 100), a press at (105, 106) is about 7.8 away and
            // closes the contour, while (107, 106) is about 9.2 away and adds a node. Below three
            // nodes the press adds a node however near it is.
            if (contour.nodes.size() >= 3 && std::hypot(start_.x - first.x, start_.y - first.y) < 9) {
                contour.closed = true;
                // Closing is complete within the press, so apply gets true here; edits that a drag
                // may still change pass false and are finished by endGesture. Clearing drag_ makes
                // the following moves and the release do nothing to the paths.
                editor_.apply(paths, true);
                editor_.activePath.reset();
                drag_ = {};
                return;
            }
            VuveZirVectorNode node = newNode();
            // The id has to be read before the node is moved into the contour on the next line.
            editor_.setSelection({node.id});
            contour.nodes.push_back(std::move(node));
            const int index = static_cast<int>(contour.nodes.size()) - 1;
            editor_.apply(paths, false);
            // The node is remembered by its indices, not by a pointer, because paths is a local
            // copy and dragPen fetches a new one on each move.
            drag_ = {DragKind::pen, static_cast<int>(j), index};
            return;
        }
    }
    // Resuming adds no node: it makes the contour active, so that the next press extends it. Only
    // the last node qualifies, since new nodes are appended at the end.
    if (const auto hit = hitNode(start_)) {
        const VuveZirVectorPath& contour = paths[static_cast<std::size_t>(hit->contour)];
        if (!contour.closed && hit->node == static_cast<int>(contour.nodes.size()) - 1) {
            editor_.activePath = contour.id;
            editor_.setSelection({contour.nodes.back().id});
            drag_ = {};
            return;
        }
    }
    VuveZirVectorPath contour;
    VuveZirVectorNode node = newNode();
    editor_.activePath = contour.id;
    editor_.setSelection({node.id});
    contour.nodes.push_back(std::move(node));
    paths.push_back(std::move(contour));
    editor_.apply(paths, false);
    drag_ = {DragKind::pen, static_cast<int>(paths.size()) - 1, 0};
}

// Tests what lies under the pointer in a fixed order: corners of the selection box, then outlines,
// then the inside of closed contours, and at last a marquee. A corner therefore wins over a
// contour lying beneath it.
void VuveZirVectorCanvas::objectPress(const VuveZirCanvasPointerEvent& event) {
    if (const auto box = selectionBox()) {
        // The corners go round the box, so the one opposite k is (k + 2) % 4. dragResize builds
        // its own list and relies on the same order; change both together.
        const GraphicsPath::Point corners[4] = {{box->minX(), box->minY()},
                                                {box->maxX(), box->minY()},
                                                {box->maxX(), box->maxY()},
                                                {box->minX(), box->maxY()}};
        for (int k = 0; k < 4; ++k) {
            if (std::hypot(start_.x - corners[k].x, start_.y - corners[k].y) < 9) {
                drag_ = {DragKind::resize};
                drag_.corner = k;
                resizeBox_ = *box;
                return;
            }
        }
    }
    std::optional<int> target;
    if (const auto segment = hitSegment(start_)) {
        target = segment->contour;
    } else {
        const VuveZirPoint d = design(start_);
        // Runs from the last contour to the first, so where closed contours overlap the later one
        // is picked. The path is asked in thousandths: a design point (0.25, 0.5) is tested as
        // (250, 500).
        for (int i = static_cast<int>(originalPaths_.size()) - 1; i >= 0 && !target; --i) {
            const VuveZirVectorPath& contour = originalPaths_[static_cast<std::size_t>(i)];
            if (contour.closed && contour.cgPath().contains({d.x * 1000, d.y * 1000})) target = i;
        }
    }
    const bool shift = event.modifiers.shift;
    if (target) {
        const VuveZirVectorPath& contour = editor_.paths()[static_cast<std::size_t>(*target)];
        reached(contour.id);
        // A plain press on a contour that is already fully selected leaves the selection alone, so
        // several selected objects can be dragged together.
        if (shift || !allSelected(contour, editor_.selection())) editor_.selectObject(*target, shift);
        drag_ = {DragKind::nodes};
        return;
    }
    beginMarquee(shift);
}

// Without shift the selection is emptied at once, but initialSelection_ was copied earlier in
// mouseDown, so a cancelled marquee can still bring it back.
void VuveZirVectorCanvas::beginMarquee(bool shift) {
    if (!shift) {
        editor_.setSelection({});
        reached(std::nullopt);
    }
    drag_ = {DragKind::marquee};
    marquee_ = GraphicsRect{start_.x, start_.y, 0, 0};
}

// A hit with no outgoing value is the node itself; with a value it is one of the node's handles,
// true meaning the outgoing one. Nodes and handles are tried before segments, and a press that
// meets none of them starts a marquee.
void VuveZirVectorCanvas::nodePress(const VuveZirCanvasPointerEvent& event) {
    const bool shift = event.modifiers.shift;
    const auto hit = hitNode(start_);
    if (hit && !hit->outgoing) {
        const VuveZirVectorNode& node = editor_.paths()[static_cast<std::size_t>(hit->contour)]
                                            .nodes[static_cast<std::size_t>(hit->node)];
        // Id and smoothness are copied out of the editor's paths so that the calls below do not
        // depend on the reference staying valid.
        const std::string id = node.id;
        const bool smooth = node.smooth;
        reached(id);
        if (event.clickCount == 2) {
            // smooth() takes no node and works on the selection, so the node must be selected
            // alone before its smoothness is flipped.
            editor_.setSelection({id});
            editor_.smooth(!smooth);
            drag_ = {};
            return;
        }
        VuveZirVectorEditor::NodeIds selection = editor_.selection();
        if (shift) {
            // Shift toggles: erase returns 0 when the id was not selected, and only then is it
            // inserted.
            if (!selection.erase(id)) selection.insert(id);
            editor_.setSelection(std::move(selection));
        } else if (!selection.count(id) || editor_.selectionLeftByObjects()) {
            // Selected nodes move together, unless they are whole objects selected before
            // Nodes mode was chosen: then the press grabs the node itself.
            editor_.setSelection({id});
        }
        drag_ = {DragKind::nodes};
        return;
    }
    if (hit) {
        drag_ = {DragKind::handle, hit->contour, hit->node, *hit->outgoing};
        return;
    }
    if (const auto segment = hitSegment(start_)) {
        const VuveZirVectorPath& contour = editor_.paths()[static_cast<std::size_t>(segment->contour)];
        reached(contour.nodes[static_cast<std::size_t>(segment->segment)].id);
        if (event.clickCount == 2) {
            std::vector<VuveZirVectorPath> paths = editor_.paths();
            paths[static_cast<std::size_t>(segment->contour)].insertNode(segment->segment, segment->t);
            editor_.apply(paths, true);
            // The nodes are read back from the editor after the edit. A node inserted in segment 2
            // sits at index 3, and the bounds check leaves the selection alone if there is no such
            // index.
            const auto& inserted = editor_.paths()[static_cast<std::size_t>(segment->contour)].nodes;
            const auto index = static_cast<std::size_t>(segment->segment + 1);
            if (index < inserted.size()) editor_.setSelection({inserted[index].id});
            drag_ = {};
            return;
        }
        // A single press on a segment takes the whole contour, replacing the selection or, with
        // shift, adding to it.
        VuveZirVectorEditor::NodeIds selection = shift ? editor_.selection() : VuveZirVectorEditor::NodeIds{};
        for (const VuveZirVectorNode& node : contour.nodes) selection.insert(node.id);
        editor_.setSelection(std::move(selection));
        drag_ = {DragKind::nodes};
        return;
    }
    beginMarquee(shift);
}

void VuveZirVectorCanvas::mouseDragged(const VuveZirCanvasPointerEvent& event) {
    const GraphicsPath::Point l = event.location;
    switch (drag_.kind) {
        case DragKind::none:
            return;
        case DragKind::pan:
            // The offset is counted from the press, so moves do not pile up: with panStart_.x at
            // 10, a press at 100 and the pointer at 130, the pan is 40.
            editor_.setPan({panStart_.x + l.x - start_.x, panStart_.y + l.y - start_.y});
            break;
        case DragKind::marquee: {
            // Taking the minimum and the absolute difference keeps the size positive in every drag
            // direction. From (200, 50) to (120, 90) the box starts at (120, 50) and measures 80
            // by 40.
            const GraphicsRect box{std::min(start_.x, l.x), std::min(start_.y, l.y), std::abs(l.x - start_.x),
                                   std::abs(l.y - start_.y)};
            marquee_ = box;
            // Rebuilt on each move, so nodes that leave the box are dropped again. With shift it
            // starts from the selection held at the press, not from the one the last move
            // produced.
            VuveZirVectorEditor::NodeIds selection =
                event.modifiers.shift ? initialSelection_ : VuveZirVectorEditor::NodeIds{};
            for (const VuveZirVectorPath& contour : editor_.paths()) {
                for (const VuveZirVectorNode& node : contour.nodes) {
                    const GraphicsPath::Point p = view(node.point);
                    // The upper edges are excluded, so a box without width or height selects
                    // nothing.
                    if (p.x >= box.minX() && p.x < box.maxX() && p.y >= box.minY() && p.y < box.maxY())
                        selection.insert(node.id);
                }
            }
            editor_.setSelection(std::move(selection));
            break;
        }
        case DragKind::shape:
            dragShape(l, event.modifiers);
            break;
        case DragKind::nodes:
            dragNodes(l, event.modifiers);
            break;
        case DragKind::handle:
            dragHandle(l, event.modifiers);
            break;
        case DragKind::pen:
            dragPen(l, event.modifiers);
            break;
        case DragKind::resize:
            dragResize(l, event.modifiers);
            break;
    }
    redraw();
}

void VuveZirVectorCanvas::dragShape(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers) {
    const double w = editor_.glyph().resolvedDesignWidth();
    const VuveZirPoint a = snapped(clamped(design(start_)), modifiers);
    VuveZirPoint b = snapped(clamped(design(l)), modifiers);
    if (modifiers.shift) {
        // x is a fraction of the design width, so it is multiplied by w before being compared with
        // y. With w 0.5, a (0.2, 0.2) and b (0.6, 0.5), the sides are 0.2 and 0.3; the shorter
        // wins and b becomes (0.6, 0.4). Using the shorter side also keeps b within the clamped
        // range.
        const double side = std::min(std::abs(b.x - a.x) * w, std::abs(b.y - a.y));
        b.x = b.x < a.x ? a.x - side / w : a.x + side / w;
        b.y = b.y < a.y ? a.y - side : a.y + side;
    }
    const GraphicsRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (rect.width <= 0.001 || rect.height <= 0.001) return;
    // Starting from the paths at the press makes each move replace the shape instead of adding
    // another one.
    std::vector<VuveZirVectorPath> paths = originalPaths_;
    paths.push_back(VuveZirVectorMath::rectangle(rect, editor_.tool() == VuveZirVectorTool::ellipse));
    VuveZirVectorEditor::NodeIds ids;
    for (const VuveZirVectorNode& node : paths.back().nodes) ids.insert(node.id);
    if (editor_.apply(paths, false)) editor_.setSelection(std::move(ids));
}

void VuveZirVectorCanvas::dragNodes(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers) {
    const VuveZirPoint from = design(start_), to = design(l);
    double dx = to.x - from.x, dy = to.y - from.y;
    if (modifiers.shift) {
        const GraphicsRect r = designRect();
        // The offsets are scaled to view size before the axis is chosen. In a rectangle 400 wide
        // and 800 high, dx 0.1 and dy 0.06 give 40 against 48, so the move becomes vertical.
        if (std::abs(dx * r.width) > std::abs(dy * r.height)) {
            dy = 0;
        } else {
            dx = 0;
        }
    }
    const auto& selection = editor_.selection();
    // The first selected node in path order is the one that snaps, and its corrected offset is
    // used for all the others, which keeps their spacing. If 0.253 snaps to 0.25 from a start of
    // 0.203, dx drops from 0.05 to 0.047 for every selected node.
    const VuveZirVectorNode* anchor = nullptr;
    for (const VuveZirVectorPath& contour : originalPaths_) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (!anchor && selection.count(node.id)) anchor = &node;
        }
    }
    if (anchor) {
        const VuveZirPoint target = snapped(plain(anchor->point.x + dx, anchor->point.y + dy), modifiers);
        dx = target.x - anchor->point.x;
        dy = target.y - anchor->point.y;
    }
    std::vector<VuveZirVectorPath> paths = originalPaths_;
    for (VuveZirVectorPath& contour : paths) {
        for (VuveZirVectorNode& node : contour.nodes) {
            if (!selection.count(node.id)) continue;
            node.point = shifted(node.point, dx, dy);
            // Both handles travel with their node, since their positions are absolute and the
            // curve would bend otherwise.
            if (node.incoming) node.incoming = shifted(*node.incoming, dx, dy);
            if (node.outgoing) node.outgoing = shifted(*node.outgoing, dx, dy);
        }
    }
    editor_.apply(paths, false);
}

void VuveZirVectorCanvas::dragHandle(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers) {
    std::vector<VuveZirVectorPath> paths = editor_.paths();
    if (drag_.contour < 0 || drag_.contour >= static_cast<int>(paths.size()) || drag_.node < 0 ||
        drag_.node >= static_cast<int>(paths[static_cast<std::size_t>(drag_.contour)].nodes.size())) {
        // The node the indices point to is gone. Dropping previousGlyph_ first makes endGesture
        // clear the gesture without putting the older glyph back over the present one.
        previousGlyph_.reset();
        endGesture(false);
        return;
    }
    VuveZirVectorNode& node =
        paths[static_cast<std::size_t>(drag_.contour)].nodes[static_cast<std::size_t>(drag_.node)];
    const VuveZirPoint q = node.point;
    VuveZirPoint h = design(l);
    if (modifiers.shift) {
        const GraphicsRect r = designRect();
        h = std::abs(h.y - q.y) * r.height < std::abs(h.x - q.x) * r.width ? plain(h.x, q.y)
                                                                           : plain(q.x, h.y);
    }
    (drag_.outgoing ? node.outgoing : node.incoming) = h;
    std::optional<VuveZirPoint>& other = drag_.outgoing ? node.incoming : node.outgoing;
    if (modifiers.alt) {
        node.smooth = false;
    } else if (node.smooth && other) {
        // Turns the opposite handle into line with the dragged one but keeps its own length,
        // measured with x scaled by w. With w 0.5, the node at (0.5, 0.5), h at (0.7, 0.5) and the
        // other handle at (0.5, 0.3), its length is 0.2 and it moves to (0.1, 0.5).
        const double w = editor_.glyph().resolvedDesignWidth();
        double dirX = w * (h.x - q.x), dirY = h.y - q.y;
        // The lower bound avoids dividing by zero when the handle is dragged onto its node.
        const double length = std::max(std::hypot(dirX, dirY), 1e-9);
        dirX /= length;
        dirY /= length;
        const double len = std::hypot(w * (other->x - q.x), other->y - q.y);
        other = plain(q.x - len * dirX / w, q.y - len * dirY);
    }
    editor_.apply(paths, false);
}

void VuveZirVectorCanvas::dragPen(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers) {
    std::vector<VuveZirVectorPath> paths = editor_.paths();
    if (drag_.contour < 0 || drag_.contour >= static_cast<int>(paths.size()) || drag_.node < 0 ||
        drag_.node >= static_cast<int>(paths[static_cast<std::size_t>(drag_.contour)].nodes.size()))
        return;
    VuveZirVectorNode& node =
        paths[static_cast<std::size_t>(drag_.contour)].nodes[static_cast<std::size_t>(drag_.node)];
    const VuveZirPoint q = node.point;
    VuveZirPoint h = design(l);
    if (modifiers.shift) {
        const GraphicsRect r = designRect();
        h = std::abs(h.y - q.y) * r.height < std::abs(h.x - q.x) * r.width ? plain(h.x, q.y)
                                                                           : plain(q.x, h.y);
    }
    node.outgoing = h;
    // Mirrors the handle through the node: with q (0.4, 0.5) and h (0.5, 0.7) the incoming handle
    // is (0.3, 0.3). A press released without dragging skips this, so the node gets no handles
    // from here.
    node.incoming = plain(2 * q.x - h.x, 2 * q.y - h.y);
    node.smooth = true;
    editor_.apply(paths, false);
}

void VuveZirVectorCanvas::dragResize(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers) {
    const GraphicsRect& box = resizeBox_;
    const GraphicsPath::Point corners[4] = {{box.minX(), box.minY()},
                                            {box.maxX(), box.minY()},
                                            {box.maxX(), box.maxY()},
                                            {box.minX(), box.maxY()}};
    const GraphicsPath::Point a = corners[(drag_.corner + 2) % 4], c = corners[drag_.corner % 4];
    // Each factor is the pointer's distance from the fixed corner a over the original distance:
    // with a at 100, c at 300 and the pointer at 400 it is 1.5. The floor of 0.02 stops the
    // selection from being flipped by a drag past a.
    double sx = std::max((l.x - a.x) / (c.x - a.x), 0.02);
    double sy = std::max((l.y - a.y) / (c.y - a.y), 0.02);
    if (modifiers.shift) {
        // The factor farther from 1 is used for both axes, so 1.5 and 0.8 give 1.5.
        const double uniform = std::abs(sx - 1) > std::abs(sy - 1) ? sx : sy;
        sx = sy = uniform;
    }
    editor_.apply(VuveZirVectorEditor::resized(originalPaths_, initialSelection_, design(a), sx, sy), false);
}

void VuveZirVectorCanvas::mouseUp() {
    endGesture(true);
}

// Can be called when no drag is running: the kind is then none and only the recorded state is
// cleared. Key handling relies on this and calls it without checking.
void VuveZirVectorCanvas::endGesture(bool commit) {
    switch (drag_.kind) {
        case DragKind::handle:
        case DragKind::pen:
        case DragKind::resize:
        case DragKind::nodes:
        case DragKind::shape:
            if (previousGlyph_) {
                if (commit) {
                    // finishGesture receives the glyph as it was before the press, because the
                    // moves have already applied their result to the editor.
                    editor_.finishGesture(*previousGlyph_);
                } else {
                    editor_.receive(*previousGlyph_);
                    editor_.setSelection(initialSelection_);
                    editor_.activePath = initialActivePath_;
                }
            }
            break;
        case DragKind::marquee:
            if (!commit) editor_.setSelection(initialSelection_);
            break;
        case DragKind::pan:
            if (!commit) editor_.setPan(panStart_);
            break;
        case DragKind::none:
            break;
    }
    previousGlyph_.reset();
    originalPaths_.clear();
    initialSelection_.clear();
    initialActivePath_.reset();
    marquee_.reset();
    drag_ = {};
    redraw();
}

// Works in two stages: during a drag it only undoes that drag, and a further call with none
// running drops the active path and selection and returns to the select tool.
void VuveZirVectorCanvas::cancelOperation() {
    if (drag_.kind != DragKind::none) {
        endGesture(false);
        return;
    }
    editor_.activePath.reset();
    editor_.setTool(VuveZirVectorTool::select);
    editor_.setSelection({});
    redraw();
}

}  // namespace glyphmere
