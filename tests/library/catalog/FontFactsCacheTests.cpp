/*
 * Checks that a catalogue scan takes a font's facts from the cache while the font file is
 * unchanged, reads them afresh otherwise, and recovers from a cache file it cannot use. The two
 * scan tests copy and register a fixture font, scan once to fill the cache at
 * FontFactsCache::location(), then alter the entry, the font or the cache bytes and scan again.
 * Both work on that one shared cache file, so each case deletes or overwrites it before relying on
 * its contents. The last test writes a cache file of its own and checks look-ups and the byte
 * layout without scanning.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "library/catalog/FontCatalog.hpp"
#include "library/catalog/FontFactsCache.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/Locations.hpp"

namespace FontFactsCacheTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

// The answer points into the vector passed in, so that vector must outlive it and stay unmodified.
// The category is written only when a face matches; after nullptr the caller still has its earlier
// value.
const Face* faceNamed(const std::vector<Family>& families, const std::string& name,
                      Category* category = nullptr) {
    for (const Family& family : families) {
        for (const Face& face : family.faces) {
            if (face.name != name) continue;
            if (category) *category = family.automaticCategory;
            return &face;
        }
    }
    return nullptr;
}

// A copy of a fixture font in a folder of the test's own, registered for the process.
struct CopiedFont {
    // Members are initialised in the order they are declared, and the path of the file is built
    // from the folder, so the folder has to come first.
    fs::path folder = Locations::makeTemporaryFolder("facts-cache-");
    fs::path file = folder / "GlyphmereExtra-Regular.ttf";
    CopiedFont() {
        fs::copy_file(fs::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf", file);
        // An outcome that tests true counts as a failed registration.
        for (const auto& outcome : FontRegistration::registerFontsForProcess({file})) EXPECT_FALSE(outcome);
    }
    ~CopiedFont() {
        // The registration is withdrawn while the file is still there; only then does the folder
        // go.
        FontRegistration::unregisterFont(file, FontRegistration::Scope::process);
        fs::remove_all(folder);
    }
};

// Replaces the cached entry of a file with facts no font has, so that a scan shows whether it
// took them from the cache.
void plantFakeFacts(const fs::path& file) {
    // A scan has to come first: the fake is built from the entry already cached for the file, and
    // the look-up must succeed under the file's present stamp.
    const FontFactsCache::Table table = FontFactsCache::read(FontFactsCache::location());
    const auto stamp = FontFactsCache::stamp(file);
    ASSERT_TRUE(stamp);
    const std::optional<FontFactsCache::Cached> cached = table.find(FontFile{file, 0}, *stamp);
    ASSERT_TRUE(cached);
    // Path, face index and stamp stay those of the real file, so a look-up finds the fake as long
    // as the file is not touched. Only weight and category differ from what the font says.
    FontFactsCache::Entry fake{file.native(), 0, *stamp, cached->facts, cached->category};
    fake.facts.weight = 123;
    fake.category = Category::script;
    // The new cache holds this one entry and nothing else. The facts of the other faces are
    // thereby dropped, which the size check after the second scan depends on.
    FontFactsCache::write(FontFactsCache::location(), {&fake});
}

// Sets both the access and the modification time, to the nanosecond, so that a time taken from
// stat can be put on another file exactly.
void setModified(const fs::path& file, timespec time) {
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Each case runs the same steps: empty cache, scan, plant the fake, change the file, scan again.
// With no change the second scan must answer the planted weight 123 and the script category; after
// a change it must answer 400, read from the font. The copied font is shared, so a change made by
// one case is still there in the next, which is why the cache is filled anew each time.
TEST(FontFactsCache, ScanTakesCachedFactsOnlyWhileTheFileIsUnchanged) {
    struct Case {
        const char* change;
        bool cached;
        std::function<void(const fs::path&)> apply;
    };
    const Case cases[] = {
        {"none", true, [](const fs::path&) {}},
        {"modification time", false,
         [](const fs::path& file) {
             // A time long past, which cannot equal the one the fresh copy was given.
             setModified(file, {1'000'000'000, 0});
         }},
        {"same bytes and time in a new file", false,
         [](const fs::path& file) {
             // The replacement has the same path, bytes, size and modification time. What can
             // still tell it apart is what belongs to the new file itself, such as its inode
             // number and change time.
             struct stat before {};
             ASSERT_EQ(::stat(file.c_str(), &before), 0);
             const fs::path copy = file.string() + ".new";
             fs::copy_file(file, copy);
             setModified(copy, before.st_mtim);
             // Renaming over the old file keeps the registered path valid, so the scan still finds
             // the face there.
             fs::rename(copy, file);
         }},
    };
    const CopiedFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Removing a file that does not exist is no error here, so the first case needs no cache
        // to be present.
        fs::remove(FontFactsCache::location());
        Category category = Category::other;
        const std::vector<Family> first = FontCatalog::scan();
        const Face* read = faceNamed(first, "GlyphmereExtra-Regular", &category);
        ASSERT_NE(read, nullptr);
        // Shows that the first scan read the font itself, and fixes the value that a changed file
        // must give again.
        ASSERT_EQ(read->facts.weight, 400);
        plantFakeFacts(font.file);
        c.apply(font.file);

        const std::vector<Family> families = FontCatalog::scan();
        const Face* again = faceNamed(families, "GlyphmereExtra-Regular", &category);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->facts.weight, c.cached ? 123 : 400);
        // Compares two truth values: the category must be script exactly when the cache was used.
        // This works because the fixture is not put in that category by itself.
        EXPECT_EQ(category == Category::script, c.cached);
        // The other faces' facts are cached again after the scan that found them missing.
        EXPECT_GT(FontFactsCache::read(FontFactsCache::location()).size(), 1u);
    }
}

TEST(FontFactsCache, ADamagedCacheIsReadAsEmptyAndRewritten) {
    const CopiedFont font;
    // Serves twice: its result is what later scans must reproduce, and the scan itself writes the
    // cache whose bytes are damaged below.
    const std::vector<Family> truth = FontCatalog::scan();
    std::string bytes;
    {
        std::ifstream in(FontFactsCache::location(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Guards the edits below, which index into the heading, the count and the first two offsets.
    ASSERT_GT(bytes.size(), 100u);
    const std::string magic = "Glyphmere font facts 3\n";
    ASSERT_TRUE(bytes.starts_with(magic));
    ASSERT_GT(FontFactsCache::read(FontFactsCache::location()).size(), 1u);
    // The same entries under another version's heading.
    std::string otherVersion = bytes;
    // The heading is 23 characters long with its line break, so index 23 - 2 = 21 is the version
    // digit.
    otherVersion[magic.size() - 2] = '2';
    // The first two entries' offsets exchanged: each entry is still whole, out of place.
    std::string exchanged = bytes;
    // The heading is followed by a four-byte count and then one four-byte offset per entry. The
    // offsets therefore start at 23 + 4 = 27: the first takes bytes 27 to 30, the second 31 to 34.
    const std::size_t offsets = magic.size() + 4;
    std::swap_ranges(exchanged.begin() + offsets, exchanged.begin() + offsets + 4,
                     exchanged.begin() + offsets + 4);
    // One more entry counted than there are.
    std::string overcounted = bytes;
    ++overcounted[magic.size()];
    const std::pair<const char*, std::string> damaged[] = {
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"a byte more", bytes + "x"},
        {"version 0 heading alone", "Glyphmere font facts 0\n"},
        {"another version", otherVersion},
        {"offsets exchanged", exchanged},
        {"overcounted", overcounted},
        {"noise", std::string(64, '\xff')},
    };
    // Every damaged form must go through the same three stages: read as no entries at all, a scan
    // that still gives the true catalogue, and a cache that has entries again afterwards.
    for (const auto& [what, contents] : damaged) {
        SCOPED_TRACE(what);
        // The stream is a temporary, destroyed at the end of the statement, so the bytes are in
        // the file before the next line reads it.
        std::ofstream(FontFactsCache::location(), std::ios::binary | std::ios::trunc) << contents;
        EXPECT_EQ(FontFactsCache::read(FontFactsCache::location()).size(), 0u);
        EXPECT_EQ(FontCatalog::scan(), truth);
        EXPECT_GT(FontFactsCache::read(FontFactsCache::location()).size(), 0u);
    }
}

TEST(FontFactsCache, EntriesSurviveTheFile) {
    FontFactsCache::Entry entry;
    entry.path = "/fonts/Some Face.otf";
    // The shift binds before the or, giving 3 + 2 * 65536 = 131075. A look-up with plain 3 further
    // down must miss, so the upper half has to be stored and compared too.
    entry.index = 3 | 2 << 16;
    // The negative number checks that a signed stamp field comes back with its sign.
    entry.stamp = {7, 8, 9, -10, 11};
    entry.facts.weight = 650;
    entry.facts.italic = true;
    entry.facts.glyphCount = 1234;
    entry.facts.foundry = "Foundry";
    entry.facts.features = {"kern", "liga", "ss01"};
    entry.facts.widthClass = 3;
    entry.facts.xHeightRatio = 0.5;
    entry.facts.capHeightRatio = 0.7;
    entry.facts.ascenderRatio = 0.9;
    entry.facts.descenderRatio = 0.25;
    entry.facts.averageAdvanceRatio = 0.55;
    entry.facts.panose = {2, 11, 6, 3, 2, 2, 2, 2, 2, 4};
    entry.facts.variable = true;
    entry.facts.monospace = true;
    entry.category = Category::display;
    FontFactsCache::Entry plain;
    plain.path = "/fonts/plain.ttf";
    // An earlier entry for the same face as plain, which the later one replaces.
    FontFactsCache::Entry replaced = plain;
    replaced.facts.weight = 900;
    // Written out of order: the file keeps its own order.
    FontFactsCache::Entry first;
    first.path = "/fonts/A.ttf";
    first.category = Category::mono;
    const fs::path cacheFile = Locations::cacheFolder() / "round-trip.cache";
    // Four entries go in and three come out, because replaced and plain agree in path, index and
    // stamp. The look-up of plain below must give its own facts, not the weight 900 of the earlier
    // one.
    FontFactsCache::write(cacheFile, {&replaced, &entry, &plain, &first});
    const FontFactsCache::Table table = FontFactsCache::read(cacheFile);
    EXPECT_EQ(table.size(), 3u);
    const auto cached = [](const FontFactsCache::Entry& e) {
        return FontFactsCache::Cached{e.facts, e.category};
    };
    const FontFile file{entry.path, entry.index};
    EXPECT_EQ(table.find(file, entry.stamp), cached(entry));
    EXPECT_EQ(table.find(FontFile{plain.path, 0}, plain.stamp), cached(plain));
    EXPECT_EQ(table.find(FontFile{first.path, 0}, first.stamp), cached(first));
    // The three misses each differ in one part of the key: the index without its upper half, a
    // path that was not written though it sorts between two that were, and a stamp whose last
    // number is 12 instead of 11.
    EXPECT_EQ(table.find(FontFile{entry.path, 3}, entry.stamp), std::nullopt);
    EXPECT_EQ(table.find(FontFile{"/fonts/B.ttf", 0}, plain.stamp), std::nullopt);
    EXPECT_EQ(table.find(file, FontFactsCache::Stamp{7, 8, 9, -10, 12}), std::nullopt);

    // Whole entries out of their order are not used: a look-up by halves would miss some.
    auto single = [&](const FontFactsCache::Entry& only) {
        FontFactsCache::write(cacheFile, {&only});
        std::ifstream in(cacheFile, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // With one entry the file is heading, count, one offset and the entry, so skipping 23 + 8
        // = 31 bytes leaves the entry alone.
        return bytes.substr(std::string_view("Glyphmere font facts 3\n").size() +
                            8);  // past count and offset
    };
    const std::string a = single(first), b = single(plain);
    std::string swapped = "Glyphmere font facts 3\n";
    // Builds the count, 2, and two offsets in the machine's own byte order. Offsets are measured
    // from the end of the offset list, so the first entry is at 0 and the second starts where b
    // ends.
    for (std::uint32_t number : {2u, 0u, static_cast<std::uint32_t>(b.size())})
        swapped.append(reinterpret_cast<const char*>(&number), sizeof number);
    // Count and offsets are right for b followed by a, but /fonts/plain.ttf then stands before
    // /fonts/A.ttf, and the whole file is refused.
    std::ofstream(cacheFile, std::ios::binary | std::ios::trunc) << swapped + b + a;
    EXPECT_EQ(FontFactsCache::read(cacheFile).size(), 0u);
    // Keeps the count and the first offset and replaces the second with the size of a, which now
    // comes first. Reading both entries here shows that the order alone caused the refusal above.
    std::string ordered = swapped.substr(0, swapped.size() - 4);
    const auto firstSize = static_cast<std::uint32_t>(a.size());
    ordered.append(reinterpret_cast<const char*>(&firstSize), sizeof firstSize);
    std::ofstream(cacheFile, std::ios::binary | std::ios::trunc) << ordered + a + b;
    EXPECT_EQ(FontFactsCache::read(cacheFile).size(), 2u);
}

}  // namespace

}  // namespace FontFactsCacheTests
