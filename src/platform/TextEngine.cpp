#include "platform/TextEngine.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/Font.hpp"
#include "platform/Locations.hpp"
#include "platform/PlatformFonts.hpp"

namespace fs = std::filesystem;

namespace glyphmere::TextEngine {

namespace {

// Families of the per-face aliases: one family per face, so that a Pango font map over the
// configuration resolves it to exactly that face and never to a same-family neighbour.
constexpr std::string_view aliasPrefix = "GlyphmereFace-";

struct Entry {
    FontFile file;
    std::string family;
    std::string style;
    std::string alias;
};

struct Configuration {
    FcConfig* config = nullptr;
    std::uint64_t generation = 0;
    std::vector<fs::path> registered;
    std::unordered_map<std::string, Entry> faces;
    std::string defaultName;
    std::vector<fs::path> folders;

    Configuration() = default;
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;
    ~Configuration() {
        if (config) FcConfigDestroy(config);
    }
};

std::string stringValue(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

bool isAlias(FcPattern* pattern) {
    return stringValue(pattern, FC_FAMILY).starts_with(aliasPrefix);
}

std::optional<FontFile> fileOf(FcPattern* pattern) {
    const std::string path = stringValue(pattern, FC_FILE);
    if (path.empty()) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return FontFile{path, index};
}

template <class Visit>
void forEachPattern(FcConfig* config, Visit&& visit) {
    for (FcSetName setName : {FcSetSystem, FcSetApplication}) {
        FcFontSet* set = FcConfigGetFonts(config, setName);
        if (!set) continue;
        for (int i = 0; i < set->nfont; ++i) {
            if (!isAlias(set->fonts[i])) visit(set->fonts[i]);
        }
    }
}

std::string matchDefault(FcConfig* config) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string name;
    if (match) {
        name = stringValue(match, FC_POSTSCRIPT_NAME);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return name;
}

std::vector<fs::path> configFolders(FcConfig* config) {
    std::vector<fs::path> folders;
    FcStrList* list = FcConfigGetFontDirs(config);
    if (!list) return folders;
    while (FcChar8* dir = FcStrListNext(list)) folders.emplace_back(reinterpret_cast<const char*>(dir));
    FcStrListDone(list);
    return folders;
}

std::shared_ptr<Configuration> build(const std::vector<fs::path>& files, std::uint64_t generation) {
    auto configuration = std::make_shared<Configuration>();
    configuration->generation = generation;
    configuration->config = FcInitLoadConfigAndFonts();
    if (!configuration->config) configuration->config = FcConfigCreate();
    FcConfig* config = configuration->config;
    for (const fs::path& file : files) {
        if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            configuration->registered.push_back(file);
        }
    }
    // The aliases go into the application set; a file that is not a font makes fontconfig
    // create that set without adding anything (and without writing a cache).
    if (!FcConfigGetFonts(config, FcSetApplication)) {
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>("/dev/null"));
    }

    // The first listed face of a PostScript name keeps it; families beginning with "."
    // are hidden and do not claim a name.
    std::vector<std::pair<std::string, FcPattern*>> claimed;
    forEachPattern(config, [&](FcPattern* pattern) {
        const std::string name = stringValue(pattern, FC_POSTSCRIPT_NAME);
        const std::string family = stringValue(pattern, FC_FAMILY);
        auto file = fileOf(pattern);
        if (name.empty() || family.starts_with(".") || !file || configuration->faces.contains(name)) return;
        configuration->faces.emplace(name, Entry{*file, family, stringValue(pattern, FC_STYLE), {}});
        claimed.emplace_back(name, pattern);
    });

    configuration->defaultName = matchDefault(config);
    if (!configuration->faces.contains(configuration->defaultName)) {
        configuration->defaultName = claimed.empty() ? std::string() : claimed.front().first;
    }

    FcFontSet* application = FcConfigGetFonts(config, FcSetApplication);
    std::size_t number = 0;
    for (const auto& [name, pattern] : claimed) {
        if (!application) break;
        FcPattern* alias = FcPatternDuplicate(pattern);
        const std::string family = std::string(aliasPrefix) + std::to_string(++number);
        FcPatternDel(alias, FC_FAMILY);
        FcPatternDel(alias, FC_FAMILYLANG);
        FcPatternAddString(alias, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(alias, FC_FAMILYLANG, reinterpret_cast<const FcChar8*>("en"));
        if (FcFontSetAdd(application, alias))
            configuration->faces[name].alias = family;
        else
            FcPatternDestroy(alias);
    }

    configuration->folders = configFolders(config);
    return configuration;
}

std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<Configuration>& currentSlot() {
    static std::shared_ptr<Configuration> current;
    return current;
}
std::uint64_t& generationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

std::shared_ptr<Configuration> configuration() {
    std::lock_guard guard(lock());
    auto& current = currentSlot();
    if (!current) current = build({}, ++generationCounter());
    return current;
}

const Entry* resolve(const Configuration& configuration, const std::string& name, std::string& resolved) {
    auto it = configuration.faces.find(name);
    if (it == configuration.faces.end()) {
        if (auto standIn = PlatformFonts::standIn(name)) it = configuration.faces.find(*standIn);
    }
    if (it == configuration.faces.end()) it = configuration.faces.find(configuration.defaultName);
    if (it == configuration.faces.end()) return nullptr;
    resolved = it->first;
    return &it->second;
}

CharacterSet characterSet(FcPattern* pattern) {
    CharacterSet set;
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return set;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next)) {
        std::array<std::uint32_t, 8> bits{};
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = map[i];
        set.insertPage(base, bits);
    }
    return set;
}

}  // namespace

