// The typeboard inspector's fields walked with real input: Size clicked, its value selected and
// typed over key by key, then left by Return, Tab, a click elsewhere or the window losing the
// keyboard; the Arrangement tab's and the board's fields; Tab through the inspector's controls;
// the font picker searched. Each value is checked in the field and in spaces.json on disk.
#include "road/SpacesRoadSupport.hpp"

using namespace glyphmere;
using namespace glyphmere::road::spaces;

namespace {

void typedNumbers(AppDelegate& delegate, AppServices& services) {
    const Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    const std::filesystem::path& file = board.file;

    struct Case {
        const char* field;
        const char* key;
        const char* typed;
        double stored;
        KeySym commit;  // 0: a click on the canvas beside the inspector
    };
    const Case cases[] = {
        {"spaces-size", "size", "90", 90, XK_Return},
        {"spaces-leading", "lineHeight", "120", 120, XK_Tab},
        {"spaces-tracking", "tracking", "2.5", 2.5, 0},
        {"Space after", "paragraphSpacing", "14", 14, XK_Return},
        {"First indent", "indent", "9", 9, XK_Tab},
        {"Additional word spacing", "wordSpacing", "1.5", 1.5, 0},
    };
    for (const Case& c : cases) {
        StudioTypeNumberControl& control = field(editor, c.field);
        const road::StylePlace place = editedStyle(editor);
        require(!holds(road::storedJson(file), place, c.key, c.stored),
                std::string("spaces.json holds no ") + c.key + " of " + c.typed + " before it is typed");
        road::typeOver(GTK_WIDGET(control.entry().gobj()), c.typed);
        if (c.commit)
            road::key(c.commit);
        else
            road::click(named(editor, "spaces-canvas")->gobj(), 20, 20);
        const std::string how = c.commit == XK_Return ? "Return"
                                : c.commit == XK_Tab  ? "Tab"
                                                      : "a click elsewhere";
        road::waitForStored(
            file, [&](const nlohmann::json& stored) { return holds(stored, place, c.key, c.stored); },
            std::string(c.typed) + " typed into " + c.field + " and " + how);
        uicheck::settle();
        StudioTypeNumberControl& shown = field(editor, c.field);
        require(shown.entry().get_text() == c.typed, std::string(c.field) + " shows " + c.typed +
                                                         " (it shows \"" + shown.entry().get_text().raw() +
                                                         "\")");
        pass(std::string(c.typed) + " typed into " + c.field + " commits on " + how + " and is stored");
    }

    // The text colour's hex field, a text field: typed over, then each way of leaving it.
    struct Hex {
        const char* typed;
        KeySym commit;
    };
    for (const Hex& c : {Hex{"3355AA", XK_Return}, Hex{"AA3355", XK_Tab}, Hex{"55AA33", 0}}) {
        auto* picker = dynamic_cast<StudioHexColorPicker*>(named(editor, "spaces-inspector-text-color"));
        require(picker != nullptr, "the inspector has the text colour");
        road::typeOver(GTK_WIDGET(picker->entry().gobj()), c.typed);
        if (c.commit)
            road::key(c.commit);
        else
            road::click(named(editor, "spaces-canvas")->gobj(), 20, 20);
        road::waitForStored(
            file, [&](const nlohmann::json& stored) { return holdsText(stored, c.typed); },
            std::string(c.typed) + " typed into the text colour");
        pass(std::string(c.typed) + " typed into the text colour is stored");
    }
}

// A number typed into Size, then left as a designer leaves a field: a click on the dark board
// beside the canvas, a click on blank inspector space, a click on blank sidebar space below the
// space's rows, the window losing the keyboard, Tab on
// to Leading and Shift+Tab back. Last a number is typed and Ctrl+Q pressed at once: it is in
// spaces.json once the program has ended, which is what the next start reads.
void fieldsCommitWhenLeft(AppDelegate& delegate, AppServices& services) {
    Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    const std::filesystem::path file = board.file;
    Gtk::Window& window = *delegate.window();
    road::StylePlace place;
    auto typeSize = [&](const std::string& typed) {
        place = editedStyle(editor);
        require(!holds(road::storedJson(file), place, "size", std::stod(typed)),
                "spaces.json holds no size of " + typed + " before it is typed");
        road::typeOver(GTK_WIDGET(field(editor, "spaces-size").entry().gobj()), typed);
    };
    auto stored = [&](double size, const std::string& how) {
        const std::string what = std::to_string(int(size)) + " typed into Size and " + how;
        road::waitForStored(
            file, [&](const nlohmann::json& json) { return holds(json, place, "size", size); }, what);
        pass(what + " is stored");
    };

    // Commits that change only numbers show them in the fields built.
    const StudioTypeNumberControl* sizeField = &field(editor, "spaces-size");
    typeSize("44");
    clickBoardBeside(board);
    stored(44, "a click on the board beside the canvas");
    require(&field(editor, "spaces-size") == sizeField, "the committed size is shown in the fields built");
    require(!road::focusedIn(GTK_WIDGET(field(editor, "spaces-size").entry().gobj())),
            "the click on the board takes the caret from Size");

    typeSize("45");
    TypeBoardEditorInspector* inspector = editor.dockedInspector();
    require(inspector != nullptr, "the inspector is docked");
    // The inspector's margin, left of its groups: blank space.
    road::click(GTK_WIDGET(inspector->gobj()), 5, inspector->get_height() / 2.0);
    stored(45, "a click on blank inspector space");

    typeSize("46");
    // Another program takes the keyboard.
    XSetInputFocus(road::xdisplay(), None, RevertToNone, CurrentTime);
    road::handled("the keyboard given away");
    waitUntil([&] { return !window.is_active(); }, "the main window no longer active");
    stored(46, "the window losing the keyboard");
    uicheck::focus(window, "the main window");

    typeSize("53");
    // The sidebar below the space's rows: blank space.
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    NestLazyRows& rows = host.studioView()->navigationRows();
    road::click(GTK_WIDGET(rows.gobj()), rows.get_width() / 2.0, rows.get_height() - 12.0);
    stored(53, "a click on blank sidebar space below the rows");
    require(!road::focusedIn(GTK_WIDGET(field(editor, "spaces-size").entry().gobj())),
            "the click on blank sidebar space takes the caret from Size");

    typeSize("54");
    // The sidebar's margin beside the list, below its rows: blank space outside any list.
    Gtk::Widget& sidebar = host.sidebar();
    double marginX = 0, marginY = 0;
    require(rows.translate_coordinates(sidebar, 0, rows.get_height() - 12.0, marginX, marginY),
            "the rows lie in the sidebar");
    require(marginX > 6, "the sidebar has a margin beside its rows");
    road::click(GTK_WIDGET(sidebar.gobj()), marginX / 2, marginY);
    stored(54, "a click on the sidebar's blank margin below the rows");

    // Tab goes on to Leading's menu and then into Leading, which takes what is typed next;
    // Shift+Tab comes back past the menu to Size.
    typeSize("47");
    road::key(XK_Tab);
    stored(47, "Tab");
    GtkWidget* leadingMenu = GTK_WIDGET(field(editor, "spaces-leading").menu().gobj());
    waitUntil([&] { return road::focusedIn(leadingMenu); }, "Tab from Size goes on to Leading's menu");
    road::key(XK_Tab);
    GtkWidget* leading = GTK_WIDGET(field(editor, "spaces-leading").entry().gobj());
    waitUntil([&] { return road::focusedIn(leading); },
              "Tab from Leading's menu puts the caret into Leading");
    place = editedStyle(editor);
    require(!holds(road::storedJson(file), place, "lineHeight", 66),
            "spaces.json holds no leading of 66 yet");
    road::type("66");
    road::key(XK_Return);
    road::waitForStored(
        file, [&](const nlohmann::json& json) { return holds(json, place, "lineHeight", 66); },
        "66 typed after Tab from Size, then Return");
    pass("Tab from Size goes on to Leading, which takes what is typed");
    sizeField = &field(editor, "spaces-size");  // a leading set changes its field's title
    road::key(XK_Tab, road::shift);
    waitUntil([&] { return road::focusedIn(GTK_WIDGET(field(editor, "spaces-leading").menu().gobj())); },
              "Shift+Tab from Leading goes back to Leading's menu");
    road::key(XK_Tab, road::shift);
    waitUntil([&] { return road::focusedIn(GTK_WIDGET(field(editor, "spaces-size").entry().gobj())); },
              "Shift+Tab from Leading's menu puts the caret back into Size");
    road::type("52");
    road::key(XK_Return);
    stored(52, "Shift+Tab from Leading, then Return");
    // The pane shown in place across the commit keeps every control at work.
    require(&field(editor, "spaces-size") == sizeField,
            "the size committed last is shown in the fields built");
    auto* character = firstOf<StudioCharacterPanelView>(editor);
    require(character != nullptr, "the inspector shows the character panel");
    if (!character->spacing().get_expanded())
        road::click(GTK_WIDGET(character->spacing().get_label_widget()->gobj()));
    road::clickButton(GTK_WIDGET(character->underlineButton().gobj()), "Underline");
    road::waitForStored(
        file,
        [](const nlohmann::json& json) {
            return json.dump().find("\"underline\":true") != std::string::npos;
        },
        "Underline clicked after the commits");
    pass("Underline clicked in the pane kept across the commits is stored");

    // After the clicks on the pane's controls, a click below the sidebar's rows again.
    typeSize("49");
    road::click(GTK_WIDGET(rows.gobj()), rows.get_width() / 2.0, rows.get_height() - 12.0);
    stored(49, "a click on blank sidebar space after the pane's controls");

    typeSize("48");
    road::key(XK_q, road::control);
    road::afterQuit().push_back([file, place] {
        require(holds(road::storedJson(file), place, "size", 48),
                "48 typed into Size and Ctrl+Q at once is in spaces.json after the program has ended");
        pass("a number typed and Ctrl+Q at once is stored for the next start");
    });
}

// The font picker opened from the family button, searched for a family and a style together
// ("DejaVu Sans Bold"): it lists that family's bold faces, fewer than the style alone.
void fontSearchFamilyAndStyle(AppDelegate& delegate, AppServices& services) {
    Board board = openBoard(delegate, services);
    auto* character = firstOf<StudioCharacterPanelView>(*board.editor);
    require(character != nullptr, "the inspector shows the character panel");
    road::click(GTK_WIDGET(character->familyButton().gobj()));
    StudioFontPickerView* picker = nullptr;
    waitUntil(
        [&] {
            picker = firstOf<StudioFontPickerView>(*board.editor);
            return picker && picker->get_mapped() && picker->searchFocused();
        },
        "the family button opens the font picker with its search focused");
    auto searched = [&](const std::string& text) {
        road::key(XK_a, road::control);
        road::type(text);
        waitUntil([&] { return board.editor->model().editorSession().fontSearch() == text; },
                  "the picker searches for \"" + text + "\"");
        uicheck::settle();
        return picker->faces().size();
    };
    const std::size_t bold = searched("Bold");
    const std::size_t both = searched("DejaVu Sans Bold");
    require(both > 0 && both < bold, "\"DejaVu Sans Bold\" finds faces, fewer than \"Bold\" (" +
                                         std::to_string(both) + " of " + std::to_string(bold) + ")");
    for (std::size_t i = 0; i < both; ++i) {
        const StudioFaceEntry& face = picker->faces().face(i);
        require(
            face.originalFamily.starts_with("DejaVu Sans") && face.style.find("Bold") != std::string::npos,
            "every face found is a bold DejaVu Sans (" + face.name + ")");
    }
    pass("the font picker finds a family and a style searched together");
}

// The widget of the type that holds the widget, or the widget itself; null when none does.
template <class Type>
Type* holder(Gtk::Widget* widget) {
    for (; widget; widget = widget->get_parent())
        if (auto* found = dynamic_cast<Type*>(widget)) return found;
    return nullptr;
}

// The kind of control the focused widget belongs to, as the inspector's walk counts them.
std::string controlKind(Gtk::Widget* focus) {
    if (holder<Gtk::ColorButton>(focus)) return "a colour control";
    if (holder<Gtk::MenuButton>(focus) || holder<Gtk::DropDown>(focus)) return "a menu";
    if (auto* expander = holder<Gtk::Expander>(focus);
        expander &&
        (focus == expander || !expander->get_child() || !focus->is_ancestor(*expander->get_child())))
        return "a section";
    if (holder<Gtk::ToggleButton>(focus) || holder<StudioInspectorIcon>(focus)) return "a toggle";
    if (GTK_IS_EDITABLE(focus->gobj())) return "a text field";
    return G_OBJECT_TYPE_NAME(focus->gobj());
}

// From the Size field, Tab alone walks the inspector in reading order: past the number fields it
// reaches a section's title, a menu, a toggle and a colour control; Shift+Tab steps back; Space
// opens "Spacing & decoration" and Return on Underline, reached by Tab in it, sets it.
void keyboardReachesControls(AppDelegate& delegate, AppServices& services) {
    Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    TypeBoardEditorInspector* inspector = editor.dockedInspector();
    require(inspector != nullptr, "the inspector is docked");
    road::typeOver(GTK_WIDGET(field(editor, "spaces-size").entry().gobj()), "");
    Gtk::Root& root = *editor.get_root();
    std::set<std::string> reached;
    std::string walked;
    Gtk::Widget* before = nullptr;
    bool opened = false, underlined = false;
    auto done = [&] {
        return opened && underlined && reached.count("a section") && reached.count("a menu") &&
               reached.count("a toggle") && reached.count("a colour control");
    };
    for (int step = 0; step < 120 && !done(); ++step) {
        before = root.get_focus();
        road::key(XK_Tab);
        Gtk::Widget* focus = root.get_focus();
        require(focus != nullptr && focus != before, "Tab moves the focus on (after " + walked + ")");
        if (!focus->is_ancestor(*inspector)) break;
        const std::string kind = controlKind(focus);
        walked += (walked.empty() ? "" : ", ") + kind;
        reached.insert(kind);
        auto* character = firstOf<StudioCharacterPanelView>(editor);
        require(character != nullptr, "the inspector shows the character panel");
        if (!opened && focus == &character->spacing()) {
            require(!character->spacing().get_expanded(), "\"Spacing & decoration\" starts closed");
            road::key(XK_space);
            waitUntil([&] { return firstOf<StudioCharacterPanelView>(editor)->spacing().get_expanded(); },
                      "Space on \"Spacing & decoration\" opens it");
            opened = true;
        } else if (opened && !underlined &&
                   holder<StudioInspectorIcon>(focus) == &character->underlineButton()) {
            road::key(XK_Return);
            road::waitForStored(
                board.file,
                [](const nlohmann::json& json) {
                    return json.dump().find("\"underline\":true") != std::string::npos;
                },
                "Return on Underline, reached by Tab");
            underlined = true;
        }
    }
    for (const char* kind : {"a section", "a menu", "a toggle", "a colour control"})
        require(reached.count(kind),
                std::string("Tab from Size reaches ") + kind + " of the inspector (it went " + walked + ")");
    require(opened && underlined,
            "Space and Return act on the section and the toggle Tab reached (it went " + walked + ")");
    pass("Tab reaches " + std::to_string(reached.size()) + " kinds of control, and Space and Return act");

    // Shift+Tab goes back to where the last Tab came from.
    Gtk::Widget* last = root.get_focus();
    road::key(XK_Tab);
    road::key(XK_Tab, road::shift);
    require(root.get_focus() == last, "Shift+Tab goes back to the control the last Tab left");
    pass("Shift+Tab steps back through the inspector");
}

// The lightest luminance in each column of the widget's area of a screenshot: the number of
// columns holding a pixel lighter than the limit.
int lightColumns(const std::filesystem::path& png, Gtk::Widget& widget, Gtk::Widget& window, double limit) {
    const graphene_rect_t box = boundsIn(widget, window);
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    require(cairo_surface_status(image) == CAIRO_STATUS_SUCCESS, "the screenshot " + png.string() + " reads");
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int columns = 0;
    for (int x = std::max(0, int(box.origin.x)); x < std::min(width, int(box.origin.x + box.size.width));
         ++x) {
        bool found = false;
        for (int y = std::max(0, int(box.origin.y));
             y < std::min(height, int(box.origin.y + box.size.height)) && !found; ++y) {
            const auto* pixel = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
            const double r = ((*pixel >> 16) & 0xff) / 255.0, g = ((*pixel >> 8) & 0xff) / 255.0,
                         b = (*pixel & 0xff) / 255.0;
            found = 0.2126 * r + 0.7152 * g + 0.0722 * b > limit;
        }
        columns += found;
    }
    cairo_surface_destroy(image);
    return columns;
}

// Leaves the field that has the focus as the case says: Return, Tab or a click on the canvas.
void leave(TypeBoardEditor& editor, KeySym how) {
    if (how)
        road::key(how);
    else
        road::click(GTK_WIDGET(editor.workspace().canvasView(editor.model().direction().id)->gobj()), 20, 20);
}

std::string howText(KeySym how) {
    return how == XK_Return ? "Return" : how == XK_Tab ? "Tab" : "a click elsewhere";
}

StudioCanvasColorsPanelView& canvasColors(TypeBoardEditor& editor) {
    auto* group = dynamic_cast<Gtk::Expander*>(named(editor, "spaces-inspector-group-Canvas"));
    require(group != nullptr, "the Arrangement tab has the Canvas group");
    if (!group->get_expanded()) {
        road::scrollIntoView(GTK_WIDGET(group->gobj()));
        road::click(GTK_WIDGET(group->gobj()), 12, 10);
        waitUntil([&] { return group->get_expanded(); }, "a click opens the Canvas group");
        uicheck::settle();
    }
    auto* colors = dynamic_cast<StudioCanvasColorsPanelView*>(named(editor, "spaces-canvas-colors"));
    require(colors != nullptr, "the Canvas group shows its colours");
    return *colors;
}

// The Arrangement tab in dark: its section names are light on the dark pane. Then every field
// of the Arrangement tab, of the board (the canvas and typeboard names) and of the rename
// sheet is typed into and left by Return, Tab or a click elsewhere: the typed value shows and
// is in spaces.json, a name only once the field is left. A canvas rename is undone in one step.
void arrangementAndBoardFields(AppDelegate& delegate, AppServices& services,
                               const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    Defaults::standard().set("appearance", std::string("Dark"));
    uicheck::settle();
    TypeBoardEditorInspector* inspector = editor.dockedInspector();
    require(inspector != nullptr, "the inspector is docked");
    Gtk::ToggleButton* tab = inspector->tabSwitch().segment("Arrangement");
    require(tab != nullptr, "the inspector offers \"Arrangement\"");
    road::click(GTK_WIDGET(tab->gobj()));
    Gtk::Widget* strip = nullptr;
    waitUntil(
        [&] {
            strip = named(editor, "spaces-section-strip");
            return strip && strip->get_mapped() && strip->get_height() > 40;
        },
        "a click on \"Arrangement\" shows the section list");
    uicheck::settle();
    const std::filesystem::path shot = shots / "road-spaces-arrangement-dark.png";
    uicheck::writeWindowScreenshot(*delegate.window(), shot);
    const int light = lightColumns(shot, *strip, *delegate.window(), 0.6);
    require(light > 40, "the section names are light on the dark pane (" + std::to_string(light) +
                            " columns hold a light pixel)");
    pass("the Arrangement tab's section names are legible in dark");

    const std::filesystem::path& file = board.file;
    struct Hex {
        const char* row;
        const char* typed;
        KeySym how;
    };
    const Hex hexes[] = {{"Text", "3355AA", XK_Return}, {"Background", "F4EEDD", XK_Tab},
                         {"Accent", "AA3355", 0},       {"Text", "224466", XK_Tab},
                         {"Background", "FFF8F0", 0},   {"Accent", "118844", XK_Return}};
    for (const Hex& c : hexes) {
        StudioHexColorPicker* picker = canvasColors(editor).row(c.row);
        require(picker != nullptr, std::string("the Canvas group has ") + c.row);
        road::scrollIntoView(GTK_WIDGET(picker->entry().gobj()));
        road::typeOver(GTK_WIDGET(picker->entry().gobj()), c.typed);
        leave(editor, c.how);
        const std::string what = std::string(c.typed) + " typed into " + c.row + " and " + howText(c.how);
        road::waitForStored(
            file, [&](const nlohmann::json& stored) { return holdsText(stored, c.typed); }, what);
        uicheck::settle();
        const std::string shown = canvasColors(editor).row(c.row)->entry().get_text();
        require(shown.find(c.typed) != std::string::npos, what + ": the field shows it (\"" + shown + "\")");
        pass(what + " is stored and shown");
    }

    {
        Gtk::TextView& notes = canvasColors(editor).notes().textView();
        road::scrollIntoView(GTK_WIDGET(notes.gobj()));
        road::click(GTK_WIDGET(notes.gobj()));
        waitUntil([&] { return notes.has_focus(); }, "a click puts the caret into the canvas notes");
        road::type("Hero uses the display cut");
        leave(editor, 0);
        road::waitForStored(
            file, [](const nlohmann::json& stored) { return holdsText(stored, "Hero uses the display cut"); },
            "canvas notes typed and a click elsewhere");
        uicheck::settle();
        require(canvasColors(editor).notes().text() == "Hero uses the display cut",
                "the notes show the typed text");
        pass("canvas notes typed are stored and shown");
    }

    // The board: the canvas name of the inspector and the typeboard's name in its row.
    struct Name {
        const char* typed;
        KeySym how;
    };
    for (const Name& c :
         {Name{"Landing", XK_Return}, Name{"Landing page", XK_Tab}, Name{"Landing hero", 0}}) {
        Gtk::Entry& field = editor.dockedInspector()->canvasNameField();
        road::typeOver(GTK_WIDGET(field.gobj()), c.typed);
        const std::string what =
            std::string("\"") + c.typed + "\" typed as the canvas name and " + howText(c.how);
        uicheck::settle();
        require(!holdsText(road::storedJson(file), c.typed), what + ": not stored before the field is left");
        leave(editor, c.how);
        road::waitForStored(
            file, [&](const nlohmann::json& stored) { return holdsText(stored, c.typed); }, what);
        uicheck::settle();
        require(editor.dockedInspector()->canvasNameField().get_text() == c.typed,
                what + ": the field shows it");
        pass(what + " is stored and shown");
    }
    // One rename is one undo step, named for it: undone once, the name before it is back.
    StudioStore& store = services.library()->studio();
    require(
        store.undoManager().undoActionName() == "Rename Canvas",
        "the last undo step is \"Rename Canvas\" (it is \"" + store.undoManager().undoActionName() + "\")");
    road::key(XK_z, road::control);
    road::waitForStored(
        file,
        [](const nlohmann::json& stored) {
            return holdsText(stored, "Landing page") && !holdsText(stored, "Landing hero");
        },
        "\"Landing page\" again after one undo of the rename to \"Landing hero\"");
    waitUntil([&] { return editor.dockedInspector()->canvasNameField().get_text() == "Landing page"; },
              "the canvas name field shows \"Landing page\" after the undo");
    pass("a rename of the canvas is one undo step, \"Rename Canvas\"");

    for (const Name& c : {Name{"Brand site", XK_Return}, Name{"Brand web", XK_Tab}, Name{"Brand kit", 0}}) {
        NestEditableName& name = editor.typeboardRow().nameLabel();
        road::clickSequenceEnded();
        road::click(GTK_WIDGET(name.labelButton().gobj()), -1, -1, 1, 2);
        waitUntil(
            [&] {
                return name.field() && name.field()->get_mapped() &&
                       road::focusedIn(GTK_WIDGET(name.field()->gobj()));
            },
            "a double click on the typeboard's name opens its field");
        road::key(XK_a, road::control);
        road::type(c.typed);
        const std::string what =
            std::string("\"") + c.typed + "\" typed as the typeboard name and " + howText(c.how);
        uicheck::settle();
        require(!holdsText(road::storedJson(file), c.typed), what + ": not stored before the field is left");
        leave(editor, c.how);
        road::waitForStored(
            file, [&](const nlohmann::json& stored) { return holdsText(stored, c.typed); }, what);
        uicheck::settle();
        waitUntil([&] { return editor.typeboardRow().nameLabel().label().get_text() == c.typed; },
                  what + ": the row shows it");
        pass(what + " is stored and shown");
    }

    // The rename sheet: Return renames; Tab keeps the typed name for its Rename button.
    for (const Name& c : {Name{"Brand system", XK_Return}, Name{"Brand tokens", XK_Tab}}) {
        choose(editor.typeboardRow().boardMenu(), "Rename typeboard\u2026");
        waitUntil([&] { return editor.prompt() && editor.prompt()->get_mapped(); }, "the rename sheet opens");
        Gtk::Window& sheet = *editor.prompt();
        uicheck::focus(sheet, "the rename sheet");
        waitUntil(
            [&] {
                Gtk::Widget* focused = sheet.get_focus();
                for (; focused; focused = focused->get_parent())
                    if (dynamic_cast<Gtk::Entry*>(focused)) return true;
                return false;
            },
            "the rename sheet's name field has the focus");
        road::key(XK_a, road::control);
        road::type(c.typed);
        road::key(c.how);
        if (c.how == XK_Tab) {
            GtkWidget* rename = nullptr;
            std::function<GtkWidget*(GtkWidget*)> find = [&](GtkWidget* at) -> GtkWidget* {
                if (GTK_IS_BUTTON(at) && gtk_button_get_label(GTK_BUTTON(at)) &&
                    std::string(gtk_button_get_label(GTK_BUTTON(at))) == "Rename")
                    return at;
                for (GtkWidget* child = gtk_widget_get_first_child(at); child;
                     child = gtk_widget_get_next_sibling(child))
                    if (GtkWidget* found = find(child)) return found;
                return nullptr;
            };
            rename = find(GTK_WIDGET(sheet.gobj()));
            require(rename != nullptr, "the rename sheet has its Rename button");
            road::click(rename);
        }
        const std::string what = std::string("\"") + c.typed + "\" typed in the rename sheet and " +
                                 howText(c.how) + (c.how == XK_Tab ? " then Rename" : "");
        road::waitForStored(
            file, [&](const nlohmann::json& stored) { return holdsText(stored, c.typed); }, what);
        waitUntil([&] { return !editor.prompt(); }, "the rename sheet closes");
        waitUntil([&] { return editor.typeboardRow().nameLabel().label().get_text() == c.typed; },
                  what + ": the row shows it");
        pass(what + " is stored and shown");
    }
}

}  // namespace

const road::WalkSet fieldsWalks{
    {{"TypedInspectorNumbers",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          typedNumbers(delegate, services);
          uicheck::writeWindowScreenshot(*delegate.window(),
                                         shots / "road-spaces-typed-inspector-numbers.png");
      }},
     {"FieldsCommitWhenLeft", [](AppDelegate& delegate, AppServices& services,
                                 const auto&) { fieldsCommitWhenLeft(delegate, services); }},
     {"KeyboardReachesControls", [](AppDelegate& delegate, AppServices& services,
                                    const auto&) { keyboardReachesControls(delegate, services); }},
     {"FontSearchFamilyAndStyle", [](AppDelegate& delegate, AppServices& services,
                                     const auto&) { fontSearchFamilyAndStyle(delegate, services); }},
     {"ArrangementAndBoardFields", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          arrangementAndBoardFields(delegate, services, shots);
      }}}};
