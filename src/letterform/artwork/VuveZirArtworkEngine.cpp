/*
 * Turns a picture into an ink mask, the mask into boxes of connected marks, and those into letter
 * boxes by the chosen layout, each then traced into a region. Recognition runs before the layout,
 * so that the specks it exposes can be taken out of the mask and the mark list before any box is
 * formed. A stop request is checked between stages and passed into the long calls. All working
 * data belongs to one scan call, and the finished mask moves into the result.
 */
#include "letterform/artwork/VuveZirArtworkEngine.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "platform/Error.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

void checkCancellation(const std::stop_token& stop) {
    if (stop.stop_requested()) throw Cancelled();
}

// Each limit is written as a condition that must hold, so a threshold that is not a number fails
// too.
bool validSettings(const VuveZirArtworkOptions& options) {
    return options.threshold >= 0.05 && options.threshold <= 0.95 && options.columns >= 1 &&
           options.columns <= 32 && options.rows >= 1 && options.rows <= 32 && options.minimumArea >= 1 &&
           options.minimumArea <= 200;
}

GraphicsRect unionOf(const std::vector<GraphicsRect>& boxes) {
    GraphicsRect all = GraphicsRect::null();
    for (const GraphicsRect& box : boxes) all = all.united(box);
    return all;
}

// The box is first tightened to its ink, and that tight box is both traced and stored. The two
// must stay the same, because the outlines are expressed relative to it.
std::optional<VuveZirArtworkRegion> tracedRegion(const VuveZirInkMask& mask, const GraphicsRect& rect,
                                                 const std::stop_token& stop) {
    const std::optional<GraphicsRect> ink = mask.bounds(rect);
    if (!ink || ink->width < 1 || ink->height < 1) return std::nullopt;
    auto contours = trace(mask, *ink, stop);
    // Tracing also comes back empty once a stop is requested, so having no region does not prove
    // that the box had no usable ink.
    if (contours.empty()) return std::nullopt;
    VuveZirArtworkRegion region;
    region.rect = *ink;
    region.contours = std::move(contours);
    return region;
}

}  // namespace

std::vector<GraphicsRect> groupDetachedMarks(const std::vector<GraphicsRect>& marks) {
    if (marks.empty()) return {};
    double tallest = 0;
    for (const GraphicsRect& mark : marks) tallest = std::max(tallest, mark.height);
    if (!(tallest > 0)) return {};

    std::vector<GraphicsRect> bodies, detached;
    // Marks of at least 30 % of the tallest height are bodies. With a tallest mark of 100, a
    // letter of 60 is a body and a dot of 12 is detached.
    for (const GraphicsRect& mark : marks) (mark.height >= 0.3 * tallest ? bodies : detached).push_back(mark);
    // Larger marks are placed first because each placement changes the bodies: a joined mark
    // enlarges its body, and one that found none becomes a body the smaller marks can join.
    std::stable_sort(detached.begin(), detached.end(),
                     [](const GraphicsRect& a, const GraphicsRect& b) { return a.height > b.height; });

    for (const GraphicsRect& mark : detached) {
        std::optional<std::size_t> chosen;
        double chosenDistance = 0;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const GraphicsRect& body = bodies[i];
            // The distance between the facing edges, or zero when the spans overlap. A body from
            // 40 to 100 and a mark from 20 to 30 give 40 - 30 = 10.
            const double verticalGap =
                std::max(0.0, std::max(body.minY(), mark.minY()) - std::min(mark.maxY(), body.maxY()));
            const double overlap =
                std::max(0.0, std::min(mark.maxX(), body.maxX()) - std::max(body.minX(), mark.minX()));
            const double horizontalGap =
                std::max(0.0, std::max(body.minX(), mark.minX()) - std::min(mark.maxX(), body.maxX()));
            // Accepts a narrow mark wholly above the body even if it is shifted sideways. For a
            // body 60 high, the mark must be under 18 wide, less than 9 away sideways and less
            // than 27 above.
            const bool aboveStroke = mark.maxY() < body.minY() && mark.width < 0.3 * body.height &&
                                     horizontalGap < 0.15 * body.height && verticalGap < 0.45 * body.height;
            // When the mark and body share at least 35 % of the narrower width, a vertical gap
            // under 55 % of the tallest mark is enough, above or below. Otherwise only the
            // stricter test just made can admit the mark.
            const bool candidate = overlap >= 0.35 * std::min(mark.width, body.width)
                                       ? aboveStroke || verticalGap < 0.55 * tallest
                                       : aboveStroke;
            if (!candidate) continue;
            const double distance = std::abs(body.midY() - mark.midY());
            if (!chosen || distance < chosenDistance) {
                chosen = i;
                chosenDistance = distance;
            }
        }
        if (chosen)
            bodies[*chosen] = bodies[*chosen].united(mark);
        else
            bodies.push_back(mark);
    }
    return bodies;
}

