/*
 * Keeps two records of registered fonts: a list of paths in memory for the process, and a folder
 * of symbolic links with a fontconfig file for the session. Registering, unregistering and scope
 * queries first reduce the path with normalPath, so that list entries, link names and link targets
 * can be compared as plain strings. A successful change to either record is followed by the change
 * handlers, called after the mutex is released. The mutex guards only the memory state; the
 * session side takes no lock and looks at the folder afresh on each call.
 */
#include "platform/FontRegistration.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>

#include <fontconfig/fontconfig.h>
// after fontconfig.h, which it needs
#include <fontconfig/fcfreetype.h>

#include "platform/AtomicFile.hpp"
#include "platform/Checksum.hpp"
#include "platform/Error.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere::FontRegistration {
namespace {

// Function-local, so that handlers may be added during other files' static initialisation.
struct State {
    std::mutex mutex;                     // guards everything below
    std::vector<std::string> processSet;  // absolute, normalised paths in registration order
    std::map<int, std::function<void()>> handlers;
    int nextHandlerId = 1;
};
State& state() {
    static State instance;
    return instance;
}

// The key form of a path: absolute, with "." and ".." folded by text alone, so "/a/b/../c.ttf"
// becomes "/a/c.ttf". Symbolic links are not resolved, so one file reached through two links
// counts as two files.
std::string normalPath(const fs::path& file) {
    std::error_code ignored;
    return fs::absolute(file, ignored).lexically_normal().string();
}

std::string quotedName(const fs::path& file) {
    return "\"" + file.filename().string() + "\"";
}

[[noreturn]] void fail(int code, const std::string& sentence) {
    throw Error(errorDomain, sentence, code);
}

// Copies the handlers under the lock and runs them without it, because the mutex is not recursive
// and a handler may call processFiles or removeChangeHandler. Callers must have released the lock
// too. A handler removed by another thread after the copy can still run once more.
void notifyChange() {
    std::vector<std::function<void()>> toCall;
    {
        std::lock_guard lock(state().mutex);
        for (const auto& [id, handler] : state().handlers) toCall.push_back(handler);
    }
    for (const auto& handler : toCall) handler();
}

void requireFont(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file passes, while a folder or a dangling link is
    // reported as not found.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(fileNotFoundCode, "The font file " + quotedName(path) + " could not be found.");
    }
    int count = 0;
    // Only the existence of a pattern for face 0 matters here; the count is an output the call
    // requires.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!pattern)
        fail(invalidFontCode, "The file " + quotedName(path) + " is not a font that can be registered.");
    FcPatternDestroy(pattern);
}

[[noreturn]] void failSessionFolder() {
    fail(sessionFolderCode, "The folder of activated fonts (" + sessionFolder().string() +
                                ") is not a plain folder, so nothing was changed there.");
}

