/*
 * Runs the Spaces workspace: an editor area that shows a spinner, a no-space page, a no-typeboard
 * page or the typeboard editor, and a navigation column placed elsewhere by the host. Input passes
 * through the "studio" actions and button handlers to model_ and transfers_. Their changes come
 * back as a refresh, which sets the status lines, chooses the page and raises prompts; the
 * navigation rows follow on a later turn. Prompt answers and the clearing of replaced editors can
 * arrive after the view is gone, so they check a weak pointer to alive_ first.
 */
#include "spaces/views/StudioView.hpp"

#include <optional>
#include <set>
#include <utility>

#include "platform/CopyOnWriteVector.hpp"
#include "spaces/editor/StudioEditorLibrary.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/StudioSpaceTransfers.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioInspectorPanels.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "ui/FileManagerReveal.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestEditableName.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// Row colours are mixed from the theme's named colours, so they follow light and dark themes. The
// transparent border of an ordinary space row takes the same pixel as the border of the current
// one, so marking a row current does not move its content.
constexpr const char* studioStyleSheet = R"css(
label.studio-error-line { color: #e8871e; }
.studio-space-row { border-radius: 8px; border: 1px solid transparent; font-weight: 500; }
.studio-space-row.current { background-color: alpha(@theme_selected_bg_color, 0.15);
  border-color: alpha(@theme_selected_bg_color, 0.75); }
.studio-board-row { border-radius: 6px; color: alpha(@theme_fg_color, 0.6); }
.studio-board-row.selected { background-color: alpha(@theme_fg_color, 0.05); color: @theme_fg_color; }
label.studio-navigation-heading { font-weight: 600; }
)css";

// The C function takes pairs of property and value, and the closing -1 ends that list; a further
// property has to go before it.
void setLabel(Gtk::Widget& widget, const std::string& label) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   label.c_str(), -1);
}

Gtk::Image* studioSymbol(const char* name, int size, bool secondary) {
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(StudioSymbolIcons::iconName(name));
    image->set_pixel_size(size);
    if (secondary) image->add_css_class("dim-label");
    return image;
}

// The button shows a picture without text, so the label set here is what a screen reader
// announces. A tooltip is left to the caller.
Gtk::Button* iconButton(const char* name, const std::string& label) {
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_icon_name(StudioSymbolIcons::iconName(name));
    button->set_has_frame(false);
    button->set_valign(Gtk::Align::CENTER);
    setLabel(*button, label);
    return button;
}

// Removing a managed child destroys it unless something else holds it, while member widgets and
// the editor in editor_ only lose their parent. Plain pointers to managed children, such as
// spaceMenu_, are stale afterwards.
void emptyBox(Gtk::Box& box) {
    while (Gtk::Widget* child = box.get_first_child()) box.remove(*child);
}

// A menu model of the items; dividers start sections, a disabled item names the
// always-disabled action.
// The detailed action of an action entry.
std::string actionOf(const StudioSpaceMenu::Item& item) {
    // The item's own action and target are dropped, and the entry is greyed because "unavailable"
    // is an action that is registered as disabled.
    if (!item.enabled) return "studio.unavailable";
    // For example, action "export-space" with target "A1" becomes "studio.export-space::A1", where
    // the text after the double colon is the string parameter; without a target it is just
    // "studio.export-space".
    return item.target.empty() ? "studio." + item.action : "studio." + item.action + "::" + item.target;
}

// Entries collect in an open section that is attached at the next divider or at the end. Submenus
// are built by the same function, so they can nest.
Glib::RefPtr<Gio::Menu> menuOf(const std::vector<StudioSpaceMenu::Item>& items) {
    using Kind = StudioSpaceMenu::Item::Kind;
    auto menu = Gio::Menu::create();
    auto section = Gio::Menu::create();
    for (const StudioSpaceMenu::Item& item : items) {
        switch (item.kind) {
            case Kind::divider:
                // An empty section is not attached, so leading, trailing or doubled dividers leave
                // no gap: a, divider, divider, b gives two sections. updateMenuOf() counts
                // sections by the same rule, and the two must change together.
                if (section->get_n_items() > 0) menu->append_section(section);
                section = Gio::Menu::create();
                break;
            case Kind::submenu:
                section->append_submenu(item.title, menuOf(item.items));
                break;
            case Kind::action:
                section->append(item.title, actionOf(item));
                break;
        }
    }
    if (section->get_n_items() > 0) menu->append_section(section);
    return menu;
}

// Replaces, in a menu made by menuOf(before), the entries that read otherwise in after, so a
// shown menu makes only their rows again; false when the menus differ in more than that.
bool updateMenuOf(const Glib::RefPtr<Gio::MenuModel>& model, const std::vector<StudioSpaceMenu::Item>& before,
                  const std::vector<StudioSpaceMenu::Item>& after) {
    using Kind = StudioSpaceMenu::Item::Kind;
    // A null model, or one that is not a Gio::Menu, makes the caller build the menu anew.
    auto menu = std::dynamic_pointer_cast<Gio::Menu>(model);
    if (!menu || before.size() != after.size()) return false;
    // The kinds must agree place by place, otherwise the section and position counts below would
    // point at other entries. A submenu that differs also ends the attempt, because only action
    // entries are replaced here.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].kind != after[i].kind || (before[i].kind == Kind::submenu && before[i] != after[i]))
            return false;
    // These follow the sections menuOf() made. In a, b, divider, c the entry c is at section 1,
    // position 0; a divider with no entry before it does not advance the section.
    int section = 0, position = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const StudioSpaceMenu::Item& item = after[i];
        if (item.kind == Kind::divider) {
            if (position > 0) ++section;
            position = 0;
            continue;
        }
        if (item.kind == Kind::action && item != before[i]) {
            auto entries = std::dynamic_pointer_cast<Gio::Menu>(
                menu->get_item_link(section, Gio::MenuModel::Link::SECTION));
            if (!entries || position >= entries->get_n_items()) return false;
            // An entry of a Gio::Menu cannot be edited in place, so it is taken out and a new one
            // put at the same position, which leaves the positions of later entries as they were.
            // Returning false after some replacements does no harm, as the caller then sets a
            // whole new model.
            entries->remove(position);
            entries->insert(position, item.title, actionOf(item));
        }
        ++position;
    }
    return true;
}

// The cast throws when the value is not a string. The actions that use this declare an "s"
// parameter, so GIO hands them nothing else.
std::string textOf(const Glib::VariantBase& value) {
    return Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
}

// A rename answer for the inline name: nothing when stored, the general refusal otherwise.
std::optional<std::string> renamed(bool stored) {
    return stored ? std::nullopt : std::optional<std::string>(std::string());
}

}  // namespace

// What the navigation column shows, one entry per row (a space, then its typeboards), so it is
// made again only when that changes (an inline rename in progress keeps its field otherwise).
struct StudioView::Drawn {
    // A space's row leaves boardID empty. A typeboard's row carries the id of its space as well,
    // since selecting, renaming and deleting a typeboard need both.
    struct Row {
        bool space = false;
        std::string spaceID, boardID, name;
        bool highlighted = false;
        bool operator==(const Row&) const = default;
    };
    // One flat list in display order: a space with two typeboards takes three places, and the
    // index of a place is the index the row list asks for.
    std::vector<Row> rows;
    bool blocked = false;
    // Each space's typeboards as drawn. Holding them keeps them shared, so a typeboard the
    // store changes since gets an element of its own: one at the same address is unchanged.
    std::vector<CopyOnWriteVector<TypeBoard>> boards;
    // Each space's highlighted typeboard, by its place in the space.
    std::vector<std::optional<std::size_t>> highlighted;
    // Only what is visible counts here. The boards and highlighted members are aids for
    // navigationUnchanged(), and refreshNavigation() renews them without touching a widget when
    // the rows are equal.
    bool operator==(const Drawn& other) const { return rows == other.rows && blocked == other.blocked; }
};

