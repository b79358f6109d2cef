#include "app/shell/InteractiveRun.hpp"

#include "app/shell/CommandLine.hpp"
#include "app/shell/LaunchSequence.hpp"
#include "app/shell/LibraryServices.hpp"
#include "app/shell/LibraryShellHooks.hpp"
#include "app/window/AlreadyRunningMessage.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "platform/Allocator.hpp"
#include "platform/DataFolderLock.hpp"
#include "platform/DrawingBackend.hpp"
#include "platform/FontconfigLoad.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

std::unique_ptr<AppServices> makeAppServices(const std::optional<std::filesystem::path>& storageLocation) {
    installLibraryShellHooks();
    return std::make_unique<LibraryServices>(storageLocation, makeDesktopLibraryShell());
}

InteractiveProgram::InteractiveProgram(std::vector<std::string> arguments, char* programName)
    : programName_(programName) {
    // Before GTK starts, which the registration below does, and before any thread runs: it
    // sets environment variables, which a thread's getenv must not read while they change.
    DrawingBackend::chooseForThisMachine();
    // Before the first font map: the window draws without waiting for fontconfig to read the
    // whole collection as its default configuration.
    FontconfigLoad::defaultInTheBackground();
    // The text engine reads its font configuration from here on, beside GTK's start and the
    // window's building; its first user waits for that instead of reading it on the main thread.
    // GTK's own changes to the environment are made before main. After the default
    // configuration, whose caches (mapped by then when they are current) it shares: two readers
    // at once would each map them. The Library's cards draw from maps of their own faces, so
    // the map over every face waits for its first user. A second launch ends without waiting
    // for it.
    fontConfiguration_ = BackgroundWork([] {
        reserveThreadHeap(12 << 20);
        TextEngine::readConfiguration();
    });
    // The disposable window-testing run is never the session's one instance.
    const bool windowQa = CommandLine::has(arguments, CommandLine::windowQa);
    application_ = GlyphmereApplication::create(!windowQa);
    if (!windowQa) {
        // Registered before any store is read: a second launch reads and writes nothing, it
        // activates the running instance (which brings its window forward) and ends. Without a
        // session bus the registration succeeds as a lone instance.
        try {
            application_->register_application();
        } catch (const Glib::Error&) {
            // The bus refused the name: run alone as well.
            application_->set_flags(Gio::Application::Flags::NON_UNIQUE);
        }
        if (application_->is_remote()) return;
        // Without a bus a second launch registers as a lone instance too: the first one's lock
        // on the data folder finds it, before any store is read.
        folderLock_ = std::make_unique<DataFolderLock>(Locations::dataFolder());
        if (folderLock_->heldElsewhere()) return;
    }
    if (windowQa) {
        services_ = makeAppServices(LaunchSequence::windowQaStorageLocation());
        services_->createBoard("Window QA", {"Helvetica", "Times-Roman"});
        services_->addVuveZirProject("Window QA");
        services_->setComparison({"Helvetica", "Times"});
        services_->setWorkspace(WorkspaceMode::spaces);
    } else {
        services_ = makeAppServices(std::nullopt);
    }
    delegate_ = std::make_unique<AppDelegate>(application_, *services_, std::move(arguments));
}

// The delegate goes before the services it uses, and they before the font configuration's
// thread is joined.
InteractiveProgram::~InteractiveProgram() = default;

int InteractiveProgram::run() {
    // The switches are the program's own; GTK is not handed them.
    if (folderLock_ && folderLock_->heldElsewhere()) {
        runAlreadyRunningMessage(*application_, Locations::dataFolder(), programName_);
        return 1;
    }
    char* argv[] = {programName_, nullptr};
    const int status = application_->run(1, argv);
    // The stores' last writes have landed (at the application's shutdown): a catalogue or
    // font configuration still being read is not waited for.
    BackgroundWork::endingProcess();
    return status;
}

int runInteractive(const std::vector<std::string>& arguments, char* programName) {
    int status = 0;
    {
        InteractiveProgram program(arguments, programName);
        status = program.run();
    }
    // Everything of the program is taken apart but the work left behind, which may still be
    // using what the static destructors would take apart.
    BackgroundWork::endIfAnyLeftBehind(status);
    return status;
}

}  // namespace glyphmere
