/*
 * Builds the header row, joins it to Library and adapts it to the room it gets. State flows one
 * way into the widgets: change signals from Library and Defaults schedule update(), which reads
 * the selection, filter state and sidebar setting afresh. User input flows the other way, to
 * Library or to the holder's LibraryHeaderActions callbacks, with "Tools" items passing through
 * one action group and runTool(). The updating_ flag lets the popovers' closed handlers tell a
 * closing made by code from one made by the user. Two layout widgets support the row: one bounds a
 * child's width, the other swaps a wide arrangement for a narrow one.
 */
#include "library/views/LibraryHeader.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "library/browse/LibraryHeaderRules.hpp"
#include "library/views/AdvancedFiltersView.hpp"
#include "library/views/LibrarySearchView.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "library/views/PreviewColorsView.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestEditableName.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

namespace Rules = LibraryHeaderRules;

// Watched in the constructor and read in update(); the two must use the same key, or the leading
// margin would go stale when the sidebar changes.
const char* sidebarCollapsedKey = "workspaceSidebarCollapsed";

// The icons standing for the header's symbols.
std::string headerIconName(const std::string& symbol) {
    // A symbol that matches none of these tests falls through to the filter icon, so a misspelt
    // one shows that icon instead of failing.
    if (symbol == "shuffle") return "media-playlist-shuffle-symbolic";
    if (symbol == "text.badge.plus") return "document-new-symbolic";
    if (symbol == "paintpalette") return "color-select-symbolic";
    if (symbol == "ellipsis.circle") return "view-more-horizontal-symbolic";
    // Both filter symbols; the filled one is drawn on a filled panel.
    return "format-justify-center-symbolic";
}

void installHeaderStyle() {
    static bool installed = false;
    installStyleSheet(installed,
                      ".library-header-title { font-size: 16.5pt; font-weight: 600; }\n"
                      ".library-header-glass { border-radius: 16px; }\n"
                      ".library-header-glass > button, .library-header-glass > menubutton > button "
                      "{ padding: 6px; min-height: 0; min-width: 0; }\n"
                      ".library-header-filled { background-color: alpha(@nest_accent, 0.28); }\n");
}

void accessibleLabel(Gtk::Widget& widget, const std::string& label) {
    // The C function takes pairs of property and value ended by -1; without the end mark GTK would
    // read past the arguments.
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   label.c_str(), -1);
}

// Named by its shown title, or by its tooltip when it shows only the icon.
void iconButton(Gtk::Button& button, const std::string& symbol, const std::string& title,
                const std::string& tooltip) {
    if (title.empty()) {
        button.set_icon_name(headerIconName(symbol));
    } else {
        // A GTK button holds a single child and set_icon_name() fills that place, so an icon with
        // text needs a box of its own.
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* image = Gtk::make_managed<Gtk::Image>();
        image->set_from_icon_name(headerIconName(symbol));
        content->append(*image);
        content->append(*Gtk::make_managed<Gtk::Label>(title));
        button.set_child(*content);
    }
    button.set_tooltip_text(tooltip);
    accessibleLabel(button, title.empty() ? tooltip : title);
    button.set_valign(Gtk::Align::CENTER);
}

}  // namespace

// ---- LibraryWidthClamp ----

LibraryWidthClamp::LibraryWidthClamp(int minimum, int maximum, int ideal, bool whole)
    : minimum_(minimum), maximum_(maximum), ideal_(ideal), whole_(whole) {
    // Attached by hand because this is a plain widget and no container; the destructor must undo
    // it, as GTK expects no children left when a widget is finalized.
    child_.set_parent(*this);
}

// Appends, so a second call would put another child beside the first instead of replacing it.
// Expansion makes the child fill the inner box; otherwise extra width would stay empty beside it.
void LibraryWidthClamp::setChild(Gtk::Widget& child) {
    child.set_hexpand(true);
    child_.append(child);
}

LibraryWidthClamp::~LibraryWidthClamp() {
    child_.unparent();
}

