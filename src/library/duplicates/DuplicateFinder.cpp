#include "library/duplicates/DuplicateFinder.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <system_error>

#include "library/folders/FontCatalogRegistration.hpp"
#include "platform/Checksum.hpp"
#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::DuplicateFinder {
namespace {

std::string resolved(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    return error ? path.string() : real.string();
}

// The font files under a folder, hidden items skipped and linked folders not entered; an
// entry that cannot be read becomes an error text.
void collectFolder(const std::string& root, std::set<std::string>& candidates, std::vector<std::string>& errors) {
    std::error_code error;
    fs::directory_iterator it(root, error);
    if (error) {
        errors.push_back("Cannot scan " + root);
        return;
    }
    // Subfolders are opened one at a time, so a wide tree holds one open folder.
    std::vector<fs::path> pending;
    fs::path current = root;
    for (;;) {
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const fs::path& item = it->path();
            if (item.filename().string().starts_with(".")) continue;
            std::error_code statusError;
            const fs::file_status status = it->symlink_status(statusError);
            if (statusError)
                errors.push_back(item.string() + ": " + statusError.message());
            else if (fs::is_directory(status))
                pending.push_back(item);
            else if (hasFontExtension(item.filename().string()))
                candidates.insert(resolved(item));
        }
        if (error) errors.push_back(current.string() + ": " + error.message());
        do {
            if (pending.empty()) return;
            error.clear();
            current = pending.back();
            pending.pop_back();
            it = fs::directory_iterator(current, error);
            if (error) errors.push_back(current.string() + ": " + error.message());
        } while (error);
    }
}

std::vector<std::string> sortedPaths(const std::set<std::string>& paths) {
    return {paths.begin(), paths.end()};  // a std::set is already in plain byte order
}

}  // namespace

const std::unordered_set<std::string>& extensions() {
    // A function-local static is built once, thread-safely.
    static const std::unordered_set<std::string> set = {"ttf", "otf", "ttc", "otc", "dfont", "woff", "woff2"};
    return set;
}

bool hasFontExtension(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == fileName.size()) return false;
    std::string extension(fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extensions().count(extension) > 0;
}

std::string hash(const fs::path& file) {
    return Checksum::sha256OfFile(file);
}

ScanResult scan(const std::vector<fs::path>& urls, const std::vector<std::string>& folders, std::stop_token stop) {
    ScanResult result;
    std::set<std::string> candidates;
    for (const fs::path& url : urls) candidates.insert(resolved(url));
    for (const std::string& folder : folders) collectFolder(folder, candidates, result.errors);

    std::map<std::uintmax_t, std::vector<std::string>> bySize;
    std::map<std::string, std::set<std::string>> byName;
    for (const std::string& path : candidates) {
        if (stop.stop_requested()) return result;
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (error) {
            result.errors.push_back(path + ": " + error.message());
            continue;
        }
        bySize[size].push_back(path);
        for (const std::string& name : FontCatalog::postScriptNames(path)) byName[name].insert(path);
    }

    std::map<std::string, std::set<std::string>> byDigest;
    for (const auto& [size, paths] : bySize) {
        if (paths.size() < 2) continue;
        for (const std::string& path : paths) {
            if (stop.stop_requested()) return result;
            try {
                byDigest[hash(path)].insert(path);
            } catch (const Error& error) {
                result.errors.push_back(path + ": " + error.what());
            }
        }
    }

    for (const auto& [digest, paths] : byDigest) {
        if (paths.size() < 2) continue;
        result.groups.push_back(
            {digest, std::to_string(paths.size()) + " identical file copies", sortedPaths(paths), true});
    }
    for (const auto& [name, paths] : byName) {
        if (paths.size() < 2) continue;
        result.groups.push_back({"name:" + name, name, sortedPaths(paths), false});
    }
    std::stable_sort(result.groups.begin(), result.groups.end(),
                     [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.title < b.title; });
    return result;
}

}  // namespace glyphmere::DuplicateFinder
