// The "Font design" sheet under Xvfb, built through the workspace's slot with the
// inspector's number controls: each tab, a master duplicated, a component inserted and an
// offset typed past the design box (refused), a master name cleared (the invalid notice),
// a pair and a group set, characters added, Apply refused by the host and then taken,
// and Cancel closing without a call. Screenshots light and dark. Prints "PASS: " lines;
// exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/window/VuveZirDesignSheetSetup.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/views/VuveZirDesignView.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "spaces/views/StudioInspectorControls.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace DesignSheetUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;

using uicheck::pass;

// Settles after the click, so callers can check labels, rows and sensitivity straight away.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_label()) + "\"");
    settle();
}

// Builds a stroke with a single closed outline filling the given box, either a rectangle or an
// ellipse. Coordinates are fractions, while the sheet's offset fields show thousandths: 0.04 here
// corresponds to 40 there.
VuveZirStroke shape(double x, double y, double w, double h, bool ellipse) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector<VuveZirVectorPath>{VuveZirVectorMath::rectangle({x, y, w, h}, ellipse)};
    return stroke;
}

// The glyph "c" is the one the sheet is opened on. It gets a width but no strokes here, while A,
// V, H, o and n are drawn and can serve as component sources.
VuveZirProject sampleProject() {
    VuveZirProject project =
        VuveZirProject::make(std::nullopt, "Harbour Sans", VuveZirProject::starterCharacters());
    // Two uprights spanning x 0.1 to 0.25 and 0.45 to 0.6, joined by a bar across the full 0.1 to
    // 0.6 at y 0.45 to 0.55.
    project.glyphs["A"].strokes = {shape(0.1, 0.18, 0.15, 0.6, false), shape(0.45, 0.18, 0.15, 0.6, false),
                                   shape(0.1, 0.45, 0.5, 0.1, false)};
    project.glyphs["V"].strokes = {shape(0.1, 0.18, 0.5, 0.6, true)};
    // Copies the strokes, so they have to be set on "A" first. A later change to "A" would not
    // carry over.
    project.glyphs["H"].strokes = project.glyphs["A"].strokes;
    project.glyphs["o"].strokes = {shape(0.1, 0.18, 0.45, 0.4, true)};
    project.glyphs["o"].contourDesignWidth = 0.55;
    project.glyphs["n"].strokes = {shape(0.1, 0.18, 0.12, 0.38, false), shape(0.35, 0.18, 0.12, 0.38, false),
                                   shape(0.1, 0.46, 0.37, 0.1, false)};
    project.glyphs["c"].contourDesignWidth = 0.31;
    return project;
}

// The theme preference is shared by all windows on the display, so it is put back to light at the
// end. Each change is followed by a settle, since a shot taken at once could still show the old
// theme.
void shootBoth(Gtk::Window& window, const std::filesystem::path& shots, const std::string& name) {
    auto settings = Gtk::Settings::get_default();
    settings->property_gtk_application_prefer_dark_theme() = false;
    settle();
    uicheck::writeWindowScreenshot(window, shots / (name + "-light.png"));
    settings->property_gtk_application_prefer_dark_theme() = true;
    settle();
    uicheck::writeWindowScreenshot(window, shots / (name + "-dark.png"));
    settings->property_gtk_application_prefer_dark_theme() = false;
    settle();
}

// Clicks the tab's real button, then checks the model and the visible stack page separately,
// because either could change without the other. The index is the position in
// VuveZirDesignSheetModel::tabs: 1 for components, 2 for kerning and 3 for the glyph set.
void showTab(VuveZirDesignView& sheet, std::size_t index) {
    road::clickButton(GTK_WIDGET(sheet.tabButton(index).gobj()),
                      std::string("the tab button \"") + VuveZirDesignSheetModel::tabs[index] + "\"");
    settle();
    require(sheet.model().tab() == VuveZirDesignSheetModel::tabs[index] &&
                sheet.stack().get_visible_child_name() == VuveZirDesignSheetModel::tabs[index],
            std::string("the tab \"") + VuveZirDesignSheetModel::tabs[index] + "\" shows");
}

// For fields whose entered text may be replaced by the stored value, such as "2.5" reading back as
// "3". Callers can read the field again as soon as this returns.
void type(Gtk::Entry& entry, const std::string& text) {
    road::enter(GTK_WIDGET(entry.gobj()), text);
    settle();
}