// Makes GTK settle the width first and hand it to the vertical measure as for_size, since a
// narrower child may need more height.
Gtk::SizeRequestMode LibraryWidthClamp::get_request_mode_vfunc() const {
    return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
}

void LibraryWidthClamp::measure_vfunc(Gtk::Orientation orientation, int for_size, int& minimum, int& natural,
                                      int& minimum_baseline, int& natural_baseline) const {
    int childMinimum = 0, childNatural = 0, a = 0, b = 0;
    if (orientation == Gtk::Orientation::VERTICAL) {
        // The height for the width the child will get.
        int widthMinimum = 0, widthNatural = 0;
        measure(Gtk::Orientation::HORIZONTAL, -1, widthMinimum, widthNatural, a, b);
        // A negative for_size means that no width is given yet, so the natural one is used.
        // Otherwise the width is capped first and then raised to the minimum: with a maximum of
        // 300 and a minimum of 100, 500 becomes 300 and 20 becomes 100.
        const int width = for_size < 0 ? widthNatural : std::max(std::min(for_size, maximum_), widthMinimum);
        child_.measure(orientation, width, minimum, natural, minimum_baseline, natural_baseline);
        return;
    }
    child_.measure(orientation, -1, childMinimum, childNatural, a, b);
    // Baselines belong to vertical measuring; -1 tells GTK there is none.
    minimum_baseline = natural_baseline = -1;
    // With limits 100 to 300, a child measuring 40 minimum and 180 natural gets a minimum of 100,
    // or 180 when whole_ is set. A natural width of 500 under whole_ is cut to 300. The cap also
    // keeps minimum at or below maximum_, which the clamp on the next line requires of its bounds.
    minimum = std::clamp(std::max({childMinimum, minimum_, whole_ ? childNatural : 0}), 0, maximum_);
    // A negative ideal_ means none was given. Using minimum as the lower bound keeps natural from
    // falling below it, which GTK requires.
    natural = std::clamp(ideal_ >= 0 ? ideal_ : childNatural, minimum, maximum_);
}

void LibraryWidthClamp::size_allocate_vfunc(int width, int height, int baseline) {
    int childMinimum = 0, childNatural = 0, a = 0, b = 0;
    // The child's own minimum wins over maximum_, because GTK must not allocate a widget less than
    // it asked for. With a maximum of 300, a width of 500 gives the child 300 at the start and
    // leaves the rest empty; a child needing 340 gets 340.
    child_.measure(Gtk::Orientation::HORIZONTAL, -1, childMinimum, childNatural, a, b);
    // A child that cannot shrink to the largest width is clipped.
    child_.size_allocate(Gtk::Allocation(0, 0, std::max(std::min(width, maximum_), childMinimum), height),
                         baseline);
}

// ---- LibraryFittingPair ----

void LibraryFittingPair::setChildren(Gtk::Widget& wide, Gtk::Widget& narrow) {
    wideChild_.append(wide);
    narrowChild_.append(narrow);
}

// Starts in the wide arrangement to agree with the initial value of wide_; the first allocation
// then decides.
LibraryFittingPair::LibraryFittingPair() {
    wideChild_.set_parent(*this);
    narrowChild_.set_parent(*this);
    NestAccessible::setChildShown(narrowChild_, false);
}

LibraryFittingPair::~LibraryFittingPair() {
    wideChild_.unparent();
    narrowChild_.unparent();
}

void LibraryFittingPair::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                       int& minimum_baseline, int& natural_baseline) const {
    minimum_baseline = natural_baseline = -1;
    int wideMinimum = 0, wideNatural = 0, narrowMinimum = 0, narrowNatural = 0, a = 0, b = 0;
    // Both arrangements are measured whichever is shown, so the request does not depend on the
    // current choice.
    wideChild_.measure(orientation, -1, wideMinimum, wideNatural, a, b);
    narrowChild_.measure(orientation, -1, narrowMinimum, narrowNatural, a, b);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // The minimum comes from the narrow row so that a parent may shrink the pair past the wide
        // one, while the natural width asks for room for the wide one. A wide natural of 260 and a
        // narrow minimum of 70 give a request of 70 and 260.
        minimum = narrowMinimum;
        natural = std::max(wideNatural, narrowMinimum);
    } else {
        // Takes the taller of the two, so that switching arrangements leaves the height of the row
        // unchanged.
        minimum = std::max(wideMinimum, narrowMinimum);
        natural = std::max(wideNatural, narrowNatural);
    }
}

