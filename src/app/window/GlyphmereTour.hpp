#pragma once
#include <array>
#include <functional>

#include <gtkmm.h>

#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

// The onboarding tour: a welcome page and one page per workspace, 610 × 490. "Skip tour"
// (or Escape, through the sheet) calls dismiss; the last page's buttons call open.
class GlyphmereTour : public Gtk::Box {
public:
    GlyphmereTour(std::function<void()> dismiss, std::function<void(WorkspaceMode)> open);

    int index() const { return index_; }
    // What Return does: "Next", or "Browse fonts" on the last page.
    void activateDefault();
    void skip();
    // The width each page marker asks for.
    int markerWidth(int marker) const;

private:
    void show(int index);

    std::function<void()> dismiss_;
    std::function<void(WorkspaceMode)> open_;
    int index_ = 0;
    Gtk::Image symbol_;
    Gtk::Label label_;
    Gtk::Label title_;
    Gtk::Label body_;
    Gtk::Label hint_;
    std::array<Gtk::Box, 4> markers_;
    Gtk::Box actions_{Gtk::Orientation::HORIZONTAL, 7};
    Gtk::Button* back_ = nullptr;
    Gtk::Button* next_ = nullptr;
    Gtk::Button* browse_ = nullptr;
    Gtk::Button* spaces_ = nullptr;
    Gtk::Button* draw_ = nullptr;
};

}  // namespace glyphmere
