/*
 * Builds the editor widget for one typeboard: a header of two rows above a content area that holds
 * the canvas workspace and, depending on the inspector mode, a docked inspector or a slim rail.
 * State lives in the model. Its signals and the library's queue a single idle refresh, which
 * updates the rows, rearranges the content if the mode or canvas focus changed, and then shows any
 * alert, audit or summary the model's flags ask for. User actions mostly run on a later turn of
 * the main loop, because they can destroy the widget that started them. Those steps hold a weak
 * reference to the alive token, so they lapse once the editor is destroyed or reseated on another
 * typeboard.
 */
#include "spaces/views/TypeBoardEditor.hpp"

#include "platform/Defaults.hpp"
#include "spaces/document/TypeBoardLikeness.hpp"
#include "spaces/editor/StudioBoardExports.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/TypeBoardMenuActions.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioInspectorPanels.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "spaces/views/TypographySummaryPopover.hpp"
#include "spaces/views/WebFontAuditView.hpp"
#include "ui/FileManagerReveal.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestEditableName.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// The 44px minimum matches the size request makeRail gives its buttons. The "selected" class is
// put on and taken off by refresh, and the floating header classes are used by floatingContent.
constexpr const char* editorStyleSheet = R"css(
.studio-inspector-rail { background-color: alpha(@theme_bg_color, 0.55); }
button.studio-rail-button { min-width: 44px; min-height: 44px; padding: 0; border-radius: 8px; }
button.studio-rail-button.selected { background-color: alpha(@theme_selected_bg_color, 0.12);
  color: @theme_selected_bg_color; }
.studio-floating-header label.studio-floating-title { font-weight: 600; }
)css";

// Whether the window is going away: hidden, or destroyed (taken off the toplevels first).
bool windowClosing(Gtk::Root* root) {
    auto* window = dynamic_cast<Gtk::Window*>(root);
    // An editor with no root, or one rooted in something other than a window, counts as not
    // closing, so unmapping it there does not trigger disappear.
    if (!window) return false;
    // This test comes first because a hidden window is still among the toplevels and would pass
    // the loop below as open.
    if (!window->get_visible()) return true;
    for (Gtk::Window* toplevel : Gtk::Window::list_toplevels())
        if (toplevel == window) return false;
    return true;
}

}  // namespace

// The initialisers of boardID_, workspace_ and floating_ dereference model_, so model_ has to be
// declared ahead of them in the class. The body ends in a direct refresh, so the content is
// already arranged when the constructor returns. That refresh uses boardActions_, both header rows
// and the workspace, so all of them must exist by then.
TypeBoardEditor::TypeBoardEditor(StudioEditorLibrary& library, TypeBoard savedBoard, std::string projectName,
                                 TypeBoardEditorModel::ProjectBoardsFunction projectBoards,
                                 StudioBinding<bool> focusCanvas, StudioBinding<bool> sidebarCollapsed,
                                 TypeBoardEditorModel::SaveFunction onSave, std::function<void()> onDelete,
                                 Defaults* defaults, const PanelsMaker& makePanels)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      model_(std::make_unique<TypeBoardEditorModel>(library, std::move(savedBoard), std::move(projectName),
                                                    std::move(projectBoards), std::move(focusCanvas),
                                                    std::move(sidebarCollapsed), std::move(onSave),
                                                    std::move(onDelete), defaults)),
      boardID_(model_->savedBoard().id),
      header_(Gtk::Orientation::VERTICAL, 0),
      typeboardDivider_(Gtk::Orientation::HORIZONTAL),
      content_(Gtk::Orientation::HORIZONTAL, 0),
      workspace_(std::make_unique<CanvasWorkspaceView>(*model_)),
      floating_(&model_->defaults()) {
    exportHooks_.reveal = [](const std::filesystem::path& folder) {
        FileManagerReveal::revealInFileManager(folder);
    };
    // The flag is static, so every editor passes installStyleSheet the same one.
    static bool installed = false;
    installStyleSheet(installed, editorStyleSheet);
    set_hexpand(true);
    set_vexpand(true);
    set_name("spaces-board-editor");

    makeBoardActions();
    typeboardRow_ = std::make_unique<TypeBoardRow>(*model_, [this](const std::string& name) {
        return TypeBoardMenuActions::renameInline(*model_, name);
    });
    header_.append(*typeboardRow_);
    header_.append(typeboardDivider_);
    row_ = std::make_unique<TypeBoardEditorToolbar>(*model_);
    header_.append(*row_);
    header_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    append(header_);
    content_.set_hexpand(true);
    content_.set_vexpand(true);
    append(content_);
    // A click on the board beside the canvases or on blank inspector space leaves the field.
    StudioInspectorStyle::releaseFieldOnBlankPress(*this);

    railPopover_.set_position(Gtk::PositionType::RIGHT);
    railPopover_.set_autohide(true);
    // Runs when the user dismisses the popover, and also when refresh pops it down. In the second
    // case the flag is already false and the early return avoids a needless view state signal. In
    // the first, leaving the flag true would make the next refresh open the popover again.
    railPopover_.signal_closed().connect([this] {
        if (!model_->showRailInspector) return;
        model_->showRailInspector = false;
        model_->viewStateChanged();
    });

    // Swap A/B: Ctrl+\ wherever the editor's window has the keyboard, while a partner is set.
    auto shortcuts = Gtk::ShortcutController::create();
    // Managed scope hands the shortcut to the enclosing window, so it works while the focus is
    // outside this widget.
    shortcuts->set_scope(Gtk::ShortcutScope::MANAGED);
    shortcuts->add_shortcut(
        Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string(TypeBoardToolbarTexts::swapAccelerator),
                              Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
                                  // Returning false leaves the key press unhandled. The mapped
                                  // test keeps an editor that is not on screen from swapping its
                                  // canvases.
                                  if (!model_->abID || !get_mapped()) return false;
                                  model_->swapAB();
                                  return true;
                              })));
    add_controller(shortcuts);

    // spacesActive_ is read at each call, so it may be set after construction; until it is set,
    // the answer is false. Steps handed to the second function go through later and so end with
    // the typeboard they were meant for.
    commands_ = std::make_unique<TypeBoardEditorCommands>(
        *model_, [this] { return spacesActive_ && spacesActive_(); },
        [this](std::function<void()> step) { later(std::move(step)); });
    connections_.push_back(signal_map().connect([this] { mapped(); }));
    connections_.push_back(signal_unmap().connect([this] { unmapped(); }));

    // These signals can arrive in bursts. Each handler only asks for a refresh, and
    // scheduleRefresh folds the requests into one.
    connections_.push_back(model_->signalSessionChanged().connect([this] { scheduleRefresh(); }));
    connections_.push_back(model_->signalViewState().connect([this] { scheduleRefresh(); }));
    connections_.push_back(model_->signalInspectorMode().connect(
        [this](StudioInspectorMode mode) { inspectorModeChanged(mode); }));
    connections_.push_back(library.signalChanged().connect([this] { scheduleRefresh(); }));
    connections_.push_back(library.studio().signalError().connect([this] { scheduleRefresh(); }));
    // Panels are mounted before the first refresh because that refresh may call arrange, and
    // makeInspector copies nothing useful from panels_ while it is still empty.
    mountPanels(makePanels);
    refresh();
}

