/*
 * Turns board placements and pointer drags into canvas positions, scales and sizes, leaving the
 * canvases passed in unchanged. Both resizes work on a copy: they derive a candidate size from the
 * drag, lay the copy out as a new CanvasPlan and measure its text with textContentBounds before
 * accepting it. A resize refused by that last check hands back the stored values with a warning.
 * Drag distances are divided by the zoom, and the positions computed by moved and by accepted
 * resizes go through clampBoard, which holds them between 0 and maximumBoardCoordinate.
 */
#include "spaces/canvas/CanvasBoardLayout.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::CanvasBoardLayout {
namespace {

double clampBoard(double value) {
    if (!(value >= 0)) return 0;  // negative or undefined
    return std::min(value, maximumBoardCoordinate);
}

bool isLeft(CanvasFrameCorner corner) {
    return corner == CanvasFrameCorner::topLeft || corner == CanvasFrameCorner::bottomLeft;
}

bool isTop(CanvasFrameCorner corner) {
    return corner == CanvasFrameCorner::topLeft || corner == CanvasFrameCorner::topRight;
}

}  // namespace

std::map<std::string, CanvasBoardPosition> positions(const std::vector<TypeDirection>& canvases) {
    std::map<std::string, CanvasBoardPosition> result;
    double nextX = originX;
    for (const auto& canvas : canvases) {
        CanvasBoardPosition position = canvas.boardPosition.value_or(CanvasBoardPosition{nextX, originY});
        result[canvas.id] = position;
        CanvasPlan plan = CanvasPlanCache::plan(canvas);
        // The maximum keeps nextX from going back when a stored position lies further left. An
        // unplaced first canvas 400 wide moves it from 24 to 24 + 400 + 32 = 456, where the next
        // unplaced canvas goes.
        nextX = std::max(nextX, position.x + plan.size.width + gap);
    }
    return result;
}

std::map<std::string, CanvasBoardPosition> shownPositions(
    const std::vector<TypeDirection>& canvases, const std::function<bool(const TypeDirection&)>& shown,
    const std::function<double(const TypeDirection&)>& widthOf) {
    std::map<std::string, CanvasBoardPosition> result;
    double nextX = originX;
    for (const auto& canvas : canvases) {
        const CanvasBoardPosition position =
            canvas.boardPosition.value_or(CanvasBoardPosition{nextX, originY});
        result[canvas.id] = position;
        if (!shown(canvas)) continue;
        const double width = widthOf ? widthOf(canvas) : CanvasPlanCache::plan(canvas).size.width;
        nextX = std::max(nextX, position.x + width + gap);
    }
    return result;
}

Offset visibleOffset(const std::vector<TypeDirection>& shown,
                     const std::map<std::string, CanvasBoardPosition>& positions) {
    bool any = false;
    double minX = 0, minY = 0;
    for (const auto& canvas : shown) {
        auto it = positions.find(canvas.id);
        if (it == positions.end()) continue;
        // The first match seeds the minimum, since starting from 0 would hide that every canvas
        // lies further right. Canvases at x 456 and 900 give a horizontal offset of 24 - 456 =
        // -432.
        minX = any ? std::min(minX, it->second.x) : it->second.x;
        minY = any ? std::min(minY, it->second.y) : it->second.y;
        any = true;
    }
    if (!any) return {};
    return {originX - minX, originY - minY};
}

CanvasBoardPosition moved(const CanvasBoardPosition& from, double dx, double dy, double zoom) {
    // Written so that a NaN zoom also becomes 0.01. A drag of 50 at zoom 0.5 moves the canvas by
    // 100.
    double z = zoom >= 0.01 ? zoom : 0.01;
    return {clampBoard(from.x + dx / z), clampBoard(from.y + dy / z)};
}

CanvasBoardPosition placedBeside(const CanvasBoardPosition& at, CanvasSize size,
                                 const std::vector<CanvasRect>& others) {
    auto covered = [&](const CanvasBoardPosition& p) -> const CanvasRect* {
        for (const CanvasRect& other : others) {
            // The comparisons are strict, so canvases whose edges merely touch do not cover each
            // other.
            if (p.x < other.maxX() && other.x < p.x + size.width && p.y < other.maxY() &&
                other.y < p.y + size.height)
                return &other;
        }
        return nullptr;
    };
    const CanvasRect* first = covered(at);
    if (!first) return at;
    // The side is chosen once; a walk that runs out of room on the left turns right and does not
    // turn back. A canvas 200 wide dropped at x 100 on one spanning 200 to 600 heads left, but 200
    // - 32 - 200 is below 0, so it lands at 600 + 32 = 632.
    bool left = at.x + size.width / 2 < first->x + first->width / 2;
    CanvasBoardPosition p = at;
    // Each step passes one canvas in one direction, so the walk ends.
    for (std::size_t step = 0; step <= 2 * others.size() + 1; ++step) {
        const CanvasRect* other = covered(p);
        if (!other) return p;
        if (left && other->x - gap - size.width >= 0) {
            p.x = other->x - gap - size.width;
        } else {
            left = false;
            p.x = other->maxX() + gap;
        }
        if (p.x > maximumBoardCoordinate) break;
    }
    return {clampBoard(p.x), p.y};
}

