#include <algorithm>
#include <cstdint>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/design/VuveZirRemixEngine.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

// The directed pixel sides leaving one lattice corner (at most two).
struct CornerEdges {
    std::int32_t to[2];
    std::uint8_t count = 0;

    void add(std::int32_t corner) {
        if (count < 2) to[count++] = corner;
    }
    void remove(std::int32_t corner) {
        std::uint8_t kept = 0;
        for (std::uint8_t i = 0; i < count; ++i)
            if (to[i] != corner) to[kept++] = to[i];
        count = kept;
    }
};

}  // namespace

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
    std::vector<CornerEdges> edges(static_cast<std::size_t>(cornerColumns) *
                                   static_cast<std::size_t>(boxHeight + 1));
    const auto corner = [&](int x, int y) { return static_cast<std::int32_t>(y * cornerColumns + x); };
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < boxWidth && y < boxHeight &&
               ink[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(maskWidth) +
                   static_cast<std::size_t>(left + x)] == 1;
    };

    for (int y = 0; y < boxHeight; ++y) {
        if (stop.stop_requested()) return {};
        for (int x = 0; x < boxWidth; ++x) {
            if (!inside(x, y)) continue;
            if (!inside(x, y - 1)) edges[corner(x, y)].add(corner(x + 1, y));
            if (!inside(x + 1, y)) edges[corner(x + 1, y)].add(corner(x + 1, y + 1));
            if (!inside(x, y + 1)) edges[corner(x + 1, y + 1)].add(corner(x, y + 1));
            if (!inside(x - 1, y)) edges[corner(x, y + 1)].add(corner(x, y));
        }
    }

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
    for (std::int32_t start = 0; start < cornerCount; ++start) {
        while (edges[start].count > 0) {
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
                CornerEdges& out = edges[current];
                if (out.count == 0) break;
                const int cx = current % cornerColumns, cy = current / cornerColumns;
                std::int32_t chosen = out.to[0];
                if (out.count > 1) {
                    const int dx = cx - previousX, dy = cy - previousY;
                    int best = 0;
                    for (std::uint8_t i = 0; i < out.count; ++i) {
                        const int ex = out.to[i] % cornerColumns - cx, ey = out.to[i] / cornerColumns - cy;
                        const int score = 2 * (dx * ey - dy * ex) + (dx * ex + dy * ey);
                        if (i == 0 || score > best) {
                            best = score;
                            chosen = out.to[i];
                        }
                    }
                }
                out.remove(chosen);
                previousX = cx;
                previousY = cy;
                current = chosen;
                if (current == start) {
                    closed = true;
                    break;
                }
            }
            if (!closed || ring.size() <= 2) continue;
            std::vector<VuveZirPoint> simplified = VuveZirRemixEngine::simplified(ring, tolerance);
            if (simplified.size() > 2) contours.push_back(std::move(simplified));
        }
    }
    return contours;
}

}  // namespace glyphmere::VuveZirArtworkEngine