// Without a maker, or when the maker returns null, panels_ keeps its present value.
void TypeBoardEditor::mountPanels(const PanelsMaker& makePanels) {
    if (!makePanels) return;
    panelsHost_ = makePanels(*model_);
    if (panelsHost_) panels_ = panelsHost_->panels();
}

// Runs a step on a later turn of the main loop. The lambda holds alive_ weakly, so the step is
// dropped if the editor has been destroyed, or reseated, in between. A step may therefore capture
// this without a check of its own.
void TypeBoardEditor::later(std::function<void()> step) {
    Glib::signal_idle().connect_once([step = std::move(step), alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) step();
    });
}

// Pushes half-typed input into the model by taking the keyboard focus away, then commits the
// inline edits on the canvases. The focus is dropped only when it lies in this editor, so typing
// elsewhere in the same window is left alone.
void TypeBoardEditor::commitPending() {
    // A field commits what it holds as it loses the keyboard.
    if (Gtk::Root* root = get_root())
        if (Gtk::Widget* focused = liveFocus(*root);
            focused && (focused == this || focused->is_ancestor(*this)))
            root->unset_focus();
    // The floating inspector's window keeps its own keyboard focus.
    if (Gtk::Window* panel = floating_.panel(); panel && liveFocus(*panel)) panel->unset_focus();
    workspace_->commitInlineEdits();
}

