// Fitting one closed ring into one closed cubic contour.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/design/VuveZirRemixEngine.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirTraceSmoothing {
namespace {

// How far past the tolerance a curve may stray from a side of the ring between two of its
// points: the closeness test allows the whole tolerance to a fit made at 0.8 of it.
constexpr double bulgeFactor = 1.25;
// The most a straight side may stray from the ring it replaces (em): a bend deeper than this
// is fitted as a curve, so no facet shows where the letter curves gently.
constexpr double flatness = 0.00025;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double length(Vec a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
Vec unit(Vec a) {
    const double l = std::max(length(a), 1e-12);
    return {a.x / l, a.y / l};
}
Vec vec(const VuveZirPoint& p) {
    return {p.x, p.y};
}

// One cubic piece; p0 and p3 are indices into the thinned ring, so the node points stay
// copies of its points.
struct Segment {
    std::size_t p0 = 0;
    Vec c1, c2;
    std::size_t p3 = 0;
    bool straight = false;
};

class RingFit {
public:
    RingFit(std::vector<VuveZirPoint> points, double tolerance)
        : s_(std::move(points)),
          n_(s_.size()),
          t_(tolerance),
          reach_(std::max(3 * tolerance, 0.006)),
          spacing_(std::max(3 * tolerance, 0.008)) {
        v_.reserve(n_);
        for (const VuveZirPoint& p : s_) v_.push_back(vec(p));
    }

    VuveZirVectorPath run();

private:
    // The first point at least the reach away, walking backwards or forwards; i itself when none.
    std::size_t back(std::size_t i) const {
        for (std::size_t step = 1; step < n_; ++step) {
            const std::size_t j = (i + n_ - step % n_) % n_;
            if (length(v_[j] - v_[i]) >= reach_) return j;
        }
        return i;
    }
    std::size_t fwd(std::size_t i) const {
        for (std::size_t step = 1; step < n_; ++step) {
            const std::size_t j = (i + step) % n_;
            if (length(v_[j] - v_[i]) >= reach_) return j;
        }
        return i;
    }

    // Fits the run whose ring indices are run[0 …], emitting into segments_.
    void piece(const std::vector<std::size_t>& run, std::size_t first, std::size_t last, Vec t1, Vec t2,
               int depth);
    void emitStraight(std::size_t a, std::size_t b) { segments_.push_back({a, v_[a], v_[b], b, true}); }
    // One cubic over the run from a to b with those end tangents, when it stays within the
    // tolerance at and between the ring's points.
    std::optional<Segment> single(std::size_t a, std::size_t b, Vec t1, Vec t2) const;
    // Joins neighbouring curves at smooth nodes wherever one cubic covers both.
    void merge(const std::vector<char>& isCorner);

    std::vector<VuveZirPoint> s_;
    std::vector<Vec> v_;
    std::size_t n_;
    double t_;
    double reach_;
    double spacing_;
    std::vector<Segment> segments_;
};

double distanceToSegment(Vec p, Vec a, Vec b) {
    const Vec d = b - a;
    const double l2 = dot(d, d);
    double s = l2 > 0 ? dot(p - a, d) / l2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return length(p - (a + d * s));
}

Vec bezier(Vec p0, Vec c1, Vec c2, Vec p3, double u) {
    const double v = 1 - u;
    return p0 * (v * v * v) + c1 * (3 * u * v * v) + c2 * (3 * u * u * v) + p3 * (u * u * u);
}
Vec bezierFirst(Vec p0, Vec c1, Vec c2, Vec p3, double u) {
    const double v = 1 - u;
    return (c1 - p0) * (3 * v * v) + (c2 - c1) * (6 * u * v) + (p3 - c2) * (3 * u * u);
}
Vec bezierSecond(Vec p0, Vec c1, Vec c2, Vec p3, double u) {
    return (c2 - c1 * 2 + p0) * (6 * (1 - u)) + (p3 - c2 * 2 + c1) * (6 * u);
}

// The cubic from P(0) to P(n - 1), leaving along t1 and arriving along t2, nearest the points:
// least-squares handle lengths, with the points' chord-length parameters refined by three
// Newton passes. Returns the inner control points; `u` holds the points' final parameters.
template <class Points>
std::pair<Vec, Vec> fitCubic(std::size_t n, const Points& P, Vec t1, Vec t2, std::vector<double>& u) {
    const Vec p0 = P(0), p3 = P(n - 1);
    u.assign(n, 0);
    double c = 0;
    for (std::size_t i = 1; i < n; ++i) {
        c += length(P(i) - P(i - 1));
        u[i] = c;
    }
    const double L = std::max(c, 1e-12);
    for (double& value : u) value /= L;
    Vec c1, c2;
    for (int pass = 0; pass < 4; ++pass) {
        double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double w = u[i], v = 1 - w;
            const double B0 = v * v * v, B1 = 3 * w * v * v, B2 = 3 * w * w * v, B3 = w * w * w;
            const Vec A1 = t1 * B1, A2 = t2 * B2;
            const Vec T = P(i) - (p0 * (B0 + B1) + p3 * (B2 + B3));
            c11 += dot(A1, A1);
            c12 += dot(A1, A2);
            c22 += dot(A2, A2);
            x1 += dot(A1, T);
            x2 += dot(A2, T);
        }
        const double det = c11 * c22 - c12 * c12;
        double alpha1 = L / 3, alpha2 = L / 3;
        if (det > 1e-12) {
            alpha1 = (c22 * x1 - c12 * x2) / det;
            alpha2 = (c11 * x2 - c12 * x1) / det;
        }
        if (std::min(alpha1, alpha2) <= 0 || std::max(alpha1, alpha2) > L) alpha1 = alpha2 = L / 3;
        c1 = p0 + t1 * alpha1;
        c2 = p3 + t2 * alpha2;
        if (pass == 3) break;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const Vec q = bezier(p0, c1, c2, p3, u[i]);
            const Vec q1 = bezierFirst(p0, c1, c2, p3, u[i]);
            const Vec q2 = bezierSecond(p0, c1, c2, p3, u[i]);
            const Vec d = q - P(i);
            const double denominator = dot(q1, q1) + dot(d, q2);
            if (std::fabs(denominator) > 1e-14)
                u[i] = std::min(std::max(u[i] - dot(d, q1) / denominator, u[i - 1]), u[i + 1]);
        }
    }
    return {c1, c2};
}

