#pragma once
#include <array>
#include <limits>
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

    // The rectangle of nothing (origin at +∞, no size): the start of a union.
    static GraphicsRect null() {
        constexpr double infinity = std::numeric_limits<double>::infinity();
        return {infinity, infinity, 0, 0};
    }
    bool isNull() const;
    // True when an edge lies at infinity (the null rectangle is not infinite).
    bool isInfinite() const;
    // Whether other lies inside this rectangle, edges allowed to touch; never for a null one.
    bool contains(const GraphicsRect& other) const;
    // The smallest rectangle holding both; a null side gives the other.
    GraphicsRect united(const GraphicsRect& other) const;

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
    // A closed counter-clockwise rectangle (y upward) from its minimum corner.
    static GraphicsPath rectangle(const GraphicsRect& rect);
    // The ellipse inscribed in the rectangle: four cubic quarters, counter-clockwise from
    // the rightmost point.
    static GraphicsPath ellipse(const GraphicsRect& rect);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }

    // Containment under the nonzero winding rule; every subpath counts as closed.
    bool contains(Point p) const;
    // The extent of the drawn path (curve extrema, not control points); null when empty.
    GraphicsRect boundingBox() const;

    // Every subpath as a closed polygon: curves halved at t = 0.5 until the control polygon
    // is within tolerance of the chord (12 levels at most). Subpaths of fewer than three
    // points are left out.
    std::vector<std::vector<Point>> polygons(double tolerance) const;

    // Region booleans under the nonzero winding rule; results are closed line polygons,
    // outer outlines counter-clockwise and holes clockwise (y upward). Tolerance is the
    // flattening tolerance of the curves.
    static constexpr double defaultBooleanTolerance = 0.15;
    // The region this path fills, every overlap resolved.
    GraphicsPath normalized(double tolerance = defaultBooleanTolerance) const;
    GraphicsPath subtracting(const GraphicsPath& other, double tolerance = defaultBooleanTolerance) const;
    GraphicsPath intersection(const GraphicsPath& other, double tolerance = defaultBooleanTolerance) const;

    bool operator==(const GraphicsPath&) const = default;

private:
    std::vector<Element> elements_;
};

// A path prepared for many containment tests: its edges flattened once (as contains()
// flattens them) and sorted into horizontal bands, so each test visits only the edges of
// its band. Answers as GraphicsPath::contains does.
class GraphicsPathContainment {
public:
    explicit GraphicsPathContainment(const GraphicsPath& path);
    bool contains(GraphicsPath::Point p) const;

private:
    struct Edge {
        GraphicsPath::Point a, b;
    };
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> bands_;
    double minY_ = 0;
    double bandHeight_ = 1;
};

}  // namespace glyphmere
