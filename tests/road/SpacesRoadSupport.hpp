#pragma once
// The Spaces road walks' shared steps: the workspace opened on one typeboard, the inspector's
// fields found and shown, menus answered, the stored typeboard read back.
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

namespace glyphmere::road::spaces {

using uicheck::firstOf;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

using uicheck::named;

// Opens, with clicks on their titles, the collapsed groups that hold the widget.
inline void reveal(Gtk::Widget& widget) {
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
inline road::StylePlace editedStyle(TypeBoardEditor& editor) {
    const TypeBoardEditorModel& model = editor.model();
    return {model.board().id, model.direction().id, rawName(model.role())};
}

// Whether any string in the JSON equals the text.
inline bool holdsText(const nlohmann::json& json, const std::string& text) {
    if (json.is_string()) return json.get<std::string>() == text;
    if (json.is_object() || json.is_array())
        for (const auto& item : json)
            if (holdsText(item, text)) return true;
    return false;
}

// The group whose title reads the text.
inline Gtk::Expander* expanderTitled(Gtk::Widget& root, const std::string& title) {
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
inline StudioTypeNumberControl* titled(Gtk::Widget& root, const std::string& title) {
    if (auto* control = dynamic_cast<StudioTypeNumberControl*>(&root);
        control && control->number().title() == title)
        return control;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (StudioTypeNumberControl* found = titled(*child, title)) return found;
    return nullptr;
}

// The inspector's number field of that name, with the groups that hold it opened by clicks.
// "Spacing & decoration" builds its fields when it is opened.
inline StudioTypeNumberControl& field(TypeBoardEditor& editor, const std::string& name) {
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

// One space, "Work", of new typeboards of those names, the one at `shown` selected, stored
// before the program starts.
inline void storeSpace(const std::vector<std::string>& names, std::size_t shown) {
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    for (const std::string& name : names) {
        TypeBoard board = TypeBoard::make();
        board.name = name;
        space.boards.push_back(std::move(board));
    }
    StudioState state;
    state.spaces = {space};
    state.selectedSpace = space.id;
    state.selectedBoard = space.boards[shown].id;
    StudioStore store(Locations::dataFolder() / "spaces.json", std::nullopt);
    store.setState(state);
    require(store.save(), "the typeboards are stored before the program starts");
}

// The Spaces workspace shown once the document is read, its board editor on the screen.
inline StudioView& openSpaces(AppDelegate& delegate, AppServices& services) {
    StudioStore& store = services.library()->studio();
    waitUntil([&] { return !store.loading(); }, "the Spaces document read");
    services.setWorkspace(WorkspaceMode::spaces);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    uicheck::settle();
    return studio;
}

// The Spaces workspace with one space, one typeboard and its first canvas shown.
struct Board {
    TypeBoardEditor* editor = nullptr;
    CanvasNativeView* canvas = nullptr;
    std::filesystem::path file;
};

inline Board openBoard(AppDelegate& delegate, AppServices& services) {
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

// Clicks the dark board beside the canvas, in the wider gap left or right of it, away from the
// pane's handle and the scroll bar.
inline void clickBoardBeside(Board& board) {
    Gtk::Widget* workspace = named(*board.editor, "spaces-canvas-workspace");
    require(workspace != nullptr, "the board shows");
    double x = 0, y = 0;
    require(board.canvas->translate_coordinates(*workspace, 0, 0, x, y), "the canvas lies in the board");
    const double right = workspace->get_width() - (x + board.canvas->get_width());
    require(std::max(x, right) > 24, "the board shows beside the canvas");
    road::click(workspace->gobj(), x > right ? x / 2 : x + board.canvas->get_width() + right / 2 - 4,
                y + 200);
}

// Opens the menu button's menu with a click and chooses the item with another.
inline void choose(Gtk::MenuButton& menu, const std::string& item) {
    road::click(GTK_WIDGET(menu.gobj()));
    road::click(road::shownMenuItem(GTK_WIDGET(menu.gobj()), item));
    uicheck::settle();
}

// The first typeboard of the first space as stored, or null.
inline const nlohmann::json* storedFirstBoard(const nlohmann::json& stored) {
    if (!stored.is_object() || !stored.contains("spaces") || stored["spaces"].empty()) return nullptr;
    const nlohmann::json& space = stored["spaces"][0];
    if (!space.contains("boards") || space["boards"].empty()) return nullptr;
    return &space["boards"][0];
}

// The canvases' names in the first typeboard as stored.
inline std::vector<std::string> storedCanvases(const nlohmann::json& stored) {
    std::vector<std::string> names;
    if (const nlohmann::json* board = storedFirstBoard(stored))
        for (const auto& canvas : board->value("directions", nlohmann::json::array()))
            names.push_back(canvas.value("name", ""));
    return names;
}

// Where the widget lies in the other, by its allocation.
inline graphene_rect_t boundsIn(Gtk::Widget& widget, Gtk::Widget& in) {
    graphene_rect_t box;
    require(gtk_widget_compute_bounds(widget.gobj(), in.gobj(), &box), "the widget's place in its board");
    return box;
}

// The canvas's body text.
inline const CanvasElement* bodyText(CanvasNativeView& canvas) {
    for (const CanvasElement& element : canvas.plan().elements)
        if (element.text && element.role == TypeRole::body && element.textID) return &element;
    uicheck::fail("the canvas has a body text");
}

// Double-clicks the canvas's body text and waits for its inline editor.
inline CanvasInlineTextView& editBodyText(CanvasNativeView& canvas) {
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

}  // namespace glyphmere::road::spaces
