#pragma once
#include <memory>
#include <string>

#include <gtkmm.h>

#include "library/catalog/Face.hpp"

namespace glyphmere {

class Library;
class NoteEditor;

// The inspector's "Context" tab: the face's names, metrics, file, registration scope and
// scripts, and its note, saved automatically.
class FontContextView : public Gtk::ScrolledWindow {
public:
    FontContextView(const Face& face, Library& library);
    ~FontContextView() override;

    // Shows another face (the note of the previous one is saved first).
    void setFace(const Face& face);
    NoteEditor& notes() { return *notes_; }
    Gtk::TextView& noteEditor() { return editor_; }
    const Gtk::Label& noteStatus() const { return status_; }
    // The label texts shown, top to bottom (for the checks).
    std::string shownText() const;

private:
    void rebuild();
    void showNote();

    Face face_;
    Library& library_;
    std::unique_ptr<NoteEditor> notes_;
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 14};
    Gtk::Box facts_{Gtk::Orientation::VERTICAL, 14};
    Gtk::TextView editor_;
    Gtk::Frame editorFrame_;
    Gtk::Label status_;
    bool showingNote_ = false;
};

}  // namespace glyphmere
