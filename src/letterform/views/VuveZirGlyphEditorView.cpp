/*
 * Lays out the editor for the selected glyph and keeps it in step with the workspace root. sync()
 * pushes project and session state into the widgets, while their handlers send input back through
 * the root's session, controller and store. sync() also stores the project ID, the editor key and
 * the compact flag for handlers that run later. The sketch canvas lives as long as the view and
 * only receives new values, whereas the vector view is replaced by rebuildVector() when the editor
 * key changes. updating_ is set while code moves widgets, so that their signals are not mistaken
 * for user input.
 */
#include "letterform/views/VuveZirGlyphEditorView.hpp"

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirGlyphEditor.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

// The class names must match those the widgets add: two are set in the constructor below, and
// vuve-zir-glyph-canvas is set by the canvas widget on itself.
void installGlyphEditorStyle() {
    static bool installed = false;
    installStyleSheet(installed,
                      ".vuve-zir-simplify-offer { border-radius: 8px; background-color: alpha(#ff9500, 0.1); "
                      "padding: 10px; }\n"
                      ".vuve-zir-glyph-canvas { border-radius: 14px; background-color: @theme_base_color; "
                      "box-shadow: inset 0 0 0 1px alpha(currentColor, 0.12); }\n"
                      ".vuve-zir-navigation-title { font-size: 15pt; font-weight: 600; }\n");
}

// The box and its children are managed, so the container that takes the result owns it; the caller
// must place it in one.
Gtk::Box* iconLabel(const char* icon, const std::string& text) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(icon);
    box->append(*image);
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    box->append(*label);
    return box;
}

void accessibleLabel(Gtk::Widget& widget, const char* label) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, label, -1);
}

const char* toolIcon(VuveZirDrawingTool tool) {
    switch (tool) {
        case VuveZirDrawingTool::pen:
            return "document-edit-symbolic";
        case VuveZirDrawingTool::eraser:
            return "edit-clear-symbolic";
        case VuveZirDrawingTool::reshape:
            // Reshape shares the final return with any value outside the enumeration, so the
            // function yields an icon name in every case.
            break;
    }
    return "object-select-symbolic";
}

}  // namespace

