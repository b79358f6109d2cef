#pragma once
#include <string>

#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The appearance of the selected shape of an imported layout: bindings whose setters clamp
// into the range the model accepts and save one named undo step each. Edits while no shape is
// selected, or on a canvas without an imported layout, are dropped. Main thread only.
namespace StudioShapeAppearance {

inline constexpr const char* heading = "Selected shape";
inline constexpr const char* note = "Appearance changes apply only to this shape.";
inline constexpr const char* defaultStroke = "222222";

// The selected layer's name, "Shape" without one.
std::string layerName(const TypeBoardEditorModel& editor);
// The upper end of the corner control: half the shorter side, at least 10, at least the
// current radius, at most 10000; 10 without a selected shape.
double radiusLimit(const TypeBoardEditorModel& editor);
// Whether the layer has a visible stroke (a colour and a positive width).
bool showsStrokeOpacity(const TypeBoardEditorModel& editor);

StudioBinding<std::string> fill(TypeBoardEditorModel& editor);
StudioBinding<std::string> stroke(TypeBoardEditorModel& editor);
StudioBinding<double> strokeWidth(TypeBoardEditorModel& editor);
StudioBinding<double> strokeOpacity(TypeBoardEditorModel& editor);  // percent
StudioBinding<double> opacity(TypeBoardEditorModel& editor);        // percent
StudioBinding<double> radius(TypeBoardEditorModel& editor);

// The generic numeric row's field: ignores a value that is not finite and writes it clamped.
StudioBinding<double> clampedField(StudioBinding<double> value, double lower, double upper);

}  // namespace StudioShapeAppearance
}  // namespace glyphmere
