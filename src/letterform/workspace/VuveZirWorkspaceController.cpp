/*
 * Connects the glyph store, the editor session and the edit menu for the selected project. Edits
 * are checked, written to the store and read back before the session's history changes, so the
 * history follows what was really stored. Undo and redo choose between two kinds of entry, strokes
 * kept per character and steps covering the whole project, and projectStepFirst decides which goes
 * first. Store and session signals end in observeChange, which resets the session when the project
 * changes and otherwise refreshes the menu if its signature differs.
 */
#include "letterform/workspace/VuveZirWorkspaceController.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirProjectStep.hpp"

namespace glyphmere {

namespace {

// The pointer leads into the store's state, so it must be looked up again after a write. It is
// null for an unknown id.
const VuveZirProject* findProject(const VuveZirState& state, const std::string& id) {
    for (const VuveZirProject& project : state.projects) {
        if (project.id == id) return &project;
    }
    return nullptr;
}

std::optional<VuveZirGlyph> glyphOf(const VuveZirProject& project, const std::string& character) {
    if (const VuveZirGlyph* glyph = VuveZirDesign::findGlyph(project.glyphs, character)) return *glyph;
    return std::nullopt;
}

// Takes the project by value, so the glyph is tried out in a copy and the stored project stays
// untouched.
bool validWith(VuveZirProject project, const VuveZirGlyph& glyph) {
    project.glyphs[glyph.character] = glyph;
    return project.isValid();
}

std::vector<VuveZirGlyph> stackOf(const std::map<std::string, std::vector<VuveZirGlyph>>& entries,
                                  const std::string& character) {
    auto stack = entries.find(character);
    return stack == entries.end() ? std::vector<VuveZirGlyph>{} : stack->second;
}

}  // namespace

VuveZirWorkspaceController::VuveZirWorkspaceController(VuveZirStore& store, VuveZirEditorSession& session,
                                                       VuveZirEditMenuBridge& bridge)
    : store_(store), session_(session), bridge_(bridge) {
    // The current id is noted before the signals are connected, so the first change is not
    // mistaken for a switch of project.
    if (auto project = store_.selectedProject()) projectID_ = project->id;
    commandObservation_ = NotificationHub::shared().observe(
        VuveZirEditMenuBridge::commandNotification, [this](const Notification& note) {
            // The pointer form of any_cast gives null for another type, so a notification without
            // a string is ignored.
            if (const auto* command = std::any_cast<std::string>(&note.object))
                handleHistoryCommand(*command);
        });
    connections_.push_back(store_.signalState().connect([this] { observeChange(); }));
    connections_.push_back(store_.signalError().connect([this] { observeChange(); }));
    connections_.push_back(
        session_.changed().connect([this](VuveZirEditorSession::Field) { observeChange(); }));
}

VuveZirWorkspaceController::~VuveZirWorkspaceController() {
    // The handlers capture this, so they must not outlive the controller.
    for (auto& connection : connections_) connection.disconnect();
}

// Stands in for a character with no stored glyph. The first stroke on it thus has a previous state
// to record, and undoing that stroke leads back to an empty glyph.
VuveZirGlyph VuveZirWorkspaceController::emptyGlyph(const std::string& character) {
    VuveZirGlyph glyph;
    glyph.character = character;
    return glyph;
}

std::optional<VuveZirGlyph> VuveZirWorkspaceController::storedGlyph(const std::string& character) const {
    auto project = store_.selectedProject();
    return project ? glyphOf(*project, character) : std::nullopt;
}

void VuveZirWorkspaceController::recordGlyphEdit(VuveZirGlyph glyph, std::string projectID, bool recorded) {
    const VuveZirProject* project = findProject(store_.state(), projectID);
    if (project == nullptr) return;
    const VuveZirGlyph previous = glyphOf(*project, glyph.character).value_or(emptyGlyph(glyph.character));
    if (glyph == previous) return;
    if (!validWith(*project, glyph)) {
        // The edit never reached the store, so a new revision is issued along with the message, as
        // also happens below when the store does not take the glyph.
        store_.setError(commitRefusedMessage);
        session_.renewGlyphEditRevision();
        return;
    }
    const auto selected = store_.selectedProject();
    // The session's history belongs to the selected project. An edit for another project is still
    // stored and saved, but it is not recorded here.
    const bool ownsHistory = selected && selected->id == projectID;
    store_.setGlyph(glyph, projectID, false);
    // The write is confirmed by reading the glyph back from a fresh lookup, since setGlyph's
    // result is not used and the earlier pointer may no longer hold.
    const VuveZirProject* stored = findProject(store_.state(), projectID);
    if (stored == nullptr || glyphOf(*stored, glyph.character) != glyph) {
        // Read-blocked or refused: nothing was stored, so nothing is recorded or saved.
        session_.renewGlyphEditRevision();
        return;
    }
    if (ownsHistory && recorded) {
        VuveZirGlyphEditHistory history = session_.editHistory();
        history.record(previous);
        session_.setEditHistory(std::move(history));
    }
    store_.scheduleSave(editSaveDelay);
}

void VuveZirWorkspaceController::undoStroke(VuveZirGlyph shown, std::string projectID) {
    // The stored glyph takes precedence over the one passed in, which serves only when the
    // character has none stored.
    const VuveZirGlyph current = storedGlyph(shown.character).value_or(shown);
    VuveZirGlyphEditHistory history = session_.editHistory();
    // A snapshot equal to the stored glyph would undo nothing: it is dropped.
    bool dropped = false;
    if (auto stack = history.undoEntries.find(current.character); stack != history.undoEntries.end()) {
        // With entries A, B and B as the current glyph, B is popped and A is left on top, so one
        // undo makes a visible change.
        while (!stack->second.empty() && stack->second.back() == current) {
            stack->second.pop_back();
            dropped = true;
        }
        if (stack->second.empty()) history.undoEntries.erase(stack);
    }
    const auto snapshot = history.undo(current);
    if (!snapshot) {
        // Nothing is left to undo, but the shortened stack is kept so that canUndo stops counting
        // the dropped entries.
        if (dropped) session_.setEditHistory(std::move(history));
        return;
    }
    const auto project = store_.selectedProject();
    if (!project || project->id != projectID) return;
    if (!validWith(*project, *snapshot)) {
        store_.setError(undoRefusedMessage);
        return;
    }
    store_.setGlyph(*snapshot, projectID, true);
    // All changes so far were made to a copy of the history. It replaces the session's only once
    // the store holds the snapshot, so a refused write leaves the entry available for another try.
    if (storedGlyph(snapshot->character) == snapshot) session_.setEditHistory(std::move(history));
}

void VuveZirWorkspaceController::redoGlyph(std::string projectID) {
    VuveZirGlyphEditHistory history = session_.editHistory();
    // Unlike undoStroke, this works on the session's selected character and does nothing when that
    // character has no stored glyph.
    const auto current = storedGlyph(session_.selectedCharacter());
    if (!current) return;
    const auto snapshot = history.redo(*current);
    if (!snapshot) return;
    const auto project = store_.selectedProject();
    if (!project || project->id != projectID) return;
    if (!validWith(*project, *snapshot)) {
        store_.setError(redoRefusedMessage);
        return;
    }
    store_.setGlyph(*snapshot, projectID, true);
    if (storedGlyph(snapshot->character) == snapshot) session_.setEditHistory(std::move(history));
}

namespace {

// Records how deep each character's stack is at this moment; these marks later tell which strokes
// came after a project step.
std::map<std::string, std::size_t> stackSizes(
    const std::map<std::string, std::vector<VuveZirGlyph>>& entries) {
    std::map<std::string, std::size_t> sizes;
    for (const auto& [character, stack] : entries) sizes[character] = stack.size();
    return sizes;
}

}  // namespace

void VuveZirWorkspaceController::recordProjectStep(std::string name, const VuveZirProject& before,
                                                   const VuveZirProject& after, bool joins) {
    const auto selected = store_.selectedProject();
    if (before == after || !selected || selected->id != after.id) return;
    VuveZirGlyphEditHistory history = session_.editHistory();
    // Characters are gathered from both sides, so glyphs added or removed by the step are compared
    // as well as changed ones. Strokes of a character whose glyph differs are forgotten, because
    // their snapshots predate the step.
    std::set<std::string> characters;
    for (const auto* glyphs : {&before.glyphs, &after.glyphs})
        for (const auto& [character, glyph] : *glyphs) characters.insert(character);
    for (const std::string& character : characters)
        if (glyphOf(before, character) != glyphOf(after, character)) history.forget(character);
    history.projectRedo.clear();
    auto& steps = history.projectUndo;
    // A joining step extends the last one if the name matches and no change lies between them: A
    // to B followed by B to C becomes A to C, undone in one go. The marks of the first step are
    // kept.
    if (joins && !steps.empty() && steps.back().name == name && steps.back().after == before) {
        steps.back().after = after;
    } else {
        steps.push_back(VuveZirProjectStep{std::move(name), before, after, stackSizes(history.undoEntries)});
        // Beyond the limit the oldest step is given up.
        if (steps.size() > VuveZirGlyphEditHistory::projectStepLimit) steps.erase(steps.begin());
    }
    session_.setEditHistory(std::move(history));
}

// Returns the step to replay next, or null when a stroke of the selected character goes first or
// the step belongs to another project. With a mark of 2 and three strokes on the stack, the third
// is newer and goes first; once it is undone, 2 <= 2 and the step follows. A character without a
// mark counts as 0.
const VuveZirProjectStep* VuveZirWorkspaceController::projectStepFirst(bool undo) const {
    const auto& history = session_.editHistory();
    const auto& steps = undo ? history.projectUndo : history.projectRedo;
    const auto project = store_.selectedProject();
    if (steps.empty() || !project || steps.back().after.id != project->id) return nullptr;
    const std::string& character = session_.selectedCharacter();
    const auto mark = steps.back().marks.find(character);
    const std::size_t since = mark == steps.back().marks.end() ? 0 : mark->second;
    return stackOf(undo ? history.undoEntries : history.redoEntries, character).size() <= since
               ? &steps.back()
               : nullptr;
}

void VuveZirWorkspaceController::replayProjectStep(bool undo) {
    const VuveZirProjectStep* first = projectStepFirst(undo);
    const auto project = store_.selectedProject();
    if (!first || !project) return;
    // Copied because first points into the session's history, which is replaced below.
    VuveZirProjectStep step = *first;
    // Undo carries the change from after to before, redo from before to after, each onto the
    // project as it stands now.
    const VuveZirProject result = undo ? carriedChange(*project, step.after, step.before)
                                       : carriedChange(*project, step.before, step.after);
    if (!result.isValid()) {
        store_.setError(undo ? undoRefusedMessage : redoRefusedMessage);
        return;
    }
    // When the result equals the current project there is nothing to write, yet the step still
    // moves to the other list. A refused replacement leaves the history as it was.
    if (result != *project && !store_.replaceArtworkProject(*project, result)) return;
    VuveZirGlyphEditHistory history = session_.editHistory();
    (undo ? history.projectUndo : history.projectRedo).pop_back();
    // The step now waits in the opposite list, so its marks are taken from the stacks
    // projectStepFirst will compare there: redo stacks after an undo, undo stacks after a redo.
    step.marks = stackSizes(undo ? history.redoEntries : history.undoEntries);
    (undo ? history.projectRedo : history.projectUndo).push_back(std::move(step));
    session_.setEditHistory(std::move(history));
    session_.renewGlyphEditRevision();
    if (store_.saveOutstanding()) store_.save();
}

void VuveZirWorkspaceController::undo(VuveZirGlyph shown, std::string projectID) {
    if (projectStepFirst(true)) {
        const auto project = store_.selectedProject();
        // If the id does not match, nothing happens; the call does not fall back to undoing a
        // stroke, which would be out of order.
        if (project && project->id == projectID) replayProjectStep(true);
        return;
    }
    undoStroke(std::move(shown), std::move(projectID));
}

void VuveZirWorkspaceController::redo(std::string projectID) {
    if (projectStepFirst(false)) {
        const auto project = store_.selectedProject();
        if (project && project->id == projectID) replayProjectStep(false);
        return;
    }
    redoGlyph(std::move(projectID));
}

bool VuveZirWorkspaceController::canUndo() const {
    return projectStepFirst(true) || !glyphUndo().empty();
}

bool VuveZirWorkspaceController::canRedo() const {
    return projectStepFirst(false) || !glyphRedo().empty();
}

std::vector<VuveZirGlyph> VuveZirWorkspaceController::glyphUndo() const {
    return stackOf(session_.editHistory().undoEntries, session_.selectedCharacter());
}

std::vector<VuveZirGlyph> VuveZirWorkspaceController::glyphRedo() const {
    return stackOf(session_.editHistory().redoEntries, session_.selectedCharacter());
}

// Joins history sizes and flags into a string for cheap comparison. Project p1, character A, two
// undo strokes, no redo strokes, a writable store and one project step that goes first give
// "p1|A|2|0|false|1|0|u".
std::string VuveZirWorkspaceController::menuHistorySignature() const {
    const auto project = store_.selectedProject();
    const std::string& character = session_.selectedCharacter();
    const auto& history = session_.editHistory();
    return (project ? project->id : std::string()) + "|" + character + "|" +
           std::to_string(stackOf(history.undoEntries, character).size()) + "|" +
           std::to_string(stackOf(history.redoEntries, character).size()) + "|" +
           (store_.readBlocked() ? "true" : "false") + "|" + std::to_string(history.projectUndo.size()) +
           "|" + std::to_string(history.projectRedo.size()) + "|" + (projectStepFirst(true) ? "u" : "") +
           (projectStepFirst(false) ? "r" : "");
}

void VuveZirWorkspaceController::syncMenuHistory() {
    // Stored before the bridge is updated, so a change reported meanwhile compares equal and does
    // not start another sync.
    syncedSignature_ = menuHistorySignature();
    const auto project = store_.selectedProject();
    if (!project) {
        bridge_.update(std::nullopt, std::nullopt, false, false);
        return;
    }
    const bool writable = !store_.readBlocked();
    const VuveZirProjectStep* stepUndo = projectStepFirst(true);
    const VuveZirProjectStep* stepRedo = projectStepFirst(false);
    // A read-blocked store turns both commands off whatever the history holds. A step's name is
    // passed only when that step is next in line; for strokes it stays empty.
    bridge_.update(project->id, session_.selectedCharacter(), writable && canUndo(), writable && canRedo(),
                   stepUndo ? std::optional<std::string>(stepUndo->name) : std::nullopt,
                   stepRedo ? std::optional<std::string>(stepRedo->name) : std::nullopt);
}

void VuveZirWorkspaceController::handleHistoryCommand(const std::string& command) {
    const auto project = store_.selectedProject();
    if (!project) return;
    // The menu's command counts only if the bridge still describes the selected project and
    // character, so a command meant for an earlier selection changes nothing.
    if (bridge_.projectID() != project->id || bridge_.character() != session_.selectedCharacter()) return;
    const std::string& character = session_.selectedCharacter();
    if (command == "undo") {
        undo(glyphOf(*project, character).value_or(emptyGlyph(character)), project->id);
    } else if (command == "redo") {
        redo(project->id);
    }
}

void VuveZirWorkspaceController::correctSelectedCharacter() {
    const auto project = store_.selectedProject();
    if (!project) return;
    const auto& characters = project->characters;
    // Falls back to the project's first character, or to the session's default when the project
    // has none.
    if (std::find(characters.begin(), characters.end(), session_.selectedCharacter()) == characters.end())
        session_.setSelectedCharacter(characters.empty() ? std::string(VuveZirEditorSession::defaultCharacter)
                                                         : characters.front());
}

void VuveZirWorkspaceController::handleProjectChange() {
    // Stroke stacks are keyed by character alone, so entries for "A" kept from the old project
    // would otherwise apply to the new project's "A".
    session_.setEditHistory(VuveZirGlyphEditHistory{});
    // A report about the project left behind is not shown over another one.
    store_.setStatus("");
    correctSelectedCharacter();
    const auto project = store_.selectedProject();
    // Only selected characters that the new project also contains stay selected; without a project
    // the selection becomes empty.
    std::set<std::string> kept;
    if (project) {
        for (const std::string& character : session_.selectedCharacters()) {
            if (std::find(project->characters.begin(), project->characters.end(), character) !=
                project->characters.end())
                kept.insert(character);
        }
    }
    session_.setSelectedCharacters(std::move(kept));
    session_.setCharacterFilter(VuveZirCharacterFilter::all);
    session_.setCharacterJumpMessage("");
    if (appeared_) syncMenuHistory();
}

void VuveZirWorkspaceController::observeChange() {
    const auto project = store_.selectedProject();
    std::optional<std::string> id = project ? std::optional<std::string>(project->id) : std::nullopt;
    if (id != projectID_) {
        // Set before the handler runs: its changes to the session and store can signal back into
        // this method, and with the old id they would start the handler again.
        projectID_ = std::move(id);
        handleProjectChange();
        return;
    }
    if (appeared_ && menuHistorySignature() != syncedSignature_) syncMenuHistory();
}

void VuveZirWorkspaceController::appear() {
    appeared_ = true;
    // The selection is corrected before the sync, so the menu is given a character the project
    // contains, if it has one.
    correctSelectedCharacter();
    syncMenuHistory();
}

void VuveZirWorkspaceController::disappear() {
    // Cleared first, so later signals no longer fill the bridge that is emptied here.
    appeared_ = false;
    bridge_.clear();
}

}  // namespace glyphmere