// Builds the whole widget tree once. Title, sensitivity, visible mode and active tool are left to
// sync(), which has to run before the view shows a glyph.
VuveZirGlyphEditorView::VuveZirGlyphEditorView(VuveZirWorkspaceRoot& root)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 20),
      root_(root),
      column_(Gtk::Orientation::VERTICAL, 12),
      header_(Gtk::Orientation::HORIZONTAL, 10),
      picker_(Gtk::Orientation::HORIZONTAL, 0),
      menuBox_(Gtk::Orientation::VERTICAL, 2),
      offer_(Gtk::Orientation::VERTICAL, 8),
      expandedMetrics_(root, true),
      vectorSlot_(Gtk::Orientation::VERTICAL, 0),
      sketchBox_(Gtk::Orientation::VERTICAL, 12),
      toolRow_(Gtk::Orientation::HORIZONTAL, 12),
      toolPicker_(Gtk::Orientation::HORIZONTAL, 0),
      brushSettings_(root),
      sideMetrics_(root, false) {
    installGlyphEditorStyle();
    set_name("vuve-zir-glyph-editor-view");
    set_hexpand(true);
    set_vexpand(true);
    set_valign(Gtk::Align::FILL);
    VuveZirEditorSession& session = root_.session();

    // Header.
    title_.add_css_class("vuve-zir-navigation-title");
    title_.set_name("vuve-zir-navigation-title");
    header_.append(title_);
    // Looks up the project and filter at the moment of the click. With no project, or no neighbour
    // in that direction, the selection stays as it is; sync() greys out the buttons by the same
    // adjacentCharacter() test.
    auto step = [this](int offset) {
        const auto project = root_.store().selectedProject();
        if (!project) return;
        VuveZirEditorSession& s = root_.session();
        if (auto reached = VuveZirGlyphEditor::adjacentCharacter(*project, s.selectedCharacter(),
                                                                 s.characterFilter(), offset))
            s.setSelectedCharacter(*reached);
    };
    for (auto [button, icon, label, offset] :
         {std::tuple{&previous_, "go-previous-symbolic", "Previous glyph", -1},
          std::tuple{&next_, "go-next-symbolic", "Next glyph", +1}}) {
        button->set_icon_name(icon);
        button->set_has_frame(false);
        button->set_size_request(24, 24);
        accessibleLabel(*button, label);
        // The init capture copies the offset out of the structured binding, which a lambda could
        // not capture by plain name before C++20.
        button->signal_clicked().connect([step, offset = offset] { step(offset); });
        header_.append(*button);
    }
    auto* flexible = Gtk::make_managed<Gtk::Box>();
    // The empty box takes the spare width and so pushes the mode picker and the buttons after it
    // to the far end.
    flexible->set_hexpand(true);
    header_.append(*flexible);

    vector_.set_label("Vector");
    sketch_.set_label("Sketch");
    // One group makes the two modes exclusive. A click therefore toggles both buttons, and the
    // get_active() checks below let only the one switched on write to the session.
    sketch_.set_group(vector_);
    picker_.add_css_class("linked");
    picker_.set_size_request(150, -1);
    picker_.set_tooltip_text("Editor");
    vector_.set_hexpand(true);
    sketch_.set_hexpand(true);
    picker_.append(vector_);
    picker_.append(sketch_);
    vector_.signal_toggled().connect([this] {
        if (!updating_ && vector_.get_active()) root_.session().setVectorEditing(true);
    });
    sketch_.signal_toggled().connect([this] {
        if (!updating_ && sketch_.get_active()) root_.session().setVectorEditing(false);
    });
    header_.append(picker_);

    undo_.set_icon_name("edit-undo-symbolic");
    undo_.set_has_frame(false);
    undo_.set_tooltip_text(VuveZirGlyphEditor::undoHelp);
    accessibleLabel(undo_, "Undo edit");
    // The glyph is fetched at click time, so undo receives the stored state of that moment and not
    // the one from the last sync().
    undo_.signal_clicked().connect([this] { root_.controller().undo(currentGlyph(), projectID_); });
    header_.append(undo_);
    redo_.set_icon_name("edit-redo-symbolic");
    redo_.set_has_frame(false);
    redo_.set_tooltip_text(VuveZirGlyphEditor::redoHelp);
    accessibleLabel(redo_, "Redo edit");
    redo_.signal_clicked().connect([this] { root_.controller().redo(projectID_); });
    header_.append(redo_);

    glyphMenu_.set_label("Glyph");
    glyphMenu_.set_has_frame(false);
    glyphMenu_.set_tooltip_text(VuveZirGlyphEditor::menuHelp);
    glyphMenu_.set_name("vuve-zir-glyph-menu");
    menuSimplify_.set_child(*Gtk::make_managed<Gtk::Label>("Simplify outline\u2026"));
    menuSimplify_.set_has_frame(false);
    menuSimplify_.signal_clicked().connect([this] {
        // Closes the menu before presenting, so the popover is not left open over what follows.
        glyphPopover_.popdown();
        root_.setPresented(VuveZirPresentation::smoothing, true);
    });
    menuBox_.append(menuSimplify_);
    menuClear_.set_child(*Gtk::make_managed<Gtk::Label>("Clear"));
    menuClear_.set_has_frame(false);
    menuClear_.add_css_class("destructive-action");
    menuClear_.signal_clicked().connect([this] {
        glyphPopover_.popdown();
        root_.requestClear(projectID_, currentGlyph());
    });
    menuBox_.append(menuClear_);
    menuBox_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    note_.add_css_class("caption");
    note_.add_css_class("dim-label");
    note_.set_wrap(true);
    note_.set_max_width_chars(30);
    note_.set_xalign(0);
    note_.set_margin(6);
    menuBox_.append(note_);
    for (Gtk::Button* item : {&menuSimplify_, &menuClear_}) {
        // The label is the button's child, set above as a widget of its own, so it has to be
        // aligned directly.
        if (auto* label = dynamic_cast<Gtk::Label*>(item->get_child())) label->set_xalign(0);
    }
    glyphPopover_.set_child(menuBox_);
    glyphMenu_.set_popover(glyphPopover_);
    header_.append(glyphMenu_);
    column_.append(header_);

    // The simplify offer.
    offer_.add_css_class("vuve-zir-simplify-offer");
    offer_.set_name("vuve-zir-simplify-offer");
    auto* offerRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* offerIcon = Gtk::make_managed<Gtk::Image>();
    offerIcon->set_from_icon_name("object-select-symbolic");
    offerIcon->set_valign(Gtk::Align::START);
    offerRow->append(*offerIcon);
    offerText_.set_wrap(true);
    offerText_.set_xalign(0);
    offerText_.set_hexpand(true);
    // Keeps the text from setting the column's width: it asks for next to nothing and wraps to
    // whatever width it gets.
    offerText_.set_max_width_chars(1);
    offerRow->append(offerText_);
    offer_.append(*offerRow);
    offerButton_.set_label("Simplify outline\u2026");
    offerButton_.set_halign(Gtk::Align::START);
    offerButton_.signal_clicked().connect(
        [this] { root_.setPresented(VuveZirPresentation::smoothing, true); });
    offer_.append(offerButton_);
    column_.append(offer_);

    // The metrics disclosure group.
    auto* expanderLabel = iconLabel("view-grid-symbolic", "Metrics & spacing");
    expanderLabel->add_css_class("heading");
    expander_.set_label_widget(*expanderLabel);
    NestAccessible::setLabel(expander_, "Metrics & spacing");
    expander_.set_name("vuve-zir-compact-metrics");
    expandedMetrics_.set_margin_top(8);
    expander_.set_child(expandedMetrics_);
    // sync() also sets the expander, and without the guard that would be written back to the
    // session as a user's choice.
    expander_.property_expanded().signal_changed().connect([this] {
        if (!updating_) root_.session().setCompactMetricsExpanded(expander_.get_expanded());
    });
    column_.append(expander_);

    // Vector mode.
    vectorSlot_.set_vexpand(true);
    vectorSlot_.set_hexpand(true);
    column_.append(vectorSlot_);

    // Sketch mode.
    toolPicker_.add_css_class("linked");
    toolPicker_.set_size_request(240, -1);
    toolPicker_.set_tooltip_text("Tool");
    // tools_ and allVuveZirDrawingTools are matched by index, here and in sync(), so their order
    // and length must agree.
    for (std::size_t index = 0; index < tools_.size(); ++index) {
        const VuveZirDrawingTool tool = allVuveZirDrawingTools[index];
        Gtk::ToggleButton& button = tools_[index];
        button.set_child(*iconLabel(toolIcon(tool), std::string(title(tool))));
        NestAccessible::setLabel(button, std::string(title(tool)));
        button.set_hexpand(true);
        // The first button leads the group; joining the others to it leaves one tool active at a
        // time.
        if (index > 0) button.set_group(tools_[0]);
        // Capturing the button by reference is sound because it is an element of the member array,
        // which lives as long as the view.
        button.signal_toggled().connect([this, &button, tool] {
            if (!updating_ && button.get_active()) root_.session().setDrawingTool(tool);
        });
        toolPicker_.append(button);
    }
    toolRow_.append(toolPicker_);
    auto* toolSpace = Gtk::make_managed<Gtk::Box>();
    toolSpace->set_hexpand(true);
    toolRow_.append(*toolSpace);
    brush_.set_label("Brush settings");
    brush_.set_has_frame(false);
    brush_.set_name("vuve-zir-brush-button");
    brush_.signal_clicked().connect([this] { root_.setPresented(VuveZirPresentation::brushSettings, true); });
    toolRow_.append(brush_);
    // 416 plus the margin of 12 on both sides makes the popover's content 440 wide.
    brushSettings_.set_size_request(440 - 24, -1);
    brushSettings_.set_margin(12);
    brushPopover_.set_child(brushSettings_);
    // Attached by hand and not through a container's child property, so the destructor has to
    // unparent it.
    brushPopover_.set_parent(brush_);
    // Reports a popover dismissed by the user, so the root's flag does not stay set. Closing from
    // syncPopover() is excluded by updating_, as the flag is already off then.
    brushPopover_.signal_closed().connect([this] {
        if (!updating_) root_.setPresented(VuveZirPresentation::brushSettings, false);
    });
    sketchBox_.append(toolRow_);
    sketchBox_.append(canvas_);
    sketchBox_.set_vexpand(true);
    column_.append(sketchBox_);

    // Canvas callbacks reach the newest project through the editor's own state.
    VuveZirDrawingCanvas& canvas = canvas_.canvas();
    // These callbacks capture this and read projectID_ when they run, so they follow the project
    // of the latest sync(). The destructor clears them.
    canvas.onTabletInput = [this] { root_.session().setTabletInputDetected(true); };
    canvas.onUndo = [this] { root_.controller().undo(currentGlyph(), projectID_); };
    canvas.onRedo = [this] { root_.controller().redo(projectID_); };
    canvas.onSelectTool = [this](VuveZirDrawingTool tool) { root_.session().setDrawingTool(tool); };
    canvas.onCommit = [this](const VuveZirGlyph& glyph) {
        root_.controller().recordGlyphEdit(glyph, projectID_);
    };

    column_.set_hexpand(true);
    column_.set_vexpand(true);
    append(column_);
    sideMetrics_.set_valign(Gtk::Align::START);
    sideScroller_.set_child(sideMetrics_);
    // With no horizontal scrolling the column is as wide as the metrics need; only an excess of
    // height scrolls.
    sideScroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    sideScroller_.set_propagate_natural_width(true);
    sideScroller_.set_propagate_natural_height(true);
    append(sideScroller_);

    // A change of the root adjusts only the popover here; the other widgets wait for sync().
    connections_.push_back(root_.changed().connect([this] { syncPopover(); }));
    (void)session;
}

