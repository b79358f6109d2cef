#include "spaces/editor/TypeBoardMenuActions.hpp"

#include <algorithm>
#include <utility>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "spaces/store/StudioCheckpointSave.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

// Appends the canvas, makes it current, adds it to the summary and commits.
void addCanvas(TypeBoardEditorModel& editor, TypeDirection canvas, const std::string& action) {
    const std::string id = canvas.id;
    TypeBoard edited = editor.board();
    edited.directions.push_back(std::move(canvas));
    edited.selectedDirection = id;
    editor.setBoard(std::move(edited));
    editor.summaryCanvasIDs.insert(id);
    editor.save(action);
    editor.viewStateChanged();
}

// Sorted by code point (UTF-8 bytes compare as code points), each once.
std::vector<std::string> sortedOnce(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::set<std::string> canvasIDs(const std::vector<TypeDirection>& canvases) {
    std::set<std::string> ids;
    for (const TypeDirection& canvas : canvases) ids.insert(canvas.id);
    return ids;
}

}  // namespace

void TypeBoardMenuActions::addBlankCanvas(TypeBoardEditorModel& editor) {
    addCanvas(editor, TypeDirection::makeWithInstalledFallbacks(editor.board().nextCanvasName()),
              "Add Canvas");
}

void TypeBoardMenuActions::duplicateCurrentCanvas(TypeBoardEditorModel& editor) {
    if (editor.board().directions.empty()) return;
    addCanvas(editor, editor.direction().copy(editor.board().nextCanvasName()), "Duplicate Canvas");
}

std::vector<std::string> TypeBoardMenuActions::artworkExtensions() {
    const std::set<std::string>& supported = SpacesArtworkImport::supportedExtensions();
    return {supported.begin(), supported.end()};
}

void TypeBoardMenuActions::chooseArtwork(TypeBoardEditorModel& editor) {
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::open;
    request.message = TypeBoardMenuTexts::artworkMessage;
    request.extensions = artworkExtensions();
    StudioPanels::chooseFile(
        request, [&editor, alive = editor.lifetime()](std::optional<std::filesystem::path> file) {
            if (!file || !alive.lock() || editor.board().directions.empty()) return;
            // A copy: the import replaces the working copy the current canvas lives in.
            const TypeDirection canvas = editor.direction();
            const CanvasSize artboard = CanvasPlanCache::plan(canvas).artboardSize;
            editor.importArtwork(*file, canvas.id, CanvasPoint{artboard.width / 2, artboard.height / 2});
            editor.viewStateChanged();
        });
}

bool TypeBoardMenuActions::renameInline(TypeBoardEditorModel& editor, const std::string& name) {
    TypeBoard edited = editor.board();
    edited.name = name;
    editor.setBoard(std::move(edited));
    return editor.save("Rename Typeboard");
}

void TypeBoardMenuActions::rename(TypeBoardEditorModel& editor, const std::optional<std::string>& name) {
    if (!name) return;
    renameInline(editor, *name);
}

void TypeBoardMenuActions::saveCheckpoint(TypeBoardEditorModel& editor) {
    if (editor.board().directions.empty()) return;
    const StudioCheckpointSave::Outcome outcome = StudioCheckpointSave::save(
        editor.direction(), editor.board(),
        [&editor](const TypeBoard& board) { return editor.persist(board, "Save Checkpoint"); });
    editor.setBoard(outcome.board);
    if (outcome.saved) {
        const TypeBoard& now = editor.board();
        const std::size_t kept = now.checkpoints ? now.checkpoints->size() : 0;
        editor.status = "Checkpoint saved. " + std::to_string(kept) + " of " +
                        std::to_string(StudioCheckpointSave::maximumCount) + " kept.";
    } else {
        const std::string& error = editor.library().studio().error();
        editor.status = error.empty() ? std::string("Checkpoint could not be saved")
                                      : "Checkpoint could not be saved: " + error;
    }
    editor.viewStateChanged();
}

void TypeBoardMenuActions::restoreCheckpoint(TypeBoardEditorModel& editor, const std::string& checkpointID) {
    const TypeBoard& board = editor.board();
    if (!board.checkpoints) return;
    for (const DirectionCheckpoint& checkpoint : *board.checkpoints) {
        if (checkpoint.id != checkpointID) continue;
        addCanvas(editor, checkpoint.direction.copy(checkpoint.direction.name + " restored"),
                  "Edit Typeboard");
        return;
    }
}

void TypeBoardMenuActions::addShortlistAsCandidates(TypeBoardEditorModel& editor) {
    TypeBoard edited = editor.board();
    std::vector<std::string> candidates = std::move(edited.candidates);
    for (std::string& face : editor.library().shortlistFaces()) candidates.push_back(std::move(face));
    edited.candidates = sortedOnce(std::move(candidates));
    editor.setBoard(std::move(edited));
    editor.save("Edit Typeboard");
}

