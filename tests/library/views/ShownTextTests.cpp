#include <gtest/gtest.h>

#include <string>

#include "library/views/ShownText.hpp"

namespace glyphmere {
namespace ShownTextTests {

namespace {

// A label shows a name up to its first NUL: each NUL is shown as the symbol for null instead.
TEST(ShownText, NulsShowAsTheSymbolForNull) {
    struct Case {
        std::string name, shown;
    };
    const Case cases[] = {
        {"Inter", "Inter"},
        {std::string("Bad\0Name", 8), "Bad\u2400Name"},
        {std::string("\0\0", 2), "\u2400\u2400"},
        {"Caf\u00e9", "Caf\u00e9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shownText(c.name), c.shown);
}

}  // namespace
}  // namespace ShownTextTests

}  // namespace glyphmere
