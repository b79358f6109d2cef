/*
 * Tests the scan that turns the installed and registered fonts into families of faces, and the
 * rules it relies on for categories, names, order, representatives and duplicate files. Tests that
 * only need the installed fonts share one cached scan, while tests that register extra files scan
 * again for themselves. Several of them also ask TextEngine for a face's file, because the
 * catalogue and the drawing side have to agree on it. The last test swaps the Fontconfig
 * configuration of the whole process and has to restore it before it ends.
 */
#include <gtest/gtest.h>

#include "library/catalog/FontCatalog.hpp"
#include "library/catalog/KnownFontCategories.hpp"
#include "platform/Font.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/Locations.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

#include <cstdlib>
#include <fstream>
#include <thread>
#include <tuple>

namespace FontCatalogTests {

using namespace glyphmere;

namespace {

const std::vector<Family>& catalogue() {
    // Scanned once, on first use, and kept until the process ends. Fonts registered later do not
    // appear here, so tests with their own registrations must call FontCatalog::scan() themselves.
    static const std::vector<Family> families = FontCatalog::scan();
    return families;
}

const Family* family(const std::string& name) {
    for (const Family& f : catalogue()) {
        // Points into the static list, so the pointer stays valid for the rest of the run.
        if (f.name == name) return &f;
    }
    return nullptr;
}

// Relies on these font families being installed where the tests run; a missing one stops the test
// at the null check.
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
        {"D050000L", Category::symbol},   // OS/2 family class 12
        {"Nimbus Sans", Category::sans},  // no OS/2 class or PANOSE: the known-family table
    };
    for (const auto& [name, category] : expected) {
        SCOPED_TRACE(name);
        const Family* found = family(name);
        ASSERT_NE(found, nullptr);
        // Comparing the raw names instead of the enum values makes a failure print readable text.
        EXPECT_EQ(rawName(found->automaticCategory), rawName(category));
    }
}

TEST(FontCatalog, CategoryRule) {
    // Builds an OS/2 table that is zero except for the bytes the rule reads: the high byte of the
    // family class at offset 30 and the first two PANOSE digits, family kind and serif style, at
    // 32 and 33. The size checks keep the writes inside a short table.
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
    // The stylistic class sits in the upper bits of the traits, so cls(5) is the value 5 shifted
    // into that place.
    auto cls = [](std::uint32_t value) { return value << FontTraits::classShift; };
    struct Case {
        std::uint32_t traits;
        std::optional<std::string> table;
        const char* family;
        Category expected;
    };
    // The rows trace the order of the evidence. The monospace trait wins even over a PANOSE serif
    // style of 5. A PANOSE style then beats the family class: style 10 is serif although class 8
    // means sans. Style 1 decides nothing, so class 8 is used and gives sans. Only when neither
    // helps does the family name count, and an unknown name ends as other.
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
        // The view points into the string held by the case, which outlives the call.
        const auto table = c.table ? std::optional<std::string_view>(*c.table) : std::nullopt;
        EXPECT_EQ(rawName(FontCatalog::category(c.traits, table, c.family)), rawName(c.expected));
    }
}

TEST(FontCatalog, KnownFamilyTable) {
    const auto& list = knownFontCategoryList();
    const auto& table = knownFontCategories();
    EXPECT_EQ(table.size(), 1957u);
    // Counted from the list, not from the lookup table; a category without entries would read as
    // 0, because operator[] creates it.
    std::map<Category, int> counts;
    for (const auto& entry : list) ++counts[entry.category];
    EXPECT_EQ(counts[Category::serif], 353);
    EXPECT_EQ(counts[Category::sans], 723);
    EXPECT_EQ(counts[Category::mono], 52);
    EXPECT_EQ(counts[Category::script], 359);
    EXPECT_EQ(counts[Category::display], 468);
    // A new entry has to go in at its sorted place, and the size and the counts above have to
    // change with it.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const auto& a, const auto& b) { return a.family < b.family; }));
    EXPECT_EQ(table.at("Zilla Slab Highlight"), Category::serif);
    EXPECT_EQ(table.at("ABeeZee"), Category::sans);
    // The stand-ins of the platform fonts carry no class of their own.
    EXPECT_EQ(table.at("Nimbus Roman"), Category::serif);
    EXPECT_EQ(table.at("Nimbus Mono PS"), Category::mono);
    // The lookup is case-sensitive, which is why "abel" ends as other in the rule above while
    // "Abel" is sans.
    EXPECT_FALSE(table.contains("abel"));
}

