/*
 * Checks text measurement and the estimate of how a layout shifts while a fallback face stands in
 * for the web font. attributed() builds styled text, optionally in another face, measure() lays it
 * out at a given width, and fallbackImpact() compares both faces over a list of uses. Widths and
 * heights depend on the fonts of the machine, so the tests use loose bounds or compare results
 * from the same engine.
 */
#include <gtest/gtest.h>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebTextLayoutMetrics.hpp"

namespace glyphmere {
namespace WebTextLayoutMetricsTests {

namespace {

using WebTextLayoutMetrics::measure;

TEST(WebTextLayoutMetrics, MeasuresLinesWidthAndHeight) {
    const TypeStyle style = test::auditStyle("DejaVuSans", 20);
    EXPECT_EQ(measure(AttributedText(), 200), WebTextLayoutMetrics::Value{});

    const AttributedText word = WebTextLayoutMetrics::attributed(style, "Typography", std::nullopt);
    const auto wide = measure(word, 1000);
    EXPECT_EQ(wide.lineCount, 1);
    EXPECT_GT(wide.width, 50);
    EXPECT_GT(wide.height, 15);
    // A width of 0 or below is laid out at one point: every character on a line of its own.
    const auto narrow = measure(word, 0);
    EXPECT_EQ(narrow, measure(word, -40));
    EXPECT_EQ(narrow, measure(word, 1));
    EXPECT_GT(narrow.lineCount, 5);

    const AttributedText paragraph = WebTextLayoutMetrics::attributed(
        style, "The quick brown fox jumps over the lazy dog again", std::nullopt);
    EXPECT_GT(measure(paragraph, 120).lineCount, measure(paragraph, 2000).lineCount);
    // Half a point of slack is allowed over the wrapping width.
    EXPECT_LE(measure(paragraph, 120).width, 120.5);

    // A named face replaces the font and keeps the size.
    const AttributedText mono = WebTextLayoutMetrics::attributed(style, "Typography", "Menlo-Regular");
    ASSERT_FALSE(mono.runs().empty());
    // The expected name goes through the same resolver, so the check also holds where Menlo is
    // missing and another face stands in for it.
    EXPECT_EQ(mono.runs()[0].attributes.font->postScriptName(), TextEngine::resolvedName("Menlo-Regular"));
    EXPECT_DOUBLE_EQ(mono.runs()[0].attributes.font->size(), 20);
    EXPECT_NE(measure(mono, 1000).width, wide.width);
}

TEST(WebTextScript, NamesTheScriptsOfLetters) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // Expected names are in alphabetical order, not text order: the first case starts with Latin
    // letters, yet Latin comes last. Digits, punctuation and white space name no script.
    const std::vector<Case> cases = {
        {"Hello \u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u0627\u0644\u0639\u0631\u0628\u064A\u0629 "
         "\u6F22\u5B57",
         {"Arabic", "Greek", "Han", "Latin"}},
        {"0123 ,.;!? \t\n", {}},
        {"\u10D0", {"Other"}},  // Georgian
        {"\u05D0 \u0905 \u0E01 \u3042 \u30A2 \uAC00 \u0416",
         {"Cyrillic", "Devanagari", "Hangul", "Hebrew", "Hiragana", "Katakana", "Thai"}},
        {"e\u0301", {"Latin", "Other"}},  // a combining mark outside every range
    };
    for (const Case& c : cases) EXPECT_EQ(WebTextScript::names(c.text), c.names) << c.text;
}

TEST(WebTextCharacters, CountsAndMissing) {
    // The repeated A counts once, and the space and line break not at all, which gives 2. The
    // zero-width space, no-break space and line separator on the next line do not count either.
    EXPECT_EQ(WebTextCharacters::distinctCount("A A\nB"), 2);
    EXPECT_EQ(WebTextCharacters::distinctCount("\u200B\u00A0\u2028"), 0);
    // Each missing character is listed once, and white space and the zero-width space are left out
    // even though the set lacks them.
    EXPECT_EQ(WebTextCharacters::missing("b a c a\n\u200Bd", CharacterSet::fromUtf8("a")),
              (std::vector<char32_t>{U'b', U'c', U'd'}));
}

TEST(WebFallbackImpact, ChoosesTheFallbackFace) {
    WebFontCatalogFamily serif = test::catalogFamilyOf("Serif", {}, true);
    WebFontCatalogFamily sans = test::catalogFamilyOf("Sans", {}, false);
    WebFontCatalogFace plain = test::catalogFaceOf("Plain", "Regular", "Plain");
    WebFontCatalogFace mono = plain;
    mono.monospace = true;
    // Monospace on the face wins over serif on the family. The serif flag decides only when the
    // face is not monospace, and null pointers end at Helvetica like a plain sans family.
    EXPECT_EQ(WebTextLayoutMetrics::fallbackName(&serif, &mono), "Menlo-Regular");
    EXPECT_EQ(WebTextLayoutMetrics::fallbackName(&serif, &plain), "Times-Roman");
    EXPECT_EQ(WebTextLayoutMetrics::fallbackName(&sans, &plain), "Helvetica");
    EXPECT_EQ(WebTextLayoutMetrics::fallbackName(nullptr, nullptr), "Helvetica");
}

WebFontUse fallbackUseOf(const std::string& font, const std::string& text, double width,
                         CanvasTextKind kind = CanvasTextKind::text) {
    // The text goes into both the style and the use, and the size is always 18, so a test that
    // rebuilds the style for comparison has to use the same values.
    WebFontUse use;
    use.style = test::auditStyle(font, 18, {}, text);
    use.text = text;
    use.width = width;
    use.kind = kind;
    return use;
}

TEST(WebFallbackImpact, EstimatesReflowAgainstTheFallback) {
    const WebFontCatalogFamily family =
        test::catalogFamilyOf("DejaVu Sans", {test::catalogFaceOf("DejaVuSans", "Book", "DejaVu Sans")});
    // The reference points into family.faces, so that vector must stay unchanged while face is in
    // use.
    const WebFontCatalogFace& face = family.faces[0];

    const auto missingFace = WebTextLayoutMetrics::fallbackImpact(
        "NoSuch-Face", {fallbackUseOf("NoSuch-Face", "Hi", 100)}, nullptr, nullptr);
    EXPECT_FALSE(missingFace.available);
    EXPECT_EQ(missingFace.note, "Install the selected desktop face to measure local reflow");
    EXPECT_EQ(missingFace.fallbackName, "Helvetica");
    EXPECT_EQ(missingFace.maxLineDelta, 0);
    EXPECT_FALSE(missingFace.buttonWidthDelta);

    // Known to the catalogue but resolved to another face by the text engine.
    WebFontCatalogFamily ghost =
        test::catalogFamilyOf("Ghost", {test::catalogFaceOf("Ghost-Regular", "Regular", "Ghost")});
    // A catalogue entry is not enough to be measured. The note also differs from the one above,
    // where no entry was passed at all.
    const auto substituted = WebTextLayoutMetrics::fallbackImpact(
        "Ghost-Regular", {fallbackUseOf("Ghost-Regular", "Hi", 100)}, &ghost, &ghost.faces[0]);
    EXPECT_FALSE(substituted.available);
    EXPECT_EQ(substituted.note, "The selected font is not available as an exact installed face");

    const std::string text = "Reflow \u0416\u0416 while the web font loads \u2603";
    const auto textOnly = WebTextLayoutMetrics::fallbackImpact(
        "DejaVuSans", {fallbackUseOf("DejaVuSans", text, 140)}, &family, &face);
    ASSERT_TRUE(textOnly.available);
    EXPECT_EQ(textOnly.note, "Pango estimate from the installed desktop source");
    EXPECT_EQ(textOnly.fallbackName, "Helvetica");
    EXPECT_GT(textOnly.primaryXHeight, 0.4);
    EXPECT_GT(textOnly.fallbackXHeight, 0.4);
    // The sign is left open, because the fallback may be wider or narrower than the primary face.
    EXPECT_NE(textOnly.maxWidthDelta, 0);
    // Without a button label among the uses the delta is unset, not 0, so "no buttons" stays
    // distinct from "no change".
    EXPECT_FALSE(textOnly.buttonWidthDelta);
    // The snowman is not in the stand-in of Helvetica.
    EXPECT_NE(std::find(textOnly.missingScalars.begin(), textOnly.missingScalars.end(), U'\u2603'),
              textOnly.missingScalars.end());
    EXPECT_TRUE(std::is_sorted(textOnly.missingScalars.begin(), textOnly.missingScalars.end()));

    const auto withButton = WebTextLayoutMetrics::fallbackImpact(
        "DejaVuSans",
        {fallbackUseOf("DejaVuSans", text, 140),
         fallbackUseOf("DejaVuSans", "Buy now", 80, CanvasTextKind::buttonLabel)},
        &family, &face);
    ASSERT_TRUE(withButton.buttonWidthDelta);
    const TypeStyle buttonStyle = test::auditStyle("DejaVuSans", 18, {}, "Buy now");
    // The delta is fallback minus primary: a label 70 wide that becomes 64 in the fallback gives
    // -6. Only the button counts, so neither the text use nor the button's width of 80 enters the
    // sum.
    const double expected =
        WebTextLayoutMetrics::attributed(buttonStyle, "Buy now", "Helvetica").lineWidth() -
        WebTextLayoutMetrics::attributed(buttonStyle, "Buy now", std::nullopt).lineWidth();
    EXPECT_DOUBLE_EQ(*withButton.buttonWidthDelta, expected);
}

}  // namespace
}  // namespace WebTextLayoutMetricsTests

}  // namespace glyphmere
