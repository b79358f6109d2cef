/*
 * Checks TypeStyle: how the kerning switch and the kern feature combine, how a style is scaled,
 * how it is written to and read from JSON, and how it becomes a font. Tests start from bodyStyle()
 * and change only the fields they are about, so everything else keeps the defaults of the type.
 * The kerning rules come first because the font test relies on them: a font receives the merged
 * features, not the raw map.
 */
#include <gtest/gtest.h>

#include "platform/Font.hpp"
#include "spaces/document/TypeStyle.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeStyleTests {

using namespace glyphmere;

namespace {

// Sets just three fields, which leaves the optional ones empty; the tests on missing values and on
// the written keys depend on that.
TypeStyle bodyStyle() {
    TypeStyle style;
    style.fontName = "Inter-Regular";
    style.size = 18;
    style.text = "Body text";
    return style;
}

using Features = std::map<std::string, std::int64_t>;

}  // namespace

TEST(TypeStyle, KerningDecisionLivesInTheSwitchOrTheKernFeature) {
    // The override is empty when neither the switch nor the feature decides, and the effective
    // value is then true. The last two fields are the feature map without the kern entry and the
    // map with the decision merged in.
    struct Case {
        std::optional<bool> kerning;
        Features features;
        std::optional<bool> override;
        bool effective;
        Features withoutKerning;
        Features canonical;
    };
    // The switch wins over the feature: true with kern 0 ends as kern 1. Without a switch the
    // feature decides, and any nonzero value means on, so kern 2 is reduced to kern 1. With no
    // decision, no kern entry is added.
    const Case cases[] = {
        {std::nullopt, {}, std::nullopt, true, {}, {}},
        {std::nullopt, {{"liga", 1}}, std::nullopt, true, {{"liga", 1}}, {{"liga", 1}}},
        {std::nullopt, {{"kern", 0}, {"liga", 1}}, false, false, {{"liga", 1}}, {{"liga", 1}, {"kern", 0}}},
        {std::nullopt, {{"kern", 2}}, true, true, {}, {{"kern", 1}}},
        {true, {{"kern", 0}}, true, true, {}, {{"kern", 1}}},
        {false, {}, false, false, {}, {{"kern", 0}}},
    };
    for (const auto& c : cases) {
        TypeStyle style = bodyStyle();
        style.kerning = c.kerning;
        style.features = c.features;
        EXPECT_EQ(style.kerningOverride(), c.override);
        EXPECT_EQ(style.effectiveKerning(), c.effective);
        EXPECT_EQ(style.featuresWithoutKerning(), c.withoutKerning);
        EXPECT_EQ(style.canonicalFeatures(), c.canonical);
    }

    TypeStyle style = bodyStyle();
    style.features = {{"kern", 1}, {"ss01", 1}};
    // Setting the switch also drops the kern entry, so the decision is held in one place; the
    // unrelated ss01 stays.
    style.setKerning(false);
    EXPECT_EQ(style.kerning, false);
    EXPECT_EQ(style.features, (Features{{"ss01", 1}}));
}

TEST(TypeStyle, ScalingMultipliesPointValuesOnly) {
    TypeStyle style = bodyStyle();
    style.tracking = 2;
    style.wordSpacing = 4;
    style.indent = 10;
    style.axes = {{2003265652, 650}};
    EXPECT_EQ(style.scaledForCanvas(1), style);

    // Sizes and distances are halved, while leading is a ratio and axes are font settings, so both
    // stay. Optional distances that were empty stay empty instead of becoming 0.
    TypeStyle half = style.scaledForCanvas(0.5);
    EXPECT_EQ(half.size, 9);
    EXPECT_EQ(half.tracking, 1);
    EXPECT_EQ(half.wordSpacing, 2);
    EXPECT_EQ(half.indent, 5);
    EXPECT_EQ(half.leading, 1.35);
    EXPECT_FALSE(half.lineHeight.has_value());
    EXPECT_FALSE(half.paragraphSpacing.has_value());
    EXPECT_EQ(half.axes, style.axes);
}

