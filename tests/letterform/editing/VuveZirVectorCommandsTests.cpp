/*
 * Checks the helper functions behind the vector editor's menus, number fields, zoom steps and
 * status line against small glyphs held in an EditorFixture. A test selects nodes or contours,
 * calls a helper, and then reads the result back through the editor's paths, its message and the
 * fixture's commit count. That count rises by one when an operation changes the glyph and stays
 * put when an entry is refused or changes nothing, so the expected numbers depend on the order of
 * the steps within a test. Coordinates are unequal: x is a fraction of the design width, 0.62 em,
 * while y is in em, so lengths and angles need x multiplied by 0.62 first.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorCommands.hpp"

namespace VuveZirVectorCommandsTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace C = VuveZirVectorCommands;

namespace {

// Titles of the enabled items of the Paths menu, and all titles in order.
std::set<std::string> enabledPaths(const VuveZirVectorEditor& editor) {
    // A set drops the menu order, so comparisons built on it test enabling alone; the order is
    // checked separately from the flattened titles.
    std::set<std::string> enabled;
    for (const auto& group : C::pathsMenu(editor))
        for (const auto& item : group)
            if (item.enabled) enabled.insert(item.title);
    return enabled;
}

// The result refers into the menu passed in. Calling an action on a temporary menu within one
// statement is fine, but keeping the reference past that statement would leave it dangling.
const C::MenuItem& pathsItem(const std::vector<std::vector<C::MenuItem>>& menu, const std::string& title) {
    for (const auto& group : menu)
        for (const auto& item : group)
            if (item.title == title) return item;
    // Throwing makes a renamed title fail the test at once instead of yielding some other item.
    throw std::runtime_error("no item " + title);
}

// "Whole" means that the entire text must be one number, not that the number is an integer: ".5"
// gives 0.5, while "12mm" and " 12" give nothing. The last case passes a length of 2 so that the
// NUL stays in the string; otherwise the text would end after "3" and parse.
TEST(VuveZirVectorCommands, ReadsWholeNumbersInTheCLocale) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"12", 12},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"12,5", std::nullopt},
        {"", std::nullopt},
        {"1e2", 100},
        {"+3", 3},
        {"-4.25", -4.25},
        {"0x10", 16},
        {"12mm", std::nullopt},
        {"1 2", std::nullopt},
        {"\t7", std::nullopt},
        {".5", 0.5},
        {"abc", std::nullopt},
        {std::string("3\0", 2), std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(C::readNumber(text), expected) << "\"" << text << "\"";
    // Infinities and NaN do parse, so functions that take typed numbers have to reject them on
    // their own, as the coordinate, scale and rotation entries below are expected to.
    EXPECT_TRUE(std::isinf(*C::readNumber("inf")));
    EXPECT_TRUE(std::isinf(*C::readNumber("-Infinity")));
    EXPECT_TRUE(std::isnan(*C::readNumber("nan")));
}

TEST(VuveZirVectorCommands, PathsMenuEnablingOverSelections) {
    const std::vector<std::string> order{"Smooth nodes",
                                         "Corner nodes",
                                         "Make selected segments straight",
                                         "Add curve handles",
                                         "Insert segment midpoints",
                                         "Split at selected node",
                                         "Join selected endpoints",
                                         "Close contours",
                                         "Open contours",
                                         "Make counter",
                                         "Reverse contours",
                                         "Remove overlaps",
                                         "Subtract later contours",
                                         "Intersect contours",
                                         "Add extrema",
                                         "Duplicate contours",
                                         "Copy contours",
                                         "Paste contours",
                                         "Delete nodes"};
    EditorFixture f(ringGlyph());
    const auto menu = C::pathsMenu(f.editor);
    // An assertion rather than an expectation, because the next lines index the groups. With 7 and
    // 8 items in the first two and 19 titles in all, the last group holds 4.
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].size(), 7u);
    EXPECT_EQ(menu[1].size(), 8u);
    std::vector<std::string> titles;
    for (const auto& group : menu)
        for (const auto& item : group) titles.push_back(item.title);
    EXPECT_EQ(titles, order);
    for (const auto& title : order) EXPECT_EQ(pathsItem(menu, title).destructive, title == "Delete nodes");

    // These stay enabled with no selection as long as the glyph has contours; with none, Paste
    // alone remains.
    const std::set<std::string> whole{"Remove overlaps", "Add extrema", "Paste contours"};
    const std::set<std::string> one{
        "Smooth nodes",       "Corner nodes",     "Close contours",     "Open contours",
        "Make counter",       "Reverse contours", "Remove overlaps",    "Subtract later contours",
        "Intersect contours", "Add extrema",      "Duplicate contours", "Copy contours",
        "Paste contours",     "Delete nodes"};
    // A second selected node, here the neighbour of the first, adds the three segment items to
    // what a single node enables.
    std::set<std::string> two = one;
    two.insert({"Make selected segments straight", "Add curve handles", "Insert segment midpoints"});

    // Selection → the enabled titles (split and join follow the editor's own queries).
    EXPECT_EQ(enabledPaths(f.editor), whole) << "nothing selected";
    f.select({{0, 1}});
    // Split and join are added according to the editor's own answers, so this checks that the menu
    // agrees with those queries without fixing what they return for the ring.
    std::set<std::string> expected = one;
    if (f.editor.canSplitNode()) expected.insert("Split at selected node");
    if (f.editor.canJoinEndpoints()) expected.insert("Join selected endpoints");
    EXPECT_EQ(enabledPaths(f.editor), expected) << "one node";
    f.select({{0, 1}, {0, 2}});
    // Join is deliberately not asked about here: the expected set lacks it, so it must be disabled
    // for these two nodes.
    expected = two;
    if (f.editor.canSplitNode()) expected.insert("Split at selected node");
    EXPECT_EQ(enabledPaths(f.editor), expected) << "two nodes";

    // Two open ends: join and split become available.
    EditorFixture open(contourGlyph({cornerPath({pt(0.1, 0.1), pt(0.3, 0.1)}, false),
                                     cornerPath({pt(0.5, 0.1), pt(0.7, 0.1), pt(0.7, 0.3)}, false)}));
    // Pairs are contour index, then node index: the last node of the first open path and the first
    // node of the second.
    open.select({{0, 1}, {1, 0}});
    // Asserting the query first keeps the menu check from resting on a selection that cannot be
    // joined.
    ASSERT_TRUE(open.editor.canJoinEndpoints());
    EXPECT_TRUE(enabledPaths(open.editor).contains("Join selected endpoints"));
    // The middle node of the three-node open path, which has a segment on both sides.
    open.select({{1, 1}});
    ASSERT_TRUE(open.editor.canSplitNode());
    EXPECT_TRUE(enabledPaths(open.editor).contains("Split at selected node"));

    EditorFixture empty(contourGlyph({}));
    EXPECT_EQ(enabledPaths(empty.editor), std::set<std::string>{"Paste contours"}) << "no contour";

    // An item runs its editor operation once.
    f.select({{0, 1}});
    pathsItem(C::pathsMenu(f.editor), "Corner nodes").action(f.editor);
    EXPECT_FALSE(f.contour(0).nodes[1].smooth);
    EXPECT_EQ(f.commits, 1);
    // No new selection is made, so this also relies on the node staying selected after the
    // previous action.
    pathsItem(C::pathsMenu(f.editor), "Delete nodes").action(f.editor);
    EXPECT_EQ(f.contour(0).nodes.size(), 3u);
    EXPECT_EQ(f.commits, 2);
}

TEST(VuveZirVectorCommands, TransformMenuAndSelectionControls) {
    EditorFixture f(ringGlyph());
    EXPECT_FALSE(C::selectionControlsEnabled(f.editor));
    // Builds the menu afresh on every call, since the titles depend on the selection mode at that
    // moment.
    auto titles = [&] {
        std::vector<std::string> all;
        for (const auto& item : C::transformMenu(f.editor)) all.push_back(item.title);
        return all;
    };
    // Object selection is the mode a new editor starts in; the titles that follow depend on it.
    ASSERT_TRUE(f.editor.objectSelection());
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Align objects horizontally", "Align objects vertically",
                                        "Distribute objects horizontally", "Distribute objects vertically",
                                        "Flip horizontally", "Flip vertically"}));
    f.editor.setObjectSelection(false);
    EXPECT_EQ(titles()[0], "Align nodes horizontally");
    EXPECT_EQ(titles()[3], "Distribute nodes vertically");
    f.select({{0, 0}, {0, 1}});
    EXPECT_TRUE(C::selectionControlsEnabled(f.editor));
    const auto menu = C::transformMenu(f.editor);
    EXPECT_EQ(menu[0].enabled, f.editor.canAlign());
    EXPECT_EQ(menu[2].enabled, f.editor.canDistribute());
    EXPECT_TRUE(menu[4].enabled && menu[5].enabled);
    // Read before the flip, because the action changes the node in place.
    const double x = f.contour(0).nodes[0].point.x;
    menu[4].action(f.editor);
    EXPECT_NE(f.contour(0).nodes[0].point.x, x) << "flipped";
    EXPECT_EQ(f.commits, 1);
}

TEST(VuveZirVectorCommands, CoordinatesScaleAndRotation) {
    // The triangle is only 0.02 wide and high, which leaves room for the tenfold scaling later: it
    // grows to 0.2 and still fits the design box.
    EditorFixture f(contourGlyph({cornerPath({pt(0.5, 0.18), pt(0.52, 0.18), pt(0.51, 0.2)})}));
    EXPECT_EQ(C::coordinateTexts(f.editor), (std::pair<std::string, std::string>{}));
    f.select({{0, 0}});
    EXPECT_EQ(C::nodeCountText(f.editor), "1 nodes");
    // Texts are in thousandths of an em, with y counted from 0.18: x is 0.5 × 0.62 × 1000 = 310.0
    // and y is (0.18 − 0.18) × 1000 = 0.0.
    EXPECT_EQ(C::coordinateTexts(f.editor), (std::pair<std::string, std::string>{"310.0", "0.0"}));

    // Entries: only whole numbers move the selection.
    f.selectContour(0);
    for (const char* text : {" 12", "12 ", "12,5", ""}) C::enterCoordinate(f.editor, text, true);
    EXPECT_EQ(f.commits, 0);
    // The flag picks the axis: true sets x, false sets y.
    C::enterCoordinate(f.editor, "1e2", true);
    EXPECT_EQ(C::coordinateTexts(f.editor).first, "100.0");
    C::enterCoordinate(f.editor, "+3", false);
    EXPECT_EQ(C::coordinateTexts(f.editor).second, "3.0");
    // This text parses as a number, so the unchanged count of 2 shows that the entry itself turns
    // down infinite values.
    C::enterCoordinate(f.editor, "inf", false);
    EXPECT_EQ(f.commits, 2);

    // Scale: 0 < v ≤ 1000.
    const GraphicsRect before = f.editor.selectedBounds();
    for (const char* text : {"0", "-50", "1000.5", "nan", "abc", "100"}) C::scaleSelection(f.editor, text);
    EXPECT_EQ(f.commits, 2) << "nothing scaled, and 100 % changes nothing";
    // The upper limit is inclusive, and 1000 % means a factor of 10.
    C::scaleSelection(f.editor, "1000");
    EXPECT_NEAR(f.editor.selectedBounds().width, before.width * 10, 1e-9);
    EXPECT_EQ(f.commits, 3);

    // Rotation: finite degrees.
    C::rotateSelection(f.editor, "inf");
    C::rotateSelection(f.editor, "nan");
    EXPECT_EQ(f.commits, 3);
    const GraphicsRect wide = f.editor.selectedBounds();
    C::rotateSelection(f.editor, "90");
    EXPECT_EQ(f.commits, 4);
    // Width is a fraction of 0.62 em and height is in em, so a width of 0.2 becomes a height of
    // 0.2 × 0.62 = 0.124.
    EXPECT_NEAR(f.editor.selectedBounds().height, wide.width * 0.62, 1e-6) << "quarter turn in em units";
}

// A traced "b": dense polygons filling the design box edge to edge, a bowl's counter inside.
VuveZirGlyph tracedB() {
    std::vector<VuveZirPoint> outer, counter;
    // Steps of 0.06 from y 0.9 to 0.24; the foot at 0.18 comes from the first bowl point.
    for (int i = 0; i < 12; ++i) outer.push_back(pt(0, 0.9 - 0.72 * i / 12.0));  // the stem, down
    for (int i = 0; i <= 24; ++i) {  // the bowl, round from the foot to the shoulder
        // The angle runs from −90° to 90° with both ends included, from (0.5, 0.18) through (1,
        // 0.38) to (0.5, 0.58).
        const double a = -M_PI / 2 + M_PI * i / 24;
        outer.push_back(pt(0.5 + 0.5 * std::cos(a), 0.38 + 0.2 * std::sin(a)));
    }
    outer.push_back(pt(0.22, 0.58));
    outer.push_back(pt(0.22, 0.9));
    // Stops before 24, as a full turn would repeat the first point (0.8, 0.38). The negative angle
    // runs the counter the opposite way round to the outer contour.
    for (int i = 0; i < 24; ++i) {
        const double a = -2 * M_PI * i / 24;
        counter.push_back(pt(0.55 + 0.25 * std::cos(a), 0.38 + 0.1 * std::sin(a)));
    }
    VuveZirGlyph glyph = glyphWith("b", {polygonStroke({outer, counter})});
    // The expected positions in the transform test use the same 0.62 as their width, so the two
    // must change together.
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

// A transform of a selection on a glyph that touches its box applies rigidly or is refused
// with a sentence that says why.
TEST(VuveZirVectorCommands, TransformsOfATracedGlyphApplyRigidlyOrSayWhyNot) {
    // The text is what a user would type, while scale and angle give the same transform as a
    // factor and in radians for computing the expected positions. At 115 % the left edge would
    // land at 0.5 − 0.575 = −0.075, outside the box.
    const struct {
        const char* label;
        void (*apply)(VuveZirVectorEditor&, std::string_view);
        const char* text;
        double scale, angle;
        const char* refusal;  // none when it applies
    } cases[] = {
        {"scale 95", C::scaleSelection, "95", 0.95, 0, nullptr},
        {"scale 115", C::scaleSelection, "115", 1.15, 0,
         "Scaled that much, the selection would reach outside the design box, so it was not scaled. "
         "Make room around it or scale it less."},
        {"rotate 10", C::rotateSelection, "10", 1, 10 * M_PI / 180,
         "Turned that far, the selection would reach outside the design box, so it was not rotated. "
         "Make room around it first."},
        {"rotate 10 of the counter", C::rotateSelection, "10", 1, 10 * M_PI / 180, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EditorFixture f(tracedB());
        // The label decides the selection: a label ending in "counter" selects contour 1 alone, so
        // rewording it changes what the case tests.
        const bool counterOnly = std::string(c.label).ends_with("counter");
        if (counterOnly) {
            f.selectContour(1);
        } else {
            f.editor.selectAll();
        }
        // Kept as a copy, so that it still holds the old nodes after the transform.
        const std::vector<VuveZirVectorPath> before = f.editor.paths();
        const GraphicsRect box = f.editor.selectedBounds();
        c.apply(f.editor, c.text);
        const std::vector<VuveZirVectorPath>& after = f.editor.paths();
        if (c.refusal) {
            // A refusal must leave no trace but the message: no commit and identical paths.
            EXPECT_EQ(f.commits, 0);
            EXPECT_EQ(after, before);
            EXPECT_EQ(f.editor.message(), c.refusal);
            continue;
        }
        // Every selected node went where the transform about the selection's centre takes it;
        // none gained handles.
        ASSERT_EQ(f.commits, 1);
        ASSERT_EQ(after.size(), before.size());
        const double w = 0.62;
        // With the counter selected, the outer contour must stay as it was; otherwise this
        // compares a path with itself and the loop checks contour 0 instead.
        EXPECT_EQ(counterOnly ? after[0] : before[0], before[0]);
        for (std::size_t k = counterOnly ? 1 : 0; k < before.size(); ++k) {
            ASSERT_EQ(after[k].nodes.size(), before[k].nodes.size());
            for (std::size_t i = 0; i < before[k].nodes.size(); ++i) {
                const VuveZirPoint p = before[k].nodes[i].point, q = after[k].nodes[i].point;
                // Offsets from the centre are taken in em, turned there, and x is divided by w
                // again; turning raw fractions would skew the shape. For the counter's first node
                // (0.8, 0.38) about (0.55, 0.38), u is 0.155 and v is 0, so 10° takes it to about
                // (0.7962, 0.4069).
                const double u = c.scale * w * (p.x - box.midX()), v = c.scale * (p.y - box.midY());
                EXPECT_NEAR(q.x, box.midX() + (std::cos(c.angle) * u - std::sin(c.angle) * v) / w, 1e-9);
                EXPECT_NEAR(q.y, box.midY() + std::sin(c.angle) * u + std::cos(c.angle) * v, 1e-9);
                EXPECT_FALSE(after[k].nodes[i].incoming || after[k].nodes[i].outgoing);
            }
        }
    }
}

TEST(VuveZirVectorCommands, ZoomStepsAndStatus) {
    std::vector<std::string> in, out;
    double zoom = 1;
    // Each step multiplies by 1.25 and the text drops the fraction, so the seventh, 476.8 %, reads
    // "476%". The tenth would be 931 % and stops at the maximum of 8.
    for (int i = 0; i < 10; ++i) in.push_back(C::zoomText(zoom = C::zoomedIn(zoom)));
    EXPECT_EQ(in, (std::vector<std::string>{"125%", "156%", "195%", "244%", "305%", "381%", "476%", "596%",
                                            "745%", "800%"}));
    EXPECT_EQ(C::zoomedIn(8), 8);
    zoom = 1;
    // Each step divides by 1.25. The tenth gives 0.107, shown as "10%"; the eleventh would be
    // 0.086 and is held at 0.1, which reads the same.
    for (int i = 0; i < 11; ++i) out.push_back(C::zoomText(zoom = C::zoomedOut(zoom)));
    EXPECT_EQ(out, (std::vector<std::string>{"80%", "64%", "51%", "40%", "32%", "26%", "20%", "16%", "13%",
                                             "10%", "10%"}));
    EXPECT_EQ(C::zoomedOut(0.1), 0.1);

    EditorFixture f(contourGlyph(
        {cornerPath({pt(0.1, 0.1), pt(0.3, 0.1)}, false), cornerPath({pt(0.5, 0.1), pt(0.7, 0.1)}, false)}));
    // The open-contour count goes in front of the editor's message and turns the warning on; with
    // closed contours the message stands alone.
    f.editor.setMessage("Hello.");
    EXPECT_EQ(C::statusText(f.editor), "2 open contour(s). Hello.");
    EXPECT_TRUE(C::statusWarns(f.editor));
    EditorFixture closed(ringGlyph());
    closed.editor.setMessage("Hello.");
    EXPECT_EQ(C::statusText(closed.editor), "Hello.");
    EXPECT_FALSE(C::statusWarns(closed.editor));
}

TEST(VuveZirVectorCommands, PenWidthInTheUsersNotation) {
    // A glyph without a pen stroke has no width to report.
    EXPECT_FALSE(C::penWidthUnits(ringGlyph()));
    VuveZirGlyph pen = glyphWith("a", {vectorStroke({}), penStroke({pt(0.2, 0.2), pt(0.4, 0.4)}, 0.0265),
                                       penStroke({pt(0.5, 0.5)}, 0.05)});
    // The vector stroke ahead of it is passed over, and 0.0265 × 1000 gives 26.5 units.
    EXPECT_DOUBLE_EQ(*C::penWidthUnits(pen), 26.5) << "the first pen stroke";

    // The locale is passed explicitly, so the test does not alter the process-wide one.
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    EXPECT_EQ(C::formatLocaleNumber(26.5, c), "26.5");
    EXPECT_EQ(C::formatLocaleNumber(26, c), "26");
    // Unlike readNumber, this reader accepts spaces around the number.
    EXPECT_EQ(C::readLocaleNumber(" 12.5 ", c), 12.5);
    EXPECT_EQ(C::readLocaleNumber("12,5", c), std::nullopt);
    EXPECT_EQ(C::readLocaleNumber("", c), std::nullopt);
    freelocale(c);
    const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    // newlocale returns null when the system lacks the locale. The C locale checks have already
    // run by then, and their locale has been freed.
    if (!german) GTEST_SKIP() << "no German locale here";
    EXPECT_EQ(C::formatLocaleNumber(26.5, german), "26,5");
    EXPECT_EQ(C::readLocaleNumber("12,5", german), 12.5);
    // The decimal sign follows the locale strictly: a point is refused here just as a comma is in
    // the C locale.
    EXPECT_EQ(C::readLocaleNumber("12.5", german), std::nullopt);
    freelocale(german);
}

}  // namespace

}  // namespace VuveZirVectorCommandsTests
