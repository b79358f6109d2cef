/*
 * Checks the rules behind the library's sidebar: section and tag selection, counts, and the
 * handling of collections and saved searches. The fixture gives each test its own Library with two
 * small families under a temporary home. Functions that act change the library, and their outcome
 * is read back from its selection, its filters, or its notice and message. The refusal functions
 * return an empty optional when a name is acceptable and the reason when it is not. Counts come
 * from a LibrarySidebarSnapshot, which is built after the library has been set up.
 */
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "platform/Defaults.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace LibrarySidebarRulesTests {

using namespace glyphmere;
namespace SidebarRules = LibrarySidebarRules;

namespace {

class LibrarySidebarRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.setFamilies({test::catalogFamily("Alpha", {"Regular", "Bold"}, Category::serif),
                             test::catalogFamily("Beta", {"Regular"}, Category::mono)});
    }
    // Declared before the library, which takes its path from it and is destroyed first.
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
};

}  // namespace

TEST_F(LibrarySidebarRulesTest, EmptyCatalogueCountsZero) {
    // Replaces the families from SetUp(), so the counts below have nothing to find.
    library.setFamilies({});
    const LibrarySidebarSnapshot snapshot(library);
    for (Category category : CategoryInfo::allCases)
        EXPECT_EQ(SidebarRules::count(snapshot, std::string(rawName(category))), 0);
    for (WritingSystem system : WritingSystems::allCases) EXPECT_EQ(SidebarRules::count(snapshot, system), 0);
    EXPECT_EQ(SidebarRules::count(snapshot, "Favorites"), 0);
    EXPECT_TRUE(snapshot.tags.empty());
    // Counts are written without a thousands separator.
    EXPECT_EQ(SidebarRules::countText(12345), "12345");
}

TEST_F(LibrarySidebarRulesTest, SelectingASectionTouchesOnlyTheSection) {
    library.setWorkspace(WorkspaceMode::spaces);
    library.setSearch("bold");
    library.setWriting(WritingSystem::greek);
    // Run for its side effect: it fills the cache of filtered results, so the later check can show
    // that choosing a section throws that cache away. Stale results would otherwise stay on
    // screen.
    library.filtered();
    SidebarRules::selectSection(library, "Favorites");
    EXPECT_EQ(library.workspace(), WorkspaceMode::library);
    EXPECT_EQ(library.selection(), "Favorites");
    EXPECT_FALSE(library.cachedFilteredCatalog());
    EXPECT_EQ(library.search(), "bold");
    EXPECT_EQ(library.writing(), WritingSystem::greek);
    EXPECT_TRUE(SidebarRules::sectionSelected(library, "Favorites"));
    EXPECT_FALSE(SidebarRules::sectionSelected(library, "All Fonts"));
    library.setWorkspace(WorkspaceMode::spaces);
    // The stored selection is still Favorites, but a section counts as selected only while the
    // library workspace is showing.
    EXPECT_FALSE(SidebarRules::sectionSelected(library, "Favorites"));
}

TEST_F(LibrarySidebarRulesTest, WritingSystemToggles) {
    SidebarRules::selectSection(library, "Serif");
    SidebarRules::toggleWritingSystem(library, WritingSystem::greek);
    EXPECT_EQ(library.writing(), WritingSystem::greek);
    // Choosing another writing system replaces the current one, while choosing the same one again
    // clears it. The section stays the same throughout.
    SidebarRules::toggleWritingSystem(library, WritingSystem::cyrillic);
    EXPECT_EQ(library.writing(), WritingSystem::cyrillic);
    SidebarRules::toggleWritingSystem(library, WritingSystem::cyrillic);
    EXPECT_FALSE(library.writing());
    EXPECT_EQ(library.selection(), "Serif");
    EXPECT_FALSE(library.cachedFilteredCatalog());
}

