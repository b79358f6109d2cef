/*
 * Builds a navigation column whose rows show a model's counts and selection and pass clicks on to
 * that model or to callbacks of the owning window. The constructor makes the fixed rows once and
 * keeps pointers to the widgets that change. Model signals are gathered into one posted update,
 * which takes a fresh snapshot, rebuilds the tag, search or collection lists whose names differ,
 * and then writes counts and highlights into the rows. Click handlers leave the row widgets alone,
 * so what a row shows comes from that update. The row maps hold plain pointers and must lose their
 * entries when the widgets go.
 */
#include "library/views/LibrarySidebarView.hpp"

#include "library/Library.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "library/values/Category.hpp"
#include "platform/Defaults.hpp"
#include "platform/MainContext.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestEditableName.hpp"

namespace glyphmere {

namespace Rules = LibrarySidebarRules;

namespace {

// The desktop's symbolic icons for the sidebar's symbol names.
std::string iconName(const std::string& symbol) {
    // Built on the first call and kept. Several symbols may share one icon: "folder" and
    // "questionmark.folder" both give "folder-symbolic".
    static const std::map<std::string, std::string> icons{
        {"square.stack.3d.up", "view-dual-symbolic"},
        {"clock.arrow.circlepath", "document-open-recent-symbolic"},
        {"star", "non-starred-symbolic"},
        {"square.on.square", "edit-copy-symbolic"},
        {"chevron.left.forwardslash.chevron.right", "utilities-terminal-symbolic"},
        {"signature", "document-edit-symbolic"},
        {"sparkles", "weather-clear-symbolic"},
        {"star.circle", "starred-symbolic"},
        {"questionmark.folder", "folder-symbolic"},
        {"tag", "bookmark-new-symbolic"},
        {"magnifyingglass", "system-search-symbolic"},
        {"folder", "folder-symbolic"},
        {"folder.badge.plus", "folder-new-symbolic"},
        {"arrow.triangle.2.circlepath", "view-refresh-symbolic"},
        {"gearshape", "emblem-system-symbolic"},
        {"arrow.clockwise", "view-refresh-symbolic"},
        {"ellipsis", "view-more-horizontal-symbolic"},
    };
    // A symbol without an entry shows the missing-image icon instead of failing, so a new symbol
    // name needs a line in the table above.
    auto found = icons.find(symbol);
    return found == icons.end() ? "image-missing-symbolic" : found->second;
}

// Gives a symbol name, not an icon name; navIcon passes it through iconName. The default takes the
// remaining categories, and it also keeps the compiler from pointing out a newly added one.
std::string categoryIcon(Category category) {
    switch (category) {
        case Category::mono:
            return "chevron.left.forwardslash.chevron.right";
        case Category::script:
            return "signature";
        case Category::display:
            return "sparkles";
        case Category::symbol:
            return "star.circle";
        default:
            return "questionmark.folder";
    }
}

// The icon of a row: the letter "A" for the serif and sans categories, else the symbol.
Gtk::Widget& navIcon(const std::string& icon, const std::string& key) {
    // The key is tested before the icon, so for these two rows the symbol passed in is ignored.
    // The texts must match the category names that the constructor uses as keys.
    if (key == "Serif" || key == "Sans Serif") {
        auto* letter = Gtk::make_managed<Gtk::Label>();
        letter->set_markup(std::string("<span font_family=\"") + (key == "Serif" ? "serif" : "sans-serif") +
                           "\" size=\"17pt\" weight=\"semibold\">A</span>");
        letter->set_size_request(20, 20);
        // The letter is decoration. Hidden from accessibility, it is not read out as a stray "A"
        // beside the row's real label.
        gtk_accessible_update_state(GTK_ACCESSIBLE(letter->gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
        return *letter;
    }
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(iconName(icon));
    image->set_size_request(20, -1);
    return *image;
}

// The "0" stands only until update() writes the real count. The label is managed, so the caller
// must put it in a container that will own it.
Gtk::Label& countLabel(bool monospaced) {
    auto* label = Gtk::make_managed<Gtk::Label>("0");
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    if (monospaced) label->add_css_class("numeric");
    return *label;
}

// Returns the same label so that a caller can go on adjusting it, as the constructor does for the
// top margin of the collection hint. The styling is done once; update() later changes only the
// text.
Gtk::Label& hint(Gtk::Label& label, const std::string& text) {
    label.set_text(text);
    label.add_css_class("caption");
    label.add_css_class("dim-label");
    label.set_opacity(0.7);
    label.set_wrap(true);
    label.set_xalign(0);
    label.set_margin_start(14);
    label.set_margin_end(14);
    return label;
}

// Sets all four margins, so a caller that wants other side margins must set them after this call,
// as collectionRowWidget does.
void padRow(Gtk::Widget& content, int vertical) {
    content.set_margin_start(10);
    content.set_margin_end(10);
    content.set_margin_top(vertical);
    content.set_margin_bottom(vertical);
}

// Takes the first child until none is left, which stays correct while the child list shrinks.
// Managed rows go away with their removal, whereas member widgets such as the hints and the
// collection list live on and can be appended again.
void clear(Gtk::Box& box) {
    while (Gtk::Widget* child = box.get_first_child()) box.remove(*child);
}

}  // namespace

// The first snapshot is taken in the initializer list, so the rebuild calls at the end of the
// constructor already have names to work from.
LibrarySidebarView::LibrarySidebarView(Library& library, LibrarySidebarActions actions)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6),
      library_(library),
      actions_(std::move(actions)),
      snapshot_(library) {
    set_name("library-sidebar");
    set_vexpand(true);
    // The group is inserted under the prefix "sidebar", so a menu item below this widget reaches
    // an action as "sidebar.include-tag", while activate() uses the bare "include-tag".
    group_ = Gio::SimpleActionGroup::create();
    insert_action_group("sidebar", group_);
    const auto text = Glib::VariantType("s");
    // Each action takes one string, the name of the row it was opened on. The menus must supply a
    // target of that same type. The handler keeps its own copy of run, because the reference to
    // text is good only during construction.
    auto named = [this, &text](const char* name, std::function<void(const std::string&)> run) {
        group_->add_action_with_parameter(name, text, [run](const Glib::VariantBase& value) {
            run(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get());
        });
    };
    named("include-tag", [this](const std::string& tag) { Rules::includeTag(library_, tag); });
    named("exclude-tag", [this](const std::string& tag) { Rules::excludeTag(library_, tag); });
    named("delete-search", [this](const std::string& name) { library_.deleteSavedSearch(name); });
    named("open-window", [this](const std::string& name) {
        // Any of the window's callbacks may be unset, and calling an empty std::function throws,
        // so each is tested first.
        if (actions_.openBrowser) actions_.openBrowser(Rules::collectionKey(name));
    });
    named("rename-collection", [this](const std::string& name) {
        if (actions_.renameCollection) actions_.renameCollection(name);
    });
    named("delete-collection", [this](const std::string& name) {
        if (actions_.deleteCollection) actions_.deleteCollection(name);
    });

    // The section list.
    list_.set_halign(Gtk::Align::FILL);
    auto* heading = Gtk::make_managed<Gtk::Label>("Library");
    heading->add_css_class("caption-heading");
    heading->add_css_class("dim-label");
    heading->set_halign(Gtk::Align::START);
    heading->set_margin_start(14);
    heading->set_margin_end(14);
    heading->set_margin_bottom(5);
    list_.append(*heading);
    // The last argument is the key under which the row is counted, selected and found again; for
    // these rows it equals the label.
    navRow(list_, "All Fonts", "square.stack.3d.up", "All Fonts");
    navRow(list_, "Last Import", "clock.arrow.circlepath", "Last Import");
    navRow(list_, "Favorites", "star", "Favorites");

    // The shortlist has no section key and is not entered in rows_. The row loop in update()
    // therefore passes it by, and its count is set separately from the size of the comparison.
    auto* shortlistContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* shortlistIcon = Gtk::make_managed<Gtk::Image>();
    shortlistIcon->set_from_icon_name(iconName("square.on.square"));
    shortlistIcon->set_size_request(20, -1);
    auto* shortlistLabel = Gtk::make_managed<Gtk::Label>("Shortlist");
    shortlistLabel->set_hexpand(true);
    shortlistLabel->set_halign(Gtk::Align::START);
    shortlistCount_.add_css_class("dim-label");
    shortlistContent->append(*shortlistIcon);
    shortlistContent->append(*shortlistLabel);
    shortlistContent->append(shortlistCount_);
    padRow(*shortlistContent, 5);
    shortlist_.set_child(*shortlistContent);
    shortlist_.set_has_frame(false);
    shortlist_.add_css_class("nest-sidebar-row");
    shortlist_.set_margin_start(8);
    shortlist_.set_margin_end(8);
    shortlist_.set_tooltip_text("Compare up to six families added with +");
    NestAccessible::setLabel(shortlist_, "Shortlist");
    shortlist_.set_name("sidebar-shortlist");
    shortlist_.signal_clicked().connect([this] { library_.setShowCompare(true); });
    list_.append(shortlist_);

    auto* googleLabel = Gtk::make_managed<Gtk::Label>("Google Fonts\u2026");
    googleLabel->set_halign(Gtk::Align::START);
    googleFonts_.set_child(*googleLabel);
    NestAccessible::labelledBy(googleFonts_, *googleLabel);
    googleFonts_.set_has_frame(false);
    googleFonts_.set_margin_start(18);
    googleFonts_.set_margin_end(18);
    googleFonts_.set_name("sidebar-google-fonts");
    googleFonts_.signal_clicked().connect([this] { library_.openTools("Google Fonts"); });
    list_.append(googleFonts_);

    // The category's raw name serves as both label and key, so it is also what the snapshot is
    // asked to count.
    for (Category category : CategoryInfo::allCases) {
        const std::string name(rawName(category));
        navRow(categories_, name, categoryIcon(category), name);
    }
    // Script rows are kept by enum value in their own map, and a click toggles the script instead
    // of selecting a section.
    for (WritingSystem system : WritingSystems::allCases) {
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* glyph = Gtk::make_managed<Gtk::Label>(mark(system));
        glyph->set_size_request(20, -1);
        auto* label = Gtk::make_managed<Gtk::Label>(std::string(displayName(system)));
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_hexpand(true);
        label->set_halign(Gtk::Align::START);
        Gtk::Label& count = countLabel(false);
        content->append(*glyph);
        content->append(*label);
        content->append(count);
        padRow(*content, 5);
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->set_child(*content);
        NestAccessible::labelledBy(*button, *label);
        button->set_has_frame(false);
        button->add_css_class("nest-sidebar-row");
        button->set_margin_start(8);
        button->set_margin_end(8);
        button->signal_clicked().connect([this, system] { Rules::toggleWritingSystem(library_, system); });
        languages_.append(*button);
        // These pointers stay good for the life of the view because languages_ is filled once and
        // not cleared.
        writingRows_[system] = Row{button, &count};
    }

    // Wraps a content box in a titled section, adds it to the list in call order, and keeps it by
    // key so that section() can find it. The content boxes are members, which lets the rebuild
    // methods refill them without touching the section around them.
    auto addSection = [this](const std::string& title, const std::string& key, Gtk::Widget& content,
                             std::function<void()> onAdd, const std::string& addLabel) {
        auto* section = Gtk::make_managed<SidebarSection>(title, key, content, std::move(onAdd), addLabel);
        sections_[key] = section;
        list_.append(*section);
    };
    addSection("Categories", Rules::categoriesKey, categories_, nullptr, "New collection");
    addSection("Languages / Scripts", Rules::languagesKey, languages_, nullptr, "New collection");
    addSection("Tags", Rules::tagsKey, tags_, nullptr, "New collection");
    addSection(
        "Saved searches", Rules::savedSearchesKey, searches_,
        [this] {
            if (actions_.saveSearch) actions_.saveSearch();
        },
        "Save current search");
    addSection(
        "Collections", Rules::collectionsKey, collections_,
        [this] {
            if (actions_.newCollection) actions_.newCollection();
        },
        "New collection");
    // Both hints are styled here but put on screen only by the rebuild methods, when their list is
    // empty.
    hint(searchHint_, Rules::noSavedSearchesHint);
    hint(collectionHint_, Rules::noCollectionsHint).set_margin_top(5);
    // About a dozen rows show; more scroll within the section.
    collectionList_.fitRows(480);
    // A big library's rows come in over a few turns, the window drawing between them.
    collectionList_.growInSteps(12);
    // Rows are made by index into snapshot_.collections, so the snapshot must be in place before
    // the list is given its count.
    collectionList_.buildRow = [this](unsigned index) { return collectionRowWidget(index); };
    collectionList_.rowLabel = [this](unsigned index) {
        return index < snapshot_.collections.size() ? std::string(snapshot_.collections.view()[index])
                                                    : std::string();
    };
    collectionList_.setLabel("Collections");
    // Forgets a row that the list gives up, since showCollectionState would otherwise write to a
    // dead widget. The match is by pointer, not by name: if a newer row has already been stored
    // under the same name, its entry is kept.
    collectionList_.releaseRow = [this](Gtk::Widget& row) {
        std::erase_if(collectionRows_, [&](const auto& entry) { return entry.second.row == &row; });
    };

    // With no sideways scrolling, long names have to be shortened, which is why the row labels
    // ellipsize.
    scroll_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroll_.set_vexpand(true);
    scroll_.set_child(list_);
    append(scroll_);

    // The folder buttons and the footer, always visible below the list.
    auto* folderContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* folderIcon = Gtk::make_managed<Gtk::Image>();
    folderIcon->set_from_icon_name(iconName("folder.badge.plus"));
    folderContent->append(*folderIcon);
    auto* folderLabel = Gtk::make_managed<Gtk::Label>("Add font folder");
    folderContent->append(*folderLabel);
    folderContent->set_margin(10);
    addFolder_.set_child(*folderContent);
    NestAccessible::labelledBy(addFolder_, *folderLabel);
    addFolder_.set_has_frame(false);
    addFolder_.add_css_class("nest-ink-button");
    addFolder_.set_margin_start(12);
    addFolder_.set_margin_end(12);
    addFolder_.set_margin_top(6);
    addFolder_.set_margin_bottom(6);
    addFolder_.set_name("sidebar-add-folder");
    addFolder_.signal_clicked().connect([this] { library_.addFolder(std::nullopt); });
    append(addFolder_);

    auto* liveContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* liveIcon = Gtk::make_managed<Gtk::Image>();
    liveIcon->set_from_icon_name(iconName("arrow.triangle.2.circlepath"));
    liveContent->append(*liveIcon);
    // This label is a member because update() rewrites its text with the number of folders; the
    // button takes its accessible name from the same label.
    liveContent->append(liveFoldersLabel_);
    liveFolders_.set_child(*liveContent);
    NestAccessible::labelledBy(liveFolders_, liveFoldersLabel_);
    liveFolders_.set_has_frame(false);
    liveFolders_.set_margin_start(22);
    liveFolders_.set_margin_end(22);
    liveFolders_.set_margin_bottom(8);
    liveFolders_.set_tooltip_text("Manage folders that update automatically, including subfolders");
    liveFolders_.set_name("sidebar-live-folders");
    liveFolders_.signal_clicked().connect([this] { library_.openTools("Folders"); });
    append(liveFolders_);

    settings_.set_icon_name(iconName("gearshape"));
    settings_.set_has_frame(false);
    settings_.set_tooltip_text("Settings");
    settings_.set_name("sidebar-settings");
    // The button shows only an icon, so it needs a spoken name of its own. The C call takes a
    // variable list of arguments that must end with -1.
    gtk_accessible_update_property(GTK_ACCESSIBLE(settings_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Settings", -1);
    settings_.signal_clicked().connect([this] {
        if (actions_.openSettings) actions_.openSettings();
    });
    appearance_ = std::make_unique<NestDropdown<std::string>>(
        "Appearance",
        NestPopupSelection::Options<std::string>{{"Dark", "Dark"}, {"Light", "Light"}, {"System", "System"}},
        Defaults::standard().stringValue("appearance", "Dark"),
        [this](const std::string& value) {
            // Storing the setting can throw. The error is shown as the library's message instead
            // of escaping from the dropdown's callback.
            try {
                Defaults::standard().set("appearance", value);
            } catch (const std::exception& error) {
                library_.setMessage(error.what());
            }
        },
        false);
    appearance_->set_hexpand(true);
    refresh_.set_icon_name(iconName("arrow.clockwise"));
    refresh_.set_has_frame(false);
    refresh_.add_css_class("nest-accent");
    refresh_.set_margin(6);
    refresh_.set_tooltip_text("Refresh installed fonts");
    refresh_.set_name("sidebar-refresh");
    gtk_accessible_update_property(GTK_ACCESSIBLE(refresh_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Refresh installed fonts", -1);
    refresh_.signal_clicked().connect([this] { library_.reload(false); });
    footer_.append(settings_);
    footer_.append(*appearance_);
    footer_.append(refresh_);
    footer_.set_margin_start(12);
    footer_.set_margin_end(12);
    footer_.set_margin_bottom(14);
    append(footer_);

    // Which property changed is ignored: any change leads to a full re-read. The connections are
    // kept so that the destructor can cut them.
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) { scheduleUpdate(); }));
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == "appearance") scheduleUpdate();
    }));
    // Counts the snapshot made in the initializer list. The lists are built from that one, then
    // update() takes a second, so the count stands at 2 once construction ends. That update is
    // needed even if no name has changed, because the new rows still show "0".
    snapshotCount_ = 1;
    rebuildTags();
    rebuildSearches();
    rebuildCollections();
    update();
}

