/*
 * Checks the conversions between UTF-16 units and UTF-8 byte offsets on text of mixed widths,
 * including positions inside a character and past the end.
 */
#include <gtest/gtest.h>

#include "platform/Utf16Index.hpp"

namespace Utf16IndexTests {

using namespace glyphmere;

TEST(Utf16Index, ConvertsBetweenUnitsAndBytes) {
    const std::string text = "a\u00E9\U0001F600b";  // 1 + 2 + 4 + 1 bytes; 1 + 1 + 2 + 1 units
    EXPECT_EQ(Utf16Index::length(text), 5u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 2), 3u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 4), 7u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 99), text.size());
    EXPECT_EQ(Utf16Index::utf16Offset(text, 7), 4u);
    // Unit 3 falls between the emoji's surrogate halves, so the prefix leaves the whole emoji out.
    EXPECT_EQ(Utf16Index::prefix(text, 3), "a\u00E9");
    // Each malformed byte counts as one unit.
    EXPECT_EQ(Utf16Index::length("\xFF\xFE"), 2u);
}

TEST(Utf16Index, CountsEveryEncodedWidthAndClampsPositions) {
    const std::string text = "a\u00e9\u0915\U0001F600z";  // 1, 2, 3 and 4 UTF-8 bytes
    EXPECT_EQ(Utf16Index::length(text), 6u);
    EXPECT_EQ(Utf16Index::utf16Offset(text, 0), 0u);
    EXPECT_EQ(Utf16Index::utf16Offset(text, 3), 2u);
    EXPECT_EQ(Utf16Index::utf16Offset(text, 6), 3u);
    // The emoji fills bytes 6 to 9. A byte offset inside it goes back to its first unit, 3,
    // whereas byteOffset goes forward from its middle unit to byte 10.
    EXPECT_EQ(Utf16Index::utf16Offset(text, 7), 3u);  // inside the emoji
    EXPECT_EQ(Utf16Index::utf16Offset(text, 10), 5u);
    EXPECT_EQ(Utf16Index::utf16Offset(text, 99), 6u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 3), 6u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 4), 10u);  // between the surrogate halves: the next character
    EXPECT_EQ(Utf16Index::byteOffset(text, 5), 10u);
    EXPECT_EQ(Utf16Index::length(""), 0u);
}

}  // namespace Utf16IndexTests
