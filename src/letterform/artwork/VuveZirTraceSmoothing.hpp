#pragma once
#include <stop_token>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

namespace ErrorDomain {
inline constexpr const char* traceSmoothing = "Glyphmere.TraceSmoothing";
}

// Bounded curve fitting: the closed polygon contours of a glyph, and on request its dense
// Bézier contours, become compact cubic contours within a tolerance, under fixed work
// limits and a chain of safety tests. Measures in an em square: a stored point (x, y) is
// used as (x × resolvedDesignWidth, y). Keeps no state; any thread, several calls at once.
namespace VuveZirTraceSmoothing {

// Why no fitted glyph was returned; what() is the user sentence of the kind.
class Failure : public Error {
public:
    enum class Kind { noPolygons, tooDense, unsafe };

    explicit Failure(Kind kind);

    Kind kind() const noexcept { return kind_; }
    static const char* message(Kind kind);

private:
    Kind kind_;
};

// The glyph with its chosen contours fitted (units: the tolerance in 1,000-unit em font
// units, clamped to 0.25 … 5). Chosen are closed contours without handles and, with
// refitDenseCurves, closed contours of more than 32 nodes; all others come back unchanged.
// Throws Failure, or Cancelled once stop is requested; the glyph passed in never changes.
VuveZirGlyph fit(const VuveZirGlyph& glyph, double units, bool refitDenseCurves, std::stop_token stop = {});

// The steps of fit(), each usable on its own.

// One closed ring (in em) fitted into a closed cubic contour at tolerance (in em): thinned,
// cut at its corners (or at its quarters), each run fitted by least squares and split
// until within tolerance (18 levels at most). New random ids; otherwise deterministic.
VuveZirVectorPath fittedRing(const std::vector<VuveZirPoint>& ring, double tolerance);

// Douglas–Peucker over the closed chain p0 … p(n−1), p0 with a work budget of 2,000,000:
// the kept points in ring order. Throws Failure(tooDense) when the budget runs out and
// Cancelled once stop is requested.
std::vector<VuveZirPoint> thinned(const std::vector<VuveZirPoint>& ring, double distance,
                                  std::stop_token stop = {});

// Whether every point lies within distance of the closed ring (no points: true; an empty
// ring: false). Answers false once stop is requested.
bool close(const std::vector<VuveZirPoint>& points, const std::vector<VuveZirPoint>& ring, double distance,
           std::stop_token stop = {});

// Whether two edges of the closed rings cross properly (touching, shared end points and
// overlaps along a line do not count). Answers true once stop is requested.
bool crossings(const std::vector<std::vector<VuveZirPoint>>& rings, std::stop_token stop = {});

// Intersection over union of the filled closed contours (font units, nonzero rule) on a
// 160 × 160 raster, the worse of two frames: the source's box, and the union of both
// boxes. 0 when a frame is empty.
double silhouetteAgreement(const std::vector<VuveZirVectorPath>& before,
                           const std::vector<VuveZirVectorPath>& after);

}  // namespace VuveZirTraceSmoothing
}  // namespace glyphmere
