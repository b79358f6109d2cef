#include "library/folders/FontCatalogRegistration.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

#include <fontconfig/fontconfig.h>

#include "library/folders/FontFileCheck.hpp"
#include "library/folders/FontFileExtensions.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/TextEngine.hpp"

namespace fs = std::filesystem;

namespace glyphmere::FontCatalog {
namespace {

std::mutex& registrationMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, FontFileStamp>& registry() {
    static std::map<std::string, FontFileStamp> files;
    return files;
}

std::string lowerExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

std::set<std::string> postScriptNames(const fs::path& file) {
    std::set<std::string> names;
    FcFontSet* set = FcFontSetCreate();
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(file.c_str()), -1, nullptr, nullptr, set);
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch && name &&
            *name) {
            names.insert(reinterpret_cast<const char*>(name));
        }
    }
    FcFontSetDestroy(set);
    return names;
}

namespace {

// The names of a file, remembered by its stamp so that unchanged files are not opened again
// at every reload.
std::set<std::string> cachedPostScriptNames(const fs::path& file) {
    static std::map<std::string, std::pair<FontFileStamp, std::set<std::string>>> cache;
    std::optional<FontFileStamp> stamp = FontFileStamp::read(file);
    if (!stamp) return postScriptNames(file);
    auto found = cache.find(file.string());
    if (found != cache.end() && found->second.first == *stamp) return found->second.second;
    std::set<std::string> names = postScriptNames(file);
    cache.insert_or_assign(file.string(), std::make_pair(*stamp, names));
    return names;
}

std::set<std::string> availableNames() {
    std::set<std::string> names;
    for (const ListedFace& face : TextEngine::listFaces()) {
        if (!face.postScriptName.empty()) names.insert(face.postScriptName);
    }
    return names;
}

// The font files under a folder; hidden items are skipped and linked folders not entered.
std::vector<fs::path> fontFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) return files;
    for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const fs::path& path = it->path();
        if (path.filename().string().starts_with(".")) {
            it.disable_recursion_pending();
            continue;
        }
        if (FontFileExtensions::all().count(lowerExtension(path))) files.push_back(path);
    }
    return files;
}

// Whether a registered file still belongs to a folder: it lies inside it, as the folder's
// walk found it (a link to a font elsewhere included) or with links resolved.
bool belongsTo(const std::string& path, const std::string& root) {
    const std::string file = FontFolderSnapshot::standardizedPath(path);
    const std::string folder = FontFolderSnapshot::standardizedPath(root);
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    return file.starts_with(prefix) || FontFolderSnapshot::contains(path, root);
}

int registerFolderLocked(const std::string& folder) {
    std::vector<fs::path> files = fontFilesUnder(folder);
    if (files.empty()) return 0;
    std::stable_sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        int rankA = registrationRank(a.string()), rankB = registrationRank(b.string());
        return rankA != rankB ? rankA < rankB : a.string() < b.string();
    });

    std::set<std::string> available = availableNames();
    int count = 0;
    for (const fs::path& file : files) {
        // A file this program registered and that is unchanged is available already; a
        // file the folder snapshot names as skipped is skipped here too.
        if (registry().count(file.string())) continue;
        if (FontFileCheck::problem(file)) continue;
        std::set<std::string> names = cachedPostScriptNames(file);
        if (!names.empty() && std::all_of(names.begin(), names.end(),
                                          [&](const std::string& n) { return available.count(n) > 0; })) {
            continue;
        }
        try {
            FontRegistration::registerFont(file, FontRegistration::Scope::process);
        } catch (const std::exception&) {
            continue;  // refused by the font manager: the catalogue simply lacks it
        }
        ++count;
        available.insert(names.begin(), names.end());
        if (std::optional<FontFileStamp> stamp = FontFileStamp::read(file)) {
            registry().insert_or_assign(file.string(), *stamp);
        }
    }
    return count;
}

}  // namespace

int registrationRank(const std::string& path) {
    static const std::set<std::string> desktop{"otf", "ttf", "ttc", "otc", "dfont"};
    int rank = desktop.count(lowerExtension(path)) ? 0 : 1;
    if (fs::path(path).filename().string().find("-subset") != std::string::npos) rank += 10;
    return rank;
}

std::map<std::string, FontFileStamp> registeredFiles() {
    std::lock_guard lock(registrationMutex());
    return registry();
}

int registerFolder(const std::string& path) {
    std::lock_guard lock(registrationMutex());
    return registerFolderLocked(path);
}

bool reconcileFolders(const std::vector<std::string>& folders, std::vector<int>* registered) {
    std::lock_guard lock(registrationMutex());
    bool changed = false;
    for (auto it = registry().begin(); it != registry().end();) {
        const auto& [path, stamp] = *it;
        bool inside = std::any_of(folders.begin(), folders.end(),
                                  [&](const std::string& root) { return belongsTo(path, root); });
        if (inside && FontFileStamp::read(path) == stamp) {
            ++it;
            continue;
        }
        // Only the process's own registration is undone; a file in another scope is forgotten.
        if (FontRegistration::scope(path) == FontRegistration::Scope::process) {
            try {
                FontRegistration::unregisterFont(path, FontRegistration::Scope::process);
                changed = true;
            } catch (const std::exception&) {
            }
        }
        it = registry().erase(it);
    }
    if (registered) registered->clear();
    for (const std::string& folder : folders) {
        const int count = registerFolderLocked(folder);
        if (count > 0) changed = true;
        if (registered) registered->push_back(count);
    }
    return changed;
}

}  // namespace glyphmere::FontCatalog
