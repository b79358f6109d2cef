/*
 * Checks how a text view breaks text into lines, places baselines, cuts overflow and reuses its
 * layout. Tests build a configured view through one helper, ask it to lay out at a given width,
 * and compare the returned line list, first baseline, line advance, height and truncation flag.
 * Several then change a property on the same view and lay out again, so the order of setters and
 * layout calls is part of what is tested. Results depend on the fonts the text engine resolves, so
 * most expectations are relations between measurements rather than pixel values.
 */
#include "library/preview/BaselineTextView.hpp"
#include "support/TestFiles.hpp"

#include <cmath>
#include <set>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangofc-font.h>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Utf16Index.hpp"

namespace glyphmere {
namespace BaselineTextViewTests {

namespace {

// Leaving out the line limit passes nullopt on, which the wrapping tests rely on to get
// untruncated text. The width is not set here because each layout call supplies it.
BaselineTextView view(const std::string& text, const std::string& font, double size, bool wraps,
                      std::optional<int> maximumLines = std::nullopt) {
    BaselineTextView result;
    result.setText(text);
    result.setFont(TextEngine::font(font, size));
    result.setWraps(wraps);
    result.setMaximumLines(maximumLines);
    return result;
}

TEST(BaselineTextView, LongTextStopsAtTheLineLimitAndATextChangeClearsTheOverflow) {
    auto preview = view(test::repeated("ABO ", 2500), "Helvetica", 26, true, 3);
    const auto& lines = preview.layout(280);
    EXPECT_EQ(lines.lines.size(), 3u);
    EXPECT_TRUE(lines.truncated);
    EXPECT_LT(lines.height, 150);
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the shown text must be
    // exactly that character.
    EXPECT_EQ(lines.lines.back().shownText.substr(lines.lines.back().shownText.size() - 3), "\u2026");
    // The cut falls after a word, and the space that followed it must not remain in front of the
    // ellipsis.
    EXPECT_EQ(lines.lines.back().shownText.find(" \u2026"), std::string::npos);

    preview.setText("ABO");
    const auto& short_ = preview.layout(280);
    EXPECT_EQ(short_.lines.size(), 1u);
    EXPECT_FALSE(short_.truncated);
}

// A host of fixed height keeps the lines that fit it and marks the cut on the last of them.
TEST(BaselineTextView, AFixedHeightKeepsTheLinesThatFitAndEndsTheLastInAnEllipsis) {
    auto preview = view(test::repeated("ABO ", 30), "Helvetica", 26, true, 3);
    // Taken by value, unlike the other results here, because its measurements are still needed
    // after later layout calls on the same view.
    const auto whole = preview.layout(280);
    ASSERT_EQ(whole.lines.size(), 3u);
    // The second baseline lies at first + advance, so 12 more units leave room below it but not
    // for a third line.
    preview.setHeightLimit(whole.first + whole.advance + 12);
    const auto& cut = preview.layout(280);
    ASSERT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.lines.back().shownText.substr(cut.lines.back().shownText.size() - 3), "\u2026");
    preview.setHeightLimit(1.0);  // even a host too low for a line shows its first
    EXPECT_EQ(preview.layout(280).lines.size(), 1u);
    preview.setHeightLimit(whole.height + 100);
    EXPECT_EQ(preview.layout(280).lines.size(), 3u);
}

// The PostScript names of the faces a line's runs are drawn in.
std::set<std::string> drawnFaces(PangoLayoutLine* line) {
    std::set<std::string> names;
    // Pango keeps a line's runs in a linked list, one per stretch of glyphs with a single font, so
    // a fallback face shows up as an extra name.
    for (GSList* run = line->runs; run; run = run->next) {
        PangoFont* font = static_cast<PangoGlyphItem*>(run->data)->item->analysis.font;
        FcChar8* name = nullptr;
        // The string returned by Fontconfig belongs to the pattern, so it is copied into the set
        // and not freed.
        if (PANGO_IS_FC_FONT(font) && FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font)),
                                                         FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch)
            names.insert(reinterpret_cast<const char*>(name));
    }
    return names;
}

