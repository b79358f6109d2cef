// Spaces in the real main window, walked with real input: a typeboard's inspector, its Size
// field clicked, its value selected and 90 typed over it key by key, then Return; then Tab and
// a click elsewhere for the next values. Each is checked in the field, in the edited style and
// in spaces.json on disk. Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"
#include "road/RoadMain.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/SpaceJsonTransfer.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/CanvasWorkspaceView.hpp"
#include "spaces/views/StudioBoundTextView.hpp"
#include "spaces/views/StudioCanvasColorsPanelView.hpp"
#include "spaces/views/StudioCharacterPanelView.hpp"
#include "spaces/views/StudioFontPickerView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/TypeBoardEditorInspector.hpp"
#include "spaces/views/TypeBoardEditorToolbar.hpp"
#include "spaces/views/TypeBoardRow.hpp"
#include "spaces/views/TypographySummaryPopover.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"
#include "ui-checks/UiScreenshot.hpp"
#include "ui-checks/UiWidgets.hpp"
#include "ui/NestEditableName.hpp"

using namespace glyphmere;
using uicheck::firstOf;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

Gtk::Widget* named(Gtk::Widget& root, const std::string& name) {
    if (root.get_name().raw() == name) return &root;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Widget* found = named(*child, name)) return found;
    return nullptr;
}

// Opens, with clicks on their titles, the collapsed groups that hold the widget.
void reveal(Gtk::Widget& widget) {
    std::vector<Gtk::Expander*> closed;
    for (Gtk::Widget* up = widget.get_parent(); up; up = up->get_parent())
        if (auto* expander = dynamic_cast<Gtk::Expander*>(up); expander && !expander->get_expanded())
            closed.insert(closed.begin(), expander);
    for (Gtk::Expander* expander : closed) {
        road::click(GTK_WIDGET(expander->gobj()), 12, 10);
        waitUntil([&] { return expander->get_expanded(); }, "a click on a group's title opens it");
        uicheck::settle();
    }
}

using road::holds;

// The style the inspector edits: its role in the selected canvas of the editor's typeboard.
road::StylePlace editedStyle(TypeBoardEditor& editor) {
    const TypeBoardEditorModel& model = editor.model();
    return {model.board().id, model.direction().id, rawName(model.role())};
}

// Whether any string in the JSON equals the text.
bool holdsText(const nlohmann::json& json, const std::string& text) {
    if (json.is_string()) return json.get<std::string>() == text;
    if (json.is_object() || json.is_array())
        for (const auto& item : json)
            if (holdsText(item, text)) return true;
    return false;
}

// The group whose title reads the text.
Gtk::Expander* expanderTitled(Gtk::Widget& root, const std::string& title) {
    if (auto* expander = dynamic_cast<Gtk::Expander*>(&root)) {
        auto* label = dynamic_cast<Gtk::Label*>(expander->get_label_widget());
        if ((label && label->get_text().raw() == title) || expander->get_label().raw() == title)
            return expander;
    }
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Expander* found = expanderTitled(*child, title)) return found;
    return nullptr;
}

// The number control shown under the title, anywhere in the widget.
StudioTypeNumberControl* titled(Gtk::Widget& root, const std::string& title) {
    if (auto* control = dynamic_cast<StudioTypeNumberControl*>(&root);
        control && control->number().title() == title)
        return control;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (StudioTypeNumberControl* found = titled(*child, title)) return found;
    return nullptr;
}

// The inspector's number field of that name, with the groups that hold it opened by clicks.
// "Spacing & decoration" builds its fields when it is opened.
StudioTypeNumberControl& field(TypeBoardEditor& editor, const std::string& name) {
    auto* control = dynamic_cast<StudioTypeNumberControl*>(named(editor, name));
    if (!control) control = titled(editor, name);
    if (!control && (name == "Space after" || name == "First indent" || name == "Additional word spacing")) {
        // "Paragraph" builds its fields when it is opened.
        Gtk::Expander* paragraph = expanderTitled(editor, "Paragraph");
        require(paragraph != nullptr, "the inspector has \"Paragraph\"");
        reveal(*paragraph);
        if (!paragraph->get_expanded()) {
            road::click(GTK_WIDGET(paragraph->gobj()), 12, 10);
            waitUntil([&] { return paragraph->get_expanded(); }, "a click opens \"Paragraph\"");
            uicheck::settle();
        }
        control = titled(editor, name);
    }
    if (!control && name == "spaces-tracking") {
        auto* spacing = dynamic_cast<Gtk::Expander*>(named(editor, "spaces-spacing-decoration"));
        require(spacing != nullptr, "the inspector has \"Spacing & decoration\"");
        reveal(*spacing);
        road::click(GTK_WIDGET(spacing->gobj()), 12, 10);
        waitUntil([&] { return spacing->get_expanded(); }, "a click opens \"Spacing & decoration\"");
        uicheck::settle();
        control = dynamic_cast<StudioTypeNumberControl*>(named(editor, name));
    }
    require(control != nullptr, "the inspector has " + name);
    reveal(*control);
    waitUntil([&] { return control->entry().get_mapped(); }, name + " shows");
    road::scrollIntoView(GTK_WIDGET(control->entry().gobj()));
    return *control;
}

// The Spaces workspace with one space, one typeboard and its first canvas shown.
struct Board {
    TypeBoardEditor* editor = nullptr;
    CanvasNativeView* canvas = nullptr;
    std::filesystem::path file;
};

Board openBoard(AppDelegate& delegate, AppServices& services) {
    StudioStore& store = services.library()->studio();
    require(store.addSpace("Brand").has_value(), "a space is added");
    require(store.addBoard(store.state().spaces[0].id, {}, {}).has_value(), "a typeboard is added");
    services.setWorkspace(WorkspaceMode::spaces);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    Board board;
    board.editor = studio.editor();
    board.file = store.url();
    board.canvas = dynamic_cast<CanvasNativeView*>(named(*board.editor, "spaces-canvas"));
    require(board.canvas != nullptr, "the board shows a canvas");
    waitUntil([&] { return board.canvas->get_mapped() && board.canvas->get_width() > 100; },
              "the canvas shows");
    uicheck::settle();
    return board;
}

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

const CanvasElement* bodyText(CanvasNativeView& canvas) {
    for (const CanvasElement& element : canvas.plan().elements)
        if (element.text && element.role == TypeRole::body && element.textID) return &element;
    uicheck::fail("the canvas has a body text");
}

// Double-clicks the canvas's body text and waits for its inline editor.
CanvasInlineTextView& editBodyText(CanvasNativeView& canvas) {
    road::clickSequenceEnded();  // the last click, elsewhere, is not this double click's first
    const CanvasElement* body = bodyText(canvas);
    const CanvasRect bounds = canvas.plan().textBounds(*body);
    const double zoom = canvas.controller().zoom();
    road::click(GTK_WIDGET(canvas.gobj()), (bounds.x + std::min(bounds.width / 2, 30.0)) * zoom,
                (bounds.y + bounds.height / 2) * zoom, 1, 2);
    waitUntil([&] { return canvas.inlineEditor() && canvas.inlineEditor()->has_focus(); },
              "a double click on the body text opens its editor with the focus");
    uicheck::settle();
    return *canvas.inlineEditor();
}

// The columns of the widget's area in a window screenshot holding a pixel near the colour.
int columnsInColour(const std::filesystem::path& png, Gtk::Widget& widget, Gtk::Widget& window,
                    const Color& colour) {
    graphene_rect_t box;
    require(gtk_widget_compute_bounds(widget.gobj(), window.gobj(), &box),
            "the widget's place in its window");
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    require(cairo_surface_status(image) == CAIRO_STATUS_SUCCESS, "the screenshot " + png.string() + " reads");
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int columns = 0;
    // Inside the border and margins; the caret is one column.
    for (int x = std::max(0, int(box.origin.x) + 6);
         x < std::min(width, int(box.origin.x + box.size.width) - 6); ++x) {
        bool found = false;
        for (int y = std::max(0, int(box.origin.y) + 4);
             y < std::min(height, int(box.origin.y + box.size.height) - 4) && !found; ++y) {
            const auto* pixel = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
            const double r = ((*pixel >> 16) & 0xff) / 255.0, g = ((*pixel >> 8) & 0xff) / 255.0,
                         b = (*pixel & 0xff) / 255.0;
            found = std::abs(r - colour.red) + std::abs(g - colour.green) + std::abs(b - colour.blue) < 0.25;
        }
        columns += found;
    }
    cairo_surface_destroy(image);
    return columns;
}

// Clicks the dark board beside the canvas, in the wider gap left or right of it, away from the
// pane's handle and the scroll bar.
void clickBoardBeside(Board& board) {
    Gtk::Widget* workspace = named(*board.editor, "spaces-canvas-workspace");
    require(workspace != nullptr, "the board shows");
    double x = 0, y = 0;
    require(board.canvas->translate_coordinates(*workspace, 0, 0, x, y), "the canvas lies in the board");
    const double right = workspace->get_width() - (x + board.canvas->get_width());
    require(std::max(x, right) > 24, "the board shows beside the canvas");
    road::click(workspace->gobj(), x > right ? x / 2 : x + board.canvas->get_width() + right / 2 - 4,
                y + 200);
}

