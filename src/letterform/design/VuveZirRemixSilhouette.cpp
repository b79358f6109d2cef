/*
 * Blends two glyph outlines by way of distance fields. Silhouette::make stretches each outline
 * over one fixed grid, field turns the coverage into signed distances that are positive in ink,
 * mixedContours mixes two such fields cell by cell, and traced walks the zero level back into
 * polygons placed in an interpolated box. Row 0 is the lowest row in all of these steps. Pairs
 * that differ too much, and mixes that lose the structure of their sources, end as nullopt rather
 * than as a damaged outline.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <cairo.h>

#include "letterform/design/VuveZirRemixInternals.hpp"

namespace glyphmere::VuveZirRemixEngine {
namespace {

constexpr int gridSize = Silhouette::size;
constexpr int cellCount = gridSize * gridSize;
// The ink box covers 12 to 308 on both axes. make and traced both rely on these two values, so a
// change made in one of them alone would shift or scale the traced shapes.
constexpr double margin = 12;
constexpr double span = 296;

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

// The exact squared distance transform of one line of values (lower envelope of parabolas).
void transform(const double* f, double* result, int n, int stride, std::vector<int>& v,
               std::vector<double>& z, std::vector<double>& line) {
    // The copy lets result be the same memory as f, which is how distances calls this.
    for (int q = 0; q < n; ++q) line[q] = f[q * stride];
    int k = 0;
    v[0] = 0;
    // Parabola v[k] is the lowest one between z[k] and z[k + 1]. The infinite ends stop the
    // read-back loop from running past the last parabola, and they are why z needs n + 1 entries.
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = 0;
        while (true) {
            const int p = v[k];
            // The position where the parabolas of q and p cross. With p = 0, q = 3 and both values
            // 0 this is 9 / 6 = 1.5, so cells 0 and 1 go to p, and 2 and 3 to q.
            s = ((line[q] + double(q) * q) - (line[p] + double(p) * p)) / (2.0 * q - 2.0 * p);
            // A crossing at or before the start of the top parabola's range means it is nowhere
            // the lowest, so it is dropped and q is tried against the one beneath.
            if (s <= z[k] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double d = q - v[k];
        // The parabola's own value is added to the squared offset, which is how the row pass
        // carries over into the column pass.
        result[q * stride] = d * d + line[v[k]];
    }
}

// Squared distances in cells from every cell to the nearest source cell (ink cells, or
// non-ink cells).
std::vector<double> distances(const std::vector<std::uint8_t>& coverage, bool toInk) {
    std::vector<double> values(cellCount);
    for (int i = 0; i < cellCount; ++i) {
        const bool ink = coverage[i] >= 128;
        // The far value is finite because infinities would subtract to NaN in the crossing
        // formula. A grid with no source cell keeps 1,000,000 everywhere, which field turns into a
        // distance of 1000.
        values[i] = ink == toInk ? 0 : 1'000'000;
    }
    std::vector<int> v(gridSize);
    std::vector<double> z(gridSize + 1), line(gridSize);
    // Rows first give squared horizontal distances; the column pass then adds the vertical part
    // and takes the minimum. A source 3 across and 4 up yields 9 + 16 = 25.
    for (int r = 0; r < gridSize; ++r) {
        double* row = values.data() + r * gridSize;
        transform(row, row, gridSize, 1, v, z, line);
    }
    for (int c = 0; c < gridSize; ++c) {
        double* column = values.data() + c;
        transform(column, column, gridSize, gridSize, v, z, line);
    }
    return values;
}

// The crossing points of the zero level and their neighbours, by edge identifier; only
// crossed edges have an entry.
struct Crossings {
    // Horizontal edges take the identifiers below cellCount and vertical ones those from cellCount
    // up. Two cells that share an edge compute the same identifier, which is what joins their
    // segments.
    static constexpr int edgeCount = 2 * cellCount;
    struct Entry {
        VuveZirPoint point;
        int count = 0;
        std::array<int, 2> neighbours{};
    };
    std::vector<int> slot = std::vector<int>(edgeCount, -1);
    std::vector<Entry> entries;

    // The pointer holds only until entries grows, so both ends of a segment are recorded before
    // either is linked.
    Entry* find(int id) { return slot[id] < 0 ? nullptr : &entries[slot[id]]; }
};

}  // namespace

std::optional<Silhouette> Silhouette::make(const std::vector<Polygon>& outline) {
    Silhouette silhouette{std::vector<std::uint8_t>(cellCount, 0), InkBounds(outline)};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, gridSize, gridSize);
    // Cairo reports failure through an error object rather than null, so the handle is still
    // destroyed on this path.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // User space with its origin at the bottom-left corner, y up.
    cairo_translate(cr, 0, gridSize);
    cairo_scale(cr, 1, -1);
    const InkBounds& box = silhouette.bounds;
    bool any = false;
    for (const Polygon& polygon : outline) {
        if (polygon.empty()) continue;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            // Each axis is scaled on its own, so narrow and wide glyphs fill the same square and
            // can be compared cell by cell; the true proportions stay in bounds. A point halfway
            // across lands at 0.5 * 296 + 12 = 160.
            const double x = (polygon[i].x - box.minX) / box.width * span + margin;
            const double y = (polygon[i].y - box.minY) / box.height * span + margin;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        any = true;
    }
    if (any) {
        // All contours are filled as one path, so a counter stays open only when it winds against
        // the contour around it.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
    cairo_surface_flush(surface);
    // Cairo errors are sticky, so one check here covers all the drawing calls above.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (drawn) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int r = 0; r < gridSize; ++r) {
            // Image memory starts with the top row, so rows are read in reverse to put the bottom
            // one first. They are copied singly because the stride may be wider than the grid.
            const unsigned char* row = data + (gridSize - 1 - r) * stride;
            std::copy(row, row + gridSize, silhouette.coverage.begin() + r * gridSize);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!drawn) return std::nullopt;
    return silhouette;
}

// Partly covered cells take their value from the coverage itself, which gives sub-cell precision
// at the edge: 204 becomes 0.8 - 0.5 = 0.3. Other cells use the distance less half a cell, so a
// full cell beside an empty one gets 0.5 and the empty one -0.5, with zero on the border between
// them.
std::vector<double> Silhouette::field() const {
    const std::vector<double> inside = distances(coverage, false);
    const std::vector<double> outside = distances(coverage, true);
    std::vector<double> result(cellCount);
    for (int i = 0; i < cellCount; ++i) {
        const int v = coverage[i];
        if (v > 0 && v < 255)
            result[i] = v / 255.0 - 0.5;
        else if (v == 255)
            result[i] = std::sqrt(inside[i]) - 0.5;
        else
            result[i] = 0.5 - std::sqrt(outside[i]);
    }
    return result;
}

// Marching squares: each cell whose corners differ in sign adds one or two segments, and the
// linked crossings are then walked as closed rings. An empty result reports a field of the wrong
// size or contours that do not close.
std::vector<Polygon> traced(const std::vector<double>& field, const InkBounds& bounds) {
    if (field.size() != static_cast<std::size_t>(cellCount)) return {};
    Crossings crossings;
    // The inverse of the mapping in make. Field values belong to cell centres, hence the added
    // half: 159.5 gives (160 - 12) / 296 = 0.5, the middle of the box.
    auto toBox = [&](double gx, double gy) {
        return plain(bounds.minX + bounds.width * ((gx + 0.5 - margin) / span),
                     bounds.minY + bounds.height * ((gy + 0.5 - margin) / span));
    };
    for (int r = 0; r + 1 < gridSize; ++r) {
        for (int c = 0; c + 1 < gridSize; ++c) {
            // Corners run counter-clockwise from the lower left, and edge k joins corner k to
            // corner k + 1. The mask bits, corners, edgeId and the switch all depend on this
            // order.
            const double f[4] = {field[r * gridSize + c], field[r * gridSize + c + 1],
                                 field[(r + 1) * gridSize + c + 1], field[(r + 1) * gridSize + c]};
            int mask = 0;
            for (int k = 0; k < 4; ++k) {
                // Zero counts as outside, so the two ends of a crossed edge are never equal and
                // the division in record is defined.
                if (f[k] > 0) mask |= 1 << k;
            }
            if (mask == 0 || mask == 15) continue;
            const double corners[4][2] = {{double(c), double(r)},
                                          {double(c + 1), double(r)},
                                          {double(c + 1), double(r + 1)},
                                          {double(c), double(r + 1)}};
            const int edgeId[4] = {r * gridSize + c, cellCount + r * gridSize + c + 1, (r + 1) * gridSize + c,
                                   cellCount + r * gridSize + c};
            const double sum = f[0] + f[1] + f[2] + f[3];
            int segments[2][2];
            int segmentCount = 1;
            auto one = [&](int a, int b) {
                segments[0][0] = a;
                segments[0][1] = b;
            };
            auto two = [&](int a, int b, int d, int e) {
                one(a, b);
                segments[1][0] = d;
                segments[1][1] = e;
                segmentCount = 2;
            };
            // Complementary masks share a case because segments carry no direction. With mask 1
            // only corner 0 is ink, and the contour cuts the edges on either side of it, 3 and 0.
            switch (mask) {
                case 1:
                case 14:
                    one(3, 0);
                    break;
                case 2:
                case 13:
                    one(0, 1);
                    break;
                case 3:
                case 12:
                    one(3, 1);
                    break;
                case 4:
                case 11:
                    one(1, 2);
                    break;
                // Ink on two opposite corners is ambiguous, and the sum decides. Values 0.5,
                // -0.25, 0.5, -0.25 sum to 0.5, so the ink is joined through the middle and the
                // segments cut off corners 1 and 3.
                case 5:
                    if (sum > 0)
                        two(0, 1, 2, 3);
                    else
                        two(3, 0, 1, 2);
                    break;
                case 6:
                case 9:
                    one(0, 2);
                    break;
                case 7:
                case 8:
                    one(3, 2);
                    break;
                case 10:
                    if (sum > 0)
                        two(3, 0, 1, 2);
                    else
                        two(0, 1, 2, 3);
                    break;
                default:
                    continue;
            }
            auto record = [&](int edge) {
                const int id = edgeId[edge];
                // The neighbouring cell may already have placed this point; reusing it keeps the
                // ring connected.
                if (crossings.slot[id] >= 0) return;
                const int next = (edge + 1) % 4;
                const double g = f[edge], h = f[next];
                const double t = g / (g - h);
                crossings.slot[id] = static_cast<int>(crossings.entries.size());
                crossings.entries.push_back(
                    {toBox(corners[edge][0] + t * (corners[next][0] - corners[edge][0]),
                           corners[edge][1] + t * (corners[next][1] - corners[edge][1]))});
            };
            auto link = [&](int from, int to) {
                Crossings::Entry& entry = *crossings.find(from);
                // Extra neighbours are not stored, but the count still rises so that the check
                // after the loop sees them.
                if (entry.count < 2) entry.neighbours[entry.count] = to;
                ++entry.count;
            };
            for (int s = 0; s < segmentCount; ++s) {
                const int a = segments[s][0], b = segments[s][1];
                record(a);
                record(b);
                link(edgeId[a], edgeId[b]);
                link(edgeId[b], edgeId[a]);
            }
        }
    }
    for (const Crossings::Entry& entry : crossings.entries) {
        // A contour that runs off the grid leaves a crossing with one neighbour, and such a field
        // is refused as a whole.
        if (entry.count != 2) return {};
    }
    std::vector<char> visited(crossings.entries.size(), 0);
    GraphicsPath path;
    for (int start = 0; start < Crossings::edgeCount; ++start) {
        if (crossings.slot[start] < 0 || visited[crossings.slot[start]]) continue;
        // No edge has identifier -1, so the first step takes the first stored neighbour.
        int previous = -1, current = start;
        Polygon ring;
        while (true) {
            const int index = crossings.slot[current];
            const Crossings::Entry& entry = crossings.entries[index];
            int next = -1;
            for (int candidate : entry.neighbours) {
                if (candidate != previous) {
                    next = candidate;
                    break;
                }
            }
            if (next < 0) return {};
            visited[index] = 1;
            ring.push_back(entry.point);
            if (next == start) {
                Polygon thinned = simplified(ring, 0.0005);
                // A ring thinned below three points is dropped; mixedContours then notices the
                // missing contour by its count.
                if (thinned.size() >= 3) {
                    path.moveTo({thinned[0].x, thinned[0].y});
                    for (std::size_t i = 1; i < thinned.size(); ++i)
                        path.lineTo({thinned[i].x, thinned[i].y});
                    path.closeSubpath();
                }
                break;
            }
            if (visited[crossings.slot[next]]) return {};
            previous = current;
            current = next;
        }
    }
    return flattened(path);
}

namespace {

// A hole is recognised by positive signed area alone, so the result depends on the winding of the
// contours.
std::size_t holeCount(const std::vector<Polygon>& outline) {
    return static_cast<std::size_t>(std::count_if(outline.begin(), outline.end(), [](const Polygon& polygon) {
        return !polygon.empty() && area(polygon) > 0;
    }));
}

// Centres are fractions of the outline's box, sorted from bottom to top and then left to right, so
// that two glyphs of different size can be compared index by index.
std::vector<std::pair<double, double>> counterCenters(const std::vector<Polygon>& outline) {
    const InkBounds box(outline);
    std::vector<std::pair<double, double>> centres;
    for (const Polygon& polygon : outline) {
        if (polygon.empty() || !(area(polygon) > 0)) continue;
        const InkBounds hole({polygon});
        centres.emplace_back((hole.minX + hole.width * 0.5 - box.minX) / box.width,
                             (hole.minY + hole.height * 0.5 - box.minY) / box.height);
    }
    std::stable_sort(centres.begin(), centres.end(), [](const auto& a, const auto& b) {
        return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
    return centres;
}

int inkCells(const Silhouette& silhouette) {
    return static_cast<int>(std::count_if(silhouette.coverage.begin(), silhouette.coverage.end(),
                                          [](std::uint8_t v) { return v >= 128; }));
}

}  // namespace

std::optional<std::vector<Polygon>> mixedContours(const std::vector<Polygon>& a,
                                                  const std::vector<Polygon>& b,
                                                  const VuveZirRemixRecipe& recipe) {
    // The structural comparisons come first because they are cheap next to rendering and the
    // distance transforms.
    if (a.size() != b.size()) return std::nullopt;
    const std::size_t holes = holeCount(a);
    if (holes != holeCount(b)) return std::nullopt;
    const auto centresA = counterCenters(a), centresB = counterCenters(b);
    for (std::size_t i = 0; i < centresA.size() && i < centresB.size(); ++i) {
        if (std::hypot(centresA[i].first - centresB[i].first, centresA[i].second - centresB[i].second) > 0.12)
            return std::nullopt;
    }
    std::optional<Silhouette> sa = Silhouette::make(a), sb = Silhouette::make(b);
    if (!sa || !sb) return std::nullopt;
    const int nA = inkCells(*sa), nB = inkCells(*sb);
    int nAB = 0;
    for (int i = 0; i < cellCount; ++i) {
        if (sa->coverage[i] >= 128 && sb->coverage[i] >= 128) ++nAB;
    }
    // The overlap is twice the shared ink over the total: 30000 and 20000 cells sharing 17000 give
    // 0.68 and are refused. The floor of 1 avoids dividing by zero for two blank grids, which are
    // refused too.
    if (2.0 * nAB / std::max(nA + nB, 1) < 0.72) return std::nullopt;

    const double u = recipe.blendAmount;
    const std::vector<double> fa = sa->field(), fb = sb->field();
    std::vector<double> mixed(cellCount);
    for (int r = 0; r < gridSize; ++r) {
        double w = u;
        if (recipe.mode == VuveZirRemixMode::interleave) {
            const double t = (r + 0.5 - margin) / span;
            // The splice takes the lower part from a and the top share u from b, with a soft seam
            // 0.2 of the height wide. At u = 0.5 the weight is 0 up to t = 0.4, 0.5 at the middle
            // and 1 from t = 0.6.
            const double e = std::clamp((t - (1 - u) + 0.1) / 0.2, 0.0, 1.0);
            w = e * e * (3 - 2 * e);
        }
        for (int c = 0; c < gridSize; ++c) {
            const int i = r * gridSize + c;
            mixed[i] = fa[i] + w * (fb[i] - fa[i]);
        }
    }
    // The box follows u in both modes, even where the weight varies by row.
    InkBounds box = sa->bounds;
    box.minX += u * (sb->bounds.minX - sa->bounds.minX);
    box.minY += u * (sb->bounds.minY - sa->bounds.minY);
    box.width += u * (sb->bounds.width - sa->bounds.width);
    box.height += u * (sb->bounds.height - sa->bounds.height);
    std::vector<Polygon> result = traced(mixed, box);
    // Positive field values match the coverage threshold of inkCells, as 128 / 255 - 0.5 is just
    // above zero and 127 / 255 - 0.5 just below, so the counts are comparable.
    const int nM =
        static_cast<int>(std::count_if(mixed.begin(), mixed.end(), [](double v) { return v > 0; }));
    // This also catches the empty result with which traced reports failure.
    if (result.size() != a.size() || holeCount(result) != holes) return std::nullopt;
    // The mix may hold from 80% of the smaller ink count to 115% of the larger: sources of 20000
    // and 30000 cells allow 16000 to 34500.
    if (nM < 0.8 * std::min(nA, nB) || nM > 1.15 * std::max(nA, nB)) return std::nullopt;
    if (!validTopology(result)) return std::nullopt;
    return result;
}

}  // namespace glyphmere::VuveZirRemixEngine