void LibraryFittingPair::size_allocate_vfunc(int width, int height, int baseline) {
    int wideMinimum = 0, wideNatural = 0, a = 0, b = 0;
    wideChild_.measure(Gtk::Orientation::HORIZONTAL, -1, wideMinimum, wideNatural, a, b);
    // Compared with the natural width, not the minimum, so the wide row gives way before it is
    // squeezed: if it wants 260, a width of 260 shows it and 259 shows the narrow one.
    wide_ = width >= wideNatural;
    NestAccessible::setChildShown(wideChild_, wide_);
    NestAccessible::setChildShown(narrowChild_, !wide_);
    Gtk::Widget& shown = wide_ ? wideChild_ : narrowChild_;
    int minimum = 0, natural = 0;
    shown.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, a, b);
    // Trailing-aligned in the room it has.
    const int used = std::min(width, std::max(minimum, natural));
    // In a width of 200, a row wanting 76 is placed at 124. If the room is below the row's
    // minimum, say 60 against 70, it starts at 0 and still gets 70.
    shown.size_allocate(Gtk::Allocation(std::max(0, width - used), 0, std::max(used, minimum), height),
                        baseline);
}

// ---- LibraryHeader ----

LibraryHeader::LibraryHeader(Library& library, LibraryHeaderActions actions)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, Rules::spacing),
      library_(library),
      actions_(std::move(actions)),
      editableClamp_(Rules::editableTitleMinimumWidth, Rules::editableTitleMaximumWidth),
      titleClamp_(0, Rules::plainTitleMaximumWidth, -1, true),
      formClamp_(AdvancedFilterForm::width, AdvancedFilterForm::width),
      searchClamp_(Rules::searchMinimumWidth, Rules::searchMaximumWidth, Rules::searchIdealWidth) {
    installHeaderStyle();
    set_name("library-header");
    set_valign(Gtk::Align::CENTER);
    set_size_request(-1, Rules::rowHeight);
    set_margin_end(Rules::horizontalMargin);
    set_margin_top(Rules::verticalMargin);
    set_margin_bottom(Rules::verticalMargin);

    // 1. The title: a collection's editable name, count and actions, or the plain title.
    editable_ = Gtk::make_managed<NestEditableName>(
        "", true, [] {},
        [this](const std::string& newName) -> std::optional<std::string> {
            // A refused name leaves the label as it was.
            if (library_.renameCollection(collection_, newName)) return std::nullopt;
            // A present but empty string is the refusal; nullopt above stands for success, so the
            // two must not be merged.
            return std::string();
        });
    editable_->label().set_lines(1);
    editable_->label().set_wrap(false);
    // Ellipsizing lowers the label's minimum width, which lets the clamp shrink a long name
    // instead of clipping it.
    editable_->label().set_ellipsize(Pango::EllipsizeMode::END);
    editable_->label().add_css_class("library-header-title");
    editable_->addFieldClass("library-header-title");
    editable_->set_size_request(-1, Rules::titleHeight);
    editable_->set_name("library-header-collection");
    editableClamp_.setChild(*editable_);
    collectionRow_.append(editableClamp_);
    count_.add_css_class("caption");
    count_.add_css_class("dim-label");
    collectionRow_.append(count_);
    nestIconMenu(collectionMenu_);
    collectionMenu_.set_icon_name(headerIconName("ellipsis.circle"));
    collectionMenu_.set_name("library-header-collection-menu");
    // The "header." names resolve in the action group that buildTools() inserts on this widget;
    // GTK finds it by walking up from the menu button.
    auto collectionMenu = Gio::Menu::create();
    collectionMenu->append("Rename collection\u2026", "header.rename-collection");
    auto destructive = Gio::MenuItem::create("Delete collection\u2026", "header.delete-collection");
    collectionMenu->append_item(destructive);
    collectionMenu_.set_menu_model(collectionMenu);
    collectionRow_.append(collectionMenu_);
    collectionRow_.set_valign(Gtk::Align::CENTER);

    title_.add_css_class("library-header-title");
    title_.set_single_line_mode(true);
    title_.set_ellipsize(Pango::EllipsizeMode::END);
    title_.set_xalign(0);
    title_.set_size_request(-1, Rules::titleHeight);
    title_.set_name("library-header-title");
    // An ellipsized label reports a very small minimum. This clamp is a whole one, so it asks for
    // the full title up to its largest width and the neighbours cannot squeeze it earlier.
    titleClamp_.setChild(title_);
    titleStack_.add(titleClamp_, "plain");
    titleStack_.add(collectionRow_, "collection");
    // A homogeneous stack is as wide as its widest page, so a long collection row would go on
    // taking room while the plain title is shown.
    titleStack_.set_hhomogeneous(false);
    titleStack_.set_valign(Gtk::Align::CENTER);
    append(titleStack_);

    // 2. A spacer.
    spacer_.set_hexpand(true);
    // Takes the leftover width, which pushes what follows to the trailing end.
    append(spacer_);

    // 3. Rediscover and New typeboard, wide or narrow.
    iconButton(rediscover_, "shuffle", "Rediscover", "Find local fonts you have not applied recently");
    iconButton(newTypeboard_, "text.badge.plus", "New typeboard",
               "Create a typeboard and choose the initial font for every role");
    iconButton(narrowRediscover_, "shuffle", "", "Rediscover local fonts");
    iconButton(narrowNewTypeboard_, "text.badge.plus", "", "New typeboard");
    rediscover_.set_name("library-rediscover");
    newTypeboard_.set_name("library-new-typeboard");
    // A widget can have just one parent, so each arrangement has its own buttons and both copies
    // need the same handler.
    for (Gtk::Button* button : {&rediscover_, &narrowRediscover_}) {
        button->signal_clicked().connect([this] {
            if (actions_.showDiscovery) actions_.showDiscovery();
        });
    }
    for (Gtk::Button* button : {&newTypeboard_, &narrowNewTypeboard_}) {
        button->signal_clicked().connect([this] {
            // Asked for at the click and not when the header is built, so the seed reflects
            // Library at that moment.
            const Library::TypeboardSeed seed = library_.contextualTypeboardSeed();
            library_.pairSelection(seed.fonts, seed.source, std::nullopt);
        });
    }
    wideRow_.append(rediscover_);
    wideRow_.append(newTypeboard_);
    narrowRow_.append(narrowRediscover_);
    narrowRow_.append(narrowNewTypeboard_);
    pair_.setChildren(wideRow_, narrowRow_);
    pair_.set_valign(Gtk::Align::CENTER);
    append(pair_);

    // 4. The advanced filter button and its popover.
    filter_.set_has_frame(false);
    filterImage_.set_from_icon_name(headerIconName(Rules::filterSymbol(false)));
    filter_.set_child(filterImage_);
    filter_.set_tooltip_text("Advanced filters");
    filter_.set_name("library-advanced-filters");
    accessibleLabel(filter_, "Advanced filters");
    // Flips the flag in Library and leaves the popover to update(), so a change of the flag made
    // elsewhere opens or closes it too.
    filter_.signal_clicked().connect([this] { library_.setShowAdvanced(!library_.showAdvanced()); });
    append(glass(filter_, true));
    // The form is built when the popover first opens.
    filterPopover_.set_child(formClamp_);
    filterPopover_.set_parent(filter_);
    filterPopover_.set_autohide(true);
    // Runs at each showing, so the form does not keep the tags of an earlier opening.
    filterPopover_.signal_show().connect([this] { advancedFilters().rebuildTags(); });
    // Autohide closes the popover on Escape or an outside click without touching Library, so the
    // flag is brought back in line here.
    filterPopover_.signal_closed().connect([this] {
        if (!updating_ && library_.showAdvanced()) library_.setShowAdvanced(false);
    });

    // 5. The preview colours button and its popover.
    colors_.set_has_frame(false);
    colors_.set_icon_name(headerIconName("paintpalette"));
    colors_.set_tooltip_text("Preview colors");
    colors_.set_name("library-preview-colors");
    accessibleLabel(colors_, "Preview colors");
    // setShowColors() does not call showColorsChanged, so a holder can set the flag without being
    // called back; a click has to report the change itself.
    colors_.signal_clicked().connect([this] {
        setShowColors(!showColors_);
        if (actions_.showColorsChanged) actions_.showColorsChanged(showColors_);
    });
    append(glass(colors_, true));
    // The colours are built when the popover first opens.
    colorsPopover_.set_parent(colors_);
    colorsPopover_.signal_closed().connect([this] {
        // Either condition means that setShowColors(false) did the closing. What remains is a
        // dismissal by the user, and the flag is cleared before the callback so that showColors()
        // already answers false inside it.
        if (updating_ || !showColors_) return;
        showColors_ = false;
        if (actions_.showColorsChanged) actions_.showColorsChanged(false);
    });

    // 6. "Tools".
    buildTools();
    tools_.set_label("Tools");
    tools_.set_has_frame(false);
    tools_.set_name("library-tools-menu");
    tools_.set_size_request(Rules::toolsMenuWidth - 16, -1);
    // toolsModel_ is created by buildTools(), which therefore has to run first.
    tools_.set_menu_model(toolsModel_);
    // A tool's sheet opens while the menu closes: the window would keep its focus inside the
    // hidden menu, where no key (Ctrl+Q included) arrives once the sheet is gone.
    keepFocusOutOfClosedPopovers();
    append(glass(tools_, false));

    // 7. The search field.
    search_ = Gtk::make_managed<LibrarySearchView>(library_);
    search_->set_valign(Gtk::Align::CENTER);
    searchClamp_.setChild(*search_);
    append(searchClamp_);

    // A lambda capturing this is not disconnected by sigc++ when the header goes, so the
    // connections are kept for the destructor.
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty property) {
        // These are the properties update() depends on. If it starts to read another one, that
        // needs a case here, or the header will keep showing the old value.
        switch (property) {
            case LibraryProperty::selection:
            case LibraryProperty::saved:
            case LibraryProperty::advanced:
            case LibraryProperty::showAdvanced:
                scheduleUpdate();
                break;
            default:
                break;
        }
    }));
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == sidebarCollapsedKey) scheduleUpdate();
    }));
    // The first fill runs directly. It must come after the filter button has its glass panel,
    // because update() styles the button's parent.
    update();
}

