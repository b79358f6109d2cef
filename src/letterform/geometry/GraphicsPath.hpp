#pragma once
#include <array>
#include <vector>

namespace glyphmere {

struct GraphicsRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width * 0.5; }
    double midY() const { return y + height * 0.5; }
    bool operator==(const GraphicsRect&) const = default;
};

// A plain vector path (moves, lines, quadratic and cubic curves, closes), the toolkit-free
// stand-in for a platform path: contours are converted to it and back, and it answers
// containment under the nonzero winding rule.
class GraphicsPath {
public:
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    enum class ElementKind { moveTo, lineTo, quadCurveTo, curveTo, closeSubpath };
    struct Element {
        ElementKind kind = ElementKind::moveTo;
        // moveTo and lineTo use points[0]; quadCurveTo control, end; curveTo c1, c2, end.
        std::array<Point, 3> points{};
        bool operator==(const Element&) const = default;
    };

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point control, Point end);
    void curveTo(Point control1, Point control2, Point end);
    void closeSubpath();
    // Appends every element of another path.
    void addPath(const GraphicsPath& other);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }

    // Containment under the nonzero winding rule; every subpath counts as closed.
    bool contains(Point p) const;

    bool operator==(const GraphicsPath&) const = default;

private:
    std::vector<Element> elements_;
};

}  // namespace glyphmere