TEST(FontCatalog, ScanRulesForNamesAndFamilies) {
    const auto& families = catalogue();
    ASSERT_FALSE(families.empty());
    // Lives outside the loop over families, because a face name has to be unique in the whole
    // catalogue and not just within its family.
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
    // Families follow the localized order, not byte order, so a scan that sorted with plain string
    // comparison would fail here.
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
    // The faces are ordered by style, so "Alternate" comes first, but the representative is chosen
    // by its style name and not by its position.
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
    // The url is optional, and userFont() goes by where the files lie, so this makes sure there is
    // a path to judge.
    ASSERT_TRUE(sans->faces.front().url);
    EXPECT_FALSE(sans->userFont());  // /usr/share/fonts is a system folder

    const Family* inter = family("Inter");
    ASSERT_NE(inter, nullptr);
    EXPECT_TRUE(inter->variable);
    // The upright and the italic file name their instances alike; each style is kept once.
    std::vector<std::string> interFaces;
    for (const Face& f : inter->faces) interFaces.push_back(f.name + " " + f.style);
    // The upright and italic styles of both files together; keeping an instance twice would push
    // the number above 18.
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

// Without a path the url stays empty, which stands for a face that has no file.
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
    // "Book" counts as much as "Regular", so the first of the two in face order wins.
    EXPECT_EQ(family.representative().name, "B");
    family.faces = {face("A", "Bold"), face("B", "Light")};
    // No style here stands for a plain face, so the first face is taken.
    EXPECT_EQ(family.representative().name, "A");
    family.faces = {face("A", "regular"), face("B", "Normal")};
    // The style names are compared with case: "regular" does not count, and "Normal" does.
    EXPECT_EQ(family.representative().name, "B");

    family.faces = {face("A", "Regular")};
    EXPECT_FALSE(family.userFont());
    family.faces = {face("A", "Regular", "/usr/share/fonts/truetype/dejavu/X.ttf")};
    EXPECT_FALSE(family.userFont());
    family.faces.push_back(face("B", "Bold", "/home/someone/Fonts/X-Bold.ttf"));
    // One face outside the system folders is enough to make the whole family a user font, even
    // with the other face under /usr/share/fonts.
    EXPECT_TRUE(family.userFont());
}

TEST(FontCatalog, StyleOrder) {
    std::vector<std::string> styles = {"Regular", "Weight 10", "bold", "Book", "Weight 9"};
    std::stable_sort(styles.begin(), styles.end(), localizedStandardLess);
    // Case is ignored, so "bold" comes before "Book", and numbers compare by value, so 9 comes
    // before 10. Byte order would put "Book" first and "Weight 10" before "Weight 9".
    EXPECT_EQ(styles, (std::vector<std::string>{"bold", "Book", "Regular", "Weight 9", "Weight 10"}));
}

TEST(FontCatalog, SortKeysOrderAsTheComparisonDoes) {
    // Covers the awkward inputs: the empty string, pairs that differ only in case, accents or
    // leading zeros, text in another script, and a byte that is not valid UTF-8.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "A",
                                            "b",
                                            "Style 9",
                                            "Style 10",
                                            "style 10",
                                            "Style 010",
                                            "\u00e9clair",
                                            "eclair",
                                            "Zeta",
                                            "\u00c5ngstr\u00f6m",
                                            "\u65e5\u672c",
                                            "DejaVu Sans",
                                            "DejaVu Sans Mono",
                                            "x\xffy"};
    // Both comparisons promise only a sign, not a size, so they are reduced to -1, 0 or 1 before
    // they are compared.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            SCOPED_TRACE(a + " | " + b);
            // Sort keys are compared as plain bytes and must still give the order of the full
            // comparison. Each text meets each other one in both directions and also itself, so
            // ties are checked too.
            const int keys = localizedStandardSortKey(a).compare(localizedStandardSortKey(b));
            EXPECT_EQ(sign(keys), sign(localizedStandardCompare(a, b)));
        }
    }
}

