#include <gtest/gtest.h>

#include <optional>

#include "platform/LocaleNumber.hpp"

namespace LocaleNumberTests {

using namespace glyphmere;

// Typed numbers in the locale's format; a lone point is a decimal point where the locale cannot
// read it as a grouping mark.
TEST(LocaleNumberParse, LocaleFormatAndALonePoint) {
    struct Case {
        const char* text;
        const char* locale;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"60,5", "de_DE", 60.5},
        {"60.5", "de_DE", 60.5},
        {" 1.5 ", "de_DE.UTF-8", 1.5},
        {"1.000", "de_DE", 1000},
        {"1.000,5", "de_DE", 1000.5},
        {"12.34.5", "de_DE", std::nullopt},
        {"1.5,5", "de_DE", std::nullopt},
        {"60.5", "fr_FR", 60.5},
        {"60.5", "en_US", 60.5},
        {"1,000", "en_US", 1000},
        {"abc", "de_DE", std::nullopt},
        {"", "de_DE", std::nullopt},
        {"60.5", "C", 60.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleNumber::parse(c.text, c.locale), c.value) << c.text << " in " << c.locale;
}

}  // namespace LocaleNumberTests
