// The "Simplify outline" and "Letterform examples" sheets under Xvfb, reached through the
// workspace's sheet slots from the glyph editor and the project sidebar: a fit previewed
// with its node counts and applied as one undoable glyph edit, a refused fit with its text
// and Escape, the practice artworks imported in the background and one opened as a new
// project with Return, and a failing import in red. Screenshots light and dark. Prints
// "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirExamplesView.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/views/VuveZirSmoothingView.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace OutlineSheetsUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// Settles after the click, so callers can check its direct effects on the next line. Fits and
// imports outlast that and need waitWhile.
void click(Gtk::Button& button, const std::string& what) {
    road::clickButton(GTK_WIDGET(button.gobj()), what);
    settle();
}

// The setting belongs to the process-wide Gtk::Settings, so it restyles the workspace window as
// well as the sheet being shot. Settling lets the new style arrive before a screenshot.
void setDark(bool dark) {
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = dark;
    settle();
}

// Ends in light again, so the checks that follow and the next pair start from the same theme. The
// name "simplify-candidate" gives simplify-candidate-light.png and simplify-candidate-dark.png.
void shootBoth(Gtk::Window& window, const std::filesystem::path& shots, const std::string& name) {
    setDark(false);
    uicheck::writeWindowScreenshot(window, shots / (name + "-light.png"));
    setDark(true);
    uicheck::writeWindowScreenshot(window, shots / (name + "-dark.png"));
    setDark(false);
    pass("screenshots " + name);
}

// Fits and imports may take long under the sanitizers: up to ten ceilings.
template <class Busy>
void waitWhile(Busy busy, const std::string& what) {
    // The result of a single waitFor is ignored, since one ceiling may pass while the work goes
    // on; the requirement after the loop decides. Work that is already done skips the loop.
    for (int round = 0; round < 10 && busy(); ++round) uicheck::waitFor([&] { return !busy(); });
    require(!busy(), what + " finishes");
    settle();
}

// Places the points evenly on a circle around (0.5, 0.45). The angle stops one step short of a
// full turn, so the first point is not repeated at the end. With 120 points the step is 3 degrees,
// and at radius 0.3 the point with index 30 lies at about (0.5, 0.75).
VuveZirStroke ring(std::size_t count, double radius) {
    VuveZirStroke stroke;
    std::vector<VuveZirPoint> points;
    for (std::size_t index = 0; index < count; ++index) {
        const double angle = 6.283185307179586 * static_cast<double>(index) / static_cast<double>(count);
        points.push_back({0.5 + radius * std::cos(angle), 0.45 + radius * std::sin(angle), {}, {}, {}});
    }
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{points};
    return stroke;
}

// Takes the stroke by value and moves it in, so a caller's named stroke, such as the triangle,
// stays usable.
VuveZirGlyph glyphOf(const std::string& character, VuveZirStroke stroke) {
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.contourDesignWidth = 0.62;
    glyph.strokes.push_back(std::move(stroke));
    return glyph;
}

