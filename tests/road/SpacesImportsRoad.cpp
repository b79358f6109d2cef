// Spaces imported through the Import menu and its file chooser: long names that keep the window's
// width, the summary and confirmation alerts closed by keys, the keys that reach the main window
// afterwards, and a board of many canvases.
#include "road/SpacesRoadSupport.hpp"

using namespace glyphmere;
using namespace glyphmere::road::spaces;

namespace {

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

const road::WalkSet importsWalks{
    {{"LongNamesKeepWidth", [](AppDelegate& delegate, AppServices& services,
                               const auto& shots) { longNames(delegate, services, shots); }},
     {"ImportsAndAlerts", [](AppDelegate& delegate, AppServices& services,
                             const auto& shots) { importsAndAlerts(delegate, services, shots); }},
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
     {"BoardOfManyCanvases", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          boardOfManyCanvases(delegate, services, shots);
      }}}};
