/*
 * Caches the drawn canvas as tiles in up to three generations, each with its own zoom, scale and
 * pixel size: the current target, a previous one and a coarse overview. setTarget switches
 * generations, fill and fillOverview draw absent tiles within a budget, and paint only combines
 * what exists, scaling older tiles where the target has gaps. keepOnly then frees what the visible
 * area no longer needs. Without a target the filling methods draw nothing.
 */
#include "spaces/canvas/CanvasTileCache.hpp"

#include <algorithm>
#include <cmath>

#include <cairo.h>

namespace glyphmere {

// Gives up one reference; cairo frees the pixels when the last reference is gone.
void CanvasTileCache::SurfaceRelease::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

// Tiles in the last column and row are cut to the generation: a width of two and a half tiles
// gives a third column half a tile wide. The indices must lie inside the generation, or the size
// would turn negative.
CanvasTileCache::Pixels CanvasTileCache::Generation::tile(int column, int row) const {
    const int x = column * tileSize, y = row * tileSize;
    return {x, y, std::min(tileSize, width - x), std::min(tileSize, height - y)};
}

void CanvasTileCache::clear() {
    target_.reset();
    previous_.reset();
    overview_.reset();
}

CanvasTileCache::Generation CanvasTileCache::generation(double zoom, int scale, CanvasSize content) {
    Generation made;
    made.zoom = zoom;
    made.scale = scale;
    // Rounds up so that a partly covered pixel at the edge still belongs to a tile: 100.3 points
    // at zoom 1.5 and scale 2 are 300.9 pixels, so 301.
    made.width = std::max(0, static_cast<int>(std::ceil(content.width * zoom * scale)));
    made.height = std::max(0, static_cast<int>(std::ceil(content.height * zoom * scale)));
    return made;
}

void CanvasTileCache::setTarget(double zoom, int scale, CanvasSize content) {
    Generation next = generation(zoom, scale, content);
    // An unchanged target keeps its tiles; replacing it would throw them away and have them all
    // drawn again.
    if (target_ && target_->zoom == zoom && target_->scale == scale && target_->width == next.width &&
        target_->height == next.height)
        return;
    // The overview has a fixed zoom, so it survives zooming and is dropped only when the scale or
    // the content size changes.
    if (overview_ && (overview_->scale != scale || !(content_ == content))) overview_.reset();
    content_ = content;
    // The fuller of the two generations stays to be scaled.
    if (target_ && (!previous_ || target_->tiles.size() >= previous_->tiles.size()))
        previous_ = std::move(target_);
    // The new target starts without tiles. When zoom steps follow each other quickly, a target
    // with 3 tiles doesn't displace a previous generation with 20 and is discarded here instead.
    // On a tie the newer one is kept.
    target_ = std::move(next);
}

bool CanvasTileCache::hasTarget(double zoom, int scale) const {
    return target_ && target_->zoom == zoom && target_->scale == scale;
}

std::vector<std::pair<int, int>> CanvasTileCache::tilesMeeting(const Generation& generation,
                                                               const Pixels& area) const {
    std::vector<std::pair<int, int>> indices;
    // Clamping to the generation keeps the divisions below on non-negative numbers and the indices
    // within range. The right and bottom edges are exclusive, hence the -1: an area ending exactly
    // on a tile border doesn't pull in the next tile.
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, generation.width);
    const int bottom = std::min(area.y + area.height, generation.height);
    if (area.empty() || right <= left || bottom <= top) return indices;
    for (int row = top / tileSize; row <= (bottom - 1) / tileSize; ++row)
        for (int column = left / tileSize; column <= (right - 1) / tileSize; ++column)
            indices.emplace_back(column, row);
    return indices;
}

bool CanvasTileCache::missing(const Pixels& area) const {
    if (!target_) return false;
    for (const auto& index : tilesMeeting(*target_, area))
        if (!target_->tiles.contains(index)) return true;
    return false;
}

