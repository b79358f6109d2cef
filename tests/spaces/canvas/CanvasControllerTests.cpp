/*
 * Drives a CanvasController as a host view would and checks what it reports back. A preview
 * carries the plan, zoom, selection and callbacks; update loads it, and key, press, drag and
 * release calls then run against it. ControllerCalls turns callbacks into lines of text, so a
 * gesture is compared by content and order. Drag state sits in the controller's translation and
 * insertionY, which overlays uses to place its shapes. The plan's text hit test and the zoom
 * arithmetic are tested directly.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasZoomInput.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace CanvasControllerTests {

using namespace glyphmere;

namespace {

using Target = CanvasAccessibleTarget;

// One style supplies both the attributed text and the style field. With no override string,
// attributed takes style.text, so an empty string gives an element that has a textID but no
// glyphs.
CanvasElement controllerText(const std::string& section, const std::string& id, CanvasRect rect,
                             const std::string& text) {
    CanvasElement element;
    element.rect = rect;
    element.sectionID = section;
    element.textID = id;
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 20;
    style.text = text;
    element.text = style.attributed(std::nullopt, Color{0, 0, 0, 1});
    element.style = style;
    return element;
}

std::shared_ptr<const CanvasImage> controllerPicture() {
    return std::make_shared<CanvasImage>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
}

// Sections A, B (texts) and C (artwork), 400 wide and 100 high each.
CanvasPlan controllerPlan() {
    // Tests change elements by index: 0 and 1 are the texts of A and B, 2 is the artwork of C. The
    // texts end at x 380 and the artwork at x 140, so points at x 390 hit a section but no
    // element.
    CanvasPlan plan;
    plan.size = plan.artboardSize = {400, 300};
    plan.sections = {
        {"A", "A", {0, 0, 400, 100}}, {"B", "B", {0, 100, 400, 100}}, {"C", "C", {0, 200, 400, 100}}};
    plan.elements.push_back(controllerText("A", "A|0", {20, 20, 360, 60}, "Hello"));
    plan.elements.push_back(controllerText("B", "B|0", {20, 120, 360, 60}, "Body"));
    CanvasElement art;
    art.rect = {40, 220, 100, 60};
    art.sectionID = "C";
    art.image = controllerPicture();
    plan.elements.push_back(art);
    return plan;
}

// What the callbacks received, one line each.
struct ControllerCalls {
    std::vector<std::string> lines;
    // The callbacks capture this, so the ControllerCalls object must stay in place and outlive the
    // previews and controllers that hold them.
    CanvasPreview preview(CanvasPlan plan, double zoom = 1) {
        CanvasPreview p;
        p.plan = std::move(plan);
        p.zoom = zoom;
        p.directionID = "CANVAS";
        p.onSelect = [this](const std::string& id) { lines.push_back("select " + id); };
        p.onTextSelect = [this](const CanvasElement& e) {
            lines.push_back("text " + e.textID.value_or("-"));
        };
        p.onMove = [this](const std::string& a, const std::string& b, bool before) {
            lines.push_back("move " + a + " " + b + (before ? " before" : " after"));
        };
        // Offsets are rounded to whole points, so the expected lines are free of floating point
        // digits.
        auto number = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
        p.onTranslate = [this, number](const std::string& id, double dx, double dy) {
            lines.push_back("translate " + id + " " + number(dx) + " " + number(dy));
        };
        p.onArtworkTranslate = [this, number](const std::string& id, double dx, double dy) {
            lines.push_back("artwork " + id + " " + number(dx) + " " + number(dy));
        };
        // The presence of this callback is what allows editing. It logs nothing, because the start
        // of an edit is seen through the beginEditing hook.
        p.onTextEdit = [](const CanvasElement&, const std::string&) {};
        return p;
    }
};

CanvasController controllerOn(ControllerCalls& calls, CanvasPlan plan, double zoom = 1) {
    CanvasController controller;
    controller.update(calls.preview(std::move(plan), zoom));
    // Hooks belong to the controller and not to the preview, so they stay in force when a test
    // calls update again. calls is captured by reference and must outlive the returned controller.
    controller.hooks.beginEditing = [&calls](const CanvasElement& e) {
        calls.lines.push_back("edit " + e.textID.value_or("-"));
    };
    return controller;
}

CanvasKeyEvent key(CanvasKey k, CanvasModifiers m = {}) {
    return {k, m};
}

}  // namespace

TEST(CanvasController, NavigationTargetsFollowThePlanShape) {
    CanvasPlan layers = controllerPlan();
    // The braced list copies the artwork before the old elements are replaced, so index 0 is the
    // artwork from here on.
    layers.elements = {layers.elements[2]};
    layers.elements[0].sectionID = "A";
    layers.sections.resize(1);
    CanvasPlan plain = controllerPlan();
    for (auto& element : plain.elements) {
        element.textID.reset();
        element.style.reset();
        element.image.reset();
    }
    // A section with text is followed by its text, while a section of artwork gives one layer
    // target in place of a section target. Elements without id, style and image add no targets of
    // their own.
    const std::tuple<const char*, CanvasPlan, std::vector<Target>> cases[] = {
        {"texts",
         controllerPlan(),
         {Target::section("A"), Target::text("A|0"), Target::section("B"), Target::text("B|0"),
          Target::layer("C")}},
        {"one element per section", layers, {Target::layer("A")}},
        {"plain sections", plain, {Target::section("A"), Target::section("B"), Target::section("C")}},
        {"no sections", CanvasPlan{}, {}},
    };
    for (const auto& [name, plan, expected] : cases) {
        CanvasController controller;
        CanvasPreview preview;
        preview.plan = plan;
        controller.update(preview);
        EXPECT_EQ(controller.navigationTargets(), expected) << name;
    }
}

TEST(CanvasController, KeyMap) {
    // section and text are the selection before the key. handled is the expected return value;
    // where it is false the key is left to the host and no callback may run.
    struct Case {
        const char* name;
        std::optional<std::string> section, text;
        CanvasKeyEvent event;
        bool handled;
        std::vector<std::string> lines;
    };
    const CanvasModifiers ctrl{.control = true}, alt{.alt = true}, altShift{.shift = true, .alt = true};
    // Plain arrows walk the order A, A|0, B, B|0, C; at the last target, Down reports it again.
    // Ctrl moves the section past its neighbour, but not together with Shift or Alt. Alt nudges by
    // 1 point, or by 10 with Shift, and positive y points down. Return selects the text first and
    // then starts the edit.
    const Case cases[] = {
        {"Down without selection takes the first", {}, {}, key(CanvasKey::down), true, {"select A"}},
        {"Right without selection takes the first", {}, {}, key(CanvasKey::right), true, {"select A"}},
        {"Up without selection takes the last", {}, {}, key(CanvasKey::up), true, {"select C"}},
        {"Left without selection takes the last", {}, {}, key(CanvasKey::left), true, {"select C"}},
        {"Down on the last keeps it", "C", {}, key(CanvasKey::down), true, {"select C"}},
        {"Down from a section goes to its text", "A", {}, key(CanvasKey::down), true, {"text A|0"}},
        {"Up from a text goes to its section", "B", "B|0", key(CanvasKey::up), true, {"select B"}},
        {"Ctrl+Down on the last section is passed on", "C", {}, key(CanvasKey::down, ctrl), false, {}},
        {"Ctrl+Up on a text of the second section",
         "B",
         "B|0",
         key(CanvasKey::up, ctrl),
         true,
         {"move B A before"}},
        {"Ctrl+Right moves down", "A", {}, key(CanvasKey::right, ctrl), true, {"move A B after"}},
        {"Ctrl+Shift+Up is passed on",
         "B",
         {},
         key(CanvasKey::up, {.shift = true, .control = true}),
         false,
         {}},
        {"Ctrl+Alt+Up is passed on", "B", {}, key(CanvasKey::up, {.control = true, .alt = true}), false, {}},
        {"Alt+Shift+Left on artwork", "C", {}, key(CanvasKey::left, altShift), true, {"artwork C -10 0"}},
        {"Alt+Down on artwork", "C", {}, key(CanvasKey::down, alt), true, {"artwork C 0 1"}},
        {"Alt+Up on a text layer", "A", "A|0", key(CanvasKey::up, alt), true, {"translate A 0 -1"}},
        {"Alt without a selection is passed on", {}, {}, key(CanvasKey::up, alt), false, {}},
        {"Return on a text edits it", "A", "A|0", key(CanvasKey::enter), true, {"text A|0", "edit A|0"}},
        {"Return on a plain section is passed on", "A", {}, key(CanvasKey::enter), false, {}},
        {"Shift+Return is passed on", "A", "A|0", key(CanvasKey::enter, {.shift = true}), false, {}},
        {"Super+Down is passed on", {}, {}, key(CanvasKey::down, {.super = true}), false, {}},
        {"Other keys are passed on", "A", {}, key(CanvasKey::other), false, {}},
    };
    for (const Case& test : cases) {
        ControllerCalls calls;
        CanvasController controller = controllerOn(calls, controllerPlan());
        CanvasPreview preview = calls.preview(controllerPlan());
        preview.selectedSection = test.section;
        preview.selectedTextID = test.text;
        controller.update(preview);
        EXPECT_EQ(controller.keyDown(test.event), test.handled) << test.name;
        EXPECT_EQ(calls.lines, test.lines) << test.name;
    }
}

TEST(CanvasController, AReadOnlyPreviewTakesNoInput) {
    ControllerCalls calls;
    CanvasController controller;
    CanvasPreview preview = calls.preview(controllerPlan());
    // Plan, selection and callbacks stay complete, so the missing directionID alone has to cause
    // the refusals. Even the outline of the selected text is left out.
    preview.directionID.reset();
    preview.selectedSection = "A";
    preview.selectedTextID = "A|0";
    controller.update(preview);
    EXPECT_FALSE(controller.keyDown(key(CanvasKey::down)));
    EXPECT_FALSE(controller.activate(Target::section("B")));
    EXPECT_FALSE(controller.press({50, 50}, 1));
    EXPECT_EQ(controller.overlays(), CanvasOverlays{});
    EXPECT_TRUE(calls.lines.empty());
}

TEST(CanvasController, TextHitTest) {
    CanvasPlan plan;
    plan.size = plan.artboardSize = {600, 400};
    plan.sections = {{"S", "S", {0, 0, 600, 400}}};
    // A wide column with a short line, a smaller text over it, and two equal texts.
    plan.elements.push_back(controllerText("S", "wide", {0, 0, 600, 100}, "Short"));
    plan.elements.push_back(controllerText("S", "small", {10, 0, 200, 100}, "Sh"));
    plan.elements.push_back(controllerText("S", "first", {0, 200, 300, 60}, "Same"));
    plan.elements.push_back(controllerText("S", "second", {0, 200, 300, 60}, "Same"));
    // With no glyphs the hit area spans 300 to 317 across and 300 to 305 down, so x 316 hits,
    // while x 318 and y 306 miss.
    plan.elements.push_back(controllerText("S", "empty", {300, 300, 200, 60}, ""));
    const CanvasRect wide = plan.textBounds(plan.elements[0]);
    // Guards the cases below: the glyphs must end well before the 600 wide column, so that maxX +
    // 40 is still inside the column but beside the text.
    ASSERT_LT(wide.maxX(), 300);
    const std::tuple<CanvasPoint, std::optional<std::string>> cases[] = {
        {{15, 10}, "small"},                     // both hold it: the smaller bounds win
        {{wide.maxX() - 2, 10}, "wide"},         // only the wide text's glyphs reach here
        {{wide.maxX() + 40, 10}, std::nullopt},  // beside the short line inside its column
        {{5, 210}, "second"},                    // equal bounds: the later element
        {{302, 302}, "empty"},                   // an empty text near its start
        {{316, 302}, "empty"},                   // 12 + 5 points wide
        {{318, 302}, std::nullopt},
        {{302, 306}, std::nullopt},  // 2 + 3 points high
        {{590, 390}, std::nullopt},
    };
    for (const auto& [point, expected] : cases) {
        const CanvasElement* hit = plan.text(point);
        EXPECT_EQ(hit ? hit->textID : std::nullopt, expected) << point.x << "," << point.y;
    }
}

TEST(CanvasController, SectionAndDropTargetHits) {
    CanvasPlan plan = controllerPlan();
    plan.sections[2].rect = {0, 200, 400, 60};  // artwork that reaches beyond its section
    plan.elements[2].rect = {40, 150, 100, 60};
    plan.elements[2].artworkInFront = true;
    ControllerCalls calls;
    // View points are divided by the zoom, so {50, 80} becomes {100, 160}. That lies in B, but
    // also in the artwork, which spans 40 to 140 across and 150 to 210 down, and artwork in front
    // wins.
    CanvasController controller = controllerOn(calls, plan, 0.5);
    auto id = [](const CanvasSection* section) {
        return section ? std::optional(section->id) : std::nullopt;
    };
    // View points at zoom 0.5.
    EXPECT_EQ(id(controller.section({50, 80})), "C");   // artwork in front over section B
    EXPECT_EQ(id(controller.section({150, 60})), "B");  // the section's own area
    // This point becomes {300, 400}, below the plan. section finds nothing there, whereas
    // dropTarget falls back to the section at the nearer end.
    EXPECT_EQ(id(controller.section({150, 200})), std::nullopt);
    EXPECT_EQ(id(controller.dropTarget({150, 200})), "C");  // below every section: the last
    plan.sections.front().rect.y = 10;
    // The controller was given a copy of the plan, so the moved section counts only after update.
    // The next point becomes y 4, above A's new top at 10.
    controller.update(calls.preview(plan, 0.5));
    EXPECT_EQ(id(controller.dropTarget({150, 2})), "A");  // above the first section
    controller.update(calls.preview(CanvasPlan{}, 0.5));
    EXPECT_EQ(id(controller.dropTarget({150, 2})), std::nullopt);
}

TEST(CanvasController, MouseClicksAndDrags) {
    struct Case {
        const char* name;
        double zoom;
        CanvasPoint start;
        std::vector<CanvasPoint> path;  // the last point is the release
        int clicks = 1;
        bool withEditing = true;
        std::vector<std::string> lines;
        bool translates = false;  // the host moves layers of plain sections
    };
    // Travel of 4 view points is a click and 4.5 is a drag. In the 4.5 case, y 50 is exactly the
    // middle of A and counts as its lower half, hence after; a section dropped on itself is still
    // reported. A release at y 170 is in the lower half of B, so A goes after B. At zoom 0.5 the
    // press at {30, 115} is {60, 230} in the plan, on the artwork, and 30 view points become 30 /
    // 0.5 = 60.
    const Case cases[] = {
        {"a click on text selects it", 1, {30, 30}, {{30, 30}}, 1, true, {"text A|0"}},
        {"4 view points is still a click", 1, {30, 30}, {{34, 30}}, 1, true, {"text A|0"}},
        {"4.5 view points is a drag", 1, {30, 50}, {{34.5, 50}}, 1, true, {"select A", "move A A after"}},
        {"a double click edits", 1, {30, 30}, {{30, 30}}, 2, true, {"text A|0", "edit A|0"}},
        {"a double click without editing only selects", 1, {30, 30}, {{30, 30}}, 2, false, {"text A|0"}},
        {"a click beside the text selects the section", 1, {390, 190}, {{390, 190}}, 1, true, {"select B"}},
        {"a click on artwork selects its layer", 1, {60, 230}, {{60, 230}}, 2, true, {"select C"}},
        {"a section dragged down onto the next",
         1,
         {390, 50},
         {{390, 100}, {390, 170}},
         1,
         true,
         {"select A", "move A B after"}},
        {"artwork dragged by its section moves",
         1,
         {390, 250},
         {{390, 120}},
         1,
         true,
         {"select C", "artwork C 0 -130"}},
        {"a layer dragged moves by the offset",
         1,
         {390, 50},
         {{350, 80}},
         1,
         true,
         {"select A", "translate A -40 30"},
         true},
        {"released outside the view only selects",
         1,
         {390, 50},
         {{390, 120}, {390, 320}},
         1,
         true,
         {"select A"}},
        {"zoom 0.5: artwork dragged 30 view points moves 60",
         0.5,
         {30, 115},
         {{60, 115}},
         1,
         true,
         {"select C", "artwork C 60 0"}},
    };
    for (const Case& test : cases) {
        ControllerCalls calls;
        CanvasPreview preview = calls.preview(controllerPlan(), test.zoom);
        // The callbacks decide what a gesture can do: without onTextEdit a double click only
        // selects, and without onTranslate a dragged section is reordered. Artwork has its own
        // callback and moves in either case.
        if (!test.withEditing) preview.onTextEdit = nullptr;
        if (!test.translates) preview.onTranslate = nullptr;
        CanvasController controller = controllerOn(calls, controllerPlan(), test.zoom);
        controller.update(preview);
        ASSERT_TRUE(controller.press(test.start, test.clicks)) << test.name;
        // The last point goes to release alone. A path of one point has no dragTo at all, so
        // release itself must apply the click threshold and the final offset.
        for (std::size_t i = 0; i + 1 < test.path.size(); ++i) controller.dragTo(test.path[i]);
        controller.release(test.path.back());
        EXPECT_EQ(calls.lines, test.lines) << test.name;
        // A release has to clear the drag state whatever the outcome, or later overlays would show
        // a stale line or a shifted outline.
        EXPECT_FALSE(controller.tracking()) << test.name;
        EXPECT_EQ(controller.insertionY, std::nullopt) << test.name;
        EXPECT_EQ(controller.translation, CanvasPoint{}) << test.name;
    }
}

TEST(CanvasController, DragFeedbackAndEscape) {
    ControllerCalls calls;
    CanvasController controller = controllerOn(calls, controllerPlan());
    CanvasPreview preview = calls.preview(controllerPlan());
    preview.onTranslate = nullptr;  // sections are reordered, not moved
    controller.update(preview);
    int redraws = 0;
    controller.hooks.redraw = [&] { ++redraws; };
    ASSERT_TRUE(controller.press({390, 50}, 1));
    // B spans 100 to 200 with its middle at 150, so y 160 and y 140 fall on different sides of it.
    controller.dragTo({390, 160});  // lower half of B: the line at its bottom edge
    EXPECT_EQ(controller.insertionY, 200);
    controller.dragTo({390, 140});  // upper half: its top edge
    EXPECT_EQ(controller.insertionY, 100);
    // During a drag, Down neither navigates nor ends the gesture; Escape ends it.
    EXPECT_TRUE(controller.keyDown(key(CanvasKey::down)));  // consumed while tracking
    EXPECT_TRUE(controller.tracking());
    EXPECT_TRUE(controller.keyDown(key(CanvasKey::escape)));
    EXPECT_FALSE(controller.tracking());
    EXPECT_EQ(controller.insertionY, std::nullopt);
    controller.release({390, 140});
    // The release after a cancelled drag does nothing. The empty log also shows that press and
    // dragTo report nothing themselves: selection and move are sent on release.
    EXPECT_EQ(calls.lines, std::vector<std::string>{});
    EXPECT_GT(redraws, 0);

    ASSERT_TRUE(controller.press({60, 230}, 1));  // artwork: the outline follows the pointer
    controller.dragTo({80, 222});
    EXPECT_EQ(controller.translation, (CanvasPoint{20, -8}));
    // The dragged section gets an outline although the preview has no selection. Its rect is inset
    // by 1 sideways only and then shifted: 0 + 1 + 20 = 21 and 200 - 8 = 192.
    ASSERT_TRUE(controller.overlays().sectionOutline.has_value());
    EXPECT_EQ(controller.overlays().sectionOutline->x, 21);
    EXPECT_EQ(controller.overlays().sectionOutline->y, 192);
    controller.cancel();
    EXPECT_EQ(controller.translation, CanvasPoint{});
    EXPECT_TRUE(calls.lines.empty());
}

TEST(CanvasController, OverlayGeometry) {
    struct Case {
        const char* name;
        double zoom;
        std::optional<std::string> section, text;
        CanvasRect textRect;
        bool textOutline, sectionOutline;
        double insetX;  // of the outline, canvas points
    };
    // The inset is 1 / zoom, which keeps it one view point wide: 1 at zoom 1 and 0.5 at zoom 2. At
    // zoom 0.05 it would be 20, so the limit of 10 applies. A box too narrow to be inset on both
    // sides keeps its width. A text outline replaces the section outline, unless the text id
    // matches no element.
    const Case cases[] = {
        {"text and section: only the text outline", 1, "A", "A|0", {20, 20, 360, 60}, true, false, 1},
        {"an unknown text id falls back to the section", 1, "A", "none", {20, 20, 360, 60}, false, true, 1},
        {"a 1 point wide box is not inset", 1, "A", "A|0", {20, 20, 1, 60}, true, false, 0},
        {"at zoom 0.05 the inset limit is 10", 0.05, "A", "A|0", {20, 20, 360, 60}, true, false, 10},
        {"section outline at zoom 2", 2, "B", {}, {20, 20, 360, 60}, false, true, 0.5},
    };
    for (const Case& test : cases) {
        CanvasPlan plan = controllerPlan();
        plan.elements[0].rect = test.textRect;
        ControllerCalls calls;
        CanvasPreview preview = calls.preview(plan, test.zoom);
        preview.selectedSection = test.section;
        preview.selectedTextID = test.text;
        CanvasController controller;
        controller.update(preview);
        const CanvasOverlays overlays = controller.overlays();
        EXPECT_EQ(overlays.textOutline.has_value(), test.textOutline) << test.name;
        EXPECT_EQ(overlays.sectionOutline.has_value(), test.sectionOutline) << test.name;
        if (overlays.textOutline) {
            // The outline is measured against the glyph bounds, not the column, and from both
            // sides, so the inset must be equal left and right.
            const CanvasRect bounds = plan.textBounds(plan.elements[0]);
            EXPECT_NEAR(overlays.textOutline->x - bounds.x, test.insetX, 1e-9) << test.name;
            EXPECT_NEAR(bounds.maxX() - overlays.textOutline->maxX(), test.insetX, 1e-9) << test.name;
        }
        if (overlays.sectionOutline) {
            // The outline keeps the section's full height of 100, as the inset applies to x only.
            // A starts at y 0 and B at y 100.
            const CanvasRect& section = *overlays.sectionOutline;
            const double y = test.section == "A" ? 0 : 100;
            EXPECT_EQ(section, (CanvasRect{test.insetX, y, 400 - 2 * test.insetX, 100})) << test.name;
        }
    }
    ControllerCalls calls;
    CanvasPreview preview = calls.preview(controllerPlan(), 2);
    preview.selectedSection = "A";
    preview.selectedTextID = "A|0";
    CanvasController controller;
    controller.update(preview);
    const CanvasRect still = *controller.overlays().textOutline;
    // The fields are set directly in place of a real drag. translation is in canvas points, so
    // even at zoom 2 the outline shifts by exactly 10 and -4.
    controller.translation = {10, -4};
    controller.insertionY = 100;
    controller.artworkDropHover = true;
    const CanvasOverlays moved = controller.overlays();
    EXPECT_EQ(moved.textOutline->x, still.x + 10);
    EXPECT_EQ(moved.textOutline->y, still.y - 4);
    EXPECT_EQ(moved.insertionLine, (CanvasRect{0, 100, 400, 1.5}));
    // The frame is the 400 by 300 artboard inset by 1 on each side: 400 - 2 = 398 and 300 - 2 =
    // 298.
    EXPECT_EQ(moved.dropFrame, (CanvasRect{1, 1, 398, 298}));
}

TEST(CanvasZoomInput, FactorsAndLimits) {
    // The factor is the change since the previous scale, 1.5 / 1.25 = 1.2. It does not go below
    // 0.1, and a previous scale of 0 gives 1 in place of a division by zero.
    const std::tuple<double, double, double> pinches[] = {
        {0.05, 1, 0.1},
        {1.2, 1, 1.2},
        {1.5, 1.25, 1.2},
        {1, 0, 1},
    };
    for (const auto& [scale, previous, factor] : pinches)
        EXPECT_NEAR(CanvasZoomInput::pinchFactor(scale, previous), factor, 1e-12)
            << scale << " / " << previous;
    using Unit = CanvasZoomInput::ScrollUnit;
    // A negative dy zooms in. The factor is exp(-0.1 * dy) for wheel steps and exp(-0.01 * dy) for
    // surface distances, so ten surface units equal one wheel step and opposite scrolls cancel
    // out.
    const std::tuple<double, Unit, double> scrolls[] = {
        {-1, Unit::wheel, std::exp(0.1)},
        {1, Unit::wheel, std::exp(-0.1)},
        {-10, Unit::surface, std::exp(0.1)},
        {0, Unit::surface, 1},
    };
    for (const auto& [dy, unit, factor] : scrolls)
        EXPECT_DOUBLE_EQ(CanvasZoomInput::scrollFactor(dy, unit), factor) << dy;
    // Values that are not finite become 1 and not the nearest limit, so infinity does not end at
    // 4. Finite ones are held between 0.1 and 4.
    const std::tuple<double, double> clamps[] = {
        {NAN, 1}, {INFINITY, 1}, {-INFINITY, 1}, {0, 0.1}, {-3, 0.1}, {0.5, 0.5}, {4, 4}, {9, 4},
    };
    for (const auto& [value, expected] : clamps)
        EXPECT_EQ(CanvasZoomInput::clamped(value), expected) << value;

    std::vector<double> factors;
    // The third argument of scroll turns zooming on. Without it the event is returned unhandled
    // and the callback does not run, so three calls leave two factors.
    CanvasZoomInput input{[&](double f) { factors.push_back(f); }};
    EXPECT_FALSE(input.scroll(-1, Unit::wheel, false));  // plain scrolling pans
    EXPECT_TRUE(input.scroll(-1, Unit::wheel, true));
    EXPECT_TRUE(input.pinch(0.05, 1));
    EXPECT_EQ(factors, (std::vector<double>{std::exp(0.1), 0.1}));
}

}  // namespace CanvasControllerTests
