#include "library/folders/FontFolderSnapshot.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "library/folders/FontFileCheck.hpp"
#include "library/folders/FontFileExtensions.hpp"

namespace fs = std::filesystem;

namespace glyphmere::FontFolderSnapshot {
namespace {

struct Walk {
    Result& result;
    bool isProtected;
    const std::string& root;
    const std::function<bool()>& shouldStop;
    bool stopped = false;

    // Records a failure; a protected root's walk ends with its first one.
    void fail(std::string line) {
        result.errors.push_back(std::move(line));
        if (isProtected) {
            result.failedProtectedRoots.insert(root);
            stopped = true;
        }
    }

    // The visible names in a folder, sorted so that reads are repeatable; nullopt with errno
    // set when the folder cannot be listed.
    static std::optional<std::vector<std::string>> list(const std::string& folder) {
        DIR* directory = ::opendir(folder.c_str());
        if (!directory) return std::nullopt;
        std::vector<std::string> names;
        errno = 0;
        while (dirent* entry = ::readdir(directory)) {
            if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
            errno = 0;
        }
        int error = errno;
        ::closedir(directory);
        if (error != 0) {
            errno = error;
            return std::nullopt;
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void folder(const std::string& path, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (stopped) return;
            if (shouldStop && shouldStop()) {
                stopped = true;
                return;
            }
            std::string item = path == "/" ? "/" + name : path + "/" + name;
            struct stat info {};
            if (::lstat(item.c_str(), &info) != 0) {
                fail(item + ": " + std::strerror(errno));
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                std::optional<std::vector<std::string>> inner = list(item);
                if (!inner) {
                    fail(item + ": " + std::strerror(errno));
                    continue;
                }
                folder(item, *inner);
                continue;
            }
            if (!FontFileExtensions::matches(name)) continue;
            // A file that cannot be registered is named with the reason and stamped when it
            // can be; the folder's walk, protected or not, goes on.
            if (std::optional<std::string> problem = FontFileCheck::problem(item)) {
                result.skipped.push_back(item + ": " + *problem);
                if (std::optional<FontFileStamp> stamp = FontFileStamp::read(item))
                    result.files[standardizedPath(item)] = *stamp;
                continue;
            }
            std::optional<FontFileStamp> stamp = FontFileStamp::read(item);
            if (!stamp) {
                fail(item + ": Cannot read font");
                continue;
            }
            result.files[standardizedPath(item)] = *stamp;
        }
    }
};

}  // namespace

std::vector<std::string> Result::problems() const {
    std::vector<std::string> lines = errors;
    lines.insert(lines.end(), skipped.begin(), skipped.end());
    return lines;
}

std::string standardizedPath(const std::string& path) {
    if (path.empty()) return path;
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

Result read(const std::vector<std::string>& roots, const std::set<std::string>& pauseOnError,
            const std::function<bool()>& shouldStop) {
    Result result;
    for (const std::string& root : roots) {
        if (shouldStop && shouldStop()) break;
        bool isProtected = pauseOnError.count(root) > 0;
        std::error_code error;
        if (!fs::is_directory(root, error)) {  // follows a linked root
            result.errors.push_back(root + ": Folder unavailable");
            if (isProtected) result.failedProtectedRoots.insert(root);
            continue;
        }
        std::optional<std::vector<std::string>> names = Walk::list(root);
        if (!names) {
            result.errors.push_back(root + ": Cannot read folder");
            if (isProtected) result.failedProtectedRoots.insert(root);
            continue;
        }
        std::string start = root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root;
        Walk walk{result, isProtected, root, shouldStop};
        walk.folder(start, *names);
    }
    return result;
}

bool contains(const std::string& path, const std::string& root) {
    std::error_code error;
    std::string p = standardizedPath(fs::weakly_canonical(fs::absolute(path, error), error).string());
    std::string r = standardizedPath(fs::weakly_canonical(fs::absolute(root, error), error).string());
    if (p == r) return false;
    std::string prefix = r == "/" ? "/" : r + "/";
    return p.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace glyphmere::FontFolderSnapshot
