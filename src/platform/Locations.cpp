#include "platform/Locations.hpp"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>
#include <cstdlib>

#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::Locations {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG folders count only when absolute, as the base-directory rules say.
fs::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
    fs::path value = environment(variable);
    if (!value.empty() && value.is_absolute()) return value;
    return home() / fallbackBelowHome;
}

}  // namespace

fs::path home() {
    std::string value = environment("HOME");
    if (!value.empty()) return value;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

fs::path applicationSupport() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}
fs::path dataFolder() {
    return applicationSupport() / "Quillnest";
}
fs::path xdgConfigHome() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}
fs::path configFolder() {
    return xdgConfigHome() / "Glyphmere";
}
fs::path cacheFolder() {
    return xdgFolder("XDG_CACHE_HOME", ".cache") / "Glyphmere";
}

fs::path temporaryFolder() {
    fs::path value = environment("TMPDIR");
    if (!value.empty() && value.is_absolute()) return value;
    return "/tmp";
}

fs::path runtimeFolder() {
    fs::path value = environment("XDG_RUNTIME_DIR");
    if (!value.empty() && value.is_absolute()) return value;
    fs::path fallback = temporaryFolder() / ("glyphmere-runtime-" + std::to_string(getuid()));
    std::error_code ignored;
    fs::create_directory(fallback, ignored);
    fs::permissions(fallback, fs::perms::owner_all, ignored);
    return fallback;
}

fs::path makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (temporaryFolder() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        throw Error(ErrorDomain::file,
                    "A temporary folder could not be created in " + temporaryFolder().string() + ".");
    }
    return pattern;
}

bool sandboxed() {
    std::error_code ignored;
    return fs::exists("/.flatpak-info", ignored);
}

}  // namespace glyphmere::Locations