TEST(BaselineTextView, AViewInItsOwnFaceEndsAnOverflowInThatFace) {
    // The fixture face holds only the printable ASCII characters: no "\u2026".
    const std::set<std::string> twin{"GlyphmereTwin-Regular"};
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own face only" : "with fallback faces");
        auto preview = view(test::repeated("ABO ", 2500), "GlyphmereTwin-Regular", 26, true, 3);
        preview.setOwnFaceOnly(own);
        const auto& lines = preview.layout(280);
        ASSERT_TRUE(lines.truncated);
        EXPECT_TRUE(lines.lines.back().shownText.ends_with(own ? "O..." : "O\u2026"))
            << lines.lines.back().shownText;
        for (const auto& line : lines.lines) {
            // Lines are compared by address to single out the last one, so the loop must bind by
            // reference. Without fallback, the last line must stay in the fixture face too, which
            // is why its ending becomes three periods.
            if (own || &line != &lines.lines.back())
                EXPECT_EQ(drawnFaces(line.line), twin);
            else
                EXPECT_NE(drawnFaces(line.line), twin);  // the ellipsis comes from another face
        }
    }
}

TEST(BaselineTextView, FacesShareAFixedBaselineAndWrapAtTheWidth) {
    for (double size : {52.0, 131.0}) {
        std::optional<double> first;
        for (const char* font : {"Helvetica", "Times-Roman"}) {
            auto preview = view("i can feel the quick brown fox jumping over the lazy dog", font, size, true);
            preview.setBaseline(1.4 * size);
            const auto lines = preview.layout(320);
            // The first font only records its baseline; the second must match it exactly, although
            // the two faces have different metrics.
            if (first) {
                EXPECT_EQ(lines.first, *first) << font;
            }
            first = lines.first;
            EXPECT_GE(lines.lines.size(), 2u) << font << size;
            EXPECT_GT(lines.height, lines.first + lines.advance * double(lines.lines.size() - 1));
            EXPECT_EQ(preview.layout(4000).lines.size(), 1u) << font << size;
        }
    }
}

TEST(BaselineTextView, LineRangesCoverEveryKindOfText) {
    const std::vector<std::string> texts = {
        "\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e \u0915\u0948\u0938\u0947 "
        "\u0939\u094b",
        "\u3042\u3044\u3046\u3048\u304a\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059",
        "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0643\u064a\u0641 "
        "\u062d\u0627\u0644\u0643",
        "emoji \U0001F600\U0001F44D\U0001F3FD fox",
        "e\u0301a\u0308o\u0302 combining marks",
        "first\n\nthird after a blank line\n",
        "windows\r\nline ends\r\n",
        "Pneumonoultramicroscopicsilicovolcanoconiosis longer than the width",
    };
    for (const auto& text : texts) {
        auto preview = view(text, "DejaVuSans", 131, true);
        const auto& lines = preview.layout(240);
        // Ranges count UTF-16 units and must join without gaps or overlaps, line breaks included.
        // The Windows sample gives 7 + 2 + 9 + 2 = 20, and an emoji outside the basic plane counts
        // as two.
        std::size_t covered = 0;
        for (const auto& line : lines.lines) {
            EXPECT_EQ(line.location, covered) << text;
            covered += line.length;
        }
        EXPECT_EQ(covered, Utf16Index::length(text)) << text;
        EXPECT_FALSE(lines.truncated);
        EXPECT_TRUE(std::isfinite(lines.height) && lines.height > 0) << text;
    }
}

