#pragma once
#include <optional>

#include <gtkmm.h>

#include "library/browse/WorkspaceMode.hpp"
#include "ui/GlyphmereIconPreview.hpp"

namespace glyphmere {

class AppServices;

// The rows that move between Library, Spaces and Dizivadevu Vodazi. In a pop-out window
// it marks that window's workspace, elsewhere the main window's.
class WorkspaceSwitcher : public Gtk::Box {
public:
    WorkspaceSwitcher(AppServices& library, std::optional<WorkspaceMode> windowWorkspace);
    ~WorkspaceSwitcher() override;
    void choose(WorkspaceMode mode);
    WorkspaceMode current() const;
    Gtk::Button& row(WorkspaceMode mode) { return rows_[static_cast<int>(mode)]; }

private:
    void update();
    AppServices& library_;
    std::optional<WorkspaceMode> windowWorkspace_;
    Gtk::Button rows_[3];
    sigc::connection connection_;
};

// The sidebar: brand mark, product name and hide button above the switcher, in a
// fixed-width shell; while the shared preference hides it, a tab at the left edge
// brings it back.
class WorkspaceSidebar : public Gtk::Box {
public:
    WorkspaceSidebar(AppServices& library, std::optional<WorkspaceMode> windowWorkspace);
    ~WorkspaceSidebar() override;
    WorkspaceSwitcher& switcher() { return switcher_; }
    Gtk::Button& hideButton() { return hide_; }
    Gtk::Button& revealButton() { return reveal_; }
    bool showingSidebar() const { return revealer_.get_reveal_child(); }
    // Whether the slide has finished showing it.
    bool sidebarRevealed() const { return revealer_.get_child_revealed(); }
    // Whether the sidebar is faded out (it fades while it slides).
    bool sidebarFaded() const { return shell_.has_css_class("nest-sidebar-hidden"); }
    // The focus modes of the editors hide the reveal tab.
    void setRevealAllowed(bool allowed);
    // A workspace's own sidebar content, below the header and switcher.
    void setContent(Gtk::Widget& content);
    bool hovered() const { return hovered_; }
    static bool reduceMotion();

private:
    void update();
    void drawReveal(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    Gtk::Revealer revealer_;
    Gtk::Box shell_;
    Gtk::Box header_;
    Gtk::Box brand_;
    GlyphmereIconPreview mark_{30};
    Gtk::Label name_;
    Gtk::Button hide_;
    WorkspaceSwitcher switcher_;
    Gtk::Button reveal_;
    Gtk::DrawingArea revealShape_;
    bool revealAllowed_ = true;
    bool hovered_ = false;
    sigc::connection connection_;
};

}  // namespace glyphmere
