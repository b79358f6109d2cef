// The return bridge scripts run in JavaScriptCore: the self-check, the check fed broken
// scripts, and round trips through a fake of the Illustrator and InDesign objects, whose
// written return file is decoded and imported. A program of its own, so that the engine
// stays out of the main test binary.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <jsc/jsc.h>
#include <nlohmann/json.hpp>

#include "platform/Error.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

using namespace glyphmere;
namespace Bridge = glyphmere::AdobeTypeSystemReturnBridge;

namespace {

// One JavaScript context.
class Context {
public:
    Context() : context_(jsc_context_new(), [](JSCContext* made) { g_object_unref(made); }) {}

    // Evaluates code; the exception's message when it raised one, else empty.
    std::string evaluate(const std::string& code) {
        jsc_context_clear_exception(context_.get());
        if (JSCValue* result =
                jsc_context_evaluate(context_.get(), code.c_str(), static_cast<gssize>(code.size())))
            g_object_unref(result);
        JSCException* exception = jsc_context_get_exception(context_.get());
        if (!exception) return {};
        const char* message = jsc_exception_get_message(exception);
        return std::string("exception: ") + (message ? message : "?");
    }

    // The expression's value as text, or nothing when it is null or undefined.
    std::optional<std::string> text(const std::string& expression) {
        jsc_context_clear_exception(context_.get());
        JSCValue* result =
            jsc_context_evaluate(context_.get(), expression.c_str(), static_cast<gssize>(expression.size()));
        std::optional<std::string> answer;
        if (result && !jsc_context_get_exception(context_.get()) && !jsc_value_is_null(result) &&
            !jsc_value_is_undefined(result)) {
            char* value = jsc_value_to_string(result);
            answer = value;
            g_free(value);
        }
        if (result) g_object_unref(result);
        return answer;
    }

    std::int32_t integer(const std::string& expression) {
        const std::optional<std::string> value = text(expression);
        return value ? std::stoi(*value) : -1;
    }