// The handlers capture this, and the library and the defaults may go on signalling after the view
// is gone. An update already posted is not a connection; the alive_ token covers that case.
LibrarySidebarView::~LibrarySidebarView() {
    for (sigc::connection& connection : connections_) connection.disconnect();
}

// Builds a row and registers it under its key, so update() keeps it current from then on. The
// expanding label pushes the count to the far edge. Keys must be unique: a second row with the
// same key takes over the entry, and the first would stay on screen without updates.
Gtk::Button& LibrarySidebarView::navRow(Gtk::Box& into, const std::string& label, const std::string& icon,
                                        const std::string& key, int indent) {
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    content->append(navIcon(icon, key));
    auto* text = Gtk::make_managed<Gtk::Label>(label);
    text->set_ellipsize(Pango::EllipsizeMode::END);
    text->set_single_line_mode(true);
    text->set_hexpand(true);
    text->set_halign(Gtk::Align::START);
    content->append(*text);
    Gtk::Label& count = countLabel(true);
    content->append(count);
    padRow(*content, 5);
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_child(*content);
    NestAccessible::labelledBy(*button, *text);
    button->set_has_frame(false);
    button->add_css_class("nest-sidebar-row");
    // The indent adds to the usual inset: 0 gives a margin of 8, and 12 would give 20.
    button->set_margin_start(8 + indent);
    button->set_margin_end(8);
    button->signal_clicked().connect([this, key] { Rules::selectSection(library_, key); });
    into.append(*button);
    rows_[key] = Row{button, &count};
    return *button;
}