// The order matters: actions and transfers exist before the widgets that name them, and the row
// callbacks before the first fill at the end. The toolbar stays the caller's widget; this view
// moves it from page to page and lets go of it in the destructor.
StudioView::StudioView(StudioStore& store, StudioEditorLibrary* editorLibrary, StudioShortlist shortlist,
                       StudioBinding<bool> sidebarCollapsed, StudioBinding<bool> focusCanvas,
                       Gtk::Widget& editorToolbar)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      store_(store),
      editorLibrary_(editorLibrary),
      model_(store, std::move(shortlist)),
      sidebarCollapsed_(std::move(sidebarCollapsed)),
      focusCanvas_(std::move(focusCanvas)),
      editorToolbar_(editorToolbar),
      status_(Gtk::Orientation::HORIZONTAL, 8),
      content_(Gtk::Orientation::VERTICAL, 0),
      loading_(Gtk::Orientation::VERTICAL, 12),
      loadingToolbar_(Gtk::Orientation::HORIZONTAL, 0),
      noSpace_(Gtk::Orientation::VERTICAL, 16),
      noSpaceToolbar_(Gtk::Orientation::HORIZONTAL, 0),
      noSpaceButtons_(Gtk::Orientation::HORIZONTAL, 8),
      noBoard_(Gtk::Orientation::VERTICAL, 14),
      noBoardToolbar_(Gtk::Orientation::HORIZONTAL, 0),
      noBoardMenu_(Gtk::Orientation::HORIZONTAL, 0),
      navigation_(Gtk::Orientation::VERTICAL, 14),
      heading_(Gtk::Orientation::HORIZONTAL, 6) {
    // One flag for all instances, handed to the installer along with the sheet, so a second view
    // does not start from a fresh flag.
    static bool installed = false;
    installStyleSheet(installed, studioStyleSheet);
    set_hexpand(true);
    set_vexpand(true);
    set_name("spaces-workspace");

    actions_ = Gio::SimpleActionGroup::create();
    const auto text = Glib::VariantType("s");
    actions_->add_action_with_parameter(
        "rename-space", text, [this](const Glib::VariantBase& value) { renameSpace(textOf(value)); });
    actions_->add_action("delete-space", [this] {
        // The model holds the question as a flag, and presentPrompts() turns a raised flag into a
        // dialog.
        model_.confirmDelete = true;
        presentPrompts();
    });
    // A typeboard is named by its space's id, "/" and its own id.
    auto parseBoard = [](const Glib::VariantBase& value) {
        // "S1/B2" splits into "S1" and "B2". The split is at the first slash, so a space id must
        // not contain one, while a typeboard id may. Text without a slash gives two empty ids.
        const std::string target = textOf(value);
        const auto slash = target.find('/');
        return slash == std::string::npos ? std::pair<std::string, std::string>{}
                                          : std::pair{target.substr(0, slash), target.substr(slash + 1)};
    };
    actions_->add_action_with_parameter("rename-board", text,
                                        [this, parseBoard](const Glib::VariantBase& value) {
                                            const auto [space, board] = parseBoard(value);
                                            renameBoard(space, board);
                                        });
    actions_->add_action_with_parameter("delete-board", text,
                                        [this, parseBoard](const Glib::VariantBase& value) {
                                            const auto [space, board] = parseBoard(value);
                                            // The typeboard is looked up at the moment of the
                                            // request, so a menu or row that outlived its
                                            // typeboard finds no match and nothing is asked.
                                            for (const DesignSpace& stored : store_.state().spaces)
                                                if (stored.id == space)
                                                    for (const TypeBoard& candidate : stored.boards)
                                                        if (candidate.id == board)
                                                            model_.askDeleteBoard(space, candidate);
                                        });
    transfers_ = std::make_unique<StudioSpaceTransfers>(
        store_,
        [this] {
            // The set folds faces that share a name into one entry; without an editor library it
            // stays empty.
            std::set<std::string> names;
            if (editorLibrary_)
                for (const StudioFaceEntry& face : editorLibrary_->allFaces()) names.insert(face.name);
            return names;
        },
        [this](const std::string& status) {
            model_.operationStatus = status;
            refresh();
        },
        [this](const std::string& space) {
            // The selected typeboard belonged to the space shown before, so its id is cleared
            // along with the change of space.
            model_.spaceID = space;
            model_.boardID.reset();
            refresh();
        });
    transfers_->setShown([this](const std::optional<std::string>& space, const std::string& board) {
        model_.spaceID = space;
        model_.boardID = board;
        refresh();
    });
    // These functions read the view's members when they are called, not now. That is needed for
    // catalog_ and setLibraryMessage_, which setTransferLibrary() fills in after construction.
    // Without a library or a catalog each query answers with an empty result.
    StudioSpaceLibrary library;
    library.faces = [this] {
        return editorLibrary_ ? editorLibrary_->allFaces() : std::vector<StudioFaceEntry>{};
    };
    library.catalog = [this] {
        return catalog_ ? catalog_() : std::vector<DeveloperHandoff::CatalogFamily>{};
    };
    library.familyNames = [this](const std::set<std::string>& names) {
        return editorLibrary_ ? editorLibrary_->familyNames(names) : std::set<std::string>{};
    };
    library.collectionNames = [this] {
        return editorLibrary_ ? editorLibrary_->collectionNames() : std::vector<std::string>{};
    };
    library.createCollection = [this](const std::string& name, const std::set<std::string>& names) {
        // Without a library the answer is a failed save, so the caller cannot take the collection
        // for created.
        return editorLibrary_ ? editorLibrary_->createCollection(name, names)
                              : StudioCollectionResult{StudioCollectionResult::Kind::saveFailed, {}, 0};
    };
    library.setMessage = [this](const std::string& message) {
        if (setLibraryMessage_) setLibraryMessage_(message);
    };
    library.reveal = [](const std::filesystem::path& folder) {
        FileManagerReveal::revealInFileManager(folder);
    };
    library.prompt = [this](const StudioSpaceLibrary::CollectionPrompt& asked,
                            std::function<std::optional<std::string>(const std::string&)> validate,
                            std::function<void(std::optional<std::string>)> done) {
        // One collection prompt at a time: a request made while another is open is ignored.
        if (collectionPrompt_) return;
        std::weak_ptr<bool> alive = alive_;
        collectionPrompt_ = NestCollectionPrompt::prompt(
            parentWindow(), asked.suggestedName, asked.source, asked.count, asked.unavailable,
            std::move(validate), [this, alive, done = std::move(done)](std::optional<std::string> name) {
                if (!alive.lock()) return;
                // Cleared before the answer is passed on, so that whatever done() starts may open
                // a prompt again.
                collectionPrompt_ = nullptr;
                done(name);
            });
    };
    transfers_->setLibrary(std::move(library));

    importAction_ = actions_->add_action("import-space", [this] { transfers_->importSpace(); });
    // Actions in this list are switched together by refresh(): they are disabled while the store's
    // reading is blocked and enabled again afterwards. An action that must not run in that state
    // belongs here.
    blockedActions_.push_back(importAction_);
    blockedActions_.push_back(actions_->add_action("import-figma", [this] {
        transfers_->importLayout(StudioSpaceMenu::LayoutSource::figma, currentSpaceID());
    }));
    blockedActions_.push_back(actions_->add_action("import-adobe", [this] {
        transfers_->importLayout(StudioSpaceMenu::LayoutSource::adobe, currentSpaceID());
    }));
    blockedActions_.push_back(
        actions_->add_action_with_parameter("new-board", text, [this](const Glib::VariantBase& value) {
            withSpace(value, [this](const DesignSpace& space) { model_.newBoard(space.id); });
        }));
    actions_->add_action("fig-file-help", [this] { transfers_->figFileHelp(); });
    actions_->add_action_with_parameter("export-return-bridge", text, [this](const Glib::VariantBase& value) {
        // The parameter is the raw name of a target; a name that matches none does nothing.
        if (const auto target = fromRawName<AdobeTypeSystemTarget>(textOf(value)))
            transfers_->exportReturnBridge(*target);
    });
    actions_->add_action_with_parameter("export-handoff", text, [this](const Glib::VariantBase& value) {
        withSpace(value, [this](const DesignSpace& space) { transfers_->exportHandoff(space); });
    });
    actions_->add_action_with_parameter("create-collection", text, [this](const Glib::VariantBase& value) {
        withSpace(value, [this](const DesignSpace& space) { transfers_->createCollection(space); });
    });
    // The action needs no handler, since it is never enabled. It exists so that actionOf() has
    // something to name for greyed entries.
    actions_->add_action("unavailable")->set_enabled(false);
    actions_->add_action_with_parameter("export-space", text, [this](const Glib::VariantBase& value) {
        withSpace(value, [this](const DesignSpace& space) { transfers_->exportSpace(space); });
    });
    // Widgets find "studio" actions by searching up through their parents, so everything placed
    // inside this view can use them by name.
    insert_action_group("studio", actions_);

    // The editor area: error line, status line, content.
    error_.add_css_class("studio-error-line");
    error_.set_selectable(true);
    error_.set_wrap(true);
    error_.set_xalign(0);
    error_.set_margin_start(20);
    error_.set_margin_end(20);
    error_.set_margin_top(4);
    error_.set_margin_bottom(4);
    error_.set_name("spaces-error-line");
    append(error_);
    status_.add_css_class("caption");
    status_.add_css_class("dim-label");
    status_.set_margin_start(20);
    status_.set_margin_end(20);
    status_.set_margin_top(4);
    status_.set_margin_bottom(4);
    statusText_.set_wrap(true);
    // A long status is cut after two lines with an ellipsis, so it cannot push the content down
    // without limit.
    statusText_.set_lines(2);
    statusText_.set_ellipsize(Pango::EllipsizeMode::END);
    statusText_.set_xalign(0);
    statusText_.set_hexpand(true);
    status_.append(statusText_);
    undo_.set_label("Undo");
    undo_.set_has_frame(false);
    undo_.signal_clicked().connect([this] { model_.undoDeletedSpace(); });
    status_.append(undo_);
    status_.set_name("spaces-status-line");
    append(status_);
    content_.set_hexpand(true);
    content_.set_vexpand(true);
    append(content_);

    // While a big file is read: the editor controls above a spinner.
    loading_.set_halign(Gtk::Align::CENTER);
    loading_.set_valign(Gtk::Align::CENTER);
    loading_.set_vexpand(true);
    loading_.set_name("spaces-loading");
    loadingToolbar_.set_halign(Gtk::Align::CENTER);
    loading_.append(loadingToolbar_);
    spinner_.set_size_request(32, 32);
    loading_.append(spinner_);
    auto* reading = Gtk::make_managed<Gtk::Label>("Loading Spaces\u2026");
    reading->add_css_class("dim-label");
    loading_.append(*reading);

    // The no-space state: one centred group, the editor controls first.
    noSpace_.set_halign(Gtk::Align::CENTER);
    noSpace_.set_valign(Gtk::Align::CENTER);
    noSpace_.set_vexpand(true);
    noSpace_.set_name("spaces-no-space");
    noSpaceToolbar_.set_halign(Gtk::Align::CENTER);
    noSpace_.append(noSpaceToolbar_);
    noSpace_.append(*studioSymbol("rectangle.3.group", 42, true));
    auto* create = Gtk::make_managed<Gtk::Label>("Create a space");
    create->add_css_class("title-2");
    noSpace_.append(*create);
    auto* explanation = Gtk::make_managed<Gtk::Label>(
        "A space holds your project's typeboards. Each typeboard can contain several canvases to explore and "
        "compare.");
    explanation->add_css_class("dim-label");
    explanation->set_wrap(true);
    explanation->set_max_width_chars(56);
    explanation->set_justify(Gtk::Justification::CENTER);
    noSpace_.append(*explanation);
    newSpace_.set_label("New space");
    newSpace_.signal_clicked().connect([this] {
        model_.showNewSpace = true;
        presentPrompts();
    });
    importSpace_.set_label("Import space\u2026");
    // Bound by name, the button follows the enabled state of the action as well as the sensitivity
    // of the box around it.
    importSpace_.set_action_name("studio.import-space");
    noSpaceButtons_.set_halign(Gtk::Align::CENTER);
    noSpaceButtons_.append(newSpace_);
    noSpaceButtons_.append(importSpace_);
    noSpace_.append(noSpaceButtons_);

    // The no-typeboard state.
    noBoard_.set_halign(Gtk::Align::CENTER);
    noBoard_.set_valign(Gtk::Align::CENTER);
    noBoard_.set_vexpand(true);
    noBoard_.set_name("spaces-no-typeboard");
    noBoardToolbar_.set_halign(Gtk::Align::CENTER);
    noBoard_.append(noBoardToolbar_);
    noBoardMenu_.set_halign(Gtk::Align::CENTER);
    noBoard_.append(noBoardMenu_);
    noBoard_.append(*studioSymbol("rectangle.3.group", 38, false));
    auto* none = Gtk::make_managed<Gtk::Label>("No typeboards");
    none->add_css_class("title-2");
    noBoard_.append(*none);
    createBoard_.set_label("Create typeboard");
    createBoard_.set_halign(Gtk::Align::CENTER);
    createBoard_.signal_clicked().connect([this] { model_.createBoard(); });
    noBoard_.append(createBoard_);

    // The navigation column.
    navigation_.set_margin_start(12);
    navigation_.set_margin_end(12);
    navigation_.set_name("spaces-navigation");
    // The column sits outside this view's widget tree once the host has placed it, so a search for
    // "studio" actions from its rows would not reach the group inserted on the view. It needs the
    // group itself.
    navigation_.insert_action_group("studio", actions_);
    auto* title = Gtk::make_managed<Gtk::Label>("Spaces");
    title->add_css_class("caption");
    title->add_css_class("dim-label");
    title->add_css_class("studio-navigation-heading");
    title->set_hexpand(true);
    title->set_halign(Gtk::Align::START);
    heading_.append(*title);
    plus_.set_icon_name(StudioSymbolIcons::iconName("plus"));
    plus_.set_has_frame(false);
    plus_.set_tooltip_text("New space");
    setLabel(plus_, "New space");
    plus_.signal_clicked().connect([this] {
        model_.showNewSpace = true;
        presentPrompts();
    });
    heading_.append(plus_);
    navigation_.append(heading_);
    // Both callbacks read drawn_, which is null until the first refreshNavigation(); the bounds
    // checks cover that and an index past the rows.
    rows_.buildRow = [this](unsigned index) { return navigationRow(index); };
    rows_.rowLabel = [this](unsigned index) {
        return drawn_ && index < drawn_->rows.size() ? drawn_->rows[index].name : std::string();
    };
    rows_.setLabel("Spaces and typeboards");
    // Many typeboards come in over a few turns, the window drawing between them.
    rows_.growInSteps(12);
    navigation_.append(rows_);
    importMenu_.set_label("Import\u2026");
    importMenu_.set_has_frame(false);
    importMenu_.set_halign(Gtk::Align::START);
    importMenu_.set_margin_bottom(12);
    // The items are kept beside the model built from them, so refresh() can compare and leave the
    // menu alone when nothing differs.
    importItems_ = StudioSpaceMenu::importMenu(store_.readBlocked());
    importMenu_.set_menu_model(menuOf(importItems_));
    keepFocusOutOfClosedPopovers();
    importMenu_.set_name("spaces-import-menu");
    navigation_.append(importMenu_);

    // All of these lead to the same queued refresh, so an edit that fires several signals is drawn
    // once. The connections are kept because the store outlives the view and the handlers capture
    // it.
    connections_.push_back(model_.signalChanged().connect([this] { scheduleRefresh(); }));
    for (auto* signal : {&store_.signalState(), &store_.signalError(), &store_.signalFocusedSpace(),
                         &store_.signalFocusedBoard()})
        connections_.push_back(signal->connect([this] { scheduleRefresh(); }));
    // Of this view only the offer to undo a deleted space follows the undo stack; a change to the
    // document itself comes with the store's signals.
    connections_.push_back(
        store_.undoManager().signalChanged().connect([this] { undo_.set_visible(model_.offersUndo()); }));
    canvasFocus_ = NotificationHub::shared().observe("GlyphmereCanvasFocus", [this](const Notification&) {
        // A mapped board editor answers the request itself; without one canvas focus just ends.
        if (editor_ && editor_->get_mapped()) return;
        // The binding may lack a getter or a setter; focus is ended only when it can be read, is
        // on and can be written.
        if (focusCanvas_.get && focusCanvas_.get() && focusCanvas_.set) focusCanvas_.set(false);
        syncFocus();
    });
    model_.appear();
    // The first fill is done at once instead of being queued. refresh() leaves the navigation rows
    // to a later turn, so they are made here directly, and that later turn then finds nothing
    // changed.
    refresh();
    refreshNavigation();
    syncFocus();
}

