/*
 * Checks the complete handoff: which boards package() refuses, what its ten files say, how write()
 * puts them on disk and how selectFolder() reports back. Most content checks run on one package
 * built from a fixture board with a role canvas and an imported one, and look for exact pieces of
 * text or parse the JSON. The same style is followed through CSS, Tailwind, tokens, Swift, Kotlin
 * and the specimen page, so a change to its naming or rounding shows up in several tests. The
 * writing tests use temporary parents and compare folder listings before and after, with a
 * replaceable UUID source and a file fault hook to force failures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/FontFile.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/HandoffFixtures.hpp"
#include "support/TestFiles.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace handoff_package_tests {

// The order matters: it is compared with the order in which package() returns its files. The write
// test uses the same names as a set, together with the fonts folder.
const std::vector<std::string> packageNames = {
    "typography.css",   "tailwind.theme.css", "tailwind.config.cjs", "tokens.json",  "fonts.json",
    "Typography.swift", "Typography.kt",      "index.html",          "preload.html", "README.md"};

// A missing name is recorded as a failure and yields an empty string, so the calling test goes on.
// ADD_FAILURE fits here because the fatal gtest macros need a function that returns void.
std::string fileText(const std::vector<DeveloperHandoff::PackageFile>& files, const std::string& name) {
    for (const auto& file : files) {
        if (file.name == name) return file.text;
    }
    ADD_FAILURE() << "no file " << name;
    return {};
}

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Matches do not overlap, as the search resumes after the whole piece. The piece must not be
// empty: the position would then stay where it is and the loop would not end.
std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// Returns 0 when package() succeeds and leaves the message untouched, so a caller's empty string
// stays empty. Errors have to carry the handoff's own domain. Exceptions of another type pass
// through and fail the test.
int errorCode(const std::vector<TypeBoard>& boards, std::string* message = nullptr) {
    try {
        DeveloperHandoff::package("T", boards, handoffCatalog());
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), DeveloperHandoff::errorDomain);
        if (message) *message = error.what();
        return error.code();
    }
    return 0;
}

// Puts the style on a text layer of an imported canvas, so that it is the one text style the board
// brings to the check.
TypeBoard importedBoardWith(TypeStyle style) {
    return boardOf("B", {importedCanvas({textLayer("t", "Text", std::move(style))})});
}

// One invalid board refuses the whole export, even beside a valid one. Code 1 stands for missing
// or invalid boards, 2 for valid boards without text and 3 for a value out of range. The axis
// limit includes 1,000,000 itself, and half a unit more is refused.
TEST(DeveloperHandoffPackage, RefusesBoardsWithoutValidTextStylesWithTheirCodesAndSentences) {
    TypeBoard invalid = boardOf("Broken", {});
    TypeStyle leadingZero = styleIn("Inter-Regular", 16);
    leadingZero.leading = 0;
    TypeStyle axisAtLimit = styleIn("Inter-Regular", 16);
    axisAtLimit.axes = {{2003265652, 1'000'000}};
    TypeStyle axisPastLimit = styleIn("Inter-Regular", 16);
    axisPastLimit.axes = {{2003265652, 1'000'000.5}};
    const struct {
        const char* what;
        std::vector<TypeBoard> boards;
        int code;
        const char* sentence;
    } cases[] = {
        {"no boards", {}, 1, "Add a valid typeboard before exporting a handoff."},
        {"one invalid board",
         {handoffBoard(), invalid},
         1,
         "Add a valid typeboard before exporting a handoff."},
        {"imported layouts without styled text",
         {boardOf("B", {importedCanvas({layer("s", "Shape", 0, 0, 10, 10)})})},
         2,
         "There are no visible text styles to export."},
        {"line height 0 from leading 0",
         {importedBoardWith(leadingZero)},
         3,
         "A text style contains invalid or out-of-range values. Check its size, spacing and variable axes "
         "before "
         "exporting."},
        {"an axis at 1,000,000", {importedBoardWith(axisAtLimit)}, 0, ""},
        {"an axis at 1,000,000.5", {importedBoardWith(axisPastLimit)}, 3, nullptr},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(errorCode(c.boards, &message), c.code) << c.what;
        // A null sentence skips the text check. The empty sentence of the accepted case does run,
        // and proves that no message was set.
        if (c.sentence) {
            EXPECT_EQ(message, c.sentence) << c.what;
        }
    }
}

TEST(DeveloperHandoffPackage, ValueCheckTable) {
    // Each row starts from the same 16 px style and applies its own change, so a wrong result
    // points at one rule. The lambdas capture nothing, which lets them convert to the plain
    // function pointer.
    const struct {
        const char* what;
        void (*change)(TypeStyle&);
        bool valid;
    } cases[] = {
        {"ordinary", [](TypeStyle&) {}, true},
        {"size 0", [](TypeStyle& s) { s.size = 0; }, false},
        {"negative size", [](TypeStyle& s) { s.size = -4; }, false},
        {"NaN axis without a valid tag",
         [](TypeStyle& s) {
             // This axis would be left out of the CSS for its tag, yet its NaN still refuses the
             // style: values are checked before tags are filtered. The Swift source writes such
             // axes by their number, so they do reach a file.
             s.axes = {{0x20202020, std::numeric_limits<double>::quiet_NaN()}};
         },
         false},
        {"leading 0 without a line height", [](TypeStyle& s) { s.leading = 0; }, false},
        {"leading 0 with a line height", [](TypeStyle& s) { s.leading = 0, s.lineHeight = 20; }, true},
        {"line height 0", [](TypeStyle& s) { s.lineHeight = 0; }, false},
        {"tracking 1,000,000", [](TypeStyle& s) { s.tracking = 1'000'000; }, true},
        {"tracking -1,000,000.5", [](TypeStyle& s) { s.tracking = -1'000'000.5; }, false},
        {"infinite word spacing",
         [](TypeStyle& s) { s.wordSpacing = std::numeric_limits<double>::infinity(); }, false},
        {"NaN indent", [](TypeStyle& s) { s.indent = std::numeric_limits<double>::quiet_NaN(); }, false},
        {"paragraph spacing 1,000,000.5", [](TypeStyle& s) { s.paragraphSpacing = 1'000'000.5; }, false},
        {"size 1,000,000.5", [](TypeStyle& s) { s.size = 1'000'000.5, s.lineHeight = 10; }, false},
        {"features are not checked",
         [](TypeStyle& s) {
             // Feature values have no range check, so even a large negative number passes.
             s.features = {{"liga", -99999999999}};
         },
         true},
    };
    for (const auto& c : cases) {
        TypeStyle style = styleIn("Inter-Regular", 16);
        c.change(style);
        EXPECT_EQ(DeveloperHandoff::validValues(style), c.valid) << c.what;
    }
}

// Builds the package once for the suite, because the tests read it without changing it. A test
// that needs another board or title calls package() itself, as altering the shared objects would
// make results depend on test order.
class DeveloperHandoffFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The board comes first because package() reads it on the next line. It is kept as well,
        // so the tokens test can compare the exported board with the original. The title holds
        // markup characters on purpose, to exercise escaping in the HTML and plain storage in the
        // tokens.
        board_ = new TypeBoard(handoffBoard());
        files_ = new std::vector<DeveloperHandoff::PackageFile>(
            DeveloperHandoff::package("Type <script>&", {*board_}, handoffCatalog()));
    }
    static void TearDownTestSuite() {
        // Setting the pointers back to null after deletion leaves no stale address if the suite is
        // set up again, as happens with repeated runs.
        delete files_;
        delete board_;
        files_ = nullptr;
        board_ = nullptr;
    }
    static std::string text(const std::string& name) { return fileText(*files_, name); }
    static std::vector<DeveloperHandoff::PackageFile>* files_;
    static TypeBoard* board_;
};
// Static data members need a definition outside the class. They stay null until SetUpTestSuite
// runs, so text() works just from inside the suite's tests.
std::vector<DeveloperHandoff::PackageFile>* DeveloperHandoffFiles::files_ = nullptr;
TypeBoard* DeveloperHandoffFiles::board_ = nullptr;

TEST_F(DeveloperHandoffFiles, HoldsTheTenFilesInOrder) {
    std::vector<std::string> names;
    for (const auto& file : *files_) names.push_back(file.name);
    EXPECT_EQ(names, packageNames);
}

// CSS lengths are relative where the tokens hold pixels: body is 16 px with a line height of 24
// and tracking of 0.8, which gives 1rem, 1.5 and 0.05em. The display weight of 1200 is cut to 1000
// in font-weight, the top of the CSS range, while font-variation-settings keeps 1200.0.
TEST_F(DeveloperHandoffFiles, StyleSheetCarriesRulesPropertiesAndClasses) {
    const std::string css = text("typography.css");
    // Assets in code-point order: DejaVuSerif, Inter, JetBrainsMono-Italic, Missing-Font.
    for (const char* line : {
             "/* Glyphmere: supply licensed WOFF2 assets before deployment. See README.md. */\n@font-face",
             "@font-face { font-family: 'Glyphmere 1'; src: url('fonts/font_1.woff2') format('woff2'); "
             "font-weight: 400; font-style: normal; font-display: swap; }\n",
             "@font-face { font-family: 'Glyphmere 2'; src: url('fonts/font_2.woff2') format('woff2'); "
             "font-weight: 100 900; font-style: normal; font-display: swap; }\n",
             "font-family: 'Glyphmere 3'; src: url('fonts/font_3.woff2') format('woff2'); font-weight: 400; "
             "font-style: italic;",
             "@font-face { font-family: 'Glyphmere 4'; src: url('fonts/font_4.woff2') format('woff2'); "
             "font-weight: 400; font-style: normal; font-display: swap; }\n\n:root {\n",
             "  --b1-c1-body-font: 'Glyphmere 1', Georgia, 'Times New Roman', serif;\n"
             "  --b1-c1-body-size: 1rem;\n  --b1-c1-body-line-height: 1.5;\n  --b1-c1-body-tracking: "
             "0.05em;\n",
             "  --b1-c1-display-size: clamp(6rem, 5.27273rem + 3.63636vw, 8rem);\n",
             "  --b1-c1-mono-font: 'Glyphmere 3', ui-monospace, Menlo, Consolas, monospace;\n",
             "  --b1-c1-heading-font: 'Glyphmere 4', system-ui, -apple-system, 'Segoe UI', sans-serif;\n",
             ".gm-b1-c1-display { font-family: var(--b1-c1-display-font); font-size: "
             "var(--b1-c1-display-size); "
             "line-height: var(--b1-c1-display-line-height); letter-spacing: var(--b1-c1-display-tracking); "
             "font-weight: 1000; font-style: normal; font-synthesis: none; font-variation-settings: \"wght\" "
             "1200.0; font-feature-settings: \"kern\" 0, \"liga\" 1, \"ss01\" 1; font-kerning: none; "
             "text-align: justify; text-transform: uppercase; text-decoration: underline line-through; "
             "word-spacing: 0px; text-indent: 0px; margin-block: 0 0px; }\n",
             "font-variation-settings: normal; font-feature-settings: normal; font-kerning: normal; "
             "text-align: "
             "left; text-transform: none; text-decoration: none; word-spacing: 2px; text-indent: 12px; "
             "margin-block: 0 8px; }\n",
             "font-weight: 400; font-style: italic; font-synthesis: none;",
         }) {
        EXPECT_TRUE(contains(css, line)) << line;
    }
    // Several styles share the Inter face, so rules are counted per font asset, not per style.
    EXPECT_EQ(occurrences(css, "@font-face"), 4u);
    // Seven role classes, the imported layer's text entry; the matching texts add none.
    EXPECT_EQ(occurrences(css, "\n.gm-"), 8u);
    // Just the prefix is tested, as the rest of an imported layer's class name is not fixed here.
    // Its "c2" shows that canvases are numbered within the board.
    EXPECT_TRUE(contains(css, ".gm-b1-c2-text-"));
}