    std::vector<std::string> strings(const std::string& expression) {
        const std::optional<std::string> value = text("JSON.stringify(" + expression + ")");
        return value ? Json::parse(*value).get<std::vector<std::string>>() : std::vector<std::string>{};
    }

private:
    std::shared_ptr<JSCContext> context_;
};

std::optional<Bridge::ScriptRun> checkRun() {
    auto context = std::make_shared<Context>();
    Bridge::ScriptRun run;
    run.evaluate = [context](const std::string& code) { return context->evaluate(code).empty(); };
    run.integer = [context](const std::string& expression) -> std::optional<std::int32_t> {
        const std::optional<std::string> value = context->text(expression);
        if (!value) return std::nullopt;
        return std::stoi(*value);
    };
    return run;
}

std::string checkFailure(const std::function<std::string(AdobeTypeSystemTarget, AdobeReturnScope)>& scripts,
                         const std::function<std::optional<Bridge::ScriptRun>()>& contexts = checkRun) {
    try {
        Bridge::checkBridge(scripts, contexts);
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string fake() {
    std::ifstream file(GLYPHMERE_ADOBE_HOST_FAKE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fake document set up by the scenario, the script run on it; the context afterwards.
std::unique_ptr<Context> run(AdobeTypeSystemTarget target, AdobeReturnScope scope,
                             const std::string& scenario, const std::string& before = {}) {
    auto context = std::make_unique<Context>();
    EXPECT_EQ(context->evaluate(fake()), "");
    EXPECT_EQ(context->evaluate(scenario), "");
    EXPECT_EQ(context->evaluate(before), "");
    EXPECT_EQ(context->evaluate(Bridge::evaluableScript(Bridge::script(target, scope))), "");
    return context;
}

const std::vector<Bridge::Face> faces = {{"Inter-Regular"}, {"Inter-Bold"}};

// The written return file imported.
TypeBoard returned(Context& context) {
    const std::optional<std::string> written = context.text("writtenText()");
    if (!written) {
        ADD_FAILURE() << "nothing was written; alerts: " << context.text("alerts.join(' / ')").value_or("");
        return {};
    }
    return Bridge::board(*written, faces);
}

std::vector<std::string> canvasNames(const TypeBoard& board) {
    std::vector<std::string> names;
    for (const TypeDirection& canvas : board.directions) names.push_back(canvas.name);
    return names;
}

std::vector<std::string> layerNames(const TypeDirection& canvas) {
    std::vector<std::string> names;
    for (const ImportedLayer& layer : canvas.importedLayout->layers) names.push_back(layer.name);
    return names;
}

bool hasWarning(const TypeDirection& canvas, const std::string& warning) {
    const auto& warnings = *canvas.importWarnings;
    return std::find(warnings.begin(), warnings.end(), warning) != warnings.end();
}

const char* const illustratorScenario = R"JS(
var layer = aiLayer("Layer 1");
var meta = aiLayer("Glyphmere Export Metadata");
var card = aiPath("Card", [720, -20, 920, -120], { fillColor: rgbColor(255, 0, 0), stroked: true,
                  strokeColor: grayColor(100), strokeWidth: 2, opacity: 50 });
var holeA = aiPath("", [720, -200, 820, -300], { fillColor: cmykColor(0, 100, 100, 0) });
var holeB = aiPath("Hole B", [830, -200, 930, -300], { fillColor: cmykColor(0, 100, 100, 0) });
var cards = aiGroup("Cards", [card, aiCompound("Holes", [holeA, holeB])]);
var title = aiText("Title", [50, -40, 350, -100], "Line one\r\nSay \"hi\" \\ \u2028\u0001\rLine\tthree",
                   { size: 36, tracking: 50, leading: 40, textFont: { name: "Inter-Regular", family: "Inter", style: "Regular" },
                     fillColor: rgbColor(26, 51, 77), underline: true },
                   { justification: Justification.CENTER, spaceAfter: 6, firstLineIndent: 12 }, { opacity: 80 });
var mixed = aiText("", [50, -150, 250, -180], "Mixed", {}, { justification: Justification.FULLJUSTIFYLASTLINERIGHT }, {});
Object.defineProperty(mixed.textRange.characterAttributes, "textFont", { get: function () { throw new Error("mixed"); } });
var background = aiPath("Canvas background", [0, 0, 600, -400], { fillColor: rgbColor(255, 250, 240) });
var rule = aiPath("Rule", [50, -300, 550, -310], { closed: false, filled: false, stroked: true,
                  strokeColor: grayColor(0), strokeWidth: 1 });
var placed = { typename: "PlacedItem", name: "Photo", geometricBounds: [0, 0, 10, -10] };
var manifest = aiText("Glyphmere Manifest v1", [4, -4, 504, -504], "{}", { size: 9 }, {}, {});
illustratorDocument("Poster.final.ai", [
    { name: "Cover", artboardRect: [0, 0, 600, -400] },
    { name: "", artboardRect: [700, 0, 1300, -800] },
    { name: "Empty", artboardRect: [1400, 0, 1600, -200] }
], [
    { item: background, layer: layer }, { item: title, layer: layer }, { item: mixed, layer: layer },
    { item: rule, layer: layer }, { item: cards, layer: layer }, { item: placed, layer: layer },
    { item: manifest, layer: meta }
], [cards]);
)JS";

const char* const indesignScenario = R"JS(
var page1 = idPage("Hero canvas", [0, 0, 792, 612]);
var page2 = idPage("", [0, 700, 400, 1000]);
var page3 = idPage("", [0, 1100, 100, 1200]);
idItem("Rectangle", "Canvas background", page1, "1. Hero canvas", [0, 0, 792, 612],
       { fillColor: swatch("Glyphmere RGB 255 255 240", ColorSpace.RGB, [255, 255, 240]) });
var heading = idText("Heading", page1, "1. Hero canvas", [72, 36, 144, 576], "Heading\rSecond",
       { pointSize: 48, tracking: 20, leading: Leading.AUTO,
         appliedFont: { postScriptName: "Inter-Bold", fontFamily: "Inter", fontStyleName: "Bold" },
         fillColor: swatch("Black", ColorSpace.CMYK, [0, 0, 0, 100]), justification: Justification.CENTER_ALIGN,
         spaceAfter: 4, firstLineIndent: 0, underline: false, strikeThru: true },
       { transparencySettings: transparency(50) });
var box = idItem("Rectangle", "Box", page1, "1. Hero canvas", [200, 100, 300, 400],
       { fillColor: swatch("Glyphmere RGB 26 51 77", ColorSpace.RGB, [26, 51, 77]), fillTransparencySettings: transparency(50),
         transparencySettings: transparency(80), strokeWeight: 2, strokeColor: noneSwatch });
var dot = idItem("Oval", "Dot", page2, "2. Page", [10, 710, 60, 760],
       { fillColor: swatch("Lab", ColorSpace.LAB, [50, 0, 0]), strokeWeight: 1.5,
         strokeColor: swatch("Red", ColorSpace.RGB, [255, 0, 0]), strokeTransparencySettings: transparency(50) });
var group = idItem("Group", "Group 1", page2, "2. Page", [0, 700, 10, 710], {});
idText("Glyphmere Manifest v1", page1, "Glyphmere Export Metadata", [4, 4, 504, 504], "{}", { pointSize: 9 }, {});
var loose = idItem("Rectangle", "Loose", null, "1. Hero canvas", [-100, -100, -50, -50], {});
indesignDocument("Catalogue.indd", [page1, page2, page3], MeasurementUnits.MILLIMETERS, [box, dot, loose, group]);
)JS";

const std::string bridgeSentence =
    "Adobe effects, clipping paths, rotations, columns, linked frames, and mixed inline styles are not "
    "reconstructed.";

TEST(AdobeReturnBridgeScripts, TheSelfTestPasses) {
    EXPECT_NO_THROW(Bridge::selfTest());
}

TEST(AdobeReturnBridgeScripts, TheCheckCatchesBrokenScripts) {
    auto real = [](AdobeTypeSystemTarget target, AdobeReturnScope scope) {
        return Bridge::script(target, scope);
    };
    EXPECT_EQ(checkFailure(real), "");
    struct Broken {
        std::function<std::string(AdobeTypeSystemTarget, AdobeReturnScope)> scripts;
        const char* failure;
    };
    int calls = 0;
    const std::vector<Broken> broken = {
        {[&](auto t, auto s) {
             return replaced(real(t, s), "result.b = color.gray / 100;",
                             "result.b = color.gray / 100;\n        result.b = 1 - color.gray / 100;");
         },
         "contains result.b = 1 - color.gray / 100"},
        {[&](auto t, auto s) {
             return replaced(real(t, s), "item.parentPage.id !== page.id", "item.parentPage !== page");
         },
         "InDesign script lacks item.parentPage.id !== page.id"},
        {[&](auto t, auto s) {
             return replaced(real(t, s), "function quote(value) {", "function quote(value) {{");
         },
         "Illustrator script raised an error without a document"},
        {[&](auto t, auto s) {
             return replaced(real(t, s), "alert(\"Glyphmere: Open a ", "(\"Glyphmere: Open a ");
         },
         "did not show exactly one alert"},
        {[&](auto t, auto s) { return real(t, s) + "// " + std::to_string(++calls) + "\n"; },
         "differs between runs"},
        {[&](auto t, auto s) {
             return replaced(real(t, s), "\"quillnest-adobe-return\"", "\"quillnest-return\"");
         },
         "lacks quillnest-adobe-return"},
    };
    for (const Broken& b : broken) {
        const std::string failure = checkFailure(b.scripts);
        EXPECT_NE(failure.find(b.failure), std::string::npos) << failure;
        EXPECT_EQ(failure.rfind("The Adobe return bridge self-check failed: ", 0), 0u) << failure;
    }
    EXPECT_NE(
        checkFailure(real, [] { return std::optional<Bridge::ScriptRun>(); }).find("no JavaScript context"),
        std::string::npos);
}

TEST(AdobeReturnBridgeScripts, TheTextIsFixedPerTargetAndScope) {
    for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets) {
        for (AdobeReturnScope scope : allAdobeReturnScopes) {
            const std::string text = Bridge::script(target, scope);
            EXPECT_EQ(text, Bridge::script(target, scope));
            EXPECT_EQ(
                text.rfind(
                    std::string("#target ") + rawName(target) + "\n// Glyphmere Adobe return bridge v1.", 0),
                0u);
            EXPECT_NE(text.find(std::string("var requestedScope = \"") + rawName(scope) + "\";"),
                      std::string::npos);
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80 && c != '\r';
            }));
        }
        EXPECT_EQ(Bridge::data(target), Bridge::script(target, AdobeReturnScope::prompt));
    }
    const std::string illustrator =
        Bridge::script(AdobeTypeSystemTarget::illustrator, AdobeReturnScope::document);
    const std::string indesign = Bridge::script(AdobeTypeSystemTarget::indesign, AdobeReturnScope::document);
    EXPECT_EQ(illustrator.find("componentOpacityValue"), std::string::npos);
    EXPECT_EQ(indesign.find("pageItem.parent.typename"), std::string::npos);
    EXPECT_NE(indesign.find("MeasurementUnits.POINTS"), std::string::npos);
}

