/*
 * Checks that Utf16 counts units and converts offsets both ways, with positions past the end
 * clamped to the text's length.
 */
#include "platform/Utf16.hpp"

#include <gtest/gtest.h>

namespace glyphmere {

TEST(Utf16, CountsAndConvertsAcrossEveryEncodedWidth) {
    const std::string text = "a\u00e9\u0915\U0001F600z";  // 1, 2, 3 and 4 UTF-8 bytes
    EXPECT_EQ(Utf16::length(text), 6u);
    EXPECT_EQ(Utf16::fromByteOffset(text, 0), 0u);
    EXPECT_EQ(Utf16::fromByteOffset(text, 3), 2u);
    EXPECT_EQ(Utf16::fromByteOffset(text, 6), 3u);
    EXPECT_EQ(Utf16::fromByteOffset(text, 10), 5u);
    EXPECT_EQ(Utf16::fromByteOffset(text, 7), 3u);  // inside the emoji
    EXPECT_EQ(Utf16::toByteOffset(text, 3), 6u);
    // Here a position inside a character rounds down in both directions: unit 4 gives byte 6, and
    // byte 7 gives unit 3.
    EXPECT_EQ(Utf16::toByteOffset(text, 4), 6u);  // between the surrogate halves
    EXPECT_EQ(Utf16::toByteOffset(text, 5), 10u);
    EXPECT_EQ(Utf16::toByteOffset(text, 99), text.size());
    EXPECT_EQ(Utf16::fromByteOffset(text, 99), 6u);
    EXPECT_EQ(Utf16::length(""), 0u);
}

}  // namespace glyphmere
