/*
 * Checks the filter value on its own, without a library: its JSON form, when it counts as active,
 * and which faces it lets through. The matching tests build small faces in memory, so the font
 * paths need not exist. One table runs each filter over the same five faces and compares the names
 * that pass, in order.
 */
#include <gtest/gtest.h>

#include "library/catalog/Face.hpp"
#include "library/values/AdvancedFilter.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"

namespace AdvancedFilterTests {

using namespace glyphmere;

TEST(AdvancedFilterCoding, WritesEveryKeyAndRequiresEveryKey) {
    AdvancedFilter filter;
    EXPECT_FALSE(filter.active());
    filter.feature = "liga";
    filter.minimumWeight = 300.5;
    filter.minimumGlyphs = 12;
    filter.activation = "Glyphmere only";
    EXPECT_TRUE(filter.active());

    // The keys not set above show the defaults, such as "Any" for the format and 1000 for the
    // highest weight.
    Json json = filter;
    EXPECT_EQ(json, Json::parse(R"({"foundry":"","feature":"liga","format":"Any","slant":"Any",
        "minimumWeight":300.5,"maximumWeight":1000.0,"minimumGlyphs":12,"tag":"","activation":"Glyphmere only"})"));
    EXPECT_EQ(json.get<AdvancedFilter>(), filter);

    for (const char* key : {"foundry", "feature", "format", "slant", "minimumWeight", "maximumWeight",
                            "minimumGlyphs", "tag", "activation"}) {
        // Erasing from a new copy each time means that exactly one key is missing, so each key is
        // proved to be required by itself.
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.get<AdvancedFilter>(), Error) << key;
    }
    struct WrongType {
        const char* key;
        Json value;
    };
    // Null counts as a wrong type, not as a missing value. A glyph count must be whole, so 3.5
    // fails there although 300.5 is a valid weight.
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
    // An integer is accepted for a weight and becomes 400.0, while the string "400" was refused
    // above.
    whole["minimumWeight"] = 400;
    EXPECT_EQ(whole.get<AdvancedFilter>().minimumWeight, 400.0);
}

TEST(AdvancedFilterCoding, EveryFieldMakesTheFilterActive) {
    // One filter per field, each changed in that field alone. A new field needs its own entry and
    // a larger count, or its effect on active() goes untested.
    std::vector<AdvancedFilter> changed(9);
    changed[0].foundry = "x";
    changed[1].feature = "x";
    changed[2].format = "OTF";
    changed[3].slant = "Roman";
    changed[4].minimumWeight = 2;
    changed[5].maximumWeight = 900;
    changed[6].minimumGlyphs = 1;
    changed[7].tag = "x";
    changed[8].activation = "Temporary";
    for (const AdvancedFilter& filter : changed) EXPECT_TRUE(filter.active());
}

namespace {

// Only the name, weight, slant and file vary; the glyph count, foundry and features are fixed, and
// the expected lists below depend on them.
Face makeFace(const std::string& name, int weight, bool italic,
              std::optional<std::filesystem::path> url = std::nullopt) {
    Face face;
    face.name = name;
    face.facts.weight = weight;
    face.facts.italic = italic;
    face.facts.glyphCount = 250;
    face.facts.foundry = "Überfoundry Types";
    face.facts.features = {"kern", "liga", "smcp"};
    face.url = std::move(url);
    return face;
}

}  // namespace

