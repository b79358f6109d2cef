#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/editor/TypeBoardEditorRecords.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The actions of the typeboard row's menus. Each edits the working copy afresh and commits
// it under its undo name (a refused commit leaves the typeboard as stored); a font
// collection changes the Library instead. Outcomes that need words go to the editor's
// status. Main thread only.
namespace TypeBoardMenuActions {

// "Blank canvas": a default canvas with the next default name, appended and made current.
void addBlankCanvas(TypeBoardEditorModel& editor);
// "Duplicate current canvas": a copy with a new id, the next default name and no position.
void duplicateCurrentCanvas(TypeBoardEditorModel& editor);
// "Artwork…": asks for one artwork file through the Spaces panels and imports it at the
// centre of the current canvas's artboard. A cancelled panel does nothing.
void chooseArtwork(TypeBoardEditorModel& editor);
// The extensions the artwork panel offers, sorted.
std::vector<std::string> artworkExtensions();

// The name label's rename: commits the name and answers whether the store kept it.
bool renameInline(TypeBoardEditorModel& editor, const std::string& name);
// The rename prompt's answer: nothing when it was cancelled.
void rename(TypeBoardEditorModel& editor, const std::optional<std::string>& name);

void saveCheckpoint(TypeBoardEditorModel& editor);
// Adds a copy of the checkpoint's canvas named after it with " restored" and makes it current.
void restoreCheckpoint(TypeBoardEditorModel& editor, const std::string& checkpointID);
// Adds the faces shown for the shortlist's families to the candidates, sorted, once each.
void addShortlistAsCandidates(TypeBoardEditorModel& editor);

// What the collection prompt is opened with for a scope.
struct CollectionRequest {
    CollectionScope scope = CollectionScope::canvas;
    std::set<std::string> names;  // PostScript names of the scope's fonts
    std::string source;           // "“Canvas 1”", "the “Board” typeboard", …
    std::string suggestedName;
    int families = 0;
    int unavailable = 0;  // names no installed face has
    bool operator==(const CollectionRequest&) const = default;
};
// The request for the scope, or none after putting the reason in the status (no family of
// the scope's fonts is in the Library).
std::optional<CollectionRequest> collectionRequest(TypeBoardEditorModel& editor, CollectionScope scope);
// The prompt's validation: a message for a name the Library's collections already hold.
std::optional<std::string> collectionNameProblem(const TypeBoardEditorModel& editor, const std::string& name);
// The prompt's answer: nothing when it was cancelled, else the collection is created and
// the status says how that went.
void finishCollection(TypeBoardEditorModel& editor, const CollectionRequest& request,
                      const std::optional<std::string>& name);
// Opens the collection prompt for the request; done receives the entered name or nothing.
using CollectionPrompt = std::function<void(
    const CollectionRequest& request, std::function<std::optional<std::string>(const std::string&)> validate,
    std::function<void(std::optional<std::string>)> done)>;
// "Create font collection": the request, the prompt, then the collection.
void createCollection(TypeBoardEditorModel& editor, CollectionScope scope, const CollectionPrompt& prompt);

// "Delete canvas": removes the current canvas; the first remaining one becomes current.
void deleteCurrentCanvas(TypeBoardEditorModel& editor);
// "Delete typeboard…": asks for the confirmation.
void deleteTypeboard(TypeBoardEditorModel& editor);
// The summary and the web-font check start from exactly the shown canvases.
void openFontSummary(TypeBoardEditorModel& editor);
void openWebFontAudit(TypeBoardEditorModel& editor);

namespace Texts {
inline constexpr const char* noAvailableFonts =
    "No fonts in this scope are currently available in the Library";
inline constexpr const char* duplicateCollection = "A collection with this name already exists.";
}  // namespace Texts

}  // namespace TypeBoardMenuActions
}  // namespace glyphmere