TEST(Category, StoredNames) {
    std::vector<std::string> names;
    for (Category category : CategoryInfo::allCases) {
        names.emplace_back(rawName(category));
        // Each category has to survive the way to its name and back.
        EXPECT_EQ(categoryFromRawName(rawName(category)), category);
        EXPECT_FALSE(icon(category).empty());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Serif", "Sans Serif", "Monospaced", "Script", "Display",
                                               "Symbols", "Unclassified"}));
    // Reading back needs the exact name: "serif" differs in case from "Serif", and "Sans" is only
    // a part of "Sans Serif".
    EXPECT_FALSE(categoryFromRawName("serif"));
    EXPECT_FALSE(categoryFromRawName("Sans"));
    EXPECT_EQ(icon(Category::mono), "chevron.left.forwardslash.chevron.right");
}

}  // namespace

namespace {

TEST(FontCatalog, ScanAnnouncesFontsChangedOnItsOwnThread) {
    // Starts empty, so a scan that announces nothing fails the comparison at the end.
    std::optional<std::thread::id> announcedOn;
    // The callback writes through a reference to announcedOn. Because the observation is declared
    // later, it is destroyed first and cannot outlive that variable.
    auto observation = NotificationHub::shared().observe(
        NotificationHub::fontsChangedNotification,
        [&](const Notification&) { announcedOn = std::this_thread::get_id(); });
    std::thread::id scannedOn;
    // A thread of its own has an id different from the test's thread, so an announcement passed on
    // to another thread would show. The join makes both ids final before they are compared.
    std::thread([&] {
        scannedOn = std::this_thread::get_id();
        FontCatalog::scan();
    }).join();
    EXPECT_EQ(announcedOn, scannedOn);
}

// Returns a pointer into the given list, so the list has to be kept in a variable as long as the
// face is used; the result of scan() must not be passed in directly.
const Face* catalogueFace(const std::vector<Family>& families, const std::string& name) {
    for (const Family& f : families) {
        for (const Face& face : f.faces) {
            if (face.name == name) return &face;
        }
    }
    return nullptr;
}

// fonts-urw-base35 lists each face as Type 1 before and after its OpenType file; the
// catalogue and the engine take the OpenType file and its facts, and keep the others.
TEST(FontCatalog, TwinsTakeTheDrawableFile) {
    const std::string type1 = "/usr/share/fonts/X11/Type1/";
    const std::string t1 = "/usr/share/fonts/type1/urw-base35/";
    const std::string otf = "/usr/share/fonts/opentype/urw-base35/";
    struct Case {
        const char* name;
        const char* file;
        int weight;
        bool italic;
    };
    const Case cases[] = {
        {"NimbusSans-Bold", "NimbusSans-Bold", 700, false},
        {"NimbusSans-Italic", "NimbusSans-Italic", 400, true},
        {"C059-BdIta", "C059-BdIta", 700, true},
        {"NimbusMonoPS-Regular", "NimbusMonoPS-Regular", 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Face* found = catalogueFace(catalogue(), c.name);
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(found->url);
        EXPECT_EQ(found->url->string(), otf + c.file + ".otf");
        EXPECT_EQ(found->facts.weight, c.weight);
        EXPECT_EQ(found->facts.italic, c.italic);
        // The files not chosen are kept in the order they are listed, the .pfb from the X11 folder
        // before the .t1 file.
        EXPECT_EQ(found->duplicates,
                  (std::vector<std::filesystem::path>{type1 + c.file + ".pfb", t1 + c.file + ".t1"}));
        const auto engineFile = TextEngine::faceFile(c.name);
        ASSERT_TRUE(engineFile);
        // If the engine picked another twin, text would be drawn from a file whose facts are not
        // the ones shown.
        EXPECT_EQ(engineFile->path, *found->url);
    }
    // A face with one file has no duplicates.
    const Face* single = catalogueFace(catalogue(), "DejaVuSans");
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->duplicates.empty());
}

// Registers fonts for this process while it is in scope and unregisters them afterwards, so that
// later tests do not see them. It keeps the list of files because the destructor needs it again.
// It should not be copied, since each copy would unregister the same files.
struct ProcessRegistration {
    std::vector<std::filesystem::path> files;
    explicit ProcessRegistration(std::vector<std::filesystem::path> registered)
        : files(std::move(registered)) {
        // Reads files and not registered, which has already been moved from. An outcome that holds
        // a value is an error, so each one has to be empty.
        for (const auto& outcome : FontRegistration::registerFontsForProcess(files)) EXPECT_FALSE(outcome);
    }
    ~ProcessRegistration() {
        for (const auto& file : files)
            FontRegistration::unregisterFont(file, FontRegistration::Scope::process);
    }
};

TEST(FontCatalog, AWoffTwinYieldsToItsTrueTypeFile) {
    const std::filesystem::path unlisted = GLYPHMERE_UNLISTED_FONTS;
    const auto woff = unlisted / "GlyphmereEcho-Regular.woff";
    const auto ttf = unlisted / "GlyphmereEcho-Regular.ttf";
    // Has to stay in scope through the scan and the engine lookups below, which need the fonts
    // still registered.
    ProcessRegistration registration({woff, ttf});  // the WOFF file is listed first
    const std::vector<Family> families = FontCatalog::scan();
    const Face* echo = catalogueFace(families, "GlyphmereEcho-Regular");
    ASSERT_NE(echo, nullptr);
    // The TrueType file wins although it was registered second, so the choice goes by the format
    // and not by the order.
    EXPECT_EQ(echo->url, ttf);
    EXPECT_EQ(echo->duplicates, std::vector<std::filesystem::path>{woff});
    EXPECT_EQ(TextEngine::faceFile("GlyphmereEcho-Regular")->path, ttf);
    // A WOFF file without a twin is still listed.
    const Face* packed = catalogueFace(families, "GlyphmerePacked-Regular");
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->url->extension(), ".woff");
}