TEST_F(LibrarySidebarRulesTest, IncludeAndExcludeMoveTheTagAndShowEverything) {
    // Starting from the tag's own section shows that including the tag also moves the selection
    // back to All Fonts.
    SidebarRules::selectSection(library, "tag:work");
    SidebarRules::includeTag(library, "work");
    EXPECT_EQ(library.tagQuery().included, std::set<std::string>{"work"});
    EXPECT_TRUE(library.tagQuery().excluded.empty());
    EXPECT_EQ(library.selection(), "All Fonts");
    // A tag is in at most one of the two sets. Excluding it takes it out of the included ones, and
    // including it again does the reverse. A tag in both sets could match nothing.
    SidebarRules::excludeTag(library, "work");
    EXPECT_TRUE(library.tagQuery().included.empty());
    EXPECT_EQ(library.tagQuery().excluded, std::set<std::string>{"work"});
    EXPECT_TRUE(library.tagQuery().matchAll);
    SidebarRules::includeTag(library, "work");
    EXPECT_EQ(library.tagQuery().included, std::set<std::string>{"work"});
    EXPECT_TRUE(library.tagQuery().excluded.empty());
    EXPECT_EQ(library.workspace(), WorkspaceMode::library);
}

TEST_F(LibrarySidebarRulesTest, DeepTagListsItsAncestorsIndented) {
    // One face carries one deep tag. The snapshot adds the parents a and a/b, and the face counts
    // under the topmost parent as well as under the full tag.
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.tags["Alpha-Regular"] = {"a/b/c"}; }));
    const LibrarySidebarSnapshot snapshot(library);
    EXPECT_EQ(snapshot.tags, (std::vector<std::string>{"a", "a/b", "a/b/c"}));
    EXPECT_EQ(SidebarRules::tagIndent("a"), 0);
    // Two levels below the top give an indent of 16.
    EXPECT_EQ(SidebarRules::tagIndent("a/b/c"), 16);
    EXPECT_EQ(SidebarRules::count(snapshot, "tag:a"), 1);
    EXPECT_EQ(SidebarRules::count(snapshot, "tag:a/b/c"), 1);
}

TEST_F(LibrarySidebarRulesTest, LiveFoldersLabel) {
    EXPECT_EQ(SidebarRules::liveFoldersLabel(0), "Live folders (0)");
    EXPECT_EQ(SidebarRules::liveFoldersLabel(3), "Live folders (3)");
}

TEST_F(LibrarySidebarRulesTest, CollectionsListByCodePoint) {
    for (const char* name : {"b", "B", "a"}) ASSERT_TRUE(library.createEmptyCollection(name));
    // Upper-case B comes before lower-case a because its code point is smaller, so the order does
    // not follow the alphabet or the locale.
    EXPECT_EQ(SidebarRules::collectionNames(library), (std::vector<std::string>{"B", "a", "b"}));
    SidebarRules::openCollection(library, "a");
    EXPECT_EQ(library.selection(), "collection:a");
    EXPECT_TRUE(SidebarRules::savedSearchNames(library).empty());
}

TEST_F(LibrarySidebarRulesTest, SavingASearch) {
    library.setSearch("bold");
    EXPECT_FALSE(SidebarRules::savedSearchRefusal(library, "Mine"));
    ASSERT_TRUE(SidebarRules::saveSearch(library, "Mine", "Hello"));
    EXPECT_EQ(library.resultNotice(), "Saved search \u201cMine\u201d with its preview text and filters.");
    EXPECT_EQ(SidebarRules::savedSearchRefusal(library, "Mine"),
              "A saved search with this name already exists.");
    // Names are compared with their case, so this one is still free.
    EXPECT_FALSE(SidebarRules::savedSearchRefusal(library, "mine"));
    EXPECT_EQ(SidebarRules::savedSearchNames(library), std::vector<std::string>{"Mine"});

    // A failed save is told with the reason the save gave.
    library.setLibrarySaveBlocked(true);
    // Cleared so that the message checked below must come from the failed save.
    library.setMessage("");
    EXPECT_FALSE(SidebarRules::saveSearch(library, "Other", "Hello"));
    const std::string prefix = "Could not save this search. ";
    EXPECT_EQ(library.message().rfind(prefix, 0), 0u);
    // A message longer than the prefix proves that a reason follows it, whatever its wording.
    EXPECT_GT(library.message().size(), prefix.size());
}

