// The Figma plug-in (data/FigmaImport) run in JavaScriptCore against a small fake of the
// Figma plug-in API (figma-fake.js). A program of its own: JavaScriptCore's engine is kept
// out of the main test binary.
#include <gtest/gtest.h>

#include <jsc/jsc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "spaces/export/ExportFixtures.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"
#include "support/TestFiles.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace figma_plugin_tests {

// Runs the plug-in's own script in a JavaScriptCore context and checks both directions: a document
// sent in becomes frames on a fake page, and selected frames come back as a document. The driving
// tests make a Plugin, hand it messages with send and read the results as JSON through value and
// page. State lives in the context's globals, so fake.messages keeps old replies until a test
// empties it, and imported frames stay on the page between sends. Expected values come from
// FigmaLayoutExporter's payload on the way in and from boards read by FigmaLayoutImporter on the
// way out.
const std::filesystem::path pluginFolder = GLYPHMERE_FIGMA_PLUGIN;
const std::filesystem::path fakeFile = GLYPHMERE_FIGMA_FAKE;

// One JavaScriptCore context holding the fake API and the plug-in.
class Plugin {
public:
    // The order matters: setFonts needs the fake, and code.js goes last so that its top-level code
    // finds the API, the font list and __html__ in place. JSON text is also a valid JavaScript
    // expression, so the dumped list can stand as the argument.
    explicit Plugin(const Json& fonts) : context_(jsc_context_new()) {
        run(readText(fakeFile), "figma-fake.js");
        run("fake.setFonts(" + fonts.dump() + ");", "fonts");
        JSCValue* html = jsc_value_new_string(context_, "<html></html>");
        jsc_context_set_value(context_, "__html__", html);
        g_object_unref(html);
        run(readText(pluginFolder / "code.js"), "code.js");
    }
    ~Plugin() { g_object_unref(context_); }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Hands a message to the plug-in; promises the fake resolves settle before evaluation ends.
    void send(const Json& message) {
        run("fake.send(" + message.dump() + ");", "message");
        ASSERT_EQ(value("fake.done"), true);
        ASSERT_EQ(value("fake.failure"), nullptr);
    }

    // The expression must have a JSON form. For undefined, such as fake.messages[0] on an empty
    // list, JSON.stringify gives no string, run returns an empty text and parse throws; a check
    // for absence therefore goes through typeof.
    Json value(const std::string& expression) {
        return Json::parse(run("JSON.stringify(" + expression + ")", "value"));
    }
    // Decoded twice: fake.page() itself returns JSON text, which value delivers as one string.
    Json page() { return Json::parse(value("fake.page()").get<std::string>()); }

    std::string run(const std::string& code, const char* name) {
        JSCValue* result = jsc_context_evaluate_with_source_uri(context_, code.c_str(), -1, name, 1);
        // A script error is recorded as a test failure without stopping the test. It has to be
        // cleared, or the next run would find the same exception and report it again.
        if (JSCException* exception = jsc_context_get_exception(context_)) {
            char* report = jsc_exception_report(exception);
            ADD_FAILURE() << report;
            g_free(report);
            jsc_context_clear_exception(context_);
        }
        std::string text;
        if (result && jsc_value_is_string(result)) {
            char* chars = jsc_value_to_string(result);
            text = chars;
            g_free(chars);
        }
        if (result) g_object_unref(result);
        return text;
    }

private:
    JSCContext* context_;
};

const std::vector<FigmaLayoutImporter::Face> faces = {
    {"DejaVuSerif-Bold", "Bold", "DejaVu Serif"},
    {"DejaVuSans", "Book", "DejaVu Sans"},
};

