/*
 * Pins down which pen data counts as valid and how it travels through JSON. Range checks run from
 * a single point up to a whole stroke, so a bad reading in one point makes its stroke invalid.
 * Decoding fails with an Error on wrong or missing required values, while validity is a separate
 * question asked afterwards with isValid. A stroke comes in three forms, as pen points, polygon
 * contours or vector paths, and the last test checks the limits of these forms and how they may be
 * combined.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "letterform/document/VuveZirStroke.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStrokeTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {
// NaN compares false with everything, so a range check has to be written to refuse it explicitly
// or by requiring both bounds to hold.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// The position runs from 0 to 1 and so does the pressure, while the tilts run from -1 to 1, bounds
// included. The optional readings are checked when present and may be absent.
TEST(VuveZirPoint, ValidityTable) {
    struct Case {
        VuveZirPoint point;
        bool valid;
    };
    // Rejected rows lie just past a bound, such as 1.0000001 or -0.0001, so a tolerance in the
    // check would show up here.
    const Case cases[] = {
        {pt(0, 0), true},
        {pt(1, 1), true},
        {pt(1.0000001, 0.5), false},
        {pt(0.5, -0.0001), false},
        {pt(kNaN, 0.5), false},
        {pt(0.5, kInf), false},
        {{0.5, 0.5, 0.0, -1.0, 1.0}, true},
        {{0.5, 0.5, 1.0, std::nullopt, std::nullopt}, true},
        {{0.5, 0.5, -0.01, std::nullopt, std::nullopt}, false},
        {{0.5, 0.5, std::nullopt, 1.01, std::nullopt}, false},
        {{0.5, 0.5, std::nullopt, std::nullopt, -1.01}, false},
        {{0.5, 0.5, kNaN, std::nullopt, std::nullopt}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.point.isValid(), c.valid) << c.point.x << "," << c.point.y;
    }
}

// Points compare by every reading, an absent one equal to an absent one. A reading that is
// not a number never reaches a stroke, whose validity refuses it.
TEST(VuveZirPoint, EqualityComparesEveryReadingAndStrokesRefuseNaN) {
    EXPECT_EQ(pt(0.2, 0.3), pt(0.2, 0.3));
    // The extra parentheses keep the macro from splitting the braced initialiser at its commas.
    EXPECT_NE(pt(0.2, 0.3), (VuveZirPoint{0.2, 0.3, 0.5, std::nullopt, std::nullopt}));
    EXPECT_NE((VuveZirPoint{0.2, 0.3, std::nullopt, 0.1, std::nullopt}),
              (VuveZirPoint{0.2, 0.3, std::nullopt, 0.2, std::nullopt}));
    // The same stroke with finite readings is valid, which ties the refusals below to the NaN.
    EXPECT_TRUE(penStroke({pt(0.2, 0.3), pt(0.4, 0.3)}).isValid());
    for (const VuveZirPoint& reading : {VuveZirPoint{0.2, 0.3, kNaN, std::nullopt, std::nullopt},
                                        VuveZirPoint{0.2, 0.3, std::nullopt, kNaN, std::nullopt},
                                        VuveZirPoint{0.2, 0.3, std::nullopt, std::nullopt, kNaN}})
        EXPECT_FALSE(penStroke({pt(0.2, 0.3), reading}).isValid());
}

TEST(VuveZirPoint, LegacyJsonDecodesWithoutPressureAndTilt) {
    auto point = Json::parse(R"({"x":0.2,"y":0.3})").get<VuveZirPoint>();
    EXPECT_TRUE(point.isValid());
    // An optional tests true by presence, so even a stored pressure of 0 would fail this line.
    EXPECT_FALSE(point.pressure || point.tiltX || point.tiltY);
    // null reads as absent; unknown keys are ignored
    point = Json::parse(R"({"x":0.2,"y":0.3,"pressure":null,"extra":1})").get<VuveZirPoint>();
    EXPECT_FALSE(point.pressure);
    Json written = VuveZirPoint{0.2, 0.3, 0.5, std::nullopt, std::nullopt};
    // Absent readings are left out of the text instead of being written as null, and the keys come
    // out in alphabetical order.
    EXPECT_EQ(written.dump(), R"({"pressure":0.5,"x":0.2,"y":0.3})");
    // Coordinates are strict: a missing key, a string, a boolean and null are refused, as is an
    // array in place of the object. Null is tolerated for optional readings, not for x or y.
    for (const char* bad : {R"({"x":0.2})", R"({"x":"0.2","y":0.3})", R"({"x":true,"y":0.3})", R"([0.2,0.3])",
                            R"({"x":null,"y":0.3})"}) {
        EXPECT_THROW(Json::parse(bad).get<VuveZirPoint>(), Error) << bad;
    }
}

TEST(VuveZirNibStyle, NamesAndCases) {
    EXPECT_EQ(rawName(VuveZirNibStyle::marker), "marker");
    EXPECT_EQ(title(VuveZirNibStyle::outline), "Outline");
    EXPECT_EQ(systemImage(VuveZirNibStyle::round), "pencil.tip");
    // Lookup goes by the exact raw name and is case-sensitive, so "Round" finds nothing although
    // "round" is a nib.
    EXPECT_EQ(fromRawName<VuveZirNibStyle>("outline"), VuveZirNibStyle::outline);
    EXPECT_FALSE(fromRawName<VuveZirNibStyle>("pencil"));
    EXPECT_FALSE(fromRawName<VuveZirNibStyle>("Round"));
}

TEST(VuveZirStroke, LegacyJsonAndOptionalKeys) {
    auto stroke =
        Json::parse(
            R"({"id":"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee","points":[{"x":0.2,"y":0.3}],"width":0.03})")
            .get<VuveZirStroke>();
    EXPECT_TRUE(stroke.isValid());
    // The field stays empty after decoding and resolvedNibStyle supplies round on request. That
    // keeps a legacy stroke from gaining a nibStyle key when it is written again.
    EXPECT_FALSE(stroke.nibStyle);
    EXPECT_EQ(stroke.resolvedNibStyle(), VuveZirNibStyle::round);
    // A UUID is normalised to upper case on reading, so ids that differ just by case become equal.
    EXPECT_EQ(stroke.id, "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");

    Json written = stroke;
    EXPECT_FALSE(written.contains("nibStyle"));
    EXPECT_FALSE(written.contains("contours"));
    // A present but empty list differs from an absent one: it is written as [] while an absent one
    // has no key. An invalid stroke can still be written.
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{};
    stroke.points.clear();
    written = stroke;
    EXPECT_EQ(written["contours"], Json::array());
    EXPECT_EQ(written["points"], Json::array());
    EXPECT_FALSE(stroke.isValid());

    // In order: an unknown nib name, a numeric id, missing points, and a contour given as a point
    // object where a list of points belongs.
    const char* bad[] = {
        R"({"id":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE","points":[],"width":0.03,"nibStyle":"pencil"})",
        R"({"id":7,"points":[],"width":0.03})",
        R"({"id":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE","width":0.03})",
        R"({"id":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE","points":[],"width":0.03,"contours":[{"x":0.1,"y":0.1}]})",
    };
    for (const char* text : bad) EXPECT_THROW(Json::parse(text).get<VuveZirStroke>(), Error) << text;

    // Ids that are not UUIDs are kept as written.
    EXPECT_EQ(Json::parse(R"({"id":"stroke-0.1","points":[{"x":0.2,"y":0.3}],"width":0.03})")
                  .get<VuveZirStroke>()
                  .id,
              "stroke-0.1");
}

TEST(VuveZirStroke, WidthLimits) {
    // Both ends of the range 0.002 to 0.2 are allowed; one ten-thousandth beyond either end is
    // not.
    const std::pair<double, bool> cases[] = {{0.002, true},   {0.2, true},   {0.0019, false},
                                             {0.2001, false}, {kInf, false}, {kNaN, false}};
    for (auto [width, valid] : cases) EXPECT_EQ(penStroke({pt(0.5, 0.5)}, width).isValid(), valid) << width;
}

TEST(VuveZirStroke, FormRulesAndLimits) {
    EXPECT_FALSE(penStroke({}).isValid());
    // A pen stroke holds from 1 to 50000 points.
    EXPECT_TRUE(penStroke(std::vector<VuveZirPoint>(50000, pt(0.5, 0.5))).isValid());
    EXPECT_FALSE(penStroke(std::vector<VuveZirPoint>(50001, pt(0.5, 0.5))).isValid());
    EXPECT_FALSE(penStroke({pt(0.5, 0.5), pt(2, 0.5)}).isValid());

    EXPECT_TRUE(polygonStroke({triangle()}).isValid());
    // A contour needs at least three points and may hold 30000, and a polygon stroke needs at
    // least one contour but not 257.
    EXPECT_FALSE(polygonStroke({{pt(0.1, 0.1), pt(0.2, 0.2)}}).isValid());
    EXPECT_FALSE(polygonStroke({}).isValid());
    EXPECT_FALSE(polygonStroke(std::vector<std::vector<VuveZirPoint>>(257, triangle())).isValid());
    EXPECT_TRUE(polygonStroke({std::vector<VuveZirPoint>(30000, pt(0.5, 0.5))}).isValid());
    EXPECT_FALSE(polygonStroke({std::vector<VuveZirPoint>(30001, pt(0.5, 0.5))}).isValid());
    // The pen points of a polygon stroke are still checked, even though the contours carry its
    // shape: y of 1.5 spoils the whole stroke.
    VuveZirStroke polygonWithBadPen = polygonStroke({triangle()});
    polygonWithBadPen.points = {pt(0.5, 1.5)};
    EXPECT_FALSE(polygonWithBadPen.isValid());

    EXPECT_TRUE(vectorStroke({cornerPath(triangle())}).isValid());
    EXPECT_FALSE(vectorStroke({}).isValid());
    // Vector paths exclude the other forms. A perfectly valid pen point beside them makes the
    // stroke invalid.
    VuveZirStroke withPen = vectorStroke({cornerPath(triangle())});
    withPen.points = {pt(0.5, 0.5)};
    EXPECT_FALSE(withPen.isValid());
    // Presence counts here, not content: an empty contour list is enough to break the rule.
    VuveZirStroke withContours = vectorStroke({cornerPath(triangle())});
    withContours.contours = std::vector<std::vector<VuveZirPoint>>{};
    EXPECT_FALSE(withContours.isValid());
    std::vector<VuveZirVectorPath> many;
    // Calling cornerPath anew gives each path its own ids. Copies of one path would fail for
    // repeated ids before the count of 256 was tested.
    for (int i = 0; i < 256; ++i) many.push_back(cornerPath(triangle()));
    EXPECT_TRUE(vectorStroke(many).isValid());
    many.push_back(cornerPath(triangle()));
    EXPECT_FALSE(vectorStroke(many).isValid());
    // Both entries carry the same ids, which must be unique within a stroke.
    VuveZirVectorPath path = cornerPath(triangle());
    EXPECT_FALSE(vectorStroke({path, path}).isValid());
}

}  // namespace VuveZirStrokeTests
