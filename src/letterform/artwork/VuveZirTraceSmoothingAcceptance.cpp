// The tests a fitted outline must pass: closeness of rings, crossings and silhouette agreement.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <cairo.h>

#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere::VuveZirTraceSmoothing {
namespace {

// One segment of the target ring of close(), with its box widened by the distance.
struct SegmentRecord {
    double ax = 0, ay = 0, dx = 0, dy = 0, lengthSquared = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;

    // The box test is a negated conjunction, so a NaN coordinate also ends here with false. It
    // only filters: near a corner of the box a point can be further away than the distance, so the
    // true distance to the segment decides. Example: for the segment (0,0) to (10,0) and the point
    // (12,1), s is 120/100 clamped to 1, the nearest point is (10,0) and the distance is about
    // 2.24, which a limit of 2.5 accepts and a limit of 2 refuses.
    bool reaches(const VuveZirPoint& p, double distance) const {
        if (!(p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY)) return false;
        const double s = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / lengthSquared, 0.0, 1.0);
        const double ex = p.x - (ax + s * dx), ey = p.y - (ay + s * dy);
        return std::sqrt(ex * ex + ey * ey) <= distance;
    }
};

// The records sorted into a grid of cells over their boxes: a point is tested only against
// the records whose boxes overlap its cell, which holds every box that contains it.
class SegmentGrid {
public:
    // Keeps a reference to the records and stores indices into them, so the caller's vector must
    // outlive the grid and stay unchanged.
    SegmentGrid(const std::vector<SegmentRecord>& records) : records_(records) {
        // Inverted infinite bounds let the first box replace them. With no records, or with an
        // infinite bound, they stay unusable and reaches() falls back to trying the records one by
        // one.
        minX_ = minY_ = std::numeric_limits<double>::infinity();
        maxX_ = maxY_ = -minX_;
        for (const SegmentRecord& r : records) {
            minX_ = std::min(minX_, r.minX);
            minY_ = std::min(minY_, r.minY);
            maxX_ = std::max(maxX_, r.maxX);
            maxY_ = std::max(maxY_, r.maxY);
        }
        usable_ =
            std::isfinite(minX_) && std::isfinite(minY_) && std::isfinite(maxX_) && std::isfinite(maxY_);
        if (!usable_) return;
        // Aims at about one cell per record; the cap of 262144 is 512 × 512, the largest grid the
        // next lines can make.
        const double cells = std::clamp(static_cast<double>(records.size()), 1.0, 262144.0);
        const double width = maxX_ - minX_, height = maxY_ - minY_;
        const double aspect = width > 0 && height > 0 ? width / height : 1.0;
        // Columns and rows follow the shape of the bounds so that cells come out roughly square.
        // Example: 100 records over a 4 by 1 area give sqrt(400) = 20 columns and 100 / 20 = 5
        // rows.
        columns_ = static_cast<int>(std::clamp(std::sqrt(cells * aspect), 1.0, 512.0));
        rows_ = static_cast<int>(std::clamp(cells / columns_, 1.0, 512.0));
        // Long segments cover many cells: coarsen until the registrations stay bounded.
        while (true) {
            // column() and row() divide by these sizes, so they must be set before the count
            // below. A flat extent takes 1.0 to avoid dividing by zero.
            cellWidth_ = width > 0 ? width / columns_ : 1.0;
            cellHeight_ = height > 0 ? height / rows_ : 1.0;
            std::size_t registrations = 0;
            for (const SegmentRecord& r : records) {
                registrations += static_cast<std::size_t>(column(r.maxX) - column(r.minX) + 1) *
                                 static_cast<std::size_t>(row(r.maxY) - row(r.minY) + 1);
            }
            // 100 records may make at most 1664 registrations. Halving both counts ends at a
            // single cell at the latest, where each record registers once, so the loop terminates.
            if (registrations <= 16 * records.size() + 64 || (columns_ == 1 && rows_ == 1)) break;
            columns_ = std::max(1, columns_ / 2);
            rows_ = std::max(1, rows_ / 2);
        }
        const std::size_t cellCount = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
        // A counting sort without a list per cell: counts go one place to the right, and the
        // running sum then turns them into offsets. Counts of 2, 0 and 3 become 0, 2, 2, 5, so the
        // entries of cell c lie from start_[c] up to, but not including, start_[c + 1].
        start_.assign(cellCount + 1, 0);
        forEachCell([&](std::size_t cell, std::size_t) { ++start_[cell + 1]; });
        for (std::size_t c = 0; c < cellCount; ++c) start_[c + 1] += start_[c];
        entries_.resize(start_[cellCount]);
        // A separate write position per cell leaves start_ intact for lookups. This pass must
        // visit the same cells as the counting pass, or entries would spill into a neighbouring
        // cell.
        std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
        forEachCell([&](std::size_t cell, std::size_t record) { entries_[fill[cell]++] = record; });
    }

