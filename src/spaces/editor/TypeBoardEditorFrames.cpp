// The canvas frame drags of the board editor: moves and resizes committed at the drag's end.
#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>
#include <variant>
#include <vector>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/CanvasFrameControls.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {

// Records the drag for display and leaves the board untouched; finishFrameInteraction does the
// commit. Each call replaces the last one, so dx and dy must be the whole distance since the drag
// began, not the latest step.
void TypeBoardEditorModel::frameDragChanged(const std::string& id, const CanvasFrameInteraction::Mode& mode,
                                            double dx, double dy, double zoom) {
    // Keeps the zoom of the drag's first change. Later calls do not overwrite it, and the end of
    // the drag clears it.
    if (!interactionZoom) interactionZoom = zoom;
    frameCanvasID = id;
    frameInteraction = CanvasFrameInteraction{id, mode, dx, dy};
}

// Works on a copy of the board and tells a click from a drag. A click can only select the canvas,
// while a drag also moves or resizes it. The copy becomes the working board once, near the end, so
// a half-finished layout is never put there.
void TypeBoardEditorModel::finishFrameInteraction(const std::string& id,
                                                  const CanvasFrameInteraction::Mode& mode, double dx,
                                                  double dy, double zoom) {
    TypeBoard edited = board();
    auto canvasOf = [&edited, &id]() -> TypeDirection* {
        for (TypeDirection& canvas : edited.directions)
            if (canvas.id == id) return &canvas;
        return nullptr;
    };
    if (!canvasOf()) {
        // The canvas went while its frame was dragged.
        frameInteraction.reset();
        interactionZoom.reset();
        viewStateChanged();
        return;
    }
    const bool wasSelected = edited.selectedDirection == id;
    // Kept for two uses: to undo a refused resize, and to see at the end whether the drag changed
    // anything.
    const std::vector<TypeDirection> before = edited.directions;
    frameCanvasID = id;

    // The straight distance counts, so dx 3 and dy 4 make 5. A distance equal to clickDistance is
    // still a click.
    const double distance = std::hypot(dx, dy);
    const bool moved = distance > CanvasFrameControls::clickDistance;
    std::optional<std::string> warning;
    if (moved) {
        const std::vector<TypeDirection> visible = visibleDirections();
        // The dragged canvas counts as visible even when the shown set lacks it, so it gets a
        // position like the others.
        auto isVisible = [&visible, &id](const TypeDirection& canvas) {
            return canvas.id == id ||
                   std::any_of(visible.begin(), visible.end(),
                               [&](const TypeDirection& shown) { return shown.id == canvas.id; });
        };
        // The places the board shows, where hidden canvases leave no slot.
        const std::map<std::string, CanvasBoardPosition> positions =
            CanvasBoardLayout::shownPositions(edited.directions, isVisible);
        // With a single canvas on screen, its offset from before the drag is recorded, since the
        // move below changes the position it is derived from.
        if (visible.size() == 1) {
            const CanvasBoardLayout::Offset offset = CanvasBoardLayout::visibleOffset(visible, positions);
            soloViewport = CanvasSoloViewport{id, offset.width, offset.height};
        }
        // The automatic layout on screen is fixed in place before anything moves; hidden
        // canvases keep theirs.
        for (TypeDirection& canvas : edited.directions)
            if (!canvas.boardPosition && isVisible(canvas)) canvas.boardPosition = positions.at(canvas.id);
        auto found = positions.find(id);
        const CanvasBoardPosition position =
            found != positions.end()
                ? found->second
                : CanvasBoardPosition{CanvasBoardLayout::originX, CanvasBoardLayout::originY};
        TypeDirection& canvas = *canvasOf();
        std::visit(
            [&](const auto& m) {
                using Mode = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<Mode, CanvasFrameInteraction::Move>) {
                    // Dropped onto another shown canvas, it goes beside it rather than over it.
                    std::vector<CanvasRect> others;
                    for (const TypeDirection& other : edited.directions) {
                        // Hidden canvases are no obstacles, nor is the dragged canvas itself.
                        // Shown ones had their positions filled in above, so they take part even
                        // if they were laid out automatically before.
                        if (other.id == id || !isVisible(other) || !other.boardPosition) continue;
                        const CanvasSize size = CanvasPlanCache::plan(other).size;
                        others.push_back(
                            {other.boardPosition->x, other.boardPosition->y, size.width, size.height});
                    }
                    // Starts from the position shown before the drag, adds the dragged distance at
                    // the given zoom, and then avoids the other rectangles. It uses the full plan
                    // size, whereas a resize works from the artboard size.
                    canvas.boardPosition =
                        CanvasBoardLayout::placedBeside(CanvasBoardLayout::moved(position, dx, dy, zoom),
                                                        CanvasPlanCache::plan(canvas).size, others);
                } else {
                    const CanvasSize artboard = CanvasPlanCache::plan(canvas).artboardSize;
                    const CanvasBoardLayout::ResizeResult r =
                        CanvasBoardLayout::resized(canvas, artboard, position, m, dx, dy, zoom);
                    canvas.boardPosition = r.position;
                    // Dragging an edge changes the canvas's dimensions; the remaining mode changes
                    // only its scale. Either may shift the position as well.
                    if constexpr (std::is_same_v<Mode, CanvasFrameEdge>) {
                        canvas.width = r.width;
                        canvas.canvasWidth = r.importedWidth;
                        canvas.canvasHeight = r.height;
                    } else {
                        canvas.canvasScale = r.scale;
                    }
                    warning = r.warning;
                }
            },
            mode);
        // A refused resize leaves every canvas as it was, automatic positions included.
        if (warning) edited.directions = before;
    }

    // Inserted directly, because setShownCanvasIDs would reset the soloViewport recorded above
    // whenever the id is new to the set.
    shownCanvasIDs.insert(id);
    edited.selectedDirection = id;
    abID.reset();
    // True, for example, when a resize of the selected canvas was refused and the old directions
    // were restored. Then nothing is saved and no "Resize Canvas" step arises.
    const bool unchanged = wasSelected && edited.directions == before;
    setBoard(std::move(edited));
    if (moved) {
        if (!unchanged)
            save(std::holds_alternative<CanvasFrameInteraction::Move>(mode) ? "Move Canvas"
                                                                            : "Resize Canvas");
    } else if (!wasSelected) {
        // A click on the canvas that was already selected saves nothing.
        save("Select Canvas");
    }
    // After the commit, which starts the status line afresh.
    if (warning) status = *warning;
    // With both values empty, the next drag starts without a preview and takes its own zoom.
    frameInteraction.reset();
    interactionZoom.reset();
    viewStateChanged();
}

}  // namespace glyphmere
