/*
 * Reduces an image to one byte per pixel, ink or not, and finds, measures and removes the
 * connected marks in it. Rectangles pass through clipped first, which turns them into whole pixels
 * inside the mask. components and removeMarks flood-fill in the ink bytes themselves, using values
 * above 1 as temporary marks, and bring them back to 0 and 1 before they end. While either runs,
 * nothing else may read the mask.
 */
#include "letterform/artwork/VuveZirInkMask.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

namespace {

// The image as ARGB32: itself, or drawn unscaled onto a cleared ARGB32 image.
RasterImage argb32(const RasterImage& image) {
    if (image.format() == CAIRO_FORMAT_ARGB32) return image;
    RasterImage copy = RasterImage::blank(image.width(), image.height());
    if (!copy) throw VuveZirArtworkError("The artwork image could not be prepared for scanning.");
    cairo_t* cr = cairo_create(copy.surface());
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo may still hold back drawing; the flush makes it reach the bytes that are read directly
    // afterwards.
    cairo_surface_flush(copy.surface());
    return copy;
}

}  // namespace

VuveZirInkMask::VuveZirInkMask(const RasterImage& image, const VuveZirArtworkOptions& options) {
    if (!image) return;
    cairo_surface_flush(image.surface());
    const RasterImage pixels = argb32(image);
    width_ = pixels.width();
    height_ = pixels.height();
    ink_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // The threshold is a fraction of full brightness: 0.5 gives 127.5.
    const double limit = options.threshold * 255;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.row(y));
        std::uint8_t* out = ink_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t word = row[x];
            const double alpha = word >> 24;
            // Almost transparent pixels are no ink in either mode, whatever their colour.
            if (alpha <= 8) continue;
            // The weights add up to 1, so the result stays on the 0 to 255 scale.
            const double luminance =
                0.2126 * (word >> 16 & 0xFF) + 0.7152 * (word >> 8 & 0xFF) + 0.0722 * (word & 0xFF);
            // ARGB32 colours are premultiplied, so adding 255 - alpha gives the brightness over
            // white paper. Black at alpha 128 becomes 127, which is ink at a threshold of 0.5. For
            // light ink the premultiplied value is already the brightness over black.
            out[x] = options.lightInk ? luminance > limit : luminance + 255 - alpha < limit;
        }
    }
}

VuveZirInkMask::VuveZirInkMask(int width, int height, std::vector<std::uint8_t> ink)
    : width_(width), height_(height), ink_(std::move(ink)) {
    // Negative sizes are tested first, since the casts would turn them into huge numbers. The
    // check uses ink_ because the parameter has already been moved from.
    if (width < 0 || height < 0 ||
        ink_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw Error(ErrorDomain::artwork, "The ink mask does not hold one entry per pixel.");
}

GraphicsRect VuveZirInkMask::clipped(const GraphicsRect& rect) const {
    if (rect.isNull() || !std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height))
        return GraphicsRect::null();
    // A negative size counts from the other edge, as a standardised rectangle does.
    const double minX = std::min(rect.x, rect.x + rect.width), maxX = std::max(rect.x, rect.x + rect.width);
    const double minY = std::min(rect.y, rect.y + rect.height), maxY = std::max(rect.y, rect.y + rect.height);
    const double left = std::max(std::floor(minX), 0.0), right = std::min(std::ceil(maxX), double(width_));
    const double top = std::max(std::floor(minY), 0.0), bottom = std::min(std::ceil(maxY), double(height_));
    // A rectangle that merely touches the mask's edge passes this test with a size of zero, so
    // callers check the width and height as well as null.
    if (right < left || bottom < top) return GraphicsRect::null();
    return {left, top, right - left, bottom - top};
}

std::optional<GraphicsRect> VuveZirInkMask::bounds(const GraphicsRect& rect) const {
    const GraphicsRect area = clipped(rect);
    if (area.isNull() || area.width <= 0 || area.height <= 0) return std::nullopt;
    // The limits start inside out, so the first ink pixel sets all four, and maxRow staying at -1
    // means that no ink was found.
    int minRow = height_, maxRow = -1, minColumn = width_, maxColumn = -1;
    const int left = static_cast<int>(area.x), right = static_cast<int>(area.maxX());
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.maxY()); ++y) {
        const std::uint8_t* row =
            ink_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = left; x < right; ++x) {
            if (!row[x]) continue;
            minRow = std::min(minRow, y);
            maxRow = std::max(maxRow, y);
            minColumn = std::min(minColumn, x);
            maxColumn = std::max(maxColumn, x);
        }
    }
    if (maxRow < 0) return std::nullopt;
    // Both ends are inclusive, hence the 1: columns 3 to 5 are 3 wide.
    return GraphicsRect{double(minColumn), double(minRow), double(maxColumn - minColumn + 1),
                        double(maxRow - minRow + 1)};
}

