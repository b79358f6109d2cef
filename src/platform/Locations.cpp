#include "platform/Locations.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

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

namespace {

// Whether folder is a real directory (not a link to one) of this user that nobody else can
// enter. The check is made on the opened folder itself, so a link planted after it cannot count.
bool isPrivateFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool privateFolder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) &&
                               info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
    ::close(fd);
    return privateFolder;
}

}  // namespace

fs::path runtimeFolder() {
    fs::path value = environment("XDG_RUNTIME_DIR");
    if (!value.empty() && value.is_absolute()) return value;
    // The predictable name in a shared folder is used only when it is ours alone: mkdir never
    // follows a link, and a folder that someone else made or opened up is passed over for a
    // fresh private one, kept for the rest of the process.
    const fs::path fallback = temporaryFolder() / ("glyphmere-runtime-" + std::to_string(getuid()));
    static std::mutex mutex;
    static std::map<fs::path, fs::path> replacements;
    std::lock_guard lock(mutex);
    if (auto known = replacements.find(fallback);
        known != replacements.end() && isPrivateFolder(known->second))
        return known->second;
    if (::mkdir(fallback.c_str(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(fallback)) return fallback;
    }
    fs::path replacement = makeTemporaryFolder("glyphmere-runtime-");
    replacements[fallback] = replacement;
    return replacement;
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
