// The glyph editor of the Dizivadevu Vodazi workspace under Xvfb, in a window of its own
// around the workspace view: Vector and Sketch modes, strokes drawn, erased and reshaped
// with one commit per gesture, Undo during a stroke, the tool keys, stepping between glyphs,
// the simplify offer, the brush popover with its sliders and the input help, the metrics in
// the side column and in the disclosure group, and the guide sheet. Writes screenshots of
// each (light and dark). Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirGlyphEditor.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace GlyphEditorUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// Settling after the click lets the handlers and the layout they cause finish, so callers can
// check the result on the next line.
void click(Gtk::Button& button, const std::string& what) {
    road::clickButton(GTK_WIDGET(button.gobj()), what);
    settle();
}

// Leaves the mouse button held, so each caller must follow with road::releaseButton(). The metrics
// checks use the gap to look at the store while the thumb is still down.
void pressSlider(Gtk::Scale& slider, double fraction) {
    road::pressSlider(GTK_WIDGET(slider.gobj()), fraction);
}

// The window is hidden first so that the new default size is applied when it is presented again.
// The wait asks for the exact size, because the checks after it depend on which layout that width
// selects.
void resize(Gtk::Window& window, int width, int height) {
    window.set_visible(false);
    window.set_default_size(width, height);
    window.present();
    waitUntil([&] { return window.get_width() == width && window.get_height() == height; },
              "the window " + std::to_string(width) + " by " + std::to_string(height));
    settle();
}

// Pending layout and drawing are finished before the picture is taken, so callers may change state
// and shoot at once.
void shootWindow(Gtk::Window& window, const std::filesystem::path& file) {
    settle();
    uicheck::writeWindowScreenshot(window, file);
    pass("screenshot " + file.filename().string());
}

// A popover has a surface of its own, so it is captured as a widget rather than as part of the
// window, and must be mapped first.
void shootPopover(Gtk::Popover& popover, const std::filesystem::path& file) {
    waitUntil([&] { return popover.get_mapped(); }, "the popover for " + file.filename().string() + " shows");
    settle();
    uicheck::writeWidgetScreenshot(popover, file);
    pass("screenshot " + file.filename().string());
}

// The setting applies to the whole process, not to one window, so a caller that turns it on has to
// turn it off before the next light screenshot.
void setDark(bool dark) {
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = dark;
    settle();
}

// A closed polygon of count corners on a circle.
VuveZirStroke ring(std::size_t count, double radius = 0.3) {
    // Corners lie at equal angles around (0.5, 0.5) in the glyph's unit coordinates. With count 6
    // and radius 0.25 the first is (0.75, 0.5) and the second, at 60 degrees, about (0.625,
    // 0.717). The first corner is not repeated at the end, so count is also the number of stored
    // points.
    VuveZirStroke stroke;
    std::vector<VuveZirPoint> points;
    for (std::size_t index = 0; index < count; ++index) {
        const double angle = 6.283185307179586 * static_cast<double>(index) / static_cast<double>(count);
        points.push_back({0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle), {}, {}, {}});
    }
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{points};
    return stroke;
}