// Light and dark, in an unavailable font (the fallback face) and in an installed one: the body
// text is double-clicked and typed at its end; the text shows in its colour over the canvas
// paper while typed; a click on the board beside the canvas commits it to spaces.json.
void inlineText(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    struct Case {
        const char* appearance;
        const char* font;  // none: the canvas's own, unavailable here
        const char* typed;
    };
    const Case cases[] = {{"Dark", nullptr, " dark"},
                          {"Light", nullptr, " light"},
                          {"Light", "DejaVuSans", " light installed"},
                          {"Dark", "DejaVuSans", " dark installed"}};
    for (const Case& c : cases) {
        const std::string title = std::string(c.appearance) + (c.font ? ", " + std::string(c.font) : "");
        Defaults::standard().set("appearance", std::string(c.appearance));
        uicheck::settle();
        if (c.font) {
            const CanvasElement* body = bodyText(*board.canvas);
            require(board.editor->model().dropFont(c.font, *body, board.editor->model().direction().id),
                    std::string("the body text takes ") + c.font);
            uicheck::settle();
        }
        CanvasInlineTextView& editor = editBodyText(*board.canvas);
        const CanvasInlineEditorSetup setup =
            board.canvas->controller().editorSetup(*board.canvas->controller().editingElement());
        const std::string expected = editor.text() + c.typed;
        road::key(XK_End, road::control);
        road::type(c.typed);
        require(editor.text() == expected,
                "the editor holds the text typed at its end (it holds \"" + editor.text() + "\")");
        std::string file = "road-spaces-inline-" + title + ".png";
        std::replace(file.begin(), file.end(), ' ', '-');
        std::erase(file, ',');
        const std::filesystem::path shot = shots / file;
        uicheck::writeWindowScreenshot(*delegate.window(), shot);
        require(columnsInColour(shot, editor, *delegate.window(), setup.ink) > 40,
                "the text and the typed glyphs show in the text's colour (" + title + ")");
        require(columnsInColour(shot, editor, *delegate.window(), setup.paper) > 40,
                "the editor shows the canvas paper (" + title + ")");
        pass("inline text shows in its colour over the paper while typed (" + title + ")");

        clickBoardBeside(board);
        road::waitForStored(
            board.file, [&](const nlohmann::json& stored) { return holdsText(stored, expected); },
            "\"" + expected + "\" typed inline and a click on the board beside the canvas");
        waitUntil([&] { return board.canvas->inlineEditor() == nullptr; },
                  "the click elsewhere closes the editor");
        pass("a click on the board beside the canvas commits the inline text (" + title + ")");
    }
}

// A space of one typeboard with one canvas, all three bearing the same name.
DesignSpace namedThroughout(const std::string& name) {
    DesignSpace space = DesignSpace::make();
    space.name = name;
    TypeBoard typeboard = TypeBoard::make();
    typeboard.name = name;
    typeboard.directions.front().name = name;
    space.boards = {typeboard};
    return space;
}

// A space imported from a Space JSON file whose space, typeboard and canvas names are as long
// as an import takes (1,000 characters): the main window keeps its width, and every control
// stays in it. A 10,000-character name is refused at import, naming the field.
void longNames(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    StudioStore& store = services.library()->studio();
    Gtk::Window& window = *delegate.window();
    const int width = window.get_width();
    const std::string name(SpaceJsonTransfer::maximumNameLength, 'W');
    DesignSpace space = namedThroughout(name);
    const std::filesystem::path file =
        Locations::makeTemporaryFolder("road-long-names-") / "long.glyphmere.json";
    SpaceJsonTransfer::write(space, file);
    const DesignSpace imported = SpaceJsonTransfer::read(file);
    require(store.importSpace(imported), "the space with 1,000-character names imports");
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil(
        [&] {
            return studio.editor() && studio.editor()->get_mapped() &&
                   studio.editor()->model().board().name == name;
        },
        "the imported typeboard shows");
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, shots / "road-spaces-long-names.png");
    require(window.get_width() == width, "the main window keeps its width of " + std::to_string(width) +
                                             " px with 1,000-character names (it is " +
                                             std::to_string(window.get_width()) + " px)");
    pass("1,000-character names leave the main window's width unchanged");

    space.boards.front().name = std::string(10'000, 'W');
    SpaceJsonTransfer::write(space, file);
    std::string refusal;
    try {
        SpaceJsonTransfer::read(file);
    } catch (const Error& failure) {
        refusal = failure.description();
    }
    require(refusal == std::string(SpaceJsonTransfer::importPrefix) +
                           "The typeboard name is longer than 1,000 characters.",
            "a 10,000-character typeboard name is refused at import (\"" + refusal + "\")");
    std::filesystem::remove_all(file.parent_path());
    pass("a 10,000-character typeboard name is refused at import, naming the field");
    (void)board;
}

// A canvas dragged by its title above it moves on the board, as by its frame's top strip, and
// its new place is stored; a click on the title still only selects it.
void moveByTitle(AppDelegate& delegate, AppServices& services) {
    Board board = openBoard(delegate, services);
    const std::string id = board.editor->model().direction().id;
    Gtk::Button* title = board.editor->workspace().nameButton(id);
    require(title != nullptr, "the canvas shows its title");
    auto position = [&](const nlohmann::json& stored) -> std::optional<std::pair<double, double>> {
        // Not yet written: the store saves a moment after the change.
        if (!stored.is_object()) return std::nullopt;
        for (const auto& space : stored.value("spaces", nlohmann::json::array()))
            for (const auto& typeboard : space.value("boards", nlohmann::json::array()))
                for (const auto& canvas : typeboard.value("directions", nlohmann::json::array()))
                    if (canvas.value("id", "") == id && canvas.contains("boardPosition"))
                        return std::pair<double, double>(canvas["boardPosition"].value("x", 0.0),
                                                         canvas["boardPosition"].value("y", 0.0));
        return std::nullopt;
    };
    const auto before = position(road::storedJson(board.file));
    const double w = title->get_width(), h = title->get_height();
    road::drag(GTK_WIDGET(title->gobj()), w / 2, h / 2, w / 2 + 80, h / 2 + 60);
    road::waitForStored(
        board.file,
        [&](const nlohmann::json& stored) {
            const auto after = position(stored);
            return after && (!before || after->first > before->first + 40);
        },
        "the canvas dragged 80 points right by its title");
    pass("a canvas dragged by its title moves, and its place is stored");
    (void)delegate;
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

// The body text is edited in place and the program quit with Ctrl+Q while its editor is open:
// the typed text is in spaces.json once the program has ended (under the sanitizers: without
// a use of the freed editor).
void quitWhileEditing(AppDelegate& delegate, AppServices& services) {
    Board board = openBoard(delegate, services);
    CanvasInlineTextView& editor = editBodyText(*board.canvas);
    const std::string expected = editor.text() + " kept on quit";
    road::key(XK_End, road::control);
    road::type(" kept on quit");
    require(editor.text() == expected, "the editor holds the typed text");
    require(!holdsText(road::storedJson(board.file), expected),
            "the typed text is not stored before the quit");
    road::key(XK_q, road::control);
    road::afterQuit().push_back([file = board.file, expected] {
        require(holdsText(road::storedJson(file), expected),
                "the text typed in an open editor is in spaces.json after Ctrl+Q");
        pass("quitting with an inline editor open keeps its text");
    });
}

// A new space made with clicks and typing: its first canvas names only installed fonts, so
// the canvas shows no unavailable-font warning once the Library has loaded, the font row
// names a face and spaces.json stores the installed faces' own names.
void newSpaceFirstCanvas(AppDelegate& delegate, AppServices& services) {
    StudioStore& store = services.library()->studio();
    services.setWorkspace(WorkspaceMode::spaces);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.newSpaceButton().get_mapped(); }, "\"New space\" shows");
    road::click(GTK_WIDGET(studio.newSpaceButton().gobj()));
    waitUntil([&] { return studio.newSpacePrompt() && studio.newSpacePrompt()->get_mapped(); },
              "the new space prompt opens");
    uicheck::focus(*studio.newSpacePrompt(), "the new space prompt");  // what a window manager does
    road::click(GTK_WIDGET(studio.newSpaceField()->gobj()));
    waitUntil(
        [&] {
            Gtk::Widget* focused = studio.newSpacePrompt()->get_focus();
            return focused &&
                   (focused == studio.newSpaceField() || focused->is_ancestor(*studio.newSpaceField()));
        },
        "a click puts the caret into the name field");
    road::type("Client");
    road::key(XK_Return);
    const std::filesystem::path file = store.url();
    road::waitForStored(
        file,
        [](const nlohmann::json& stored) {
            return stored.is_object() && stored.contains("spaces") && stored["spaces"].size() == 1 &&
                   stored["spaces"][0].value("boards", nlohmann::json::array()).size() == 1;
        },
        "a space named with Return, holding its first typeboard");
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    TypeBoardEditor& editor = *studio.editor();
    Gtk::Label& banner = editor.workspace().bannerLabel();
    waitUntil(
        [&] {
            return !editor.workspace().banner().get_visible() || !banner.get_text().raw().ends_with("\u2026");
        },
        "the Library has loaded");
    uicheck::settle();
    require(
        !editor.workspace().banner().get_visible() ||
            banner.get_text().raw().find("Unavailable") == std::string::npos,
        "the first canvas shows no unavailable-font warning (it shows \"" + banner.get_text().raw() + "\")");

    const nlohmann::json stored = road::storedJson(file);
    const auto& styles = stored["spaces"][0]["boards"][0]["directions"][0]["styles"];
    require(styles.size() == 7, "the first canvas stores seven role styles");
    for (const auto& [role, style] : styles.items()) {
        const std::string font = style.value("fontName", "");
        require(TextEngine::faceFile(font).has_value(),
                role + " stores an installed face (it stores \"" + font + "\")");
    }
    auto* style = dynamic_cast<Gtk::DropDown*>(named(editor, "spaces-font-style"));
    require(style != nullptr, "the inspector has the font style row");
    auto* item = GTK_STRING_OBJECT(gtk_drop_down_get_selected_item(style->gobj()));
    const std::string shown = item ? gtk_string_object_get_string(item) : "";
    require(!shown.empty() && shown != "Unavailable",
            "the font row names a face (it reads \"" + shown + "\")");
    pass("a new space's first canvas names installed faces and shows no unavailable-font warning");
}