// Sets many style and layer fields away from plain values, so that one changed on the way shows up
// as a difference. The heading has a fixed line height of 40, while the body has a leading of 1.6.
TypeBoard sampleBoard() {
    TypeStyle heading = styleIn("DejaVuSerif-Bold", 32, "Heading/with a slash");
    heading.axes = {{2003265652, 700}};
    heading.features = {{"kern", 0}, {"smcp", 1}};
    heading.alignment = TextAlignmentOption::center;
    heading.lineHeight = 40;
    heading.tracking = 0.5;
    heading.paragraphSpacing = 4;
    heading.wordSpacing = 1.5;
    heading.indent = 8;
    // Both decorations are on, so the import has to choose one; the first test expects UNDERLINE.
    heading.underline = true;
    heading.strikethrough = true;
    TypeStyle body = styleIn("DejaVuSans", 15, "Body text that runs on for a line or two.");
    body.leading = 1.6;
    ImportedLayer panel = layer("s", "Panel", 5, 6, 70, 80);
    panel.color = "336699";
    panel.opacity = 0.75;
    panel.radius = 12;
    panel.strokeColor = "FF0000";
    panel.strokeOpacity = 0.5;
    panel.strokeWidth = 3;
    ImportedLayer clear = layer("c", "Clear", 100, 6, 40, 40);
    clear.opacity = 0;
    TypeDirection second = importedCanvas({textLayer("b", "Body", body)});
    second.name = "Second";
    second.paper = "F4EEDD";
    return boardOf("Plug-in board", {importedCanvas({panel, textLayer("t", "Title", heading), clear}), second,
                                     customCanvas("Custom", {TypeRole::display, TypeRole::body})});
}

// The fonts a document names, as the fake lists them, plus Inter Regular.
Json fontsOf(const Json& document) {
    // The set drops repeats, as several texts can share a face. Inter Regular is always listed
    // because the plug-in falls back to it for a missing font.
    std::set<std::pair<std::string, std::string>> names = {{"Inter", "Regular"}};
    for (const Json& frame : document["frames"]) {
        for (const Json& element : frame["elements"]) {
            if (element["kind"] == "text")
                names.emplace(element["fontFamily"].get<std::string>(),
                              element["fontStyle"].get<std::string>());
        }
    }
    Json fonts = Json::array();
    for (const auto& [family, style] : names) fonts.push_back({{"family", family}, {"style", style}});
    return fonts;
}

// Figma keeps alpha beside the colour, as the paint's opacity. A colour with an a of 0.5 gives
// opacity 0.5, and one without an a gives 1.
Json paintOf(const Json& color) {
    return {{"type", "SOLID"},
            {"color", {{"r", color["r"]}, {"g", color["g"]}, {"b", color["b"]}}},
            {"opacity", color.value("a", 1.0)}};
}