int CanvasTileCache::fill(const Pixels& area, const Draw& draw, int budget) {
    if (!target_) return 0;
    std::vector<std::pair<int, int>> indices = tilesMeeting(*target_, area);
    const double middleX = area.x + area.width / 2.0, middleY = area.y + area.height / 2.0;
    // Tiles nearest the middle of the area come first, so a small budget is spent where it shows
    // most. The stable sort leaves equally distant tiles in row order.
    auto distance = [&](const std::pair<int, int>& index) {
        const Pixels tile = target_->tile(index.first, index.second);
        return std::hypot(tile.x + tile.width / 2.0 - middleX, tile.y + tile.height / 2.0 - middleY);
    };
    std::stable_sort(indices.begin(), indices.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return CanvasTileCache::draw(*target_, indices, draw, budget);
}

int CanvasTileCache::fillOverview(const Draw& draw, int budget) {
    if (!target_) return 0;
    // Created at first use from the remembered content size. Its tiles may take several calls to
    // complete, as each call stops at its budget.
    if (!overview_) overview_ = generation(overviewZoom, target_->scale, content_);
    return CanvasTileCache::draw(
        *overview_, tilesMeeting(*overview_, {0, 0, overview_->width, overview_->height}), draw, budget);
}

int CanvasTileCache::draw(Generation& generation, const std::vector<std::pair<int, int>>& indices,
                          const Draw& draw, int budget) {
    int drawn = 0;
    for (const auto& index : indices) {
        if (drawn >= budget) break;
        // Existing tiles cost no budget, so a result below a positive budget means that all
        // requested tiles now exist.
        if (generation.tiles.contains(index)) continue;
        const Pixels tile = generation.tile(index.first, index.second);
        // Recorded first, then played into the tile: text is set with the font options of a
        // recording, as a view that draws straight into its window's recording sets it.
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* recorder = cairo_create(recording);
        // In cairo the transformation added last acts first on the coordinates, so points are
        // scaled to pixels and then moved by the tile's origin. At 3 pixels per point and tile.x
        // 300, point 110 lands at 330 - 300 = 30.
        cairo_translate(recorder, -tile.x, -tile.y);
        const double pixelsPerPoint = generation.zoom * generation.scale;
        cairo_scale(recorder, pixelsPerPoint, pixelsPerPoint);
        draw(recorder);
        cairo_destroy(recorder);
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height);
        cairo_t* painter = cairo_create(image);
        cairo_set_source_surface(painter, recording, 0, 0);
        cairo_paint(painter);
        cairo_destroy(painter);
        cairo_surface_destroy(recording);
        // Completes pending drawing before the image is stored and its ownership passes to the
        // tile map.
        cairo_surface_flush(image);
        generation.tiles.emplace(index, Surface(image));
        ++drawn;
    }
    return drawn;
}

