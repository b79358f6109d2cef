/*
 * Checks how Color turns hex text into components and back, including malformed and out-of-range
 * input.
 */
#include <gtest/gtest.h>

#include "platform/Color.hpp"

namespace ColorTests {

using glyphmere::Color;

TEST(Color, FromHexText) {
    struct Case {
        const char* text;
        const char* hex;
    };
    // Short text is read as a number, so "F00" gives 000F00. Longer text keeps its low 24 bits, as
    // "FF123456" does, but seventeen digits overflow 64 bits and give black.
    const Case cases[] = {
        {"#1A2B3C", "1A2B3C"},
        {"1a2b3c", "1A2B3C"},
        {"##1A2B3C#", "1A2B3C"},
        {"", "000000"},
        {"#", "000000"},
        {" 1A2B3C", "000000"},
        {"12G456", "000000"},
        {"+0000FF", "0000FF"},
        {"FFF", "000FFF"},
        {"F00", "000F00"},
        {"1FFFFFFFFFFFFFFFF", "000000"},
        {"FF123456", "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = Color::fromHex(c.text);
        EXPECT_EQ(color.rgbHex(), c.hex);
        EXPECT_EQ(color.alpha, 1.0);
    }
    EXPECT_EQ(Color::fromHex("+0000FF"), (Color{0, 0, 1, 1}));
}

TEST(Color, RgbHexRoundsAndClamps) {
    // 0.5 × 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ((Color{0.5, 0, 0, 1}).rgbHex(), "800000");
    EXPECT_EQ((Color{1.2, -0.3, 0.999, 1}).rgbHex(), "FF00FF");
    for (const char* hex : {"000000", "FFFFFF", "7F8081", "0A0B0C", "ABCDEF"}) {
        EXPECT_EQ(Color::fromHex(hex).rgbHex(), hex);
    }
}

}  // namespace ColorTests