// Moves this widget to another typeboard instead of building a new editor. The order matters:
// pending input is committed and the old typeboard is left while the model is still on it, delayed
// work is cancelled, widgets that cannot be carried over are removed, and only then does the model
// switch. What was kept is told of the change afterwards, and the rest is made anew.
void TypeBoardEditor::reseat(TypeBoard savedBoard, std::string projectName,
                             TypeBoardEditorModel::ProjectBoardsFunction projectBoards,
                             TypeBoardEditorModel::SaveFunction onSave, std::function<void()> onDelete,
                             const PanelsMaker& makePanels) {
    // The typeboard shown is left as a replaced editor leaves it, its model still on it.
    commitPending();
    disappear();
    *alive_ = false;
    // Replacing the token expires the weak references held by steps and dialog callbacks queued
    // for the old typeboard. A late answer to its delete alert, for instance, can no longer act on
    // the new one.
    alive_ = std::make_shared<bool>(true);
    pending_.disconnect();
    splitRestore_.disconnect();
    if (Gtk::Window* prompt = prompt_) {
        // The member is cleared before the close, so nothing run by the closing finds a prompt
        // still recorded.
        prompt_ = nullptr;
        prompt->close();
    }
    // Alerts raised for the old typeboard no longer report back, so their callbacks will not reset
    // these flags. Left true, they would block every later alert.
    askedDelete_ = false;
    askedArtwork_ = false;
    if (summary_) {
        // The popover hangs from typeboardRow_, which survives the reseat, so it must be
        // unparented before it is destroyed.
        if (summary_->get_parent()) summary_->unparent();
        summary_.reset();
    }
    audit_.reset();
    closedAudits_.clear();
    // The docked inspector and its panels host stay, following the model to the new typeboard;
    // any other arrangement is made again. The board stays, in its place, for a typeboard the
    // same but for its ids.
    const bool keepPane = arranged_ && docked_ && split_ && panelsHost_ && !popoverInspector_;
    // The model adopts the typeboard as stored.
    const std::optional<std::map<std::string, std::string>> pairs =
        sameButIdentities(model_->board(), savedBoard);
    // keepPane decides the fate of the surroundings, pairs that of the workspace. With the pane
    // kept and the typeboards differing in more than ids, only the workspace leaves the split.
    // With the pane kept and ids alone differing, nothing moves. In each case where the workspace
    // is to be destroyed it has been detached first.
    if (!keepPane) {
        clearContent();
        arranged_ = false;
    } else if (!pairs) {
        detachWorkspace();
    }
    // The old workspace goes before the model changes, so it is never asked to show a typeboard it
    // was not built for.
    if (!pairs) workspace_.reset();
    if (!keepPane) {
        panelsHost_.reset();
        panels_ = {};
    }

    // savedBoard is moved from here, so the comparison above had to come first and boardID_ is
    // read back from the model.
    model_->reseat(std::move(savedBoard), std::move(projectName), std::move(projectBoards), std::move(onSave),
                   std::move(onDelete));
    boardID_ = model_->savedBoard().id;
    if (!pairs) {
        workspace_ = std::make_unique<CanvasWorkspaceView>(*model_);
    } else {
        // pairs carries the id mapping found by the comparison, which lets the existing workspace
        // follow the new ids.
        workspace_->reseated(*pairs);
        // On the screen still: its canvases take the new typeboard's callbacks before any input.
        if (keepPane) workspace_->update();
    }
    if (keepPane) {
        if (!pairs) split_->set_end_child(*workspace_);
        // The pending restore was disconnected above. If it had not run yet, restoringSplit_ would
        // stay true and the width handler would ignore every later drag, so it is queued again.
        if (restoringSplit_)
            splitRestore_ = Glib::signal_idle().connect([this] {
                restoreSplitWidth();
                return false;
            });
        panelsHost_->reseated();
        docked_->reseated();
    } else {
        mountPanels(makePanels);
    }
    // The toolbar row is kept in both cases and follows the model to the new typeboard.
    row_->reseat();
    scheduleRefresh();
}

// Cuts the routes by which outside events reach this object, then takes apart the widget tree. The
// workspace, the summary and the rail popover are members that sit inside other widgets, so they
// are unparented here before their own destructors run.
TypeBoardEditor::~TypeBoardEditor() {
    *alive_ = false;
    menuObservation_.reset();
    focusObservation_.reset();
    if (prompt_) prompt_->close();
    pending_.disconnect();
    splitRestore_.disconnect();
    for (auto& connection : connections_) connection.disconnect();
    floating_.close();
    if (railPopover_.get_parent()) railPopover_.unparent();
    if (summary_ && summary_->get_parent()) summary_->unparent();
    detachWorkspace();
    while (Gtk::Widget* child = content_.get_first_child()) content_.remove(*child);
}

void TypeBoardEditor::setSavedBoard(const TypeBoard& board) {
    model_->setSavedBoard(board);
    scheduleRefresh();
}

void TypeBoardEditor::setInspectorPanels(TypeBoardEditorInspector::Panels panels) {
    panels_ = std::move(panels);
    arranged_ = false;  // the panes are made again with the panels
    scheduleRefresh();
}

// Takes ownership of the host. A null host leaves an empty set of panels, and the arrangement is
// rebuilt on the next refresh either way.
void TypeBoardEditor::mountInspectorPanels(std::unique_ptr<StudioInspectorPanels> host) {
    panelsHost_ = std::move(host);
    setInspectorPanels(panelsHost_ ? panelsHost_->panels() : TypeBoardEditorInspector::Panels{});
}

// Looks a button up by its title as given in makeRail, such as "Full inspector". Gives null for an
// unknown title, and for every title while the rail is not shown, since clearContent empties the
// list.
Gtk::Button* TypeBoardEditor::railButton(const std::string& title) const {
    for (const auto& [name, button] : railButtons_)
        if (name == title) return button;
    return nullptr;
}

// While a refresh is queued further requests do nothing, so five signals in one turn of the loop
// cost one refresh.
void TypeBoardEditor::scheduleRefresh() {
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
        refresh();
        return false;
    });
}

