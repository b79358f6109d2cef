#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.hpp"

// Registration of font files with the system's font machinery (fontconfig), in two scopes:
//
// - process: the program's own fontconfig application fonts. fontconfig cannot remove one
//   file, so the application font set is rebuilt from the registered files after every
//   change.
// - session: for every other application in the login session, a symbolic link per font in
//   a folder of the program's own under $XDG_RUNTIME_DIR (cleared at logout), which one
//   <dir> entry in $XDG_CONFIG_HOME/fontconfig/conf.d/ makes visible to every fontconfig
//   client. Removing a session registration only ever removes a link inside that folder.
//
// After every change the change handlers run, so that text engines can rebuild their font
// maps and styled-font caches. Thread-safe.
namespace glyphmere::FontRegistration {

enum class Scope {
    none = 0,
    process = 1,  // registered for this program only
    user = 2,     // installed: in a folder fontconfig lists for every client
    session = 3,  // activated for the login session by this program
};

// Errors of this layer: domain "Glyphmere.FontManager" with one of these codes.
inline constexpr const char* errorDomain = "Glyphmere.FontManager";
inline constexpr int fileNotFoundCode = 101;
inline constexpr int invalidFontCode = 104;
inline constexpr int alreadyRegisteredCode = 105;
inline constexpr int notRegisteredCode = 201;
inline constexpr int sessionFolderCode = 301;

Scope scope(const std::filesystem::path& file);
// scope(file) == Scope::process without consulting fontconfig's configuration (cheap
// enough for every face of a filter).
bool registeredForProcessOnly(const std::filesystem::path& file);

// Throws glyphmere::Error. Only Scope::process and Scope::session can be registered.
void registerFont(const std::filesystem::path& file, Scope scope);
// Throws glyphmere::Error (code notRegisteredCode when the file is not registered there).
void unregisterFont(const std::filesystem::path& file, Scope scope);

// Registers several files for the process with a single rebuild of the text engine's
// configuration. Answers each file's failure in order (nullopt where it was registered).
std::vector<std::optional<Error>> registerFontsForProcess(const std::vector<std::filesystem::path>& files);

// The files registered for the process, in registration order.
std::vector<std::filesystem::path> processFiles();

// The folder of session links, and the fontconfig file that lists it.
std::filesystem::path sessionFolder();
std::filesystem::path sessionConfigFile();
// The name of the link that activates file (a digest of its path, then its file name).
std::string sessionLinkName(const std::filesystem::path& file);
// The file a session link stands for; other paths are returned unchanged.
std::filesystem::path originalFile(const std::filesystem::path& path);

// Runs handler after every change of either scope, on the thread that made it. Returns an
// id for removeChangeHandler.
int addChangeHandler(std::function<void()> handler);
void removeChangeHandler(int id);

}  // namespace glyphmere::FontRegistration
