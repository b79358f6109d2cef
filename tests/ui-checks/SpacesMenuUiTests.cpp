// The Spaces root's space menu and Import menu under Xvfb, in the main window over a Library
// model on the temporary home with the fixture fonts: the items of the space menu of a space
// with one typeboard, a Figma typeboard import into the current space with its summary, and
// a read-blocked store whose menus disable the items that change the document. Screenshots
// of the space menu, the blocked menus and the import summary go to the screenshots folder.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/LibraryModelServices.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiMainWindow.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"
#include "support/Road.hpp"

namespace SpacesMenuUiTests {

using namespace glyphmere;

namespace {

using uicheck::buttonLabelled;
using uicheck::windowTitled;

using uicheck::fail;
using uicheck::pass;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// The label and the detailed action of every item of a menu model, sections and submenus
// flattened in order.
void collect(const Glib::RefPtr<Gio::MenuModel>& model,
             std::vector<std::pair<std::string, std::string>>& out) {
    for (int i = 0; i < model->get_n_items(); ++i) {
        if (auto section = model->get_item_link(i, Gio::MenuModel::Link::SECTION)) {
            collect(section, out);
            continue;
        }
        auto textAt = [&](Gio::MenuModel::Attribute attribute) -> std::string {
            const Glib::VariantBase value = model->get_item_attribute(i, attribute, Glib::VariantType("s"));
            if (!value) return {};
            return Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
        };
        const std::string text = textAt(Gio::MenuModel::Attribute::LABEL);
        const std::string name = textAt(Gio::MenuModel::Attribute::ACTION);
        out.emplace_back(text, name);
        if (auto submenu = model->get_item_link(i, Gio::MenuModel::Link::SUBMENU)) collect(submenu, out);
    }
}

std::vector<std::pair<std::string, std::string>> itemsOf(Gtk::MenuButton& button) {
    std::vector<std::pair<std::string, std::string>> items;
    collect(button.get_menu_model(), items);
    return items;
}

// Whether the item with the label names an action that is enabled in the view's group.
bool enabled(StudioView& view, Gtk::MenuButton& button, const std::string& label) {
    for (const auto& [text, action] : itemsOf(button)) {
        if (text != label) continue;
        const std::string name = action.starts_with("studio.") ? action.substr(7) : action;
        return view.actions()->has_action(name) && view.actions()->get_action_enabled(name);
    }
    fail("the menu has \"" + label + "\"");
}

// Opens the menu button's popover and writes what it draws.
void shootMenu(Gtk::MenuButton& button, const std::filesystem::path& file) {
    road::clickButton(GTK_WIDGET(button.gobj()), "a menu");
    Gtk::Popover* popover = button.get_popover();
    require(popover != nullptr, "the menu has a popover");
    waitUntil([&] { return popover->get_mapped() && popover->get_width() > 50; }, "the menu opens");
    uicheck::waitForFrame(GTK_WIDGET(popover->gobj()), "the menu draws");
    uicheck::writeWidgetScreenshot(*popover, file);
    road::key(XK_Escape);
    waitUntil([&] { return !popover->get_mapped(); }, "Escape closes the menu");
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void run(AppDelegate& delegate, LibraryModelServices& services, const std::filesystem::path& shots) {
    Library& library = services.model();
    StudioStore& store = library.studio();
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *root.studioView();
    Gtk::Window& window = *delegate.window();

    // A space with one typeboard: its menu in the editor's row.
    const std::optional<std::string> client = store.addSpace("Client");
    require(client && store.addBoard(*client, {}, {}).has_value(), "a space with one typeboard");
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped() && studio.spaceMenu(); },
              "the board editor shows with the space menu");
    Gtk::MenuButton& menu = *studio.spaceMenu();
    const std::vector<std::string> expected = {"New typeboard",
                                               "Rename space\u2026",
                                               "Import Figma typeboard\u2026",
                                               "Import Adobe return JSON\u2026",
                                               "Export Adobe return bridge",
                                               "Illustrator (.jsx)\u2026",
                                               "InDesign (.jsx)\u2026",
                                               "Create font collection\u2026",
                                               "Developer handoff for this space (1 typeboard)\u2026",
                                               "Export \u201CClient\u201D as Space JSON\u2026",
                                               "Import space\u2026",
                                               "Delete space\u2026"};
    std::vector<std::string> titles;
    for (const auto& item : itemsOf(menu)) titles.push_back(item.first);
    require(titles == expected, "the space menu lists its items in order");
    for (const std::string& label : expected)
        if (label != "Export Adobe return bridge")
            require(enabled(studio, menu, label), "\"" + label + "\" is on");
    shootMenu(menu, shots / "spaces-space-menu.png");
    pass("the space menu of a space with one typeboard");