// Signals are cut first so that none reaches a header being torn down. The popovers were attached
// with set_parent(), so they are detached by hand before their buttons are destroyed.
LibraryHeader::~LibraryHeader() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    filterPopover_.unparent();
    colorsPopover_.unparent();
}

// The panel is managed, so the caller must append the result to a container. It becomes the direct
// parent of the child, which update() relies on for the filter button.
Gtk::Widget& LibraryHeader::glass(Gtk::Widget& child, bool ink) {
    auto* panel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    panel->add_css_class("nest-glass");
    panel->add_css_class("library-header-glass");
    panel->set_valign(Gtk::Align::CENTER);
    child.set_margin(2);
    if (ink) child.add_css_class("nest-accent");
    panel->append(child);
    return *panel;
}

void LibraryHeader::buildTools() {
    group_ = Gio::SimpleActionGroup::create();
    toolsModel_ = Gio::Menu::create();
    std::string submenuTitle;
    Glib::RefPtr<Gio::Menu> submenu;
    for (const Rules::ToolItem& item : Rules::toolItems()) {
        // A new submenu begins whenever the title differs from the previous item's, so items of
        // one submenu must stand together in the list: titles A, A, B, A would give three
        // submenus, two of them called A. Testing the pointer covers the first item even if its
        // title is empty.
        if (!submenu || item.submenu != submenuTitle) {
            submenuTitle = item.submenu;
            submenu = Gio::Menu::create();
            toolsModel_->append_submenu(item.submenu, submenu);
        }
        submenu->append(item.title, "header." + item.action);
        if (item.target == Rules::ToolTarget::metadataTable) {
            // A boolean state makes the menu draw a check mark. With an activate handler
            // connected, GIO does not toggle the state by itself; runTool() sets it through
            // metadataViewChanged().
            metadataAction_ = Gio::SimpleAction::create_bool(item.action, false);
            metadataAction_->signal_activate().connect(
                [this](const Glib::VariantBase&) { runTool(metadataAction_->get_name()); });
            group_->add_action(metadataAction_);
        } else {
            // The handler outlives the loop, so it captures its own copy of the name and not the
            // item reference.
            const std::string action = item.action;
            group_->add_action(action, [this, action] { runTool(action); });
        }
    }
    // Acts on the collection of the last update(); the name is empty while the plain title is
    // shown, and the action then does nothing.
    group_->add_action("rename-collection", [this] {
        if (actions_.renameCollection && !collection_.empty()) actions_.renameCollection(collection_);
    });
    group_->add_action("delete-collection", [this] {
        if (actions_.deleteCollection && !collection_.empty()) actions_.deleteCollection(collection_);
    });
    insert_action_group("header", group_);
}