StudioView::~StudioView() {
    *alive_ = false;
    // The queued handlers capture the view without a check of their own, so they must be
    // disconnected before any member goes.
    pending_.disconnect();
    navigationPending_.disconnect();
    for (auto& connection : connections_) connection.disconnect();
    if (newSpacePrompt_) newSpacePrompt_->set_visible(false);
    // Takes the editor or page out of content_ before the members are destroyed in their own
    // order.
    showContent(nullptr);
    // The toolbar belongs to the caller and must outlive this view, so it is taken out of
    // whichever page or editor slot holds it now.
    if (Gtk::Widget* parent = editorToolbar_.get_parent())
        if (auto* box = dynamic_cast<Gtk::Box*>(parent)) box->remove(editorToolbar_);
    // The host's sidebar shell holds the column.
    if (Gtk::Widget* parent = navigation_.get_parent())
        if (auto* box = dynamic_cast<Gtk::Box*>(parent)) box->remove(navigation_);
}

// Null while the view is not inside a window; the cast passes a null root through.
Gtk::Window* StudioView::parentWindow() {
    return dynamic_cast<Gtk::Window*>(get_root());
}

// Kept as well as passed on: the current editor gets it now, and makeEditor() gives it to each
// editor built later. setSpacesActive() works the same way.
void StudioView::setWebFontAuditLibrary(WebFontAuditLibrary* library) {
    auditLibrary_ = library;
    if (editor_) editor_->setWebFontAuditLibrary(library);
}

