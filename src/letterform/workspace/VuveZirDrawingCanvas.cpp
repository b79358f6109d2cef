/*
 * Runs pointer gestures on a private copy of the glyph and hands the result to the host when the
 * gesture ends. A press converts the event to box proportions and starts the gesture, drags extend
 * or alter it, and release() commits if something changed. While isDrawing_ is set, update()
 * leaves the glyph alone, which protects both the unfinished stroke and the indices of a selected
 * node. Changes to existing content raise a generation counter, whereas samples of the running pen
 * stroke only ask for a redraw. Undo and redo pass through release() first.
 */
#include "letterform/workspace/VuveZirDrawingCanvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Uuid.hpp"

namespace glyphmere {

VuveZirGlyph startGlyph() {
    VuveZirGlyph glyph;
    glyph.character = "A";
    return glyph;
}

VuveZirDrawingCanvas::VuveZirDrawingCanvas() = default;
VuveZirDrawingCanvas::~VuveZirDrawingCanvas() = default;

void VuveZirDrawingCanvas::update(const Values& values) {
    if (!isDrawing_ && !(values.glyph == glyph_)) {
        glyph_ = values.glyph;
        changed();
    }
    // Must compare before the assignments below, which would hide the difference. Unlike the
    // glyph, these values are taken over during a gesture as well.
    if (!(values.metrics == metrics_) || values.tool != tool_) changed();
    metrics_ = values.metrics;
    strokeWidth_ = values.strokeWidth;
    tool_ = values.tool;
    nibStyle_ = values.nibStyle;
    smoothing_ = values.smoothing;
    usesTabletPressure_ = values.usesTabletPressure;
    redisplay();
}

void VuveZirDrawingCanvas::setSize(double width, double height) {
    width_ = width;
    height_ = height;
}

GraphicsRect VuveZirDrawingCanvas::drawingRect(double width, double height, double designWidth) {
    const GraphicsRect area{inset, inset, std::max(width - 2 * inset, 0.0),
                            std::max(height - 2 * inset, 0.0)};
    // Written as a negation so that NaN also falls back to the whole inset area.
    if (!(designWidth > 0)) return area;
    // The box height stands for one em, so the width is height times design width, and the tighter
    // side decides. A view of 648 by 448 has an area of 600 by 400; a design width of 0.5 gives a
    // box of 200 by 400 starting at x 224.
    const double boxHeight = std::min(area.width / designWidth, area.height);
    const double boxWidth = boxHeight * designWidth;
    return {area.midX() - boxWidth / 2, area.midY() - boxHeight / 2, boxWidth, boxHeight};
}

GraphicsRect VuveZirDrawingCanvas::drawingRect() const {
    return drawingRect(width_, height_, glyph_.resolvedDesignWidth());
}

double VuveZirDrawingCanvas::eraserRadius(double strokeWidth) {
    // The lower bound keeps the eraser usable with thin pens: 0.026 gives 0.0442, while widths
    // below about 0.0106 all give 0.018.
    return std::max(strokeWidth * 1.7, 0.018);
}

std::optional<VuveZirPoint> VuveZirDrawingCanvas::sampledPoint(const VuveZirPenEvent& event) {
    const GraphicsRect box = drawingRect();
    // A view no larger than its insets has an empty box; leaving here avoids dividing by zero
    // below.
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    if (event.x < box.minX() || event.x > box.maxX() || event.y < box.minY() || event.y > box.maxY())
        return std::nullopt;
    if (event.tablet && !reportedTabletInput_) {
        // Set before the callback, so a sample taken from inside it does not report again.
        reportedTabletInput_ = true;
        if (onTabletInput) onTabletInput();
    }
    VuveZirPoint point;
    point.x = std::clamp((event.x - box.minX()) / box.width, 0.0, 1.0);
    point.y = std::clamp((event.y - box.minY()) / box.height, 0.0, 1.0);
    if (event.tablet) {
        if (usesTabletPressure_ && event.pressure) point.pressure = std::clamp(*event.pressure, 0.0, 1.0);
        if (event.tiltX) point.tiltX = std::clamp(*event.tiltX, -1.0, 1.0);
        if (event.tiltY) point.tiltY = std::clamp(*event.tiltY, -1.0, 1.0);
    }
    return point;
}

void VuveZirDrawingCanvas::press(const VuveZirPenEvent& event) {
    const auto sample = sampledPoint(event);
    if (!sample) return;
    isDrawing_ = true;
    gestureChangedGlyph_ = false;
    switch (tool_) {
        case VuveZirDrawingTool::pen: {
            // At the limit the gesture is called off, so the following drags do not extend the
            // previous stroke and release() commits nothing.
            if (glyph_.strokes.size() >= strokeLimit) {
                isDrawing_ = false;
                return;
            }
            VuveZirStroke stroke;
            stroke.id = makeUuid();
            stroke.points = {*sample};
            stroke.width = std::clamp(strokeWidth_, 0.002, 0.2);
            stroke.nibStyle = nibStyle_;
            glyph_.strokes.push_back(std::move(stroke));
            gestureChangedGlyph_ = true;
            break;
        }
        case VuveZirDrawingTool::eraser:
            erase(*sample);
            break;
        case VuveZirDrawingTool::reshape: {
            nodeSelection_.reset();
            const GraphicsRect box = drawingRect();
            // Starting at the reach and comparing strictly means a point 12 or more away is not
            // picked, and the first of equally near points wins. Distances are in view points
            // because the box can scale x and y differently. Picking alone does not mark the glyph
            // as changed, so a click without a drag commits nothing.
            double best = reshapeReach;
            for (std::size_t s = 0; s < glyph_.strokes.size(); ++s) {
                const auto& contours = glyph_.strokes[s].contours;
                if (!contours) continue;
                for (std::size_t c = 0; c < contours->size(); ++c) {
                    const auto& polygon = (*contours)[c];
                    for (std::size_t p = 0; p < polygon.size(); ++p) {
                        const double dx = (polygon[p].x - sample->x) * box.width;
                        const double dy = (polygon[p].y - sample->y) * box.height;
                        const double distance = std::sqrt(dx * dx + dy * dy);
                        if (distance < best) {
                            best = distance;
                            nodeSelection_ = VuveZirNodeSelection{s, c, p};
                        }
                    }
                }
            }
            break;
        }
    }
    redisplay();
}

void VuveZirDrawingCanvas::drag(const VuveZirPenEvent& event) {
    if (!isDrawing_) return;
    const auto sample = sampledPoint(event);
    // Leaving the box skips samples but does not end the gesture; coming back in continues the
    // same stroke.
    if (!sample) return;
    switch (tool_) {
        case VuveZirDrawingTool::pen: {
            if (glyph_.strokes.empty()) break;
            VuveZirStroke& stroke = glyph_.strokes.back();
            if (stroke.points.size() >= pointLimit) break;
            if (stroke.points.empty()) {
                stroke.points.push_back(*sample);
                gestureChangedGlyph_ = true;
                break;
            }
            const VuveZirPoint& last = stroke.points.back();
            const VuveZirPoint candidate = VuveZirDrawingOperations::smoothed(*sample, last, smoothing_);
            const double dx = candidate.x - last.x, dy = candidate.y - last.y;
            // The limit is a squared distance, about 0.0032 of the box: a step of 0.003 gives
            // 0.000009 and is dropped, one of 0.004 gives 0.000016 and is kept.
            if (dx * dx + dy * dy < minimumStep) break;
            stroke.points.push_back(candidate);
            gestureChangedGlyph_ = true;
            break;
        }
        case VuveZirDrawingTool::eraser:
            erase(*sample);
            break;
        case VuveZirDrawingTool::reshape: {
            if (!nodeSelection_) break;
            auto& contours = glyph_.strokes[nodeSelection_->stroke].contours;
            VuveZirPoint& point = (*contours)[nodeSelection_->contour][nodeSelection_->point];
            // Replaces the whole point, so pressure and tilt are cleared along with the move.
            point = VuveZirPoint{sample->x, sample->y, std::nullopt, std::nullopt, std::nullopt};
            gestureChangedGlyph_ = true;
            changed();
            break;
        }
    }
    redisplay();
}

void VuveZirDrawingCanvas::release() {
    if (isDrawing_) {
        // Cleared before the commit, because update() called from the callback would otherwise
        // refuse the host's new glyph.
        isDrawing_ = false;
        if (gestureChangedGlyph_ && onCommit) {
            // The callback may update this canvas: it gets its own copy.
            const VuveZirGlyph committed = glyph_;
            // Cleared ahead of the callback, so a nested release() cannot commit the same edit
            // twice.
            gestureChangedGlyph_ = false;
            onCommit(committed);
        }
    }
    nodeSelection_.reset();
    gestureChangedGlyph_ = false;
    redisplay();
}

void VuveZirDrawingCanvas::erase(const VuveZirPoint& point) {
    const std::size_t before = glyph_.strokes.size();
    glyph_.strokes = VuveZirDrawingOperations::erasing(glyph_.strokes, point, eraserRadius(strokeWidth_));
    // The stroke count tells whether something was hit. A miss returns here, keeping the import
    // details and causing no commit.
    if (glyph_.strokes.size() == before) return;
    glyph_.importedFrom.reset();
    glyph_.importFormat.reset();
    gestureChangedGlyph_ = true;
    changed();
    redisplay();
}

bool VuveZirDrawingCanvas::handleUndoShortcut(const VuveZirPenKey& key) {
    // The key's character arrives lowercased, so Shift is read from its flag: Control+Z undoes and
    // Control+Shift+Z redoes.
    if (key.character != "z" || !key.control || key.alt || key.super) return false;
    return history(key.shift);
}

bool VuveZirDrawingCanvas::history(bool redo) {
    const auto& callback = redo ? onRedo : onUndo;
    // Without a callback the key stays unconsumed and a running gesture goes on undisturbed.
    if (!callback) return false;
    // A gesture still running commits first, so the undo sees its edit.
    if (isDrawing_) release();
    // The commit may have replaced the callbacks.
    const auto& current = redo ? onRedo : onUndo;
    if (current) current();
    return true;
}

// Refuses keys during a gesture, so a shortcut cannot switch tools halfway through a stroke. The
// tool is only requested here; it takes effect when the host passes it back through update().
bool VuveZirDrawingCanvas::handleToolShortcut(const VuveZirPenKey& key) {
    if (isDrawing_ || key.shift || key.control || key.alt || key.super || !onSelectTool) return false;
    if (key.character == "p") {
        onSelectTool(VuveZirDrawingTool::pen);
    } else if (key.character == "e") {
        onSelectTool(VuveZirDrawingTool::eraser);
    } else if (key.character == "v") {
        onSelectTool(VuveZirDrawingTool::reshape);
    } else {
        return false;
    }
    return true;
}

bool VuveZirDrawingCanvas::keyPressed(const VuveZirPenKey& key) {
    return handleUndoShortcut(key) || handleToolShortcut(key);
}

}  // namespace glyphmere