TEST(FigmaPlugin, ImportsEveryFrameWithItsTextsAndRectangles) {
    const Json document = FigmaLayoutExporter::payload(sampleBoard());
    Plugin plugin(fontsOf(document));
    plugin.send({{"type", "import"}, {"text", FigmaLayoutExporter::documentText(sampleBoard())}});
    EXPECT_EQ(plugin.value("fake.messages"),
              Json::array(
                  {{{"type", "imported"}, {"frames", 3}, {"missingFonts", Json::array()}, {"skipped", 0}}}));

    const Json page = plugin.page();
    ASSERT_EQ(page["children"].size(), 3u);
    EXPECT_EQ(page["selection"], Json::array({0, 1, 2}));
    std::size_t texts = 0, rectangles = 0;
    for (std::size_t f = 0; f < 3; ++f) {
        const Json& frame = page["children"][f];
        const Json& source = document["frames"][f];
        EXPECT_EQ(frame["type"], "FRAME");
        EXPECT_EQ(frame["name"], source["name"]);
        EXPECT_EQ(frame["width"], source["width"]);
        EXPECT_EQ(frame["height"], source["height"]);
        // Without its alpha the paper is expected as a paint of opacity 1, whatever the document
        // says.
        Json paper = source["paper"];
        paper.erase("a");
        EXPECT_EQ(frame["fills"], Json::array({paintOf(paper)}));
        // Stops here on a mismatch, since the loop uses the page's index i in the source list as
        // well, and a const Json must not be indexed past its end.
        ASSERT_EQ(frame["children"].size(), source["elements"].size()) << f;
        for (std::size_t i = 0; i < frame["children"].size(); ++i) {
            const Json& node = frame["children"][i];
            const Json& element = source["elements"][i];
            SCOPED_TRACE(element.dump());
            EXPECT_EQ(node["name"], element["section"]);
            EXPECT_EQ(node["x"], element["x"]);
            EXPECT_EQ(node["y"], element["y"]);
            // Figma nodes cannot be smaller than 0.01, so an element of width 0 is expected at
            // 0.01.
            EXPECT_EQ(node["width"], std::max(0.01, element["width"].get<double>()));
            EXPECT_EQ(node["height"], std::max(0.01, element["height"].get<double>()));
            EXPECT_EQ(node["fills"], Json::array({paintOf(element["color"])}));
            if (element["kind"] == "text") {
                ++texts;
                EXPECT_EQ(node["type"], "TEXT");
                EXPECT_EQ(node["characters"], element["text"]);
                EXPECT_EQ(node["fontName"],
                          (Json{{"family", element["fontFamily"]}, {"style", element["fontStyle"]}}));
                EXPECT_EQ(node["fontSize"], element["fontSize"]);
                EXPECT_EQ(node["lineHeight"], (Json{{"value", element["lineHeight"]}, {"unit", "PIXELS"}}));
                EXPECT_EQ(node["letterSpacing"],
                          (Json{{"value", element["letterSpacing"]}, {"unit", "PIXELS"}}));
                EXPECT_EQ(node["paragraphSpacing"], element["paragraphSpacing"]);
                EXPECT_EQ(node["paragraphIndent"], element["paragraphIndent"]);
                EXPECT_EQ(node["textAlignHorizontal"], element["alignment"]);
                EXPECT_EQ(node["textDecoration"], element["underline"] == true       ? "UNDERLINE"
                                                  : element["strikethrough"] == true ? "STRIKETHROUGH"
                                                                                     : "NONE");
            } else {
                ++rectangles;
                EXPECT_EQ(node["type"], "RECTANGLE");
                EXPECT_EQ(node["cornerRadius"], element["radius"]);
                if (element.contains("stroke")) {
                    EXPECT_EQ(node["strokes"], Json::array({paintOf(element["stroke"])}));
                    EXPECT_EQ(node["strokeWeight"], element["strokeWidth"]);
                } else {
                    EXPECT_EQ(node["strokes"], Json::array());
                }
            }
        }
    }
    // Page and document are compared with each other, so elements the exporter dropped would go
    // unseen. These lower bounds and the two fixed values from the sample, stroke width 3 and the
    // underline, catch that.
    EXPECT_GE(texts, 4u);
    EXPECT_GE(rectangles, 2u);
    EXPECT_EQ(page["children"][0]["children"][0]["strokeWeight"], 3);
    EXPECT_EQ(page["children"][0]["children"][1]["textDecoration"], "UNDERLINE");
}

TEST(FigmaPlugin, ReplacesMissingFontsAndRefusesOtherDocuments) {
    // With only Inter Regular on offer, the heading's face is missing: its text must still be
    // imported, in Inter, and the lost font is named by family and style in the reply and the
    // notification.
    Plugin plugin(Json::array({{{"family", "Inter"}, {"style", "Regular"}}}));
    plugin.send({{"type", "import"}, {"text", FigmaLayoutExporter::documentText(sampleBoard())}});
    const Json page = plugin.page();
    ASSERT_EQ(page["children"].size(), 3u);
    EXPECT_EQ(page["children"][0]["children"][1]["fontName"],
              (Json{{"family", "Inter"}, {"style", "Regular"}}));
    const Json message = plugin.value("fake.messages[0]");
    EXPECT_EQ(message["type"], "imported");
    EXPECT_NE(std::find(message["missingFonts"].begin(), message["missingFonts"].end(), "DejaVu Serif Bold"),
              message["missingFonts"].end());
    EXPECT_NE(plugin.value("fake.notifications[0]").get<std::string>().find("DejaVu Serif Bold"),
              std::string::npos);

    // A statement that would set fake.hacked if the text were evaluated, an object with another
    // format and nothing else, and one whose list of frames is empty.
    for (const std::string& text :
         {std::string("fake.hacked = 1"), std::string("{\"format\":\"other\"}"),
          std::string("{\"format\":\"quillnest-figma\",\"version\":1,\"frames\":[]}")}) {
        // Emptied so that index 0 is the reply to this send. The page is left alone: its count of
        // 3 shows that a refused text adds nothing.
        plugin.run("fake.messages = [];", "reset");
        plugin.send({{"type", "import"}, {"text", text}});
        EXPECT_EQ(plugin.value("fake.messages[0].type"), "error") << text;
        EXPECT_EQ(plugin.page()["children"].size(), 3u) << text;
    }
    EXPECT_EQ(plugin.value("typeof fake.hacked"), "undefined");
}

