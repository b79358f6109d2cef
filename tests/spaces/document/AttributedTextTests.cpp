/*
 * Turns styles into attributed text and checks the result in three ways: by the attributes on
 * single characters, by measured widths and heights, and by the pixels drawn through cairo. Most
 * tests start from a TypeStyle and call attributed; those about word widths mostly build the text
 * straight from TextAttributes, which leaves the style's rules out. Expected widths are measured
 * with the same engine rather than written down, so they hold for whatever font stands in. The
 * fonts are state shared by the whole process, so the test that swaps them must put them back
 * before it ends.
 */
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Font.hpp"
#include "platform/Locations.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace AttributedTextTests {

using namespace glyphmere;

namespace {

TypeStyle style(std::string text) {
    TypeStyle s;
    s.fontName = "Helvetica";
    s.size = 18;
    s.text = std::move(text);
    return s;
}

// Gives one entry per character, and keeps an absent kern (nullopt) apart from an explicit 0,
// which the kerning test depends on.
std::vector<std::optional<double>> kerns(const AttributedText& text) {
    std::vector<std::optional<double>> result;
    for (std::size_t i = 0; i < text.length(); ++i) result.push_back(text.attributesAt(i)->kern);
    return result;
}

// The leftmost and rightmost ink columns of a text drawn black on white in a 400-point frame.
std::pair<int, int> inkColumns(const AttributedText& text) {
    // Returns {400, -1} when no dark pixel is found, so left > right means that nothing was drawn;
    // callers must test for that before using the numbers.
    const int width = 400, height = 60;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new image surface is transparent black, whose red channel is 0, so without the white
    // ground every pixel would count as ink.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    text.draw(cr, CanvasRect{0, 0, double(width), double(height)});
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, as drawing may still be pending.
    cairo_surface_flush(surface);
    int left = width, right = -1;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed four times the width, so the row's address is
        // worked out in bytes before the cast.
        auto* row =
            reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x) {
            // Each pixel is one 32-bit number with red in bits 16 to 23. For black on white red
            // alone tells the darkness, and the faint edge pixels of 128 or more are left out.
            if (((row[x] >> 16) & 0xFF) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // The pixel data belongs to the surface, so it can be released only after the scan.
    cairo_surface_destroy(surface);
    return {left, right};
}

}  // namespace

// Checks the alignment twice, as an attribute and as ink, because an attribute that is set but
// ignored in drawing would pass the first check alone.
TEST(AttributedText, BodyStylesAreDrawnWithTheirOwnAlignment) {
    struct Case {
        TextAlignmentOption alignment;
        const char* name;
    };
    const Case cases[] = {
        {TextAlignmentOption::right, "right"},
        {TextAlignmentOption::center, "centred"},
        {TextAlignmentOption::left, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeStyle body = TypeDirection::make().style(TypeRole::body);
        body.alignment = c.alignment;
        AttributedText text = body.attributed(std::string("Body"), Color{0, 0, 0, 1});
        ASSERT_TRUE(text.attributesAt(0)->paragraph);
        EXPECT_EQ(text.attributesAt(0)->paragraph->alignment, c.alignment);
        auto [left, right] = inkColumns(text);
        ASSERT_LE(left, right) << "nothing was drawn";
        // Ink narrower than half of the 400-point frame keeps the three cases apart. A word 40
        // wide, for example, would cover about 180 to 220 when centred, and neither the left nor
        // the right case accepts that.
        ASSERT_LT(right - left, 200);
        const double middle = (left + right) / 2.0;
        switch (c.alignment) {
            case TextAlignmentOption::right:
                EXPECT_GT(left, 200);
                EXPECT_GE(right, 390);
                break;
            case TextAlignmentOption::center:
                EXPECT_NEAR(middle, 200, 6);
                break;
            default:
                EXPECT_LE(left, 10);
                EXPECT_LT(right, 200);
                break;
        }
    }
}

TEST(AttributedText, KerningTrackingAndWordSpacing) {
    TypeStyle plain = style("AV");
    // Without features or tracking no kern is written at all, which leaves the font's own pair
    // kerning alone.
    EXPECT_EQ(kerns(plain.attributed(std::nullopt, Color{})),
              (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
    TypeStyle off = style("AV");
    // Switching the kern feature off writes an explicit 0 on each character; tracking, when
    // present, takes the place of that 0.
    off.features = {{"kern", 0}, {"liga", 1}};
    EXPECT_EQ(kerns(off.attributed(std::nullopt, Color{})), (std::vector<std::optional<double>>{0.0, 0.0}));
    TypeStyle tracked = off;
    tracked.tracking = 2;
    EXPECT_EQ(kerns(tracked.attributed(std::nullopt, Color{})),
              (std::vector<std::optional<double>>{2.0, 2.0}));

    TypeStyle spaced = style("a b\tc\u00A0d");
    spaced.tracking = 1;
    spaced.wordSpacing = 4;
    AttributedText text = spaced.attributed(std::nullopt, Color{});
    // Seven entries for seven characters, although the no-break space takes two bytes. The plain
    // space gets 1 + 4 = 5, while the tab and the no-break space keep the tracking of 1.
    EXPECT_EQ(kerns(text), (std::vector<std::optional<double>>{1.0, 5.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
    // Word spacing widens the blanks.
    TypeStyle words = style("a b c");
    words.wordSpacing = 4;
    TypeStyle natural = style("a b c");
    EXPECT_NEAR(words.attributed(std::nullopt, Color{}).lineWidth(),
                natural.attributed(std::nullopt, Color{}).lineWidth() + 8, 0.5);
}

TEST(AttributedText, ParagraphStyleCaseAndDecorations) {
    // Upper case turns the six letters into seven, so the attributes have to cover the converted
    // text and not the original length.
    TypeStyle s = style("Straße");
    s.casing = TextCaseOption::upper;
    s.underline = true;
    s.alignment = TextAlignmentOption::justified;
    AttributedText text = s.attributed(std::nullopt, Color{1, 0, 0, 1});
    EXPECT_EQ(text.string(), "STRASSE");
    const TextAttributes* attributes = text.attributesAt(0);
    // Minimum and maximum line height are equal, which fixes the height of each line whatever the
    // font's own metrics say.
    EXPECT_NEAR(*attributes->paragraph->minimumLineHeight, 24.3, 1e-9);
    EXPECT_EQ(attributes->paragraph->maximumLineHeight, attributes->paragraph->minimumLineHeight);
    EXPECT_EQ(attributes->paragraph->alignment, TextAlignmentOption::justified);
    EXPECT_TRUE(attributes->underline);
    EXPECT_FALSE(attributes->strikethrough);
    EXPECT_EQ(attributes->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(attributes->font->size(), 18);
    EXPECT_EQ(style("Straße").attributed(std::nullopt, Color{}).string(), "Straße");
    // A string passed in takes precedence over the style's own text.
    EXPECT_EQ(style("x").attributed(std::string("Given"), Color{}).string(), "Given");
}

TEST(AttributedText, MeasuresLinesAndHeights) {
    TypeStyle s = style("one two three four five six seven eight nine ten");
    AttributedText text = s.attributed(std::nullopt, Color{});
    // At 10,000 points everything fits on one line, so the height is that of a single line; the
    // narrow width below multiplies it by the number of lines.
    EXPECT_NEAR(text.boundingHeight(10'000), 24.3, 0.01);
    auto lines = text.lines(120);
    EXPECT_GT(lines.size(), 2u);
    EXPECT_NEAR(text.boundingHeight(120), 24.3 * double(lines.size()), 0.05);
    EXPECT_LE(text.widestWordWidth(), text.lineWidth());
    EXPECT_GT(text.widestWordWidth(), 20);

    TypeStyle paragraphs = style("a\n\nb");
    paragraphs.paragraphSpacing = 10;
    paragraphs.indent = 30;
    AttributedText two = paragraphs.attributed(std::nullopt, Color{});
    // The empty paragraph in the middle takes a full line, and spacing falls between paragraphs
    // but not after the last: 3 × 24.3 + 2 × 10 = 92.9.
    EXPECT_NEAR(two.boundingHeight(500), 3 * 24.3 + 2 * 10, 0.05);
    EXPECT_GT(two.widestWordWidth(), 30);
}

namespace {

// With an indent of 0 the paragraph style stays unset, which gives the plain attributes that the
// baseline widths are measured with.
TextAttributes helvetica(double size, double indent = 0) {
    TextAttributes attributes;
    attributes.font = OpenType::font("Helvetica", size);
    if (indent != 0) {
        ParagraphStyle paragraph;
        paragraph.firstLineHeadIndent = indent;
        attributes.paragraph = paragraph;
    }
    return attributes;
}

double lineWidth(const std::string& text, double size = 24) {
    return AttributedText(text, helvetica(size)).lineWidth();
}

}  // namespace

TEST(AttributedText, EveryParagraphsFirstWordCarriesTheIndent) {
    ASSERT_TRUE(helvetica(24).font);
    const double i = lineWidth("i"), word = lineWidth("abcdefghijklmnop");
    // The long word must beat the short one by more than the indent. Then the expected maximum is
    // the bare word when the indent goes to "i", and word + 40 when it goes to the long word, so a
    // misplaced indent shows up as a 40-point error.
    ASSERT_GT(word, i + 40);
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"   i abcdefghijklmnop", std::max(i + 40, word)},  // only the first word of a paragraph
        {"i\n   abcdefghijklmnop", word + 40},
        {"i\r\n   abcdefghijklmnop", word + 40},
        {"i\r   abcdefghijklmnop", word + 40},
        {"i\u2029   abcdefghijklmnop", word + 40},
        {"i\u2028abcdefghijklmnop", std::max(i + 40, word)},  // a line separator is no paragraph
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AttributedText(c.text, helvetica(24, 40)).widestWordWidth(), c.expected, 1e-6) << c.text;
    }
    TextAttributes negative = helvetica(24, -30);
    // A negative indent does not make the word count as narrower: the result is the full width,
    // not the width less 30.
    EXPECT_NEAR(AttributedText("abcdefghijklmnop", negative).widestWordWidth(), word, 1e-6);
}

TEST(AttributedText, WordsAreMeasuredOnTheirOwn) {
    // A line far wider than Pango units reach (2,097,152 points) still gives each word's width.
    std::string repeated;
    for (int n = 0; n < 600; ++n) repeated += "Word ";
    AttributedText huge(repeated, helvetica(2'000, 40));
    // Proves that the line really passes the limit; each "Word " must be wider than 3,495.25
    // points for that, which depends on the font.
    ASSERT_GT(lineWidth("Word ", 2'000) * 600, 2'097'152.0);
    // The 40 is the indent of the paragraph's first word, which therefore is the widest of the 600
    // equal words.
    EXPECT_NEAR(huge.widestWordWidth(), lineWidth("Word", 2'000) + 40, 1e-3);

    // More distinct words than are remembered: the widest still counts, wherever it stands.
    std::string many;
    for (int n = 0; n < 700; ++n) many += "w" + std::to_string(n) + " ";
    // The widest word stands last, after 700 others, where a measurement that stopped at a full
    // store would miss it.
    EXPECT_NEAR(AttributedText(many + "WWWWWWWWWW", helvetica(24)).widestWordWidth(), lineWidth("WWWWWWWWWW"),
                1e-6);

    // A word over runs of other attributes is one word, each run set with its own.
    TypeStyle tracked = style("abcdef gh");
    tracked.tracking = 3;
    AttributedText split = tracked.attributed(std::nullopt, Color{});
    // Taking the tracking off one character splits the word into several runs. Its width must then
    // lie below that of the evenly tracked word, which the last comparison confirms.
    split.setKern(2, 1, 0);
    ASSERT_GT(split.runs().size(), 2u);
    EXPECT_NEAR(split.widestWordWidth(), split.substring(0, 6).lineWidth(), 1e-6);
    EXPECT_LT(split.widestWordWidth(), tracked.attributed(std::nullopt, Color{}).substring(0, 6).lineWidth());

    // An unbroken word longer than one measured piece.
    std::string word(4'095, 'x');
    // The e is the 4,096th character and its accent the next, so a cut after 4,096 characters
    // would fall between the two.
    word += "e\u0301" + std::string(2'000, 'x');  // the mark stays with its letter
    AttributedText unbroken(word, helvetica(10));
    EXPECT_NEAR(unbroken.widestWordWidth(), unbroken.lineWidth(), 0.5);
}

// Measures are remembered only while the fonts stay: once they change, a text is measured
// again with the fonts then in use.
TEST(AttributedText, MeasuresFollowAChangeOfFonts) {
    TextAttributes attributes;
    attributes.font = OpenType::font("Georgia", 24);
    ASSERT_TRUE(attributes.font);
    const AttributedText text("Measures of remembered words", attributes);
    // Takes one measure that depends on line breaking and one that depends on single words, so
    // that both kinds are checked for stale results.
    auto measures = [&] { return std::pair(text.usedRect(120).height, text.widestWordWidth()); };
    const auto before = measures();
    ASSERT_EQ(measures(), before);

    // DejaVu Serif in place of the stand-in for Georgia.
    const std::filesystem::path folder = Locations::makeTemporaryFolder("other-fonts-");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the reload reads it.
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>"
                                         << "<dir>/usr/share/fonts/truetype/dejavu</dir>"
                                         << "<cachedir>" << (folder / "cache").string() << "</cachedir>"
                                         << "</fontconfig>\n";
    const std::string previous = std::getenv("FONTCONFIG_FILE");
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    // Fontconfig reads the variable when it loads its configuration, so the change takes effect
    // with a reload. The text is not rebuilt, which means that its measures must follow the new
    // fonts by themselves.
    TextEngine::reload();
    const auto other = measures();
    // The old setting is back before anything is compared, so a failed expectation leaves later
    // tests with their usual fonts.
    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    TextEngine::reload();
    std::filesystem::remove_all(folder);
    EXPECT_NE(other.first, before.first);
    EXPECT_NE(other.second, before.second);
    EXPECT_EQ(measures(), before);
}

}  // namespace AttributedTextTests
