#include "platform/TextEngine.hpp"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/Font.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/FontconfigLoad.hpp"
#include "platform/Locations.hpp"
#include "platform/NameNumbers.hpp"
#include "platform/ParallelFor.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/WebFont.hpp"

namespace fs = std::filesystem;

namespace glyphmere::TextEngine {

namespace {

// Families of the per-face aliases: one family per face, so that a Pango font map over the
// drawing configuration resolves it to exactly that face and never to a same-family neighbour.
constexpr std::string_view aliasPrefix = "GlyphmereFace-";

// A claimed face: its listed pattern (alive as long as the configuration) and its place
// among the claims, which numbers its alias.
struct Entry {
    FcPattern* pattern = nullptr;
    std::uint32_t claim = 0;
};

struct Configuration {
    // The listed fonts: the system's and the registered files.
    FcConfig* config = nullptr;
    std::uint64_t generation = 0;
    std::vector<fs::path> registered;
    // By PostScript name (texts of the patterns or of instanceNames).
    std::unordered_map<std::string_view, Entry> faces;
    // The files of the faces listed through a session link, by pattern.
    std::unordered_map<FcPattern*, std::string> linked;
    // PostScript names the engine gives instead of fontconfig's, by listed pattern (the
    // patterns live as long as the configuration).
    std::unordered_map<FcPattern*, std::string> instanceNames;
    // The decoded copies of WOFF 1 and WOFF 2 faces, by listed pattern, which Pango draws.
    std::unordered_map<FcPattern*, FontFile> decoded;
    // What defaultName() answers, matched when first asked for (a match compares every
    // listed face).
    std::once_flag defaultMatched;
    std::string defaultName;
    // Platform font name -> the face fontconfig's substitution rules choose for it (empty
    // when that face is not listed), for the platform fonts whose stand-in is not installed;
    // matched when first asked for, as each match compares every listed face.
    std::mutex substitutesLock;
    std::unordered_map<std::string, std::string> substitutes;
    std::vector<fs::path> folders;
    std::vector<fs::path> systemFolders;
    // Each system folder followed by "/".
    std::vector<std::string> systemPrefixes;
    // What the configuration was read from: every font folder, configuration folder and
    // file with its modification time when read (nothing for one that was missing).
    std::vector<std::pair<std::string, std::optional<timespec>>> sources;

    // The claimed faces in turn, with their names.
    struct Claim {
        FcPattern* pattern = nullptr;
        std::string_view name;
    };
    std::vector<Claim> claimed;
    // What Pango draws from: the rules of the listing's configuration files and one alias per
    // claimed face, nothing else; made on first use.
    std::once_flag drawingMade;
    FcConfig* drawing = nullptr;
    // A font map made ahead for the next thread that needs one (see prepare()).
    std::mutex spareLock;
    PangoFontMap* spare = nullptr;

