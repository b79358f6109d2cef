/*
 * Drives a GlyphBrowser through loading, filtering, selection and a change of face to copying,
 * exporting and dragging a glyph, then tests the view that draws a glyph and the self-check.
 * Loading finishes through the main context, so a test has to run that context with
 * waitForCatalogue before it reads the entries. filtered() holds indexes into entries(), which
 * shown turns into pointers. The view tests judge update by its return value and by a repaint
 * counter. The self-check takes its operations as replaceable functions, which lets the last test
 * damage one at a time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "library/inspector/GlyphBrowser.hpp"
#include "library/inspector/GlyphBrowserChecks.hpp"
#include "library/inspector/GlyphNativeView.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/MainContext.hpp"
#include "platform/TextEngine.hpp"
#include "support/TemporaryHome.hpp"

namespace GlyphBrowserTests {

using namespace glyphmere;

namespace {

// Bounds each wait on the main context, so that a catalogue which never arrives fails the test
// instead of hanging the run.
constexpr std::chrono::seconds ceiling{120};

// A failed ASSERT returns from this helper, not from the test that called it, so the caller
// carries on with its next line.
void waitForCatalogue(GlyphBrowser& browser) {
    ASSERT_TRUE(MainContext::runUntil([&] { return !browser.loading(); }, ceiling));
}

// The pointers refer to the browser's own entries, so they must not be used after a new face has
// replaced the catalogue.
std::vector<const GlyphEntry*> shown(const GlyphBrowser& browser) {
    std::vector<const GlyphEntry*> out;
    for (std::uint32_t i : browser.filtered()) out.push_back(&browser.entries()[i]);
    return out;
}

TEST(GlyphBrowser, LoadsTheCatalogueAndSelectsItsFirstGlyph) {
    GlyphBrowser browser("DejaVuSans", {});
    // The constructor starts the load. Its result cannot be in place before the main context has
    // run, so the browser must still be loading with nothing selected.
    EXPECT_TRUE(browser.loading());
    EXPECT_FALSE(browser.selected());
    waitForCatalogue(browser);
    ASSERT_FALSE(browser.entries().empty());
    EXPECT_EQ(browser.selected(), browser.entries().front().glyph);
    EXPECT_EQ(browser.filtered().size(), browser.entries().size());
    EXPECT_EQ(browser.font()->size(), 100);
    EXPECT_EQ(browser.font()->postScriptName(), "DejaVuSans");
}

TEST(GlyphBrowser, SearchAndGroupFilterInCatalogueOrder) {
    GlyphBrowser browser("DejaVuSans", {});
    waitForCatalogue(browser);
    browser.setQuery("A");
    const auto letterA = browser.filtered();
    browser.setQuery(" \tA \t");
    EXPECT_EQ(browser.filtered(), letterA) << "spaces and tabs around the query do not count";
    // The filter yields indexes into the catalogue, so ascending indexes mean that the catalogue
    // order was kept.
    EXPECT_TRUE(std::is_sorted(letterA.begin(), letterA.end()));
    for (const GlyphEntry* entry : shown(browser)) EXPECT_TRUE(entry->matches("A"));

    browser.setQuery("");
    browser.setGroup("Unmapped");
    const auto unmapped = shown(browser);
    ASSERT_FALSE(unmapped.empty());
    for (const GlyphEntry* entry : unmapped) EXPECT_FALSE(entry->scalar);
    // Codes match by substring, so "GID 12" would also find 120 to 129. Unmapped entries are
    // sorted by glyph number, which puts the exact match first, and just the first result is
    // compared. The Unmapped group from above is still in force.
    browser.setQuery("GID " + std::to_string(unmapped.front()->glyph));
    ASSERT_FALSE(browser.filtered().empty());
    EXPECT_EQ(shown(browser).front()->glyph, unmapped.front()->glyph);

    browser.setGroup("Numbers");
    browser.setQuery("");
    for (const GlyphEntry* entry : shown(browser)) EXPECT_EQ(entry->group(), "Numbers");
    // The prepared search gives what each entry's own rule gives, for every query.
    const auto texts = GlyphBrowser::searchTexts(browser.entries());
    for (const char* query : {"a", "LATIN", "U+00", "uni", "\u00E9", "-", "zz"}) {
        // The group is set again because the step before left "Numbers" in force, which would hide
        // entries that the expected list contains.
        browser.setGroup("All glyphs");
        browser.setQuery(query);
        std::vector<std::uint32_t> expected;
        for (std::size_t i = 0; i < browser.entries().size(); ++i)
            if (browser.entries()[i].matches(query)) expected.push_back(static_cast<std::uint32_t>(i));
        EXPECT_EQ(browser.filtered(), expected) << query;
        EXPECT_EQ(GlyphBrowser::filter(browser.entries(), texts, "All glyphs", query), expected) << query;
    }
}

TEST(GlyphBrowser, TheSelectionStaysShownWhenTheSearchHidesIt) {
    GlyphBrowser browser("DejaVuSans", {});
    waitForCatalogue(browser);
    const GlyphEntry* a = nullptr;
    for (const GlyphEntry& entry : browser.entries())
        if (entry.scalar == U'A') a = &entry;
    ASSERT_NE(a, nullptr);
    browser.select(a->glyph);
    // "LATIN CAPITAL LETTER A" does not contain this word, so the filter drops the selected entry
    // while current() must still return it.
    browser.setQuery("DIGIT");
    ASSERT_NE(browser.current(), nullptr);
    EXPECT_EQ(browser.current()->glyph, a->glyph);
}

TEST(GlyphBrowser, ANewFaceReloadsKeepingTheSearchAndTheLastFaceWins) {
    GlyphBrowser browser("DejaVuSans", {});
    waitForCatalogue(browser);
    browser.setQuery("a");
    browser.setGroup("Letters");
    // Selecting the last entry makes a selection carried over to the new face visible, since the
    // test ends by expecting the first glyph.
    browser.select(browser.entries().back().glyph);
    int changes = 0;
    browser.changed.connect([&] { ++changes; });
    browser.setFace("DejaVuSans-Bold", {});
    EXPECT_TRUE(browser.loading());
    EXPECT_FALSE(browser.selected());
    // The second face is set without running the main context in between, so the first load has
    // had no chance to deliver its result.
    browser.setFace("DejaVuSerif", {});
    waitForCatalogue(browser);
    // The first run was stopped and joined when the second began: what it posted is ready
    // on the main context, and running it must change nothing.
    auto ran = std::make_shared<bool>(false);
    // The posted function owns a share of the flag, so the flag stays valid even if the assertion
    // below ends the test before the function has run.
    MainContext::postAfterIdle([ran] { *ran = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return *ran; }, ceiling));
    EXPECT_EQ(browser.faceName(), "DejaVuSerif");
    EXPECT_EQ(browser.query(), "a");
    EXPECT_EQ(browser.group(), "Letters");
    // The expected catalogue is built directly, with a cancellation test that never stops it.
    // Comparing whole lists would expose any entry left over from the Bold face.
    const auto serif = GlyphCatalog::entries(*TextEngine::font("DejaVuSerif", 100), [] { return false; });
    EXPECT_EQ(browser.entries(), serif);
    EXPECT_EQ(browser.selected(), serif.front().glyph);
    // Two changes of face and one finished load must signal more than twice together. The exact
    // number is left open.
    EXPECT_GT(changes, 2);
}

TEST(GlyphBrowser, CopyExportAndDragPayloads) {
    test::TemporaryHome home;
    GlyphBrowser browser("DejaVuSans", {});
    waitForCatalogue(browser);
    // The three glyphs differ in what they can deliver: A has text and an outline, the space has
    // text but no outline, and the unmapped glyph has no text.
    const GlyphEntry* a = nullptr;
    const GlyphEntry* space = nullptr;
    const GlyphEntry* unmapped = nullptr;
    for (const GlyphEntry& entry : browser.entries()) {
        if (entry.scalar == U'A') a = &entry;
        if (entry.scalar == U' ') space = &entry;
        if (!entry.scalar && !unmapped) unmapped = &entry;
    }
    ASSERT_TRUE(a && space && unmapped);

    // The unmapped glyph has to come first. Once A has been copied the status reads "Character
    // copied", and an unchanged empty status could no longer be seen.
    browser.select(unmapped->glyph);
    EXPECT_FALSE(browser.copyCharacter());
    EXPECT_EQ(browser.status(), "");
    browser.select(a->glyph);
    EXPECT_EQ(browser.copyCharacter(), "A");
    EXPECT_EQ(browser.status(), "Character copied");

    EXPECT_EQ(browser.proposedExportName(*a), "DejaVuSans-" + std::to_string(a->glyph) + ".svg");
    const auto target = home.root() / "A.svg";
    browser.exportSvg(*a, target);
    EXPECT_EQ(browser.status(), "SVG exported");
    std::ifstream in(target);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), *GlyphCatalog::svg(*browser.font(), a->glyph));
    { std::ofstream(home.root() / "file") << "x"; }
    // A plain file stands where the target folder should be, so the write must fail. The failure
    // is expected in the status and not as an exception, and it has to replace the "SVG exported"
    // left by the export before.
    browser.exportSvg(*a, home.root() / "file" / "A.svg");
    EXPECT_NE(browser.status(), "SVG exported");
    EXPECT_FALSE(browser.status().empty());
    EXPECT_FALSE(browser.canExport(*space));

    const auto drag = browser.dragPayload(*a);
    // The drag carries the same SVG text that the export wrote to disk, but suggests a name built
    // from the glyph number alone, without the font's name.
    EXPECT_EQ(drag.svg, written.str());
    EXPECT_EQ(drag.suggestedName, "glyph-" + std::to_string(a->glyph) + ".svg");
    EXPECT_EQ(drag.text, "A");
    const auto spaceDrag = browser.dragPayload(*space);
    EXPECT_FALSE(spaceDrag.svg);
    EXPECT_EQ(spaceDrag.text, " ");
    const auto unmappedDrag = browser.dragPayload(*unmapped);
    EXPECT_FALSE(unmappedDrag.text);
}

TEST(GlyphBrowser, ProposedNamesAreOnePathComponent) {
    // Separators and control characters become "-", and dots are stripped from the front alone:
    // "../../etc" turns into "..-..-etc" and then "-..-etc". A name made of dots ends up empty.
    // The literal with \x01 is split because the c after it would otherwise be read as part of the
    // hexadecimal escape.
    const std::pair<const char*, const char*> cases[] = {
        {"Helvetica-36.svg", "Helvetica-36.svg"},
        {"../../etc/passwd-36.svg", "-..-etc-passwd-36.svg"},
        {"..hidden-1.svg", "hidden-1.svg"},
        {"a\nb\x01"
         "c/d-2.svg",
         "a-b-c-d-2.svg"},
        {"...", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(singlePathComponent(name), expected) << name;
    // The explicit length of 3 carries the zero character into the view; built from the pointer
    // alone, the view would end after "x".
    EXPECT_EQ(singlePathComponent(std::string_view("x\0y", 3)), "x-y");
}

TEST(GlyphNativeView, RepaintsOnlyWhenAnInputReallyChanged) {
    GlyphNativeView view;
    // A new view already holds a font of size 100 and glyph 0, so its font can be read before the
    // first update.
    EXPECT_EQ(view.font->size(), 100);
    EXPECT_EQ(view.glyph, 0);
    int repaints = 0;
    view.needsDisplay = [&] { ++repaints; };
    const auto font = TextEngine::font("DejaVuSans", 100);
    EXPECT_TRUE(view.update(font, 36, false, false));
    // Asking again for the same face and size must not count as a change. The calls that follow
    // each differ from the one before in size, face or one switch, until the last one repeats its
    // predecessor. Six of the eight calls return true, which is the count of repaints expected
    // below.
    EXPECT_FALSE(view.update(TextEngine::font("DejaVuSans", 100), 36, false, false));
    EXPECT_TRUE(view.update(TextEngine::font("DejaVuSans", 100.5), 36, false, false));
    EXPECT_TRUE(view.update(TextEngine::font("DejaVuSans-Bold", 100.5), 36, false, false));
    EXPECT_TRUE(view.update(font, 36, false, false));
    EXPECT_TRUE(view.update(font, 36, true, false));
    EXPECT_TRUE(view.update(font, 36, true, true));
    EXPECT_FALSE(view.update(font, 36, true, true));
    EXPECT_EQ(repaints, 6);
    // These two fonts share face and size and differ in the weight axis alone, so sameFont has to
    // compare the variation values too.
    const auto wide = TextEngine::font("Inter-Regular", 100, {{fourCharacterTag("wght"), 700}});
    const auto narrow = TextEngine::font("Inter-Regular", 100, {{fourCharacterTag("wght"), 400}});
    EXPECT_FALSE(GlyphNativeView::sameFont(*wide, *narrow));
    // Assigning directly neither compares nor repaints.
    view.glyph = 40;
    EXPECT_EQ(repaints, 6);
}

TEST(GlyphNativeView, DrawingCentresTheGlyphBoxAndScalesLinesToTheScreen) {
    GlyphNativeView view;
    const auto font = TextEngine::font("DejaVuSans", 100);
    view.update(font, static_cast<std::uint16_t>(*font->glyph(U'H')), true, false);
    const GlyphDrawing drawing = view.drawing(230, 220);
    ASSERT_TRUE(drawing.outline);
    const auto& r = drawing.outline->bounds;
    // The drawing area is the view less 22 in width and 24 in height, so 230 × 220 leaves 208 ×
    // 196. The box counts as at least 100 × 110, and the smaller ratio wins so that the glyph fits
    // both ways.
    const double s = std::min(208 / std::max(r.width(), 100.0), 196 / std::max(r.height(), 110.0));
    EXPECT_DOUBLE_EQ(drawing.scale, s);
    // The middle of the scaled box must land on the middle of the view, which is 115 and 110 for
    // 230 × 220.
    EXPECT_NEAR(drawing.translateX + s * r.minX + s * r.width() / 2, 115, 1e-9);
    EXPECT_NEAR(drawing.translateY + s * r.minY + s * r.height() / 2, 110, 1e-9);
    ASSERT_EQ(drawing.metricLines.size(), 3u);
    EXPECT_EQ(drawing.metricLines[0], 0);
    EXPECT_DOUBLE_EQ(drawing.metricLines[1], font->xHeight());
    EXPECT_DOUBLE_EQ(drawing.metricLines[2], font->capHeight());
    // Widths are given in glyph units and grow with the scale, so the drawing divides them by it:
    // on the screen a metric line stays 0.6 wide and the outline stroke below 0.8, whatever the
    // glyph's size.
    EXPECT_DOUBLE_EQ(drawing.metricLineWidth * s, 0.6);
    EXPECT_FALSE(drawing.stroked);
    view.update(font, view.glyph, false, true);
    const GlyphDrawing outlined = view.drawing(230, 220);
    EXPECT_TRUE(outlined.stroked);
    EXPECT_DOUBLE_EQ(outlined.strokeWidth * s, 0.8);
    EXPECT_TRUE(outlined.metricLines.empty());
    // A small glyph is not enlarged past the scale of a 100 × 110 box.
    view.update(font, static_cast<std::uint16_t>(*font->glyph(U'.')), false, false);
    // For a view of 80 × 80 the ratios are 58 / 100 = 0.58 and 56 / 110 = 0.51, so here the height
    // decides.
    EXPECT_DOUBLE_EQ(view.drawing(80, 80).scale, std::min(58 / 100.0, 56 / 110.0));
}

// The run that passes is the one "--self-test" makes.
TEST(GlyphBrowserChecks, EachBrokenPartFailsWithItsOwnSentence) {
    GlyphNativeView view;
    GlyphBrowserChecks::Parts parts;
    parts.entries = [](const Font& font, const GlyphCatalog::CancellationTest& test) {
        return GlyphCatalog::entries(font, test);
    };
    parts.update = [&](std::shared_ptr<const Font> font, std::uint16_t glyph, bool metrics, bool outlines) {
        return view.update(std::move(font), glyph, metrics, outlines);
    };
    parts.fontSize = [&] { return view.font->size(); };

    struct Broken {
        std::function<void(GlyphBrowserChecks::Parts&)> breakIt;
        const char* sentence;
    };
    // Each case damages one part and names the sentence the run must then fail with. The wrappers
    // copy the working update first and call that copy, so the rest of its behaviour stays intact.
    const Broken cases[] = {
        {[](auto& p) {
             // Ignores the cancellation test it is given and passes one that never stops, so the
             // scan always returns a full list.
             p.entries = [](const Font& font, auto&) {
                 return GlyphCatalog::entries(font, [] { return false; });
             };
         },
         "Glyph scanning must poll cancellation during enumeration and discard partial results"},
        {[](auto& p) {
             auto update = p.update;
             // Performs the update but reports a change each time, even when nothing differs.
             p.update = [update](auto font, std::uint16_t glyph, bool m, bool o) {
                 update(font, glyph, m, o);
                 return true;
             };
         },
         "Equivalent glyph updates must not trigger repaint"},
        {[](auto& p) {
             auto update = p.update;
             // Pins the glyph to 36, so a change of glyph never reaches the view and update
             // reports no change. The two wrappers below hide a switch in the same way by always
             // passing false.
             p.update = [update](auto font, std::uint16_t, bool m, bool o) { return update(font, 36, m, o); };
         },
         "Changing the glyph must repaint"},
        {[](auto& p) {
             auto update = p.update;
             p.update = [update](auto font, std::uint16_t glyph, bool, bool o) {
                 return update(font, glyph, false, o);
             };
         },
         "Toggling metrics must repaint"},
        {[](auto& p) {
             auto update = p.update;
             p.update = [update](auto font, std::uint16_t glyph, bool m, bool) {
                 return update(font, glyph, m, false);
             };
         },
         "Toggling outlines must repaint"},
        {[](auto& p) { p.fontSize = [] { return 100.0; }; }, "Changing the font must repaint"},
    };
    for (const Broken& broken : cases) {
        GlyphNativeView fresh;
        GlyphBrowserChecks::Parts copy = parts;
        // Each case needs a view of its own, since update compares with what the view already
        // holds. The copied functions still refer to the shared view, so they are replaced here,
        // and this must happen before breakIt wraps them.
        copy.update = [&](std::shared_ptr<const Font> font, std::uint16_t glyph, bool metrics,
                          bool outlines) { return fresh.update(std::move(font), glyph, metrics, outlines); };
        copy.fontSize = [&] { return fresh.font->size(); };
        broken.breakIt(copy);
        std::ostringstream silent;
        try {
            GlyphBrowserChecks::run(copy, silent);
            // Reached when run returns normally, which means that the damaged part went unnoticed.
            ADD_FAILURE() << "no failure for: " << broken.sentence;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), broken.sentence);
            EXPECT_EQ(error.domain(), "Glyphmere.GlyphBrowserCheck");
            EXPECT_EQ(error.code(), 1);
        }
        // A run that fails must leave its output stream empty; the sentence travels in the error
        // alone.
        EXPECT_EQ(silent.str(), "");
    }
}

}  // namespace

}  // namespace GlyphBrowserTests
