#pragma once
#include <filesystem>
#include <optional>

// The folder of the resources the program ships (the Figma plug-in, …), found relative to
// the running executable.
namespace glyphmere::ResourceFolder {

// The resource folder for an executable: "resources" beside it (the build tree), else
// "../share/glyphmere/resources" (an installed tree); nothing when neither is a folder.
std::optional<std::filesystem::path> forExecutable(const std::filesystem::path& executable);

// The resource folder of the running program (its executable as /proc/self/exe names it).
std::optional<std::filesystem::path> current();

}  // namespace glyphmere::ResourceFolder