    Configuration() = default;
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;
    ~Configuration();
};

// The pattern's first value of a text object; empty when it has none. Valid while the
// pattern is.
std::string_view textValue(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

std::string stringValue(FcPattern* pattern, const char* object) {
    return std::string(textValue(pattern, object));
}

// The English name among a pattern's names (family or style), else the first.
std::string englishName(FcPattern* pattern, const char* object, const char* languages) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        FcChar8* language = nullptr;
        if (FcPatternGetString(pattern, languages, i, &language) != FcResultMatch || !language) break;
        const std::string_view tag = reinterpret_cast<const char*>(language);
        if (tag == "en" || tag.starts_with("en-")) return reinterpret_cast<const char*>(value);
    }
    return stringValue(pattern, object);
}
std::string familyOf(FcPattern* pattern) {
    return englishName(pattern, FC_FAMILY, FC_FAMILYLANG);
}
std::string styleOf(FcPattern* pattern) {
    return englishName(pattern, FC_STYLE, FC_STYLELANG);
}

// The folder of session links followed by "/", worked out again only when the runtime
// folder setting changes (it is asked for every listed face).
const std::string& sessionPrefix() {
    thread_local std::optional<std::string> runtime;
    thread_local std::string prefix;
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    const std::string current = value ? value : "";
    if (runtime != current) {
        runtime = current;
        prefix = FontRegistration::sessionFolder().string() + "/";
    }
    return prefix;
}

int indexOf(FcPattern* pattern) {
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return index;
}

// The face's file; empty when the pattern names none. A font this program activated for the
// session is listed through its link in the session folder (session: that folder followed by
// "/"); the face is the linked file.
std::string filePath(FcPattern* pattern, const std::string& session) {
    const std::string_view path = textValue(pattern, FC_FILE);
    if (path.starts_with(session)) return FontRegistration::originalFile(std::string(path)).string();
    return std::string(path);
}

std::optional<FontFile> fileOf(FcPattern* pattern, const std::string& session) {
    std::string path = filePath(pattern, session);
    if (path.empty()) return std::nullopt;
    return FontFile{std::move(path), indexOf(pattern)};
}

template <class Visit>
void forEachPattern(FcConfig* config, Visit&& visit) {
    for (FcSetName setName : {FcSetSystem, FcSetApplication}) {
        FcFontSet* set = FcConfigGetFonts(config, setName);
        if (!set) continue;
        for (int i = 0; i < set->nfont; ++i) visit(set->fonts[i]);
    }
}

// The PostScript name of the face fontconfig's rules choose for the pattern, which it takes.
std::string matchedName(FcConfig* config, FcPattern* pattern) {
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

std::string matchDefault(FcConfig* config) {
    return matchedName(config, FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
}

// What fontconfig's own rules choose for a platform font: its family (the name before "-")
// with the weight and slant its style words give.
std::string matchSubstitute(FcConfig* config, std::string_view platformName) {
    const std::string_view family = platformName.substr(0, platformName.find('-'));
    const std::string_view style =
        platformName.size() > family.size() ? platformName.substr(family.size() + 1) : std::string_view();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    if (style.find("Bold") != std::string_view::npos || style.find("Demi") != std::string_view::npos)
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    if (style.find("Italic") != std::string_view::npos || style.find("Oblique") != std::string_view::npos)
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    return matchedName(config, pattern);
}

std::optional<timespec> modified(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_mtim;
}

// Font folders (with the subfolders read), configuration folders and files.
std::vector<std::pair<std::string, std::optional<timespec>>> configSources(
    FcConfig* config, const std::vector<std::string>& folders) {
    std::vector<std::pair<std::string, std::optional<timespec>>> sources;
    for (const std::string& folder : folders) sources.emplace_back(folder, modified(folder));
    for (FcStrList* list : {FcConfigGetConfigDirs(config), FcConfigGetConfigFiles(config)}) {
        if (!list) continue;
        while (FcChar8* entry = FcStrListNext(list)) {
            const std::string path = reinterpret_cast<const char*>(entry);
            sources.emplace_back(path, modified(path));
        }
        FcStrListDone(list);
    }
    return sources;
}

bool unchanged(const std::vector<std::pair<std::string, std::optional<timespec>>>& sources) {
    return std::all_of(sources.begin(), sources.end(), [](const auto& source) {
        const std::optional<timespec> now = modified(source.first);
        if (now.has_value() != source.second.has_value()) return false;
        return !now || (now->tv_sec == source.second->tv_sec && now->tv_nsec == source.second->tv_nsec);
    });
}

// Whether the face's file is named as a WOFF 1 or WOFF 2 file, which FreeType opens but
// HarfBuzz cannot read.
bool webFontFile(FcPattern* pattern) {
    const std::string_view file = textValue(pattern, FC_FILE);
    const std::size_t slash = file.rfind('/');
    const std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = file.rfind('.');
    // As fs::path::extension: none for a name that only begins with a dot.
    if (dot == std::string_view::npos || dot <= name) return false;
    const std::string_view extension = file.substr(dot);
    auto is = [&](std::string_view wanted) {
        return std::equal(extension.begin(), extension.end(), wanted.begin(), wanted.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return is(".woff") || is(".woff2");
}

// A listed pattern with what the passes over every pattern ask of it, read once.
struct ListedPattern {
    FcPattern* pattern = nullptr;
    bool variable = false;  // a variable font's own face (not one of its instances)
    bool web = false;       // read from a WOFF 1 or WOFF 2 file
};

// Every listed pattern, the system's then the application's, read in parallel.
std::vector<ListedPattern> listedPatterns(FcConfig* config) {
    std::vector<ListedPattern> listed;
    forEachPattern(config, [&](FcPattern* pattern) { listed.push_back({pattern}); });
    parallelFor(listed.size(), 256, [&](std::size_t i) {
        ListedPattern& entry = listed[i];
        FcBool variable = FcFalse;
        entry.variable =
            FcPatternGetBool(entry.pattern, FC_VARIABLE, 0, &variable) == FcResultMatch && variable;
        entry.web = webFontFile(entry.pattern);
    });
    return listed;
}

// Named instances without a PostScript name of their own get one from fontconfig that
// repeats across the upright and italic files of a family ("Inter_700wght" in both), so the
// first file would claim every name and hide the other's styles. For those instances (and
// the default instance that fontconfig lists as the file's plain face) the engine makes the
// name the way OpenType font variations name instances (variableInstanceName); an instance
// that names itself keeps its own name, which fontconfig replaces with a generic one.
// The engine's names for the faces of variable fonts, by pattern.
std::unordered_map<FcPattern*, std::string> instanceNames(const std::vector<ListedPattern>& listed,
                                                          const std::string& session) {
    std::set<std::string, std::less<>> variableFiles;
    for (const ListedPattern& entry : listed) {
        if (entry.variable) variableFiles.emplace(textValue(entry.pattern, FC_FILE));
    }
    std::unordered_map<FcPattern*, std::string> names;
    if (variableFiles.empty()) return names;
    std::map<std::pair<std::string, int>, hb_face_t*> faces;
    for (const ListedPattern& entry : listed) {
        if (entry.variable) continue;
        FcPattern* pattern = entry.pattern;
        std::string path = filePath(pattern, session);
        if (path.empty() || !variableFiles.contains(path)) continue;
        const FontFile file{path, indexOf(pattern)};
        auto& face = faces[{std::move(path), file.faceIndex()}];
        if (!face) {
            hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.path.c_str());
            face = hb_face_create(blob ? blob : hb_blob_get_empty(), static_cast<unsigned>(file.faceIndex()));
            if (blob) hb_blob_destroy(blob);
        }
        if (auto name = variableInstanceName(face, file.index)) names.emplace(pattern, std::move(*name));
    }
    for (auto& [key, face] : faces) hb_face_destroy(face);
    return names;
}

// Whether Pango can draw the face from its own file: fontconfig reads it as TrueType or CFF
// (OpenType), and it is not a WOFF file.
bool drawable(FcPattern* pattern) {
    const std::string_view format = textValue(pattern, FC_FONTFORMAT);
    return (format == "TrueType" || format == "CFF") && !webFontFile(pattern);
}

// The decoded copy Pango draws a WOFF face from; nothing for any other face.
const FontFile* decodedCopy(const Configuration& configuration, FcPattern* pattern) {
    if (configuration.decoded.empty()) return nullptr;
    auto it = configuration.decoded.find(pattern);
    return it != configuration.decoded.end() ? &it->second : nullptr;
}

// How well a listed face can keep its PostScript name: drawn from its own file, from a
// decoded copy (a WOFF twin yields to its OpenType file), or not at all.
int drawRank(const Configuration& configuration, FcPattern* pattern) {
    if (drawable(pattern)) return 2;
    return decodedCopy(configuration, pattern) ? 1 : 0;
}

// Decodes every WOFF face of the configuration into the cache folder (each file and face
// once); the copies by pattern.
std::unordered_map<FcPattern*, FontFile> decodeWebFonts(const std::vector<ListedPattern>& listed,
                                                        const std::string& session) {
    std::vector<std::pair<FcPattern*, FontFile>> files;
    for (const ListedPattern& entry : listed) {
        if (!entry.web) continue;
        if (auto file = fileOf(entry.pattern, session)) files.emplace_back(entry.pattern, std::move(*file));
    }
    std::map<std::pair<std::string, int>, std::optional<FontFile>> byFace;
    for (const auto& [pattern, file] : files) byFace.try_emplace({file.path.string(), file.faceIndex()});
    std::vector<decltype(byFace)::iterator> pending;
    for (auto it = byFace.begin(); it != byFace.end(); ++it) pending.push_back(it);
    parallelFor(pending.size(), 1, [&](std::size_t i) {
        pending[i]->second =
            WebFont::decodedFile(FontFile{pending[i]->first.first, pending[i]->first.second});
    });
    std::unordered_map<FcPattern*, FontFile> decoded;
    for (const auto& [pattern, file] : files) {
        const auto& face = byFace[{file.path.string(), file.faceIndex()}];
        if (!face) continue;
        decoded.emplace(pattern, FontFile{face->path, (file.index & ~0xFFFF) | face->faceIndex()});
    }
    return decoded;
}

std::string_view postScriptName(const Configuration& configuration, FcPattern* pattern) {
    if (!configuration.instanceNames.empty()) {
        auto it = configuration.instanceNames.find(pattern);
        if (it != configuration.instanceNames.end()) return it->second;
    }
    return textValue(pattern, FC_POSTSCRIPT_NAME);
}

std::string aliasName(std::uint32_t claim) {
    return std::string(aliasPrefix) + std::to_string(claim + 1);
}

// A claimed face's file.
FontFile fileOf(const Configuration& configuration, const Entry& entry) {
    std::string path;
    auto it =
        configuration.linked.empty() ? configuration.linked.end() : configuration.linked.find(entry.pattern);
    if (it != configuration.linked.end())
        path = it->second;
    else
        path = textValue(entry.pattern, FC_FILE);
    return FontFile{std::move(path), indexOf(entry.pattern)};
}

// A listed face's pattern for its alias: the alias family first, then the face's own
// families (so that a request for those, and the fallback order, find the same faces as in
// the listing), its PostScript name, and the rest without what only listings read: full
// names, foundry, version, capabilities and the style languages. Each alias repeats a listed
// face, so for a large library these copies are much of the drawing configuration's size.
FcPattern* aliasPattern(FcPattern* pattern, const std::string& family, std::string_view postScriptName) {
    static constexpr std::string_view dropped[] = {FC_FAMILY,      FC_FAMILYLANG,   FC_STYLELANG,
                                                   FC_FULLNAME,    FC_FULLNAMELANG, FC_FOUNDRY,
                                                   FC_FONTVERSION, FC_CAPABILITY,   FC_POSTSCRIPT_NAME};
    FcPattern* alias = FcPatternCreate();
    if (!alias) return nullptr;
    FcPatternAddString(alias, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(alias, FC_FAMILYLANG, reinterpret_cast<const FcChar8*>("en"));
    // The face's families with their languages, in pairs as fontconfig keeps them.
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        FcChar8* language = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILYLANG, i, &language) != FcResultMatch) break;
        FcPatternAddString(alias, FC_FAMILY, value);
        FcPatternAddString(alias, FC_FAMILYLANG, language);
    }
    FcPatternAddString(alias, FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8*>(std::string(postScriptName).c_str()));
    // FcPatternIterNext answers whether it moved to another object; the iterator stays
    // valid on the last one.
    FcPatternIter iter;
    FcPatternIterStart(pattern, &iter);
    if (!FcPatternIterIsValid(pattern, &iter)) return alias;
    do {
        const char* object = FcPatternIterGetObject(pattern, &iter);
        if (!object || std::find(std::begin(dropped), std::end(dropped), object) != std::end(dropped))
            continue;
        const int count = FcPatternIterValueCount(pattern, &iter);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding;
            if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) == FcResultMatch)
                FcPatternAdd(alias, object, value, FcTrue);
        }
    } while (FcPatternIterNext(pattern, &iter));
    return alias;
}

