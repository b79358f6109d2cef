/*
 * Checks that a library filter survives a round trip through JSON, that reading is strict about
 * keys and types, and that a change to any field makes the filter count as active.
 */
#include <gtest/gtest.h>

#include "library/AdvancedFilter.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"

using namespace glyphmere;

TEST(AdvancedFilterCoding, WritesEveryKeyAndRequiresEveryKey) {
    AdvancedFilter filter;
    EXPECT_FALSE(filter.active());
    filter.feature = "liga";
    filter.minimumWeight = 300.5;
    filter.minimumGlyphs = 12;
    filter.activation = "Glyphmere only";
    EXPECT_TRUE(filter.active());

    // The fields not set above appear with their defaults: empty text, "Any" for format and slant,
    // and 1000 as the upper weight.
    Json json = filter;
    EXPECT_EQ(json, Json::parse(R"({"foundry":"","feature":"liga","format":"Any","slant":"Any",
        "minimumWeight":300.5,"maximumWeight":1000.0,"minimumGlyphs":12,"tag":"","activation":"Glyphmere only"})"));
    EXPECT_EQ(json.get<AdvancedFilter>(), filter);

    // Each key is removed in turn from a complete object, so a failure can only come from that
    // key. A key left out is an error, never a silent default.
    for (const char* key : {"foundry", "feature", "format", "slant", "minimumWeight", "maximumWeight",
                            "minimumGlyphs", "tag", "activation"}) {
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.get<AdvancedFilter>(), Error) << key;
    }
    struct WrongType {
        const char* key;
        Json value;
    };
    // Nothing is converted: numbers in quotes, null and a fractional glyph count are all refused.
    for (const WrongType& wrong : std::vector<WrongType>{{"foundry", 3},
                                                         {"minimumWeight", "400"},
                                                         {"maximumWeight", nullptr},
                                                         {"minimumGlyphs", 3.5},
                                                         {"minimumGlyphs", "3"},
                                                         {"activation", false}}) {
        Json bad = json;
        bad[wrong.key] = wrong.value;
        EXPECT_THROW(bad.get<AdvancedFilter>(), Error) << wrong.key << " " << wrong.value;
    }
    // Whole-number weights, as older writers may give them, read as numbers.
    Json whole = json;
    // This stores a JSON integer, while the filter was written with a floating-point weight; both
    // kinds must be accepted.
    whole["minimumWeight"] = 400;
    EXPECT_EQ(whole.get<AdvancedFilter>().minimumWeight, 400.0);
}

TEST(AdvancedFilterCoding, EveryFieldMakesTheFilterActive) {
    // One filter for each key, each differing from the default in a single field. A field added to
    // the filter needs an entry here, or its part in active() goes untested.
    std::vector<AdvancedFilter> changed(9);
    changed[0].foundry = "x";
    changed[1].feature = "x";
    changed[2].format = "OTF";
    changed[3].slant = "Roman";
    changed[4].minimumWeight = 2;
    // Lower than the default of 1000 and so a real limit.
    changed[5].maximumWeight = 900;
    changed[6].minimumGlyphs = 1;
    changed[7].tag = "x";
    changed[8].activation = "Temporary";
    for (const AdvancedFilter& filter : changed) EXPECT_TRUE(filter.active());
}
