/*
 * Turns font bytes into a drawable font by writing them to a numbered file, reading its fontconfig
 * pattern and replacing the family with a unique name. Each font shares ownership of a FileEntry,
 * which shares ownership of its space's State, so file, pattern and folder outlast the
 * GooglePreviewFonts object while a font lives. Adding or dropping a file raises the generation,
 * and the next fontMapFor call builds a new configuration snapshot and rebuilds the calling
 * thread's font map from it. The static methods reach an entry through a process-wide registry
 * keyed by file path, which has a lock separate from each State's.
 */
#include "library/google-fonts/GooglePreviewFonts.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "library/google-fonts/GoogleFontErrors.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/FontAcceptance.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

namespace fs = std::filesystem;

namespace {

constexpr const char* familyPrefix = "GlyphmerePreview-";

std::atomic<std::uint64_t>& counter() {
    static std::atomic<std::uint64_t> value{0};
    return value;
}

Error unreadablePreview() {
    return Error(GoogleFontErrors::domain, "The preview font could not be read.",
                 GoogleFontErrors::unreadableFontCode);
}

Error folderError(const fs::path& path, int code) {
    return Error(ErrorDomain::file,
                 "The preview folder \u201C" + path.string() + "\u201D could not be prepared (" +
                     std::strerror(code) + ").",
                 code);
}

// A folder of our own at the path: made 0700, or already there as a folder (not a link).
void ensurePrivateFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return;
    const int code = errno;
    struct stat status {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR here. A folder owned by
    // another user is refused too.
    if (code != EEXIST || ::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid())
        throw folderError(path, code == EEXIST ? ENOTDIR : code);
}

fs::path makeFolder(const fs::path& parent) {
    fs::path base = parent;
    if (base.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // An unset, empty or relative value is passed over in favour of a temporary folder.
        if (!runtime || !*runtime || runtime[0] != '/')
            return Locations::makeTemporaryFolder("glyphmere-previews-");
        base = fs::path(runtime) / "Glyphmere";
        ensurePrivateFolder(base);
        base /= "previews";
        ensurePrivateFolder(base);
    }
    // A fresh folder per space: several processes may share the parent.
    std::string pattern = (base / "XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so pattern holds the finished path
    // afterwards. It creates the last component only, so base must already exist.
    if (!::mkdtemp(pattern.data())) throw folderError(base, errno);
    return pattern;
}

// One immutable stage of a space's configuration. Threads share it by shared_ptr, so the FcConfig
// is destroyed once neither the State nor a thread's map slot holds it.
struct Snapshot {
    std::uint64_t generation = 0;
    FcConfig* config = nullptr;
    ~Snapshot() {
        if (config) FcConfigDestroy(config);
    }
};

struct FileEntry;

// The registry from a preview file's path to its entry, across spaces.
std::mutex& registryLock() {
    static std::mutex mutex;
    return mutex;
}
// Weak pointers, so being listed does not keep a file alive. The map is never deleted, so an entry
// destroyed late in process exit can still look itself up.
std::map<std::string, std::weak_ptr<FileEntry>>& registry() {
    static auto* files = new std::map<std::string, std::weak_ptr<FileEntry>>;
    return *files;
}

// Answers a strong pointer, so the entry cannot go away while the caller works with it. A path
// that is unlisted or whose entry has expired gives nullptr.
std::shared_ptr<FileEntry> registered(const Font& font) {
    std::lock_guard lock(registryLock());
    auto it = registry().find(font.file().path.string());
    return it == registry().end() ? nullptr : it->second.lock();
}

}  // namespace

struct GooglePreviewFonts::State {
    // Drawn from a process-wide counter and not reused, unlike an address. It therefore serves
    // both in family names and as the key of each thread's font maps.
    const std::uint64_t id = ++counter();
    fs::path parent;
    // Guards the folder, generation, nextFile, patterns and snapshot; parent is set once, at
    // construction.
    std::mutex mutex;
    fs::path folder;
    // Raised with each change to patterns. If a snapshot was built at 2 and a file is added, this
    // becomes 3 and the next current() builds anew.
    std::uint64_t generation = 1;
    std::uint64_t nextFile = 0;
    std::map<std::uint64_t, FcPattern*> patterns;  // by file number
    std::shared_ptr<Snapshot> snapshot;

