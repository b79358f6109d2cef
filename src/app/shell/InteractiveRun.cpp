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
    // The text engine reads its font configuration while the window is built; its first user
    // waits for that instead of reading it on the main thread.
    std::jthread fontConfiguration([] { TextEngine::generation(); });
    DrawingBackend::chooseForThisMachine();
    auto application = GlyphmereApplication::create();
    std::unique_ptr<AppServices> library;
    if (CommandLine::has(arguments, CommandLine::windowQa)) {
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
        // The switches are the program's own; GTK is not handed them.
        char* argv[] = {programName, nullptr};
        status = application->run(1, argv);
    }
    return status;
}

}  // namespace glyphmere