// The current editor has its panels mounted again, while a later editor or reseat takes the new
// views through editorInputs().
void StudioView::setLibraryViews(StudioLibraryViews* views) {
    libraryViews_ = views;
    if (editor_) mountInspectorPanels(*editor_, views);
}

void StudioView::setSpacesActive(std::function<bool()> active) {
    spacesActive_ = std::move(active);
    if (editor_) editor_->setSpacesActive(spacesActive_);
}

void StudioView::syncFocus() {
    // A binding without a getter counts as not focused, so the navigation column stays visible.
    const bool focus = focusCanvas_.get && focusCanvas_.get();
    navigation_.set_visible(!focus);
    if (editor_) editor_->model().viewStateChanged();
}

void StudioView::scheduleRefresh() {
    // A refresh already waiting will read the latest state when it runs, so further requests are
    // dropped.
    if (pending_.connected()) return;
    // Before the next frame, after the input already waiting: keys that come faster than a
    // board editor is made (Control+K held down) change the document each, and the view
    // follows once, for the last of them.
    pending_ = Glib::signal_idle().connect(
        [this] {
            refresh();
            return false;
        },
        Glib::PRIORITY_HIGH_IDLE);
}

void StudioView::placeToolbar(Gtk::Box& into, bool first) {
    // Leaving a toolbar that is already in place untouched avoids unparenting it on each refresh,
    // which would cost a control in it the keyboard focus.
    if (editorToolbar_.get_parent() == &into) return;
    // A GTK widget has one parent at a time, so it must leave the old box before it can enter the
    // new one.
    if (Gtk::Widget* parent = editorToolbar_.get_parent())
        if (auto* box = dynamic_cast<Gtk::Box*>(parent)) box->remove(editorToolbar_);
    if (first)
        into.prepend(editorToolbar_);
    else
        into.append(editorToolbar_);
}

void StudioView::showContent(Gtk::Widget* content) {
    Gtk::Widget* shown = content_.get_first_child();
    // Nothing to do when the wanted widget is already the only child, or when nothing is wanted
    // and the box is empty. Otherwise each refresh would unmap the editor and map it again.
    if (shown == content && (content == nullptr || content->get_next_sibling() == nullptr)) return;
    emptyBox(content_);
    if (content) content_.append(*content);
}