std::shared_ptr<Configuration> build(const std::vector<fs::path>& files, std::uint64_t generation) {
    auto configuration = std::make_shared<Configuration>();
    configuration->generation = generation;
    FontconfigLoad::Loaded loaded = FontconfigLoad::load();
    configuration->config = loaded.config;
    FcConfig* config = configuration->config;
    // The registered files, read in parallel (a registered folder is fontconfig's to read).
    std::vector<std::string> fontFiles;
    std::vector<bool> folder;
    for (const fs::path& file : files) {
        std::error_code error;
        folder.push_back(fs::is_directory(file, error));
        if (!folder.back()) fontFiles.push_back(file.string());
    }
    std::vector<FcFontSet*> sets = FontconfigLoad::queryFiles(config, fontFiles);
    for (std::size_t i = 0, next = 0; i < files.size(); ++i) {
        const bool added =
            folder[i] ? FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(files[i].c_str()))
                      : FontconfigLoad::addToApplication(config, sets[next++]) > 0;
        if (added) configuration->registered.push_back(files[i]);
    }

    const std::string& session = sessionPrefix();
    const std::vector<ListedPattern> listed = listedPatterns(config);
    configuration->instanceNames = instanceNames(listed, session);
    configuration->decoded = decodeWebFonts(listed, session);

    // What the claims below read of every listed face, read in parallel.
    struct Candidate {
        FcPattern* pattern = nullptr;
        std::string_view name;
        std::optional<std::string> linked;  // the file of a face listed through a session link
        int rank = 0;
    };
    std::vector<Candidate> candidates(listed.size());
    parallelFor(listed.size(), 256, [&](std::size_t i) {
        FcPattern* pattern = listed[i].pattern;
        Candidate& candidate = candidates[i];
        if (familyOf(pattern).starts_with(".")) return;
        const std::string_view path = textValue(pattern, FC_FILE);
        if (!session.empty() && path.starts_with(session)) {
            candidate.linked = filePath(pattern, session);
            if (candidate.linked->empty()) return;
        } else if (path.empty()) {
            return;
        }
        candidate.name = postScriptName(*configuration, pattern);
        if (candidate.name.empty()) return;
        candidate.pattern = pattern;
        candidate.rank = drawRank(*configuration, pattern);
    });

    // The first listed face of a PostScript name that Pango draws from its own file keeps
    // it, else the first drawn from a decoded copy, else the first listed one (a Type 1 or
    // WOFF twin yields to its OpenType file); families beginning with "." are hidden and do
    // not claim a name.
    std::vector<Candidate*> claimed;
    {
        NameNumbers claims(candidates.size());
        for (Candidate& candidate : candidates) {
            if (!candidate.pattern) continue;
            const auto [claim, first] = claims.number(candidate.name);
            if (first)
                claimed.push_back(&candidate);
            else if (candidate.rank > claimed[claim]->rank)
                claimed[claim] = &candidate;
        }
    }
    configuration->faces.reserve(claimed.size());
    configuration->claimed.reserve(claimed.size());
    for (std::size_t i = 0; i < claimed.size(); ++i) {
        Candidate& candidate = *claimed[i];
        configuration->faces.emplace(candidate.name, Entry{candidate.pattern, static_cast<std::uint32_t>(i)});
        configuration->claimed.push_back({candidate.pattern, candidate.name});
        if (candidate.linked) configuration->linked.emplace(candidate.pattern, std::move(*candidate.linked));
    }

    configuration->folders.assign(loaded.folders.begin(), loaded.folders.end());
    configuration->sources = configSources(config, loaded.folders);
    // The user's own folders: the home (~/.local/share/fonts, ~/.fonts, …) and the runtime
    // folder, where fonts activated for the session are linked. Every other folder
    // fontconfig reports is the system's (/usr/share/fonts, /usr/local/share/fonts, …).
    const std::string home = Locations::home().lexically_normal().string();
    const std::string runtime = Locations::runtimeFolder().lexically_normal().string();
    const auto inside = [](const std::string& text, const std::string& folder) {
        return !folder.empty() && folder != "/" && (text == folder || text.starts_with(folder + "/"));
    };
    for (const fs::path& folder : configuration->folders) {
        const std::string text = folder.lexically_normal().string();
        if (inside(text, home) || inside(text, runtime)) continue;
        configuration->systemFolders.push_back(folder);
        configuration->systemPrefixes.push_back(folder.string());
        if (!configuration->systemPrefixes.back().ends_with("/")) configuration->systemPrefixes.back() += "/";
    }
    return configuration;
}

