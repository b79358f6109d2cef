#include <gtest/gtest.h>

#include "platform/Utf16Index.hpp"

using namespace glyphmere;

TEST(Utf16Index, ConvertsBetweenUnitsAndBytes) {
    const std::string text = "a\u00E9\U0001F600b";  // 1 + 2 + 4 + 1 bytes; 1 + 1 + 2 + 1 units
    EXPECT_EQ(Utf16Index::length(text), 5u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 2), 3u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 4), 7u);
    EXPECT_EQ(Utf16Index::byteOffset(text, 99), text.size());
    EXPECT_EQ(Utf16Index::utf16Offset(text, 7), 4u);
    EXPECT_EQ(Utf16Index::prefix(text, 3), "a\u00E9");
    EXPECT_EQ(Utf16Index::length("\xFF\xFE"), 2u);
}
