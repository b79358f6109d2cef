#pragma once
#include <clocale>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <locale.h>

#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace glyphmere {

// The toolkit-free rules of the Bézier host view's controls: the Paths and Transform menus
// with their enabling rules, the selection inspector's texts and number fields, the zoom
// steps and the status line. The view builds its widgets from these and calls them.
namespace VuveZirVectorCommands {

inline constexpr const char* selectionHelp = "Coordinates, alignment, scale and rotation";
inline constexpr const char* statusHelp =
    "Objects: edit whole shapes. Nodes: edit points and handles. Paths contains contour operations. "
    "Selection contains coordinates and transforms.";
inline constexpr const char* focusHelp = "Zoom and center the selected contour or nodes";
inline constexpr const char* inkHelp =
    "Canvas preview color only. Font exports remain monochrome; choose text color in Spaces or the app using "
    "the font.";
inline constexpr const char* xLabel = "Selection X in font units";
inline constexpr const char* yLabel = "Selection Y above baseline in font units";

// One button of a menu: its title, whether it can be chosen now, whether it destroys
// something, and what it does.
struct MenuItem {
    std::string title;
    bool enabled = false;
    bool destructive = false;
    std::function<void(VuveZirVectorEditor&)> action;
};

// The "Paths" menu: three groups of buttons, divided, with the state of this moment.
std::vector<std::vector<MenuItem>> pathsMenu(const VuveZirVectorEditor& editor);
// The six items of the "Transform" menu; their titles follow the selection mode.
std::vector<MenuItem> transformMenu(const VuveZirVectorEditor& editor);
// Whether X, Y, "Transform", "Scale" and "Rotate" can be used: while a node is selected.
bool selectionControlsEnabled(const VuveZirVectorEditor& editor);

// The whole text as a floating-point number of the C library in the C locale: no leading
// white space, nothing after the number, not empty. Infinity, NaN and hexadecimal forms read
// as strtod reads them.
std::optional<double> readNumber(std::string_view text);

// "<count> nodes".
std::string nodeCountText(const VuveZirVectorEditor& editor);
// The texts of the X and Y fields: the selection's left edge and bottom edge above the
// baseline in font units with one decimal, or both empty without a selection.
std::pair<std::string, std::string> coordinateTexts(const VuveZirVectorEditor& editor);
// Return in the X (x true) or Y field: places the selection when the text is a number.
void enterCoordinate(VuveZirVectorEditor& editor, std::string_view text, bool x);
// The "Scale" button: a percentage above 0 up to 1000 scales the selection about its centre.
void scaleSelection(VuveZirVectorEditor& editor, std::string_view text);
// The "Rotate" button: a finite number of degrees rotates the selection.
void rotateSelection(VuveZirVectorEditor& editor, std::string_view text);

// The status line and whether it shows open contours (drawn in the warning colour).
std::string statusText(const VuveZirVectorEditor& editor);
bool statusWarns(const VuveZirVectorEditor& editor);

// The zoom buttons' steps, within the canvas's limits, and the percentage shown.
double zoomedIn(double zoom);
double zoomedOut(double zoom);
std::string zoomText(double zoom);

// The width of the glyph's first pen stroke in font units, or none without a pen stroke.
std::optional<double> penWidthUnits(const VuveZirGlyph& glyph);
// A number in the given locale's decimal notation, at most three decimals, no grouping.
std::string formatLocaleNumber(double value, locale_t locale);
// The text trimmed of white space as one number in the given locale's notation.
std::optional<double> readLocaleNumber(std::string_view text, locale_t locale);
// The user's numeric locale from the environment (the C locale when it cannot be made).
locale_t userNumericLocale();

}  // namespace VuveZirVectorCommands

}  // namespace glyphmere