// The alias of a claimed face as Pango draws it: a WOFF face from its decoded copy.
FcPattern* drawnAlias(const Configuration& configuration, std::uint32_t claim) {
    const auto [pattern, name] = configuration.claimed[claim];
    FcPattern* alias = aliasPattern(pattern, aliasName(claim), name);
    if (!alias) return nullptr;
    if (const FontFile* copy = decodedCopy(configuration, pattern)) {
        FcPatternDel(alias, FC_FILE);
        FcPatternDel(alias, FC_INDEX);
        FcPatternAddString(alias, FC_FILE, reinterpret_cast<const FcChar8*>(copy->path.c_str()));
        FcPatternAddInteger(alias, FC_INDEX, copy->index);
    }
    return alias;
}

// The configuration Pango draws from: the rules of the listing's configuration files (read
// again) and one alias per claimed face, no other fonts, so that the sorts Pango makes for
// every description compare the claimed faces only once each.
FcConfig* drawingConfig(Configuration& configuration) {
    std::call_once(configuration.drawingMade, [&] {
        FcConfig* drawing = FcInitLoadConfig();
        if (!drawing) return;
        FcFontSet* application = FontconfigLoad::applicationSet(drawing);
        // The copies are made in parallel, then added in order.
        std::vector<FcPattern*> aliases(configuration.claimed.size(), nullptr);
        parallelFor(aliases.size(), 256, [&](std::size_t i) {
            aliases[i] = drawnAlias(configuration, static_cast<std::uint32_t>(i));
        });
        if (application) FontconfigLoad::reserve(application, static_cast<int>(aliases.size()));
        for (FcPattern* alias : aliases) {
            if (alias && !(application && FcFontSetAdd(application, alias))) FcPatternDestroy(alias);
        }
        configuration.drawing = drawing;
    });
    return configuration.drawing ? configuration.drawing : configuration.config;
}