TEST_F(LibrarySidebarRulesTest, ApplyingASavedSearchSetsItsPreviewText) {
    // These are the shared defaults rather than a suite of the test's own, so the key is first set
    // to a known value.
    Defaults& defaults = Defaults::standard();
    defaults.set("previewText", "Kept");
    library.setRequiredText("xyz");
    library.setRequireCoverage(true);
    // Both searches are saved without a preview text. This one is saved while coverage is
    // required, so applying it puts its required characters into the preview text. The next one is
    // saved with coverage off and leaves the preview text alone.
    ASSERT_TRUE(library.saveCurrentSearch("Coverage", std::nullopt));
    library.setRequireCoverage(false);
    ASSERT_TRUE(library.saveCurrentSearch("Plain", std::nullopt));
    SidebarRules::applySavedSearch(library, defaults, "Plain");
    EXPECT_EQ(defaults.stringValue("previewText", ""), "Kept");
    SidebarRules::applySavedSearch(library, defaults, "Coverage");
    EXPECT_EQ(defaults.stringValue("previewText", ""), "xyz");
}

TEST_F(LibrarySidebarRulesTest, RenamingACollection) {
    ASSERT_TRUE(library.createEmptyCollection("Work"));
    ASSERT_TRUE(library.createEmptyCollection("Play"));
    // Keeping the old name is not a clash with itself, and the rename below then succeeds and
    // gives its usual notice.
    EXPECT_FALSE(SidebarRules::collectionRenameRefusal(library, "Work", "Work"));
    EXPECT_EQ(SidebarRules::collectionRenameRefusal(library, "Work", "Play"),
              "A collection with this name already exists. Choose another name.");
    ASSERT_TRUE(SidebarRules::renameCollection(library, "Work", "Work"));
    EXPECT_EQ(library.resultNotice(), "Collection \u201cWork\u201d renamed to \u201cWork\u201d.");
    ASSERT_TRUE(SidebarRules::renameCollection(library, "Work", "Jobs"));
    EXPECT_EQ(library.resultNotice(), "Collection \u201cWork\u201d renamed to \u201cJobs\u201d.");
    // An unknown collection cannot be renamed. As no message is waiting, the general text is used.
    EXPECT_FALSE(SidebarRules::renameCollection(library, "Missing", "Other"));
    EXPECT_EQ(library.message(), "The collection could not be renamed.");
    // A message the Library set stays.
    library.setMessage("Earlier reason.");
    EXPECT_FALSE(SidebarRules::renameCollection(library, "Missing", "Other"));
    EXPECT_EQ(library.message(), "Earlier reason.");
}

TEST_F(LibrarySidebarRulesTest, DeletingACollection) {
    ASSERT_TRUE(library.createEmptyCollection("Empty"));
    ASSERT_TRUE(library.createEmptyCollection("One"));
    // The first toggle adds the family, so the collection has one entry.
    ASSERT_TRUE(library.toggleCollectionMembership("Alpha", "One"));
    EXPECT_EQ(SidebarRules::deleteCollectionTitle("One"), "Delete collection \u201cOne\u201d?");
    // The count picks the noun: 1 gives family, and 0 below gives families.
    EXPECT_EQ(
        SidebarRules::deleteCollectionText(SidebarRules::collectionEntryCount(library, "One")),
        "Remove this collection and its 1 saved family? The font files and other collections stay in place.");
    EXPECT_EQ(SidebarRules::deleteCollectionText(SidebarRules::collectionEntryCount(library, "Empty")),
              "Remove this collection and its 0 saved families? The font files and other collections stay in "
              "place.");
    // An unknown collection counts as having no entries.
    EXPECT_EQ(SidebarRules::collectionEntryCount(library, "Missing"), 0u);
    // Opened first, so that deleting it has to move the selection away from a section that no
    // longer exists.
    SidebarRules::openCollection(library, "One");
    ASSERT_TRUE(SidebarRules::deleteCollection(library, "One"));
    EXPECT_EQ(library.resultNotice(), "Collection \u201cOne\u201d deleted. Font files were not changed.");
    EXPECT_EQ(library.selection(), "All Fonts");
    // The collection is already gone, so a second attempt fails and says so.
    EXPECT_FALSE(SidebarRules::deleteCollection(library, "One"));
    EXPECT_EQ(library.message(), "The collection could not be deleted.");
}

TEST_F(LibrarySidebarRulesTest, NewCollectionNeedsAName) {
    EXPECT_EQ(SidebarRules::newCollectionRefusal(""), "Please enter a name.");
    // A name made of blanks, line breaks and tabs counts as empty, while blanks around a real name
    // are accepted.
    EXPECT_EQ(SidebarRules::newCollectionRefusal(" \n\t"), "Please enter a name.");
    EXPECT_FALSE(SidebarRules::newCollectionRefusal(" Work "));
}

}  // namespace LibrarySidebarRulesTests