std::vector<ListedFace> listFaces() {
    auto current = configuration();
    std::vector<ListedFace> faces;
    forEachPattern(current->config, [&](FcPattern* pattern) {
        faces.push_back({stringValue(pattern, FC_POSTSCRIPT_NAME), stringValue(pattern, FC_FAMILY),
                         stringValue(pattern, FC_STYLE), fileOf(pattern), characterSet(pattern)});
    });
    return faces;
}

std::optional<FontFile> faceFile(const std::string& postScriptName) {
    auto current = configuration();
    auto it = current->faces.find(postScriptName);
    if (it == current->faces.end()) return std::nullopt;
    return it->second.file;
}

std::string resolvedName(const std::string& postScriptName) {
    auto current = configuration();
    std::string resolved;
    resolve(*current, postScriptName, resolved);
    return resolved;
}

std::string defaultFaceName() {
    return configuration()->defaultName;
}

std::shared_ptr<const Font> font(const std::string& postScriptName, double size,
                                 const std::map<std::uint32_t, double>& axes,
                                 const std::map<std::string, int>& features) {
    auto current = configuration();
    Font::Description description;
    if (const Entry* entry = resolve(*current, postScriptName, description.postScriptName)) {
        description.family = entry->family;
        description.style = entry->style;
        description.file = entry->file;
        description.pangoFamily = entry->alias;
    }
    return std::make_shared<const Font>(std::move(description), size, axes, features);
}

std::shared_ptr<const Font> font(const ListedFace& face, double size) {
    auto current = configuration();
    Font::Description description{
        face.postScriptName, face.family, face.style, face.file.value_or(FontFile{}), {}};
    auto it = current->faces.find(face.postScriptName);
    if (it != current->faces.end() && face.file && it->second.file == *face.file) {
        description.pangoFamily = it->second.alias;
    }
    return std::make_shared<const Font>(std::move(description), size, std::map<std::uint32_t, double>{},
                                        std::map<std::string, int>{});
}

std::string pangoFamily(const std::string& postScriptName) {
    auto current = configuration();
    std::string resolved;
    const Entry* entry = resolve(*current, postScriptName, resolved);
    return entry ? entry->alias : std::string();
}

PangoFontMap* fontMap() {
    struct ThreadMap {
        PangoFontMap* map = nullptr;
        std::shared_ptr<Configuration> configuration;
        ~ThreadMap() {
            if (map) g_object_unref(map);
        }
    };
    thread_local ThreadMap slot;
    auto current = configuration();
    if (!slot.map || slot.configuration != current) {
        if (slot.map) g_object_unref(slot.map);
        slot.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (slot.map && PANGO_IS_FC_FONT_MAP(slot.map)) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(slot.map), current->config);
        }
        slot.configuration = current;
    }
    return slot.map;
}

std::vector<fs::path> setRegisteredFiles(const std::vector<fs::path>& files) {
    std::lock_guard guard(lock());
    auto rebuilt = build(files, ++generationCounter());
    auto registered = rebuilt->registered;
    currentSlot() = std::move(rebuilt);
    return registered;
}

std::vector<fs::path> registeredFiles() {
    return configuration()->registered;
}

std::uint64_t generation() {
    return configuration()->generation;
}

std::vector<fs::path> fontFolders() {
    return configuration()->folders;
}

std::vector<fs::path> systemFontFolders() {
    const std::string home = Locations::home().lexically_normal().string();
    std::vector<fs::path> folders;
    for (const fs::path& folder : fontFolders()) {
        const std::string text = folder.lexically_normal().string();
        if (!home.empty() && (text == home || text.starts_with(home + "/"))) continue;
        folders.push_back(folder);
    }
    return folders;
}

bool isSystemFontPath(const fs::path& path) {
    const std::string text = path.string();
    for (const fs::path& folder : systemFontFolders()) {
        std::string prefix = folder.string();
        if (!prefix.ends_with("/")) prefix += "/";
        if (text.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace glyphmere::TextEngine
