// The letter tool in the real main window, walked with real input: a blank project made with
// a click, the "Components & masters…" sheet opened from the "Project" menu, a kerning
// adjustment of -120 typed into its field with Return, the pair set and applied with clicks,
// and the pair found in vuve-zir.json on disk. Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <string>

#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirDesignView.hpp"
#include "letterform/views/VuveZirProjectWorkspace.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "library/Library.hpp"
#include "road/RoadMain.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

GtkWidget* widget(Gtk::Widget& w) {
    return w.gobj();
}

void typedKerning(AppDelegate& delegate, LibraryModelServices& services, const std::filesystem::path& shots) {
    VuveZirStore& store = services.model().vuveZir();
    services.setWorkspace(WorkspaceMode::vuveZir);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::vuveZir));
    VuveZirView* view = host.vuveZirView();
    require(view && view->get_mapped(), "the letter tool shows in the main window");

    road::click(widget(view->blankButton()));
    waitUntil([&] { return store.selectedProject().has_value(); }, "\"Blank project\" makes a project");
    uicheck::settle();

    road::click(widget(view->projectWorkspace().projectMenu()));
    Gtk::Button* design = view->projectWorkspace().projectEntry("Components & masters\u2026");
    require(design != nullptr, "the \"Project\" menu offers \"Components & masters…\"");
    waitUntil([&] { return design->get_mapped(); }, "the \"Project\" menu opens");
    road::click(widget(*design));
    waitUntil([&] { return view->sheet(VuveZirPresentation::fontDesign) != nullptr; },
              "the design sheet opens");
    auto* sheet = dynamic_cast<VuveZirDesignView*>(view->sheet(VuveZirPresentation::fontDesign));
    require(sheet != nullptr, "the sheet is the font design sheet");
    uicheck::waitForMapped(widget(*sheet), "the design sheet");
    uicheck::focus(*sheet, "the design sheet");

    road::click(widget(sheet->tabButton(2)));
    waitUntil([&] { return sheet->stack().get_visible_child_name() == "Kerning"; }, "the Kerning tab shows");
    uicheck::settle();
    auto* kern = dynamic_cast<StudioTypeNumberControl*>(sheet->kerningField().widget);
    require(kern != nullptr, "the adjustment is the inspector's number control");

    road::typeOver(widget(kern->entry()), "-120");
    road::key(XK_Return);
    waitUntil([&] { return sheet->model().kern() == -120; }, "a typed adjustment of -120 commits on Return");
    uicheck::settle();
    require(kern->entry().get_text() == "-120",
            "the field keeps -120 (it shows \"" + kern->entry().get_text().raw() + "\")");
    pass("-120 typed into the kerning adjustment and Return commits");

    road::click(widget(sheet->setPairButton()));
    waitUntil(
        [&] {
            const auto& pairs = sheet->model().project().kerningPairs;
            return pairs && pairs->size() == 1 && pairs->front().value == -120;
        },
        "\"Set pair\" sets the pair at -120");
    uicheck::writeWindowScreenshot(*sheet, shots / "road-letterform-typed-kerning.png");
    road::click(widget(sheet->applyButton()));
    const std::filesystem::path file = store.url();
    road::waitForStored(
        file,
        [](const nlohmann::json& stored) {
            for (const auto& project : stored.value("projects", nlohmann::json::array()))
                for (const auto& pair : project.value("kerningPairs", nlohmann::json::array()))
                    if (pair.value("value", 0.0) == -120) return true;
            return false;
        },
        "the applied pair at -120");
    pass("the pair set and applied is stored at -120");
}

}  // namespace

int main(int argc, char** argv) {
    return road::runWalk(argc, argv, {{"TypedKerning", typedKerning}});
}