// The theme refers to the custom properties of typography.css, so it has to import that file.
// Weights are the exception: they are written as plain numbers, with display again cut to 1000.
TEST_F(DeveloperHandoffFiles, TailwindFilesPointBackToTheCustomProperties) {
    const std::string theme = text("tailwind.theme.css");
    EXPECT_EQ(theme.rfind("@import \"tailwindcss\";\n@import \"./typography.css\";\n\n@theme inline {\n", 0),
              0u);
    EXPECT_TRUE(contains(theme,
                         "  --font-b1-c1-body: var(--b1-c1-body-font);\n  --text-b1-c1-body: "
                         "var(--b1-c1-body-size);\n  --text-b1-c1-body--line-height: "
                         "var(--b1-c1-body-line-height);\n  --text-b1-c1-body--letter-spacing: "
                         "var(--b1-c1-body-tracking);\n  --text-b1-c1-body--font-weight: 400;\n"));
    EXPECT_TRUE(contains(theme, "  --text-b1-c1-display--font-weight: 1000;\n"));
    EXPECT_EQ(theme.substr(theme.size() - 2), "}\n");

    const std::string config = text("tailwind.config.cjs");
    // The config is JSON wrapped in a JavaScript assignment. Checking the exact head and the
    // closing ";\n" first makes the substr below cut out just the object, which the JSON parser
    // then accepts.
    const std::string head =
        "// Tailwind v3: merge into your app config; keep your content globs.\nmodule.exports = ";
    ASSERT_EQ(config.rfind(head, 0), 0u);
    ASSERT_EQ(config.substr(config.size() - 2), ";\n");
    const auto parsed = nlohmann::json::parse(config.substr(head.size(), config.size() - head.size() - 2));
    const auto& extend = parsed.at("theme").at("extend");
    EXPECT_EQ(extend.at("fontFamily").at("b1-c1-mono"), nlohmann::json::array({"var(--b1-c1-mono-font)"}));
    // The weight is the string "1000" in this file, while tokens.json holds it as a number.
    EXPECT_EQ(extend.at("fontSize").at("b1-c1-display"),
              nlohmann::json::parse(R"j(["var(--b1-c1-display-size)", {"fontWeight": "1000",
                "letterSpacing": "var(--b1-c1-display-tracking)", "lineHeight": "var(--b1-c1-display-line-height)"}])j"));
    EXPECT_EQ(extend.at("fontSize").size(), 8u);
    EXPECT_TRUE(contains(config, "\"fontFamily\" : {"));
}

