/*
 * Checks that the waterfall yields nine rows, from 10 to 96 points, which carry the given face,
 * text, axes and features unchanged, and that a long text really wraps when laid out at each of
 * those sizes.
 */
#include <gtest/gtest.h>

#include "library/inspector/Waterfall.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace WaterfallTests {

using namespace glyphmere;

namespace {

TEST(Waterfall, NineWrappingRowsFromTenToNinetySixPoints) {
    const std::map<std::uint32_t, double> axes = {{fourCharacterTag("wght"), 700}};
    const std::map<std::string, int> features = {{"liga", 0}};
    const auto rows = Waterfall::rows("Inter-Regular", "Sample", axes, features);
    std::vector<std::string> labels;
    for (const auto& row : rows) {
        labels.push_back(row.label);
        EXPECT_TRUE(row.preview.wraps);
        EXPECT_EQ(row.preview.name, "Inter-Regular");
        EXPECT_EQ(row.preview.text, "Sample");
        EXPECT_EQ(row.preview.variations, axes);
        EXPECT_EQ(row.preview.features, features);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"10 pt", "12 pt", "14 pt", "18 pt", "24 pt", "36 pt", "48 pt",
                                                "72 pt", "96 pt"}));
    EXPECT_DOUBLE_EQ(rows.back().preview.size, 96);
    // Without axes the rows must not invent any variation of their own.
    EXPECT_TRUE(Waterfall::rows("DejaVuSans", "x", {}, {}).front().preview.variations.empty());
}

TEST(Waterfall, ALongTextWrapsAtEverySize) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again and again.";
    for (const auto& row : Waterfall::rows("DejaVuSans", text, {}, {})) {
        BaselineTextView view;
        view.setText(text);
        view.setFont(OpenType::font("DejaVuSans", row.preview.size));
        view.setWraps(true);
        // The width grows with the size, up to 1920 for the 96 of the last row, so the text meets
        // about the same relative room in each row. With a fixed width the small sizes might fit
        // on one line and prove nothing.
        const auto& lines = view.layout(row.preview.size * 20);
        EXPECT_GT(lines.lines.size(), 1u) << row.label;
        EXPECT_FALSE(lines.truncated) << row.label;
    }
}

}  // namespace

}  // namespace WaterfallTests
