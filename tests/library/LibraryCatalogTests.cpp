// Taking over a catalogue: indexes, regrouping, the Last Import and the load queue.
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/catalog/CatalogLookups.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/TextEngine.hpp"
#include "support/TemporaryHome.hpp"

namespace LibraryCatalogTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// Builds a face without touching the disk; the url is only a path and need not exist.
// originalFamily is what regrouping uses to find the face's first family.
Face face(const std::string& name, const std::string& style, const std::string& family,
          std::optional<fs::path> url = std::nullopt, bool variable = false) {
    Face result;
    result.name = name;
    result.style = style;
    result.originalFamily = family;
    result.url = std::move(url);
    result.facts.variable = variable;
    return result;
}

Family family(const std::string& name, std::vector<Face> faces, Category category = Category::sans) {
    Family result;
    result.name = name;
    result.faces = std::move(faces);
    result.automaticCategory = category;
    // A family is variable as soon as one of its faces is, which the regrouping test relies on
    // when a face moves.
    for (const Face& f : result.faces) result.variable = result.variable || f.facts.variable;
    return result;
}

// Members are built in this order: the folder comes from home and the library from the folder, so
// home must stay first.
struct LibraryCatalogTest : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    Library library{folder / "library.json"};
};

}  // namespace

TEST_F(LibraryCatalogTest, IndexesDescribeTheFamiliesBeforeObserversHear) {
    bool checked = false;
    // This signal comes before the change is announced as done, yet the style count and lookups
    // must already describe the new families. An observer that reads them here must not see the
    // old catalogue.
    library.signalWillChange().connect([&](LibraryProperty property) {
        if (property != LibraryProperty::families || checked) return;
        EXPECT_EQ(library.styleCount(), 3);
        EXPECT_NE(library.family("Beta"), nullptr);
        checked = true;
    });
    library.setFamilies(
        {family("Alpha", {face("Alpha-Regular", "Regular", "Alpha")}),
         family("Beta", {face("Beta-Bold", "Bold", "Beta"), face("Beta-Regular", "Regular", "Beta")})});
    // Without this the test would pass if the signal never came, since the checks in the observer
    // would not run.
    EXPECT_TRUE(checked);
    EXPECT_EQ(library.allFaces().size(), 3u);
    // Faces are listed family by family in each family's own order, so index 1 is the first face
    // of Beta.
    EXPECT_EQ(library.allFaces()[1].name, "Beta-Bold");
    EXPECT_EQ(library.availableFaceNames(),
              (std::set<std::string>{"Alpha-Regular", "Beta-Bold", "Beta-Regular"}));
    EXPECT_EQ(library.family("Gamma"), nullptr);
    library.setFamilies({});
    EXPECT_EQ(library.styleCount(), 0);
    EXPECT_TRUE(library.availableFaceNames().empty());
}