bool frameControlsAreActive(const std::string& canvasID,
                            const std::optional<std::string>& selectedDirectionID,
                            const std::optional<std::string>& frameCanvasID) {
    return (selectedDirectionID && *selectedDirectionID == canvasID) ||
           (frameCanvasID && *frameCanvasID == canvasID);
}

ResizeResult resized(const TypeDirection& canvas, CanvasSize artboardSize,
                     const CanvasBoardPosition& position, CanvasFrameCorner corner, double dx, double dy,
                     double zoom) {
    double W = artboardSize.width, H = artboardSize.height, s = canvas.canvasScale.value_or(1);
    // The size at scale 1, so that a change in scale times bw or bh is the change in artboard
    // size.
    double bw = W / s, bh = H / s;
    // Signs are flipped so that an outward drag is positive at whichever corner is held.
    double h = isLeft(corner) ? -dx : dx;
    double sw = zoom * bw;
    double kh = sw >= 1 ? h / sw : h;
    double v = isTop(corner) ? -dy : dy;
    double kv = v / std::max(zoom * bh, 1.0);
    // The axis with the larger relative change drives the uniform scale, and a tie goes to the
    // horizontal one. With W 800, s 2 and zoom 0.5, bw is 400 and sw 200, so a horizontal drag of
    // 50 outward adds 0.25 to the scale.
    double k = std::fabs(kv) <= std::fabs(kh) ? kh : kv;
    double n = std::min(std::max(s + k, canvas.minimumCanvasScale()), canvas.maximumCanvasScale());
    // Shifts the origin by the growth so the opposite edge stays put: going from scale 2 to 2.25
    // with bw 400 moves a left corner by -100 while the width grows by 100.
    double x = isLeft(corner) ? position.x + bw * (s - n) : position.x;
    double y = isTop(corner) ? position.y + bh * (s - n) : position.y;

    TypeDirection copy = canvas;
    copy.canvasScale = n;
    TextContentBounds bounds = textContentBounds(CanvasPlan(copy), 12);
    double newW = W * n / s, newH = H * n / s;
    bool accepted = bounds.minX >= 0 && bounds.minY >= 0 && newW + 0.5 >= bounds.width &&
                    newH + 0.5 >= bounds.height && newW <= exportSafeLimit && newH <= exportSafeLimit;
    // Filled with the stored values first, so a refusal only has to add the warning.
    ResizeResult result{s, canvas.width, canvas.canvasWidth, canvas.canvasHeight, position, std::nullopt};
    if (accepted) {
        result.scale = n;
        result.position = {clampBoard(x), clampBoard(y)};
    } else {
        result.warning = exportSafeWarning;
    }
    return result;
}

