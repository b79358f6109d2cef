// The "Experimental letter suggestions" sheet under Xvfb, opened from the workspace's
// "Project" menu: the proposal prepared in the background, a letter inspected against its
// sources, suggestions chosen and previewed, applied into the project as one step of the
// project history and undone; a project with nothing drawn and its empty letters; a refused
// apply with its text and a retry; Escape and closing while preparing. Screenshots light and
// dark. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <stop_token>
#include <string>

#include "letterform/starter/StarterFixtures.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/views/VuveZirStarterAssistView.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace StarterReviewUiTests {

using namespace glyphmere;

namespace {

using uicheck::pass;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;
using Model = VuveZirStarterReviewModel;
using Scope = Model::LetterScope;

// Takes a description because some of the buttons pressed here are whole list rows. It settles
// after the press, so callers can check the result on the next line.
void click(Gtk::Button& button, const std::string& what) {
    road::clickButton(GTK_WIDGET(button.gobj()), what);
    settle();
}

// The setting belongs to the application and not to one window, so whoever turns it on has to turn
// it off again.
void setDark(bool dark) {
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = dark;
    settle();
}

// Saves name-light.png and name-dark.png and ends in light, so the checks that follow run under
// the same theme as before.
void shootBoth(Gtk::Window& window, const std::filesystem::path& shots, const std::string& name) {
    setDark(false);
    uicheck::writeWindowScreenshot(window, shots / (name + "-light.png"));
    setDark(true);
    uicheck::writeWindowScreenshot(window, shots / (name + "-dark.png"));
    setDark(false);
    pass("screenshots " + name);
}

// Proposals may take long under the sanitizers: up to ten ceilings.
void waitForProposal(VuveZirStarterAssistView& sheet) {
    // A round that runs out is not a failure; it only starts the next. The loop ends early once
    // the proposal is there, and the requirement after it decides.
    for (int round = 0; round < 10 && !sheet.model().proposal(); ++round)
        uicheck::waitFor([&] { return sheet.model().proposal().has_value(); });
    require(sheet.model().proposal().has_value(), "the proposal arrives");
    settle();
}

// Returns a reference to the sheet that the view keeps. It may be used only until that sheet
// closes, after which the view reports null for it; open again to get a new one.
VuveZirStarterAssistView& openFromMenu(VuveZirView& view, Gtk::Window& window) {
    Gtk::Button* entry = view.projectWorkspace().projectEntry(VuveZirProjectWorkspace::starterEntryTitle);
    require(entry != nullptr, "the \"Project\" menu offers the letter suggestions");
    road::clickMenuEntry(GTK_WIDGET(view.projectWorkspace().projectMenu().gobj()), GTK_WIDGET(entry->gobj()),
                         "\"Experimental letter suggestions\u2026\"");
    settle();
    // The cast gives null both for a missing sheet and for one of another type, so the requirement
    // covers both.
    auto* sheet = dynamic_cast<VuveZirStarterAssistView*>(view.sheet(VuveZirPresentation::starterAssist));
    require(sheet != nullptr, "the entry builds the sheet");
    require(sheet->get_modal() && sheet->get_transient_for() == &window, "the sheet is modal for the window");
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the suggestions sheet");
    // The work runs in the background and may be done by now, so a finished proposal or a closed
    // model counts as well as one still in preparation.
    require(sheet->model().closed() || sheet->model().proposal() || sheet->model().preparing(),
            "showing the sheet starts preparing");
    return *sheet;
}

// One store serves all sections. The sketch as first stored is the measure: after the undo and
// after the refused apply the selected project must equal it again. The blank project comes later
// because it takes over the selection, and the block comes last because it stops further changes.
void run(const std::filesystem::path& shots) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("starter-review-check-");
    // The store and the defaults both live in the temporary folder, so the check leaves the user's
    // own files alone.
    VuveZirStore store(folder / "vuve-zir.json");
    Defaults defaults(folder / "defaults.json");
    VuveZirEditorSession session;
    // Two capitals and two small letters are drawn, so both scopes have something to build on.
    VuveZirProject sketch = test::referenceProject({"H", "O", "n", "o"});
    sketch.name = "Starter sketch";
    sketch.previewText = "Hamburgefontsiv";
    // The id is kept for the last check, which finds the sketch by it after all the changes.
    const std::string sketchID = *store.addGeneratedProject(sketch);
    require(store.save(), "the store saves");
    session.setSelectedCharacter("H");