TEST_F(LibraryCatalogTest, AcceptingDropsVanishedFamiliesFromComparisonAndSelection) {
    library.acceptCatalog(
        {family("A", {face("A-R", "Regular", "A")}), family("B", {face("B-R", "Regular", "B")})});
    // The unknown name "Gone" is dropped by the next accepted catalogue. The comparison keeps its
    // order, B before A, while the selection is a set and has none.
    library.setComparison({"B", "Gone", "A"});
    library.setSelectedFamilies({"A", "Gone"});
    library.acceptCatalog(
        {family("A", {face("A-R", "Regular", "A")}), family("B", {face("B-R", "Regular", "B")})});
    EXPECT_EQ(library.comparison(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(library.selectedFamilies(), std::set<std::string>{"A"});
    library.acceptCatalog({});
    EXPECT_TRUE(library.families().empty());
    EXPECT_TRUE(library.comparison().empty());
    EXPECT_TRUE(library.selectedFamilies().empty());
}

TEST_F(LibraryCatalogTest, RegroupFollowsFamilyOverridesAndMainPreviews) {
    ProState pro;
    // Overrides map a face name to the family it is shown in. Serifa-Bold and Sansa-Regular meet
    // in Mix, and Orphan-Regular moves from Zed to Lonely.
    pro.familyOverrides = {{"Serifa-Bold", "Mix"}, {"Sansa-Regular", "Mix"}, {"Orphan-Regular", "Lonely"}};
    pro.mainPreviews = {{"Mix", "Serifa-Bold"}};
    // Set before the catalogue is accepted, because accepting it already applies the overrides.
    library.setPro(pro);
    library.acceptCatalog({
        family("Serifa",
               {face("Serifa-Bold", "Bold", "Serifa", std::nullopt, true),
                face("Serifa-Regular", "Regular", "Serifa")},
               Category::serif),
        family("Sansa", {face("Sansa-Regular", "Regular", "Sansa")}, Category::sans),
        family("Zed", {face("Orphan-Regular", "Regular", "Vanished")}, Category::script),
    });
    std::vector<std::string> names;
    for (const Family& f : library.families()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Lonely", "Mix", "Serifa"}));  // Sansa lost its only face
    const Family* mix = library.family("Mix");
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->faces.size(), 2u);
    EXPECT_EQ(mix->faces[0].style, "Bold");
    EXPECT_EQ(mix->automaticCategory, Category::serif);  // the main preview's original family
    // The variable flag is worked out again from the faces: Serifa-Bold brings it to Mix, and
    // Serifa, left with its regular face, loses it.
    EXPECT_TRUE(mix->variable);
    EXPECT_FALSE(library.family("Serifa")->variable);
    EXPECT_EQ(library.family("Lonely")->automaticCategory, Category::other);  // its original family is gone

    // With no main preview chosen, Mix takes its category from Sansa-Regular, so it changes from
    // serif to sans.
    pro.mainPreviews.clear();
    library.setPro(pro);
    library.regroup();
    EXPECT_EQ(library.family("Mix")->automaticCategory, Category::sans);  // first "Regular" face
}

TEST_F(LibraryCatalogTest, OriginalFamiliesStayTheCatalogueThroughRegroupingAndReplacement) {
    const std::vector<Family> catalogue = {
        family("Alpha", {face("Alpha-Bold", "Bold", "Alpha"), face("Alpha-Regular", "Regular", "Alpha")}),
        family("Beta", {face("Beta-Regular", "Regular", "Beta")}),
    };
    library.acceptCatalog(catalogue);
    EXPECT_EQ(library.originalFamilies(), catalogue);
    EXPECT_EQ(library.families(), catalogue);
    // Compares addresses: the lookup returns the face held in families(), not a copy. Such a
    // pointer must not be kept across a change of families.
    EXPECT_EQ(library.face("Alpha-Regular"), &library.family("Alpha")->faces[1]);

    // Families set from outside replace the shown ones only.
    const std::vector<Family> other = {family("Gamma", {face("Gamma-Regular", "Regular", "Gamma")})};
    library.setFamilies(other);
    EXPECT_EQ(library.families(), other);
    EXPECT_EQ(library.originalFamilies(), catalogue);
    // Regrouping starts again from the original families, so Gamma, which was only shown,
    // disappears.
    library.regroup();
    EXPECT_EQ(library.families(), catalogue);

    // An override moves a face; taking it back restores the catalogue's families.
    ProState pro;
    pro.familyOverrides = {{"Beta-Regular", "Alpha"}};
    library.setPro(pro);
    library.regroup();
    // Beta loses its only face and is no longer shown, while Alpha grows from two faces to three.
    // The original families must not be altered by this, or the override could not be taken back.
    ASSERT_EQ(library.families().size(), 1u);
    EXPECT_EQ(library.families()[0].faces.size(), 3u);
    EXPECT_EQ(library.originalFamilies(), catalogue);
    pro.familyOverrides.clear();
    library.setPro(pro);
    library.regroup();
    EXPECT_EQ(library.families(), catalogue);
    EXPECT_EQ(library.originalFamilies(), catalogue);
    EXPECT_EQ(library.allFaces().size(), 3u);
    EXPECT_EQ(library.allFaces()[2].name, "Beta-Regular");
}

// A catalogue large enough to be looked at in parallel, with one pair of names out of order far
// from its start: the families are shown by name, and the filter ranks them by name as well.
TEST_F(LibraryCatalogTest, ALargeCatalogueOutOfOrderAnywhereIsShownByName) {
    std::vector<Family> catalogue;
    std::vector<std::string> byName;
    for (int i = 0; i < 1500; ++i) {
        // Plain text order would put "Family 10" before "Family 9"; the expected order compares
        // the digits as numbers, which is the order of this loop.
        const std::string name = "Family " + std::to_string(i);  // "Family 9" before "Family 10"
        catalogue.push_back(family(name, {face("Family" + std::to_string(i) + "-Regular", "Regular", name)}));
        byName.push_back(name);
    }
    std::swap(catalogue[1200], catalogue[1201]);
    // Position 1200 now holds "Family 1201", yet its rank must be 1201: ranks follow the names,
    // not the places in the catalogue.
    const auto ranks = familyNameRanks(catalogue);
    EXPECT_EQ(ranks.at("Family 1200"), 1200u);
    EXPECT_EQ(ranks.at("Family 1201"), 1201u);

    library.acceptCatalog(catalogue);
    std::vector<std::string> shown, filtered;
    for (const Family& f : library.families()) shown.push_back(f.name);
    for (const Family& f : library.filtered()) filtered.push_back(f.name);
    EXPECT_EQ(shown, byName);
    EXPECT_EQ(filtered, byName);
}

TEST_F(LibraryCatalogTest, LastImportTakesOnlyFacesInsideTheFolder) {
    fs::path fonts = home.root() / "Fonts";
    // "Fonts2" begins with the text "Fonts", so a plain prefix comparison of paths would wrongly
    // count its face as inside the folder.
    fs::path sibling = home.root() / "Fonts2";
    fs::create_directories(fonts / "sub");
    fs::create_directories(sibling);
    fs::create_directory_symlink(fonts, home.root() / "link");
    library.acceptCatalog(
        {family("A", {face("A-Regular", "Regular", "A", fonts / "sub" / "a.ttf"),
                      face("A-Bold", "Bold", "A", home.root() / "link" / "b.ttf"),
                      face("A-Sibling", "Italic", "A", sibling / "c.ttf"), face("A-NoFile", "Light", "A")})});

    // The import is given through the link, while one face is listed under the real path and the
    // other through the link. Both must be found, so paths are compared after links are resolved.
    // The recorded source keeps the name as given, "link".
    library.recordImport((home.root() / "link").string());
    ASSERT_TRUE(library.saved().lastImportNames.has_value());
    EXPECT_EQ(*library.saved().lastImportNames, (std::set<std::string>{"A-Regular", "A-Bold"}));
    EXPECT_EQ(library.saved().lastImportSource, "link");
    EXPECT_TRUE(library.saved().lastImportDate.has_value());
    EXPECT_TRUE(fs::exists(folder / "library.json"));

    SavedLibrary before = library.saved();
    // No face lies in this folder, so the previous Last Import stays instead of being replaced by
    // an empty one.
    library.recordImport((home.root() / "Empty").string());
    EXPECT_EQ(library.saved(), before);

    // A failed save puts the previous Last Import back.
    AtomicFile::setFaultHook([](const fs::path&) { throw Error(ErrorDomain::file, "No space."); });
    library.recordImport(sibling.string());
    // The hook is shared by the whole process and must be removed, or saves in later tests would
    // fail too.
    AtomicFile::setFaultHook(nullptr);
    EXPECT_EQ(library.saved(), before);
    EXPECT_EQ(library.message(),
              "Could not save your library: No space. \"library.json\" itself was left as it was.");
}

TEST_F(LibraryCatalogTest, PendingImportFolderIsRecordedByTheNextCatalogue) {
    fs::path fonts = home.root() / "Google Fonts" / "Inter";
    // The folder is only remembered here, because its faces are not known until the next catalogue
    // arrives. Accepting that catalogue records the import and clears the folder, so it is
    // recorded once.
    library.setPendingImportFolder(fonts.string());
    library.acceptCatalog(
        {family("Inter", {face("Inter-Regular", "Regular", "Inter", fonts / "Inter.ttf")})});
    EXPECT_FALSE(library.pendingImportFolder().has_value());
    EXPECT_EQ(library.saved().lastImportSource, "Inter");
}

TEST_F(LibraryCatalogTest, ReloadLoadsTheFixtureCatalogueAndQueuesOneFurtherLoad) {
    int loads = 0;
    // Counts the starts of loads only: the property also changes when a load ends, but loading()
    // is then false.
    library.signalChanged().connect([&](LibraryProperty property) {
        if (property == LibraryProperty::loading && library.loading()) ++loads;
    });
    library.reload(false);
    EXPECT_TRUE(library.loading());
    // Three requests during a running load are merged into one further load. A request for
    // registration is kept even when a later one does not ask for it, so true followed by false
    // still leaves it queued.
    library.reload(false);
    library.reload(true);
    library.reload(false);
    EXPECT_TRUE(library.queuedReload());
    EXPECT_TRUE(library.queuedRegistration());
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(20)));
    // The wait covers the queued load as well, so both starts have been counted by now.
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(library.queuedReload());
    EXPECT_FALSE(library.queuedRegistration());
    ASSERT_NE(library.family("DejaVu Sans"), nullptr);
    EXPECT_GT(library.styleCount(), 10);
    EXPECT_EQ(library.styleCount(), std::int64_t(library.allFaces().size()));
    EXPECT_EQ(library.originalFamilies().size() > 0, true);
}