TEST(TypeStyle, CodingWritesRequiredKeysAndOnlyPresentOptionalOnes) {
    Json json = bodyStyle();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Object keys are iterated in alphabetical order, which is the order expected here; with all
    // optional fields empty, seven keys remain.
    EXPECT_EQ(keys, (std::vector<std::string>{"axes", "features", "fontName", "leading", "size", "text",
                                              "tracking"}));

    // JSON object keys are strings, so the axis number arrives quoted and is turned into an
    // integer. The unknown key is ignored, and a null lineHeight reads as absent.
    TypeStyle style = Json::parse(R"({"fontName": "Inter", "size": 18, "leading": 1.2, "tracking": 0,
        "axes": {"2003265652": 650}, "features": {"liga": 0}, "text": "x", "extra": true,
        "alignment": "Justified", "casing": "UPPERCASE", "lineHeight": null})")
                          .get<TypeStyle>();
    EXPECT_EQ(style.axes, (std::map<std::int64_t, double>{{2003265652, 650}}));
    EXPECT_EQ(style.alignment, TextAlignmentOption::justified);
    EXPECT_EQ(style.casing, TextCaseOption::upper);
    EXPECT_FALSE(style.kerning.has_value());
    EXPECT_FALSE(style.lineHeight.has_value());

    TypeStyle full = bodyStyle();
    full.alignment = TextAlignmentOption::right;
    full.kerning = true;
    full.lineHeight = 22;
    full.paragraphSpacing = 6;
    full.wordSpacing = 1;
    full.indent = 12;
    full.casing = TextCaseOption::lower;
    // An explicit false is still a present value, so it is written and counted.
    full.underline = false;
    full.strikethrough = true;
    full.features = {{"ss02", 3}};
    // Seven required keys plus the nine optional fields set above make sixteen.
    EXPECT_EQ(Json(full).size(), 16u);
    EXPECT_EQ(test::roundTrip(full), full);
}

TEST(TypeStyle, DecodingRefusesBrokenStylesWithTheirReason) {
    const Json valid = bodyStyle();
    struct Case {
        const char* key;
        Json value;  // null removes the key
        const char* message;
    };
    // Types and names are matched strictly: true is not a number, 1 is not a boolean, and the
    // names of alignments and cases depend on capital letters.
    const Case cases[] = {
        {"tracking", nullptr, "The key \"tracking\" is missing."},
        {"fontName", nullptr, "The key \"fontName\" is missing."},
        {"size", "18", "The key \"size\" has a value of the wrong type."},
        {"size", true, "The key \"size\" has a value of the wrong type."},
        {"alignment", "left", "\"left\" is not a known text alignment."},
        {"casing", "Upper", "\"Upper\" is not a known text case."},
        {"kerning", 1, "The key \"kerning\" has a value of the wrong type."},
        {"axes", Json{{"wght", 650}}, "The variation axis key \"wght\" is not a whole number."},
        {"axes", Json{{"2003265652", "650"}}, "The axis 2003265652 has a value of the wrong type."},
        {"features", Json{{"liga", 1.5}}, "The feature liga has a value of the wrong type."},
        {"features", Json::array(), "The key \"features\" has a value of the wrong type."},
    };
    // A null value in the table removes the key, so these cases test absence and not an explicit
    // null.
    for (const auto& c : cases) {
        Json json = valid;
        if (c.value.is_null())
            json.erase(c.key);
        else
            json[c.key] = c.value;
        try {
            json.get<TypeStyle>();
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(Json::array().get<TypeStyle>(), Error);
    TypeStyle broken = bodyStyle();
    // JSON has no way to write NaN, so encoding fails with an Error instead of saving a style that
    // could not be read back.
    broken.size = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(Json{broken}, Error);
}

TEST(TypeStyle, FontCarriesTheCanonicalFeaturesAndTagAxes) {
    TypeStyle style = bodyStyle();
    style.fontName = "DejaVuSans";
    style.features = {{"kern", 0}, {"liga", 1}};
    style.kerning = true;
    // Font axes are keyed by unsigned 32-bit tags. The key -1 does not fit and is left out, while
    // the other axis is passed on.
    style.axes = {{2003265652, 650}, {-1, 3}};
    auto font = style.font();
    // Stops the test on failure, because the lines below dereference the font.
    ASSERT_TRUE(font && font->loaded());
    EXPECT_EQ(font->postScriptName(), "DejaVuSans");
    EXPECT_EQ(font->size(), 18);
    // The switch is on and the feature says 0, so the font gets kern 1: it is built from the
    // canonical features.
    EXPECT_EQ(font->features(), (std::map<std::string, int>{{"kern", 1}, {"liga", 1}}));
    EXPECT_EQ(font->axes(), (std::map<std::uint32_t, double>{{2003265652, 650}}));
    EXPECT_EQ(style.font(), font);  // an equal request comes from the cache
}

}  // namespace TypeStyleTests