std::optional<TypeBoardMenuActions::CollectionRequest> TypeBoardMenuActions::collectionRequest(
    TypeBoardEditorModel& editor, CollectionScope scope) {
    const TypeBoard& board = editor.board();
    CollectionRequest request;
    request.scope = scope;
    switch (scope) {
        case CollectionScope::canvas: {
            if (board.directions.empty()) return std::nullopt;
            const std::string name = board.canvasName(editor.direction());
            request.names = StudioFontCollection::fontNames(editor.direction());
            request.source = "\u201C" + name + "\u201D";
            request.suggestedName = board.name + " \u2014 " + name;
            break;
        }
        case CollectionScope::typeboard:
            request.names = StudioFontCollection::fontNames(board);
            request.source = "the \u201C" + board.name + "\u201D typeboard";
            request.suggestedName = board.name + " fonts";
            break;
        case CollectionScope::project: {
            std::vector<TypeBoard> boards = editor.projectBoards();
            for (TypeBoard& stored : boards)
                if (stored.id == board.id) stored = board;
            request.names = StudioFontCollection::fontNames(boards);
            request.source = "the \u201C" + editor.projectName() + "\u201D project";
            request.suggestedName = editor.projectName() + " fonts";
            break;
        }
    }
    StudioEditorLibrary& library = editor.library();
    request.families = static_cast<int>(library.familyNames(request.names).size());
    request.unavailable =
        static_cast<int>(std::count_if(request.names.begin(), request.names.end(),
                                       [&](const std::string& n) { return !library.hasFace(n); }));
    if (request.families == 0) {
        editor.status = Texts::noAvailableFonts;
        editor.viewStateChanged();
        return std::nullopt;
    }
    return request;
}

std::optional<std::string> TypeBoardMenuActions::collectionNameProblem(const TypeBoardEditorModel& editor,
                                                                       const std::string& name) {
    const std::vector<std::string> names = editor.library().collectionNames();
    if (std::find(names.begin(), names.end(), name) != names.end())
        return std::string(Texts::duplicateCollection);
    return std::nullopt;
}

void TypeBoardMenuActions::finishCollection(TypeBoardEditorModel& editor, const CollectionRequest& request,
                                            const std::optional<std::string>& name) {
    if (!name) return;
    StudioEditorLibrary& library = editor.library();
    const StudioCollectionResult result = library.createCollection(*name, request.names);
    using Kind = StudioCollectionResult::Kind;
    switch (result.kind) {
        case Kind::created:
            editor.status = "Created \u201C" + result.name + "\u201D with " + std::to_string(result.count) +
                            " font " + (result.count == 1 ? "family" : "families") +
                            "; available in Library and font filters";
            break;
        case Kind::invalidName:
            editor.status = "Enter a collection name";
            break;
        case Kind::duplicateName:
            editor.status = "A collection with that name already exists";
            break;
        case Kind::noAvailableFonts:
            editor.status = Texts::noAvailableFonts;
            break;
        case Kind::saveFailed:
            editor.status = library.message();
            break;
    }
    editor.viewStateChanged();
}

void TypeBoardMenuActions::createCollection(TypeBoardEditorModel& editor, CollectionScope scope,
                                            const CollectionPrompt& prompt) {
    std::optional<CollectionRequest> request = collectionRequest(editor, scope);
    if (!request || !prompt) return;
    const CollectionRequest asked = *request;
    prompt(
        asked, [&editor](const std::string& name) { return collectionNameProblem(editor, name); },
        [&editor, asked, alive = editor.lifetime()](std::optional<std::string> name) {
            if (alive.lock()) finishCollection(editor, asked, name);
        });
}

void TypeBoardMenuActions::deleteCurrentCanvas(TypeBoardEditorModel& editor) {
    // The last canvas stays: a typeboard holds at least one.
    if (editor.board().directions.size() < 2) return;
    const std::string id = editor.direction().id;
    TypeBoard edited = editor.board();
    std::erase_if(edited.directions, [&](const TypeDirection& canvas) { return canvas.id == id; });
    std::set<std::string> shown = editor.shownCanvasIDs;
    shown.erase(id);
    editor.summaryCanvasIDs.erase(id);
    if (edited.directions.empty())
        edited.selectedDirection.reset();
    else
        edited.selectedDirection = edited.directions.front().id;
    if (edited.selectedDirection) {
        shown.insert(*edited.selectedDirection);
        if (editor.summaryCanvasIDs.empty()) editor.summaryCanvasIDs.insert(*edited.selectedDirection);
    }
    editor.setShownCanvasIDs(std::move(shown));
    editor.setBoard(std::move(edited));
    editor.abID.reset();
    editor.save("Delete Canvas");
    editor.viewStateChanged();
}

void TypeBoardMenuActions::deleteTypeboard(TypeBoardEditorModel& editor) {
    editor.showDelete = true;
    editor.viewStateChanged();
}

void TypeBoardMenuActions::openFontSummary(TypeBoardEditorModel& editor) {
    editor.summaryCanvasIDs = canvasIDs(editor.visibleDirections());
    editor.showFontSummary = true;
    editor.viewStateChanged();
}

void TypeBoardMenuActions::openWebFontAudit(TypeBoardEditorModel& editor) {
    editor.summaryCanvasIDs = canvasIDs(editor.visibleDirections());
    editor.showWebFontAudit = true;
    editor.viewStateChanged();
}

}  // namespace glyphmere