// Brings the widgets in line with the model. Arranging comes before the rail and workspace updates
// because it may replace the rail and move the workspace.
void TypeBoardEditor::refresh() {
    // Done first, so a direct call also uses up a queued refresh, and a change signalled during
    // this one can queue another.
    pending_.disconnect();
    const bool focus = model_->canvasFocus();
    header_.set_visible(!focus);
    typeboardRow_->update();
    // The action's state follows the typeboard row's menus, so activateBoardAction refuses exactly
    // when the menu item is disabled.
    if (auto action =
            std::dynamic_pointer_cast<Gio::SimpleAction>(boardActions_->lookup_action("delete-canvas")))
        action->set_enabled(typeboardRow_->menus().deleteCanvasEnabled);
    row_->update();
    // Rebuilding discards the inspector and the rail, so it happens only on the first pass, after
    // the panels changed, or when the mode or canvas focus differs from what was last arranged.
    if (!arranged_ || arrangedMode_ != model_->inspectorMode() || arrangedFocus_ != focus) arrange();
    if (rail_) {
        const std::string& tab = model_->editorSession().inspectorTab();
        for (const auto& [title, button] : railButtons_) {
            // Only the two tab buttons can be marked. The mode buttons share the list but never
            // count as selected.
            const bool selected = (title == StudioEditorSession::typographyTab ||
                                   title == StudioEditorSession::arrangementTab) &&
                                  title == tab;
            if (selected)
                button->add_css_class("selected");
            else
                button->remove_css_class("selected");
        }
        if (model_->showRailInspector && !railPopover_.get_visible()) {
            // The popover's inspector is made on first use and then reused each time it opens,
            // until clearContent drops it.
            if (!popoverInspector_) {
                popoverInspector_ = makeInspector();
                popoverInspector_->set_size_request(320, 560);
                railPopover_.set_child(*popoverInspector_);
            }
            railPopover_.popup();
        } else if (!model_->showRailInspector && railPopover_.get_visible()) {
            railPopover_.popdown();
        }
    }
    workspace_->update();
    presentAlerts();
    presentAudit();
    presentSummary();
}

// Makes the popover agree with showFontSummary. It is created on first need and kept hidden
// between uses; when the row is not on screen the flag stays set, so a later refresh can still
// show it.
void TypeBoardEditor::presentSummary() {
    TypeBoardEditorModel& e = *model_;
    if (!e.showFontSummary) {
        if (summary_ && summary_->get_visible()) summary_->popdown();
        return;
    }
    if (!summary_) {
        summary_ = std::make_unique<TypographySummaryPopover>(e);
        summary_->set_parent(*typeboardRow_);
        summary_->set_position(Gtk::PositionType::BOTTOM);
        // A dismissal by the user has to clear the flag, or the next refresh would open the
        // summary again. When the flag was cleared first, there is nothing to report.
        summary_->signal_closed().connect([this] {
            if (!model_->showFontSummary) return;
            model_->showFontSummary = false;
            model_->viewStateChanged();
        });
    }
    summary_->update();
    // Shown once the typeboard row is on screen (not in canvas focus).
    if (summary_->get_visible() || !typeboardRow_->get_mapped()) return;
    Gtk::MenuButton& exportMenu = typeboardRow_->exportMenu();
    double x = 0, y = 0;
    // The rectangle is in the row's coordinates, because the row is the popover's parent. An
    // export button of 32 by 28 found at 410, 6 in the row gives the rectangle 410, 6, 32, 28.
    if (exportMenu.get_mapped() && exportMenu.translate_coordinates(*typeboardRow_, 0, 0, x, y))
        summary_->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y),
                                                 exportMenu.get_width(), exportMenu.get_height()));
    summary_->popup();
}

// Takes the workspace out of whichever container holds it: the end slot of the split when docked,
// otherwise a box. It does nothing for a workspace with no parent. The workspace belongs to this
// class, so it outlives the container and can be placed again.
void TypeBoardEditor::detachWorkspace() {
    Gtk::Widget* parent = workspace_->get_parent();
    if (!parent) return;
    if (auto* paned = dynamic_cast<Gtk::Paned*>(parent))
        gtk_paned_set_end_child(paned->gobj(), nullptr);
    else if (auto* box = dynamic_cast<Gtk::Box*>(parent))
        box->remove(*workspace_);
}

// Empties the content area without destroying the workspace. The rail popover is unparented before
// its rail goes, and the workspace is detached before the remaining children are removed. Those
// children are managed widgets that end with their removal, which is why the raw pointers to them
// are reset.
void TypeBoardEditor::clearContent() {
    splitRestore_.disconnect();
    if (railPopover_.get_parent()) {
        railPopover_.popdown();
        railPopover_.unset_child();
        railPopover_.unparent();
    }
    popoverInspector_ = nullptr;
    detachWorkspace();
    while (Gtk::Widget* child = content_.get_first_child()) content_.remove(*child);
    split_ = nullptr;
    docked_ = nullptr;
    rail_ = nullptr;
    railButtons_.clear();
}

