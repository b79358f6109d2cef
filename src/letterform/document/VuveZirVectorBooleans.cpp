/*
 * Combines contours by sending them as fine polygons through the clipping calls of GraphicsPath
 * and turning the clipped rings back into Bézier contours. During sampling each polygon vertex is
 * filed in one map, under its rounded coordinates, with the contour, segment and parameter it came
 * from. After clipping, a ring vertex found in that map leads back to its segment, and a vertex
 * missing from it is treated as a crossing. This depends on sampling, lookup and ring building all
 * rounding through the same key, and on contour numbers indexing the caller's list.
 */
#include "letterform/document/VuveZirVectorBooleans.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {
namespace {

// Samples a curved segment gives the clipper; the polygon stays within 0.02 path units of
// curves of em size.
constexpr int curveSamples = 64;
// The clipper's integer grid in path units.
constexpr double grid = 10000;
// How far a crossing may lie from the segment it is placed on (path units).
constexpr double crossingReach = 0.25;

using Key = std::pair<long long, long long>;

// Where a sample came from: contour, segment and parameter.
struct Source {
    // Index into the full list given to combinedContours, even when a single contour is being
    // sampled.
    std::size_t contour = 0;
    int segment = 0;
    // Runs from 0 at the segment's start node to 1 at its end node.
    double t = 0;
};

// Rounds to whole grid steps, so 500.00004 and 500 path units share the key 5000000. Points that
// went through the clipper can then be matched without comparing doubles exactly.
Key keyOf(GraphicsPath::Point p) {
    return {std::llround(p.x * grid), std::llround(p.y * grid)};
}

GraphicsPath::Point pathPoint(const VuveZirPoint& p) {
    return {p.x * 1000, p.y * 1000};
}

VuveZirPoint boxPoint(GraphicsPath::Point p) {
    return VuveZirPoint{p.x / 1000, p.y / 1000, std::nullopt, std::nullopt, std::nullopt};
}

// The contours from..to as polygons on the clipper's grid; each sample's source is noted.
GraphicsPath sampled(const std::vector<VuveZirVectorPath>& contours, std::size_t from, std::size_t to,
                std::map<Key, std::vector<Source>>& sources) {
    GraphicsPath result;
    for (std::size_t c = from; c < to; ++c) {
        const VuveZirVectorPath& contour = contours[c];
        bool first = true;
        for (int s = 0; s < contour.segmentCount(); ++s) {
            const auto controls = contour.controls(s);
            const int count = contour.isCurve(s) ? curveSamples : 1;
            // The sample at 1 is left out because the next segment begins there: a curve gives 0,
            // 1/64 and so on up to 63/64.
            for (int j = 0; j < count; ++j) {
                const double t = static_cast<double>(j) / count;
                const GraphicsPath::Point p = pathPoint(VuveZirVectorMath::evaluate(controls, t));
                const Key key = keyOf(p);
                // One key can collect several sources, where contours touch or one passes the same
                // point twice. All are kept, so that later steps can look for a segment that fits
                // both ends of an edge.
                auto& here = sources[key];
                here.push_back({c, s, t});
                if (j == 0) {
                    // A start node also ends the segment before it, and segment 0 wraps to the
                    // last one. Without this second record the edge from sample 63/64 to the node
                    // would find no segment common to both ends.
                    const int previous = (s + contour.segmentCount() - 1) % contour.segmentCount();
                    here.push_back({c, previous, 1.0});
                }
                // The clipper gets the rounded point, so a vertex it leaves in place comes back
                // with the key it was filed under.
                const GraphicsPath::Point onGrid{static_cast<double>(key.first) / grid,
                                                 static_cast<double>(key.second) / grid};
                if (first) {
                    result.moveTo(onGrid);
                    first = false;
                } else {
                    result.lineTo(onGrid);
                }
            }
        }
        result.closeSubpath();
    }
    return result;
}

double distance(GraphicsPath::Point a, GraphicsPath::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The controls of segment s of the contour between t0 and t1 (t1 < t0 runs backward).
std::array<VuveZirPoint, 4> piece(const VuveZirVectorPath& contour, int s, double t0, double t1) {
    const auto controls = contour.controls(s);
    const double low = std::min(t0, t1), high = std::max(t0, t1);
    std::array<VuveZirPoint, 4> part = controls;
    // The far end is cut first, which rescales the parameter: for 0.25 to 0.75 this split keeps 0
    // to 0.75, and the old 0.25 then lies at 0.25 / 0.75 = 1/3.
    if (high < 1) part = VuveZirVectorMath::split(part, high).first;
    if (low > 0 && high > 0) part = VuveZirVectorMath::split(part, low / high).second;
    if (t1 < t0) std::reverse(part.begin(), part.end());
    return part;
}

// The parameter of segment s nearest to p, searched around t.
std::pair<double, double> nearest(const VuveZirVectorPath& contour, int s, double t, GraphicsPath::Point p) {
    const auto controls = contour.controls(s);
    // On a curve the window reaches past the neighbouring sample on both sides. A straight segment
    // is sampled only at its nodes, so there the window covers all of it.
    const double step = contour.isCurve(s) ? 1.5 / curveSamples : 1.0;
    const double low = std::max(0.0, t - step), high = std::min(1.0, t + step);
    double best = t, bestDistance = INFINITY;
    for (int i = 0; i <= 400; ++i) {
        const double u = low + (high - low) * i / 400;
        const double d = distance(pathPoint(VuveZirVectorMath::evaluate(controls, u)), p);
        if (d < bestDistance) {
            bestDistance = d;
            best = u;
        }
    }
    // The parameter comes first, then its distance from p in path units, which the caller checks
    // against crossingReach.
    return {best, bestDistance};
}

// One edge of a result ring and the source segment it runs along, if any.
struct Edge {
    std::optional<std::size_t> contour;
    int segment = 0;
    double t0 = 0, t1 = 0;
};

// Labels the ring's edges with source segments, joins edges that continue each other into runs,
// places one node at the start of each run and finally sets handles along curved runs. The ring
// must not repeat its first vertex at the end; combinedContours sees to that and passes at least
// three vertices.
VuveZirVectorPath rebuilt(const std::vector<GraphicsPath::Point>& ring, const std::vector<VuveZirVectorPath>& contours,
                          const std::map<Key, std::vector<Source>>& sources) {
    const std::size_t n = ring.size();
    // Null marks a vertex that no sample produced. The pointers lead into the sources map, which
    // must stay unchanged while they are in use.
    std::vector<const std::vector<Source>*> known(n, nullptr);
    for (std::size_t k = 0; k < n; ++k) {
        const auto found = sources.find(keyOf(ring[k]));
        if (found != sources.end()) known[k] = &found->second;
    }
    auto along = [&](const Source& a, const Source& b) {
        if (a.contour != b.contour || a.segment != b.segment) return false;
        const VuveZirVectorPath& contour = contours[a.contour];
        const double step = contour.isCurve(a.segment) ? 1.0 / curveSamples : 1.0;
        // Neighbouring samples lie one step apart, such as 3/64 and 4/64, and the extra one
        // percent absorbs rounding. Equal parameters are refused because they would describe a
        // piece without length.
        return std::abs(a.t - b.t) <= step * 1.01 && a.t != b.t;
    };
    std::vector<Edge> edges(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto* a = known[k];
        const auto* b = known[(k + 1) % n];
        if (!a || !b) continue;
        for (const Source& x : *a)
            for (const Source& y : *b)
                if (!edges[k].contour && along(x, y)) edges[k] = {x.contour, x.segment, x.t, y.t};
    }
    // Edges that reach a crossing continue the segment of their known end.
    for (std::size_t k = 0; k < n; ++k) {
        if (edges[k].contour) continue;
        const std::size_t b = (k + 1) % n;
        if (known[k] && !known[b]) {
            const Edge& before = edges[(k + n - 1) % n];
            std::vector<Source> options = *known[k];
            // The segment followed by the edge before is tried first, so a stretch stays on it
            // when the vertex belongs to several segments.
            if (before.contour) options.insert(options.begin(), {*before.contour, before.segment, before.t1});
            for (const Source& x : options) {
                const auto [t, d] = nearest(contours[x.contour], x.segment, x.t, ring[b]);
                // If no option comes close enough to the crossing, the edge keeps no source and
                // becomes a straight side.
                if (d < crossingReach && t != x.t) {
                    edges[k] = {x.contour, x.segment, x.t, t};
                    break;
                }
            }
        } else if (!known[k] && known[b]) {
            // The same search from the other end: here the crossing is the start of the edge, so
            // the parameter found becomes t0.
            const Edge& after = edges[b];
            std::vector<Source> options = *known[b];
            if (after.contour) options.insert(options.begin(), {*after.contour, after.segment, after.t0});
            for (const Source& y : options) {
                const auto [t, d] = nearest(contours[y.contour], y.segment, y.t, ring[k]);
                if (d < crossingReach && t != y.t) {
                    edges[k] = {y.contour, y.segment, t, y.t};
                    break;
                }
            }
        }
    }
    // Exact equality holds at a shared sample because both parameters are copies of the recorded
    // one. The product is positive only if both edges run the same way along the segment.
    auto continues = [&](const Edge& a, const Edge& b) {
        return a.contour && b.contour && *a.contour == *b.contour && a.segment == b.segment && a.t1 == b.t0 &&
               (a.t1 - a.t0) * (b.t1 - b.t0) > 0;
    };
    // Start at an edge that does not continue the one before it.
    std::size_t start = 0;
    // Without this a curve passing through vertex 0 would be cut in two there. Parameters strictly
    // rise or fall along joined edges, so they cannot continue all the way round and a start is
    // found.
    for (std::size_t k = 0; k < n; ++k) {
        if (!continues(edges[(k + n - 1) % n], edges[k])) {
            start = k;
            break;
        }
    }
    struct Run {
        std::size_t first, last;  // vertex indices: start and end
        Edge edge;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = (start + i) % n;
        if (!runs.empty() && continues(edges[(k + n - 1) % n], edges[k])) {
            runs.back().last = (k + 1) % n;
            runs.back().edge.t1 = edges[k].t1;
        } else {
            runs.push_back({k, (k + 1) % n, edges[k]});
        }
    }
    VuveZirVectorPath result;
    result.closed = true;
    for (const Run& run : runs) {
        VuveZirVectorNode node;
        node.point = boxPoint(ring[run.first]);
        // Parameter 0 means the vertex is an original node, the one that starts its segment, so
        // its smooth flag carries over. The last loop clears the flag again unless both handles
        // exist.
        if (known[run.first])
            for (const Source& s : *known[run.first])
                if (s.t == 0) node.smooth = contours[s.contour].nodes[static_cast<std::size_t>(s.segment)].smooth;
        result.nodes.push_back(std::move(node));
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (!run.edge.contour) continue;
        const VuveZirVectorPath& contour = contours[*run.edge.contour];
        if (!contour.isCurve(run.edge.segment)) continue;
        auto part = piece(contour, run.edge.segment, run.edge.t0, run.edge.t1);
        const VuveZirPoint from = boxPoint(ring[run.first]), to = boxPoint(ring[run.last]);
        VuveZirVectorNode& here = result.nodes[r];
        VuveZirVectorNode& next = result.nodes[(r + 1) % runs.size()];
        // The ring vertex can differ slightly from the end of the exact piece. Moving the handle
        // by the same difference keeps its direction and length: with the node at 0.5002 instead
        // of 0.5, a handle at 0.6 goes to 0.6002.
        here.outgoing = VuveZirPoint{part[1].x + from.x - part[0].x, part[1].y + from.y - part[0].y,
                                     std::nullopt, std::nullopt, std::nullopt};
        next.incoming = VuveZirPoint{part[2].x + to.x - part[3].x, part[2].y + to.y - part[3].y,
                                     std::nullopt, std::nullopt, std::nullopt};
    }
    for (VuveZirVectorNode& node : result.nodes)
        if (!node.incoming || !node.outgoing) node.smooth = false;
    return result;
}

}  // namespace

std::vector<VuveZirVectorPath> combinedContours(const std::vector<VuveZirVectorPath>& contours,
                                                VuveZirVectorBoolean operation) {
    std::map<Key, std::vector<Source>> sources;
    GraphicsPath result;
    if (operation == VuveZirVectorBoolean::unite) {
        result = sampled(contours, 0, contours.size(), sources).normalized();
    } else if (!contours.empty()) {
        result = sampled(contours, 0, 1, sources);
        // Later contours are applied one by one to the running result, and all of them add to the
        // same sources map.
        for (std::size_t k = 1; k < contours.size(); ++k) {
            const GraphicsPath other = sampled(contours, k, k + 1, sources);
            result = operation == VuveZirVectorBoolean::subtract ? result.subtracting(other)
                                                                 : result.intersection(other);
        }
    }
    std::vector<VuveZirVectorPath> made;
    std::vector<GraphicsPath::Point> ring;
    auto finish = [&] {
        while (ring.size() > 1 && keyOf(ring.back()) == keyOf(ring.front())) ring.pop_back();
        // Fewer than three distinct points enclose no area, so such a ring is dropped.
        if (ring.size() >= 3) made.push_back(rebuilt(ring, contours, sources));
        ring.clear();
    };
    for (const GraphicsPath::Element& element : result.elements()) {
        switch (element.kind) {
            case GraphicsPath::ElementKind::moveTo:
                finish();
                ring.push_back(element.points[0]);
                break;
            case GraphicsPath::ElementKind::lineTo:
                // A point with the same key as the one before would give an edge without length.
                if (ring.empty() || keyOf(ring.back()) != keyOf(element.points[0])) ring.push_back(element.points[0]);
                break;
            default:
                break;
        }
    }
    // No moveTo follows the last ring, so it is completed here.
    finish();
    return made;
}

}  // namespace glyphmere
