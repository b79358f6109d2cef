/*
 * Builds one workspace's pane for the mode it is given: a sidebar beside a body, and a toolbar
 * with a tear-off grip and a View menu. With a library, the body holds the Spaces or letterform
 * editor view, which receives the toolbar; without one it holds a plain drop-and-notes view. The
 * menu acts through the "editor" action group, whose letterform toggles write to the session that
 * WorkspaceWindows hands out. The session's change signal then brings the action states and the
 * sidebar's visibility into line. Sidebar menu commands arrive as hub notifications and are
 * answered while the host's mode is the active workspace.
 */
#include "app/window/EditorHost.hpp"

#include "app/shell/AppServices.hpp"
#include "app/shell/LibraryHandoffCatalog.hpp"
#include "app/shell/LibraryStudioEditorLibrary.hpp"
#include "app/shell/LibraryStudioViews.hpp"
#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/VuveZirDesignSheetSetup.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "letterform/views/VuveZirArtworkImportSheet.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "spaces/views/StudioDesktopPanels.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioView.hpp"
#include "ui/Appearance.hpp"
#include "ui/FontDragContent.hpp"

namespace glyphmere {

// The grip measures the drag against the bounds of its window and calls onDetach once the pointer
// is outside them. It knows nothing of workspaces: whoever creates it sets onDetach, and until
// then a drag has no effect.
TearOffGrip::TearOffGrip() {
    set_content_width(20);
    set_content_height(28);
    set_cursor("grab");
    set_draw_func(sigc::mem_fun(*this, &TearOffGrip::draw));
    auto drag = Gtk::GestureDrag::create();
    drag->signal_drag_begin().connect([this](double x, double y) {
        // The update signal reports offsets from the press, not positions, so the press point is
        // kept to add them to.
        startX_ = x;
        startY_ = y;
    });
    drag->signal_drag_update().connect([this](double dx, double dy) {
        // The root is looked up at each update, because the widget may have moved to another
        // window since it was built.
        auto* window = dynamic_cast<Gtk::Window*>(get_root());
        if (window == nullptr || !onDetach) return;
        double x = 0, y = 0;
        // The point is relative to the grip; the window's size can only be compared after
        // translating it into the window's coordinates. When that is impossible, the update is
        // ignored.
        if (!translate_coordinates(*window, startX_ + dx, startY_ + dy, x, y)) return;
        // The edge itself still counts as inside: in a window 800 wide, x = 800 does nothing and x
        // = 801 detaches. The test runs at each update, not once per drag, so the handler has to
        // accept being called again while the pointer stays outside.
        if (x < 0 || y < 0 || x > window->get_width() || y > window->get_height()) onDetach();
    });
    add_controller(drag);
}

void TearOffGrip::draw(const Cairo::RefPtr<Cairo::Context>& cr, int, int height) {
    const Gdk::RGBA color = get_style_context()->get_color();
    cr->set_source_rgba(color.get_red(), color.get_green(), color.get_blue(), 0.55);
    // Two columns of three dots, placed from the bottom edge.
    for (double x : {9.0, 15.0}) {
        for (double y : {6.0, 12.0, 18.0}) {
            // With the requested height of 28 the centres lie at y = 21, 15 and 9, in columns x =
            // 10 and 16. The added 1 is the radius, which makes 9 and 15 the left edges of the
            // dots. A taller grip keeps the dots at the bottom.
            cr->arc(x + 1, height - (y + 1), 1, 0, 2 * M_PI);
            cr->fill();
        }
    }
}

// The order matters: the toolbar and the menu are complete before an editor view receives the
// toolbar, and updateReveal runs last, when the sidebar has its content.
EditorHost::EditorHost(WorkspaceWindows& windows, WorkspaceMode mode)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0),
      windows_(windows),
      mode_(mode),
      sidebar_(windows.library(), mode),
      body_(Gtk::Orientation::VERTICAL, 0),
      toolbar_(Gtk::Orientation::HORIZONTAL, 8),
      editor_(Gtk::Orientation::VERTICAL, 12) {
    add_css_class("nest-canvas");
    add_css_class("nest-tinted");
    set_hexpand(true);
    set_vexpand(true);

    grip_.set_tooltip_text("Drag outside this window to pop out " + std::string(rawName(mode)));
    grip_.onDetach = [this] { windows_.detach(mode_); };
    toolbar_.set_valign(Gtk::Align::CENTER);
    toolbar_.set_margin(6);
    toolbar_.append(grip_);

    actions_ = Gio::SimpleActionGroup::create();
    actions_->add_action("open-browser", [this] { windows_.openBrowser("All Fonts"); });
    // One action serves both directions and decides when it is activated, with the same detached()
    // test that rebuildMenu uses for the item's title.
    actions_->add_action("pop-out", [this] {
        if (windows_.detached().contains(mode_)) {
            windows_.dock(mode_);
        } else {
            windows_.detach(mode_);
        }
    });
    if (mode == WorkspaceMode::vuveZir) {
        auto& session = windows_.vuveZirSession();
        // The handler replaces the default toggling, so activating the action changes only the
        // session. The check mark follows when the session's change signal sets the state below; a
        // change made elsewhere in the session reaches the menu the same way.
        focusEditor_ = actions_->add_action_bool(
            "focus-editor",
            [this] {
                // The menu closes first: the layout under it changes, and its button moves.
                view_.popdown();
                auto& session = windows_.vuveZirSession();
                session.setFocusEditor(!session.focusEditor());
            },
            session.focusEditor());
        showCharacters_ = actions_->add_action_bool(
            "show-characters",
            [this] {
                auto& session = windows_.vuveZirSession();
                session.setShowCharacters(!session.showCharacters());
            },
            session.showCharacters());
        showMetrics_ = actions_->add_action_bool(
            "show-metrics",
            [this] {
                auto& session = windows_.vuveZirSession();
                session.setCompactMetricsExpanded(!session.compactMetricsExpanded());
            },
            session.compactMetricsExpanded());
        connections_.push_back(session.changed().connect([this](VuveZirEditorSession::Field field) {
            const auto& session = windows_.vuveZirSession();
            if (field == VuveZirEditorSession::Field::focusEditor) {
                focusEditor_->set_state(Glib::Variant<bool>::create(session.focusEditor()));
                // Showing characters is a choice within editor focus, so its item is enabled only
                // while the focus is on.
                showCharacters_->set_enabled(session.focusEditor());
            } else if (field == VuveZirEditorSession::Field::showCharacters) {
                showCharacters_->set_state(Glib::Variant<bool>::create(session.showCharacters()));
            } else if (field == VuveZirEditorSession::Field::compactMetricsExpanded) {
                showMetrics_->set_state(Glib::Variant<bool>::create(session.compactMetricsExpanded()));
            }
        }));
        // The signal reports later changes only, so the initial enablement is set by hand.
        showCharacters_->set_enabled(session.focusEditor());
    }
    // The group's name is the prefix in the menu's action names, such as "editor.pop-out";
    // renaming one without the other leaves the items disabled.
    insert_action_group("editor", actions_);
    menu_ = Gio::Menu::create();
    view_.set_label("View");
    view_.set_has_frame(false);
    view_.set_tooltip_text("Editor layout, font browser and window options");
    gtk_accessible_update_property(GTK_ACCESSIBLE(view_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Workspace view", -1);
    // The button keeps this one model for good; rebuildMenu empties and refills it instead of
    // making a new one.
    view_.set_menu_model(menu_);
    toolbar_.append(view_);
    toolbar_.set_name("workspace-editor-controls");
    rebuildMenu();
    connections_.push_back(windows_.signalDetachedChanged().connect([this] { rebuildMenu(); }));
    append(sidebar_);
    body_.set_hexpand(true);
    body_.set_vexpand(true);
    append(body_);

    if (Library* library = windows_.library().library()) {
        if (mode == WorkspaceMode::spaces) {
            StudioDesktopPanels::install();
            // The view receives this adapter, and the audit and views adapters below, as plain
            // pointers, so this host owns them and must keep them while studio_ uses them.
            studioEditor_ = std::make_unique<LibraryStudioEditorLibrary>(*library);
            // "Create" of the new-space prompt starts from the shortlist's shown faces.
            StudioShortlist shortlist{
                [library] {
                    std::vector<std::string> faces;
                    for (const Family& family : library->compared())
                        faces.push_back(library->chosenFace(family).name);
                    return faces;
                },
                [library](const std::vector<std::string>& fonts, const std::string& source,
                          const std::optional<std::string>& spaceID) {
                    library->pairSelection(fonts, source, spaceID);
                }};
            studio_ = std::make_unique<StudioView>(
                library->studio(), studioEditor_.get(), std::move(shortlist),
                StudioBinding<bool>{
                    [] { return WorkspaceSidebarPreference::collapsed(Defaults::standard()); },
                    [](bool collapsed) {
                        WorkspaceSidebarPreference::setCollapsed(collapsed, Defaults::standard());
                    }},
                StudioBinding<bool>{[this] { return focusCanvas_; },
                                    [this](bool focus) { setFocusCanvas(focus); }},
                toolbar_);
            // The board editor's menu commands act while Spaces is the active workspace.
            studio_->setSpacesActive([] {
                AppDelegate* delegate = AppDelegate::shared();
                return delegate != nullptr && delegate->activeWorkspace() == WorkspaceMode::spaces;
            });
            studio_->setTransferLibrary(
                [library] { return handoffCatalog(library->families()); },
                [library](const std::string& message) { library->setMessage(message); });
            webFontAudit_ = std::make_unique<LibraryWebFontAuditLibrary>(*library);
            studio_->setWebFontAuditLibrary(webFontAudit_.get());
            studioViews_ = std::make_unique<LibraryStudioViews>(*library);
            studio_->setLibraryViews(studioViews_.get());
            sidebar_.setContent(studio_->navigation());
            // A click on the sidebar's blank space leaves an inspector field, as a click on the
            // board beside the canvases does.
            StudioInspectorStyle::releaseFieldOnBlankPress(sidebar_);
            body_.append(*studio_);
        } else {
            Defaults& defaults = Defaults::standard();
            installVuveZirDesignSheet();
            // The factories are shared by the whole process, so a sheet already installed is left
            // in place when another host is built.
            if (!VuveZirSheetFactories::shared().artworkImport)
                VuveZirArtworkImportSheet::install({&defaults,
                                                    [] {
                                                        // The delegate and its appearance are read when the
                                                        // sheet asks, not now; while either is absent,
                                                        // default accessibility settings are used.
                                                        AppDelegate* delegate = AppDelegate::shared();
                                                        return delegate && delegate->appearance()
                                                                   ? delegate->appearance()->accessibility()
                                                                   : NestAccessibility{};
                                                    },
                                                    {}});
            vuveZir_ = std::make_unique<VuveZirView>(
                library->vuveZir(), windows_.vuveZirSession(), toolbar_,
                [&defaults] { return WorkspaceSidebarPreference::collapsed(defaults); },
                [library] { return library->families().size(); }, defaults);
            body_.append(*vuveZir_);
            sidebar_.setContent(vuveZir_->projectSidebar());
            connections_.push_back(defaults.signalChanged().connect([this](const std::string& key) {
                if (key == WorkspaceSidebarPreference::key) vuveZir_->refresh();
            }));
            connections_.push_back(
                windows_.library().signalChanged().connect([this] { vuveZir_->refresh(); }));
        }
    } else {
        // Here the host places the toolbar itself, because no editor view was given it.
        body_.append(toolbar_);
        // A plain view that accepts dropped fonts and keeps its own text.
        title_.set_text(std::string(rawName(mode)));
        title_.add_css_class("title-1");
        title_.add_css_class("nest-accent");
        dropLabel_.set_text("Drop a font here.");
        dropLabel_.add_css_class("dim-label");
        notes_.set_placeholder_text("Notes");
        notes_.set_max_width_chars(40);
        notes_.set_halign(Gtk::Align::CENTER);
        editor_.set_valign(Gtk::Align::CENTER);
        editor_.set_vexpand(true);
        editor_.append(title_);
        editor_.append(dropLabel_);
        editor_.append(notes_);
        editor_.add_controller(FontDragContent::dropTarget([this](const std::string& name) {
            droppedFont_ = name;
            dropLabel_.set_text("Font: " + name);
            return true;
        }));
        body_.append(editor_);
    }
    // This connection is separate from the menu's above: that one updates the action states, this
    // one the sidebar.
    if (mode == WorkspaceMode::vuveZir)
        connections_.push_back(
            windows_.vuveZirSession().changed().connect([this](VuveZirEditorSession::Field field) {
                if (field == VuveZirEditorSession::Field::focusEditor) updateReveal();
            }));
    updateReveal();
    menuObservation_ = NotificationHub::shared().observe(
        "GlyphmereMenu", [this](const Notification& note) { menuCommand(note); });
}

// Hosts of both workspaces hear the notification, so each one first compares the active workspace
// with its own mode; otherwise one command would toggle the shared preference twice. A note whose
// object isn't a std::string gives a null pointer and is ignored.
void EditorHost::menuCommand(const Notification& note) {
    AppDelegate* delegate = AppDelegate::shared();
    if (delegate == nullptr || delegate->activeWorkspace() != mode_) return;
    const auto* command = std::any_cast<std::string>(&note.object);
    if (command == nullptr || *command != "toggleSidebar") return;
    // In canvas focus the command ends the focus instead of showing the sidebar.
    if (mode_ == WorkspaceMode::spaces && focusCanvas_) {
        NotificationHub::shared().post("GlyphmereCanvasFocus");
        return;
    }
    Defaults& defaults = Defaults::standard();
    WorkspaceSidebarPreference::setCollapsed(!WorkspaceSidebarPreference::collapsed(defaults), defaults);
}

// Setting the current value again returns early and notifies nobody. The field changes before
// syncFocus because the view reads it back through its binding. studio_ is still null while the
// StudioView is being constructed, hence the check.
void EditorHost::setFocusCanvas(bool focus) {
    if (focusCanvas_ == focus) return;
    focusCanvas_ = focus;
    if (studio_) studio_->syncFocus();
    updateReveal();
}

// Derives everything from the current focus state, so it can be called at any time and repeatedly.
// For example, with focusEditor on in the letterform workspace, the reveal tab is disallowed and
// the sidebar hidden; turning it off reverses both.
void EditorHost::updateReveal() {
    // The focus modes hide the sidebar's reveal tab.
    const bool focusMode =
        focusCanvas_ || (mode_ == WorkspaceMode::vuveZir && windows_.vuveZirSession().focusEditor());
    sidebar_.setRevealAllowed(!focusMode);
    // Focus on the letterform editor hides its sidebar with the project list; canvas focus
    // hides the Spaces sidebar with its navigation column.
    if (mode_ == WorkspaceMode::vuveZir) sidebar_.set_visible(!windows_.vuveZirSession().focusEditor());
    if (mode_ == WorkspaceMode::spaces) sidebar_.set_visible(!focusCanvas_);
}

// The connected lambdas hold a plain this, and their signals belong to objects that can outlive
// the host. Without disconnecting, a later change would call into a destroyed host.
EditorHost::~EditorHost() {
    for (auto& connection : connections_) connection.disconnect();
}

void EditorHost::rebuildMenu() {
    // Without emptying the model first, each detach or dock would add the sections once more.
    menu_->remove_all();
    if (mode_ == WorkspaceMode::vuveZir) {
        auto toggles = Gio::Menu::create();
        toggles->append("Focus editor", "editor.focus-editor");
        toggles->append("Show characters", "editor.show-characters");
        toggles->append("Show metrics & spacing", "editor.show-metrics");
        menu_->append_section(toggles);
    }
    auto window = Gio::Menu::create();
    window->append("Open font browser…", "editor.open-browser");
    window->append(windows_.detached().contains(mode_) ? "Dock window" : "Pop out editor", "editor.pop-out");
    menu_->append_section(window);
}

}  // namespace glyphmere
