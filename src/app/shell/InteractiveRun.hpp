#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {

class AppServices;

// The services of the interactive program on a library file; none means the normal
// "library.json" in the data folder.
std::unique_ptr<AppServices> makeAppServices(const std::optional<std::filesystem::path>& storageLocation);

// The interactive start: the one library (or the disposable window-testing one with
// "--window-qa"), the application delegate, then the run loop. Answers the exit status.
int runInteractive(const std::vector<std::string>& arguments, char* programName);

}  // namespace glyphmere
