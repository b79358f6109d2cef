#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/workspace/VuveZirCharacterFilter.hpp"

namespace glyphmere {

class VuveZirEditorSession;

// The character browser without a display: its grid geometry, its texts, the look of a
// cell by state, and what its controls do to the editor session.
namespace VuveZirCharacterBrowser {

inline constexpr double padding = 16;
inline constexpr double minimumCellWidth = 34;
inline constexpr double maximumCellWidth = 46;
inline constexpr double cellSpacing = 6;
inline constexpr double minimumCellHeight = 34;

// The largest n for which n cells of 34 and their gaps fit the column less its padding
// (at least one).
int columnCount(double columnWidth);
// The width of one cell: the columns share the width, each at most 46.
double cellWidth(double columnWidth);
// The vertical offset that centres the row of the item, within 0…upper − page.
double centredOffset(std::size_t index, int columns, double rowHeight, double pageSize, double upper);

// A character's resolved glyph has artwork.
bool isDrawn(const VuveZirProject& project, const std::string& character);

std::string selectionButtonTitle(bool selecting, std::size_t selectedCount);
std::string selectionButtonTooltip(bool selecting);
// "7 characters shown".
std::string countAccessibilityLabel(std::size_t shown);
// The note shown when the filter hides the selected character; none when it shows.
std::optional<std::string> hiddenSelectionNote(const std::vector<std::string>& visible,
                                               const std::string& selected, VuveZirCharacterFilter filter);
std::string emptyGridLine(VuveZirCharacterFilter filter);
std::string selectedCountText(std::size_t count);

// How a cell is painted: fill and border, each in ink or in the text colour at an opacity.
struct CellStyle {
    bool inkFill = false;
    double fillOpacity = 0;
    bool inkBorder = false;
    double borderOpacity = 0;
    double borderWidth = 1;
    bool operator==(const CellStyle&) const = default;
};
CellStyle cellStyle(bool exportSelected, bool current, bool increasedContrast);

std::string cellAccessibilityLabel(const std::string& character, bool drawn);
std::string cellAccessibilityValue(bool selecting, bool exportSelected, bool current);
std::string cellTooltip(bool drawn);

// The jump field's Return: the match becomes the selected character (the filter turns to
// all when it hides it) and the field empties; otherwise the message says why.
void jumpToCharacter(VuveZirEditorSession& session, const VuveZirProject& project);
// An edit of the jump field.
void editJump(VuveZirEditorSession& session, const std::string& text);
// A click on a cell: it becomes current; in selection mode it also toggles its selection.
void pressCell(VuveZirEditorSession& session, const std::string& character);
void toggleSelecting(VuveZirEditorSession& session);
// Every drawn character of the project becomes the selection.
void selectDrawn(VuveZirEditorSession& session, const VuveZirProject& project);
void clearSelection(VuveZirEditorSession& session);

}  // namespace VuveZirCharacterBrowser
}  // namespace glyphmere
