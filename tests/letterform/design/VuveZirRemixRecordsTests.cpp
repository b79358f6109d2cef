/*
 * Pins down the records around a font remix: the recipe that asks for one, the provenance a
 * project keeps afterwards, the result with its status sentence, and the errors shown to a user.
 * The table-driven tests give each row its own record, so one row cannot spoil the next. Recipe
 * and provenance are checked against their limits and then through JSON, where missing keys, wrong
 * types and unknown names throw Error. The remaining tests compare whole sentences, so a change in
 * wording, rounding or counting shows up here.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/design/VuveZirRemixError.hpp"
#include "letterform/design/VuveZirRemixRecipe.hpp"
#include "letterform/design/VuveZirRemixResult.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirRemixProvenance.hpp"
#include "support/VuveZirFixtures.hpp"

namespace glyphmere {
namespace VuveZirRemixRecordsTests {

namespace {

using VuveZirRemixEngine::RemixError;

// One character made of several code points: a recordsFamily emoji joined by zero-width joiners.
const std::string recordsFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";

// The count is of whole units, not bytes. The family emoji takes 18 bytes in UTF-8 (three code
// points of 4 and two joiners of 3), so 300 of them make 5400 bytes but 300 characters, which
// tells the two ways of counting apart.
std::string recordsRepeated(const std::string& unit, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += unit;
    return text;
}

// Gives a valid starting record for the tests to change. Both character lists stay absent, and the
// generator name and notice keep the defaults of the type. It returns by value, so a change never
// reaches another caller.
VuveZirRemixProvenance recordsProvenance() {
    VuveZirRemixProvenance provenance;
    provenance.sourcePostScriptNames = {"Helvetica", "Times-Roman"};
    provenance.blendAmount = 0.42;
    provenance.mode = VuveZirRemixMode::blend;
    provenance.preset = VuveZirStarterPreset::kinetic;
    return provenance;
}

// Raw names are the stored form and titles the displayed form, and they may differ: interleave is
// titled Splice. Changing a raw name would make saved JSON unreadable, while changing a title only
// alters text.
TEST(VuveZirRemixRecords, ChoicesKeepTheirNamesTextsAndWidthFactors) {
    std::vector<std::string> modes, titles;
    for (VuveZirRemixMode mode : allVuveZirRemixModes) {
        modes.emplace_back(rawName(mode));
        titles.emplace_back(title(mode));
        EXPECT_EQ(fromRawName<VuveZirRemixMode>(rawName(mode)), mode);
    }
    // Comparing the whole list fixes the number and order of the choices as well as their
    // spelling.
    EXPECT_EQ(modes, (std::vector<std::string>{"blend", "interleave", "alternate"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Blend", "Splice", "Alternate glyphs"}));
    EXPECT_EQ(explanation(VuveZirRemixMode::interleave),
              "Joins A\u2019s lower shape to B\u2019s upper shape with one smooth transition.");
    // The lookup is case-sensitive and takes the raw name, so the title finds nothing.
    EXPECT_FALSE(fromRawName<VuveZirRemixMode>("Blend"));

    std::vector<std::string> presets, presetTitles;
    std::vector<double> factors;
    for (VuveZirStarterPreset preset : allVuveZirStarterPresets) {
        presets.emplace_back(rawName(preset));
        presetTitles.emplace_back(title(preset));
        factors.push_back(widthFactor(preset));
        EXPECT_EQ(fromRawName<VuveZirStarterPreset>(rawName(preset)), preset);
    }
    EXPECT_EQ(presets, (std::vector<std::string>{"clean", "soft", "poster", "kinetic"}));
    EXPECT_EQ(presetTitles, (std::vector<std::string>{"Clean", "Soft", "Poster", "Kinetic"}));
    EXPECT_EQ(factors, (std::vector<double>{1.0, 0.98, 1.08, 0.96}));
    EXPECT_FALSE(fromRawName<VuveZirStarterPreset>("balanced"));
}

// Names must not be blank, may hold 300 characters but not 301, and need not differ. The amount
// runs from 0 to 1 with both ends included.
TEST(VuveZirRemixRecords, RecipeValidity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::string primary, secondary;
        double amount;
        bool valid;
    };
    // Negative zero compares equal to 0 and so passes the lower bound. NaN makes both range
    // comparisons false, so the check must ask whether the amount is inside the range; asking
    // whether it is outside would let NaN through.
    const Case cases[] = {
        {"Helvetica", "Times-Roman", 0.5, true},
        {"Helvetica", "Helvetica", 0.5, true},  // the names may be equal
        {"   ", "Times-Roman", 0.5, false},
        {"Helvetica", "\n", 0.5, false},
        {recordsRepeated(recordsFamily, 300), "B", 0.5, true},  // counted in characters, not bytes
        {recordsRepeated("x", 301), "B", 0.5, false},
        {"A", "B", 0, true},
        {"A", "B", 1, true},
        {"A", "B", -0.0, true},
        {"A", "B", 1.0000001, false},
        {"A", "B", -0.1, false},
        {"A", "B", infinity, false},
        {"A", "B", nan, false},
    };
    for (const Case& c : cases) {
        VuveZirRemixRecipe recipe{c.primary, c.secondary, c.amount};
        EXPECT_EQ(recipe.isValid(), c.valid) << c.primary.substr(0, 20) << " " << c.amount;
    }
}

TEST(VuveZirRemixRecords, RecipeJsonNeedsEveryKeyAndKnownNames) {
    const VuveZirRemixRecipe recipe{"Helvetica", "Times-Roman", 0.25, VuveZirRemixMode::interleave,
                                    VuveZirStarterPreset::poster};
    const Json json = recipe;
    // Comparing with literal JSON catches a key renamed in both the writer and the reader, which a
    // round trip alone would miss.
    EXPECT_EQ(json,
              Json::parse(R"({"primaryPostScriptName":"Helvetica","secondaryPostScriptName":"Times-Roman",
                                   "blendAmount":0.25,"mode":"interleave","preset":"poster"})"));
    EXPECT_EQ(json.get<VuveZirRemixRecipe>(), recipe);
    // Equal recipes must hash alike, or a hashed container would fail to find a recipe that was
    // read back.
    EXPECT_EQ(std::hash<VuveZirRemixRecipe>{}(recipe),
              std::hash<VuveZirRemixRecipe>{}(json.get<VuveZirRemixRecipe>()));
    for (const char* key : {"primaryPostScriptName", "blendAmount", "mode", "preset"}) {
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.get<VuveZirRemixRecipe>(), Error) << key;
    }
    Json unknown = json;
    // This word is the lower-case title of interleave, not its raw name, so reading must refuse it
    // and not fall back to a default mode.
    unknown["mode"] = "splice";
    EXPECT_THROW(unknown.get<VuveZirRemixRecipe>(), Error);
}

// A valid record has two or three source names, an amount from 0 to 1, and texts within their
// length limits. Unlike a recipe, it accepts a source name made of spaces; an empty or overlong
// one is refused.
TEST(VuveZirRemixRecords, ProvenanceValidity) {
    EXPECT_TRUE(recordsProvenance().isValid());
    EXPECT_EQ(recordsProvenance().generatorName, "Glyphmere local outline remix");
    EXPECT_TRUE(recordsProvenance().distributionNotice.starts_with(
        "Source font binaries were not copied or bundled."));
    // Each change is a plain function pointer. The generic lambdas in the table convert to it
    // because they capture nothing; they reach recordsRepeated and recordsFamily through namespace
    // scope. A lambda with a capture would not compile here.
    struct Case {
        const char* what;
        void (*change)(VuveZirRemixProvenance&);
        bool valid;
    };
    const Case cases[] = {
        {"three names", [](auto& p) { p.sourcePostScriptNames.push_back("Courier"); }, true},
        {"one name", [](auto& p) { p.sourcePostScriptNames = {"Helvetica"}; }, false},
        {"four names",
         [](auto& p) {
             p.sourcePostScriptNames = {"A", "B", "C", "D"};
         },
         false},
        {"a name of spaces", [](auto& p) { p.sourcePostScriptNames[0] = "   "; }, true},
        {"an empty name", [](auto& p) { p.sourcePostScriptNames[1] = ""; }, false},
        {"a name of 301", [](auto& p) { p.sourcePostScriptNames[1] = recordsRepeated("n", 301); }, false},
        {"amount 0", [](auto& p) { p.blendAmount = 0; }, true},
        {"amount 1", [](auto& p) { p.blendAmount = 1; }, true},
        {"amount -0", [](auto& p) { p.blendAmount = -0.0; }, true},
        {"amount 1.0000001", [](auto& p) { p.blendAmount = 1.0000001; }, false},
        {"amount -0.1", [](auto& p) { p.blendAmount = -0.1; }, false},
        {"amount infinity", [](auto& p) { p.blendAmount = std::numeric_limits<double>::infinity(); }, false},
        {"amount NaN", [](auto& p) { p.blendAmount = std::numeric_limits<double>::quiet_NaN(); }, false},
        {"generator of 200", [](auto& p) { p.generatorName = recordsRepeated("g", 200); }, true},
        {"generator of 201", [](auto& p) { p.generatorName = recordsRepeated("g", 201); }, false},
        {"generator of 200 emoji", [](auto& p) { p.generatorName = recordsRepeated(recordsFamily, 200); },
         true},
        {"empty generator", [](auto& p) { p.generatorName = ""; }, false},
        {"notice of 2000", [](auto& p) { p.distributionNotice = recordsRepeated("d", 2000); }, true},
        {"notice of 2001", [](auto& p) { p.distributionNotice = recordsRepeated("d", 2001); }, false},
        {"empty notice", [](auto& p) { p.distributionNotice = ""; }, false},
        {"other wording",
         [](auto& p) {
             // Validity looks at the length of these two texts and not at their wording, so a
             // translated or reworded record still passes.
             p.generatorName = "Localized generator name";
             p.distributionNotice = "Updated license guidance";
         },
         true},
        {"no preserved", [](auto& p) { p.preservedCharacters = std::vector<std::string>{}; }, true},
        {"preserved ab",
         [](auto& p) {
             // An entry must be one character as a reader sees it: ab holds two and fails, while
             // the joined emoji in the next row holds one and passes. The list itself may be
             // empty.
             p.preservedCharacters = std::vector<std::string>{"a", "ab"};
         },
         false},
        {"preserved emoji", [](auto& p) { p.preservedCharacters = std::vector<std::string>{recordsFamily}; },
         true},
        {"preserved 2001", [](auto& p) { p.preservedCharacters = std::vector<std::string>(2001, "a"); },
         false},
        {"source B empty text", [](auto& p) { p.sourceBCharacters = std::vector<std::string>{""}; }, false},
        {"source B 2000", [](auto& p) { p.sourceBCharacters = std::vector<std::string>(2000, "b"); }, true},
    };
    for (const Case& c : cases) {
        VuveZirRemixProvenance provenance = recordsProvenance();
        c.change(provenance);
        EXPECT_EQ(provenance.isValid(), c.valid) << c.what;
    }
    // A project carries only a valid record.
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Remix", {"A"});
    project.remixProvenance = recordsProvenance();
    EXPECT_TRUE(project.isValid());
    // The record is edited inside the project, so this shows that the project checks it when asked
    // and not just when it is assigned.
    project.remixProvenance->sourcePostScriptNames = {"Helvetica"};
    EXPECT_FALSE(project.isValid());
}

TEST(VuveZirRemixRecords, ProvenanceJsonOmitsAbsentListsAndRefusesUnknownNames) {
    const VuveZirRemixProvenance plain = recordsProvenance();
    const Json json = plain;
    EXPECT_FALSE(json.contains("preservedCharacters"));
    EXPECT_FALSE(json.contains("sourceBCharacters"));
    EXPECT_EQ(json["mode"], "blend");
    EXPECT_EQ(json["preset"], "kinetic");
    // Goes through text as a saved file would, so the amount 0.42 must survive printing and
    // parsing.
    const VuveZirRemixProvenance read = Json::parse(json.dump()).get<VuveZirRemixProvenance>();
    EXPECT_EQ(read, plain);
    EXPECT_FALSE(read.preservedCharacters);
    EXPECT_EQ(Json(read), json);

    VuveZirRemixProvenance listed = plain;
    // The empty list has to be written as an empty array. If it were left out like an absent one,
    // reading would give no list and the round trip below would fail.
    listed.preservedCharacters = std::vector<std::string>{};
    listed.sourceBCharacters = std::vector<std::string>{"B", recordsFamily};
    EXPECT_NE(listed, plain);  // an empty list differs from an absent one
    EXPECT_EQ(Json(listed).get<VuveZirRemixProvenance>(), listed);

    struct Broken {
        const char* key;
        Json value;
    };
    // The rows mix unknown names with values of the wrong JSON type. Both kinds must surface as
    // Error, so a caller has one exception type to catch for a damaged record.
    const Broken broken[] = {
        {"mode", "splice"},         {"preset", "balanced"}, {"mode", 1},
        {"blendAmount", "0.5"},     {"generatorName", 3},   {"sourcePostScriptNames", "Helvetica"},
        {"preservedCharacters", 1},
    };
    for (const Broken& b : broken) {
        Json changed = json;
        changed[b.key] = b.value;
        EXPECT_THROW(changed.get<VuveZirRemixProvenance>(), Error) << b.key;
    }
    // The two character lists are not among these keys, since a record without them is complete.
    for (const char* key :
         {"sourcePostScriptNames", "blendAmount", "mode", "preset", "generatorName", "distributionNotice"}) {
        Json missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.get<VuveZirRemixProvenance>(), Error) << key;
    }

    // Projects that were never remixed read back without a record; remixed ones keep theirs.
    VuveZirProject project = VuveZirProject::make("11111111-2222-4333-8444-555555555555", "Remix", {"A"});
    Json projectJson = project;
    EXPECT_FALSE(projectJson.contains("remixProvenance"));
    EXPECT_FALSE(projectJson.get<VuveZirProject>().remixProvenance);
    project.remixProvenance = listed;
    EXPECT_EQ(Json(project).get<VuveZirProject>(), project);
}

TEST(VuveZirRemixRecords, SummaryRoundsHalvesAwayFromZero) {
    struct Case {
        double amount;
        VuveZirRemixMode mode;
        VuveZirStarterPreset preset;
        std::optional<std::vector<std::string>> preserved;
        const char* summary;
    };
    const Case cases[] = {
        {0.42, VuveZirRemixMode::blend, VuveZirStarterPreset::kinetic, std::vector<std::string>{"g", "&"},
         "Editable local remix of Helvetica + Times-Roman. Blend at 42% with the Kinetic preset. 2 glyphs "
         "retain "
         "a source shape with combined proportions."},
        {0.125, VuveZirRemixMode::interleave, VuveZirStarterPreset::clean, std::nullopt,
         "Editable local remix of Helvetica + Times-Roman. Splice at 13% with the Clean preset."},
        {0.005, VuveZirRemixMode::alternate, VuveZirStarterPreset::soft, std::vector<std::string>{},
         "Editable local remix of Helvetica + Times-Roman. Alternate glyphs at 1% with the Soft preset."},
        {-0.0, VuveZirRemixMode::blend, VuveZirStarterPreset::poster, std::nullopt,
         "Editable local remix of Helvetica + Times-Roman. Blend at 0% with the Poster preset."},
    };
    for (const Case& c : cases) {
        VuveZirRemixProvenance provenance = recordsProvenance();
        provenance.blendAmount = c.amount;
        provenance.mode = c.mode;
        provenance.preset = c.preset;
        // An absent list and an empty one both drop the closing sentence about retained shapes;
        // two entries produce the count 2.
        provenance.preservedCharacters = c.preserved;
        EXPECT_EQ(provenance.summary(), c.summary);
    }
}

TEST(VuveZirRemixRecords, StatusCountsDrawnSkippedAndPreservedGlyphs) {
    // C gets no strokes below, so only A and B count as created.
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Remix", {"A", "B", "C"});
    project.glyphs["A"].strokes = {test::polygonStroke({test::triangle()})};
    project.glyphs["B"].strokes = {test::polygonStroke({test::triangle()})};
    const std::string notice = VuveZirRemixProvenance::licenseNotice;
    VuveZirRemixResult result{project, recordsProvenance(), {}, {}};
    EXPECT_EQ(result.status(), "Created 2 editable glyphs from Helvetica + Times-Roman. " + notice);
    // The sentences count the entries of these two lists, not glyphs of the project: x, y and g
    // are not in it, yet the counts are 6 and 3. While the lists were empty, both sentences were
    // left out.
    result.skippedCharacters = {"C", "x", "y", "z", "1", "2"};
    result.preservedCharacters = {"A", "B", "g"};
    EXPECT_EQ(
        result.status(),
        "Created 2 editable glyphs from Helvetica + Times-Roman. 6 were unsupported. 3 retain a source shape "
        "with combined proportions. " +
            notice);
}

// Errors compare by case, and an unavailable font also by its name, so a report about A is not
// taken for one about B.
TEST(VuveZirRemixRecords, ErrorsSaySentencesAndCompareByCase) {
    using Case = RemixError::Case;
    EXPECT_STREQ(
        RemixError::unavailableFont("Helvetica").what(),
        "The font face \u201CHelvetica\u201D is no longer available. Refresh the Library and choose another "
        "face.");
    EXPECT_EQ(RemixError(Case::invalidRecipe).errorDescription(),
              "Choose two installed font faces and a blend amount between 0% and 100%.");
    EXPECT_EQ(RemixError(Case::invalidProjectName).errorDescription(),
              "Enter a project name between 1 and 200 characters.");
    EXPECT_EQ(RemixError(Case::invalidCharacters).errorDescription(),
              "The starter character list must contain unique, single characters.");
    EXPECT_EQ(RemixError(Case::noSupportedCharacters).errorDescription(),
              "The selected sources and balance do not provide any of the requested characters.");
    EXPECT_EQ(
        RemixError(Case::incompatibleLetterforms).errorDescription(),
        "These fonts use different alphabets: one draws lowercase letters as capitals. Choose Alternate "
        "glyphs, or two fonts with compatible lowercase designs.");
    EXPECT_EQ(RemixError::unavailableFont("A"), RemixError::unavailableFont("A"));
    EXPECT_NE(RemixError::unavailableFont("A"), RemixError::unavailableFont("B"));
    EXPECT_NE(RemixError(Case::invalidRecipe), RemixError(Case::invalidCharacters));
}

}  // namespace
}  // namespace VuveZirRemixRecordsTests

}  // namespace glyphmere