void LibraryHeader::activateTool(const std::string& action) {
    // Goes through the action group, so the same handlers run as from the menu, including the two
    // collection actions that runTool() does not know.
    group_->activate_action(action);
}

// Finds the item by its action name and carries out its target. Where the holder left a callback
// empty, tools and backups fall back to Library or LibraryBackupTools, while saving a search,
// migration and preference import do nothing.
void LibraryHeader::runTool(const std::string& action) {
    const auto& items = Rules::toolItems();
    auto found =
        std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.action == action; });
    if (found == items.end()) return;
    switch (found->target) {
        case Rules::ToolTarget::tool:
            if (actions_.openTools)
                actions_.openTools(found->argument);
            else
                library_.openTools(found->argument);
            break;
        case Rules::ToolTarget::metadataTable: {
            // A missing metadataView callback counts as off, so the request is then to show the
            // table.
            const bool shown = !(actions_.metadataView && actions_.metadataView());
            if (actions_.setMetadataView) actions_.setMetadataView(shown);
            // Reads the state back after the change, so the check mark shows what the holder
            // really did. If it stayed at false after a request for true, the mark stays off.
            metadataViewChanged(actions_.metadataView ? actions_.metadataView() : shown);
            break;
        }
        case Rules::ToolTarget::saveSearch:
            if (actions_.saveSearch) actions_.saveSearch();
            break;
        case Rules::ToolTarget::selectVisible:
            library_.selectVisibleFamilies();
            break;
        case Rules::ToolTarget::exportBackup:
            if (actions_.exportBackup)
                actions_.exportBackup();
            else
                LibraryBackupTools::exportBackup(library_);
            break;
        case Rules::ToolTarget::importBackup:
            if (actions_.importBackup)
                actions_.importBackup();
            else
                LibraryBackupTools::restore(library_);
            break;
        case Rules::ToolTarget::migrateData:
            if (actions_.migrateData) actions_.migrateData();
            break;
        case Rules::ToolTarget::importPreferences:
            if (actions_.importPreferences) actions_.importPreferences();
            break;
        case Rules::ToolTarget::showBackups:
            if (actions_.showBackups)
                actions_.showBackups();
            else
                LibraryBackupTools::showAutomaticBackups(library_);
            break;
    }
}

