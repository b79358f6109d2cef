/*
 * Lays out and refreshes the page of the selected project: header with its menus, status line,
 * facts, and the working area with proof strip, character browser and glyph editor. Signals of the
 * store, session and root all lead to one sync, which reads the state afresh and ends by syncing
 * the working area. There, the arrangement is computed during allocation and applied to the
 * scrolled content in an idle callback. Dragged panel sizes are written to the defaults, and their
 * change signal brings them back as a new arrangement.
 */
#include "letterform/views/VuveZirProjectWorkspace.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/document/VuveZirText.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceExports.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/WorkspaceSidebarLayout.hpp"

namespace glyphmere {

namespace {

// The leading shift of content that would sit under the collapsed sidebar's reveal tab.
constexpr int revealShift = WorkspaceSidebarLayout::revealWidth + 8;

// Rounds to whole pixels and turns negative values into 0, so 231.5 gives 232 and -3 gives 0. A -1
// must not get through, since GTK reads it as no size request at all.
int px(double points) {
    return static_cast<int>(std::lround(std::max(points, 0.0)));
}

}  // namespace

// The resize handles hold no size of their own: they read it through the root and write it to the
// defaults. The write comes back through the defaults' change signal, connected below, which
// rearranges the area.
VuveZirWorkingArea::VuveZirWorkingArea(VuveZirWorkspaceRoot& root)
    : root_(root),
      proof_(root),
      proofDivider_(
          VuveZirResizeHandleModel::Kind::proofStrip, [&root] { return root.proofStripHeight(); },
          [&root](double height) { root.defaults().set(VuveZirWorkspaceRoot::proofStripHeightKey, height); }),
      divider_(Gtk::Orientation::HORIZONTAL),
      row_(Gtk::Orientation::HORIZONTAL, 0),
      browser_(Gtk::Orientation::VERTICAL, 0),
      browserView_(root),
      browserDivider_(Gtk::Orientation::VERTICAL),
      browserHandle_(
          VuveZirResizeHandleModel::Kind::characterPanel, [&root] { return root.characterBrowserWidth(); },
          [&root](double width) { root.defaults().set(VuveZirWorkspaceRoot::browserWidthKey, width); }),
      editor_(Gtk::Orientation::VERTICAL, 8),
      glyphEditor_(root) {
    set_name("vuve-zir-working-area");
    set_hexpand(true);
    set_vexpand(true);
    browser_.set_name("vuve-zir-character-browser");
    // The column is as wide as the panel even where its controls would ask for more.
    auto* clip = Gtk::make_managed<Gtk::ScrolledWindow>();
    // EXTERNAL lets the content be wider than the view without showing a scrollbar, so its minimum
    // width is not forced on the column. NEVER passes its height needs on to the outer scroller.
    clip->set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    clip->set_child(browserView_);
    clip->set_vexpand(true);
    browser_.append(*clip);
    browserDivider_.set_name("vuve-zir-browser-divider");
    editor_.set_name("vuve-zir-glyph-editor");
    editor_.set_hexpand(true);
    editor_.set_vexpand(true);
    editor_.append(glyphEditor_);
    // Aligned to the start so that the row keeps the size that apply requests instead of being
    // stretched to fill the scroller.
    row_.set_halign(Gtk::Align::START);
    row_.set_valign(Gtk::Align::START);
    row_.append(browser_);
    row_.append(browserDivider_);
    row_.append(browserHandle_);
    row_.append(editor_);
    scroller_.set_child(row_);
    // The scrollbars take space of their own and do not cover the edge of the editor.
    scroller_.set_overlay_scrolling(false);
    // These four hang directly on this widget with no container between. size_allocate_vfunc must
    // place each of them, and the destructor must detach each.
    proof_.set_parent(*this);
    proofDivider_.set_parent(*this);
    divider_.set_parent(*this);
    scroller_.set_parent(*this);
    // The stored panel sizes change the arrangement at once.
    defaultsChanged_ = root_.defaults().signalChanged().connect([this](const std::string& key) {
        if (key == VuveZirWorkspaceRoot::browserWidthKey ||
            key == VuveZirWorkspaceRoot::proofStripHeightKey ||
            key == VuveZirWorkspaceRoot::proofStripExpandedKey)
            sync();
    });
}

// The signal and the idle callback capture this object and are cut first. GTK requires children
// attached with set_parent to be detached before their parent is finalized.
VuveZirWorkingArea::~VuveZirWorkingArea() {
    defaultsChanged_.disconnect();
    pending_.disconnect();
    proof_.unparent();
    proofDivider_.unparent();
    divider_.unparent();
    scroller_.unparent();
}

Gtk::SizeRequestMode VuveZirWorkingArea::get_request_mode_vfunc() const {
    return Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void VuveZirWorkingArea::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural,
                                       int& minimumBaseline, int& naturalBaseline) const {
    // Whatever it is given: the scroller takes up what does not fit.
    minimum = 0;
    natural = 0;
    minimumBaseline = -1;
    naturalBaseline = -1;
}

// Gathers all that the arrangement depends on. Both the allocation and sync use it, so their
// layouts can be compared. The size is passed in because sync works with the last allocated one.
// Without a selected project there is no proof text.
VuveZirWorkspaceLayout::WorkingAreaInput VuveZirWorkingArea::input(double width, double height) const {
    const VuveZirEditorSession& session = root_.session();
    const auto project = root_.store().selectedProject();
    VuveZirWorkspaceLayout::WorkingAreaInput in;
    in.width = width;
    in.height = height;
    in.focusEditor = session.focusEditor();
    in.showCharacters = session.showCharacters();
    in.proofStripExpanded = root_.proofStripExpanded();
    in.hasProofText = project && VuveZirWorkspaceLayout::hasProofText(*project);
    in.storedBrowserWidth = root_.characterBrowserWidth();
    in.storedProofStripHeight = root_.proofStripHeight();
    return in;
}

// Stacks the children from the top, with y as the running edge. A strip of 120, a handle of 8 and
// a line of 1 put the scroller at 129, and in a height of 600 it gets the remaining 471.
void VuveZirWorkingArea::size_allocate_vfunc(int width, int height, int) {
    width_ = width;
    height_ = height;
    const auto layout = VuveZirWorkspaceLayout::workingArea(input(width, height));
    int y = 0;
    auto place = [&](Gtk::Widget& child, bool shown, int h) {
        // A hidden child returns before y moves, so it leaves no gap.
        NestAccessible::setChildShown(child, shown);
        if (!shown) return;
        int minimum = 0, natural = 0, ignored = 0, unused = 0;
        // GTK expects a child to be measured before it is allocated. Of the results only the
        // minimum width is used: a child that needs 450 in an area 400 wide is given 450 and runs
        // past the edge.
        child.measure(Gtk::Orientation::VERTICAL, -1, unused, natural, ignored, ignored);
        child.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
        child.size_allocate(Gtk::Allocation(0, y, std::max(width, minimum), h), -1);
        y += h;
    };
    // At least 1, so that a divider whose style asks for no height can still be seen.
    auto lineHeight = [](Gtk::Widget& line) {
        int minimum = 0, natural = 0, ignored = 0;
        line.measure(Gtk::Orientation::VERTICAL, -1, minimum, natural, ignored, ignored);
        return std::max(minimum, 1);
    };
    place(proof_, layout.showsProofStrip, px(layout.proofStripHeight));
    place(proofDivider_, layout.showsProofDivider, lineHeight(proofDivider_));
    place(divider_, layout.showsProofStrip, lineHeight(divider_));
    place(scroller_, true, std::max(height - y, 0));
    // Only a changed layout is stored and applied. This also ends the cycle: apply changes size
    // requests, these cause another allocation, and with the same size and state that one finds an
    // equal layout.
    if (!(layout == layout_)) {
        layout_ = layout;
        // Sizes of the scroller's content change after this allocation, not during it.
        pending_.disconnect();
        // One callback at most is waiting; it reads layout_ when it runs and so applies the newest
        // layout.
        pending_ = Glib::signal_idle().connect([this] {
            apply();
            return false;
        });
    }
}

// Carries the stored layout over to the widgets inside the scroller. It runs outside allocation
// because it changes size requests and visibility.
void VuveZirWorkingArea::apply() {
    const auto& layout = layout_;
    scroller_.set_policy(layout.compact ? Gtk::PolicyType::NEVER : Gtk::PolicyType::AUTOMATIC,
                         Gtk::PolicyType::AUTOMATIC);
    row_.set_size_request(px(layout.rowWidth), px(layout.rowHeight));
    browser_.set_visible(layout.showsBrowser);
    // The handle while the stored width is honoured, else a plain line.
    browserDivider_.set_visible(layout.showsBrowser && !layout.draggableBrowserDivider);
    browserHandle_.set_visible(layout.showsBrowser && layout.draggableBrowserDivider);
    // The handles are synced after the layout has settled whether they are shown.
    browserHandle_.sync();
    proofDivider_.sync();
    browser_.set_size_request(px(layout.browserWidth), -1);
    // The browser and the editor need a project; without one only the sizes and visibility are
    // set.
    if (const auto project = root_.store().selectedProject()) {
        browserView_.sync(*project, layout.browserWidth);
        glyphEditor_.sync(*project, layout.compact, layout.metricsColumns);
    }
}

// Refreshes the contents at once with the layout in force, then checks whether the new state calls
// for another one.
void VuveZirWorkingArea::sync() {
    const auto project = root_.store().selectedProject();
    const VuveZirEditorSession& session = root_.session();
    if (project) {
        proof_.sync(*project);
        // With no browser width in the layout the browser is left alone; apply syncs it when a new
        // layout comes in.
        if (layout_.browserWidth > 0) browserView_.sync(*project, layout_.browserWidth);
    }
    // Focus is read from the session as well, since layout_ may still date from before the switch
    // and would show the wrong form until apply runs.
    if (project)
        glyphEditor_.sync(*project, layout_.compact || session.focusEditor(), layout_.metricsColumns);
    queue_allocate();
    // The layout depends on the stored sizes and the session too: recomputed now.
    if (width_ > 0) {
        // The new layout is only compared, not stored. Storing it here would make the following
        // allocation see no difference and skip apply.
        const auto layout = VuveZirWorkspaceLayout::workingArea(input(width_, height_));
        if (!(layout == layout_)) queue_resize();
    }
}

VuveZirProjectWorkspace::VuveZirProjectWorkspace(VuveZirWorkspaceRoot& root,
                                                 std::function<bool()> sidebarCollapsed)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      root_(root),
      sidebarCollapsed_(std::move(sidebarCollapsed)),
      header_(Gtk::Orientation::HORIZONTAL, 14),
      projectEntries_(Gtk::Orientation::VERTICAL, 2),
      historyDivider_(Gtk::Orientation::HORIZONTAL),
      deleteDivider_(Gtk::Orientation::HORIZONTAL),
      toolbarSlot_(Gtk::Orientation::HORIZONTAL, 0),
      facts_(Gtk::Orientation::VERTICAL, 0),
      building_(Gtk::Orientation::HORIZONTAL, 6),
      divider_(Gtk::Orientation::HORIZONTAL),
      area_(root) {
    set_name("vuve-zir-project-workspace");
    set_hexpand(true);
    set_vexpand(true);

    header_.set_name("vuve-zir-project-header");
    header_.set_size_request(-1, WorkspaceHeaderLayout::rowHeight);
    header_.set_margin_top(WorkspaceHeaderLayout::verticalPadding);
    header_.set_margin_bottom(WorkspaceHeaderLayout::verticalPadding);
    header_.set_margin_end(WorkspaceHeaderLayout::horizontalPadding);
    name_.set_has_frame(false);
    name_.set_placeholder_text("Project name");
    name_.set_name("vuve-zir-project-name");
    NestAccessible::setLabel(name_, "Project name");
    name_.add_css_class("vuve-zir-project-name");
    name_.set_hexpand(true);
    name_.set_size_request(-1, WorkspaceHeaderLayout::titleHeight);
    // The entry also reports changes made by set_text. The flag keeps those from being taken for
    // typing, and the empty ID covers the time before the first sync.
    name_.signal_changed().connect([this] {
        if (updatingName_ || shownID_.empty()) return;
        root_.editProjectName(shownID_, name_.get_text());
    });
    // Pressing Enter commits the name without waiting for anything else.
    name_.signal_activate().connect([this] { root_.commitProjectName(); });
    header_.append(name_);
    completion_.add_css_class("caption");
    completion_.add_css_class("dim-label");
    completion_.set_name("vuve-zir-completion");
    header_.append(completion_);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_size_request(8, -1);
    header_.append(*spacer);

    projectMenu_.set_label("Project");
    projectMenu_.set_has_frame(false);
    projectMenu_.set_tooltip_text("Import artwork, font setup and project history");
    projectMenu_.set_name("vuve-zir-project-menu");
    projectPopover_.set_child(projectEntries_);
    projectMenu_.set_popover(projectPopover_);
    // The order of these calls matters: sync finds the entries by position, from 0 for components
    // and masters to 5 for deletion. An entry put in between shifts those after it, and sync must
    // be changed to match.
    addEntry("Components & masters\u2026", "view-dual-symbolic",
             "Components, masters, kerning groups and glyph set",
             [this] { root_.setPresented(VuveZirPresentation::fontDesign, true); });
    addEntry("Import artwork", "scanner-symbolic", "Trace a letter, alphabet sheet, SVG or Procreate artwork",
             [this] { root_.setPresented(VuveZirPresentation::artworkImporter, true); });
    addEntry(starterEntryTitle, "starred-symbolic",
             "Editable starting points for the empty basic Latin letters",
             [this] { root_.setPresented(VuveZirPresentation::starterAssist, true); });
    projectEntries_.append(historyDivider_);
    addEntry("Undo project setup", nullptr, nullptr, [this] { root_.undoProjectSetup(); });
    addEntry("Undo project import", nullptr, nullptr, [this] { root_.undoProjectImport(); });
    projectEntries_.append(deleteDivider_);
    // The project is looked up at the click, so the entry acts on the one selected then.
    addEntry("Delete project\u2026", nullptr, nullptr, [this] {
        if (auto project = root_.store().selectedProject()) root_.requestDelete(*project);
    }).add_css_class("destructive-action");
    header_.append(projectMenu_);

    exportMenu_.set_label("Export");
    exportMenu_.set_has_frame(false);
    exportMenu_.set_name("vuve-zir-export-menu");
    exportBox_.set_orientation(Gtk::Orientation::VERTICAL);
    exportBox_.set_spacing(2);
    // The buttons start without text; sync fills each from the export entry of the same index.
    // Separators before 1 and 3 make the groups 0, then 1 and 2, then 3 and 4. The menu entries
    // must number at least five.
    for (int index = 0; index < 5; ++index) {
        if (index == 1 || index == 3) exportBox_.append(*Gtk::make_managed<Gtk::Separator>());
        auto* button = Gtk::make_managed<Gtk::Button>();
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->set_xalign(0);
        button->set_child(*label);
        NestAccessible::labelledBy(*button, *label);
        button->set_has_frame(false);
        button->signal_clicked().connect([this, index] {
            exportPopover_.popdown();
            const auto project = root_.store().selectedProject();
            if (!project) return;
            // Computed again at the click, so the export uses the project and session as they are
            // now and not as they were at the last sync. The enabled check is repeated for the
            // same reason.
            const auto entries = VuveZirWorkspaceExports::menuEntries(
                *project, root_.session(), root_.presented(VuveZirPresentation::exportingFont));
            const VuveZirExportMenuEntry& entry = entries[static_cast<std::size_t>(index)];
            if (!entry.enabled) return;
            // A variable font is first put up as a request with a review message; the other kinds
            // go straight to preparation.
            if (entry.kind == VuveZirExportKind::variableTrueType)
                root_.exports().setRequest({project->id, entry.kind, entry.characters,
                                            VuveZirWorkspaceExports::variableReviewMessage});
            else
                root_.exports().prepareExport(entry.kind, entry.characters, *project);
        });
        exportBox_.append(*button);
        exportButtons_.push_back(button);
    }
    exportPopover_.set_child(exportBox_);
    exportMenu_.set_popover(exportPopover_);
    header_.append(exportMenu_);
    header_.append(toolbarSlot_);
    append(header_);

    status_.set_name("vuve-zir-status");
    status_.add_css_class("caption");
    status_.set_xalign(0);
    status_.set_margin_end(20);
    status_.set_margin_bottom(10);
    append(status_);

    // The building, remix and master lines share this box, so one switch hides them together while
    // each also has its own.
    facts_.set_name("vuve-zir-facts");
    spinner_.set_spinning(true);
    building_.append(spinner_);
    building_.append(*Gtk::make_managed<Gtk::Label>("Building font\u2026"));
    building_.set_margin_start(20);
    building_.set_margin_bottom(8);
    facts_.append(building_);
    remix_.add_css_class("caption");
    remix_.add_css_class("dim-label");
    remix_.set_xalign(0);
    remix_.set_wrap(true);
    remix_.set_margin_end(20);
    remix_.set_margin_bottom(9);
    facts_.append(remix_);
    master_.add_css_class("caption");
    master_.add_css_class("dim-label");
    master_.set_xalign(0);
    master_.set_margin_start(20);
    master_.set_margin_end(20);
    master_.set_margin_bottom(8);
    facts_.append(master_);
    append(facts_);
    append(divider_);
    append(area_);

    // Every source leads to the same full sync, so no handler needs to know what changed. The
    // connections are kept because these objects may outlive this widget.
    connections_.push_back(root_.store().signalState().connect([this] { sync(); }));
    connections_.push_back(root_.store().signalError().connect([this] { sync(); }));
    connections_.push_back(root_.store().signalStatus().connect([this] { sync(); }));
    connections_.push_back(
        root_.session().changed().connect([this](VuveZirEditorSession::Field) { sync(); }));
    connections_.push_back(root_.changed().connect([this] { sync(); }));
    sync();
}

VuveZirProjectWorkspace::~VuveZirProjectWorkspace() {
    for (auto& connection : connections_) connection.disconnect();
}

// Adds an entry to the project menu and records it under its title. The popover is closed before
// the action runs, so a sheet the action presents does not open behind it. Icon and help may be
// null and are then left out.
Gtk::Button& VuveZirProjectWorkspace::addEntry(const std::string& title, const char* icon, const char* help,
                                               std::function<void()> action) {
    auto* button = Gtk::make_managed<Gtk::Button>();
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    if (icon != nullptr) {
        auto* image = Gtk::make_managed<Gtk::Image>();
        image->set_from_icon_name(icon);
        content->append(*image);
    }
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_xalign(0);
    content->append(*label);
    button->set_child(*content);
    button->set_has_frame(false);
    NestAccessible::labelledBy(*button, *label);
    if (help != nullptr) button->set_tooltip_text(help);
    button->signal_clicked().connect([this, action = std::move(action)] {
        projectPopover_.popdown();
        action();
    });
    projectEntries_.append(*button);
    entries_.emplace_back(title, button);
    return *button;
}

// Gives null both for an unknown title and for an entry that is hidden. Only the entry's own
// visibility counts, not whether the popover is open.
Gtk::Button* VuveZirProjectWorkspace::projectEntry(const std::string& title) const {
    for (const auto& [entryTitle, button] : entries_) {
        if (entryTitle == title) return button->get_visible() ? button : nullptr;
    }
    return nullptr;
}

// Brings the whole page in line with the store, session and root. Without a selected project it
// returns early and leaves everything as it was last shown.
void VuveZirProjectWorkspace::sync() {
    VuveZirStore& store = root_.store();
    const auto project = store.selectedProject();
    if (!project) return;
    const VuveZirEditorSession& session = root_.session();
    const bool blocked = store.readBlocked();
    const bool exporting = root_.presented(VuveZirPresentation::exportingFont);
    const bool collapsed = sidebarCollapsed_ && sidebarCollapsed_();

    // The field keeps what is typed while it names the stored project; another name
    // (another project, or a change from elsewhere) replaces it.
    const std::string stored = project->name;
    const std::string typed = name_.get_text();
    // The typed text is cut and trimmed before it is compared. With "Nova" stored, a typed "Nova "
    // counts as equal, so the trailing space stays and a second word can follow. An emptied field
    // counts as the default name, so it is not refilled while that name is stored.
    std::string typedAsStored =
        VuveZirText::trimmed(VuveZirText::prefix(typed, VuveZirWorkspaceRoot::nameLimit));
    if (typedAsStored.empty()) typedAsStored = VuveZirProject::defaultName;
    if (shownID_ != project->id || typedAsStored != stored) {
        // The flag surrounds set_text so that its change signal is not sent back as an edit.
        updatingName_ = true;
        name_.set_text(stored);
        updatingName_ = false;
    }
    // Set only after the comparison above, which needs the ID shown before.
    shownID_ = project->id;
    name_.set_sensitive(!blocked);
    completion_.set_text(VuveZirWorkspaceLayout::completionText(*project));
    // The shift leaves room for the reveal tab, and only when the sidebar is collapsed outside
    // focus mode.
    header_.set_margin_start(WorkspaceHeaderLayout::horizontalPadding +
                             (collapsed && !session.focusEditor() ? revealShift : 0));

    const auto& factories = VuveZirSheetFactories::shared();
    // The positions follow the order of the addEntry calls in the constructor.
    Gtk::Button* design = entries_[0].second;
    Gtk::Button* import = entries_[1].second;
    Gtk::Button* starter = entries_[2].second;
    Gtk::Button* undoSetup = entries_[3].second;
    Gtk::Button* undoImport = entries_[4].second;
    Gtk::Button* remove = entries_[5].second;
    design->set_visible(static_cast<bool>(factories.design));
    design->set_sensitive(!blocked && !exporting);
    import->set_visible(static_cast<bool>(factories.artworkImport));
    import->set_sensitive(!blocked);
    starter->set_visible(static_cast<bool>(factories.starterAssist));
    starter->set_sensitive(!blocked);
    // Each divider is shown only if an entry above it is, so it must come after the visibility of
    // those entries has been set.
    historyDivider_.set_visible(design->get_visible() || import->get_visible() || starter->get_visible());
    undoSetup->set_visible(root_.offersUndoSetup(*project));
    undoImport->set_visible(root_.offersUndoImport(*project));
    undoSetup->set_sensitive(root_.canRestoreSnapshots());
    undoImport->set_sensitive(root_.canRestoreSnapshots());
    deleteDivider_.set_visible(undoSetup->get_visible() || undoImport->get_visible());
    // Deleting is held back during a font export as well as while reading is blocked.
    remove->set_sensitive(!blocked && !exporting);

    exportMenu_.set_sensitive(!blocked);
    const auto exportEntries = VuveZirWorkspaceExports::menuEntries(*project, session, exporting);
    for (std::size_t index = 0; index < exportButtons_.size(); ++index) {
        Gtk::Button* button = exportButtons_[index];
        const VuveZirExportMenuEntry& entry = exportEntries[index];
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child())) label->set_text(entry.title);
        button->set_sensitive(entry.enabled);
        // The buttons are reused, so an entry without help must drop the tooltip left by an
        // earlier one.
        if (entry.help.empty())
            button->set_has_tooltip(false);
        else
            setTooltip(*button, entry.help);
    }

    const std::string line = VuveZirWorkspaceLayout::statusLine(store.error(), store.status());
    status_.set_text(line);
    setTooltip(status_, line);
    status_.set_visible(!line.empty());
    // An error can be selected, so that its text can be copied.
    status_.set_selectable(!store.error().empty());
    // A report takes one line (whole in its tooltip), so that a long one takes no height from
    // the working area; an error wraps, to be read in full.
    status_.set_wrap(!store.error().empty());
    status_.set_ellipsize(store.error().empty() ? Pango::EllipsizeMode::END : Pango::EllipsizeMode::NONE);
    // The label is reused for errors and reports, so each branch removes the other's class as well
    // as adding its own.
    if (!store.error().empty()) {
        status_.add_css_class("vuve-zir-error");
        status_.remove_css_class("dim-label");
    } else {
        status_.remove_css_class("vuve-zir-error");
        status_.add_css_class("dim-label");
    }
    status_.set_margin_start(20 + (collapsed ? revealShift : 0));

    // Focus mode hides all three facts, even the building line of a running export.
    facts_.set_visible(!session.focusEditor());
    building_.set_visible(exporting);
    const auto remix = VuveZirWorkspaceLayout::remixLine(*project);
    remix_.set_visible(remix.has_value());
    if (remix) {
        // Text and tooltip change only when there is a remix line; otherwise the label is hidden
        // and its old text does not matter.
        remix_.set_text(*remix);
        setTooltip(remix_, VuveZirWorkspaceLayout::remixHelp(*project).value_or(""));
    }
    remix_.set_margin_start(20 + (collapsed ? revealShift : 0));
    const auto master = VuveZirWorkspaceLayout::activeMasterLine(*project);
    master_.set_visible(master.has_value());
    if (master) master_.set_text(*master);
    // Comes last, once the header and facts have their new visibility, and passes the same state
    // on to the proof strip, browser and editor.
    area_.sync();
}

}  // namespace glyphmere
