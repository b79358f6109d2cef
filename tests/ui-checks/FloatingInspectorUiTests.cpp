// The floating inspector panel under Xvfb: one panel however often it is shown, the user-close
// callback called once (and never after close()), its size kept in the defaults across
// panels, and its content made again after a session change. Writes a screenshot of the
// panel. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/views/StudioFloatingInspector.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"

namespace FloatingInspectorUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// The defaults file lives in a fresh temporary folder, so no size from an earlier run can reach
// the first panel, which must open at the built-in 350 x 650.
void run(const std::filesystem::path& shots) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("floating-inspector-");
    Defaults defaults(folder / "defaults.json");
    Gtk::Window main;
    main.set_title("Glyphmere");
    main.set_default_size(900, 700);
    main.present();
    uicheck::waitForMapped(GTK_WIDGET(main.gobj()), "the main window");

    // The session and the signal are declared before the inspector because the content closures
    // hold them by reference and run again at later rebuilds.
    StudioEditorSession session(TypeBoard::make());
    sigc::signal<void()> libraryChanged;
    int built = 0;
    // A factory passed to show(): each call makes a new host around the same session. The inner
    // closure runs once per build of the content, so built counts builds, not panels, and the
    // label reads the role current at that moment.
    auto content = [&] {
        return Gtk::make_managed<StudioFloatingInspectorHost>(session, libraryChanged, [&]() -> Gtk::Widget* {
            ++built;
            auto* label = Gtk::make_managed<Gtk::Label>(std::string("Role: ") + rawName(session.role()));
            label->set_margin(24);
            return label;
        });
    };

    {
        // The block ends the inspector's life while the main window, the defaults and the folder
        // still exist.
        StudioFloatingInspector inspector(&defaults);
        require(!inspector.isVisible(), "no panel is visible before show");
        inspector.close();  // nothing to close
        int firstCalls = 0, secondCalls = 0;
        // Each show gets its own counter, so the totals tell which callback ran. The second show
        // below keeps the panel and its title yet replaces the callback, hence the expected 0 and
        // 1 after a user close.
        inspector.show(content, "Glyphmere: Inspector", &main, [&] { ++firstCalls; });
        Gtk::Window* panel = inspector.panel();
        require(panel != nullptr, "show makes a panel");
        uicheck::waitForMapped(GTK_WIDGET(panel->gobj()), "the panel");
        require(inspector.isVisible(), "the panel is visible");
        require(panel->get_title() == "Glyphmere: Inspector", "the panel has its title");
        require(panel->get_transient_for() == &main, "the panel belongs to the main window");
        // A mapped window may not have its final allocation yet, so the size is polled rather than
        // read once.
        waitUntil([&] { return panel->get_width() == 350 && panel->get_height() == 650; },
                  "the first panel opening at 350 x 650");
        int minimumWidth = 0, minimumHeight = 0;
        panel->get_size_request(minimumWidth, minimumHeight);
        require(minimumWidth == 290 && minimumHeight == 360, "the panel's minimum size is 290 x 360");

        inspector.show(content, "Another title", &main, [&] { ++secondCalls; });
        require(inspector.panel() == panel, "a second show keeps the one panel");
        require(panel->get_title() == "Glyphmere: Inspector", "a second show leaves the title");
        pass("show twice keeps one panel");

        // The content follows the session, once per change.
        const int before = built;
        session.setRole(TypeRole::caption);
        waitUntil([&] { return built == before + 1; }, "the content made again after a session change");
        // The wait above returns as soon as the count is reached; settling lets a queued second
        // rebuild run, so that the equality below can catch it.
        settle();
        require(built == before + 1, "one change rebuilds the content once");
        uicheck::writeWindowScreenshot(*panel, shots / "floating-inspector.png");
        pass("the content is made again after a session change");

        // Resized by the user, then closed by the user: the last callback, once.
        panel->set_default_size(420, 520);
        waitUntil([&] { return panel->get_width() == 420 && panel->get_height() == 520; },
                  "the panel resized to 420 x 520");
        // Closing the window itself takes the road of the title bar's close button, unlike
        // inspector.close(). From here on the inspector is asked for its panel; the old pointer is
        // not used again.
        panel->close();
        waitUntil([&] { return inspector.panel() == nullptr; }, "the panel forgotten after a user close");
        settle();
        require(firstCalls == 0 && secondCalls == 1, "a user close calls the last callback once");
        require(!inspector.isVisible(), "no panel is visible after a user close");
        // The value may be absent, so it is tested before its fields are read. 420 x 520 differs
        // from the opening 350 x 650, which shows that the resized dimensions were written.
        const auto saved = defaults.value(StudioFloatingInspector::autosaveName);
        require(saved && (*saved)["width"] == 420 && (*saved)["height"] == 520,
                "the size is kept under \"GlyphmereSpacesInspector\"");
        pass("a user close calls the callback once and keeps the size");

        // A later show opens a new panel at the kept size; close() calls no callback.
        inspector.show(content, "Glyphmere: Inspector", &main, [&] { ++firstCalls; });
        Gtk::Window* again = inspector.panel();
        require(again != nullptr, "a later show makes a new panel");
        uicheck::waitForMapped(GTK_WIDGET(again->gobj()), "the second panel");
        waitUntil([&] { return again->get_width() == 420 && again->get_height() == 520; },
                  "the second panel opening at the kept size");
        inspector.close();
        // Settling gives a deferred callback time to run before the counters are read.
        settle();
        require(inspector.panel() == nullptr && !inspector.isVisible(), "close() forgets the panel");
        require(firstCalls == 0 && secondCalls == 1, "close() calls no callback");
        // A repeated close with the panel already gone must be harmless.
        inspector.close();
        pass("close() closes without the callback; a new panel opens at the kept size");
    }
    // Events left over from the destroyed inspector run here, before the main window closes and
    // the defaults folder goes.
    settle();
    main.close();
    std::filesystem::remove_all(folder);
}

}  // namespace

// The screenshot folder is fixed at build time by a macro. The body runs inside an application,
// and its result becomes the exit status.
int runFloatingInspectorCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_FLOATING_SCREENSHOTS;
    return uicheck::runInApplication(argv[0], "app.glyphmere.floating-inspector-checks", [&] { run(shots); });
}

const uicheck::CheckSet registered{"FloatingInspector", runFloatingInspectorCheck};

}  // namespace FloatingInspectorUiTests