// Folds a burst of changes into one update. If five properties change before the posted call runs,
// the first sets the flag and posts, the other four return here, and one snapshot is built instead
// of five.
void LibrarySidebarView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    // Before the next frame, as the catalogue's cards are, so that no frame shows the cards of a
    // catalogue with the counts of the one before.
    MainContext::post([this, alive = std::weak_ptr<char>(alive_)] {
        // A posted call is not withdrawn when the view is destroyed. The token dies with the view,
        // so an expired one means that this must not be touched.
        if (alive.expired()) return;
        update();
    });
}

// Sets the look and the accessible state together, so that what is seen and what is read out
// agree. Repeating the same value is harmless, which lets update() call it for every row each
// time.
void LibrarySidebarView::setSelected(Gtk::Widget& widget, bool selected) {
    if (selected)
        widget.add_css_class("nest-selected");
    else
        widget.remove_css_class("nest-selected");
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_SELECTED, selected, -1);
}

namespace {

// A menu of (title, action) items, each targeted at the name.
Glib::RefPtr<Gio::Menu> namedMenu(const std::vector<std::pair<const char*, const char*>>& items,
                                  const std::string& name) {
    // The name travels as the action's target value and not inside the action string, so names
    // with spaces, colons or quotes need no escaping.
    auto menu = Gio::Menu::create();
    const auto target = Glib::Variant<Glib::ustring>::create(name);
    for (const auto& [title, action] : items) {
        auto item = Gio::MenuItem::create(title, "");
        item->set_action_and_target(action, target);
        menu->append_item(item);
    }
    return menu;
}

}  // namespace