void RingFit::piece(const std::vector<std::size_t>& run, std::size_t first, std::size_t last, Vec t1, Vec t2,
                    int depth) {
    const std::size_t n = last - first + 1;
    auto P = [&](std::size_t i) { return v_[run[first + i]]; };
    const Vec a = P(0), b = P(n - 1);
    const Vec chord = b - a;
    const double flat = std::min(t_, flatness);
    if (n > 2 && dot(chord, chord) > 1e-16) {
        // A side when the points keep within the flatness of it, or, many of them, within the
        // tolerance with each quarter of the run centred on it: jitter about a line averages
        // out, a bend does not (a bow's mean offset is 2/3 of its depth).
        const Vec across = unit({-chord.y, chord.x});
        const std::size_t parts = n >= 12 ? 4 : 1;
        bool within = true, flatAll = true;
        for (std::size_t part = 0; part < parts && within; ++part) {
            double offset = 0;
            const std::size_t from = part * n / parts, to = (part + 1) * n / parts;
            for (std::size_t i = from; i < to; ++i) {
                const double d = distanceToSegment(P(i), a, b);
                within = within && d <= t_;
                flatAll = flatAll && d <= flat;
                offset += dot(P(i) - a, across);
            }
            within = within && (parts > 1 ? std::fabs(offset) / double(to - from) <= 2 * flat / 3 : flatAll);
        }
        if (within) {
            emitStraight(run[first], run[last]);
            return;
        }
    }
    if (n == 2) {
        // Two points on a bend: the cubic along the end tangents, its handles shortened so that
        // it keeps within the tolerance of the side (a cubic keeps within 3/4 of its handles'
        // offsets from the chord); a side when it would stay as flat as one, or below a tolerance
        // of none.
        const double l = length(chord);
        const Vec along = unit(chord);
        const double bulge =
            0.75 * l / 3 *
            std::max(std::fabs(t1.x * along.y - t1.y * along.x), std::fabs(t2.x * along.y - t2.y * along.x));
        if (bulge <= flat || !(t_ > 0)) {
            emitStraight(run[first], run[last]);
        } else {
            const double handle = l / 3 * std::min(1.0, t_ / bulge);
            segments_.push_back({run[first], a + t1 * handle, b + t2 * handle, run[last], false});
        }
        return;
    }

    std::vector<double> u;
    const auto [c1, c2] = fitCubic(n, P, t1, t2, u);

    double error = 0;
    std::size_t k = 1;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double e = length(bezier(a, c1, c2, b, u[i]) - P(i));
        if (e > error) {
            error = e;
            k = i;
        }
    }
    // Between two points the curve must stay near the side joining them, or it bulges
    // away from a sparse ring past the closeness test; a bulge splits at an end of its side.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double e = distanceToSegment(bezier(a, c1, c2, b, (u[i] + u[i + 1]) / 2), P(i), P(i + 1));
        if (e > bulgeFactor * t_ && e / bulgeFactor > error) {
            error = e / bulgeFactor;
            k = std::clamp<std::size_t>(i, 1, n - 2);
        }
    }
    if (error <= t_ || depth >= 18) {
        segments_.push_back({run[first], c1, c2, run[last], false});
        return;
    }
    std::size_t l = 0;
    for (std::size_t i = k - 1; i >= 1; --i) {
        if (length(P(i) - P(k)) >= reach_) {
            l = i;
            break;
        }
    }
    std::size_t m = n - 1;
    for (std::size_t i = k + 1; i + 1 < n; ++i) {
        if (length(P(i) - P(k)) >= reach_) {
            m = i;
            break;
        }
    }
    const Vec tc = unit(P(m) - P(l));
    piece(run, first, first + k, t1, tc * -1, depth + 1);
    piece(run, first + k, last, tc, t2, depth + 1);
}

