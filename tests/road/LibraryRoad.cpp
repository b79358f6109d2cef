// The Library in the real main window, walked with real input: the advanced filters opened
// with the pointer, a weight range typed key by key and committed with Tab and Return, checked
// against the filter, the fields and the status line the window shows. Exits non-zero on the
// first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <iostream>
#include <string>

#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "library/views/AdvancedFiltersView.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "road/RoadMain.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

void typedWeightRange(Gtk::ApplicationWindow& window, Library& library) {
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root && root->libraryWorkspace(), "the main window shows the Library");
    LibraryWorkspaceView& workspace = *root->libraryWorkspace();
    LibraryHeader& header = workspace.header();
    uicheck::settle();
    const std::string before = workspace.statusText();

    road::click(GTK_WIDGET(header.filterButton().gobj()));
    waitUntil([&] { return header.filterPopover().get_mapped(); }, "the advanced filters open on a click");
    AdvancedFiltersView& form = header.advancedFilters();
    uicheck::settle();

    road::typeOver(GTK_WIDGET(form.minimumWeightField().gobj()), "700");
    road::key(XK_Tab);
    waitUntil([&] { return library.advanced().minimumWeight == 700; },
              "a typed minimum weight of 700 filters");
    uicheck::settle();
    require(
        form.minimumWeightField().get_text().raw() == AdvancedFilterForm::numberText(700, false),
        "the field keeps 700 after Tab (it shows \"" + form.minimumWeightField().get_text().raw() + "\")");
    waitUntil([&] { return workspace.statusText().raw() != before; },
              "the status line follows the weight filter (it still reads \"" + before + "\")");
    pass("700 typed into the minimum weight and Tab filters and stays");

    road::typeOver(GTK_WIDGET(form.maximumWeightField().gobj()), "800");
    road::key(XK_Return);
    waitUntil([&] { return library.advanced().maximumWeight == 800; },
              "a typed maximum weight of 800 filters");
    uicheck::settle();
    require(library.advanced().minimumWeight == 700 &&
                form.maximumWeightField().get_text().raw() == AdvancedFilterForm::numberText(800, false),
            "the range reads 700 to 800 after Return");
    pass("800 typed into the maximum weight and Return keeps the range");
}

}  // namespace

int main(int argc, char** argv) {
    return road::runWalk(
        argc, argv,
        {{"TypedWeightRange", [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
              typedWeightRange(*delegate.window(), services.model());
              uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-library-typed-weight-range.png");
          }}});
}