TEST(AdobeReturnBridgeScripts, WithoutADocumentOneAlertAndNoFile) {
    for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets) {
        auto context = run(target, AdobeReturnScope::prompt, "var app = { documents: [] };");
        EXPECT_EQ(context->strings("alerts"),
                  std::vector<std::string>{std::string("Glyphmere: Open a ") + displayName(target) +
                                           " document first."});
        EXPECT_EQ(context->integer("openedFiles.length + dialogs.length"), 0);
    }
}

TEST(AdobeReturnBridgeScripts, IllustratorDocumentRoundTrip) {
    auto context = run(AdobeTypeSystemTarget::illustrator, AdobeReturnScope::document, illustratorScenario,
                       "saveAnswer = '/out/types';");
    EXPECT_EQ(context->text("dialogs[0].proposed"), "/Users/test/Desktop/Glyphmere-Poster.final.json");
    EXPECT_EQ(context->text("dialogs[0].prompt + ' ' + dialogs[0].filter"),
              "Save Glyphmere Adobe return JSON *.json");
    EXPECT_EQ(
        context->text(
            "openedFiles[0].fsName + ' ' + openedFiles[0].encoding + ' ' + openedFiles[0].lineFeed + ' ' + "
            "openedFiles[0].closed"),
        "/out/types.json UTF-8 Unix true");
    EXPECT_EQ(context->strings("alerts"),
              std::vector<std::string>{
                  "Glyphmere return JSON saved.\n\n/out/types.json\n\nFonts are referenced by name; "
                  "no font files were copied."});
    EXPECT_EQ(context->integer("confirms.length"), 0);
    EXPECT_EQ(context->text("writtenText().substring(0, 26)"), "{\"canvases\":[{\"height\":400");

    const TypeBoard board = returned(*context);
    EXPECT_EQ(board.name, "Poster.final");
    ASSERT_EQ(canvasNames(board), (std::vector<std::string>{"Cover", "Artboard 2", "Empty"}));
    const TypeDirection& cover = board.directions[0];
    EXPECT_EQ(cover.importedSource, ImportedLayoutSource::illustrator);
    EXPECT_EQ(cover.width, 600);
    EXPECT_EQ(cover.importedLayout->height, 400);
    EXPECT_EQ(cover.paper, "FFFAF0");
    // Grouped items come once, through their group; the metadata layer and unsupported items
    // are left out.
    EXPECT_EQ(layerNames(cover), (std::vector<std::string>{"Title", "Text", "Rule"}));
    EXPECT_EQ(layerNames(board.directions[1]), (std::vector<std::string>{"Card", "Shape", "Hole B"}));
    EXPECT_TRUE(board.directions[2].importedLayout->layers.empty());

    const ImportedLayer& title = cover.importedLayout->layers[0];
    EXPECT_EQ(std::vector<double>({title.x, title.y, title.width, title.height}),
              std::vector<double>({50, 40, 300, 60}));
    EXPECT_EQ(title.color, "1A334D");
    EXPECT_DOUBLE_EQ(title.opacity, 0.8);
    const TypeStyle& style = *title.style;
    EXPECT_EQ(style.text, "Line one\nSay \"hi\" \\ \u2028\x01\nLine\tthree");
    EXPECT_EQ(style.fontName, "Inter-Regular");
    EXPECT_EQ(style.size, 36);
    EXPECT_EQ(style.lineHeight, 40.0);
    EXPECT_DOUBLE_EQ(style.tracking, 1.8);
    EXPECT_EQ(style.alignment, TextAlignmentOption::center);
    EXPECT_EQ(style.paragraphSpacing, 6.0);
    EXPECT_EQ(style.indent, 12.0);
    EXPECT_EQ(style.underline, true);
    EXPECT_EQ(style.strikethrough, false);
    EXPECT_EQ(style.kerning, true);

    const TypeStyle& mixed = *cover.importedLayout->layers[1].style;
    EXPECT_EQ(mixed.fontName, "Helvetica");
    EXPECT_EQ(mixed.size, 12);
    EXPECT_DOUBLE_EQ(*mixed.lineHeight, 14.4);
    EXPECT_EQ(mixed.alignment, TextAlignmentOption::justified);
    const ImportedLayer& rule = cover.importedLayout->layers[2];
    EXPECT_EQ(rule.opacity, 0);
    EXPECT_EQ(rule.strokeColor, "000000");

    const ImportedLayer& card = board.directions[1].importedLayout->layers[0];
    EXPECT_EQ(card.color, "FF0000");
    EXPECT_EQ(card.opacity, 0.5);
    EXPECT_EQ(card.strokeColor, "FFFFFF");  // gray 100 is not inverted
    EXPECT_EQ(card.strokeOpacity, 0.5);
    EXPECT_EQ(card.strokeWidth, 2.0);
    EXPECT_EQ(board.directions[1].importedLayout->layers[1].color, "FF0000");

    for (const std::string& warning :
         {bridgeSentence, std::string("Unsupported Illustrator item \u201CPlacedItem\u201D was skipped."),
          std::string("A mixed or unavailable Illustrator font was replaced with metadata fallback."),
          std::string("CMYK colors were converted approximately to RGB."),
          std::string("Imported from Illustrator. ") + bridgeSentence}) {
        EXPECT_TRUE(hasWarning(board.directions[2], warning)) << warning;
    }
    EXPECT_TRUE(hasWarning(cover, "An open path was imported as its rectangular bounds."));
    EXPECT_TRUE(hasWarning(
        cover, "Font \u201CHelvetica\u201D is unavailable in Glyphmere; verify the fallback for Text."));
    EXPECT_FALSE(hasWarning(board.directions[1], "An open path was imported as its rectangular bounds."));
}

