/*
 * Checks the typography summary of a canvas, the document that joins several summaries, and the
 * collection of font names. A summary takes a name and a canvas, reduces the drawn texts to
 * distinct entries, and writes them at one of three detail levels as plain text or Markdown. The
 * document reads its fonts and text from the summaries it holds. Most expectations are whole
 * strings, so a change of a space, a dash or a line break in the output shows up here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "spaces/export/CanvasTypographySummary.hpp"
#include "spaces/export/ExportFixtures.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "spaces/export/TypographySummaryDocument.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace typography_summary_tests {

using Detail = TypographySummaryDetail;

// A canvas whose only text is a Display line in Georgia at 64 points, leading 1.35.
TypeDirection homeCanvas() {
    TypeDirection canvas = customCanvas("Home", {TypeRole::display});
    // Works on a copy of the style and stores it back below under the text key "Display", the key
    // of the role that the canvas draws.
    TypeStyle display = canvas.style(TypeRole::display);
    display.fontName = "Georgia";
    display.size = 64;
    // Gives a line height of 64 × 1.35 = 86.4, the number the full summary prints.
    display.leading = 1.35;
    display.tracking = 0;
    display.axes.clear();
    display.features.clear();
    // Kerning left unset prints nothing, while kerning set to false would print "kern 0" as a
    // feature.
    display.kerning.reset();
    canvas.styles["Display"] = display;
    return canvas;
}

TEST(TypographySummary, OneDisplayLineAtEveryLevelAndForm) {
    const CanvasTypographySummary summary("Home", homeCanvas());
    // This name stands in brackets after the canvas name, so "Home (Custom layout)" has 20
    // characters and 20 signs below it.
    EXPECT_EQ(summary.format, "Custom layout");
    const struct {
        Detail detail;
        bool markdown;
        const char* expected;
    } cases[] = {
        {Detail::full, false,
         "Home (Custom layout)\n====================\n\nDisplay: Georgia | 64 px | line 86.4 px | tracking 0 "
         "px\n"},
        {Detail::full, true,
         "# Home (Custom layout)\n\n- **Display** — `Georgia` — 64 px / 86.4 px line height / 0 px "
         "tracking\n"},
        {Detail::roles, false, "Home (Custom layout)\n====================\n\nDisplay: Georgia\n"},
        {Detail::roles, true, "# Home (Custom layout)\n\n- **Display** — `Georgia`\n"},
        {Detail::fonts, false, "Home (Custom layout)\n====================\n\nGeorgia\n"},
        {Detail::fonts, true, "# Home (Custom layout)\n\n- `Georgia`\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summary.text(c.detail, c.markdown), c.expected) << rawName(c.detail) << " " << c.markdown;
    }
}

TEST(TypographySummary, UnderlineIsAtLeastEightCharactersLongByPerceivedCharacters) {
    const struct {
        const char* name;
        const char* format;
        // Worked lengths: "A (Poster)" has 10 characters; " (UI)" has 5 and is raised to 8. In the
        // third, e with its combining accent counts as one and so does the joined emoji, which
        // makes 6 for the name and 10 for " (Website)", or 16.
        std::size_t underline;
    } cases[] = {{"A", "Poster", 10}, {"", "UI", 8}, {"Cafe\xcc\x81 👩‍💻", "Website", 16}};
    for (const auto& c : cases) {
        // Built without a canvas, so it has no entries and the text is the header alone.
        CanvasTypographySummary summary;
        summary.canvas = c.name;
        summary.format = c.format;
        const std::string title = std::string(c.name) + " (" + c.format + ")";
        EXPECT_EQ(summary.text(Detail::full, false), title + "\n" + std::string(c.underline, '=') + "\n\n")
            << c.name;
    }
}

TEST(TypographySummary, EntriesAreDistinctSettingsInDrawingOrder) {
    TypeStyle bold = styleIn("Inter-Bold", 24);
    // An axis key is a four-letter tag packed into an integer, first letter highest: 0x77647468 is
    // "wdth". The key made of four spaces does not appear in the summary, and neither does the
    // feature "bad!".
    bold.axes = {{2003265652, 700}, {0x77647468, 87.5}, {0x20202020, 5}};
    bold.features = {{"liga", 0}, {"bad!", 1}};
    // Shows up among the features as "kern 0", ahead of "liga 0".
    bold.kerning = false;
    TypeStyle same = bold;
    // The words are not part of an entry, so this layer merges with the one before it.
    same.text = "Other words, same settings";
    TypeStyle body = styleIn("Inter-Bold", 16);
    // A line height set outright wins over the leading: 22 here, against 24 × 1.35 = 32.4 for the
    // title.
    body.lineHeight = 22;
    body.tracking = 0.5;
    const TypeDirection canvas =
        importedCanvas({textLayer("a", "Title_**x**", bold), textLayer("b", "Title_**x**", same),
                        textLayer("c", "Body", body)});
    const CanvasTypographySummary summary("Landing\npage", canvas);
    // Stops the test on a wrong size, since the first entry is read next.
    ASSERT_EQ(summary.entries.size(), 2u);
    EXPECT_EQ(summary.entries[0],
              (CanvasTypographySummary::Entry{"Title_**x**", "Inter-Bold", 24, 24 * 1.35, 0,
                                              "wdth 87.5, wght 700", "kern 0, liga 0"}));
    EXPECT_EQ(summary.fonts(), std::vector<std::string>{"Inter-Bold"});
    // Plain text keeps the line break in the name, and the underline counts it as one character: 7
    // + 1 + 4 + 1 + 14 = 27. The Body line has neither axes nor features, so those parts are left
    // out of it.
    EXPECT_EQ(summary.text(Detail::full, false),
              "Landing\npage (Figma layout)\n===========================\n\n"
              "Title_**x**: Inter-Bold | 24 px | line 32.4 px | tracking 0 px | axes wdth 87.5, wght 700 | "
              "features "
              "kern 0, liga 0\n"
              "Body: Inter-Bold | 16 px | line 22 px | tracking 0.5 px\n");
    // Markdown turns the line break into a space, so the heading stays on one line, and escapes
    // the signs in the role name that would otherwise format it.
    EXPECT_EQ(summary.text(Detail::full, true),
              "# Landing page (Figma layout)\n\n"
              "- **Title\\_\\*\\*x\\*\\*** — `Inter-Bold` — 24 px / 32.4 px line height / 0 px tracking — "
              "axes: wdth "
              "87.5, wght 700 — features: kern 0, liga 0\n"
              "- **Body** — `Inter-Bold` — 16 px / 22 px line height / 0.5 px tracking\n");
    EXPECT_EQ(summary.text(Detail::fonts, false),
              "Landing\npage (Figma layout)\n===========================\n\nInter-Bold\n");
}

TEST(TypographySummary, SameFontInTwoRolesIsTwoEntriesButOneFontLine) {
    TypeDirection canvas = customCanvas("Roles", {TypeRole::heading, TypeRole::body, TypeRole::heading});
    canvas.styles["Heading"].fontName = "Inter-Regular";
    canvas.styles["Body"].fontName = "Inter-Regular";
    const CanvasTypographySummary summary("Roles", canvas);
    // The second Heading text repeats the first and adds nothing. The role is part of an entry, so
    // the same font under Body still counts separately.
    ASSERT_EQ(summary.entries.size(), 2u);
    EXPECT_EQ(summary.entries[0].role, "Heading");
    EXPECT_EQ(summary.entries[1].role, "Body");
    EXPECT_EQ(
        summary.text(Detail::roles, false),
        "Roles (Custom layout)\n=====================\n\nHeading: Inter-Regular\nBody: Inter-Regular\n");
    EXPECT_EQ(summary.text(Detail::fonts, false),
              "Roles (Custom layout)\n=====================\n\nInter-Regular\n");
}

// The roles are listed as the scale reads, the same on every canvas, whatever order the
// canvases' layouts draw them in.
TEST(TypographySummary, RolesInTheScalesOrderOnEveryCanvas) {
    // The third layout is already in the scale's order; the other two would give another list if
    // the entries followed the drawing order.
    const std::vector<std::vector<TypeRole>> layouts = {
        {TypeRole::body, TypeRole::caption, TypeRole::display, TypeRole::heading},
        {TypeRole::caption, TypeRole::heading, TypeRole::body, TypeRole::display},
        {TypeRole::display, TypeRole::heading, TypeRole::body, TypeRole::caption},
    };
    for (const auto& layout : layouts) {
        TypeDirection canvas = customCanvas("Roles", layout);
        for (const char* role : {"Display", "Heading", "Body", "Caption"})
            canvas.styles[role].fontName = role;
        std::vector<std::string> roles;
        for (const auto& entry : CanvasTypographySummary("Roles", canvas).entries)
            roles.push_back(entry.role);
        EXPECT_EQ(roles, (std::vector<std::string>{"Display", "Heading", "Body", "Caption"}))
            << rawName(layout.front());
    }
}

TEST(TypographySummary, FontsInFileBrowserOrder) {
    std::vector<ImportedLayer> layers;
    // Case is ignored when ordering, so abc comes before ABD, and digits compare as numbers, so 9
    // comes before 10. Font9 and font9 differ in case alone and both stay.
    for (const char* font : {"Font10", "ABD", "Font9", "abc", "font9"}) {
        layers.push_back(textLayer(font, font, styleIn(font)));
    }
    const CanvasTypographySummary summary("Order", importedCanvas(layers));
    EXPECT_EQ(summary.fonts(), (std::vector<std::string>{"abc", "ABD", "Font9", "font9", "Font10"}));
    TypographySummaryDocument document{{summary, CanvasTypographySummary("Home", homeCanvas())}};
    // The document merges the fonts of both summaries and orders them as one list.
    EXPECT_EQ(document.fonts(),
              (std::vector<std::string>{"abc", "ABD", "Font9", "font9", "Font10", "Georgia"}));
}

TEST(TypographySummary, InlineCodeFences) {
    const struct {
        const char* font;
        const char* code;
    } cases[] = {
        {"Inter-Regular", "`Inter-Regular`"}, {"Odd`Name", "``Odd`Name``"}, {"`Lead", "`` `Lead ``"},
        {"Two``Ticks", "```Two``Ticks```"},   {"Trail ", "` Trail  `"},     {"Line\nBreak", "`Line Break`"},
    };
    for (const auto& c : cases) EXPECT_EQ(TypographySummaryText::inlineCode(c.font), c.code) << c.font;
    // The C++ literals double each backslash: the input has one before the b and the result has
    // two.
    EXPECT_EQ(TypographySummaryText::markdownEscaped("a\\b*c_d[e]f\ng"), "a\\\\b\\*c\\_d\\[e\\]f g");
}

TEST(TypographySummary, EmptyCanvasHasOnlyItsHeader) {
    const CanvasTypographySummary summary("Blank", customCanvas("Blank", {}));
    EXPECT_TRUE(summary.entries.empty());
    EXPECT_EQ(summary.text(Detail::full, false), "Blank (Custom layout)\n=====================\n\n");
    EXPECT_EQ(summary.text(Detail::fonts, true), "# Blank (Custom layout)\n\n");
}

TEST(TypographySummary, DocumentJoinsTrimmedTextsWithOneEmptyLine) {
    const TypographySummaryDocument document{{CanvasTypographySummary("Home", homeCanvas()),
                                              CanvasTypographySummary("Blank", customCanvas("Blank", {}))}};
    // Each text loses its trailing line breaks before the join, and the whole ends in a single
    // one. That is why the empty Blank summary ends right after its underline here, and why a
    // document without summaries is one line break.
    EXPECT_EQ(document.text(Detail::roles, false),
              "Home (Custom layout)\n====================\n\nDisplay: Georgia\n\n"
              "Blank (Custom layout)\n=====================\n");
    EXPECT_EQ(document.text(Detail::fonts, true),
              "# Home (Custom layout)\n\n- `Georgia`\n\n# Blank (Custom layout)\n");
    EXPECT_EQ(TypographySummaryDocument{}.text(Detail::fonts, false), "\n");
}

TEST(TypographySummary, DetailLevelsByStoredName) {
    EXPECT_EQ(fromRawName<Detail>("Font names"), Detail::fonts);
    EXPECT_EQ(fromRawName<Detail>("Fonts + roles"), Detail::roles);
    EXPECT_EQ(fromRawName<Detail>("Full settings"), Detail::full);
    // Matching is exact: neither another case nor the enumerator's own name is accepted.
    EXPECT_EQ(fromRawName<Detail>("full settings"), std::nullopt);
    EXPECT_EQ(fromRawName<Detail>("full"), std::nullopt);
    for (Detail detail : allTypographySummaryDetails) EXPECT_EQ(fromRawName<Detail>(rawName(detail)), detail);
}

TEST(StudioFontCollection, FontNamesOfACanvasABoardAndAList) {
    TypeDirection home = homeCanvas();
    home.styles["Body"].fontName = "Unused-Font";  // a role the canvas does not draw
    // The shape layer has no style and so adds no font.
    const TypeDirection imported =
        importedCanvas({textLayer("a", "A", styleIn("Inter-Bold")), layer("s", "Shape", 0, 0, 10, 10)});
    const TypeDirection other = importedCanvas({textLayer("b", "B", styleIn("JetBrainsMono-Regular"))});
    EXPECT_EQ(StudioFontCollection::fontNames(home), std::set<std::string>{"Georgia"});
    const TypeBoard board = boardOf("Board", {home, imported});
    EXPECT_EQ(StudioFontCollection::fontNames(board), (std::set<std::string>{"Georgia", "Inter-Bold"}));
    // The list form gathers the fonts of its boards into one set, so a font used on several boards
    // would appear once.
    EXPECT_EQ(StudioFontCollection::fontNames(std::vector<TypeBoard>{board, boardOf("Other", {other})}),
              (std::set<std::string>{"Georgia", "Inter-Bold", "JetBrainsMono-Regular"}));
    EXPECT_TRUE(StudioFontCollection::fontNames(std::vector<TypeBoard>{}).empty());
}

}  // namespace typography_summary_tests
