/*
 * Checks a tag filter made of included tags, excluded tags and a flag that asks for all or any of
 * the inclusions. Matching first depends on how one tag covers its descendants, and the exclusions
 * then override the inclusions in both modes. The later tests cover the list of tags with their
 * ancestors and the JSON form, which has to read back to an equal query.
 */
#include <gtest/gtest.h>

#include "library/values/TagQuery.hpp"
#include "platform/Json.hpp"

namespace TagQueryTests {

using namespace glyphmere;

namespace {

TEST(TagQuery, DefaultIsInactiveAndMatchesEverything) {
    const TagQuery query;
    EXPECT_FALSE(query.active());
    EXPECT_TRUE(query.matchAll);
    EXPECT_TRUE(query.matches({}));
    EXPECT_TRUE(query.matches({"Client", "Other"}));
}

TEST(TagQuery, InclusionsExclusionsAndDescendants) {
    TagQuery all{{"Client", "Editorial"}, {"Client/Archived"}, true};
    TagQuery any = all;
    // Same inclusions and exclusions, so the two queries differ only in the flag.
    any.matchAll = false;
    struct Case {
        std::set<std::string> tags;
        bool all, any;
    };
    const Case cases[] = {
        {{"Client/Current", "Editorial"}, true, true},
        {{"Client/Archived", "Editorial"}, false, false},
        {{"Client/Archived/2019", "Editorial"}, false, false},
        {{"Editorial"}, false, true},
        {{"Client/Archived"}, false, false},
        {{"Clients", "Editorial"}, false, true},
        {{}, false, false},
    };
    // "Client/Archived" with "Editorial" satisfies both inclusions, yet fails in both modes
    // because the exclusion wins. "Editorial" alone meets one inclusion of two, enough for any but
    // not for all. "Clients" is no descendant of "Client".
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tags));
        EXPECT_EQ(all.matches(c.tags), c.all);
        EXPECT_EQ(any.matches(c.tags), c.any);
    }

    const TagQuery child{{"Client/Brand"}, {}, true};
    // Matching runs downwards only: a tag covers its descendants, never its parent.
    EXPECT_FALSE(child.matches({"Client"}));
    EXPECT_TRUE(child.matches({"Client/Brand/Logo"}));
    const TagQuery parent{{"Client"}, {}, true};
    EXPECT_FALSE(parent.matches({"Clientele"}));
    // Case counts here, unlike in the "#client" tokens of the search text.
    EXPECT_FALSE(parent.matches({"client"}));
    const TagQuery exclusionsOnly{{}, {"Old"}, true};
    EXPECT_TRUE(exclusionsOnly.active());
    // With no inclusions there is nothing to require, so a font without tags passes.
    EXPECT_TRUE(exclusionsOnly.matches({}));
    EXPECT_FALSE(exclusionsOnly.matches({"Old/Archive"}));
}

TEST(TagQuery, CanonicalEquivalence) {
    const TagQuery query{{"Caf\u00E9"}, {}, true};
    // The composed and the combining spelling of é count as the same text, also when a descendant
    // part follows.
    EXPECT_TRUE(query.matches({"Cafe\u0301/Menu"}));
    EXPECT_TRUE(TagQuery::contains("Cafe\u0301", {"Caf\u00E9"}));
}

TEST(TagQuery, Hierarchy) {
    // Ancestors that no font carries as a tag are added, so a tree can be built from the result.
    EXPECT_EQ(TagQuery::hierarchy({"Client/Brand"}), (std::vector<std::string>{"Client", "Client/Brand"}));
    EXPECT_TRUE(TagQuery::hierarchy({}).empty());
    // Numbers inside names sort by value, so 2 comes before 10.
    EXPECT_EQ(TagQuery::hierarchy({"Tag 10", "Tag 2"}), (std::vector<std::string>{"Tag 2", "Tag 10"}));
    // Empty parts make no ancestors of their own, but the full tag keeps its spelling, doubled and
    // trailing slashes included.
    EXPECT_EQ(TagQuery::hierarchy({"A//B/"}), (std::vector<std::string>{"A", "A//B/"}));
    EXPECT_EQ(TagQuery::hierarchy({"a/b/c", "Z"}), (std::vector<std::string>{"a", "a/b", "a/b/c", "Z"}));
}

TEST(TagQuery, JsonCoding) {
    const TagQuery query{{"A", "B/C"}, {"D"}, false};
    const Json json = query;
    EXPECT_EQ(json.size(), 3u);
    EXPECT_EQ(json.get<TagQuery>(), query);
    // Repeated names collapse into the set and an unknown key is ignored.
    EXPECT_EQ(
        Json::parse(R"({"included":["A","A"],"excluded":[],"matchAll":true,"other":1})").get<TagQuery>(),
        (TagQuery{{"A"}, {}, true}));
    // In turn: a missing flag, a number in place of a boolean, a string in place of an array, and
    // an array at the top level. Each throws instead of falling back to a default.
    for (const char* text :
         {R"({"included":[],"excluded":[]})", R"({"included":[],"excluded":[],"matchAll":1})",
          R"({"included":"A","excluded":[],"matchAll":true})", R"([])"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Json::parse(text).get<TagQuery>(), Error);
    }
}

}  // namespace

}  // namespace TagQueryTests
