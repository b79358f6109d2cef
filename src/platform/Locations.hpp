#pragma once
#include <filesystem>
#include <string>

// Every location the program uses, computed from the environment at each call so that
// tests (and the check runs) can point HOME and the XDG folders elsewhere.
namespace glyphmere::Locations {

std::filesystem::path home();
// $XDG_DATA_HOME, default ~/.local/share: the platform's "Application Support".
std::filesystem::path applicationSupport();
// Application Support/"Quillnest": library.json, spaces.json, … live here.
std::filesystem::path dataFolder();
// $XDG_CONFIG_HOME/Glyphmere: defaults.json and other settings.
std::filesystem::path configFolder();
// $XDG_CONFIG_HOME (default ~/.config), the folder fontconfig's user configuration lives in.
std::filesystem::path xdgConfigHome();
// $XDG_CACHE_HOME/Glyphmere.
std::filesystem::path cacheFolder();
// $XDG_RUNTIME_DIR (cleared at logout); falls back to a private folder in the temporary folder.
std::filesystem::path runtimeFolder();
// $TMPDIR or /tmp.
std::filesystem::path temporaryFolder();
// A fresh private folder (mkdtemp) in the temporary folder, named prefix + "XXXXXX".
std::filesystem::path makeTemporaryFolder(const std::string& prefix = "glyphmere-");
// True inside Flatpak, the platform's sandbox.
bool sandboxed();

}  // namespace glyphmere::Locations
