/*
 * Maps between the editor's box proportions and view coordinates, and finds what lies under the
 * pointer. Zoom, pan, selection and contours are read from the editor; designRect works out the
 * box's place in the view afresh from them and size_, and the mappings, snapping, hit tests and
 * selection box build on it. A change of zoom or pan therefore takes effect in the next call. The
 * zooming and panning methods update the editor first and then ask for a redraw through an
 * optional hook.
 */
#include "letterform/editing/VuveZirVectorCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glyphmere {

namespace {

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

double distance(GraphicsPath::Point a, GraphicsPath::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double clampUnit(double value) {
    // std::clamp would hand NaN straight back, so it is turned into 0 first.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 1.0);
}

// The target nearest to value, the first of equally near ones.
const double* nearest(const std::vector<double>& targets, double value) {
    const double* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const double& target : targets) {
        const double d = std::abs(target - value);
        if (d < bestDistance) {
            bestDistance = d;
            best = &target;
        }
    }
    return best;
}

// VuveZirVectorMath::evaluate, the same operations without building points with optionals.
VuveZirPoint evaluated(const std::array<VuveZirPoint, 4>& p, double t) {
    // Three rounds of interpolation (de Casteljau) shrink four controls to one point. In one
    // coordinate, 0, 0, 1, 1 at t = 0.5 become 0, 0.5, 1, then 0.25, 0.75, then 0.5.
    auto mix = [t](double a, double b) { return a + t * (b - a); };
    const double q0x = mix(p[0].x, p[1].x), q1x = mix(p[1].x, p[2].x), q2x = mix(p[2].x, p[3].x);
    const double q0y = mix(p[0].y, p[1].y), q1y = mix(p[1].y, p[2].y), q2y = mix(p[2].y, p[3].y);
    const double r0x = mix(q0x, q1x), r1x = mix(q1x, q2x), r0y = mix(q0y, q1y), r1y = mix(q1y, q2y);
    return plain(mix(r0x, r1x), mix(r0y, r1y));
}

VuveZirCanvasPalette::Color rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0, 1};
}

}  // namespace

VuveZirCanvasPalette VuveZirCanvasPalette::standard(bool dark) {
    VuveZirCanvasPalette palette;
    if (dark) {
        palette.textBackground = rgb(30, 30, 30);
        palette.label = rgb(255, 255, 255);
        palette.secondaryLabel = {1, 1, 1, 0.55};
        palette.separator = {1, 1, 1, 0.16};
        palette.blue = rgb(10, 132, 255);
        palette.orange = rgb(255, 159, 10);
        palette.teal = rgb(64, 200, 224);
    } else {
        palette.blue = rgb(0, 122, 255);
        palette.orange = rgb(255, 149, 0);
        palette.teal = rgb(48, 176, 199);
    }
    // Must follow the branches, as it reuses the blue they chose at half opacity.
    palette.focusRing = {palette.blue.red, palette.blue.green, palette.blue.blue, 0.5};
    return palette;
}

// self_ is a shared pointer holding this address and is released with the canvas; accessibility
// elements take a weak pointer of that type and so can tell that the canvas is gone.
VuveZirVectorCanvas::VuveZirVectorCanvas(VuveZirVectorEditor& editor)
    : editor_(editor), self_(std::make_shared<VuveZirVectorCanvas* const>(this)) {}

VuveZirVectorCanvas::~VuveZirVectorCanvas() = default;

void VuveZirVectorCanvas::redraw() const {
    if (hooks.redraw) hooks.redraw();
}

void VuveZirVectorCanvas::setViewSize(double width, double height) {
    size_ = {width, height};
}

GraphicsRect VuveZirVectorCanvas::designRect() const {
    const double w = editor_.glyph().resolvedDesignWidth();
    const double W = size_.x, H = size_.y;
    // s is the box height in view units, w its width per unit of height. A 690 × 475 view with w =
    // 0.5 allows min(400, 1200) = 400, so at zoom 1 the box is 200 × 400 and starts at (245, 37.5)
    // without pan. The floor of 80 applies before the zoom and keeps tiny views from giving a zero
    // or negative size.
    const double s = editor_.zoom() * std::max(std::min(H - 75, (W - 90) / w), 80.0);
    const GraphicsPath::Point pan = editor_.pan();
    return {pan.x + (W - w * s) * 0.5, pan.y + (H - s) * 0.5, w * s, s};
}

GraphicsPath::Point VuveZirVectorCanvas::view(const VuveZirPoint& p) const {
    const GraphicsRect r = designRect();
    return {r.minX() + p.x * r.width, r.minY() + p.y * r.height};
}