// One long scenario on a single store, session and window. Later steps rely on the glyphs, tool,
// selection and window size left by earlier ones, so moving a step can break those after it.
void run(const std::filesystem::path& shots) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyph-editor-check-");
    VuveZirStore store(folder / "vuve-zir.json");
    Defaults defaults(folder / "defaults.json");
    VuveZirEditorSession session;
    VuveZirProject made = VuveZirProject::make(std::nullopt, "Sketchbook", {"A", "B", "C", "D", "E"});
    // A gets no strokes, so the pen checks start from a blank glyph. B has a six-cornered outline
    // to reshape, and C has 101 points to bring up the simplify offer.
    VuveZirGlyph b;
    b.character = "B";
    b.strokes.push_back(ring(6, 0.25));
    made.glyphs["B"] = b;
    VuveZirGlyph c;
    c.character = "C";
    c.strokes.push_back(ring(101));
    made.glyphs["C"] = c;
    // The returned id is dereferenced without a test, so the add has to succeed here. Later metric
    // updates address the project by this id.
    const std::string projectID = *store.addGeneratedProject(made);
    require(store.save(), "the store saves");

    Gtk::Window window;
    window.set_title("Glyph editor");
    window.set_default_size(1400, 900);
    Gtk::Box toolbar;
    auto* view = Gtk::make_managed<VuveZirView>(
        store, session, toolbar, [] { return false; }, [] { return std::size_t{0}; }, defaults);
    window.set_child(*view);
    uicheck::focus(window, "the glyph editor window");
    settle();
    VuveZirGlyphEditorView& editor = view->projectWorkspace().workingArea().glyphEditor();
    // Either state counts as ready: the canvas has a width in Sketch mode, while in Vector mode
    // the Bézier editor exists instead.
    waitUntil(
        [&] {
            return editor.get_mapped() && (editor.glyphCanvas().get_width() > 0 || editor.vectorEditor());
        },
        "the glyph editor shows");
    // Reads the glyph back from the store, not from the editor, so the checks see what was
    // committed. A character without an entry gives an empty glyph, which lets A be asked for
    // before its first stroke.
    auto stored = [&](const std::string& character) {
        const auto project = store.selectedProject();
        const auto found = project->glyphs.find(character);
        return found == project->glyphs.end() ? VuveZirGlyph{} : found->second;
    };

    // Vector mode first, the session's default.
    require(session.vectorEditing() && editor.vectorEditor() != nullptr,
            "Vector mode shows the B\u00e9zier editor");
    require(editor.navigationTitle().get_text() == "Edit A", "the title names the selected character");
    require(!editor.previousButton().get_sensitive() && editor.nextButton().get_sensitive(),
            "previous is disabled at the first character, next is enabled");
    require(editor.sideMetrics().get_visible() && !editor.compactMetrics().get_visible(),
            "a wide window shows the metrics in the side column");
    require(editor.sideMetrics().get_width() == 232 || editor.sideMetrics().get_width() >= 232,
            "the side metrics are at least 232 points wide");
    shootWindow(window, shots / "glyph-editor-vector-light.png");

    // Sketch mode: draw one stroke, one commit.
    click(editor.sketchSegment(), "Sketch");
    require(!session.vectorEditing() && editor.sketchContent().get_visible(),
            "Sketch mode shows the pen canvas");
    VuveZirGlyphCanvas& canvas = editor.glyphCanvas();
    waitUntil([&] { return canvas.get_width() >= 340 && canvas.get_height() >= 340; },
              "the canvas has its size");
    // Taken once and reused for the strokes, the eraser and the reshape drag, so the window must
    // keep its size until those are done.
    const double w = canvas.get_width(), h = canvas.get_height();
    GtkWidget* pen = GTK_WIDGET(canvas.gobj());
    // Presses and drags level from 30 % to 66 % of the width; on a canvas 340 wide that is from
    // 102 to about 224. The button stays down, so the caller decides what happens before the
    // release.
    auto drawStroke = [&](double y) {
        road::pressAt(pen, w * 0.3, h * y);
        road::moveHeld(pen, w * 0.3, h * y, w * 0.66, h * y);
    };
    drawStroke(0.4);
    // The button is still held, so the store must not have changed yet; the commit belongs to the
    // release.
    require(stored("A").strokes.empty(), "nothing is committed during the gesture");
    road::releaseButton();
    settle();
    require(stored("A").strokes.size() == 1 && stored("A").strokes[0].points.size() > 5,
            "the stroke is committed at release");
    // Drawn level, it stays level: nothing scrolls the canvas under the pen.
    const VuveZirStroke level = stored("A").strokes[0];
    // Each point is compared with the first one, not with its neighbour, so a slow drift adds up
    // and is caught too.
    for (const VuveZirPoint& point : level.points)
        require(std::abs(point.y - level.points.front().y) < 0.002,
                "a level stroke stays level (" + std::to_string(point.y) + " after " +
                    std::to_string(level.points.front().y) + ")");
    require(view->controller().glyphUndo().size() == 1, "one gesture is one undo step");
    require(editor.undoButton().get_sensitive(), "Undo is enabled after an edit");
    drawStroke(0.6);
    road::releaseButton();
    settle();
    require(stored("A").strokes.size() == 2, "a second stroke is committed");
    shootWindow(window, shots / "glyph-editor-sketch-light.png");

    // Ctrl+Z through the shell's action during a stroke: the stroke commits, then it is undone.
    drawStroke(0.8);
    require(canvas.activate_action("sketch-canvas.undo"), "the canvas takes the shell's Undo");
    settle();
    require(!canvas.canvas().isDrawing(), "Undo ends the running stroke");
    require(stored("A").strokes.size() == 2, "the stroke drawn during Undo was committed and then undone");
    // The gesture has already been ended by Undo, so this late release must not commit the stroke
    // a second time.
    road::releaseButton();
    settle();
    require(stored("A").strokes.size() == 2, "the release after Undo commits nothing");
    pass("Undo during a gesture commits it first, then undoes it");

    // The eraser through its key, then Undo from the header.
    road::key(XK_e);
    settle();
    require(session.drawingTool() == VuveZirDrawingTool::eraser &&
                editor.toolSegment(VuveZirDrawingTool::eraser).get_active(),
            "E selects the eraser");
    // The point lies on the second stroke, which runs from 0.3 to 0.66 of the width at 0.6 of the
    // height. The first stroke, at 0.4, is out of reach, so exactly one goes.
    road::click(pen, w * 0.45, h * 0.6);
    settle();
    require(stored("A").strokes.size() == 1, "the eraser removes the stroke it touches");
    click(editor.undoButton(), "Undo");
    require(stored("A").strokes.size() == 2, "Undo brings the erased stroke back");
    pass("draw, erase and undo on the pen canvas");

    // Reshape a contour point of B after stepping to it.
    click(editor.nextButton(), "next glyph");
    require(session.selectedCharacter() == "B" && editor.navigationTitle().get_text() == "Edit B",
            "next selects B");
    require(editor.previousButton().get_sensitive(), "previous is enabled on B");
    canvas.grab_focus();  // the keys back on the canvas, where the last stroke left them
    road::key(XK_v);
    settle();
    // Turns a stored corner into widget coordinates. x is scaled into the drawing box; y is also
    // flipped, because glyph coordinates grow upwards and widget ones downwards. B's first corner,
    // (0.75, 0.5), thus lies three quarters across the box and halfway up.
    const GraphicsRect box = canvas.canvas().drawingRect();
    const VuveZirPoint corner = (*stored("B").strokes[0].contours)[0][0];
    const double cx = box.minX() + corner.x * box.width, cy = h - (box.minY() + corner.y * box.height);
    road::pressAt(pen, cx, cy);
    require(canvas.canvas().nodeSelection().has_value(), "reshape picks the contour point");
    // The drag goes 30 to the right and 20 up. The check after the release looks at x, which must
    // have grown.
    road::moveHeld(pen, cx, cy, cx + 30, cy - 20, 6);
    shootWindow(window, shots / "glyph-editor-reshape-light.png");
    road::releaseButton();
    settle();
    require((*stored("B").strokes[0].contours)[0][0].x > corner.x, "the dragged point moved");
    pass("reshape drags a contour point with one commit");

    // C has 101 anchors on a traced polygon: the offer, and no menu item.
    click(editor.nextButton(), "next glyph");
    require(session.selectedCharacter() == "C", "next selects C");
    // rfind with position 0 tests for a prefix, so the rest of the offer's wording can change
    // without failing this.
    require(editor.simplifyOffer().get_visible() &&
                editor.simplifyOfferText().get_text().raw().rfind("101 points", 0) == 0,
            "the simplify offer shows for 101 anchors");
    require(!editor.menuSimplify().get_visible(), "the menu no longer lists Simplify outline");
    shootWindow(window, shots / "glyph-editor-simplify-offer-light.png");
    // Under the drawn filter, previous from C is B, the help names the filter.
    session.setCharacterFilter(VuveZirCharacterFilter::drawn);
    settle();
    require(editor.previousButton().get_tooltip_text().raw() == "Previous drawn glyph (Ctrl+[)",
            "the help names the drawn filter");
    session.setCharacterFilter(VuveZirCharacterFilter::all);
    // The offer and the menu item exclude each other: C showed the offer and hid the item, and A,
    // with its two pen strokes, must show the reverse.
    session.setSelectedCharacter("A");
    settle();
    require(!editor.simplifyOffer().get_visible() && editor.menuSimplify().get_visible(),
            "back on A the command is in the menu");

    // The brush popover.
    session.setDrawingTool(VuveZirDrawingTool::pen);
    click(editor.brushButton(), "Brush settings");
    VuveZirBrushSettingsView& brush = editor.brushSettings();
    waitUntil([&] { return editor.brushPopover().get_mapped(); }, "the brush popover opens");
    require(brush.widthLabel().get_text() == "Stroke" && brush.nibMenu().get_sensitive(),
            "the pen shows Stroke with the nib menu enabled");
    // The expected text comes from the same formatter as the label, so the check concerns the
    // value and not its notation.
    require(brush.widthValue().get_text().raw() == VuveZirBrushSettings::widthText(0.026),
            "the width reads 0.026");
    require(brush.tabletLabel().get_text() == "Pen tablet", "no tablet was seen yet");
    // The resulting value is read from the slider instead of being computed from 0.7, since it
    // depends on the slider's range. Being above 0.04 proves that it left the initial 0.026, and
    // the session must then match it.
    pressSlider(brush.widthSlider(), 0.7);
    road::releaseButton();
    settle();
    const double width = brush.widthSlider().get_value();
    require(width > 0.04 && std::abs(session.strokeWidth() - width) < 1e-9,
            "a click on the slider sets the session's width (" + std::to_string(session.strokeWidth()) + ")");
    require(brush.widthValue().get_text().raw() == VuveZirBrushSettings::widthText(width),
            "the width text follows");
    shootPopover(editor.brushPopover(), shots / "glyph-editor-brush-light.png");
    // The tool changes through the session while the popover stays open, so these checks also show
    // that it follows the session without being reopened.
    session.setDrawingTool(VuveZirDrawingTool::eraser);
    settle();
    require(brush.widthLabel().get_text() == "Eraser size" && brush.widthSlider().get_sensitive() &&
                !brush.nibMenu().get_sensitive() && !brush.pressureSwitch().get_sensitive(),
            "the eraser keeps the width slider only");
    session.setDrawingTool(VuveZirDrawingTool::reshape);
    settle();
    require(brush.widthLabel().get_text() == "Point editing" && !brush.widthSlider().get_sensitive(),
            "reshape disables the width slider");
    session.setDrawingTool(VuveZirDrawingTool::pen);
    // The flag is set directly in the session, as no tablet takes part in this run.
    session.setTabletInputDetected(true);
    settle();
    require(brush.tabletLabel().get_text() == "Tablet active", "tablet input reads Tablet active");
    click(brush.tabletButton(), "the tablet status");
    shootPopover(brush.inputHelpPopover(), shots / "glyph-editor-input-help-light.png");
    // The input help is nested in the brush popover, so the first Escape closes the inner one and
    // the second the outer. The presentation flag is checked as well as the widget, because the
    // two could disagree.
    road::key(XK_Escape);
    road::key(XK_Escape);
    settle();
    require(
        !editor.brushPopover().get_mapped() && !view->root().presented(VuveZirPresentation::brushSettings),
        "Escape closes the input help and then the brush popover, and clears its flag");

    // Metrics in the side column: a clamped baseline, saved at release.
    VuveZirMetricsPanelView& side = editor.sideMetrics();
    // An x-height of 0.30 gives the baseline a limit to run into: pushed to the top of its slider,
    // it must stop at 0.25, which is 0.05 lower.
    store.updateProject(projectID, false, [](VuveZirProject& p) { p.metrics.xHeight = 0.30; });
    settle();
    // The thumb taken at the top of the baseline's range and held: the save waits for the
    // release.
    pressSlider(side.slider(0), 1);
    require(store.pendingSave(), "a metric change waits for its save while the thumb is held");
    require(std::abs(store.selectedProject()->metrics.baseline - 0.25) < 1e-9, "the baseline stops at 0.25");
    // The thumb was pressed at the end of the range, so the slider has to come back to the clamped
    // value even while it is held.
    require(std::abs(side.slider(0).get_value() - 0.25) < 1e-9, "the slider shows the stored value");
    road::releaseButton();
    // Nothing settles between the release and this check, so the save may not be left to a later
    // timer.
    require(!store.pendingSave(), "releasing the slider saves at once");
    // This slider edits the selected glyph and not the project's metrics. A was selected again
    // above, so the value is looked up in A.
    pressSlider(side.slider(3), 0.5);
    road::releaseButton();
    const double bearing = side.slider(3).get_value();
    require(bearing > 0.1 && std::abs(stored("A").leftSideBearing - bearing) < 1e-9,
            "the left bearing is a glyph edit (" + std::to_string(stored("A").leftSideBearing) + ")");
    // Puts the project's metrics back to their defaults for the screenshot. A's left bearing
    // belongs to the glyph and is not reset by this.
    store.updateProject(projectID, false, [](VuveZirProject& p) { p.metrics = VuveZirMetrics{}; });
    settle();
    shootWindow(window, shots / "glyph-editor-metrics-side-light.png");

    // The guide sheet.
    click(side.guideButton(), "Guide");
    Gtk::Window* guide = view->sheet(VuveZirPresentation::metricsGuide);
    require(guide != nullptr, "the guide sheet shows");
    shootWindow(*guide, shots / "glyph-editor-metrics-guide-light.png");
    setDark(true);
    shootWindow(*guide, shots / "glyph-editor-metrics-guide-dark.png");
    setDark(false);
    // The button is reachable through the concrete sheet type. Were the sheet of another type,
    // nothing would be clicked and the wait below would fail.
    if (auto* sheet = dynamic_cast<VuveZirMetricsGuideSheet*>(guide)) click(sheet->doneButton(), "Done");
    waitUntil([&] { return view->sheet(VuveZirPresentation::metricsGuide) == nullptr; },
              "Done closes the guide");

    // The compact layout: the disclosure group with the grid form.
    resize(window, 1000, 860);
    waitUntil([&] { return editor.compactMetrics().get_visible(); },
              "a narrow window uses the disclosure group");
    require(!editor.sideMetrics().get_visible(), "no side column when compact");
    // The expansion is set in the session and read from the widget, which tests that the view
    // follows the session.
    session.setCompactMetricsExpanded(true);
    settle();
    require(editor.compactMetrics().get_expanded(), "the group follows the session");
    shootWindow(window, shots / "glyph-editor-metrics-expanded-light.png");
    session.setCompactMetricsExpanded(false);

    // Dark.
    resize(window, 1400, 900);
    setDark(true);
    shootWindow(window, shots / "glyph-editor-sketch-dark.png");
    session.setVectorEditing(true);
    settle();
    waitUntil([&] { return editor.vectorEditor() != nullptr; }, "Vector mode again");
    shootWindow(window, shots / "glyph-editor-vector-dark.png");
    // The brush popover is opened from Sketch mode again, with the references to the editor and
    // its brush settings taken earlier still in use.
    session.setVectorEditing(false);
    settle();
    click(editor.brushButton(), "Brush settings");
    shootPopover(editor.brushPopover(), shots / "glyph-editor-brush-dark.png");
    click(brush.tabletButton(), "the tablet status");
    shootPopover(brush.inputHelpPopover(), shots / "glyph-editor-input-help-dark.png");
    road::key(XK_Escape);
    road::key(XK_Escape);
    resize(window, 1000, 860);
    session.setCompactMetricsExpanded(true);
    settle();
    shootWindow(window, shots / "glyph-editor-metrics-expanded-dark.png");
    setDark(false);

    // A blocked store: the header's edit buttons and the Bézier editor are disabled; the
    // navigation, the mode picker and the Sketch canvas are not.
    session.setSelectedCharacter("B");
    session.setVectorEditing(true);
    settle();
    // This comes last among the checks: the run does not lift the block again, and edits would be
    // refused from here on.
    store.blockForBackupRecovery("The library backup is being restored.");
    settle();
    // The Bézier editor may be absent for a moment after the mode change, so the pointer is tested
    // before its state.
    waitUntil([&] { return editor.vectorEditor() && !editor.vectorEditor()->get_sensitive(); },
              "the B\u00e9zier editor is disabled while the store is blocked");
    require(!editor.undoButton().get_sensitive() && !editor.redoButton().get_sensitive() &&
                !editor.menuClear().get_sensitive() && !editor.menuSimplify().get_sensitive(),
            "Undo, Redo, Clear and Simplify are disabled while the store is blocked");
    require(editor.previousButton().get_sensitive() && editor.nextButton().get_sensitive() &&
                editor.sketchSegment().get_sensitive(),
            "navigation and the mode picker stay usable");
    require(!editor.expandedMetrics().slider(0).get_sensitive(), "the metric sliders are disabled");
    pass("the blocked store disables the editor's edit controls");

    // The window is hidden and its events are handled before the folder with the store and the
    // defaults is deleted.
    window.set_visible(false);
    settle();
    store.save();
    // The overload with an error code does not throw when a file cannot be removed, so a cleanup
    // problem does not fail a run whose checks have passed.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// There is no Gtk::Application here to initialise the toolkit, so GTK and gtkmm's type wrapping
// are set up by hand. Both must come before the first widget is made in run().
int runGlyphEditorCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_GLYPH_EDITOR_SCREENSHOTS);
    std::cout << "PASS: glyph editor" << std::endl;
    return 0;
}

const uicheck::CheckSet registered{"GlyphEditor", runGlyphEditorCheck};

}  // namespace GlyphEditorUiTests