// A load makes the lookups and the names' ranks of its catalogue on its own thread: they refer
// to the families the Library holds, and a catalogue set afterwards drops the ranks.
TEST_F(LibraryCatalogTest, ALoadedCataloguesLookupsReferToTheFamiliesHeld) {
    library.reload(false);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(20)));
    ASSERT_FALSE(library.families().empty());
    const auto* ranks = library.loadedNameRanks();
    ASSERT_NE(ranks, nullptr);
    std::size_t faces = 0;
    std::optional<std::size_t> lastRank;
    for (const Family& held : library.families()) {
        // Addresses are compared, not values. Had the families been copied after the lookups were
        // made, equal values would hide pointers to the wrong objects.
        EXPECT_EQ(library.family(held.name), &held);
        for (const Face& heldFace : held.faces) {
            EXPECT_EQ(library.face(heldFace.name), &heldFace);
            // The flat list refers to the same face objects, in the order of the families; faces
            // counts the position across all of them.
            EXPECT_EQ(&library.allFaces()[faces++], &heldFace);
        }
        ASSERT_TRUE(ranks->contains(held.name));
        // Ranks must rise strictly along the shown families, so no two share one and the order
        // agrees with the names.
        if (lastRank) EXPECT_GT(ranks->at(held.name), *lastRank);
        lastRank = ranks->at(held.name);
    }
    EXPECT_EQ(library.allFaces().size(), faces);
    library.setFamilies({family("Alpha", {face("Alpha-Regular", "Regular", "Alpha")})});
    // Ranks belong to the loaded catalogue. Null tells a caller that there are none for the
    // families now held.
    EXPECT_EQ(library.loadedNameRanks(), nullptr);
    EXPECT_EQ(library.family("Alpha"), &library.families().front());
}

