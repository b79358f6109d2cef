#pragma once
#include <string>

#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

class TypeBoardEditorModel;
struct ImportedLayer;

// The selected artwork's appearance: width (the height follows, proportions kept), opacity,
// front placement and removal, each one named undo step. Changes while no artwork is
// selected are dropped. Main thread only.
namespace StudioArtworkAppearance {

inline constexpr const char* heading = "Selected artwork";
inline constexpr const char* note =
    "Drag the image on the canvas to position it. Its source is embedded in this project.";
inline constexpr double minimumSide = 1;
inline constexpr double maximumSide = 10000;

// The layer's name, "Image" without a selected artwork.
std::string layerName(const TypeBoardEditorModel& editor);
// The opacity in whole percent, truncated toward zero, followed by "%".
std::string percentText(double opacity);

// The layer resized to a new width with its proportions kept: the factor w' / w, w' held in
// 1…10,000, is limited so that both sides stay in 1…10,000. A width that is not finite and
// above 0 is ignored, and so is one that cannot keep both sides in range (false).
bool resize(ImportedLayer& layer, double width);

StudioBinding<double> width(TypeBoardEditorModel& editor);    // "Resize Artwork"
StudioBinding<double> opacity(TypeBoardEditorModel& editor);  // percent, "Change Artwork Opacity"
StudioBinding<bool> inFront(TypeBoardEditorModel& editor);    // "Arrange Artwork"
// Removes the layer, clears the selected section and saves "Remove Artwork".
void remove(TypeBoardEditorModel& editor);

}  // namespace StudioArtworkAppearance
}  // namespace glyphmere