TEST(AdobeReturnBridgeScripts, IllustratorSelectionScopes) {
    struct Case {
        AdobeReturnScope scope;
        const char* before;
        std::vector<std::string> canvases;
        int confirms;
    };
    const std::vector<Case> cases = {
        {AdobeReturnScope::selection, "", {"Artboard 2"}, 0},
        {AdobeReturnScope::prompt, "confirmAnswer = true;", {"Artboard 2"}, 1},
        {AdobeReturnScope::prompt, "confirmAnswer = false;", {"Cover", "Artboard 2", "Empty"}, 1},
        {AdobeReturnScope::prompt, "app.activeDocument.selection = [];", {"Cover", "Artboard 2", "Empty"}, 0},
        {AdobeReturnScope::document, "", {"Cover", "Artboard 2", "Empty"}, 0},
        // Selected text counts as its frame.
        {AdobeReturnScope::selection,
         "app.activeDocument.selection = { typename: 'TextRange', parent: title };",
         {"Cover"},
         0},
    };
    for (const Case& c : cases) {
        auto context = run(AdobeTypeSystemTarget::illustrator, c.scope, illustratorScenario, c.before);
        const TypeBoard board = returned(*context);
        EXPECT_EQ(canvasNames(board), c.canvases) << rawName(c.scope) << " " << c.before;
        EXPECT_EQ(context->integer("confirms.length"), c.confirms) << c.before;
        if (c.canvases == std::vector<std::string>{"Artboard 2"}) {
            EXPECT_EQ(layerNames(board.directions[0]), (std::vector<std::string>{"Card", "Shape", "Hole B"}));
        }
    }
    EXPECT_EQ(run(AdobeTypeSystemTarget::illustrator, AdobeReturnScope::prompt, illustratorScenario)
                  ->text("confirms[0]"),
              "Export the current selection?\n\nOK = selection only\nCancel = entire document");
}