VuveZirGlyphEditorView::~VuveZirGlyphEditorView() {
    // A pending idle rebuild would run on a destroyed view, so it is cancelled before anything
    // else is taken apart.
    rebuild_.disconnect();
    for (auto& connection : connections_) connection.disconnect();
    VuveZirDrawingCanvas& canvas = canvas_.canvas();
    canvas.onTabletInput = nullptr;
    canvas.onUndo = nullptr;
    canvas.onRedo = nullptr;
    canvas.onSelectTool = nullptr;
    canvas.onCommit = nullptr;
    // GTK expects a widget to have no children left when it is finalised, so the popover must
    // leave the brush button while both still exist.
    brushPopover_.unparent();
    // The slot lets go of the vector view before the unique_ptr destroys it.
    if (vectorView_) vectorSlot_.remove(*vectorView_);
}

// Reads the glyph from the store on each call, so edits made since the last sync() are included.
// If the project no longer exists, the result is a blank glyph with just the selected character
// set.
VuveZirGlyph VuveZirGlyphEditorView::currentGlyph() const {
    const std::string& character = root_.session().selectedCharacter();
    for (const VuveZirProject& project : root_.store().state().projects) {
        if (project.id == projectID_) return VuveZirGlyphEditor::editedGlyph(project, character);
    }
    VuveZirGlyph blank;
    blank.character = character;
    return blank;
}