VuveZirPoint VuveZirVectorCanvas::design(GraphicsPath::Point p) const {
    const GraphicsRect r = designRect();
    return plain((p.x - r.minX()) / r.width, (p.y - r.minY()) / r.height);
}

VuveZirPoint VuveZirVectorCanvas::snapped(const VuveZirPoint& point,
                                          const VuveZirCanvasModifiers& modifiers) const {
    // Control suspends snapping; the point then returns untouched, without the limit to 0…1
    // applied at the end.
    if (!editor_.snap() || modifiers.control) return point;
    const double w = editor_.glyph().resolvedDesignWidth();
    // One step is a thousandth of the box height on both axes. With w = 0.5 the x step is 0.002,
    // so 0.3334 rounds to 0.334.
    const double q = 1 / (w * 1000);
    double x = q * std::round(point.x / q);
    double y = 0.001 * std::round(point.y / 0.001);
    const VuveZirMetrics& metrics = editor_.metrics();
    std::vector<double> xs{0, 1};
    std::vector<double> ys{0, 1, metrics.baseline, metrics.xHeight, metrics.capHeight};
    const auto& selection = editor_.selection();
    for (const VuveZirVectorPath& contour : originalPaths_) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            // A selected node would otherwise pull the point towards its own original position.
            if (selection.count(node.id)) continue;
            xs.push_back(node.point.x);
            ys.push_back(node.point.y);
        }
    }
    const GraphicsRect r = designRect();
    // Targets override the grid when less than 5 view units from the unrounded point. In a box 400
    // high, y = 0.012 is 4.8 units from 0 and within its reach, while 0.013 is 5.2 away and is
    // not.
    if (const double* target = nearest(xs, point.x); target && std::abs(*target - point.x) * r.width < 5)
        x = *target;
    if (const double* target = nearest(ys, point.y); target && std::abs(*target - point.y) * r.height < 5)
        y = *target;
    return plain(clampUnit(x), clampUnit(y));
}

