/*
 * Fills the glyph workspace window area with one of two pages, the workspace for a selected
 * project or an empty-state column, and drives the sheets, alerts, file panels and shortcut keys
 * around them. State lives in the store and in root_: widgets and callbacks change it there, and
 * the signals of both lead back into sync or syncPresentation, which bring the widgets in line. A
 * sheet or alert is therefore opened by setting a flag or request on root_, and closed by clearing
 * it. Mapping starts the key monitor and the root's on-screen work, and unmapping ends both. The
 * destructor cuts the signal connections before it hides any window, so no sync runs on a half
 * torn-down view.
 */
#include "letterform/views/VuveZirView.hpp"

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirExamplesView.hpp"
#include "letterform/views/VuveZirMetricsViews.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/views/VuveZirSmoothingView.hpp"
#include "letterform/views/VuveZirStarterAssistView.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceLayout.hpp"
#include "platform/Defaults.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/FileManagerReveal.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

// The kinds that syncPresentation turns into windows, in the order it visits them. A kind listed
// here also needs a case in buildSheet, since the default there returns nullptr and the request is
// dropped.
constexpr VuveZirPresentation sheetKinds[] = {
    VuveZirPresentation::metricsGuide, VuveZirPresentation::artworkImporter,
    VuveZirPresentation::fontDesign,   VuveZirPresentation::smoothing,
    VuveZirPresentation::examples,     VuveZirPresentation::starterAssist};

// The flag is static so that all views share it rather than each starting with its own.
void installVuveZirStyle() {
    static bool installed = false;
    installStyleSheet(installed,
                      ".vuve-zir-project-name { font-size: 16.5pt; font-weight: 600; min-height: 30px; }\n"
                      ".vuve-zir-project-row { border-radius: 9px; padding: 0; }\n"
                      ".vuve-zir-project-selected { background-color: alpha(currentColor, 0.08); }\n"
                      ".vuve-zir-error { color: #e66100; }\n"
                      ".vuve-zir-glyph-character { font-size: 72pt; }\n"
                      ".vuve-zir-proof-frame { border-radius: 12px; background-color: @theme_base_color; "
                      "box-shadow: inset 0 0 0 1px alpha(currentColor, 0.1); }\n");
}

// Gives the UTF-8 text of a key, or nullopt for keys without a character, such as the arrows. For
// example the keyval of "é" becomes U+00E9, which is returned as a two-byte string.
std::optional<std::string> keyText(guint keyval) {
    const gunichar character = gdk_keyval_to_unicode(keyval);
    if (character == 0) return std::nullopt;
    return Glib::ustring(1, character).raw();
}

// Focus inside a Gtk::Entry rests on its inner GtkText, not on the entry, so testing for GtkText
// covers entries as well. Null, meaning no focus, counts as not text.
bool isText(Gtk::Widget* widget) {
    return widget != nullptr && (GTK_IS_TEXT(widget->gobj()) || GTK_IS_TEXT_VIEW(widget->gobj()));
}

}  // namespace