CanvasTileCache::Painted CanvasTileCache::paint(cairo_t* cr, const Pixels& area, double zoom,
                                                int scale) const {
    const cairo_rectangle_int_t whole{area.x, area.y, std::max(area.width, 0), std::max(area.height, 0)};
    Painted painted;
    // Starts as the whole area and loses each part that gets painted, so what is left at the end
    // had no tile in any generation.
    painted.missing = cairo_region_create_rectangle(&whole);
    // The order sets the preference: a place painted from the target is no longer missing and
    // isn't painted again from an older generation or the overview.
    for (const std::optional<Generation>* candidate : {&target_, &previous_, &overview_}) {
        if (!*candidate || cairo_region_is_empty(painted.missing)) continue;
        const Generation& generation = **candidate;
        // Painted pixels per tile pixel: tiles made at zoom 1 and shown at zoom 1.5 with the same
        // scale give 1.5.
        const double factor = zoom * scale / (generation.zoom * generation.scale);
        // Written as a negation so that NaN is skipped as well, as a zero zoom on both sides would
        // give.
        if (!(factor > 0) || !std::isfinite(factor)) continue;
        const bool exact = factor == 1;
        // Converts the area to the generation's pixels, rounding outward so that no touched tile
        // is missed. With factor 1.5, an area from 100 to 300 becomes 66 to 200.
        const int left = static_cast<int>(std::floor(area.x / factor));
        const int top = static_cast<int>(std::floor(area.y / factor));
        const Pixels there{left, top, static_cast<int>(std::ceil((area.x + area.width) / factor)) - left,
                           static_cast<int>(std::ceil((area.y + area.height) / factor)) - top};
        for (const auto& index : tilesMeeting(generation, there)) {
            const auto found = generation.tiles.find(index);
            if (found == generation.tiles.end()) continue;
            const Pixels tile = generation.tile(index.first, index.second);
            // Its place at the painted zoom: neighbours round alike, so they meet without a gap.
            const int x0 = static_cast<int>(std::lround(tile.x * factor));
            const int y0 = static_cast<int>(std::lround(tile.y * factor));
            const int x1 = static_cast<int>(std::lround((tile.x + tile.width) * factor));
            const int y1 = static_cast<int>(std::lround((tile.y + tile.height) * factor));
            const cairo_rectangle_int_t placed{x0, y0, x1 - x0, y1 - y0};
            cairo_region_t* part = cairo_region_create_rectangle(&placed);
            // Only the part still missing is painted. Tiles can be translucent, so painting a
            // place twice would blend it twice.
            cairo_region_intersect(part, painted.missing);
            if (!cairo_region_is_empty(part)) {
                cairo_save(cr);
                for (int i = 0; i < cairo_region_num_rectangles(part); ++i) {
                    cairo_rectangle_int_t r;
                    cairo_region_get_rectangle(part, i, &r);
                    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                }
                cairo_clip(cr);
                cairo_pattern_t* pattern = cairo_pattern_create_for_surface(found->second.get());
                cairo_matrix_t matrix;
                // A pattern matrix leads from the painted place back to the tile, hence the
                // inverse factor. With factor 1.5 and tile.x 300, painted x 480 reads 320 - 300 =
                // 20.
                cairo_matrix_init(&matrix, 1 / factor, 0, 0, 1 / factor, -tile.x, -tile.y);
                cairo_pattern_set_matrix(pattern, &matrix);
                cairo_pattern_set_filter(pattern, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
                // Repeats the border pixels outward; otherwise smooth scaling would mix in
                // transparency at the tile edges and show seams.
                cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
                cairo_set_source(cr, pattern);
                cairo_paint(cr);
                cairo_pattern_destroy(pattern);
                cairo_restore(cr);
                cairo_region_subtract(painted.missing, part);
                if (!exact) painted.scaled = true;
            }
            cairo_region_destroy(part);
        }
    }
    return painted;
}

// Frees target tiles outside the area. The previous generation goes only when the target covers
// the area completely, because until then paint still fills gaps from it. An area that meets no
// tile counts as covered, so both are emptied; the overview stays in any case.
void CanvasTileCache::keepOnly(const Pixels& area) {
    if (!target_) return;
    const std::vector<std::pair<int, int>> meeting = tilesMeeting(*target_, area);
    bool covered = true;
    for (auto it = target_->tiles.begin(); it != target_->tiles.end();)
        it = std::find(meeting.begin(), meeting.end(), it->first) == meeting.end() ? target_->tiles.erase(it)
                                                                                   : std::next(it);
    for (const auto& index : meeting) covered = covered && target_->tiles.contains(index);
    if (covered) previous_.reset();
}

std::size_t CanvasTileCache::tileCount() const {
    std::size_t count = 0;
    for (const std::optional<Generation>* held : {&target_, &previous_, &overview_})
        if (*held) count += (*held)->tiles.size();
    return count;
}

}  // namespace glyphmere