std::optional<VuveZirVectorCanvas::NodeHit> VuveZirVectorCanvas::hitNode(GraphicsPath::Point point) const {
    const auto& paths = editor_.paths();
    const auto& selection = editor_.selection();
    // Handles of selected nodes are tried before anchors, so a handle close to an anchor can still
    // be grabbed. Contours run from last to first and the first match wins, even if another is
    // nearer. The last field is false for incoming, true for outgoing and empty for an anchor.
    for (int c = static_cast<int>(paths.size()) - 1; c >= 0; --c) {
        const auto& nodes = paths[static_cast<std::size_t>(c)].nodes;
        for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
            const VuveZirVectorNode& node = nodes[static_cast<std::size_t>(n)];
            if (!selection.count(node.id)) continue;
            if (node.incoming && distance(view(*node.incoming), point) < 7) return NodeHit{c, n, false};
            if (node.outgoing && distance(view(*node.outgoing), point) < 7) return NodeHit{c, n, true};
        }
    }
    for (int c = static_cast<int>(paths.size()) - 1; c >= 0; --c) {
        const auto& nodes = paths[static_cast<std::size_t>(c)].nodes;
        for (int n = static_cast<int>(nodes.size()) - 1; n >= 0; --n) {
            if (distance(view(nodes[static_cast<std::size_t>(n)].point), point) < 8)
                return NodeHit{c, n, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<VuveZirVectorCanvas::SegmentHit> VuveZirVectorCanvas::hitSegment(
    GraphicsPath::Point point) const {
    const GraphicsRect r = designRect();
    auto toView = [&](const VuveZirPoint& p) {
        return GraphicsPath::Point{r.minX() + p.x * r.width, r.minY() + p.y * r.height};
    };
    // Starts as the 7-unit reach and shrinks with each closer hit; on a tie the earlier segment
    // stays.
    double best = 7;
    std::optional<SegmentHit> result;
    const auto& paths = editor_.paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const VuveZirVectorPath& contour = paths[i];
        const int count = contour.segmentCount();
        for (int j = 0; j < count; ++j) {
            const std::array<VuveZirPoint, 4> c = contour.controls(j);
            double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
            // A Bézier curve lies within the box of its control points, so a segment whose box,
            // widened by best, misses the pointer can be skipped without sampling.
            for (const VuveZirPoint& p : c) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            const GraphicsPath::Point low = toView(plain(minX, minY)), high = toView(plain(maxX, maxY));
            if (point.x < low.x - best || point.x > high.x + best || point.y < low.y - best ||
                point.y > high.y + best)
                continue;
            const bool curve = contour.isCurve(j);
            const int n = curve ? 50 : 1;
            GraphicsPath::Point a = toView(c[0]);
            for (int k = 0; k < n; ++k) {
                const GraphicsPath::Point b =
                    curve ? toView(evaluated(c, static_cast<double>(k + 1) / n)) : toView(c[3]);
                const double dx = b.x - a.x, dy = b.y - a.y;
                // Projects the pointer onto the chord. The floor on the squared length gives a
                // zero-length chord u = 0 rather than 0/0.
                double u = ((point.x - a.x) * dx + (point.y - a.y) * dy) / std::max(dx * dx + dy * dy, 1e-12);
                u = std::isnan(u) ? 0 : std::clamp(u, 0.0, 1.0);
                const double ex = a.x + u * dx - point.x, ey = a.y + u * dy - point.y;
                const double d = std::sqrt(ex * ex + ey * ey);
                if (d < best) {
                    best = d;
                    const double t0 = static_cast<double>(k) / n, t1 = static_cast<double>(k + 1) / n;
                    // On a curve of 50 chords, k = 12 with u = 0.5 gives t0 = 0.24, t1 = 0.26 and
                    // t = 0.25.
                    result = SegmentHit{static_cast<int>(i), j, t0 + (t1 - t0) * u};
                }
                a = b;
            }
        }
    }
    return result;
}

std::optional<GraphicsRect> VuveZirVectorCanvas::selectionBox() const {
    const GraphicsRect r = designRect();
    const auto& selection = editor_.selection();
    GraphicsRect box = GraphicsRect::null();
    bool any = false;
    for (const VuveZirVectorPath& contour : editor_.paths()) {
        // all_of is true for an empty range, so a contour without nodes would count as fully
        // selected.
        if (contour.nodes.empty()) continue;
        if (!std::all_of(contour.nodes.begin(), contour.nodes.end(),
                         [&](const VuveZirVectorNode& node) { return selection.count(node.id) > 0; }))
            continue;
        // The path space is the design box × 1000; the mapping to the view only scales and shifts.
        const GraphicsRect b = contour.cgPath().boundingBox();
        if (b.isNull()) continue;
        any = true;
        box = box.united({r.minX() + b.x / 1000 * r.width, r.minY() + b.y / 1000 * r.height,
                          b.width / 1000 * r.width, b.height / 1000 * r.height});
    }
    // The comparisons are negated so that NaN is rejected too. A straight vertical contour has
    // width 0 and, on its own, yields no box.
    if (!any || !(box.width > 0.1) || !(box.height > 0.1)) return std::nullopt;
    return box;
}

void VuveZirVectorCanvas::zoom(double factor, GraphicsPath::Point at) {
    // Taken before the zoom changes: d is the box position under the pointer. Afterwards the pan
    // is corrected by however far d has moved; if at.x = 300 and d now lands at 340, pan.x drops
    // by 40 and d is back under the pointer.
    const VuveZirPoint d = design(at);
    const GraphicsPath::Point pan = editor_.pan();
    editor_.setZoom(std::min(std::max(factor * editor_.zoom(), minimumZoom), maximumZoom));
    const GraphicsRect r = designRect();
    editor_.setPan({at.x + pan.x - (r.minX() + d.x * r.width), at.y + pan.y - (r.minY() + d.y * r.height)});
    redraw();
}

void VuveZirVectorCanvas::scroll(const VuveZirCanvasScrollEvent& event) {
    // Ctrl (as in most editors here) or Alt with the wheel zooms about the pointer.
    if (event.modifiers.control || event.modifiers.alt) {
        // The exponential makes opposite scrolls cancel: a deltaY of 10 scales by about 0.861 and
        // -10 by about 1.162, whose product is 1. The limits in zoom can cut this short.
        zoom(std::exp(-0.015 * event.deltaY), event.location);
        return;
    }
    const GraphicsPath::Point pan = editor_.pan();
    editor_.setPan({pan.x - event.deltaX, pan.y + event.deltaY});
    redraw();
}

void VuveZirVectorCanvas::magnify(double magnification, GraphicsPath::Point at) {
    zoom(magnification + 1, at);
}

void VuveZirVectorCanvas::focusSelection() {
    if (editor_.selection().empty()) return;
    const auto framing = VuveZirVectorEditor::focusTransform(editor_.selectedFocusBounds(), size_,
                                                             editor_.glyph().resolvedDesignWidth());
    // Without a framing the view stays as it is. Otherwise zoom and pan are both set before the
    // redraw, since designRect places the box from the two together.
    if (!framing) return;
    editor_.setZoom(framing->zoom);
    editor_.setPan(framing->pan);
    redraw();
}

void VuveZirVectorCanvas::focusLost() {
    // The release of a held key may go elsewhere once focus is lost, which would leave the flag
    // set.
    spaceDown_ = false;
    redraw();
}

}  // namespace glyphmere
