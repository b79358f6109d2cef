#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NameNumbers.hpp"

namespace NameNumbersTests {

using namespace glyphmere;

// Names are numbered in the order first seen and keep their number, also past the count the
// table was made for, when it grows and every name moves to a new slot.
TEST(NameNumbers, NumbersFirstSightsInOrderAndKeepsThemAsTheTableGrows) {
    for (const std::size_t expected : {std::size_t(0), std::size_t(3), std::size_t(5000)}) {
        std::vector<std::string> names;
        for (int i = 0; i < 5000; ++i) names.push_back("Face-" + std::to_string(i));
        NameNumbers numbers(expected);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto [number, first] = numbers.number(names[i]);
            ASSERT_TRUE(first) << names[i] << " (made for " << expected << ")";
            ASSERT_EQ(number, i) << names[i] << " (made for " << expected << ")";
        }
        for (std::size_t i = names.size(); i-- > 0;) {
            const auto [number, first] = numbers.number(names[i]);
            ASSERT_FALSE(first) << names[i] << " (made for " << expected << ")";
            ASSERT_EQ(number, i) << names[i] << " (made for " << expected << ")";
        }
        // The empty name is a name like any other.
        EXPECT_EQ(numbers.number("").first, names.size());
        EXPECT_FALSE(numbers.number("").second);
    }
}

}  // namespace NameNumbersTests
