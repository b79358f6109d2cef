#pragma once
#include <optional>
#include <string>

#include "platform/TypeRole.hpp"
#include "spaces/editor/StudioEditorLibrary.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The editor's side of the "Pair a font" sheet: what it is opened on and what choosing a face
// does. Main thread only.
namespace StudioPairing {

// The face the sheet pairs with: the edited style's installed face, or none (an empty sheet).
std::optional<StudioFaceEntry> reference(const TypeBoardEditorModel& editor);
// The sample text of the role's style on the current canvas.
std::string preview(const TypeBoardEditorModel& editor, TypeRole role);
// Gives the role the chosen face with its saved axes and features, adds both faces to the
// board's candidates (sorted, without duplicates), makes the role current with nothing
// selected and saves "Apply Pairing Suggestion"; then records the use and says so in the
// status, or puts the store's error (or a sentence of its own) there. Answers whether it saved.
bool applyPairingSuggestion(TypeBoardEditorModel& editor, const StudioFaceEntry& face, TypeRole role,
                            const StudioFaceEntry& reference);

}  // namespace StudioPairing
}  // namespace glyphmere