// Fonts installed into a listed folder after the text engine read its configuration appear on
// Refresh Fonts, which then says what changed.
TEST_F(LibraryCatalogTest, RefreshFontsReadsFontsInstalledSinceStartAndSaysWhatChanged) {
    const fs::path installed = home.root() / "installed-fonts";
    const fs::path conf = home.home() / ".config/fontconfig/conf.d/60-installed.conf";
    fs::create_directories(installed);
    fs::create_directories(conf.parent_path());
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << installed.string()
                        << "</dir></fontconfig>\n";
    // The engine reads its configuration while the listed folder is still empty, so the font
    // copied in below is one it has not seen.
    TextEngine::reload();
    library.reload(false);
    // This first load is what the refresh compares with; the font must be missing from it to be
    // reported as new.
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    ASSERT_EQ(library.face("GlyphmereExtra-Regular"), nullptr);

    const fs::path font = installed / "GlyphmereExtra-Regular.ttf";
    fs::copy_file(fs::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf", font);
    // The steps depend on their order. The font was copied in just above, so the first refresh
    // finds it without a further change, the second finds nothing different, and the third follows
    // its removal.
    const struct {
        std::function<void()> change;
        bool listed;
        const char* message;
    } steps[] = {
        {[] {}, true, "Refresh Fonts found 1 new font."},
        {[] {}, true, "Refresh Fonts found no new or removed fonts."},
        {[&] { fs::remove(font); }, false, "Refresh Fonts found 1 removed font."},
    };
    for (const auto& step : steps) {
        step.change();
        library.refreshFonts();
        ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
        EXPECT_EQ(library.face("GlyphmereExtra-Regular") != nullptr, step.listed) << step.message;
        EXPECT_EQ(library.message(), step.message);
        // Emptied so that each message checked must come from that step's own refresh.
        library.setMessage("");
    }
    // The engine's configuration outlives this test, so the entry is removed and the engine
    // reloaded, or later tests would still list this folder.
    fs::remove(conf);
    TextEngine::reload();
}

}  // namespace LibraryCatalogTests
