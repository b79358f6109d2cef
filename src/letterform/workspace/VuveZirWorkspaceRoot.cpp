/*
 * Carries out what the workspace's sheets, alerts and name field decide, and keeps the flags and
 * requests that say which of them are open. A result goes to the store first; the session's undo
 * snapshots, edit history and selection follow only if the store accepted it, so a refusal leaves
 * them as they were. Sheets that edit an existing project need their begin call beforehand,
 * because the apply call works from what it remembered. Views listen to one signal for flags and
 * requests, while errors and status sentences travel through the store.
 */
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"

#include <algorithm>

#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirCharacterFilter.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceLayout.hpp"
#include "platform/Defaults.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

namespace {

const VuveZirGlyph* glyphOf(const VuveZirProject& project, const std::string& character) {
    return VuveZirDesign::findGlyph(project.glyphs, character);
}

// Goes by the project's character order, not the order of its glyphs. When nothing has artwork it
// returns the session's default character, without checking that the project contains it.
std::string firstDrawnCharacter(const VuveZirProject& project) {
    for (const std::string& character : project.characters) {
        const VuveZirGlyph* glyph = glyphOf(project, character);
        if (glyph != nullptr && glyph->hasArtwork()) return character;
    }
    return VuveZirEditorSession::defaultCharacter;
}

// The result points into the store's own list, so use it before the next change to the projects
// and look it up again afterwards. It is null for an unknown id.
const VuveZirProject* storedProject(const VuveZirStore& store, const std::string& id) {
    for (const VuveZirProject& project : store.state().projects) {
        if (project.id == id) return &project;
    }
    return nullptr;
}

bool contains(const std::vector<std::string>& characters, const std::string& character) {
    return std::find(characters.begin(), characters.end(), character) != characters.end();
}

}  // namespace

VuveZirWorkspaceRoot::VuveZirWorkspaceRoot(VuveZirStore& store, VuveZirEditorSession& session,
                                           Defaults& defaults, VuveZirEditMenuBridge& bridge)
    : store_(store),
      session_(session),
      defaults_(defaults),
      controller_(store, session, bridge),
      exports_(store, session) {
    // The export flow signals for its request as well as for the font build, so this passes every
    // signal on, even when the flag keeps its value. The flow is the last member declared and is
    // therefore destroyed first, while the flags and the signal this handler uses still exist.
    exports_.changed().connect([this] {
        flags_[static_cast<int>(VuveZirPresentation::exportingFont)] = exports_.exportingFont();
        emit();
    });
}

VuveZirWorkspaceRoot::~VuveZirWorkspaceRoot() = default;

double VuveZirWorkspaceRoot::characterBrowserWidth() const {
    return defaults_.doubleValue(browserWidthKey, defaultBrowserWidth);
}

double VuveZirWorkspaceRoot::proofStripHeight() const {
    return defaults_.doubleValue(proofStripHeightKey, defaultProofStripHeight);
}

bool VuveZirWorkspaceRoot::proofStripExpanded() const {
    return defaults_.boolValue(proofStripExpandedKey, true);
}

// The enum value is the array index: flags_ has nine slots for the nine presentations, and must
// grow when one is added.
bool VuveZirWorkspaceRoot::presented(VuveZirPresentation which) const {
    return flags_[static_cast<int>(which)];
}

// Setting a flag to the value it already has stays silent, so a view may write its state back from
// a changed() handler without starting a loop.
void VuveZirWorkspaceRoot::setPresented(VuveZirPresentation which, bool shown) {
    bool& flag = flags_[static_cast<int>(which)];
    if (flag == shown) return;
    flag = shown;
    emit();
}

void VuveZirWorkspaceRoot::requestClear(const std::string& projectID, const VuveZirGlyph& glyph) {
    // The fresh id makes two requests for the same unchanged glyph compare as different. A request
    // still pending is replaced.
    clearRequest_ = VuveZirClearRequest{makeUuid(), projectID, glyph};
    emit();
}

void VuveZirWorkspaceRoot::requestDelete(const VuveZirProject& project) {
    deleteRequest_ = project;
    emit();
}

void VuveZirWorkspaceRoot::dismissClear() {
    if (!clearRequest_) return;
    clearRequest_.reset();
    emit();
}

void VuveZirWorkspaceRoot::dismissDelete() {
    if (!deleteRequest_) return;
    deleteRequest_.reset();
    emit();
}