GreyImage VuveZirInkMask::image() const {
    GreyImage grey{width_, height_, width_, std::vector<std::uint8_t>(ink_.size())};
    // Ink becomes black and everything else white.
    std::transform(ink_.begin(), ink_.end(), grey.bytes.begin(),
                   [](std::uint8_t ink) { return static_cast<std::uint8_t>(ink ? 0 : 255); });
    return grey;
}

// Returns the boxes of the marks in the order of their first pixel, row by row, and erases marks
// that are too small from the mask itself. A stop request throws Cancelled instead of returning.
// Specks erased before a throw stay erased.
std::vector<GraphicsRect> VuveZirInkMask::components(int minimumArea, std::stop_token stop) {
    std::vector<GraphicsRect> boxes;
    // Besides saving work, this keeps a width of zero away from the divisions in fill.
    if (ink_.empty()) return boxes;
    const std::size_t width = static_cast<std::size_t>(width_), height = static_cast<std::size_t>(height_);
    const std::size_t smallest = static_cast<std::size_t>(std::max(minimumArea, 0));

    // Visited ink is marked 2 in place; every exit sets it back to 1.
    struct Restore {
        std::vector<std::uint8_t>& ink;
        ~Restore() {
            for (std::uint8_t& value : ink) value = value != 0;
        }
    } restore{ink_};

    // The 8-connected pixels of value `from` reached from start, set to `to` (start included):
    // their count and box. Fills row runs, seeding the runs next to each in the rows around it.
    struct Seed {
        std::size_t x, y;
    };
    std::vector<Seed> seeds;
    std::size_t area = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    // from and to must differ: a filled run would otherwise still match and be seeded again
    // without end. Each call overwrites the shared area and limits.
    const auto fill = [&](std::size_t start, std::uint8_t from, std::uint8_t to) {
        area = 0;
        minX = maxX = start % width;
        minY = maxY = start / width;
        seeds.assign(1, Seed{minX, minY});
        std::size_t sinceCheck = 0;
        while (!seeds.empty()) {
            const Seed seed = seeds.back();
            seeds.pop_back();
            std::uint8_t* row = ink_.data() + seed.y * width;
            // Several runs can seed the same run, so it may have been filled since this seed was
            // pushed.
            if (row[seed.x] != from) continue;
            std::size_t left = seed.x, right = seed.x;
            while (left > 0 && row[left - 1] == from) --left;
            while (right + 1 < width && row[right + 1] == from) ++right;
            std::fill(row + left, row + right + 1, to);
            area += right - left + 1;
            // Counting pixels and not seeds keeps the stop checks evenly spaced for long and short
            // runs alike.
            sinceCheck += right - left + 1;
            if (sinceCheck >= 4096) {
                sinceCheck = 0;
                if (stop.stop_requested()) throw Cancelled();
            }
            minX = std::min(minX, left);
            maxX = std::max(maxX, right);
            minY = std::min(minY, seed.y);
            maxY = std::max(maxY, seed.y);
            // One column more on each side brings in diagonal neighbours: a run over columns 4 to
            // 6 looks at 3 to 7 in the next rows. At the mask's edges the range is cut.
            const std::size_t from0 = left > 0 ? left - 1 : 0, to0 = right + 1 < width ? right + 1 : right;
            for (const std::size_t ny : {seed.y - 1, seed.y + 1}) {
                if (ny >= height) continue;  // above the first row wraps past height
                const std::uint8_t* next = ink_.data() + ny * width;
                for (std::size_t nx = from0; nx <= to0; ++nx) {
                    if (next[nx] != from) continue;
                    // One seed per run is enough, because the run is widened to its full length
                    // when the seed is taken; the loop below skips the rest of it.
                    seeds.push_back({nx, ny});
                    while (nx + 1 <= to0 && next[nx + 1] == from) ++nx;
                }
            }
        }
    };

    struct Mark {
        std::size_t start;
        std::size_t area;
        GraphicsRect box;
    };
    std::vector<Mark> marks;
    std::size_t largest = 0;
    const std::uint8_t* first = ink_.data();
    for (std::size_t start = 0; start < ink_.size(); ++start) {
        // Filled marks hold 2 or 0, so searching for 1 jumps straight to the first pixel of a mark
        // not met before.
        const void* found = std::memchr(first + start, 1, ink_.size() - start);
        if (!found) break;
        start = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - first);
        if (stop.stop_requested()) throw Cancelled();
        fill(start, 1, 2);
        if (area < smallest) {
            // The same start pixel now holds 2, so a second fill can walk the identical mark and
            // erase it.
            fill(start, 2, 0);
            continue;
        }
        largest = std::max(largest, area);
        // The values are copied because the next fill overwrites them; the start is kept so that
        // the mark can be erased later.
        marks.push_back(
            {start, area, {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)}});
    }

    // Specks scale with the letters: beside marks larger than a 50-pixel square of ink, the
    // least area grows in proportion, so the grain and dust of a large scan go with the
    // default setting. The least setting keeps every mark.
    const double relative = smallest > 1 ? double(smallest) * double(largest) / 2500 : 0;
    for (const Mark& mark : marks) {
        if (double(mark.area) < relative) {
            fill(mark.start, 2, 0);
            continue;
        }
        boxes.push_back(mark.box);
        // Specks are gone by now, so only the marks that remain count towards the limit.
        if (boxes.size() > maximumMarks)
            throw VuveZirArtworkError(
                "Too many marks were detected. Increase speck removal, adjust the threshold, or use a clean "
                "export without paper texture.");
    }
    return boxes;
}