void StudioView::refresh() {
    // A refresh called directly also covers the one still queued, which is cancelled so the work
    // is not done twice.
    pending_.disconnect();
    const bool blocked = model_.readBlocked();
    error_.set_text(store_.error());
    error_.set_visible(model_.showsError());
    statusText_.set_text(model_.operationStatus);
    status_.set_visible(model_.showsStatus());
    undo_.set_visible(model_.offersUndo());
    noSpaceButtons_.set_sensitive(!blocked);
    // Disabling the action greys its menu entries and any button bound to it by name, and also
    // stops activation by other ways.
    for (const auto& action : blockedActions_) action->set_enabled(!blocked);
    // A new model is set only when the items differ, because replacing it would rebuild a menu the
    // user may have open.
    if (std::vector<StudioSpaceMenu::Item> items = StudioSpaceMenu::importMenu(blocked);
        items != importItems_) {
        importItems_ = std::move(items);
        importMenu_.set_menu_model(menuOf(importItems_));
    }
    createBoard_.set_sensitive(!blocked);
    plus_.set_sensitive(!blocked);
    // The rows are made again on the next turn: a row's own handler may have caused this.
    if (!navigationPending_.connected())
        navigationPending_ = Glib::signal_idle().connect([this] {
            refreshNavigation();
            return false;
        });

    const DesignSpace* space = model_.space();
    const TypeBoard* board = model_.board();
    spinner_.set_spinning(store_.loading());
    // The order of the cases matters: while the store loads, an absent space says nothing yet, and
    // the typeboard page needs a space for its menu. An absent editor library also ends at the
    // typeboard page, since no editor can be made without one.
    if (store_.loading()) {
        retireEditor();
        spaceMenu_ = nullptr;
        emptyBox(noBoardMenu_);
        placeToolbar(loadingToolbar_, true);
        showContent(&loading_);
    } else if (space == nullptr) {
        retireEditor();
        // The button is dropped from spaceMenu_ before the box that may hold it is emptied, so the
        // pointer is not left to a destroyed widget.
        spaceMenu_ = nullptr;
        emptyBox(noBoardMenu_);
        placeToolbar(noSpaceToolbar_, true);
        showContent(&noSpace_);
    } else if (board == nullptr || editorLibrary_ == nullptr) {
        retireEditor();
        // The menu button is kept while it sits on this page and names this space. One that was in
        // an editor went with it, as retireEditor() clears the pointer.
        if (!spaceMenu_ || spaceMenu_->get_parent() != &noBoardMenu_ || spaceMenuID_ != space->id) {
            emptyBox(noBoardMenu_);
            spaceMenu_ = makeSpaceMenu(*space);
            noBoardMenu_.append(*spaceMenu_);
        }
        updateSpaceMenu(*space);
        placeToolbar(noBoardToolbar_, true);
        showContent(&noBoard_);
    } else {
        // A menu button left from the no-typeboard page is destroyed here. That page runs without
        // an editor, so followEditor() builds one now and gives spaceMenu_ a new button.
        emptyBox(noBoardMenu_);
        followEditor(*space, *board);
    }
    // Raised last, so the page behind a prompt is already up to date.
    presentPrompts();
}

// A cheap test for the common case of an edit inside one typeboard. It walks the store's spaces
// beside the drawn rows and reads names only where a typeboard's address has changed, so a large
// project is not copied or compared in full for each keystroke.
bool StudioView::navigationUnchanged() const {
    if (!drawn_ || drawn_->blocked != model_.readBlocked()) return false;
    const std::vector<Drawn::Row>& rows = drawn_->rows;
    const auto& spaces = store_.state().spaces;
    if (drawn_->boards.size() != spaces.size()) return false;
    const DesignSpace* currentSpace = model_.space();
    const TypeBoard* currentBoard = model_.board();
    std::size_t at = 0;
    for (std::size_t s = 0; s < spaces.size(); ++s) {
        const DesignSpace& space = spaces[s];
        const CopyOnWriteVector<TypeBoard>& drawnBoards = drawn_->boards[s];
        // Both checks come before any indexing: the first keeps the row reads below within the
        // list, the second the reads of the drawn typeboards and the highlighted place.
        if (at + 1 + space.boards.size() > rows.size() || drawnBoards.size() != space.boards.size())
            return false;
        const Drawn::Row& spaceRow = rows[at++];
        if (spaceRow.spaceID != space.id || spaceRow.highlighted != (&space == currentSpace) ||
            spaceRow.name != space.displayName())
            return false;
        // The current typeboard is one of the current space's: the drawn highlight must be on it.
        const std::optional<std::size_t> highlighted = drawn_->highlighted[s];
        // With a highlight drawn at place 1, the typeboard at place 1 must still be the current
        // one. With none drawn, this must not be the current space with a typeboard selected.
        // Either mismatch means the highlight has moved.
        if (highlighted ? &space.boards[*highlighted] != currentBoard
                        : &space == currentSpace && currentBoard)
            return false;
        // Only the rows of typeboards changed since are read.
        for (std::size_t i = 0; i < space.boards.size(); ++i) {
            const TypeBoard& board = space.boards[i];
            if (&board == &drawnBoards[i]) continue;
            const Drawn::Row& row = rows[at + i];
            if (row.boardID != board.id || row.name != board.name) return false;
        }
        // The space's own row was counted when it was read, so with two typeboards the index moves
        // by three in all and lands on the next space.
        at += space.boards.size();
    }
    // Rows left over would belong to a space that is no longer in the store.
    return at == rows.size();
}

// Works in three stages: a quick test that nothing changed, a comparison of newly built rows with
// the drawn ones, and then an update of just the rows that differ.
void StudioView::refreshNavigation() {
    if (navigationUnchanged()) return;
    Drawn drawn;
    drawn.blocked = model_.readBlocked();
    for (const StudioNavigationSpace& row : model_.navigation()) {
        drawn.rows.push_back({true, row.id, {}, row.displayName, row.current});
        // One entry is added for each space, also for a space without a highlighted typeboard, so
        // that the index matches the space's place in the store.
        std::optional<std::size_t>& highlighted = drawn.highlighted.emplace_back();
        for (std::size_t i = 0; i < row.boards.size(); ++i) {
            const StudioNavigationBoard& board = row.boards[i];
            drawn.rows.push_back({false, board.space, board.id, board.name, board.selected});
            if (board.selected) highlighted = i;
        }
    }
    // Copied in the order of the store's spaces, because navigationUnchanged() pairs the two lists
    // by index.
    for (const DesignSpace& space : store_.state().spaces) drawn.boards.push_back(space.boards);
    // The rows look the same although some typeboards changed inside. Taking the new copies lets
    // the next quick test match those typeboards by address again, and releases the old contents.
    if (drawn_ && *drawn_ == drawn) {
        drawn_->boards = std::move(drawn.boards);
        drawn_->highlighted = std::move(drawn.highlighted);
        return;
    }
    // The new rows must be in drawn_ before the list is told of any change, because
    // navigationRow() reads them from there while the list builds its widgets. The old rows stay
    // alive in before for the comparison.
    std::unique_ptr<Drawn> before = std::exchange(drawn_, std::make_unique<Drawn>(std::move(drawn)));
    const std::vector<Drawn::Row>& rows = drawn_->rows;
    // With nothing drawn yet, or when the blocked state flips, the whole list is made again.
    if (!before || before->blocked != drawn_->blocked) {
        rows_.setCount(static_cast<unsigned>(rows.size()));
        return;
    }
    // Only the rows that differ are made again: a new typeboard costs its row and the rows
    // whose highlight moved, not every row the list holds.
    const std::vector<Drawn::Row>& was = before->rows;
    // Counts the equal rows at the start. Adding a selected C to S, A (highlighted), B gives S, A,
    // B, C (highlighted), so only S matches and first is 1.
    std::size_t first = 0;
    while (first < was.size() && first < rows.size() && was[first] == rows[first]) ++first;
    // Counts the equal rows at the end, without reaching into those already matched at the start;
    // otherwise a repeated row could be counted twice and the lengths below would go under zero.
    // In the example B meets C, so last is 0.
    std::size_t last = 0;
    while (last < was.size() - first && last < rows.size() - first &&
           was[was.size() - 1 - last] == rows[rows.size() - 1 - last])
        ++last;
    // The stretches between the equal ends: 2 old rows and 3 new ones in the example, so common is
    // 2. Of those, A has lost its highlight and is made again, while B is unchanged and keeps its
    // widget.
    const std::size_t wasMiddle = was.size() - first - last, middle = rows.size() - first - last;
    const std::size_t common = std::min(wasMiddle, middle);
    // Within the differing stretch, a row equal to the one drawn at its place keeps its widget.
    for (std::size_t at = first; at < first + common; ++at)
        if (!(was[at] == rows[at])) rows_.changeRows(static_cast<unsigned>(at), 1, 1);
    // Then the lengths are evened out: the example replaces 0 rows by 1 at place 3, which is C. If
    // rows were removed, the first count is the positive one.
    rows_.changeRows(static_cast<unsigned>(first + common), static_cast<unsigned>(wasMiddle - common),
                     static_cast<unsigned>(middle - common));
}