// Opens the menu button's menu with a click and chooses the item with another.
void choose(Gtk::MenuButton& menu, const std::string& item) {
    road::click(GTK_WIDGET(menu.gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(menu.gobj()), item));
    uicheck::settle();
}

// Opens the submenu titled `title` of the open menu of `menu` with a click, and answers the
// item `item` once the submenu has slid in.
GtkWidget* submenuItem(Gtk::MenuButton& menu, const std::string& title, const std::string& item) {
    road::click(road::shownMenuItem(GTK_WIDGET(menu.gobj()), title));
    GtkWidget* shown = road::shownMenuItem(GTK_WIDGET(menu.gobj()), item);
    GtkWidget* pages = gtk_widget_get_ancestor(shown, GTK_TYPE_STACK);
    waitUntil([&] { return !pages || !gtk_stack_get_transition_running(GTK_STACK(pages)); },
              "the submenu has slid in");
    uicheck::settle();
    return shown;
}

// The first typeboard of the first space as stored, or null.
const nlohmann::json* storedFirstBoard(const nlohmann::json& stored) {
    if (!stored.is_object() || !stored.contains("spaces") || stored["spaces"].empty()) return nullptr;
    const nlohmann::json& space = stored["spaces"][0];
    if (!space.contains("boards") || space["boards"].empty()) return nullptr;
    return &space["boards"][0];
}

// The canvases' names in the first typeboard as stored.
std::vector<std::string> storedCanvases(const nlohmann::json& stored) {
    std::vector<std::string> names;
    if (const nlohmann::json* board = storedFirstBoard(stored))
        for (const auto& canvas : board->value("directions", nlohmann::json::array()))
            names.push_back(canvas.value("name", ""));
    return names;
}

// Checkpoints saved through the Board menu, a canvas added between them: "Restore checkpoint
// as canvas" lists the newest, and choosing it adds its canvas; Quick A/B in the canvases menu
// then lists the canvases added. Both menus are made anew as the board changes.
void menusFollowTheBoard(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    const Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    Gtk::MenuButton& boardMenu = editor.typeboardRow().boardMenu();
    const auto checkpoints = [](const nlohmann::json& stored) -> std::size_t {
        const nlohmann::json* firstBoard = storedFirstBoard(stored);
        return firstBoard ? firstBoard->value("checkpoints", nlohmann::json::array()).size() : 0;
    };
    choose(boardMenu, TypeBoardMenuTexts::saveCheckpoint);
    road::waitForStored(
        board.file, [&](const nlohmann::json& stored) { return checkpoints(stored) == 1; },
        "a checkpoint saved from the Board menu");
    choose(editor.typeboardRow().insertMenu(), TypeBoardMenuTexts::blankCanvas);
    road::waitForStored(
        board.file, [&](const nlohmann::json& stored) { return storedCanvases(stored).size() == 2; },
        "a blank canvas inserted from the Insert menu");
    choose(boardMenu, TypeBoardMenuTexts::saveCheckpoint);
    road::waitForStored(
        board.file, [&](const nlohmann::json& stored) { return checkpoints(stored) == 2; },
        "a second checkpoint, of the new canvas");
    uicheck::settle();

    const TypeBoardMenus menus = TypeBoardMenus::of(editor.model());
    require(menus.restore.size() == 2, "two checkpoints to restore");
    const std::string newest = menus.restore.front().label;
    require(newest.rfind("Canvas 2, ", 0) == 0, "the newest checkpoint is of Canvas 2 (" + newest + ")");
    road::click(GTK_WIDGET(boardMenu.gobj()));
    GtkWidget* restore = submenuItem(boardMenu, TypeBoardMenuTexts::restoreCheckpoint, newest);
    uicheck::writeWidgetScreenshot(*boardMenu.get_popover(), shots / "road-spaces-restore-checkpoint.png");
    road::click(restore);
    road::waitForStored(
        board.file,
        [&](const nlohmann::json& stored) {
            return storedCanvases(stored) ==
                   std::vector<std::string>{"Canvas 1", "Canvas 2", "Canvas 2 restored"};
        },
        "the newest checkpoint restored as a canvas");
    uicheck::settle();
    const std::string footer = editor.workspace().statusLabel().get_text();
    require(
        footer.find("Checkpoint saved") == std::string::npos,
        "after the restore the footer no longer says the checkpoint was saved (it reads \"" + footer + "\")");
    pass("\"Restore checkpoint as canvas\" lists the checkpoint saved last and restores it");

    uicheck::settle();
    Gtk::MenuButton& canvasesMenu = editor.toolbarRow().canvasesMenu();
    road::click(GTK_WIDGET(canvasesMenu.gobj()));
    GtkWidget* partner = submenuItem(canvasesMenu, "Quick A/B", "Canvas 2");
    require(road::shownMenuItem(GTK_WIDGET(canvasesMenu.gobj()), "Canvas 1") != nullptr,
            "Quick A/B lists Canvas 1 too");
    uicheck::writeWidgetScreenshot(*canvasesMenu.get_popover(), shots / "road-spaces-quick-ab.png");
    road::click(partner);
    waitUntil(
        [&] {
            return editor.toolbarRow().swapButton().get_visible() &&
                   editor.workspace().abLabel().get_text() == "A/B: Canvas 2";
        },
        "Swap A/B and the footer's \"A/B: Canvas 2\"");
    pass("Quick A/B lists the canvases added since the menu was first made");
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

// The interface font of a Debian desktop, which resolves "Sans" to Noto Sans.
void desktopFont() {
    Gtk::Settings::get_default()->property_gtk_font_name() = "Noto Sans 10";
}

// The shown window titled so, or null.
Gtk::Window* shownWindow(const std::string& title) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_visible() && window->get_title() == Glib::ustring(title)) return window;
    return nullptr;
}

// The alert titled so once it shows, given the keyboard as a window manager gives it.
Gtk::Window& shownAlert(const std::string& title, const std::string& what) {
    Gtk::Window& alert = uicheck::windowTitled(title);
    uicheck::focus(alert, what);
    uicheck::waitForFrame(GTK_WIDGET(alert.gobj()), what);
    return alert;
}

