// Two typeboards of one space switched with clicks on their rows in the sidebar: what the board
// editor shows and what spaces.json holds belong to the typeboard shown. A size typed on one and
// left without Return (in the docked inspector and in the floating one), a selection, an inline
// text edit left open, a value committed on the next, and undo after the switch each stay with
// their own typeboard; a new typeboard shows with the space menu counting it.
#include "road/SpacesRoadSupport.hpp"
#include "spaces/editor/StudioShownCanvases.hpp"
#include "spaces/views/CanvasFrameOverlay.hpp"

using namespace glyphmere;
using namespace glyphmere::road::spaces;

namespace {

// The typeboard of that id as stored, or null.
const nlohmann::json* storedBoard(const nlohmann::json& stored, const std::string& id) {
    if (!stored.is_object() || !stored.contains("spaces")) return nullptr;
    for (const auto& space : stored["spaces"])
        if (space.is_object() && space.contains("boards"))
            if (const nlohmann::json* board = road::withId(space["boards"], id)) return board;
    return nullptr;
}

// The first text on the canvas in a role other than the one given.
const CanvasElement& textNotIn(CanvasNativeView& canvas, TypeRole role) {
    for (const CanvasElement& element : canvas.plan().elements)
        if (element.text && element.textID && element.role && *element.role != role) return element;
    uicheck::fail(std::string("the canvas has a text in a role other than ") + rawName(role));
}

struct Switcher {
    StudioView& studio;
    std::filesystem::path file;