TEST(AdobeReturnBridgeScripts, IllustratorAlertsAndFileNames) {
    struct Case {
        AdobeReturnScope scope;
        const char* before;
        const char* alert;  // null: none
        const char* written;
    };
    const std::vector<Case> cases = {
        {AdobeReturnScope::selection, "app.activeDocument.selection = [];",
         "Glyphmere: Select text frames or simple shapes first.", nullptr},
        {AdobeReturnScope::selection, "app.activeDocument.selection = [placed];",
         "Glyphmere: No supported items were found in the selection.", nullptr},
        {AdobeReturnScope::document, "saveAnswer = null;", nullptr, nullptr},
        {AdobeReturnScope::document, "saveAnswer = '/out/TYPES.JSON';", "", "/out/TYPES.JSON"},
        {AdobeReturnScope::document,
         "Object.defineProperty(card, 'geometricBounds', { get: function () { throw new Error('No bounds.'); "
         "} });",
         "Glyphmere could not export this Illustrator document.\n\nNo bounds.", nullptr},
    };
    for (const Case& c : cases) {
        auto context = run(AdobeTypeSystemTarget::illustrator, c.scope, illustratorScenario, c.before);
        const std::vector<std::string> alerts = context->strings("alerts");
        if (!c.alert) {
            EXPECT_TRUE(alerts.empty()) << c.before;
        } else if (*c.alert) {
            EXPECT_EQ(alerts, std::vector<std::string>{c.alert}) << c.before;
        }
        EXPECT_EQ(context->text("openedFiles.length === 1 ? openedFiles[0].fsName : null"),
                  c.written ? std::optional<std::string>(c.written) : std::nullopt)
            << c.before;
    }
    // A colon in the document name is replaced in the proposed file only.
    auto context = run(AdobeTypeSystemTarget::illustrator, AdobeReturnScope::document, illustratorScenario,
                       "app.activeDocument.name = 'a:b|c';");
    EXPECT_EQ(context->text("dialogs[0].proposed"), "/Users/test/Desktop/Glyphmere-a-b-c.json");
    EXPECT_EQ(returned(*context).name, "a:b|c");
}

