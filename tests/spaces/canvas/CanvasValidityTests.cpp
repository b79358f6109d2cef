/*
 * Pins down which edits make a canvas invalid, the exact message reported for them, and how the
 * allowed scale range follows from a canvas's content. The first five tests hand a valid base
 * canvas and a table of Case rows to check, which applies a row's edit to a fresh copy and
 * compares the outcome. The bases come from website and importedCanvas, while artwork and body
 * build the pieces that rows put in or change. The last test uses no table: it edits canvases step
 * by step, so its expectations depend on the edits above them.
 */
#include <functional>

#include <gtest/gtest.h>

#include "spaces/document/TypeDirection.hpp"
#include "support/SpacesFixtures.hpp"

namespace CanvasValidityTests {

using namespace glyphmere;

namespace {

using Edit = std::function<void(TypeDirection&)>;

// One table row: the edit breaks or stretches a single rule, and the label identifies the row in a
// failure message, since all rows run through the same assertions.
struct Case {
    const char* what;
    Edit edit;
    const char* problem;  // nullptr: still valid
};

// The message is compared as a whole, so rewording a validity message, or changing a limit quoted
// in it, means changing the rows here too.
void check(const TypeDirection& base, const std::vector<Case>& cases) {
    // A failure here returns from check only, not from the calling test. The streamed text is
    // evaluated only on failure, so the optional is not dereferenced for a valid base.
    ASSERT_TRUE(base.isValid()) << *base.validityProblem();
    for (const auto& c : cases) {
        // A copy per row keeps edits from piling up; otherwise the first invalid row would make
        // the later ones fail as well.
        TypeDirection canvas = base;
        c.edit(canvas);
        auto problem = canvas.validityProblem();
        if (c.problem) {
            // When a problem was expected but none is reported, the fallback text shows up as a
            // readable mismatch instead of an empty optional being dereferenced. The next line
            // checks that isValid agrees with validityProblem.
            EXPECT_EQ(problem.value_or("(valid)"), c.problem) << c.what;
            EXPECT_FALSE(canvas.isValid()) << c.what;
        } else {
            EXPECT_FALSE(problem.has_value()) << c.what << ": " << *problem;
        }
    }
}

// The name given here is the one quoted in the expected messages, so changing it breaks those
// rows.
TypeDirection website() {
    TypeDirection canvas = TypeDirection::make("Home");
    canvas.id = "11111111-2222-4333-8444-555555555555";
    return canvas;
}

// Kind and layout are set together because the imported kind without a layout is itself a problem,
// as a row of NativeCanvasLimits shows. The empty layer list leaves tests free to add just the
// layer they need.
TypeDirection importedCanvas() {
    TypeDirection canvas = website();
    canvas.canvas = CanvasKind::imported;
    canvas.importedLayout = ImportedLayout{800, 600, {}};
    return canvas;
}

// The file name is what the artwork message quotes, and the 100 unit width is what the scale test
// adds to x to get the right edge. The byte count matters only to the rows about total size.
ImportedLayer artwork(std::string id, std::size_t bytes = 64) {
    ImportedLayer layer = test::layer(std::move(id), "art.png", 0, 0, 100, 100);
    layer.artworkData = test::pngBytes(bytes);
    return layer;
}

// Lifts a change of one style into an edit of the whole canvas. The change is captured by value
// because the returned function runs later, inside check, when the parameter no longer exists.
Edit body(std::function<void(TypeStyle&)> change) {
    return [change](TypeDirection& c) { change(c.styles.at("Body")); };
}

// Ordered comparisons with NaN are false, so a range test written as "below the minimum or above
// the maximum" would accept it. The rows using this value guard against that.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Limits are probed from both sides: 320 and 1600 pass while 319.9 and 1600.1 fail, which shows
// that the bounds are inclusive and that fractions are not rounded away first.
TEST(CanvasValidity, NativeCanvasLimits) {
    check(website(), {
                         {"width 320", [](auto& c) { c.width = 320; }, nullptr},
                         {"width 1600", [](auto& c) { c.width = 1600; }, nullptr},
                         {"width 319.9", [](auto& c) { c.width = 319.9; },
                          "The canvas \"Home\" has a width outside 320 to 1,600."},
                         {"width 1600.1", [](auto& c) { c.width = 1600.1; },
                          "The canvas \"Home\" has a width outside 320 to 1,600."},
                         {"width NaN", [](auto& c) { c.width = notANumber; },
                          "The canvas \"Home\" has a width outside 320 to 1,600."},
                         {"artboard width", [](auto& c) { c.canvasWidth = 900; },
                          "The canvas \"Home\" has an artboard width, which only imported layouts may have."},
                         {"height 10000", [](auto& c) { c.canvasHeight = 10'000; }, nullptr},
                         {"height 0.5", [](auto& c) { c.canvasHeight = 0.5; },
                          "The canvas \"Home\" has an artboard height outside 1 to 10,000."},
                         {"height 10000.1", [](auto& c) { c.canvasHeight = 10'000.1; },
                          "The canvas \"Home\" has an artboard height outside 1 to 10,000."},
                         {"board position",
                          [](auto& c) {
                              // The upper bound itself is accepted, and so is 0 for the other
                              // coordinate.
                              c.boardPosition = CanvasBoardPosition{100'000, 0};
                          },
                          nullptr},
                         {"board position negative",
                          [](auto& c) {
                              c.boardPosition = CanvasBoardPosition{-1, 0};
                          },
                          "The canvas \"Home\" has a board position outside 0 to 100,000."},
                         {"scale 4", [](auto& c) { c.canvasScale = 4; }, nullptr},
                         {"scale 0.2", [](auto& c) { c.canvasScale = 0.2; }, nullptr},
                         {"scale 4.5", [](auto& c) { c.canvasScale = 4.5; },
                          "The canvas \"Home\" has a scale outside 0.2 to 4."},
                         {"scale 0.19", [](auto& c) { c.canvasScale = 0.19; },
                          "The canvas \"Home\" has a scale outside 0.2 to 4."},
                         {"imported kind without layout", [](auto& c) { c.canvas = CanvasKind::imported; },
                          "The canvas \"Home\" is an imported layout but holds no layout."},
                         {"native canvas with a valid layout",
                          [](auto& c) {
                              c.importedLayout = ImportedLayout{800, 600, {}};
                          },
                          nullptr},
                         {"native canvas with a broken layout",
                          [](auto& c) {
                              // A layout is checked even while the canvas kind is native, so
                              // switching kinds cannot hide a broken one. The message names the
                              // layout, not the canvas.
                              c.importedLayout = ImportedLayout{800, 0.5, {}};
                          },
                          "The imported layout has a height outside 1 to 100,000."},
                     });
}

// The same fields have other limits here: a width of 1 or 10,000 would fail on a native canvas,
// and an artboard width is allowed at all only for this kind.
TEST(CanvasValidity, ImportedCanvasLimits) {
    check(importedCanvas(), {
                                {"width 1", [](auto& c) { c.width = 1; }, nullptr},
                                {"width 10000", [](auto& c) { c.width = 10'000; }, nullptr},
                                {"width 0.5", [](auto& c) { c.width = 0.5; },
                                 "The canvas \"Home\" has a width outside 1 to 10,000."},
                                {"artboard width", [](auto& c) { c.canvasWidth = 900; }, nullptr},
                                {"artboard width 0", [](auto& c) { c.canvasWidth = 0; },
                                 "The canvas \"Home\" has an artboard width outside 1 to 10,000."},
                            });
}

// The required roles are a minimum: removing one is a problem, while an additional style under
// another name is accepted.
TEST(CanvasValidity, RoleStylesMustAllExistWithinTheirRanges) {
    check(website(),
          {
              {"no caption", [](auto& c) { c.styles.erase("Caption"); },
               "The canvas \"Home\" has no style for the role \"Caption\"."},
              {"extra style", [](auto& c) { c.styles["Footnote"] = c.styles.at("Body"); }, nullptr},
              {"size 7.9", body([](auto& s) { s.size = 7.9; }),
               "The \"Body\" style of the canvas \"Home\" has a size outside 8 to 160."},
              {"size 160", body([](auto& s) { s.size = 160; }), nullptr},
              {"leading 2.6", body([](auto& s) { s.leading = 2.6; }),
               "The \"Body\" style of the canvas \"Home\" has a leading outside 1 to 2.5."},
              {"tracking 12.5", body([](auto& s) { s.tracking = 12.5; }),
               "The \"Body\" style of the canvas \"Home\" has a letter spacing outside -3 to 12."},
              {"axis NaN", body([](auto& s) { s.axes[2003265652] = notANumber; }),
               "The \"Body\" style of the canvas \"Home\" has a variation axis value that is not a finite "
               "number."},
              {"line height 401", body([](auto& s) { s.lineHeight = 401; }),
               "The \"Body\" style of the canvas \"Home\" has a line height outside 8 to 400."},
              {"paragraph spacing -1", body([](auto& s) { s.paragraphSpacing = -1; }),
               "The \"Body\" style of the canvas \"Home\" has a paragraph spacing outside 0 to 200."},
              {"indent 200", body([](auto& s) { s.indent = 200; }), nullptr},
              {"indent 201", body([](auto& s) { s.indent = 201; }),
               "The \"Body\" style of the canvas \"Home\" has an indent outside 0 to 200."},
              {"word spacing -3", body([](auto& s) { s.wordSpacing = -3; }), nullptr},
              {"word spacing 41", body([](auto& s) { s.wordSpacing = 41; }),
               "The \"Body\" style of the canvas \"Home\" has a word spacing outside -3 to 40."},
              {"imported canvas needs role styles too",
               [](auto& c) {
                   // Replaces the website base entirely before removing the role. The expected
                   // message still says "Home" because importedCanvas starts from website.
                   c = importedCanvas();
                   c.styles.erase("Display");
               },
               "The canvas \"Home\" has no style for the role \"Display\"."},
          });
}

TEST(CanvasValidity, TextEditsAndPositionsAreBounded) {
    // The index makes the calls differ; with identical arguments they could not add up to the
    // requested count. The letter takes one byte, so length is also the size in bytes that the
    // 200,000 limit measures.
    auto overrides = [](std::size_t count, std::size_t length) {
        return [=](TypeDirection& c) {
            for (std::size_t i = 0; i < count; ++i)
                c.setCanvasText(std::string(length, 'a'), std::to_string(i));
        };
    };
    // Builds a new map inside the optional and fills it through the reference. Distinct keys
    // matter, since a repeated key would overwrite its entry and leave the count short.
    auto positions = [](std::size_t count, CanvasTextPosition position) {
        return [=](TypeDirection& c) {
            auto& map = c.textPositions.emplace();
            for (std::size_t i = 0; i < count; ++i) map[std::to_string(i)] = position;
        };
    };
    check(website(), {
                         {"5000 overrides", overrides(5'000, 1), nullptr},
                         {"5001 overrides", overrides(5'001, 1),
                          "The canvas \"Home\" has more than 5,000 edited texts."},
                         {"long override", overrides(1, 200'001),
                          "The canvas \"Home\" has an edited text longer than 200,000 bytes."},
                         {"5000 positions", positions(5'000, {-100'000, 100'000}), nullptr},
                         {"5001 positions", positions(5'001, {0, 0}),
                          "The canvas \"Home\" has more than 5,000 moved texts."},
                         {"far position", positions(1, {0, 100'000.5}),
                          "The canvas \"Home\" has a moved text outside -100,000 to 100,000."},
                         {"NaN position", positions(1, {notANumber, 0}),
                          "The canvas \"Home\" has a moved text outside -100,000 to 100,000."},
                     });
}

TEST(CanvasValidity, ArtworkLayersAreCountedSizedAndChecked) {
    // Numbered ids keep these rows clear of the duplicate id rule, so only count or size can fail.
    // The count rows use 16 bytes per layer, about 2 KB in all, far from the size limit.
    auto layers = [](std::size_t count, std::size_t bytes) {
        return [=](TypeDirection& c) {
            auto& list = c.artworkLayers.emplace();
            for (std::size_t i = 0; i < count; ++i)
                list.push_back(artwork("art-" + std::to_string(i), bytes));
        };
    };
    // The size limit is inclusive and counted in binary units: 4 x 16,777,216 = 67,108,864 bytes,
    // exactly 64 x 1,048,576, passes, and a fifth layer goes over.
    check(website(),
          {
              {"128 layers", layers(128, 16), nullptr},
              {"129 layers", layers(129, 16), "The canvas \"Home\" has more than 128 artwork layers."},
              {"same id",
               [](auto& c) {
                   c.artworkLayers = std::vector<ImportedLayer>{artwork("a"), artwork("a")};
               },
               "The canvas \"Home\" has more than one artwork layer with the same id."},
              {"four of 16 MiB", layers(4, 16'777'216), nullptr},
              {"five of 16 MiB", layers(5, 16'777'216),
               "The artwork of the canvas \"Home\" is larger than 64 MB in all."},
              {"a text style on artwork",
               [](auto& c) {
                   ImportedLayer layer = artwork("a");
                   // The style comes from the valid base, so its values are in range and its mere
                   // presence on artwork is the problem.
                   layer.style = c.styles.at("Body");
                   c.artworkLayers = std::vector<ImportedLayer>{layer};
               },
               "The artwork \"art.png\" carries a text style or a stroke."},
          });
}

// The largest scale shrinks as content grows and is held between 1 and 4. Exact comparison is used
// where a clamp gives the result, and a tolerant one where a division does.
TEST(CanvasValidity, ScaleBoundsKeepExportsWithinLimits) {
    TypeDirection canvas = website();
    EXPECT_EQ(canvas.maximumCanvasScale(), 4);
    EXPECT_DOUBLE_EQ(canvas.minimumCanvasScale(), 0.2);

    // 160 is the largest size a role style may have, and even that does not pull the maximum below
    // 4.
    canvas.styles.at("Display").size = 160;
    EXPECT_EQ(canvas.maximumCanvasScale(), 4);

    canvas.canvasHeight = 4'988;  // 10,000 / (4,988 + 12) = 2
    EXPECT_DOUBLE_EQ(canvas.maximumCanvasScale(), 2);
    canvas.canvasScale = 2;
    EXPECT_TRUE(canvas.isValid());
    // Well inside the general 0.2 to 4 range, yet invalid: the upper bound applied is the one
    // computed for this canvas.
    canvas.canvasScale = 2.0001;
    EXPECT_FALSE(canvas.isValid());

    TypeDirection stroked = website();
    ImportedLayer shape = test::layer("s", "Shape", 0, 0, 100, 100);
    shape.strokeColor = "000000";
    shape.strokeWidth = 500;
    // The kind is still native, but the layout's stroke counts towards the scale. The expected 2
    // equals 1,000 / 500.
    stroked.importedLayout = ImportedLayout{800, 600, {shape}};
    EXPECT_DOUBLE_EQ(stroked.maximumCanvasScale(), 2);
    EXPECT_DOUBLE_EQ(stroked.minimumCanvasScale(), 0.2);
    stroked.importedLayout->layers[0].strokeColor.reset();  // an invisible stroke does not count
    EXPECT_EQ(stroked.maximumCanvasScale(), 4);

    TypeDirection wide = importedCanvas();
    wide.width = 10'000;
    EXPECT_EQ(wide.maximumCanvasScale(), 1);  // 10,000 / 10,012 raised to 1
    EXPECT_DOUBLE_EQ(wide.minimumCanvasScale(), 0.2);
    wide.canvasScale = 1;
    EXPECT_TRUE(wide.isValid());

    // An imported canvas counts its text layers, not its role styles.
    TypeDirection imported = importedCanvas();
    ImportedLayer text = test::layer("t", "Title", 0, 0, 100, 100);
    text.style = imported.styles.at("Body");
    // Far above the 160 allowed for a role style, so the effect can only come from the layer. The
    // expected 1.25 equals 1,000 / 800.
    text.style->size = 800;
    imported.importedLayout->layers = {text};
    EXPECT_DOUBLE_EQ(imported.maximumCanvasScale(), 1.25);
    EXPECT_DOUBLE_EQ(imported.minimumCanvasScale(), 0.2);

    // Artwork beyond the canvas widens the extent: 10,000 / (4,988 + 12) = 2.
    TypeDirection far = website();
    ImportedLayer art = artwork("a");
    art.x = 4'888;  // right edge 4,988
    far.artworkLayers = std::vector<ImportedLayer>{art};
    EXPECT_DOUBLE_EQ(far.maximumCanvasScale(), 2);
    EXPECT_DOUBLE_EQ(far.minimumCanvasScale(), 0.2);

    // The tallest imported canvas allowed still takes scale 1: 10,000 / 10,012 raised to 1.
    TypeDirection tall = importedCanvas();
    tall.canvasHeight = 10'000;
    EXPECT_EQ(tall.maximumCanvasScale(), 1);
    tall.canvasScale = 1;
    EXPECT_TRUE(tall.isValid());
    // Raising the maximum to 1 does not stretch the height limit: half a unit more is invalid
    // although the scale is still 1.
    tall.canvasHeight = 10'000.5;
    EXPECT_FALSE(tall.isValid());
}

}  // namespace CanvasValidityTests
