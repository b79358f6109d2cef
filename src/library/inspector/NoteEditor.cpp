/*
 * Moves a face's note between a draft in memory and the library's pro record. Typing or loading a
 * face restarts one delayed save, while changing face or closing saves at once. All these paths
 * end in save(), which also retries the drafts kept from failed saves.
 */
#include "library/inspector/NoteEditor.hpp"

#include <memory>

#include "library/Library.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere {

namespace {

NoteEditor::Cancel mainContextTimeout(std::chrono::milliseconds delay, std::function<void()> work) {
    // The work and its cancel function share this id. It is zeroed before the work runs, so a late
    // cancel does nothing.
    auto id = std::make_shared<unsigned>(0);
    *id = MainContext::postDelayed(delay, [id, work = std::move(work)] {
        *id = 0;
        work();
    });
    return [id] {
        if (*id != 0) MainContext::cancel(*id);
        *id = 0;
    };
}

}  // namespace

NoteEditor::NoteEditor(Library& library, Scheduler scheduler)
    : library_(library), scheduler_(scheduler ? std::move(scheduler) : Scheduler(mainContextTimeout)) {}

NoteEditor::~NoteEditor() {
    // The scheduled work holds `this`, so it must not outlive the editor. The draft is not written
    // here; close() does that.
    if (pending_) pending_();
}

std::string NoteEditor::stored(const std::string& name) const {
    auto found = library_.pro().notes.find(name);
    return found == library_.pro().notes.end() ? std::string() : found->second;
}

void NoteEditor::changed() {
    if (onChange) onChange();
}

void NoteEditor::show(const std::string& postScriptName) {
    // Must come before load(), which overwrites both the face name and the draft that save()
    // reads.
    if (!faceName_.empty()) save();
    load(postScriptName);
}

void NoteEditor::load(const std::string& postScriptName) {
    faceName_ = postScriptName;
    auto unsaved = unsaved_.find(postScriptName);
    draft_ = unsaved == unsaved_.end() ? stored(postScriptName) : unsaved->second;
    // A failure of another face's note stays in view until a save replaces it.
    if (unsaved_.empty()) status_.clear();
    scheduleAutosave();
    changed();
}

void NoteEditor::edit(std::string text) {
    if (text == draft_) return;
    draft_ = std::move(text);
    // Typing makes a success message stale, but a failure message stays until a save succeeds or
    // fails anew.
    if (status_.starts_with("Notes saved")) status_.clear();
    scheduleAutosave();
    changed();
}

void NoteEditor::close() {
    if (pending_) pending_();
    pending_ = nullptr;
    save();
}

void NoteEditor::scheduleAutosave() {
    if (pending_) pending_();
    pending_ = scheduler_(autosaveDelay, [this] {
        pending_ = nullptr;
        save();
    });
}

bool NoteEditor::save() {
    // Starts from the failed drafts, then lets the current draft replace its face's older one. If
    // A failed earlier and B is now edited, both go into one update; if B is back to its stored
    // text, only A does.
    std::map<std::string, std::string> writes = unsaved_;
    if (!faceName_.empty()) {
        if (draft_ != stored(faceName_))
            writes[faceName_] = draft_;
        else
            writes.erase(faceName_);
    }
    // Drafts that now equal the stored note need no write.
    for (auto it = writes.begin(); it != writes.end();)
        it = it->second == stored(it->first) ? writes.erase(it) : std::next(it);
    if (writes.empty()) {
        unsaved_.clear();
        return true;
    }
    const bool saved = library_.updatePro([&](ProState& pro) {
        // A cleared note is stored as an empty string, not removed; stored() reads both cases
        // alike.
        for (const auto& [name, text] : writes) pro.notes[name] = text;
    });
    if (saved) {
        unsaved_.clear();
        // The shown face may have had nothing to write, in which case the first retried face in
        // name order is named. The early return above ensures there is one.
        status_ = "Notes saved for " + (writes.contains(faceName_) ? faceName_ : writes.begin()->first) +
                  " in Library.";
    } else {
        unsaved_ = writes;
        status_ = "Notes were not saved. Your text is kept and will be saved with the next change. " +
                  library_.message();
    }
    changed();
    return saved;
}

}  // namespace glyphmere
