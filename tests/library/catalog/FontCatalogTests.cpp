#include <gtest/gtest.h>

#include "library/catalog/FontCatalog.hpp"
#include "library/catalog/KnownFontCategories.hpp"
#include "platform/Font.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/Locations.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

#include <cstdlib>
#include <fstream>
#include <thread>

using namespace glyphmere;

namespace {

const std::vector<Family>& catalogue() {
    static const std::vector<Family> families = FontCatalog::scan();
    return families;
}

const Family* family(const std::string& name) {
    for (const Family& f : catalogue()) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

TEST(FontCatalog, CategoriesOfTheFixtureFamilies) {
    const std::pair<const char*, Category> expected[] = {
        {"DejaVu Sans", Category::sans},
        {"DejaVu Serif", Category::serif},
        {"DejaVu Sans Mono", Category::mono},
        {"Liberation Sans", Category::sans},
        {"Liberation Serif", Category::serif},
        {"Liberation Mono", Category::mono},
        {"Inter", Category::sans},  // no PANOSE serif style, no class: the known-family table
        {"Cantarell", Category::sans},
        {"JetBrains Mono", Category::mono},
        // Its post table declares fixed pitch, the monospace trait.
        {"Noto Color Emoji", Category::mono},
        {"D050000L", Category::symbol},  // OS/2 family class 12
        {"Nimbus Sans", Category::other},
    };
    for (const auto& [name, category] : expected) {
        SCOPED_TRACE(name);
        const Family* found = family(name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(rawName(found->automaticCategory), rawName(category));
    }
}

TEST(FontCatalog, CategoryRule) {
    auto os2 = [](std::size_t size, int kind, int serif, int familyClass) {
        std::string table(size, '\0');
        if (size > 30) table[30] = static_cast<char>(familyClass);
        if (size > 33) {
            table[32] = static_cast<char>(kind);
            table[33] = static_cast<char>(serif);
        }
        return table;
    };
    const std::uint32_t mono = FontTraits::monospace;
    auto cls = [](std::uint32_t value) { return value << FontTraits::classShift; };
    struct Case {
        std::uint32_t traits;
        std::optional<std::string> table;
        const char* family;
        Category expected;
    };
    const Case cases[] = {
        {mono, os2(96, 2, 5, 0), "Anything", Category::mono},
        {0, os2(96, 2, 2, 0), "Abel", Category::serif},
        {0, os2(96, 2, 10, 8), "Abel", Category::serif},
        {0, os2(96, 2, 11, 1), "Abel", Category::sans},
        {0, os2(96, 2, 15, 0), "Abel", Category::sans},
        {0, os2(96, 2, 1, 8), "Abel", Category::sans},
        {0, os2(96, 2, 1, 6), "Abel", Category::sans},  // reserved class: the known family decides
        {0, os2(96, 2, 1, 6), "Unknown Family", Category::other},
        {0, os2(96, 3, 0, 0), "", Category::script},
        {0, os2(96, 4, 0, 0), "", Category::display},
        {0, os2(96, 5, 0, 0), "", Category::symbol},
        {0, os2(96, 0, 0, 7), "", Category::serif},
        {0, os2(96, 0, 0, 9), "", Category::display},
        {0, os2(96, 0, 0, 10), "", Category::script},
        {0, os2(96, 0, 0, 12), "", Category::symbol},
        {0, os2(96, 0, 0, 13), "", Category::other},
        {0, os2(96, 0, 0, 11), "Alex Brush", Category::script},
        // A table of 41 bytes is ignored whole; the stylistic class decides.
        {cls(5), os2(41, 2, 11, 8), "", Category::serif},
        {0, os2(41, 2, 11, 8), "", Category::other},
        {cls(10), std::nullopt, "", Category::script},
        {cls(6), std::nullopt, "Abril Fatface", Category::display},
        {0, std::nullopt, "abel", Category::other},
        {0, std::nullopt, "Abel", Category::sans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.traits);
        const auto table = c.table ? std::optional<std::string_view>(*c.table) : std::nullopt;
        EXPECT_EQ(rawName(FontCatalog::category(c.traits, table, c.family)), rawName(c.expected));
    }
}

TEST(FontCatalog, KnownFamilyTable) {
    const auto& list = knownFontCategoryList();
    const auto& table = knownFontCategories();
    EXPECT_EQ(table.size(), 1946u);
    std::map<Category, int> counts;
    for (const auto& entry : list) ++counts[entry.category];
    EXPECT_EQ(counts[Category::serif], 349);
    EXPECT_EQ(counts[Category::sans], 720);
    EXPECT_EQ(counts[Category::mono], 51);
    EXPECT_EQ(counts[Category::script], 358);
    EXPECT_EQ(counts[Category::display], 468);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const auto& a, const auto& b) { return a.family < b.family; }));
    EXPECT_EQ(table.at("Zilla Slab Highlight"), Category::serif);
    EXPECT_EQ(table.at("ABeeZee"), Category::sans);
    EXPECT_FALSE(table.contains("abel"));
}

