// Aligning a text frame to its canvas, and rewriting a text as a list.
#include <gtest/gtest.h>

#include <string>

#include "spaces/inspector/StudioCanvasAlignment.hpp"
#include "spaces/inspector/StudioListFormat.hpp"

namespace StudioCanvasAlignmentTests {

using namespace glyphmere;

// Every case aligns the same frame, at (20, 30) and sized 100 x 40, on a 400 x 300 canvas, and
// moves it on one axis. Center gives x = (400 - 100) / 2 = 150 and right gives 400 - 100 = 300,
// both with y still 30. Middle gives y = (300 - 40) / 2 = 130 and bottom 300 - 40 = 260, both with
// x still 20.
TEST(StudioCanvasAlignment, SixAlignmentsKeepTheOtherAxis) {
    const struct {
        StudioCanvasAlignment alignment;
        const char* name;
        const char* icon;
        CanvasPoint origin;
    } cases[] = {
        {StudioCanvasAlignment::left, "Align left", "align.horizontal.left", {0, 30}},
        {StudioCanvasAlignment::center, "Align horizontal centers", "align.horizontal.center", {150, 30}},
        {StudioCanvasAlignment::right, "Align right", "align.horizontal.right", {300, 30}},
        {StudioCanvasAlignment::top, "Align top", "align.vertical.top", {20, 0}},
        {StudioCanvasAlignment::middle, "Align vertical centers", "align.vertical.center", {20, 130}},
        {StudioCanvasAlignment::bottom, "Align bottom", "align.vertical.bottom", {20, 260}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanvasAlignment::origin(c.alignment, {20, 30, 100, 40}, {400, 300}), c.origin) << c.name;
        EXPECT_STREQ(rawName(c.alignment), c.name);
        EXPECT_STREQ(CanvasAlignment::icon(c.alignment), c.icon);
        EXPECT_EQ(fromRawName<StudioCanvasAlignment>(c.name), c.alignment);
    }
    // The lookup is exact: a difference in case alone finds no alignment, and the miss comes back
    // as nullopt, not as a default.
    EXPECT_EQ(fromRawName<StudioCanvasAlignment>("align left"), std::nullopt);

    // Negative sizes count as their magnitude; a frame wider than the canvas goes negative.
    EXPECT_EQ(CanvasAlignment::origin(StudioCanvasAlignment::right, {20, 30, -100, 40}, {400, 300}),
              (CanvasPoint{300, 30}));
    // The result isn't held at zero: (400 - 500) / 2 = -50, so the frame sticks out by 50 on both
    // sides and stays centered.
    EXPECT_EQ(CanvasAlignment::origin(StudioCanvasAlignment::center, {0, 0, 500, 40}, {400, 300}),
              (CanvasPoint{-50, 0}));
}

// Frame and canvas arrive here at twice their saved size, with the scale 2 as last argument.
// Divided by it they are the frame (20, 30, 100, 40) on 400 x 300 from the test above, so the same
// six origins must come out.
TEST(StudioCanvasAlignment, SavedOriginsAreUnscaled) {
    const struct {
        StudioCanvasAlignment alignment;
        CanvasPoint saved;
    } cases[] = {
        {StudioCanvasAlignment::left, {0, 30}},     {StudioCanvasAlignment::center, {150, 30}},
        {StudioCanvasAlignment::right, {300, 30}},  {StudioCanvasAlignment::top, {20, 0}},
        {StudioCanvasAlignment::middle, {20, 130}}, {StudioCanvasAlignment::bottom, {20, 260}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasAlignment::savedOrigin(c.alignment, {40, 60, 200, 80}, {800, 600}, 2), c.saved)
            << rawName(c.alignment);
}

TEST(StudioListFormat, RewritesLinesAndReplacesMarkers) {
    using F = StudioListFormat;
    // Numbers run on across indentation and start again at 1 after a blank line, even one that
    // holds only white space. Indentation stays in front of the new marker, blank lines get none,
    // and a final newline adds no empty item. A hyphen isn't taken for a marker.
    const struct {
        F format;
        const char* text;
        const char* result;
    } cases[] = {
        {F::bullets, "One\nTwo\n\nThree", "\u2022 One\n\u2022 Two\n\n\u2022 Three"},
        {F::numbered, "\u2022 One\n\u2022 Two\n\n\u2022 Three", "1. One\n2. Two\n\n1. Three"},
        {F::none, "  1. Caf\u00E9 \U0001F44B\n  \u2022 Second\n- hyphen",
         "  Caf\u00E9 \U0001F44B\n  Second\n- hyphen"},
        {F::bullets, "\u2022 One\n\u2022 Two", "\u2022 One\n\u2022 Two"},
        {F::bullets, "\u25E6 One\n\u25AA Two\n  \t", "\u2022 One\n\u2022 Two\n  \t"},
        {F::bullets, "", ""},
        {F::numbered, "Single", "1. Single"},
        {F::none, "1999. A year", "A year"},
        {F::bullets, "\t1) Word", "\t\u2022 Word"},
        {F::numbered, "  a\n    b\n \nc", "  1. a\n    2. b\n \n1. c"},
        {F::none, "\u20221 tight", "\u20221 tight"},  // a bullet needs white space after it
        {F::bullets, "One\n", "\u2022 One\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListFormat::applying(c.format, c.text), c.result) << rawName(c.format) << ": " << c.text;

    // Applying twice gives the same as once.
    const std::string once = ListFormat::applying(F::numbered, "a\nb\n\nc");
    // This holds because an existing number is removed before the new one is written; otherwise
    // the second pass would give "1. 1. a".
    EXPECT_EQ(ListFormat::applying(F::numbered, once), once);
    EXPECT_STREQ(rawName(F::numbered), "Numbered list");
    EXPECT_STREQ(ListFormat::icon(F::bullets), "list.bullet");
    EXPECT_EQ(fromRawName<StudioListFormat>("No list"), F::none);
    // Only the full name is found; the start of a name isn't enough.
    EXPECT_EQ(fromRawName<StudioListFormat>("Bullet"), std::nullopt);
}

}  // namespace StudioCanvasAlignmentTests