    bool reaches(const VuveZirPoint& p, double distance) const {
        if (!usable_) {
            for (const SegmentRecord& r : records_) {
                if (r.reaches(p, distance)) return true;
            }
            return false;
        }
        // Outside the common bounds no record can match. The test also keeps NaN away from the
        // conversion to int in row() and column().
        if (!(p.x >= minX_ && p.x <= maxX_ && p.y >= minY_ && p.y <= maxY_)) return false;
        const std::size_t cell = static_cast<std::size_t>(row(p.y)) * static_cast<std::size_t>(columns_) +
                                 static_cast<std::size_t>(column(p.x));
        for (std::size_t i = start_[cell]; i < start_[cell + 1]; ++i) {
            if (records_[entries_[i]].reaches(p, distance)) return true;
        }
        return false;
    }

private:
    // Monotone in x and y, so a box's cell range holds the cell of every point inside it.
    int column(double x) const {
        // A point on the far bound would land one past the last column and is clamped back. With
        // bounds 0 to 10 and 5 columns, x = 10 gives 10 / 2 = 5, which becomes 4.
        return static_cast<int>(std::clamp(std::floor((x - minX_) / cellWidth_), 0.0, columns_ - 1.0));
    }
    int row(double y) const {
        return static_cast<int>(std::clamp(std::floor((y - minY_) / cellHeight_), 0.0, rows_ - 1.0));
    }
    // Visits every cell a record's box touches, both ends included, numbering cells row by row as
    // reaches() does.
    template <class Visit>
    void forEachCell(Visit&& visit) const {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const SegmentRecord& r = records_[i];
            for (int y = row(r.minY); y <= row(r.maxY); ++y) {
                for (int x = column(r.minX); x <= column(r.maxX); ++x) {
                    visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                              static_cast<std::size_t>(x),
                          i);
                }
            }
        }
    }

    const std::vector<SegmentRecord>& records_;
    bool usable_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    double cellWidth_ = 1, cellHeight_ = 1;
    int columns_ = 1, rows_ = 1;
    std::vector<std::size_t> start_;
    std::vector<std::size_t> entries_;
};

// An edge of a ring with its box. The contour, index and count let crossings() recognise
// neighbours, which share an end point and must not count as crossing.
struct Edge {
    VuveZirPoint a;
    VuveZirPoint b;
    int contour = 0;
    int index = 0;
    int count = 0;
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

// The sign tells on which side of u the vector v lies; zero means that they are parallel.
double cross(double ux, double uy, double vx, double vy) {
    return ux * vy - uy * vx;
}

// Adds the closed contours of the list to one path, as their cgPath gives them.
GraphicsPath joinedClosed(const std::vector<VuveZirVectorPath>& contours) {
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : contours) {
        // Open contours are left out here because a fill would close them implicitly and count
        // them as ink.
        if (contour.closed) path.addPath(contour.cgPath());
    }
    return path;
}