std::vector<GraphicsRect> readingOrder(const std::vector<GraphicsRect>& boxes) {
    std::vector<GraphicsRect> sorted = boxes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GraphicsRect& a, const GraphicsRect& b) { return a.midY() < b.midY(); });
    std::vector<std::vector<GraphicsRect>> rows;
    for (const GraphicsRect& box : sorted) {
        std::optional<std::size_t> nearest;
        double nearestDistance = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A row is measured by its first box, which has the smallest middle of the row. That
            // holds only while rows are unsorted, so sorting by x waits until every box is placed.
            const double distance = std::abs(rows[i].front().midY() - box.midY());
            if (!nearest || distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
        // The allowance is 65 % of the taller box. With heights of 40, middles at 100 and 120
        // share a row (20 < 26), while 100 and 130 do not.
        if (nearest && nearestDistance < 0.65 * std::max(rows[*nearest].front().height, box.height))
            rows[*nearest].push_back(box);
        else
            rows.push_back({box});
    }
    std::vector<GraphicsRect> ordered;
    ordered.reserve(boxes.size());
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const GraphicsRect& a, const GraphicsRect& b) { return a.minX() < b.minX(); });
        ordered.insert(ordered.end(), row.begin(), row.end());
    }
    return ordered;
}

std::optional<VuveZirArtworkRegion> region(const GraphicsRect& rect, const VuveZirInkMask& mask) {
    return tracedRegion(mask, rect, {});
}

VuveZirArtworkScan scan(const VuveZirArtworkSource& source, const VuveZirArtworkOptions& options,
                        bool recognize, std::stop_token stop, Recogniser* recogniser) {
    if (!validSettings(options)) throw VuveZirArtworkError(invalidSettingsMessage);

    checkCancellation(stop);
    VuveZirInkMask mask(source.image, options);
    checkCancellation(stop);

    std::vector<GraphicsRect> marks = mask.components(options.minimumArea, stop);
    if (marks.empty()) throw VuveZirArtworkError(noInkMessage);

    std::vector<std::string> notices = source.notices;
    std::optional<std::vector<RecognisedWord>> words;
    if (recognize) {
        try {
            // The first reading uses the sheet as it came, since the specks can be told apart only
            // once letters are known.
            words = recogniser ? recogniser->recognise(mask, stop) : recognise(mask, stop);
        } catch (const Cancelled&) {
            // Must stand before the general handler, which would turn a cancellation into a notice
            // and let the scan go on.
            throw;
        } catch (...) {
            notices.emplace_back(recognitionUnavailableNotice);
        }
    }
    if (words && options.minimumArea > 1) {
        const std::vector<GraphicsRect> found = specks(marks, *words);
        if (!found.empty()) {
            // The mask and the mark list have to lose the same specks: recognition, grid cells and
            // tracing read the mask, while the other layouts read the list.
            mask.removeMarks(found);
            std::erase_if(marks, [&](const GraphicsRect& mark) {
                return std::find(found.begin(), found.end(), mark) != found.end();
            });
            if (marks.empty()) throw VuveZirArtworkError(noInkMessage);
            // Specks beside a letter spoil its recognition; the clean sheet is read again.
            words = recogniser ? recogniser->recognise(mask, stop) : recognise(mask, stop);
        }
    }

    std::vector<GraphicsRect> boxes;
    switch (options.layout) {
        case VuveZirArtworkLayout::automatic:
            boxes = readingOrder(groupDetachedMarks(marks));
            break;
        case VuveZirArtworkLayout::grid: {
            // Held as floating point so that cells divide the sheet evenly: 100 pixels in 3
            // columns start at 0, 33.3 and 66.7. Cells without ink add no box.
            const double width = mask.width(), height = mask.height();
            const double columns = options.columns, rows = options.rows;
            for (int r = 0; r < options.rows; ++r) {
                for (int c = 0; c < options.columns; ++c) {
                    const GraphicsRect cell{width * c / columns, height * r / rows, width / columns,
                                            height / rows};
                    if (const auto ink = mask.bounds(cell)) boxes.push_back(*ink);
                }
            }
            break;
        }
        case VuveZirArtworkLayout::single:
            boxes = {unionOf(marks)};
            break;
    }
    // Tested before tracing, so a sheet with too many boxes is refused without tracing any.
    if (boxes.size() > maximumLetters) throw VuveZirArtworkError(tooManyLettersMessage);

    std::vector<VuveZirArtworkRegion> regions;
    for (const GraphicsRect& box : boxes) {
        checkCancellation(stop);
        if (auto made = tracedRegion(mask, box, stop)) regions.push_back(std::move(*made));
    }

    if (words) {
        // Characters come first, because the removal that follows measures regions against those
        // that have one and spares them.
        assignCharacters(regions, *words);
        if (options.minimumArea > 1) removeSpeckRegions(regions);
    }

    // Catches a stop during the last trace, which would otherwise look like a box without ink and
    // return a scan lacking that region.
    checkCancellation(stop);
    const bool lowDetail = std::any_of(
        regions.begin(), regions.end(),
        [](const VuveZirArtworkRegion& region) { return region.rect.width < 12 || region.rect.height < 12; });
    if (lowDetail) notices.emplace_back(lowDetailNotice);
    // Asks for a single region spanning over 98 % of the mask both ways: on a 1000 by 500 mask,
    // more than 980 by 490.
    const bool touchesEdges =
        std::any_of(regions.begin(), regions.end(), [&](const VuveZirArtworkRegion& region) {
            return region.rect.width > 0.98 * mask.width() && region.rect.height > 0.98 * mask.height();
        });
    if (touchesEdges) notices.emplace_back(edgeNotice);

    // The mask is given away only here, since the edge test above still reads its size.
    return VuveZirArtworkScan{source, std::move(mask), std::move(regions), std::move(notices)};
}

}  // namespace glyphmere::VuveZirArtworkEngine
