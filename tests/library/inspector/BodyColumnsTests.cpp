/*
 * Checks how BodyColumns splits a text into columns, using real font metrics from DejaVu Sans.
 * Each flow() returns one slice per column with its position, width and the start and end of its
 * text, and most tests compare where these slices end. Settings are varied on copies of one
 * standard body, so a difference can be traced to a single property.
 */
#include <gtest/gtest.h>

#include "library/inspector/BodyColumns.hpp"
#include "platform/TextEngine.hpp"

namespace BodyColumnsTests {

using namespace glyphmere;

namespace {

// Ends with two line feeds, so repeated paragraphs are separated by an empty line.
const std::string sampleParagraph =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed non risus. Suspendisse lectus tortor, "
    "dignissim "
    "sit amet, adipiscing nec, ultricies sed, dolor. Cras elementum ultrices diam. Maecenas ligula massa, "
    "varius a, "
    "semper congue, euismod non, mi.\n\n";

// Five paragraphs of 253 bytes make 1265.
std::string defaultBody() {
    std::string text;
    for (int i = 0; i < 5; ++i) text += sampleParagraph;
    return text;
}

BodyColumns body(double size, int columns = 2, double width = 740) {
    BodyColumns b;
    b.text = defaultBody();
    b.font = TextEngine::font("DejaVuSans", size);
    b.columns = columns;
    b.width = width;
    return b;
}

TEST(BodyColumns, ColumnWidthsAndPlaces) {
    // Guards the sample itself, since line breaks and column ends in these tests depend on it.
    EXPECT_EQ(sampleParagraph.size(), 253u);
    struct Case {
        int columns;
        double width, columnWidth, secondX;
    };
    // Columns are 24 apart. For two columns in 740 that leaves (740 − 24) / 2 = 358, and the
    // second starts at 358 + 24 = 382. Three columns in 360 get (360 − 48) / 3 = 104.
    const Case cases[] = {{1, 740, 740, 0},
                          {3, 360, 104, 128},
                          {2, 740, 358, 382},
                          {3, 920, 290.66666666666669, 314.66666666666669}};
    for (const Case& c : cases) {
        BodyColumns b = body(18, c.columns, c.width);
        b.text.clear();
        EXPECT_DOUBLE_EQ(BodyColumns::columnWidth(c.columns, c.width), c.columnWidth);
        const auto columns = b.flow();
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(c.columns));
        for (const auto& column : columns) {
            EXPECT_DOUBLE_EQ(column.width, c.columnWidth);
            EXPECT_EQ(column.start, column.end) << "an empty body leaves every column empty";
        }
        if (c.columns > 1) {
            EXPECT_DOUBLE_EQ(columns[1].x, c.secondX);
        }
    }
    // Zero columns gives the full width instead of dividing by zero.
    EXPECT_EQ(BodyColumns::columnWidth(0, 500), 500);
}

TEST(BodyColumns, TextFlowsThroughTheColumnsAndIsCutOffAfterTheLast) {
    // At 12 pt the text fills the first column and ends in the second.
    const auto columns = body(12).flow();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].start, 0u);
    // The second slice starts exactly where the first stops, so no text is lost or shown twice.
    EXPECT_EQ(columns[1].start, columns[0].end);
    EXPECT_GT(columns[0].end, 0u);
    EXPECT_EQ(columns[1].end, defaultBody().size());
    // Each column keeps only whole lines: a slice starts where a line starts (after a space
    // or a line feed).
    const std::string text = defaultBody();
    const char before = text[columns[1].start - 1];
    EXPECT_TRUE(before == ' ' || before == '\n') << int(before);

    // Larger text no longer fits: it stops at the bottom of the last column; smaller again, it
    // is all back.
    const auto large = body(40).flow();
    EXPECT_LT(large.back().end, text.size());
    EXPECT_EQ(large[1].start, large[0].end);
    // Flowing again at the first size gives equal columns, so the cut at 40 pt leaves nothing
    // behind.
    EXPECT_EQ(body(12).flow(), columns);
    // One column of a narrow page holds less than two.
    const auto one = body(12, 1, 360).flow();
    EXPECT_LT(one[0].end, text.size());
}

// The end of the first column is the measure: greater line height leaves fewer lines, and tracking
// fewer characters on each.
TEST(BodyColumns, LeadingAndTrackingTakeRoom) {
    BodyColumns plain = body(24);
    BodyColumns loose = plain;
    loose.lineHeight = 2;
    EXPECT_LT(loose.flow()[0].end, plain.flow()[0].end);
    BodyColumns tracked = plain;
    tracked.tracking = 6;
    EXPECT_LT(tracked.flow()[0].end, plain.flow()[0].end);
}

TEST(BodyColumns, AlignmentNamesAreExact) {
    // Matching is case-sensitive, and unknown or empty names fall back to left.
    const std::pair<const char*, BodyAlignment> cases[] = {
        {"Left", BodyAlignment::left},   {"Center", BodyAlignment::center},
        {"Right", BodyAlignment::right}, {"Justified", BodyAlignment::justified},
        {"center", BodyAlignment::left}, {"", BodyAlignment::left},
    };
    for (const auto& [name, alignment] : cases) EXPECT_EQ(bodyAlignment(name), alignment) << name;
}

}  // namespace

}  // namespace BodyColumnsTests