// Fills the path into a cleared 160 × 160 A8 raster under the frame's transformation,
// nonzero rule, no antialiasing; one byte per pixel, non-zero when set.
std::vector<unsigned char> rasterised(const GraphicsPath& path, const GraphicsRect& frame) {
    // Callers must pass a frame of positive width and height, since both are divisors below.
    constexpr int size = 160;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, size);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * size, 0);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, size, size, stride);
    cairo_t* cr = cairo_create(surface);
    // Without antialiasing a pixel is either set or clear, so an outline that merely grazes a
    // pixel does not leave a faint value that the non-zero test would count.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Each axis has its own scale, so the frame fills the raster whatever its shape. A frame 80
    // wide and 320 high is scaled by 2 and by 0.5.
    const double sx = size / frame.width, sy = size / frame.height;
    auto x = [&](double v) { return (v - frame.minX()) * sx; };
    auto y = [&](double v) { return (v - frame.minY()) * sy; };
    // Tracks the last point in path coordinates, because a quadratic element does not carry its
    // own start point.
    GraphicsPath::Point current{};
    for (const GraphicsPath::Element& element : path.elements()) {
        const auto& p = element.points;
        switch (element.kind) {
            case GraphicsPath::ElementKind::moveTo:
                cairo_move_to(cr, x(p[0].x), y(p[0].y));
                current = p[0];
                break;
            case GraphicsPath::ElementKind::lineTo:
                cairo_line_to(cr, x(p[0].x), y(p[0].y));
                current = p[0];
                break;
            case GraphicsPath::ElementKind::quadCurveTo: {
                // Cairo draws only cubics, so the quadratic is raised by one degree: each inner
                // control lies two thirds of the way from an end to the quadratic's control. With
                // 0, 3 and 6 on one axis the controls are 2 and 4, and the curve is the same.
                const GraphicsPath::Point c1{current.x + (p[0].x - current.x) * 2 / 3,
                                             current.y + (p[0].y - current.y) * 2 / 3};
                const GraphicsPath::Point c2{p[1].x + (p[0].x - p[1].x) * 2 / 3,
                                             p[1].y + (p[0].y - p[1].y) * 2 / 3};
                cairo_curve_to(cr, x(c1.x), y(c1.y), x(c2.x), y(c2.y), x(p[1].x), y(p[1].y));
                current = p[1];
                break;
            }
            case GraphicsPath::ElementKind::curveTo:
                cairo_curve_to(cr, x(p[0].x), y(p[0].y), x(p[1].x), y(p[1].y), x(p[2].x), y(p[2].y));
                current = p[2];
                break;
            case GraphicsPath::ElementKind::closeSubpath:
                cairo_close_path(cr);
                break;
        }
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo must finish writing to the borrowed buffer before the bytes are read. The vector owns
    // that memory and has to outlive the surface.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Only the 160 bytes of each row are pixels.
    std::vector<unsigned char> result;
    result.reserve(size * size);
    for (int row = 0; row < size; ++row) {
        const auto begin = pixels.begin() + static_cast<std::ptrdiff_t>(row) * stride;
        result.insert(result.end(), begin, begin + size);
    }
    return result;
}

}  // namespace

// The test runs one way: every point must lie within the distance of the ring, but a part of the
// ring with no point near it goes unnoticed. A requested stop answers false, so an interrupted
// test never passes for points it has not checked.
bool close(const std::vector<VuveZirPoint>& points, const std::vector<VuveZirPoint>& ring, double distance,
           std::stop_token stop) {
    const std::size_t n = ring.size();
    std::vector<SegmentRecord> records;
    records.reserve(n);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const VuveZirPoint& a = ring[i];
        // The modulo adds the closing segment from the last point to the first. A ring of one
        // point gives a segment of no length.
        const VuveZirPoint& b = ring[(i + 1) % n];
        SegmentRecord r;
        r.ax = a.x;
        r.ay = a.y;
        r.dx = b.x - a.x;
        r.dy = b.y - a.y;
        // The floor keeps reaches() from dividing by zero for repeated points; the position along
        // the segment then comes out as 0 and the distance is measured to the point itself.
        r.lengthSquared = std::max(r.dx * r.dx + r.dy * r.dy, 1e-20);
        // One representable step outwards makes up for rounding, so that the box does not turn
        // away a point at exactly the permitted distance.
        r.minX = std::nextafter(std::min(a.x, b.x) - distance, -infinity);
        r.maxX = std::nextafter(std::max(a.x, b.x) + distance, infinity);
        r.minY = std::nextafter(std::min(a.y, b.y) - distance, -infinity);
        r.maxY = std::nextafter(std::max(a.y, b.y) + distance, infinity);
        records.push_back(r);
    }
    // Order matters when both lists are empty: no points means nothing is too far away, so the
    // answer is true before the empty ring can make it false.
    if (points.empty()) return true;
    if (records.empty()) return false;
    const SegmentGrid grid(records);
    for (const VuveZirPoint& p : points) {
        if (stop.stop_requested()) return false;
        if (!grid.reaches(p, distance)) return false;
    }
    return true;
}