void VuveZirWorkspaceRoot::confirmClear() {
    if (!clearRequest_) return;
    // A copy, so the glyph to record stays available even if the request is dismissed while the
    // store is working.
    const VuveZirClearRequest request = *clearRequest_;
    // Starts from an empty glyph and carries over just the character, both side bearings and the
    // contour design width; anything not copied here is lost by clearing.
    VuveZirGlyph cleared;
    cleared.character = request.glyph.character;
    cleared.leftSideBearing = request.glyph.leftSideBearing;
    cleared.rightSideBearing = request.glyph.rightSideBearing;
    cleared.contourDesignWidth = request.glyph.contourDesignWidth;
    store_.setGlyph(cleared, request.projectID, true);
    // Recorded only once the store holds (and has saved) the cleared glyph: a refused
    // clear leaves no undo step that would restore nothing.
    const VuveZirProject* project = storedProject(store_, request.projectID);
    const VuveZirGlyph* stored = project ? glyphOf(*project, cleared.character) : nullptr;
    // The last condition keeps a glyph that was already empty from adding an undo step that
    // changes nothing. The alert closes in either case, also after a refusal.
    if (!store_.readBlocked() && stored != nullptr && *stored == cleared && request.glyph != cleared) {
        VuveZirGlyphEditHistory history = session_.editHistory();
        history.record(request.glyph);
        session_.setEditHistory(std::move(history));
    }
    dismissClear();
}

void VuveZirWorkspaceRoot::confirmDelete() {
    if (!deleteRequest_) return;
    // The id is copied before the store is called, since the request holding it may be reset by
    // then.
    const std::string id = deleteRequest_->id;
    store_.deleteProject(id);
    dismissDelete();
}

// Both branches return before touching the session when the store refuses. A new project has no
// earlier state to go back to, so its import drops the previous import snapshot; an update keeps
// the pair of before and after for undoProjectImport.
bool VuveZirWorkspaceRoot::importArtwork(const VuveZirProject& result,
                                         const std::optional<VuveZirProject>& existing) {
    if (!existing) {
        if (!store_.addGeneratedProject(result)) return false;
        session_.setArtworkUndo(std::nullopt);
    } else {
        if (!store_.replaceArtworkProject(*existing, result)) return false;
        session_.setArtworkUndo(VuveZirProjectChange{*existing, result});
    }
    // Steps recorded against the old outlines must not be replayed onto the imported ones, so the
    // whole glyph history goes, along with any multiple selection.
    session_.setEditHistory(VuveZirGlyphEditHistory{});
    session_.setSelectedCharacters({});
    session_.setSelectingCharacters(false);
    session_.setSelectedCharacter(firstDrawnCharacter(result));
    // Counts drawn glyphs that are new or differ from the existing project. If A is unchanged, B
    // redrawn and C added, the status says 2; for a new project every drawn character counts.
    int traced = 0;
    for (const std::string& character : result.characters) {
        const VuveZirGlyph* glyph = glyphOf(result, character);
        if (glyph == nullptr || !glyph->hasArtwork()) continue;
        const VuveZirGlyph* before = existing ? glyphOf(*existing, character) : nullptr;
        if (before == nullptr || *before != *glyph) ++traced;
    }
    store_.setError("");
    store_.setStatus("Imported " + std::to_string(traced) + " traced " + (traced == 1 ? "glyph" : "glyphs") +
                     " into " + result.name +
                     ". Review the editable outlines in Vector; the source file was not changed.");
    return true;
}

// Does nothing without a project from beginDesign, which serves as the before state for the store,
// the setup snapshot and the history step. The step's end state is read back from the store
// instead of taken from the edited argument. Unlike an import, this leaves the glyph history in
// place.
bool VuveZirWorkspaceRoot::applyDesign(const VuveZirProject& edited,
                                       const std::optional<std::string>& character,
                                       const std::string& stepName) {
    if (!designProject_) return false;
    const VuveZirProject before = *designProject_;
    if (!store_.replaceArtworkProject(before, edited)) return false;
    session_.setDesignUndo(VuveZirProjectChange{before, edited});
    // One step of the history; the glyphs the change left alone keep theirs.
    if (const VuveZirProject* stored = storedProject(store_, edited.id))
        controller_.recordProjectStep(stepName, before, *stored);
    session_.setVectorEditing(true);
    if (character) session_.setSelectedCharacter(*character);
    session_.renewGlyphEditRevision();
    store_.setError("");
    store_.setStatus("Updated project setup for " + edited.name +
                     ". Project history can restore the previous snapshot.");
    return true;
}

void VuveZirWorkspaceRoot::openExample(const VuveZirProject& project) {
    if (!store_.addGeneratedProject(project)) return;
    session_.setSelectedCharacter(firstDrawnCharacter(project));
    session_.setVectorEditing(true);
}

// The glyph is recorded against the project the sheet was opened for, which need not be the one
// selected now.
void VuveZirWorkspaceRoot::applySmoothing(const VuveZirGlyph& glyph) {
    if (smoothingProjectID_) controller_.recordGlyphEdit(glyph, *smoothingProjectID_);
}

std::string VuveZirWorkspaceRoot::projectName(const std::string& projectID) const {
    const VuveZirProject* project = storedProject(store_, projectID);
    return project ? project->name : std::string();
}