// A WOFF 1 and a WOFF 2 copy of one TrueType face are catalogued with the same facts,
// coverage and category as the TrueType file, and keep their own files.
TEST(FontCatalog, WebFontsHaveTheFactsOfTheirTrueTypeFile) {
    const std::filesystem::path unlisted = GLYPHMERE_UNLISTED_FONTS;
    ProcessRegistration registration({unlisted / "GlyphmereWeb-Regular.ttf",
                                      unlisted / "GlyphmereWebOne-Regular.woff",
                                      unlisted / "GlyphmereWebTwo-Regular.woff2"});
    for (int round = 0; round < 2; ++round) {  // read, then from the facts cache
        SCOPED_TRACE(round);
        const std::vector<Family> families = FontCatalog::scan();
        const Face* plain = catalogueFace(families, "GlyphmereWeb-Regular");
        ASSERT_NE(plain, nullptr);
        // Makes sure the facts of the TrueType face were really read; otherwise empty facts on
        // both sides would pass the equality checks below.
        EXPECT_GT(plain->facts.glyphCount, 90);
        EXPECT_EQ(plain->facts.features, (std::vector<std::string>{"kern", "liga"}));
        EXPECT_GT(plain->facts.averageAdvanceRatio, 0);
        const auto category = [&](const char* family) {
            for (const Family& f : families)
                if (f.name == family) return f.automaticCategory;
            // A family that is missing also ends as other, so the serif expectations below catch
            // that case too.
            return Category::other;
        };
        EXPECT_EQ(category("Glyphmere Web"), Category::serif);
        for (const auto& [name, family, extension] :
             {std::tuple{"GlyphmereWebOne-Regular", "Glyphmere Web One", ".woff"},
              std::tuple{"GlyphmereWebTwo-Regular", "Glyphmere Web Two", ".woff2"}}) {
            SCOPED_TRACE(name);
            const Face* web = catalogueFace(families, name);
            ASSERT_NE(web, nullptr);
            EXPECT_EQ(web->facts, plain->facts);
            EXPECT_EQ(web->coverage, plain->coverage);
            EXPECT_EQ(web->writingSystems, plain->writingSystems);
            EXPECT_EQ(category(family), Category::serif);
            ASSERT_TRUE(web->url);
            EXPECT_EQ(web->url->extension(), extension);
        }
    }
}

