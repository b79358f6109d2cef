#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "library/catalog/FontCatalog.hpp"
#include "library/catalog/FontFactsCache.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/Locations.hpp"

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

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
    fs::path folder = Locations::makeTemporaryFolder("facts-cache-");
    fs::path file = folder / "GlyphmereExtra-Regular.ttf";
    CopiedFont() {
        fs::copy_file(fs::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf", file);
        for (const auto& outcome : FontRegistration::registerFontsForProcess({file})) EXPECT_FALSE(outcome);
    }
    ~CopiedFont() {
        FontRegistration::unregisterFont(file, FontRegistration::Scope::process);
        fs::remove_all(folder);
    }
};

// Replaces the cached entry of a file with facts no font has, so that a scan shows whether it
// took them from the cache.
void plantFakeFacts(const fs::path& file) {
    const FontFactsCache::Table table = FontFactsCache::read(FontFactsCache::location());
    const auto stamp = FontFactsCache::stamp(file);
    ASSERT_TRUE(stamp);
    const FontFactsCache::Entry* entry = table.find(FontFile{file, 0}, *stamp);
    ASSERT_NE(entry, nullptr);
    FontFactsCache::Entry fake = *entry;
    fake.facts.weight = 123;
    fake.category = Category::script;
    FontFactsCache::write(FontFactsCache::location(), {&fake});
}

void setModified(const fs::path& file, timespec time) {
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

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
             setModified(file, {1'000'000'000, 0});
         }},
        {"same bytes and time in a new file", false,
         [](const fs::path& file) {
             struct stat before {};
             ASSERT_EQ(::stat(file.c_str(), &before), 0);
             const fs::path copy = file.string() + ".new";
             fs::copy_file(file, copy);
             setModified(copy, before.st_mtim);
             fs::rename(copy, file);
         }},
    };
    const CopiedFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        fs::remove(FontFactsCache::location());
        Category category = Category::other;
        const std::vector<Family> first = FontCatalog::scan();
        const Face* read = faceNamed(first, "GlyphmereExtra-Regular", &category);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->facts.weight, 400);
        plantFakeFacts(font.file);
        c.apply(font.file);

        const std::vector<Family> families = FontCatalog::scan();
        const Face* again = faceNamed(families, "GlyphmereExtra-Regular", &category);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->facts.weight, c.cached ? 123 : 400);
        EXPECT_EQ(category == Category::script, c.cached);
        // The other faces' facts are cached again after the scan that found them missing.
        EXPECT_GT(FontFactsCache::read(FontFactsCache::location()).size(), 1u);
    }
}

TEST(FontFactsCache, ADamagedCacheIsReadAsEmptyAndRewritten) {
    const CopiedFont font;
    const std::vector<Family> truth = FontCatalog::scan();
    std::string bytes;
    {
        std::ifstream in(FontFactsCache::location(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 100u);
    const std::string damaged[] = {bytes.substr(0, bytes.size() / 2), bytes + "x", "Glyphmere font facts 0\n",
                                   std::string(64, '\xff')};
    for (const std::string& contents : damaged) {
        SCOPED_TRACE(contents.size());
        std::ofstream(FontFactsCache::location(), std::ios::binary | std::ios::trunc) << contents;
        EXPECT_EQ(FontFactsCache::read(FontFactsCache::location()).size(), 0u);
        EXPECT_EQ(FontCatalog::scan(), truth);
        EXPECT_GT(FontFactsCache::read(FontFactsCache::location()).size(), 0u);
    }
}

TEST(FontFactsCache, EntriesSurviveTheFile) {
    FontFactsCache::Entry entry;
    entry.path = "/fonts/Some Face.otf";
    entry.index = 3 | 2 << 16;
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
    const fs::path cacheFile = Locations::cacheFolder() / "round-trip.cache";
    FontFactsCache::write(cacheFile, {&entry, &plain});
    const FontFactsCache::Table table = FontFactsCache::read(cacheFile);
    EXPECT_EQ(table.size(), 2u);
    const FontFile file{entry.path, entry.index};
    ASSERT_NE(table.find(file, entry.stamp), nullptr);
    EXPECT_EQ(*table.find(file, entry.stamp), entry);
    ASSERT_NE(table.find(FontFile{plain.path, 0}, plain.stamp), nullptr);
    EXPECT_EQ(*table.find(FontFile{plain.path, 0}, plain.stamp), plain);
    EXPECT_EQ(table.find(FontFile{entry.path, 3}, entry.stamp), nullptr);
    EXPECT_EQ(table.find(file, FontFactsCache::Stamp{7, 8, 9, -10, 12}), nullptr);
}

}  // namespace
