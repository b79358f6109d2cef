/*
 * Runs whole remixes of two faces and checks which bad requests are refused first, what a finished
 * project records about its sources, and what the self-test and the specimen writer leave behind.
 * Some tests name platform faces; others draw small faces with GenerationFaces, which exports
 * projects to font files, registers them for the process and withdraws them when it is destroyed.
 * There the order is add, then registerAll, then Remix::generate with the names that add returned.
 * Expected failures pass through generationError, which turns a thrown RemixError into a value to
 * compare.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/design/VuveZirRemix.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"
#include "support/TemporaryHome.hpp"
#include "support/VuveZirFixtures.hpp"

namespace glyphmere {
namespace VuveZirRemixGenerationTests {

namespace {

namespace Remix = VuveZirRemixEngine;
using Remix::RemixError;
using test::pt;

// With x0 < x1 and y0 < y1 the corners run clockwise, y pointing up. Swapping the two x values
// reverses the winding, which is how a caller makes a hole with the same function.
std::vector<VuveZirPoint> generationBox(double x0, double y0, double x1, double y1) {
    return {pt(x0, y0), pt(x0, y1), pt(x1, y1), pt(x1, y0)};
}

// Small faces of our own, exported from projects and registered for the process while the
// fixture lives: each character drawn as the given polygons.
class GenerationFaces {
public:
    using Drawing = std::vector<std::pair<std::string, std::vector<VuveZirStroke>>>;

    // Returns the PostScript name under which a recipe must ask for the face. The file is only
    // queued here; registerAll makes the face available.
    std::string add(const std::string& name, const Drawing& drawing) {
        // An "H" gives every face its cap height.
        std::vector<std::string> characters = {"H"};
        for (const auto& [character, strokes] : drawing) {
            if (character != "H") characters.push_back(character);
        }
        VuveZirProject project = VuveZirProject::make(std::nullopt, name, characters);
        project.glyphs["H"].strokes = {test::polygonStroke(
            {{test::pt(0.1, 0.2), test::pt(0.1, 0.8), test::pt(0.5, 0.8), test::pt(0.5, 0.2)}})};
        // Runs after the default "H" is set, so a drawing that brings its own "H" replaces it.
        for (const auto& [character, strokes] : drawing) project.glyphs[character].strokes = strokes;
        const VuveZirTrueTypeArtifact artifact = VuveZirTrueTypeExporter::artifact(project);
        const std::filesystem::path file = folder_ / artifact.suggestedFilename;
        artifact.write(file);
        files_.push_back(file);
        return artifact.postScriptName;
    }
    // Returns void because ASSERT_FALSE requires it. A failed assertion leaves only this method;
    // the calling test still runs on.
    void registerAll() {
        for (const auto& failure : FontRegistration::registerFontsForProcess(files_)) ASSERT_FALSE(failure);
    }
    // Faces are withdrawn before their files are deleted. An Error from one is swallowed so that
    // the others still get their turn, and because an exception leaving a destructor would end the
    // process.
    ~GenerationFaces() {
        for (const auto& file : files_) {
            try {
                FontRegistration::unregisterFont(file, FontRegistration::Scope::process);
            } catch (const Error&) {
            }
        }
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_ = Locations::makeTemporaryFolder("glyphmere-remix-faces-");
    std::vector<std::filesystem::path> files_;
};

VuveZirStroke generationShape(std::vector<std::vector<VuveZirPoint>> polygons) {
    return test::polygonStroke(std::move(polygons));
}

const VuveZirStroke generationSlab = generationShape({generationBox(0.1, 0.2, 0.5, 0.9)});
// The second box has x0 = 0.4 and x1 = 0.2, so it winds against the outer one and cuts a counter
// 0.2 wide and 0.5 high. The ring has two contours where the slab has one.
const VuveZirStroke generationRing =
    generationShape({generationBox(0.1, 0.2, 0.5, 0.9), generationBox(0.4, 0.3, 0.2, 0.8)});

// Gives nullopt when generation succeeds. An exception of another type isn't caught and fails the
// test by itself.
std::optional<RemixError> generationError(const VuveZirRemixRecipe& recipe, const std::string& name,
                                          const std::vector<std::string>& characters) {
    try {
        Remix::generate(recipe, name, characters);
    } catch (const RemixError& error) {
        return error;
    }
    return std::nullopt;
}

// Several rows break more than one rule and expect the error of the rule checked first. Together
// they fix the order: amount, project name, characters, primary face, secondary face.
TEST(VuveZirRemixGeneration, RefusesInItsOrderAndNeverUsesASubstituteFace) {
    using Case = RemixError::Case;
    const std::string missing = "Quillnest-Definitely-Missing-Face";
    std::vector<std::string> many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 2001; ++c) {
        std::string utf8;
        // Three-byte UTF-8, which covers U+0800 to U+FFFF and so this whole run. U+4E00 becomes
        // 0xE0 | 0x4 = 0xE4, 0x80 | 0x38 = 0xB8 and 0x80. No character repeats, so the list is
        // refused for its length.
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        many.push_back(utf8);
    }
    const std::vector<std::string> most(many.begin(), many.begin() + 2000);
    struct Row {
        const char* what;
        VuveZirRemixRecipe recipe;
        std::string name;
        std::vector<std::string> characters;
        RemixError expected;
    };
    // In the first row the amount 2, the blank name and the repeated "A" are all wrong, yet only
    // the amount is reported. The rows about characters also name an unavailable primary face,
    // which shows that characters are checked before faces are looked up. With 2,000 characters
    // the error moves on to the face.
    const Row rows[] = {
        {"amount before name",
         {"Helvetica", "Times-Roman", 2},
         "  ",
         {"A", "A"},
         RemixError(Case::invalidRecipe)},
        {"name before characters",
         {missing, "Times-Roman", 0.5},
         "  ",
         {"AB"},
         RemixError(Case::invalidProjectName)},
        {"long name",
         {"Helvetica", "Times-Roman", 0.5},
         std::string(201, 'n'),
         {"A"},
         RemixError(Case::invalidProjectName)},
        {"repeated character",
         {missing, "Times-Roman", 0.5},
         "Remix",
         {"A", "A"},
         RemixError(Case::invalidCharacters)},
        {"two characters in one",
         {missing, "Times-Roman", 0.5},
         "Remix",
         {"AB"},
         RemixError(Case::invalidCharacters)},
        {"no characters", {missing, "Times-Roman", 0.5}, "Remix", {}, RemixError(Case::invalidCharacters)},
        {"2,001 characters",
         {missing, "Times-Roman", 0.5},
         "Remix",
         many,
         RemixError(Case::invalidCharacters)},
        {"2,000 characters pass",
         {missing, "Times-Roman", 0.5},
         "Remix",
         most,
         RemixError::unavailableFont(missing)},
        {"primary first",
         {missing, "Also-Missing", 0.5},
         "Remix",
         {"A"},
         RemixError::unavailableFont(missing)},
        {"secondary", {"Helvetica", missing, 0.5}, "Remix", {"A"}, RemixError::unavailableFont(missing)},
        {"a name in another case",
         {"nimbussans-regular", "Helvetica", 0.5},
         "Remix",
         {"A"},
         RemixError::unavailableFont("nimbussans-regular")},
    };
    ASSERT_NE(TextEngine::resolvedName(missing), "");  // the text engine itself would substitute
    for (const Row& row : rows) {
        const std::optional<RemixError> error = generationError(row.recipe, row.name, row.characters);
        ASSERT_TRUE(error) << row.what;
        EXPECT_EQ(*error, row.expected) << row.what << ": " << error->what();
    }
}

TEST(VuveZirRemixGeneration, IsDeterministicAndKeepsItsMetricsAndProvenance) {
    const VuveZirRemixRecipe recipe{"Helvetica", "Times-Roman", 0.42, VuveZirRemixMode::blend,
                                    VuveZirStarterPreset::kinetic};
    const std::vector<std::string> characters = {"A", "g", "0", "?", " "};
    const std::string id = "4F3620A0-6979-4E13-AF84-2C29D0C044F7";
    const VuveZirRemixResult first = Remix::generate(recipe, "  Deterministic remix \n", characters, id);
    EXPECT_EQ(Remix::generate(recipe, "  Deterministic remix \n", characters, id), first);
    VuveZirRemixResult other = Remix::generate(recipe, "  Deterministic remix \n", characters);
    EXPECT_NE(other.project.id, id);
    // With the identifier copied over, the whole results can be compared, so a difference in a
    // metric or a stroke would show here too.
    other.project.id = id;
    EXPECT_EQ(other, first);  // only the project identifier differs

    const VuveZirProject& project = first.project;
    EXPECT_EQ(project.name, "Deterministic remix");
    EXPECT_EQ(project.characters, characters);
    EXPECT_TRUE(project.isValid());
    // Five characters were requested and the space has nothing to draw, which leaves 4. Its glyph
    // entry stays in the project without strokes, so the character list is kept as requested.
    EXPECT_EQ(project.completedCount(), 4);
    EXPECT_EQ(first.skippedCharacters, std::vector<std::string>{" "});
    EXPECT_TRUE(project.glyphs.at(" ").strokes.empty());
    // Helvetica's "g" has one counter, Times-Roman's two, and their "A"s overlap too little
    // once stretched onto one raster: both keep one source shape.
    EXPECT_EQ(first.preservedCharacters, (std::vector<std::string>{"A", "g"}));
    EXPECT_EQ(project.remixProvenance, first.provenance);
    EXPECT_EQ(first.provenance.sourcePostScriptNames, (std::vector<std::string>{"Helvetica", "Times-Roman"}));
    EXPECT_EQ(first.provenance.preservedCharacters, first.preservedCharacters);
    EXPECT_FALSE(first.provenance.sourceBCharacters);
    EXPECT_EQ(first.provenance.generatorName, VuveZirRemixProvenance::generator);
    EXPECT_EQ(project.metrics.baseline, 0.24);
    EXPECT_LE(project.metrics.capHeight, 0.8);
    // 0.29 lies 0.05 above the baseline of 0.24; the next line asks for the same gap between
    // x-height and cap height.
    EXPECT_GE(project.metrics.xHeight, 0.29);
    EXPECT_LE(project.metrics.xHeight, project.metrics.capHeight - 0.05);
    const VuveZirGlyph& a = project.glyphs.at("A");
    ASSERT_EQ(a.strokes.size(), 1u);
    // The identifier follows from the character and the recipe. A random one would break the
    // equality of repeated runs checked above.
    EXPECT_EQ(a.strokes[0].id, Remix::strokeIdentifier("A", recipe));
    EXPECT_TRUE(a.strokes[0].points.empty() && !a.strokes[0].vectorPaths && a.strokes[0].isValid());
    EXPECT_GE(a.leftSideBearing, 0.015);
    EXPECT_TRUE(first.status().starts_with(
        "Created 4 editable glyphs from Helvetica + Times-Roman. 1 were unsupported. "
        "2 retain a source shape"));
}

TEST(VuveZirRemixGeneration, AlternatesWholeGlyphsThroughTheStarterAlphabet) {
    const VuveZirRemixRecipe recipe{"Helvetica", "Times-Roman", 0.5, VuveZirRemixMode::alternate,
                                    VuveZirStarterPreset::clean};
    const VuveZirRemixResult result = Remix::generate(recipe);
    const auto& starter = VuveZirProject::starterCharacters();
    std::vector<std::string> everySecond;
    // At 0.5 the first character comes from source A and the second from B, so B owns the indices
    // 1, 3, 5 and so on.
    for (std::size_t i = 1; i < starter.size(); i += 2) everySecond.push_back(starter[i]);
    EXPECT_EQ(result.provenance.sourceBCharacters, everySecond);
    EXPECT_TRUE(result.skippedCharacters.empty());
    EXPECT_TRUE(result.preservedCharacters.empty());
    // A face blended with itself at 0 gives the reference for its unmixed glyphs. Equal contours
    // below then show that "A" came whole from Helvetica and "B" whole from Times-Roman. These
    // recipes leave out the preset, so the comparison also relies on the default drawing the same
    // contours as clean.
    const VuveZirProject a =
        Remix::generate({"Helvetica", "Helvetica", 0, VuveZirRemixMode::blend}, "A", {"A", "B"}).project;
    const VuveZirProject b =
        Remix::generate({"Times-Roman", "Times-Roman", 0, VuveZirRemixMode::blend}, "B", {"A", "B"}).project;
    EXPECT_EQ(result.project.glyphs.at("A").strokes[0].contours, a.glyphs.at("A").strokes[0].contours);
    EXPECT_EQ(result.project.glyphs.at("B").strokes[0].contours, b.glyphs.at("B").strokes[0].contours);
}

// Both faces have "A", but only the left one has "B" and only the right one "C". Amount 0 shuts
// out the right face and 1 the left; in between, a character found in one face is taken from
// there.
TEST(VuveZirRemixGeneration, TakesTheOneExistingShapeAndSkipsWhatTheAmountExcludes) {
    GenerationFaces faces;
    const std::string left = faces.add("Remix Left", {{"A", {generationSlab}}, {"B", {generationRing}}});
    const std::string right = faces.add("Remix Right", {{"A", {generationRing}}, {"C", {generationSlab}}});
    faces.registerAll();
    const std::vector<std::string> characters = {"A", "B", "C"};
    struct Case {
        VuveZirRemixMode mode;
        double amount;
        std::vector<std::string> skipped;
        std::optional<std::vector<std::string>> fromB;
    };
    // For alternate at 0.25, "A" comes from the left face, "B" exists only there, and "C" exists
    // only on the right, so it alone is listed as B's. At 1 the left face is out: "B" is skipped,
    // and "A" and "C" belong to B.
    const Case cases[] = {
        {VuveZirRemixMode::blend, 0, {"C"}, std::nullopt},
        {VuveZirRemixMode::blend, 1, {"B"}, std::nullopt},
        {VuveZirRemixMode::blend, 0.5, {}, std::nullopt},
        {VuveZirRemixMode::alternate, 0.25, {}, std::vector<std::string>{"C"}},
        {VuveZirRemixMode::alternate, 1, {"B"}, std::vector<std::string>{"A", "C"}},
    };
    for (const Case& c : cases) {
        const VuveZirRemixResult result =
            Remix::generate({left, right, c.amount, c.mode}, "Remix", characters);
        EXPECT_EQ(result.skippedCharacters, c.skipped) << rawName(c.mode) << " " << c.amount;
        EXPECT_EQ(result.provenance.sourceBCharacters, c.fromB) << rawName(c.mode) << " " << c.amount;
        EXPECT_EQ(result.project.completedCount(), 3 - static_cast<int>(c.skipped.size()));
        EXPECT_EQ(result.provenance.sourcePostScriptNames, (std::vector<std::string>{left, right}));
    }
    // A slab against a ring (one counter more) keeps one source shape at 0.5.
    const VuveZirRemixResult blend =
        Remix::generate({left, right, 0.5, VuveZirRemixMode::blend}, "Remix", characters);
    EXPECT_EQ(blend.preservedCharacters, std::vector<std::string>{"A"});
    ASSERT_EQ(blend.project.glyphs.at("A").strokes.size(), 1u);
    EXPECT_EQ(blend.project.glyphs.at("A").strokes[0].contours->size(), 2u);  // B's ring, from 0.5
}

TEST(VuveZirRemixGeneration, LeavesAnInvalidGeneratedGlyphEmptyAndGoesOn) {
    // 300 specks: a glyph of more contours than one stroke may hold.
    std::vector<std::vector<VuveZirPoint>> first, second;
    for (int i = 0; i < 300; ++i) {
        // Fifteen columns by twenty rows, with i / 15 as an integer division. The steps of 0.03
        // and 0.035 exceed the side of 0.012, so the specks never touch and remain 300 separate
        // contours.
        const double x = 0.1 + 0.03 * (i % 15), y = 0.2 + 0.035 * (i / 15);
        (i < 150 ? first : second).push_back(generationBox(x, y, x + 0.012, y + 0.012));
    }
    GenerationFaces faces;
    // Two strokes of 150 contours keep each drawn stroke at half the total; the limit is passed
    // only when the remix gathers the glyph into one stroke.
    const std::string speckled =
        faces.add("Remix Speckle", {{"A", {generationShape(first), generationShape(second)}},
                                    {"B", {generationSlab}},
                                    {"!", {generationShape({generationBox(0.3, 0.2, 0.304, 0.9)})}}});
    faces.registerAll();
    const VuveZirRemixResult result =
        Remix::generate({speckled, speckled, 0.5, VuveZirRemixMode::blend}, "Remix", {"A", "B", "!"});
    // A glyph that can't be kept doesn't end the run: it is listed as skipped, and "B" and "!" are
    // still made.
    EXPECT_EQ(result.skippedCharacters, std::vector<std::string>{"A"});
    EXPECT_TRUE(result.project.glyphs.at("A").strokes.empty());
    EXPECT_EQ(result.project.completedCount(), 2);
    // A sliver narrower than the smallest design width gets that width.
    EXPECT_EQ(result.project.glyphs.at("!").contourDesignWidth, 0.02);
    EXPECT_TRUE(result.project.isValid());
    EXPECT_TRUE(result.preservedCharacters.empty());
    // With nothing else to draw the remix has no supported character.
    const std::optional<RemixError> none =
        generationError({speckled, speckled, 0.5, VuveZirRemixMode::blend}, "Remix", {"A"});
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, RemixError(RemixError::Case::noSupportedCharacters));
}

// The capitals of both faces are 0.7 high. The lowercase is also 0.7 in the first face but 0.6 -
// 0.2 = 0.4 in the second, and this disagreement is what gets refused.
TEST(VuveZirRemixGeneration, RefusesCapitalOnlyLowercaseAgainstAnOrdinaryFace) {
    GenerationFaces faces;
    GenerationFaces::Drawing capitals, ordinary;
    for (char letter : std::string("aehmnrst")) {
        const std::string lower(1, letter), upper(1, static_cast<char>(letter - 'a' + 'A'));
        capitals.push_back({upper, {generationSlab}});
        capitals.push_back({lower, {generationSlab}});
        ordinary.push_back({upper, {generationSlab}});
        ordinary.push_back({lower, {generationShape({generationBox(0.1, 0.2, 0.45, 0.6)})}});
    }
    const std::string caps = faces.add("Remix Capitals", capitals);
    const std::string plain = faces.add("Remix Ordinary", ordinary);
    faces.registerAll();
    struct Case {
        VuveZirRemixMode mode;
        double amount;
        bool refused;
    };
    // Blend and interleave combine both faces within a glyph, so they are refused at amounts
    // between 0 and 1. Alternate keeps glyphs whole, and a blend at 0 or 1 uses one face, so
    // nothing has to be reconciled.
    const Case cases[] = {
        {VuveZirRemixMode::blend, 0.5, true},      {VuveZirRemixMode::interleave, 0.3, true},
        {VuveZirRemixMode::alternate, 0.5, false}, {VuveZirRemixMode::blend, 0, false},
        {VuveZirRemixMode::blend, 1, false},
    };
    for (const Case& c : cases) {
        const std::optional<RemixError> error =
            generationError({caps, plain, c.amount, c.mode}, "Remix", {"a", "A"});
        EXPECT_EQ(error.has_value(), c.refused) << rawName(c.mode) << " " << c.amount;
        if (error) {
            EXPECT_EQ(*error, RemixError(RemixError::Case::incompatibleLetterforms));
        }
    }
    EXPECT_FALSE(generationError({caps, caps, 0.5, VuveZirRemixMode::blend}, "Remix", {"a"}));
}

// The self-test needs the platform fonts' stand-ins: without them it fails on its first
// generation, naming the face.
TEST(VuveZirRemixSelfTest, FailsWithoutTheStandInFaces) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-remix-fonts-");
    const std::filesystem::path conf = folder / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                           "<cachedir>"
                        << (folder / "cache").string() << "</cachedir></fontconfig>\n";
    // Copied into a string at once, because the pointer from getenv may not stay valid after
    // setenv.
    const std::string previous = std::getenv("FONTCONFIG_FILE") ? std::getenv("FONTCONFIG_FILE") : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    TextEngine::reload();
    std::optional<RemixError> error;
    try {
        Remix::selfTest();
    } catch (const RemixError& thrown) {
        error = thrown;
    }
    // Restoring comes before the assertions: a failed ASSERT_TRUE returns at once and would leave
    // later tests in this process with the narrow font configuration.
    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    TextEngine::reload();
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, RemixError::unavailableFont("Helvetica"));
    EXPECT_TRUE(TextEngine::faceFile("NimbusSans-Regular"));
}

TEST(VuveZirRemixSpecimen, WritesSheetsFontsAndReportAndErrorRowsForMissingFaces) {
    const std::filesystem::path root = Locations::makeTemporaryFolder("glyphmere-remix-specimen-");
    const std::filesystem::path folder = root / "nested" / "specimen";
    // File names are built from the pair's index and the amount in per cent, so pair 1 at 0.25
    // gives pair-1-25. The pair with the unavailable face still gets a sheet, but no blend font.
    const std::vector<Remix::SpecimenPair> pairs = {{"Helvetica", "Times-Roman", {0.5}},
                                                    {"Quillnest-Missing-Face", "Times-Roman", {0.25}}};
    testing::internal::CaptureStdout();
    Remix::writeSpecimen(folder, pairs, {"H", "a", "m", "g", "0", "&"});
    const std::string printed = testing::internal::GetCapturedStdout();
    for (const char* name : {"pair-0-50.png", "pair-0-50-blend.ttf", "pair-0-50-interleave.ttf",
                             "pair-0-50-alternate.ttf", "pair-1-25.png", "report.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "pair-1-25-blend.ttf"));
    std::ifstream in(folder / "report.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Standard output carries the report plus one newline. str() doesn't move the read position,
    // so the getline loop below still starts at the first line.
    EXPECT_EQ(printed, text.str() + "\n");
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 10u);
    // The seconds in parentheses vary between runs, so only the text before them and the closing
    // "s)" are compared.
    EXPECT_TRUE(lines[0].starts_with(
        "Helvetica \u00D7 Times-Roman 50% Source Helvetica: 0/6 source shapes retained ("));
    EXPECT_TRUE(lines[2].starts_with("Helvetica \u00D7 Times-Roman 50% Blend: ") &&
                lines[2].find("/6 source shapes retained (") != std::string::npos)
        << lines[2];
    EXPECT_TRUE(lines[0].ends_with("s)"));
    // A failed row gives no percentage and carries the error's text instead. The row after it,
    // where Times-Roman loads, does print 25%.
    const std::string missingLine =
        "Quillnest-Missing-Face \u00D7 Times-Roman Source Quillnest-Missing-Face: The font "
        "face \u201CQuillnest-Missing-Face\u201D is no longer available. Refresh the "
        "Library and choose another face.";
    EXPECT_EQ(lines[5], missingLine);
    EXPECT_TRUE(
        lines[6].starts_with("Quillnest-Missing-Face \u00D7 Times-Roman 25% Source Times-Roman: 0/6"));
    EXPECT_TRUE(
        lines[9].starts_with("Quillnest-Missing-Face \u00D7 Times-Roman Alternate glyphs: The font face"));

    const std::filesystem::path sheets = test::outputFolder() / "screenshots";
    std::filesystem::create_directories(sheets);
    // The sheets are copied out before root is removed below. Without overwrite_existing,
    // copy_file would fail on a sheet left by an earlier run.
    std::filesystem::copy_file(folder / "pair-0-50.png", sheets / "remix-specimen-pair.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(folder / "pair-1-25.png", sheets / "remix-specimen-missing.png",
                               std::filesystem::copy_options::overwrite_existing);

    // A file where the folder should be ends the call with an error.
    std::ofstream(root / "blocked") << "x";
    // The temporary stream has closed by now, so "blocked" is a regular file and no folder can be
    // made under it.
    EXPECT_THROW(Remix::writeSpecimen(root / "blocked" / "specimen", pairs, {"H"}), Error);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace VuveZirRemixGenerationTests

}  // namespace glyphmere