// The tokens hold resolved pixel values beside the finished CSS, for tools that do not read style
// sheets. The designer's own texts are kept apart, under the extension's "original" key.
TEST_F(DeveloperHandoffFiles, TokensCarryResolvedValuesAndTheBoardsAsStored) {
    const auto tokens = nlohmann::json::parse(text("tokens.json"));
    EXPECT_EQ(tokens.at("format"), "Quillnest typography handoff");
    EXPECT_EQ(tokens.at("version"), 1);
    // The designer's own texts sit where token tools leave "{…}" unresolved.
    const auto& own = tokens.at("$extensions").at("com.glyphmere.handoff").at("original");
    EXPECT_EQ(own.at("title"), "Type <script>&");
    // These are the inputs of each clamp() expression. For display, 0.75 × 128 = 96 px at a 320 px
    // viewport grows to 128 px at 1200 px, so changing a default without the formula would make
    // this record untrue.
    EXPECT_EQ(tokens.at("fluidDefaults"), nlohmann::json::parse(R"j({"maximumViewportPx": 1200,
        "minimumFluidSizePx": 20, "minimumSizeFactor": 0.75, "minimumViewportPx": 320, "rootFontSizePx": 16})j"));
    const auto& typography = tokens.at("typography");
    EXPECT_EQ(typography.size(), 8u);
    const auto& display = typography.at("b1-c1-display");
    EXPECT_EQ(display.at("$type"), "typography");
    EXPECT_EQ(display.at("role"), "Display");
    const auto& displayTexts = display.at("$extensions").at("com.glyphmere.handoff").at("original");
    EXPECT_EQ(displayTexts.at("canvas"), "Home");
    EXPECT_EQ(displayTexts.at("board"), "Brand <b> & \"co\"");
    EXPECT_EQ(displayTexts.at("sampleText"), "Quote \" and <tag> $name\nnext \\ line 🎉");
    const auto& value = display.at("$value");
    // The family is the PostScript name, not the generated CSS family 'Glyphmere 2', and the axes
    // keep 1200 although the weight stops at 1000.
    EXPECT_EQ(value.at("fontFamily"), "Inter-Regular");
    EXPECT_EQ(value.at("fontWeight"), 1000);
    EXPECT_EQ(value.at("axes"), nlohmann::json::parse(R"j({"wght": 1200})j"));
    EXPECT_EQ(value.at("features"), nlohmann::json::parse(R"j({"kern": 0, "liga": 1, "ss01": 1})j"));
    EXPECT_EQ(value.at("decoration"), "underline line-through");
    EXPECT_EQ(value.at("fluidCSS"), "clamp(6rem, 5.27273rem + 3.63636vw, 8rem)");
    const auto& body = typography.at("b1-c1-body").at("$value");
    EXPECT_EQ(body.at("lineHeight"), 24);
    EXPECT_EQ(body.at("letterSpacing"), 0.8);
    EXPECT_EQ(body.at("firstLineIndent"), 12);
    EXPECT_EQ(body.at("fallbackStack"), DeveloperHandoff::serifFallback);
    const auto& heading = typography.at("b1-c1-heading").at("$value");
    // No decoration is an empty string here, where the style sheet writes "none".
    EXPECT_EQ(heading.at("decoration"), "");
    EXPECT_EQ(heading.at("wordSpacing"), 0);
    const TypeStyle headingStyle = board_->directions[0].style(TypeRole::heading);
    EXPECT_EQ(heading.at("lineHeight"), 48.6);
    // Resolved numbers as the style sheets write them, five decimals at most, without the noise
    // of their arithmetic (12 × 1.35 is 16.2, not 16.200000000000003).
    for (const auto& [key, entry] : typography.items())
        for (const char* field : {"fontSize", "lineHeight", "letterSpacing", "wordSpacing"}) {
            const std::string written = entry.at("$value").at(field).dump();
            // Counting from the point itself, five decimals make six characters. "172.8" leaves 2
            // and passes, "0.12345" leaves 6 and still passes, while a value with floating-point
            // noise is far longer. A number without a point passes too.
            const std::size_t point = written.find('.');
            EXPECT_TRUE(point == std::string::npos || written.size() - point <= 6)
                << key << " " << field << " " << written;
        }
    // The whole boards come back as they were exported.
    ASSERT_EQ(own.at("sourceBoards").size(), 1u);
    // Compares typed boards, not JSON text, so the stored form has to read back without losing a
    // field that equality covers.
    EXPECT_EQ(own.at("sourceBoards")[0].get<TypeBoard>(), *board_);
}