void VuveZirWorkspaceRoot::editProjectName(const std::string& projectID, const std::string& typed) {
    // The limit applies before trimming: three leading spaces and 200 letters leave 197 letters. A
    // name of only white space becomes the default one, so the stored name is never empty.
    std::string name = VuveZirText::trimmed(VuveZirText::prefix(typed, nameLimit));
    if (name.empty()) name = VuveZirProject::defaultName;
    if (storedProject(store_, projectID) == nullptr) return;
    store_.updateProject(projectID, false, [&](VuveZirProject& project) { project.name = name; });
    // Typing only schedules a save, so a pause in typing is enough to store the name;
    // commitProjectName and disappear save an outstanding one sooner.
    store_.scheduleSave(nameSaveDelay);
}

void VuveZirWorkspaceRoot::commitProjectName() {
    if (store_.saveOutstanding()) store_.save();
}

// Compares the whole project, so any later edit withdraws the offer, and returning to exactly that
// state brings it back. This way a restore cannot silently discard newer work.
bool VuveZirWorkspaceRoot::offersUndoSetup(const VuveZirProject& shown) const {
    return session_.designUndo() && session_.designUndo()->after == shown;
}

bool VuveZirWorkspaceRoot::offersUndoImport(const VuveZirProject& shown) const {
    return session_.artworkUndo() && session_.artworkUndo()->after == shown;
}

bool VuveZirWorkspaceRoot::canRestoreSnapshots() const {
    return !store_.readBlocked();
}

void VuveZirWorkspaceRoot::undoProjectSetup() {
    restore(true);
}

void VuveZirWorkspaceRoot::undoProjectImport() {
    restore(false);
}

// Runs the recorded change backwards: the after state is what the store is asked to replace, the
// before state what it gets. On refusal the snapshot stays and the error is shown.
void VuveZirWorkspaceRoot::restore(bool setup) {
    const auto& snapshot = setup ? session_.designUndo() : session_.artworkUndo();
    if (!snapshot) return;
    // Copied because the session's snapshot is emptied below while the before state is still
    // needed for the selection.
    const VuveZirProjectChange change = *snapshot;
    if (!store_.replaceArtworkProject(change.after, change.before)) {
        store_.setError(restoreRefusedMessage);
        return;
    }
    if (setup) {
        session_.setDesignUndo(std::nullopt);
    } else {
        session_.setArtworkUndo(std::nullopt);
    }
    session_.setEditHistory(VuveZirGlyphEditHistory{});
    session_.renewGlyphEditRevision();
    // The restored project may lack the selected character, for instance one that the undone setup
    // had added; the selection then moves to the project's first character, or to the default if
    // it has none.
    if (!contains(change.before.characters, session_.selectedCharacter()))
        session_.setSelectedCharacter(change.before.characters.empty()
                                          ? std::string(VuveZirEditorSession::defaultCharacter)
                                          : change.before.characters.front());
    store_.setError("");
    store_.setStatus(setup ? "Restored the project before setup. Per-glyph edit history was cleared."
                           : "Restored the project before import. Per-glyph edit history was cleared.");
}

// A snapshot of the current selection, so it has to be built again after the character, filter or
// project changes. Without a selected project the character list stays empty.
VuveZirShortcutBridge VuveZirWorkspaceRoot::shortcutBridge() const {
    VuveZirShortcutBridge bridge;
    bridge.selectedCharacter = session_.selectedCharacter();
    if (const auto project = store_.selectedProject()) {
        bridge.characters = VuveZirCharacterNavigation::sequence(session_.selectedCharacter(), *project,
                                                                 session_.characterFilter());
        const VuveZirGlyph* glyph = glyphOf(*project, session_.selectedCharacter());
        // A glyph built from components cannot be sketched on; a character that has no glyph yet
        // can.
        bridge.canSketch = !(glyph != nullptr && glyph->components && !glyph->components->empty());
    }
    // The callbacks hold the session and not this object, so they may outlive the root but not the
    // session.
    VuveZirEditorSession& session = session_;
    bridge.onSelectCharacter = [&session](const std::string& character) {
        session.setSelectedCharacter(character);
    };
    bridge.onSelectMode = [&session](bool vector) { session.setVectorEditing(vector); };
    return bridge;
}

void VuveZirWorkspaceRoot::appear() {
    const double width = characterBrowserWidth();
    // Written back when clamping changed the value or nothing was stored yet: a stored 500 becomes
    // 420, and a first showing stores the default 270.
    if (const double clamped = VuveZirWorkspaceLayout::clampedBrowserWidth(width);
        clamped != width || !defaults_.value(browserWidthKey))
        defaults_.set(browserWidthKey, clamped);
    const double height = proofStripHeight();
    if (const double clamped = VuveZirWorkspaceLayout::clampedProofStripHeight(height);
        clamped != height || !defaults_.value(proofStripHeightKey))
        defaults_.set(proofStripHeightKey, clamped);
    controller_.appear();
}

void VuveZirWorkspaceRoot::disappear() {
    // The controller goes first, so that a save it leaves outstanding is still caught by the check
    // that follows.
    controller_.disappear();
    if (store_.saveOutstanding()) store_.save();
}

}  // namespace glyphmere
