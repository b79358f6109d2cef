// The entry point: the switches decide, before any GTK object exists, whether this run
// is a check run or the interactive program.
#include <string>
#include <vector>

#include "app/InteractiveRun.hpp"
#include "app/checks/InstalledCheckSuites.hpp"
#include "app/core/CheckRuns.hpp"
#include "app/core/CommandLine.hpp"

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv, argv + argc);
    glyphmere::LaunchChoice choice = glyphmere::CommandLine::choose(arguments);
    if (choice.run != glyphmere::CheckRun::interactive) {
        return glyphmere::CheckRuns::run(choice, arguments, glyphmere::installedCheckSuites());
    }
    return glyphmere::runInteractive(arguments, argv[0]);
}