// The store, the session and the toolbar widget are held by reference, so they must outlive the
// view. sidebarCollapsed is copied because both the view and the workspace need it, while
// familyCount goes to the sidebar alone.
VuveZirView::VuveZirView(VuveZirStore& store, VuveZirEditorSession& session, Gtk::Widget& editorToolbar,
                         std::function<bool()> sidebarCollapsed, std::function<std::size_t()> familyCount,
                         Defaults& defaults)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      store_(store),
      session_(session),
      toolbar_(editorToolbar),
      sidebarCollapsed_(sidebarCollapsed),
      root_(store, session, defaults, VuveZirEditMenuBridge::shared()),
      sidebar_(root_, std::move(familyCount)),
      workspace_(root_, sidebarCollapsed),
      emptyColumn_(Gtk::Orientation::VERTICAL, 0),
      emptyToolbar_(Gtk::Orientation::HORIZONTAL, 0),
      empty_(Gtk::Orientation::VERTICAL, 14),
      emptyButtons_(Gtk::Orientation::HORIZONTAL, 10) {
    installVuveZirStyle();
    // These calls have to stay ahead of the two sync calls below, and ahead of the first request
    // for a sheet: buildSheet presents nothing for a kind whose factory is empty.
    VuveZirMetricsGuideSheet::install();
    VuveZirSmoothingView::install();
    VuveZirExamplesView::install();
    VuveZirStarterAssistView::install();
    // The sidebar and the workspace were built before their entries had sheets to open.
    sidebar_.sync();
    workspace_.sync();
    set_name("vuve-zir-workspace");
    set_hexpand(true);
    set_vexpand(true);
    // Both pages stay children of this box for its whole life; sync shows one and hides the other.
    append(workspace_);

    emptyToolbar_.set_halign(Gtk::Align::END);
    emptyToolbar_.set_margin(8);
    emptyColumn_.append(emptyToolbar_);
    empty_.set_name("vuve-zir-empty-state");
    empty_.set_valign(Gtk::Align::CENTER);
    empty_.set_halign(Gtk::Align::CENTER);
    empty_.set_vexpand(true);
    emptyIcon_.set_from_icon_name("document-edit-symbolic");
    emptyIcon_.set_pixel_size(42);
    emptyIcon_.add_css_class("dim-label");
    emptyTitle_.add_css_class("title-2");
    emptyText_.set_wrap(true);
    emptyText_.set_justify(Gtk::Justification::CENTER);
    emptyText_.set_max_width_chars(64);
    import_.set_name("vuve-zir-empty-import");
    auto* importContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* importIcon = Gtk::make_managed<Gtk::Image>();
    importIcon->set_from_icon_name("scanner-symbolic");
    importContent->append(*importIcon);
    auto* importLabel = Gtk::make_managed<Gtk::Label>("Import artwork");
    importContent->append(*importLabel);
    import_.set_child(*importContent);
    // The button has a box as its child instead of a plain label, so its accessible name is tied
    // to the label inside that box.
    NestAccessible::labelledBy(import_, *importLabel);
    // Sets the flag instead of building a window here, so that syncPresentation remains the one
    // place where sheets are created and released.
    import_.signal_clicked().connect(
        [this] { root_.setPresented(VuveZirPresentation::artworkImporter, true); });
    blank_.set_label("Blank project");
    blank_.set_name("vuve-zir-empty-blank");
    blank_.signal_clicked().connect([this] { store_.addProject(""); });
    emptyButtons_.set_halign(Gtk::Align::CENTER);
    emptyButtons_.append(import_);
    emptyButtons_.append(blank_);
    empty_.append(emptyIcon_);
    empty_.append(emptyTitle_);
    empty_.append(emptyText_);
    empty_.append(emptyButtons_);
    emptyColumn_.append(empty_);
    emptyColumn_.set_vexpand(true);
    append(emptyColumn_);

    // These are kept because the store outlives the view: a connection left behind would call into
    // a destroyed object.
    connections_.push_back(store_.signalState().connect([this] { sync(); }));
    connections_.push_back(store_.signalError().connect([this] { sync(); }));
    connections_.push_back(root_.changed().connect([this] { syncPresentation(); }));
    // Exports reach the file chooser through these functions, which capture this view. The
    // destructor replaces them with an empty set for that reason.
    root_.exports().setPanels(
        {[this](const VuveZirExportPanel& panel, VuveZirExportPanels::Reply reply) {
             runPanel(panel, std::move(reply));
         },
         [](const std::filesystem::path& item) { FileManagerReveal::revealInFileManager(item); }});
    // The Edit menu follows the glyph history while the workspace is on screen; the keys
    // are caught in the window it is in.
    signal_map().connect([this] {
        // This runs on every map, not once, because the view can be hidden and shown again or
        // moved to another window. The window is looked up here since the constructor may run
        // before there is one.
        root_.appear();
        installMonitor();
        sync();
    });
    // Undoes the map handler in reverse order, so keys stop arriving before the root is told that
    // it left the screen.
    signal_unmap().connect([this] {
        removeMonitor();
        root_.disappear();
    });
    // No signal has fired yet, so this first call picks the page and puts the toolbar into its
    // slot.
    sync();
}

// The connections go first because hiding a sheet runs its visibility handler, which calls
// setPresented on root_. The members are still alive at that point, but syncPresentation must no
// longer answer.
VuveZirView::~VuveZirView() {
    for (auto& connection : connections_) connection.disconnect();
    removeMonitor();
    for (auto& sheet : sheets_) {
        if (sheet) sheet->set_visible(false);
    }
    if (clearAlert_) clearAlert_->set_visible(false);
    if (deleteAlert_) deleteAlert_->set_visible(false);
    if (exportAlert_) exportAlert_->set_visible(false);
    root_.exports().setPanels({});
}