// The row list calls this for each widget it needs. The returned widget is managed, so the list
// that takes it in owns it.
Gtk::Widget* StudioView::navigationRow(unsigned index) {
    if (!drawn_ || index >= drawn_->rows.size()) return nullptr;
    const Drawn::Row& row = drawn_->rows[index];
    return row.space ? makeSpaceRow(row.spaceID, row.name, row.highlighted)
                     : makeBoardRow(row.spaceID, row.boardID, row.name, row.highlighted);
}

void StudioView::popUpMenu(Gtk::Widget& row, const Glib::RefPtr<Gio::Menu>& menu, double x, double y) {
    contextMenu_.open(row, x, y, menu);
}

// The handlers capture the id by value and not a reference to the space, because the row can
// outlive the store's current copy of it.
Gtk::Widget* StudioView::makeSpaceRow(const std::string& id, const std::string& displayName, bool current) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    box->add_css_class("studio-space-row");
    if (current) box->add_css_class("current");
    box->set_margin_top(0);
    auto* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    inner->set_margin(10);
    inner->set_hexpand(true);
    auto* open = iconButton("rectangle.3.group", "Open " + displayName);
    // Selecting may lead to a refresh while this handler runs. The rows are rebuilt on a later
    // turn, so the button is not destroyed under its own click.
    open->signal_clicked().connect([this, id] { model_.selectSpace(id); });
    inner->append(*open);
    auto* name = Gtk::make_managed<NestEditableName>(
        displayName, current, [this, id] { model_.selectSpace(id); },
        [this, id](const std::string& newName) { return renamed(model_.setSpaceName(id, newName)); });
    name->set_hexpand(true);
    inner->append(*name);
    box->append(*inner);
    // The menu is made when it opens, as its popover is.
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect([this, box, id](int, double x, double y) {
        auto menu = Gio::Menu::create();
        menu->append("Rename space\u2026", "studio.rename-space::" + id);
        popUpMenu(*box, menu, x, y);
    });
    box->add_controller(click);
    return box;
}

Gtk::Widget* StudioView::makeBoardRow(const std::string& space, const std::string& boardID,
                                      const std::string& boardName, bool selected) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    box->add_css_class("studio-board-row");
    box->add_css_class("caption");
    if (selected) box->add_css_class("selected");
    box->set_margin_start(16);
    auto* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    inner->set_margin(6);
    inner->set_hexpand(true);
    auto* open = iconButton("rectangle.on.rectangle", "Open " + boardName);
    open->signal_clicked().connect([this, space, boardID] { model_.selectBoard(space, boardID); });
    inner->append(*open);
    auto* name = Gtk::make_managed<NestEditableName>(
        boardName, selected, [this, space, boardID] { model_.selectBoard(space, boardID); },
        [this, space, boardID](const std::string& newName) {
            // The typeboard is looked up when the new name is confirmed, so the rename starts from
            // its state at that time and not from when the row was drawn.
            for (const DesignSpace& stored : store_.state().spaces)
                if (stored.id == space)
                    for (const TypeBoard& board : stored.boards)
                        if (board.id == boardID) return renamed(model_.renameBoard(space, board, newName));
            // No such typeboard is left, so the name field gets the general refusal.
            return renamed(false);
        });
    name->set_hexpand(true);
    inner->append(*name);
    auto* trash = iconButton("trash", "Delete " + boardName);
    trash->set_tooltip_text("Delete " + boardName);
    trash->set_size_request(28, 28);
    // The form that parseBoard splits again, shared by the trash button and the context menu, so
    // both end in the same action and the same confirmation.
    const std::string target = space + "/" + boardID;
    trash->set_action_name("studio.delete-board");
    trash->set_action_target_value(Glib::Variant<Glib::ustring>::create(target));
    inner->append(*trash);
    box->append(*inner);
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect([this, box, target](int, double x, double y) {
        auto menu = Gio::Menu::create();
        menu->append("Rename typeboard\u2026", "studio.rename-board::" + target);
        menu->append("Delete typeboard\u2026", "studio.delete-board::" + target);
        popUpMenu(*box, menu, x, y);
    });
    box->add_controller(click);
    return box;
}

// Brings the existing button up to date in place, so a menu that is open stays open where
// possible. It does nothing when there is no button.
void StudioView::updateSpaceMenu(const DesignSpace& space) {
    if (!spaceMenu_) return;
    // The text is set only when it differs, which spares a new layout of the label on each
    // refresh.
    if (auto* label = dynamic_cast<Gtk::Label*>(spaceMenu_->get_child()))
        if (label->get_text() != Glib::ustring(space.displayName())) label->set_text(space.displayName());
    setLabel(*spaceMenu_, "Space: " + space.displayName());
    if (std::vector<StudioSpaceMenu::Item> items = StudioSpaceMenu::spaceMenu(space, store_.readBlocked());
        items != spaceItems_) {
        // Its entries change with the typeboards (the handoff's count): those alone are replaced.
        if (!updateMenuOf(spaceMenu_->get_menu_model(), spaceItems_, items))
            spaceMenu_->set_menu_model(menuOf(items));
        // Replaced after the model is updated, since updateMenuOf() needs the old items to know
        // what the model holds.
        spaceItems_ = std::move(items);
    }
}

// Also records the space's id and the items in spaceMenuID_ and spaceItems_, which describe the
// button in spaceMenu_. The caller must therefore store the result there and place it in a box.
Gtk::MenuButton* StudioView::makeSpaceMenu(const DesignSpace& space) {
    auto* button = Gtk::make_managed<Gtk::MenuButton>();
    auto* label = Gtk::make_managed<Gtk::Label>(space.displayName());
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_max_width_chars(20);
    label->set_xalign(0);
    label->set_single_line_mode(true);
    button->set_child(*label);
    button->set_has_frame(false);
    button->set_tooltip_text("Space actions");
    setLabel(*button, "Space: " + space.displayName());
    button->set_name("spaces-space-menu");
    spaceMenuID_ = space.id;
    spaceItems_ = StudioSpaceMenu::spaceMenu(space, store_.readBlocked());
    button->set_menu_model(menuOf(spaceItems_));
    return button;
}

