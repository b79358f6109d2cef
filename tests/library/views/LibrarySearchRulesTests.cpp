/*
 * Checks the text rules of a search field in which a tag is written "#Name", or "#!Name" to
 * exclude it, with quotes around a name that contains a space. A typed "#" sets the panel's mode,
 * the text after it narrows the suggested tags, choosing one replaces that text with a finished
 * token, and the parsed query supplies the raw tokens from which chips are labelled and removed.
 * The tag filter works beside this on a TagQuery with included and excluded sets. The calls tested
 * take values and return new ones, so no fixture or order between tests is needed.
 */
#include <gtest/gtest.h>

#include "library/browse/FontSearchQuery.hpp"
#include "library/views/LibrarySearchRules.hpp"

namespace LibrarySearchRulesTests {

using namespace glyphmere;

TEST(LibrarySearchRules, InsertingATokenReplacesOnlyThePartlyTypedTag) {
    // The last piece goes only when the chosen name starts with it, ignoring case: "#dis" makes
    // way for Display, while "#serif" stays. The mark is replaced along with it, so "#!" becomes
    // "#" when a plain tag is inserted. Leading blanks are dropped, and the result ends in exactly
    // one space, so further typing starts a new word.
    const struct {
        const char* search;
        const char* name;
        bool exclude;
        const char* expected;
    } cases[] = {
        {"", "Display", false, "#Display "},
        {"serif #dis", "Display", false, "serif #Display "},  // the fragment is replaced
        {"serif #DIS", "Display", false, "serif #Display "},  // ignoring case
        {"#dis", "Display", true, "#!Display "},
        {"serif #", "Display", false, "serif #Display "},
        {"serif #!", "Display", true, "serif #!Display "},
        {"serif #!", "Display", false, "serif #Display "},
        {"serif ", "Display", false, "serif #Display "},  // ends in a space: nothing removed
        {"#dis ", "Display", false, "#dis #Display "},
        {"#Display   ", "Display", false, "#Display "},    // already there: one trailing space
        {"#Display", "Display", false, "#Display "},       // the typed token is the inserted one
        {"#serif", "Display", false, "#serif #Display "},  // typed text is never dropped
        {"bold #xyz", "glyphmere/bold", false, "bold #xyz #glyphmere/bold "},
        {"#glyphmere/b", "glyphmere/bold", false, "#glyphmere/bold "},
        {"#\"Client", "Client Work", false, "#\"Client Work\" "},  // a name with a space is quoted
        {"  \tserif", "Display", false, "serif #Display "},
        {"word#dis", "Display", false, "word#dis #Display "},  // a "#" inside a word is no token
        {"#Display #Display", "Display", false, "#Display "},  // the last copy is the fragment
    };
    for (const auto& each : cases) {
        EXPECT_EQ(LibrarySearchRules::insertingToken(each.search, each.name, each.exclude), each.expected)
            << "\"" << each.search << "\" + " << each.name;
    }
}

TEST(LibrarySearchRules, TheFragmentAndTheSuggestedTags) {
    // The mark and an opening quote are stripped, even while the closing quote is still missing.
    // Text without any "#" comes back whole.
    const struct {
        const char* search;
        const char* fragment;
    } fragments[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"#client", "client"},
        {"#!\"Client Wo", "Client Wo"},
        {"serif #brand #", "brand"},  // a lone trailing "#" gives no piece: the one before it counts
        {"#", ""},
        {"#!", ""},
        {"##", ""},
    };
    for (const auto& each : fragments)
        EXPECT_EQ(LibrarySearchRules::fragment(each.search), each.fragment) << each.search;

    const std::vector<std::string> tags{"Brand", "Brand/Logo", "Client Work", "Display"};
    // The fragment may match anywhere in a tag, ignoring case, so "#LOGO" finds "Brand/Logo".
    // Plain words do not filter, although fragment returns them: without a "#" the whole list is
    // offered.
    const struct {
        const char* search;
        std::vector<std::string> expected;
    } suggestions[] = {
        {"", tags},
        {"brand", tags},  // no "#": every tag
        {"#", tags},
        {"#bra", {"Brand", "Brand/Logo"}},
        {"#LOGO", {"Brand/Logo"}},
        {"#brand #", {"Brand", "Brand/Logo"}},
        {"#nothing", {}},
        {"#!\"client w", {"Client Work"}},
    };
    for (const auto& each : suggestions)
        EXPECT_EQ(LibrarySearchRules::tagSuggestions(tags, each.search), each.expected) << each.search;

