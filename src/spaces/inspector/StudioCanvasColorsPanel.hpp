#pragma once
#include <string>
#include <vector>

#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The "Canvas" group's colour rows and notes. The rows bind through
// StudioInspector::colorBinding, which sends the text colour of an imported canvas to its
// text layer.
namespace StudioCanvasColorsPanel {

inline constexpr const char* colorsHeading = "Colors";
inline constexpr const char* notesHeading = "Canvas notes";

struct Row {
    std::string title;
    std::string TypeDirection::*key = nullptr;
    std::string undoName;  // "Change " + the colour's name + " Color"
    bool operator==(const Row&) const = default;
};

// "Text" (on the Arrangement tab unless an imported shape or artwork is selected),
// "Background", and "Accent" (not on an imported canvas), in that order.
std::vector<Row> rows(const TypeBoardEditorModel& editor);

}  // namespace StudioCanvasColorsPanel
}  // namespace glyphmere
