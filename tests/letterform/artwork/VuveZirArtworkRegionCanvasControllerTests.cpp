/*
 * Drives the region canvas controller with presses, drags and releases, without a window, and
 * checks the geometry and callbacks that result. Canvas fixes a 400 × 300 view of a 1000 × 500
 * image, in which the image lies at (8, 54) with 0.384 view points per pixel; the expected numbers
 * follow from that. Gestures are given in view points, while added rectangles are reported in
 * image pixels. The last test covers the separate layout of the shape preview.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirArtworkRegionCanvasController.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirArtworkRegionCanvasControllerTests {

using namespace glyphmere;
using Controller = VuveZirArtworkRegionCanvasController;

namespace {

// The 0.384 scale has no exact binary form, so the sides are compared with a tolerance.
void expectRect(const GraphicsRect& actual, const GraphicsRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

VuveZirArtworkRegion region(const std::string& id, GraphicsRect rect, std::string character = "",
                            bool included = true) {
    VuveZirArtworkRegion r;
    r.id = id;
    r.rect = rect;
    r.character = std::move(character);
    r.included = included;
    return r;
}

// The 400 × 300 view of a 1000 × 500 image, recording what it reports.
struct Canvas {
    Controller controller;
    std::vector<std::string> selected;
    std::vector<GraphicsRect> added;

    // Both callbacks capture this, so a Canvas must stay where it was constructed; a copy would go
    // on reporting into the original's vectors.
    explicit Canvas(std::vector<VuveZirArtworkRegion> regions = {},
                    std::optional<std::string> selection = {}) {
        controller.update(
            1000, 500, std::move(regions), std::move(selection),
            [this](const std::string& id) { selected.push_back(id); },
            [this](const GraphicsRect& rect) { added.push_back(rect); });
        controller.setBounds(400, 300);
    }
    void gesture(double x0, double y0, double x1, double y1) {
        controller.press(x0, y0);
        controller.drag(x1, y1);
        controller.release(x1, y1);
    }
};

}  // namespace

TEST(ArtworkRegionCanvas, ImageRectCheckerboardAndBoxesOfThe400By300View) {
    Canvas canvas({region("a", {100, 50, 200, 100})});
    // A margin of 8 leaves 384 points of width, so the scale is 384 / 1000 = 0.384 and the height
    // 192, centred at (300 - 192) / 2 = 54. Squares of 16 points then give 12 rows and 24 columns.
    expectRect(canvas.controller.imageRect(), {8, 54, 384, 192});
    EXPECT_EQ(canvas.controller.checker().rows, 12);
    EXPECT_EQ(canvas.controller.checker().columns, 24);
    expectRect(canvas.controller.viewRect({100, 50, 200, 100}), {46.4, 73.2, 76.8, 38.4});
    const auto boxes = canvas.controller.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The stroke lies 2 points outside the box on each side, and the label 16 points above its
    // top: 73.2 - 16 = 57.2. The label number is the position in the list, not the id.
    expectRect(boxes[0].stroke, {44.4, 71.2, 80.8, 42.4});
    EXPECT_NEAR(boxes[0].labelX, 46.4, 1e-9);
    EXPECT_NEAR(boxes[0].labelY, 57.2, 1e-9);
    EXPECT_EQ(boxes[0].label, "1 ");

    // Without an image, or too small a view, there is nothing to place.
    Controller empty;
    empty.setBounds(400, 300);
    expectRect(empty.imageRect(), {});
    EXPECT_TRUE(empty.boxes().empty());
    // A width of 12 is less than the two margins of 8, so no room is left for the image.
    canvas.controller.setBounds(12, 300);
    expectRect(canvas.controller.imageRect(), {});
}

TEST(ArtworkRegionCanvas, DragsReportClampedPixelRectangles) {
    Canvas canvas;
    canvas.gesture(20, 60, 120, 100);
    ASSERT_EQ(canvas.added.size(), 1u);
    // View points convert back by removing the image origin and dividing by the scale: (20 - 8) /
    // 0.384 = 31.25 and (60 - 54) / 0.384 = 15.625.
    expectRect(canvas.added[0], {31.25, 15.625, 100 / 0.384, 40 / 0.384});

    canvas.gesture(0, 0, 120, 100);
    ASSERT_EQ(canvas.added.size(), 2u);
    EXPECT_EQ(canvas.added[1].x, 0);
    EXPECT_EQ(canvas.added[1].y, 0);

    // Drawn from the lower right to the upper left gives the same rectangle.
    canvas.gesture(120, 100, 20, 60);
    ASSERT_EQ(canvas.added.size(), 3u);
    expectRect(canvas.added[2], canvas.added[0]);

    struct Case {
        double x0, y0, x1, y1;
        bool reports;
    };
    // The size test applies after clamping to the image, which spans x 8 to 392 and y 54 to 246.
    // From (4, 50) to (11, 57) leaves (8, 54) to (11, 57), just large enough.
    const Case cases[] = {
        {100, 100, 105, 100, false},  // 5 points: a drag, but 0 high
        {4, 50, 11, 56, false},       // clamped to the image corner: 3 × 2
        {4, 50, 11, 57, true},        // 3 × 3
        {0, 0, 7, 50, false},         // wholly left of the image
        {395, 100, 399, 150, false},  // wholly right of the image
    };
    for (const Case& c : cases) {
        Canvas fresh;
        fresh.gesture(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(fresh.added.size(), c.reports ? 1u : 0u)
            << c.x0 << "," << c.y0 << " → " << c.x1 << "," << c.y1;
        EXPECT_TRUE(fresh.selected.empty());
    }
}

TEST(ArtworkRegionCanvas, ClicksSelectTheFirstBoxWithinThreePoints) {
    // Box a: view (46.4, 73.2) to (123.2, 111.6); box b overlaps its right half.
    std::vector<VuveZirArtworkRegion> regions = {region("a", {100, 50, 200, 100}),
                                                 region("b", {200, 50, 200, 100}, "", false)};
    struct Case {
        double x, y;
        std::optional<std::string> hit;
    };
    // Box b starts at 200 × 0.384 + 8 = 84.8, so x = 100 lies in both boxes and x = 150 in b
    // alone. Box a starts at 46.4: 43.9 is within the 3-point reach and 42.9 is not.
    const Case cases[] = {
        {60, 90, "a"},
        {100, 90, "a"},         // in the overlap: the earlier region wins
        {150, 90, "b"},         // excluded regions can be hit
        {46.4 - 2.5, 90, "a"},  // 2.5 points outside still hits
        {46.4 - 3.5, 90, std::nullopt},
        {300, 200, std::nullopt},  // empty image area
    };
    for (const Case& c : cases) {
        Canvas canvas(regions);
        canvas.gesture(c.x, c.y, c.x, c.y);
        if (c.hit) {
            ASSERT_EQ(canvas.selected.size(), 1u) << c.x;
            EXPECT_EQ(canvas.selected[0], *c.hit);
        } else {
            EXPECT_TRUE(canvas.selected.empty()) << c.x;
        }
        EXPECT_TRUE(canvas.added.empty());
    }

    // Released 4.9 points away is a click; 5 points away a drag.
    Canvas near(regions);
    near.gesture(60, 90, 64.9, 90);
    EXPECT_EQ(near.selected.size(), 1u);
    Canvas far(regions);
    far.gesture(60, 90, 65, 90);
    EXPECT_TRUE(far.selected.empty());
    EXPECT_TRUE(far.added.empty());

    // The drag rectangle exists only between press and release; a release without a press
    // reports nothing.
    Canvas drag(regions);
    drag.controller.press(20, 60);
    EXPECT_FALSE(drag.controller.dragRect());
    drag.controller.drag(10, 100);
    expectRect(*drag.controller.dragRect(), {10, 60, 10, 40});
    drag.controller.release(10, 100);
    EXPECT_FALSE(drag.controller.dragRect());
    // This point lies inside box a, so a release wrongly taken for a click would show up as a
    // selection.
    drag.controller.release(60, 90);
    EXPECT_TRUE(drag.selected.empty());
}

TEST(ArtworkRegionCanvas, BoxColoursWidthsAndLabels) {
    std::vector<VuveZirArtworkRegion> regions = {
        region("1", {100, 50, 50, 50}), region("2", {200, 50, 50, 50}),
        region("3", {300, 0, 50, 50}, "", false), region("4", {400, 100, 50, 50}, "A")};
    Canvas plain(regions, "2");
    const auto boxes = plain.controller.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].color, Controller::BoxColor::blue);
    EXPECT_EQ(boxes[0].lineWidth, 1.0);
    EXPECT_EQ(boxes[1].color, Controller::BoxColor::orange);
    EXPECT_EQ(boxes[1].lineWidth, 2.5);
    EXPECT_EQ(boxes[2].color, Controller::BoxColor::gray);
    EXPECT_EQ(boxes[2].labelY, 38.0) << "54 − 16";
    EXPECT_EQ(boxes[3].label, "4 A");

    Canvas excludedSelected(regions, "3");
    // Being excluded decides the colour even for the selected region; the selection still shows in
    // the wider line.
    EXPECT_EQ(excludedSelected.controller.boxes()[2].color, Controller::BoxColor::gray);
    EXPECT_EQ(excludedSelected.controller.boxes()[2].lineWidth, 2.5);

    // A box near the top of the view has its label at y = 0.
    Controller tall;
    // The scale is 1 and the image starts at (8, 8), so the label would land at 8 - 16 = -8 and is
    // held at 0. The null callbacks are fine because no gesture follows.
    tall.update(100, 100, {region("t", {0, 0, 10, 10})}, std::nullopt, nullptr, nullptr);
    tall.setBounds(116, 116);
    EXPECT_EQ(tall.boxes()[0].labelY, 0);
}

TEST(ArtworkShapePreview, BoxOfTheAspectRatioCentredInTheCell) {
    // A margin of 6 leaves 54 × 56 of the cell. Ratio 0.5 is limited by height: 28 × 56, starting
    // at (66 - 28) / 2 = 19. Ratio 2 is limited by width: 54 × 27, starting at (68 - 27) / 2 =
    // 20.5.
    const auto narrow = VuveZirArtworkShapePreviewLayout::make({}, 0.5, 66, 68);
    expectRect(narrow.box, {19, 6, 28, 56});
    const auto wide = VuveZirArtworkShapePreviewLayout::make({}, 2, 66, 68);
    expectRect(wide.box, {6, 20.5, 54, 27});

    // Contours are placed with y flipped; empty ones are skipped.
    const auto square = VuveZirArtworkShapePreviewLayout::make(
        {{test::pt(0, 0), test::pt(1, 0), test::pt(1, 1)}, {}}, 0.5, 66, 68);
    ASSERT_EQ(square.polygons.size(), 1u);
    EXPECT_EQ(square.polygons[0][0], (GraphicsPath::Point{19, 62}));
    EXPECT_EQ(square.polygons[0][2], (GraphicsPath::Point{47, 6}));
}

}  // namespace VuveZirArtworkRegionCanvasControllerTests