// A space whose names are as long as an import takes (1,000 characters), imported through
// the Import menu and its file chooser: the summary alert keeps a bounded width with its
// Done button on the screen, and Escape closes it. Imported again, the copy's name is cut
// short to stay within the longest name; a file with a longer name is refused without
// blaming a save. "Delete this typeboard?" from the Board
// menu closes on Escape and on Return as Cancel, the typeboard kept; opened again, Ctrl+Q over
// it quits.
void importsAndAlerts(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    desktopFont();
    Board board = openBoard(delegate, services);
    StudioStore& store = services.library()->studio();
    const std::string name(SpaceJsonTransfer::maximumNameLength, 'W');
    DesignSpace space = namedThroughout(name);
    const std::filesystem::path folder = Locations::makeTemporaryFolder("road-long-import-");
    const std::filesystem::path file = folder / "long.json";
    SpaceJsonTransfer::write(space, file);

    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    road::click(GTK_WIDGET(studio.importMenu().gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Space\u2026"));
    road::acceptChooser(file, "Import Space JSON");
    const std::string title = "Imported \u201C" + name + "\u201D";
    Gtk::Window& summary = shownAlert(title, "the import summary");
    road::writeScreenScreenshot(shots / "road-spaces-long-import-alert.png");
    XWindowAttributes screen;
    XGetWindowAttributes(road::xdisplay(), DefaultRootWindow(road::xdisplay()), &screen);
    require(summary.get_width() <= 720, "the import summary keeps a bounded width (it is " +
                                            std::to_string(summary.get_width()) + " px wide)");
    Gtk::Button* done = uicheck::buttonLabelled(summary, "Done");
    require(done != nullptr, "the import summary has Done");
    const auto [doneX, doneY] = road::screenPoint(GTK_WIDGET(done->gobj()));
    require(doneX > 0 && doneX < screen.width && doneY > 0 && doneY < screen.height,
            "Done lies on the screen (at " + std::to_string(doneX) + "," + std::to_string(doneY) + ")");
    road::key(XK_Escape);
    waitUntil([&] { return shownWindow(title) == nullptr; }, "Escape closes the import summary");
    pass("the summary of a long-named import keeps its width and closes on Escape");

    // The same file again: the copy's name is shortened to fit beside " copy", and the status
    // line says so.
    road::click(GTK_WIDGET(studio.importMenu().gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Space\u2026"));
    road::acceptChooser(file, "Import Space JSON");
    const std::string copy = std::string(SpaceJsonTransfer::maximumNameLength - 5, 'W') + " copy";
    road::waitForStored(
        board.file,
        [&](const nlohmann::json& stored) {
            std::size_t named = 0;
            for (const auto& each : stored.value("spaces", nlohmann::json::array()))
                named += each.value("name", "") == name || each.value("name", "") == copy;
            return named == 2;
        },
        "the second import of the long-named space as \"W\u2026W copy\" of 1,000 characters");
    shownAlert("Imported \u201C" + copy + "\u201D", "the second import's summary");
    road::key(XK_Escape);
    const std::string status = studio.statusText().get_text();
    require(status.find("shortened") != std::string::npos && store.error().empty(),
            "the status line says the name was shortened (it reads \"" + status.substr(0, 80) +
                "\", the error \"" + store.error().substr(0, 80) + "\")");
    pass("a second import of a long-named space is named apart within the longest name");

    // A file whose typeboard name is too long is refused: nothing is written, and the board's
    // footer does not say that changes could not be saved.
    space.boards.front().name = std::string(10'000, 'W');
    SpaceJsonTransfer::write(space, file);
    road::click(GTK_WIDGET(studio.importMenu().gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Space\u2026"));
    road::acceptChooser(file, "Import Space JSON");
    waitUntil([&] { return store.error().starts_with(SpaceJsonTransfer::importPrefix); },
              "the import of a 10,000-character typeboard name is refused");
    uicheck::settle();
    const std::string footer = studio.editor()->workspace().statusLabel().get_text();
    require(footer != "Changes could not be saved",
            "after a refused import the footer does not blame a save (it reads \"" + footer + "\")");
    pass("a refused import is not reported as a failed save");

    // A Figma typeboard imported twice into the space shown: the second is named apart, as a
    // second space is.
    TypeBoard mac = TypeBoard::make();
    mac.name = "Mac board";
    const std::filesystem::path figma = folder / "mac.json";
    {
        std::ofstream out(figma, std::ios::binary);
        out << FigmaLayoutExporter::payload(mac).dump();
    }
    const std::string spaceID = store.focusedSpace().value_or("");
    auto boardNames = [&](const nlohmann::json& stored) {
        std::vector<std::string> names;
        for (const auto& each : stored.value("spaces", nlohmann::json::array()))
            if (each.value("id", "") == spaceID)
                for (const auto& typeboard : each.value("boards", nlohmann::json::array()))
                    names.push_back(typeboard.value("name", ""));
        return names;
    };
    for (const std::string named : {"Mac board", "Mac board copy"}) {
        road::click(GTK_WIDGET(studio.importMenu().gobj()));
        road::click(
            road::shownMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Figma typeboard JSON\u2026"));
        road::acceptChooser(figma);
        shownAlert("Imported \u201C" + named + "\u201D", "the Figma import's summary");
        road::key(XK_Escape);
    }
    road::waitForStored(
        board.file,
        [&](const nlohmann::json& stored) {
            const std::vector<std::string> names = boardNames(stored);
            return std::count(names.begin(), names.end(), "Mac board") == 1 &&
                   std::count(names.begin(), names.end(), "Mac board copy") == 1;
        },
        "one \"Mac board\" and one \"Mac board copy\" in the space");
    std::filesystem::remove_all(folder);
    pass("a typeboard imported twice into one space is named apart");

    auto boards = [&] {
        std::size_t count = 0;
        for (const DesignSpace& each : store.state().spaces) count += each.boards.size();
        return count;
    };
    const std::size_t before = boards();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "a board editor shows");
    const std::string deleting =
        TypeBoardMenuTexts::deleteTypeboardTitle(studio.editor()->model().board().name);
    choose(studio.editor()->typeboardRow().boardMenu(), TypeBoardMenuTexts::deleteTypeboard);
    shownAlert(deleting, "the delete alert");
    road::key(XK_Escape);
    waitUntil([&] { return shownWindow(deleting) == nullptr; }, "Escape closes the delete alert");
    uicheck::settle();
    require(boards() == before, "Escape in the delete alert keeps the typeboard");
    pass("Escape in the delete alert answers Cancel");

    // Return answers Cancel too: the destructive button is not the default.
    choose(studio.editor()->typeboardRow().boardMenu(), TypeBoardMenuTexts::deleteTypeboard);
    shownAlert(deleting, "the delete alert once more");
    road::key(XK_Return);
    waitUntil([&] { return shownWindow(deleting) == nullptr; }, "Return closes the delete alert");
    uicheck::settle();
    require(boards() == before, "Return in the delete alert keeps the typeboard");
    pass("Return in the delete alert answers Cancel");

    auto application = delegate.window()->get_application();
    auto quit = std::dynamic_pointer_cast<Gio::SimpleAction>(application->lookup_action("quit"));
    require(quit != nullptr, "the program has its quit action");
    bool quitting = false;
    quit->signal_activate().connect([&](const Glib::VariantBase&) { quitting = true; });
    choose(studio.editor()->typeboardRow().boardMenu(), TypeBoardMenuTexts::deleteTypeboard);
    shownAlert(deleting, "the delete alert again");
    road::key(XK_q, road::control);
    waitUntil([&] { return quitting; }, "Ctrl+Q over the delete alert quits");
    pass("Ctrl+Q over an alert quits");
    (void)board;
}

// How the import summary is closed before the keys are tried in the main window.
enum class SummaryClose { returnKey, escape, returnThenBoard };

// Import… › Space… in the sidebar, a file chosen in the chooser, the summary closed (Return,
// Escape, or Return and then a click on the board); then Ctrl+Z and Ctrl+Q at once, with
// nothing in between: the keys reach the main window, Ctrl+Z undoing the rename made before
// the import and Ctrl+Q quitting.
void keysAfterImport(AppDelegate& delegate, AppServices& services, SummaryClose close) {
    Board board = openBoard(delegate, services);
    StudioStore& store = services.library()->studio();
    const std::string spaceID = store.state().spaces.front().id;
    TypeBoard renamed = store.state().spaces.front().boards.front();
    const std::string before = renamed.name;
    renamed.name = "Renamed before the import";
    require(store.update(spaceID, renamed, "Rename Typeboard"), "the typeboard is renamed");
    const std::filesystem::path folder = Locations::makeTemporaryFolder("road-keys-after-import-");
    const std::filesystem::path file = folder / "imported.glyphmere.json";
    SpaceJsonTransfer::write(namedThroughout("Imported space"), file);

    auto application = delegate.window()->get_application();
    auto quit = std::dynamic_pointer_cast<Gio::SimpleAction>(application->lookup_action("quit"));
    require(quit != nullptr, "the program has its quit action");
    bool quitting = false;
    quit->signal_activate().connect([&](const Glib::VariantBase&) { quitting = true; });

    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    road::click(GTK_WIDGET(studio.importMenu().gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Space\u2026"));
    road::acceptChooser(file, "Import Space JSON");
    const std::string title = "Imported \u201CImported space\u201D";
    shownAlert(title, "the import summary");
    road::key(close == SummaryClose::escape ? XK_Escape : XK_Return);
    waitUntil([&] { return shownWindow(title) == nullptr; }, "the import summary closes");
    const char* how = close == SummaryClose::escape      ? "Escape"
                      : close == SummaryClose::returnKey ? "Return"
                                                         : "Return and a click on the board";
    if (close == SummaryClose::returnThenBoard) {
        waitUntil(
            [&] {
                return studio.editor() && studio.editor()->get_mapped() &&
                       studio.editor()->model().board().name == "Imported space";
            },
            "the imported typeboard shows");
        Board shown{studio.editor(),
                    dynamic_cast<CanvasNativeView*>(named(*studio.editor(), "spaces-canvas")), board.file};
        require(shown.canvas != nullptr, "the imported typeboard shows a canvas");
        clickBoardBeside(shown);
    }
    Gtk::Window& window = *delegate.window();
    const std::string undoing = store.undoManager().canUndo() ? store.undoManager().undoActionName() : "";
    road::key(XK_z, road::control);
    road::key(XK_q, road::control);
    auto state = [&] {
        Gtk::Widget* focus = window.get_focus();
        return " (the main window " + std::string(window.is_active() ? "active" : "not active") +
               ", its focus " + (focus ? G_OBJECT_TYPE_NAME(focus->gobj()) : "none") +
               ", undo before the keys \"" + undoing + "\")";
    };
    waitUntil([&] { return quitting; },
              std::string("Ctrl+Q after the import summary closed on ") + how + " quits" + state());
    waitUntil(
        [&] {
            const TypeBoard* kept = store.board(spaceID, renamed.id);
            return kept && kept->name == before;
        },
        std::string("Ctrl+Z after the import summary closed on ") + how + " undoes the rename" + state());
    std::filesystem::remove_all(folder);
    pass(std::string("the keys reach the main window after the import summary closes on ") + how);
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

// Two typeboards in "Brand", the one not shown changed from outside (as another window
// does) once the other's editor shows: "Create font collection" › "From this project…" in the
// typeboard menu, then Return in the prompt, stores a collection of both typeboards' fonts as
// they are stored now.
void collectionFromProject(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    StudioStore& store = services.library()->studio();
    require(store.addSpace("Brand").has_value(), "a space is added");
    const std::string spaceID = store.state().spaces[0].id;
    const std::optional<std::string> otherID = store.addBoard(spaceID, {}, {});
    const std::optional<std::string> shownID = store.addBoard(spaceID, {}, {});
    require(otherID && shownID, "two typeboards are added");
    services.setWorkspace(WorkspaceMode::spaces);
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    TypeBoardEditor& editor = *studio.editor();
    require(editor.boardID() == *shownID, "the second typeboard is shown");
    std::set<std::string> fonts = StudioFontCollection::fontNames(editor.model().board());
    const StudioEditorLibrary& library = editor.model().library();
    require(!library.familyNames(fonts).empty() && !library.familyNames(fonts).contains("DejaVu Sans"),
            "the shown typeboard has fonts, none of them DejaVu Sans");
    fonts.insert("DejaVuSans");
    const std::set<std::string> families = library.familyNames(fonts);

    TypeBoard other;
    for (const TypeBoard& board : store.state().spaces[0].boards)
        if (board.id == *otherID) other = board;
    for (auto& [role, style] : other.directions.front().styles) style.fontName = "DejaVuSans";
    require(store.update(spaceID, other, "Change Font"), "the other typeboard is changed");
    uicheck::settle();
    require(studio.editor() == &editor, "the shown typeboard keeps its editor");

    Gtk::MenuButton& menu = editor.typeboardRow().boardMenu();
    road::click(GTK_WIDGET(menu.gobj()));
    road::click(submenuItem(menu, TypeBoardMenuTexts::createCollection, TypeBoardMenuTexts::fromProject));
    Gtk::Window& prompt = uicheck::windowTitled("Create font collection");
    uicheck::waitForMapped(GTK_WIDGET(prompt.gobj()), "the collection prompt");
    uicheck::settle();
    uicheck::writeWindowScreenshot(prompt, shots / "road-spaces-collection-from-project.png");
    road::key(XK_Return);

    road::waitForStored(
        services.library()->saveURL(),
        [&](const nlohmann::json& stored) {
            if (!stored.contains("collections") || !stored["collections"].contains("Brand fonts"))
                return false;
            return stored["collections"]["Brand fonts"].get<std::set<std::string>>() == families;
        },
        "the collection \"Brand fonts\" of both typeboards' fonts");
    waitUntil([&] { return editor.model().status.find("Created \u201CBrand fonts\u201D") == 0; },
              "the editor says the collection was created");
    pass("a collection from the project holds the fonts of every typeboard as stored");
}

// Where the widget lies in the other, by its allocation.
graphene_rect_t boundsIn(Gtk::Widget& widget, Gtk::Widget& in) {
    graphene_rect_t box;
    require(gtk_widget_compute_bounds(widget.gobj(), in.gobj(), &box), "the widget's place in its board");
    return box;
}

// The typeboard with three canvases, all shown on the board, the first one edited.
std::vector<std::string> threeCanvases(Board& board) {
    TypeBoardEditorModel& model = board.editor->model();
    TypeBoard edited = model.board();
    edited.directions.push_back(TypeDirection::make("Second"));
    edited.directions.push_back(TypeDirection::make("Third"));
    model.setBoard(edited);
    require(model.save("Add Canvas"), "the canvases are added");
    std::vector<std::string> ids;
    for (const TypeDirection& canvas : model.board().directions) ids.push_back(canvas.id);
    model.setShownCanvasIDs({ids.begin(), ids.end()});
    model.viewStateChanged();
    CanvasWorkspaceView& workspace = board.editor->workspace();
    waitUntil(
        [&] {
            for (const std::string& id : ids)
                if (!workspace.canvasView(id) || !workspace.canvasView(id)->get_mapped()) return false;
            return true;
        },
        "the board shows three canvases");
    uicheck::settle();
    return ids;
}

// The three canvases of threeCanvases(), the zoom then chosen from the zoom menu.
std::vector<std::string> threeCanvasesAt(Board& board, const std::string& label, double zoom) {
    const std::vector<std::string> ids = threeCanvases(board);
    choose(board.editor->toolbarRow().zoomMenu(), label);
    waitUntil([&] { return board.editor->workspace().metrics().zoom == zoom; }, label + " is chosen");
    return ids;
}

// Three canvases at 100 %, then the middle one hidden with its header's button and "Fit width
// of visible canvases" chosen from the zoom menu: the two shown canvases fill the board's
// width side by side, with no slot left for the hidden one.
void fitWidthOfShownCanvases(AppDelegate& delegate, AppServices& services,
                             const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    const std::vector<std::string> ids = threeCanvasesAt(board, "100%", 1);
    TypeBoardEditor& editor = *board.editor;
    CanvasWorkspaceView& workspace = editor.workspace();
    Gtk::MenuButton& zoom = editor.toolbarRow().zoomMenu();
    Gtk::Button* hide = workspace.hideButton(ids[1]);
    require(hide != nullptr, "the second canvas shows its hide button");
    road::scrollIntoView(GTK_WIDGET(hide->gobj()));
    road::click(GTK_WIDGET(hide->gobj()));
    waitUntil([&] { return workspace.canvasView(ids[1]) == nullptr; }, "the second canvas is hidden");
    choose(zoom, "Fit width of visible canvases");
    waitUntil([&] { return editor.model().zoom == 0 && zoom.get_label() == "Fit width"; },
              "fit width is chosen");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-fit-width-hidden-canvas.png");

    Gtk::Widget& scroller = workspace.scroller();
    const double width = scroller.get_width();
    const graphene_rect_t first = boundsIn(*workspace.canvasView(ids[0]), scroller);
    const graphene_rect_t third = boundsIn(*workspace.canvasView(ids[2]), scroller);
    const double gap = third.origin.x - (first.origin.x + first.size.width);
    const std::string where = "the first canvas at " + std::to_string(int(first.origin.x)) + " (" +
                              std::to_string(int(first.size.width)) + " wide), the third at " +
                              std::to_string(int(third.origin.x)) + " (" +
                              std::to_string(int(third.size.width)) + " wide) in a board " +
                              std::to_string(int(width)) + " wide";
    require(first.origin.x >= 0 && third.origin.x + third.size.width <= width,
            "both shown canvases lie in the board: " + where);
    require(gap > 0 && gap < 0.05 * width,
            "the third canvas stands beside the first, no slot between: " + where);
    require(first.size.width + third.size.width > 0.85 * width,
            "the two shown canvases fill the board's width: " + where);
    pass("fit width with a hidden canvas fits the two shown canvases side by side");
}

// Three canvases at 100 %, the third one chosen and the board scrolled back to the first:
// Focus Canvas (Ctrl+.) shows the third; the first chosen from the focus menu is shown too.
void focusShowsCanvas(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    const std::vector<std::string> ids = threeCanvasesAt(board, "100%", 1);
    TypeBoardEditor& editor = *board.editor;
    CanvasWorkspaceView& workspace = editor.workspace();
    Gtk::ScrolledWindow& scroller = workspace.scroller();
    auto shows = [&](const std::string& id) {
        CanvasNativeView* view = workspace.canvasView(id);
        if (!view || !view->get_mapped()) return false;
        graphene_rect_t box;
        if (!gtk_widget_compute_bounds(GTK_WIDGET(view->gobj()), GTK_WIDGET(scroller.gobj()), &box))
            return false;
        // Its left part at least, as much of it as the board's width holds.
        const double visible = std::min<double>(box.size.width, scroller.get_width() * 0.8);
        return box.origin.x >= 0 && box.origin.x + visible <= scroller.get_width() && box.origin.y >= 0 &&
               box.origin.y < scroller.get_height() / 2;
    };
    Gtk::Button* third = workspace.nameButton(ids[2]);
    require(third != nullptr, "the third canvas shows its title");
    // The title is as wide as its canvas, wider than the board: its start is turned into view.
    for (int turn = 0; turn < 200; ++turn) {
        const graphene_rect_t box = boundsIn(*third, scroller);
        if (box.origin.x >= 0 && box.origin.x + 100 <= scroller.get_width()) break;
        road::moveTo(road::screenPoint(GTK_WIDGET(scroller.gobj())));
        road::sidewaysNotch(box.origin.x < 0);
        uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(GTK_WIDGET(scroller.gobj()))), "the board");
    }
    road::click(GTK_WIDGET(third->gobj()), 40, third->get_height() / 2.0);
    waitUntil([&] { return editor.model().direction().id == ids[2]; },
              "a click on its title edits the third canvas");
    // Back to the start of the board, as with the scroll bar.
    scroller.get_hadjustment()->set_value(0);
    uicheck::settle();
    require(!shows(ids[2]), "the board is scrolled away from the third canvas");

    uicheck::focus(*delegate.window(), "the main window");
    road::key(XK_period, road::control);
    waitUntil([&] { return editor.model().canvasFocus() && workspace.focusControls().get_mapped(); },
              "Ctrl+. turns canvas focus on");
    waitUntil([&] { return shows(ids[2]); }, "canvas focus shows the third canvas");
    uicheck::settle();
    require(shows(ids[2]), "the third canvas stays shown once the board has its new size");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-focus-canvas.png");
    pass("Focus Canvas scrolls the board to the focused canvas");

    road::click(GTK_WIDGET(workspace.focusCanvasMenu().gobj()));
    waitUntil(
        [&] { return workspace.focusMenuItems().size() == 3 && workspace.focusMenuItems()[0]->get_mapped(); },
        "the focus menu lists the three canvases");
    road::click(GTK_WIDGET(workspace.focusMenuItems()[0]->gobj()));
    waitUntil([&] { return editor.model().direction().id == ids[0]; }, "the first canvas is chosen in focus");
    waitUntil([&] { return shows(ids[0]); }, "canvas focus shows the first canvas once chosen");
    pass("a canvas chosen from the focus menu is shown");
}

// The part of a canvas view the board shows, in the window's points, kept a few points inside
// the view's edges (where its frame is drawn) and clear of the board's edges (where its
// scroll bars show while it scrolls); nothing when too little of it shows.
std::optional<Gdk::Rectangle> shownPart(CanvasNativeView& view, Gtk::ScrolledWindow& scroller,
                                        Gtk::Window& window) {
    const graphene_rect_t canvas = boundsIn(view, window), board = boundsIn(scroller, window);
    constexpr int frame = 4, bars = 16;
    const int left = int(std::ceil(std::max(canvas.origin.x + frame, board.origin.x + bars)));
    const int top = int(std::ceil(std::max(canvas.origin.y + frame, board.origin.y + bars)));
    const int right = int(std::floor(
        std::min(canvas.origin.x + canvas.size.width - frame, board.origin.x + board.size.width - bars)));
    const int bottom = int(std::floor(
        std::min(canvas.origin.y + canvas.size.height - frame, board.origin.y + board.size.height - bars)));
    if (right - left < 60 || bottom - top < 60) return std::nullopt;
    return Gdk::Rectangle(left, top, right - left, bottom - top);
}

// A part of the window (its points) as the X server holds it, as ARGB32.
cairo_surface_t* shownPixels(Gtk::Window& window, const Gdk::Rectangle& part) {
    GtkNative* native = GTK_NATIVE(window.gobj());
    double sx = 0, sy = 0;
    gtk_native_get_surface_transform(native, &sx, &sy);
    XImage* shown = XGetImage(road::xdisplay(), gdk_x11_surface_get_xid(gtk_native_get_surface(native)),
                              part.get_x() + int(sx), part.get_y() + int(sy), part.get_width(),
                              part.get_height(), AllPlanes, ZPixmap);
    require(shown != nullptr, "the window's pixels read from the X server");
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.get_width(), part.get_height());
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < part.get_height(); ++y)
        for (int x = 0; x < part.get_width(); ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                0xff000000u | std::uint32_t(XGetPixel(shown, x, y) & 0xffffff);
    cairo_surface_mark_dirty(image);
    XDestroyImage(shown);
    return image;
}

// The same part of the canvas drawn afresh from the view's plan at its zoom, over white.
cairo_surface_t* freshPixels(CanvasNativeView& view, Gtk::Window& window, const Gdk::Rectangle& part) {
    const graphene_rect_t canvas = boundsIn(view, window);
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* recorder = cairo_create(recording);
    cairo_translate(recorder, canvas.origin.x - part.get_x(), canvas.origin.y - part.get_y());
    cairo_scale(recorder, view.controller().zoom(), view.controller().zoom());
    CanvasDrawing::draw(recorder, view.plan());
    cairo_destroy(recorder);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.get_width(), part.get_height());
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    cairo_surface_flush(image);
    return image;
}

// How the window's picture of a canvas differs from the fresh one outside the marks drawn
// over the canvas: the largest difference of a channel, the number of pixels differing by
// more than 2 in a channel, and the number of dark (ink) pixels in each.
struct Comparison {
    int largest = 0;
    int differing = 0, compared = 0;
    int inkShown = 0, inkFresh = 0;
};
Comparison compare(cairo_surface_t* shown, cairo_surface_t* fresh, const std::vector<Gdk::Rectangle>& marks) {
    Comparison result;
    const int width = cairo_image_surface_get_width(shown), height = cairo_image_surface_get_height(shown);
    auto pixel = [](cairo_surface_t* image, int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                      y * cairo_image_surface_get_stride(image))[x];
    };
    auto dark = [](std::uint32_t p) { return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 96; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = pixel(shown, x, y), b = pixel(fresh, x, y);
            result.inkShown += dark(a);
            result.inkFresh += dark(b);
            if (std::any_of(marks.begin(), marks.end(), [&](const Gdk::Rectangle& mark) {
                    return x >= mark.get_x() && x < mark.get_x() + mark.get_width() && y >= mark.get_y() &&
                           y < mark.get_y() + mark.get_height();
                }))
                continue;
            int largest = 0;
            for (int shift = 0; shift < 24; shift += 8)
                largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            result.largest = std::max(result.largest, largest);
            result.differing += largest > 2;
            ++result.compared;
        }
    }
    return result;
}

// Where the view draws its selection and drop marks, in the part's pixels.
std::vector<Gdk::Rectangle> marksOf(CanvasNativeView& view, Gtk::Window& window, const Gdk::Rectangle& part) {
    const graphene_rect_t canvas = boundsIn(view, window);
    const CanvasOverlays overlays = view.controller().overlays();
    const double zoom = view.controller().zoom();
    std::vector<Gdk::Rectangle> marks;
    for (const auto& mark :
         {overlays.textOutline, overlays.sectionOutline, overlays.insertionLine, overlays.dropFrame}) {
        if (!mark) continue;
        // Strokes reach a few points past their rectangle.
        const double x = canvas.origin.x - part.get_x() + mark->x * zoom - 4;
        const double y = canvas.origin.y - part.get_y() + mark->y * zoom - 4;
        marks.emplace_back(int(std::floor(x)), int(std::floor(y)), int(std::ceil(mark->width * zoom + 9)),
                           int(std::ceil(mark->height * zoom + 9)));
    }
    return marks;
}

// Three canvases at 50 %: Control held, three wheel notches up over the board zoom it in, then
// the wheel alone scrolls down and sideways. Once the board settles, every canvas it shows
// looks in the window exactly as its plan drawn afresh at the new zoom (outside its selection
// marks): none left scaled, blurred or blank.
void zoomSettlesSharp(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    const std::vector<std::string> ids = threeCanvasesAt(board, "50%", 0.5);
    CanvasWorkspaceView& workspace = board.editor->workspace();
    Gtk::ScrolledWindow& scroller = workspace.scroller();
    Gtk::Window& window = *delegate.window();

    road::moveTo(road::screenPoint(GTK_WIDGET(scroller.gobj())));
    Display* display = road::xdisplay();
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), True, CurrentTime);
    road::handled("the Control key held");
    for (int notch = 0; notch < 3; ++notch) road::wheelNotch(true);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), False, CurrentTime);
    road::handled("the Control key released");
    const double zoom = workspace.metrics().zoom;
    require(zoom > 0.6, "Control and the wheel zoom the board in, to " + std::to_string(zoom));
    const double top = scroller.get_vadjustment()->get_value(),
                 left = scroller.get_hadjustment()->get_value();
    for (int notch = 0; notch < 2; ++notch) road::wheelNotch(false);
    for (int notch = 0; notch < 3; ++notch) road::sidewaysNotch(false);
    require(scroller.get_vadjustment()->get_value() > top && scroller.get_hadjustment()->get_value() > left,
            "the wheel alone scrolls the zoomed board down and along");
    require(workspace.metrics().zoom == zoom, "scrolling keeps the zoom");

    auto settled = [&] {
        if (workspace.zooming()) return false;
        for (const std::string& id : ids) {
            const CanvasNativeView* view = workspace.canvasView(id);
            if (!view || !view->sharp() || view->settling()) return false;
        }
        return true;
    };
    waitUntil(
        [&] {
            uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the main window");
            return settled();
        },
        "the board settles after zooming and scrolling");
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the main window");
    XSync(display, False);
    uicheck::writeWindowScreenshot(window, shots / "road-spaces-zoom-settled.png");

    int compared = 0;
    for (const std::string& id : ids) {
        CanvasNativeView& view = *workspace.canvasView(id);
        const std::optional<Gdk::Rectangle> part = shownPart(view, scroller, window);
        if (!part) continue;
        const std::string which = "the canvas " + std::to_string(compared + 1) + " at " +
                                  std::to_string(part->get_x()) + "," + std::to_string(part->get_y()) + " (" +
                                  std::to_string(part->get_width()) + " x " +
                                  std::to_string(part->get_height()) + ")";
        require(view.controller().zoom() == zoom, which + " is drawn at the board's zoom");
        cairo_surface_t* shown = shownPixels(window, *part);
        cairo_surface_t* fresh = freshPixels(view, window, *part);
        const Comparison comparison = compare(shown, fresh, marksOf(view, window, *part));
        test::writeScreenshotPng(shown,
                                 shots / ("road-spaces-zoom-shown-" + std::to_string(compared + 1) + ".png"));
        test::writeScreenshotPng(fresh,
                                 shots / ("road-spaces-zoom-fresh-" + std::to_string(compared + 1) + ".png"));
        cairo_surface_destroy(shown);
        cairo_surface_destroy(fresh);
        require(comparison.inkFresh > 100, which + " holds text to compare");
        require(comparison.inkShown > comparison.inkFresh / 2, which + " is not blank in the window");
        // A glyph's place rounds to a whole pixel, which may fall a pixel apart between a tile's
        // origin and the window's along one text edge; a scaled, shifted or stale picture
        // differs along every edge.
        require(comparison.differing * 500 <= comparison.compared,
                which + " shows its fresh drawing (" + std::to_string(comparison.differing) + " of " +
                    std::to_string(comparison.compared) + " pixels differ, by up to " +
                    std::to_string(comparison.largest) + ")");
        ++compared;
    }
    require(compared >= 2, "at least two canvases are compared");
    pass("after zooming and scrolling by the wheel the board shows every canvas sharp at its zoom");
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

// How many of the typeboard's canvases the board shows.
std::size_t shownCanvases(TypeBoardEditor& editor) {
    std::size_t shown = 0;
    for (const TypeDirection& canvas : editor.model().board().directions)
        if (CanvasNativeView* view = editor.workspace().canvasView(canvas.id); view && view->get_mapped())
            ++shown;
    return shown;
}

// The Spaces workspace's root view once it shows a board editor.
StudioView& studioWithEditor(AppDelegate& delegate, AppServices& services) {
    services.setWorkspace(WorkspaceMode::spaces);
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    return studio;
}

// Two blank canvases inserted from the Insert menu beside the first: the board shows the three.
// Once the program has ended it is started again on the same home (the walk
// "CanvasesShownAgain"), and the typeboard's board shows the three canvases again.
void canvasesAfterRestart(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    for (const std::size_t count : {std::size_t(2), std::size_t(3)}) {
        choose(editor.typeboardRow().insertMenu(), TypeBoardMenuTexts::blankCanvas);
        road::waitForStored(
            board.file, [&](const nlohmann::json& stored) { return storedCanvases(stored).size() == count; },
            "a blank canvas inserted from the Insert menu");
    }
    waitUntil([&] { return shownCanvases(editor) == 3; }, "the board shows the three canvases");
    pass("two canvases inserted show beside the first");
    road::afterQuit().push_back([shots] {
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        const pid_t child = fork();
        if (child == 0) {
            execl(program.c_str(), program.c_str(), shots.c_str(), "CanvasesShownAgain", nullptr);
            _exit(127);
        }
        int status = 0;
        require(child > 0 && waitpid(child, &status, 0) == child, "the program starts again");
        require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program started again passes its checks");
        pass("after a restart the board shows the canvases it showed");
    });
}

// The second start of canvasesAfterRestart().
void canvasesShownAgain(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    StudioView& studio = studioWithEditor(delegate, services);
    TypeBoardEditor& editor = *studio.editor();
    require(editor.model().board().directions.size() == 3, "the stored typeboard has three canvases");
    waitUntil([&] { return shownCanvases(editor) > 0; }, "the board shows a canvas");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-canvases-after-restart.png");
    const std::size_t shown = shownCanvases(editor);
    require(shown == 3, "after a restart the board shows the typeboard's three canvases (it shows " +
                            std::to_string(shown) + ")");
}

// Whether every line of the label's text starts at its start or after a space or a hyphen:
// the label breaks no word.
bool breaksNoWord(Gtk::Label& label) {
    PangoLayout* layout = gtk_label_get_layout(label.gobj());
    const char* text = pango_layout_get_text(layout);
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        const int start = static_cast<PangoLayoutLine*>(line->data)->start_index;
        if (start > 0 && text[start - 1] != ' ' && text[start - 1] != '-') return false;
    }
    return true;
}

