#include <gtest/gtest.h>

#include "platform/RawName.hpp"

namespace RawNameTests {

using namespace glyphmere;

namespace {

enum class Shade { light, dark, system };

constexpr RawNames<Shade, 3> shadeNames{
    {{Shade::light, "Light"}, {Shade::dark, "Dark"}, {Shade::system, "System"}}};

}  // namespace

TEST(RawName, ReadsOneTableBothWays) {
    static_assert(coversCasesInOrder(shadeNames));
    static_assert(!coversCasesInOrder(RawNames<Shade, 2>{{{Shade::dark, "Dark"}, {Shade::light, "Light"}}}));
    static_assert(!coversCasesInOrder(RawNames<Shade, 2>{{{Shade::light, "Same"}, {Shade::dark, "Same"}}}));
    for (const auto& [value, name] : shadeNames) {
        EXPECT_EQ(rawNameIn(shadeNames, value), name);
        EXPECT_EQ(fromRawNameIn(shadeNames, name), value);
    }
    EXPECT_EQ(fromRawNameIn(shadeNames, "dark"), std::nullopt);
    EXPECT_EQ(fromRawNameIn(shadeNames, ""), std::nullopt);
    EXPECT_EQ(rawNameIn(RawNames<Shade, 1>{{{Shade::light, "Light"}}}, Shade::dark), "");
}

}  // namespace RawNameTests