// Builds the content for the current mode. Expanded gives a split with the inspector, slim gives
// the rail, and floating, hidden or canvas focus in any mode give the workspace alone.
void TypeBoardEditor::arrange() {
    // The mode and focus are recorded so that refresh can tell when the arrangement is out of
    // date.
    arranged_ = true;
    arrangedMode_ = model_->inspectorMode();
    arrangedFocus_ = model_->canvasFocus();
    clearContent();

    if (arrangedMode_ == StudioInspectorMode::expanded && !arrangedFocus_) {
        auto* split = Gtk::make_managed<Gtk::Paned>(Gtk::Orientation::HORIZONTAL);
        split->set_name("spaces-inspector-split");
        docked_ = makeInspector();
        docked_->set_size_request(static_cast<int>(StudioInspectorLayout::fullMinimumWidth), -1);
        split->set_start_child(*docked_);
        // Extra window width goes to the workspace, and neither side may be dragged below its
        // minimum size.
        split->set_resize_start_child(false);
        split->set_shrink_start_child(false);
        split->set_end_child(*workspace_);
        split->set_resize_end_child(true);
        split->set_shrink_end_child(false);
        split->set_hexpand(true);
        split->set_vexpand(true);
        split_ = split;
        // Set before the first set_position, so that positions changing while the split settles
        // are not stored as the user's choice.
        restoringSplit_ = true;
        split->set_position(static_cast<int>(StudioInspectorLayout::restoredWidth(model_->defaults())));
        split->property_position().signal_changed().connect([this, split] {
            // The second test ignores a split that has since been replaced.
            if (restoringSplit_ || split != split_) return;
            const int position = split->get_position();
            // Setting the position notifies again, and that second call stores the limit. With a
            // maximum of 420, a drag to 500 is set back to 420; the handler then sees 420, which
            // is not above 420, and stores it.
            if (position > StudioInspectorLayout::fullMaximumWidth) {
                split->set_position(static_cast<int>(StudioInspectorLayout::fullMaximumWidth));
                return;
            }
            try {
                StudioInspectorLayout::storeWidth(position, model_->defaults());
            } catch (const std::exception&) {
                // The width is a convenience: an unwritable defaults file keeps the last one.
            }
        });
        content_.append(*split);
        // The split view settles its first allocation before the width is restored.
        splitRestore_ = Glib::signal_idle().connect([this] {
            restoreSplitWidth();
            return false;
        });
    } else if (arrangedMode_ == StudioInspectorMode::slim && !arrangedFocus_) {
        content_.append(*makeRail());
        content_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL));
        content_.append(*workspace_);
    } else {
        content_.append(*workspace_);
    }
}

// Applies the stored width once the split has its allocation. The flag falls only after
// set_position, so the restored value is not written back; from then on, position changes are
// stored.
void TypeBoardEditor::restoreSplitWidth() {
    if (!split_) return;
    split_->set_position(static_cast<int>(StudioInspectorLayout::restoredWidth(model_->defaults())));
    restoringSplit_ = false;
}

// Makes one inspector for the dock, the rail popover or the floating window. It is a managed
// widget, so the container that receives it owns it, and a panels host, if there is one, is
// attached to each.
TypeBoardEditorInspector* TypeBoardEditor::makeInspector() {
    auto* inspector = Gtk::make_managed<TypeBoardEditorInspector>(*model_, panels_);
    if (panelsHost_) panelsHost_->attach(*inspector);
    return inspector;
}