// Brings the popover in line with the root's flag and does nothing when the two agree. updating_
// is a plain flag, not a counter, and ends up false here, so this must not be called in the middle
// of sync()'s guarded part.
void VuveZirGlyphEditorView::syncPopover() {
    const bool wanted = root_.presented(VuveZirPresentation::brushSettings);
    updating_ = true;
    // A popover needs its button on screen. In vector mode the sketch box is hidden and the button
    // unmapped, so the request waits until a later call finds the button mapped.
    if (wanted && !brushPopover_.get_visible() && brush_.get_mapped()) brushPopover_.popup();
    if (!wanted && brushPopover_.get_visible()) brushPopover_.popdown();
    updating_ = false;
}

void VuveZirGlyphEditorView::rebuildVector() {
    // Drops a queued rebuild, since this call does its work.
    rebuild_.disconnect();
    if (vectorView_) {
        vectorSlot_.remove(*vectorView_);
        vectorView_.reset();
    }
    // Cleared before the early returns below, so that when one is taken, an empty key goes with an
    // empty slot.
    vectorKey_.clear();
    const auto project = root_.store().selectedProject();
    // The selection may have moved on between sync() and a deferred call; the slot then stays
    // empty until the next sync() builds a view.
    if (!project || project->id != projectID_) return;
    const VuveZirGlyph glyph = currentGlyph();
    if (!VuveZirGlyphEditor::showsVectorMode(root_.session().vectorEditing(), glyph)) return;
    // The session supplies the editor for this key, so the editing state is held outside the view
    // and the view gets just a pointer to it.
    VuveZirVectorEditor& editor = root_.session().vector(key_, glyph, project->metrics);
    // The callbacks copy the ID, so an edit that arrives after a switch of project is still
    // recorded in the project the view was built for.
    const std::string id = project->id;
    vectorView_ = std::make_unique<VuveZirVectorEditorView>(
        glyph, project->metrics, &editor, VuveZirGlyphEditor::componentStrokes(*project, glyph),
        project->previewInkHex, compact_,
        [this, id](const VuveZirGlyph& changed) { root_.controller().recordGlyphEdit(changed, id); },
        [this, id] { root_.controller().undo(currentGlyph(), id); },
        [this, id] { root_.controller().redo(id); },
        [this, id](const std::string& hex) {
            // The ink colour belongs to the project and not to the glyph, so it bypasses
            // recordGlyphEdit() and has to request its own save.
            root_.store().updateProject(id, false, [&hex](VuveZirProject& p) { p.previewInkHex = hex; });
            root_.store().scheduleSave(0.35);
        });
    vectorView_->set_vexpand(true);
    vectorView_->set_hexpand(true);
    vectorView_->set_sensitive(!root_.store().readBlocked());
    vectorSlot_.append(*vectorView_);
    // Names the glyph the view now shows; sync() compares it with key_ to tell an update from a
    // replacement.
    vectorKey_ = key_;
}