// Does more than sync, which covers just this widget's own pages and toolbar; the sidebar and the
// workspace have to be brought up to date separately.
void VuveZirView::refresh() {
    sync();
    sidebar_.sync();
    workspace_.sync();
}

// Derives everything from the store and keeps no state of its own, so it can be repeated at any
// time, with or without a change.
void VuveZirView::sync() {
    const auto project = store_.selectedProject();
    workspace_.set_visible(project.has_value());
    emptyColumn_.set_visible(!project.has_value());
    // There is one toolbar widget for both pages, so it moves to whichever page is showing.
    Gtk::Box& place = project ? workspace_.toolbarSlot() : emptyToolbar_;
    // A GTK widget has a single parent and must leave the old box before it is appended to the new
    // one. When the slot is already right nothing happens, so repeated syncs do not disturb the
    // toolbar. If the parent is not a Gtk::Box, the toolbar stays where it is.
    if (toolbar_.get_parent() != &place) {
        if (auto* box = dynamic_cast<Gtk::Box*>(toolbar_.get_parent())) box->remove(toolbar_);
        if (toolbar_.get_parent() == nullptr) place.append(toolbar_);
    }
    const bool blocked = store_.readBlocked();
    const bool loading = store_.loading();
    // Loading takes precedence over a blocked read for the title, and hides the explanatory text
    // below it.
    emptyTitle_.set_text(loading ? VuveZirWorkspaceLayout::loadingStateTitle
                                 : VuveZirWorkspaceLayout::emptyStateTitle(blocked));
    emptyText_.set_text(VuveZirWorkspaceLayout::emptyStateText(store_.error()));
    emptyText_.set_visible(!loading);
    // Both classes are set in each branch, so exactly one of them remains whichever state came
    // before.
    if (store_.error().empty()) {
        emptyText_.remove_css_class("vuve-zir-error");
        emptyText_.add_css_class("dim-label");
    } else {
        emptyText_.add_css_class("vuve-zir-error");
        emptyText_.remove_css_class("dim-label");
    }
    // While reading is blocked neither way of starting a project is offered.
    emptyButtons_.set_visible(!blocked);
    // Without an importer factory the button would only raise a flag that syncPresentation clears
    // again.
    import_.set_visible(static_cast<bool>(VuveZirSheetFactories::shared().artworkImport));
}

// Null while the view is in no window, and callers have to handle that. The const_cast selects the
// non-const get_root, which is needed to return a mutable window.
Gtk::Window* VuveZirView::parentWindow() const {
    return dynamic_cast<Gtk::Window*>(const_cast<VuveZirView*>(this)->get_root());
}

// A window that is held but already hidden counts as absent.
Gtk::Window* VuveZirView::sheet(VuveZirPresentation which) const {
    const auto& window = sheets_[static_cast<std::size_t>(which)];
    return window && window->get_visible() ? window.get() : nullptr;
}

// Builds the window for one kind from its factory and wires its result back to root_. A nullptr
// means there is nothing to present, and the caller then clears the flag. The begin calls come
// after the guards, so a kind turned down by a guard starts no edit.
std::unique_ptr<Gtk::Window> VuveZirView::buildSheet(VuveZirPresentation which) {
    const auto& factories = VuveZirSheetFactories::shared();
    const auto project = store_.selectedProject();
    const std::string character = session_.selectedCharacter();
    switch (which) {
        case VuveZirPresentation::metricsGuide: {
            if (!factories.metricsGuide) return nullptr;
            // Stands in when there is no project, or when the project has no entry for the
            // selected character, so the guide still has a glyph to show.
            VuveZirGlyph glyph = VuveZirWorkspaceController::emptyGlyph(character);
            if (project) {
                if (auto found = project->glyphs.find(character); found != project->glyphs.end())
                    glyph = found->second;
            }
            return factories.metricsGuide(project ? project->metrics : VuveZirMetrics{}, glyph);
        }
        case VuveZirPresentation::artworkImporter:
            if (!factories.artworkImport) return nullptr;
            // The project is passed on as an optional, so importing also works from the empty
            // page, where none is selected.
            return factories.artworkImport(
                project, character,
                [this](const VuveZirProject& result, const std::optional<VuveZirProject>& existing) {
                    return root_.importArtwork(result, existing);
                });
        case VuveZirPresentation::fontDesign:
            if (!factories.design || !project) return nullptr;
            root_.beginDesign(*project);
            return factories.design(
                *project, character,
                [this](const VuveZirProject& edited, const std::optional<std::string>& shown) {
                    return root_.applyDesign(edited, shown);
                });
        case VuveZirPresentation::smoothing: {
            if (!factories.smoothing || !project) return nullptr;
            auto found = project->glyphs.find(character);
            // Smoothing needs an existing glyph, so a character without an entry opens no sheet,
            // unlike the metrics guide.
            if (found == project->glyphs.end()) return nullptr;
            root_.beginSmoothing(project->id);
            return factories.smoothing(found->second, project->metrics,
                                       [this](const VuveZirGlyph& glyph) { root_.applySmoothing(glyph); });
        }
        case VuveZirPresentation::examples:
            if (!factories.examples) return nullptr;
            return factories.examples([this](const VuveZirProject& example) { root_.openExample(example); });
        case VuveZirPresentation::starterAssist:
            // The suggestions come back like a "Font design" result: one step of the history.
            if (!factories.starterAssist || !project) return nullptr;
            root_.beginDesign(*project);
            // This callback carries no character to show, hence the nullopt, and it passes a step
            // name of its own.
            return factories.starterAssist(*project, [this](const VuveZirProject& edited) {
                return root_.applyDesign(edited, std::nullopt, VuveZirWorkspaceRoot::suggestionsStepName);
            });
        default:
            return nullptr;
    }
}

