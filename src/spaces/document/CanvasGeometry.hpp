#pragma once
#include <algorithm>

namespace glyphmere {

// A point in canvas points (or, where said, in view points).
struct CanvasPoint {
    double x = 0;
    double y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

// A size in canvas points.
struct CanvasSize {
    double width = 0;
    double height = 0;
    bool operator==(const CanvasSize&) const = default;
};

// A rectangle in canvas points: origin top-left, y growing downward.
struct CanvasRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool contains(double px, double py) const { return px >= x && px < maxX() && py >= y && py < maxY(); }
    bool intersects(const CanvasRect& other) const {
        return !isEmpty() && !other.isEmpty() && x < other.maxX() && other.x < maxX() && y < other.maxY() &&
               other.y < maxY();
    }
    // The common part; an empty rectangle at the origin when there is none.
    CanvasRect intersection(const CanvasRect& other) const {
        double left = std::max(x, other.x), top = std::max(y, other.y);
        double right = std::min(maxX(), other.maxX()), bottom = std::min(maxY(), other.maxY());
        if (right < left || bottom < top) return {};
        return {left, top, right - left, bottom - top};
    }

    bool operator==(const CanvasRect&) const = default;
};

}  // namespace glyphmere