VuveZirPoint plain(Vec v) {
    return VuveZirPoint{v.x, v.y, std::nullopt, std::nullopt, std::nullopt};
}

std::optional<Segment> RingFit::single(std::size_t a, std::size_t b, Vec t1, Vec t2) const {
    std::vector<Vec> points;
    for (std::size_t i = a;; i = (i + 1) % n_) {
        points.push_back(v_[i]);
        if (i == b) break;
    }
    const std::size_t n = points.size();
    if (n < 3) return std::nullopt;
    const Vec p0 = points.front(), p3 = points.back();
    std::vector<double> u;
    const auto [c1, c2] = fitCubic(n, [&](std::size_t i) { return points[i]; }, t1, t2, u);
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (length(bezier(p0, c1, c2, p3, u[i]) - points[i]) > t_) return std::nullopt;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (distanceToSegment(bezier(p0, c1, c2, p3, (u[i] + u[i + 1]) / 2), points[i], points[i + 1]) >
            bulgeFactor * t_)
            return std::nullopt;
    return Segment{a, c1, c2, b, false};
}

void RingFit::merge(const std::vector<char>& isCorner) {
    bool joined = true;
    while (joined && segments_.size() > 4) {
        joined = false;
        for (std::size_t j = 0; j + 1 < segments_.size() && segments_.size() > 4; ++j) {
            const Segment& first = segments_[j];
            const Segment& second = segments_[j + 1];
            if (first.straight || second.straight || isCorner[second.p0]) continue;
            const Vec t1 = unit(first.c1 - v_[first.p0]), t2 = unit(second.c2 - v_[second.p3]);
            if (const std::optional<Segment> both = single(first.p0, second.p3, t1, t2)) {
                segments_[j] = *both;
                segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                joined = true;
            }
        }
        // The last curve and the first, across the ring's start.
        if (segments_.size() > 4) {
            const Segment& last = segments_.back();
            const Segment& first = segments_.front();
            if (!last.straight && !first.straight && !isCorner[first.p0]) {
                const Vec t1 = unit(last.c1 - v_[last.p0]), t2 = unit(first.c2 - v_[first.p3]);
                if (const std::optional<Segment> both = single(last.p0, first.p3, t1, t2)) {
                    segments_.front() = *both;
                    segments_.pop_back();
                    joined = true;
                }
            }
        }
    }
}