// Compares each flag with its window: wanted without a window builds one, a window no longer
// wanted is closed, and the other two combinations are left alone. The presenting_ guard stops
// re-entry, because setPresented is called within the loop and changed() leads back here.
void VuveZirView::syncPresentation() {
    if (presenting_) return;
    presenting_ = true;
    Gtk::Window* parent = parentWindow();
    for (VuveZirPresentation which : sheetKinds) {
        auto& window = sheets_[static_cast<std::size_t>(which)];
        const bool wanted = root_.presented(which);
        if (wanted && !window) {
            // Without a parent window no sheet is built, and the request is dropped rather than
            // kept for later.
            window = parent ? buildSheet(which) : nullptr;
            if (!window) {
                // Nothing to present: the flag goes back at once.
                root_.setPresented(which, false);
                continue;
            }
            window->set_transient_for(*parent);
            window->set_modal(true);
            // A close request (the title bar's button, the window manager) hides the sheet:
            // destroyed, it would leave this view a window without its widget and keep the
            // sheet presented, so that it could not be opened again.
            window->set_hide_on_close(true);
            NestAccessible::announce(*window, NestAccessible::WindowKind::dialog, window->get_title());
            // Covers closing by the user: the sheet hides, the flag is cleared, and the sync that
            // follows releases the window. The slot is looked up again by kind because it may be
            // empty by then.
            window->property_visible().signal_changed().connect([this, which] {
                const auto& shown = sheets_[static_cast<std::size_t>(which)];
                if (shown && !shown->get_visible()) root_.setPresented(which, false);
            });
            window->present();
        } else if (!wanted && window) {
            // The window may be closing from its own handler: it goes once that returns.
            std::shared_ptr<Gtk::Window> closing(window.release());
            // release() has already emptied the slot, so the visibility handler fired by this line
            // finds no window and does not report the closing a second time.
            closing->set_visible(false);
            // The empty lambda holds the last reference, so the window is destroyed once the idle
            // callback has run and been dropped.
            Glib::signal_idle().connect_once([closing] {});
        }
    }
    presenting_ = false;
    presentAlerts();
}