// The strings of a JSON value that token tools read for "{…}" references: all but those
// under a key named "original", with their paths.
void referenceReadTexts(const nlohmann::json& value, const std::string& path,
                        std::vector<std::pair<std::string, std::string>>& out) {
    // Numbers, booleans and null fall through all three branches, and object keys are followed but
    // not collected as texts.
    if (value.is_string()) {
        out.emplace_back(path, value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            // The whole subtree under "original" is skipped at whatever depth it appears, so a
            // copy of a designer's text placed under another key would still be found.
            if (key != "original") referenceReadTexts(item, path + "." + key, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) referenceReadTexts(value[i], path + "[]", out);
    }
}

// Puts braces into every kind of designer text the export carries: the package title, board name,
// canvas name and sample text. Token tools would take "{a.b}" for a reference to another token and
// fail to resolve it.
TEST(DeveloperHandoffPackage, TokenFileShowsTokenToolsNoReferenceInTheDesignersTexts) {
    TypeBoard board = handoffBoard("{board.name}");
    board.directions[0].name = "{canvas}";
    TypeStyle display = board.directions[0].style(TypeRole::display);
    // The style is a copy, so it has to be stored back under the role's raw name to take effect.
    display.text = "{ type: true } and {a.b}";
    board.directions[0].styles["Display"] = display;
    // This becomes the third canvas, after the two of the fixture board, hence "b1-c3" below. It
    // covers built-in sample text with braces, not just text a designer typed.
    board.directions.push_back(TypeDirection::make("Default {sample}"));  // "… { type: true }"
    const auto files = DeveloperHandoff::package("{title}", {board}, handoffCatalog());
    const auto tokens = nlohmann::json::parse(fileText(files, "tokens.json"));
    std::vector<std::pair<std::string, std::string>> read;
    referenceReadTexts(tokens, "", read);
    // Guards against an empty collection, with which the loop below would check nothing and pass.
    EXPECT_FALSE(read.empty());
    for (const auto& [path, text] : read) {
        // The closing brace is searched from two places after the opening one, so at least one
        // character has to lie between them: "{}" is allowed and "{a}" is not. The first opening
        // brace decides, with a closing one anywhere later in the text.
        const std::size_t open = text.find('{');
        EXPECT_TRUE(open == std::string::npos || text.find('}', open + 2) == std::string::npos)
            << path << ": " << text;
    }
    // Every text is still there, as the designer wrote it.
    const auto& own = tokens.at("$extensions").at("com.glyphmere.handoff").at("original");
    EXPECT_EQ(own.at("title"), "{title}");
    EXPECT_EQ(own.at("sourceBoards")[0].get<TypeBoard>(), board);
    const auto& texts =
        tokens.at("typography").at("b1-c1-display").at("$extensions").at("com.glyphmere.handoff");
    EXPECT_EQ(texts.at("original"), nlohmann::json::parse(R"j({"board": "{board.name}", "canvas": "{canvas}",
        "sampleText": "{ type: true } and {a.b}"})j"));
    EXPECT_EQ(tokens.at("typography")
                  .at("b1-c3-mono")
                  .at("$extensions")
                  .at("com.glyphmere.handoff")
                  .at("original")
                  .at("sampleText"),
              sample(TypeRole::mono));
}

// The manifest follows the asset order of the style sheet, so index 0 is font_1 and index 3 is
// font_4.
TEST_F(DeveloperHandoffFiles, FontManifestTellsAvailabilityAxesAndMetrics) {
    const auto fonts = nlohmann::json::parse(text("fonts.json"));
    ASSERT_EQ(fonts.size(), 4u);
    // The whole entry is compared, so a font that cannot be found must carry no metrics key at
    // all. It still gets a required asset path, a fallback stack and a weight.
    EXPECT_EQ(fonts[3],
              nlohmann::json::parse(R"j({"postScriptName": "Missing-Font", "cssFamily": "Glyphmere 4",
        "requiredWebAsset": "fonts/font_4.woff2", "assetIncluded": false, "availableOnExportingMac": false,
        "fallbackStack": "system-ui, -apple-system, 'Segoe UI', sans-serif", "weight": 400, "italic": false,
        "axes": [], "sourceFormat": "unknown", "fontDisplayRecommendation": "swap",
        "licenseStatus": "Not verified. Obtain web and app embedding rights."})j"));
    EXPECT_EQ(fonts[0].at("sourceFormat"), "ttf");  // from an upper-case extension
    EXPECT_EQ(fonts[2].at("sourceFormat"), "");     // a file without extension
    EXPECT_EQ(fonts[2].at("italic"), true);
    const auto& inter = fonts[1];
    EXPECT_EQ(inter.at("availableOnExportingMac"), true);
    // A fatal check, because indexing an empty constant JSON array is undefined behaviour.
    ASSERT_FALSE(inter.at("axes").empty());
    EXPECT_EQ(inter.at("axes")[0],
              nlohmann::json::parse(R"j({"default": 400, "max": 900, "min": 100, "tag": "wght"})j"));
    // Descent has to be positive, so it is written as a distance below the baseline, not as a
    // signed coordinate. The order ascent, cap height, x-height would expose swapped fields.
    const auto& metrics = inter.at("metricsAt1000px");
    for (const char* key : {"ascent", "capHeight", "descent", "xHeight"}) {
        EXPECT_GT(metrics.at(key).get<double>(), 0) << key;
    }
    EXPECT_GT(metrics.at("ascent").get<double>(), metrics.at("capHeight").get<double>());
    EXPECT_GT(metrics.at("capHeight").get<double>(), metrics.at("xHeight").get<double>());
    // The line gap is checked for presence alone, as a font may well have a gap of 0.
    EXPECT_TRUE(metrics.contains("lineGap"));
    // Paths on the exporting machine must stay out of files that are handed to other people.
    EXPECT_FALSE(contains(text("fonts.json"), "/usr/share"));
    EXPECT_FALSE(contains(text("tokens.json"), "/usr/share"));
}

// The two sources treat axes differently. Swift keys them by numeric code and keeps 538976288,
// which is 0x20202020 and not a valid tag, whereas Kotlin keys them by tag and so lists wght
// alone. In the sample text, $name stays as it is in Swift and becomes \$name in Kotlin.
TEST_F(DeveloperHandoffFiles, NativeSourcesEscapeEveryLiteral) {
    const std::string swift = text("Typography.swift");
    const std::string kotlin = text("Typography.kt");
    for (const char* piece : {
             "// Generated by Glyphmere. Register licensed fonts in your app before use.\n",
             "import SwiftUI\nimport CoreText\n\nenum GlyphmereTypography {\n",
             "    static let styles: [String: Style] = [\n        \"b1-c1-display\": Style(postScriptName: "
             "\"Inter-Regular\", "
             "size: 128, lineHeight: 172.8, tracking: 0, axes: [538976288: 3, 2003265652: 1200], features: "
             "[\"kern\": 0, \"liga\": 1, \"ss01\": 1], sample: \"Quote \\\" and <tag> $name\\nnext \\\\ line "
             "🎉\"),\n",
             "\"b1-c1-body\": Style(postScriptName: \"DejaVuSerif\", size: 16, lineHeight: 24, tracking: "
             "0.8, axes: "
             "[:], features: [:], sample: ",
         }) {
        EXPECT_TRUE(contains(swift, piece)) << piece;
    }
    // The nine characters show that no comma follows the last entry and that the file ends without
    // a newline.
    EXPECT_EQ(swift.substr(swift.size() - 9), ")\n    ]\n}");
    // The feature list is a CSS-like string inside a Kotlin literal, so its quotes are escaped.
    // Without features it is an empty string, not "normal". Axis values carry the f suffix because
    // they are Kotlin floats, and the weight stops at 1000, the highest FontWeight accepts.
    for (const char* piece : {
             "// Generated by Glyphmere. Add your package declaration and licensed res/font assets.\nimport "
             "androidx.compose.ui.text.TextStyle\n",
             "        \"b1-c1-display\" to Spec(\"Inter-Regular\", mapOf(\"wght\" to 1200f), \"Quote \\\" "
             "and <tag> "
             "\\$name\\nnext "
             "\\\\ line 🎉\", TextStyle(fontFamily = resolveFont(\"Inter-Regular\", mapOf(\"wght\" to "
             "1200f)), "
             "fontSize = "
             "128.sp, lineHeight = 172.8.sp, letterSpacing = 0.sp, fontWeight = FontWeight(1000), fontStyle "
             "= "
             "FontStyle.Normal, fontFeatureSettings = \"\\\"kern\\\" 0, \\\"liga\\\" 1, \\\"ss01\\\" 1\", "
             "textAlign = "
             "TextAlign.Justify)),\n",
             "\"b1-c1-body\" to Spec(\"DejaVuSerif\", mapOf(), ",
             "fontFeatureSettings = \"\", textAlign = TextAlign.Left))",
             "fontStyle = FontStyle.Italic",
         }) {
        EXPECT_TRUE(contains(kotlin, piece)) << piece;
    }
    EXPECT_EQ(kotlin.substr(kotlin.size() - 9), ")\n    )\n}");
}

// The specimen differs from typography.css where it has to display on the exporting machine: it
// tries installed fonts before the WOFF2 files, which are not supplied, and draws axes within the
// range of the face.
TEST_F(DeveloperHandoffFiles, SpecimenEscapesUserTextAndCountsWhatItShows) {
    const std::string page = text("index.html");
    EXPECT_TRUE(contains(page, "<title>Type &lt;script&gt;&amp; — Glyphmere handoff</title>\n<style>"));
    EXPECT_TRUE(contains(page, "<h1>Type &lt;script&gt;&amp;</h1>"));
    // The one script is the page's own font check; the title's text makes none.
    EXPECT_EQ(occurrences(page, "<script"), 1u);
    EXPECT_TRUE(contains(page, "</main><script id=\"gm-font-check-script\">"));
    EXPECT_FALSE(contains(page, "<script>alert"));
    // Inter-Regular is the engine's name for the default instance, not one fontconfig lists:
    // the rule asks for the names browsers find the face's file by.
    EXPECT_FALSE(contains(page, "local(\"Inter-Regular\")"));
    // The names are asked of the engine at run time, as they depend on the installed file. The
    // test therefore needs Inter to be installed: faceFile's result is dereferenced without a
    // check.
    std::string names;
    for (const std::string& name : TextEngine::localNames(*TextEngine::faceFile("Inter-Regular")))
        names += "local(" + DeveloperHandoff::cssString(name) + "), ";
    EXPECT_TRUE(contains(page, "src: " + names + "url('fonts/font_2.woff2') format('woff2')"));
    // The specimen finds the variable face by its system family too, drawn at its coordinates.
    EXPECT_TRUE(contains(page, "  --b1-c1-display-font: 'Glyphmere 2', \"Inter\", system-ui,"));
    // The style asks for wght 1200, but the face ends at 900, so the sample is drawn at 900.0. The
    // exported style sheet keeps 1200.0.
    EXPECT_TRUE(contains(page, ".sample.gm-b1-c1-display { font-variation-settings: \"wght\" 900.0"));
    EXPECT_TRUE(contains(page, "<p id=\"gm-font-check\" data-fonts=\"unchecked\">"));
    EXPECT_TRUE(contains(page, "<p>1 typeboard, 2 canvases, and 8 text styles.</p>"));
    EXPECT_TRUE(contains(page, "<p>Unavailable on exporting machine: Missing-Font</p>"));
    EXPECT_EQ(occurrences(page, "<article>"), 8u);
    // The article is matched as a whole, so escaping, order and numbers are fixed together. The
    // line break in the sample stays a real newline, and 172.8 appears without rounding noise.
    EXPECT_TRUE(
        contains(page,
                 "<article><p class='meta'>Brand &lt;b&gt; &amp; &quot;co&quot; / Home: Display</p>"
                 "<p class='sample gm-b1-c1-display'>Quote &quot; and &lt;tag&gt; $name\nnext \\ line "
                 "🎉</p><p class='meta'>Inter-Regular, 128 px, line height 172.8 px, tracking 0 px</p>"
                 "<code>.gm-b1-c1-display</code></article>\n"));
    EXPECT_TRUE(contains(page, "@media print{body{background:white}"));
    EXPECT_EQ(page.substr(page.size() - 23), "</script></body></html>");

    const std::string links = text("preload.html");
    // Four fonts are used, but just the first two assets are preloaded.
    EXPECT_EQ(occurrences(links, "<link "), 2u);
    EXPECT_TRUE(contains(links,
                         "<link rel=\"preload\" href=\"fonts/font_1.woff2\" as=\"font\" type=\"font/woff2\" "
                         "crossorigin>\n<link rel=\"preload\" href=\"fonts/font_2.woff2\""));

    const std::string readme = text("README.md");
    // The README shows the same style name as a CSS class, as Tailwind utilities and as a Swift
    // key, so a change to the naming scheme has to reach its examples too.
    for (const char* piece : {"`.gm-b1-c1-display`.", "`font-b1-c1-display text-b1-c1-display`",
                              "`GlyphmereTypography.styles[\"b1-c1-display\"]`", "/docs/theme"}) {
        EXPECT_TRUE(contains(readme, piece)) << piece;
    }
}

// Covers the wording the shared package cannot show: the singular "1 canvas" and the sentence for
// when no font is missing.
TEST(DeveloperHandoffPackage, SpecimenOfOneInstalledFontSaysSo) {
    TypeDirection canvas = customCanvas("Only", {TypeRole::body});
    // All roles are set, since the page counts seven text styles for this canvas. A role left on
    // another font would add a second asset, and with it a second preload link.
    for (TypeRole role : allTypeRoles) {
        TypeStyle style = canvas.style(role);
        style.fontName = "DejaVuSerif";
        canvas.styles[rawName(role)] = style;
    }
    const auto files = DeveloperHandoff::package("One", {boardOf("B", {canvas})}, handoffCatalog());
    const std::string page = fileText(files, "index.html");
    EXPECT_TRUE(contains(page, "<p>1 typeboard, 1 canvas, and 7 text styles.</p>"));
    EXPECT_TRUE(contains(page, "<p>All requested fonts were available on the exporting machine.</p>"));
    EXPECT_EQ(occurrences(fileText(files, "preload.html"), "<link "), 1u);
}

// Writing.

std::vector<std::string> packagesIn(const std::filesystem::path& folder) {
    std::vector<std::string> result;
    for (const std::string& name : listing(folder)) {
        // rfind with position 0 can match at the start of the name alone, so it serves as a prefix
        // test.
        if (name.rfind("Glyphmere-Handoff-", 0) == 0) result.push_back(name);
    }
    return result;
}

// Two exports with the same title and boards must land side by side. The parent listing is
// compared as a whole, so a leftover temporary item would fail the test as well.
TEST(DeveloperHandoffWrite, CommitsTheTenFilesAndAnEmptyFontsFolderUnderANewName) {
    HandoffFolder parent;
    const std::vector<TypeBoard> boards = {handoffBoard()};
    const auto first = DeveloperHandoff::write("T", boards, handoffCatalog(), parent.path());
    const auto second = DeveloperHandoff::write("T", boards, handoffCatalog(), parent.path());
    EXPECT_NE(first, second);
    EXPECT_EQ(listing(parent.path()),
              (std::set<std::string>{first.filename().string(), second.filename().string()}));
    for (const auto& folder : {first, second}) {
        EXPECT_EQ(folder.parent_path(), parent.path());
        const std::string name = folder.filename().string();
        // "Glyphmere-Handoff-" has 18 characters and eight upper-case hex digits follow. The size
        // check is fatal because the next line starts its search at position 18.
        ASSERT_EQ(name.size(), 18u + 8u);
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 18), std::string::npos) << name;
        std::set<std::string> expected(packageNames.begin(), packageNames.end());
        expected.insert("fonts");
        EXPECT_EQ(listing(folder), expected);
        // The folder is created empty, as font files are not part of the handoff.
        EXPECT_TRUE(std::filesystem::is_empty(folder / "fonts"));
    }
    // Comparing against a second call requires package() to give the same text for the same input.
    // A time stamp or random id in one of the files would break this.
    const auto files = DeveloperHandoff::package("T", boards, handoffCatalog());
    for (const auto& file : files) EXPECT_EQ(readText(first / file.name), file.text) << file.name;
}