    Gtk::Window window;
    window.set_title("Letterform");
    window.set_default_size(1400, 900);
    Gtk::Box toolbar;
    auto* view = Gtk::make_managed<VuveZirView>(
        store, session, toolbar, [] { return false; }, [] { return std::size_t{0}; }, defaults);
    window.set_child(*view);
    window.present();
    settle();
    // The slot is a callable that is empty until something fills it; the menu entry needs it to
    // build the sheet.
    require(static_cast<bool>(VuveZirSheetFactories::shared().starterAssist),
            "the workspace fills the suggestions slot");
    // A copy, not a reference, so it keeps the state before any suggestion is applied.
    const VuveZirProject before = *store.selectedProject();

    // Preparing: held by a launcher that never delivers; closing asks the work to stop.
    std::optional<std::stop_token> heldStop;
    {
        // The launcher takes the work and drops it, so the sheet stays in preparation for as long
        // as the check and its screenshots need. Only the stop token is kept, in a variable
        // outside the block.
        VuveZirStarterAssistView held(
            before, [](const VuveZirProject&) { return true; },
            [&](Model::Work, Model::Deliver, std::stop_token stop) { heldStop = stop; });
        held.set_transient_for(window);
        held.set_modal(true);
        held.present();
        settle();
        // A filled token shows that the launcher was called; the model has to agree that it is
        // preparing.
        require(heldStop.has_value() && held.model().preparing(), "showing the sheet starts the proposal");
        require(held.progress().get_visible() && !held.prepared().get_visible(),
                "the progress takes the space");
        require(
            !held.applyButton().get_sensitive() && held.applyButton().get_label() == "Apply 0 suggestions",
            "Apply is disabled while preparing");
        require(held.masterLabel().get_text() == "Active master: Current design",
                "no masters: the current design");
        require(held.get_width() == 880 && held.get_height() == 620, "the sheet is 880 \u00d7 620");
        shootBoth(held, shots, "starter-preparing");
        // Directs the keyboard to the sheet first, so that Escape reaches it and not the window
        // behind.
        road::keyboardTo(GTK_WIDGET(held.gobj()));
        road::key(XK_Escape);
        // The token shares its state with the source in the model, so a request made on closing
        // can be seen here although no work ever ran.
        require(!held.get_visible() && held.model().closed() && heldStop->stop_requested(),
                "Escape closes the sheet and stops the work");
    }
    pass("preparing shows the progress; closing stops the work");

    // The real proposal, from the "Project" menu.
    VuveZirStarterAssistView* sheet = &openFromMenu(*view, window);
    waitForProposal(*sheet);
    // Belongs to the sheet, so it must not be used once Apply has closed it. What later sections
    // need is copied out.
    Model& model = sheet->model();
    const auto available = model.availableCharacters();
    require(!available.empty(), "the drawn H, O, n and o give suggestions");
    require(sheet->prepared().get_visible() && !sheet->progress().get_visible(),
            "the review replaces the progress");
    // Compared as raw bytes, since the model gives a standard string and the label a Glib one.
    require(sheet->countLabel().get_text().raw() == model.countLine(), "the count line");
    require(sheet->rows().size() == available.size(), "one row per available letter");
    require(model.selected().empty() && !sheet->applyButton().get_sensitive(), "nothing is preselected");
    // A copy that outlives this sheet: its first letter is used again for the refused apply.
    const auto adapted = model.adaptedCharacters();
    require(!adapted.empty(), "some suggestions reuse the drawn outlines");
    click(*sheet->rows().at(adapted.front()).review, "the row of " + adapted.front());
    // Checked in the model and in the row's style class, as either could change without the other.
    require(model.focusedCharacter() == adapted.front() &&
                sheet->rows().at(adapted.front()).box->has_css_class("vuve-zir-starter-row-focused"),
            "the clicked row is focused and highlighted");
    require(sheet->inspectionPanel().get_visible() && !sheet->emptyPanel().get_visible(),
            "the panel inspects it");
    require(sheet->inspectionTitle().get_text().raw() == "Suggested " + adapted.front(), "the panel's title");
    require(sheet->badgeLabel().get_text() == "Adapted from your drawing", "the adapted badge");
    require(sheet->sourceCard().get_visible() && sheet->suggestionPreview().content().text == adapted.front(),
            "the source and suggestion cards");
    // The row is visible exactly when the model has a hint, and without one the label has to be
    // empty, so a hint from another letter cannot linger.
    require(sheet->hintRow().get_visible() == model.hint().has_value() &&
                sheet->hintLabel().get_text().raw() == model.hint().value_or(""),
            "the drawing hint follows the model");
    // The helper above takes a button, so the checkbox is pressed directly and needs the settling
    // step of its own.
    road::clickButton(GTK_WIDGET(sheet->rows().at(adapted.front()).include->gobj()),
                      "the checkbox of " + adapted.front());
    settle();
    // The earlier click on the row only focused the letter. Exactly one chosen letter here shows
    // that focusing and choosing are separate.
    require(model.selectedCharacters() == std::vector<std::string>{adapted.front()}, "the checkbox chooses");
    require(sheet->applyButton().get_label() == "Apply 1 suggestions" && sheet->applyButton().get_sensitive(),
            "Apply counts the choice");
    const auto& proof = sheet->wordPreview().content().glyphs;
    // Presence is tested first because at() throws for a missing letter. The glyph must equal the
    // one in the proposal, since the project does not hold the suggestion yet.
    require(proof.count(adapted.front()) > 0 &&
                proof.at(adapted.front()) == model.proposal()->glyphs.at(adapted.front()),
            "the word preview takes the chosen suggestion");
    shootBoth(*sheet, shots, "starter-inspection");
    // The panel scrolled to its preview cards.
    road::scrollIntoView(GTK_WIDGET(sheet->suggestionPreview().gobj()));
    settle();
    shootBoth(*sheet, shots, "starter-inspection-cards");