// Brings every part of the view up to date with the project and the session. The order matters:
// key and ID first, then the guarded widget changes, and last the vector view and the popover,
// which manage their own state.
void VuveZirGlyphEditorView::sync(const VuveZirProject& project, bool compact, int metricsColumns) {
    VuveZirEditorSession& session = root_.session();
    VuveZirWorkspaceController& controller = root_.controller();
    const bool blocked = root_.store().readBlocked();
    const std::string& character = session.selectedCharacter();
    const VuveZirGlyph glyph = VuveZirGlyphEditor::editedGlyph(project, character);
    const long long anchors = VuveZirGlyphEditor::anchorCount(glyph);
    const bool simplifiable = VuveZirGlyphEditor::canSimplify(glyph);
    const std::string key = VuveZirGlyphEditor::editorKey(project.id, character, session.glyphEditRevision());
    // Must be compared before key_ is overwritten below. The key is built from the project, the
    // character and the edit revision, so a change of revision alone can call for a new vector
    // view.
    const bool keyChanged = key != key_;
    projectID_ = project.id;
    key_ = key;
    compact_ = compact;
    // From here until it is cleared, toggles and expansion changes come from this method and their
    // handlers ignore them.
    updating_ = true;

    set_margin(compact ? 6 : 20);
    title_.set_text(VuveZirGlyphEditor::navigationTitle(character));
    const VuveZirCharacterFilter filter = session.characterFilter();
    previous_.set_sensitive(
        VuveZirGlyphEditor::adjacentCharacter(project, character, filter, -1).has_value());
    next_.set_sensitive(VuveZirGlyphEditor::adjacentCharacter(project, character, filter, +1).has_value());
    previous_.set_tooltip_text(VuveZirGlyphEditor::previousHelp(filter));
    next_.set_tooltip_text(VuveZirGlyphEditor::nextHelp(filter));

    // rebuildVector() asks the same question, so the picker and the slot agree on the mode. The
    // glyph has a say as well as the session, so the mode shown can differ from the session's
    // setting.
    const bool vectorMode = VuveZirGlyphEditor::showsVectorMode(session.vectorEditing(), glyph);
    vector_.set_active(vectorMode);
    sketch_.set_active(!vectorMode);
    // Sketch cannot be chosen for a glyph with components.
    sketch_.set_sensitive(!VuveZirGlyphEditor::hasComponents(glyph));
    undo_.set_sensitive(controller.canUndo() && !blocked);
    redo_.set_sensitive(controller.canRedo() && !blocked);

    menuSimplify_.set_visible(VuveZirGlyphEditor::menuListsSimplify(anchors));
    // Where a command changes the project, a blocked store disables it even if it would otherwise
    // apply.
    menuSimplify_.set_sensitive(simplifiable && !blocked);
    menuClear_.set_sensitive(glyph.hasArtwork() && !blocked);
    note_.set_text(VuveZirGlyphEditor::historyNote(character));

    offer_.set_visible(VuveZirGlyphEditor::showsSimplifyOffer(anchors, simplifiable));
    offerText_.set_text(VuveZirGlyphEditor::simplifyOfferText(anchors));
    offerButton_.set_sensitive(!blocked);

    // Exactly one of the two metrics panels is shown and synced. With compact false and focus mode
    // on, for example, the expander appears and the side column is hidden.
    const bool disclosure = compact || session.focusEditor();
    expander_.set_visible(disclosure);
    expander_.set_expanded(session.compactMetricsExpanded());
    if (disclosure) expandedMetrics_.sync(project, glyph, metricsColumns);
    sideMetrics_.set_visible(!disclosure);
    sideScroller_.set_visible(!disclosure);
    if (!disclosure) sideMetrics_.sync(project, glyph, 1);

    vectorSlot_.set_visible(vectorMode);
    sketchBox_.set_visible(!vectorMode);
    for (std::size_t index = 0; index < tools_.size(); ++index)
        tools_[index].set_active(allVuveZirDrawingTools[index] == session.drawingTool());

    // Sent in vector mode too, so the sketch canvas already holds the current glyph and tool
    // settings when the user switches to it.
    VuveZirDrawingCanvas::Values values;
    values.glyph = glyph;
    values.metrics = project.metrics;
    values.strokeWidth = session.strokeWidth();
    values.tool = session.drawingTool();
    values.nibStyle = session.nibStyle();
    values.smoothing = session.smoothing();
    values.usesTabletPressure = session.usesTabletPressure();
    canvas_.update(values);
    // Cleared before the steps below, because syncPopover() sets and clears the same flag itself.
    updating_ = false;

    if (vectorMode) {
        if (!vectorView_) {
            // With no earlier view there is nothing that could still be running, so the first one
            // is built at once.
            rebuildVector();
        } else if (keyChanged || vectorKey_ != key_) {
            // The old view may be the caller: it is replaced once the current event is done.
            if (!rebuild_.connected())
                rebuild_ = Glib::signal_idle().connect([this] {
                    // One queued rebuild serves several syncs, because it reads the key and
                    // project when it runs: stepping from A to B to C before the main loop is idle
                    // builds only C. Returning false removes the idle source after one run.
                    rebuildVector();
                    return false;
                });
        } else {
            // The key is unchanged, so the view is updated in place and not replaced. No editor is
            // passed, while the callbacks are supplied afresh.
            const std::string id = project.id;
            vectorView_->update(
                glyph, project.metrics, nullptr, VuveZirGlyphEditor::componentStrokes(project, glyph),
                project.previewInkHex, compact,
                [this, id](const VuveZirGlyph& changed) { root_.controller().recordGlyphEdit(changed, id); },
                [this, id] { root_.controller().undo(currentGlyph(), id); },
                [this, id] { root_.controller().redo(id); },
                [this, id](const std::string& hex) {
                    root_.store().updateProject(id, false,
                                                [&hex](VuveZirProject& p) { p.previewInkHex = hex; });
                    root_.store().scheduleSave(0.35);
                });
            vectorView_->set_sensitive(!blocked);
        }
    }
    // Runs last, once the visibility set above has determined whether the brush button can be on
    // screen.
    syncPopover();
}

}  // namespace glyphmere