void LibraryHeader::metadataViewChanged(bool shown) {
    // The action exists only if the tool list has a metadata table item. Changing its state does
    // not activate it, so this cannot lead back into runTool().
    if (metadataAction_) metadataAction_->change_state(Glib::Variant<bool>::create(shown));
}

void LibraryHeader::setShowColors(bool show) {
    showColors_ = show;
    // popdown() fires the closed signal before it returns; the flag keeps that handler from
    // reporting the change to the holder.
    updating_ = true;
    if (show) {
        // Refreshed before popup(), so the view does not open with stale colours.
        previewColors()->update();
        colorsPopover_.popup();
    } else {
        colorsPopover_.popdown();
    }
    updating_ = false;
}

AdvancedFiltersView& LibraryHeader::advancedFilters() {
    // Built on first use and then kept. The view is managed and belongs to formClamp_, which has
    // been the popover's child since construction.
    if (!advancedView_) {
        advancedView_ = Gtk::make_managed<AdvancedFiltersView>(library_);
        // The form is as wide as its fixed width, whatever its fields would like.
        formClamp_.setChild(*advancedView_);
    }
    return *advancedView_;
}

PreviewColorsView* LibraryHeader::previewColors() {
    // Starts from default values; setShowColors() calls update() on the view before it opens.
    // Failures are passed to Library as its message.
    if (!colorsView_) {
        colorsView_ = Gtk::make_managed<PreviewColorsView>(
            PreviewColorSettings::Values{},
            [this](const std::string& failure) { library_.setMessage(failure); });
        colorsPopover_.set_child(*colorsView_);
    }
    return colorsView_;
}

