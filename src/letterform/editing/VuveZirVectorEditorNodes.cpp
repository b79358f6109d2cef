// Selection, node edits and transforms of the Bézier editor.
#include <algorithm>
#include <cmath>

#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace glyphmere {
namespace {

// Hit tests run against cgPath(), whose coordinates are matched by scaling node points by 1000.
GraphicsPath::Point pathPoint(const VuveZirPoint& p) {
    return {p.x * 1000, p.y * 1000};
}

void offsetPoint(VuveZirPoint& p, double dx, double dy) {
    p.x += dx;
    p.y += dy;
}

// Moves the anchor and the present handles; pressure and tilt stay.
void offsetNode(VuveZirVectorNode& node, double dx, double dy) {
    offsetPoint(node.point, dx, dy);
    if (node.incoming) offsetPoint(*node.incoming, dx, dy);
    if (node.outgoing) offsetPoint(*node.outgoing, dx, dy);
}

}  // namespace

// Finds the outermost closed contour around the given one, then selects all nodes of it and of the
// closed contours inside it, so that picking a counter takes its surrounding outline too. An index
// out of range changes nothing.
void VuveZirVectorEditor::selectObject(int contourIndex, bool adding) {
    const std::vector<VuveZirVectorPath>& contours = paths();
    const int count = static_cast<int>(contours.size());
    if (contourIndex < 0 || contourIndex >= count) return;
    std::vector<GraphicsPath> cgPaths;
    std::vector<GraphicsRect> boxes;
    cgPaths.reserve(contours.size());
    boxes.reserve(contours.size());
    for (const VuveZirVectorPath& contour : contours) {
        cgPaths.push_back(contour.cgPath());
        boxes.push_back(cgPaths.back().boundingBox());
    }

    int root = contourIndex;
    // One pass is enough for nested contours that do not cross: whatever encloses a later root
    // also encloses the earlier one, so it cannot have been passed over. With contour 1 inside 0
    // and 0 inside 2, starting at 1 moves root to 0 and then to 2.
    for (int j = 0; j < count; ++j) {
        const VuveZirVectorPath& candidate = contours[static_cast<std::size_t>(j)];
        const VuveZirVectorPath& current = contours[static_cast<std::size_t>(root)];
        if (!candidate.closed || j == contourIndex || current.nodes.empty()) continue;
        if (!boxes[static_cast<std::size_t>(j)].contains(boxes[static_cast<std::size_t>(root)])) continue;
        if (cgPaths[static_cast<std::size_t>(j)].contains(pathPoint(current.nodes.front().point))) root = j;
    }

    const VuveZirVectorPath& rootContour = contours[static_cast<std::size_t>(root)];
    std::vector<bool> member(contours.size(), false);
    member[static_cast<std::size_t>(root)] = true;
    if (rootContour.closed) {
        const GraphicsPathContainment inside(cgPaths[static_cast<std::size_t>(root)]);
        for (int k = 0; k < count; ++k) {
            const VuveZirVectorPath& contour = contours[static_cast<std::size_t>(k)];
            if (k == root || !contour.closed) continue;
            // Every node point has to lie inside, so a contour with a node beyond the root's edge
            // stays out. Open contours are not gathered in.
            member[static_cast<std::size_t>(k)] = std::all_of(
                contour.nodes.begin(), contour.nodes.end(),
                [&](const VuveZirVectorNode& node) { return inside.contains(pathPoint(node.point)); });
        }
    }

    NodeIds selection = adding ? selection_ : NodeIds{};
    for (int k = 0; k < count; ++k) {
        if (!member[static_cast<std::size_t>(k)]) continue;
        for (const VuveZirVectorNode& node : contours[static_cast<std::size_t>(k)].nodes)
            selection.insert(node.id);
    }
    setSelection(std::move(selection));
}

// Scales the selected nodes about the anchor, handles included so that the curves follow, and
// returns a changed copy. With anchor.x 0.2 and sx 2, a point at 0.5 goes to 0.8; a negative
// factor mirrors.
std::vector<VuveZirVectorPath> VuveZirVectorEditor::resized(const std::vector<VuveZirVectorPath>& contours,
                                                            const NodeIds& selection,
                                                            const VuveZirPoint& anchor, double sx,
                                                            double sy) {
    std::vector<VuveZirVectorPath> result = contours;
    auto scale = [&](VuveZirPoint& p) {
        p.x = anchor.x + sx * (p.x - anchor.x);
        p.y = anchor.y + sy * (p.y - anchor.y);
    };
    for (VuveZirVectorPath& contour : result) {
        for (VuveZirVectorNode& node : contour.nodes) {
            if (!selection.contains(node.id)) continue;
            scale(node.point);
            if (node.incoming) scale(*node.incoming);
            if (node.outgoing) scale(*node.outgoing);
        }
    }
    return result;
}