// Walks through both sheets in one workspace, each part building on the state the last one left.
// The store, defaults and session are declared before the window, so they outlive the view that is
// built on them.
void run(const std::filesystem::path& shots) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("outline-sheets-check-");
    VuveZirStore store(folder / "vuve-zir.json");
    Defaults defaults(folder / "defaults.json");
    VuveZirEditorSession session;
    VuveZirProject made = VuveZirProject::make(std::nullopt, "Sketchbook", {"O", "T"});
    // The two glyphs are chosen as opposites: 120 points on a smooth curve give the fit much to
    // remove, while three corners leave it nothing and lead to the refusal.
    made.glyphs["O"] = glyphOf("O", ring(120, 0.3));
    VuveZirStroke triangle;
    triangle.contours = std::vector<std::vector<VuveZirPoint>>{
        {{0.2, 0.2, {}, {}, {}}, {0.8, 0.2, {}, {}, {}}, {0.5, 0.7, {}, {}, {}}}};
    made.glyphs["T"] = glyphOf("T", triangle);
    // The ID is kept because the undo further down has to name the project whose glyph it
    // restores.
    const std::string projectID = *store.addGeneratedProject(made);
    require(store.save(), "the store saves");
    // Selected before the view is built, so the editor comes up on the dense glyph and can make
    // its offer.
    session.setSelectedCharacter("O");

    Gtk::Window window;
    window.set_title("Letterform");
    window.set_default_size(1400, 900);
    Gtk::Box toolbar;
    auto* view = Gtk::make_managed<VuveZirView>(
        store, session, toolbar, [] { return false; }, [] { return std::size_t{0}; }, defaults);
    // The project sidebar beside the view, as the workspace's host places it.
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    // A GTK widget has one parent, so the sidebar, though reached through the view, is placed in
    // the row as a child of its own.
    row->append(view->projectSidebar());
    view->projectSidebar().set_size_request(232, -1);
    row->append(*view);
    window.set_child(*row);
    window.present();
    settle();
    // Checked up front: an empty slot would otherwise show itself only later, as a sheet that does
    // not open.
    auto& factories = VuveZirSheetFactories::shared();
    require(factories.smoothing && factories.examples, "the workspace fills the simplify and examples slots");
    VuveZirGlyphEditorView& editor = view->projectWorkspace().workingArea().glyphEditor();
    waitUntil([&] { return editor.get_mapped(); }, "the glyph editor shows");
    // Returns a copy, looked up afresh at each call, so a result kept from earlier does not follow
    // later edits. A character the project lacks makes at() throw.
    auto stored = [&](const std::string& character) { return store.selectedProject()->glyphs.at(character); };

    // Taken from the store and not from the project built above, so the later comparisons are with
    // what the store really held before the first edit.
    const VuveZirGlyph tracedO = stored("O"), tracedT = stored("T");

    // Simplify the 120-point O from the editor's offer.
    require(editor.simplifyOffer().get_visible(), "the dense O offers simplification");
    click(editor.simplifyOfferButton(), "the offer's \"Simplify outline\u2026\"");
    // The cast gives null both when no sheet is open and when the slot built another type, so the
    // next requirement covers both cases.
    auto* smoothing = dynamic_cast<VuveZirSmoothingView*>(view->sheet(VuveZirPresentation::smoothing));
    require(smoothing != nullptr, "the simplify slot builds the sheet");
    require(smoothing->get_modal() && smoothing->get_transient_for() == &window,
            "the sheet is modal and transient for the workspace's window");
    require(smoothing->titleLabel().get_text() == "Simplify outline: O", "the sheet's title names O");
    require(smoothing->model().tolerance() == 5, "the first fit runs at 5 units");
    // The fit runs on after the sheet has opened; the candidate and the counts below are read once
    // the model has stopped working.
    waitWhile([&] { return smoothing->model().working(); }, "the first fit");
    require(smoothing->model().candidate().has_value(),
            "the fit gives a candidate: " + smoothing->model().message());
    require(smoothing->originalCount().get_text() == "120 nodes", "the original counts 120 nodes");
    // The exact number of fitted nodes is left open: the label must agree with the candidate, and
    // fewer than 20 of the 120 nodes may remain.
    const std::size_t fittedNodes = VuveZirSmoothingSheetModel::nodeCount(*smoothing->model().candidate());
    require(smoothing->smoothedCount().get_text().raw() == std::to_string(fittedNodes) + " nodes" &&
                fittedNodes < 20,
            "the smoothed panel counts the candidate's nodes");
    require(smoothing->statusLabel().get_text() == VuveZirSmoothingSheetModel::reviewMessage,
            "the status asks for a review");
    require(smoothing->applyButton().get_sensitive() && smoothing->tolerancePicker().get_sensitive(),
            "Apply and the picker are enabled");
    shootBoth(*smoothing, shots, "simplify-candidate");

    // Another tolerance refits from the original.
    road::chooseInDropDown(GTK_WIDGET(smoothing->tolerancePicker().gobj()), 1, "the tolerance picker");
    settle();
    require(smoothing->model().tolerance() == 1, "the picker sets 1 unit");
    waitWhile([&] { return smoothing->model().working(); }, "the fit at 1 unit");
    require(smoothing->model().candidate().has_value(), "the fit at 1 unit gives a candidate");
    // Copied by value, because Apply closes the sheet and neither it nor its model may be read
    // through the old pointer afterwards.
    const VuveZirGlyph candidate = *smoothing->model().candidate();
    click(smoothing->applyButton(), "\"Apply simplified outline\"");
    waitUntil([&] { return view->sheet(VuveZirPresentation::smoothing) == nullptr; },
              "Apply closes the sheet");
    settle();
    // Compares with the copy from the fit at 1 unit, so applying the earlier candidate at 5 units
    // would not do if the two differ.
    require(stored("O").strokes == candidate.strokes, "the fitted outline is the stored O");
    require(view->controller().glyphUndo().size() == 1, "the fit is one glyph edit in the history");
    // Undo is given the glyph as it stands now and the project it belongs to. The check after it
    // compares the whole glyph, not just its strokes.
    view->controller().undoStroke(stored("O"), projectID);
    settle();
    require(stored("O") == tracedO, "undo restores the traced O");
    pass("a fit is previewed and applied as one undoable glyph edit");

    // A triangle cannot be fitted: the refusal stays in the status line; Escape cancels.
    session.setSelectedCharacter("T");
    settle();
    // Takes the glyph menu this time, where O went through the editor's offer, so both ways into
    // the same sheet slot are covered.
    road::clickMenuEntry(GTK_WIDGET(editor.glyphMenu().gobj()), GTK_WIDGET(editor.menuSimplify().gobj()),
                         "the glyph menu's \"Simplify outline\u2026\"");
    settle();
    // The sheet for O has been closed, so the pointer has to be fetched anew before it is used.
    smoothing = dynamic_cast<VuveZirSmoothingView*>(view->sheet(VuveZirPresentation::smoothing));
    require(smoothing != nullptr, "the sheet opens for T");
    waitWhile([&] { return smoothing->model().working(); }, "the fit of T");
    // Compared with the text for this one kind of failure, so a refusal for another reason does
    // not pass.
    require(smoothing->statusLabel().get_text() ==
                VuveZirTraceSmoothing::Failure::message(VuveZirTraceSmoothing::Failure::Kind::unsafe),
            "the refusal is shown: " + smoothing->statusLabel().get_text());
    require(!smoothing->applyButton().get_sensitive(), "Apply stays disabled");
    // With no candidate the panel falls back on the original, here the triangle's three points.
    require(smoothing->smoothedCount().get_text() == "3 nodes", "the smoothed panel shows the original");
    shootBoth(*smoothing, shots, "simplify-failure");
    // Key presses go to whatever holds the keyboard, so the sheet is given it before Return and
    // Escape are sent.
    road::keyboardTo(GTK_WIDGET(smoothing->gobj()));
    road::key(XK_Return);
    require(view->sheet(VuveZirPresentation::smoothing) != nullptr,
            "Return without a candidate changes nothing");
    road::key(XK_Escape);
    waitUntil([&] { return view->sheet(VuveZirPresentation::smoothing) == nullptr; },
              "Escape closes the sheet");
    // Checked after both keys, so it also shows that the earlier Return stored nothing.
    require(stored("T") == tracedT, "the refused glyph is unchanged");
    pass("a refused fit shows its text and Escape cancels");

    // The practice artworks from the sidebar.
    click(view->projectSidebar().examplesButton(), "the sidebar's examples entry");
    auto* examples = dynamic_cast<VuveZirExamplesView*>(view->sheet(VuveZirPresentation::examples));
    require(examples != nullptr, "the examples slot builds the sheet");
    require(examples->get_modal() && examples->get_transient_for() == &window, "the examples sheet is modal");
    require(examples->model().appeared(), "showing the sheet starts the import");
    // The import may be over before this line is reached. The progress state is therefore checked
    // only while the model still works, and a quick import skips it without failing.
    if (examples->model().working())
        require(examples->progress().get_visible() && !examples->openButton().get_sensitive() &&
                    !examples->examplePicker().get_sensitive(),
                "the progress fills the result area while importing");
    waitWhile([&] { return examples->model().working(); }, "the handwriting import");
    require(examples->model().error().empty(), "the handwriting imports: " + examples->model().error());
    require(examples->result().get_visible() && !examples->progress().get_visible(), "the result shows");
    // The expected text pins both the letters recognised and their order.
    require(examples->preview().content().text == "ijnop", "the preview lists the letters in project order");
    require(examples->headline().get_text().raw() == examples->model().headline(), "the headline counts");
    require(examples->openButton().get_sensitive(), "Open is enabled");
    shootBoth(*examples, shots, "examples-handwriting");

    road::chooseInDropDown(GTK_WIDGET(examples->examplePicker().gobj()), 1, "the example picker");
    settle();
    require(examples->model().choice() == 1, "the picker chooses the bubble letters");
    waitWhile([&] { return examples->model().working(); }, "the bubble import");
    require(examples->preview().content().text == "BO", "the bubble letters preview");
    // Counted just before opening, so the check below measures an increase of one and does not
    // depend on how many projects the store already holds.
    const std::size_t projects = store.state().projects.size();
    road::keyboardTo(GTK_WIDGET(examples->gobj()));
    road::key(XK_Return);
    waitUntil([&] { return view->sheet(VuveZirPresentation::examples) == nullptr; },
              "opening closes the sheet");
    settle();
    require(store.state().projects.size() == projects + 1, "the example is a new project");
    const auto opened = store.selectedProject();
    // Index 1 is the same entry that was chosen in the picker, so the project's name must come
    // from the bubble letters and not from the handwriting shown first.
    require(opened && opened->name == "Practice: " + std::string(VuveZirExamples::titles[1]),
            "the new project is selected");
    require(opened->previewText == "BO", "the project carries the preview text");
    // B is the first letter of the example's preview text "BO"; the selection has moved there from
    // T, where the refused fit left it.
    require(session.vectorEditing() && session.selectedCharacter() == "B",
            "the example opens on B in Vector");
    pass("a practice artwork opens as a new project");

    // A failing import: its text in red, Open disabled; Close.
    VuveZirExamplesSheetModel::Services failing;
    // Replaces the import with one that throws, which reaches the error path without needing a
    // broken artwork. The return type is spelled out because a body that only throws would be
    // deduced as void.
    failing.make = [](std::size_t, bool) -> VuveZirProject {
        throw VuveZirArtworkError(VuveZirExamples::separationMessage);
    };
    bool openedFailing = false;
    // Built directly and not through the workspace's slot, so its parent and modality are set here
    // by hand. The callback records whether a project was handed over, which must not happen.
    VuveZirExamplesView failed([&](const VuveZirProject&) { openedFailing = true; }, failing);
    failed.set_transient_for(window);
    failed.set_modal(true);
    failed.present();
    settle();
    waitWhile([&] { return failed.model().working(); }, "the failing import");
    require(failed.errorLabel().get_visible() &&
                failed.errorLabel().get_text() == VuveZirExamples::separationMessage &&
                failed.errorLabel().has_css_class("vuve-zir-examples-error"),
            "the failure shows in red");
    require(!failed.openButton().get_sensitive() && !failed.result().get_visible(), "nothing to open");
    click(failed.closeButton(), "\"Close\"");
    // Three separate signs of a plain close: the window is hidden, the model knows it is closed,
    // and the open callback did not run.
    require(!failed.get_visible() && failed.model().closed() && !openedFailing, "Close opens nothing");
    pass("a failing import shows its text");

    store.save();
    // With an error code remove_all reports a failure there instead of throwing, so a folder that
    // cannot be removed does not fail the check.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// The closing line is printed after run has returned, when its window, store and session have
// already been destroyed.
int runOutlineSheetsCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_OUTLINE_SHEETS_SCREENSHOTS);
    std::cout << "PASS: outline sheets" << std::endl;
    return 0;
}

const uicheck::CheckSet registered{"OutlineSheets", runOutlineSheetsCheck};

}  // namespace OutlineSheetsUiTests