// Three outcomes: the same typeboard gets its saved state passed on, another typeboard is seated
// in the editor on show, and without an editor a new one is built.
void StudioView::followEditor(const DesignSpace& space, const TypeBoard& board) {
    if (editor_ && (editor_->boardID() != board.id || editorSpace_ != space.id)) {
        // The editor shown here is kept and seated on the other typeboard.
        if (editor_->get_parent() == &content_) {
            reseatEditor();
            return;
        }
        // Leaves editor_ empty, so the code below goes on to build a new editor.
        retireEditor();
    }
    // The save function reads editorBoard_ when it runs, so this has to hold the stored state the
    // editor works from before the editor is told of it or made.
    editorBoard_ = board;
    if (editor_) {
        updateSpaceMenu(space);
        editor_->setSavedBoard(board);
        return;
    }
    editorSpace_ = space.id;
    editor_ = makeEditor(space, board);
    spaceMenu_ = makeSpaceMenu(space);
    editor_->typeboardRow().projectMenuSlot().append(*spaceMenu_);
    // Moving the toolbar into the new editor's slot also takes it off the page shown before.
    placeToolbar(editor_->typeboardRow().editorToolbarSlot(), false);
    editor_->refresh();
    showContent(editor_.get());
}

struct StudioView::EditorInputs {
    TypeBoardEditorModel::ProjectBoardsFunction projectBoards;
    TypeBoardEditorModel::SaveFunction onSave;
    std::function<void()> onDelete;
    TypeBoardEditor::PanelsMaker makePanels;
};

// Bundles what ties an editor to one typeboard, so that building and reseating use the same
// functions. The ids are captured by value, since the references point into the store and may not
// last until a call.
StudioView::EditorInputs StudioView::editorInputs(const DesignSpace& space, const TypeBoard& board) {
    const std::string spaceID = space.id;
    EditorInputs inputs;
    // The edit is passed with the state it started from, read from editorBoard_ at the time of the
    // save and not copied here, so a later refresh that updates it also counts for this function.
    inputs.onSave = [this, spaceID](const TypeBoard& edited, const std::string& action) {
        return model_.save(spaceID, editorBoard_, edited, action);
    };
    inputs.onDelete = [this, spaceID, boardID = board.id] { model_.deleteShownBoard(spaceID, boardID); };
    // Read from the store when asked: a project may hold tens of thousands of typeboards.
    inputs.projectBoards = [this, spaceID]() -> std::vector<TypeBoard> {
        for (const DesignSpace& stored : store_.state().spaces)
            if (stored.id == spaceID) return stored.boards;
        return std::vector<TypeBoard>{};
    };
    // The views pointer is captured as it is now; setLibraryViews() reaches an editor that already
    // exists by mounting its panels directly.
    inputs.makePanels = [views = libraryViews_](TypeBoardEditorModel& model) {
        return std::make_unique<StudioInspectorPanels>(model, views);
    };
    return inputs;
}

std::unique_ptr<TypeBoardEditor> StudioView::makeEditor(const DesignSpace& space, const TypeBoard& board) {
    EditorInputs inputs = editorInputs(space, board);
    auto editor = std::make_unique<TypeBoardEditor>(
        *editorLibrary_, board, space.displayName(), std::move(inputs.projectBoards), focusCanvas_,
        sidebarCollapsed_, std::move(inputs.onSave), std::move(inputs.onDelete), nullptr, inputs.makePanels);
    editor->setWebFontAuditLibrary(auditLibrary_);
    editor->setSpacesActive(spacesActive_);
    // What the board reports (an export written, a checkpoint saved) is newer than the line
    // above it: an earlier import's or deletion's report gives way.
    TypeBoardEditorModel& shown = editor->model();
    // The signal also comes for changes that leave the status alone, so the last one seen is kept
    // in the handler and compared. With "Imported" on the status line and the board's status going
    // from empty to "Saved", the line is cleared; a board status that becomes empty clears
    // nothing. The widgets are set directly, without a full refresh.
    shown.signalViewState().connect([this, &shown, reported = shown.status]() mutable {
        if (shown.status == reported) return;
        reported = shown.status;
        if (reported.empty() || model_.operationStatus.empty()) return;
        model_.operationStatus.clear();
        statusText_.set_text(model_.operationStatus);
        status_.set_visible(model_.showsStatus());
    });
    return editor;
}

void StudioView::reseatEditor() {
    // The commit changes the document: the typeboard to show is read after it.
    editor_->commitPending();
    const DesignSpace* space = model_.space();
    const TypeBoard* selected = model_.board();
    // The commit may have left nothing to seat the editor on. The queued refresh then picks the
    // page that fits.
    if (space == nullptr || selected == nullptr) {
        scheduleRefresh();
        return;
    }
    // A copy, because the pointer leads into the store's state, which can change while the editor
    // is being reseated.
    const TypeBoard board = *selected;
    const std::string spaceID = space->id;
    EditorInputs inputs = editorInputs(*space, board);
    editor_->reseat(board, space->displayName(), std::move(inputs.projectBoards), std::move(inputs.onSave),
                    std::move(inputs.onDelete), inputs.makePanels);
    editorBoard_ = board;
    // Asked again after the reseat instead of using the earlier pointer. If another space is
    // current by now, its menu is left to the next refresh.
    if (const DesignSpace* shown = model_.space(); shown && shown->id == spaceID) {
        // Within one space the button stays and is only updated. For another space, say from S1 to
        // S2, the slot is emptied and gets a button of its own.
        if (spaceMenu_ && editorSpace_ == spaceID) {
            updateSpaceMenu(*shown);
        } else {
            Gtk::Box& slot = editor_->typeboardRow().projectMenuSlot();
            emptyBox(slot);
            spaceMenu_ = makeSpaceMenu(*shown);
            slot.append(*spaceMenu_);
        }
    }
    // Set only now, because the choice above compares it with the space the editor came from.
    editorSpace_ = spaceID;
    editor_->refresh();
}

// Takes the editor out of the view and parks it in retired_ until it can be destroyed. With no
// editor it does nothing, so refresh() can call it freely.
void StudioView::retireEditor() {
    if (!editor_) return;
    // The editor leaves for good: its floating panel closes and canvas focus ends.
    editor_->disappear();
    // The shared toolbar must leave the slot first, or it would stay inside an editor that is
    // about to be destroyed.
    Gtk::Box& toolbarSlot = editor_->typeboardRow().editorToolbarSlot();
    if (editorToolbar_.get_parent() == &toolbarSlot) toolbarSlot.remove(editorToolbar_);
    if (editor_->get_parent() == &content_) content_.remove(*editor_);
    // The button sits in the editor's slot and goes with it.
    spaceMenu_ = nullptr;
    // The old editor may be running the handler that replaced it: it goes once that handler
    // has returned, before the next event. At the idle priority a burst of keys that keeps
    // events waiting would keep every replaced editor, canvases and pictures, until it ends.
    retired_.push_back(std::move(editor_));
    Glib::signal_idle().connect_once(
        [this, alive = std::weak_ptr<bool>(alive_)] {
            // The view may have been destroyed in the meantime, in which case its members,
            // retired_ included, must not be touched.
            if (alive.lock()) retired_.clear();
        },
        Glib::PRIORITY_HIGH);
}