TEST(AdvancedFilter, TestsEachFieldOfAFace) {
    // The upper-case extension is deliberate: the format rows expect ".OTF" and ".woff2" to match
    // "OTF" and "WOFF2", so case must not matter.
    const Face regular = makeFace("Sample-Regular", 400, false, "/fonts/Sample-Regular.OTF");
    const Face italic = makeFace("Sample-Italic", 400, true, "/fonts/Sample-Italic.woff2");
    const Face bold = makeFace("Sample-Bold", 700, false, "/fonts/Sample.ttc");
    // Has no file, so it passes the default filter but none of the format rows.
    const Face fileless = makeFace("Sample-Memory", 400, false);
    // A weight of 1001 lies just above the default maximum of 1000, so this face drops out
    // wherever a row leaves that bound alone.
    const Face heavyweight = makeFace("Sample-Out", 1001, false, "/fonts/Out.ttf");
    // The expected lists follow this order, since passing names are collected in it.
    const std::vector<const Face*> faces = {&regular, &italic, &bold, &fileless, &heavyweight};

    // Starts from a default filter, so each row states only what differs from it.
    auto with = [](auto change) {
        AdvancedFilter filter;
        change(filter);
        return filter;
    };
    struct Case {
        const char* what;
        AdvancedFilter filter;
        std::vector<std::string> passing;
    };
    // Foundry text matches as a part of the name without regard to case, even for the "Ü", but a
    // leading blank counts. The TTF row is empty for two reasons: the collection file is not TTF,
    // and the one .ttf face is too heavy for the default maximum.
    const std::vector<Case> cases = {
        {"default", {}, {"Sample-Regular", "Sample-Italic", "Sample-Bold", "Sample-Memory"}},
        {"foundry, case ignored",
         with([](auto& f) { f.foundry = "überFOUNDRY"; }),
         {"Sample-Regular", "Sample-Italic", "Sample-Bold", "Sample-Memory"}},
        {"foundry, not trimmed", with([](auto& f) { f.foundry = " Überfoundry"; }), {}},
        {"feature, trimmed and lower-cased",
         with([](auto& f) {
             // Spaces and tabs around the feature are dropped and the case is lowered, giving
             // "liga". The line break in a later row is not dropped, so that one finds nothing.
             f.feature = " \tLIGA ";
             f.maximumWeight = 400;
         }),
         {"Sample-Regular", "Sample-Italic", "Sample-Memory"}},
        {"feature, line break kept", with([](auto& f) { f.feature = "liga\n"; }), {}},
        {"feature missing", with([](auto& f) { f.feature = "ss01"; }), {}},
        {"format OTF", with([](auto& f) { f.format = "OTF"; }), {"Sample-Regular"}},
        {"format WOFF2", with([](auto& f) { f.format = "WOFF2"; }), {"Sample-Italic"}},
        {"format TTF is not TTC", with([](auto& f) { f.format = "TTF"; }), {}},
        {"slant Roman",
         with([](auto& f) { f.slant = "Roman"; }),
         {"Sample-Regular", "Sample-Bold", "Sample-Memory"}},
        {"slant Italic", with([](auto& f) { f.slant = "Italic"; }), {"Sample-Italic"}},
        {"weight 400 to 400",
         with([](auto& f) {
             // Both bounds are inclusive, so a range from 400 to 400 still passes the faces of
             // weight 400.
             f.minimumWeight = 400;
             f.maximumWeight = 400;
         }),
         {"Sample-Regular", "Sample-Italic", "Sample-Memory"}},
        {"weight up to 1001",
         with([](auto& f) {
             // Raising the maximum to 1001 lets the heaviest face in, which shows that 1000 is a
             // default and not a fixed limit.
             f.minimumWeight = 700;
             f.maximumWeight = 1001;
         }),
         {"Sample-Bold", "Sample-Out"}},
        {"glyphs, bound included",
         with([](auto& f) { f.minimumGlyphs = 250; }),
         {"Sample-Regular", "Sample-Italic", "Sample-Bold", "Sample-Memory"}},
        {"glyphs, too few", with([](auto& f) { f.minimumGlyphs = 251; }), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> passing;
        for (const Face* face : faces) {
            // The empty tag set does no harm here because no row sets a tag.
            if (c.filter.matches(*face, {})) passing.push_back(face->name);
        }
        EXPECT_EQ(passing, c.passing) << c.what;
    }
}

TEST(AdvancedFilter, TagsMatchExactly) {
    const Face face = makeFace("Sample-Regular", 400, false);
    AdvancedFilter filter;
    // Unlike the foundry, a tag must be equal as a whole: a nested "Client/Current" and a
    // lower-case "client" both fail, and further tags on the face do not matter once one is equal.
    filter.tag = "Client";
    EXPECT_FALSE(filter.matches(face, {"Client/Current"}));
    EXPECT_FALSE(filter.matches(face, {"client"}));
    EXPECT_FALSE(filter.matches(face, {}));
    EXPECT_TRUE(filter.matches(face, {"Client", "Other"}));
}

}  // namespace AdvancedFilterTests
