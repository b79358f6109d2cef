/*
 * Replaces dense or handle-free closed contours by fitted curves and accepts the result only after
 * tests on each contour and on the whole outline. fit() picks the contours, flattens each into an
 * em ring and tries tighter and tighter tolerances until one fit passes. The new outline is then
 * checked for crossings, nesting and silhouette against the source. Any refusal at that stage
 * throws, so a caller gets a glyph that passed every test or none at all.
 */
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "letterform/document/VuveZirVectorMath.hpp"

namespace glyphmere::VuveZirTraceSmoothing {
namespace {

using Ring = std::vector<VuveZirPoint>;

constexpr std::size_t nodeLimit = 30000;
// Counted for one flattened contour, whereas nodeLimit counts the stored nodes of all chosen
// contours together.
constexpr std::size_t flattenedLimit = 60000;
constexpr std::size_t fewestWorthFitting = 5;
constexpr std::size_t ringFitLimit = 6000;
constexpr std::size_t fittedRingLimit = 6000;
constexpr std::size_t outlineLimit = 6000;
constexpr long long thinningBudget = 2000000;
constexpr double flatteningTolerance = 0.000001;
// Loosest first, because the first accepted fit wins and a looser one tends to need fewer nodes.
// At 5 units the rungs are 0.004, 0.002 and 0.001 em.
constexpr double rungFactors[] = {0.8, 0.4, 0.2};

void checkCancelled(const std::stop_token& stop) {
    if (stop.stop_requested()) throw Cancelled();
}

bool hasHandles(const VuveZirVectorPath& contour) {
    for (const VuveZirVectorNode& node : contour.nodes) {
        if (node.incoming || node.outgoing) return true;
    }
    return false;
}

// The flattened contour in em: x multiplied by the design width, no pressure or tilt.
Ring emRing(const VuveZirVectorPath& contour, double width) {
    Ring ring = contour.flattened(flatteningTolerance);
    for (VuveZirPoint& p : ring) p = VuveZirPoint{p.x * width, p.y, std::nullopt, std::nullopt, std::nullopt};
    return ring;
}

// Shoelace sum, left undivided because callers use only its sign (the direction of the ring) and
// whether it is zero. The unit square (0,0), (1,0), (1,1), (0,1) gives 2, and the reverse order
// gives -2.
double twiceSignedArea(const Ring& ring) {
    const std::size_t n = ring.size();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const VuveZirPoint& a = ring[i];
        const VuveZirPoint& b = ring[(i + 1) % n];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Nonzero winding of the closed polygon through the ring's points around p.
bool inside(const Ring& ring, const VuveZirPoint& p) {
    const std::size_t n = ring.size();
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const VuveZirPoint& a = ring[i];
        const VuveZirPoint& b = ring[(i + 1) % n];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // An edge includes its lower end and excludes its upper one, so a corner level with p is
        // not counted twice and horizontal edges count for nothing.
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0) ++winding;
        } else if (b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

double distanceToSegment(const VuveZirPoint& p, const VuveZirPoint& a, const VuveZirPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // A segment of no length would divide by zero below. thinned() relies on this case, as its
    // first span runs from p0 back to p0.
    if (dx == 0 && dy == 0) return std::sqrt((p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y));
    double s = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    // Clamping makes an end point the nearest one beyond the segment: for a = (0,0), b = (2,0), p
    // = (3,1), s falls from 1.5 to 1 and the distance is √2.
    s = s < 0 ? 0 : (s > 1 ? 1 : s);
    const double ex = p.x - (a.x + s * dx), ey = p.y - (a.y + s * dy);
    return std::sqrt(ex * ex + ey * ey);
}

double baseTolerance(double units) {
    // Written as a negation so that NaN also takes the lower bound. In between, 2 units become
    // 0.002 em.
    if (!(units >= 0.25)) return 0.00025;
    if (units >= 5) return 0.005;
    return units / 1000;
}

}  // namespace

Failure::Failure(Kind kind)
    : Error(ErrorDomain::traceSmoothing, message(kind), static_cast<int>(kind)), kind_(kind) {}

const char* Failure::message(Kind kind) {
    switch (kind) {
        case Kind::noPolygons:
            return "Select a glyph with closed polygon outlines or dense curves (more than 32 anchors per "
                   "contour). "
                   "Simple Bézier curves and pen strokes are kept intact.";
        case Kind::tooDense:
            return "This outline exceeds the safe curve-fitting work limit. Try a smaller contour or a "
                   "looser "
                   "tolerance; the original is unchanged.";
        case Kind::unsafe:
            break;
    }
    return "No safe curve fit was found at this tolerance. The original outline is unchanged.";
}

std::vector<VuveZirPoint> thinned(const std::vector<VuveZirPoint>& ring, double distance,
                                  std::stop_token stop) {
    const std::size_t f = ring.size();
    if (f == 0) return {};
    // Index f stands for p0 again, which closes the chain without storing the point twice.
    auto at = [&](std::size_t i) -> const VuveZirPoint& { return ring[i == f ? 0 : i]; };
    std::vector<char> kept(f + 1, 0);
    kept[0] = kept[f] = 1;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, f}};
    long long budget = thinningBudget;
    while (!stack.empty()) {
        const auto [b, e] = stack.back();
        stack.pop_back();
        checkCancelled(stop);
        if (e - b < 2) continue;
        // Each span costs its length. When every split cuts off a single step, n points cost about
        // n²/2, so a ring of 2,000 can already exceed the budget.
        budget -= static_cast<long long>(e - b);
        if (budget < 0) throw Failure(Failure::Kind::tooDense);
        double farthest = -1;
        std::size_t k = b + 1;
        for (std::size_t i = b + 1; i < e; ++i) {
            const double d = distanceToSegment(at(i), at(b), at(e));
            if (d > farthest) {
                farthest = d;
                k = i;
            }
        }
        // A point exactly at the distance is dropped. If no point is farther than that from p0,
        // only p0 remains.
        if (farthest > distance) {
            kept[k] = 1;
            stack.push_back({b, k});
            stack.push_back({k, e});
        }
    }
    std::vector<VuveZirPoint> result;
    for (std::size_t i = 0; i < f; ++i) {
        if (kept[i]) result.push_back(ring[i]);
    }
    return result;
}

