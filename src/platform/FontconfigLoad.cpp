#include "platform/FontconfigLoad.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fontconfig/fcfreetype.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_MULTIPLE_MASTERS_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/ParallelFor.hpp"

namespace glyphmere::FontconfigLoad {

namespace {

const FcChar8* text(const std::string& value) {
    return reinterpret_cast<const FcChar8*>(value.c_str());
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder's subfolders as its valid cache lists them; nullopt without a valid cache.
std::optional<std::vector<std::string>> cachedSubfolders(FcConfig* config, const std::string& folder) {
    FcCache* cache = FcDirCacheLoad(text(folder), config, nullptr);
    if (cache == nullptr) return std::nullopt;
    std::vector<std::string> subfolders;
    for (int i = 0; i < FcCacheNumSubdir(cache); ++i) {
        if (const FcChar8* sub = FcCacheSubdir(cache, i))
            subfolders.emplace_back(reinterpret_cast<const char*>(sub));
    }
    FcDirCacheUnload(cache);
    return subfolders;
}

// The folder's entries as fontconfig scans them: names not beginning with ".", in byte order.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> paths;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return paths;
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        paths.push_back(prefix + entry->d_name);
    }
    ::closedir(dir);
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
    return paths;
}

std::vector<std::string> listedFolders(FcConfig* config) {
    std::vector<std::string> folders;
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
        while (FcChar8* dir = FcStrListNext(list)) folders.emplace_back(reinterpret_cast<const char*>(dir));
        FcStrListDone(list);
    }
    return folders;
}

// This thread's FreeType library for reading fonts, kept for the thread's life: a library
// of its own per file, as fontconfig's reader starts, costs more than reading most fonts.
FT_Library threadLibrary() {
    struct Library {
        FT_Library library = nullptr;
        Library() {
            if (FT_Init_FreeType(&library) != 0) library = nullptr;
        }
        ~Library() {
            if (library) FT_Done_FreeType(library);
        }
    };
    thread_local Library slot;
    return slot.library;
}

// Files above this size are left to fontconfig's reader, which maps them instead.
constexpr off_t largestRead = off_t{64} << 20;

// The whole of a regular file of at most largestRead bytes; nullopt for anything else.
std::optional<std::vector<unsigned char>> readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<unsigned char>> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestRead) {
        bytes.emplace(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < bytes->size()) {
            const ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        bytes->resize(done);
    }
    ::close(fd);
    return bytes;
}

// What FcFreeTypeQueryAll adds for a file (every face, every named instance that is not the
// default one, the variable face), read from the file's bytes in memory with this thread's
// library instead of a library and a mapping of the file per call. Anything readWhole does
// not read is left to fontconfig's reader.
void queryFile(const std::string& path, FcFontSet* set) {
    FT_Library library = threadLibrary();
    const std::optional<std::vector<unsigned char>> bytes = library ? readWhole(path) : std::nullopt;
    if (!bytes) {
        FcFreeTypeQueryAll(text(path), -1, nullptr, nullptr, set);
        return;
    }
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes->data());
    const auto size = static_cast<FT_Long>(bytes->size());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, size, 0, &face) != 0) return;
    const FT_Long faces = face->num_faces;
    // As fontconfig's reader does, the first face's instances and axes serve every face.
    unsigned instances = static_cast<unsigned>(face->style_flags >> 16);
    FT_MM_Var* variations = nullptr;
    if (instances != 0 && FT_Get_MM_Var(face, &variations) != 0) {
        variations = nullptr;
        instances = 0;
    }
    constexpr unsigned variableFace = 0x8000;
    FT_Long faceIndex = 0;
    unsigned instance = 0;
    bool failed = false;
    while (!failed && faceIndex < faces) {
        bool skip = false;
        if (instance == variableFace || instance > instances) {
            FT_Set_Var_Design_Coordinates(face, 0, nullptr);
        } else if (instance != 0) {
            const FT_Fixed* coordinates = variations->namedstyle[instance - 1].coords;
            skip = true;
            for (FT_UInt axis = 0; axis < variations->num_axis; ++axis)
                skip = skip && coordinates[axis] == variations->axis[axis].def;
            if (!skip)
                FT_Set_Var_Design_Coordinates(face, variations->num_axis, const_cast<FT_Fixed*>(coordinates));
        }
        if (!skip) {
            const auto id = static_cast<unsigned>((instance << 16) + static_cast<unsigned>(faceIndex));
            if (FcPattern* pattern = FcFreeTypeQueryFace(face, text(path), id, nullptr)) {
                if (!FcFontSetAdd(set, pattern)) FcPatternDestroy(pattern);
            } else if (instance != variableFace) {
                failed = true;
            }
        }
        if (instance < instances) {
            ++instance;
        } else if (instance == instances) {
            instance = variableFace;
        } else {
            FT_Done_Face(face);
            face = nullptr;
            ++faceIndex;
            instance = 0;
            if (faceIndex < faces && FT_New_Memory_Face(library, data, size, faceIndex, &face) != 0) {
                face = nullptr;
                break;
            }
        }
    }
    if (variations) FT_Done_MM_Var(library, variations);
    if (face) FT_Done_Face(face);
}

