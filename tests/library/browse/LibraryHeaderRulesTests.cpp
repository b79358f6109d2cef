/*
 * Covers the pure text and layout rules behind a library header: how a selection string becomes a
 * title or a collection name, how counts and labels are worded, and what the tools menu holds. A
 * selection is a plain string whose "tag:" or "collection:" prefix tells its kind, and the same
 * string is given to both title functions. The menu test walks the item list once and collects
 * titles, actions and tab names, so their order is checked along with their content.
 */
#include <gtest/gtest.h>

#include "library/browse/LibraryHeaderRules.hpp"

namespace LibraryHeaderRulesTests {

using namespace glyphmere;
namespace HeaderRules = LibraryHeaderRules;

TEST(LibraryHeaderRules, TitlesForSectionsTagsAndCollections) {
    struct Case {
        std::string selection;
        std::optional<std::string> collection;
        std::string plain;
    };
    // An empty optional means the selection is no collection, while "collection:" alone is a
    // collection with an empty name. The prefix is case-sensitive, so "Collection:Logos" is an
    // ordinary title. plainTitle strips only "tag:" and leaves the collection prefix in place.
    const std::vector<Case> cases = {
        {"All Fonts", std::nullopt, "All Fonts"},
        {"tag:Sans/Humanist", std::nullopt, "Sans/Humanist"},
        // Every "tag:" goes, wherever it stands.
        {"tag:a/tag:b", std::nullopt, "a/b"},
        {"collection:Logos", "Logos", "collection:Logos"},
        {"collection:", "", "collection:"},
        {"Collection:Logos", std::nullopt, "Collection:Logos"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderRules::collectionName(c.selection), c.collection) << c.selection;
        EXPECT_EQ(HeaderRules::plainTitle(c.selection), c.plain) << c.selection;
    }
}

TEST(LibraryHeaderRules, CollectionCountAndLabels) {
    const std::map<std::string, std::set<std::string>> collections = {
        {"Logos", {"Inter"}}, {"Text", {"A", "B"}}, {"Empty", {}}};
    // Only a count of one takes the singular; zero reads "0 families".
    EXPECT_EQ(HeaderRules::collectionCount(collections, "Logos"), "1 family");
    EXPECT_EQ(HeaderRules::collectionCount(collections, "Text"), "2 families");
    EXPECT_EQ(HeaderRules::collectionCount(collections, "Empty"), "0 families");
    // A name missing from the map counts as empty instead of failing.
    EXPECT_EQ(HeaderRules::collectionCount(collections, "Ghost"), "0 families");
    EXPECT_EQ(HeaderRules::collectionActionsLabel("Logos"), "Actions for collection Logos");
    EXPECT_EQ(HeaderRules::leadingMargin(false), 20);
    EXPECT_EQ(HeaderRules::leadingMargin(true), 80);
    EXPECT_EQ(HeaderRules::filterSymbol(true), "line.3.horizontal.decrease.circle.fill");
    EXPECT_EQ(HeaderRules::filterSymbol(false), "line.3.horizontal.decrease.circle");
    EXPECT_EQ(HeaderRules::popoverValue(true), "Open");
    EXPECT_EQ(HeaderRules::popoverValue(false), "Closed");
    // The backups folder is a sibling of the library file, so the file name is replaced and not
    // extended.
    EXPECT_EQ(HeaderRules::backupsFolder("/data/Quillnest/library.json"),
              std::filesystem::path("/data/Quillnest/Backups"));
}

TEST(LibraryHeaderRules, ToolsMenuHoldsThreeSubmenusInOrder) {
    EXPECT_EQ(HeaderRules::toolSubmenus(),
              (std::vector<std::string>{"Organization", "Font files", "Backup & migration"}));
    std::vector<std::string> titles;
    std::set<std::string> actions;
    std::vector<std::string> tabs;
    for (const auto& item : HeaderRules::toolItems()) {
        titles.push_back(item.title);
        // insert() reports false in second when the action is already in the set, which catches
        // two items sharing one action.
        EXPECT_TRUE(actions.insert(item.action).second) << "one action per item: " << item.action;
        // For an item that opens a tool, the argument is the name of the tab to show; items with
        // other targets are left out of this list.
        if (item.target == HeaderRules::ToolTarget::tool) tabs.push_back(item.argument);
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{
                  "Tags\u2026", "Families\u2026", "Metadata table", "Save current search\u2026",
                  "Replace selection with visible", "Duplicates\u2026", "Font Health\u2026",
                  "Google Fonts\u2026", "Activation\u2026", "Folders\u2026", "Export library backup\u2026",
                  "Import library backup\u2026", "Migrate Quillnest data to Glyphmere\u2026",
                  "Import earlier preferences\u2026", "Show automatic backups"}));
    // Tab names carry no ellipsis, unlike the titles: "Tags…" opens "Tags". "Metadata table" is
    // missing here because its target is not a tool.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Tags", "Families", "Duplicates", "Font Health", "Google Fonts",
                                              "Activation", "Folders"}));
}

}  // namespace LibraryHeaderRulesTests
