/*
 * Turns the ink inside a rectangle of a mask into closed outlines and smooths such outlines. trace
 * stores every pixel side between ink and non-ink as a directed edge at the corner where it
 * begins, then walks from corner to corner, removing edges as it goes, until the ring is back at
 * its start. Its rings use box units from 0 to 1 with y pointing up. eased takes a ring in those
 * units, works on it in pixels and converts it back. Neither keeps state between calls.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/design/VuveZirRemixEngine.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

// The directed pixel sides leaving one lattice corner (at most two) in one byte: the count in
// bits 0–1, then the direction of each in the order added (2 bits each: 0 right, 1 down,
// 2 left, 3 up).
constexpr int directionX[4] = {1, 0, -1, 0};
constexpr int directionY[4] = {0, 1, 0, -1};

// The count says which slot is free, so it must be read before it is raised. Adding 1 and then 2
// to an empty byte gives 5 and then 38: count 2, slots 1 and 2.
void addEdge(std::uint8_t& edges, int direction) {
    const int count = edges & 3;
    if (count < 2) edges = static_cast<std::uint8_t>((edges & ~3) | (direction << (2 + 2 * count)) | (count + 1));
}

int edgeCount(std::uint8_t edges) {
    return edges & 3;
}

int edgeDirection(std::uint8_t edges, int i) {
    return edges >> (2 + 2 * i) & 3;
}

// Rebuilds the byte so that a surviving edge moves down to slot 0. Removing direction 1 from 38
// leaves 9, which is count 1 with direction 2. The walk in trace relies on slot 0 being filled
// whenever the count is above zero.
void removeEdge(std::uint8_t& edges, int direction) {
    int kept = 0, order = 0;
    for (int i = 0; i < edgeCount(edges); ++i) {
        const int d = edgeDirection(edges, i);
        if (d != direction) order |= d << (2 * kept++);
    }
    edges = static_cast<std::uint8_t>(order << 2 | kept);
}

}  // namespace

// A stop request discards the finished contours and returns an empty list, the same result as a
// box without ink, so a caller that must tell them apart has to look at the token.
std::vector<std::vector<VuveZirPoint>> trace(const VuveZirInkMask& mask, const GraphicsRect& rect,
                                             std::stop_token stop) {
    std::vector<std::vector<VuveZirPoint>> contours;
    const GraphicsRect box = mask.clipped(rect);
    if (box.isNull() || box.width <= 0 || box.height <= 0) return contours;
    const int left = static_cast<int>(box.x), top = static_cast<int>(box.y);
    const int boxWidth = static_cast<int>(box.width), boxHeight = static_cast<int>(box.height);
    const int maskWidth = mask.width();
    const std::uint8_t* ink = mask.ink().data();

    // Corners of the box, numbered row by row like the mask's lattice, so sorting by the
    // local number is sorting by the mask's corner number.
    const int cornerColumns = boxWidth + 1;
    // There is one more corner than pixels in each direction: a box of 3 by 2 pixels has 4 by 3
    // corners, and corner (3, 1) is number 7.
    std::vector<std::uint8_t> edges(static_cast<std::size_t>(cornerColumns) *
                                    static_cast<std::size_t>(boxHeight + 1));
    const auto corner = [&](int x, int y) { return static_cast<std::size_t>(y) * cornerColumns + x; };
    const auto row = [&](int y) {
        return ink + static_cast<std::size_t>(top + y) * static_cast<std::size_t>(maskWidth) + left;
    };

    for (int y = 0; y < boxHeight; ++y) {
        if (stop.stop_requested()) return {};
        const std::uint8_t* here = row(y);
        // Pixels outside the box count as empty even where the mask has ink, so a shape cut by the
        // box is closed along its edge.
        const std::uint8_t* above = y > 0 ? row(y - 1) : nullptr;
        const std::uint8_t* below = y + 1 < boxHeight ? row(y + 1) : nullptr;
        for (int x = 0; x < boxWidth; ++x) {
            if (here[x] != 1) continue;
            // The four sides run clockwise on screen, with the ink on the right of each edge. A
            // lone pixel gives right, down, left, up; the outline of a hole therefore runs the
            // other way round from an outer one.
            if (!above || above[x] != 1) addEdge(edges[corner(x, y)], 0);
            if (x + 1 >= boxWidth || here[x + 1] != 1) addEdge(edges[corner(x + 1, y)], 1);
            if (!below || below[x] != 1) addEdge(edges[corner(x + 1, y + 1)], 2);
            if (x == 0 || here[x - 1] != 1) addEdge(edges[corner(x, y + 1)], 3);
        }
    }

    // This is 0.55 of a pixel along the longer side, in the ring's units: a box 200 wide and 100
    // high gives 0.00275.
    const double tolerance = 0.55 / std::max(box.width, box.height);
    const auto point = [&](std::int32_t number) {
        const int cx = number % cornerColumns, cy = number / cornerColumns;
        VuveZirPoint p;
        p.x = double(cx) / box.width;
        p.y = 1.0 - double(cy) / box.height;
        return p;
    };

    std::vector<VuveZirPoint> ring;
    const auto cornerCount = static_cast<std::int32_t>(edges.size());
    // Corners are tried in rising order, so a ring starts at its topmost corner, the leftmost of
    // that row. The inner loop repeats because a second edge at the same corner can belong to
    // another ring.
    for (std::int32_t start = 0; start < cornerCount; ++start) {
        while (edgeCount(edges[static_cast<std::size_t>(start)]) > 0) {
            // The corner numbered one below the start in the mask's lattice, in box coordinates.
            const int sx = start % cornerColumns, sy = start / cornerColumns;
            const int globalX = left + sx, globalY = top + sy;
            int previousX, previousY;
            if (globalX > 0) {
                previousX = globalX - 1;
                previousY = globalY;
            } else if (globalY > 0) {
                previousX = maskWidth;
                previousY = globalY - 1;
            } else {
                previousX = -1;
                previousY = 0;
            }
            previousX -= left;
            previousY -= top;

            std::int32_t current = start;
            bool closed = false;
            ring.clear();
            while (true) {
                if (ring.size() % 4096 == 0 && stop.stop_requested()) return {};
                ring.push_back(point(current));
                std::uint8_t& out = edges[static_cast<std::size_t>(current)];
                // With no edge to follow, closed stays false and the ring is dropped below.
                if (edgeCount(out) == 0) break;
                const int cx = current % cornerColumns, cy = current / cornerColumns;
                int chosen = edgeDirection(out, 0);
                if (edgeCount(out) > 1) {
                    const int dx = cx - previousX, dy = cy - previousY;
                    int best = 0;
                    for (int i = 0; i < edgeCount(out); ++i) {
                        const int direction = edgeDirection(out, i);
                        const int ex = directionX[direction], ey = directionY[direction];
                        // Since y points down, a right turn scores 2, straight on 1, back -1 and a
                        // left turn -2. Arriving rightwards (1, 0), the edge down (0, 1) scores 2
                        // and the edge up -2. Where two ink pixels touch only diagonally, the walk
                        // thus stays with its own pixel and they get separate outlines.
                        const int score = 2 * (dx * ey - dy * ex) + (dx * ex + dy * ey);
                        if (i == 0 || score > best) {
                            best = score;
                            chosen = direction;
                        }
                    }
                }
                removeEdge(out, chosen);
                previousX = cx;
                previousY = cy;
                current += directionX[chosen] + directionY[chosen] * cornerColumns;
                if (current == start) {
                    closed = true;
                    break;
                }
            }
            if (!closed || ring.size() <= 2) continue;
            // The ring holds every corner passed, also those along straight runs. Fewer than three
            // points left enclose no area, so such a result is dropped.
            std::vector<VuveZirPoint> simplified = VuveZirRemixEngine::simplified(ring, tolerance);
            if (simplified.size() > 2) contours.push_back(std::move(simplified));
        }
    }
    return contours;
}

// Width and height are the pixel size the unit ring is stretched to. The negated comparisons also
// catch NaN, and unusable input comes back unchanged.
std::vector<VuveZirPoint> eased(const std::vector<VuveZirPoint>& ring, double width, double height) {
    const std::size_t n = ring.size();
    if (n < 3 || !(width > 0) || !(height > 0)) return ring;
    struct Sample {
        double x, y;
        bool fixed;
    };
    const auto px = [&](std::size_t i) { return ring[i % n].x * width; };
    const auto py = [&](std::size_t i) { return (1 - ring[i % n].y) * height; };
    const auto side = [&](std::size_t a, std::size_t b) {
        const double dx = px(b) - px(a), dy = py(b) - py(a);
        return std::sqrt(dx * dx + dy * dy);
    };

    std::vector<Sample> samples;
    samples.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const double before = side(i + n - 1, i), after = side(i, i + 1);
        bool corner = false;
        // A corner needs two sides of at least 2.5 pixels and a turn whose cosine is below 0.8,
        // about 37 degrees or more. Pixel stairs are too short to qualify, and the length test
        // also keeps zero out of the division.
        if (before >= 2.5 && after >= 2.5) {
            const double ux = px(i) - px(i + n - 1), uy = py(i) - py(i + n - 1);
            const double vx = px(i + 1) - px(i), vy = py(i + 1) - py(i);
            corner = (ux * vx + uy * vy) / (before * after) < 0.8;
        }
        samples.push_back({px(i), py(i), corner});
        // Points end up at most one pixel apart: a side of 3.4 gets 4 steps and so 3 points in
        // between, while a side of 1 or less gets none.
        const int steps = static_cast<int>(std::ceil(after));
        for (int k = 1; k < steps; ++k) {
            const double t = double(k) / steps;
            samples.push_back({px(i) + (px(i + 1) - px(i)) * t, py(i) + (py(i + 1) - py(i)) * t, false});
        }
    }

    const std::size_t m = samples.size();
    std::vector<Sample> next(m);
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < m; ++i) {
            const Sample& a = samples[(i + m - 1) % m];
            const Sample& b = samples[i];
            const Sample& c = samples[(i + 1) % m];
            // Each pass reads samples and writes next, so neighbours already averaged do not leak
            // into the same pass. Fixed corners stay put but still pull on the points beside them.
            next[i] = b.fixed ? b : Sample{(a.x + 2 * b.x + c.x) / 4, (a.y + 2 * b.y + c.y) / 4, false};
        }
        samples.swap(next);
    }

    std::vector<VuveZirPoint> pixels;
    pixels.reserve(m);
    for (const Sample& s : samples) {
        VuveZirPoint p;
        p.x = s.x;
        p.y = s.y;
        pixels.push_back(p);
    }
    // The tolerance is a tenth of a pixel, so thinning has to come before the division back to box
    // units.
    std::vector<VuveZirPoint> thinned = VuveZirRemixEngine::simplified(pixels, 0.1);
    if (thinned.size() < 3) return ring;
    for (VuveZirPoint& p : thinned) {
        p.x /= width;
        p.y = 1 - p.y / height;
    }
    return thinned;
}

}  // namespace glyphmere::VuveZirArtworkEngine