// The lines the label shows, joined by " / ".
std::string shownLines(Gtk::Label& label) {
    PangoLayout* layout = gtk_label_get_layout(label.gobj());
    const std::string text = pango_layout_get_text(layout);
    std::string lines;
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        const auto* each = static_cast<PangoLayoutLine*>(line->data);
        lines += (lines.empty() ? "" : " / ") + text.substr(each->start_index, each->length);
    }
    return lines;
}

// The labels under the root, popovers included, whose whole text is the text.
void labelsReading(Gtk::Widget& root, const std::string& text, std::vector<Gtk::Label*>& found) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&root); label && label->get_text().raw() == text)
        found.push_back(label);
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        labelsReading(*child, text, found);
}

// Whether a label under the root holds the text.
bool labelContaining(Gtk::Widget& root, const std::string& text) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&root);
        label && label->get_text().raw().find(text) != std::string::npos)
        return true;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (labelContaining(*child, text)) return true;
    return false;
}

// Turns the mouse wheel (up and down, as a plain mouse's) over the scrolled window that holds
// the widget, a few notches at most, until the widget lies in its view from top to bottom.
void wheelTowards(Gtk::Widget& widget) {
    GtkWidget* scroller = gtk_widget_get_ancestor(widget.gobj(), GTK_TYPE_SCROLLED_WINDOW);
    for (int notch = 0; scroller && notch < 12; ++notch) {
        graphene_rect_t box;
        require(gtk_widget_compute_bounds(widget.gobj(), scroller, &box), "a widget's place in its scroller");
        if (box.origin.y >= 0 && box.origin.y + box.size.height <= gtk_widget_get_height(scroller)) break;
        road::moveTo(road::screenPoint(scroller));
        road::wheelNotch(box.origin.y < 0);
        uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(scroller)), "the scrolled window");
    }
}

