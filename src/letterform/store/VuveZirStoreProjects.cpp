// The project operations of the letterform store: each tries its change on a copy,
// validates it, publishes it and saves (restoring the previous document when a
// synchronous save fails) or schedules a debounced save.
#include <algorithm>

#include "letterform/document/VuveZirText.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace {

// Used twice in addGeneratedProject: once when the project itself is invalid, and once when adding
// it would make the whole document invalid.
constexpr const char* generatedInvalidMessage =
    "The generated Dizivadevu Vodazi project is invalid and was not saved.";
constexpr const char* importInvalidMessage = "The backup contains invalid Dizivadevu Vodazi project data.";
// Upper limit for project names, shared by renameProject and the import, which takes the room for
// its suffix out of this same limit.
constexpr std::size_t nameLimit = 200;
const std::string importedSuffix = " (imported)";

bool hasId(const std::vector<VuveZirProject>& projects, const std::string& id) {
    return std::any_of(projects.begin(), projects.end(), [&](const VuveZirProject& p) { return p.id == id; });
}

}  // namespace

// The iterator points into state_.projects, and end() means no such project. Callers that change
// something turn it into an index first, because the change is made on a copy of the state where
// the iterator has no meaning.
std::vector<VuveZirProject>::iterator VuveZirStore::findProject(const std::string& id) {
    return std::find_if(state_.projects.begin(), state_.projects.end(),
                        [&](const VuveZirProject& project) { return project.id == id; });
}

// With no selection recorded, the first project stands in, and an empty list gives nullopt. A
// recorded id that matches no project also gives nullopt; it does not fall back to the first one.
// The result is a copy, so editing it leaves the store unchanged.
std::optional<VuveZirProject> VuveZirStore::selectedProject() const {
    if (!state_.selectedProject) {
        if (state_.projects.empty()) return std::nullopt;
        return state_.projects.front();
    }
    for (const VuveZirProject& project : state_.projects) {
        if (project.id == *state_.selectedProject) return project;
    }
    return std::nullopt;
}

// Counting starts one past the number of projects and goes up until a name is free. With two
// projects, one of them called "Font experiment 3", n starts at 3, finds it taken and returns
// "Font experiment 4". Deleted projects are not consulted.
std::string VuveZirStore::nextProjectName() const {
    for (std::size_t n = state_.projects.size() + 1;; ++n) {
        std::string name = "Font experiment " + std::to_string(n);
        bool taken = std::any_of(state_.projects.begin(), state_.projects.end(),
                                 [&](const VuveZirProject& project) { return project.name == name; });
        if (!taken) return name;
    }
}

// Returns the new project's id, or nullopt when reading is blocked or the save fails. A name that
// is empty after trimming is replaced by the next free numbered one.
std::optional<std::string> VuveZirStore::addProject(const std::string& name) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return std::nullopt;
    }
    std::string trimmed = VuveZirText::trimmed(name);
    if (trimmed.empty()) trimmed = nextProjectName();
    VuveZirProject project = VuveZirProject::make(std::nullopt, trimmed);
    // Taken before the project is moved into the list, since the id is still needed for the
    // selection and the result.
    const std::string id = project.id;
    const VuveZirState previous = state_;
    VuveZirState changed = state_;
    changed.projects.push_back(std::move(project));
    changed.selectedProject = id;
    setState(std::move(changed));
    if (save()) return id;
    setState(previous);
    return std::nullopt;
}