void VuveZirView::presentAlerts() {
    Gtk::Window* parent = parentWindow();
    // Brings one alert in line with its request. An alert already up is left as it is, and without
    // a parent window the request stays pending until the next call.
    auto present = [&](std::unique_ptr<Gtk::MessageDialog>& alert, bool wanted, const std::string& title,
                       const std::string& message, const std::string& confirm, bool confirmFirst,
                       std::function<void()> onConfirm, std::function<void()> onDismiss) {
        if (!wanted) {
            if (alert) {
                std::shared_ptr<Gtk::MessageDialog> closing(alert.release());
                closing->set_visible(false);
                Glib::signal_idle().connect_once([closing] {});
            }
            return;
        }
        if (alert || parent == nullptr) return;
        alert = std::make_unique<Gtk::MessageDialog>(*parent, title, false, Gtk::MessageType::WARNING,
                                                     Gtk::ButtonsType::NONE, true);
        alert->set_secondary_text(message);
        NestAccessible::announce(*alert, NestAccessible::WindowKind::alert, title, message);
        Gtk::Button* confirmButton = nullptr;
        // The flag decides the button order: clearing shows "Cancel" then "Clear", while deleting
        // shows "Delete project" then "Cancel".
        if (confirmFirst) confirmButton = alert->add_button(confirm, Gtk::ResponseType::ACCEPT);
        alert->add_button("Cancel", Gtk::ResponseType::CANCEL);
        if (!confirmFirst) confirmButton = alert->add_button(confirm, Gtk::ResponseType::ACCEPT);
        confirmButton->add_css_class("destructive-action");
        // Pressing Enter cancels, so the destructive choice has to be picked on purpose.
        alert->set_default_response(Gtk::ResponseType::CANCEL);
        // Any response other than ACCEPT, including closing the dialog, dismisses the request. The
        // handler does not touch the alert itself; that is released by a later call, once the
        // request is gone.
        alert->signal_response().connect([onConfirm, onDismiss](int response) {
            if (response == Gtk::ResponseType::ACCEPT)
                onConfirm();
            else
                onDismiss();
        });
        alert->present();
    };
    // The message is worked out even when there is no request, so the character is passed as an
    // optional instead of being read from an empty request.
    const auto& clear = root_.clearRequest();
    present(
        clearAlert_, clear.has_value(), "Clear glyph artwork?",
        VuveZirWorkspaceLayout::clearMessage(clear ? std::optional<std::string>(clear->glyph.character)
                                                   : std::nullopt),
        "Clear", false, [this] { root_.confirmClear(); }, [this] { root_.dismissClear(); });
    const auto& remove = root_.deleteRequest();
    present(
        deleteAlert_, remove.has_value(), "Delete Dizivadevu Vodazi project?",
        VuveZirWorkspaceLayout::deleteMessage(remove ? std::optional<std::string>(remove->name)
                                                     : std::nullopt),
        "Delete project", true, [this] { root_.confirmDelete(); }, [this] { root_.dismissDelete(); });
    presentExportReview();
}

// Kept apart from the alerts above because a review can change while it is on screen: the open
// dialog then takes the new message instead of being rebuilt.
void VuveZirView::presentExportReview() {
    const auto& request = root_.exports().request();
    if (!request) {
        if (exportAlert_) {
            std::shared_ptr<Gtk::MessageDialog> closing(exportAlert_.release());
            closing->set_visible(false);
            Glib::signal_idle().connect_once([closing] {});
        }
        return;
    }
    if (exportAlert_) {
        // A new review replaces the one shown.
        exportAlert_->set_secondary_text(request->message);
        // The accessible description was set when the dialog opened, so it has to be replaced
        // along with the visible text.
        NestAccessible::setDescription(*exportAlert_, request->message);
        return;
    }
    Gtk::Window* parent = parentWindow();
    if (parent == nullptr) return;
    exportAlert_ = std::make_unique<Gtk::MessageDialog>(
        *parent, "Review export", false, Gtk::MessageType::QUESTION, Gtk::ButtonsType::NONE, true);
    exportAlert_->set_secondary_text(request->message);
    NestAccessible::announce(*exportAlert_, NestAccessible::WindowKind::alert, "Review export",
                             request->message);
    exportAlert_->add_button("Continue to save\u2026", Gtk::ResponseType::ACCEPT);
    exportAlert_->add_button("Cancel", Gtk::ResponseType::CANCEL);
    // Nothing is destroyed here, so Enter continues, unlike in the clear and delete alerts.
    exportAlert_->set_default_response(Gtk::ResponseType::ACCEPT);
    exportAlert_->signal_response().connect([this](int response) {
        // Takes a copy, so the request handed to performExport does not change if the export
        // replaces or clears the one held by root_. If none is left by the time of the response,
        // ACCEPT ends in dismiss as well.
        const auto shown = root_.exports().request();
        if (response == Gtk::ResponseType::ACCEPT && shown)
            root_.exports().performExport(*shown);
        else
            root_.exports().dismiss();
    });
    exportAlert_->present();
}