PangoFontMap* newFontMap(Configuration& configuration) {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map && PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), drawingConfig(configuration));
    return map;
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

// Set by every registration change; the next use rebuilds the configuration. The handler
// takes no lock of ours, so it cannot deadlock with a rebuild reading the registered files.
std::atomic<bool>& stale() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::shared_ptr<Configuration> configuration() {
    static const int handler = FontRegistration::addChangeHandler([] { stale() = true; });
    (void)handler;
    std::lock_guard guard(lock());
    auto& current = currentSlot();
    if (!current || stale().exchange(false))
        current = build(FontRegistration::processFiles(), ++generationCounter());
    return current;
}

// The face fontconfig chooses for "sans-serif", else the first claimed one; empty when there
// is none.
const std::string& defaultName(Configuration& configuration) {
    std::call_once(configuration.defaultMatched, [&] {
        configuration.defaultName = matchDefault(configuration.config);
        if (!configuration.faces.contains(configuration.defaultName)) {
            configuration.defaultName = configuration.claimed.empty()
                                            ? std::string()
                                            : std::string(configuration.claimed.front().name);
        }
    });
    return configuration.defaultName;
}

const Entry* resolve(Configuration& configuration, const std::string& name, std::string& resolved) {
    auto it = configuration.faces.find(name);
    if (it == configuration.faces.end()) {
        if (auto standIn = PlatformFonts::standIn(name)) it = configuration.faces.find(*standIn);
    }
    if (it == configuration.faces.end() && PlatformFonts::standIn(name)) {
        std::lock_guard guard(configuration.substitutesLock);
        auto substitute = configuration.substitutes.find(name);
        if (substitute == configuration.substitutes.end()) {
            std::string matched = matchSubstitute(configuration.config, name);
            if (!configuration.faces.contains(matched)) matched.clear();
            substitute = configuration.substitutes.emplace(name, std::move(matched)).first;
        }
        if (!substitute->second.empty()) it = configuration.faces.find(substitute->second);
    }
    if (it == configuration.faces.end()) it = configuration.faces.find(defaultName(configuration));
    if (it == configuration.faces.end()) return nullptr;
    resolved = std::string(it->first);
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
    const std::string& session = sessionPrefix();
    std::vector<FcPattern*> patterns;
    forEachPattern(current->config, [&](FcPattern* pattern) { patterns.push_back(pattern); });
    std::vector<ListedFace> faces(patterns.size());
    parallelFor(patterns.size(), 256, [&](std::size_t i) {
        FcPattern* pattern = patterns[i];
        const int rank = drawRank(*current, pattern);
        faces[i] = {std::string(postScriptName(*current, pattern)),
                    familyOf(pattern),
                    styleOf(pattern),
                    fileOf(pattern, session),
                    characterSet(pattern),
                    rank > 0,
                    rank == 1};
    });
    return faces;
}