// An open descriptor of the session folder itself (never of a link in its place), or -1
// with errno set.
int openSessionFolder() {
    return ::open(sessionFolder().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool folderIsEmpty(int fd) {
    // closedir closes the descriptor it was given, so the scan works on a duplicate and the
    // caller's stays open. Both share one read position: a second scan of the same fd would start
    // where this one ended, and each caller scans its descriptor once. Failure answers false,
    // which keeps the configuration file in place.
    int copy = ::dup(fd);
    if (copy < 0) return false;
    DIR* directory = ::fdopendir(copy);
    if (!directory) {
        ::close(copy);
        return false;
    }
    bool empty = true;
    while (dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(directory);
    return empty;
}

// Works character by character, so the ampersands it inserts are not escaped again. Quotes stay as
// they are, which suits element content but not an attribute value.
std::string escapeXml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// ensureSessionConfig compares this text byte for byte with the file on disk, so a change to the
// wording here rewrites existing files at the next activation.
std::string sessionConfigText() {
    return "<?xml version=\"1.0\"?>\n"
           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<!-- Fonts Glyphmere activates for this login session. Glyphmere removes this file when it\n"
           "     deactivates the last of them; the folder itself is cleared at logout. -->\n"
           "<fontconfig>\n"
           "  <dir>" +
           escapeXml(sessionFolder().string()) +
           "</dir>\n"
           "</fontconfig>\n";
}

// Writes the fontconfig file when it is missing or differs.
void ensureSessionConfig() {
    fs::path file = sessionConfigFile();
    std::string text = sessionConfigText();
    // A link at this path makes the open fail, and the file then counts as missing and is written
    // anew.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        std::string current;
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
            current.append(buffer, static_cast<size_t>(count));
        ::close(fd);
        if (current == text) return;
    }
    AtomicFile::makeFolders(file.parent_path(), AtomicFile::sharedFolderMode);
    AtomicFile::write(file, text);
}

// Removes the fontconfig file (only a regular file at its own path) and the empty folder.
void removeSessionConfig() {
    fs::path file = sessionConfigFile();
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
    ::rmdir(sessionFolder().c_str());  // fails harmlessly unless it is an empty folder
}

bool linkedInSession(const std::string& path) {
    FileDescriptor folder(openSessionFolder());
    if (folder.get() < 0) return false;
    std::string name = sessionLinkName(path);
    struct stat info {};
    // The entry itself is examined, not what it points to, so a link whose font has since been
    // deleted still counts as active.
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
        return false;
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    ssize_t length = ::readlinkat(folder.get(), name.c_str(), target.data(), target.size());
    if (length < 0) return false;
    // readlinkat adds no terminating zero and returns the length, so the buffer is cut to it
    // before the comparison.
    target.resize(static_cast<size_t>(length));
    return target == path;
}

// Takes the lock itself, so it must not be called with the lock held. The registering functions
// search the list inline instead, because their search and insertion have to happen under one
// lock.
bool inProcessSet(const std::string& path) {
    std::lock_guard lock(state().mutex);
    const auto& set = state().processSet;
    return std::find(set.begin(), set.end(), path) != set.end();
}

// Whether the file lies in a font folder that fontconfig's own configuration (the one
// every other client loads) lists, the program's session folder aside.
bool installedForEveryClient(const std::string& path) {
    std::error_code error;
    // Links are resolved on both sides, so a font is recognised even when its folder is listed
    // under another path.
    fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    fs::path session = fs::weakly_canonical(sessionFolder(), error);
    // Loads a separate configuration, so the application fonts added to the program's current one
    // play no part. It is owned here and destroyed below.
    FcConfig* config = FcInitLoadConfig();
    if (!config) return false;
    bool found = false;
    if (FcStrList* dirs = FcConfigGetFontDirs(config)) {
        while (FcChar8* dir = FcStrListNext(dirs)) {
            fs::path folder = fs::weakly_canonical(reinterpret_cast<const char*>(dir), error);
            if (error || folder == session) continue;
            std::string prefix = folder.string();
            if (prefix.empty()) continue;
            // The closing slash makes the prefix end at a folder boundary: "/usr/share/fonts" must
            // not match "/usr/share/fonts-old/a.ttf".
            if (prefix.back() != '/') prefix += '/';
            if (real.string().rfind(prefix, 0) == 0) {
                found = true;
                break;
            }
        }
        FcStrListDone(dirs);
    }
    FcConfigDestroy(config);
    return found;
}

// Makes the link first and the configuration file second, and takes the link away again if the
// second step throws an Error, so that a reported failure does not leave the font linked.
void registerSession(const std::string& path) {
    requireFont(path);
    if (linkedInSession(path))
        fail(alreadyRegisteredCode, "The font file " + quotedName(path) + " is already active.");
    fs::path folder = sessionFolder();
    // An existing entry is accepted here whatever its kind; openSessionFolder then refuses
    // anything but a real folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        fail(sessionFolderCode, "The folder of activated fonts could not be created (" +
                                    std::string(std::strerror(errno)) + ").");
    }
    // The link calls below work relative to this descriptor, so they stay in the folder that was
    // opened even if its path comes to name another.
    FileDescriptor descriptor(openSessionFolder());
    if (descriptor.get() < 0) failSessionFolder();
    std::string name = sessionLinkName(path);
    if (::symlinkat(path.c_str(), descriptor.get(), name.c_str()) != 0) {
        // Saved at once, because the calls that follow overwrite errno and the message should give
        // the first cause.
        int error = errno;
        struct stat info {};
        // linkedInSession has already answered false, so a link of this name points elsewhere and
        // may be replaced. An entry of any other kind is left alone and the activation fails.
        bool staleLink = error == EEXIST &&
                         ::fstatat(descriptor.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISLNK(info.st_mode);
        if (!staleLink || ::unlinkat(descriptor.get(), name.c_str(), 0) != 0 ||
            ::symlinkat(path.c_str(), descriptor.get(), name.c_str()) != 0) {
            fail(sessionFolderCode, "The font file " + quotedName(path) + " could not be activated (" +
                                        std::strerror(error) + ").");
        }
    }
    try {
        ensureSessionConfig();
    } catch (const Error&) {
        ::unlinkat(descriptor.get(), name.c_str(), 0);
        throw;
    }
}

void unregisterSession(const std::string& path) {
    FileDescriptor folder(openSessionFolder());
    if (folder.get() < 0) {
        if (errno == ENOENT) {
            removeSessionConfig();  // the folder went at logout; its entry goes now
            fail(notRegisteredCode, "The font file " + quotedName(path) + " is not active.");
        }
        failSessionFolder();
    }
    std::string name = sessionLinkName(path);
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            // With no link left in the folder, a leftover configuration file serves nothing, so it
            // is cleared even though the call then fails.
            if (folderIsEmpty(folder.get())) removeSessionConfig();
            fail(notRegisteredCode, "The font file " + quotedName(path) + " is not active.");
        }
        fail(sessionFolderCode, "The activation of " + quotedName(path) + " could not be checked (" +
                                    std::strerror(errno) + ").");
    }
    if (!S_ISLNK(info.st_mode)) {
        fail(sessionFolderCode,
             "The activation of " + quotedName(path) + " is not a link, so it was left alone.");
    }
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0) {
        fail(sessionFolderCode, "The activation of " + quotedName(path) + " could not be removed (" +
                                    std::strerror(errno) + ").");
    }
    if (folderIsEmpty(folder.get())) removeSessionConfig();
}

}  // namespace

