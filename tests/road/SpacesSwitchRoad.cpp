// Two typeboards of one space switched with clicks on their rows in the sidebar: what the board
// editor shows and what spaces.json holds belong to the typeboard shown. A size typed on one and
// left without Return (in the docked inspector and in the floating one), a selection, an inline
// text edit left open, a value committed on the next, and undo after the switch each stay with
// their own typeboard; a new typeboard shows with the space menu counting it.
#include "road/SpacesRoadSupport.hpp"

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
    waitUntil([&] { return !store.loading(); }, "the Spaces document read");
    services.setWorkspace(WorkspaceMode::spaces);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    Switcher boards{*host.studioView(), store.url()};
    waitUntil([&] { return boards.studio.editor() && boards.studio.editor()->get_mapped(); },
              "the board editor shows");
    uicheck::settle();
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

}  // namespace

const road::WalkSet switchWalks{
    {{"SwitchedBoardsKeepTheirOwn",
      [](AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
          switchedBoardsKeepTheirOwn(delegate, services, shots);
      }}},
    [] {
        storeSpace({"Alpha", "Beta"}, 0);
    }};