// Builds the slim column of buttons and hangs the shared popover from it. The caller must have run
// clearContent first, since railPopover_ may have only one parent and railButtons_ is appended to.
Gtk::Widget* TypeBoardEditor::makeRail() {
    auto* rail = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    rail->set_name("spaces-inspector-rail");
    rail->add_css_class("studio-inspector-rail");
    rail->set_margin_top(8);
    rail->set_margin_bottom(8);
    rail->set_size_request(static_cast<int>(StudioInspectorLayout::slimWidth), -1);
    // The pop-over's content would otherwise lend the rail its wish to expand.
    rail->set_hexpand(false);
    // An entry with a null title stands for the stretching gap and has no button.
    struct Entry {
        const char* title;
        const char* symbol;
        std::function<void()> action;
    };
    TypeBoardEditorModel& e = *model_;
    // Picking a tab only changes the model and signals it; the refresh that follows opens the
    // popover. The model is captured by reference, which holds because a reseat changes it in
    // place.
    auto showTab = [&e](const char* tab) {
        return [&e, tab] {
            e.editorSession().setInspectorTab(tab);
            e.showRailInspector = true;
            e.viewStateChanged();
        };
    };
    const Entry entries[] = {
        {StudioEditorSession::typographyTab, "textformat", showTab(StudioEditorSession::typographyTab)},
        {StudioEditorSession::arrangementTab, "square.3.layers.3d",
         showTab(StudioEditorSession::arrangementTab)},
        {nullptr, nullptr, {}},
        {"Float inspector", "macwindow.on.rectangle",
         [&e] { e.setInspectorMode(StudioInspectorMode::floating); }},
        {"Full inspector", "sidebar.left", [&e] { e.setInspectorMode(StudioInspectorMode::expanded); }},
        {"Hide inspector", "chevron.left", [&e] { e.setInspectorMode(StudioInspectorMode::hidden); }},
    };
    for (const Entry& entry : entries) {
        if (!entry.title) {
            auto* space = Gtk::make_managed<Gtk::Box>();
            // The gap takes up the spare height, pushing the three mode buttons to the bottom, and
            // never shrinks below 8 pixels.
            space->set_vexpand(true);
            space->set_size_request(-1, 8);
            rail->append(*space);
            continue;
        }
        auto* button = Gtk::make_managed<Gtk::Button>();
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(StudioSymbolIcons::iconName(entry.symbol));
        icon->set_pixel_size(16);
        button->set_child(*icon);
        button->set_has_frame(false);
        button->add_css_class("studio-rail-button");
        button->set_size_request(44, 44);
        button->set_halign(Gtk::Align::CENTER);
        button->set_tooltip_text(entry.title);
        NestAccessible::setLabel(*button, entry.title);
        // Copied because entries ends with this method while the click handler lives on.
        std::function<void()> action = entry.action;
        // Run after the click: the change arranges the content again, rail included.
        button->signal_clicked().connect([action, alive = std::weak_ptr<bool>(alive_)] {
            Glib::signal_idle().connect_once([action, alive] {
                if (alive.lock()) action();
            });
        });
        rail->append(*button);
        // These raw pointers are valid only while the rail is in the content; clearContent empties
        // the list as it removes the rail.
        railButtons_.emplace_back(entry.title, button);
    }
    railPopover_.set_parent(*rail);
    rail_ = rail;
    return rail;
}

// Builds the column shown in the floating window: a header with buttons for the other two modes,
// and an inspector of its own below.
Gtk::Widget* TypeBoardEditor::floatingContent() {
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    header->add_css_class("studio-floating-header");
    header->set_margin_start(12);
    header->set_margin_end(12);
    header->set_margin_top(7);
    header->set_margin_bottom(7);
    auto* title = Gtk::make_managed<Gtk::Label>("Inspector");
    title->add_css_class("caption");
    title->add_css_class("dim-label");
    title->add_css_class("studio-floating-title");
    title->set_hexpand(true);
    title->set_xalign(0);
    header->append(*title);
    auto* slim = Gtk::make_managed<Gtk::Button>("Slim tools");
    slim->set_has_frame(false);
    slim->add_css_class("caption");
    // Changing the mode closes the floating window that holds this button, so the change waits
    // until the click handler has returned.
    slim->signal_clicked().connect(
        [this] { later([this] { model_->setInspectorMode(StudioInspectorMode::slim); }); });
    header->append(*slim);
    auto* dock = Gtk::make_managed<Gtk::Button>();
    auto* dockLabel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* dockIcon = Gtk::make_managed<Gtk::Image>();
    dockIcon->set_from_icon_name(StudioSymbolIcons::iconName("sidebar.left"));
    dockLabel->append(*dockIcon);
    dockLabel->append(*Gtk::make_managed<Gtk::Label>("Dock"));
    dock->set_child(*dockLabel);
    dock->set_has_frame(false);
    dock->add_css_class("caption");
    dock->set_tooltip_text("Dock the full inspector beside the canvas");
    dock->signal_clicked().connect(
        [this] { later([this] { model_->setInspectorMode(StudioInspectorMode::expanded); }); });
    header->append(*dock);
    column->append(*header);
    column->append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    auto* inspector = makeInspector();
    inspector->set_vexpand(true);
    column->append(*inspector);
    return column;
}

// Opens or closes the floating window to match the mode; the layout inside the editor is left to
// the scheduled refresh. Entering floating mode while the window is already open does not open a
// second one.
void TypeBoardEditor::inspectorModeChanged(StudioInspectorMode mode) {
    if (mode != StudioInspectorMode::floating) {
        floating_.close();
    } else if (!floating_.isVisible()) {
        TypeBoardEditorModel& e = *model_;
        auto content = [this, &e]() -> Gtk::Widget* {
            return Gtk::make_managed<StudioFloatingInspectorHost>(
                e.editorSession(), e.library().signalChanged(), [this] { return floatingContent(); });
        };
        // The last function puts the model back to the mode kept in inspectorBeforeFloating and
        // signals it, which leads to a new arrangement.
        floating_.show(content, "Glyphmere: Inspector", dynamic_cast<Gtk::Window*>(get_root()), [&e] {
            e.setInspectorModeValue(e.inspectorBeforeFloating);
            e.viewStateChanged();
        });
    }
    scheduleRefresh();
}

