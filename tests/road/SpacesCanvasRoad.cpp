// Canvases on the board walked with real input: the body text edited in place and committed,
// the program quit with its editor open, a canvas dragged by its title, a new space's first
// canvas, and canvases inserted and shown again after a restart.
#include "road/SpacesRoadSupport.hpp"

using namespace glyphmere;
using namespace glyphmere::road::spaces;

namespace {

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

}  // namespace

const road::WalkSet canvasWalks{
    {{"InlineTextVisible", [](AppDelegate& delegate, AppServices& services,
                              const auto& shots) { inlineText(delegate, services, shots); }},
     {"CanvasMovesByTitle",
      [](AppDelegate& delegate, AppServices& services, const auto&) { moveByTitle(delegate, services); }},
     {"QuitWithInlineEditor", [](AppDelegate& delegate, AppServices& services,
                                 const auto&) { quitWhileEditing(delegate, services); }},
     {"NewSpaceFirstCanvas",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          newSpaceFirstCanvas(delegate, services);
          uicheck::writeWindowScreenshot(*delegate.window(),
                                         shots / "road-spaces-new-space-first-canvas.png");
      }},
     {"CanvasesAfterRestart", [](AppDelegate& delegate, AppServices& services,
                                 const auto& shots) { canvasesAfterRestart(delegate, services, shots); }},
     {"CanvasesShownAgain", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          canvasesShownAgain(delegate, services, shots);
      }}}};
