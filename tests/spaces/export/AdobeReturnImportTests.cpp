/*
 * Builds Adobe return documents as JSON, changes one detail at a time, and checks which error kind
 * or which board comes back. The builders nest: a layer goes into a canvas, canvases go into a
 * document, and the document is dumped to text so that decoding reads it as it would read a file.
 * Decoding yields plain records, and a second step turns those into a board while checking limits,
 * default names, fonts and warnings. Tests that need values or sizes JSON cannot easily carry edit
 * the decoded records and call the second step directly. Cases start from a fresh valid document,
 * so an error can be put down to the one change made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

using namespace glyphmere;
namespace Bridge = glyphmere::AdobeTypeSystemReturnBridge;

namespace adobe_return_tests {

using Kind = Bridge::ImportError::Kind;

// Writes all four components even when alpha is left at 1, because a colour without "a" is refused
// when decoded.
Json colour(double r, double g, double b, double a = 1) {
    return Json{{"r", r}, {"g", g}, {"b", b}, {"a", a}};
}

// The colour is chosen to show rounding to hex: 0.2, 0.3 and 0.4 of 255 are 51, 76.5 and 102,
// which the board holds as 334D66, with the alpha of 0.5 kept apart as the opacity. Radius, stroke
// and warnings are left out, so this is also the base for testing absent values.
Json shapeLayer(std::string name = "Card") {
    return Json{{"kind", "shape"},
                {"name", std::move(name)},
                {"x", 20},
                {"y", 20},
                {"width", 600},
                {"height", 200},
                {"color", colour(0.2, 0.3, 0.4, 0.5)}};
}

Json textLayer(std::string name = "Heading") {
    return Json{{"kind", "text"},
                {"name", std::move(name)},
                {"x", 40},
                {"y", 50},
                {"width", 560},
                {"height", 80},
                {"color", colour(0.1, 0.1, 0.1)},
                {"text", "Editable heading"},
                {"fontName", "Inter-Regular"},
                {"fontSize", 48}};
}

// The paper becomes FFFAF2 on the board: 0.98 × 255 = 249.9 rounds to 250 (FA) and 0.95 × 255 =
// 242.25 rounds to 242 (F2).
Json canvasOf(Json layers, std::string name = "Artboard 1") {
    return Json{{"name", std::move(name)},
                {"width", 640},
                {"height", 480},
                {"paper", colour(1, 0.98, 0.95)},
                {"layers", std::move(layers)}};
}

// Format, version and application together form the identity that is tested before the canvases
// are counted. Changing one of them to an unknown value gives unsupportedFormat.
Json documentOf(Json canvases) {
    return Json{{"format", "quillnest-adobe-return"},
                {"version", 1},
                {"sourceApplication", "Illustrator"},
                {"name", "Returned typeboard"},
                {"canvases", std::move(canvases)}};
}

// Puts the layer at canvases[0].layers[0], the path that the changes in the tests below and the
// expected JSON error keys rely on.
Json documentWith(Json layer) {
    return documentOf(Json::array({canvasOf(Json::array({std::move(layer)}))}));
}

// Runs the full path from text to board. Leaving out the installed set means that fonts are not
// checked, which differs from passing an empty set, where a named font counts as missing.
TypeBoard imported(const Json& document, std::optional<std::set<std::string>> installed = std::nullopt) {
    return Bridge::board(Bridge::decode(document.dump()), installed);
}

// The kind of import error, or nullopt when the import passed; other errors fail the test.
std::optional<Kind> failure(const std::function<void()>& work) {
    try {
        work();
    } catch (const Bridge::ImportError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// The board is thrown away here; a test that also needs its contents imports the document a second
// time.
std::optional<Kind> importFailure(const Json& document) {
    return failure([&] { (void)imported(document); });
}

// Returns a reference into the board, so the caller must keep the board alive while using the
// layer. An empty list of directions or layers throws from at() instead of reading out of range.
const ImportedLayer& onlyLayer(const TypeBoard& board) {
    return board.directions.at(0).importedLayout->layers.at(0);
}

TEST(AdobeReturnImport, DecodingAdmitsAtMostTwentyMillionBytes) {
    std::string text = documentWith(shapeLayer()).dump();
    // Trailing spaces are legal after a JSON value, so padding brings the text to exactly
    // 20,000,000 bytes without changing what it says. One more space then crosses the limit while
    // the JSON stays valid.
    text.append(20'000'000 - text.size(), ' ');
    EXPECT_EQ(Bridge::decode(text).canvases.size(), 1u);
    text.push_back(' ');
    EXPECT_EQ(failure([&] { (void)Bridge::decode(text); }), Kind::tooLarge);
    // The size is tested before any JSON is read.
    EXPECT_EQ(failure([&] { (void)Bridge::decode(std::string(20'000'001, '{')); }), Kind::tooLarge);
}

// Covers the order of the checks as well as their results, since a document can break two rules
// and just one kind is reported.
TEST(AdobeReturnImport, DecodingTestsTheIdentityThenTheCanvasCount) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        // No value means that decoding must pass.
        std::optional<Kind> expected;
    };
    // The case with both a foreign format and no canvases must report unsupportedFormat, which
    // shows that the identity is tested first. A version of 1.0 passes because it equals the whole
    // number 1. Json(100, value) makes an array of 100 copies, so 100 canvases are the most
    // allowed and 101 fail.
    const std::vector<Case> cases = {
        {"version 2", [](Json& d) { d["version"] = 2; }, Kind::unsupportedFormat},
        {"version 1.0", [](Json& d) { d["version"] = 1.0; }, std::nullopt},
        {"Figma format", [](Json& d) { d["format"] = "quillnest-figma"; }, Kind::unsupportedFormat},
        {"lower-case application", [](Json& d) { d["sourceApplication"] = "illustrator"; },
         Kind::unsupportedFormat},
        {"InDesign", [](Json& d) { d["sourceApplication"] = "InDesign"; }, std::nullopt},
        {"no canvases", [](Json& d) { d["canvases"] = Json::array(); }, Kind::emptyDocument},
        {"another format without canvases",
         [](Json& d) {
             d["format"] = "other";
             d["canvases"] = Json::array();
         },
         Kind::unsupportedFormat},
        {"100 canvases", [](Json& d) { d["canvases"] = Json(100, d["canvases"][0]); }, std::nullopt},
        {"101 canvases", [](Json& d) { d["canvases"] = Json(101, d["canvases"][0]); }, Kind::tooManyCanvases},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps one change from leaking into the next.
        Json document = documentWith(shapeLayer());
        c.change(document);
        EXPECT_EQ(failure([&] { (void)Bridge::decode(document.dump()); }), c.expected) << c.what;
    }
    // Conversion holds a document built in memory to the same rules.
    AdobeReturnDocument document = Bridge::decode(documentWith(shapeLayer()).dump());
    document.canvases.assign(101, document.canvases.front());
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::tooManyCanvases);
    document.canvases.clear();
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::emptyDocument);
    // Decoding again brings back a valid canvas. Without it the document would still be empty, and
    // the version would not be its single broken rule.
    document = Bridge::decode(documentWith(shapeLayer()).dump());
    document.version = 2;
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::unsupportedFormat);
}

TEST(AdobeReturnImport, DecodingFollowsTheRecordRules) {
    // Malformed records fail with the JSON reader's error, naming the key.
    struct Broken {
        std::function<void(Json&)> change;
        // The full path from the document's root, with list positions in square brackets and
        // object keys joined by dots.
        const char* key;
    };
    // The entries cover a missing key, null where a value is required, a string for a number, a
    // number for a boolean, a fraction for a whole number, and null inside a list. Version 1.5
    // belongs here and not with the unsupported versions, because it cannot be read as a whole
    // number at all.
    const std::vector<Broken> broken = {
        {[](Json& d) { d.erase("canvases"); }, "canvases"},
        {[](Json& d) { d["canvases"][0].erase("paper"); }, "canvases[0].paper"},
        {[](Json& d) { d["name"] = nullptr; }, "name"},
        {[](Json& d) { d["canvases"][0]["layers"][0]["width"] = "600"; }, "canvases[0].layers[0].width"},
        {[](Json& d) { d["canvases"][0]["layers"][0]["underline"] = 1; }, "canvases[0].layers[0].underline"},
        {[](Json& d) {
             d["canvases"][0]["layers"][0]["features"] = {{"liga", 1.5}};
         },
         "canvases[0].layers[0].features.liga"},
        {[](Json& d) { d["canvases"][0]["layers"][0]["color"].erase("a"); }, "canvases[0].layers[0].color.a"},
        {[](Json& d) {
             d["warnings"] = Json::array({"fine", nullptr});
         },
         "warnings[1]"},
        {[](Json& d) { d["version"] = 1.5; }, "version"},
    };
    for (const Broken& b : broken) {
        Json document = documentWith(textLayer());
        b.change(document);
        // Three outcomes are told apart: acceptance, a refusal by the import rules, and an error
        // of the JSON reader. Just the last is right for a malformed record, so the handler for
        // import errors comes first and reports a failure.
        try {
            (void)Bridge::decode(document.dump());
            ADD_FAILURE() << b.key << " was accepted";
        } catch (const Bridge::ImportError& error) {
            ADD_FAILURE() << b.key << ": " << error.what();
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), ErrorDomain::json);
            // The path is looked for with its surrounding quotes, so "canvases" is not satisfied
            // by a message about "canvases[0].paper".
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + b.key + "\""), std::string::npos)
                << error.what();
        }
    }
    // The text stops after a colon, so there is no record and no key to name; the domain is the
    // one thing checked.
    try {
        (void)Bridge::decode("{\"format\":");
        ADD_FAILURE() << "malformed JSON was accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), ErrorDomain::json);
    }

    // Null means absent and unknown keys are ignored.
    Json layer = shapeLayer();
    // A null stroke must read as no stroke, not as a malformed colour. The radius below is handled
    // in the same way, while the opacity is a key the records do not have.
    layer["stroke"] = nullptr;
    layer["opacity"] = 0.2;
    layer["radius"] = nullptr;
    const AdobeReturnDocument document = Bridge::decode(documentWith(layer).dump());
    EXPECT_FALSE(document.canvases[0].layers[0].stroke);
    EXPECT_FALSE(document.canvases[0].layers[0].radius);
    EXPECT_FALSE(document.warnings);
}

// The outcome depends on the layer's kind, on whether a stroke colour is given and on the width,
// so the table walks through their combinations.
TEST(AdobeReturnImport, StrokesBelongToShapesWithAWidth) {
    struct Case {
        const char* what;
        Json layer;
        std::optional<Kind> expected;
        bool stroked;
    };
    // Takes the layer by value and returns the changed copy, so a case can be built inside the
    // table without touching another one.
    auto with = [](Json layer, std::initializer_list<std::pair<const char*, Json>> values) {
        for (const auto& [key, value] : values) layer[key] = value;
        return layer;
    };
    const Json stroke = colour(0.1, 0.2, 0.3, 0.75);
    // For a shape, a stroke with no width or with width 0 is dropped without an error, but a width
    // of 2 without a colour is refused. Text refuses even a width of 0, because the mere presence
    // of the value counts. A null stroke on text passes, since null reads as absent.
    const std::vector<Case> cases = {
        {"shape with stroke and width",
         with(shapeLayer(), {{"stroke", stroke}, {"strokeWidth", 4}}),
         {},
         true},
        {"stroke without width", with(shapeLayer(), {{"stroke", stroke}}), {}, false},
        {"stroke with width 0", with(shapeLayer(), {{"stroke", stroke}, {"strokeWidth", 0}}), {}, false},
        {"null stroke with width 0",
         with(shapeLayer(), {{"stroke", nullptr}, {"strokeWidth", 0}}),
         {},
         false},
        {"width without stroke", with(shapeLayer(), {{"strokeWidth", 2}}), Kind::invalidLayer, false},
        {"width over 1,000", with(shapeLayer(), {{"stroke", stroke}, {"strokeWidth", 1'001}}),
         Kind::invalidLayer, false},
        {"text with width 0", with(textLayer(), {{"strokeWidth", 0}}), Kind::invalidLayer, false},
        {"text with a stroke", with(textLayer(), {{"stroke", stroke}}), Kind::invalidLayer, false},
        {"text with null stroke", with(textLayer(), {{"stroke", nullptr}}), {}, false},
    };
    for (const Case& c : cases) {
        const Json document = documentWith(c.layer);
        EXPECT_EQ(importFailure(document), c.expected) << c.what;
        // A refused document has no board to look at.
        if (c.expected) continue;
        // The board needs a name of its own because the layer below is a reference into it.
        const TypeBoard board = imported(document);
        const ImportedLayer& layer = onlyLayer(board);
        EXPECT_EQ(layer.strokeColor.has_value(), c.stroked) << c.what;
        if (c.stroked) {
            // 0.1, 0.2 and 0.3 of 255 are 25.5, 51 and 76.5, which round to 26, 51 and 77, or 1A,
            // 33 and 4D. The alpha of 0.75 goes to the stroke's opacity and not into the hex text.
            EXPECT_EQ(*layer.strokeColor, "1A334D");
            EXPECT_EQ(layer.strokeOpacity, 0.75);
            EXPECT_EQ(layer.strokeWidth, 4.0);
        } else {
            // Colour, opacity and width are present together or absent together, so a dropped
            // stroke leaves no width behind.
            EXPECT_FALSE(layer.strokeOpacity) << c.what;
            EXPECT_FALSE(layer.strokeWidth) << c.what;
        }
    }
}

// Most limits are tested with a value at the edge or just past it. The kind also tells where the
// value sits: a bad canvas size or paper gives invalidCanvas, a bad layer value gives
// invalidLayer.
TEST(AdobeReturnImport, LayerAndCanvasLimits) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;  // of a document with one text layer
        std::optional<Kind> expected;
    };
    // Captures the value by copy, because the returned function runs long after this call's
    // parameters are gone. The key is a pointer to a string literal, which lives for the whole
    // run.
    auto layerKey = [](const char* key, Json value) {
        return [key, value](Json& d) { d["canvases"][0]["layers"][0][key] = value; };
    };
    auto canvasKey = [](const char* key, Json value) {
        return [key, value](Json& d) { d["canvases"][0][key] = value; };
    };
    // Colours have no tolerance above 1, while -0 compares equal to 0 and passes. The case of
    // 3,000 thousandths tests a derived value: 3,000 / 1,000 × 48 = 144 points, which is over the
    // limit of 100 points that also applies to tracking given directly. The x of -100,000 shows
    // that the range reaches as far below zero as above it.
    const std::vector<Case> cases = {
        {"kind Text", layerKey("kind", "Text"), Kind::invalidLayer},
        {"colour 1.0000001", layerKey("color", colour(1.0000001, 0, 0)), Kind::invalidLayer},
        {"colour -0", layerKey("color", colour(-0.0, 0, 0)), std::nullopt},
        {"paper 1.0000001", canvasKey("paper", colour(0, 0, 1, 1.0000001)), Kind::invalidCanvas},
        {"x 100,000", layerKey("x", -100'000), std::nullopt},
        {"x 100,001", layerKey("x", 100'001), Kind::invalidLayer},
        {"width 0.01", layerKey("width", 0.01), std::nullopt},
        {"width 0.005", layerKey("width", 0.005), Kind::invalidLayer},
        {"radius 10,001", layerKey("radius", 10'001), Kind::invalidLayer},
        {"radius -1", layerKey("radius", -1), Kind::invalidLayer},
        {"canvas width 0.5", canvasKey("width", 0.5), Kind::invalidCanvas},
        {"canvas height 100,000", canvasKey("height", 100'000), std::nullopt},
        {"canvas height 100,001", canvasKey("height", 100'001), Kind::invalidCanvas},
        {"no text", [](Json& d) { d["canvases"][0]["layers"][0].erase("text"); }, Kind::invalidLayer},
        {"no font size", [](Json& d) { d["canvases"][0]["layers"][0].erase("fontSize"); },
         Kind::invalidLayer},
        {"font size 1,001", layerKey("fontSize", 1'001), Kind::invalidLayer},
        {"text of 200,001 bytes", layerKey("text", std::string(200'001, 'a')), Kind::invalidLayer},
        {"text of 200,000 bytes", layerKey("text", std::string(200'000, 'a')), std::nullopt},
        {"tracking 101 points", layerKey("trackingPoints", 101), Kind::invalidLayer},
        {"tracking from 3,000 thousandths of 48", layerKey("trackingThousandths", 3'000), Kind::invalidLayer},
        {"line height 0.5", layerKey("lineHeight", 0.5), Kind::invalidLayer},
        {"line height 2,001", layerKey("lineHeight", 2'001), Kind::invalidLayer},
        {"indent -1,001", layerKey("firstLineIndent", -1'001), Kind::invalidLayer},
        {"word spacing 1,000", layerKey("wordSpacing", 1'000), std::nullopt},
        {"paragraph spacing 1,001", layerKey("paragraphSpacing", 1'001), Kind::invalidLayer},
    };
    for (const Case& c : cases) {
        Json document = documentWith(textLayer());
        c.change(document);
        EXPECT_EQ(importFailure(document), c.expected) << c.what;
    }
    // Values no JSON file carries are refused in documents built in memory.
    AdobeReturnDocument document = Bridge::decode(documentWith(textLayer()).dump());
    // NaN compares false with every number, so a check written as "below the minimum or above the
    // maximum" would let it through. It needs a test of its own or one that asks for the value to
    // be inside the range.
    document.canvases[0].layers[0].x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::invalidLayer);
    document = Bridge::decode(documentWith(textLayer()).dump());
    document.canvases[0].height = std::numeric_limits<double>::infinity();
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::invalidCanvas);
}

// Default names are given to the board but not to messages, so an error shows the name just as the
// file has it.
TEST(AdobeReturnImport, ErrorsNameTheFileNamesUnchanged) {
    Json document =
        documentOf(Json::array({canvasOf(Json::array({shapeLayer(), shapeLayer(), shapeLayer("")}))}));
    // The third layer has an empty name and would become "Layer 3" on a board. Here the message
    // keeps the empty name, which leaves two spaces in a row.
    document["canvases"][0]["layers"][2]["kind"] = "Text";
    try {
        (void)imported(document);
        ADD_FAILURE();
    } catch (const Bridge::ImportError& error) {
        EXPECT_STREQ(error.what(), "The Adobe layer  contains invalid geometry, color, or typography.");
        EXPECT_EQ(error.domain(), Bridge::errorDomain);
    }
    // The canvas has no layers, so its width of 0 is the one possible cause. The spaces around its
    // name must survive into the message.
    document = documentOf(Json::array({canvasOf(Json::array(), " Board ")}));
    document["canvases"][0]["width"] = 0;
    try {
        (void)imported(document);
        ADD_FAILURE();
    } catch (const Bridge::ImportError& error) {
        EXPECT_STREQ(error.what(), "The Adobe canvas  Board  has invalid bounds or too many layers.");
    }
}

TEST(AdobeReturnImport, DefaultNamesAndTheBoard) {
    // The second canvas and its third layer have empty names, so their defaults must be numbered
    // by position: 2 for the canvas in the document, 3 for the layer in its canvas. The third
    // canvas shows that having no layers is allowed.
    Json document = documentOf(Json::array(
        {canvasOf(Json::array({shapeLayer()})),
         canvasOf(Json::array({shapeLayer(), shapeLayer(), shapeLayer("")}), ""), canvasOf(Json::array())}));
    // White space alone counts as no name, so the board takes its default.
    document["name"] = "  \n ";
    document["sourceApplication"] = "InDesign";
    const TypeBoard board = imported(document);
    EXPECT_EQ(board.name, "Adobe typeboard");
    // Stops the test on a wrong count, because the lines below index three directions.
    ASSERT_EQ(board.directions.size(), 3u);
    EXPECT_EQ(board.selectedDirection, board.directions[0].id);
    EXPECT_TRUE(board.candidates.empty());
    EXPECT_FALSE(board.checkpoints);
    EXPECT_EQ(board.directions[0].name, "Artboard 1");
    EXPECT_EQ(board.directions[1].name, "Adobe canvas 2");
    EXPECT_EQ(board.directions[1].importedLayout->layers[2].name, "Layer 3");
    EXPECT_TRUE(board.directions[2].importedLayout->layers.empty());
    for (const TypeDirection& canvas : board.directions) {
        EXPECT_EQ(canvas.canvas, CanvasKind::imported);
        EXPECT_EQ(canvas.importedSource, ImportedLayoutSource::indesign);
        EXPECT_EQ(canvas.canvasDisplayName(), "InDesign layout");
        EXPECT_EQ(canvas.canvasUnitLabel(), "pt");
        EXPECT_EQ(canvas.width, 640);
        EXPECT_EQ(canvas.paper, "FFFAF2");
        // The failure text dereferences the problem, which is evaluated just when the check has
        // failed.
        EXPECT_TRUE(canvas.isValid()) << *canvas.validityProblem();
    }
    EXPECT_TRUE(board.isValid());
    const ImportedLayer& card = board.directions[0].importedLayout->layers[0];
    EXPECT_EQ(card.color, "334D66");
    EXPECT_EQ(card.opacity, 0.5);
    // A radius missing from the file becomes 0, whereas a shape's missing style stays absent.
    EXPECT_EQ(card.radius, 0);
    EXPECT_FALSE(card.style);
    // The two layers are equal in the file, so their ids cannot come from their contents alone.
    EXPECT_NE(card.id, board.directions[1].importedLayout->layers[0].id);
    // The board's name is trimmed, unlike the names quoted in error messages.
    document["name"] = " Poster ";
    EXPECT_EQ(imported(document).name, "Poster");
}

TEST(AdobeReturnImport, TextStyles) {
    // The style is returned by value. It is copied before the temporary board goes away at the end
    // of the statement, so nothing is left pointing into it.
    auto styleOf = [](Json layer) { return *onlyLayer(imported(documentWith(std::move(layer)))).style; };

    Json layer = textLayer();
    // Thousandths are relative to the font size: 20 / 1,000 × 48 = 0.96 points.
    layer["trackingThousandths"] = 20;
    TypeStyle style = styleOf(layer);
    EXPECT_EQ(style.fontName, "Inter-Regular");
    EXPECT_EQ(style.size, 48);
    EXPECT_DOUBLE_EQ(style.tracking, 0.96);
    // With no line height in the file, a leading of 1.35 is used: 48 × 1.35 = 64.8.
    EXPECT_DOUBLE_EQ(*style.lineHeight, 64.8);
    EXPECT_DOUBLE_EQ(style.leading, 1.35);
    EXPECT_EQ(style.text, "Editable heading");
    EXPECT_EQ(style.alignment, TextAlignmentOption::left);
    // Kerning and casing stay absent when the file is silent, while spacings become 0 and
    // decorations false.
    EXPECT_FALSE(style.kerning);
    EXPECT_EQ(style.paragraphSpacing, 0.0);
    EXPECT_EQ(style.wordSpacing, 0.0);
    EXPECT_EQ(style.indent, 0.0);
    EXPECT_EQ(style.underline, false);
    EXPECT_EQ(style.strikethrough, false);
    EXPECT_FALSE(style.casing);

    layer["trackingPoints"] = -2.5;  // wins over thousandths
    layer["fontSize"] = 10;
    layer["lineHeight"] = 200;
    layer["underline"] = true;
    layer["kerning"] = false;
    // A tag must have four letters or digits. "ss-1" has a hyphen and "smcp1" five characters, so
    // both are dropped without an error, as are the last two axes below.
    layer["features"] = {{"kern", 1}, {"liga", 1}, {"ss01", 1}, {"ss-1", 1}, {"smcp1", 1}};
    layer["axes"] = {{"wght", 650}, {"opsz", 12}, {"wdth1", 100}, {"s\u00e9", 1}};
    style = styleOf(layer);
    EXPECT_EQ(style.tracking, -2.5);
    EXPECT_EQ(*style.lineHeight, 200);
    // The leading is held within bounds although the line height is kept as given: 200 / 10 = 20
    // is lowered to 2.5. Further down, 5 / 10 = 0.5 is raised to 1.
    EXPECT_EQ(style.leading, 2.5);
    EXPECT_EQ(style.underline, true);
    // The explicit setting stays false even though the features hold "kern" with 1; the two are
    // carried side by side.
    EXPECT_EQ(style.kerning, false);
    EXPECT_EQ(style.features, (std::map<std::string, std::int64_t>{{"kern", 1}, {"liga", 1}, {"ss01", 1}}));
    // An axis is keyed by its four characters packed into one number, first character highest:
    // "opsz" is 6F, 70, 73, 7A.
    EXPECT_EQ(style.axes, (std::map<std::int64_t, double>{{2003265652, 650}, {0x6F70737A, 12}}));

    layer["lineHeight"] = 5;  // leading raised to 1
    EXPECT_EQ(styleOf(layer).leading, 1.0);

    // Words match without regard to case, and both "justify" and "justified" are understood. An
    // unknown word such as "start" falls back to left, as null does, instead of failing the layer.
    const std::vector<std::pair<Json, TextAlignmentOption>> alignments = {
        {"Center", TextAlignmentOption::center},     {"RIGHT", TextAlignmentOption::right},
        {"justify", TextAlignmentOption::justified}, {"Justified", TextAlignmentOption::justified},
        {"start", TextAlignmentOption::left},        {nullptr, TextAlignmentOption::left}};
    for (const auto& [word, expected] : alignments) {
        Json aligned = textLayer();
        aligned["alignment"] = word;
        EXPECT_EQ(styleOf(aligned).alignment, expected) << word;
    }
}

TEST(AdobeReturnImport, FontNamesAndFontWarnings) {
    const std::set<std::string> installed = {"Inter", "Inter-Regular"};
    struct Case {
        const char* what;
        Json fontName, fontFamily;
        const char* chosen;
        bool warned;
    };
    // The first name that is not blank wins, in the order font name, trimmed family, Helvetica.
    // Whether it is installed does not alter the choice: "Missing-Bold" is kept and warned about
    // although its family "Inter" is there. Helvetica is not in the set either, so the fallback is
    // warned about too.
    const std::vector<Case> cases = {
        {"installed PostScript name", "Inter-Regular", nullptr, "Inter-Regular", false},
        {"blank name, family", "  ", "Inter", "Inter", false},
        {"trimmed family", nullptr, "\tInter\n", "Inter", false},
        {"neither", nullptr, nullptr, "Helvetica", true},
        {"missing face", "Missing-Bold", "Inter", "Missing-Bold", true},
    };
    for (const Case& c : cases) {
        Json layer = textLayer("Title");
        layer["fontName"] = c.fontName;
        layer["fontFamily"] = c.fontFamily;
        layer["fontStyle"] = "Bold";
        const TypeBoard board = imported(documentWith(layer), installed);
        EXPECT_EQ(onlyLayer(board).style->fontName, c.chosen) << c.what;
        const std::string warning = std::string("Font \u201C") + c.chosen +
                                    "\u201D is unavailable in Glyphmere; verify the fallback for Title.";
        const auto& warnings = *board.directions[0].importWarnings;
        // Counting instead of searching also catches a warning that is given twice.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), warning), c.warned ? 1 : 0) << c.what;
        // Without an installed set no font is reported.
        EXPECT_EQ(imported(documentWith(layer)).directions[0].importWarnings->size(), 1u) << c.what;
    }
    // The default layer name is the one the warning names.
    Json unnamed = textLayer("");
    unnamed["fontName"] = "Missing";
    // Copies the list, because the board it comes from is a temporary that ends with this
    // statement.
    const auto warnings = *imported(documentWith(unnamed), installed).directions[0].importWarnings;
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(),
                  "Font \u201CMissing\u201D is unavailable in Glyphmere; verify the fallback for Layer 1."),
        warnings.end());

    // Through the faces of the catalogue.
    const TypeBoard board = Bridge::board(documentWith(textLayer()).dump(), {{"Inter-Regular"}});
    // The one warning is the general sentence about what is not reconstructed; a font missing from
    // the given faces adds the second one.
    EXPECT_EQ(board.directions[0].importWarnings->size(), 1u);
    EXPECT_EQ(
        Bridge::board(documentWith(textLayer()).dump(), {{"Other"}}).directions[0].importWarnings->size(),
        2u);
}

// Warnings come from the document, the canvas, its layers and the font check, and end up in one
// list on the direction.
TEST(AdobeReturnImport, WarningsAreCollectedOnceAndSorted) {
    Json first = textLayer("Title");
    first["fontName"] = "Missing";
    first["warnings"] = {"Review effects.", "Check the layer."};
    Json second = shapeLayer();
    // "A" followed by a combining ring is the same text as the single character used in the
    // document's own warning, so the two must count as one.
    second["warnings"] = {"Check the layer.", "A\u030A note."};
    Json document = documentOf(Json::array({canvasOf(Json::array({first, second}))}));
    document["warnings"] = {"Review effects.", "\u00C5 note."};
    document["canvases"][0]["warnings"] = {"Canvas note."};
    // The set is empty but present, so the font check runs and finds nothing installed.
    const auto warnings = *imported(document, std::set<std::string>{}).directions[0].importWarnings;
    const std::vector<std::string> expected = {
        "Canvas note.",
        "Check the layer.",
        "Font \u201CMissing\u201D is unavailable in Glyphmere; verify the fallback for Title.",
        "Imported from Illustrator. Adobe effects, clipping paths, rotations, columns, linked frames, and "
        "mixed "
        "inline styles are not reconstructed.",
        "Review effects.",
        "\u00C5 note.",  // and its decomposed twin collapsed into it
    };
    EXPECT_EQ(warnings, expected);
}

TEST(AdobeReturnImport, LayerCountsPerCanvasAndInAll) {
    const AdobeReturnDocument one = Bridge::decode(documentWith(shapeLayer()).dump());
    // Builds large canvases from one decoded record, which avoids writing and parsing megabytes of
    // JSON for them.
    auto canvasOfLayers = [&](std::size_t count) {
        AdobeReturnCanvas canvas = one.canvases[0];
        canvas.layers.assign(count, canvas.layers[0]);
        return canvas;
    };
    AdobeReturnDocument document = one;
    document.canvases = {canvasOfLayers(5'000)};
    EXPECT_EQ(Bridge::board(document, std::nullopt).directions[0].importedLayout->layers.size(), 5'000u);
    document.canvases = {canvasOfLayers(5'001)};
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::invalidCanvas);

    // Ten canvases of 5,000 layers are 50,000 in all; an eleventh fails after its layers.
    document.canvases.assign(10, canvasOfLayers(5'000));
    EXPECT_EQ(Bridge::board(document, std::nullopt).directions.size(), 10u);
    document.canvases.push_back(canvasOfLayers(5'000));
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::tooMuchContent);
    // With a bad last layer the eleventh canvas reports that layer and not the total, so the total
    // is compared after the canvas's layers have been checked.
    document.canvases.back().layers.back().kind = "Text";
    EXPECT_EQ(failure([&] { (void)Bridge::board(document, std::nullopt); }), Kind::invalidLayer);

    // Text bytes run over all canvases too.
    AdobeReturnDocument texts = Bridge::decode(documentWith(textLayer()).dump());
    // 25 layers of 200,000 bytes make 5,000,000, the most allowed, while each layer is at its own
    // limit.
    texts.canvases[0].layers[0].text = std::string(200'000, 'a');
    texts.canvases[0].layers.assign(25, texts.canvases[0].layers[0]);
    EXPECT_EQ(Bridge::board(texts, std::nullopt).directions.size(), 1u);
    texts.canvases.push_back(texts.canvases[0]);
    // Cuts the second canvas to one layer with one byte of text, which brings the total to
    // 5,000,001.
    texts.canvases[1].layers.resize(1);
    texts.canvases[1].layers[0].text = "a";
    EXPECT_EQ(failure([&] { (void)Bridge::board(texts, std::nullopt); }), Kind::tooMuchContent);
}

TEST(AdobeReturnImport, RecordsEncodeWithTheirKeys) {
    Json layer = textLayer();
    layer["axes"] = {{"wght", 650}};
    layer["features"] = {{"liga", 1}};
    layer["warnings"] = {"One."};
    Json document = documentWith(layer);
    document["warnings"] = {"Two."};
    const AdobeReturnDocument decoded = Bridge::decode(document.dump());
    const Json encoded = decoded;
    // Equality with the source shows that absent values are left out and not written as null.
    // Whole numbers that were read as doubles still match, because the JSON library compares
    // numbers by value.
    EXPECT_EQ(encoded, document);
    EXPECT_EQ(Bridge::decode(encoded.dump()), decoded);
}

TEST(AdobeReturnImport, ScopesAndScriptNames) {
    EXPECT_EQ(fromRawName<AdobeReturnScope>("prompt"), AdobeReturnScope::prompt);
    EXPECT_EQ(fromRawName<AdobeReturnScope>("selection"), AdobeReturnScope::selection);
    EXPECT_EQ(fromRawName<AdobeReturnScope>("document"), AdobeReturnScope::document);
    // Raw names match by exact case, so a capital letter gives no scope.
    EXPECT_FALSE(fromRawName<AdobeReturnScope>("Document"));
    EXPECT_EQ(Bridge::suggestedScriptFilename(AdobeTypeSystemTarget::illustrator),
              "Glyphmere-Return-from-Illustrator.jsx");
    EXPECT_EQ(Bridge::suggestedScriptFilename(AdobeTypeSystemTarget::indesign),
              "Glyphmere-Return-from-InDesign.jsx");
}

}  // namespace adobe_return_tests
