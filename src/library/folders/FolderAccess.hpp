#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glyphmere {

class Error;

// The saved access to the watched font folders, "folder-access.json" in the data folder:
// one bookmark per chosen folder, keyed by the folder's path as it was chosen. A bookmark
// records the folder's path with its device and inode, so a folder replaced at its path is
// noticed and its bookmark renewed. Inside Flatpak (the sandbox) a folder must have a
// saved bookmark to be read.
//
// Inside the sandbox (where folders come through the document portal), a watched folder that
// is, holds or lies in the home folder's Desktop, Documents or Downloads is paused at every
// start until the user chooses it again; outside it nothing prompts for them and they are
// watched. Anywhere, a protected folder that failed while watched is paused until chosen again.
//
// Used on the main thread only.
class FolderAccess {
public:
    static constexpr const char* errorDomain = "Quillnest";
    static constexpr const char* fileName = "folder-access.json";

    // sandboxed unset: whether the process runs in the sandbox; protectedHome unset: the
    // user's home folder. Never fails: an unreadable file is kept and blocks every write.
    explicit FolderAccess(const std::filesystem::path& directory,
                          std::optional<bool> sandboxed = std::nullopt,
                          std::optional<std::filesystem::path> protectedHome = std::nullopt);
    ~FolderAccess();
    FolderAccess(const FolderAccess&) = delete;
    FolderAccess& operator=(const FolderAccess&) = delete;

    // Code of the refusal of a saved path that is not absolute; such a path is never resolved
    // against the working folder.
    static constexpr int notAbsoluteCode = 6;
    static std::string notAbsoluteSentence(const std::string& path);
    // One line per path.
    static std::string notAbsoluteSentences(const std::vector<std::string>& paths);
    static bool isAbsolute(const std::string& path);
    // Code of the refusal of a folder of /proc, /sys or another file system the kernel makes up.
    static constexpr int pseudoFileSystemCode = 7;

    // Whether the error is this store's "paused" refusal.
    static bool isPaused(const std::exception& error);

    bool needsExplicitResume(const std::string& path) const;
    bool shouldPauseWatchOnError(const std::string& path) const;
    void pauseWatchAfterError(const std::string& path);

    // Saves the bookmark of a folder the user just chose and resumes it. Throws Error.
    void remember(const std::filesystem::path& folder);

    // The path to read and watch now for a saved folder path. Throws Error.
    std::string restore(const std::string& path);

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& managedDirectory() const { return managedDirectory_; }
    const std::filesystem::path& protectedHome() const { return protectedHome_; }
    bool sandboxed() const { return sandboxed_; }
    bool loadFailed() const { return loadFailed_; }
    const std::map<std::string, std::vector<std::uint8_t>>& bookmarks() const { return bookmarks_; }
    // The saved keys of "folder-access.json" that are not absolute paths, left out when it
    // was read; each has its sentence in notAbsoluteSentence.
    const std::vector<std::string>& ignoredPaths() const { return ignoredPaths_; }

private:
    void persist();
    static Error issue(int code, const std::string& text);
    bool intersectsProtectedUserFolder(const std::string& path) const;
    std::string readableLocalFolder(const std::filesystem::path& folder) const;
    static void refusePseudoFileSystem(const std::filesystem::path& folder);
    // Renews a stale bookmark; failures are ignored and leave the previous one in place.
    void refreshBookmark(const std::string& key, const std::filesystem::path& resolved);

    std::filesystem::path file_;
    std::filesystem::path managedDirectory_;
    std::filesystem::path protectedHome_;
    bool sandboxed_ = false;
    std::map<std::string, std::vector<std::uint8_t>> bookmarks_;
    std::map<std::string, std::filesystem::path> active_;
    std::set<std::string> resumedProtectedPaths_;
    std::set<std::string> pausedAfterWatchError_;
    bool loadFailed_ = false;
    std::vector<std::string> ignoredPaths_;
};

}  // namespace glyphmere
