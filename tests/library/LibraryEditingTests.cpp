/*
 * Drives the library's editing calls against real files in a temporary home, then checks the
 * record in memory and, in several tests, what reached the disk. The fixture accepts the same two
 * families before each test; edits go through Library and results come back through saved(),
 * pro(), message() and resultNotice(). Two stores are involved: library.json for the saved record,
 * and pro-library.json for tags and family overrides. Making writes to one of them fail shows that
 * a refused save leaves the record as it was.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryEditingTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using test::catalogFamily;

using test::readText;

namespace {

// Members are built in declaration order, so home must come first: libraryFile takes its root and
// library takes libraryFile. Destruction runs the other way, so the library ends before its folder
// does.
struct LibraryEditing : ::testing::Test {
    test::TemporaryHome home;
    fs::path libraryFile = home.root() / "data" / "library.json";
    Library library{libraryFile};

    // Alpha gets two faces and no explicit category, Beta one face and serif. Face names used
    // below join family and style, as in Alpha-Regular.
    void SetUp() override {
        Family a = catalogFamily("Alpha", {"Regular", "Bold"});
        Family b = catalogFamily("Beta", {"Regular"}, Category::serif);
        library.acceptCatalog({a, b});
    }
    // The hook is set through a static function and would outlive the fixture; left in place it
    // would break writes in later tests.
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
    // Matches by prefix, so "library.json" also catches names that merely begin with it, but not
    // pro-library.json; each store can fail alone. The name is captured by value because the hook
    // runs after this call has returned.
    void failWritesTo(const std::string& fileName) {
        AtomicFile::setFaultHook([fileName](const fs::path& path) {
            if (path.filename().string().starts_with(fileName)) throw std::runtime_error("disk full");
        });
    }
};

}  // namespace

TEST_F(LibraryEditing, FavouritesAndCategories) {
    const Family alpha = library.families().front();
    // favorite() toggles: the first call adds Alpha, the second takes it out, and both return true
    // because the change was saved.
    EXPECT_TRUE(library.favorite(alpha));
    EXPECT_TRUE(library.saved().favorites.contains("Alpha"));
    EXPECT_TRUE(library.favorite(alpha));
    EXPECT_TRUE(library.saved().favorites.empty());
    EXPECT_TRUE(library.setCategory(Category::display, "Alpha"));
    EXPECT_EQ(library.category(alpha), Category::display);
    // Clearing an override that is already gone still succeeds, and the family falls back to its
    // catalogue category, sans.
    EXPECT_TRUE(library.setCategory(std::nullopt, "Alpha"));
    EXPECT_TRUE(library.setCategory(std::nullopt, "Alpha"));
    EXPECT_EQ(library.category(alpha), Category::sans);

    // With the save failing, the toggle must return false and leave favorites empty, or memory
    // would run ahead of the file.
    failWritesTo("library.json");
    EXPECT_FALSE(library.favorite(alpha));
    EXPECT_TRUE(library.saved().favorites.empty());
    EXPECT_NE(library.message().find("Could not save your library"), std::string::npos);
}

TEST_F(LibraryEditing, Collections) {
    // Names are trimmed first: blanks alone leave nothing and are refused, while "  Work " is
    // stored as "Work" and selected under the key "collection:Work".
    EXPECT_FALSE(library.createEmptyCollection("   "));
    EXPECT_TRUE(library.createEmptyCollection("  Work "));
    EXPECT_EQ(library.selection(), "collection:Work");
    EXPECT_EQ(library.resultNotice(),
              "Collection \u201cWork\u201d is ready. Add families from their More menu.");
    EXPECT_TRUE(library.saved().collections.find("Work").value().empty());

    EXPECT_FALSE(library.toggleCollectionMembership("Alpha", "Nope"));
    EXPECT_EQ(library.message(), "That collection is no longer available.");
    EXPECT_TRUE(library.toggleCollectionMembership("Alpha", "Work"));
    EXPECT_EQ(library.resultNotice(), "Alpha added to collection \u201cWork\u201d.");

    using Result = CollectionCreationResult;
    // One input for each refusal: a blank name, a name already taken, and a face that no family in
    // the catalogue has.
    EXPECT_EQ(library.createCollection(" ", {"Alpha-Regular"}), Result::invalidName());
    EXPECT_EQ(library.createCollection("Work", {"Alpha-Regular"}), Result::duplicateName());
    EXPECT_EQ(library.createCollection("Gone", {"Old-Regular"}), Result::noAvailableFonts());
    // One available face is enough. Old-Regular is left out, so the reported count is 1, not 2.
    EXPECT_EQ(library.createCollection("Mixed", {"Beta-Regular", "Old-Regular"}),
              CollectionCreationResult::created("Mixed", 1));

    // Plants a saved search that points at Work, so that the rename below has a stored section to
    // carry along.
    SavedLibrary saved = library.saved();
    SavedSearch search;
    search.section = "collection:Work";
    saved.savedSearches = std::map<std::string, SavedSearch>{{"s", search}};
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& record) { record = saved; }));
    const std::string before = readText(libraryFile);
    // " Work" trims to the current name, so the rename succeeds and the file's text stays the
    // same.
    EXPECT_TRUE(library.renameCollection("Work", " Work"));
    EXPECT_EQ(readText(libraryFile), before);
    EXPECT_FALSE(library.renameCollection("Work", "Mixed"));
    EXPECT_FALSE(library.renameCollection("Nope", "Other"));
    // A rename moves the members, the saved search's section and the current selection together;
    // one left behind would point at a collection that no longer exists.
    EXPECT_TRUE(library.renameCollection("Work", "Drafts"));
    EXPECT_EQ(NameSet(library.saved().collections.find("Drafts").value()), (std::set<std::string>{"Alpha"}));
    EXPECT_FALSE(library.saved().collections.contains("Work"));
    EXPECT_EQ(library.saved().savedSearches->at("s").section, "collection:Drafts");
    EXPECT_EQ(library.selection(), "collection:Drafts");

    failWritesTo("library.json");
    EXPECT_FALSE(library.renameCollection("Drafts", "Final"));
    EXPECT_EQ(library.selection(), "collection:Drafts");
    EXPECT_TRUE(library.saved().collections.contains("Drafts"));
    AtomicFile::setFaultHook(nullptr);

    // Deleting a collection that isn't selected leaves the selection alone; deleting the selected
    // one falls back to All Fonts.
    EXPECT_TRUE(library.deleteCollection("Mixed"));
    EXPECT_EQ(library.selection(), "collection:Drafts");
    EXPECT_TRUE(library.deleteCollection("Drafts"));
    EXPECT_EQ(library.selection(), "All Fonts");
    // Unlike a rename, a deletion leaves saved searches untouched, so this one keeps the old
    // section.
    EXPECT_EQ(library.saved().savedSearches->at("s").section, "collection:Drafts");
    EXPECT_FALSE(library.deleteCollection("Drafts"));
}

TEST_F(LibraryEditing, Tags) {
    // The arguments are tags, face names and a flag for removal. An empty tag set or an empty face
    // set is refused.
    EXPECT_FALSE(library.applyTags({"x"}, {}, false));
    EXPECT_FALSE(library.applyTags({}, {"Alpha-Regular"}, false));
    EXPECT_TRUE(library.applyTags({"Client", "Draft"}, {"Alpha-Regular", "Beta-Regular"}, false));
    EXPECT_TRUE(library.applyTags({"Client", "Draft"}, {"Beta-Regular"}, true));
    // Removing the last tag leaves the face's entry in place with an empty set.
    EXPECT_TRUE(library.pro().tags.at("Beta-Regular").empty());
    // Only Alpha-Regular was tagged, yet the family reports both tags: a family's tags are
    // gathered from its faces.
    EXPECT_EQ(library.tags(library.families().front()), (std::set<std::string>{"Client", "Draft"}));
    // A merge adds to what is there: Old joins Client and Draft. A face outside the catalogue is
    // kept too, even without tags.
    EXPECT_TRUE(library.mergeTagBackup({{"Alpha-Regular", {"Old"}}, {"Gone-Regular", {}}}));
    EXPECT_EQ(library.pro().tags.at("Alpha-Regular"), (std::set<std::string>{"Client", "Draft", "Old"}));
    EXPECT_TRUE(library.pro().tags.contains("Gone-Regular"));

    failWritesTo("pro-library.json");
    const ProState before = library.pro();
    EXPECT_FALSE(library.applyTags({"New"}, {"Alpha-Bold"}, false));
    EXPECT_EQ(library.pro(), before);
}

TEST_F(LibraryEditing, MergeAndSplitFamiliesCarryStoredNames) {
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) {
        // Uninstalled matches no family in the catalogue and has to survive both edits.
        saved.favorites = {"Beta", "Uninstalled"};
        saved.collections.set("Work", {"Beta"});
    }));
    library.setComparison({"Beta"});
    // Beta has a single face, so moving it empties the family, and the places that stored "Beta"
    // must now say "Alpha".
    EXPECT_TRUE(library.editFamily({"Beta-Regular"}, "Alpha"));
    ASSERT_EQ(library.families().size(), 1u);
    EXPECT_EQ(library.saved().favorites, (std::set<std::string>{"Alpha", "Uninstalled"}));
    EXPECT_EQ(NameSet(library.saved().collections.find("Work").value()), (std::set<std::string>{"Alpha"}));
    EXPECT_EQ(library.comparison(), (std::vector<std::string>{"Alpha"}));

    // Without a target name the override is dropped and Beta returns. It becomes a favourite
    // because Alpha, which it leaves, is one.
    EXPECT_TRUE(library.editFamily({"Beta-Regular"}, std::nullopt));
    EXPECT_EQ(library.families().size(), 2u);
    EXPECT_EQ(library.saved().favorites, (std::set<std::string>{"Alpha", "Beta", "Uninstalled"}));

    // A failed second save puts the earlier library file back and undoes everything.
    const std::string before = readText(libraryFile);
    const std::vector<Family> families = library.families();
    failWritesTo("pro-library.json");
    EXPECT_FALSE(library.editFamily({"Beta-Regular"}, "Alpha"));
    EXPECT_EQ(readText(libraryFile), before);
    EXPECT_EQ(library.families(), families);
    // The split above removed the override, so the state to return to has none.
    EXPECT_TRUE(library.pro().familyOverrides.empty());
    EXPECT_NE(library.message().find("Could not save settings"), std::string::npos);
}

TEST_F(LibraryEditing, SavedSearchesRoundTrip) {
    EXPECT_FALSE(library.saveCurrentSearch("  ", std::nullopt));
    library.setSelection("Favorites");
    library.setSearch("#glyphmere/bold sans");
    library.setSort("Most styles");
    library.setSource("System");
    library.setWriting(WritingSystem::greek);
    library.setVariableOnly(true);
    library.setTagQuery(TagQuery{{"Client"}, {"Old"}, false});
    AdvancedFilter advanced;
    advanced.foundry = "Acme";
    library.setAdvanced(advanced);
    library.setRequireCoverage(true);
    library.setRequiredText("\u03B1\u03B2");
    // The name is trimmed before it is stored, so the second save under "Greek bold" is a
    // duplicate and is refused.
    EXPECT_TRUE(library.saveCurrentSearch(" Greek bold ", "Preview"));
    EXPECT_FALSE(library.saveCurrentSearch("Greek bold", std::nullopt));
    EXPECT_EQ(library.saved().savedSearches->at("Greek bold").previewText, "Preview");
    EXPECT_TRUE(library.saveCurrentSearch("No preview", std::nullopt));

    // Clearing keeps the section and the sort order, so both are changed by hand; otherwise the
    // checks below would pass without anything being restored.
    library.clearFiltersPreservingSection();
    library.setSelection("All Fonts");
    library.setSort("Name A\u2013Z");
    library.setWorkspace(WorkspaceMode::spaces);
    EXPECT_EQ(library.applySavedSearch("Greek bold"), "Preview");
    EXPECT_EQ(library.workspace(), WorkspaceMode::library);
    EXPECT_EQ(library.selection(), "Favorites");
    EXPECT_EQ(library.search(), "#glyphmere/bold sans");
    EXPECT_EQ(library.sort(), "Most styles");
    EXPECT_EQ(library.source(), "System");
    EXPECT_EQ(library.writing(), WritingSystem::greek);
    EXPECT_TRUE(library.variableOnly());
    EXPECT_EQ(library.tagQuery(), (TagQuery{{"Client"}, {"Old"}, false}));
    EXPECT_EQ(library.advanced(), advanced);
    // No preview text was stored with this search, so applying it returns its required text
    // instead.
    EXPECT_EQ(library.applySavedSearch("No preview"), "\u03B1\u03B2");
    // Applying does not trim: the padded name finds nothing, although saving accepted it.
    EXPECT_EQ(library.applySavedSearch(" Greek bold "), std::nullopt);

    // A second Library on the same file sees only what was written, which shows that the searches
    // reached the disk.
    Library reread(libraryFile);
    EXPECT_EQ(reread.saved().savedSearches, library.saved().savedSearches);

    EXPECT_FALSE(library.deleteSavedSearch("Never"));
    failWritesTo("library.json");
    const auto searches = library.saved().savedSearches;
    EXPECT_FALSE(library.deleteSavedSearch("No preview"));
    EXPECT_FALSE(library.saveCurrentSearch("Third", std::nullopt));
    EXPECT_EQ(library.saved().savedSearches, searches);
    AtomicFile::setFaultHook(nullptr);
    EXPECT_TRUE(library.deleteSavedSearch("No preview"));
    EXPECT_FALSE(Library(libraryFile).saved().savedSearches->contains("No preview"));
}

TEST_F(LibraryEditing, SidebarCounts) {
    Family gamma = catalogFamily("Gamma", {"Regular"}, Category::display);
    gamma.writingSystems = gamma.faces[0].writingSystems = {WritingSystem::latin, WritingSystem::greek};
    std::vector<Family> catalog = library.families();
    catalog.push_back(gamma);
    library.acceptCatalog(catalog);
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) {
        saved.favorites = {"Gamma"};
        // Gone is not in the catalogue, so Work counts 2 of its 3 names.
        saved.collections.set("Work", {"Alpha", "Beta", "Gone"});
        saved.collections.set("Empty", {});
        // Both faces belong to Alpha, and sections count families, so Last Import is 1.
        saved.lastImportNames = std::set<std::string>{"Alpha-Bold", "Alpha-Regular"};
    }));
    ASSERT_TRUE(library.updatePro([](ProState& pro) {
        // A nested tag also yields its parent, Client. Old belongs to a face outside the
        // catalogue, so it is listed as a tag but gets no section count.
        pro.tags["Alpha-Bold"] = {"Client/Current"};
        pro.tags["Gone-Regular"] = {"Old"};
    }));
    const LibrarySidebarSnapshot snapshot(library);
    EXPECT_EQ(snapshot.tags, (std::vector<std::string>{"Client", "Client/Current", "Old"}));
    const std::map<std::string, std::int64_t> expected = {
        {"All Fonts", 3}, {"Sans Serif", 1},  {"Serif", 1},      {"Display", 1},
        {"Favorites", 1}, {"Last Import", 1}, {"tag:Client", 1}, {"tag:Client/Current", 1},
    };
    EXPECT_EQ(snapshot.sections, expected);
    // The collections apart, in the records' order.
    EXPECT_EQ(snapshot.collections, (NameSet{"Empty", "Work"}));
    EXPECT_EQ(snapshot.collectionCounts, (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(snapshot.writingSystems,
              (std::map<WritingSystem, std::int64_t>{{WritingSystem::latin, 1}, {WritingSystem::greek, 1}}));
    // Keys without an entry must count 0. "Wor" and "Worker" lie on either side of "Work" to catch
    // a lookup that compares prefixes only.
    std::map<std::string, std::int64_t> counted = {
        {"collection:Work", 2}, {"collection:Empty", 0}, {"collection:Wor", 0}, {"collection:Worker", 0},
        {"collection:", 0},     {"Script", 0},           {"tag:Old", 0},
    };
    counted.insert(expected.begin(), expected.end());
    // Compares each snapshot count with a family-by-family tally from matchesSection(), so the two
    // ways of deciding membership can't drift apart.
    for (const auto& [key, count] : counted) {
        EXPECT_EQ(snapshot.count(key), count) << key;
        std::int64_t matching = 0;
        for (const Family& family : library.families())
            matching += library.matchesSection(family, key) ? 1 : 0;
        EXPECT_EQ(matching, count) << key;
    }
}

}  // namespace LibraryEditingTests
