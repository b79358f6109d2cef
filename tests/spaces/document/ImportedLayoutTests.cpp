/*
 * Starts from layouts and layers that are valid, changes one thing at a time and compares the
 * reported problem with its exact sentence; no problem means valid. Layers inside a layout and
 * artwork layers are judged by separate rules, so the same property can be fine in one and refused
 * in the other. The last tests cover the lookup of text layers, the stroke width that counts as
 * visible, and the JSON form.
 */
#include <functional>

#include <gtest/gtest.h>

#include "spaces/document/ImportedLayout.hpp"
#include "support/SpacesFixtures.hpp"

namespace ImportedLayoutTests {

using namespace glyphmere;

namespace {

TypeStyle textStyle() {
    TypeStyle style;
    style.fontName = "Inter-Regular";
    style.size = 24;
    style.text = "Title";
    return style;
}

// Setting a style is what turns the plain shape layer into a text layer, and with that other rules
// apply to it.
ImportedLayer textLayer(std::string id) {
    ImportedLayer layer = test::layer(std::move(id), "Title", 0, 0, 100, 30);
    layer.style = textStyle();
    return layer;
}

ImportedLayout layoutWith(const ImportedLayer& layer) {
    return ImportedLayout{800, 600, {layer}};
}

// NaN fails every ordered comparison, so a check that only asks whether a value is below the
// minimum or above the maximum would let it through.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(ImportedLayout, FrameAndLayerCountLimits) {
    // The upper limits are themselves allowed: 10,000 passes and 10,001 does not.
    EXPECT_TRUE((ImportedLayout{10'000, 100'000, {}}).isValid());
    EXPECT_EQ((ImportedLayout{10'001, 600, {}}).validityProblem(),
              "The imported layout has a width outside 1 to 10,000.");
    EXPECT_EQ((ImportedLayout{800, 0.5, {}}).validityProblem(),
              "The imported layout has a height outside 1 to 100,000.");
    EXPECT_FALSE((ImportedLayout{notANumber, 600, {}}).isValid());

    ImportedLayout many{800, 600, {}};
    // Each layer gets its own id, so that the rule against repeated ids cannot be the one that
    // answers.
    for (int i = 0; i < 5'000; ++i) many.layers.push_back(test::layer(std::to_string(i), "L", 0, 0, 1, 1));
    EXPECT_TRUE(many.isValid());
    many.layers.push_back(test::layer("extra", "L", 0, 0, 1, 1));
    EXPECT_EQ(many.validityProblem(), "The imported layout has more than 5,000 layers.");

    // The names differ while the ids agree, which shows that the id alone decides.
    ImportedLayout twins{800, 600, {test::layer("a", "L", 0, 0, 1, 1), test::layer("a", "M", 0, 0, 1, 1)}};
    EXPECT_EQ(twins.validityProblem(), "The imported layout has more than one layer with the id \"a\".");
}

TEST(ImportedLayout, EveryLayerRuleHasItsReason) {
    using Edit = std::function<void(ImportedLayer&)>;
    struct Case {
        const char* what;
        bool text;  // start from a text layer instead of a shape
        Edit edit;
        // A null pointer marks an edit that must leave the layer valid.
        const char* problem;
    };
    // The accepted cases mark where a rule ends. A stroke width of 0 needs no colour while 2 does,
    // and a fill colour is not checked where a stroke colour must be six hexadecimal digits, in
    // either case.
    const Case cases[] = {
        {"far left", false, [](auto& l) { l.x = -100'001; },
         "The layer \"L\" has a position, size or opacity out of range."},
        {"tiny", false, [](auto& l) { l.width = 0.009; },
         "The layer \"L\" has a position, size or opacity out of range."},
        {"opacity", false, [](auto& l) { l.opacity = 1.01; },
         "The layer \"L\" has a position, size or opacity out of range."},
        {"radius", false, [](auto& l) { l.radius = 10'001; },
         "The layer \"L\" has a corner radius outside 0 to 10,000."},
        {"width without colour", false, [](auto& l) { l.strokeWidth = 2; },
         "The layer \"L\" has a stroke width but no stroke colour."},
        {"zero width without colour", false, [](auto& l) { l.strokeWidth = 0; }, nullptr},
        {"hash colour", false, [](auto& l) { l.strokeColor = "#C59937"; },
         "The layer \"L\" has a stroke colour that is not six hexadecimal digits."},
        {"five digits", false, [](auto& l) { l.strokeColor = "C5993"; },
         "The layer \"L\" has a stroke colour that is not six hexadecimal digits."},
        {"lower case digits", false, [](auto& l) { l.strokeColor = "c5993f"; }, nullptr},
        {"fill colour unchecked", false, [](auto& l) { l.color = "not a colour"; }, nullptr},
        {"stroke width 1001", false,
         [](auto& l) {
             // The colour is set as well, because a width without one would break the
             // missing-colour rule and hide the limit tested here.
             l.strokeColor = "000000";
             l.strokeWidth = 1'001;
         },
         "The layer \"L\" has a stroke width outside 0 to 1,000."},
        {"stroke opacity", false, [](auto& l) { l.strokeOpacity = -0.1; },
         "The layer \"L\" has a stroke opacity outside 0 to 1."},
        {"embedded artwork", false, [](auto& l) { l.artworkData = test::pngBytes(64); },
         "The layer \"L\" carries embedded artwork, which belongs in the canvas artwork."},
        {"text with stroke opacity", true, [](auto& l) { l.strokeOpacity = 1; },
         "The text layer \"L\" has a stroke."},
        {"wide text limits", true,
         [](auto& l) {
             // Unusual but allowed values; the paragraph spacing of -1,000 sits exactly on its
             // limit.
             l.style->size = 500;
             l.style->tracking = -50;
             l.style->leading = 9;
             l.style->paragraphSpacing = -1'000;
         },
         nullptr},
        {"size 1001", true, [](auto& l) { l.style->size = 1'001; },
         "The text layer \"L\" has a font size outside 1 to 1,000."},
        {"long text", true, [](auto& l) { l.style->text = std::string(200'001, 'a'); },
         "The text layer \"L\" has a text longer than 200,000 bytes."},
        {"tracking", true, [](auto& l) { l.style->tracking = 100.5; },
         "The text layer \"L\" has a letter spacing outside -100 to 100."},
        {"line height", true, [](auto& l) { l.style->lineHeight = 0.5; },
         "The text layer \"L\" has a line height outside 1 to 2,000."},
        {"axis", true, [](auto& l) { l.style->axes[1] = std::numeric_limits<double>::infinity(); },
         "The text layer \"L\" has a variation axis value that is not a finite number."},
        {"indent", true, [](auto& l) { l.style->indent = 1'000.5; },
         "The text layer \"L\" has a paragraph spacing, word spacing or indent outside -1,000 to 1,000."},
    };
    for (const auto& c : cases) {
        ImportedLayer layer = c.text ? textLayer("t") : test::layer("s", "L", 10, 10, 50, 50);
        // Both kinds of layer get the same name, since the expected sentences quote it.
        layer.name = "L";
        c.edit(layer);
        auto problem = layoutWith(layer).validityProblem();
        if (c.problem) {
            // The fallback text makes a missing problem show up as a readable mismatch instead of
            // reading an empty optional.
            EXPECT_EQ(problem.value_or("(valid)"), c.problem) << c.what;
        } else {
            // The message is built only when the expectation fails, that is when there is a
            // problem, so it is never read while empty.
            EXPECT_FALSE(problem) << c.what << ": " << *problem;
        }
    }
}

TEST(ImportedLayout, ArtworkRules) {
    auto art = [](std::size_t bytes) {
        ImportedLayer layer = test::layer("a", "logo.png", 0, 0, 10, 10);
        layer.artworkData = test::pngBytes(bytes);
        // A radius of 50 on a 10 by 10 layer is valid; the corner radius is not held to the
        // layer's size.
        layer.radius = 50;
        return layer;
    };
    EXPECT_TRUE(art(9).isValidArtwork());
    // 16 MB means 16 × 1,024 × 1,024 = 16,777,216 bytes, and that size still passes.
    EXPECT_TRUE(art(16'777'216).isValidArtwork());
    // Eight bytes are just the length of the PNG signature, so an image needs at least one byte
    // more.
    EXPECT_EQ(art(8).artworkProblem(), "The artwork \"logo.png\" is not a PNG image.");
    EXPECT_EQ(art(16'777'217).artworkProblem(), "The artwork \"logo.png\" is larger than 16 MB.");

    ImportedLayer jpeg = art(64);
    jpeg.artworkData = Data{{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}};
    EXPECT_EQ(jpeg.artworkProblem(), "The artwork \"logo.png\" is not a PNG image.");
    ImportedLayer none = art(64);
    // An absent image is reported differently from data of the wrong kind.
    none.artworkData.reset();
    EXPECT_EQ(none.artworkProblem(), "The artwork \"logo.png\" has no embedded image.");

    ImportedLayer unnamed = art(64);
    unnamed.name.clear();
    EXPECT_EQ(unnamed.artworkProblem(), "An artwork layer has no name.");
    ImportedLayer named = art(64);
    named.name.clear();
    // In UTF-8 this name is longer than 1,024 bytes, so a limit counted in bytes would refuse it.
    for (int i = 0; i < 1'024; ++i) named.name += "é";  // characters, not bytes
    EXPECT_TRUE(named.isValidArtwork());
    // The letter and its combining accent count as one character, which brings the name to 1,025.
    named.name += "e\u0301";  // one more character of two code points
    EXPECT_EQ(named.artworkProblem(), "An artwork layer has a name longer than 1,024 characters.");

    ImportedLayer stroked = art(64);
    // Even a width of 0 counts as carrying a stroke here, although a shape in a layout may have
    // it.
    stroked.strokeWidth = 0;
    EXPECT_EQ(stroked.artworkProblem(), "The artwork \"logo.png\" carries a text style or a stroke.");
    ImportedLayer moved = art(64);
    moved.opacity = notANumber;
    EXPECT_EQ(moved.artworkProblem(),
              "The artwork \"logo.png\" has a position, size or opacity out of range.");
}

TEST(ImportedLayout, TextLayerIndexAndVisibleStroke) {
    ImportedLayout layout{
        800, 600, {test::layer("shape", "S", 0, 0, 5, 5), textLayer("t1"), textLayer("t2")}};
    // Without an id the first text layer is taken. The index counts all layers, so the shape in
    // front makes it 1 and not 0.
    EXPECT_EQ(layout.textLayerIndex(std::nullopt), 1u);
    EXPECT_EQ(layout.textLayerIndex("t2"), 2u);
    // An id that exists but belongs to a shape gives the same empty answer as an unknown id.
    EXPECT_EQ(layout.textLayerIndex("shape"), std::nullopt);
    EXPECT_EQ(layout.textLayerIndex("gone"), std::nullopt);
    EXPECT_EQ(
        (ImportedLayout{800, 600, {test::layer("shape", "S", 0, 0, 5, 5)}}).textLayerIndex(std::nullopt),
        std::nullopt);

    ImportedLayer layer = test::layer("s", "S", 0, 0, 5, 5);
    layer.strokeWidth = 3;
    // A width without a colour draws nothing, so the visible width is 0 until a colour is set.
    EXPECT_EQ(layer.visibleStrokeWidth(), 0);
    layer.strokeColor = "000000";
    EXPECT_EQ(layer.visibleStrokeWidth(), 3);
}

TEST(ImportedLayout, CodingKeepsOptionalKeysOptional) {
    ImportedLayer shape = test::layer("s", "Shape", 1.5, 2, 3, 4);
    Json json = shape;
    // Nine keys are written for a plain shape; optional values that are unset are left out rather
    // than written as null.
    EXPECT_EQ(json.size(), 9u);
    EXPECT_EQ(test::roundTrip(shape), shape);

    ImportedLayer art = shape;
    art.artworkData = Data{{0x89, 'P', 'N', 'G'}};
    // Four bytes make one full base64 group of three and one byte over, hence the two padding
    // signs. Such short data would not pass as artwork, yet it is coded and read back, so coding
    // does not apply the validity rules.
    EXPECT_EQ(Json(art)["artworkData"], "iVBORw==");
    EXPECT_EQ(test::roundTrip(art), art);

    Json missing = Json(ImportedLayout{800, 600, {shape}});
    // The key is removed from a layer nested in the layout, and the message still names just the
    // key, without its path.
    missing["layers"][0].erase("radius");
    try {
        missing.get<ImportedLayout>();
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The key \"radius\" is missing.");
    }
    Json badData = Json(art);
    badData["artworkData"] = "not base64!";
    // Broken base64 must surface as the program's own Error.
    EXPECT_THROW(badData.get<ImportedLayer>(), Error);
}

}  // namespace ImportedLayoutTests
