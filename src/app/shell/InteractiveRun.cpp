#include "app/shell/InteractiveRun.hpp"

#include <thread>

#include "app/shell/CommandLine.hpp"
#include "app/shell/LaunchSequence.hpp"
#include "app/shell/LibraryServices.hpp"
#include "app/shell/LibraryShellHooks.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "platform/DrawingBackend.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

std::unique_ptr<AppServices> makeAppServices(const std::optional<std::filesystem::path>& storageLocation) {
    installLibraryShellHooks();
    return std::make_unique<LibraryServices>(storageLocation);
}

int runInteractive(const std::vector<std::string>& arguments, char* programName) {
    // Before GTK starts, which the registration below does.
    DrawingBackend::chooseForThisMachine();
    // The switches are the program's own; GTK is not handed them.
    char* argv[] = {programName, nullptr};
    // The disposable window-testing run is never the session's one instance.
    const bool windowQa = CommandLine::has(arguments, CommandLine::windowQa);
    auto application = GlyphmereApplication::create(!windowQa);
    if (!windowQa) {
        // Registered before any store is read: a second launch reads and writes nothing, it
        // activates the running instance (which brings its window forward) and ends. Without a
        // session bus the registration succeeds as a lone instance.
        try {
            application->register_application();
        } catch (const Glib::Error&) {
            // The bus refused the name: run alone as well.
            application->set_flags(Gio::Application::Flags::NON_UNIQUE);
        }
        if (application->is_remote()) return application->run(1, argv);
    }
    // The text engine reads its font configuration while the window is built; its first user
    // waits for that instead of reading it on the main thread.
    std::jthread fontConfiguration([] { TextEngine::prepare(); });
    std::unique_ptr<AppServices> library;
    if (windowQa) {
        library = makeAppServices(LaunchSequence::windowQaStorageLocation());
        library->createBoard("Window QA", {"Helvetica", "Times-Roman"});
        library->addVuveZirProject("Window QA");
        library->setComparison({"Helvetica", "Times"});
        library->setWorkspace(WorkspaceMode::spaces);
    } else {
        library = makeAppServices(std::nullopt);
    }
    int status = 0;
    {
        AppDelegate delegate(application, *library, arguments);
        status = application->run(1, argv);
    }
    return status;
}

}  // namespace glyphmere
