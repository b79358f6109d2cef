#include <gtest/gtest.h>

#include "library/inspector/FeatureSettings.hpp"
#include "platform/Font.hpp"
#include "platform/FontFile.hpp"
#include "platform/OpenType.hpp"
#include "support/TemporaryHome.hpp"

using namespace glyphmere;

namespace {

TEST(FeatureSettings, ElevenChoicesFromDefaultToAlternateNine) {
    const auto& choices = FeatureSettings::choices();
    ASSERT_EQ(choices.size(), 11u);
    EXPECT_EQ(choices[0], (std::pair<std::string, int>{"Default", -1}));
    EXPECT_EQ(choices[1], (std::pair<std::string, int>{"Off", 0}));
    EXPECT_EQ(choices[2], (std::pair<std::string, int>{"On", 1}));
    EXPECT_EQ(choices[3], (std::pair<std::string, int>{"Alternate 2", 2}));
    EXPECT_EQ(choices[10], (std::pair<std::string, int>{"Alternate 9", 9}));
}

TEST(FeatureSettings, QueriesMatchTagsOrTheirLabelsIgnoringCase) {
    const std::vector<std::string> tags = {"calt", "kern", "liga", "ss01", "ss02", "tnum"};
    const struct {
        const char* query;
        std::vector<std::string> listed;
    } cases[] = {
        {"", tags}, {"LIGA", {"liga"}}, {"stylistic", {"ss01", "ss02"}}, {"Figures", {"tnum"}}, {"zzzz", {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FeatureSettings::listed(tags, each.query), each.listed) << each.query;
}

TEST(FeatureSettings, DefaultRemovesTheTagAndNothingNegativeIsStored) {
    FeatureSettings::Settings settings = {{"liga", 1}};
    EXPECT_EQ(FeatureSettings::value(settings, "liga"), 1);
    EXPECT_EQ(FeatureSettings::value(settings, "smcp"), -1);
    settings = FeatureSettings::withValue(settings, "smcp", 0);
    EXPECT_EQ(settings, (FeatureSettings::Settings{{"liga", 1}, {"smcp", 0}}));
    settings = FeatureSettings::withValue(settings, "liga", -1);
    EXPECT_EQ(settings, (FeatureSettings::Settings{{"smcp", 0}}));
    settings = FeatureSettings::withValue(settings, "salt", 4);
    EXPECT_EQ(FeatureSettings::value(settings, "salt"), 4);
}

TEST(FeatureSettings, MetadataListsTheFeatCatalogue) {
    const FontFile catalogue{test::fixturesFolder() / "inspector" / "feature-catalogue.ttf", 0};
    EXPECT_EQ(FeatureSettings::metadata(catalogue),
              "Ligatures: Rare Ligatures, Logos\n"
              "Unnamed Choices: \n"
              "Feature: Only");
    // Without a 'feat' table, or without a readable file, there is no catalogue.
    auto dejavu = OpenType::font("DejaVuSans", 24);
    ASSERT_TRUE(dejavu && dejavu->loaded());
    EXPECT_EQ(FeatureSettings::metadata(*dejavu), "");
    EXPECT_EQ(FeatureSettings::metadata(FontFile{test::fixturesFolder() / "inspector" / "missing.ttf", 0}),
              "");
}

}  // namespace