    // The uppercase scope keeps only capitals.
    click(sheet->scopeButton(Scope::uppercase), "\"Uppercase\"");
    require(model.scope() == Scope::uppercase, "the picker sets the scope");
    for (const std::string& letter : model.availableCharacters())
        require(letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z',
                "only capitals remain: " + letter);
    // The rows are counted against the model again, because the list has to be rebuilt when the
    // scope changes.
    require(sheet->rows().size() == model.availableCharacters().size(), "the list follows the scope");
    // Back to both cases, so that "All suggestions" below covers the small letters too.
    click(sheet->scopeButton(Scope::both), "\"Both\"");

    // All suggestions, applied with Return into the project as one history step.
    road::clickMenuEntry(GTK_WIDGET(sheet->selectMenu().gobj()), GTK_WIDGET(sheet->selectAllButton().gobj()),
                         "\"All suggestions\"");
    settle();
    require(model.selectedCharacters() == model.availableCharacters(), "everything available is chosen");
    // Counted before Apply, because the model goes away with the sheet.
    const std::size_t chosen = model.selectedCharacters().size();
    // Return is pressed with the keyboard on the sheet, so this also checks that the key triggers
    // Apply without a click.
    road::keyboardTo(GTK_WIDGET(sheet->gobj()));
    road::key(XK_Return);
    waitUntil([&] { return view->sheet(VuveZirPresentation::starterAssist) == nullptr; },
              "Apply closes the sheet");
    settle();
    const VuveZirProject applied = *store.selectedProject();
    // The difference has to be exact: with 20 letters chosen the count rises by 20. A letter that
    // was skipped, or one that replaced a drawn letter, would make it smaller.
    require(applied.completedCount() == before.completedCount() + static_cast<int>(chosen),
            "the chosen letters are drawn in the project");
    for (const char* drawnLetter : {"H", "O", "n", "o"})
        require(applied.glyphs.at(drawnLetter) == before.glyphs.at(drawnLetter), "the drawn letters stay");
    require(store.status() ==
                "Updated project setup for Starter sketch. Project history can restore the "
                "previous snapshot.",
            "the status reports the update: " + store.status());
    // Looked up by its title after the apply, when the project history has a step to take back.
    Gtk::Button* undo = view->projectWorkspace().projectEntry("Undo project setup");
    require(undo != nullptr, "the project history offers the undo");
    road::clickMenuEntry(GTK_WIDGET(view->projectWorkspace().projectMenu().gobj()), GTK_WIDGET(undo->gobj()),
                         "\"Undo project setup\"");
    settle();
    // The whole project is compared, so a single undo has to take back all the letters together;
    // one step per letter would leave most of them in place.
    require(*store.selectedProject() == before, "one undo restores the project");
    pass("suggestions are inspected, chosen, applied as one history step and undone");