std::optional<FontFile> faceFile(const std::string& postScriptName) {
    auto current = configuration();
    auto it = current->faces.find(postScriptName);
    if (it == current->faces.end()) return std::nullopt;
    return fileOf(*current, it->second);
}

std::string resolvedName(const std::string& postScriptName) {
    auto current = configuration();
    std::string resolved;
    resolve(*current, postScriptName, resolved);
    return resolved;
}

std::string defaultFaceName() {
    return defaultName(*configuration());
}

std::vector<std::string> localNames(const FontFile& file) {
    auto current = configuration();
    const std::string& session = sessionPrefix();
    auto folded = [](std::string_view name) {
        std::string text(name);
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The first face listed under each name, by PostScript and by full name.
    std::unordered_map<std::string, FcPattern*> byPostScript, byFullName;
    std::vector<std::string> own, others;
    FcFontSet* set = FcConfigGetFonts(current->config, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        const bool ofFile = filePath(pattern, session) == file.path.native() &&
                            (indexOf(pattern) & 0xFFFF) == file.faceIndex();
        for (const char* object : {FC_POSTSCRIPT_NAME, FC_FULLNAME}) {
            auto& first = std::string_view(object) == FC_POSTSCRIPT_NAME ? byPostScript : byFullName;
            FcChar8* value = nullptr;
            for (int v = 0; FcPatternGetString(pattern, object, v, &value) == FcResultMatch && value; ++v) {
                const std::string name = reinterpret_cast<const char*>(value);
                first.try_emplace(folded(name), pattern);
                if (ofFile) (indexOf(pattern) == file.index ? own : others).push_back(name);
            }
        }
    }
    own.insert(own.end(), others.begin(), others.end());
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const std::string& name : own) {
        if (!seen.insert(folded(name)).second) continue;
        auto found = byPostScript.find(folded(name));
        if (found == byPostScript.end()) found = byFullName.find(folded(name));
        FcPattern* pattern = found->second;
        if (filePath(pattern, session) == file.path.native() &&
            (indexOf(pattern) & 0xFFFF) == file.faceIndex())
            names.push_back(name);
    }
    return names;
}