// Brings the dialogs in line with the model's flags. It runs at the end of each refresh, so an
// open prompt must not be opened twice: newSpacePrompt_ and the asked flags remember what is
// already on screen.
void StudioView::presentPrompts() {
    if (model_.showNewSpace && !newSpacePrompt_) presentNewSpacePrompt();
    if (!model_.showNewSpace && newSpacePrompt_) closeNewSpacePrompt();
    std::weak_ptr<bool> alive = alive_;
    if (model_.confirmDelete && !askedDeleteSpace_) {
        askedDeleteSpace_ = true;
        StudioPanels::alert({model_.deleteSpaceTitle(),
                             model_.deleteSpaceMessage(),
                             {{"Delete", StudioPanels::AlertButton::Role::destructive},
                              {"Cancel", StudioPanels::AlertButton::Role::cancel}}},
                            [this, alive](std::optional<std::size_t> button) {
                                if (!alive.lock()) return;
                                // Reset before the answer is carried out, so a new question raised
                                // by it can be shown.
                                askedDeleteSpace_ = false;
                                // Button 0 is Delete. Closing the dialog without choosing gives an
                                // empty optional, which does not equal 0 and so counts as Cancel.
                                if (button == 0u)
                                    model_.confirmDeleteSpace();
                                else
                                    model_.cancelDeleteSpace();
                            });
    }
    // The same pattern with a flag of its own, so this question and the one about a space are
    // tracked apart.
    if (model_.deletingBoard && !askedDeleteBoard_) {
        askedDeleteBoard_ = true;
        StudioPanels::alert({model_.deleteBoardTitle(),
                             std::string(StudioRootModel::deleteBoardMessage),
                             {{"Delete", StudioPanels::AlertButton::Role::destructive},
                              {"Cancel", StudioPanels::AlertButton::Role::cancel}}},
                            [this, alive](std::optional<std::size_t> button) {
                                if (!alive.lock()) return;
                                askedDeleteBoard_ = false;
                                if (button == 0u)
                                    model_.confirmDeleteBoard();
                                else
                                    model_.cancelDeleteBoard();
                            });
    }
}

// No button or key closes this window itself. Each changes the model, whose cleared flag lets
// presentPrompts() close it, so the window and the model cannot disagree.
void StudioView::presentNewSpacePrompt() {
    auto window = std::make_unique<Gtk::Window>();
    window->set_title("New space");
    NestAccessible::announce(*window, NestAccessible::WindowKind::dialog, "New space");
    window->set_modal(true);
    window->set_resizable(false);
    window->set_default_size(360, -1);
    if (Gtk::Window* parent = parentWindow()) window->set_transient_for(*parent);
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    column->set_margin(20);
    auto* heading = Gtk::make_managed<Gtk::Label>("New space");
    heading->add_css_class("title-4");
    heading->set_halign(Gtk::Align::START);
    column->append(*heading);
    auto* field = Gtk::make_managed<Gtk::Entry>();
    field->set_placeholder_text("Project or client name");
    setLabel(*field, "Project or client name");
    // Filled before the change handler is connected, so the first text is not written back to the
    // model.
    field->set_text(model_.newName);
    // Enter in the field presses the window's default widget, which is set to Create below.
    field->set_activates_default(true);
    field->signal_changed().connect([this, field] { model_.newName = field->get_text(); });
    column->append(*field);
    newSpaceField_ = field;
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    buttons->set_margin_top(8);
    auto* cancel = Gtk::make_managed<Gtk::Button>("Cancel");
    auto* create = Gtk::make_managed<Gtk::Button>("Create");
    create->add_css_class("suggested-action");
    std::weak_ptr<bool> alive = alive_;
    // The answer ends the prompt first; the prompt's window goes on the next turn.
    cancel->signal_clicked().connect([this, alive] {
        if (alive.lock()) model_.cancelNewSpace();
    });
    create->signal_clicked().connect([this, alive] {
        if (alive.lock()) model_.createSpace();
    });
    buttons->append(*cancel);
    buttons->append(*create);
    column->append(*buttons);
    window->set_child(*column);
    window->set_default_widget(*create);
    window->signal_close_request().connect(
        [this, alive] {
            if (alive.lock()) model_.cancelNewSpace();
            // Returning true stops GTK's own closing of the window, which stays under the control
            // of newSpacePrompt_. The handler is connected to run before the default one, as it
            // could not prevent it otherwise.
            return true;
        },
        false);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this, alive](guint key, guint, Gdk::ModifierType) {
            // Other keys are passed on, so typing in the field works as usual.
            if (key != GDK_KEY_Escape) return false;
            if (alive.lock()) model_.cancelNewSpace();
            return true;
        },
        false);
    window->add_controller(keys);
    // Stored before it is presented, so a refresh in between sees the prompt as open.
    newSpacePrompt_ = std::move(window);
    newSpacePrompt_->present();
    field->grab_focus();
}

// Call only while a prompt exists, as the window is used without a check. The field pointer is
// cleared first because the field goes with the window.
void StudioView::closeNewSpacePrompt() {
    newSpaceField_ = nullptr;
    newSpacePrompt_->set_visible(false);
    // This can run inside one of the window's own handlers, so the window is hidden now and
    // deleted once that handler has returned. The deletion captures just the window, so it works
    // even if the view is gone by then.
    auto* closing = newSpacePrompt_.release();
    Glib::signal_idle().connect_once([closing] { delete closing; });
}

std::optional<std::string> StudioView::currentSpaceID() const {
    const DesignSpace* space = model_.space();
    return space ? std::optional<std::string>(space->id) : std::nullopt;
}

// Turns an action's string parameter into the space it names; an id that is no longer stored runs
// nothing.
void StudioView::withSpace(const Glib::VariantBase& value,
                           const std::function<void(const DesignSpace&)>& run) {
    const std::string id = textOf(value);
    for (const DesignSpace& space : store_.state().spaces)
        if (space.id == id) {
            // A copy, because run may change the store and with it the list being walked.
            // Returning right after also keeps the loop from going on over a changed list.
            const DesignSpace copy = space;
            run(copy);
            return;
        }
}

// May be called at any time after construction, since the transfer functions look these up when
// they are used.
void StudioView::setTransferLibrary(std::function<std::vector<DeveloperHandoff::CatalogFamily>()> catalog,
                                    std::function<void(const std::string&)> setMessage) {
    catalog_ = std::move(catalog);
    setLibraryMessage_ = std::move(setMessage);
}

void StudioView::renameSpace(const std::string& id) {
    for (const DesignSpace& space : store_.state().spaces) {
        if (space.id != id) continue;
        // The prompt is answered later, when the view or the space may be gone. The id is captured
        // instead of a reference, and an answer without a name leaves the space as it is.
        std::weak_ptr<bool> alive = alive_;
        NestRename::prompt(parentWindow(), "Rename space", space.displayName(),
                           [this, alive, id](std::optional<std::string> name) {
                               if (alive.lock() && name) model_.setSpaceName(id, *name);
                           });
        return;
    }
}

void StudioView::renameBoard(const std::string& space, const std::string& boardID) {
    for (const DesignSpace& stored : store_.state().spaces) {
        if (stored.id != space) continue;
        for (const TypeBoard& board : stored.boards) {
            if (board.id != boardID) continue;
            // Here the typeboard itself is captured by value, so the rename passes on its state
            // from when the prompt opened; the loop's reference need not last until the answer.
            std::weak_ptr<bool> alive = alive_;
            NestRename::prompt(parentWindow(), "Rename typeboard", board.name,
                               [this, alive, space, board](std::optional<std::string> name) {
                                   if (alive.lock() && name) model_.renameBoard(space, board, *name);
                               });
            return;
        }
    }
}

}  // namespace glyphmere
