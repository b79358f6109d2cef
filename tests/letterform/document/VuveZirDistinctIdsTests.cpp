/*
 * Runs distinctIds over generated lists of 0 to 300 strings, first with no repeat and then with
 * the last entry overwritten by the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "letterform/document/VuveZirDistinctIds.hpp"

namespace glyphmere {
namespace VuveZirDistinctIdsTests {

namespace {

TEST(VuveZirDistinctIds, FindsARepeatInShortAndLongLists) {
    auto ids = [](int count) {
        std::vector<std::string> made;
        for (int i = 0; i < count; ++i) made.push_back("ID-" + std::to_string(1000 + i));
        return made;
    };
    auto self = [](const std::string& id) -> const std::string& { return id; };
    for (int count : {0, 1, 2, 24, 25, 300}) {
        std::vector<std::string> list = ids(count);
        EXPECT_TRUE(distinctIds(list, self)) << count;
        // An empty list has no front or back to touch, and with one entry both are the same
        // element, so no repeat could be made.
        if (count < 2) continue;
        list.back() = list.front();  // the repeat sits at both ends
        EXPECT_FALSE(distinctIds(list, self)) << count;
    }
}

}  // namespace
}  // namespace VuveZirDistinctIdsTests

}  // namespace glyphmere