std::shared_ptr<const Font> font(const std::string& postScriptName, double size,
                                 const std::map<std::uint32_t, double>& axes,
                                 const std::map<std::string, int>& features) {
    auto current = configuration();
    Font::Description description;
    if (const Entry* entry = resolve(*current, postScriptName, description.postScriptName)) {
        description.family = familyOf(entry->pattern);
        description.style = styleOf(entry->pattern);
        description.file = fileOf(*current, *entry);
        description.pangoFamily = aliasName(entry->claim);
    }
    // Feature settings are chosen for one face: a face drawn in its place draws plain text,
    // with only the kerning choice, which is the text's own.
    if (description.postScriptName != postScriptName) {
        std::map<std::string, int> plain;
        if (auto kern = features.find("kern"); kern != features.end()) plain.insert(*kern);
        return std::make_shared<const Font>(std::move(description), size, axes, std::move(plain));
    }
    return std::make_shared<const Font>(std::move(description), size, axes, features);
}

std::shared_ptr<const Font> font(const ListedFace& face, double size) {
    auto current = configuration();
    Font::Description description{
        face.postScriptName, face.family, face.style, face.file.value_or(FontFile{}), {}};
    auto it = current->faces.find(face.postScriptName);
    if (it != current->faces.end() && face.file) {
        const FontFile claimed = fileOf(*current, it->second);
        if (claimed.index == face.file->index && claimed.path.native() == face.file->path.native())
            description.pangoFamily = aliasName(it->second.claim);
    }
    return std::make_shared<const Font>(std::move(description), size, std::map<std::uint32_t, double>{},
                                        std::map<std::string, int>{});
}

std::string pangoFamily(const std::string& postScriptName) {
    auto current = configuration();
    std::string resolved;
    const Entry* entry = resolve(*current, postScriptName, resolved);
    return entry ? aliasName(entry->claim) : std::string();
}

void releaseFontMap(PangoFontMap* map) {
    if (!map) return;
    constexpr auto grace = std::chrono::seconds(30);
    // Never destroyed: threads that end after the process began to exit still retire maps.
    static auto* mutex = new std::mutex;
    static auto* retired = new std::deque<std::pair<std::chrono::steady_clock::time_point, PangoFontMap*>>;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(*mutex);
    while (!retired->empty() && now - retired->front().first > grace) {
        g_object_unref(retired->front().second);
        retired->pop_front();
    }
    retired->emplace_back(now, map);
}

namespace {

Configuration::~Configuration() {
    // Pango's font maps hold references of their own to the configuration they draw from.
    releaseFontMap(spare);
    if (drawing) FcConfigDestroy(drawing);
    if (config) FcConfigDestroy(config);
}

}  // namespace

PangoFontMap* fontMap() {
    struct ThreadMap {
        PangoFontMap* map = nullptr;
        std::shared_ptr<Configuration> configuration;
        ~ThreadMap() { releaseFontMap(map); }
    };
    thread_local ThreadMap slot;
    auto current = configuration();
    if (!slot.map || slot.configuration != current) {
        releaseFontMap(slot.map);
        {
            std::lock_guard guard(current->spareLock);
            slot.map = std::exchange(current->spare, nullptr);
        }
        if (!slot.map) slot.map = newFontMap(*current);
        slot.configuration = current;
    }
    return slot.map;
}

