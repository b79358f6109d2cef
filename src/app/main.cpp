// The entry point: the switches decide, before any GTK object exists, whether this run
// is a check run or the interactive program.
#include <string>
#include <vector>

#include "app/shell/CheckRuns.hpp"
#include "app/shell/CommandLine.hpp"
#include "app/shell/InstalledCheckSuites.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "platform/Allocator.hpp"

int main(int argc, char* argv[]) {
    glyphmere::configureAllocator();
    std::vector<std::string> arguments(argv, argv + argc);
    glyphmere::LaunchChoice choice = glyphmere::CommandLine::choose(arguments);
    if (choice.run != glyphmere::CheckRun::interactive) {
        return glyphmere::CheckRuns::run(choice, arguments, glyphmere::installedCheckSuites());
    }
    return glyphmere::runInteractive(arguments, argv[0]);
}
