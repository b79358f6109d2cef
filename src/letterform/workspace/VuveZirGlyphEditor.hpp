#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"
#include "letterform/workspace/VuveZirCharacterFilter.hpp"

namespace glyphmere {

// What the glyph editor shows, worked out afresh on every rebuild from the project, the
// selected character and the session; pure.
namespace VuveZirGlyphEditor {

inline constexpr int offerAbove = 100;  // anchors above this move "Simplify outline…" to the offer
inline constexpr std::size_t denseContour = 33;
inline constexpr const char* undoHelp = "Undo glyph edit (Ctrl+Z)";
inline constexpr const char* redoHelp = "Redo glyph edit (Shift+Ctrl+Z)";
inline constexpr const char* menuHelp = "Simplify or clear this glyph";

// The stored glyph of the character, else its blank glyph (shown only, never stored).
VuveZirGlyph editedGlyph(const VuveZirProject& project, const std::string& character);
// The nodes of all the glyph's contours (pen strokes have none).
long long anchorCount(const VuveZirGlyph& glyph);
// A closed contour without any handle, or with 33 nodes or more.
bool canSimplify(const VuveZirGlyph& glyph);
// The offer above the canvas: more than 100 anchors on a simplifiable outline.
bool showsSimplifyOffer(long long anchors, bool simplifiable);
// The "Glyph" menu lists "Simplify outline…" up to 100 anchors.
bool menuListsSimplify(long long anchors);
std::string simplifyOfferText(long long anchors);
std::string historyNote(const std::string& character);
// Project id, character and edit revision: the identity of both mode views.
std::string editorKey(const std::string& projectID, const std::string& character,
                      const std::string& revision);
bool hasComponents(const VuveZirGlyph& glyph);
// Vector mode while the session asks for it or the glyph has components.
bool showsVectorMode(bool vectorEditing, const VuveZirGlyph& glyph);
// The strokes that linked components place, after the glyph's own.
std::vector<VuveZirStroke> componentStrokes(const VuveZirProject& project, const VuveZirGlyph& glyph);

// The character a step by offset from the selected one reaches, in the browser's order
// under the filter; none at either end or when the selected character is not the project's.
std::optional<std::string> adjacentCharacter(const VuveZirProject& project, const std::string& selected,
                                             VuveZirCharacterFilter filter, int offset);
std::string previousHelp(VuveZirCharacterFilter filter);
std::string nextHelp(VuveZirCharacterFilter filter);
std::string navigationTitle(const std::string& character);

}  // namespace VuveZirGlyphEditor

// The texts and enabled controls of the brush settings panel; pure.
namespace VuveZirBrushSettings {

inline constexpr double minimumWidth = 0.008;
inline constexpr double maximumWidth = 0.07;
inline constexpr const char* tabletHelp = "Set up a pen tablet in your system settings";

// "Stroke", "Eraser size" or "Point editing".
std::string widthLabel(VuveZirDrawingTool tool);
std::string toolHelp(VuveZirDrawingTool tool);
bool nibEnabled(VuveZirDrawingTool tool);
bool widthEnabled(VuveZirDrawingTool tool);
bool smoothingEnabled(VuveZirDrawingTool tool);
bool pressureEnabled(VuveZirDrawingTool tool);
// "Tablet active" once tablet input was seen, else "Pen tablet".
std::string tabletStatus(bool detected);
// The width with three decimals in the user's number format (locale empty: the current).
std::string widthText(double width, const std::string& locale = {});

}  // namespace VuveZirBrushSettings
}  // namespace glyphmere
