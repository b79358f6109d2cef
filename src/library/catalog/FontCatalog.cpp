#include "library/catalog/FontCatalog.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/catalog/FontFactsCache.hpp"
#include "library/catalog/KnownFontCategories.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/NameNumbers.hpp"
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

// Rewrites the facts cache with this scan's faces (the kept face k is faceOf(k)). A cache that
// cannot be written costs the next scan its speed, nothing else, so the scan carries on
// without it.
template <class FaceOf>
void rememberFacts(std::size_t count, FaceOf&& faceOf, const std::vector<int>& indexes,
                   const std::vector<Category>& categories,
                   const std::vector<std::optional<FontFactsCache::Stamp>>& stamps) {
    std::vector<FontFactsCache::Source> entries;
    entries.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Face& face = faceOf(k);
        if (stamps[k] && face.url)
            entries.push_back({face.url->native(), indexes[k], *stamps[k], &face.facts, categories[k]});
    }
    try {
        FontFactsCache::write(FontFactsCache::location(), std::move(entries));
    } catch (const Error&) {
    }
}

// Puts values in the order given (order[i] is the place of the value that goes to i), in place.
template <class T>
void applyOrder(std::vector<T>& values, std::vector<std::size_t>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Follows the cycle through i, moving each value to its place.
        std::size_t current = i;
        while (order[current] != i) {
            const std::size_t from = order[current];
            std::swap(values[current], values[from]);
            order[current] = current;
            current = from;
        }
        order[current] = current;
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

std::vector<Family> scan(std::stop_token stop) {
    OpenType::clearFontCache();
    NotificationHub::shared().postHere(NotificationHub::fontsChangedNotification);

    // The facts cache is read while the text engine lists the faces.
    std::future<FontFactsCache::Table> reading = std::async(std::launch::async | std::launch::deferred, [] {
        return FontFactsCache::read(FontFactsCache::location());
    });
    std::vector<ListedFace> listed = TextEngine::listFaces();

    // One face per PostScript name: the first listed face drawn from its own file, else the
    // first drawn from a decoded copy, else the first listed one (the text engine resolves
    // names by the same rule); the files of the others are kept as its duplicates. Hidden
    // families claim no name. Listed faces without a PostScript name (a variable font's base)
    // cannot be addressed. Each name's listed faces are chained in listing order.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // The names' hashes, made in parallel for the serial numbering below.
    std::vector<std::size_t> nameHashes(listed.size()), familyHashes(listed.size());
    parallelFor(listed.size(), 256, [&](std::size_t i) {
        nameHashes[i] = NameNumbers::hashOf(listed[i].postScriptName);
        familyHashes[i] = NameNumbers::hashOf(listed[i].family);
    });
    std::vector<std::size_t> firsts;
    std::vector<std::size_t> next(listed.size(), none);
    {
        std::vector<std::size_t> lasts;
        NameNumbers groups(listed.size());
        firsts.reserve(listed.size());
        lasts.reserve(listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const ListedFace& face = listed[i];
            if (face.family.starts_with(".") || face.postScriptName.empty()) continue;
            const auto [group, first] = groups.number(face.postScriptName, nameHashes[i]);
            if (first) {
                firsts.push_back(i);
                lasts.push_back(i);
            } else {
                next[lasts[group]] = i;
                lasts[group] = i;
            }
        }
    }
    std::vector<std::size_t> kept;
    std::vector<std::vector<std::filesystem::path>> duplicates(firsts.size());
    kept.reserve(firsts.size());
    for (std::size_t g = 0; g < firsts.size(); ++g) {
        auto find = [&](auto&& wanted) {
            for (std::size_t i = firsts[g]; i != none; i = next[i])
                if (wanted(listed[i])) return i;
            return none;
        };
        std::size_t chosen = find([](const ListedFace& face) { return face.drawable && !face.decoded; });
        if (chosen == none) chosen = find([](const ListedFace& face) { return face.drawable; });
        if (chosen == none) chosen = firsts[g];
        kept.push_back(chosen);
        if (next[firsts[g]] == none) continue;
        const auto& chosenFile = listed[chosen].file;
        for (std::size_t i = firsts[g]; i != none; i = next[i]) {
            const auto& file = listed[i].file;
            if (!file || (chosenFile && file->path == chosenFile->path)) continue;
            if (std::find(duplicates[g].begin(), duplicates[g].end(), file->path) == duplicates[g].end())
                duplicates[g].push_back(file->path);
        }
    }
    std::vector<std::size_t>().swap(next);

    // The families, in the order of their first faces; each face's place in its family
    // (listing order until the sort by style below) is known before the faces are made, so that
    // they are made in place.
    std::vector<Family> families;
    std::vector<std::size_t> familyOf(kept.size());
    std::vector<std::size_t> placeOf(kept.size());
    {
        NameNumbers familyNumbers(kept.size());
        std::vector<std::size_t> sizes, firstKept;
        sizes.reserve(kept.size());
        firstKept.reserve(kept.size());
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const auto [family, added] = familyNumbers.number(listed[kept[k]].family, familyHashes[kept[k]]);
            if (added) {
                sizes.push_back(0);
                firstKept.push_back(k);
            }
            familyOf[k] = family;
            placeOf[k] = sizes[family]++;
        }
        // Each family's name and room for its faces, made in parallel.
        families.resize(sizes.size());
        parallelFor(families.size(), 64, [&](std::size_t f) {
            families[f].name = listed[kept[firstKept[f]]].family;
            families[f].faces.resize(sizes[f]);
        });
    }
    std::vector<std::size_t>().swap(nameHashes);
    std::vector<std::size_t>().swap(familyHashes);
    auto faceOf = [&](std::size_t k) -> Face& { return families[familyOf[k]].faces[placeOf[k]]; };

    // The category rule needs only what the facts' font object already holds, so it is
    // worked out with the facts instead of opening the family's category face again. Both
    // come from the facts cache while the face's file is unchanged since it was read.
    std::vector<Category> categories(kept.size(), Category::other);
    std::vector<std::optional<FontFactsCache::Stamp>> stamps(kept.size());
    std::vector<int> indexes(kept.size(), 0);
    auto cached = std::make_unique<FontFactsCache::Table>(reading.get());
    std::atomic<std::size_t> hits = 0;
    // Each face's folder, opened once, and the face's file name in it.
    std::vector<int> folders;
    std::vector<std::pair<int, std::size_t>> places(kept.size(), {-1, 0});
    {
        std::unordered_map<std::string_view, int> opened;
        std::string folder;
        // Faces of one folder are mostly listed together: the last folder is tried first.
        std::string_view lastFolder;
        int lastDescriptor = -1;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const auto& file = listed[kept[k]].file;
            if (!file) continue;
            const std::string& path = file->path.native();
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos || slash == 0) continue;
            const std::string_view folderPath = std::string_view(path).substr(0, slash);
            if (folderPath != lastFolder) {
                auto [slot, added] = opened.try_emplace(folderPath, -1);
                if (added) {
                    folder.assign(path, 0, slash);
                    slot->second = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                    if (slot->second >= 0) folders.push_back(slot->second);
                }
                lastFolder = slot->first;
                lastDescriptor = slot->second;
            }
            places[k] = {lastDescriptor, slash + 1};
        }
    }
    parallelFor(kept.size(), 8, [&](std::size_t k) {
        // A stop asked for leaves the rest unread; the scan answers nothing.
        if (stop.stop_requested()) return;
        ListedFace& source = listed[kept[k]];
        Face& face = faceOf(k);
        for (WritingSystem system : WritingSystems::allCases) {
            if (supported(system, source.coverage)) face.writingSystems.insert(system);
        }
        face.coverage = std::move(source.coverage);
        face.duplicates = std::move(duplicates[k]);
        if (source.file) {
            indexes[k] = source.file->index;
            const auto [folder, name] = places[k];
            stamps[k] = folder >= 0 ? FontFactsCache::stamp(folder, source.file->path.c_str() + name)
                                    : FontFactsCache::stamp(source.file->path);
        }
        std::optional<FontFactsCache::Cached> entry =
            stamps[k] ? cached->find(*source.file, *stamps[k]) : std::nullopt;
        if (entry) {
            face.facts = std::move(entry->facts);
            categories[k] = entry->category;
            ++hits;
        } else {
            const auto font = TextEngine::font(source, scanSize);
            face.facts = FontFacts::read(*font);
            categories[k] = category(*font);
        }
        face.name = std::move(source.postScriptName);
        face.style = source.style.empty() ? std::string("Regular") : std::move(source.style);
        face.originalFamily = families[familyOf[k]].name;
        if (source.file) face.url = std::move(source.file->path);
    });
    for (int folder : folders) ::close(folder);
    if (stop.stop_requested()) return {};
    // Unchanged when every face it holds was used and every face came from it.
    const std::size_t stamped =
        std::count_if(stamps.begin(), stamps.end(), [](const auto& stamp) { return stamp.has_value(); });
    const bool unchanged = hits == stamped && hits == cached->size();
    cached.reset();
    std::vector<ListedFace>().swap(listed);
    if (!unchanged) rememberFacts(kept.size(), faceOf, indexes, categories, stamps);

    // Each family's faces by style name (stably), its category that of its representative.
    // keptAt[starts[f] + i] is the kept face at place i of family f.
    std::vector<std::size_t> starts(families.size() + 1, 0);
    for (std::size_t f = 0; f < families.size(); ++f) starts[f + 1] = starts[f] + families[f].faces.size();
    std::vector<std::size_t> keptAt(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) keptAt[starts[familyOf[k]] + placeOf[k]] = k;
    parallelFor(families.size(), 8, [&](std::size_t f) {
        Family& family = families[f];
        const std::size_t* members = keptAt.data() + starts[f];
        std::size_t representative = 0;
        if (family.faces.size() > 1) {
            std::vector<std::size_t> order(family.faces.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return localizedStandardLess(family.faces[a].style, family.faces[b].style);
            });
            std::vector<Face> sorted;
            sorted.reserve(order.size());
            for (std::size_t i : order) sorted.push_back(std::move(family.faces[i]));
            family.faces = std::move(sorted);
            representative = order[representativeIndex(family.faces)];
        }
        family.automaticCategory = categories[members[representative]];
        for (const Face& face : family.faces) {
            family.variable = family.variable || face.facts.variable;
            family.writingSystems.insert(face.writingSystems.begin(), face.writingSystems.end());
        }
    });

    // The families by name, each name's sort key made once.
    std::vector<std::string> keys(families.size());
    parallelFor(families.size(), 64,
                [&](std::size_t f) { keys[f] = localizedStandardSortKey(families[f].name); });
    std::vector<std::size_t> order(families.size());
    for (std::size_t f = 0; f < order.size(); ++f) order[f] = f;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string>().swap(keys);
    applyOrder(families, order);
    return families;
}

}  // namespace glyphmere::FontCatalog
