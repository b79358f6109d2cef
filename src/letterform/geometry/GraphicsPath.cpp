#include "letterform/geometry/GraphicsPath.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {
namespace {

using Point = GraphicsPath::Point;

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Winding contribution of the edge a→b for a ray from p towards +x.
int windingOf(Point a, Point b, Point p) {
    if (a.y <= p.y) {
        if (b.y > p.y) {
            double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (cross > 0) return 1;
        }
    } else if (b.y <= p.y) {
        double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (cross < 0) return -1;
    }
    return 0;
}

int curveSteps(double hull) {
    if (!std::isfinite(hull)) return 2;
    return std::clamp(static_cast<int>(std::ceil(hull / 2.0)), 2, 256);
}

}  // namespace

void GraphicsPath::moveTo(Point p) {
    elements_.push_back({ElementKind::moveTo, {p, {}, {}}});
}
void GraphicsPath::lineTo(Point p) {
    elements_.push_back({ElementKind::lineTo, {p, {}, {}}});
}
void GraphicsPath::quadCurveTo(Point control, Point end) {
    elements_.push_back({ElementKind::quadCurveTo, {control, end, {}}});
}
void GraphicsPath::curveTo(Point control1, Point control2, Point end) {
    elements_.push_back({ElementKind::curveTo, {control1, control2, end}});
}
void GraphicsPath::closeSubpath() {
    elements_.push_back({ElementKind::closeSubpath, {}});
}

void GraphicsPath::addPath(const GraphicsPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

bool GraphicsPath::contains(Point p) const {
    int winding = 0;
    bool open = false;
    Point start{}, current{};
    auto edge = [&](Point to) {
        winding += windingOf(current, to, p);
        current = to;
    };
    auto finishSubpath = [&] {
        if (open) edge(start);
        open = false;
    };
    for (const Element& element : elements_) {
        switch (element.kind) {
            case ElementKind::moveTo:
                finishSubpath();
                start = current = element.points[0];
                open = true;
                break;
            case ElementKind::lineTo:
                if (!open) {
                    start = current;
                    open = true;
                }
                edge(element.points[0]);
                break;
            case ElementKind::quadCurveTo: {
                if (!open) {
                    start = current;
                    open = true;
                }
                Point p0 = current, c = element.points[0], e = element.points[1];
                int steps = curveSteps(distance(p0, c) + distance(c, e));
                for (int i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps, u = 1 - t;
                    edge({u * u * p0.x + 2 * u * t * c.x + t * t * e.x,
                          u * u * p0.y + 2 * u * t * c.y + t * t * e.y});
                }
                break;
            }
            case ElementKind::curveTo: {
                if (!open) {
                    start = current;
                    open = true;
                }
                Point p0 = current, c1 = element.points[0], c2 = element.points[1], e = element.points[2];
                int steps = curveSteps(distance(p0, c1) + distance(c1, c2) + distance(c2, e));
                for (int i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps, u = 1 - t;
                    double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
                    edge({a * p0.x + b * c1.x + cc * c2.x + d * e.x,
                          a * p0.y + b * c1.y + cc * c2.y + d * e.y});
                }
                break;
            }
            case ElementKind::closeSubpath:
                finishSubpath();
                current = start;
                break;
        }
    }
    finishSubpath();
    return winding != 0;
}

}  // namespace glyphmere