// One step of reading the folders in fontconfig's order: a folder whose cache is valid
// (fontconfig adds it, with the folders under it), or a font file to read.
struct CachedFolder {
    std::string path;
};
using Step = std::variant<CachedFolder, std::size_t>;

// The path with symbolic links resolved, as far as it exists.
std::string resolved(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    return error ? path : real.string();
}

// The "fonts" folders of the system data folders ($XDG_DATA_DIRS, by default
// /usr/local/share and /usr/share), links resolved, each followed by "/".
std::vector<std::string> packageFolders() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string_view dirs = value && *value ? value : "/usr/local/share/:/usr/share/";
    std::vector<std::string> folders;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string_view::npos) end = dirs.size();
        const std::string folder(dirs.substr(start, end - start));
        if (!folder.empty() && folder.front() == '/') {
            std::string fonts = resolved(folder + "/fonts");
            if (!fonts.ends_with('/')) fonts += '/';
            folders.push_back(std::move(fonts));
        }
        start = end + 1;
    }
    return folders;
}

// Whether the folder (links resolved) is one of the folders or lies inside one.
bool insideAny(const std::string& folder, const std::vector<std::string>& folders) {
    std::string path = resolved(folder);
    if (!path.ends_with('/')) path += '/';
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& each) { return path.starts_with(each); });
}

// Whether the family is one of the generic names fontconfig's rules resolve.
bool generic(const std::string& family) {
    static constexpr std::array<const char*, 10> names = {"sans-serif", "sans",      "serif",   "monospace",
                                                          "mono",       "system-ui", "cursive", "fantasy",
                                                          "emoji",      "math"};
    for (const char* name : names) {
        if (strcasecmp(family.c_str(), name) == 0) return true;
    }
    return false;
}

// Whether a request for the family finds a face of that family in the configuration.
bool holdsFamily(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    FcChar8* name = nullptr;
    for (int i = 0; match && !found && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        found = strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0;
    if (match) FcPatternDestroy(match);
    return found;
}

}  // namespace

FcFontSet* applicationSet(FcConfig* config) {
    // A file that is not a font makes fontconfig create the set without adding anything.
    if (!FcConfigGetFonts(config, FcSetApplication)) FcConfigAppFontAddFile(config, text("/dev/null"));
    return FcConfigGetFonts(config, FcSetApplication);
}

std::vector<FcFontSet*> queryFiles(FcConfig* config, const std::vector<std::string>& files) {
    std::vector<FcFontSet*> sets(files.size(), nullptr);
    parallelFor(files.size(), 4, [&](std::size_t i) {
        FcFontSet* set = FcFontSetCreate();
        if (set == nullptr) return;
        queryFile(files[i], set);
        for (int j = 0; j < set->nfont; ++j) FcConfigSubstitute(config, set->fonts[j], FcMatchScan);
        sets[i] = set;
    });
    return sets;
}

void reserve(FcFontSet* set, int more) {
    if (set == nullptr || more <= 0 || set->sfont - set->nfont >= more) return;
    // Fontconfig allocates the array with malloc and grows it with realloc; so does this.
    const int size = std::max(set->nfont + more, set->sfont + set->sfont / 2);
    void* grown = set->fonts ? std::realloc(set->fonts, sizeof(FcPattern*) * static_cast<std::size_t>(size))
                             : std::malloc(sizeof(FcPattern*) * static_cast<std::size_t>(size));
    if (grown == nullptr) return;
    set->fonts = static_cast<FcPattern**>(grown);
    set->sfont = size;
}

int addToApplication(FcConfig* config, FcFontSet* set) {
    if (set == nullptr) return 0;
    FcFontSet* application = applicationSet(config);
    reserve(application, set->nfont);
    int added = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        FcPatternReference(pattern);
        if (application && FcFontSetAdd(application, pattern)) {
            ++added;
        } else {
            FcPatternDestroy(pattern);
        }
    }
    FcFontSetDestroy(set);
    return added;
}