// The folder name comes from the UUID alone. Each title here would be trouble as a path: one
// climbs to the parent, one is a root, one holds a NUL and one is longer than common file systems
// allow for a name.
TEST(DeveloperHandoffWrite, TitlesNeverReachThePaths) {
    const std::string hostile[] = {"../x", "/", std::string("a\0b", 3), std::string(10'000, 'n'),
                                   "<script>&"};
    for (const std::string& title : hostile) {
        HandoffFolder outer;
        // The parent is nested one level down so that a title such as "../x" would leave a visible
        // item in the outer folder, where the listing below would find it.
        const std::filesystem::path parent = outer.path() / "chosen";
        std::filesystem::create_directories(parent / "earlier");
        const auto before = listing(parent);
        const auto folder = DeveloperHandoff::write(title, {handoffBoard()}, handoffCatalog(), parent);
        auto after = listing(parent);
        // Once the new folder is taken out, the listing must equal the earlier one: the export
        // added a single item and left the existing folder in place.
        EXPECT_EQ(after.erase(folder.filename().string()), 1u);
        EXPECT_EQ(after, before);
        EXPECT_EQ(listing(outer.path()), std::set<std::string>{"chosen"});
        // The title is kept out of paths but not altered: even the NUL and the 10,000 characters
        // come back from the JSON.
        EXPECT_EQ(nlohmann::json::parse(readText(folder / "tokens.json"))
                      .at("$extensions")
                      .at("com.glyphmere.handoff")
                      .at("original")
                      .at("title"),
                  title);
    }
}

// The UUID source is global to the program. Clearing it in a destructor also covers a test that
// leaves early through an exception, after which later tests would otherwise get the fixed id.
struct UuidSourceReset {
    ~UuidSourceReset() { DeveloperHandoff::setUuidSource(nullptr); }
};
// Does the same for the fault hook, which would otherwise go on failing writes in later tests.
struct FaultHookReset {
    ~FaultHookReset() { AtomicFile::setFaultHook(nullptr); }
};

// The first and the last file are both tried, so clean-up is covered with nothing written yet and
// with nine files already in place.
TEST(DeveloperHandoffWrite, FailuresLeaveNothingBehind) {
    // The first eight characters become the folder name, which lets the test occupy
    // "Glyphmere-Handoff-0A1B2C3D" before the export runs.
    const std::string uuid = "0A1B2C3D-0000-4000-8000-000000000000";
    const struct {
        const char* what;
        const char* failingFile;  // a file whose write fails, or none
        bool packageNameTaken;
    } cases[] = {
        {"the package name is taken", nullptr, true},
        {"the first file cannot be written", "typography.css", false},
        {"the last file cannot be written", "README.md", false},
    };
    for (const auto& c : cases) {
        HandoffFolder parent;
        UuidSourceReset resetUuid;
        FaultHookReset resetHook;
        // The lambda holds a reference to uuid, which is safe because the guard clears the source
        // at the end of each round, before uuid goes out of scope.
        DeveloperHandoff::setUuidSource([&] { return uuid; });
        if (c.packageNameTaken)
            std::filesystem::create_directory(parent.path() / "Glyphmere-Handoff-0A1B2C3D");
        if (c.failingFile) {
            // The file name is compared without its folder, so the hook works wherever the files
            // are first written. The name is captured as an owned string.
            AtomicFile::setFaultHook([name = std::string(c.failingFile)](const std::filesystem::path& path) {
                if (path.filename() == name) throw Error(ErrorDomain::file, "The disk is full.");
            });
        }
        const auto before = listing(parent.path());
        try {
            DeveloperHandoff::write("T", {handoffBoard()}, handoffCatalog(), parent.path());
            // Reaching this line means write() returned normally, which would otherwise go
            // unnoticed, as the checks on the message sit in the handler.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      c.failingFile ? "The disk is full."
                                    : "An item named \"Glyphmere-Handoff-0A1B2C3D\" already exists in \"" +
                                          parent.path().filename().string() + "\".")
                << c.what;
        }
        // Neither the final folder nor a temporary one may remain. When the name was taken, the
        // older folder is still there, and the next check shows that nothing was put into it.
        EXPECT_EQ(listing(parent.path()), before) << c.what;
        if (c.packageNameTaken) {
            EXPECT_TRUE(std::filesystem::is_empty(parent.path() / "Glyphmere-Handoff-0A1B2C3D"));
        }
    }
}