// Unlike addProject, this returns before anything is written: the save is only scheduled, so there
// is no previous state to go back to here. The project may get another id on the way in, so
// callers must go on with the returned id and not the one they passed.
std::optional<std::string> VuveZirStore::addGeneratedProject(VuveZirProject project) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return std::nullopt;
    }
    if (!project.isValid()) {
        setError(generatedInvalidMessage);
        return std::nullopt;
    }
    // A deleted project's id is taken too: reusing it would make the document unsaveable.
    if (hasId(state_.projects, project.id) ||
        (state_.deletedProjects && hasId(*state_.deletedProjects, project.id))) {
        project.id = makeUuid();
    }
    const std::string id = project.id;
    VuveZirState changed = state_;
    changed.projects.push_back(std::move(project));
    changed.selectedProject = id;
    if (!changed.isValid()) {
        setError(generatedInvalidMessage);
        return std::nullopt;
    }
    setState(std::move(changed));
    scheduleSave(0.05);
    return id;
}

// Replaces a project only if the stored one still equals the caller's expected copy, so work based
// on an outdated copy cannot overwrite a later edit. A mismatch, a missing project or an invalid
// replacement returns false without setting an error.
bool VuveZirStore::replaceArtworkProject(const VuveZirProject& expected, const VuveZirProject& replacement) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return false;
    }
    if (expected.id != replacement.id || !replacement.isValid()) return false;
    auto stored = findProject(expected.id);
    if (stored == state_.projects.end() || !(*stored == expected)) return false;
    VuveZirState changed = state_;
    changed.projects[static_cast<std::size_t>(stored - state_.projects.begin())] = replacement;
    setState(std::move(changed));
    scheduleSave(0.05);
    return true;
}

// Moves the project to the deleted list instead of dropping it, so restoreProject can bring it
// back. The move and the new selection are published together and undone together if the save
// fails.
bool VuveZirStore::deleteProject(const std::string& id) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return false;
    }
    auto found = findProject(id);
    if (found == state_.projects.end()) return false;
    const auto index = static_cast<std::size_t>(found - state_.projects.begin());
    const VuveZirState previous = state_;
    VuveZirState changed = state_;
    VuveZirProject removed = changed.projects[index];
    changed.projects.erase(changed.projects.begin() + static_cast<std::ptrdiff_t>(index));
    // The deleted list is optional in the document and is created by the first deletion.
    if (!changed.deletedProjects) changed.deletedProjects = std::vector<VuveZirProject>{};
    changed.deletedProjects->push_back(removed);
    if (changed.selectedProject && *changed.selectedProject == id) {
        if (changed.projects.empty()) {
            changed.selectedProject.reset();
        } else {
            // The neighbour that slid into the gap is selected, or the new last project if the end
            // was removed. Deleting index 2 of 3 leaves two projects, and min(2, 1) selects index
            // 1.
            changed.selectedProject = changed.projects[std::min(index, changed.projects.size() - 1)].id;
        }
    }
    setState(std::move(changed));
    if (!save()) {
        setState(previous);
        return false;
    }
    setStatus("Deleted \u201C" + removed.name + "\u201D. Restore it from Deleted projects.");
    return true;
}

// The project comes back at the end of the list, not at its former position, and becomes the
// selected one.
bool VuveZirStore::restoreProject(const std::string& id) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return false;
    }
    if (!state_.deletedProjects) return false;
    auto& deleted = *state_.deletedProjects;
    auto found =
        std::find_if(deleted.begin(), deleted.end(), [&](const VuveZirProject& p) { return p.id == id; });
    if (found == deleted.end()) return false;
    const auto index = static_cast<std::ptrdiff_t>(found - deleted.begin());
    const VuveZirState previous = state_;
    VuveZirState changed = state_;
    VuveZirProject restored = (*changed.deletedProjects)[static_cast<std::size_t>(index)];
    changed.deletedProjects->erase(changed.deletedProjects->begin() + index);
    changed.projects.push_back(restored);
    changed.selectedProject = restored.id;
    setState(std::move(changed));
    if (!save()) {
        setState(previous);
        return false;
    }
    setStatus("Restored \u201C" + restored.name + "\u201D.");
    return true;
}

void VuveZirStore::selectProject(const std::string& id) {
    if (findProject(id) == state_.projects.end()) return;
    VuveZirState changed = state_;
    changed.selectedProject = id;
    setState(std::move(changed));
    scheduleSave(0.4);
}

