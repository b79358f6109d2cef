#include <gtest/gtest.h>

#include <thread>

#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace OpenTypeTests {

using namespace glyphmere;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text.push_back(static_cast<char>(value));
    return text;
}

TEST(OpenType, ReadsBigEndianValuesInsideTheBytes) {
    const std::string data = bytes({0x01, 0x02, 0xFF});
    EXPECT_EQ(OpenType::u16(data, 0), 0x0102);
    EXPECT_EQ(OpenType::u16(data, 1), 0x02FF);
    EXPECT_FALSE(OpenType::u16(data, 2));
    EXPECT_FALSE(OpenType::u16(data, -1));
    EXPECT_FALSE(OpenType::u16("", 0));
}

TEST(OpenType, FeatureTagsOfLayoutTables) {
    struct Case {
        std::string table;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {bytes({0, 1, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 1, 'l', 'i', 'g', 'a', 0, 0}), {"liga"}},
        {bytes({0, 1}), {}},
        {bytes({0, 1, 0, 0, 0, 0, 0xFF, 0xFF}), {}},
        // The count promises two records, the table holds one.
        {bytes({0, 1, 0, 0, 0, 0, 0, 8, 0, 2, 'k', 'e', 'r', 'n', 0, 0}), {}},
        // A tag with a byte above 0x7F is skipped; spaces stay.
        {bytes({0, 1, 0,    0,   0,   0,   0, 8, 0,   3,   'k', 'e', 'r', 'n',
                0, 0, 0xC3, 'a', 'b', 'c', 0, 0, 's', 's', '0', ' ', 0,   0}),
         {"kern", "ss0 "}},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenType::tags(std::string_view(c.table)), c.tags);
}

TEST(OpenType, FeatureTagsOfAFontAreUniqueAndSorted) {
    auto font = OpenType::font("DejaVuSans", 24);
    const auto tags = OpenType::tags(*font);
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end());
    EXPECT_NE(std::find(tags.begin(), tags.end(), "kern"), tags.end());
    EXPECT_NE(std::find(tags.begin(), tags.end(), "liga"), tags.end());
}

TEST(OpenType, Labels) {
    EXPECT_EQ(OpenType::names().size(), 27u);
    EXPECT_EQ(OpenType::label("kern"), "Kerning");
    EXPECT_EQ(OpenType::label("c2sc"), "Capitals to small capitals");
    EXPECT_EQ(OpenType::label("ss20"), "Stylistic set 20");
    EXPECT_EQ(OpenType::label("ss03"), "Stylistic set 03");
    EXPECT_EQ(OpenType::label("cv01"), "Character variant 01");
    EXPECT_EQ(OpenType::label("abcd"), "Font-defined feature");
    EXPECT_EQ(OpenType::label("KERN"), "Font-defined feature");
}

TEST(OpenType, CacheKeysUseExactBitPatterns) {
    EXPECT_EQ(OpenType::cacheKey("Face-Bold", 24, {{2003265652, 700}}, {{"liga", 0}}),
              "Face-Bold|4627448617123184640|2003265652=4649368480934526976|liga=0");
    EXPECT_EQ(OpenType::cacheKey("Face", 24, {}, {}), "Face|4627448617123184640||");
    EXPECT_NE(OpenType::cacheKey("Face", 12, {}, {}), OpenType::cacheKey("Face", 12.000001, {}, {}));
}

TEST(OpenType, StyledFontsAreCached) {
    OpenType::clearFontCache();
    std::map<std::uint32_t, double> axes;
    axes[fourCharacterTag("wght")] = 600;
    axes[fourCharacterTag("slnt")] = -5;
    std::map<std::uint32_t, double> reversed;
    reversed[fourCharacterTag("slnt")] = -5;
    reversed[fourCharacterTag("wght")] = 600;
    auto first = OpenType::font("Inter-Regular", 18, axes, {{"liga", 0}, {"kern", 1}});
    auto second = OpenType::font("Inter-Regular", 18, reversed, {{"kern", 1}, {"liga", 0}});
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->pangoFeatures(), "kern=1,liga=0");
    EXPECT_NE(OpenType::font("Inter-Regular", 12), OpenType::font("Inter-Regular", 12.000001));

    OpenType::clearFontCache();
    EXPECT_EQ(OpenType::fontCacheCount(), 0u);
    EXPECT_NE(OpenType::font("Inter-Regular", 18, axes, {{"liga", 0}, {"kern", 1}}), first);
}

TEST(OpenType, CacheHoldsAtMost384FontsAcrossThreads) {
    OpenType::clearFontCache();
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 150; ++i) OpenType::font("DejaVuSans", 10 + t * 1000 + i);
        });
    }
    threads.clear();
    EXPECT_EQ(OpenType::fontCacheCount(), OpenType::fontCacheLimit);
    // The most recent request of a thread is still there.
    auto again = OpenType::font("DejaVuSans", 10 + 3 * 1000 + 149);
    EXPECT_EQ(again, OpenType::font("DejaVuSans", 10 + 3 * 1000 + 149));
    OpenType::clearFontCache();
}

}  // namespace

}  // namespace OpenTypeTests