// A board as the importer reads it, with the random identifiers cleared.
TypeBoard comparable(TypeBoard board) {
    // Works on its own copy. Every canvas must have an importedLayout, as it is dereferenced
    // unasked, so pass only boards that came from the importer.
    board.id.clear();
    board.selectedDirection.reset();
    for (TypeDirection& canvas : board.directions) {
        canvas.id.clear();
        for (ImportedLayer& layer : canvas.importedLayout->layers) layer.id.clear();
    }
    return board;
}

TEST(FigmaPlugin, ExportsTheSelectedFramesBackIntoTheSameBoard) {
    const std::string text = FigmaLayoutExporter::documentText(sampleBoard());
    // The comparison starts from the document as the importer reads it, not from sampleBoard(), so
    // both sides went through the same reading and a difference comes from the trip through the
    // plug-in.
    const TypeBoard original = FigmaLayoutImporter::board(text, faces);
    Plugin plugin(fontsOf(Json::parse(text)));
    plugin.send({{"type", "import"}, {"text", text}});
    plugin.run("fake.messages = [];", "reset");
    plugin.send({{"type", "export"}});
    const Json message = plugin.value("fake.messages[0]");
    ASSERT_EQ(message["type"], "exported");
    EXPECT_EQ(message["name"], "layout.glyphmere.json");
    const TypeBoard back = FigmaLayoutImporter::board(message["text"].get<std::string>(), faces);
    EXPECT_EQ(comparable(back), comparable(original));

    // Only the selection goes, and a page without one is refused.
    plugin.run("fake.messages = []; figma.currentPage.selection = [figma.currentPage.children[1]];",
               "select");
    plugin.send({{"type", "export"}});
    const TypeBoard one =
        FigmaLayoutImporter::board(plugin.value("fake.messages[0].text").get<std::string>(), faces);
    ASSERT_EQ(one.directions.size(), 1u);
    EXPECT_EQ(comparable(one).directions[0], comparable(original).directions[1]);
    plugin.run("fake.messages = []; figma.currentPage.selection = [];", "deselect");
    plugin.send({{"type", "export"}});
    EXPECT_EQ(plugin.value("fake.messages[0]"),
              (Json{{"type", "error"}, {"message", "Select the frames to export first."}}));
}

TEST(FigmaPlugin, ShipsAManifestAndUsesNoNetworkOrEvaluation) {
    const Json manifest = Json::parse(readText(pluginFolder / "manifest.json"));
    EXPECT_EQ(manifest["main"], "code.js");
    EXPECT_EQ(manifest["ui"], "ui.html");
    EXPECT_EQ(manifest["networkAccess"]["allowedDomains"], Json::array({"none"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(pluginFolder / "README.md"));
    for (const char* file : {"code.js", "ui.html"}) {
        const std::string source = readText(pluginFolder / file);
        // An empty text would contain none of the banned words and pass without proving anything.
        ASSERT_FALSE(source.empty()) << file;
        // A plain, case-sensitive search: a banned word in a comment or string fails too, and so
        // does a longer name ending in Function before a bracket, while function( passes.
        for (const char* banned : {"eval(", "Function(", "fetch(", "XMLHttpRequest", "WebSocket", "innerHTML",
                                   "importScripts", "setTimeout(\"", "src=\"http"}) {
            EXPECT_EQ(source.find(banned), std::string::npos) << file << " uses " << banned;
        }
    }
}

}  // namespace figma_plugin_tests
