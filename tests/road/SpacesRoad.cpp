// Spaces in the real main window, walked with real input: a typeboard's inspector, its Size
// field clicked, its value selected and 90 typed over it key by key, then Return; then Tab and
// a click elsewhere for the next values. Each is checked in the field, in the edited style and
// in spaces.json on disk. Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <string>

#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/TextEngine.hpp"
#include "road/RoadMain.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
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

// Whether the JSON holds the number under the key anywhere.
bool holds(const nlohmann::json& json, const std::string& key, double value) {
    if (json.is_object()) {
        for (const auto& [name, item] : json.items())
            if ((name == key && item.is_number() && item.get<double>() == value) || holds(item, key, value))
                return true;
    } else if (json.is_array()) {
        for (const auto& item : json)
            if (holds(item, key, value)) return true;
    }
    return false;
}

// The inspector's number field of that name, with the groups that hold it opened by clicks.
// "Spacing & decoration" builds its fields when it is opened.
StudioTypeNumberControl& field(TypeBoardEditor& editor, const std::string& name) {
    auto* control = dynamic_cast<StudioTypeNumberControl*>(named(editor, name));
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
    return *control;
}

void typedNumbers(AppDelegate& delegate, LibraryModelServices& services) {
    StudioStore& store = services.model().studio();
    require(store.addSpace("Brand").has_value(), "a space is added");
    require(store.addBoard(store.state().spaces[0].id, {}, {}).has_value(), "a typeboard is added");
    services.setWorkspace(WorkspaceMode::spaces);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    TypeBoardEditor& editor = *studio.editor();
    uicheck::settle();
    const std::filesystem::path file = store.url();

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
    };
    for (const Case& c : cases) {
        StudioTypeNumberControl& control = field(editor, c.field);
        require(!holds(road::storedJson(file), c.key, c.stored),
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
            file, [&](const nlohmann::json& stored) { return holds(stored, c.key, c.stored); },
            std::string(c.typed) + " typed into " + c.field + " and " + how);
        uicheck::settle();
        StudioTypeNumberControl& shown = field(editor, c.field);
        require(shown.entry().get_text() == c.typed, std::string(c.field) + " shows " + c.typed +
                                                         " (it shows \"" + shown.entry().get_text().raw() +
                                                         "\")");
        pass(std::string(c.typed) + " typed into " + c.field + " commits on " + how + " and is stored");
    }
}

// A new space made with clicks and typing: its first canvas names only installed fonts, so
// the canvas shows no unavailable-font warning once the Library has loaded, the font row
// names a face and spaces.json stores the installed faces' own names.
void newSpaceFirstCanvas(AppDelegate& delegate, LibraryModelServices& services) {
    StudioStore& store = services.model().studio();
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

}  // namespace

int main(int argc, char** argv) {
    return road::runWalk(argc, argv,
                         {{"TypedInspectorNumbers",
                           [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
                               typedNumbers(delegate, services);
                               uicheck::writeWindowScreenshot(
                                   *delegate.window(), shots / "road-spaces-typed-inspector-numbers.png");
                           }},
                          {"NewSpaceFirstCanvas",
                           [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
                               newSpaceFirstCanvas(delegate, services);
                               uicheck::writeWindowScreenshot(
                                   *delegate.window(), shots / "road-spaces-new-space-first-canvas.png");
                           }}});
}