TEST(AdobeReturnBridgeScripts, InDesignMillimetreDocumentRoundTripInPoints) {
    auto context = run(AdobeTypeSystemTarget::indesign, AdobeReturnScope::document, indesignScenario);
    // The document's own units come back.
    EXPECT_EQ(context->text("idViewPreferences.horizontalMeasurementUnits + ' ' + "
                            "idViewPreferences.verticalMeasurementUnits"),
              "ID.MILLIMETERS ID.MILLIMETERS");
    const std::optional<std::string> written = context->text("writtenText()");
    ASSERT_TRUE(written);
    EXPECT_EQ(Json::parse(*written).dump(), *written);  // compact, keys sorted

    const TypeBoard board = returned(*context);
    EXPECT_EQ(board.name, "Catalogue");
    ASSERT_EQ(canvasNames(board), (std::vector<std::string>{"Hero canvas", "Page 2", "Page 3"}));
    const TypeDirection& hero = board.directions[0];
    EXPECT_EQ(hero.importedSource, ImportedLayoutSource::indesign);
    EXPECT_EQ(hero.canvasDisplayName(), "InDesign layout");
    EXPECT_DOUBLE_EQ(hero.width, 612);
    EXPECT_DOUBLE_EQ(hero.importedLayout->height, 792);
    EXPECT_EQ(hero.paper, "FFFFF0");
    EXPECT_EQ(layerNames(hero), (std::vector<std::string>{"Heading", "Box"}));
    EXPECT_DOUBLE_EQ(board.directions[1].width, 300);
    EXPECT_EQ(layerNames(board.directions[1]), (std::vector<std::string>{"Dot"}));
    EXPECT_TRUE(board.directions[2].importedLayout->layers.empty());

    const ImportedLayer& heading = hero.importedLayout->layers[0];
    EXPECT_DOUBLE_EQ(heading.x, 36);
    EXPECT_DOUBLE_EQ(heading.y, 72);
    EXPECT_DOUBLE_EQ(heading.width, 540);
    EXPECT_DOUBLE_EQ(heading.height, 72);
    EXPECT_EQ(heading.color, "000000");
    EXPECT_EQ(heading.opacity, 0.5);
    const TypeStyle& style = *heading.style;
    EXPECT_EQ(style.text, "Heading\nSecond");
    EXPECT_EQ(style.fontName, "Inter-Bold");
    EXPECT_EQ(style.size, 48);
    EXPECT_DOUBLE_EQ(*style.lineHeight, 57.6);  // automatic leading
    EXPECT_DOUBLE_EQ(style.tracking, 0.96);
    EXPECT_EQ(style.alignment, TextAlignmentOption::center);
    EXPECT_EQ(style.paragraphSpacing, 4.0);
    EXPECT_EQ(style.strikethrough, true);
    EXPECT_EQ(style.underline, false);

    const ImportedLayer& box = hero.importedLayout->layers[1];
    EXPECT_DOUBLE_EQ(box.x, 100);
    EXPECT_DOUBLE_EQ(box.y, 200);
    EXPECT_DOUBLE_EQ(box.width, 300);
    EXPECT_DOUBLE_EQ(box.height, 100);
    EXPECT_EQ(box.color, "1A334D");
    EXPECT_DOUBLE_EQ(box.opacity, 0.4);
    EXPECT_FALSE(box.strokeColor);  // weight 2 with the swatch "None"

    const ImportedLayer& dot = board.directions[1].importedLayout->layers[0];
    EXPECT_DOUBLE_EQ(dot.x, 10);
    EXPECT_DOUBLE_EQ(dot.y, 10);
    EXPECT_EQ(dot.color, "000000");
    EXPECT_EQ(dot.opacity, 1);
    EXPECT_EQ(dot.strokeColor, "FF0000");
    EXPECT_EQ(dot.strokeOpacity, 0.5);
    EXPECT_EQ(dot.strokeWidth, 1.5);

    for (const std::string& warning :
         {std::string("Unsupported InDesign item \u201CGroup\u201D was skipped."),
          std::string("CMYK colors were converted approximately to RGB."),
          std::string("An unsupported InDesign color was replaced with black."),
          std::string("Imported from InDesign. ") + bridgeSentence}) {
        EXPECT_TRUE(hasWarning(board.directions[2], warning)) << warning;
    }
    EXPECT_TRUE(
        hasWarning(hero,
                   "Mixed inline styles, linked stories, variable axes, and arbitrary OpenType settings "
                   "require review after import."));
    EXPECT_TRUE(
        hasWarning(board.directions[1], "A non-rectangular item was imported as its rectangular bounds."));
    EXPECT_FALSE(hasWarning(hero, "A non-rectangular item was imported as its rectangular bounds."));
}

