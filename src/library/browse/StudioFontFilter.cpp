#include "library/browse/StudioFontFilter.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <numeric>

#include <sigc++/connection.h>

#include "library/browse/FontSearchQuery.hpp"
#include "library/browse/LibraryBrowse.hpp"
#include "library/catalog/LibraryCatalog.hpp"
#include "library/records/LibraryRecords.hpp"
#include "platform/LocalizedCompare.hpp"

namespace glyphmere::StudioFontFilter {
namespace {

// What every call reads of each face, prepared once for a catalogue.
struct Index {
    struct Entry {
        const Face* face = nullptr;
        CaseInsensitiveContainment::Haystack name;
        CaseInsensitiveContainment::Haystack originalFamily;
        CaseInsensitiveContainment::Haystack style;
        std::size_t rank = 0;  // of the PostScript name in the file-browser order
    };
    std::vector<Entry> entries;          // every face, family by family in catalogue order
    std::vector<std::size_t> firstFace;  // per family, into entries

    explicit Index(const std::vector<Family>& families) {
        for (const Family& family : families) {
            firstFace.push_back(entries.size());
            for (const Face& face : family.faces)
                entries.push_back({&face, CaseInsensitiveContainment::Haystack(face.name),
                                   CaseInsensitiveContainment::Haystack(face.originalFamily),
                                   CaseInsensitiveContainment::Haystack(face.style), 0});
        }
        std::vector<std::size_t> order(entries.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return localizedStandardLess(entries[a].face->name, entries[b].face->name);
        });
        // Names that compare as equal share a rank, so the stable sort keeps their order.
        std::size_t rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 &&
                localizedStandardCompare(entries[order[i - 1]].face->name, entries[order[i]].face->name) != 0)
                ++rank;
            entries[order[i]].rank = rank;
        }
    }
};

// The index of the one Library asked last; dropped when its catalogue changes. The
// connection ends with the Library's signal, so a Library made later at the same address is
// never answered from a stale index.
struct Cache {
    const LibraryBrowse* library = nullptr;
    sigc::connection watch;
    std::unique_ptr<Index> index;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

const Index& indexFor(LibraryBrowse& library) {
    Cache& c = cache();
    if (c.library != &library || !c.watch.connected()) {
        c.watch.disconnect();
        c.index.reset();
        c.library = &library;
        c.watch = library.signalWillChange().connect([](LibraryProperty property) {
            if (property == LibraryProperty::families) cache().index.reset();
        });
    }
    if (!c.index) c.index = std::make_unique<Index>(library.catalog().families());
    return *c.index;
}

}  // namespace

std::vector<const Face*> faces(LibraryBrowse& library, const std::string& collection,
                               const std::string& category, const std::string& search) {
    const Index& index = indexFor(library);
    const std::vector<Family>& families = library.catalog().families();
    const FontSearchQuery query(search);
    const CaseInsensitiveContainment text(query.text);
    const bool anyText = !query.text.empty();
    // Or its words, each found in the file family or the style: "Cabin Regular" finds Cabin's
    // regular face, whose family is "Cabin" and style "Regular".
    std::vector<CaseInsensitiveContainment> words;
    for (std::size_t at = 0; at < query.text.size();) {
        const std::size_t end = std::min(query.text.find_first_of(" \t\n", at), query.text.size());
        if (end > at) words.emplace_back(std::string_view(query.text).substr(at, end - at));
        at = end + 1;
    }
    const auto byWords = [&](const Index::Entry& entry) {
        return words.size() > 1 && std::all_of(words.begin(), words.end(), [&](const auto& word) {
                   return word.foundIn(entry.originalFamily) || word.foundIn(entry.style);
               });
    };
    const bool anyTokens = !query.tokens.empty();
    const bool allCollections = collection == "All fonts";
    const bool allCategories = category == "All categories";
    const std::set<std::string> noTags;
    const auto& tags = library.records().pro().tags;

    std::vector<const Index::Entry*> kept;
    for (std::size_t f = 0; f < families.size(); ++f) {
        const Family& family = families[f];
        if (!allCollections && !library.matchesSection(family, collection)) continue;
        if (!allCategories && rawName(library.category(family)) != category) continue;
        const std::size_t first = index.firstFace[f];
        for (std::size_t i = first; i < first + family.faces.size(); ++i) {
            const Index::Entry& entry = index.entries[i];
            if (anyText && !text.foundIn(entry.name) && !text.foundIn(entry.originalFamily) &&
                !text.foundIn(entry.style) && !byWords(entry))
                continue;
            if (anyTokens) {
                const auto found = tags.find(entry.face->name);
                if (!query.matches(*entry.face, found == tags.end() ? noTags : found->second)) continue;
            }
            kept.push_back(&entry);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Index::Entry* a, const Index::Entry* b) { return a->rank < b->rank; });
    std::vector<const Face*> result;
    result.reserve(kept.size());
    for (const Index::Entry* entry : kept) result.push_back(entry->face);
    return result;
}

}  // namespace glyphmere::StudioFontFilter