std::optional<VuveZirVectorEditor::Framing> VuveZirVectorEditor::focusTransform(const GraphicsRect& bounds,
                                                                                GraphicsPath::Point viewport,
                                                                                double designWidth) {
    if (bounds.isNull() || bounds.isInfinite()) return std::nullopt;
    if (!std::isfinite(bounds.minX()) || !std::isfinite(bounds.minY()) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height))
        return std::nullopt;
    if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y)) return std::nullopt;
    if (!std::isfinite(designWidth) || designWidth <= 0) return std::nullopt;
    // The floor of 80 keeps s positive in a tiny viewport, which the divisions below rely on.
    const double s = std::max(std::min(viewport.y - 75, (viewport.x - 90) / designWidth), 80.0);
    // The minimum extents keep a straight line or a single point from giving a zero divisor. Only
    // x is multiplied by the design width, because x is stored as a fraction of it.
    const double w = std::max(designWidth * bounds.width, designWidth * 0.02);
    const double h = std::max(bounds.height, 0.02);
    const double zoomX = std::max(viewport.x - 64, 1.0) / (s * w);
    const double zoomY = std::max(viewport.y - 64, 1.0) / (s * h);
    // A 600 by 475 viewport with design width 1 gives s = 400. Bounds 0.5 wide and high then give
    // zoomX 2.68 and zoomY 2.055; the smaller wins so that both directions fit.
    const double zoom = std::min(std::max(std::min(zoomX, zoomY), 0.1), 8.0);
    // The offset cancels the distance of the bounds' centre from 0.5: in the same case a midX of
    // 0.75 gives -400 * 2.055 * 0.25 = -205.5.
    return Framing{zoom,
                   {-designWidth * s * zoom * (bounds.midX() - 0.5), -s * zoom * (bounds.midY() - 0.5)}};
}

// Takes 2 to 200 units and stores thousandths, so 60 becomes 0.06. Other values, NaN included, are
// ignored.
void VuveZirVectorEditor::setPenWidth(double units) {
    if (!std::isfinite(units) || units < 2 || units > 200) return;
    VuveZirGlyph copy = glyph_;
    for (VuveZirStroke& stroke : copy.strokes) {
        if (!stroke.points.empty()) stroke.width = units / 1000;
    }
    if (copy == glyph_) return;
    setGlyph(std::move(copy));
    commitGlyph();
}

void VuveZirVectorEditor::modifySelected(
    const std::function<void(VuveZirVectorNode&, int, const VuveZirVectorPath&)>& body) {
    std::vector<VuveZirVectorPath> working = paths();
    for (VuveZirVectorPath& contour : working) {
        const bool touched =
            std::any_of(contour.nodes.begin(), contour.nodes.end(),
                        [&](const VuveZirVectorNode& node) { return selection_.contains(node.id); });
        if (!touched) continue;
        // The body reads neighbouring nodes from this copy, so its result does not depend on which
        // selected nodes have already been changed.
        const VuveZirVectorPath snapshot = contour;
        for (std::size_t i = 0; i < contour.nodes.size(); ++i) {
            if (selection_.contains(contour.nodes[i].id))
                body(contour.nodes[i], static_cast<int>(i), snapshot);
        }
    }
    apply(working, true);
}

void VuveZirVectorEditor::move(double dx, double dy) {
    modifySelected([&](VuveZirVectorNode& node, int, const VuveZirVectorPath&) { offsetNode(node, dx, dy); });
}

// Shifts the whole selection so that its minX or minY lands on the value. For x, width 0.5 and
// value 100 give 100 / 500 = 0.2, so a minX of 0.15 yields dx 0.05. For y, the value counts from
// the baseline.
void VuveZirVectorEditor::setCoordinate(double value, bool x) {
    if (!std::isfinite(value) || selection_.empty()) return;
    const GraphicsRect bounds = selectedBounds();
    const double width = glyph_.resolvedDesignWidth();
    const double dx = x ? value / (width * 1000) - bounds.minX() : 0;
    const double dy = x ? 0 : value / 1000 + metrics_.baseline - bounds.minY();
    move(dx, dy);
}

void VuveZirVectorEditor::smooth(bool on) {
    std::vector<VuveZirVectorPath> working = paths();
    for (VuveZirVectorPath& contour : working) {
        for (std::size_t k = 0; k < contour.nodes.size(); ++k) {
            if (selection_.contains(contour.nodes[k].id)) contour.setSmooth(static_cast<int>(k), on);
        }
    }
    apply(working, true);
}

}  // namespace glyphmere
