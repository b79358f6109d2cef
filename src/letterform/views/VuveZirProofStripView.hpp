#pragma once
#include <string>

#include <gtkmm.h>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/views/VuveZirPreviewCanvas.hpp"

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The proof strip: the "Word proof" header with its hint and collapse button, the proof
// text field bound to the project's stored text and the preview of that text in the
// project's glyphs, on a rounded panel.
class VuveZirProofStripView : public Gtk::Box {
public:
    explicit VuveZirProofStripView(VuveZirWorkspaceRoot& root);

    void sync(const VuveZirProject& project);

    Gtk::Label& hint() { return hint_; }
    Gtk::Button& toggle() { return toggle_; }
    Gtk::Entry& field() { return field_; }
    VuveZirPreviewCanvas& canvas() { return canvas_; }

private:
    VuveZirWorkspaceRoot& root_;
    std::string projectID_;
    Gtk::Box header_;
    Gtk::Label title_, hint_;
    Gtk::Button toggle_;
    Gtk::Entry field_;
    Gtk::Box frame_;
    VuveZirPreviewCanvas canvas_;
    bool updating_ = false;
};

}  // namespace glyphmere