namespace {

// What the configuration's rules (those the drawing configuration reads too) set for a
// request of the family that decides how its glyphs are rendered: a map of one face has no
// rules, so its face carries these values (a face's own value wins over the request's, as a
// rule's value would).
void addRenderingValues(FcConfig* rules, FcPattern* alias, const std::string& family) {
    static constexpr const char* objects[] = {FC_ANTIALIAS, FC_HINTING,    FC_HINT_STYLE,     FC_AUTOHINT,
                                              FC_RGBA,      FC_LCD_FILTER, FC_EMBEDDED_BITMAP};
    FcPattern* request = FcPatternCreate();
    if (!request) return;
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(rules, request, FcMatchPattern);
    for (const char* object : objects) {
        FcValue value;
        if (FcPatternGet(alias, object, 0, &value) == FcResultMatch) continue;
        if (FcPatternGet(request, object, 0, &value) == FcResultMatch)
            FcPatternAdd(alias, object, value, FcTrue);
    }
    FcPatternDestroy(request);
}

// A font map over a configuration of one face, its alias; no rules and no other font. It
// does not wait for the drawing configuration.
PangoFontMap* newFaceFontMap(Configuration& configuration, std::uint32_t claim) {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    FcFontSet* application = FontconfigLoad::applicationSet(config);
    if (FcPattern* alias = drawnAlias(configuration, claim)) {
        addRenderingValues(configuration.config, alias, aliasName(claim));
        if (!(application && FcFontSetAdd(application, alias))) FcPatternDestroy(alias);
    }
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map && PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);  // the map holds its own reference
    return map;
}

}  // namespace

PangoFontMap* faceFontMap(const Font& font) {
    // Enough for every card a large window shows, twice over (an overlay draws two faces).
    constexpr std::size_t kept = 256;
    struct ThreadMaps {
        std::shared_ptr<Configuration> configuration;
        // By claim: the map and when it was last asked for.
        std::unordered_map<std::uint32_t, std::pair<PangoFontMap*, std::uint64_t>> maps;
        std::uint64_t uses = 0;
        void clear() {
            for (auto& [claim, slot] : maps) releaseFontMap(slot.first);
            maps.clear();
        }
        ~ThreadMaps() { clear(); }
    };
    thread_local ThreadMaps slot;
    if (font.pangoFamily().empty()) return nullptr;
    auto current = configuration();
    auto it = current->faces.find(font.postScriptName());
    if (it == current->faces.end() || aliasName(it->second.claim) != font.pangoFamily()) return nullptr;
    if (slot.configuration != current) {
        slot.clear();
        slot.configuration = current;
    }
    const std::uint32_t claim = it->second.claim;
    auto found = slot.maps.find(claim);
    if (found == slot.maps.end()) {
        if (slot.maps.size() >= kept) {
            auto oldest = std::min_element(
                slot.maps.begin(), slot.maps.end(),
                [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
            releaseFontMap(oldest->second.first);
            slot.maps.erase(oldest);
        }
        PangoFontMap* map = newFaceFontMap(*current, claim);
        if (!map) return nullptr;
        found = slot.maps.emplace(claim, std::make_pair(map, std::uint64_t{0})).first;
    }
    found->second.second = ++slot.uses;
    return found->second.first;
}

void readConfiguration() {
    // The default face too: fontconfig sorts every face to find it, which the first layout of
    // the interface's text would otherwise wait for.
    defaultName(*configuration());
}

void prepare() {
    auto current = configuration();
    PangoFontMap* map = newFontMap(*current);
    std::lock_guard guard(current->spareLock);
    if (current->spare)
        releaseFontMap(map);
    else
        current->spare = map;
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
    return configuration()->systemFolders;
}

void reload() {
    stale() = true;
}

bool reloadIfOutOfDate() {
    if (unchanged(configuration()->sources)) return false;
    stale() = true;
    return true;
}

bool isSystemFontPath(const fs::path& path) {
    const std::string& text = path.native();
    const auto current = configuration();
    return std::any_of(current->systemPrefixes.begin(), current->systemPrefixes.end(),
                       [&](const std::string& prefix) { return text.starts_with(prefix); });
}

}  // namespace glyphmere::TextEngine
