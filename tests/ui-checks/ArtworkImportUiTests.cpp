// The artwork import sheet under Xvfb on the alphabet fixture: the empty state, a read and
// scan off the main thread with its progress, the review with a region selected on the
// canvas and its row centred, labels typed and applied, stale settings, the SVG note, a
// read failure that keeps the artwork, Escape refused while busy, Cancel, and an import
// handed to the workspace's handler; the keystroke cost of a region field with 256 regions;
// the workspace slot filled by install(). Screenshots light and dark. Prints "PASS: "
// lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/views/VuveZirArtworkImportSheet.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "platform/Defaults.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace ArtworkImportUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using Sheet = VuveZirArtworkImportSheet;

using uicheck::pass;

// Settles after the click, so a caller can check its effects on the next line.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_label()) + "\"");
    settle();
}

// A click toggles the box, so callers that want it ticked rely on it being clear beforehand; the
// review box is cleared by each change of setting or destination that comes before such a call.
void check(Gtk::CheckButton& box) {
    road::clickButton(GTK_WIDGET(box.gobj()), "the check box \"" + std::string(box.get_label()) + "\"");
    settle();
}

// A scan with recognition may take long under the sanitizers: up to ten ceilings.
void waitForScan(Sheet& sheet, const std::string& what) {
    // A round that runs out of time is no failure by itself: its result is dropped and the next
    // round waits again. The loop ends as soon as the model is idle, and the requirement after it
    // decides.
    for (int round = 0; round < 10 && sheet.model().busy(); ++round)
        uicheck::waitFor([&] { return !sheet.model().busy(); });
    require(!sheet.model().busy(), what + " finishes");
    settle();
}

// The visible flag is the widget's own, while being mapped also needs its parents to be shown. A
// widget inside a hidden container therefore fails here although its own flag is set.
bool visibleAndMapped(Gtk::Widget& widget) {
    return widget.get_visible() && widget.get_mapped();
}

// Settles first, so that a theme switch or a change of state made just before is in the picture.
void shoot(Gtk::Window& window, const std::filesystem::path& file) {
    settle();
    uicheck::writeWindowScreenshot(window, file);
}

// Its single drawn glyph, "B", is what later gives exactly one conflict when regions labelled A to
// Z are imported into it. The name identifies this project when the import handler receives it.
VuveZirProject currentProject() {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Hand lettering");
    VuveZirStroke stroke;
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{{VuveZirPoint{0.2, 0.2, {}, {}, {}},
                                                              VuveZirPoint{0.6, 0.2, {}, {}, {}},
                                                              VuveZirPoint{0.4, 0.7, {}, {}, {}}}};
    project.glyphs["B"].strokes.push_back(stroke);
    return project;
}

// A white picture with 256 black squares in a 16 × 16 grid.
VuveZirArtworkSource gridSource() {
    // Squares of 10 pixels start at 5 + 21n, which leaves 11 white pixels between neighbours. The
    // last starts at 5 + 15 × 21 = 320 and ends at 330, inside the 340-pixel picture.
    RasterImage image = RasterImage::blank(340, 340);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Without smoothing, each pixel is plainly black or white.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            cairo_rectangle(cr, 5 + column * 21, 5 + row * 21, 10, 10);
    // The loop only gathers rectangles into one path; this single fill paints all 256.
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so it has to be flushed before the image's memory is read
    // directly.
    cairo_surface_flush(image.surface());
    return VuveZirArtworkSource{image, "grid.png", VuveZirImportFormat::png, {}};
}