TEST(BaselineTextView, DegenerateInputsHaveDefinedResults) {
    auto empty = view("", "Helvetica", 40, true);
    const auto font = empty.font();
    const auto lines = empty.layout(300);
    EXPECT_TRUE(lines.lines.empty());
    EXPECT_FALSE(lines.truncated);
    EXPECT_EQ(lines.first, std::ceil(font->ascent()) + 4);
    // Subtracting the descent adds room when it is negative: a first baseline of 35 and a descent
    // of -8.5 give ceil(49.5) = 50.
    EXPECT_EQ(lines.height, std::ceil(lines.first - font->descent() + 6));
    EXPECT_GE(lines.advance, 1.2 * 40);

    auto single = view("one\ntwo\nthree", "Helvetica", 40, false, 1);
    EXPECT_EQ(single.layout(10).lines.size(), 1u);
    EXPECT_FALSE(single.layout(10).truncated);
    // Without wrapping, newlines do not split the text, so one line covers 3 + 1 + 3 + 1 + 5 = 13
    // units and a limit of one cuts nothing.
    EXPECT_EQ(single.layout(10).lines[0].length, 13u);

    auto zero = view(test::repeated("word ", 40), "Helvetica", 30, true, 0);
    auto one = view(test::repeated("word ", 40), "Helvetica", 30, true, 1);
    // A limit of zero behaves like a limit of one, so overflowing text still shows a line.
    EXPECT_EQ(zero.layout(200).lines.size(), 1u);
    EXPECT_EQ(zero.layout(200).height, one.layout(200).height);
    EXPECT_EQ(zero.layout(200).lines[0].shownText, one.layout(200).lines[0].shownText);
    EXPECT_TRUE(zero.layout(200).truncated);

    auto cutAtBreak = view("first line\nsecond line", "Helvetica", 30, true, 1);
    EXPECT_EQ(cutAtBreak.layout(2000).lines[0].shownText, "first line\u2026");

    auto narrow = view("narrow text", "Helvetica", 30, true);
    const auto atZero = narrow.layout(0).lines.size();
    // Read after the layout at width 0, so that the next request accounts for the single extra
    // typesetting.
    const auto typeset = narrow.typesetCount();
    EXPECT_EQ(narrow.layout(1).lines.size(), atZero);
    EXPECT_EQ(narrow.typesetCount(), typeset + 1);  // cached by the exact requested width
    EXPECT_EQ(narrow.layout(std::nan("")).lines.size(), atZero);
}

TEST(BaselineTextView, OnlyContentChangesDiscardTheCache) {
    auto preview = view("cached", "Helvetica", 30, true);
    int resizes = 0, redraws = 0;
    // Installed after the helper has run, so its setter calls are not counted. The flag separates
    // changes that may alter the size from plain redraws.
    preview.onNeedsDisplay = [&](bool size) { ++(size ? resizes : redraws); };
    preview.layout(300);
    preview.setText("cached");
    EXPECT_TRUE(preview.hasCachedLayout());
    preview.setPaper(Color{1, 1, 1, 1});
    EXPECT_TRUE(preview.hasCachedLayout());
    // A count of one also shows that setting the same text again asked for no redraw.
    EXPECT_EQ(redraws, 1);
    preview.setInk(preview.ink());
    preview.setBaseline(std::nullopt);
    preview.setMaximumLines(std::nullopt);
    preview.setWraps(true);
    EXPECT_TRUE(preview.hasCachedLayout());
    EXPECT_EQ(resizes, 0);
    // Unlike the setters above, setting the font discards the layout even when given the font
    // already in use.
    preview.setFont(preview.font());
    EXPECT_FALSE(preview.hasCachedLayout());
    EXPECT_EQ(resizes, 1);
    // Refills the cache, since otherwise the final check would pass whether or not the ink change
    // cleared it.
    preview.layout(300);
    preview.setInk(Color{1, 0, 0, 1});
    EXPECT_FALSE(preview.hasCachedLayout());
}

}  // namespace
}  // namespace BaselineTextViewTests

}  // namespace glyphmere