void TypeBoardEditor::presentAlerts() {
    TypeBoardEditorModel& e = *model_;
    std::weak_ptr<bool> alive = alive_;
    // refresh runs many times while an alert is open, so askedDelete_ makes sure one request
    // raises one alert.
    if (e.showDelete && !askedDelete_) {
        askedDelete_ = true;
        // The answer is the index of the button: 0 deletes, 1 cancels. An alert that ends without
        // a choice gives an empty optional, which is not equal to 0 and so also leaves the
        // typeboard in place.
        StudioPanels::alert({TypeBoardMenuTexts::deleteTypeboardTitle(e.board().name),
                             std::string(TypeBoardMenuTexts::deleteTypeboardMessage),
                             {{"Delete", StudioPanels::AlertButton::Role::destructive},
                              {"Cancel", StudioPanels::AlertButton::Role::cancel}}},
                            [this, alive](std::optional<std::size_t> button) {
                                if (!alive.lock()) return;
                                askedDelete_ = false;
                                model_->showDelete = false;
                                // The deletion may remove this editor: it comes last.
                                if (button == 0u)
                                    model_->deleteBoard();
                                else
                                    scheduleRefresh();
                            });
    }
    if (e.artworkImportError && !askedArtwork_) {
        askedArtwork_ = true;
        StudioPanels::alert({"Artwork could not be imported", *e.artworkImportError, {{"OK"}}},
                            [this, alive](std::optional<std::size_t>) {
                                if (!alive.lock()) return;
                                askedArtwork_ = false;
                                // Clearing the error is what ends the request; if it stayed, the
                                // refresh queued next would show the same alert again.
                                model_->artworkImportError.reset();
                                scheduleRefresh();
                            });
    }
}

// Opens the audit sheet when the model asks for it, one at a time: as long as audit_ is set,
// further refreshes change nothing.
void TypeBoardEditor::presentAudit() {
    TypeBoardEditorModel& e = *model_;
    if (!e.showWebFontAudit || audit_) return;
    // With no library to check against, the request is withdrawn, so it does not linger and open a
    // sheet unexpectedly later.
    if (!auditLibrary_) {
        e.showWebFontAudit = false;
        return;
    }
    audit_ = std::make_unique<WebFontAuditView>(e.board(), *auditLibrary_, e.summaryCanvasIDs,
                                                dynamic_cast<Gtk::Window*>(get_root()));
    // Runs inside the sheet's own code, so the sheet is moved to closedAudits_ rather than
    // destroyed. The move also leaves audit_ null, which lets the next request open a new sheet.
    audit_->onDismiss = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        model_->showWebFontAudit = false;
        // The sheet is kept until the next turn, outside its own handlers.
        closedAudits_.push_back(std::move(audit_));
        Glib::signal_idle().connect_once([this, alive] {
            if (alive.lock()) closedAudits_.clear();
        });
        scheduleRefresh();
    };
    audit_->present();
}

}  // namespace glyphmere

