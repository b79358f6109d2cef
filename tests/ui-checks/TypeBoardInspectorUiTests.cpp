// The board editor's inspector pane under Xvfb, over a real editor model and Spaces store in a
// temporary folder: a website and an imported canvas on both tabs, a colour typed into "Text
// color", a size typed into a number field bound to the edited style, the canvas name saved
// on Return, the scope popover, and a role chip's drag dropped on a canvas view wired to
// addRole. Writes screenshots to test/screenshots. Prints "PASS: " lines; exits non-zero on
// the first failed requirement.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Locations.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/TypeBoardEditorInspector.hpp"
#include "support/SpacesFixtures.hpp"

#include "UiBoardEditor.hpp"
#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiEditorLibrary.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace TypeBoardInspectorUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// The first widget of the tree under root whose name is name.
using uicheck::named;

// Whether a label with the text is in the tree (mapped or not).
bool hasLabel(Gtk::Widget& root, const std::string& text) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&root); label && std::string(label->get_text()) == text)
        return true;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (hasLabel(*child, text)) return true;
    return false;
}

// Opens a collapsed group with a click on its title.
void expand(Gtk::Expander& group) {
    road::setExpanded(GTK_WIDGET(group.gobj()), true);
}

template <class W>
W& find(Gtk::Widget& root, const std::string& name) {
    W* widget = dynamic_cast<W*>(named(root, name));
    require(widget != nullptr, "the pane holds " + name);
    return *widget;
}

