/*
 * Exercises the reader that turns layout JSON back into a board of imported canvases. Small
 * builders assemble a valid document, each test changes a copy of it, and the import matches fonts
 * against a list passed in, so its font matching does not depend on the machine. The tests cover
 * the sentence raised for a broken rule, the limits on size and count, the defaults of optional
 * values, the warnings for unavailable fonts and the round trip through FigmaLayoutExporter. Some
 * malformed values stop the import, while others, such as a kerning that is not a boolean, fall
 * back to the default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "spaces/export/ExportFixtures.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"
#include "spaces/export/HandoffFixtures.hpp"
#include "support/TestFiles.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace figma_import_tests {

// Shared by the failures of the outer document: its size, format, version, name and list of
// frames. Faults inside a frame or layer have sentences of their own.
const char* const general =
    "Choose a Glyphmere layout JSON exported by the Figma bridge. Native .fig files are not supported.";

// Each face gives its font name, style and family. The order matters: the last two share the style
// Bold and the family Inter, and a lookup must return the earlier one.
const std::vector<FigmaLayoutImporter::Face> faces = {
    {"DejaVuSans", "Book", "DejaVu Sans"},
    {"Inter-Regular", "Regular", "Inter"},
    {"Inter-Bold", "Bold", "Inter"},
    {"Inter-Bold-Second", "Bold", "Inter"},
};

// Leaves out the alpha, which the import reads as fully opaque.
Json colour(double r, double g, double b) {
    return Json{{"r", r}, {"g", g}, {"b", b}};
}

// Carries no optional typography such as alignment, kerning or axes, so tests can see what the
// import fills in.
Json textElement(std::string text = "Hello") {
    return Json{{"kind", "text"},
                {"x", 10},
                {"y", 20},
                {"width", 300},
                {"height", 40},
                {"section", "Hero"},
                {"role", "Body"},
                {"color", colour(0.1, 0.2, 0.3)},
                {"text", std::move(text)},
                {"fontFamily", "Inter"},
                {"fontStyle", "Regular"},
                {"fontSize", 16},
                {"lineHeight", 24}};
}

Json rectangleElement() {
    return Json{
        {"kind", "rectangle"},     {"x", 0}, {"y", 0}, {"width", 50}, {"height", 50}, {"section", "Box"},
        {"color", colour(1, 0, 0)}};
}

Json frameOf(Json elements) {
    return Json{{"name", "Frame"},
                {"width", 800},
                {"height", 600},
                {"paper", colour(1, 1, 1)},
                {"elements", std::move(elements)}};
}

Json documentOf(Json frames) {
    return Json{
        {"format", "quillnest-figma"}, {"version", 1}, {"name", "Board"}, {"frames", std::move(frames)}};
}

// Tests address the layers by position: element 0 is the text and element 1 the rectangle.
// Changing the order here would point their edits at the wrong kind of layer.
Json baseDocument() {
    return documentOf(Json::array({frameOf(Json::array({textElement(), rectangleElement()}))}));
}

TypeBoard imported(const Json& document) {
    // Goes through serialized text, so the import parses the document just as it would the content
    // of a file.
    return FigmaLayoutImporter::board(document.dump(), faces);
}

const ImportedLayer& layerOf(const TypeBoard& board, std::size_t frame = 0, std::size_t layer = 0) {
    // Returns a reference into the board, so it must not outlive the board it was given. at()
    // throws on a wrong index instead of reading past the end.
    return board.directions.at(frame).importedLayout->layers.at(layer);
}

// The sentence an import of the document fails with; empty when it succeeds.
std::string failure(const Json& document) {
    // Checks the domain and code of every failure on the way, so the cases need to list only the
    // sentence. Exceptions of another type pass through and fail the test.
    try {
        imported(document);
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "Quillnest") << error.what();
        EXPECT_EQ(error.code(), 1) << error.what();
        return error.what();
    }
    return {};
}

Json manyElements(std::size_t count) {
    Json elements = Json::array();
    for (std::size_t i = 0; i < count; ++i) elements.push_back(rectangleElement());
    return elements;
}

TEST(FigmaLayoutImport, FailsWithTheSentenceOfTheFirstBrokenRule) {
    using Change = std::function<void(Json&)>;
    struct Case {
        const char* what;
        Change change;
        std::string sentence;
    };
    // The explicit Json& return type matters: without it the lambda would return a copy, and the
    // edits of the cases would never reach the document.
    auto element = [](Json& d) -> Json& { return d["frames"][0]["elements"][0]; };
    auto rectangle = [](Json& d) -> Json& { return d["frames"][0]["elements"][1]; };
    // One past the limit of 256. Document names are counted in UTF-16 units, so 128 emoji of two
    // units each still fit, while a font family is counted in characters: 256 pairs of e and a
    // combining accent pass and 257 fail.
    const std::string longName(257, 'n');
    // Each case breaks one rule of a valid document. Limits are tried just past their edge, such
    // as 31 frames or 5,001 elements. Eleven frames of 5,000 elements each respect the limit per
    // frame, and it is their total of 55,000 that is refused.
    const std::vector<Case> cases = {
        {"top level array", [](Json& d) { d = Json::array({d}); }, general},
        {"top level number", [](Json& d) { d = 1; }, general},
        {"format", [](Json& d) { d["format"] = "quillnest-adobe-return"; }, general},
        {"no format", [](Json& d) { d.erase("format"); }, general},
        {"version 2", [](Json& d) { d["version"] = 2; }, general},
        {"version as text", [](Json& d) { d["version"] = "1"; }, general},
        {"version as true", [](Json& d) { d["version"] = true; }, general},
        {"name 257 units", [&](Json& d) { d["name"] = longName; }, general},
        {"no name", [](Json& d) { d.erase("name"); }, general},
        {"no frames", [](Json& d) { d["frames"] = Json::array(); }, general},
        {"31 frames", [](Json& d) { d["frames"] = Json(std::vector<Json>(31, d["frames"][0])); }, general},
        {"frame not an object", [](Json& d) { d["frames"].push_back(3); }, general},
        {"warnings as text", [](Json& d) { d["warnings"] = "Look"; }, "The Figma warnings are invalid."},
        {"warning not text",
         [](Json& d) {
             // A single entry that is not text invalidates the whole list.
             d["warnings"] = Json::array({"a", 2});
         },
         "The Figma warnings are invalid."},
        {"frame name", [&](Json& d) { d["frames"][0]["name"] = longName; }, "A frame has an invalid name."},
        {"frame name missing", [](Json& d) { d["frames"][0].erase("name"); }, "A frame has an invalid name."},
        {"width true", [](Json& d) { d["frames"][0]["width"] = true; }, "Invalid numeric value: width"},
        {"width text", [](Json& d) { d["frames"][0]["width"] = "300"; }, "Invalid numeric value: width"},
        {"height missing", [](Json& d) { d["frames"][0].erase("height"); }, "Invalid numeric value: height"},
        {"elements missing", [](Json& d) { d["frames"][0].erase("elements"); },
         "The frame contains too many layers."},
        {"element not an object", [](Json& d) { d["frames"][0]["elements"].push_back("x"); },
         "The frame contains too many layers."},
        {"5,001 elements", [](Json& d) { d["frames"][0]["elements"] = manyElements(5001); },
         "The frame contains too many layers."},
        {"eleven frames of 5,000",
         [](Json& d) { d["frames"] = Json(std::vector<Json>(11, frameOf(manyElements(5000)))); },
         "The layout contains too many layers."},
        {"section missing", [&](Json& d) { element(d).erase("section"); }, "A layer has an invalid name."},
        {"name 257 units", [&](Json& d) { element(d)["name"] = longName; }, "A layer has an invalid name."},
        {"name not text", [&](Json& d) { element(d)["name"] = 1; }, "A layer has an invalid name."},
        {"role 257 units", [&](Json& d) { element(d)["role"] = longName; }, "A layer has an invalid name."},
        {"no colour", [&](Json& d) { rectangle(d).erase("color"); }, "A layer is missing its color."},
        {"colour as text", [&](Json& d) { rectangle(d)["color"] = "FF0000"; },
         "A layer is missing its color."},
        {"alpha 1.5", [&](Json& d) { rectangle(d)["color"]["a"] = 1.5; }, "A layer has an invalid color."},
        {"red below 0", [&](Json& d) { rectangle(d)["color"]["r"] = -0.1; }, "A layer has an invalid color."},
        {"green missing", [&](Json& d) { rectangle(d)["color"].erase("g"); }, "Invalid numeric value: g"},
        {"x missing", [&](Json& d) { rectangle(d).erase("x"); }, "Invalid numeric value: x"},
        {"radius text", [&](Json& d) { rectangle(d)["radius"] = "4"; }, "Invalid numeric value: radius"},
        {"kind ellipse", [&](Json& d) { rectangle(d)["kind"] = "ellipse"; },
         "Unsupported layer kind. Export it again with the Glyphmere bridge."},
        {"kind missing", [&](Json& d) { rectangle(d).erase("kind"); },
         "Unsupported layer kind. Export it again with the Glyphmere bridge."},
        {"stroke alone", [&](Json& d) { rectangle(d)["stroke"] = colour(0, 0, 0); },
         "A shape has an incomplete stroke."},
        {"stroke width alone", [&](Json& d) { rectangle(d)["strokeWidth"] = 1; },
         "A shape has an incomplete stroke."},
        {"stroke not a colour",
         [&](Json& d) {
             // Both halves of the stroke are present here, so the case gets past the check for an
             // incomplete stroke and fails on the colour.
             rectangle(d)["stroke"] = 1;
             rectangle(d)["strokeWidth"] = 1;
         },
         "A layer is missing its color."},
        {"text stroke", [&](Json& d) { element(d)["strokeWidth"] = 1; }, "Text strokes are not supported."},
        {"text 1", [&](Json& d) { element(d)["text"] = 1; }, "A text layer is incomplete."},
        {"family missing", [&](Json& d) { element(d).erase("fontFamily"); }, "A text layer is incomplete."},
        {"text over 200,000 bytes", [&](Json& d) { element(d)["text"] = std::string(200'001, 'a'); },
         "A text layer is too large."},
        {"family of 257 characters", [&](Json& d) { element(d)["fontFamily"] = repeated("e\u0301", 257); },
         "A text layer is too large."},
        {"too much text",
         [](Json& d) {
             Json elements = Json::array();
             // Each text stays within its own limit of 200,000 bytes. Only the sum, 26 × 200,000 =
             // 5,200,000, is too much.
             for (int i = 0; i < 26; ++i) elements.push_back(textElement(std::string(200'000, 'a')));
             d["frames"][0]["elements"] = elements;
         },
         "The layout contains too much text."},
        {"font size missing", [&](Json& d) { element(d).erase("fontSize"); },
         "Invalid numeric value: fontSize"},
        {"line height missing", [&](Json& d) { element(d).erase("lineHeight"); },
         "Invalid numeric value: lineHeight"},
        {"word spacing null", [&](Json& d) { element(d)["wordSpacing"] = nullptr; },
         "Invalid numeric value: wordSpacing"},
        {"width 12,000", [](Json& d) { d["frames"][0]["width"] = 12'000; },
         "The layout has invalid bounds or typography."},
        {"font size 0", [&](Json& d) { element(d)["fontSize"] = 0; },
         "The layout has invalid bounds or typography."},
        {"paper missing", [](Json& d) { d["frames"][0].erase("paper"); }, "A layer is missing its color."},
        {"valid", [](Json&) {}, ""},
        {"name of 128 surrogate pairs", [](Json& d) { d["name"] = repeated("\U0001F600", 128); }, ""},
        {"family of 256 characters", [&](Json& d) { element(d)["fontFamily"] = repeated("e\u0301", 256); },
         ""},
    };
    for (const Case& c : cases) {
        // The document is built anew for each case, and the case named "valid" shows that the
        // unchanged one imports without an error.
        Json document = baseDocument();
        c.change(document);
        EXPECT_EQ(failure(document), c.sentence) << c.what;
    }
}

TEST(FigmaLayoutImport, RefusesOversizedAndNonJsonBytes) {
    try {
        // One byte past 20,000,000. Spaces alone are not JSON either, so getting the general
        // sentence and not a parse error shows that the size is checked before parsing.
        FigmaLayoutImporter::board(std::string(20'000'001, ' '), faces);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), general);
    }
    // The start of a native .fig file.
    const std::string fig = std::string("fig-kiwi\x1e\0\0\0", 12) + "\x01\x02\x03";
    try {
        FigmaLayoutImporter::board(fig, faces);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // Bytes that are not JSON are reported in the json domain, unlike a well-formed document
        // of the wrong kind, which gets the general sentence.
        EXPECT_EQ(error.domain(), ErrorDomain::json);
    }
}

TEST(FigmaLayoutImport, ReadsFilesThroughTheGuardedReaderWithItsLimit) {
    HandoffFolder folder;
    const auto good = folder.path() / "layout.glyphmere.json";
    AtomicFile::write(good, baseDocument().dump());
    EXPECT_EQ(FigmaLayoutImporter::boardFromFile(good, faces).name, "Board");
    const auto large = folder.path() / "large.json";
    AtomicFile::write(large, "");
    // Sets the length without writing 20 MB of content. Read from a file, the oversized input
    // fails with the reader's own code, not with the general sentence.
    std::filesystem::resize_file(large, 20'000'001);
    try {
        FigmaLayoutImporter::boardFromFile(large, faces);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), GlyphmereInputFile::fileReadTooLargeCode);
    }
    // The link points at the file that was just read successfully, so the refusal is due to the
    // link and not to the content.
    std::filesystem::create_symlink(good, folder.path() / "link.json");
    EXPECT_THROW(FigmaLayoutImporter::boardFromFile(folder.path() / "link.json", faces), Error);
}

TEST(FigmaLayoutImport, BuildsCanvasesLayersAndStyles) {
    Json document = baseDocument();
    Json& text = document["frames"][0]["elements"][0];
    text["name"] = "Title";
    text["letterSpacing"] = -0.25;
    text["paragraphSpacing"] = 6;
    text["paragraphIndent"] = 12;
    text["wordSpacing"] = 2;
    text["alignment"] = "CENTER";
    text["underline"] = true;
    // As kerning is given as well, the kern feature is dropped on import and only liga is kept.
    text["features"] = {{"kern", 1}, {"liga", 0}};
    text["kerning"] = false;
    // Only wght is kept: "width" has five letters and cannot be a four-letter axis tag.
    text["axes"] = {{"wght", 600}, {"width", 100}};
    // Family and style are matched without regard to case, so "inter" with "bold" finds
    // Inter-Bold.
    text["fontFamily"] = "inter";
    text["fontStyle"] = "bold";
    Json& shape = document["frames"][0]["elements"][1];
    shape["color"]["a"] = 0.5;
    shape["radius"] = 4;
    shape["stroke"] = {{"r", 0}, {"g", 0}, {"b", 1}, {"a", 0.25}};
    // Zero is a valid width: the stroke counts as complete and is imported with its colour.
    shape["strokeWidth"] = 0;
    document["frames"].push_back(frameOf(Json::array()));
    document["frames"][1]["name"] = "Empty";
    document["frames"][1]["paper"] = {{"r", 0.1}, {"g", 0.2}, {"b", 0.3}, {"a", 0}};

    const TypeBoard board = imported(document);
    EXPECT_EQ(board.name, "Board");
    ASSERT_EQ(board.directions.size(), 2u);
    EXPECT_EQ(board.selectedDirection, board.directions[0].id);
    EXPECT_TRUE(board.candidates.empty());
    EXPECT_FALSE(board.checkpoints);
    // The problem text is read only when the check fails, which is when there is one to read.
    EXPECT_TRUE(board.isValid()) << *board.validityProblem();
    const TypeDirection& canvas = board.directions[0];
    EXPECT_EQ(canvas.name, "Frame");
    EXPECT_EQ(canvas.canvas, CanvasKind::imported);
    EXPECT_EQ(canvas.importedSource, ImportedLayoutSource::figma);
    EXPECT_EQ(canvas.width, 800);
    EXPECT_EQ(canvas.paper, "FFFFFF");
    // An unset list would not compare equal here, so the import must set the warnings even when
    // there are none.
    EXPECT_EQ(canvas.importWarnings, std::vector<std::string>{});
    EXPECT_EQ(canvas.importedLayout->width, 800);
    EXPECT_EQ(canvas.importedLayout->height, 600);
    // Channels are scaled to 255 and rounded: 0.1 gives 25.5 and so 1A, 0.2 gives 51 or 33, and
    // 0.3 gives 76.5 and so 4D. The paper's alpha of 0 has no effect.
    EXPECT_EQ(board.directions[1].paper, "1A334D");
    EXPECT_TRUE(board.directions[1].importedLayout->layers.empty());

    const ImportedLayer& textLayer = layerOf(board);
    EXPECT_TRUE(isUuid(textLayer.id));
    // The name given on the element wins over its section, Hero. The shape below has no name and
    // so takes its section, Box.
    EXPECT_EQ(textLayer.name, "Title");
    EXPECT_EQ(textLayer.color, "1A334D");
    EXPECT_EQ(textLayer.opacity, 1);
    EXPECT_EQ(textLayer.x, 10);
    EXPECT_EQ(textLayer.height, 40);
    EXPECT_FALSE(textLayer.strokeColor);
    TypeStyle style;
    style.fontName = "Inter-Bold";
    style.size = 16;
    // The leading is 1.35 although 24 over 16 would be 1.5. The imported height is carried by
    // lineHeight instead.
    style.leading = 1.35;
    style.tracking = -0.25;
    style.axes = {{2003265652, 600}};
    style.features = {{"liga", 0}};
    style.text = "Hello";
    style.alignment = TextAlignmentOption::center;
    style.kerning = false;
    style.lineHeight = 24;
    style.paragraphSpacing = 6;
    style.wordSpacing = 2;
    style.indent = 12;
    style.underline = true;
    // Compares the whole style at once, so a field that the import sets unexpectedly also fails.
    EXPECT_EQ(textLayer.style, style);

    const ImportedLayer& shapeLayer = layerOf(board, 0, 1);
    EXPECT_EQ(shapeLayer.name, "Box");
    EXPECT_EQ(shapeLayer.color, "FF0000");
    // Alpha is split from the colour: the hexadecimal text holds the three channels and the
    // opacity holds the 0.5.
    EXPECT_EQ(shapeLayer.opacity, 0.5);
    EXPECT_EQ(shapeLayer.radius, 4);
    EXPECT_FALSE(shapeLayer.style);
    EXPECT_EQ(shapeLayer.strokeColor, "0000FF");
    EXPECT_EQ(shapeLayer.strokeOpacity, 0.25);
    EXPECT_EQ(shapeLayer.strokeWidth, 0);
}

TEST(FigmaLayoutImport, ReadsOptionalTextValues) {
    struct Case {
        const char* what;
        Json members;  // set on the text element
        std::function<void(const TypeStyle&)> check;
    };
    // Optional values of the wrong type are ignored without an error. In features and axes one bad
    // entry discards the whole map, so liga 1 is lost together with calt "on". Alignment is
    // matched in upper case only, and "center" therefore stays left.
    const std::vector<Case> cases = {
        {"defaults", Json::object(),
         [](const TypeStyle& s) {
             EXPECT_EQ(s.fontName, "Inter-Regular");
             EXPECT_EQ(s.tracking, 0);
             EXPECT_EQ(s.paragraphSpacing, 0);
             EXPECT_EQ(s.wordSpacing, 0);
             EXPECT_EQ(s.indent, 0);
             EXPECT_EQ(s.alignment, TextAlignmentOption::left);
             EXPECT_FALSE(s.kerning);
             EXPECT_FALSE(s.underline);
             EXPECT_FALSE(s.strikethrough);
             EXPECT_FALSE(s.casing);
             EXPECT_TRUE(s.features.empty());
             EXPECT_TRUE(s.axes.empty());
         }},
        {"lower-case alignment",
         {{"alignment", "center"}},
         [](const TypeStyle& s) { EXPECT_EQ(s.alignment, TextAlignmentOption::left); }},
        {"justified",
         {{"alignment", "JUSTIFIED"}},
         [](const TypeStyle& s) { EXPECT_EQ(s.alignment, TextAlignmentOption::justified); }},
        {"alignment not text",
         {{"alignment", 2}},
         [](const TypeStyle& s) { EXPECT_EQ(s.alignment, TextAlignmentOption::left); }},
        {"legacy kern kept without kerning",
         {{"features", {{"kern", 0}}}},
         [](const TypeStyle& s) {
             // With no kerning key in the element, the kern feature is kept as it came instead of
             // being dropped.
             EXPECT_EQ(s.features, (std::map<std::string, std::int64_t>{{"kern", 0}}));
             EXPECT_FALSE(s.kerning);
         }},
        {"features not integers",
         {{"features", {{"liga", 1}, {"calt", "on"}}}},
         [](const TypeStyle& s) { EXPECT_TRUE(s.features.empty()); }},
        {"features not an object",
         {{"features", Json::array({1})}},
         [](const TypeStyle& s) { EXPECT_TRUE(s.features.empty()); }},
        {"axes not numbers",
         {{"axes", {{"wght", 600}, {"wdth", true}}}},
         [](const TypeStyle& s) { EXPECT_TRUE(s.axes.empty()); }},
        {"kerning not boolean", {{"kerning", 1}}, [](const TypeStyle& s) { EXPECT_FALSE(s.kerning); }},
        {"strikethrough",
         {{"strikethrough", true}, {"underline", "yes"}},
         [](const TypeStyle& s) {
             EXPECT_EQ(s.strikethrough, true);
             EXPECT_FALSE(s.underline);
         }},
        {"first face of the pair",
         {{"fontStyle", "BOLD"}},
         [](const TypeStyle& s) { EXPECT_EQ(s.fontName, "Inter-Bold"); }},
    };
    for (const Case& c : cases) {
        Json document = baseDocument();
        for (auto it = c.members.begin(); it != c.members.end(); ++it)
            document["frames"][0]["elements"][0][it.key()] = it.value();
        // Names the case in the message of a check that fails inside its lambda.
        SCOPED_TRACE(c.what);
        // The board is a temporary that lives until the end of this statement, which is long
        // enough for the check to use the style inside it.
        c.check(*layerOf(imported(document)).style);
    }
}

TEST(FigmaLayoutImport, KeepsTheExportedFontNameOfAFontNotInstalled) {
    // The exported font name is kept if it agrees with the family and style, ignoring case, or if
    // it names an installed face. Inter-Black disagrees with the style Heavy, so the family name
    // Inter is used instead. The last name has 200 + 1 + 100 = 301 characters, past the limit of
    // 256, and is dropped the same way.
    const struct {
        const char* what;
        std::string family;
        std::string style;
        Json fontName;
        std::string expected;
        // Whether the import adds a warning. An installed face found by its own name causes none,
        // even when family and style do not match it.
        bool warned;
    } cases[] = {
        {"a font not installed", "Inter", "Black", "Inter-Black", "Inter-Black", true},
        {"the same in other case", "inter", "black", "Inter-Black", "Inter-Black", true},
        {"an installed face's own name", "Deja Vu Sans", "Regular", "DejaVuSans", "DejaVuSans", false},
        {"a name left from a font chosen later", "Inter", "Heavy", "Inter-Black", "Inter", true},
        {"no name", "Inter", "Black", nullptr, "Inter", true},
        {"an empty name", "Inter", "Black", "", "Inter", true},
        {"a name that is not text", "Inter", "Black", 7, "Inter", true},
        {"a name past 256 characters", std::string(200, 'A'), std::string(100, 'B'),
         std::string(200, 'A') + "-" + std::string(100, 'B'), std::string(200, 'A'), true},
    };
    for (const auto& c : cases) {
        Json text = textElement();
        text["fontFamily"] = c.family;
        text["fontStyle"] = c.style;
        // A null in the table means that the key is left out of the element, not that it is
        // written as null.
        if (!c.fontName.is_null()) text["fontName"] = c.fontName;
        const TypeBoard board = imported(documentOf(Json::array({frameOf(Json::array({text}))})));
        EXPECT_EQ(layerOf(board).style->fontName, c.expected) << c.what;
        EXPECT_EQ(board.directions[0].importWarnings.value_or(std::vector<std::string>{}).size(),
                  c.warned ? 1u : 0u)
            << c.what;
    }
}

// A layout exported where the roles' fonts are not installed names them, and comes back
// with them.
TEST(FigmaLayoutImport, ReimportKeepsTheRolesFontsThatAreNotInstalled) {
    const TypeBoard source = boardOf("Defaults", {TypeDirection::make("Canvas 1")});
    // None of these faces matches a font that the roles ask for, so the names can come back only
    // from the document.
    const std::vector<FigmaLayoutImporter::Face> installed = {
        {"NimbusSans-Regular", "Regular", "Nimbus Sans"},
        {"C059-Roman", "Roman", "C059"},
        {"DejaVuSansMono", "Book", "DejaVu Sans Mono"}};
    const std::string document = FigmaLayoutExporter::documentText(source);
    // The document must name the fonts the roles ask for, not the one they may be drawn with here.
    EXPECT_EQ(document.find("Nimbus"), std::string::npos);
    const TypeBoard board = FigmaLayoutImporter::board(document, installed);
    std::set<std::string> names;
    for (const ImportedLayer& layer : board.directions.at(0).importedLayout->layers) {
        if (layer.style) names.insert(layer.style->fontName);
    }
    // Georgia and Helvetica come back without an added style, which shows that the stored name was
    // used and not one put together from family and style.
    EXPECT_EQ(names, (std::set<std::string>{"Georgia", "Helvetica", "Menlo-Regular"}));
}

TEST(FigmaLayoutImport, WarnsOncePerElementWithAMissingFont) {
    Json document = baseDocument();
    Json elements = Json::array();
    for (const char* name : {"Heading", "Subheading", "Heading"}) {
        Json text = textElement();
        // Inter is in the list but has no Black face, and the element carries no font name, so the
        // import falls back to the family name.
        text["fontStyle"] = "Black";
        text["name"] = name;
        elements.push_back(text);
    }
    Json second = frameOf(elements);
    second["elements"].push_back(textElement());  // installed
    // Seven elements, six of them with a missing font. Their names are only Heading and
    // Subheading, so two distinct sentences remain.
    document["frames"] = Json::array({frameOf(elements), second});
    document["warnings"] = Json::array({"Zebra", "Apple", "Zebra"});

    const TypeBoard board = imported(document);
    EXPECT_EQ(layerOf(board).style->fontName, "Inter");
    EXPECT_EQ(layerOf(board, 1, 3).style->fontName, "Inter-Regular");
    const std::vector<std::string> expected = {
        "Apple",
        "Font \u201CInter Black\u201D is unavailable; check the fallback for Heading.",
        "Font \u201CInter Black\u201D is unavailable; check the fallback for Subheading.",
        "Zebra",
    };
    // Warnings of the document and of the fonts are merged, freed of duplicates and sorted, and
    // each canvas gets the same full list, including those raised by the other frame.
    EXPECT_EQ(board.directions[0].importWarnings, expected);
    EXPECT_EQ(board.directions[1].importWarnings, expected);
}

TEST(FigmaLayoutImport, KeepsTheFirst500WarningsCutTo512Characters) {
    Json document = baseDocument();
    Json warnings = Json::array();
    for (int i = 0; i < 600; ++i) {
        char number[8];
        // Counts down from 599 so that the input order is the reverse of the sorted one. The zero
        // padding makes text order agree with number order.
        std::snprintf(number, sizeof number, "%03d", 599 - i);
        warnings.push_back(std::string(number) + repeated("e\u0301", 600));
    }
    warnings[1] = warnings[0];  // one duplicate among the first 500
    warnings[2] = "\u00E9";     // canonically equal to the next one
    warnings[3] = "e\u0301";
    document["warnings"] = warnings;
    const TypeBoard board = imported(document);
    const std::vector<std::string>& kept = *board.directions[0].importWarnings;
    // The first 500 entries run from 599 down to 100. Entry 1 repeats entry 0, and entries 2 and 3
    // count as the same text, which leaves 498.
    ASSERT_EQ(kept.size(), 498u);
    // Three digits and 509 accented letters make 512 characters. The cut counts e with its
    // combining accent as one, so it does not fall between the two.
    EXPECT_EQ(kept.front(), "100" + repeated("e\u0301", 509));
    EXPECT_EQ(kept[kept.size() - 2], "599" + repeated("e\u0301", 509));
    // Of the two equivalent spellings, the one that came first is kept.
    EXPECT_EQ(kept.back(), "\u00E9");
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end() - 1));
}

TEST(FigmaLayoutImport, ReadsBackAnExportedBoard) {
    TypeStyle heading = styleIn("DejaVuSerif-Bold", 32, "Heading/with a slash");
    heading.axes = {{2003265652, 700}};
    // The kern feature does not survive the trip as a feature: the export turns it into kerning
    // false, and the import keeps that.
    heading.features = {{"kern", 0}, {"smcp", 1}};
    heading.alignment = TextAlignmentOption::right;
    heading.lineHeight = 40;
    heading.tracking = 0.5;
    heading.paragraphSpacing = 4;
    heading.wordSpacing = 1.5;
    heading.indent = 8;
    heading.strikethrough = true;
    ImportedLayer shape = layer("s", "Panel", 5, 6, 70, 80);
    shape.color = "336699";
    shape.opacity = 0.75;
    shape.radius = 12;
    shape.strokeColor = "FF0000";
    shape.strokeOpacity = 0.5;
    shape.strokeWidth = 3;
    const TypeBoard source = boardOf("Round trip", {importedCanvas({textLayer("t", "Title", heading), shape}),
                                                    TypeDirection::make("Website")});
    const std::vector<FigmaLayoutImporter::Face> installed = {{"DejaVuSerif-Bold", "Bold", "DejaVu Serif"}};
    const TypeBoard board = FigmaLayoutImporter::board(FigmaLayoutExporter::documentText(source), installed);

    ASSERT_EQ(board.directions.size(), 2u);
    EXPECT_EQ(board.name, "Round trip");
    // Compared with the payload and not with a fixed number, so a change in what a default canvas
    // draws does not break the test.
    EXPECT_EQ(board.directions[1].importedLayout->layers.size(),
              FigmaLayoutExporter::payload(source)["frames"][1]["elements"].size());
    const auto& layers = board.directions[0].importedLayout->layers;
    ASSERT_EQ(layers.size(), 2u);
    // Starts from the exported style and changes just what the trip alters: kern moves into
    // kerning, the leading becomes 1.35, and the underline that was left unset comes back as an
    // explicit false.
    TypeStyle expected = heading;
    expected.features = {{"smcp", 1}};
    expected.kerning = false;
    expected.leading = 1.35;
    expected.underline = false;
    EXPECT_EQ(layers[0].style, expected);
    EXPECT_EQ(layers[0].name, "Title");
    EXPECT_EQ(layers[0].color, "000000");
    EXPECT_EQ(layers[1].color, "336699");
    // Opacity travels as the alpha of the exported colour and is separated from it again on
    // import. The stroke does the same with its 0.5.
    EXPECT_EQ(layers[1].opacity, 0.75);
    EXPECT_EQ(layers[1].radius, 12);
    EXPECT_EQ(layers[1].strokeColor, "FF0000");
    EXPECT_EQ(layers[1].strokeOpacity, 0.5);
    EXPECT_EQ(layers[1].strokeWidth, 3);
    EXPECT_EQ(layers[1].x, 5);
    EXPECT_EQ(layers[1].height, 80);
}

}  // namespace figma_import_tests
