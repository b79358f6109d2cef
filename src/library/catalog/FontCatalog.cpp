#include "library/catalog/FontCatalog.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/catalog/FontFactsCache.hpp"
#include "library/catalog/KnownFontCategories.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/OpenType.hpp"
#include "platform/ParallelFor.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::FontCatalog {

namespace {

constexpr double scanSize = 24;

std::optional<Category> classCategory(int familyClass) {
    switch (familyClass) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
            return Category::serif;
        case 8:
            return Category::sans;
        case 9:
            return Category::display;
        case 10:
            return Category::script;
        case 12:
            return Category::symbol;
        default:
            return std::nullopt;
    }
}

// Rewrites the facts cache with this scan's faces. A cache that cannot be written costs the
// next scan its speed, nothing else, so the scan carries on without it.
void rememberFacts(const std::vector<ListedFace>& listed, const std::vector<std::size_t>& kept,
                   const std::vector<Face>& faces, const std::vector<Category>& categories,
                   const std::vector<std::optional<FontFactsCache::Stamp>>& stamps) {
    std::vector<FontFactsCache::Entry> entries;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (stamps[k] && faces[k].url)
            entries.push_back({faces[k].url->native(), listed[kept[k]].file->index, *stamps[k],
                               faces[k].facts, categories[k]});
    }
    std::vector<const FontFactsCache::Entry*> pointers;
    pointers.reserve(entries.size());
    for (const FontFactsCache::Entry& entry : entries) pointers.push_back(&entry);
    try {
        FontFactsCache::write(FontFactsCache::location(), pointers);
    } catch (const Error&) {
    }
}

}  // namespace

Category category(std::uint32_t symbolicTraits, std::optional<std::string_view> os2,
                  std::string_view family) {
    if (symbolicTraits & FontTraits::monospace) return Category::mono;
    if (os2 && os2->size() >= 42) {
        const int kind = std::uint8_t((*os2)[32]);
        const int serifStyle = std::uint8_t((*os2)[33]);
        if (kind == 2) {
            if (serifStyle >= 2 && serifStyle <= 10) return Category::serif;
            if (serifStyle >= 11 && serifStyle <= 15) return Category::sans;
        }
        if (kind == 3) return Category::script;
        if (kind == 4) return Category::display;
        if (kind == 5) return Category::symbol;
        if (auto byClass = classCategory(std::uint8_t((*os2)[30]))) return *byClass;
    }
    if (auto byClass = classCategory(static_cast<int>(symbolicTraits >> FontTraits::classShift)))
        return *byClass;
    const auto& known = knownFontCategories();
    if (auto it = known.find(family); it != known.end()) return it->second;
    return Category::other;
}

Category category(const Font& font) {
    return category(font.symbolicTraits(), font.table(fourCharacterTag("OS/2")), font.familyName());
}