Glib::RefPtr<Gio::Menu> LibrarySidebarView::tagMenu(const std::string& path) const {
    return namedMenu({{"Include tag", "sidebar.include-tag"}, {"Exclude tag", "sidebar.exclude-tag"}}, path);
}

// Has one item more than the menu behind a row's "Actions" button, which leaves out opening a new
// window.
Glib::RefPtr<Gio::Menu> LibrarySidebarView::collectionMenu(const std::string& name) const {
    return namedMenu({{"Open in new window", "sidebar.open-window"},
                      {"Rename collection\u2026", "sidebar.rename-collection"},
                      {"Delete collection\u2026", "sidebar.delete-collection"}},
                     name);
}

// Goes straight to the group, so the action name carries no "sidebar." prefix, and it runs the
// same handler as the menu item.
void LibrarySidebarView::activate(const std::string& action, const std::string& name) {
    group_->activate_action(action, Glib::Variant<Glib::ustring>::create(name));
}

void LibrarySidebarView::rebuildTags() {
    // The old names are needed to find the old entries, so this comes before tagNames_ is
    // replaced. Going from tags a and b to b and c drops both old entries, then adds b and c
    // afresh. An entry left behind would point to a removed button, which update() would then
    // write to.
    for (const std::string& path : tagNames_) rows_.erase(Rules::tagPrefix + path);
    clear(tags_);
    tagNames_ = snapshot_.tags;
    for (const std::string& path : tagNames_) {
        Gtk::Button& row = navRow(tags_, path, "tag", Rules::tagPrefix + path, Rules::tagIndent(path));
        contextMenu_.attach(row, [this, path] { return tagMenu(path); });
    }
}

