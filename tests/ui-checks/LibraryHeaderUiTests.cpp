// The Library header in the main window with the real Library under Xvfb: the title for
// sections, tags and collections (rename through the title, delete), the wide and narrow
// Rediscover and New typeboard pair, the sidebar inset, the advanced filter and preview colours
// popovers with their flags, every "Tools" item reaching its target, "find", and the shortlist
// comparison sheet, with screenshots in light and dark. Prints "PASS: " lines; exits non-zero on
// the first failed requirement.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "library/browse/LibraryHeaderRules.hpp"
#include "library/browse/ShortlistComparison.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "library/views/AdvancedFiltersView.hpp"
#include "library/views/CompareView.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibrarySearchView.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/PreviewColorsView.hpp"
#include "library/views/inspector/CoverageView.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestEditableName.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace LibraryHeaderUiTests {

using namespace glyphmere;

namespace {

using uicheck::firstOf;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// Takes any widget, so menu and popover buttons work as well as plain ones. It settles after the
// click, which lets the callers read the result on the next line.
void click(Gtk::Widget& button, const std::string& what) {
    road::clickButton(GTK_WIDGET(button.gobj()), what);
    settle();
}

using uicheck::buttonIn;
using uicheck::waitForWindow;

// The size is set while the window is hidden, so it applies when the window is shown again. The
// layout checks depend on the true size, so the run fails if the window does not reach exactly the
// width and height asked for.
void resize(Gtk::Window& window, int width, int height) {
    window.set_visible(false);
    window.set_default_size(width, height);
    window.present();
    if (!uicheck::waitFor([&] { return window.get_width() == width && window.get_height() == height; }))
        uicheck::fail("the main window " + std::to_string(width) + " by " + std::to_string(height));
    settle();
}

// Each look's screenshot of a window, or of a popover's content.
void shoot(const std::function<void(const std::filesystem::path&)>& write, const std::filesystem::path& shots,
           const std::string& name) {
    // The look is changed through the stored setting, as it is in use, and put back to "Dark" at
    // the end so that later checks start from the same look. The name "library-header-wide" gives
    // "library-header-wide-dark.png" and then "library-header-wide-light.png".
    Defaults& defaults = Defaults::standard();
    for (const char* look : {"Dark", "Light"}) {
        defaults.set("appearance", look);
        // The new look has to be drawn before the picture is taken; without this the file could
        // show the previous one.
        settle();
        write(shots / (name + "-" + (look[0] == 'D' ? "dark" : "light") + ".png"));
    }
    defaults.set("appearance", "Dark");
    settle();
}

void shootWindow(Gtk::Window& window, const std::filesystem::path& shots, const std::string& name) {
    shoot([&](const std::filesystem::path& file) { uicheck::writeWindowScreenshot(window, file); }, shots,
          name);
}

// A popover draws in a surface of its own: what it draws.
void shootPopover(Gtk::Popover& popover, const std::filesystem::path& shots, const std::string& name) {
    shoot([&](const std::filesystem::path& file) { uicheck::writeWidgetScreenshot(popover, file); }, shots,
          name);
}

// The left edge of a widget in the ancestor's coordinates. The call fails when the two widgets do
// not share a tree, and then the position would mean nothing.
double xIn(Gtk::Widget& widget, Gtk::Widget& ancestor) {
    graphene_rect_t bounds;
    require(gtk_widget_compute_bounds(widget.gobj(), ancestor.gobj(), &bounds), "the widget has bounds");
    return bounds.origin.x;
}

void checkTitle(Gtk::Window& window, LibraryHeader& header, Library& library) {
    // A selection is a string with its kind in front: "tag:" or "collection:", or a plain section
    // name. The title shows what follows the prefix, with the slash of a nested tag kept.
    library.setSelection("tag:Sans/Humanist");
    settle();
    require(!header.showsCollection() && header.plainTitle().get_text() == "Sans/Humanist",
            "a tag shows its path as the title");
    library.setSelection("All Fonts");
    settle();
    require(header.plainTitle().get_text() == "All Fonts", "\"All Fonts\" shows All Fonts");
    // 120 wide letters cannot fit the limit at a readable size, so the title must be cut and the
    // check does not depend on the font in use.
    library.setSelection("tag:" + std::string(120, 'W'));
    settle();
    require(header.plainTitle().get_width() <= LibraryHeaderRules::plainTitleMaximumWidth,
            "a long tag title stays within 170 points (it is " +
                std::to_string(header.plainTitle().get_width()) + ")");
    // The layout says whether text was really cut, while the ellipsize mode says only where it
    // would be. Both are needed to prove a truncation at the end.
    require(header.plainTitle().get_layout()->is_ellipsized() &&
                header.plainTitle().get_ellipsize() == Pango::EllipsizeMode::END,
            "a long tag title is truncated at its end");
    library.setSelection("All Fonts");
    settle();
    (void)window;
    std::cout << "PASS: plain titles" << std::endl;
}

void checkCollection(Gtk::Window& window, LibraryHeader& header, Library& library) {
    const std::string family = library.families().front().name;
    // A new collection is empty, so one toggle adds the family. The "1 family" count and the
    // rename below build on this.
    require(library.createEmptyCollection("Logos") && library.toggleCollectionMembership(family, "Logos"),
            "a collection of one family is made");
    library.setSelection("collection:Logos");
    settle();
    require(header.showsCollection() && header.collectionName().label().get_text() == "Logos",
            "a collection shows its editable name");
    require(header.collectionCount().get_text() == "1 family", "the count reads 1 family");
    require(header.collectionMenu().get_tooltip_text() == "Actions for collection Logos",
            "the actions menu is labelled for the collection");
    const int width = header.collectionName().get_width();
    require(width >= LibraryHeaderRules::editableTitleMinimumWidth &&
                width <= LibraryHeaderRules::editableTitleMaximumWidth,
            "the editable name is 110 to 165 points wide (it is " + std::to_string(width) + ")");
    // No collection of this name was made. The header still shows a collection title with a count
    // of 0, so a selection may outlive its collection without an error.
    library.setSelection("collection:Ghost");
    settle();
    require(header.collectionCount().get_text() == "0 families", "a missing collection counts 0 families");

    // Rename through the title: the selected name turns into a field on a click.
    library.setSelection("collection:Logos");
    settle();
    NestEditableName& name = header.collectionName();
    click(name.labelButton(), "the collection name");
    // The model's state and the field widget are both tested: the first says a rename is under
    // way, the second that there is somewhere to type.
    require(name.model().editing() && name.field(), "a click on the selected name starts a rename");
    road::enter(GTK_WIDGET(name.field()->gobj()), "Brand marks");
    settle();
    // The selection contains the collection's name, so it has to change along with it. Left at
    // "collection:Logos" it would name a missing collection and count 0 families, like "Ghost"
    // above.
    require(library.selection() == "collection:Brand marks" &&
                library.saved().collections.contains("Brand marks"),
            "the rename reaches the Library and the selection follows it");
    require(header.collectionName().label().get_text() == "Brand marks", "the header shows the new name");
    // A refused name keeps the label.
    require(library.createEmptyCollection("Other"), "a second collection is made");
    // Creating a collection selects it, so the renamed one is selected again here; a click starts
    // a rename just for the selected name.
    library.setSelection("collection:Brand marks");
    settle();
    click(name.labelButton(), "the collection name again");
    require(name.field() != nullptr, "a click on the selected name starts a rename again");
    road::enter(GTK_WIDGET(name.field()->gobj()), "Other");
    settle();
    require(library.saved().collections.contains("Brand marks") && name.alert() != nullptr,
            "a taken name is refused with an alert");
    // The alert goes first and cancel() then gives up the rename, so the label is what the header
    // shows when its text is read.
    name.alert()->close();
    settle();
    name.model().cancel();
    settle();
    require(name.label().get_text() == "Brand marks", "the refused name leaves the label unchanged");

    // The actions menu.
    const auto menu = header.collectionMenu().get_menu_model();
    require(menu && menu->get_n_items() == 2, "the actions menu has two items");
    // One menu button serves whichever collection is selected. The pointer is therefore still good
    // after the deletion below, when "Other" is shown.
    GtkWidget* collectionMenu = GTK_WIDGET(header.collectionMenu().gobj());
    road::clickButton(collectionMenu, "the collection's actions menu");
    road::click(road::shownMenuItem(collectionMenu, "Delete collection\u2026"));
    Gtk::Window& confirm = waitForWindow("Delete collection");
    road::keyboardTo(GTK_WIDGET(confirm.gobj()));
    click(buttonIn(confirm, "Delete Collection"), "\"Delete Collection\"");
    // The deletion follows from the answer to the confirmation window, so its effect on the record
    // is waited for and not assumed to be there at once.
    waitUntil([&] { return !library.saved().collections.contains("Brand marks"); },
              "the collection is deleted");
    settle();
    // With its collection gone the header leaves the collection title, and the button is unmapped
    // though the widget still exists.
    require(!header.collectionMenu().get_mapped(), "the deleted collection's actions menu goes with it");
    library.setSelection("collection:Other");
    settle();
    // The confirmation window was given the keyboard above, so it is brought back to the main
    // window's button before the menu is opened again.
    road::keyboardTo(collectionMenu);
    road::clickButton(collectionMenu, "the collection's actions menu");
    road::click(road::shownMenuItem(collectionMenu, "Rename collection\u2026"));
    // Only the opening of the window is checked, since the rename itself was done through the
    // title. Closing it leaves "Other" as it is, and checkWidths() needs that collection.
    Gtk::Window& rename = waitForWindow("Rename collection");
    rename.close();
    settle();
    library.setSelection("All Fonts");
    settle();
    (void)window;
    std::cout << "PASS: collection title, rename and delete" << std::endl;
}

void checkWidths(Gtk::Window& window, LibraryHeader& header, Library& library,
                 const std::filesystem::path& shots) {
    // Relies on the collection that checkCollection() leaves behind. The editable name, the count
    // and the menu share the header with the buttons whose wide and narrow forms are compared
    // here.
    library.setSelection("collection:Other");
    resize(window, 1500, 900);
    // The pair's own decision and what is really on screen are tested together, so a layout that
    // decides right but shows the wrong buttons still fails. 1500 and 1040 lie on either side of
    // the switch.
    require(header.typeboardPair().wide() && header.rediscoverButton().get_mapped(),
            "a wide window shows the titled buttons");
    require(
        header.rediscoverButton().get_tooltip_text() == "Find local fonts you have not applied recently" &&
            header.newTypeboardButton().get_tooltip_text() ==
                "Create a typeboard and choose the initial font for every role",
        "the titled buttons carry their tooltips");
    shootWindow(window, shots, "library-header-wide");
    resize(window, 1040, 900);
    require(!header.typeboardPair().wide() && header.narrowRediscoverButton().get_mapped() &&
                !header.rediscoverButton().get_mapped(),
            "a narrow window shows the symbol-only buttons");
    require(header.narrowRediscoverButton().get_tooltip_text() == "Rediscover local fonts" &&
                header.narrowNewTypeboardButton().get_tooltip_text() == "New typeboard",
            "the symbol-only buttons keep their tooltips");
    shootWindow(window, shots, "library-header-narrow");
    // Back to the wide form, because the titled "Rediscover" and "New typeboard" buttons clicked
    // below are not mapped in the narrow one.
    resize(window, 1500, 900);

    // Collapsing the sidebar moves the title 60 points to the trailing side.
    Defaults& defaults = Defaults::standard();
    const double before = xIn(header.plainTitle().get_parent() ? *header.get_first_child() : header, window);
    defaults.set("workspaceSidebarCollapsed", true);
    settle();
    const double collapsedInset = header.get_margin_start();
    defaults.set("workspaceSidebarCollapsed", false);
    settle();
    // The margin is read once collapsed and once open. With 20 when open, a difference of 60 means
    // 80 when collapsed; fixing the 20 as well keeps both values from drifting together.
    require(collapsedInset - header.get_margin_start() == 60 && header.get_margin_start() == 20,
            "the collapsed sidebar adds 60 points before the title");
    (void)before;

    // Rediscover and New typeboard.
    click(header.rediscoverButton(), "\"Rediscover\"");
    LibraryWorkspaceView& workspace =
        *dynamic_cast<MainWindowContent*>(window.get_child())->libraryWorkspace();
    // The flag on the workspace is what is tested, and it is cleared again so that the sheet does
    // not stay in the way of the next click.
    require(workspace.showDiscovery(), "\"Rediscover\" asks for the rediscovery sheet");
    workspace.setShowDiscovery(false);
    settle();
    // A selected family gives the new typeboard its context, and the draft's source text below
    // names that selection. Draft and selection are both cleared afterwards for the checks that
    // follow.
    library.setSelectedFamilies({library.families().front().name});
    click(header.newTypeboardButton(), "\"New typeboard\"");
    waitUntil([&] { return library.typeboardDraft().has_value(); }, "\"New typeboard\" drafts a typeboard");
    require(library.typeboardDraft()->source == "Selected Library fonts",
            "\"New typeboard\" seeds the typeboard from the context");
    library.setTypeboardDraft(std::nullopt);
    library.setSelectedFamilies({});
    library.setSelection("All Fonts");
    settle();
    std::cout << "PASS: wide and narrow header, sidebar inset, rediscover and new typeboard" << std::endl;
}

void checkAdvancedFilters(LibraryHeader& header, Library& library, const std::filesystem::path& shots) {
    // Tags are stored under the face's name, not the family's. They go in before the popover
    // opens, because the options are rebuilt when it is shown.
    const Face& tagged = library.families().front().faces.front();
    require(library.updatePro([&](ProState& pro) {
        pro.tags[tagged.name] = {"brand/primary", "Alpha"};
    }),
            "tags are stored");
    require(header.filterValue() == "Closed", "the filter button reads Closed");
    click(header.filterButton(), "the advanced filter button");
    require(library.showAdvanced() && header.filterPopover().get_visible() && header.filterValue() == "Open",
            "the button opens the popover and the flag, and reads Open");
    AdvancedFiltersView& form = header.advancedFilters();
    // The first option is the empty one for no tag. The tags were stored with "brand/primary"
    // first, so this order shows sorting: "A" is code point 65 and "b" is 98.
    require(form.tagValues() == std::vector<std::string>{"", "Alpha", "brand/primary"},
            "the tag options are rebuilt on show in code-point order");
    // The form's own width leaves out the 22 points of padding on each side: 286 + 44 = 330.
    require(form.get_width() + 2 * 22 == 330,
            "the form is 330 points wide (it is " + std::to_string(form.get_width() + 44) + ")");
    // The expected text comes from the form's own formatter, so the check holds whatever
    // separators the locale uses.
    require(form.minimumWeightField().get_text().raw() == AdvancedFilterForm::numberText(1, false) &&
                form.maximumWeightField().get_text().raw() == AdvancedFilterForm::numberText(1000, false),
            "the weights show in the locale");
    // The text is typed without being confirmed, which is what shows that the filter changes while
    // typing.
    road::typeOver(GTK_WIDGET(form.foundryField().gobj()), "Bitstream");
    settle();
    require(library.advanced().foundry == "Bitstream" && library.advanced().active(),
            "typing a foundry writes the filter at once");
    require(header.filterButton().get_parent()->has_css_class("library-header-filled"),
            "an active filter fills its button");
    // Typed as the locale writes it: "12,5" where the decimal sign is a comma, "12.5" where it is
    // a point. The filter must read back the same number, 12.5.
    road::typeOver(GTK_WIDGET(form.minimumWeightField().gobj()), AdvancedFilterForm::numberText(12.5, false));
    settle();
    require(library.advanced().minimumWeight == 12.5, "a decimal weight in the locale is read");
    // Weights accept a fraction but glyph counts do not. The entry is refused as a whole: the
    // count stays 0 and is not cut down to 12.
    road::enter(GTK_WIDGET(form.minimumGlyphsField().gobj()), "12.5");
    settle();
    require(library.advanced().minimumGlyphs == 0, "a fraction is no glyph count");
    road::enter(GTK_WIDGET(form.minimumGlyphsField().gobj()), "120");
    settle();
    require(library.advanced().minimumGlyphs == 120, "a whole glyph count is written");
    // Position 2 in the options checked above: 0 is no tag, 1 is "Alpha", 2 is "brand/primary".
    form.tagDropdown().popup().set_selected(2);
    settle();
    require(library.advanced().tag == "brand/primary", "choosing a tag writes it");
    shootPopover(header.filterPopover(), shots, "library-advanced-filters");
    click(form.resetButton(), "\"Reset\"");
    // The filter and the fields are tested separately, since a form that still showed the old text
    // would mislead although the filter was reset.
    require(!library.advanced().active() && form.foundryField().get_text().empty() &&
                form.minimumGlyphsField().get_text() == "0",
            "Reset gives the inactive filter and the form shows it");
    require(!header.filterButton().get_parent()->has_css_class("library-header-filled"),
            "the inactive filter's button is plain");
    // Here the popover is closed from its own side and the Library's flag has to follow.
    header.filterPopover().popdown();
    settle();
    require(!library.showAdvanced() && header.filterValue() == "Closed",
            "closing the popover clears the flag");
    // Now the other direction: the flag is changed and the popover has to follow. The two are tied
    // both ways, so a change on either side must not leave the other behind.
    library.setShowAdvanced(true);
    settle();
    require(header.filterPopover().get_visible(), "the flag set elsewhere opens the popover");
    library.setShowAdvanced(false);
    settle();
    require(!header.filterPopover().get_visible(), "clearing the flag closes it");
    std::cout << "PASS: the advanced filter popover" << std::endl;
}

void checkPreviewColors(Gtk::Window& window, LibraryHeader& header, LibraryWorkspaceView& workspace,
                        Library& library, const std::filesystem::path& shots) {
    Defaults& defaults = Defaults::standard();
    // The stored colours are removed first, so that the state of a first use is really what is
    // tested, whatever was stored before.
    for (const char* key : {"customPreviewColors", "previewInkHex", "previewPaperHex"}) defaults.remove(key);
    uicheck::focus(window, "the main window");
    // The command works on a copy of the view state. Nothing opens until setViewState() hands the
    // changed copy back to the workspace.
    LibraryWorkspaceRules::ViewState state = workspace.viewState();
    require(LibraryWorkspaceRules::runMenuCommand("colors", state, library, defaults),
            "\"colors\" is handled");
    workspace.setViewState(state);
    settle();
    // The missing sheet matters as much as the open popover: it shows that the command does not
    // present the colours twice.
    require(header.colorsPopover().get_visible() && workspace.sheet("colors") == nullptr,
            "\"colors\" opens the preview colours popover, not a sheet");
    PreviewColorsView& colors = *header.previewColors();
    require(!colors.enabledToggle().get_active(), "on first use custom colours are off");
    // Both sides are turned into text by the same function, so the comparison does not hang on how
    // the colour was written.
    require(colors.textPicker().get_rgba().to_string() == Gdk::RGBA("#EEEEEE").to_string() &&
                colors.backgroundPicker().get_rgba().to_string() == Gdk::RGBA("#202020").to_string(),
            "the pickers show EEEEEE and 202020");
    require(!colors.textPicker().get_use_alpha() && !colors.backgroundPicker().get_use_alpha(),
            "the pickers have no opacity");
    // Fixture set-up: the colour a person picks in the colour chooser dialog, and its answer.
    colors.textPicker().set_rgba(Gdk::RGBA("#FF0000"));
    // Setting the colour from code does not emit this signal, which GTK keeps for a person's
    // choice. Without emitting it here, the view would not take the new colour as picked.
    g_signal_emit_by_name(colors.textPicker().gobj(), "color-set");
    settle();
    // The colour is stored as six digits without "#". The toggle was off and nobody pressed it, so
    // the picking itself switches custom colours on.
    require(defaults.stringValue("previewInkHex", "") == "FF0000" &&
                defaults.boolValue("customPreviewColors", false),
            "a picked red is stored as FF0000 and switches custom colours on");
    // Only the text colour was picked, so the background key must still be absent and not filled
    // in with its default.
    require(!defaults.value("previewPaperHex") && colors.enabledToggle().get_active(),
            "the background key keeps its value and the toggle shows on");
    shootPopover(header.colorsPopover(), shots, "library-preview-colors");
    click(colors.blackOnWhiteButton(), "\"Black on white\"");
    require(defaults.stringValue("previewInkHex", "") == "111111" &&
                defaults.stringValue("previewPaperHex", "") == "FFFFFF",
            "\"Black on white\" stores its pair");
    click(colors.resetButton(), "\"Reset\"");
    // The fallback is the opposite of what is expected: a missing key would give true, so this
    // passes only if false was really stored. The empty fallbacks for the two colours work the
    // same way.
    require(!defaults.boolValue("customPreviewColors", true) &&
                defaults.stringValue("previewInkHex", "") == "EEEEEE" &&
                defaults.stringValue("previewPaperHex", "") == "202020",
            "\"Reset\" turns custom colours off and restores the defaults");
    // Set while the popover is open, so this also shows that the picker follows a change of the
    // stored value.
    defaults.set("previewPaperHex", "#00FF00");
    settle();
    require(colors.backgroundPicker().get_rgba().to_string() == Gdk::RGBA("#00FF00").to_string(),
            "a stored value with \"#\" reads as the same colour");
    defaults.remove("previewPaperHex");
    header.colorsPopover().popdown();
    settle();
    // The open state is kept in the workspace's view state and in the header as well as in the
    // popover. If one of them stayed set, the next press of the button would start from the wrong
    // state.
    require(!workspace.viewState().showColors && !header.showColors(),
            "closing the popover clears showColors");
    click(header.colorsButton(), "the preview colours button");
    require(header.colorsPopover().get_visible() && workspace.viewState().showColors,
            "the button opens the popover");
    // The second press has to leave the popover closed; closing and opening again within one press
    // would fail here.
    click(header.colorsButton(), "the preview colours button again");
    require(!header.colorsPopover().get_visible() && !workspace.viewState().showColors,
            "pressing it again closes it");
    std::cout << "PASS: the preview colours popover" << std::endl;
}

void checkTools(Gtk::Window& window, LibraryHeader& header, LibraryWorkspaceView& workspace,
                Library& library) {
    // The menu model is compared with the rules by position, so both the titles and their order
    // have to agree.
    const auto model = header.toolsModel();
    require(model->get_n_items() == 3, "\"Tools\" has three submenus");
    const std::vector<std::string> titles = LibraryHeaderRules::toolSubmenus();
    for (int index = 0; index < 3; ++index) {
        const Glib::VariantBase label =
            model->get_item_attribute(index, Gio::MenuModel::Attribute::LABEL, Glib::VARIANT_TYPE_STRING);
        require(
            Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(label).get().raw() == titles[index],
            "the submenu \"" + titles[index] + "\" is in its place");
    }
    require(header.toolsMenu().get_label() == "Tools", "the menu is titled Tools");

    std::vector<std::string> calls;
    // The replacements note what was asked and answer like a cancelled dialog, so no backup is
    // written or read. Each entry starts with the kind of call, which lets one list check the
    // order of different targets.
    LibraryBackupTools::setSaveChooser(
        [&](const std::string& proposed, LibraryBackupTools::FileAnswer answer) {
            calls.push_back("save " + proposed);
            answer(std::nullopt);
        });
    LibraryBackupTools::setOpenChooser([&](const std::string&, LibraryBackupTools::FileAnswer answer) {
        calls.push_back("open");
        answer(std::nullopt);
    });
    LibraryBackupTools::setFolderShower(
        [&](const std::filesystem::path& folder) { calls.push_back("show " + folder.string()); });
    workspace.migrateData = [&] { calls.push_back("migrate"); };
    workspace.importPreferences = [&] { calls.push_back("preferences"); };
    std::vector<std::string> tabs;
    // The tab is noted as asked for, then the tools are opened through the Library so that its
    // flag is set. "Folders" is noted under its own name but opens "Tags", so the flag can be
    // tested in the same way for that item.
    workspace.openTools = [&](const std::string& tab) {
        tabs.push_back(tab);
        library.openTools(tab == "Folders" ? "Tags" : tab);
    };

    // The loop follows the rules' list, so a new item is activated without a change here. Its
    // expected call or tab still has to be added to the lists after the loop.
    for (const LibraryHeaderRules::ToolItem& item : LibraryHeaderRules::toolItems()) {
        using Target = LibraryHeaderRules::ToolTarget;
        const std::string what = "\"" + item.title + "\"";
        require(header.actionGroup()->has_action(item.action), what + " has its action");
        switch (item.target) {
            case Target::tool:
                header.activateTool(item.action);
                settle();
                require(!tabs.empty() && tabs.back() == item.argument,
                        what + " opens the tool " + item.argument);
                require(library.showTools(), what + " shows the tools sheet");
                library.setShowTools(false);
                settle();
                break;
            case Target::metadataTable: {
                header.activateTool(item.action);
                settle();
                Glib::VariantBase state =
                    header.actionGroup()->lookup_action(item.action)->get_state_variant();
                // The table and the action's state must agree, because the state is what draws the
                // check mark in the menu.
                require(workspace.metadataView() &&
                            Glib::VariantBase::cast_dynamic<Glib::Variant<bool>>(state).get(),
                        what + " shows the table with a check mark");
                header.activateTool(item.action);
                settle();
                // The state read earlier is a value from that moment, so it is asked for again
                // after the second activation.
                state = header.actionGroup()->lookup_action(item.action)->get_state_variant();
                require(!workspace.metadataView() &&
                            !Glib::VariantBase::cast_dynamic<Glib::Variant<bool>>(state).get(),
                        "choosing it again returns to the cards");
                break;
            }
            case Target::saveSearch: {
                header.activateTool(item.action);
                // The window is waited for by its title and closed without saving, so no search is
                // added to the Library.
                Gtk::Window& save = waitForWindow("Save current Library search");
                save.close();
                settle();
                break;
            }
            case Target::selectVisible:
                // The selection is emptied first so that the result comes from this item alone.
                // Requiring it not to be empty rules out a match of 0 with 0.
                library.setSelectedFamilies({});
                header.activateTool(item.action);
                settle();
                require(library.selectedFamilies().size() == library.filtered().size() &&
                            !library.selectedFamilies().empty(),
                        what + " selects the visible families");
                library.setSelectedFamilies({});
                break;
            default:
                // These items hand their work to the replaced choosers and callbacks and change
                // nothing that could be read here; what they did is compared after the loop.
                header.activateTool(item.action);
                settle();
                break;
        }
    }
    const std::string backups = LibraryBackupTools::automaticBackupsFolder(library).string();
    // The order is that of the menu items. The first entry is "save " followed by the proposed
    // file name, so that name is checked too.
    require(calls == std::vector<std::string>{"save Glyphmere-library.json", "open", "migrate", "preferences",
                                              "show " + backups},
            "the backup and migration items reach the backup tools, the migration and the Backups folder");
    require(tabs == std::vector<std::string>{"Tags", "Families", "Duplicates", "Font Health", "Google Fonts",
                                             "Activation", "Folders"},
            "every tool item opens its tab");
    workspace.openTools = nullptr;

    settle();
    (void)window;
    std::cout << "PASS: every Tools item reaches its target" << std::endl;
}

void checkFind(Gtk::Window& window, LibraryWorkspaceView& workspace, Library& library) {
    uicheck::focus(window, "the main window");
    LibraryWorkspaceRules::ViewState state = workspace.viewState();
    require(LibraryWorkspaceRules::runMenuCommand("find", state, library, Defaults::standard()),
            "\"find\" is handled");
    workspace.setViewState(state);
    settle();
    Gtk::Widget* focused = window.get_focus();
    // An entry often passes the focus to a text widget inside it, so a descendant of the search
    // field counts as well.
    require(focused && (focused == &workspace.searchField() || focused->is_ancestor(workspace.searchField())),
            "\"find\" puts the focus into the header's search field");
    // The keys are sent without naming a widget and go to whatever has the focus, so the search
    // text also confirms the focus check.
    road::type("dejavu");
    settle();
    require(library.search() == "dejavu", "the header's search field searches the Library");
    // Selecting the text and deleting it empties the search through the field itself, so the next
    // check starts without a filter.
    road::key(XK_a, road::control);
    road::key(XK_BackSpace);
    settle();
    std::cout << "PASS: find and search" << std::endl;
}

void checkCompare(Gtk::Window& window, LibraryWorkspaceView& workspace, Library& library,
                  const std::filesystem::path& shots) {
    // Three families, one of them with several styles.
    std::vector<std::string> names;
    // Points at the first family with more than one face. The style picker below needs a second
    // style to switch to.
    const Family* several = nullptr;
    for (const Family& family : library.families()) {
        if (!several && family.faces.size() > 1) several = &family;
    }
    require(several != nullptr, "a family with several styles is installed");
    names.push_back(several->name);
    for (const Family& family : library.families()) {
        // The family with several styles is already at index 0, so its card is the first one. Two
        // others fill the list up to 3; run() has waited for at least that many families.
        if (names.size() < 3 && family.name != several->name) names.push_back(family.name);
    }
    const std::string multi = several->name;
    Defaults::standard().set("previewText", "Hamburgefonstiv");
    library.setComparison(names);
    library.setShowCompare(true);
    // The cast gives null both when there is no sheet and when the sheet is something else, so the
    // wait ends only with the comparison itself.
    waitUntil([&] { return dynamic_cast<CompareView*>(workspace.sheet("compare")) != nullptr; },
              "showCompare presents the comparison sheet");
    settle();
    CompareView& compare = *dynamic_cast<CompareView*>(workspace.sheet("compare"));
    require(compare.get_title() == "Shortlist" && compare.get_width() == 900,
            "the sheet is 900 points wide (it is " + std::to_string(compare.get_width()) + ")");
    require(compare.cards().size() == 3 && compare.countLabel().get_text() == "3 of 3 selected",
            "every shortlisted family starts ticked");
    for (const CompareView::Card& card : compare.cards()) {
        require(card.preview->get_text() == "Hamburgefonstiv" && card.coverage != nullptr,
                "each card shows the text and a coverage badge");
    }
    shootWindow(compare, shots, "library-compare");

    road::keyboardTo(GTK_WIDGET(compare.gobj()));
    // Every card starts ticked, so one click on each leaves none.
    for (const CompareView::Card& card : compare.cards()) click(*card.tick, "a card's tick");
    require(compare.countLabel().get_text() == "0 of 3 selected" && !compare.createButton().get_sensitive(),
            "unticking every family disables Create typeboard");
    // From here on just the first card is ticked. The counts and the single font in the draft
    // below depend on it.
    click(*compare.cards()[0].tick, "the first card's tick");
    require(compare.countLabel().get_text() == "1 of 3 selected" && compare.createButton().get_sensitive(),
            "ticking one enables it with a count of 1");

    const std::string chosen = library.chosenFace(*library.family(multi)).name;
    std::string other;
    // Takes the first face that is not the chosen one, so picking it is sure to be a change.
    for (const Face& face : library.family(multi)->faces)
        if (face.name != chosen && other.empty()) other = face.name;
    require(compare.cards()[0].face == chosen, "a card starts with the Library's chosen face");
    // The picker is set by position, and the position is that of the face in the family's list.
    // With faces Regular and Bold and Regular chosen, the other one is Bold at index 1. This needs
    // the picker to list the faces in the family's order.
    compare.cards()[0].style->set_selected(static_cast<guint>(
        std::find_if(library.family(multi)->faces.begin(), library.family(multi)->faces.end(),
                     [&](const Face& face) { return face.name == other; }) -
        library.family(multi)->faces.begin()));
    settle();
    // The list has one entry because one card is ticked, and it holds the newly picked face, not
    // the Library's chosen one.
    require(compare.cards()[0].face == other && compare.selectedFonts() == std::vector<std::string>{other},
            "picking another style changes the card's face and the typeboard's font");

    // Only a text that is exactly this placeholder is replaced by the family's name; inside a
    // longer text, as in the next step, it stays as typed.
    road::typeOver(GTK_WIDGET(compare.previewField().gobj()), "{family}");
    settle();
    require(compare.cards()[1].preview->get_text().raw() == names[1],
            "\"{family}\" shows each family's own name");
    road::typeOver(GTK_WIDGET(compare.previewField().gobj()), "Our {family} pick");
    settle();
    require(compare.cards()[1].preview->get_text() == "Our {family} pick", "other text is shown as typed");
    // A click near the slider's start drags the size down; how a fraction is labelled is the
    // comparison rules' unit test.
    const double sizeBefore = compare.sizeSlider().get_value();
    road::click(GTK_WIDGET(compare.sizeSlider().gobj()), 12, -1);
    settle();
    const double size = compare.sizeSlider().get_value();
    // The label is compared with the rule's text for the value the slider really took, so the
    // check does not depend on the exact size that the click gives.
    require(size < sizeBefore && compare.sizeLabel().get_text().raw() == ShortlistComparison::sizeLabel(size),
            "a click on the size slider sets the size and its label (" + std::to_string(size) + ", " +
                compare.sizeLabel().get_text().raw() + ")");

    // The third card was not ticked, so removing it lowers the total from 3 to 2 and leaves the
    // ticked count at 1. The Library's shortlist has to shrink with it.
    click(*compare.cards()[2].remove, "the remove button");
    require(compare.cards().size() == 2 && compare.countLabel().get_text() == "1 of 2 selected" &&
                library.comparison().size() == 2,
            "removing a family takes its card off and lowers the count");

    click(compare.createButton(), "\"Create typeboard\"");
    // Two waits in this order: the sheet closes first and the draft appears after it, so testing
    // for the draft straight after the click could come too early.
    waitUntil([&] { return workspace.sheet("compare") == nullptr && !library.showCompare(); },
              "Create typeboard closes the sheet");
    waitUntil([&] { return library.typeboardDraft().has_value(); },
              "the typeboard is drafted after the sheet");
    // The draft must hold the style picked on the card. The Library's chosen face here would mean
    // the card's own choice was lost.
    require(library.typeboardDraft()->fonts == std::vector<std::string>{other} &&
                library.typeboardDraft()->source == "Shortlist",
            "the draft holds the ticked faces from the shortlist");
    library.setTypeboardDraft(std::nullopt);
    settle();

    // "Open in window" and the empty shortlist.
    library.setShowCompare(true);
    // The earlier sheet was closed by "Create typeboard", so the view is looked up anew and the
    // old reference is not used again.
    waitUntil([&] { return workspace.sheet("compare") != nullptr; }, "the comparison again");
    std::vector<std::string> scopes;
    auto previous = workspace.openBrowser;
    // Set on this sheet alone. It notes the scope that is asked for instead of opening a browser
    // window.
    dynamic_cast<CompareView*>(workspace.sheet("compare"))->openBrowser = [&](const std::string& scope) {
        scopes.push_back(scope);
    };
    click(dynamic_cast<CompareView*>(workspace.sheet("compare"))->openInWindowButton(), "\"Open in window\"");
    waitUntil([&] { return workspace.sheet("compare") == nullptr; }, "Open in window closes the sheet");
    require(scopes == std::vector<std::string>{"Shortlist"}, "Open in window opens the shortlist browser");
    library.setComparison({});
    library.setShowCompare(true);
    waitUntil([&] { return workspace.sheet("compare") != nullptr; }, "the empty comparison");
    settle();
    CompareView& empty = *dynamic_cast<CompareView*>(workspace.sheet("compare"));
    // An empty shortlist still opens the sheet. The hint must be mapped, so that it is really on
    // screen and not just present.
    require(empty.emptyLabel().get_mapped() && empty.countLabel().get_text() == "0 of 0 selected" &&
                !empty.createButton().get_sensitive(),
            "an empty shortlist shows the hint, 0 of 0 and a disabled Create typeboard");
    click(empty.doneButton(), "\"Done\"");
    require(!library.showCompare(), "Done closes the comparison");
    // The specimen text was stored at the start of this check and is removed so that it does not
    // stay in the settings.
    Defaults::standard().remove("previewText");
    (void)window;
    std::cout << "PASS: the shortlist comparison" << std::endl;
}

void run(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& window = *delegate.window();
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    // Tested before the references below are taken from it; checkWidths() also relies on the
    // window's child having this type.
    require(root != nullptr && root->libraryWorkspace() != nullptr,
            "the main window has the Library workspace");
    Library& library = *services.library();
    LibraryWorkspaceView& workspace = *root->libraryWorkspace();
    LibraryHeader& header = workspace.header();
    // The families come from the scan at launch, which ends some time after the window is there.
    // Three is the number that checkCompare() puts on its shortlist.
    require(uicheck::waitFor([&] { return !library.loading() && library.families().size() >= 3; }),
            "the launch reload fills the Library");
    resize(window, 1500, 900);

    // The order counts: checkWidths() selects the collection that checkCollection() leaves behind.
    // The checks put the selection, the draft and the popovers back before they end, so the next
    // one finds a plain header.
    checkTitle(window, header, library);
    checkCollection(window, header, library);
    checkWidths(window, header, library, shots);
    checkAdvancedFilters(header, library, shots);
    checkPreviewColors(window, header, workspace, library, shots);
    checkTools(window, header, workspace, library);
    checkFind(window, workspace, library);
    checkCompare(window, workspace, library, shots);
}

}  // namespace

int runLibraryHeaderCheck(int argc, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
    (void)argc;
    auto application = GlyphmereApplication::create();
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) /
                                    "library-header-checks" / "library.json");
    // Stored before the delegate is made and the application runs, so that the window comes up
    // with the Library and not with the first steps.
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    AppDelegate delegate(application, *services, {argv[0]});
    application->signal_activate().connect(
        [&] {
            // Connected to run after the handlers already there, and put off once more to an idle
            // call, so that activation is complete and the main window exists when run()
            // dereferences it.
            Glib::signal_idle().connect_once([&] {
                run(delegate, *services, shots);
                application->quit();
            });
        },
        true);
    // Ends with a null pointer as argument lists do, and passes on the program name alone so that
    // the check's own arguments do not reach the application.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// Constructed before main() is entered, pairing the name of the check with its entry function.
const uicheck::CheckSet registered{"LibraryHeader", runLibraryHeaderCheck};

}  // namespace LibraryHeaderUiTests