TEST(AdobeReturnBridgeScripts, InDesignSelectionScopes) {
    struct Case {
        AdobeReturnScope scope;
        const char* before;
        std::vector<std::string> canvases;
    };
    const std::vector<Case> cases = {
        // Each selected item lands on its own page; a pasteboard item on none.
        {AdobeReturnScope::selection, "", {"Hero canvas", "Page 2"}},
        {AdobeReturnScope::selection, "app.selection = [dot];", {"Page 2"}},
        {AdobeReturnScope::prompt, "confirmAnswer = true;", {"Hero canvas", "Page 2"}},
        {AdobeReturnScope::prompt, "confirmAnswer = false;", {"Hero canvas", "Page 2", "Page 3"}},
        {AdobeReturnScope::prompt, "app.selection = [];", {"Hero canvas", "Page 2", "Page 3"}},
        {AdobeReturnScope::document, "", {"Hero canvas", "Page 2", "Page 3"}},
    };
    for (const Case& c : cases) {
        auto context = run(AdobeTypeSystemTarget::indesign, c.scope, indesignScenario, c.before);
        const TypeBoard board = returned(*context);
        EXPECT_EQ(canvasNames(board), c.canvases) << rawName(c.scope) << " " << c.before;
    }
    auto context = run(AdobeTypeSystemTarget::indesign, AdobeReturnScope::selection, indesignScenario);
    const TypeBoard board = returned(*context);
    ASSERT_EQ(board.directions.size(), 2u);
    EXPECT_EQ(layerNames(board.directions[0]), (std::vector<std::string>{"Box"}));
    EXPECT_TRUE(
        hasWarning(board.directions[0], "Unsupported InDesign selection \u201CGroup\u201D was skipped."));
    EXPECT_FALSE(hasWarning(board.directions[0], "Unsupported InDesign item \u201CGroup\u201D was skipped."));

    context = run(AdobeTypeSystemTarget::indesign, AdobeReturnScope::selection, indesignScenario,
                  "app.selection = [group];");
    EXPECT_EQ(context->strings("alerts"),
              std::vector<std::string>{"Glyphmere: No supported items were found in the selection."});
    EXPECT_EQ(context->text("idViewPreferences.horizontalMeasurementUnits"), "ID.MILLIMETERS");
}

}  // namespace