// Translates an export panel into a file chooser request. The reply is handed on to the chooser,
// so the answer goes back to the exporter without passing through this view.
void VuveZirView::runPanel(const VuveZirExportPanel& panel, VuveZirExportPanels::Reply reply) {
    FileChoosers::Request chooser;
    chooser.title = panel.title;
    chooser.message = panel.message;
    chooser.action =
        panel.chooseFolder ? Gtk::FileChooser::Action::SELECT_FOLDER : Gtk::FileChooser::Action::SAVE;
    chooser.accept = panel.acceptLabel;
    chooser.createFolders = true;
    chooser.currentName = panel.proposedName;
    // An empty MIME type means no filter, as there is nothing to match. "font/ttf" is labelled
    // "TrueType font", and any other type "SVG image".
    if (!panel.mimeType.empty()) {
        auto filter = Gtk::FileFilter::create();
        filter->add_mime_type(panel.mimeType);
        filter->set_name(panel.mimeType == "font/ttf" ? "TrueType font" : "SVG image");
        chooser.filters = {filter};
    }
    chooser.parent = parentWindow();
    FileChoosers::chooseFile(chooser, std::move(reply));
}

// Does nothing when the current window is already watched. For a different window the old
// controller is taken off first, so at most one is attached at a time.
void VuveZirView::installMonitor() {
    auto* window = parentWindow();
    if (window == monitorWindow_) return;
    removeMonitor();
    if (window == nullptr) return;
    keys_ = Gtk::EventControllerKey::create();
    // In the capture phase the window sees a key before the focused widget does, so a shortcut can
    // be taken before that widget uses it.
    keys_->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys_->signal_key_pressed().connect(
        [this](guint keyval, guint keycode, Gdk::ModifierType state) {
            return handleKey(keyval, keycode, state);
        },
        false);
    window->add_controller(keys_);
    monitorWindow_ = window;
    // If the window is destroyed first, it takes its controller along. The pointer is cleared so
    // that removeMonitor does not call into a window that is gone.
    monitorWindowGone_ = window->signal_destroy().connect([this] {
        monitorWindow_ = nullptr;
        keys_.reset();
    });
}

// The destroy handler is disconnected before the pointer is cleared. A repeated call finds no
// window and has nothing left to remove, which matters because both unmapping and the destructor
// come here.
void VuveZirView::removeMonitor() {
    monitorWindowGone_.disconnect();
    if (monitorWindow_ != nullptr && keys_) monitorWindow_->remove_controller(keys_);
    monitorWindow_ = nullptr;
    keys_.reset();
}

// Returning true consumes the key, and false lets it travel on to the focused widget. The window
// state is gathered first, and the key is translated only if monitorHandles accepts that state.
bool VuveZirView::handleKey(guint keyval, guint keycode, Gdk::ModifierType state) {
    Gtk::Window* window = monitorWindow_;
    VuveZirShortcuts::KeyContext context;
    context.anchorInWindow = window != nullptr && parentWindow() == window;
    context.eventInAnchorWindow = window != nullptr;
    if (!context.anchorInWindow) return false;
    context.windowActive = window->is_active();
    // A visible modal window elsewhere sets applicationModal; if it is also transient for this
    // window, as the sheets are, it sets sheetAttached too. A modal dialog belonging to another
    // window therefore sets just the first.
    for (Gtk::Window* other : Gtk::Window::list_toplevels()) {
        if (other == window || !other->get_visible() || !other->get_modal()) continue;
        context.applicationModal = true;
        if (other->get_transient_for() == window) context.sheetAttached = true;
    }
    context.focusInText = isText(liveFocus(*window));
    if (!VuveZirShortcuts::monitorHandles(context)) return false;

    std::optional<std::string> baseKey;
    guint base = 0;
    // The key's layout, when a key event is being handled (a key handed on has none).
    GdkEvent* event =
        keys_ ? gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(keys_->gobj())) : nullptr;
    // Layout 0 is the fallback when there is no current event to ask.
    const int layout = event ? static_cast<int>(gdk_key_event_get_layout(event)) : 0;
    // Translates the physical key again with no modifiers held. With Shift+Z on a US layout keyval
    // gives "Z" while baseKey becomes "z", so a shortcut can be matched by either. If the
    // translation fails, baseKey stays empty.
    if (gdk_display_translate_key(window->get_display()->gobj(), keycode, GdkModifierType(0), layout, &base,
                                  nullptr, nullptr, nullptr))
        baseKey = keyText(base);
    // Each modifier is masked out separately, so other bits in the state, such as Caps Lock or a
    // mouse button, have no effect.
    const VuveZirShortcutModifiers modifiers{
        (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK,
        (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK,
        (state & Gdk::ModifierType::ALT_MASK) == Gdk::ModifierType::ALT_MASK,
        (state & Gdk::ModifierType::SUPER_MASK) == Gdk::ModifierType::SUPER_MASK};
    return root_.shortcutBridge().handle(keyText(keyval), baseKey, modifiers);
}

}  // namespace glyphmere
