/*
 * Keeps one bookmark per chosen folder in a JSON file and decides which folder a saved path may be
 * read from now. The constructor loads the file, remember adds or replaces an entry and lifts a
 * pause, and restore turns a saved path into a usable one or throws an error whose code gives the
 * reason. New and renewed bookmarks are both saved through persist, which refuses to write once
 * loading has failed. Bookmarks and started folders are looked up by the exact saved string, while
 * the two pause sets hold standardized paths, so the two kinds of key must not be mixed.
 */
#include "library/folders/FolderAccess.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

// Bookmark bytes: a small JSON object with the folder's path and identity at the time
// the bookmark was made.
struct Bookmark {
    std::string path;
    std::uint64_t device = 0;
    // An inode number is unique only within one file system, so it is compared together with the
    // device.
    std::uint64_t inode = 0;
};

std::vector<std::uint8_t> encodeBookmark(const Bookmark& bookmark) {
    Json object = {{"path", bookmark.path}, {"device", bookmark.device}, {"inode", bookmark.inode}};
    std::string text = JsonEncoder::encodeCompact(object);
    return {text.begin(), text.end()};
}

// Bytes that do not parse or lack a key give nullopt, so resolveBookmark treats them like a folder
// that is gone.
std::optional<Bookmark> decodeBookmark(const std::vector<std::uint8_t>& bytes) {
    try {
        Json object = Json::parse(bytes.begin(), bytes.end());
        return Bookmark{JsonCoding::required<std::string>(object, "path"),
                        JsonCoding::required<std::uint64_t>(object, "device"),
                        JsonCoding::required<std::uint64_t>(object, "inode")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The error number is an argument because not every caller has it in errno: it may be a fixed
// value or come from a std::error_code. It also becomes the code of the Error.
[[noreturn]] void throwFileError(const fs::path& path, const char* what, int error) {
    throw Error(ErrorDomain::file,
                "The folder \"" + path.filename().string() + "\" could not be " + what + " (" +
                    std::strerror(error) + ").",
                error);
}

// A bookmark of an existing folder (links followed, as the folder is read through them).
Bookmark makeBookmark(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) throwFileError(folder, "bookmarked", errno);
    // stat succeeded here, so errno says nothing useful and the reason is given explicitly.
    if (!S_ISDIR(info.st_mode)) throwFileError(folder, "bookmarked", ENOTDIR);
    return Bookmark{folder.string(), static_cast<std::uint64_t>(info.st_dev),
                    static_cast<std::uint64_t>(info.st_ino)};
}

// The folder a bookmark leads to now, and whether the bookmark is stale (the folder at its
// path is another one than when it was made). nullopt when the folder is gone.
struct Resolution {
    fs::path folder;
    bool stale = false;
};
std::optional<Resolution> resolveBookmark(const std::vector<std::uint8_t>& bytes) {
    std::optional<Bookmark> bookmark = decodeBookmark(bytes);
    // stat would resolve a relative path against the working folder, so such a path is refused
    // before the call.
    if (!bookmark || !FolderAccess::isAbsolute(bookmark->path)) return std::nullopt;
    struct stat info {};
    if (::stat(bookmark->path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    // A folder saved with inode 40 whose path now shows inode 41 on the same device still
    // resolves, but as stale.
    bool stale = static_cast<std::uint64_t>(info.st_dev) != bookmark->device ||
                 static_cast<std::uint64_t>(info.st_ino) != bookmark->inode;
    return Resolution{bookmark->path, stale};
}

// The sandbox grants folder access from outside the program (the portal or the
// permissions of the installation); access "starts" when the folder can be opened and
// needs no stopping.
bool startAccess(const fs::path& folder) {
    // stat would not be enough: it needs no read permission on the folder itself, while opendir
    // fails when the entries cannot be listed.
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return false;
    ::closedir(directory);
    return true;
}

// Like the platform's string path standardising: a leading "~" expanded, "." and ".."
// removed, no trailing "/"; relative paths are taken from the working folder.
std::string standardize(const std::string& path) {
    std::string expanded = path;
    // Only the user's own "~" is expanded; "~other/Fonts" counts as a relative path. substr(1)
    // keeps the slash, so with the home /home/u, "~/Fonts" becomes /home/u/Fonts.
    if (expanded == "~" || expanded.rfind("~/", 0) == 0)
        expanded = Locations::home().string() + expanded.substr(1);
    std::error_code ignored;
    fs::path absolute =
        fs::path(expanded).is_absolute() ? fs::path(expanded) : fs::absolute(expanded, ignored);
    // This works on the text alone: "/a/link/../b" becomes "/a/b" wherever link leads. The size
    // check below keeps "/" from becoming empty.
    std::string normal = absolute.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// The file name part of "/" is empty, so the path itself is returned and a message still names
// something.
std::string lastComponent(const std::string& path) {
    std::string standard = standardize(path);
    std::string name = fs::path(standard).filename().string();
    return name.empty() ? standard : name;
}

// Whether the folder lies on a file system the kernel makes up as it is read (/proc, /sys and
// their kin): its files change at every look, so watching it would never come to rest.
bool isPseudoFileSystem(const fs::path& folder) {
    struct statfs info {};
    // A folder that cannot be examined counts as an ordinary one; the stat or opendir that callers
    // make afterwards reports the trouble.
    if (::statfs(folder.c_str(), &info) != 0) return false;
    // The cast lets labels above 0x7fffffff, such as 0xcafe4a11, match where the field is a signed
    // 32-bit number.
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x9fa0:      // proc
        case 0x62656572:  // sysfs
        case 0x1cd1:      // devpts
        case 0x64626720:  // debugfs
        case 0x74726163:  // tracefs
        case 0x27e0eb:    // cgroup
        case 0x63677270:  // cgroup2
        case 0x73636673:  // securityfs
        case 0xcafe4a11:  // bpf
        case 0x62656570:  // configfs
        case 0x6165676c:  // pstore
        case 0xde5e81e4:  // efivarfs
            return true;
        default:
            return false;
    }
}

// Whether both lead to the same place, links resolved.
bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code ignored;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing folder can be
    // compared too; standardize then evens out trailing slashes.
    return standardize(fs::weakly_canonical(a, ignored).string()) ==
           standardize(fs::weakly_canonical(b, ignored).string());
}

// Whether nothing usable is at the path: the item itself (a final link is not followed)
// is missing or is not a folder. Other failures, such as a permission error, count as
// available.
bool isUnavailable(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0) return !S_ISDIR(info.st_mode);
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace

FolderAccess::FolderAccess(const fs::path& directory, std::optional<bool> sandboxed,
                           std::optional<fs::path> protectedHome) {
    // Stored in standardized form because restore compares it with other paths as plain text.
    managedDirectory_ = standardize(directory.string());
    file_ = managedDirectory_ / fileName;
    protectedHome_ = standardize((protectedHome ? *protectedHome : Locations::home()).string());
    sandboxed_ = sandboxed ? *sandboxed : Locations::sandboxed();
    AtomicFile::removeStrayTemporaries(file_);

    try {
        GlyphmereInputFile::requireRegularFileIfPresent(file_);
    } catch (const Error&) {
        loadFailed_ = true;
        return;
    }
    std::error_code error;
    // No file is the normal state before the first save, not a failed load: loadFailed_ stays
    // false, so persist may create it.
    if (!fs::exists(fs::symlink_status(file_, error))) return;
    try {
        Json object =
            JsonCoding::parse(GlyphmereInputFile::read(file_, GlyphmereInputFile::dataFileLimit), fileName);
        if (!object.is_object()) throw Error(ErrorDomain::json, "Saved folder access is not a JSON object.");
        // Filled apart from the members, so an exception at the third entry after two good ones
        // leaves bookmarks_ empty instead of partly loaded.
        std::map<std::string, std::vector<std::uint8_t>> loaded;
        std::vector<std::string> ignored;
        for (const auto& [path, value] : object.items()) {
            std::vector<std::uint8_t> bytes = value.get<Data>().bytes;
            // A relative key goes only to the ignored list. As persist writes bookmarks_ alone,
            // the next save drops that key from the file.
            if (isAbsolute(path))
                loaded[path] = std::move(bytes);
            else
                ignored.push_back(path);
        }
        bookmarks_ = std::move(loaded);
        ignoredPaths_ = std::move(ignored);
    } catch (const std::exception&) {
        loadFailed_ = true;
    }
}

FolderAccess::~FolderAccess() {
    // Access in the sandbox needs no stopping; the started folders are simply forgotten.
    active_.clear();
}

// Only a leading slash counts: "~/Fonts" is not absolute here, although standardize would expand
// it.
bool FolderAccess::isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string FolderAccess::notAbsoluteSentence(const std::string& path) {
    return "The saved folder path \"" + path + "\" is not absolute and was ignored.";
}

std::string FolderAccess::notAbsoluteSentences(const std::vector<std::string>& paths) {
    std::string lines;
    for (const std::string& path : paths) lines += (lines.empty() ? "" : "\n") + notAbsoluteSentence(path);
    return lines;
}

Error FolderAccess::issue(int code, const std::string& text) {
    return Error(errorDomain, text, code);
}

// The domain is compared as well, because another domain may use 5 for something else.
bool FolderAccess::isPaused(const std::exception& error) {
    const auto* own = dynamic_cast<const Error*>(&error);
    return own && own->domain() == errorDomain && own->code() == 5;
}

// Matches in both directions. With the home /home/u, both /home/u/Documents/Fonts and /home match,
// while /home/u/Documents2 does not, because the slash is part of the compared prefix.
bool FolderAccess::intersectsProtectedUserFolder(const std::string& path) const {
    std::string p = standardize(path);
    std::string home = standardize(protectedHome_.string());
    for (const char* name : {"Desktop", "Documents", "Downloads"}) {
        std::string protectedFolder = home + "/" + name;
        // "/" needs its own test: with a slash added it would be "//", which no standardized
        // folder below it starts with.
        if (p == protectedFolder || p.rfind(protectedFolder + "/", 0) == 0 || p == "/" ||
            protectedFolder.rfind(p + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

// The pause after an error is tested first because it also holds outside the sandbox. The resumed
// set lives in memory only, so in the sandbox a protected folder starts every run paused.
bool FolderAccess::needsExplicitResume(const std::string& path) const {
    std::string p = standardize(path);
    if (pausedAfterWatchError_.count(p)) return true;
    if (!sandboxed_) return false;
    if (!intersectsProtectedUserFolder(path)) return false;
    return resumedProtectedPaths_.count(p) == 0;
}

bool FolderAccess::shouldPauseWatchOnError(const std::string& path) const {
    return intersectsProtectedUserFolder(path);
}

// Moves the path from the resumed set to the paused one; remember does the reverse. The path is
// paused whether or not it is protected, so shouldPauseWatchOnError is the question to ask
// beforehand.
void FolderAccess::pauseWatchAfterError(const std::string& path) {
    std::string p = standardize(path);
    resumedProtectedPaths_.erase(p);
    pausedAfterWatchError_.insert(p);
}

// Writes the whole map, so callers change bookmarks_ first and must undo that change if this
// throws. After a failed load the map is empty, and writing it would replace the bookmarks still
// in the file.
void FolderAccess::persist() {
    if (loadFailed_)
        throw issue(1, "Saved folder access could not be read. The existing file was preserved.");
    // Tested at each save, as something else may have taken the file's place since the constructor
    // looked.
    GlyphmereInputFile::requireRegularFileIfPresent(file_);
    if (const std::error_code error = AtomicFile::makeFolders(managedDirectory_))
        throwFileError(managedDirectory_, "created", error.value());
    Json object = Json::object();
    for (const auto& [path, bytes] : bookmarks_) object[path] = JsonCoding::base64Encode(bytes);
    AtomicFile::write(file_, JsonEncoder::encodeCompact(object));
}

void FolderAccess::remember(const fs::path& folder) {
    // Only trailing slashes are cut: "/x/Fonts/" is stored as "/x/Fonts", while links and ".."
    // stay as chosen. restore searches for this exact string.
    std::string key = folder.string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    if (!isAbsolute(key)) throw issue(notAbsoluteCode, notAbsoluteSentence(key));
    refusePseudoFileSystem(folder);
    bool started = sandboxed_ && startAccess(folder);

    Bookmark bookmark = makeBookmark(folder);  // nothing needs stopping if this throws

    // The old entry is kept so that a failed save can return the map to its earlier state; a key
    // that was new is erased instead.
    std::optional<std::vector<std::uint8_t>> previous;
    if (auto it = bookmarks_.find(key); it != bookmarks_.end()) previous = it->second;
    bookmarks_[key] = encodeBookmark(bookmark);
    try {
        persist();
    } catch (...) {
        if (previous)
            bookmarks_[key] = *previous;
        else
            bookmarks_.erase(key);
        throw;
    }
    // Reached only after a successful save. The earlier started folder is dropped even if the new
    // one could not be opened, so that restore goes by the new bookmark.
    active_.erase(key);
    if (started) active_[key] = folder;
    // needsExplicitResume asks with the standardized path, so both sets are updated in that form
    // and not with the key.
    std::string p = standardize(key);
    resumedProtectedPaths_.insert(p);
    pausedAfterWatchError_.erase(p);
}

// restore calls this once it has a readable folder, so a failed save must not turn that success
// into an error. The key stays the same; only the recorded path and identity change.
void FolderAccess::refreshBookmark(const std::string& key, const fs::path& resolved) {
    auto it = bookmarks_.find(key);
    std::optional<std::vector<std::uint8_t>> previous;
    if (it != bookmarks_.end()) previous = it->second;
    try {
        bookmarks_[key] = encodeBookmark(makeBookmark(resolved));
        persist();
    } catch (const std::exception&) {
        if (previous)
            bookmarks_[key] = *previous;
        else
            bookmarks_.erase(key);
    }
}

void FolderAccess::refusePseudoFileSystem(const fs::path& folder) {
    if (!isPseudoFileSystem(folder)) return;
    throw issue(pseudoFileSystemCode,
                "The folder " + lastComponent(folder.string()) +
                    " is made up by the system as it is read and holds no font files, so it cannot be "
                    "watched. Choose a folder of font files in Live folders.");
}

// Opens the folder to prove it can be read. On failure the code tells the cases apart: 4 when no
// folder is there, 3 when one is there but does not open, for instance for lack of permission.
std::string FolderAccess::readableLocalFolder(const fs::path& folder) const {
    refusePseudoFileSystem(folder);
    DIR* directory = ::opendir(folder.c_str());
    if (directory) {
        ::closedir(directory);
        return folder.string();
    }
    std::string name = lastComponent(folder.string());
    if (isUnavailable(folder)) {
        throw issue(
            4, "The watched folder " + name +
                   " is unavailable at its saved location. Reconnect its volume or choose its new location "
                   "in Live folders.");
    }
    throw issue(
        3, "Saved access is no longer valid for " + name + ". Choose that folder again in Live folders.");
}

// Returns path itself when the folder found is the same place, and another string only when the
// bookmark leads elsewhere. Codes: 1 the store was unreadable, 2 no bookmark, 3 access lost, 4
// folder gone, 5 paused, 6 not absolute, 7 a pseudo file system.
std::string FolderAccess::restore(const std::string& path) {
    if (loadFailed_) throw issue(1, "Saved folder permissions are unreadable and were preserved.");
    if (!isAbsolute(path)) throw issue(notAbsoluteCode, notAbsoluteSentence(path));
    fs::path url = standardize(path);
    std::string managed = managedDirectory_.string();
    std::string managedPrefix = managed.back() == '/' ? managed : managed + "/";
    // The program's own folder needs no bookmark and is never paused. The slash in the prefix
    // keeps /data/app-old from passing as part of /data/app.
    if (url.string() == managed || url.string().rfind(managedPrefix, 0) == 0) return path;
    if (needsExplicitResume(path)) {
        throw issue(5, "Watching " + lastComponent(path) +
                           " is paused to avoid repeated folder-access prompts. Choose it again in Live "
                           "folders to resume.");
    }
    auto unavailable = [&](const std::string& named) {
        return issue(4, "The watched folder " + lastComponent(named) +
                            " is unavailable at its saved location. Reconnect its volume or choose its new "
                            "location in Live folders.");
    };
    auto invalid = [&] {
        return issue(3, "Saved access is no longer valid for " + lastComponent(path) +
                            ". Choose that folder again in Live folders.");
    };

    auto bookmark = bookmarks_.find(path);
    if (sandboxed_) {
        if (bookmark == bookmarks_.end()) {
            // A protected folder is not looked at on disk here, so it gets code 2 even when it is
            // missing.
            if (!intersectsProtectedUserFolder(path) && isUnavailable(url)) throw unavailable(path);
            throw issue(2, "Access is not saved for " + lastComponent(path) +
                               ". Choose that folder again in Live folders.");
        }
        // A folder started earlier in this run skips its bookmark, but its presence is tested
        // again, so a volume removed meanwhile is noticed.
        if (auto started = active_.find(path); started != active_.end()) {
            if (isUnavailable(started->second)) throw unavailable(started->second.string());
            return samePlace(started->second, url) ? path : started->second.string();
        }
        std::optional<Resolution> resolved = resolveBookmark(bookmark->second);
        if (!resolved) {
            if (!intersectsProtectedUserFolder(path) && isUnavailable(url)) throw unavailable(path);
            throw invalid();
        }
        if (!startAccess(resolved->folder)) throw invalid();
        if (isUnavailable(resolved->folder)) throw unavailable(resolved->folder.string());
        // Recorded only after both tests, so a failed restore begins again from the bookmark next
        // time.
        active_[path] = resolved->folder;
        if (resolved->stale) refreshBookmark(path, resolved->folder);
        return samePlace(resolved->folder, url) ? path : resolved->folder.string();
    }

    // Outside the sandbox a bookmark is only a first try: if it is absent, does not resolve or
    // leads to an unreadable folder, the saved path itself is tried below.
    if (bookmark != bookmarks_.end()) {
        std::optional<Resolution> resolved = resolveBookmark(bookmark->second);
        if (resolved) {
            bool readable = true;
            try {
                // Called for its exception alone; the returned string is not needed.
                readableLocalFolder(resolved->folder);
            } catch (const Error&) {
                readable = false;
            }
            if (readable) {
                if (resolved->stale) refreshBookmark(path, resolved->folder);
                return samePlace(resolved->folder, url) ? path : resolved->folder.string();
            }
        }
    }
    // An error thrown here concerns the saved path, whatever went wrong with the bookmark before.
    readableLocalFolder(url);
    return path;
}

}  // namespace glyphmere