// The steps up to "closing while busy" share one sheet, and each starts from what the one before
// left: the scan, then its labels, then the settings and the review mark. Moving or dropping a
// step changes what the later ones find.
void run(const std::filesystem::path& shots, const std::filesystem::path& fixtures) {
    Defaults& defaults = Defaults::standard();
    NestAccessibility accessibility;
    // The lambda refers to the local accessibility value, so it may be called only while run() is
    // active.
    Sheet::Environment environment{&defaults, [&accessibility] { return accessibility; }, {}};
    auto settings = Gtk::Settings::get_default();

    // The workspace's slot builds this sheet.
    Sheet::install(environment);
    auto& factories = VuveZirSheetFactories::shared();
    require(static_cast<bool>(factories.artworkImport), "install() fills the import slot");
    // Each call of the handler is recorded with both of its projects. The handler's answer is read
    // through a reference, so the same sheet can be refused first and accepted later by changing
    // acceptImport.
    std::vector<std::pair<VuveZirProject, std::optional<VuveZirProject>>> imported;
    bool acceptImport = false;
    std::unique_ptr<Gtk::Window> window = factories.artworkImport(
        currentProject(), "A",
        [&](const VuveZirProject& result, const std::optional<VuveZirProject>& existing) {
            imported.emplace_back(result, existing);
            return acceptImport;
        });
    // The slot returns a plain window, and the cast reaches the sheet's own accessors. The window
    // pointer keeps ownership: the sheet reference, and the references taken from it below, end
    // with window.reset().
    auto* built = dynamic_cast<Sheet*>(window.get());
    require(built != nullptr, "the slot builds the artwork import sheet");
    Sheet& sheet = *built;
    uicheck::focus(sheet, "the artwork import sheet");
    settle();
    require(sheet.get_width() == 1040 && sheet.get_height() == 780, "the sheet is 1040 by 780");
    require(sheet.get_title() == "Import letter artwork", "the sheet's title");

    // Empty state.
    require(visibleAndMapped(sheet.emptyState()) && !sheet.content().get_mapped(), "the empty state shows");
    require(sheet.chooseButton().get_label() == "Choose artwork…", "the header button invites a choice");
    require(sheet.statusLabel().get_text().empty(), "no status without artwork");
    require(!sheet.importButton().get_sensitive(), "nothing to import");
    shoot(sheet, shots / "artwork-import-empty-light.png");
    // This preference belongs to the shared GTK settings, not to one window, so it is put back
    // after each dark picture or the later light ones would come out dark.
    settings->property_gtk_application_prefer_dark_theme() = true;
    shoot(sheet, shots / "artwork-import-empty-dark.png");
    settings->property_gtk_application_prefer_dark_theme() = false;
    pass("empty state");

    // Reading and scanning run off the main thread with progress in the footer.
    const std::filesystem::path alphabet = fixtures / "artwork" / "alphabet-A-Z.svg";
    sheet.model().chooseFile(alphabet);
    // Refreshing here shows the busy state at once, so the footer can be checked without first
    // running the main loop, where the request might finish.
    sheet.refresh();
    require(sheet.model().busy(), "the request runs");
    require(sheet.statusLabel().get_text() == "Reading artwork and tracing letters…", "the progress text");
    require(sheet.spinner().get_visible() && sheet.spinner().get_spinning(), "the progress indicator");
    require(!sheet.chooseButton().get_sensitive(), "no second choice while busy");
    // Closing is asked for while the request runs. Had the sheet agreed, it would be hidden once
    // the events settle.
    road::requestCloseAsTheWindowManager(GTK_WINDOW(sheet.gobj()));
    settle();
    require(sheet.get_visible(), "closing is refused while busy");
    waitForScan(sheet, "the alphabet scan");
    require(sheet.model().failure().empty(), "the alphabet reads and scans: " + sheet.model().failure());
    require(sheet.model().scan() && sheet.model().scan()->regions.size() == 26, "26 regions");
    require(sheet.shownRows() == 26, "one row per region");
    require(visibleAndMapped(sheet.content()) && !sheet.emptyState().get_mapped(), "the review shows");
    require(sheet.chooseButton().get_label() == "Choose another file…",
            "the header button offers another file");
    require(sheet.sourceName().get_text() == "alphabet-A-Z.svg", "the source row names the file");
    require(std::string(sheet.sourceSize().get_text()).find(" × ") != std::string::npos &&
                std::string(sheet.sourceSize().get_text()).ends_with(" px"),
            "the source row gives the pixel size");
    require(sheet.sourcePlace().get_text() == "On this computer", "the source stays on this computer");
    require(visibleAndMapped(sheet.svgNote()) && sheet.svgNote().get_name() == "vuve-zir-svg-trace-limit",
            "the SVG note shows for SVG artwork");
    require(sheet.reviewTitle().get_text() == "Review 26 regions", "the list's title counts the regions");
    require(sheet.canvas().get_sensitive(), "the canvas takes clicks once scanned");
    // The same name is expected again below, when the artwork is imported as a new project.
    require(sheet.model().name() == "alphabet-A-Z", "the project name is the file's stem");
    uicheck::writeWidgetScreenshot(sheet.svgNote(), shots / "artwork-import-svg-note.png");
    pass("reading and scanning");

    // Selecting a box on the canvas selects its region and centres its row.
    auto& canvas = sheet.canvas();
    // The controller needs the widget's present size, so that the box it works out lies where the
    // canvas receives the click.
    canvas.controller().setBounds(canvas.get_width(), canvas.get_height());
    const auto& regions = sheet.model().scan()->regions;
    // Index 20 is the 21st of 26 regions. The five rows after it give the list content to bring up
    // from below, which centring a row needs.
    const std::size_t pick = 20;
    const GraphicsRect box = canvas.controller().viewRect(regions[pick].rect);
    road::click(GTK_WIDGET(canvas.gobj()), box.midX(), box.midY());
    settle();
    require(sheet.model().selectedRegion() == regions[pick].id, "a click on a box selects its region");
    // Rows and regions share their order, so one index serves both. The style class sits on the
    // row's child, not on the row itself.
    Gtk::Widget* selectedRow = sheet.rows()[pick].row->get_child();
    require(selectedRow->has_css_class("selected"), "the region's row shows as selected");
    auto adjustment = sheet.regionScroller().get_vadjustment();
    uicheck::waitUntil(
        [&] {
            // The row's bounds are taken relative to the scrolled view, so a centred row has its
            // middle at half the page size. In a view 300 high, a row of height 60 is centred at y
            // = 120, since 120 + 30 = 150. Up to two pixels of difference are let through, and a
            // row without bounds yet is simply tried again.
            graphene_rect_t bounds;
            if (!gtk_widget_compute_bounds(GTK_WIDGET(sheet.rows()[pick].row->gobj()),
                                           GTK_WIDGET(sheet.regionScroller().gobj()), &bounds))
                return false;
            const double middle = bounds.origin.y + bounds.size.height / 2;
            return std::abs(middle - adjustment->get_page_size() / 2) < 2;
        },
        "the selected row scrolled to the middle of the list");

    // Typing into a row keeps one character and the field.
    Gtk::Entry& field = *sheet.rows()[pick].character;
    // Two characters are typed so that the cut to one can be seen: "uv" has to leave "u" both in
    // the model and in the field.
    road::typeOver(GTK_WIDGET(field.gobj()), "uv");
    settle();
    require(sheet.model().scan()->regions[pick].character == "u", "the row stores the first character");
    require(field.get_text() == "u", "the field shows what is stored");
    Gtk::Widget* focused = sheet.get_focus();
    // An edit must not rebuild the row, or the person typing would lose the field. The same entry
    // therefore has to be there still and hold the focus; GTK gives the focus to the text widget
    // inside an entry, hence the ancestor test.
    require(sheet.rows()[pick].character == &field && focused &&
                (focused == &field || focused->is_ancestor(field)),
            "the field keeps its focus");
    require(sheet.rows()[pick].status->get_text() == "Review shape", "a typed label is confirmed");
    shoot(sheet, shots / "artwork-import-review-light.png");
    settings->property_gtk_application_prefer_dark_theme() = true;
    shoot(sheet, shots / "artwork-import-review-dark.png");
    settings->property_gtk_application_prefer_dark_theme() = false;
    pass("canvas selection and region rows");

    // Letter order, review and the footer.
    click(sheet.presetButton(0));
    // Both ends are checked, index 0 for A and index 25 for Z, so labels that are shifted by one
    // place show up.
    require(sheet.model().scan()->regions[0].character == "A" &&
                sheet.model().scan()->regions[25].character == "Z",
            "\"A–Z\" labels the regions in order");
    require(sheet.statusLabel().get_text() == "26 items selected. Labels are ready.", "the labels are ready");
    require(sheet.importButton().get_label() == "Import 26 glyphs", "the import button counts the glyphs");
    // Complete labels are not enough to import. The button is checked before and after the review
    // box is ticked, which shows that the tick is what enables it.
    require(!sheet.importButton().get_sensitive(), "import waits for the review");
    check(sheet.reviewedCheck());
    require(sheet.importButton().get_sensitive(), "reviewed labels can be imported");
    pass("letter order and review");

    // Stale settings: the canvas and import wait for a rescan.
    road::chooseInDropDown(GTK_WIDGET(sheet.specksPicker().gobj()), 3, "the speck picker");
    settle();
    require(sheet.model().options().minimumArea == 80, "\"Heavy cleanup\" sets the speck size");
    require(sheet.model().settingsChanged(), "the settings differ from the scan's");
    require(sheet.statusLabel().get_text() == "Settings changed. Rescan before importing.",
            "the footer asks");
    require(!sheet.canvas().get_sensitive() && !sheet.importButton().get_sensitive(),
            "canvas and import wait for a rescan");
    // Because the review is lost here, the box has to be ticked again before the import below,
    // even though the settings are put back.
    require(!sheet.model().reviewed() && !sheet.reviewedCheck().get_active(), "a setting clears the review");
    road::chooseInDropDown(GTK_WIDGET(sheet.layoutPicker().gobj()), 1, "the layout picker");
    settle();
    require(visibleAndMapped(sheet.gridSteppers()) && sheet.columnsLabel().get_text() == "8 columns",
            "grid layout shows the steppers at 8 columns");
    // Taken near its right end, then End: the slider's own key for its top.
    road::keyboardTo(GTK_WIDGET(sheet.gobj()));
    // The press gives the slider the keyboard focus, and the button is released before the key is
    // sent, so End arrives after the drag is over.
    road::pressSlider(GTK_WIDGET(sheet.thresholdSlider().gobj()), 0.9);
    road::releaseButton();
    road::key(XK_End);
    settle();
    require(sheet.thresholdLabel().get_text() == "Ink threshold 95%",
            "End sets the slider's top, 95% (" + sheet.thresholdLabel().get_text() + ", " +
                std::to_string(sheet.thresholdSlider().get_value()) + ")");
    shoot(sheet, shots / "artwork-import-stale-light.png");
    settings->property_gtk_application_prefer_dark_theme() = true;
    shoot(sheet, shots / "artwork-import-stale-dark.png");
    settings->property_gtk_application_prefer_dark_theme() = false;
    // The scan's own values back, as set-up: what is checked is the comparison.
    sheet.layoutPicker().set_selected(0);
    // These three values have to match the ones the alphabet was scanned with. Settings are
    // compared by value, so putting them back makes the scan current again without a rescan, and
    // the import below depends on that.
    sheet.thresholdSlider().set_value(0.55);
    sheet.specksPicker().set_selected(1);
    settle();
    require(!sheet.model().settingsChanged() && !sheet.gridSteppers().get_visible(),
            "setting the values back is fresh again");
    pass("scan controls and stale settings");

    // A file that vanished before the read: the system's message, the artwork kept.
    sheet.model().chooseFile(fixtures / "artwork" / "vanished.png");
    waitForScan(sheet, "the failed read");
    require(sheet.failureLabel().get_visible() && !sheet.failureLabel().get_text().empty(),
            "the failure line shows the reader's message");
    // A failed read must leave both the source and the scan alone. The import steps below go on
    // with these 26 labelled regions.
    require(sheet.model().scan() && sheet.model().scan()->regions.size() == 26 &&
                sheet.model().source()->filename == "alphabet-A-Z.svg",
            "the earlier artwork and its labels stay");
    // The message comes from the system and its wording can differ, so it is printed for the
    // reader and checked only for not being empty.
    std::cout << "read failure: " << sheet.failureLabel().get_text() << std::endl;
    shoot(sheet, shots / "artwork-import-failure-light.png");
    settings->property_gtk_application_prefer_dark_theme() = true;
    shoot(sheet, shots / "artwork-import-failure-dark.png");
    settings->property_gtk_application_prefer_dark_theme() = false;
    pass("read failure");

    // Import into the current project: the conflict with its drawn B, then the handler.
    road::chooseInDropDown(GTK_WIDGET(sheet.destinationPicker().gobj()), 1, "the destination picker");
    settle();
    require(sheet.model().useCurrentProject(), "the destination is the current project");
    // Of the labels A to Z, only B has a drawing in the current project, so the count is 1. The
    // box is left unticked, and the note therefore speaks of one skipped glyph.
    require(
        sheet.replaceCheck().get_visible() && sheet.replaceCheck().get_label() == "Replace 1 existing glyphs",
        "the replacement choice counts the conflict");
    require(sheet.conflictNote().get_visible() &&
                sheet.conflictNote().get_text() ==
                    "Existing artwork will be kept; 1 assigned glyphs will be skipped.",
            "the conflict note");
    require(!sheet.nameField().get_visible(), "no project name for the current project");
    check(sheet.reviewedCheck());
    click(sheet.importButton());
    // The handler was called but answered false. Its second argument holds the project being
    // updated, which is how an update is told from a new project.
    require(imported.size() == 1 && imported[0].second && imported[0].second->name == "Hand lettering",
            "the handler receives the project and the one it updates");
    require(sheet.get_visible(), "a refused import keeps the sheet open");
    require(sheet.failureLabel().get_text() ==
                "The project changed or could not be saved. Your existing artwork was kept.",
            "the refusal's message");
    // From here the handler accepts, while the sheet and its artwork stay the same.
    acceptImport = true;
    road::chooseInDropDown(GTK_WIDGET(sheet.destinationPicker().gobj()), 0, "the destination picker");
    settle();
    require(!sheet.model().reviewed(), "a new destination clears the review");
    check(sheet.reviewedCheck());
    click(sheet.importButton());
    // An empty second project marks the result as a new one, and its name is the file's stem
    // because the name field was never changed.
    require(imported.size() == 2 && !imported[1].second && imported[1].first.name == "alphabet-A-Z",
            "a new project is handed over");
    // Closing hides the sheet without destroying it, so the next step can present the same object
    // again with its artwork still loaded.
    require(!sheet.get_visible(), "a taken import closes the sheet");
    pass("import");

    // Escape is refused while busy; Cancel always closes and stops the request.
    sheet.present();
    settle();
    sheet.model().rescan();
    settle();
    // Refusing Escape proves something only while the rescan is still running, so that is
    // confirmed just before the key is sent.
    require(sheet.model().busy(), "the rescan runs");
    road::keyboardTo(GTK_WIDGET(sheet.gobj()));
    road::key(XK_Escape);
    require(sheet.get_visible(), "Escape is refused while busy");
    click(sheet.cancelButton());
    // The model is idle right after the click, with no wait for the scan. The worker thread may
    // still be on its way out, which is why the end of run() waits for the count of workers.
    require(!sheet.get_visible() && !sheet.model().busy(), "Cancel closes and stops the request");
    pass("closing while busy");
    // Destroys the first sheet before the measurement, so its widgets take no part in the timing.
    window.reset();
    settle();

    // 256 regions: a keystroke in a region field, measured on the main thread.
    Sheet::Environment fast = environment;
    const VuveZirArtworkSource grid = gridSource();
    // The reader ignores its path and returns the picture drawn above, so "/grid.png" does not
    // have to exist. The picture is captured by value and stays valid for as long as the service
    // does.
    fast.services.read = [grid](const std::filesystem::path&) { return grid; };
    fast.services.scan = [](const VuveZirArtworkSource& source, const VuveZirArtworkOptions& options,
                            std::stop_token stop) {
        // The stop token is passed on, so stopping the request reaches this scan too.
        return VuveZirArtworkEngine::scan(source, options, false, stop);
    };
    // Built directly instead of through the slot, because it needs the changed services. It has no
    // current project and no import handler, as this part never imports.
    Sheet large(std::nullopt, "A", nullptr, fast);
    large.present();
    large.model().chooseFile("/grid.png");
    waitForScan(large, "the grid scan");
    require(large.shownRows() == 256, "256 rows");
    double slowest = 0, total = 0;
    const int strokes = 40;
    for (int i = 0; i < strokes; ++i) {
        // Steps of six spread the 40 edits over the list, and the last one, 39 × 6 = 234, is still
        // within the 256 rows.
        Gtk::Entry& entry = *large.rows()[static_cast<std::size_t>(i * 6)].character;
        const auto start = std::chrono::steady_clock::now();
        // Setting the text runs the field's change handlers before it returns, so they are inside
        // the timed span along with the refresh. The main loop does not turn in between, so later
        // layout and drawing are not counted.
        entry.set_text(std::string(1, static_cast<char>('a' + i % 26)));
        large.refresh();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        total += ms;
    }
    // Row 6 is reached at i = 1, where 'a' + 1 gives "b". This shows that the timed edits really
    // changed the model.
    require(large.model().scan()->regions[6].character == "b", "the keystrokes reach the regions");
    // The times are reported and not held to a limit, so a slow machine does not fail the check.
    std::cout << "MEASURE artwork_region_keystroke_mean " << total / strokes << " ms (slowest " << slowest
              << " ms, 256 regions)" << std::endl;
    large.set_visible(false);
    settle();
    pass("256 region rows");

    // Stopped workers end on their own; the program waits for them only to exit cleanly.
    uicheck::waitUntil([] { return VuveZirArtworkImportSheetModel::runningWorkers() == 0; },
                       "the stopped workers ending");
}

}  // namespace

int runArtworkImportCheck(int, char**) {
    // No application object is created here, so GTK and the gtkmm type wrappers have to be set up
    // by hand before the first widget is built. The command line is not used: both folders are
    // fixed when the program is compiled.
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_ARTWORK_SCREENSHOTS, GLYPHMERE_FIXTURES);
    return 0;
}

// Constructed during static initialisation, before main() starts, pairing the check's name with
// its function.
const uicheck::CheckSet registered{"ArtworkImport", runArtworkImportCheck};

}  // namespace ArtworkImportUiTests