namespace glyphmere {

void TypeBoardEditor::setSpacesActive(std::function<bool()> active) {
    spacesActive_ = std::move(active);
}

// The two notifications are observed only while the editor is on screen, so a menu command reaches
// a mapped editor and not one kept in the background.
void TypeBoardEditor::mapped() {
    menuObservation_ = NotificationHub::shared().observe(
        "GlyphmereMenu", [this](const Notification& note) { commands_->menuNotification(note.object); });
    focusObservation_ = NotificationHub::shared().observe(
        "GlyphmereCanvasFocus", [this](const Notification&) { model_->canvasFocusRequest(); });
}

void TypeBoardEditor::unmapped() {
    menuObservation_.reset();
    focusObservation_.reset();
    // A pop-out moving the editor leaves its window open; a closing window takes it for good.
    if (windowClosing(get_root())) disappear();
}

// Leaves the typeboard. Inline edits are committed first so that the model holds them when it
// handles its own disappear. Both a closing window and reseat come through here.
void TypeBoardEditor::disappear() {
    workspace_->commitInlineEdits();
    floating_.close();
    model_->disappear();
}

// Triggers a board action by name without a menu. False means the name is unknown or the action is
// disabled; true means it was activated, though its work still runs on a later turn. A target is
// passed as a string variant, the type that restore-checkpoint and create-collection expect.
bool TypeBoardEditor::activateBoardAction(const std::string& action,
                                          const std::optional<std::string>& target) {
    Glib::RefPtr<Gio::Action> found = boardActions_->lookup_action(action);
    if (!found || !found->get_enabled()) return false;
    if (target)
        found->activate_variant(Glib::Variant<Glib::ustring>::create(*target));
    else
        found->activate();
    return true;
}

void TypeBoardEditor::addBoardAction(const std::string& name, std::function<void()> run, bool enabled) {
    // The editor's operations run after the menu closed, outside the menu's own handlers.
    auto action = boardActions_->add_action(name, [this, run] { later(run); });
    action->set_enabled(enabled);
}

void TypeBoardEditor::makeBoardActions() {
    boardActions_ = Gio::SimpleActionGroup::create();
    TypeBoardEditorModel& e = *model_;
    // Permanently disabled and without effect, for menu items that should appear but not respond.
    addBoardAction(
        "inactive", [] {}, false);
    addBoardAction("blank-canvas", [&e] { TypeBoardMenuActions::addBlankCanvas(e); });
    addBoardAction("duplicate-canvas", [&e] { TypeBoardMenuActions::duplicateCurrentCanvas(e); });
    addBoardAction("artwork", [&e] { TypeBoardMenuActions::chooseArtwork(e); });
    addBoardAction("typography-summary", [&e] { TypeBoardMenuActions::openFontSummary(e); });
    addBoardAction("web-font-audit", [&e] { TypeBoardMenuActions::openWebFontAudit(e); });
    addBoardAction("developer-handoff",
                   [this] { StudioBoardExports::exportDeveloperHandoff(*model_, exportHooks_); });
    addBoardAction("preview-pdf", [&e] { StudioBoardExports::exportPDF(e); });
    addBoardAction("figma-layout", [this] { StudioBoardExports::exportFigma(*model_, exportHooks_); });
    addBoardAction("rename", [this] { renameWithPrompt(); });
    addBoardAction("save-checkpoint", [&e] { TypeBoardMenuActions::saveCheckpoint(e); });
    addBoardAction("add-shortlist", [&e] { TypeBoardMenuActions::addShortlistAsCandidates(e); });
    // Deleting needs at least two canvases: with one the action starts disabled, with two enabled.
    // Each refresh then brings the state up to date.
    addBoardAction(
        "delete-canvas", [&e] { TypeBoardMenuActions::deleteCurrentCanvas(e); },
        model_->board().directions.size() >= 2);
    addBoardAction("delete-typeboard", [&e] { TypeBoardMenuActions::deleteTypeboard(e); });
    const auto text = Glib::VariantType("s");
    auto value = [](const Glib::VariantBase& variant) {
        return std::string(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(variant).get());
    };
    boardActions_->add_action_with_parameter(
        "restore-checkpoint", text, [this, &e, value](const Glib::VariantBase& variant) {
            // The string is copied out of the variant now, because the step runs after this
            // handler has returned.
            const std::string id = value(variant);
            later([&e, id] { TypeBoardMenuActions::restoreCheckpoint(e, id); });
        });
    boardActions_->add_action_with_parameter(
        "create-collection", text, [this, value](const Glib::VariantBase& variant) {
            const std::string scope = value(variant);
            // "project" and "typeboard" map to their own scopes; any other string, "canvas"
            // included, gives the canvas scope.
            const CollectionScope chosen = scope == "project"     ? CollectionScope::project
                                           : scope == "typeboard" ? CollectionScope::typeboard
                                                                  : CollectionScope::canvas;
            later([this, chosen] { createCollection(chosen); });
        });
    // The prefix is part of each action's full name, so a menu item reaches the rename action as
    // "board.rename".
    insert_action_group("board", boardActions_);
}

// Shares prompt_ with createCollection, so only one of the two prompts can be open at a time and a
// second request is ignored.
void TypeBoardEditor::renameWithPrompt() {
    if (prompt_) return;
    std::weak_ptr<bool> alive = alive_;
    prompt_ = NestRename::prompt(dynamic_cast<Gtk::Window*>(get_root()), "Rename typeboard",
                                 model_->board().name, [this, alive](std::optional<std::string> name) {
                                     if (!alive.lock()) return;
                                     // Cleared before the rename, so that whatever follows from it
                                     // may open a prompt again.
                                     prompt_ = nullptr;
                                     TypeBoardMenuActions::rename(*model_, name);
                                     scheduleRefresh();
                                 });
}

// The menu action works out the request and calls back to have it shown; this method supplies the
// prompt and remembers it in prompt_, so that reseat and the destructor can close it.
void TypeBoardEditor::createCollection(CollectionScope scope) {
    if (prompt_) return;
    std::weak_ptr<bool> alive = alive_;
    TypeBoardMenuActions::createCollection(
        *model_, scope,
        [this, alive](const TypeBoardMenuActions::CollectionRequest& request,
                      std::function<std::optional<std::string>(const std::string&)> validate,
                      std::function<void(std::optional<std::string>)> done) {
            prompt_ = NestCollectionPrompt::prompt(dynamic_cast<Gtk::Window*>(get_root()),
                                                   request.suggestedName, request.source, request.families,
                                                   request.unavailable, std::move(validate),
                                                   [this, alive, done](std::optional<std::string> name) {
                                                       if (!alive.lock()) return;
                                                       prompt_ = nullptr;
                                                       // Called last, with the name or with an empty
                                                       // optional, once the prompt is no longer recorded.
                                                       // After a reseat it is not called at all.
                                                       done(name);
                                                   });
        });
}

}  // namespace glyphmere