// Erases a mark only when the whole of it lies inside the box in which it is met; one that reaches
// even a pixel beyond stays complete. Marks are 8-connected, as in components.
void VuveZirInkMask::removeMarks(const std::vector<GraphicsRect>& boxes) {
    const auto width = static_cast<std::size_t>(width_), height = static_cast<std::size_t>(height_);
    std::vector<std::size_t> pending, mark;
    for (const GraphicsRect& box : boxes) {
        const GraphicsRect area = clipped(box);
        if (area.isNull()) continue;
        const auto left = static_cast<std::size_t>(area.x), right = static_cast<std::size_t>(area.maxX());
        const auto top = static_cast<std::size_t>(area.y), bottom = static_cast<std::size_t>(area.maxY());
        for (std::size_t y = top; y < bottom; ++y) {
            for (std::size_t x = left; x < right; ++x) {
                if (ink_[y * width + x] != 1) continue;
                // The mark through (x, y), marked 2 while it is gathered; cleared when it stays
                // inside the box, else set back.
                bool inside = true;
                mark.clear();
                pending.assign(1, y * width + x);
                // Pixels are marked when they are queued, not when they are taken out, so none is
                // queued twice.
                ink_[y * width + x] = 2;
                while (!pending.empty()) {
                    const std::size_t at = pending.back();
                    pending.pop_back();
                    mark.push_back(at);
                    const std::size_t px = at % width, py = at / width;
                    // Gathering goes on after this turns false, because every pixel of the mark
                    // has to be set back, including those outside the box.
                    inside = inside && px >= left && px < right && py >= top && py < bottom;
                    // The neighbour range is cut at the mask's edges, so the unsigned coordinates
                    // neither wrap below zero nor run past the end.
                    for (std::size_t ny = py == 0 ? 0 : py - 1; ny <= std::min(py + 1, height - 1); ++ny)
                        for (std::size_t nx = px == 0 ? 0 : px - 1; nx <= std::min(px + 1, width - 1); ++nx)
                            if (ink_[ny * width + nx] == 1) {
                                ink_[ny * width + nx] = 2;
                                pending.push_back(ny * width + nx);
                            }
                }
                for (const std::size_t at : mark) ink_[at] = inside ? 0 : 3;
            }
        }
    }
    // Kept marks return to 1, which trace and components compare against exactly.
    for (std::uint8_t& value : ink_) value = value != 0;
}

}  // namespace glyphmere
