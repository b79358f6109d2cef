/*
 * Holds the feature inspector to its text and settings rules: the choices and label of a row, the
 * tag search, the stored values and the metadata text. The tests on tags and settings pass plain
 * strings and maps to FeatureSettings and need no font. The metadata tests go further and read
 * fixture fonts from the fixtures folder, then a DejaVu Sans obtained through OpenType. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "library/inspector/FeatureSettings.hpp"
#include "platform/Font.hpp"
#include "platform/FontFile.hpp"
#include "platform/OpenType.hpp"
#include "support/TemporaryHome.hpp"

namespace FeatureSettingsTests {

using namespace glyphmere;

namespace {

TEST(FeatureSettings, ElevenChoicesFromDefaultToAlternateNine) {
    const auto& choices = FeatureSettings::choices();
    ASSERT_EQ(choices.size(), 11u);
    // An index here is the value plus one, because Default takes index 0 with the value -1. So Off
    // (0) sits at index 1 and Alternate 9 at index 10.
    EXPECT_EQ(choices[0], (std::pair<std::string, int>{"Default", -1}));
    EXPECT_EQ(choices[1], (std::pair<std::string, int>{"Off", 0}));
    EXPECT_EQ(choices[2], (std::pair<std::string, int>{"On", 1}));
    EXPECT_EQ(choices[3], (std::pair<std::string, int>{"Alternate 2", 2}));
    EXPECT_EQ(choices[10], (std::pair<std::string, int>{"Alternate 9", 9}));
}

// A row names a registered feature by its registered name, and offers alternates only where
// the feature chooses among them.
TEST(FeatureSettings, RowsNameRegisteredFeaturesAndOfferAlternatesWhereTheyChoose) {
    const struct {
        const char* tag;
        const char* label;
        std::size_t choices;
    } cases[] = {
        {"aalt", "Access All Alternates", 11},
        {"dnom", "Denominators", 3},
        {"fina", "Terminal Forms", 3},
        {"hist", "Historical Forms", 3},
        {"numr", "Numerators", 3},
        {"cpsp", "Capital Spacing", 3},
        {"tnum", "Tabular figures", 3},
        {"liga", "Standard ligatures", 3},
        {"salt", "Stylistic alternates", 11},
        {"cv07", "Character variant 07", 11},
        {"zzzz", "Font-defined feature", 3},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(FeatureSettings::label(each.tag), each.label) << each.tag;
        const auto& choices = FeatureSettings::choices(each.tag);
        EXPECT_EQ(choices.size(), each.choices) << each.tag;
        // The last choice tells the two lists apart, so a list of the right length that ends in
        // the wrong entry still fails: three choices must stop at On, eleven must run to Alternate
        // 9.
        EXPECT_EQ(choices.back().first, each.choices == 3 ? "On" : "Alternate 9") << each.tag;
    }
}

TEST(FeatureSettings, QueriesMatchTagsOrTheirLabelsIgnoringCase) {
    const std::vector<std::string> tags = {"calt", "kern", "liga", "ss01", "ss02", "tnum"};
    const struct {
        const char* query;
        std::vector<std::string> listed;
    } cases[] = {
        {"", tags}, {"LIGA", {"liga"}}, {"stylistic", {"ss01", "ss02"}}, {"Figures", {"tnum"}}, {"zzzz", {}},
    };
    // An empty query keeps the whole list in its order. "stylistic" occurs in neither ss01 nor
    // ss02, so those two can be found through their labels alone, and "Figures" likewise reaches
    // tnum through "Tabular figures".
    for (const auto& each : cases)
        EXPECT_EQ(FeatureSettings::listed(tags, each.query), each.listed) << each.query;
}

TEST(FeatureSettings, DefaultRemovesTheTagAndNothingNegativeIsStored) {
    FeatureSettings::Settings settings = {{"liga", 1}};
    EXPECT_EQ(FeatureSettings::value(settings, "liga"), 1);
    EXPECT_EQ(FeatureSettings::value(settings, "smcp"), -1);
    // withValue hands back the new settings, so the result has to be assigned. Off is stored as 0
    // and stays distinct from an absent tag, which value reports as -1.
    settings = FeatureSettings::withValue(settings, "smcp", 0);
    EXPECT_EQ(settings, (FeatureSettings::Settings{{"liga", 1}, {"smcp", 0}}));
    // Passing -1 erases the entry instead of storing it, which leaves just the smcp entry from the
    // step before.
    settings = FeatureSettings::withValue(settings, "liga", -1);
    EXPECT_EQ(settings, (FeatureSettings::Settings{{"smcp", 0}}));
    settings = FeatureSettings::withValue(settings, "salt", 4);
    EXPECT_EQ(FeatureSettings::value(settings, "salt"), 4);
}

TEST(FeatureSettings, MetadataListsTheFeatCatalogue) {
    const FontFile catalogue{test::fixturesFolder() / "inspector" / "feature-catalogue.ttf", 0};
    // Lines are joined without a newline at the end. A feature whose choices have no names keeps
    // its colon and the space after it.
    EXPECT_EQ(FeatureSettings::metadata(catalogue),
              "Ligatures: Rare Ligatures, Logos\n"
              "Unnamed Choices: \n"
              "Feature: Only");
    // Without a readable file there is no catalogue.
    EXPECT_EQ(FeatureSettings::metadata(FontFile{test::fixturesFolder() / "inspector" / "missing.ttf", 0}),
              "");
}

TEST(FeatureSettings, MetadataNamesTheLayoutFeatures) {
    // Name-table names for the stylistic set and character variant that carry one, registered
    // names otherwise.
    const FontFile stylistic{test::fixturesFolder() / "inspector" / "stylistic-names.ttf", 0};
    // ss02 has no name of its own in this font and falls back to the registered one, where the
    // number loses its leading zero.
    EXPECT_EQ(FeatureSettings::metadata(stylistic),
              "cv01: Round B\n"
              "liga: Standard Ligatures\n"
              "ss01: Swapped A\n"
              "ss02: Stylistic Set 2");

    auto dejavu = OpenType::font("DejaVuSans", 24);
    ASSERT_TRUE(dejavu && dejavu->loaded());
    const std::string listed = FeatureSettings::metadata(*dejavu);
    // The newlines put around both strings make a match cover a whole line, including the first
    // and the last. Without them "kern: Kerning" would also be found inside a longer line.
    for (const char* line : {"kern: Kerning", "liga: Standard Ligatures", "mark: Mark Positioning"})
        EXPECT_NE(("\n" + listed + "\n").find(std::string("\n") + line + "\n"), std::string::npos) << line;
    EXPECT_EQ(listed.find("Font-defined feature"), std::string::npos) << listed;
}

TEST(FeatureSettings, RegisteredNamesOfTags) {
    const struct {
        const char* tag;
        const char* name;
    } cases[] = {
        {"smcp", "Small Capitals"},       {"ss07", "Stylistic Set 7"},      {"ss20", "Stylistic Set 20"},
        {"cv42", "Character Variant 42"}, {"ss00", "Font-defined feature"}, {"ssxy", "Font-defined feature"},
        {"zzzz", "Font-defined feature"},
    };
    // ss00 and ssxy have the shape of a stylistic set but no usable number, so they get the
    // generic name. The number is written without its leading zero here, ss07 giving "Stylistic
    // Set 7", while the row label of cv07 keeps "07".
    for (const auto& each : cases)
        EXPECT_EQ(FeatureSettings::registeredName(each.tag), each.name) << each.tag;
}

}  // namespace

}  // namespace FeatureSettingsTests
