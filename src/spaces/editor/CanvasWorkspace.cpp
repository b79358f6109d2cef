/*
 * Works out where each visible canvas sits on the board, at what zoom, and how large the scrolled
 * content is. layout() drives the process: it drops stale plans, places the canvases, picks an
 * offset and a zoom, then asks displayedCanvas() for each canvas with any drag applied. Plans are
 * held between calls by canvas id and reused while the canvas compares equal. Positions are in
 * board units until layout() multiplies them by the zoom. The text helpers at the end word the
 * banner, status, zoom and size.
 */
#include "spaces/editor/CanvasWorkspace.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/canvas/CanvasZoomInput.hpp"

namespace glyphmere {

std::shared_ptr<const CanvasPlan> CanvasWorkspace::plan(const TypeDirection& canvas) {
    auto found = held_.find(canvas.id);
    // The id alone isn't enough, since an edited canvas keeps its id. The whole canvas is
    // compared, and a difference replaces the entry. Callers that still hold the old plan keep it
    // alive through their shared pointer.
    if (found != held_.end() && found->second.canvas == canvas) return found->second.plan;
    auto plan = std::make_shared<const CanvasPlan>(CanvasPlanCache::plan(canvas));
    held_.insert_or_assign(canvas.id, Held{canvas, plan});
    return plan;
}

void CanvasWorkspace::prune(const std::vector<TypeDirection>& canvases) {
    for (auto it = held_.begin(); it != held_.end();) {
        const bool onBoard = std::any_of(canvases.begin(), canvases.end(),
                                         [&](const TypeDirection& c) { return c.id == it->first; });
        // erase() invalidates the erased iterator and returns the next one, so the loop advances
        // in exactly one of the two ways.
        it = onBoard ? std::next(it) : held_.erase(it);
    }
}

std::map<std::string, CanvasBoardPosition> CanvasWorkspace::positions(
    const std::vector<TypeDirection>& canvases, const std::function<bool(const TypeDirection&)>& shown) {
    // Widths come through plan(), so placing canvases can already fill the held plans that
    // layout() uses afterwards.
    return CanvasBoardLayout::shownPositions(
        canvases, shown, [this](const TypeDirection& canvas) { return plan(canvas)->size.width; });
}

CanvasWorkspaceItem CanvasWorkspace::displayedCanvas(
    const TypeDirection& canvas, const std::map<std::string, CanvasBoardPosition>& positions, double zoom,
    const CanvasWorkspaceState& state) {
    CanvasWorkspaceItem item;
    item.id = canvas.id;
    auto found = positions.find(canvas.id);
    // A canvas with no known position goes to the default one instead of failing.
    item.position = found != positions.end() ? found->second : CanvasBoardPosition{defaultX, defaultY};
    item.plan = plan(canvas);
    const std::optional<CanvasFrameInteraction>& drag = state.frameInteraction;
    // Only the dragged canvas differs from its stored state; the rest return here.
    if (!drag || drag->id != canvas.id) return item;
    const double dx = drag->width, dy = drag->height;
    std::visit(
        [&](const auto& mode) {
            using Mode = std::decay_t<decltype(mode)>;
            if constexpr (std::is_same_v<Mode, CanvasFrameInteraction::Move>) {
                // A move changes only the position, so the held plan is still right.
                item.position = CanvasBoardLayout::moved(item.position, dx, dy, zoom);
            } else {
                // The resize starts from the undragged plan and position each time. dx and dy
                // therefore have to be the whole drag so far, not the step since the last call.
                const CanvasBoardLayout::ResizeResult result = CanvasBoardLayout::resized(
                    canvas, item.plan->artboardSize, item.position, mode, dx, dy, zoom);
                TypeDirection preview = canvas;
                // An edge changes the artboard's dimensions, while a corner changes the scale of
                // the whole canvas.
                if constexpr (std::is_same_v<Mode, CanvasFrameEdge>) {
                    preview.width = result.width;
                    preview.canvasWidth = result.importedWidth;
                    preview.canvasHeight = result.height;
                } else {
                    preview.canvasScale = result.scale;
                }
                item.position = result.position;
                // If the resize ends up changing nothing, the held plan is kept and no second
                // layout is made.
                if (preview != canvas) {
                    // A preview is laid out outside the cache and not kept.
                    item.plan = std::make_shared<const CanvasPlan>(preview);
                    // The move has to follow the plan's construction, which still reads `preview`.
                    item.preview = std::move(preview);
                }
            }
        },
        drag->mode);
    return item;
}

CanvasSize CanvasWorkspace::extent(const std::vector<const TypeDirection*>& visible,
                                   const std::map<std::string, CanvasBoardPosition>& positions,
                                   CanvasBoardLayout::Offset offset, double zoom,
                                   const CanvasWorkspaceState& state) {
    // Starting from the minimums gives an empty board a usable size. The result is in board units,
    // before zoom, and includes a drag in progress.
    CanvasSize size{minimumContentWidth, minimumExtentHeight};
    for (const TypeDirection* canvas : visible) {
        const CanvasWorkspaceItem item = displayedCanvas(*canvas, positions, zoom, state);
        size.width =
            std::max(size.width, offset.width + item.position.x + item.plan->size.width + rightMargin);
        size.height =
            std::max(size.height, offset.height + item.position.y + item.plan->size.height + bottomAllowance);
    }
    return size;
}

CanvasWorkspaceMetrics CanvasWorkspace::layout(const std::vector<TypeDirection>& canvases,
                                               const std::set<std::string>& shown,
                                               const std::string& currentID,
                                               const CanvasWorkspaceState& state, double width,
                                               double height) {
    // Comes first so that plans of removed canvases are dropped. Hidden canvases still on the
    // board keep theirs and needn't be laid out again when shown.
    prune(canvases);
    CanvasWorkspaceMetrics metrics;
    auto isVisible = [&](const TypeDirection& canvas) {
        // The current canvas is visible even if `shown` doesn't list it.
        return canvas.id == currentID || shown.contains(canvas.id);
    };
    // Hidden canvases leave no slot between the visible ones, so fit width fits only these.
    metrics.positions = positions(canvases, isVisible);
    std::vector<const TypeDirection*> visible;
    for (const TypeDirection& canvas : canvases)
        if (isVisible(canvas)) visible.push_back(&canvas);

    // CanvasBoardLayout::visibleOffset's rule: the visible canvases start at the board margin.
    bool any = false;
    double minX = 0, minY = 0;
    for (const TypeDirection* canvas : visible) {
        // The first canvas sets both minimums. Comparing with the initial 0 instead would leave a
        // gap when every canvas lies at positive coordinates.
        const CanvasBoardPosition& p = metrics.positions.at(canvas->id);
        minX = any ? std::min(minX, p.x) : p.x;
        minY = any ? std::min(minY, p.y) : p.y;
        any = true;
    }
    // With the leftmost canvas at x = -300, the offset is originX + 300, which puts it exactly at
    // originX.
    if (any) metrics.offset = {CanvasBoardLayout::originX - minX, CanvasBoardLayout::originY - minY};

    if (visible.empty()) {
        metrics.contentWidth = minimumContentWidth;
    } else if (visible.size() == 1) {
        const TypeDirection& only = *visible.front();
        // A stored viewport counts only for the canvas it was saved for; with any other single
        // canvas the computed offset stands.
        if (state.soloViewport && state.soloViewport->id == only.id)
            metrics.offset = {state.soloViewport->width, state.soloViewport->height};
        // Content width uses the held plans and stored positions, not the dragged ones, so the
        // fitted zoom doesn't shift under the pointer during a drag.
        metrics.contentWidth = plan(only)->size.width + soloMargin;
    } else {
        double w = minimumContentWidth;
        for (const TypeDirection* canvas : visible) {
            const double x = metrics.positions.at(canvas->id).x;
            w = std::max(w, metrics.offset.width + x + plan(*canvas)->size.width + rightMargin);
        }
        metrics.contentWidth = w;
    }
    // At least 1, so a window narrower than the inset still gives a positive width to divide.
    metrics.availableWidth = std::max(width - fitInset, 1.0);
    // A zoom gesture in progress wins over the stored zoom, and a stored 0 means fit width. With
    // 800 available, content of 1600 gives 0.5, content of 400 would give 2 but stops at 1, and
    // content of 10000 would give 0.08 but stops at 0.1.
    if (state.interactionZoom)
        metrics.zoom = *state.interactionZoom;
    else if (state.zoom != 0)
        metrics.zoom = state.zoom;
    else
        metrics.zoom =
            std::min(std::max(metrics.availableWidth / std::max(metrics.contentWidth, 1.0), 0.1), 1.0);
    const double z = metrics.zoom;

    CanvasSize size{minimumContentWidth, minimumExtentHeight};
    for (const TypeDirection* canvas : visible) {
        // Here the drag does count, so the extent grows along with a canvas pulled outward.
        CanvasWorkspaceItem item = displayedCanvas(*canvas, metrics.positions, z, state);
        size.width = std::max(size.width,
                              metrics.offset.width + item.position.x + item.plan->size.width + rightMargin);
        size.height = std::max(
            size.height, metrics.offset.height + item.position.y + item.plan->size.height + bottomAllowance);
        // Offset and position are added before scaling: offset 100 and position 300 at zoom 0.5
        // give 200. item.position itself stays in board units.
        item.x = z * (metrics.offset.width + item.position.x);
        item.y = z * (metrics.offset.height + item.position.y);
        metrics.canvases.push_back(std::move(item));
    }
    metrics.extent = size;
    // The content is never smaller than the available width and the given height, even when the
    // zoomed canvases take up less.
    metrics.contentSize = {std::max(metrics.availableWidth, z * size.width),
                           std::max(height, z * size.height)};
    return metrics;
}

namespace CanvasWorkspaceTexts {

Banner banner(bool loading, bool hasFamilies, const std::vector<std::string>& missingFonts) {
    // Loading hides the missing fonts warning.
    if (loading)
        return {Banner::Kind::progress,
                hasFamilies ? "Checking watched font folders\u2026" : "Loading font library\u2026"};
    // No missing fonts gives a default banner.
    if (missingFonts.empty()) return {};
    std::string names;
    for (const std::string& name : missingFonts) names += (names.empty() ? "" : ", ") + name;
    return {Banner::Kind::warning, "Unavailable fonts: " + names + ". Preview uses fallback."};
}

std::string status(const std::string& storeError, const std::string& status) {
    // A store error outranks any status message, and its own wording isn't shown.
    if (!storeError.empty()) return "Changes could not be saved";
    if (!status.empty()) return status;
    return "Saved";
}

std::optional<std::string> abText(const std::vector<TypeDirection>& canvases,
                                  const std::optional<std::string>& abID) {
    if (!abID) return std::nullopt;
    for (const TypeDirection& canvas : canvases)
        if (canvas.id == *abID) return "A/B: " + canvas.name;
    // An id that matches no canvas gives no text, the same as having no id.
    return std::nullopt;
}

std::string truncated(double value) {
    // Converting a non-finite or far too large double to long long is undefined, so such values
    // are shown as "0". Others lose their fraction without rounding: 1199.9 becomes "1199".
    if (!std::isfinite(value) || std::abs(value) >= 1e15) return "0";
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

std::string zoomText(double zoom) {
    // 0 is the fit width setting, not a real zoom, so it must be caught before the percentage: 0.5
    // gives "50%".
    if (zoom == 0) return "Fit width";
    return truncated(zoom * 100) + "%";
}

std::string sizeText(CanvasSize artboard, const std::string& unit, double zoom) {
    return truncated(artboard.width) + " \u00D7 " + truncated(artboard.height) + " " + unit + ", " +
           zoomText(zoom);
}

}  // namespace CanvasWorkspaceTexts
}  // namespace glyphmere