VuveZirGlyph fit(const VuveZirGlyph& glyph, double units, bool refitDenseCurves, std::stop_token stop) {
    const std::vector<VuveZirVectorPath> source = VuveZirVectorMath::paths(glyph);
    std::vector<VuveZirVectorPath> contours = source;

    std::vector<char> chosen(contours.size(), 0);
    std::size_t chosenNodes = 0;
    bool any = false;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const VuveZirVectorPath& contour = contours[i];
        if (!contour.closed) continue;
        // A contour with handles needs at least 33 nodes to be chosen; one without handles is
        // chosen at any count.
        if (!hasHandles(contour) || (refitDenseCurves && contour.nodes.size() > 32)) {
            chosen[i] = 1;
            chosenNodes += contour.nodes.size();
            any = true;
        }
    }
    if (!any) throw Failure(Failure::Kind::noPolygons);
    if (chosenNodes > nodeLimit) throw Failure(Failure::Kind::tooDense);

    const double width = glyph.resolvedDesignWidth();
    const double tau = baseTolerance(units);

    bool replaced = false;
    for (std::size_t c = 0; c < contours.size(); ++c) {
        if (!chosen[c]) continue;
        const VuveZirVectorPath& original = contours[c];
        const Ring ring = emRing(original, width);
        checkCancelled(stop);
        if (ring.size() > flattenedLimit) throw Failure(Failure::Kind::tooDense);
        if (ring.size() < fewestWorthFitting) continue;
        const double ringArea = twiceSignedArea(ring);

        for (double factor : rungFactors) {
            const double rung = tau * factor;
            checkCancelled(stop);
            Ring input;
            if (ring.size() > ringFitLimit) {
                // Thinning takes a tenth of the rung, and the tests below still measure against
                // the full ring, so its error counts towards tau.
                input = thinned(ring, 0.1 * rung, stop);
                if (input.size() > ringFitLimit) throw Failure(Failure::Kind::tooDense);
            }
            VuveZirVectorPath fitted = fittedRing(ring.size() > ringFitLimit ? input : ring, rung);
            fitted.id = original.id;
            // The fit worked in em, so x of points and handles is divided by the width to return
            // to stored coordinates.
            for (VuveZirVectorNode& node : fitted.nodes) {
                node.point.x /= width;
                if (node.incoming) node.incoming->x /= width;
                if (node.outgoing) node.outgoing->x /= width;
            }
            if (!fitted.isValid() || fitted.nodes.size() >= original.nodes.size()) continue;
            const Ring fittedEm = emRing(fitted, width);
            if (fittedEm.size() > fittedRingLimit) continue;
            const double fittedArea = twiceSignedArea(fittedEm);
            // A reversed contour could turn a hole into ink under the nonzero rule, so the
            // direction must survive; a ring of zero area has none to compare.
            if (ringArea == 0 || fittedArea == 0 || (ringArea < 0) != (fittedArea < 0)) continue;
            // Both ways are needed: the first finds source points the curve misses, the second
            // finds bulges of the curve away from the source. The limit is tau and not the rung,
            // so a fit made at 0.004 is tested at 0.005.
            if (!close(ring, fittedEm, tau, stop) || !close(fittedEm, ring, tau, stop)) continue;
            contours[c] = std::move(fitted);
            replaced = true;
            break;
        }
    }
    // One replaced contour is enough; those with no acceptable fit keep their source shape.
    if (!replaced) throw Failure(Failure::Kind::unsafe);

    std::vector<Ring> before, after;
    std::size_t afterPoints = 0;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (!source[i].closed) continue;
        before.push_back(emRing(source[i], width));
        after.push_back(emRing(contours[i], width));
        afterPoints += after.back().size();
    }
    if (afterPoints > outlineLimit) throw Failure(Failure::Kind::unsafe);
    // Contours that each stay within tau can still run into one another where they lie close
    // together, so the rings are tested as a set.
    if (crossings(after, stop)) throw Failure(Failure::Kind::unsafe);
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (std::size_t j = 0; j < before.size(); ++j) {
            if (i == j) continue;
            if (before[i].empty() || after[i].empty()) throw Failure(Failure::Kind::unsafe);
            // Each ring must lie inside the same other rings as before, so that counters stay
            // within their letters. With no crossings in the new outline, one point can stand for
            // a whole ring there.
            if (inside(before[j], before[i].front()) != inside(after[j], after[i].front()))
                throw Failure(Failure::Kind::unsafe);
        }
    }
    const double threshold = units > 3 ? 0.96 : 0.975;
    // The looser 0.96 applies at 5 units, while 2 units need 0.975. The negated comparison also
    // refuses NaN.
    if (!(silhouetteAgreement(source, contours) >= threshold)) throw Failure(Failure::Kind::unsafe);

    return VuveZirVectorMath::replacingPaths(glyph, contours);
}

}  // namespace glyphmere::VuveZirTraceSmoothing