// A missing parent is an error and is not created, which the empty listing at the end confirms for
// both calls.
TEST(DeveloperHandoffWrite, AMissingParentOrInvalidBoardsWriteNothing) {
    HandoffFolder parent;
    EXPECT_THROW(DeveloperHandoff::write("T", {handoffBoard()}, handoffCatalog(), parent.path() / "missing"),
                 Error);
    EXPECT_THROW(DeveloperHandoff::write("T", {}, handoffCatalog(), parent.path()), Error);
    EXPECT_TRUE(listing(parent.path()).empty());
}

TEST(DeveloperHandoffWrite, SelectFolderAsksWithTheExportPanel) {
    HandoffFolder parent;
    std::optional<DeveloperHandoff::FolderPanel> shown;
    std::optional<std::filesystem::path> answer;
    // Stands in for the folder dialog: it records what it was asked to show and replies at once,
    // so the outcomes are ready when selectFolder returns. The answer is read by reference, so the
    // test can change it between calls.
    const DeveloperHandoff::FolderChooser chooser = [&](const DeveloperHandoff::FolderPanel& panel,
                                                        auto reply) {
        shown = panel;
        reply(answer);
    };
    std::vector<DeveloperHandoff::SelectionOutcome> outcomes;
    auto done = [&](DeveloperHandoff::SelectionOutcome outcome) { outcomes.push_back(std::move(outcome)); };

    DeveloperHandoff::selectFolder("T", {handoffBoard()}, handoffCatalog(), chooser, done);
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown,
              (DeveloperHandoff::FolderPanel{
                  "Export developer handoff", "Export handoff",
                  "All canvases → CSS, Tailwind, tokens, SwiftUI, Compose and an HTML specimen. Font files "
                  "are not included; licensed assets must be supplied separately."}));
    answer = parent.path();
    DeveloperHandoff::selectFolder("T", {handoffBoard()}, handoffCatalog(), chooser, done);
    // Even with a folder chosen, an empty list of boards has to arrive as an error in the outcome,
    // not as an exception thrown at the caller.
    DeveloperHandoff::selectFolder("T", {}, handoffCatalog(), chooser, done);

    // The count is fatal because the checks below index the outcomes. It also proves that each
    // call reported once, the cancelled one included.
    ASSERT_EQ(outcomes.size(), 3u);
    // Cancelling sets neither a folder nor an error, so a caller can tell it from a failure and
    // stay silent.
    EXPECT_FALSE(outcomes[0].folder);  // cancelled
    EXPECT_FALSE(outcomes[0].error);
    ASSERT_TRUE(outcomes[1].folder);
    EXPECT_EQ(packagesIn(parent.path()), std::vector<std::string>{outcomes[1].folder->filename().string()});
    ASSERT_TRUE(outcomes[2].error);
    EXPECT_EQ(outcomes[2].error->code(), DeveloperHandoff::invalidBoards);
    // Of the three calls, just the second wrote something: the cancelled and the refused one added
    // no item to the folder.
    EXPECT_EQ(listing(parent.path()).size(), 1u);
}

}  // namespace handoff_package_tests