fs::path sessionFolder() {
    return Locations::runtimeFolder() / "glyphmere-activated-fonts";
}

fs::path sessionConfigFile() {
    return Locations::xdgConfigHome() / "fontconfig/conf.d/90-glyphmere-activated-fonts.conf";
}

std::string sessionLinkName(const fs::path& file) {
    std::string path = normalPath(file);
    std::string name = fs::path(path).filename().string();
    // Keeps the end of a long name, and with it the extension: a name of 230 bytes loses its first
    // 30. With the 16 digest characters and the hyphen the result is at most 217 bytes, below the
    // usual 255-byte limit for a file name.
    if (name.size() > 200) name = name.substr(name.size() - 200);
    if (name.empty() || name == "." || name == "..") name = "font";
    // The digest covers the whole path, so files of the same name in different folders get
    // different links.
    return Checksum::sha256(path).substr(0, 16) + "-" + name;
}

fs::path originalFile(const fs::path& path) {
    const std::string folder = sessionFolder().string() + "/";
    if (path.string().compare(0, folder.size(), folder) != 0) return path;  // the usual case, cheaply
    // The text prefix also matches deeper entries and paths that climb out with "..", so the
    // normalised parent must be the session folder itself.
    if (fs::path(normalPath(path)).parent_path() != fs::path(normalPath(sessionFolder()))) return path;
    std::error_code error;
    fs::path target = fs::read_symlink(path, error);
    return error ? path : target;
}