    ~State() {
        for (auto& [number, pattern] : patterns) FcPatternDestroy(pattern);
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    // Rebuilds lazily: several adds in a row cost one new configuration, at the next request. An
    // older snapshot is left untouched for threads still drawing with it.
    std::shared_ptr<Snapshot> current() {
        std::lock_guard lock(mutex);
        if (snapshot && snapshot->generation == generation) return snapshot;
        auto next = std::make_shared<Snapshot>();
        next->generation = generation;
        next->config = FcConfigCreate();
        if (next->config) {
            // A file that is not a font makes fontconfig create the application set.
            FcConfigAppFontAddFile(next->config, reinterpret_cast<const FcChar8*>("/dev/null"));
            if (FcFontSet* set = FcConfigGetFonts(next->config, FcSetApplication)) {
                for (const auto& [number, pattern] : patterns) {
                    // The font set takes ownership of a pattern it accepts and frees it with the
                    // configuration. A copy goes in because the State keeps its own for later
                    // snapshots; a refused copy is freed here.
                    FcPattern* copy = FcPatternDuplicate(pattern);
                    if (copy && !FcFontSetAdd(set, copy)) FcPatternDestroy(copy);
                }
            }
        }
        snapshot = next;
        return snapshot;
    }
};

namespace {

// Owns one preview file: its destructor undoes the registry entry, the pattern and the file on
// disk. Holding the State keeps the mutex and folder alive until that is done.
struct FileEntry {
    std::shared_ptr<GooglePreviewFonts::State> state;
    std::uint64_t number = 0;
    Font::Description description;