// Sweeps the edges from left to right and answers true at the first proper crossing, within one
// ring or between two. A requested stop also answers true, so that an interrupted search is not
// taken for a clean result.
bool crossings(const std::vector<std::vector<VuveZirPoint>>& rings, std::stop_token stop) {
    std::vector<Edge> edges;
    for (std::size_t c = 0; c < rings.size(); ++c) {
        const auto& ring = rings[c];
        const int k = static_cast<int>(ring.size());
        for (int j = 0; j < k; ++j) {
            Edge e;
            e.a = ring[static_cast<std::size_t>(j)];
            e.b = ring[static_cast<std::size_t>((j + 1) % k)];
            e.contour = static_cast<int>(c);
            e.index = j;
            e.count = k;
            e.minX = std::min(e.a.x, e.b.x);
            e.maxX = std::max(e.a.x, e.b.x);
            e.minY = std::min(e.a.y, e.b.y);
            e.maxY = std::max(e.a.y, e.b.y);
            edges.push_back(e);
        }
    }
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.minX < b.minX; });
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (stop.stop_requested()) return true;
        const Edge& e = edges[i];
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const Edge& f = edges[j];
            // The edges are sorted by their left ends, so once one starts beyond the right end of
            // e, all later ones do too. The break is valid only with that sort.
            if (f.minX > e.maxX) break;
            if (f.contour == e.contour) {
                // Neighbouring edges meet at a shared point, and so do the first and last of a
                // ring: with 5 edges, 0 and 4 differ by 4, which is count - 1.
                const int gap = std::abs(e.index - f.index);
                if (gap < 2 || gap == e.count - 1) continue;
            }
            if (e.maxY < f.minY || f.maxY < e.minY) continue;
            const double ex = e.b.x - e.a.x, ey = e.b.y - e.a.y, fx = f.b.x - f.a.x, fy = f.b.y - f.a.y;
            // Two edges cross when the ends of each lie on opposite sides of the other, which
            // makes both products negative. For (0,0) to (2,2) and (0,2) to (2,0) each product is
            // 4 × -4 = -16. Edges that only touch or lie along each other give about zero, and the
            // small margin keeps rounding there from counting as a crossing.
            if (cross(ex, ey, f.a.x - e.a.x, f.a.y - e.a.y) * cross(ex, ey, f.b.x - e.a.x, f.b.y - e.a.y) <
                    -1e-16 &&
                cross(fx, fy, e.a.x - f.a.x, e.a.y - f.a.y) * cross(fx, fy, e.b.x - f.a.x, e.b.y - f.a.y) <
                    -1e-16)
                return true;
        }
    }
    return false;
}

// Returns shared pixels over covered pixels, from 0 to 1, taking the worse of two frames.
double silhouetteAgreement(const std::vector<VuveZirVectorPath>& before,
                           const std::vector<VuveZirVectorPath>& after) {
    const GraphicsPath a = joinedClosed(before), b = joinedClosed(after);
    const GraphicsRect boxA = a.boundingBox();
    // The first frame shows the old outline as large as possible but clips whatever the new one
    // adds outside it. The second takes in both, so stray ink there lowers the result.
    const GraphicsRect frames[] = {boxA, boxA.united(b.boundingBox())};
    double result = 1;
    for (const GraphicsRect& frame : frames) {
        // The negated comparisons also catch NaN, and leaving here protects the divisions in
        // rasterised().
        if (frame.isNull() || !(frame.width > 0) || !(frame.height > 0)) return 0;
        const std::vector<unsigned char> first = rasterised(a, frame), second = rasterised(b, frame);
        std::size_t both = 0, either = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            both += first[i] != 0 && second[i] != 0;
            either += first[i] != 0 || second[i] != 0;
        }
        // Shapes too thin to set a pixel give 0 and not a perfect match. Otherwise 90 shared
        // pixels out of 100 covered give 0.9.
        const double agreement = either == 0 ? 0.0 : static_cast<double>(both) / static_cast<double>(either);
        result = std::min(result, agreement);
    }
    return result;
}

}  // namespace glyphmere::VuveZirTraceSmoothing