VuveZirVectorPath RingFit::run() {
    VuveZirVectorPath contour;
    contour.closed = true;
    if (n_ == 0) return contour;

    std::vector<double> turn(n_);
    std::vector<std::size_t> backOf(n_), fwdOf(n_);
    for (std::size_t i = 0; i < n_; ++i) {
        backOf[i] = back(i);
        fwdOf[i] = fwd(i);
        turn[i] = dot(unit(v_[i] - v_[backOf[i]]), unit(v_[fwdOf[i]] - v_[i]));
    }

    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < n_; ++i) {
        if (turn[i] < 0.5) candidates.push_back(i);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](std::size_t a, std::size_t b) { return turn[a] < turn[b]; });
    std::vector<std::size_t> corners;
    std::vector<char> isCorner(n_, 0);
    for (std::size_t candidate : candidates) {
        bool near = false;
        for (std::size_t corner : corners) {
            if (length(v_[corner] - v_[candidate]) < spacing_) {
                near = true;
                break;
            }
        }
        if (near) continue;
        corners.push_back(candidate);
        isCorner[candidate] = 1;
    }

    std::vector<std::size_t> splits = corners;
    if (corners.size() <= 2) {
        splits.insert(splits.end(), {0, n_ / 4, n_ / 2, 3 * n_ / 4});
    }
    std::sort(splits.begin(), splits.end());
    splits.erase(std::unique(splits.begin(), splits.end()), splits.end());

    const std::size_t m = splits.size();
    std::vector<std::size_t> run;
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t h = splits[k], e = splits[(k + 1) % m];
        run.clear();
        if (h < e) {
            for (std::size_t i = h; i <= e; ++i) run.push_back(i);
        } else {
            for (std::size_t i = h; i < n_; ++i) run.push_back(i);
            for (std::size_t i = 0; i <= e; ++i) run.push_back(i);
        }
        const Vec start = isCorner[h] ? unit(v_[fwdOf[h]] - v_[h]) : unit(v_[fwdOf[h]] - v_[backOf[h]]);
        const Vec end = isCorner[e] ? unit(v_[backOf[e]] - v_[e]) : unit(v_[backOf[e]] - v_[fwdOf[e]]);
        piece(run, 0, run.size() - 1, start, end, 0);
    }
    merge(isCorner);

    const std::size_t count = segments_.size();
    contour.nodes.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
        const Segment& segment = segments_[j];
        const Segment& previous = segments_[(j + count - 1) % count];
        VuveZirVectorNode node;
        node.point = s_[segment.p0];
        const VuveZirPoint incoming = previous.straight ? s_[previous.p3] : plain(previous.c2);
        const VuveZirPoint outgoing = segment.straight ? s_[segment.p0] : plain(segment.c1);
        if (!(incoming == node.point)) node.incoming = incoming;
        if (!(outgoing == node.point)) node.outgoing = outgoing;
        node.smooth = node.incoming && node.outgoing &&
                      dot(unit(vec(node.point) - vec(*node.incoming)),
                          unit(vec(*node.outgoing) - vec(node.point))) > 0.999;
        contour.nodes.push_back(std::move(node));
    }
    return contour;
}

}  // namespace

VuveZirVectorPath fittedRing(const std::vector<VuveZirPoint>& ring, double tolerance) {
    return RingFit(VuveZirRemixEngine::simplified(ring, 0.35 * tolerance), tolerance).run();
}

}  // namespace glyphmere::VuveZirTraceSmoothing