void run(const std::filesystem::path& shots) {
    std::filesystem::create_directories(shots);
    // Fills the factory slot that the next lines check and call, so it has to come first.
    installVuveZirDesignSheet();
    auto& factories = VuveZirSheetFactories::shared();
    require(static_cast<bool>(factories.design), "the design slot is filled");
    // Records every hand-over, including refused ones, so the size tells how often the host was
    // asked.
    std::vector<std::pair<VuveZirProject, std::optional<std::string>>> calls;
    // Captured by reference, so setting it to true later changes the host's answer for the sheet
    // that is already open.
    bool accept = false;
    std::unique_ptr<Gtk::Window> window = factories.design(
        sampleProject(), "c", [&](const VuveZirProject& project, const std::optional<std::string>& c) {
            calls.emplace_back(project, c);
            return accept;
        });
    auto* built = dynamic_cast<VuveZirDesignView*>(window.get());
    require(built != nullptr, "the slot builds the design sheet");
    // Refers to the object owned by the window pointer, and is valid only until that pointer is
    // given a new sheet in the Cancel scenario.
    VuveZirDesignView& sheet = *built;
    uicheck::focus(sheet, "the design sheet");
    settle();
    require(sheet.get_width() == 800 && sheet.get_height() == 650,
            "the sheet is 800 by 650, not " + std::to_string(sheet.get_width()) + " by " +
                std::to_string(sheet.get_height()));
    require(sheet.titleLabel().get_text() == "Font design: Harbour Sans", "the header names the project");
    require(!sheet.applyButton().get_sensitive() && !sheet.messageLabel().get_visible() &&
                !sheet.invalidLabel().get_visible(),
            "an unchanged copy cannot be applied");
    require(sheet.currentDesignLabel().get_mapped(), "a project without masters shows its current design");
    pass("the sheet opens through the workspace slot on an unchanged copy");

    // Masters.
    click(sheet.duplicateButton());
    require(sheet.masterRows().size() == 2 && !sheet.currentDesignLabel().get_visible(),
            "two masters are listed");
    require(sheet.masterRows()[0].name->get_text() == "Regular" &&
                sheet.masterRows()[1].name->get_text() == "Bold",
            "Regular and Bold");
    // The button of the active master is insensitive, which is how the row shows that Bold is the
    // current one.
    require(
        sheet.masterRows()[1].weight->get_text() == "700" && !sheet.masterRows()[1].button->get_sensitive(),
        "Bold is active at 700");
    // 2.5 is stored as 3. Both the model and the field are checked, since the entry has to show
    // the rounded value and not what was typed.
    type(*sheet.masterRows()[0].weight, "2.5");
    require(sheet.model().project().masters->front().weight == 3 &&
                sheet.masterRows()[0].weight->get_text() == "3",
            "a typed weight is rounded");
    require(sheet.applyButton().get_sensitive(), "a new master can be applied");
    shootBoth(sheet, shots, "font-design-masters");
    pass("duplicating and weights in the Masters tab");

    // Invalid notice: a cleared master name.
    road::clearField(GTK_WIDGET(sheet.masterRows()[0].name->gobj()));
    settle();
    require(sheet.invalidLabel().get_visible() && !sheet.applyButton().get_sensitive() &&
                !sheet.messageLabel().get_visible(),
            "a cleared name shows the invalid notice and disables Apply");
    shootBoth(sheet, shots, "font-design-invalid");
    road::type("Regular");
    settle();
    require(!sheet.invalidLabel().get_visible(), "the notice goes once the name is back");
    pass("the invalid notice follows a direct edit");

    // Components: insert, then an offset past the box is refused.
    showTab(sheet, 1);
    require(sheet.componentsMasterLabel().get_mapped() &&
                sheet.componentsMasterLabel().get_text().find("\u201CBold\u201D") != Glib::ustring::npos,
            "Components says it edits the active master, Bold");
    require(sheet.insertButton().get_sensitive(), "a drawn source is offered");
    click(sheet.insertButton());
    require(sheet.cards().size() == 1, "a card shows the inserted use");
    // Fields are reached by position: 0 is the x offset and 2 the scale. The cast also proves that
    // the workspace's number controls were used, since another kind of widget gives null and fails
    // the next requirement.
    auto* x = dynamic_cast<StudioTypeNumberControl*>(sheet.cards()[0].fields[0].widget);
    auto* scale = dynamic_cast<StudioTypeNumberControl*>(sheet.cards()[0].fields[2].widget);
    require(x && scale, "the fields are the inspector's number controls");
    require(scale->entry().get_text() == "50", "the wide source is scaled to 50 %");
    // 2500 in the field means 2.5 in design units, far past the box. The refusal leaves the stored
    // offset at 0 and resets the field to "0".
    type(x->entry(), "2500");
    require(sheet.messageLabel().get_visible() &&
                sheet.messageLabel().get_text().raw() ==
                    VuveZirDesignSheetModel::componentRefusal(sheet.model().componentUses()[0].source,
                                                              sheet.model().character(), false) &&
                sheet.model().componentUses()[0].x == 0 && x->entry().get_text() == "0",
            "an offset past the design box is refused naming the glyph (\"" +
                sheet.messageLabel().get_text().raw() + "\") and the field shows the stored value");
    // Taken before the next entry, because an accepted offset clears the message.
    shootBoth(sheet, shots, "font-design-refused");
    // 40 in the field is stored as 0.04, a thousandth for each unit typed.
    type(x->entry(), "40");
    require(!sheet.messageLabel().get_visible() && sheet.model().componentUses()[0].x == 0.04,
            "a fitting offset is taken and clears the message");
    shootBoth(sheet, shots, "font-design-components");
    pass("inserting and placing a component");

    // Kerning: a pair and a group.
    showTab(sheet, 2);
    require(sheet.kerningMasterLabel().get_mapped() &&
                sheet.kerningMasterLabel().get_text().find("\u201CBold\u201D") != Glib::ustring::npos,
            "Kerning says it edits the active master, Bold");
    require(sheet.model().left() == "c" && sheet.model().right() == "V",
            "the pair starts at the edited character and V");
    // Set on the model and not through the picker, so the check that follows shows that the view
    // follows a change made in the model.
    sheet.model().setLeft("A");
    settle();
    require(sheet.firstPicker().get_selected() == 0, "the First picker shows A");
    click(sheet.setPairButton());
    road::typeOver(GTK_WIDGET(sheet.groupNameEntry().gobj()), "Round");
    // Members are separated by a space, so this makes one group with "o" and "c".
    road::typeOver(GTK_WIDGET(sheet.groupMembersEntry().gobj()), "o c");
    settle();
    click(sheet.addGroupButton());
    require(sheet.model().project().kerningPairs->size() == 1 &&
                sheet.model().project().kerningGroups->size() == 1,
            "one pair and one group");
    require(sheet.pairRows().get_first_child() != nullptr && sheet.groupRows().get_first_child() != nullptr,
            "their rows show");
    shootBoth(sheet, shots, "font-design-kerning");
    pass("setting a pair and adding a group");

    // Glyph set.
    showTab(sheet, 3);
    // Taken before the change, so the checks do not depend on how many starter characters there
    // are. The Apply scenario compares with it as well.
    const std::size_t count = sheet.model().project().characters.size();
    GtkWidget* newCharacters = GTK_WIDGET(sheet.newCharactersEntry().gobj());
    road::clearField(newCharacters);
    for (const unsigned letter : {0xE9u, 0xF1u, 0xE7u}) {
        // Puts a space before each letter but the first, giving three separate entries with no
        // leading or trailing space.
        if (letter != 0xE9u) road::key(XK_space);
        road::typeCodePoint(letter);
    }
    // Checked before the button is pressed, so that a keyboard problem is not mistaken for a
    // failure to add the characters.
    require(sheet.newCharactersEntry().get_text() == "\u00e9 \u00f1 \u00e7",
            "the typed letters are in the field (" + sheet.newCharactersEntry().get_text() + ")");
    settle();
    click(sheet.addCharactersButton());
    // The count grows by exactly 3, so none of the three letters may already be in the starter
    // set.
    require(
        sheet.model().project().characters.size() == count + 3 &&
            sheet.newCharactersEntry().get_text().empty() &&
            std::string(sheet.characterCountLabel().get_text()) == std::to_string(count + 3) + " characters",
        "three characters are added and the field is cleared");
    shootBoth(sheet, shots, "font-design-glyph-set");
    pass("adding characters to the glyph set");

    // Apply: refused by the host, then taken.
    click(sheet.applyButton());
    require(calls.size() == 1 && sheet.get_visible() &&
                sheet.messageLabel().get_text() == VuveZirDesignSheetModel::hostRefusalMessage,
            "a refused Apply keeps the sheet open and says so");
    accept = true;
    click(sheet.applyButton());
    // The second value is empty although the sheet was opened on "c": Apply hands over the whole
    // project without naming a character.
    require(calls.size() == 2 && !sheet.get_visible() && !calls.back().second,
            "a taken Apply closes the sheet");
    // Refers to an element of the vector, so it must not be used after another hand-over is added,
    // which may move the elements.
    const VuveZirProject& handed = calls.back().first;
    require(handed.masters && handed.masters->size() == 2 && handed.kerningPairs &&
                handed.characters.size() == count + 3,
            "masters, kerning and new characters are handed over together");
    pass("Apply hands the whole project over once the host takes it");

    // Cancel closes without a call.
    window = factories.design(sampleProject(), "A",
                              [&](const VuveZirProject& project, const std::optional<std::string>& c) {
                                  calls.emplace_back(project, c);
                                  return true;
                              });
    window->present();
    settle();
    auto* again = dynamic_cast<VuveZirDesignView*>(window.get());
    click(again->cancelButton());
    require(!again->get_visible() && calls.size() == 2, "Cancel closes without handing anything over");
    pass("Cancel keeps the stored project");
}

}  // namespace

// There is no Gtk::Application here, so GTK and the gtkmm wrappers are initialised by hand. Both
// have to be ready before the first widget is created.
int runDesignSheetCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_DESIGN_SCREENSHOTS);
    // Reached only when all requirements held, since a failed one ends the program with a non-zero
    // code.
    return 0;
}

const uicheck::CheckSet registered{"DesignSheet", runDesignSheetCheck};

}  // namespace DesignSheetUiTests