ResizeResult resized(const TypeDirection& canvas, CanvasSize artboardSize,
                     const CanvasBoardPosition& position, CanvasFrameEdge edge, double dx, double dy,
                     double zoom) {
    const bool imported = canvas.canvas == CanvasKind::imported;
    const bool horizontal = isHorizontal(edge);
    double W = artboardSize.width, H = artboardSize.height, s = canvas.canvasScale.value_or(1);
    double bh = canvas.canvasHeight ? *canvas.canvasHeight : H / s;
    // The width being dragged lives in canvasWidth for an imported canvas and in width for the
    // others; a is its value before the drag.
    double a = imported ? (canvas.canvasWidth ? *canvas.canvasWidth : W / s) : canvas.width;
    double d = horizontal ? dx : dy;
    if (isLeading(edge)) d = -d;
    double c = d / std::max(zoom * s, 0.01);

    double w = (!horizontal || imported) ? canvas.width : std::clamp(canvas.width + c, 320.0, 1600.0);
    std::optional<double> iw = canvas.canvasWidth;
    // An imported canvas gets an explicit width even when only its height is dragged.
    if (imported) iw = std::clamp(horizontal ? a + c : a, 1.0, 10'000.0);
    double t = horizontal ? bh : std::clamp(bh + c, 1.0, 10'000.0);
    std::optional<std::string> warning;

    TypeDirection copy = canvas;
    copy.canvasHeight = t;
    if (horizontal) {
        // Changing the width can rewrap the text and change the width it needs, so layout and
        // measurement repeat until the width grows by less than 0.5, for five rounds at most. The
        // rounds only widen: a drag that makes the canvas too narrow is brought back to what the
        // text needs, without a warning. Only text wider than the upper limit restores the stored
        // width.
        for (int round = 0; round < 5; ++round) {
            copy.width = w;
            copy.canvasWidth = iw;
            double tw = textContentBounds(CanvasPlan(copy), 12).width;
            if (imported) {
                if (tw > 10'000) {
                    iw = canvas.canvasWidth;
                    warning = widthWarning;
                    break;
                }
                double j = iw ? *iw : a;
                double next = std::min(std::max(j, tw), 10'000.0);
                if (std::fabs(next - j) < 0.5) break;
                iw = next;
            } else {
                if (tw > 1600) {
                    w = canvas.width;
                    warning = widthWarning;
                    break;
                }
                double next = std::min(std::max(w, tw), 1600.0);
                if (std::fabs(next - w) < 0.5) break;
                w = next;
            }
        }
    }
    copy.width = w;
    copy.canvasWidth = iw;
    copy.canvasHeight = t;
    // Measured after the width has settled, because narrower text may need more lines. A
    // horizontal drag can therefore raise the height too.
    double th = textContentBounds(CanvasPlan(copy), 12).height;
    double g;
    if (th > 10'000) {
        g = canvas.canvasHeight ? *canvas.canvasHeight : bh;
        warning = heightWarning;
    } else {
        g = std::min(std::max(t, th), 10'000.0);
    }

    double m;
    if (!horizontal) {
        // m is the change that remains after clamping and text fitting, not the raw drag, so a
        // left or top edge stops moving when the size does.
        m = g - bh;
    } else if (imported) {
        m = (iw ? *iw : a) - a;
    } else {
        m = w - canvas.width;
    }
    // The shift is m in canvas units, not m times the canvas scale.
    double x = edge == CanvasFrameEdge::left ? position.x - m : position.x;
    double y = edge == CanvasFrameEdge::top ? position.y - m : position.y;

    copy.canvasHeight = g;
    CanvasPlan final(copy);
    TextContentBounds bounds = textContentBounds(final, 12);
    double aw = !horizontal ? final.artboardSize.width : imported ? s * (iw ? *iw : a) : s * w;
    double ah = s * g;
    bool accepted = bounds.minX >= 0 && bounds.minY >= 0 && aw + 0.5 >= bounds.width &&
                    ah + 0.5 >= bounds.height && aw <= exportSafeLimit && ah <= exportSafeLimit;
    // This refusal drops the whole resize and replaces any width or height warning set above.
    if (!accepted) {
        return {s,
                canvas.width,
                canvas.canvasWidth,
                canvas.canvasHeight,
                position,
                std::string(exportSafeWarning)};
    }
    return {s, w, iw, g, {clampBoard(x), clampBoard(y)}, warning};
}

TextContentBounds textContentBounds(const CanvasPlan& plan, double padding) {
    // Starting from 0 measures the extent from the canvas origin: minX and minY turn negative only
    // when text sticks out to the left or top, which the resizes refuse.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& element : plan.elements) {
        if (!element.text) continue;
        const CanvasRect& frame = element.rect;
        minX = std::min(minX, frame.x);
        minY = std::min(minY, frame.y);
        maxX = std::max(maxX, frame.maxX());
        maxY = std::max(maxY, frame.maxY());
        if (element.text->empty()) continue;
        // The used rectangle is relative to the element's frame, hence the shift below; the width
        // passed is kept at 1 or more.
        CanvasRect used = element.text->usedRect(std::max(frame.width, 1.0));
        used.x += frame.x;
        used.y += frame.y;
        minX = std::min(minX, used.x);
        minY = std::min(minY, used.y);
        maxY = std::max(maxY, used.maxY());
        maxX = std::max({maxX, used.maxX(), frame.x + minimumTextFrameWidth(element)});
    }
    // The padding is added after rounding up: a rightmost edge at 287.3 with padding 12 gives a
    // width of 300.
    return {minX, minY, padding + std::ceil(maxX), padding + std::ceil(maxY)};
}

double minimumTextFrameWidth(const CanvasElement& element) {
    if (!element.text || element.text->empty()) return element.rect.width;
    return std::ceil(std::max(element.rect.width, element.text->widestWordWidth()));
}

}  // namespace glyphmere::CanvasBoardLayout