    // A refused apply: its text in orange; the sheet stays and Apply retries.
    int handed = 0;
    // Captured by reference, so changing it later alters the answer that the same open sheet gets
    // on its second try.
    bool accept = false;
    {
        // No launcher is passed, so this sheet prepares a real proposal. Its callback counts the
        // calls and stores nothing.
        VuveZirStarterAssistView refused(before, [&](const VuveZirProject&) {
            ++handed;
            return accept;
        });
        refused.set_transient_for(window);
        refused.set_modal(true);
        refused.present();
        settle();
        waitForProposal(refused);
        // Chosen through the model, as the checkbox itself was tested above.
        refused.model().setIncluded(adapted.front(), true);
        settle();
        click(refused.applyButton(), "Apply");
        require(handed == 1 && refused.get_visible(), "the sheet stays open");
        require(refused.failureLabel().get_visible() &&
                    refused.failureLabel().get_text() == Model::notStoredMessage &&
                    refused.failureLabel().has_css_class("vuve-zir-starter-failure"),
                "the refusal shows in orange");
        shootBoth(refused, shots, "starter-apply-failure");
        accept = true;
        click(refused.applyButton(), "Apply again");
        // The second call shows that the refusal kept the choice: the same sheet hands over its
        // project again without a new selection.
        require(handed == 2 && !refused.get_visible(), "the retry is stored and closes the sheet");
    }
    // The callback said yes without storing, so an unchanged project shows that saving is left to
    // whoever provides the callback.
    require(*store.selectedProject() == before, "the sheet itself stores nothing");
    pass("a refused apply shows its text and Apply retries");

    // A project with nothing drawn: the empty letters and their reasons.
    store.addProject("Blank sheet");
    settle();
    // Adding a project also selects it, and the sheet opened next works on the selected one.
    require(store.selectedProject()->name == "Blank sheet", "the blank project is selected");
    // The pointer is set anew, since the sheet it referred to before was closed by Apply.
    sheet = &openFromMenu(*view, window);
    waitForProposal(*sheet);
    // A proposal arrives even for an empty project, so waiting for it still ends; it simply offers
    // no letter.
    require(sheet->model().availableCharacters().empty(), "nothing drawn: nothing suggested");
    require(sheet->emptyListLabel().get_visible() &&
                sheet->emptyListLabel().get_text() == "No suggestions are ready for this set yet." &&
                sheet->adviceLabel().get_visible(),
            "the empty-set text and the drawing advice");
    require(sheet->emptyPanel().get_visible() && !sheet->selectMenu().get_sensitive(),
            "the reference-letters panel; Select is disabled");
    require(sheet->unavailableGroup().get_visible() &&
                sheet->unavailableGroup().get_label() == "Why 52 letters remain empty",
            "the disclosure group counts the empty letters");
    // Tested before the group is opened for the screenshot, which would otherwise hide a wrong
    // starting state.
    require(!sheet->unavailableGroup().get_expanded(), "the group starts collapsed");
    sheet->unavailableGroup().set_expanded(true);
    settle();
    shootBoth(*sheet, shots, "starter-unavailable");
    click(sheet->cancelButton(), "\"Cancel\"");
    waitUntil([&] { return view->sheet(VuveZirPresentation::starterAssist) == nullptr; }, "Cancel closes");
    pass("empty letters list their reasons");

    // A store that cannot be changed offers no suggestions.
    store.blockForBackupRecovery("Blocked for the check.");
    // The view is asked to read the store again, so that the menu entry takes up the blocked
    // state.
    view->refresh();
    settle();
    Gtk::Button* blockedEntry =
        view->projectWorkspace().projectEntry(VuveZirProjectWorkspace::starterEntryTitle);
    // The entry stays in the menu and is only turned off, so it must be found and then be
    // insensitive.
    require(blockedEntry != nullptr && !blockedEntry->get_sensitive(),
            "the entry is disabled while the store is blocked");
    pass("the entry follows the store");

    // Closed sheets' workers end on their own; the program waits for them only to exit cleanly.
    waitUntil([] { return Model::runningWorkers() == 0; }, "the proposal workers ending");
    // Two projects are the sketch and the blank one: neither the apply, the undo nor the refused
    // sheet may have added another, and the sketch keeps its id and its first place.
    require(store.state().projects.size() == 2 && store.state().projects.front().id == sketchID,
            "both projects kept");
    // With an error code the removal does not throw, so a leftover file cannot fail a check that
    // has passed.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

int runStarterReviewCheck(int, char**) {
    // There is no Gtk::Application here to start the toolkit, so GTK and the gtkmm wrappers are
    // both initialised by hand, before the first widget is made.
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_STARTER_REVIEW_SCREENSHOTS);
    // Reached only when all requirements held, because a failed one ends the program first.
    std::cout << "PASS: starter review sheet" << std::endl;
    return 0;
}

const uicheck::CheckSet registered{"StarterReview", runStarterReviewCheck};

}  // namespace StarterReviewUiTests