    ~FileEntry() {
        {
            std::lock_guard lock(registryLock());
            auto it = registry().find(description.file.path.string());
            // This entry's own weak pointer has already expired by now. The test spares a live
            // entry registered under the same path.
            if (it != registry().end() && it->second.expired()) registry().erase(it);
        }
        // Taken only after the registry lock's scope has closed, so the two locks are not nested.
        std::lock_guard lock(state->mutex);
        if (auto it = state->patterns.find(number); it != state->patterns.end()) {
            FcPatternDestroy(it->second);
            state->patterns.erase(it);
            ++state->generation;
        }
        ::unlink(description.file.path.c_str());
    }
};

// A font that keeps its file entry alive.
struct Holder {
    // Declared before font: the constructor reads the description through it, and on destruction
    // the font goes first, while its file still exists.
    std::shared_ptr<FileEntry> entry;
    Font font;
    Holder(std::shared_ptr<FileEntry> file, double size)
        : entry(std::move(file)), font(entry->description, size, {}, {}) {}
};

std::shared_ptr<const Font> holding(std::shared_ptr<FileEntry> entry, double size) {
    auto holder = std::make_shared<Holder>(std::move(entry), size);
    // The aliasing pointer shows the font but counts references on the whole Holder, so the last
    // copy also releases the entry.
    return std::shared_ptr<const Font>(holder, &holder->font);
}

void writeFile(const fs::path& path, std::string_view bytes) {
    // O_EXCL makes an existing file or link at the path an error instead of overwriting it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw folderError(path, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes makes no progress and is treated as an I/O error, otherwise the
        // loop could spin.
        if (n <= 0) {
            // errno is saved before close and unlink can change it.
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(path.c_str());
            throw folderError(path, code);
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Copies the first value, since the returned pointer belongs to the pattern and dies when the
// property is deleted. A missing property gives an empty string.
std::string patternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// One thread's font map for one space, with the snapshot it was built from. Copying is barred
// because the destructor releases the map.
struct ThreadMap {
    PangoFontMap* map = nullptr;
    std::shared_ptr<Snapshot> snapshot;
    ThreadMap() = default;
    ThreadMap(const ThreadMap&) = delete;
    ThreadMap& operator=(const ThreadMap&) = delete;
    ~ThreadMap() { TextEngine::releaseFontMap(map); }
};

}  // namespace

GooglePreviewFonts& GooglePreviewFonts::shared() {
    // Never destroyed: preview loads may still run on their threads at exit. The folder
    // goes at exit all the same.
    static GooglePreviewFonts* space = [] {
        auto* made = new GooglePreviewFonts();
        std::atexit([] {
            const fs::path folder = GooglePreviewFonts::shared().folder();
            std::error_code ignored;
            if (!folder.empty()) fs::remove_all(folder, ignored);
        });
        return made;
    }();
    return *space;
}

GooglePreviewFonts::GooglePreviewFonts(fs::path parent) : state_(std::make_shared<State>()) {
    state_->parent = std::move(parent);
}

GooglePreviewFonts::~GooglePreviewFonts() = default;

// Reserves a file number under the lock but writes and parses outside it, so parallel adds do not
// hold each other up on disk work.
std::shared_ptr<const Font> GooglePreviewFonts::add(std::string_view bytes, double size) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (bytes.empty() || !FontAcceptance::accepts({data, bytes.size()})) throw unreadablePreview();

    fs::path path;
    std::uint64_t number = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->folder.empty()) state_->folder = makeFolder(state_->parent);
        number = ++state_->nextFile;
        path = state_->folder / (std::to_string(number) + ".ttf");
    }
    writeFile(path, bytes);

    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!pattern) {
        ::unlink(path.c_str());
        throw unreadablePreview();
    }
    // For space 2 and file 5 the family is GlyphmerePreview-2-5 and the file 5.ttf, so two
    // previews of the same typeface do not collide.
    const std::string family = familyPrefix + std::to_string(state_->id) + "-" + std::to_string(number);
    auto entry = std::make_shared<FileEntry>();
    entry->state = state_;
    entry->number = number;
    entry->description.postScriptName = patternString(pattern, FC_POSTSCRIPT_NAME);
    entry->description.family = patternString(pattern, FC_FAMILY);
    entry->description.style = patternString(pattern, FC_STYLE);
    entry->description.file = FontFile{path, 0};
    entry->description.pangoFamily = family;
    // The real names were copied into the description above and must be read before this deletion.
    // The language list goes too, as its values pair with the family values by position.
    FcPatternDel(pattern, FC_FAMILY);
    FcPatternDel(pattern, FC_FAMILYLANG);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILYLANG, reinterpret_cast<const FcChar8*>("en"));
    {
        // The State owns the pattern from here on; the entry finds it again by number.
        std::lock_guard lock(state_->mutex);
        state_->patterns.emplace(number, pattern);
        ++state_->generation;
    }
    {
        // Done before the font is built, so that fontMapFor can already find the entry by its
        // path.
        std::lock_guard lock(registryLock());
        registry()[path.string()] = entry;
    }
    std::shared_ptr<const Font> font = holding(std::move(entry), size);
    // On failure this pointer is the entry's only owner, so unwinding removes the pattern, the
    // registry record and the file.
    if (!font->loaded() || font->glyphCount() <= 0) throw unreadablePreview();
    return font;
}

std::shared_ptr<const Font> GooglePreviewFonts::resized(const Font& font, double size) {
    std::shared_ptr<FileEntry> entry = registered(font);
    if (!entry) return nullptr;
    return holding(std::move(entry), size);
}

// The returned map belongs to the thread's slot. It can be released by a later call on the same
// thread that meets a newer snapshot, so callers should ask again instead of keeping it.
PangoFontMap* GooglePreviewFonts::fontMapFor(const Font& font) {
    std::shared_ptr<FileEntry> entry = registered(font);
    if (!entry) return nullptr;
    std::shared_ptr<Snapshot> snapshot = entry->state->current();
    thread_local std::map<std::uint64_t, ThreadMap> maps;
    ThreadMap& slot = maps[entry->state->id];
    // Comparing snapshot pointers is sound because the slot holds its snapshot, so that address
    // cannot be reused meanwhile.
    if (!slot.map || slot.snapshot != snapshot) {
        TextEngine::releaseFontMap(slot.map);
        slot.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (slot.map && PANGO_IS_FC_FONT_MAP(slot.map) && snapshot->config)
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(slot.map), snapshot->config);
        slot.snapshot = snapshot;
    }
    return slot.map;
}

fs::path GooglePreviewFonts::folder() const {
    std::lock_guard lock(state_->mutex);
    return state_->folder;
}

std::size_t GooglePreviewFonts::fileCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->patterns.size();
}

}  // namespace glyphmere
