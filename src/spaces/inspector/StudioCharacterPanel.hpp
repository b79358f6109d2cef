#pragma once
#include <optional>
#include <string>
#include <vector>

#include "spaces/editor/StudioEditorLibrary.hpp"
#include "spaces/inspector/StudioFontPicker.hpp"
#include "spaces/inspector/StudioTypeNumber.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The rules of the character panel over the edited style: the installed face and its family,
// the style pop-up, the size, leading and tracking fields, case, underline and strikethrough.
// Every edit goes through the editor's style and save. Main thread only.
namespace StudioCharacterPanel {

// The first installed face whose PostScript name is the style's font.
std::optional<StudioFaceEntry> selectedFace(const TypeBoardEditorModel& editor);
// The installed faces of the selected face's family, in catalogue order; none without one.
std::vector<StudioFaceEntry> familyFaces(const TypeBoardEditorModel& editor);
// The selected face's family, else the style's PostScript name.
std::string familyName(const TypeBoardEditorModel& editor);
std::string familyAccessibilityLabel(const TypeBoardEditorModel& editor);

// The style pop-up: (style, PostScript name) per family face, or ("Unavailable", the font);
// then ("Custom", "") while the style's axes draw a variable face off every family face's
// named instance.
StudioFontPicker::Options styleOptions(const TypeBoardEditorModel& editor);
inline constexpr const char* customStyle = "Custom";
// The value the pop-up selects: the style's font while the style draws that face as it is
// named; the family face whose named instance the style's axes land on; "" (Custom) while
// they land on none.
std::string shownStyle(const TypeBoardEditorModel& editor);
bool styleEnabled(const TypeBoardEditorModel& editor);
std::string styleAccessibilityLabel(const TypeBoardEditorModel& editor);

// The number fields, with the ranges of the current canvas's kind and its unit.
StudioTypeNumber sizeNumber(TypeBoardEditorModel& editor);
StudioTypeNumber leadingNumber(TypeBoardEditorModel& editor);
StudioTypeNumber trackingNumber(TypeBoardEditorModel& editor);
// "Auto leading: 150%" while the line height follows the size, else "Custom leading".
std::string leadingStatus(const TypeStyle& style);

inline constexpr const char* metrics = "Metrics";
inline constexpr const char* off = "Off";
// "Metrics" or "Off" for the style's kerning, and the choice written through the kerning binding.
std::string kerningChoice(TypeBoardEditorModel& editor);
void chooseKerning(TypeBoardEditorModel& editor, const std::string& choice);

// The stored case, or original while none is stored; choosing stores it explicitly.
TextCaseOption shownCase(const TypeStyle& style);
void chooseCase(TypeBoardEditorModel& editor, TextCaseOption option);
// Unset or false turns on, true turns off (stored false).
void toggleUnderline(TypeBoardEditorModel& editor);
void toggleStrikethrough(TypeBoardEditorModel& editor);

}  // namespace StudioCharacterPanel
}  // namespace glyphmere