// The names come directly from the library, not from the snapshot. These rows show no count and
// are not in rows_, so update() neither counts nor highlights them.
void LibrarySidebarView::rebuildSearches() {
    clear(searches_);
    searchRows_.clear();
    searchNames_ = Rules::savedSearchNames(library_);
    // The hint was taken out by clear(), so it has no parent here and can be appended again.
    if (searchNames_.empty()) searches_.append(searchHint_);
    for (const std::string& name : searchNames_) {
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(iconName("magnifyingglass"));
        icon->set_size_request(20, -1);
        auto* label = Gtk::make_managed<Gtk::Label>(name);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_hexpand(true);
        label->set_halign(Gtk::Align::START);
        content->append(*icon);
        content->append(*label);
        padRow(*content, 5);
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->set_child(*content);
        NestAccessible::labelledBy(*button, *label);
        button->set_has_frame(false);
        button->add_css_class("nest-sidebar-row");
        button->set_margin_start(8);
        button->set_margin_end(8);
        button->signal_clicked().connect(
            [this, name] { Rules::applySavedSearch(library_, Defaults::standard(), name); });
        contextMenu_.attach(*button, [name] {
            return namedMenu({{"Delete saved search", "sidebar.delete-search"}}, name);
        });
        searches_.append(*button);
        searchRows_[name] = button;
    }
}

