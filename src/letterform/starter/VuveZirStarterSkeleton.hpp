#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/geometry/GraphicsPathStroking.hpp"

namespace glyphmere {

// The centre-line skeleton of one constructed letter. Skeleton points (u, v) map to path
// units (1,000 per drawing-box unit, y upward): x = u × width; for v ≥ 0 a horizontal
// stroke at v = 0 sits on the baseline and one at v = 1 under the cap height; a negative v
// scales with the whole cap span.
struct VuveZirStarterSkeleton {
    struct UV {
        double u = 0;
        double v = 0;
    };

    double width = 0;  // nominal width of the letter body, drawing-box units
    VuveZirMetrics metrics;
    double weight = 0;  // stroke thickness, drawing-box units
    GraphicsLineCap terminalCap = GraphicsLineCap::round;
    double descenderDepth = 0.25;  // multiples of capHeight − baseline
    bool plainStem = false;        // the capital I without bars
    GraphicsPath centerlines;
    GraphicsPath solids;

    // Adds the skeleton of one of the 52 letters A–Z, a–z; anything else adds nothing.
    void draw(const std::string& letter);
    // The stroked, merged outline of everything drawn, x as a fraction of `width` and y in
    // box proportions; nothing when it is empty, leaves the box vertically, is malformed or
    // has more than 30,000 nodes.
    std::optional<std::vector<VuveZirVectorPath>> outlines() const;

    // The v at which a stroke's upper edge touches the x-height.
    double xLevel() const;
    // The positive unit of descender depth.
    double descent() const;
    GraphicsPath::Point map(UV point) const;

    void move(UV point);
    void line(UV point);
    void stroke(const std::vector<UV>& points);
    void curve(UV control1, UV control2, UV end);
    void ellipse(double u0, double u1, double v0, double v1);
    void dot(UV centre);
};

}  // namespace glyphmere
