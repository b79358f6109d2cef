#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace glyphmere {

class Library;

// The note of the Context tab: the draft the user types for one face, saved into the pro
// record's notes 0.65 s after the last edit, when the face changes and when the tab closes.
// A save that fails keeps the typed draft (never replaced by the stored text), shows the
// failure and is tried again at the next save; a face whose save failed shows its unsaved
// draft when it is loaded again. Main thread only.
class NoteEditor {
public:
    static constexpr std::chrono::milliseconds autosaveDelay{650};

    // Runs work once after a delay; the returned function cancels it (and may be called after
    // the work ran). The default uses the GLib main context.
    using Cancel = std::function<void()>;
    using Scheduler = std::function<Cancel(std::chrono::milliseconds, std::function<void()>)>;

    explicit NoteEditor(Library& library, Scheduler scheduler = {});
    ~NoteEditor();
    NoteEditor(const NoteEditor&) = delete;
    NoteEditor& operator=(const NoteEditor&) = delete;

    const std::string& draft() const { return draft_; }
    const std::string& faceName() const { return faceName_; }
    const std::string& status() const { return status_; }
    // The status is a failure (shown in red) rather than "Notes saved …".
    bool statusIsFailure() const { return !status_.empty() && !status_.starts_with("Notes saved"); }

    // The tab was shown, or shows another face: saves the draft of the face before, then
    // loads this face's note.
    void show(const std::string& postScriptName);
    // The user changed the text.
    void edit(std::string text);
    // The tab closes: saves at once.
    void close();
    // Saves the draft when it differs from the stored note; answers whether nothing is left
    // unsaved.
    bool save();

    // Runs after every change of draft or status (the view redraws).
    std::function<void()> onChange;

private:
    void load(const std::string& postScriptName);
    void scheduleAutosave();
    void changed();
    std::string stored(const std::string& name) const;

    Library& library_;
    Scheduler scheduler_;
    Cancel pending_;
    std::string draft_;
    std::string faceName_;
    std::string status_;
    // Drafts whose save failed, by face; retried with every save.
    std::map<std::string, std::string> unsaved_;
};

}  // namespace glyphmere
