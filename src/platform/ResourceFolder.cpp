/*
 * Finds the resource folder by testing fixed places relative to the executable's path.
 */
#include "platform/ResourceFolder.hpp"

#include <system_error>

namespace glyphmere::ResourceFolder {

std::optional<std::filesystem::path> forExecutable(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    // For /usr/bin/app this tries /usr/bin/resources, then /usr/share/glyphmere/resources.
    for (const std::filesystem::path& candidate :
         {folder / "resources", folder.parent_path() / "share" / "glyphmere" / "resources"}) {
        std::error_code error;
        // With an error code, a path that cannot be examined counts as no folder instead of
        // throwing.
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> current() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return forExecutable(executable);
}

}  // namespace glyphmere::ResourceFolder