void run(const std::filesystem::path& shots) {
    std::filesystem::create_directories(shots);
    const std::filesystem::path folder = Locations::makeTemporaryFolder("inspector-ui-");

    TypeBoard board = TypeBoard::make();
    board.name = "Brand";
    board.directions.front().name = "Direction A";  // a legacy name, shown as "Canvas 1"
    TypeDirection imported = test::fullImportedCanvas();
    imported.importWarnings = std::vector<std::string>{"A font was substituted.", "Effects were dropped.",
                                                       "A gradient became a solid fill."};
    board.directions.push_back(imported);
    board.selectedDirection = board.directions.front().id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    space.boards = {board};
    auto store = std::make_unique<StudioStore>(folder / "Quillnest" / "spaces.json", std::nullopt);
    store->undoManager().setGroupsByEvent(false);
    const std::string spaceID = space.id;
    {
        StudioState state;
        state.spaces = {space};
        store->setState(state);
        require(store->save(), "the store saves its document");
    }
    uicheck::EditorLibrary library;
    library.store = store.get();
    auto storedBoard = [&] { return uicheck::storedBoard(*store, board); };
    bool focus = false, collapsed = false;
    TypeBoardEditorModel editor(
        library, storedBoard(), "Work", [&] { return std::vector<TypeBoard>{storedBoard()}; },
        {[&] { return focus; }, [&](bool v) { focus = v; }},
        {[&] { return collapsed; }, [&](bool v) { collapsed = v; }},
        [&](const TypeBoard& edited, const std::string& action) {
            store->update(spaceID, edited, action);
            return storedBoard();
        },
        [] {});
    StudioEditorSession& session = editor.editorSession();

    // The pane, a size field bound to the edited style, and a canvas view wired to addRole.
    Gtk::Window window;
    window.set_title("Spaces Inspector");
    window.set_default_size(1180, 920);
    Gtk::Box body(Gtk::Orientation::HORIZONTAL, 0);
    Gtk::Box side(Gtk::Orientation::VERTICAL, 0);
    side.set_size_request(320, -1);
    auto* inspector = Gtk::make_managed<TypeBoardEditorInspector>(editor);
    auto* size = Gtk::make_managed<StudioTypeNumberControl>(
        StudioTypeNumber("Size", "textformat.size", editor.styleBinding(&TypeStyle::size), 8, 160, "px", 1,
                         {12, 16, 24, 200}));
    size->set_margin(14);
    inspector->set_hexpand(false);
    side.set_hexpand(false);
    sigc::connection sizeFollows = session.signalDidChange().connect([size] { size->refresh(); });
    side.append(*size);
    side.append(*inspector);
    body.append(side);
    Gtk::ScrolledWindow canvasScroller;
    canvasScroller.set_hexpand(true);
    auto* canvas = Gtk::make_managed<CanvasNativeView>();
    canvasScroller.set_child(*canvas);
    body.append(canvasScroller);
    window.set_child(body);
    auto showCanvas = [&] {
        CanvasPreview preview;
        preview.plan = CanvasPlanCache::plan(editor.direction());
        preview.zoom = 0.6;
        preview.directionID = editor.direction().id;
        preview.selectedSection = editor.selectedSection();
        preview.onAddRole = [&](TypeRole role, const std::optional<std::string>& target, bool before) {
            editor.addRole(role, target, before);
        };
        canvas->update(std::move(preview));
    };
    showCanvas();
    uicheck::focus(window, "the inspector window");
    settle();

    // The website canvas on the typography tab.
    Gtk::Entry& name = inspector->canvasNameField();
    require(std::string(name.get_text()) == "Canvas 1", "a legacy canvas name shows as its position");
    require(named(*inspector, "spaces-inspector-text-color") != nullptr,
            "the typography tab has \"Text color\"");
    require(named(*inspector, "spaces-inspector-group-Canvas") != nullptr &&
                named(*inspector, "spaces-inspector-group-Object") == nullptr,
            "the typography tab shows the Canvas group only");
    require(named(*inspector, "spaces-import-notes") == nullptr, "a canvas without import notes shows none");
    auto& roles = find<Gtk::Expander>(*inspector, "spaces-inspector-group-Add text roles");
    require(!roles.get_expanded(), "groups start collapsed");
    expand(roles);
    Gtk::Button* display = inspector->chip("Display");
    require(display && inspector->chip("Monospace"), "a chip per role");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-website-typography.png");
    pass("the website canvas shows the typography tab with the role chips");

    // A colour typed into "Text color" is stored as six digits under "Change Text Color".
    auto& color = find<StudioHexColorPicker>(*inspector, "spaces-inspector-text-color");
    road::enter(GTK_WIDGET(color.entry().gobj()), "#zz");
    require(color.errorLine().get_visible(), "an invalid colour shows the error line");
    road::key(XK_a, road::control);
    road::type("#");
    require(!color.errorLine().get_visible(), "the next keystroke hides the error line");
    road::type("abc");
    road::key(XK_Return);
    require(storedBoard().directions[0].ink == "AABBCC", "a typed colour is stored as AABBCC");
    require(store->undoManager().undoActionName() == "Change Text Color", "as \"Change Text Color\"");
    waitUntil([&] { return named(*inspector, "spaces-inspector-text-color") != &color; },
              "the pane rebuilt after the colour change");
    require(std::string(
                find<StudioHexColorPicker>(*inspector, "spaces-inspector-text-color").entry().get_text()) ==
                "#AABBCC",
            "the field shows #AABBCC");
    pass("a typed colour is stored and shown");

    // A size typed past the range is clamped and stored; the stepper steps from it.
    road::enter(GTK_WIDGET(size->entry().gobj()), "200");
    require(editor.style().size == 160 && std::string(size->entry().get_text()) == "160",
            "200 is stored and shown as 160");
    require(store->undoManager().undoActionName() == "Change Size", "as \"Change Size\"");
    road::enter(GTK_WIDGET(size->entry().gobj()), "letters");
    require(std::string(size->entry().get_text()) == "160", "letters restore the value");
    road::key(XK_Down);
    require(editor.style().size == 159, "Down steps the size");
    require(size->menuItems().size() == 3 && std::string(size->menuItems()[0]->get_label()) == "12 px",
            "the size menu offers the presets inside the range");
    require(size->menu().get_sensitive(), "a menu with presets is enabled");
    pass("a typed size is clamped and stored");

    // The canvas name is saved once it is committed.
    road::scrollIntoView(GTK_WIDGET(name.gobj()));
    road::typeOver(GTK_WIDGET(name.gobj()), "Hero");
    require(storedBoard().directions[0].name != "Hero", "the canvas name is not stored while typed");
    road::key(XK_Return);
    require(storedBoard().directions[0].name == "Hero", "the canvas name is stored on Return");
    require(store->undoManager().undoActionName() == "Rename Canvas", "as \"Rename Canvas\"");
    pass("the canvas name saves on Return as one rename");

    // The scope popover.
    Gtk::MenuButton* info = inspector->scopeButton();
    require(info != nullptr, "the header has the scope button");
    road::clickButton(GTK_WIDGET(info->gobj()), "the scope button");
    waitUntil([&] { return inspector->scopePopover() && inspector->scopePopover()->get_mapped(); },
              "the scope popover mapping");
    require(std::string(inspector->scopePopover()->get_name()) == "spaces-editing-scope",
            "the popover is spaces-editing-scope");
    require(editor.showEditingScope, "the popover sets showEditingScope");
    require(hasLabel(*inspector->scopePopover(), editor.editingScopeLabel()), "the popover says the scope");
    settle();
    uicheck::writeWidgetScreenshot(*inspector->scopePopover(), shots / "spaces-inspector-editing-scope.png");
    // A rebuild while it is open (the role changed elsewhere) shows the new pane's popover,
    // with the new scope.
    Gtk::Popover* before = inspector->scopePopover();
    session.setRole(TypeRole::caption);
    waitUntil([&] { return inspector->scopePopover() != before && inspector->scopePopover()->get_mapped(); },
              "the popover shown again after a rebuild");
    require(editor.showEditingScope && hasLabel(*inspector->scopePopover(), editor.editingScopeLabel()),
            "the reopened popover names the caption role");
    road::keyboardTo(GTK_WIDGET(inspector->scopePopover()->gobj()));
    road::key(XK_Escape);
    waitUntil([&] { return !editor.showEditingScope; }, "closing the popover clearing the flag");
    pass("the scope popover says what an edit changes");

    // A role chip's drag string dropped on the canvas adds the role there.
    // The drag's content is given to the canvas's drop target (GTK's drag from a window onto
    // itself does not arrive under Xvfb with XTest).
    Glib::RefPtr<Gtk::DragSource> drag = inspector->chipDrag("Display");
    require(static_cast<bool>(drag), "the Display chip has a drag source");
    GdkContentProvider* provider = nullptr;
    g_signal_emit_by_name(drag->gobj(), "prepare", 10.0, 10.0, &provider);
    require(provider != nullptr, "the chip's drag prepares content");
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    require(gdk_content_provider_get_value(provider, &value, nullptr), "the content is a plain string");
    const std::string payload = g_value_get_string(&value);
    require(payload == editor.direction().id + "|role|Display", "the drag string names the canvas and role");
    const std::size_t sections = CanvasPlanCache::plan(editor.direction()).sections.size();
    gboolean dropped = FALSE;
    g_signal_emit_by_name(canvas->dropTarget()->gobj(), "drop", &value, 40.0, 40.0, &dropped);
    g_value_unset(&value);
    g_object_unref(provider);
    require(dropped, "the canvas takes the role");
    require(store->undoManager().undoActionName() == "Add Display", "\"Add Display\" is stored");
    require(CanvasPlanCache::plan(storedBoard().directions[0]).sections.size() == sections + 1,
            "the canvas has one section more");
    showCanvas();
    pass("a role chip dragged onto the canvas adds the role");

    // A chip of a role with texts locates it; the role menu names the role.
    settle();  // the rebuild after the drop
    Gtk::Button* heading = inspector->chip("Heading");
    require(heading != nullptr, "the Heading chip");
    road::clickButton(GTK_WIDGET(heading->gobj()), "the Heading chip");
    waitUntil([&] { return editor.role() == TypeRole::heading && editor.selectedTextID().has_value(); },
              "the Heading chip selecting the role's first text");
    waitUntil([&] { return inspector->chip("Heading") != heading; }, "the pane rebuilt for the new role");
    auto& roleMenu = find<Gtk::MenuButton>(*inspector, "spaces-inspector-role-menu");
    require(hasLabel(roleMenu, "Heading"), "the role menu shows Heading");
    pass("a chip locates its role");

    // The arrangement tab.
    road::clickButton(GTK_WIDGET(inspector->tabSwitch().segment("Arrangement")->gobj()),
                      "the Arrangement tab");
    require(session.inspectorTab() == "Arrangement", "the tab switch writes the session's tab");
    waitUntil([&] { return named(*inspector, "spaces-inspector-group-Object") != nullptr; },
              "the Object group on the arrangement tab");
    require(named(*inspector, "spaces-inspector-text-color") == nullptr,
            "no typography panels on Arrangement");
    expand(find<Gtk::Expander>(*inspector, "spaces-inspector-group-Canvas"));
    expand(find<Gtk::Expander>(*inspector, "spaces-inspector-group-Object"));
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-website-arrangement.png");
    pass("the arrangement tab shows the Object and Canvas groups");

    // The imported canvas (chosen elsewhere, set up here): notes, the layer dropdown, the edited
    // layer's headline.
    TypeBoard next = editor.board();
    next.selectedDirection = next.directions[1].id;
    editor.setBoard(next);
    session.setSelectedSection(std::nullopt);
    session.setSelectedTextID(std::nullopt);
    session.setInspectorTab("Typography");
    waitUntil([&] { return named(*inspector, "spaces-inspector-layer") != nullptr; }, "the layer dropdown");
    showCanvas();
    require(std::string(name.get_text()) == "Landing", "the name field follows the current canvas");
    require(named(*inspector, "spaces-import-notes") != nullptr, "the import notes show");
    require(hasLabel(*inspector, "Import result (3 notes)"), "the notes title counts 3 notes");
    require(hasLabel(*inspector, "Headline"), "the first text layer is the headline");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-imported-typography.png");
    auto& importedColor = find<StudioHexColorPicker>(*inspector, "spaces-inspector-text-color");
    require(std::string(importedColor.entry().get_text()) == "#111111", "the text colour is the layer's");

    // A shape selected: its slot above, no text panels.
    session.setSelectedSection(std::string("frame"));
    waitUntil([&] { return named(*inspector, "spaces-inspector-text-color") == nullptr; },
              "the text panels going for a shape");
    require(!hasLabel(*inspector, "Select a text layer to edit typography."), "no caption for a shape");
    session.setSelectedSection(std::nullopt);
    road::clickButton(GTK_WIDGET(inspector->tabSwitch().segment("Arrangement")->gobj()),
                      "the Arrangement tab");
    waitUntil([&] { return named(*inspector, "spaces-inspector-group-Object") != nullptr; },
              "the imported canvas's arrangement tab");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-imported-arrangement.png");
    pass("the imported canvas shows its notes, layers and both tabs");

    sizeFollows.disconnect();
    window.close();
    settle();
    std::filesystem::remove_all(folder);
}

}  // namespace

int runTypeBoardInspectorCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_INSPECTOR_SCREENSHOTS;
    return uicheck::runInApplication(argv[0], "app.glyphmere.board-inspector-checks", [&] { run(shots); });
}

const uicheck::CheckSet registered{"TypeBoardInspector", runTypeBoardInspectorCheck};

}  // namespace TypeBoardInspectorUiTests