std::vector<Family> scan() {
    OpenType::clearFontCache();
    NotificationHub::shared().postHere(NotificationHub::fontsChangedNotification);

    // The facts cache is read while the text engine lists the faces.
    std::future<FontFactsCache::Table> reading = std::async(std::launch::async | std::launch::deferred, [] {
        return FontFactsCache::read(FontFactsCache::location());
    });
    std::vector<ListedFace> listed = TextEngine::listFaces();

    // One face per PostScript name: the first listed face drawn from its own file, else the
    // first drawn from a decoded copy, else the first listed one (the text engine resolves
    // names by the same rule); the files of the others are
    // kept as its duplicates. Hidden families claim no name. Listed faces without a
    // PostScript name (a variable font's base) cannot be addressed.
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<std::string, std::size_t> groupIndex;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const ListedFace& face = listed[i];
        if (face.family.starts_with(".") || face.postScriptName.empty()) continue;
        auto [slot, first] = groupIndex.emplace(face.postScriptName, groups.size());
        if (first) groups.emplace_back();
        groups[slot->second].push_back(i);
    }
    std::vector<std::size_t> kept;
    std::vector<std::vector<std::filesystem::path>> duplicates(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::size_t>& group = groups[g];
        auto drawable = std::find_if(group.begin(), group.end(),
                                     [&](std::size_t i) { return listed[i].drawable && !listed[i].decoded; });
        if (drawable == group.end())
            drawable =
                std::find_if(group.begin(), group.end(), [&](std::size_t i) { return listed[i].drawable; });
        const std::size_t chosen = drawable != group.end() ? *drawable : group.front();
        kept.push_back(chosen);
        const auto& chosenFile = listed[chosen].file;
        for (std::size_t i : group) {
            const auto& file = listed[i].file;
            if (!file || (chosenFile && file->path == chosenFile->path)) continue;
            if (std::find(duplicates[g].begin(), duplicates[g].end(), file->path) == duplicates[g].end())
                duplicates[g].push_back(file->path);
        }
    }

    // The category rule needs only what the facts' font object already holds, so it is
    // worked out with the facts instead of opening the family's category face again. Both
    // come from the facts cache while the face's file is unchanged since it was read.
    std::vector<Face> faces(kept.size());
    std::vector<Category> categories(kept.size(), Category::other);
    std::vector<std::optional<FontFactsCache::Stamp>> stamps(kept.size());
    auto cached = std::make_unique<FontFactsCache::Table>(reading.get());
    std::atomic<std::size_t> hits = 0;
    // Each face's folder, opened once, and the face's file name in it.
    std::vector<int> folders;
    std::vector<std::pair<int, std::size_t>> places(kept.size(), {-1, 0});
    {
        std::unordered_map<std::string, int> opened;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const auto& file = listed[kept[k]].file;
            if (!file) continue;
            const std::string& path = file->path.native();
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos || slash == 0) continue;
            auto [slot, added] = opened.try_emplace(path.substr(0, slash), -1);
            if (added) {
                slot->second = ::open(slot->first.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (slot->second >= 0) folders.push_back(slot->second);
            }
            places[k] = {slot->second, slash + 1};
        }
    }
    parallelFor(kept.size(), 8, [&](std::size_t k) {
        ListedFace& source = listed[kept[k]];
        Face& face = faces[k];
        for (WritingSystem system : WritingSystems::allCases) {
            if (supported(system, source.coverage)) face.writingSystems.insert(system);
        }
        face.coverage = std::move(source.coverage);
        face.duplicates = std::move(duplicates[k]);
        if (source.file) {
            const auto [folder, name] = places[k];
            stamps[k] = folder >= 0 ? FontFactsCache::stamp(folder, source.file->path.c_str() + name)
                                    : FontFactsCache::stamp(source.file->path);
        }
        const FontFactsCache::Entry* entry = stamps[k] ? cached->find(*source.file, *stamps[k]) : nullptr;
        if (entry) {
            face.facts = entry->facts;
            categories[k] = entry->category;
            ++hits;
        } else {
            const auto font = TextEngine::font(source, scanSize);
            face.facts = FontFacts::read(*font);
            categories[k] = category(*font);
        }
        // The listed face is not read again: its texts and path move (the index stays for
        // the cache).
        face.name = std::move(source.postScriptName);
        face.style = source.style.empty() ? std::string("Regular") : std::move(source.style);
        face.originalFamily = std::move(source.family);
        if (source.file) face.url = std::move(source.file->path);
    });
    for (int folder : folders) ::close(folder);
    // Unchanged when every face it holds was used and every face came from it.
    const std::size_t stamped =
        std::count_if(stamps.begin(), stamps.end(), [](const auto& stamp) { return stamp.has_value(); });
    const bool unchanged = hits == stamped && hits == cached->size();
    cached.reset();
    if (!unchanged) rememberFacts(listed, kept, faces, categories, stamps);
    std::vector<ListedFace>().swap(listed);
    std::unordered_map<std::string, Category> categoryByName;
    for (std::size_t k = 0; k < faces.size(); ++k) categoryByName.emplace(faces[k].name, categories[k]);

    // Families keep descriptor order of their faces until the stable sorts below.
    std::vector<Family> families;
    std::map<std::string, std::size_t> familyIndex;
    for (Face& face : faces) {
        auto [it, inserted] = familyIndex.emplace(face.originalFamily, families.size());
        if (inserted) families.push_back(Family{face.originalFamily, {}, Category::other, false, {}});
        families[it->second].faces.push_back(std::move(face));
    }
    std::vector<Face>().swap(faces);

    parallelFor(families.size(), 8, [&](std::size_t i) {
        Family& family = families[i];
        std::stable_sort(family.faces.begin(), family.faces.end(), [](const Face& a, const Face& b) {
            return localizedStandardLess(a.style, b.style);
        });
        const Face& categoryFace = family.faces[representativeIndex(family.faces)];
        family.automaticCategory = categoryByName.at(categoryFace.name);
        for (const Face& face : family.faces) {
            family.variable = family.variable || face.facts.variable;
            family.writingSystems.insert(face.writingSystems.begin(), face.writingSystems.end());
        }
    });

    std::stable_sort(families.begin(), families.end(),
                     [](const Family& a, const Family& b) { return localizedStandardLess(a.name, b.name); });
    return families;
}

}  // namespace glyphmere::FontCatalog