// Runs the change on a copy, so an edit that leaves the project invalid sets an error and never
// reaches the state. With saveNow set, a failed save puts the previous state back.
void VuveZirStore::updateProject(const std::string& id, bool saveNow,
                                 const std::function<void(VuveZirProject&)>& change) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return;
    }
    auto found = findProject(id);
    if (found == state_.projects.end()) return;
    const auto index = static_cast<std::size_t>(found - state_.projects.begin());
    VuveZirProject copy = *found;
    change(copy);
    if (!copy.isValid()) {
        setError(invalidDataMessage);
        return;
    }
    const VuveZirState previous = state_;
    VuveZirState changed = state_;
    changed.projects[index] = std::move(copy);
    setState(std::move(changed));
    if (saveNow && !save()) setState(previous);
}

void VuveZirStore::renameProject(const std::string& id, const std::string& name) {
    // The cut comes before the blank test, so a name that has nothing but blanks within the limit
    // gets the default name too.
    std::string prefix = VuveZirText::prefix(name, nameLimit);
    std::string newName = VuveZirText::isBlank(prefix) ? std::string(VuveZirProject::defaultName) : prefix;
    updateProject(id, true, [&](VuveZirProject& project) { project.name = newName; });
}

void VuveZirStore::setGlyph(const VuveZirGlyph& glyph, const std::string& projectID, bool saveNow) {
    updateProject(projectID, saveNow, [&](VuveZirProject& project) {
        // Canonical comparison keeps one letter from being listed twice when it arrives in two
        // Unicode spellings, such as an accented letter as one code point or as letter plus
        // accent.
        bool listed = std::any_of(
            project.characters.begin(), project.characters.end(),
            [&](const std::string& c) { return VuveZirText::canonicallyEqual(c, glyph.character); });
        if (!listed) project.characters.push_back(glyph.character);
        project.glyphs[glyph.character] = glyph;
    });
}

// Builds the state an import would produce without touching the store. It is all or nothing: one
// invalid project, or an invalid combined document, yields nullopt.
std::optional<VuveZirState> VuveZirStore::stateByImportingProjects(
    const std::vector<VuveZirProject>& projects) const {
    if (readBlocked()) return std::nullopt;
    for (const VuveZirProject& project : projects) {
        if (!project.isValid()) return std::nullopt;
    }
    VuveZirState changed = state_;
    std::optional<std::string> firstCopy;
    for (const VuveZirProject& project : projects) {
        VuveZirProject copy = project;
        // A fresh id lets the same backup be imported twice, or next to its originals, without
        // clashing ids.
        copy.id = makeUuid();
        // The suffix is 11 characters long, so the name is cut to 200 - 11 = 189 first and the
        // result stays within the limit.
        copy.name =
            VuveZirText::prefix(project.name, std::max<std::size_t>(nameLimit - 11, 1)) + importedSuffix;
        if (!firstCopy) firstCopy = copy.id;
        changed.projects.push_back(std::move(copy));
    }
    // An existing selection is kept; the first imported copy is selected only when there was none.
    if (!changed.selectedProject) changed.selectedProject = firstCopy;
    if (!changed.isValid()) return std::nullopt;
    return changed;
}

bool VuveZirStore::importProjects(const std::vector<VuveZirProject>& projects) {
    if (readBlocked()) {
        refuseBecauseBlocked();
        return false;
    }
    std::optional<VuveZirState> imported = stateByImportingProjects(projects);
    if (!imported) {
        setError(importInvalidMessage);
        return false;
    }
    // Importing nothing counts as success and skips the save.
    if (projects.empty()) return true;
    const VuveZirState previous = state_;
    setState(std::move(*imported));
    if (!save()) {
        setState(previous);
        return false;
    }
    return true;
}

}  // namespace glyphmere