bool registeredForProcessOnly(const fs::path& file) {
    std::string path = normalPath(file);
    return inProcessSet(path) && !linkedInSession(path);
}

// The order decides when several hold: a file both linked and in the process list answers session,
// which registeredForProcessOnly mirrors. The costly test, which loads fontconfig's configuration,
// comes last.
Scope scope(const fs::path& file) {
    std::string path = normalPath(file);
    if (linkedInSession(path)) return Scope::session;
    if (inProcessSet(path)) return Scope::process;
    if (installedForEveryClient(path)) return Scope::user;
    return Scope::none;
}

void registerFont(const fs::path& file, Scope scope) {
    std::string path = normalPath(file);
    if (scope == Scope::process) {
        requireFont(path);
        // Held only to the end of this branch, so that notifyChange can take the lock again.
        std::lock_guard lock(state().mutex);
        auto& set = state().processSet;
        if (std::find(set.begin(), set.end(), path) != set.end()) {
            fail(alreadyRegisteredCode, "The font file " + quotedName(path) + " is already registered.");
        }
        set.push_back(path);
    } else if (scope == Scope::session) {
        registerSession(path);
    } else {
        fail(invalidFontCode, "Fonts can be registered only for Glyphmere or for the session.");
    }
    notifyChange();
}

// One bad file does not stop the rest. For a new font listed twice and then a missing file, the
// outcomes are nullopt, code 105 and code 101, followed by a single notification.
std::vector<std::optional<Error>> registerFontsForProcess(const std::vector<fs::path>& files) {
    std::vector<std::optional<Error>> outcomes;
    bool changed = false;
    for (const fs::path& file : files) {
        std::string path = normalPath(file);
        try {
            requireFont(path);
            std::lock_guard lock(state().mutex);
            auto& set = state().processSet;
            if (std::find(set.begin(), set.end(), path) != set.end()) {
                fail(alreadyRegisteredCode, "The font file " + quotedName(path) + " is already registered.");
            }
            set.push_back(path);
            changed = true;
            outcomes.emplace_back();
        } catch (const Error& error) {
            outcomes.emplace_back(error);
        }
    }
    // If no file was added the handlers are not called, which spares them a pointless rebuild.
    if (changed) {
        notifyChange();
    }
    return outcomes;
}

// The file itself is not checked, so a font that has been deleted or moved can still be
// unregistered by its old path.
void unregisterFont(const fs::path& file, Scope scope) {
    std::string path = normalPath(file);
    if (scope == Scope::process) {
        std::lock_guard lock(state().mutex);
        auto& set = state().processSet;
        auto it = std::find(set.begin(), set.end(), path);
        if (it == set.end())
            fail(notRegisteredCode, "The font file " + quotedName(path) + " is not registered.");
        set.erase(it);
    } else if (scope == Scope::session) {
        unregisterSession(path);
    } else {
        fail(notRegisteredCode, "The font file " + quotedName(path) + " is not registered.");
    }
    notifyChange();
}

// Returns a copy made under the lock; later changes do not show in it.
std::vector<fs::path> processFiles() {
    std::lock_guard lock(state().mutex);
    return {state().processSet.begin(), state().processSet.end()};
}

int addChangeHandler(std::function<void()> handler) {
    std::lock_guard lock(state().mutex);
    // Ids count up from 1 and are not reused after removal, so an old id cannot remove a newer
    // handler.
    int id = state().nextHandlerId++;
    state().handlers[id] = std::move(handler);
    return id;
}

void removeChangeHandler(int id) {
    std::lock_guard lock(state().mutex);
    state().handlers.erase(id);
}

}  // namespace glyphmere::FontRegistration
