/*
 * Exposes the look of the selected imported shape as bindings for the inspector's fields. Each
 * getter looks up the selected shape anew and has a fallback for when there is none; each setter
 * passes its change to updateSelectedShape under its own action name. The bindings hold the editor
 * by reference, so it must outlive them. Numeric setters ignore values that are not finite and
 * limit the others before storing them.
 */
#include "spaces/inspector/StudioShapeAppearance.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {
namespace {

// A NaN would pass through both comparisons unchanged, so callers have to drop values that are not
// finite first.
double clamp(double v, double lower, double upper) {
    return std::min(std::max(v, lower), upper);
}

// A number binding of the selected shape: the getter's value with a shape, else the fallback;
// the setter ignores values that are not finite and hands the rest to the change.
StudioBinding<double> numberBinding(TypeBoardEditorModel& editor, double fallback,
                                    std::function<double(const ImportedLayer&)> read, std::string action,
                                    std::function<void(ImportedLayer&, double)> change) {
    // The fallback, functions and action name are copied into the lambdas because the binding
    // outlives this call.
    return {[&editor, fallback, read] {
                const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
                return shape ? read(*shape) : fallback;
            },
            [&editor, action, change](double v) {
                if (!std::isfinite(v)) return;
                editor.updateSelectedShape(action, [&](ImportedLayer& layer) { change(layer, v); });
            }};
}

}  // namespace

std::string StudioShapeAppearance::layerName(const TypeBoardEditorModel& editor) {
    const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
    return shape ? shape->name : "Shape";
}

double StudioShapeAppearance::radiusLimit(const TypeBoardEditorModel& editor) {
    const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
    if (!shape || !editor.direction().importedLayout) return 10;
    // The limit is half the shorter side but at least 10: a 200 by 80 shape allows 40, and an 8 by
    // 6 one allows 10.
    const double m = std::max(std::min(shape->width, shape->height) * 0.5, 10.0);
    // A stored radius above that raises the limit, so the field can still hold it, up to 10000.
    // With a radius of 90 the 200 by 80 shape allows 90.
    return std::min(std::max(shape->radius, m), 10000.0);
}

bool StudioShapeAppearance::showsStrokeOpacity(const TypeBoardEditorModel& editor) {
    const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
    // Tests the visible width, the same value the stroke width field shows, so the opacity appears
    // only with a stroke to apply it to.
    return shape && shape->visibleStrokeWidth() > 0;
}

StudioBinding<std::string> StudioShapeAppearance::fill(TypeBoardEditorModel& editor) {
    return {[&editor] {
                const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
                return shape ? shape->color : std::string("000000");
            },
            [&editor](std::string hex) {
                editor.updateSelectedShape("Change Shape Fill",
                                           [&](ImportedLayer& layer) { layer.color = hex; });
            }};
}

StudioBinding<std::string> StudioShapeAppearance::stroke(TypeBoardEditorModel& editor) {
    return {[&editor] {
                const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
                return shape && shape->strokeColor ? *shape->strokeColor : std::string(defaultStroke);
            },
            [&editor](std::string hex) {
                editor.updateSelectedShape("Change Shape Stroke", [&](ImportedLayer& layer) {
                    layer.strokeColor = hex;
                    // Picking a colour for a shape without a stroke width also gives it a width of
                    // 1; otherwise the new colour would not show.
                    if (!layer.strokeWidth || *layer.strokeWidth == 0) layer.strokeWidth = 1;
                });
            }};
}

StudioBinding<double> StudioShapeAppearance::strokeWidth(TypeBoardEditorModel& editor) {
    return numberBinding(
        editor, 0, [](const ImportedLayer& layer) { return layer.visibleStrokeWidth(); },
        "Change Shape Stroke Width",
        [](ImportedLayer& layer, double v) {
            // Limited before the colour test below, so an entry of -5 becomes 0 and adds no
            // colour.
            const double w = clamp(v, 0, 1000);
            layer.strokeWidth = w;
            // The counterpart of the rule in stroke: a width above zero needs a colour, and an
            // existing one is kept.
            if (w > 0 && !layer.strokeColor) layer.strokeColor = defaultStroke;
        });
}

// The field works in percent and the layer stores a fraction: 45 is stored as 0.45, and 150 is
// limited to 1. A layer without a stored value reads as 100.
StudioBinding<double> StudioShapeAppearance::strokeOpacity(TypeBoardEditorModel& editor) {
    return numberBinding(
        editor, 100, [](const ImportedLayer& layer) { return layer.strokeOpacity.value_or(1) * 100; },
        "Change Shape Stroke Opacity",
        [](ImportedLayer& layer, double v) { layer.strokeOpacity = clamp(v / 100, 0, 1); });
}

StudioBinding<double> StudioShapeAppearance::opacity(TypeBoardEditorModel& editor) {
    return numberBinding(
        editor, 100, [](const ImportedLayer& layer) { return layer.opacity * 100; }, "Change Shape Opacity",
        [](ImportedLayer& layer, double v) { layer.opacity = clamp(v / 100, 0, 1); });
}

StudioBinding<double> StudioShapeAppearance::radius(TypeBoardEditorModel& editor) {
    return {[&editor] {
                const std::optional<ImportedLayer> shape = editor.selectedImportedShape();
                return shape ? shape->radius : 0.0;
            },
            [&editor](double v) {
                if (!std::isfinite(v)) return;
                // The limit depends on the shape's present radius. At radius 90 on a 200 by 80
                // shape, an entry of 100 stores 90; after an entry of 30 the limit falls to 40.
                const double limit = radiusLimit(editor);  // before anything changes
                editor.updateSelectedShape("Change Shape Corners",
                                           [&](ImportedLayer& layer) { layer.radius = clamp(v, 0, limit); });
            }};
}

// Wraps another binding and limits only what is written. The getter is passed on as it is, so a
// stored value outside the range is still shown.
StudioBinding<double> StudioShapeAppearance::clampedField(StudioBinding<double> value, double lower,
                                                          double upper) {
    return {value.get, [set = value.set, lower, upper](double v) {
                if (!std::isfinite(v)) return;
                set(clamp(v, lower, upper));
            }};
}

}  // namespace glyphmere