    TypeBoardEditor& editor() const { return *studio.editor(); }
    CanvasNativeView& canvas() const {
        auto* canvas = dynamic_cast<CanvasNativeView*>(named(editor(), "spaces-canvas"));
        require(canvas != nullptr, "the board shows a canvas");
        return *canvas;
    }
    // A click on the typeboard's row in the sidebar, until its board editor
    // shows.
    TypeBoardEditor& show(const std::string& name, const std::string& id) const {
        GtkWidget* row = road::shownLabel(GTK_WIDGET(studio.navigationRows().gobj()), name);
        require(row != nullptr, "the sidebar shows the row of " + name);
        road::click(row);
        waitUntil(
            [&] {
                return studio.editor() && studio.editor()->model().board().id == id &&
                       studio.editor()->get_mapped() && canvas().get_mapped();
            },
            "a click on the row of " + name + " shows its board");
        uicheck::settle();
        return editor();
    }
    double shownSize() const { return std::stod(field(editor(), "spaces-size").entry().get_text().raw()); }
};

void switchedBoardsKeepTheirOwn(AppDelegate& delegate, AppServices& services,
                                const std::filesystem::path& shots) {
    StudioStore& store = services.library()->studio();
    Switcher boards{openSpaces(delegate, services), store.url()};
    const std::string alpha = store.state().spaces[0].boards[0].id;
    const std::string beta = store.state().spaces[0].boards[1].id;
    require(boards.editor().model().board().id == alpha, "Alpha shows first");

    // A size typed on Alpha, left by a click on Beta's row without Return: Alpha
    // holds it.
    const road::StylePlace alphaFirst = editedStyle(boards.editor());
    road::typeOver(GTK_WIDGET(field(boards.editor(), "spaces-size").entry().gobj()), "61");
    TypeBoardEditor* shown = &boards.show("Beta", beta);
    const road::StylePlace betaFirst = editedStyle(*shown);
    const TypeRole betaRole = shown->model().role();
    road::waitForStored(
        boards.file, [&](const nlohmann::json& json) { return holds(json, alphaFirst, "size", 61); },
        "61 typed into Alpha's Size, then a click on Beta's row");
    require(!holds(road::storedJson(boards.file), betaFirst, "size", 61), "Beta holds no size of 61");
    require(shown->model().style().size != 61 && boards.shownSize() == shown->model().style().size,
            "Beta's Size shows Beta's size (it shows " + std::to_string(boards.shownSize()) + ")");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-switched-to-beta.png");
    pass(
        "a size typed on one typeboard and left by a click on another's row is "
        "stored on the first");

    // A text selected on Alpha is not selected on Beta.
    shown = &boards.show("Alpha", alpha);
    road::clickSequenceEnded();
    const CanvasElement heading = textNotIn(boards.canvas(), betaRole);
    {
        const CanvasRect bounds = boards.canvas().plan().textBounds(heading);
        const double zoom = boards.canvas().controller().zoom();
        road::click(GTK_WIDGET(boards.canvas().gobj()), (bounds.x + std::min(bounds.width / 2, 30.0)) * zoom,
                    (bounds.y + bounds.height / 2) * zoom);
    }
    waitUntil([&] { return shown->model().selectedTextID() == heading.textID; },
              "a click on Alpha's heading selects it");
    shown = &boards.show("Beta", beta);
    require(shown->model().selectedTextID() != heading.textID && shown->model().role() == betaRole,
            "Beta shows its own selection, not Alpha's heading");
    require(boards.canvas().controller().state().selectedTextID != heading.textID,
            "Beta's canvas marks no text of Alpha");
    pass("a selection stays with its typeboard");

    shown = &boards.show("Alpha", alpha);
    // The body text edited inline on Alpha, left open by a click on Beta's row:
    // the text goes to Alpha, and Beta shows no editor.
    CanvasInlineTextView& inline_ = editBodyText(boards.canvas());
    const std::string typed = inline_.text() + " on Alpha";
    road::key(XK_End, road::control);
    road::type(" on Alpha");
    require(inline_.text() == typed, "the inline editor holds the typed text");
    shown = &boards.show("Beta", beta);
    require(boards.canvas().inlineEditor() == nullptr, "Beta's canvas shows no inline editor");
    road::waitForStored(
        boards.file,
        [&](const nlohmann::json& json) {
            const nlohmann::json* board = storedBoard(json, alpha);
            return board && holdsText(*board, typed);
        },
        "text typed inline on Alpha, then a click on Beta's row");
    const nlohmann::json* betaStored = storedBoard(road::storedJson(boards.file), beta);
    require(betaStored && !holdsText(*betaStored, typed), "Beta holds no text typed on Alpha");
    pass("an inline edit left open by a switch is stored on its own typeboard");

    // A size committed on Beta goes to Beta.
    road::typeOver(GTK_WIDGET(field(*shown, "spaces-size").entry().gobj()), "63");
    road::key(XK_Return);
    road::waitForStored(
        boards.file, [&](const nlohmann::json& json) { return holds(json, betaFirst, "size", 63); },
        "63 typed into Beta's Size, then Return");
    require(!holds(road::storedJson(boards.file), alphaFirst, "size", 63), "Alpha holds no size of 63");
    pass("a size committed on the typeboard shown is stored on it");

    // On Alpha, 62 committed in the Size shown; on Beta, Control+Z takes it back,
    // showing Alpha again, and leaves Beta at 63.
    shown = &boards.show("Alpha", alpha);
    const road::StylePlace alphaShown = editedStyle(*shown);
    const double shownBefore = boards.shownSize();
    require(shownBefore != 62, "Alpha's Size does not show 62 yet");
    road::typeOver(GTK_WIDGET(field(*shown, "spaces-size").entry().gobj()), "62");
    road::key(XK_Return);
    road::waitForStored(
        boards.file, [&](const nlohmann::json& json) { return holds(json, alphaShown, "size", 62); },
        "62 typed into Alpha's Size, then Return");
    boards.show("Beta", beta);
    road::key(XK_z, road::control);
    road::waitForStored(
        boards.file, [&](const nlohmann::json& json) { return holds(json, alphaShown, "size", shownBefore); },
        "Control+Z on Beta after 62 was committed on Alpha");
    waitUntil(
        [&] {
            return boards.editor().model().board().id == alpha && boards.editor().get_mapped() &&
                   boards.shownSize() == shownBefore;
        },
        "the undo shows Alpha with its Size from before 62");
    const nlohmann::json afterUndo = road::storedJson(boards.file);
    require(holds(afterUndo, betaFirst, "size", 63) && holds(afterUndo, alphaFirst, "size", 61),
            "Beta keeps its size of 63 and Alpha its 61");
    boards.show("Beta", beta);
    require(boards.shownSize() == 63,
            "Beta's Size shows 63 after the undo (it shows " + std::to_string(boards.shownSize()) + ")");
    pass("undo after a switch takes back the last edit on its own typeboard");

    // On Beta, the inspector floated in a window of its own from the layout menu; a size typed
    // there and left without Return by a click on Alpha's row: Beta holds it.
    road::chooseMenuItem(GTK_WIDGET(named(boards.editor(), "spaces-inspector-layout")->gobj()),
                         "Float inspector");
    StudioFloatingInspector& floating = boards.editor().floatingInspector();
    waitUntil([&] { return floating.isVisible() && floating.panel()->get_mapped(); },
              "the inspector floats in a window of its own");
    uicheck::settle();
    Gtk::Window& panel = *floating.panel();
    auto* floatingSize = dynamic_cast<StudioTypeNumberControl*>(named(panel, "spaces-size"));
    require(floatingSize != nullptr, "the floating inspector shows Size");
    road::typeOver(GTK_WIDGET(floatingSize->entry().gobj()), "64");
    // The window of the sidebar comes over the panel, the keyboard staying in the panel.
    road::raiseWindowOf(GTK_WIDGET(boards.studio.navigationRows().gobj()));
    boards.show("Alpha", alpha);
    road::waitForStored(
        boards.file, [&](const nlohmann::json& json) { return holds(json, betaFirst, "size", 64); },
        "64 typed into the floating inspector's Size on Beta, then a click on Alpha's row");
    require(!holds(road::storedJson(boards.file), alphaShown, "size", 64), "Alpha holds no size of 64");
    require(boards.shownSize() == shownBefore,
            "Alpha's Size shows Alpha's size (it shows " + std::to_string(boards.shownSize()) + ")");
    pass("a size typed into the floating inspector and left by a switch is stored on its typeboard");
    // The panel closed with the switch; the window clicked into has the keyboard.
    road::keyboardTo(GTK_WIDGET(boards.editor().gobj()));

    // Control+K shows a new typeboard, which the space menu counts.
    road::key(XK_k, road::control);
    waitUntil(
        [&] {
            const std::string shownID = boards.editor().model().board().id;
            return store.state().spaces[0].boards.size() == 3 && shownID != alpha && shownID != beta &&
                   boards.editor().get_mapped();
        },
        "Control+K shows a new typeboard");
    uicheck::settle();
    auto* spaceMenu = dynamic_cast<Gtk::MenuButton*>(named(boards.editor(), "spaces-space-menu"));
    require(spaceMenu != nullptr, "the typeboard row shows the space menu");
    road::click(GTK_WIDGET(spaceMenu->gobj()));
    road::shownMenuItem(GTK_WIDGET(spaceMenu->gobj()),
                        "Developer handoff for this space (3 typeboards)\u2026");
    road::key(XK_Escape);
    pass("the space menu follows the typeboards after a new one");

    // Another new typeboard, alike but for its ids and name: the inspector keeps the fields
    // it built, and a size typed there goes to the typeboard shown.
    const road::StylePlace third = editedStyle(boards.editor());
    const double thirdSize = boards.editor().model().style().size;
    StudioTypeNumberControl* thirdField = &field(boards.editor(), "spaces-size");
    road::key(XK_k, road::control);
    waitUntil(
        [&] {
            return store.state().spaces[0].boards.size() == 4 &&
                   boards.editor().model().board().id != third.board && boards.editor().get_mapped();
        },
        "a second Control+K shows another new typeboard");
    uicheck::settle();
    const road::StylePlace fourth = editedStyle(boards.editor());
    require(&field(boards.editor(), "spaces-size") == thirdField,
            "the inspector keeps its Size field for a typeboard alike but for its ids");
    require(boards.shownSize() == boards.editor().model().style().size,
            "the kept Size shows the new typeboard's size");
    road::typeOver(GTK_WIDGET(thirdField->entry().gobj()), "66");
    road::key(XK_Return);
    road::waitForStored(
        boards.file, [&](const nlohmann::json& json) { return holds(json, fourth, "size", 66); },
        "66 typed into the kept Size of the fourth typeboard, then Return");
    require(holds(road::storedJson(boards.file), third, "size", thirdSize),
            "the third typeboard keeps its size");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-kept-inspector.png");
    pass("the fields kept for a new typeboard alike the last edit the typeboard shown");
}

// The canvas of that id in the typeboard of that id as stored, or null.
const nlohmann::json* storedCanvas(const nlohmann::json& stored, const std::string& board,
                                   const std::string& id) {
    const nlohmann::json* found = storedBoard(stored, board);
    return found && found->contains("directions") ? road::withId((*found)["directions"], id) : nullptr;
}

// Two new typeboards made with Control+K, the second from the same template as the first, so the
// same but for its ids and name: the board may keep its canvases' views for it. Edits made through
// them with the pointer (a click on the canvas's name, drags of its title and of its frame, its
// hide button) reach the typeboard shown, and the one shown before stays as it was.
void keptBoardEditsTheNewTypeboard(AppDelegate& delegate, AppServices& services,
                                   const std::filesystem::path& shots) {
    StudioStore& store = services.library()->studio();
    StudioView& studio = openSpaces(delegate, services);
    const auto newTypeboard = [&](std::size_t count) {
        road::key(XK_k, road::control);
        waitUntil(
            [&] {
                const auto& boards = store.state().spaces[0].boards;
                if (boards.size() != count || !studio.editor() || !studio.editor()->get_mapped())
                    return false;
                const TypeBoard& shown = studio.editor()->model().board();
                CanvasNativeView* view = shown.id == boards.back().id && !shown.directions.empty()
                                             ? studio.editor()->workspace().canvasView(shown.directions[0].id)
                                             : nullptr;
                return view && view->get_mapped();
            },
            "Control+K shows new typeboard " + std::to_string(count));
        uicheck::settle();
        return studio.editor();
    };
    TypeBoardEditor* editor = newTypeboard(2);
    const std::string space = store.state().spaces[0].id;
    const std::string old = editor->model().board().id;
    const std::string oldCanvas = editor->model().board().directions[0].id;
    const CanvasWorkspaceView* oldWorkspace = &editor->workspace();
    const Gtk::Button* oldTitle = editor->workspace().nameButton(oldCanvas);
    editor = newTypeboard(3);
    const std::string fresh = editor->model().board().id;
    const std::string canvas = editor->model().board().directions[0].id;
    CanvasWorkspaceView& workspace = editor->workspace();
    const bool kept = &workspace == oldWorkspace && workspace.nameButton(canvas) == oldTitle;
    road::waitForStored(
        store.url(), [&](const nlohmann::json& json) { return storedCanvas(json, fresh, canvas) != nullptr; },
        "the third typeboard");
    const nlohmann::json oldStored = *storedBoard(road::storedJson(store.url()), old);
    const std::optional<std::set<std::string>> oldShown =
        StudioShownCanvases::kept(*store.board(space, old), editor->model().defaults());
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-kept-board.png");

    // A click on the canvas's name makes it the typeboard's selected canvas, its frame active.
    Gtk::Button* title = workspace.nameButton(canvas);
    require(title != nullptr, "the new typeboard's canvas shows its name");
    road::click(GTK_WIDGET(title->gobj()));
    road::waitForStored(
        store.url(),
        [&](const nlohmann::json& json) {
            const nlohmann::json* board = storedBoard(json, fresh);
            return board && board->value("selectedDirection", "") == canvas;
        },
        "a click on the new typeboard's canvas name selecting it");
    waitUntil([&] { return workspace.frameOverlay(canvas) && workspace.frameOverlay(canvas)->active(); },
              "the selected canvas's frame shows its handles");
    pass(std::string("a click on the canvas name selects the new typeboard's canvas (its board ") +
         (kept ? "kept from the typeboard before)" : "made anew)"));

    // Its title dragged 80 points right and 60 down moves it on the board and in the file.
    Gtk::Widget& board = workspace.board();
    const double titleX = boundsIn(*title, board).origin.x;
    const double w = title->get_width(), h = title->get_height();
    road::drag(GTK_WIDGET(title->gobj()), w / 2, h / 2, w / 2 + 80, h / 2 + 60);
    road::waitForStored(
        store.url(),
        [&](const nlohmann::json& json) {
            const nlohmann::json* stored = storedCanvas(json, fresh, canvas);
            return stored && stored->contains("boardPosition");
        },
        "the new typeboard's canvas dragged by its title");
    waitUntil([&] { return boundsIn(*workspace.nameButton(canvas), board).origin.x > titleX + 40; },
              "the dragged canvas shows further right on the board");
    pass("a drag of the canvas's title moves the new typeboard's canvas");

    // Its frame's left strip (the frame's handles go through the same handlers) dragged 40
    // points right and 30 down moves it again.
    const CanvasBoardPosition moved = *editor->model().board().directions[0].boardPosition;
    CanvasFrameOverlay::Hit& strip = workspace.frameOverlay(canvas)->strip(CanvasFrameEdge::left);
    require(strip.get_mapped(), "the frame shows its left strip");
    const double sw = strip.get_width(), sh = std::min(strip.get_height(), 300);
    road::drag(GTK_WIDGET(strip.gobj()), sw / 2, sh / 2, sw / 2 + 40, sh / 2 + 30);
    road::waitForStored(
        store.url(),
        [&](const nlohmann::json& json) {
            const nlohmann::json* stored = storedCanvas(json, fresh, canvas);
            return stored && stored->contains("boardPosition") &&
                   stored->at("boardPosition").value("x", 0.0) > moved.x + 20;
        },
        "the new typeboard's canvas dragged by its frame");
    pass("a drag of the canvas's frame moves the new typeboard's canvas");

    // A second canvas inserted and made current; the first one's hide button hides it.
    road::spaces::choose(editor->typeboardRow().insertMenu(), TypeBoardMenuTexts::blankCanvas);
    road::waitForStored(
        store.url(),
        [&](const nlohmann::json& json) {
            const nlohmann::json* stored = storedBoard(json, fresh);
            return stored && stored->value("directions", nlohmann::json::array()).size() == 2;
        },
        "a blank canvas inserted into the new typeboard");
    waitUntil([&] { return workspace.hideButton(canvas) && workspace.hideButton(canvas)->get_mapped(); },
              "the first canvas shows its hide button once the second is current");
    uicheck::settle();
    road::click(GTK_WIDGET(workspace.hideButton(canvas)->gobj()));
    waitUntil(
        [&] { return !editor->model().shownCanvasIDs.contains(canvas) && !workspace.canvasView(canvas); },
        "a click on the first canvas's hide button hides it from the board");
    const std::optional<std::set<std::string>> shown =
        StudioShownCanvases::kept(*store.board(space, fresh), editor->model().defaults());
    require(shown && !shown->contains(canvas),
            "the settings keep the first canvas hidden on the new typeboard");
    pass("a click on the canvas's hide button hides the new typeboard's canvas");

    const nlohmann::json now = road::storedJson(store.url());
    require(storedBoard(now, old) && *storedBoard(now, old) == oldStored,
            "the typeboard shown before is stored as it was");
    require(StudioShownCanvases::kept(*store.board(space, old), editor->model().defaults()) == oldShown,
            "the typeboard shown before keeps the canvases it showed");
    pass("the typeboard shown before stays as it was");
}

}  // namespace

const road::WalkSet keptBoardWalks{
    {{"KeptBoardEditsTheNewTypeboard",
      [](AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
          keptBoardEditsTheNewTypeboard(delegate, services, shots);
      }}},
    [] { storeSpace({"Alpha"}, 0); }};

const road::WalkSet switchWalks{
    {{"SwitchedBoardsKeepTheirOwn",
      [](AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
          switchedBoardsKeepTheirOwn(delegate, services, shots);
      }}},
    [] {
        storeSpace({"Alpha", "Beta"}, 0);
    }};