    // A Figma typeboard goes into the current space, even beside a space named "Figma imports".
    require(store.addSpace("Figma imports").has_value(), "a space named like the default");
    require(store.select(*client, std::nullopt), "the client space is current");
    settle();
    const std::filesystem::path files = Locations::makeTemporaryFolder("spaces-menu-files-");
    Json frame{{"name", "Frame"},
               {"width", 800},
               {"height", 600},
               {"paper", Json{{"r", 1}, {"g", 1}, {"b", 1}}},
               {"elements", Json::array({Json{{"kind", "text"},
                                              {"x", 40},
                                              {"y", 40},
                                              {"width", 500},
                                              {"height", 60},
                                              {"section", "Hero"},
                                              {"role", "Display"},
                                              {"color", Json{{"r", 0.1}, {"g", 0.1}, {"b", 0.1}}},
                                              {"text", "Launch week"},
                                              {"fontFamily", "Missing Sans"},
                                              {"fontStyle", "Regular"},
                                              {"fontSize", 40},
                                              {"lineHeight", 48}}})}};
    writeFile(files / "layout.json",
              Json{{"format", "quillnest-figma"}, {"version", 1}, {"name", "Hero board"}, {"frames", {frame}}}
                  .dump());
    std::string message;
    StudioPanels::setFilePresenter(
        [&](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer answer) {
            message = request.message;
            answer(files / "layout.json");
        });
    road::chooseMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Figma typeboard JSON\u2026");
    require(store.error().empty(), "the import is accepted: " + store.error());
    Gtk::Window& summary = windowTitled("Imported \u201CHero board\u201D");
    settle();
    uicheck::writeWindowScreenshot(summary, shots / "spaces-layout-import-summary.png");
    require(message.starts_with("In the Glyphmere Figma bridge"), "the open panel explains the bridge");
    const DesignSpace* current = nullptr;
    for (const DesignSpace& space : store.state().spaces)
        if (space.id == *client) current = &space;
    require(current && current->boards.size() == 2 && current->boards[1].name == "Hero board",
            "the typeboard lands in the current space");
    require(store.state().spaces.size() == 2, "no space is made");
    Gtk::Button* done = buttonLabelled(summary, "Done");
    require(done != nullptr, "the summary has \"Done\"");
    bool closed = false;
    summary.signal_hide().connect([&] { closed = true; });
    road::clickButton(GTK_WIDGET(done->gobj()), "\"Done\"");
    waitUntil([&] { return closed; }, "the summary closes");
    waitUntil([&] { return studio.statusText().get_text() == "Imported \u201CHero board\u201D from Figma"; },
              "the status line reports the import");
    waitUntil([&] { return studio.editor() && studio.editor()->boardID() == current->boards[1].id; },
              "the imported typeboard is shown");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-after-layout-import.png");
    StudioPanels::setFilePresenter(nullptr);
    std::filesystem::remove_all(files);
    pass("a Figma typeboard is imported into the current space with its summary");

    // A read-blocked store: the document-changing items are off, the others stay on.
    const std::filesystem::path folder = Locations::makeTemporaryFolder("spaces-menu-blocked-");
    StudioStore blocked(folder / "spaces.json");
    require(blocked.addSpace("Waiting").has_value(), "a space without typeboards");
    blocked.blockForBackupRecovery("Spaces could not be opened.");
    {
        Gtk::Window host;
        host.set_default_size(720, 520);
        Gtk::Box toolbar;
        Gtk::Box columns(Gtk::Orientation::HORIZONTAL, 0);
        StudioView view(blocked, nullptr, {}, {}, {}, toolbar);
        view.navigation().set_size_request(220, -1);
        columns.append(view.navigation());
        columns.append(view);
        host.set_child(columns);
        host.present();
        settle();
        waitUntil([&] { return view.spaceMenu() && view.spaceMenu()->get_mapped(); }, "the space menu shows");
        Gtk::MenuButton& space = *view.spaceMenu();
        for (const char* off :
             {"New typeboard", "Import Figma typeboard\u2026", "Import Adobe return JSON\u2026",
              "Import space\u2026", "Create font collection\u2026",
              "Developer handoff for this space (0 typeboards)\u2026"})
            require(!enabled(view, space, off), std::string("\"") + off + "\" is off");
        for (const char* on : {"Rename space\u2026", "Illustrator (.jsx)\u2026", "InDesign (.jsx)\u2026",
                               "Export \u201CWaiting\u201D as Space JSON\u2026", "Delete space\u2026"})
            require(enabled(view, space, on), std::string("\"") + on + "\" stays on");
        for (const char* off : {"Space\u2026", "Figma typeboard JSON\u2026", "Adobe return JSON\u2026"})
            require(!enabled(view, view.importMenu(), off),
                    std::string("Import menu: \"") + off + "\" is off");
        for (const char* on : {"Using a native .fig file\u2026", "Illustrator (.jsx)\u2026"})
            require(enabled(view, view.importMenu(), on),
                    std::string("Import menu: \"") + on + "\" stays on");
        uicheck::writeWindowScreenshot(host, shots / "spaces-blocked-root.png");
        shootMenu(space, shots / "spaces-space-menu-blocked.png");
        shootMenu(view.importMenu(), shots / "spaces-import-menu-blocked.png");
        host.unset_child();
        host.close();
    }
    std::filesystem::remove_all(folder);
    pass("a read-blocked store disables the items that change the document");
}

}  // namespace

int runSpacesMenuCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
    return uicheck::runMainWindow(
        argv[0], [&](Gtk::Application&, AppDelegate& delegate, LibraryModelServices& services) {
            run(delegate, services, shots);
        });
}

const uicheck::CheckSet registered{"SpacesMenu", runSpacesMenuCheck};

}  // namespace SpacesMenuUiTests