// Whether the widget lies wholly inside the other, inside the view of the scrolled window that
// holds it, and on the screen.
bool liesIn(Gtk::Widget& widget, Gtk::Widget& in, const XWindowAttributes& screen) {
    auto inside = [&](GtkWidget* around) {
        graphene_rect_t box;
        return gtk_widget_compute_bounds(widget.gobj(), around, &box) && box.origin.x >= 0 &&
               box.origin.y >= 0 && box.origin.x + box.size.width <= gtk_widget_get_width(around) + 0.5 &&
               box.origin.y + box.size.height <= gtk_widget_get_height(around) + 0.5;
    };
    if (!inside(in.gobj())) return false;
    if (GtkWidget* scroller = gtk_widget_get_ancestor(widget.gobj(), GTK_TYPE_SCROLLED_WINDOW);
        scroller && !inside(scroller))
        return false;
    const auto [left, top] = road::screenPoint(widget.gobj(), 0, 0);
    const auto [right, bottom] =
        road::screenPoint(widget.gobj(), widget.get_width() - 1, widget.get_height() - 1);
    return left >= 0 && top >= 0 && right < screen.width && bottom < screen.height;
}

// A space "Perf 24" imported through the Import menu: its typeboard "Typeboard 1" of 24
// canvases, "Twenty-four" and "Microtypographical studies". The sidebar breaks no typeboard's
// name inside a word. Every canvas shown, each toolbar chip reads its canvas's name whole. The
// status line's "Imported …" goes once the next edit is made. The typography summary of the 24
// shows every canvas's box inside it and on the screen, scrolled to with the mouse wheel where
// needed. Board › Delete typeboard… names the typeboard and the undo step, and Ctrl+Z brings it
// back.
void boardOfManyCanvases(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    desktopFont();
    StudioStore& store = services.library()->studio();
    DesignSpace space = DesignSpace::make();
    space.name = "Perf 24";
    TypeBoard many = TypeBoard::make();
    many.name = "Typeboard 1";
    many.directions.clear();
    for (int n = 1; n <= 24; ++n)
        many.directions.push_back(TypeDirection::make("Canvas " + std::to_string(n)));
    TypeBoard second = TypeBoard::make(), third = TypeBoard::make();
    second.name = "Twenty-four";
    third.name = "Microtypographical studies";
    space.boards = {many, second, third};
    const std::filesystem::path folder = Locations::makeTemporaryFolder("road-many-canvases-");
    const std::filesystem::path file = folder / "perf-24.json";
    SpaceJsonTransfer::write(space, file);

    StudioView& studio = [&]() -> StudioView& {
        services.setWorkspace(WorkspaceMode::spaces);
        uicheck::settle();
        auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
        return *host.studioView();
    }();
    Gtk::MenuButton& import = studio.importMenu();
    waitUntil([&] { return import.get_mapped(); }, "the Import menu shows");
    road::click(GTK_WIDGET(import.gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(import.gobj()), "Space\u2026"));
    road::acceptChooser(file, "Import Space JSON");
    shownAlert("Imported \u201CPerf 24\u201D", "the import summary");
    road::key(XK_Escape);
    waitUntil(
        [&] {
            return studio.editor() && studio.editor()->get_mapped() &&
                   studio.editor()->model().board().directions.size() == 24;
        },
        "the imported typeboard of 24 canvases shows");
    TypeBoardEditor& editor = *studio.editor();
    require(studio.statusLine().get_visible() && studio.statusText().get_text().raw().starts_with("Imported"),
            "the status line says what was imported");

    for (const std::string name : {"Typeboard 1", "Twenty-four", "Microtypographical studies"}) {
        std::vector<Gtk::Label*> labels;
        labelsReading(studio.navigation(), name, labels);
        require(!labels.empty(), "the sidebar shows the typeboard " + name);
        for (Gtk::Label* label : labels)
            require(breaksNoWord(*label), "the sidebar breaks no word of \u201C" + name +
                                              "\u201D (it shows \u201C" + shownLines(*label) + "\u201D, " +
                                              std::to_string(label->get_width()) + " px wide)");
    }
    pass("the sidebar's typeboard names break at word boundaries only");

    Gtk::MenuButton& canvasesMenu = editor.toolbarRow().canvasesMenu();
    choose(canvasesMenu, "Show every canvas");
    waitUntil([&] { return editor.model().showingAllCanvases(); }, "every canvas is shown");
    uicheck::settle();
    Gtk::Window& window = *delegate.window();
    uicheck::writeWindowScreenshot(window, shots / "road-spaces-many-canvases.png");
    for (const TypeDirection& canvas : editor.model().board().directions) {
        Gtk::Button* chip = editor.toolbarRow().chip(canvas.id);
        require(chip != nullptr, "the toolbar has a chip for " + canvas.name);
        std::vector<Gtk::Label*> names;
        labelsReading(*chip, canvas.name, names);
        require(names.size() == 1, "the chip of " + canvas.name + " holds its name");
        require(!pango_layout_is_ellipsized(gtk_label_get_layout(names[0]->gobj())),
                "the chip of " + canvas.name + " reads its name whole, not cut to \u201C\u2026\u201D (" +
                    std::to_string(chip->get_width()) + " px wide)");
    }
    pass("every toolbar chip of 24 canvases reads its canvas's name");

    // The next edit: a size typed into the inspector.
    const road::StylePlace place = editedStyle(editor);
    road::typeOver(GTK_WIDGET(field(editor, "spaces-size").entry().gobj()), "44");
    road::key(XK_Return);
    road::waitForStored(
        store.url(), [&](const nlohmann::json& stored) { return holds(stored, place, "size", 44); },
        "44 typed into Size and Return");
    uicheck::settle();
    require(
        !studio.statusLine().get_visible() || !studio.statusText().get_text().raw().starts_with("Imported"),
        "after the next edit the status line no longer says \u201C" + studio.statusText().get_text().raw() +
            "\u201D");
    pass("the import's status line goes with the next edit");

    XWindowAttributes screen;
    XGetWindowAttributes(road::xdisplay(), DefaultRootWindow(road::xdisplay()), &screen);
    choose(editor.typeboardRow().exportMenu(), TypeBoardMenuTexts::typographySummary);
    waitUntil([&] { return editor.fontSummaryPopover() && editor.fontSummaryPopover()->get_mapped(); },
              "the typography summary opens");
    TypographySummaryPopover& summary = *editor.fontSummaryPopover();
    uicheck::waitForFrame(GTK_WIDGET(summary.gobj()), "the typography summary");
    road::writeScreenScreenshot(shots / "road-spaces-typography-summary-24.png");
    int box = 0;
    for (const TypeDirection& canvas : editor.model().board().directions) {
        ++box;
        std::vector<Gtk::Label*> labels;
        labelsReading(summary, canvas.name, labels);
        require(!labels.empty(), "the typography summary has a box for " + canvas.name);
        Gtk::Widget& check = *labels.front()->get_parent();
        wheelTowards(check);
        require(liesIn(check, summary, screen), "the typography summary shows the box of " + canvas.name +
                                                    " inside it, on the screen (box " + std::to_string(box) +
                                                    " of 24)");
    }
    pass("the typography summary shows the box of each of 24 canvases");
    road::key(XK_Escape);
    waitUntil([&] { return !summary.get_mapped(); }, "Escape closes the typography summary");

    const std::size_t boards = store.state().spaces.back().boards.size();
    choose(editor.typeboardRow().boardMenu(), TypeBoardMenuTexts::deleteTypeboard);
    const std::string title = "Delete \u201CTypeboard 1\u201D?";
    Gtk::Window* alert = nullptr;
    waitUntil(
        [&] {
            for (Gtk::Window* each : Gtk::Window::list_toplevels())
                if (each->get_visible() && each != &window && each->get_modal()) alert = each;
            return alert != nullptr;
        },
        "Board \u203A Delete typeboard\u2026 asks first");
    uicheck::focus(*alert, "the delete alert");
    uicheck::waitForFrame(GTK_WIDGET(alert->gobj()), "the delete alert");
    uicheck::writeWindowScreenshot(*alert, shots / "road-spaces-delete-typeboard-alert.png");
    std::vector<Gtk::Label*> named;
    labelsReading(*alert, title, named);
    require(!named.empty(), "the delete alert is titled \u201C" + title + "\u201D (it is \u201C" +
                                alert->get_title().raw() + "\u201D)");
    require(labelContaining(*alert, "Undo Delete Typeboard"),
            "the delete alert names the undo step, \u201CUndo Delete Typeboard\u201D");
    Gtk::Button* remove = uicheck::buttonLabelled(*alert, "Delete");
    require(remove != nullptr, "the delete alert has Delete");
    road::click(GTK_WIDGET(remove->gobj()));
    waitUntil([&] { return store.state().spaces.back().boards.size() == boards - 1; },
              "Delete removes the typeboard");
    require(store.undoManager().undoActionName() == "Delete Typeboard",
            "the undo step is \u201CDelete Typeboard\u201D (it is \u201C" +
                store.undoManager().undoActionName() + "\u201D)");
    uicheck::focus(window, "the main window");
    road::key(XK_z, road::control);
    waitUntil(
        [&] {
            const auto& kept = store.state().spaces.back().boards;
            return kept.size() == boards && std::any_of(kept.begin(), kept.end(), [](const TypeBoard& each) {
                       return each.name == "Typeboard 1" && each.directions.size() == 24;
                   });
        },
        "Ctrl+Z brings \u201CTypeboard 1\u201D back with its 24 canvases");
    pass("Board \u203A Delete typeboard\u2026 names the typeboard and its undo, which brings it back");
    std::filesystem::remove_all(folder);
}
}  // namespace