// Named instances that carry their own PostScript name keep it; the others get the
// family prefix and their subfamily name.
TEST(FontCatalog, NamedInstancesKeepTheirOwnPostScriptNames) {
    const auto vary = std::filesystem::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereVary.ttf";
    ProcessRegistration registration({vary});
    const std::vector<Family> families = FontCatalog::scan();
    const Family* family = nullptr;
    for (const Family& f : families) {
        if (f.name == "Glyphmere Vary") family = &f;
    }
    ASSERT_NE(family, nullptr);
    std::vector<std::string> faces;
    for (const Face& face : family->faces) faces.push_back(face.name + " " + face.style);
    // "GlyphmereVary-Heaviest" keeps its own name although its style is "Black"; built from the
    // style it would end in "-Black". The bold instance shows the other way: the prefix
    // "GlyphmereVary", a hyphen and "Bold". The faces are in the order of their styles, not of
    // their names or weights.
    EXPECT_EQ(faces,
              (std::vector<std::string>{"GlyphmereVary-Heaviest Black", "GlyphmereVary-Bold Bold",
                                        "GlyphmereVary-Regular Regular", "GlyphmereVaryOwn-Thin Thin"}));
    for (const char* name : {"GlyphmereVary-Heaviest", "GlyphmereVaryOwn-Thin", "GlyphmereVary-Bold"}) {
        const auto file = TextEngine::faceFile(name);
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(file->path, vary);
        // All instances share one file, so the path alone cannot tell them apart. An index of 0 or
        // more shows that the name led to a particular instance.
        EXPECT_GE(file->namedInstance(), 0) << name;
    }
    // A similar but unknown name gives no file, not the nearest match.
    EXPECT_FALSE(TextEngine::faceFile("Glyphmere-Vary"));
}

TEST(FontCatalog, AnEngineWithoutFontsGivesAnEmptyCatalogue) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("no-fonts-");
    const std::filesystem::path conf = folder / "fonts.conf";
    // Names a cache folder but no font folder, so Fontconfig finds nothing. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before the engine
    // reads it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (folder / "cache").string()
                        << "</cachedir></fontconfig>\n";
    // Copied into a string because the buffer behind getenv() may change with the setenv() call
    // that follows.
    const std::string previous = std::getenv("FONTCONFIG_FILE");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // The changed variable takes effect only once the engine loads its configuration again.
    TextEngine::reload();
    // Looks up a font before the scan, so that the count of zero below speaks for the scan
    // emptying the cache.
    OpenType::font("DejaVuSans", 12);
    EXPECT_TRUE(FontCatalog::scan().empty());
    EXPECT_EQ(OpenType::fontCacheCount(), 0u);
    // A font that cannot be found still gives an object to ask, one that reports itself as not
    // loaded.
    EXPECT_FALSE(OpenType::font("DejaVuSans", 12)->loaded());

    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    TextEngine::reload();
    // The lookup above asked for the same name and size while there were no fonts, so the cache is
    // cleared before asking again.
    OpenType::clearFontCache();
    EXPECT_TRUE(OpenType::font("DejaVuSans", 12)->loaded());
    // Removed last, when the engine is back on the earlier configuration and no longer needs the
    // files in this folder.
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace FontCatalogTests