    // "Brand" is on no face; it is added as the parent of "Brand/Logo". "Display" is on two faces
    // and is listed once.
    EXPECT_EQ(
        LibrarySearchRules::storedTags({{"A-Regular", {"Brand/Logo", "Display"}}, {"B-Bold", {"Display"}}}),
        (std::vector<std::string>{"Brand", "Brand/Logo", "Display"}));
    EXPECT_TRUE(LibrarySearchRules::storedTags({}).empty());
}

TEST(LibrarySearchRules, TypingAHashOpensThePanelInItsMode) {
    const struct {
        const char* search;
        // False opens the panel for including, true for excluding, and an empty value leaves it
        // alone. Only a mark at the very end counts: one more letter or space, and nothing opens.
        std::optional<bool> mode;
    } cases[] = {
        {"", std::nullopt}, {"serif", std::nullopt}, {"serif #", false},      {"#!", true},
        {"#", false},       {"#!x", std::nullopt},   {"a #! ", std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(LibrarySearchRules::typedTokenMode(each.search), each.mode) << each.search;
}

TEST(LibrarySearchRules, ChipsAreTheTokensAndRemoveEveryOccurrence) {
    const std::string search = "serif #Display #!\"Client Work\" #Display";
    const FontSearchQuery query(search);
    ASSERT_EQ(query.tokens.size(), 2u);  // one chip per distinct token
    EXPECT_EQ(LibrarySearchRules::chipLabel(query.tokens[0].raw, query.tokens[0].excluded),
              "Remove search filter #Display");
    EXPECT_EQ(LibrarySearchRules::chipLabel(query.tokens[1].raw, query.tokens[1].excluded),
              "Remove excluded search filter #!\"Client Work\"");
    // The spaces around a removed token stay, which leaves two after "serif", but the end of the
    // text is trimmed.
    EXPECT_EQ(FontSearchQuery::removing(query.tokens[0].raw, search), "serif  #!\"Client Work\"");
    EXPECT_EQ(FontSearchQuery::removing(query.tokens[1].raw, search), "serif #Display  #Display");
    EXPECT_TRUE(FontSearchQuery("no tokens here").tokens.empty());
}

TEST(TagFilterRules, RowsChoicesAndClear) {
    const std::vector<std::string> stored{"Brand", "Brand/Logo", "Display"};
    TagQuery query;
    EXPECT_EQ(TagFilterRules::rows(stored, query), stored);
    EXPECT_TRUE(TagFilterRules::rows({}, query).empty());

    // Include, then exclude moves it; "Any" removes it from both; matchAll is untouched.
    query.matchAll = false;
    // The last argument is the choice: 1 includes, -1 excludes and 0 means any. choice() reads the
    // same numbers back.
    query = TagFilterRules::choosing(query, "Brand", 1);
    EXPECT_EQ(query.included, std::set<std::string>{"Brand"});
    EXPECT_EQ(TagFilterRules::choice(query, "Brand"), 1);
    query = TagFilterRules::choosing(query, "Brand", -1);
    EXPECT_TRUE(query.included.empty());
    EXPECT_EQ(query.excluded, std::set<std::string>{"Brand"});
    EXPECT_EQ(TagFilterRules::choice(query, "Brand"), -1);
    EXPECT_EQ(TagFilterRules::choice(query, "Display"), 0);
    query = TagFilterRules::choosing(query, "Brand", 0);
    // matchAll is still false here, so it does not by itself make a query active.
    EXPECT_FALSE(query.active());
    EXPECT_FALSE(query.matchAll);

    // A filter on a tag no longer stored keeps a row, after the stored ones.
    query = TagFilterRules::choosing(query, "Old/Gone", -1);
    query = TagFilterRules::choosing(query, "Archive", 1);
    query = TagFilterRules::choosing(query, "Display", 1);
    // Display is both stored and filtered on, yet it gets one row, in its stored place.
    EXPECT_EQ(TagFilterRules::rows(stored, query),
              (std::vector<std::string>{"Brand", "Brand/Logo", "Display", "Archive", "Old/Gone"}));

    const TagQuery clear = TagFilterRules::cleared();
    EXPECT_FALSE(clear.active());
    // Clearing also puts matchAll back to true, which setting each tag to "Any" does not do.
    EXPECT_TRUE(clear.matchAll);
}

}  // namespace LibrarySearchRulesTests