void LibrarySidebarView::rebuildCollections() {
    // From here on, update() rebuilds the list only when the collection names differ.
    listedCollections_ = true;
    clear(collections_);
    if (snapshot_.collections.empty()) {
        // The list is emptied even though it is off screen, so that it does not keep asking for
        // indexes the snapshot no longer has.
        collectionList_.setCount(0);
        collections_.append(collectionHint_);
        return;
    }
    collections_.append(collectionList_);
    collectionList_.setCount(static_cast<unsigned>(snapshot_.collections.size()));
}

// Makes the row for one index when the list asks for it. An index past the end gives null, and a
// row scrolled away and back is built anew from the current snapshot.
Gtk::Widget* LibrarySidebarView::collectionRowWidget(unsigned index) {
    if (index >= snapshot_.collections.size()) return nullptr;
    // Copied, because the handlers below outlive this snapshot, which the next update replaces.
    const std::string name(snapshot_.collections.view()[index]);
    CollectionRow entry;
    entry.row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    entry.open = Gtk::make_managed<Gtk::Button>();
    entry.open->set_icon_name(iconName("folder"));
    entry.open->set_has_frame(false);
    entry.open->set_size_request(28, -1);
    gtk_accessible_update_property(GTK_ACCESSIBLE(entry.open->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   ("Open collection " + name).c_str(), -1);
    entry.open->signal_clicked().connect([this, name] { Rules::openCollection(library_, name); });
    const bool selected = library_.selection() == Rules::collectionKey(name);
    entry.name = Gtk::make_managed<NestEditableName>(
        name, selected, [this, name] { Rules::openCollection(library_, name); },
        [this, name](const std::string& typed) -> std::optional<std::string> {
            // Success is an empty optional. A refused rename gives an optional that holds an empty
            // text, so the two are told apart by whether there is a value, not by the text.
            if (library_.renameCollection(name, typed)) return std::nullopt;
            return std::string();
        });
    entry.name->set_hexpand(true);
    entry.count = &countLabel(true);
    auto* actions = Gtk::make_managed<Gtk::MenuButton>();
    actions->set_icon_name(iconName("ellipsis"));
    nestIconMenu(*actions);
    actions->set_size_request(28, 28);
    gtk_accessible_update_property(GTK_ACCESSIBLE(actions->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   ("Actions for collection " + name).c_str(), -1);
    // Its popover is made on the first click: a popover menu costs many times its row.
    actions->set_create_popup_func([actions, name] {
        // This function runs each time the menu is opened; once the model is set, later openings
        // reuse it. The pointer it captures is to the button that owns the function.
        if (actions->get_menu_model()) return;
        actions->set_menu_model(namedMenu({{"Rename collection\u2026", "sidebar.rename-collection"},
                                           {"Delete collection\u2026", "sidebar.delete-collection"}},
                                          name));
    });
    entry.row->append(*entry.open);
    entry.row->append(*entry.name);
    entry.row->append(*entry.count);
    entry.row->append(*actions);
    entry.row->add_css_class("nest-sidebar-row");
    // Sets side margins of 10, which the lines below replace with 18, so the order matters.
    padRow(*entry.row, 9);
    // The row's padding and the section's inset, both outside its highlight: one widget's margins.
    entry.row->set_margin_start(10 + 8);
    entry.row->set_margin_end(10 + 8);
    contextMenu_.attach(*entry.row, [this, name] { return collectionMenu(name); });
    // Stored before the state is shown, because showCollectionState finds the row through this
    // map. The other way round it would return early and leave the count at "0".
    collectionRows_[name] = entry;
    showCollectionState(name);
    return entry.row;
}

// The count and the selection of a collection's row on screen.
void LibrarySidebarView::showCollectionState(const std::string& name) {
    // Only rows that exist at the moment are in the map; a name without one is skipped and gets
    // its state when its row is built.
    auto found = collectionRows_.find(name);
    if (found == collectionRows_.end()) return;
    const CollectionRow& entry = found->second;
    const std::string key = Rules::collectionKey(name);
    entry.count->set_text(Rules::countText(Rules::count(snapshot_, key)));
    const bool selected = library_.selection() == key;
    entry.name->setSelected(selected);
    if (selected)
        entry.row->add_css_class("nest-selected");
    else
        entry.row->remove_css_class("nest-selected");
    // Both the folder button and the name button can hold the keyboard focus, so each carries the
    // selected state for a screen reader.
    gtk_accessible_update_state(GTK_ACCESSIBLE(entry.open->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, selected,
                                -1);
    gtk_accessible_update_state(GTK_ACCESSIBLE(entry.name->labelButton().gobj()),
                                GTK_ACCESSIBLE_STATE_SELECTED, selected, -1);
}

// Brings everything on screen in line with the model. The order is fixed: snapshot, then lists,
// then counts, so that the loops meet only current rows.
void LibrarySidebarView::update() {
    // Cleared first, so that a change signalled while this runs posts another update instead of
    // being lost.
    updatePending_ = false;
    LibrarySidebarSnapshot next(library_);
    // The list's rows are the snapshot's names: it is rebuilt when they change.
    const bool collectionsChanged = !listedCollections_ || next.collections != snapshot_.collections;
    // The collection names had to be compared above, since the old ones are lost here. Tags and
    // searches can be compared afterwards because the view keeps its own lists of the names it
    // last built.
    snapshot_ = std::move(next);
    ++snapshotCount_;
    if (snapshot_.tags != tagNames_) rebuildTags();
    if (Rules::savedSearchNames(library_) != searchNames_) rebuildSearches();
    // Comes after the snapshot is replaced, because new rows read their names and counts from it.
    if (collectionsChanged) rebuildCollections();

    // Holds the sections, categories and tags alike, each counted and selected by its key.
    for (auto& [key, row] : rows_) {
        row.count->set_text(Rules::countText(Rules::count(snapshot_, key)));
        setSelected(*row.button, Rules::sectionSelected(library_, key));
    }
    for (auto& [system, row] : writingRows_) {
        row.count->set_text(Rules::countText(Rules::count(snapshot_, system)));
        setSelected(*row.button, Rules::writingSystemSelected(library_, system));
    }
    for (const auto& [name, entry] : collectionRows_) showCollectionState(name);
    // While records are still loading, an empty list may just not be filled yet, so the hints say
    // that it is being read instead of that there is nothing.
    const bool reading = library_.recordsLoading();
    searchHint_.set_text(reading ? Rules::readingHint : Rules::noSavedSearchesHint);
    collectionHint_.set_text(reading ? Rules::readingHint : Rules::noCollectionsHint);
    shortlistCount_.set_text(Rules::countText(static_cast<std::int64_t>(library_.comparison().size())));
    liveFoldersLabel_.set_text(Rules::liveFoldersLabel(library_.saved().folders.size()));
    refresh_.set_sensitive(!library_.loading());
    // Reads the stored setting again, so a change made elsewhere shows here. The choices and the
    // fallback "Dark" repeat those in the constructor and must be kept the same.
    appearance_->popup().update({{"Dark", "Dark"}, {"Light", "Light"}, {"System", "System"}},
                                Defaults::standard().stringValue("appearance", "Dark"));
}

// A tag's button is good only until the tags are next rebuilt, so callers should look it up again
// instead of keeping it.
Gtk::Button* LibrarySidebarView::sectionRow(const std::string& key) const {
    auto found = rows_.find(key);
    return found == rows_.end() ? nullptr : found->second.button;
}

// Each script in WritingSystems::allCases has a row. For any other value, at() throws instead of
// returning null.
Gtk::Button& LibrarySidebarView::writingRow(WritingSystem system) {
    return *writingRows_.at(system).button;
}

// An empty text means there is no such row; a row that exists gives back the text it displays.
std::string LibrarySidebarView::countText(const std::string& key) const {
    auto found = rows_.find(key);
    return found == rows_.end() ? "" : std::string(found->second.count->get_text());
}

std::string LibrarySidebarView::countText(WritingSystem system) const {
    return writingRows_.at(system).count->get_text();
}

Gtk::Button* LibrarySidebarView::savedSearchRow(const std::string& name) const {
    auto found = searchRows_.find(name);
    return found == searchRows_.end() ? nullptr : found->second;
}

// Null can mean an unknown name or a collection whose row is not built at present. The same holds
// for the two lookups that follow.
Gtk::Button* LibrarySidebarView::collectionOpenButton(const std::string& name) const {
    auto found = collectionRows_.find(name);
    return found == collectionRows_.end() ? nullptr : found->second.open;
}

NestEditableName* LibrarySidebarView::collectionName(const std::string& name) const {
    auto found = collectionRows_.find(name);
    return found == collectionRows_.end() ? nullptr : found->second.name;
}

Gtk::Widget* LibrarySidebarView::collectionRow(const std::string& name) const {
    auto found = collectionRows_.find(name);
    return found == collectionRows_.end() ? nullptr : found->second.row;
}

// Reads the label on screen, so an empty text means that the row is not built, not that the
// collection is empty.
std::string LibrarySidebarView::collectionCount(const std::string& name) const {
    auto found = collectionRows_.find(name);
    return found == collectionRows_.end() ? "" : std::string(found->second.count->get_text());
}

}  // namespace glyphmere