void LibraryHeader::focusSearch() {
    search_->field().grab_focus();
}

bool LibraryHeader::showsCollection() const {
    // Answers from the page update() last chose, so it can lag behind the selection while an
    // update is still scheduled.
    return titleStack_.get_visible_child_name() == "collection";
}

void LibraryHeader::scheduleUpdate() {
    // The callback captures this and must not run once the header is gone, so the alive_ token is
    // passed along with the pending flag.
    scheduleIdleUpdate(updatePending_, alive_, [this] { update(); });
}

void LibraryHeader::update() {
    updating_ = true;
    const std::string& selection = library_.selection();
    if (auto name = Rules::collectionName(selection)) {
        // The menu actions use this name, so it has to change together with the visible page; the
        // other branch clears it.
        collection_ = *name;
        editable_->setName(*name);
        editable_->set_tooltip_text(*name);
        count_.set_text(Rules::collectionCount(library_.saved().collections, *name));
        accessibleLabel(collectionMenu_, Rules::collectionActionsLabel(*name));
        collectionMenu_.set_tooltip_text(Rules::collectionActionsLabel(*name));
        NestAccessible::showStackPage(titleStack_, "collection");
    } else {
        collection_.clear();
        title_.set_text(Rules::plainTitle(selection));
        title_.set_tooltip_text(Rules::plainTitle(selection));
        NestAccessible::showStackPage(titleStack_, "plain");
    }
    // Without a stored setting the sidebar counts as expanded.
    set_margin_start(Rules::leadingMargin(Defaults::standard().boolValue(sidebarCollapsedKey, false)));

    const bool active = library_.advanced().active();
    filterImage_.set_from_icon_name(headerIconName(Rules::filterSymbol(active)));
    // The parent is the glass panel, so the fill is drawn around the whole button.
    if (active)
        filter_.get_parent()->add_css_class("library-header-filled");
    else
        filter_.get_parent()->remove_css_class("library-header-filled");
    const bool open = library_.showAdvanced();
    filterValue_ = Rules::popoverValue(open);
    setAccessibleValue(filter_, filterValue_);
    // Acts just when Library's flag and the popover disagree, so repeated updates leave an open
    // popover alone. The form is built before popup() so that the popover is sized with its
    // content.
    if (open && !filterPopover_.get_visible()) {
        advancedFilters();
        filterPopover_.popup();
    }
    if (!open && filterPopover_.get_visible()) filterPopover_.popdown();
    // Each update also picks up a table view switch made elsewhere, keeping the check mark
    // current.
    if (actions_.metadataView) metadataViewChanged(actions_.metadataView());
    updating_ = false;
}

}  // namespace glyphmere