int main(int argc, char** argv) {
    return road::runWalk(
        argc, argv,
        {{"TypedInspectorNumbers",
          [](AppDelegate& delegate, AppServices& services, const auto& shots) {
              typedNumbers(delegate, services);
              uicheck::writeWindowScreenshot(*delegate.window(),
                                             shots / "road-spaces-typed-inspector-numbers.png");
          }},
         {"InlineTextVisible", [](AppDelegate& delegate, AppServices& services,
                                  const auto& shots) { inlineText(delegate, services, shots); }},
         {"LongNamesKeepWidth", [](AppDelegate& delegate, AppServices& services,
                                   const auto& shots) { longNames(delegate, services, shots); }},
         {"FieldsCommitWhenLeft", [](AppDelegate& delegate, AppServices& services,
                                     const auto&) { fieldsCommitWhenLeft(delegate, services); }},
         {"ImportsAndAlerts", [](AppDelegate& delegate, AppServices& services,
                                 const auto& shots) { importsAndAlerts(delegate, services, shots); }},
         {"KeyboardReachesControls", [](AppDelegate& delegate, AppServices& services,
                                        const auto&) { keyboardReachesControls(delegate, services); }},
         {"KeysAfterImportReturn",
          [](AppDelegate& delegate, AppServices& services, const auto&) {
              keysAfterImport(delegate, services, SummaryClose::returnKey);
          }},
         {"KeysAfterImportEscape",
          [](AppDelegate& delegate, AppServices& services, const auto&) {
              keysAfterImport(delegate, services, SummaryClose::escape);
          }},
         {"KeysAfterImportClick",
          [](AppDelegate& delegate, AppServices& services, const auto&) {
              keysAfterImport(delegate, services, SummaryClose::returnThenBoard);
          }},
         {"FontSearchFamilyAndStyle", [](AppDelegate& delegate, AppServices& services,
                                         const auto&) { fontSearchFamilyAndStyle(delegate, services); }},
         {"CanvasMovesByTitle",
          [](AppDelegate& delegate, AppServices& services, const auto&) { moveByTitle(delegate, services); }},
         {"QuitWithInlineEditor", [](AppDelegate& delegate, AppServices& services,
                                     const auto&) { quitWhileEditing(delegate, services); }},
         {"FitWidthOfShownCanvases",
          [](AppDelegate& delegate, AppServices& services, const auto& shots) {
              fitWidthOfShownCanvases(delegate, services, shots);
          }},
         {"FocusShowsCanvas", [](AppDelegate& delegate, AppServices& services,
                                 const auto& shots) { focusShowsCanvas(delegate, services, shots); }},
         {"ArrangementAndBoardFields",
          [](AppDelegate& delegate, AppServices& services, const auto& shots) {
              arrangementAndBoardFields(delegate, services, shots);
          }},
         {"MenusFollowTheBoard", [](AppDelegate& delegate, AppServices& services,
                                    const auto& shots) { menusFollowTheBoard(delegate, services, shots); }},
         {"CollectionFromProject",
          [](AppDelegate& delegate, AppServices& services, const auto& shots) {
              collectionFromProject(delegate, services, shots);
          }},
         {"CanvasesAfterRestart", [](AppDelegate& delegate, AppServices& services,
                                     const auto& shots) { canvasesAfterRestart(delegate, services, shots); }},
         {"CanvasesShownAgain", [](AppDelegate& delegate, AppServices& services,
                                   const auto& shots) { canvasesShownAgain(delegate, services, shots); }},
         {"BoardOfManyCanvases", [](AppDelegate& delegate, AppServices& services,
                                    const auto& shots) { boardOfManyCanvases(delegate, services, shots); }},
         {"ZoomSettlesSharp", [](AppDelegate& delegate, AppServices& services,
                                 const auto& shots) { zoomSettlesSharp(delegate, services, shots); }},
         {"NewSpaceFirstCanvas", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
              newSpaceFirstCanvas(delegate, services);
              uicheck::writeWindowScreenshot(*delegate.window(),
                                             shots / "road-spaces-new-space-first-canvas.png");
          }}});
}
