/*
 * Checks the steps that finish a canvas plan after its sections are laid out, then the shared
 * cache that keeps finished plans. Some tests build a CanvasPlan by hand, call one step and read
 * the changed elements; the artboard and imported-layout tests go through the CanvasPlan
 * constructor instead. CanvasPlanCache is static state common to the whole process, so the cache
 * tests call removeAll before they count or look up anything. It keeps one plan per canvas id and
 * reuses it only while the canvas is unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/Font.hpp"
#include "platform/NotificationHub.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace CanvasFinishingTests {

using namespace glyphmere;
using test::canvasOf;

namespace {

ImportedLayer artwork(std::string id, bool inFront, std::optional<Data> data) {
    ImportedLayer layer = test::layer(std::move(id), "Art", 10, 20, 100, 50);
    layer.artworkData = std::move(data);
    layer.artworkInFront = inFront;
    return layer;
}

// With nullopt, attributed takes the words from style.text, so that has to be set first. The
// element itself gets no style, textID or sectionID.
CanvasElement textElementOf(const std::string& text, double size, double width) {
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = size;
    style.text = text;
    CanvasElement element;
    element.text = style.attributed(std::nullopt, Color{});
    element.rect = {0, 0, width, 40};
    return element;
}

}  // namespace

// Six layers go in and three come out: the hidden one, the one without data and the one whose
// bytes do not decode are dropped. Layers with artworkInFront false go ahead of the existing text
// in their given order (a, b), the other one after it.
TEST(CanvasPlanFinishing, ArtworkLayersGoBehindOrInFront) {
    Data png = test::solidPng(4, 4);
    CanvasPlan plan;
    plan.elements.push_back(textElementOf("Text", 12, 100));
    plan.size = {200, 100};
    plan.appendArtworkLayers(
        {artwork("a", false, png), artwork("hidden", false, png), artwork("none", false, std::nullopt),
         artwork("bad", false, test::pngBytes(40)), artwork("front", true, png), artwork("b", false, png)},
        {"hidden"});
    ASSERT_EQ(plan.elements.size(), 4u);
    EXPECT_EQ(plan.elements[0].sectionID, "a");
    EXPECT_EQ(plan.elements[1].sectionID, "b");
    EXPECT_TRUE(plan.elements[2].text);
    EXPECT_EQ(plan.elements[3].sectionID, "front");
    EXPECT_TRUE(plan.elements[3].artworkInFront);
    EXPECT_EQ(plan.sections.size(), 3u);
    EXPECT_EQ(plan.size, (CanvasSize{200, 100}));
}

TEST(CanvasPlanFinishing, CanvasScaleScalesGeometryFontsAndLineHeights) {
    TypeDirection canvas = canvasOf(CanvasKind::website);
    CanvasPlan plain(canvas);
    CanvasPlan same = plain;
    same.applyCanvasScale(1);
    EXPECT_EQ(same, plain);

    CanvasPlan half = plain;
    half.applyCanvasScale(0.5);
    // Halving a double is exact, so these comparisons need no tolerance; a factor such as 0.3
    // would.
    EXPECT_EQ(half.contentScale, 0.5);
    EXPECT_EQ(half.size.width, plain.size.width / 2);
    for (std::size_t i = 0; i < plain.elements.size(); ++i) {
        const auto& a = plain.elements[i];
        const auto& b = half.elements[i];
        EXPECT_EQ(b.rect.width, a.rect.width / 2);
        EXPECT_EQ(b.radius, a.radius / 2);
        EXPECT_EQ(b.strokeWidth, a.strokeWidth / 2);
        if (a.text) {
            const TextAttributes* before = a.text->attributesAt(0);
            const TextAttributes* after = b.text->attributesAt(0);
            EXPECT_EQ(after->font->size(), before->font->size() / 2);
            // The line height has to shrink with the font, or the scaled lines would no longer fit
            // their halved frames. Only the attributes at the first character are compared.
            EXPECT_EQ(*after->paragraph->minimumLineHeight, *before->paragraph->minimumLineHeight / 2);
            EXPECT_EQ(b.style->size, a.style->size / 2);
        }
    }
}

TEST(CanvasPlanFinishing, UnbreakableWordsWidenFrames) {
    CanvasPlan plan;
    plan.elements.push_back(textElementOf("Typography", 36, 40));
    plan.elements.push_back(textElementOf("a b c", 12, 40));
    // "Typography" at size 36 has no place to break, so its frame of 40 grows to the word's width,
    // rounded up. "a b c" can wrap at its spaces and keeps its 40.
    plan.expandTextFramesForUnbreakableContent();
    double word = plan.elements[0].text->lineWidth();
    EXPECT_NEAR(plan.elements[0].rect.width, std::ceil(word), 1);
    EXPECT_GT(plan.elements[0].rect.width, 100);
    EXPECT_EQ(plan.elements[1].rect.width, 40);
}

TEST(CanvasPlanFinishing, ArtboardFollowsTheChosenSizeAndTheText) {
    TypeDirection canvas = canvasOf(CanvasKind::custom);
    canvas.blocks = std::vector<TypeRole>{TypeRole::body};
    CanvasPlan plan(canvas);
    EXPECT_EQ(plan.artboardSize, (CanvasSize{960, 480}));
    canvas.canvasHeight = 100;
    CanvasPlan sized(canvas);
    const auto& text = sized.elements[0];
    // The chosen height is a lower limit. The artboard takes the larger of it and the text's
    // bottom edge, rounded up, plus 12: a text ending at 130.2 would give 131 + 12 = 143 instead
    // of 100.
    EXPECT_EQ(sized.artboardSize.height, std::max(100.0, std::ceil(text.rect.maxY()) + 12));
    canvas.canvasHeight = std::nullopt;
    // At x 900 the text starts 60 short of the default width of 960, so one short word is enough
    // to cross the edge and widen the artboard.
    canvas.textPositions =
        std::map<std::string, CanvasTextPosition>{{"Custom layout:block-0|Body|0", {900, 20}}};
    canvas.styles["Body"].text = "Wide";
    CanvasPlan moved(canvas);
    EXPECT_GT(moved.artboardSize.width, 960);
    EXPECT_LE(moved.artboardSize.width, 10'000);
}

TEST(CanvasPlanFinishing, AccessibilitySummary) {
    CanvasPlan plan;
    plan.elements.push_back(textElementOf("One", 12, 100));
    // An empty text still counts as a part between two separators, which gives "One. . Three".
    plan.elements.push_back(textElementOf("", 12, 100));
    plan.elements.push_back(textElementOf("Three", 12, 100));
    plan.updateAccessibilityText();
    EXPECT_EQ(plan.accessibilityText, "One. . Three");

    CanvasPlan longPlan;
    longPlan.elements.push_back(textElementOf(std::string(5000, 'x'), 12, 100));
    longPlan.updateAccessibilityText();
    EXPECT_EQ(longPlan.accessibilityText, std::string(4000, 'x'));

    CanvasPlan none;
    none.updateAccessibilityText();
    EXPECT_EQ(none.accessibilityText, "Typography canvas");
}

TEST(ImportedLayoutPlan, LayersBecomeElementsAndSections) {
    TypeDirection canvas = canvasOf(CanvasKind::imported, 1000);
    CanvasPlan empty(canvas);
    EXPECT_TRUE(empty.elements.empty());
    EXPECT_EQ(empty.size, (CanvasSize{1000, 480}));

    ImportedLayout layout;
    layout.width = 1000;
    layout.height = 600;
    ImportedLayer shortText = test::layer("short", "Short", 10, 10, 200, 20);
    TypeStyle style = canvas.style(TypeRole::body);
    style.text = "A text that wraps over several lines in a narrow frame of two hundred points";
    shortText.style = style;
    ImportedLayer tallText = shortText;
    tallText.id = "tall";
    tallText.y = 200;
    tallText.height = 200;
    // Ends at 900 + 300 = 1200, beyond the layout's 1000, and so decides the artboard width
    // checked below.
    ImportedLayer stroked = test::layer("stroked", "Stroked", 900, 10, 300, 40);
    stroked.strokeColor = "FF0000";
    stroked.strokeWidth = 3;
    ImportedLayer plain = test::layer("plain", "Plain", 10, 500, 40, 40);
    // A stroke width without a stroke color has nothing to draw with, and the plan resets it to 0.
    plain.strokeWidth = 3;
    ImportedLayer broken = test::layer("broken", "Broken", 60, 500, 40, 40);
    broken.artworkData = test::pngBytes(30);
    ImportedLayer hidden = test::layer("hidden", "Hidden", 0, 0, 10, 10);
    layout.layers = {shortText, tallText, stroked, plain, broken, hidden};
    canvas.importedLayout = layout;
    canvas.hiddenSections = std::set<std::string>{"hidden"};
    CanvasPlan plan(canvas);
    ASSERT_EQ(plan.elements.size(), 5u);
    ASSERT_EQ(plan.sections.size(), 5u);
    const auto& text = plan.elements[0];
    // The frame of 20 is too low for the wrapped text, so it grows to the text's height at width
    // 200, rounded up, plus 4, and its section follows. The tall copy already has room and keeps
    // its 200.
    EXPECT_EQ(text.rect.height, std::ceil(text.text->boundingHeight(200)) + 4);
    EXPECT_GT(text.rect.height, 20);
    EXPECT_EQ(plan.sections[0].rect, text.rect);
    EXPECT_FALSE(text.textID);
    EXPECT_EQ(plan.elements[1].rect.height, 200);
    EXPECT_EQ(plan.elements[2].strokeColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(plan.elements[2].strokeWidth, 3);
    EXPECT_FALSE(plan.elements[3].strokeColor);
    EXPECT_EQ(plan.elements[3].strokeWidth, 0);
    EXPECT_TRUE(plan.elements[4].color);  // undecodable artwork is a shape
    EXPECT_EQ(plan.artboardSize.width, 1200);

    canvas.canvasWidth = 1000;
    CanvasPlan sized(canvas);
    EXPECT_GE(sized.artboardSize.width, 1000);
    EXPECT_LE(sized.artboardSize.width, 10'000);
}

TEST(CanvasPlanCache, ReusesOnlyUnchangedCanvasesAndEvictsLeastRecent) {
    CanvasPlanCache::removeAll();
    TypeDirection canvas = canvasOf(CanvasKind::custom);
    canvas.blocks = std::vector<TypeRole>{TypeRole::caption};
    CanvasPlan first = CanvasPlanCache::plan(canvas);
    EXPECT_TRUE(CanvasPlanCache::contains(canvas.id));
    EXPECT_EQ(CanvasPlanCache::plan(canvas), first);
    // The id stays while the content changes: the red ink has to show, and the count of 1 proves
    // that the new plan took the old one's place.
    canvas.notes = "changed";
    canvas.ink = "FF0000";
    CanvasPlan second = CanvasPlanCache::plan(canvas);
    EXPECT_EQ(second.elements[0].text->attributesAt(0)->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(CanvasPlanCache::count(), 1u);

    CanvasPlanCache::removeAll();
    std::vector<TypeDirection> canvases;
    for (int i = 0; i < 17; ++i) {
        TypeDirection c = canvasOf(CanvasKind::custom);
        c.blocks = std::vector<TypeRole>{};
        canvases.push_back(c);
    }
    // The cache holds 16 plans, so the seventeenth pushes out the one used longest ago, here the
    // first.
    for (int i = 0; i < 17; ++i) CanvasPlanCache::plan(canvases[i]);
    EXPECT_FALSE(CanvasPlanCache::contains(canvases[0].id));
    EXPECT_EQ(CanvasPlanCache::count(), 16u);

    CanvasPlanCache::removeAll();
    for (int i = 0; i < 17; ++i) {
        CanvasPlanCache::plan(canvases[i]);
        // Asking for canvas 0 after each of 1 to 15 keeps it recent, so plan 16 evicts canvas 1.
        // At i = 16 the request is left out, since it would build canvas 0 anew and hide an
        // eviction.
        if (i > 0 && i < 16) CanvasPlanCache::plan(canvases[0]);
    }
    EXPECT_TRUE(CanvasPlanCache::contains(canvases[0].id));
    EXPECT_FALSE(CanvasPlanCache::contains(canvases[1].id));
    CanvasPlanCache::removeAll();
    EXPECT_EQ(CanvasPlanCache::count(), 0u);
    CanvasPlanCache::removeAll();
}

TEST(CanvasPlanCache, OversizedPlansAreNotKept) {
    CanvasPlanCache::removeAll();
    TypeDirection canvas = canvasOf(CanvasKind::custom);
    canvas.blocks = std::vector<TypeRole>{};
    // A small plan is stored first, so the check at the end also shows that the outdated entry
    // goes when its oversized successor is refused.
    CanvasPlanCache::plan(canvas);
    ASSERT_TRUE(CanvasPlanCache::contains(canvas.id));
    Data png = test::solidPng(1, 1);
    std::vector<ImportedLayer> layers;
    for (int i = 0; i < 1001; ++i) {
        ImportedLayer layer = test::layer("art-" + std::to_string(i), "Art", 0, 0, 1, 1);
        layer.artworkData = png;
        layers.push_back(layer);
    }
    canvas.artworkLayers = layers;
    CanvasPlan big = CanvasPlanCache::plan(canvas);
    EXPECT_EQ(big.elements.size(), 1001u);
    EXPECT_FALSE(CanvasPlanCache::contains(canvas.id));

    auto image = CanvasImage::decode(test::solidPng(10, 20).bytes);
    ASSERT_TRUE(image);
    // Ten by twenty pixels at four bytes each make 800: the decoded size counts, not that of the
    // PNG.
    EXPECT_EQ(CanvasPlanCache::imageBytes(*image), 800);
    CanvasPlanCache::removeAll();
}

TEST(CanvasPlanCache, FontsChangedEmptiesTheCacheOnThePostingThread) {
    CanvasPlanCache::removeAll();
    TypeDirection canvas = canvasOf(CanvasKind::custom);
    canvas.blocks = std::vector<TypeRole>{TypeRole::caption};
    CanvasPlanCache::plan(canvas);
    ASSERT_EQ(CanvasPlanCache::count(), 1u);
    NotificationHub::shared().postHere("GlyphmereCanvasFocus");
    EXPECT_EQ(CanvasPlanCache::count(), 1u);

    // The catalogue scans on a worker thread; the plans are gone before it lists any font.
    std::thread([] { NotificationHub::shared().postHere(NotificationHub::fontsChangedNotification); }).join();
    EXPECT_EQ(CanvasPlanCache::count(), 0u);
    CanvasPlanCache::plan(canvas);
    NotificationHub::shared().postHere(NotificationHub::fontsChangedNotification);
    EXPECT_FALSE(CanvasPlanCache::contains(canvas.id));
}

TEST(CanvasPlanCache, PlansAreBuiltOnAnyThread) {
    CanvasPlanCache::removeAll();
    TypeDirection canvas = canvasOf(CanvasKind::editorial, 800);
    CanvasPlan here(canvas);
    // Sized before a thread starts, so each thread writes its own slot and the vector does not
    // reallocate under them.
    std::vector<CanvasPlan> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Threads 0 and 2 go through the cache, 1 and 3 build directly. The index is captured by
        // copy because the loop goes on changing it while the threads run.
        threads.emplace_back(
            [&, i] { results[i] = i % 2 ? CanvasPlan(canvas) : CanvasPlanCache::plan(canvas); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& plan : results) {
        ASSERT_EQ(plan.elements.size(), here.elements.size());
        EXPECT_EQ(plan.size, here.size);
        for (std::size_t i = 0; i < plan.elements.size(); ++i)
            EXPECT_EQ(plan.elements[i].rect, here.elements[i].rect);
    }
    CanvasPlanCache::removeAll();
}

}  // namespace CanvasFinishingTests
