#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/TypeRole.hpp"
#include "spaces/document/CanvasElement.hpp"

namespace glyphmere {

struct CanvasPlan;
class TypeBoardEditorModel;

// The "Text & proofing" group: the heading of its text editor and the proofing captions of
// the text object being edited, measured on the current canvas's cached plan.
namespace StudioProofingPanel {

inline constexpr const char* groupTitle = "Text & proofing";
inline constexpr const char* selectHint =
    "Select text on the canvas to see rendered line and background measurements.";
inline constexpr const char* artworkOverlap =
    "Image artwork overlaps this text frame; contrast needs visual review.";
inline constexpr const char* lowContrast = "Below the 4.5:1 small-text reference";
inline constexpr const char* shapesOverlap =
    "Later shapes overlap this text frame; inspect the final composition.";
inline constexpr const char* contrastNote =
    "Contrast samples the saved colors under the text frame; actual glyphs and overlapping artwork may "
    "differ.";

// "Selected text" while a text object is selected, else "Sample text".
std::string heading(const TypeBoardEditorModel& editor);

// The first text element in drawing order of the selected layer (imported canvas), the
// selected text object, or else the current role.
std::optional<CanvasElement> proofedElement(const CanvasPlan& plan, bool imported,
                                            const std::optional<std::string>& selectedSection,
                                            const std::optional<std::string>& selectedTextID, TypeRole role);

struct Caption {
    std::string text;
    bool warning = false;  // drawn in orange with a warning symbol
    bool operator==(const Caption&) const = default;
};
// The measurements shown for the element (none: the entered text's longest line and a hint).
std::vector<Caption> captions(const CanvasPlan& plan, const std::optional<CanvasElement>& element,
                              const std::string& styleText);
// Both together for the editor's current canvas and selection.
std::vector<Caption> captions(const TypeBoardEditorModel& editor);

// "%.2f" with a point whatever the locale.
std::string ratioText(double ratio);

}  // namespace StudioProofingPanel
}  // namespace glyphmere