Loaded load() {
    Loaded loaded;
    loaded.config = FcInitLoadConfig();
    if (loaded.config == nullptr) loaded.config = FcConfigCreate();
    FcConfig* config = loaded.config;
    const std::vector<std::string> listed = listedFolders(config);
    const bool cold = std::any_of(listed.begin(), listed.end(), [&](const std::string& folder) {
        return isFolder(folder) && !cachedSubfolders(config, folder);
    });
    if (!cold) {
        FcConfigBuildFonts(config);
        loaded.folders = listedFolders(config);
        return loaded;
    }

    // Fontconfig's order: the listed folders, then the subfolders of each folder read, in
    // turn; a folder seen twice (through a link, say) is read once. A folder with a valid
    // cache is fontconfig's to add, with the folders under it (it reads those without one).
    loaded.fromCaches = false;
    std::vector<Step> steps;
    std::vector<std::string> files;
    std::set<std::string> seen, underCache;
    std::deque<std::string> pending(listed.begin(), listed.end());
    while (!pending.empty()) {
        const std::string folder = std::move(pending.front());
        pending.pop_front();
        if (!seen.insert(folder).second || !isFolder(folder)) continue;
        loaded.folders.push_back(folder);
        const bool added = underCache.contains(folder);
        if (auto subfolders = cachedSubfolders(config, folder)) {
            if (!added) steps.emplace_back(CachedFolder{folder});
            underCache.insert(subfolders->begin(), subfolders->end());
            pending.insert(pending.end(), subfolders->begin(), subfolders->end());
            continue;
        }
        if (added) continue;
        for (std::string& entry : entries(folder)) {
            if (isFolder(entry)) {
                pending.push_back(std::move(entry));
            } else {
                steps.emplace_back(files.size());
                files.push_back(std::move(entry));
            }
        }
    }

    std::vector<FcFontSet*> sets = queryFiles(config, files);
    FcFontSet* application = applicationSet(config);
    for (const Step& step : steps) {
        if (const auto* cached = std::get_if<CachedFolder>(&step)) {
            FcConfigAppFontAddDir(config, text(cached->path));
        } else {
            addToApplication(config, sets[std::get<std::size_t>(step)]);
        }
    }
    // Fontconfig adds a cached folder's subtree at once; its own build takes the fonts
    // folder by folder in the order above.
    if (application != nullptr) {
        std::unordered_map<std::string_view, std::size_t> position;
        for (std::size_t i = 0; i < loaded.folders.size(); ++i) position.emplace(loaded.folders[i], i);
        std::vector<std::pair<std::size_t, FcPattern*>> keyed;
        for (int i = 0; i < application->nfont; ++i) {
            FcChar8* file = nullptr;
            std::size_t key = loaded.folders.size();
            if (FcPatternGetString(application->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file) {
                const std::string_view path = reinterpret_cast<const char*>(file);
                if (auto found = position.find(path.substr(0, path.rfind('/'))); found != position.end())
                    key = found->second;
            }
            keyed.emplace_back(key, application->fonts[i]);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < application->nfont; ++i)
            application->fonts[i] = keyed[static_cast<std::size_t>(i)].second;
    }
    return loaded;
}

FcConfig* loadPackageFonts(const std::string& family) {
    FcConfig* config = FcInitLoadConfig();
    if (!config) return nullptr;
    const std::vector<std::string> packages = packageFolders();
    std::vector<std::string> folders;
    for (const std::string& folder : listedFolders(config)) {
        if (insideAny(folder, packages)) folders.push_back(folder);
    }
    // Each folder is read from its cache (or scanned) under the configuration's rules, which
    // decide which of its files are accepted.
    for (const std::string& folder : folders) FcConfigAppFontAddDir(config, text(folder));
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    if (!fonts || fonts->nfont == 0 ||
        (!family.empty() && !generic(family) && !holdsFamily(config, family))) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

namespace {

// Whether every existing font folder the rules list has a cache fontconfig would accept: then
// reading the whole configuration takes only the caches' mapping.
bool cachesCurrent(FcConfig* rules) {
    bool current = true;
    FcStrList* folders = FcConfigGetFontDirs(rules);
    for (FcChar8* folder = folders ? FcStrListNext(folders) : nullptr; folder && current;
         folder = FcStrListNext(folders)) {
        struct stat status {};
        if (::stat(reinterpret_cast<const char*>(folder), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
        FcCache* cache = FcDirCacheLoad(folder, rules, nullptr);
        current = cache != nullptr;
        if (cache) FcDirCacheUnload(cache);
    }
    if (folders) FcStrListDone(folders);
    return current;
}

std::atomic<bool>& reading() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Reads the fonts of the rules and makes them the default configuration; gives up the
// caller's reference.
void makeDefault(FcConfig* whole) {
    if (FcConfigBuildFonts(whole)) FcConfigSetCurrent(whole);
    FcConfigDestroy(whole);
}

}  // namespace

void defaultInTheBackground() {
    // The rules are read once. From current caches their fonts are read at once, sooner than
    // the first frame needs them, and a second reader would only compete with the window.
    FcConfig* whole = FcInitLoadConfig();
    if (!whole) return;
    if (cachesCurrent(whole)) {
        makeDefault(whole);
        return;
    }
    FcConfig* empty = FcConfigCreate();
    const bool set = empty && FcConfigSetCurrent(empty);
    if (empty) FcConfigDestroy(empty);
    if (!set) {
        FcConfigDestroy(whole);
        return;
    }
    // Left to run to the end: fontconfig keeps the configuration it makes the default.
    reading() = true;
    std::thread([whole] {
        makeDefault(whole);
        reading() = false;
    }).detach();
}

std::size_t defaultFaceCount() {
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    return fonts ? static_cast<std::size_t>(fonts->nfont) : 0;
}

bool readingInTheBackground() {
    return reading();
}

}  // namespace glyphmere::FontconfigLoad