TEST(FontCatalog, ScanRulesForNamesAndFamilies) {
    const auto& families = catalogue();
    ASSERT_FALSE(families.empty());
    std::set<std::string> names;
    for (const Family& f : families) {
        EXPECT_FALSE(f.faces.empty());
        EXPECT_FALSE(f.name.starts_with("."));
        for (const Face& face : f.faces) {
            EXPECT_TRUE(names.insert(face.name).second) << "repeated " << face.name;
            EXPECT_EQ(face.originalFamily, f.name);
            EXPECT_FALSE(face.style.empty());
        }
    }
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const Family& a, const Family& b) {
        return localizedStandardLess(a.name, b.name);
    }));

    // The hidden family's face claims no name; the repeated name keeps its first face.
    const Family* twin = family("Glyphmere Twin");
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->faces.size(), 2u);
    EXPECT_EQ(twin->faces[0].style, "Alternate");
    EXPECT_EQ(twin->faces[0].name, "GlyphmereTwin-Alternate");
    EXPECT_EQ(twin->faces[1].name, "GlyphmereTwin-Regular");
    EXPECT_EQ(twin->representative().name, "GlyphmereTwin-Regular");
    EXPECT_EQ(family(".Glyphmere Hidden"), nullptr);

    const Family* sans = family("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->representative().style, "Book");
    EXPECT_TRUE(sans->writingSystems.contains(WritingSystem::latin));
    EXPECT_TRUE(sans->writingSystems.contains(WritingSystem::cyrillic));
    EXPECT_TRUE(sans->writingSystems.contains(WritingSystem::greek));
    EXPECT_FALSE(sans->writingSystems.contains(WritingSystem::japanese));
    EXPECT_FALSE(sans->variable);
    ASSERT_TRUE(sans->faces.front().url);
    EXPECT_FALSE(sans->userFont());  // /usr/share/fonts is a system folder

    const Family* inter = family("Inter");
    ASSERT_NE(inter, nullptr);
    EXPECT_TRUE(inter->variable);
    // The upright and the italic file name their instances alike; each style is kept once.
    std::vector<std::string> interFaces;
    for (const Face& f : inter->faces) interFaces.push_back(f.name + " " + f.style);
    EXPECT_EQ(interFaces.size(), 18u) << testing::PrintToString(interFaces);
    EXPECT_EQ(inter->representative().name, "Inter-Regular");
    for (const char* name : {"Inter-Regular Regular", "Inter-Italic Italic", "Inter-Bold Bold",
                             "Inter-BoldItalic Bold Italic", "Inter-Thin Thin"}) {
        EXPECT_NE(std::find(interFaces.begin(), interFaces.end(), name), interFaces.end()) << name;
    }

    const Family* arabic = family("Noto Sans Arabic");
    ASSERT_NE(arabic, nullptr);
    EXPECT_TRUE(arabic->writingSystems.contains(WritingSystem::arabic));
}

Face face(const std::string& name, const std::string& style, std::optional<std::filesystem::path> url = {}) {
    Face f;
    f.name = name;
    f.style = style;
    f.url = std::move(url);
    return f;
}

TEST(FontCatalog, RepresentativesAndUserFonts) {
    Family family{
        "Test", {face("A", "Bold"), face("B", "Book"), face("C", "Regular")}, Category::sans, false, {}};
    EXPECT_EQ(family.representative().name, "B");
    family.faces = {face("A", "Bold"), face("B", "Light")};
    EXPECT_EQ(family.representative().name, "A");
    family.faces = {face("A", "regular"), face("B", "Normal")};
    EXPECT_EQ(family.representative().name, "B");

    family.faces = {face("A", "Regular")};
    EXPECT_FALSE(family.userFont());
    family.faces = {face("A", "Regular", "/usr/share/fonts/truetype/dejavu/X.ttf")};
    EXPECT_FALSE(family.userFont());
    family.faces.push_back(face("B", "Bold", "/home/someone/Fonts/X-Bold.ttf"));
    EXPECT_TRUE(family.userFont());
}

TEST(FontCatalog, StyleOrder) {
    std::vector<std::string> styles = {"Regular", "Weight 10", "bold", "Book", "Weight 9"};
    std::stable_sort(styles.begin(), styles.end(), localizedStandardLess);
    EXPECT_EQ(styles, (std::vector<std::string>{"bold", "Book", "Regular", "Weight 9", "Weight 10"}));
}

TEST(Category, StoredNames) {
    std::vector<std::string> names;
    for (Category category : CategoryInfo::allCases) {
        names.emplace_back(rawName(category));
        EXPECT_EQ(categoryFromRawName(rawName(category)), category);
        EXPECT_FALSE(icon(category).empty());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Serif", "Sans Serif", "Monospaced", "Script", "Display",
                                               "Symbols", "Unclassified"}));
    EXPECT_FALSE(categoryFromRawName("serif"));
    EXPECT_FALSE(categoryFromRawName("Sans"));
    EXPECT_EQ(icon(Category::mono), "chevron.left.forwardslash.chevron.right");
}

}  // namespace

namespace {

TEST(FontCatalog, ScanAnnouncesFontsChangedOnItsOwnThread) {
    std::optional<std::thread::id> announcedOn;
    auto observation = NotificationHub::shared().observe(
        NotificationHub::fontsChangedNotification,
        [&](const Notification&) { announcedOn = std::this_thread::get_id(); });
    std::thread::id scannedOn;
    std::thread([&] {
        scannedOn = std::this_thread::get_id();
        FontCatalog::scan();
    }).join();
    EXPECT_EQ(announcedOn, scannedOn);
}

TEST(FontCatalog, AnEngineWithoutFontsGivesAnEmptyCatalogue) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("no-fonts-");
    const std::filesystem::path conf = folder / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (folder / "cache").string()
                        << "</cachedir></fontconfig>\n";
    const std::string previous = std::getenv("FONTCONFIG_FILE");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    TextEngine::reload();
    OpenType::font("DejaVuSans", 12);
    EXPECT_TRUE(FontCatalog::scan().empty());
    EXPECT_EQ(OpenType::fontCacheCount(), 0u);
    EXPECT_FALSE(OpenType::font("DejaVuSans", 12)->loaded());

    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    TextEngine::reload();
    OpenType::clearFontCache();
    EXPECT_TRUE(OpenType::font("DejaVuSans", 12)->loaded());
    std::filesystem::remove_all(folder);
}

}  // namespace
