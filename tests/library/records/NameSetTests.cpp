/*
 * Checks the sorted name containers, with std::set and std::map as the reference. Tables of cases
 * feed the builders names and entries in different orders, and two seeded random runs apply each
 * change to a container and to its standard twin, comparing return values as well as contents.
 * Copies taken during those runs are kept beside the value expected of them, so a change that
 * leaked through shared storage shows as a mismatch. The last test carries the same rules through
 * SavedLibrary, read both from bytes and from a Json tree.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/ChunkedNameSet.hpp"
#include "library/records/NameSet.hpp"
#include "library/records/NameSetMap.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/Json.hpp"

namespace NameSetTests {

using namespace glyphmere;

namespace {

// Keeps the iteration order and any repeats, which toSet() would hide by sorting and merging; the
// order checks depend on that.
template <class Names>
std::vector<std::string> listed(const Names& names) {
    // The range constructor builds an owned std::string from each element, so the result does not
    // depend on the container living on.
    return {names.begin(), names.end()};
}

// Reads the map through its iterators, so the tests check iteration separately from toMap().
std::map<std::string, std::set<std::string>> asMap(const NameSetMap& map) {
    std::map<std::string, std::set<std::string>> entries;
    for (const auto& [name, members] : map) entries[std::string(name)] = members.toSet();
    return entries;
}

}  // namespace

TEST(NameSet, BuildsAscendingDistinctNamesFromAnyOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> added;
        std::vector<std::string> expected;
    };
    // The length is passed because the constructor from a plain literal would stop at the NUL and
    // give "a".
    const std::string nul("a\0b", 3);
    // Bytes compare as unsigned values: 'B' is 0x42, 'a' 0x61, 'b' 0x62 and the first byte of the
    // accented letter 0xc3, so that name comes last. A signed comparison would put it first.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"one", {"Inter"}, {"Inter"}},
        {"in order", {"A", "B", "C"}, {"A", "B", "C"}},
        {"backwards", {"C", "B", "A"}, {"A", "B", "C"}},
        {"repeat after repeat", {"A", "A", "A"}, {"A"}},
        {"repeat apart", {"B", "A", "B", "C", "A"}, {"A", "B", "C"}},
        {"empty name", {"x", "", "x"}, {"", "x"}},
        {"prefixes", {"Interface", "Inter", "Int"}, {"Int", "Inter", "Interface"}},
        {"byte order, not letters", {"b", "B", "\xc3\xa9", "a"}, {"B", "a", "b", "\xc3\xa9"}},
        {"a NUL inside", {nul, "a"}, {"a", nul}},
    };
    for (const Case& c : cases) {
        NameSet::Builder builder;
        for (const std::string& name : c.added) builder.add(name);
        const NameSet built = builder.finish();
        EXPECT_EQ(listed(built), c.expected) << c.what;
        EXPECT_EQ(built.size(), c.expected.size()) << c.what;
        const std::set<std::string> asSet(c.added.begin(), c.added.end());
        // The same names arrive by a second route, already sorted and distinct, and must give an
        // equal set.
        EXPECT_TRUE(built == NameSet(asSet)) << c.what;
        EXPECT_EQ(built.toSet(), asSet) << c.what;
        for (const std::string& name : c.added) EXPECT_TRUE(built.contains(name)) << c.what << ": " << name;
        // A miss is asked of the empty set too, where the lookup has nothing to compare with.
        EXPECT_FALSE(built.contains("absent")) << c.what;
    }
}

TEST(NameSet, InsertAndEraseKeepTheOrderAndTheNamesAfterThePlace) {
    NameSet names{"Beta", "Delta"};
    EXPECT_TRUE(names.insert("Alpha"));    // first
    EXPECT_TRUE(names.insert("Gamma"));    // last
    EXPECT_TRUE(names.insert("Charlie"));  // between
    EXPECT_FALSE(names.insert("Beta"));
    EXPECT_EQ(listed(names), (std::vector<std::string>{"Alpha", "Beta", "Charlie", "Delta", "Gamma"}));
    // As with std::set, erase returns the number of names removed: 1 when present, 0 the second
    // time.
    EXPECT_EQ(names.erase("Beta"), 1u);
    EXPECT_EQ(names.erase("Beta"), 0u);
    EXPECT_EQ(names.erase("Gamma"), 1u);
    EXPECT_EQ(names.erase("Alpha"), 1u);
    EXPECT_EQ(listed(names), (std::vector<std::string>{"Charlie", "Delta"}));
    EXPECT_TRUE(names == (std::set<std::string>{"Charlie", "Delta"}));
    EXPECT_FALSE(names == (std::set<std::string>{"Charlie"}));
    names.clear();
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(names == NameSet());
}

// Random changes to the set and to the map, each compared with std::set / std::map after
// every step; copies taken along the way (sharing their names until one side changes, some
// changed themselves) keep their own names.
TEST(NameSet, RandomChangesMatchTheStandardContainers) {
    // A fixed seed makes a failing step come up again on the next run of the same build.
    std::mt19937 random(102);
    // One to three copies of a letter from a to d, then a letter from a to c: two copies of b and
    // then a give "bba". That is 3 * 4 * 3 = 36 possible names, so 4000 steps often hit names
    // already present, and many names are prefixes of others.
    auto name = [&] {
        return std::string(1 + random() % 3, char('a' + random() % 4)) + char('a' + random() % 3);
    };
    NameSet names;
    std::set<std::string> expectedNames;
    NameSetMap map;
    std::map<std::string, std::set<std::string>> expectedMap;
    std::vector<std::pair<NameSet, std::set<std::string>>> copies;
    std::vector<std::pair<NameSetMap, std::map<std::string, std::set<std::string>>>> mapCopies;
    for (int step = 0; step < 4000; ++step) {
        const std::string a = name();
        const std::string b = name();
        switch (random() % 9) {
            case 0:
                EXPECT_EQ(names.insert(a), expectedNames.insert(a).second);
                break;
            case 1:
                EXPECT_EQ(names.erase(a), expectedNames.erase(a));
                break;
            case 2:
                // operator[] creates the entry when a is missing, so insertMember is expected to
                // create it as well.
                EXPECT_EQ(map.insertMember(a, b), expectedMap[a].insert(b).second);
                break;
            case 3: {
                // Uses find because operator[] would add an entry, while eraseMember on a missing
                // name must add none. An entry that loses its last member stays, with an empty
                // set.
                auto found = expectedMap.find(a);
                const bool had = found != expectedMap.end() && found->second.erase(b) == 1;
                EXPECT_EQ(map.eraseMember(a, b), had);
                break;
            }
            case 4:
                EXPECT_EQ(map.erase(a), expectedMap.erase(a));
                break;
            case 5:
                map.set(a, NameSet(expectedNames));
                expectedMap[a] = expectedNames;
                break;
            case 6:
                // An entry with no members is still an entry, unlike the result of erase above.
                map.set(a, NameSet{});
                expectedMap[a] = {};
                break;
            case 7:
                // At most four copies of each kind are kept, the oldest dropped first. Both lists
                // grow and shrink together here, so the test for empty copies in the next case
                // also covers mapCopies.
                if (copies.size() == 4) copies.erase(copies.begin());
                if (mapCopies.size() == 4) mapCopies.erase(mapCopies.begin());
                copies.emplace_back(names, expectedNames);
                mapCopies.emplace_back(map, expectedMap);
                break;
            case 8:
                if (!copies.empty()) {
                    auto& [copy, expected] = copies[random() % copies.size()];
                    // An empty copy takes the insert branch whatever the draw, since the other
                    // branch dereferences begin().
                    if (random() % 2 || copy.empty()) {
                        EXPECT_EQ(copy.insert(a), expected.insert(a).second);
                    } else {
                        // Takes its own string before erasing, because the element belongs to the
                        // set about to change and the name is needed again for expected.
                        const std::string first(*copy.begin());
                        EXPECT_EQ(copy.erase(first), expected.erase(first));
                    }
                    auto& [mapCopy, expectedCopy] = mapCopies[random() % mapCopies.size()];
                    EXPECT_EQ(mapCopy.insertMember(a, b), expectedCopy[a].insert(b).second);
                }
                break;
        }
        // Comparing the copies after each step names the step at which a change reached a set it
        // should not have touched.
        for (const auto& [copy, expected] : copies) ASSERT_EQ(copy.toSet(), expected) << "step " << step;
        for (const auto& [copy, expected] : mapCopies) ASSERT_EQ(asMap(copy), expected) << "step " << step;
        ASSERT_EQ(names.toSet(), expectedNames) << "step " << step;
        ASSERT_EQ(asMap(map), expectedMap) << "step " << step;
        // asMap would merge a name that the iteration gave twice, so the size is compared on its
        // own.
        ASSERT_EQ(map.size(), expectedMap.size()) << "step " << step;
        // The other side is built afresh, so equality must not depend on the changes that led to
        // the contents.
        ASSERT_TRUE(map == NameSetMap(expectedMap)) << "step " << step;
        ASSERT_EQ(map.contains(a), expectedMap.contains(a)) << "step " << step;
    }
}

// Over enough names to split pieces and empty them again: the pieced set answers as std::set
// does, a copy stays as it was taken, and a change after a copy copies only its own piece.
TEST(ChunkedNameSet, RandomChangesMatchTheStandardSetAndACopySharesTheUntouchedPieces) {
    std::mt19937 random(7);
    ChunkedNameSet names;
    std::set<std::string> expected;
    std::vector<std::pair<ChunkedNameSet, std::set<std::string>>> copies;
    std::size_t mostPieces = 0;
    // The draw from 0 to 3 is below 3 in about three steps of four until step 24999, and below 1
    // in about one of four afterwards, so the set grows large and then shrinks.
    for (int step = 0; step < 40000; ++step) {
        const std::string name = "Family " + std::to_string(random() % 20000);
        // Mostly adding at first, mostly removing later.
        if (random() % 4 < (step < 25000 ? 3u : 1u))
            ASSERT_EQ(names.insert(name), expected.insert(name).second) << name;
        else
            ASSERT_EQ(names.erase(name), expected.erase(name)) << name;
        // The running maximum is kept because the removals later in the run can lower the number
        // of pieces again.
        mostPieces = std::max(mostPieces, names.pieces().size());
        // Copies are taken at steps 0, 5000 and so on to 35000, eight in all, from both the
        // growing and the shrinking part.
        if (step % 5000 == 0) copies.emplace_back(names, expected);
    }
    // Shows that the run did split pieces; with a single piece the comparisons would say nothing
    // about splitting.
    EXPECT_GT(mostPieces, 2u);
    EXPECT_EQ(names.size(), expected.size());
    EXPECT_EQ(names.toSet(), expected);
    EXPECT_TRUE(names == ChunkedNameSet(expected)) << "equal whatever the pieces";
    // Samples 21 names, from 0 to 19940, whether present or not.
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(names.contains("Family " + std::to_string(i)),
                  expected.contains("Family " + std::to_string(i)));
    for (const auto& [copy, was] : copies) EXPECT_EQ(copy.toSet(), was);

    const ChunkedNameSet copy = names;
    // With one piece the count of shared pieces below would be expected to be zero and prove
    // nothing.
    ASSERT_GT(copy.pieces().size(), 1u);
    // Needs "Family 0" to be absent at this point, which depends on the seed and the number of
    // steps. The name sorts before all the other names used here, so it belongs in the first
    // piece.
    ASSERT_TRUE(names.insert("Family 0"));
    std::size_t shared = 0;
    // Equal addresses of the first name mean that both sets use the same storage. Pieces are
    // matched by position, so if the insert split the first piece, the later ones would shift and
    // the count would drop.
    for (std::size_t i = 0; i < copy.pieces().size(); ++i)
        shared += copy.pieces()[i].view()[0].data() == names.pieces()[i].view()[0].data();
    EXPECT_EQ(shared, copy.pieces().size() - 1);
    EXPECT_FALSE(copy.contains("Family 0"));

    // expected never received "Family 0", so that name alone is left, and the emptied pieces must
    // be gone.
    for (const std::string& name : expected) names.erase(name);
    EXPECT_EQ(names.toSet(), std::set<std::string>{"Family 0"});
    EXPECT_EQ(names.pieces().size(), 1u);
}

// Names read one by one: in order (repeats included, also across a piece's end) they go
// straight into pieces; once one comes out of order, all are gathered and sorted.
TEST(ChunkedNameSet, BuiltNameByNameInAnyOrder) {
    const std::size_t piece = ChunkedNameSet::pieceLimit / 2;
    std::vector<std::string> names;
    // Counting from 100000 keeps the numbers at six digits, so byte order agrees with counting
    // order; without that, "Family 10" would sort before "Family 9".
    for (std::size_t i = 0; i < 3 * piece + 7; ++i) names.push_back("Family " + std::to_string(100000 + i));
    std::vector<std::string> repeated;
    for (std::size_t i = 0; i < names.size(); ++i) {
        repeated.push_back(names[i]);
        // Repeats the name at index piece - 1, the last of a run of that length, and those at 3,
        // 1003, 2003 and so on.
        if (i == piece - 1 || i % 1000 == 3) repeated.push_back(names[i]);
    }
    std::vector<std::string> late = repeated;
    // Starts at index 2 * piece + 1 and wraps round, so the builder sees a long ascending run
    // before the smaller names arrive. Names taken in before that point must not be lost or
    // doubled.
    std::rotate(late.begin(), late.begin() + long(2 * piece + 1), late.end());
    for (const auto* input : {&names, &repeated, &late}) {
        ChunkedNameSet::Builder builder;
        for (const std::string& name : *input) builder.add(name);
        const ChunkedNameSet built = builder.finish();
        EXPECT_EQ(listed(built), names);
        EXPECT_EQ(built.size(), names.size());
        // Three runs of pieceLimit / 2 names leave seven over, which need a fourth piece.
        EXPECT_GE(built.pieces().size(), 4u);
        // Looks up the name just past the first run of piece names, and one that sorts before the
        // first name of all.
        EXPECT_TRUE(built.contains(names[piece]) && !built.contains("Family 0"));
    }
}

TEST(NameSetMap, BuildsFromAnyOrderAndTheLastOfARepeatedNameWins) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, NameSet>> added;
        std::map<std::string, std::set<std::string>> expected;
    };
    // A repeated name replaces the earlier members and does not merge with them: A with x and then
    // A with y gives y alone, whether or not the two are neighbours.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"in order",
         {{"A", {"x"}}, {"B", {}}, {"C", {"y", "z"}}},
         {{"A", {"x"}}, {"B", {}}, {"C", {"y", "z"}}}},
        {"backwards", {{"C", {"z"}}, {"B", {"y"}}, {"A", {"x"}}}, {{"A", {"x"}}, {"B", {"y"}}, {"C", {"z"}}}},
        {"repeated in a row", {{"A", {"x"}}, {"A", {"y"}}}, {{"A", {"y"}}}},
        {"repeated apart", {{"B", {"x"}}, {"A", {}}, {"B", {"y"}}}, {{"A", {}}, {"B", {"y"}}}},
    };
    for (const Case& c : cases) {
        NameSetMap::Builder builder;
        for (const auto& [name, members] : c.added) builder.add(name, members);
        const NameSetMap built = builder.finish();
        EXPECT_EQ(asMap(built), c.expected) << c.what;
        EXPECT_EQ(built.toMap(), c.expected) << c.what;
        EXPECT_TRUE(built == NameSetMap(c.expected)) << c.what;
        for (const auto& [name, members] : c.expected) {
            // An assertion that stops the test, because the next line dereferences the result.
            ASSERT_TRUE(built.find(name)) << c.what << ": " << name;
            EXPECT_EQ(built.find(name)->toSet(), members) << c.what << ": " << name;
        }
        EXPECT_FALSE(built.find("absent")) << c.what;
    }
}

TEST(NameSetMap, EntriesStayApartWhenOneChanges) {
    NameSetMap map{{"Brand", {"Inter", "Lato"}}, {"Print", {"Garamond"}}, {"Web", {}}};
    map.set("Brand", {"Roboto"});
    EXPECT_TRUE(map.insertMember("Web", "Inter"));
    EXPECT_FALSE(map.insertMember("Web", "Inter"));
    EXPECT_TRUE(map.insertMember("New", "Lato"));
    // Erasing a member that is not there returns false, and the expected map below has no
    // "Missing" entry, so the attempt must not create one.
    EXPECT_FALSE(map.eraseMember("Print", "Inter"));
    EXPECT_FALSE(map.eraseMember("Missing", "Inter"));
    // Removes the last member of "Print"; the entry itself must stay.
    EXPECT_TRUE(map.eraseMember("Print", "Garamond"));
    const std::map<std::string, std::set<std::string>> expected = {
        {"Brand", {"Roboto"}}, {"New", {"Lato"}}, {"Print", {}}, {"Web", {"Inter"}}};
    EXPECT_EQ(asMap(map), expected);
    EXPECT_EQ(map.erase("Brand"), 1u);
    EXPECT_EQ(map.erase("Brand"), 0u);
    EXPECT_EQ(map.names(), (NameSet{"New", "Print", "Web"}));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map == NameSetMap());
}

// The records read from a file hold the names sorted and distinct whatever order the file
// lists them in, and are written back in that order.
TEST(NameSet, RecordsReadFromAnyOrderAreWrittenSorted) {
    // Favorites repeat "Lato" and collections repeat the key "Web". The second "Web" replaces the
    // first, so Roboto and Inter are dropped and Lato remains.
    const std::string bytes = R"({"favorites":["Lato","Inter","Lato"],"overrides":{},"folders":[],)"
                              R"("collections":{"Web":["Roboto","Inter"],"Brand":[],"Web":["Lato"]},)"
                              R"("lastImportNames":["B-Bold","A-Regular"]})";
    // The two ways of reading must agree, also on repeated keys, or the same file would give
    // different records depending on the route.
    const SavedLibrary streamed = SavedLibrary::decoded(bytes, "library");
    const SavedLibrary fromTree = Json::parse(bytes).get<SavedLibrary>();
    for (const SavedLibrary* read : {&streamed, &fromTree}) {
        EXPECT_EQ(listed(read->favorites), (std::vector<std::string>{"Inter", "Lato"}));
        EXPECT_EQ(asMap(read->collections),
                  (std::map<std::string, std::set<std::string>>{{"Brand", {}}, {"Web", {"Lato"}}}));
        ASSERT_TRUE(read->lastImportNames);
        EXPECT_EQ(listed(*read->lastImportNames), (std::vector<std::string>{"A-Regular", "B-Bold"}));
        // The arrays are compared element by element, so this checks the written order as well as
        // the contents.
        const Json written = *read;
        EXPECT_EQ(written.at("favorites"), Json::parse(R"(["Inter","Lato"])"));
        EXPECT_EQ(written.at("collections"), Json::parse(R"({"Brand":[],"Web":["Lato"]})"));
        EXPECT_EQ(written.at("lastImportNames"), Json::parse(R"(["A-Regular","B-Bold"])"));
        EXPECT_EQ(written.get<SavedLibrary>(), *read);
    }
}

}  // namespace NameSetTests
