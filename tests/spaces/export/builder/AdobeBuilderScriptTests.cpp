// The builder scripts run in JavaScriptCore: the self-check, the check fed broken scripts,
// builds against a fake of the Illustrator and InDesign objects, and the return bridge run on
// the built document (builder, Adobe, return import). A program of its own, so that the
// engine stays out of the main test binary.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <jsc/jsc.h>
#include <nlohmann/json.hpp>

#include "platform/Error.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"
#include "support/TemporaryHome.hpp"

using namespace glyphmere;
namespace Adobe = glyphmere::AdobeTypeSystemExporter;
namespace Bridge = glyphmere::AdobeTypeSystemReturnBridge;
using Target = AdobeTypeSystemTarget;

namespace {

// One JavaScript context.
class Context {
public:
    // GLib objects are counted references, not memory to delete, so the pointer gets a deleter
    // that gives up the reference jsc_context_new returned.
    Context() : context_(jsc_context_new(), [](JSCContext* made) { g_object_unref(made); }) {}

    // Evaluates code; the exception's message when it raised one, else empty.
    std::string evaluate(const std::string& code) {
        // An exception stays on the context until it is cleared, so without this line a later call
        // would report the error of an earlier one.
        jsc_context_clear_exception(context_.get());
        if (JSCValue* result =
                jsc_context_evaluate(context_.get(), code.c_str(), static_cast<gssize>(code.size())))
            g_object_unref(result);
        // The exception still belongs to the context and is not released here; its message is
        // copied into the returned string.
        JSCException* exception = jsc_context_get_exception(context_.get());
        if (!exception) return {};
        const char* message = jsc_exception_get_message(exception);
        // The prefix keeps the answer non-empty even if the message is empty, because callers take
        // "" to mean success.
        return std::string("exception: ") + (message ? message : "?");
    }

    // The expression's value as text, or nothing when it is null or undefined.
    std::optional<std::string> text(const std::string& expression) {
        jsc_context_clear_exception(context_.get());
        JSCValue* result =
            jsc_context_evaluate(context_.get(), expression.c_str(), static_cast<gssize>(expression.size()));
        std::optional<std::string> answer;
        // An expression that raises an exception also gives nothing, so callers can't tell it from
        // null.
        if (result && !jsc_context_get_exception(context_.get()) && !jsc_value_is_null(result) &&
            !jsc_value_is_undefined(result)) {
            // JavaScriptCore allocates this string for the caller, so it is copied and then freed
            // with g_free.
            char* value = jsc_value_to_string(result);
            answer = value;
            g_free(value);
        }
        // Released on each path, including the one where the answer stays empty.
        if (result) g_object_unref(result);
        return answer;
    }

    Json json(const std::string& expression) {
        const std::optional<std::string> value = text("JSON.stringify(" + expression + ")");
        // A missing property, a null and an exception all come back as JSON null. A mistyped
        // expression therefore shows up as a failed comparison with null, not as an error of its
        // own.
        return value ? Json::parse(*value) : Json();
    }

private:
    std::shared_ptr<JSCContext> context_;
};

std::string fake() {
    // The path is a macro set by the build. If the file can't be opened the text is empty, and the
    // host call in run then fails because its function is not defined.
    std::ifstream file(GLYPHMERE_ADOBE_BUILDER_FAKE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const char* host(Target target) {
    return target == Target::illustrator ? "illustratorHost();" : "indesignHost();";
}

// The fake host set up, `before` evaluated, then the script; the context afterwards.
std::unique_ptr<Context> run(Target target, const std::string& script, const std::string& before = {}) {
    auto context = std::make_unique<Context>();
    // The order matters. The fake defines its globals first, then `before` may overwrite them, for
    // example saveAnswer, and then the host is set up for the script to find. EXPECT is used
    // because ASSERT needs a function that returns void.
    EXPECT_EQ(context->evaluate(fake()), "");
    EXPECT_EQ(context->evaluate(before), "");
    EXPECT_EQ(context->evaluate(host(target)), "");
    // The script opens with a #target line, which is not JavaScript, so it goes through
    // Bridge::evaluableScript first.
    EXPECT_EQ(context->evaluate(Bridge::evaluableScript(script)), "");
    return context;
}

// The return bridge run on the document the builder left active; its return file imported.
TypeBoard returned(Context& context, Target target) {
    // Answers the bridge's save dialog with a path of its own, apart from the one the builder
    // saved to.
    EXPECT_EQ(context.evaluate("saveAnswer = '/out/returned.json';"), "");
    EXPECT_EQ(context.evaluate(Bridge::evaluableScript(Bridge::script(target, AdobeReturnScope::document))),
              "");
    const std::optional<std::string> written = context.text("writtenText()");
    if (!written) {
        // Adds the alerts to the failure, as a script that fails tells its reason there. The empty
        // board that follows is caught by the callers, which assert the number of canvases before
        // they index.
        ADD_FAILURE() << "nothing was written; alerts: " << context.text("alerts.join(' / ')").value_or("");
        return {};
    }
    return Bridge::board(*written, {{"DejaVuSans"}, {"DejaVuSerif"}});
}

ImportedLayer shape(std::string name, double x, double y, double width, double height, std::string colour) {
    // No style is set, and that makes the layer a shape; the text helper below starts from this
    // layer and adds one.
    ImportedLayer layer;
    layer.id = name;
    layer.name = name;
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    layer.color = std::move(colour);
    return layer;
}

ImportedLayer text(std::string name, double x, double y, std::string font, double size, std::string content) {
    // The size 300 × 60 and the colour are the same for all texts made here, so those texts share
    // one colour swatch.
    ImportedLayer layer = shape(std::move(name), x, y, 300, 60, "1A334D");
    TypeStyle style;
    style.fontName = std::move(font);
    style.size = size;
    style.text = std::move(content);
    layer.style = style;
    return layer;
}

TypeDirection imported(std::string name, double width, double height, std::vector<ImportedLayer> layers) {
    TypeDirection canvas = TypeDirection::make(std::move(name));
    canvas.canvas = CanvasKind::imported;
    canvas.importedSource = ImportedLayoutSource::illustrator;
    canvas.width = width;
    // The size is written to the canvas as well as to the layout, so that both agree on it.
    canvas.canvasWidth = width;
    canvas.canvasHeight = height;
    // FFF8F0 is 255, 248, 240, the background colour the build tests look for.
    canvas.paper = "FFF8F0";
    canvas.importedLayout = ImportedLayout{width, height, std::move(layers)};
    return canvas;
}

// Two canvases of different size that cover the cases the tests check: a stroked card with round
// corners, quotes in a name and a text, three alignments, an uninstalled font and a text whose
// typography occurs twice.
std::vector<TypeDirection> fixture() {
    ImportedLayer card = shape("Card", 20, 200, 400, 120, "CC3300");
    card.radius = 12;
    card.strokeColor = "003366";
    card.strokeWidth = 3;
    ImportedLayer heading = text("Heading", 40, 30, "DejaVuSans", 48, "Editable \"heading\"");
    // In thousandths of the size this is 2.4 / 48 × 1000 = 50, the value Illustrator's tracking is
    // compared with.
    heading.style->tracking = 2.4;
    heading.style->alignment = TextAlignmentOption::center;
    heading.style->underline = true;
    heading.style->axes = {{0x77676874, 700}};
    // Holds the three kinds of line break, \r\n, \r and \n, each of which must become one
    // paragraph break.
    ImportedLayer body = text("Body", 40, 100, "DejaVuSerif", 16, "Line one\r\nLine two\rLine three\nEnd");
    body.style->lineHeight = 22;
    body.style->paragraphSpacing = 6;
    body.style->indent = 12;
    body.style->alignment = TextAlignmentOption::justified;
    // The fakes have no such font, so the scripts must warn and leave the font unset.
    ImportedLayer missing = text("Note", 40, 340, "Missing-Font", 12, "Not installed");
    ImportedLayer rule = shape("Rule", 40, 470, 300, 2, "222222");
    // The caption repeats the heading's typography in another colour and text.
    ImportedLayer caption = heading;
    caption.id = caption.name = "Caption";
    // Only position, width, colour and words change from here on; the font, size, tracking and
    // axis stay those of the heading.
    caption.x = caption.y = 10;
    caption.width = 280;
    caption.color = "336699";
    caption.style->text = "Caption";
    return {imported("Hero \"A\"", 640, 480, {card, heading, body, missing}),
            imported("Second", 300, 500, {caption, rule})};
}

// The fixed body of a target: the script after its target line and prelude.
std::string bodyOf(Target target) {
    const std::vector<TypeDirection> canvases = fixture();
    const std::string script = Adobe::script(canvases, "Body", target);
    const std::string json = Adobe::jsonString(Adobe::makeManifest(canvases, "Body", target));
    // Rebuilds the opening of the script from the exporter's own pieces, so that what follows it
    // can be cut out and used again with another manifest.
    const std::string prefix =
        std::string("#target ") + rawName(target) + "\n" +
        Adobe::commonScriptPrelude(json, Adobe::quoted(json), documentExtension(target));
    // Checked before the cut, which goes by length and would otherwise start at the wrong place.
    EXPECT_TRUE(script.starts_with(prefix));
    return script.substr(prefix.size());
}

// A builder script over hand-made plans, one canvas each.
std::string scriptOf(const std::vector<CanvasPlan>& plans, Target target,
                     const std::string& title = "Plans") {
    // These canvases supply names and nothing else; their content comes from the plans.
    std::vector<TypeDirection> canvases;
    for (std::size_t i = 0; i < plans.size(); ++i)
        canvases.push_back(TypeDirection::make("Plan " + std::to_string(i + 1)));
    std::size_t next = 0;
    // The callback ignores its canvas and hands out the plans in turn, so it counts on being
    // called once per canvas and in order. A second call for a canvas would shift the plans after
    // it.
    const auto manifest =
        Adobe::makeManifest(canvases, title, target, [&](const TypeDirection&) { return plans[next++]; });
    const std::string json = Adobe::jsonString(manifest);
    // The same three parts as in a script of the exporter: target line, prelude with this
    // manifest, fixed body.
    return std::string("#target ") + rawName(target) + "\n" +
           Adobe::commonScriptPrelude(json, Adobe::quoted(json), documentExtension(target)) + bodyOf(target);
}

CanvasPlan planOf(double width, double height, std::vector<CanvasElement> elements = {}) {
    CanvasPlan plan;
    plan.size = {width, height};
    // White paper and black ink, unless a test sets something else on the plan.
    plan.paper = Color{1, 1, 1, 1};
    plan.ink = Color{0, 0, 0, 1};
    plan.elements = std::move(elements);
    return plan;
}

CanvasElement shapeElement(Color fill, std::optional<Color> stroke = std::nullopt) {
    CanvasElement element;
    element.rect = {10, 10, 50, 50};
    element.color = fill;
    element.strokeColor = stroke;
    // Without a stroke the width is 0 too, so the element has no outline at all.
    element.strokeWidth = stroke ? 2 : 0;
    return element;
}

// The text as Adobe holds it, with \r between paragraphs.
std::string paragraphs(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the \r of a \r\n pair; its \n then becomes \r, so "a\r\nb" gives "a\rb". The test
        // of i + 1 keeps a final \r from reading past the end, and a lone \r is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

// The text as it returns from Adobe: the three kinds of line break are first made one and then
// written as \n.
std::string lines(std::string text) {
    std::string out = paragraphs(std::move(text));
    for (char& c : out)
        if (c == '\r') c = '\n';
    return out;
}

int channel(double component) {
    // Rounds instead of cutting off, so 0.2 gives 51 even if the product falls just below it.
    return static_cast<int>(std::round(component * 255));
}

std::string hexOf(const Adobe::RGBA& colour) {
    // Goes through whole steps of 255, because the scripts hand over whole channel numbers, and
    // drops the alpha, which has no place in a six-digit colour.
    return Color{channel(colour.r) / 255.0, channel(colour.g) / 255.0, channel(colour.b) / 255.0, 1}.rgbHex();
}

// An Illustrator item without its links to its layer, text and path.
std::string plain(const std::string& item) {
    // JSON.stringify throws when objects refer back to each other, as an item and its layer may.
    // The four links are left out here and read by expressions of their own where a test needs
    // them.
    return "(function (i) { var copy = {}; for (var key in i) if (key !== 'layer' && key !== 'parent' && key "
           "!== "
           "'textRange' && key !== 'textPath') copy[key] = i[key]; return copy; })(" +
           item + ")";
}

// gtest makes a new fixture object for each test, so each one has its own temporary home, removed
// from use when the object ends.
class AdobeBuilderScript : public ::testing::Test {
protected:
    test::TemporaryHome home;
};

TEST_F(AdobeBuilderScript, SelfCheckPassesAndEndsWithTheReturnBridge) {
    // The check takes both the maker of the scripts and the way to run them, so the next test can
    // pass in broken versions of either.
    EXPECT_NO_THROW(Adobe::checkBuilder([](const std::vector<TypeDirection>& d, std::string_view t,
                                           Target target) { return Adobe::script(d, t, target); },
                                        Bridge::javaScriptCoreRun));
    EXPECT_NO_THROW(Adobe::selfTest());
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match alone and returns a text without a match as it was. In the table
    // below that leaves the other target's script whole; a change that matched neither would raise
    // no error and fail its case.
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(AdobeBuilderScript, SelfCheckCatchesBrokenScripts) {
    using Maker = Adobe::ScriptMaker;
    // Wraps the real exporter and alters its result, so each case differs from a working script in
    // one place. The inner lambda holds its own copy of the change and can outlive this call.
    const auto changing = [](std::function<std::string(std::string, Target)> change) -> Maker {
        return [change](const std::vector<TypeDirection>& d, std::string_view t, Target target) {
            return change(Adobe::script(d, t, target), target);
        };
    };
    // Captured by reference, so each build ends in another number and two builds of the same
    // canvases differ.
    int runs = 0;
    // Each row has one defect and the message that must name it, which also shows that the check
    // stops at that defect and not at a later one.
    const struct {
        const char* label;
        Maker maker;
        std::string failure;
    } cases[] = {
        {"a font name embedded without escaping",
         changing([](std::string s, Target) { return replaced(s, R"(TestPS\";)", R"(TestPS";)"); }),
         "the Illustrator script raised an error when the save was cancelled"},
        {"a timestamp",
         changing([&](std::string s, Target) { return s + "// built " + std::to_string(++runs) + "\n"; }),
         "the Illustrator script differs between runs"},
        {"a wrong target line",
         changing([](std::string s, Target) { return replaced(s, "#target indesign", "#target InDesign"); }),
         "the InDesign script does not begin with \"#target indesign\""},
        {"another save call", changing([](std::string s, Target) {
             // The call still saves and still runs, but the text the check searches for is gone.
             return replaced(s, "doc.saveAs(outputFile", "doc.saveAs(file");
         }),
         "the Illustrator script lacks doc.saveAs(outputFile"},
        {"an unaligned stroke", changing([](std::string s, Target) {
             return replaced(s, "StrokeAlignment.CENTER_ALIGNMENT", "StrokeAlignment.INSIDE_ALIGNMENT");
         }),
         "the InDesign script lacks shape.strokeAlignment = StrokeAlignment.CENTER_ALIGNMENT"},
        {"an alert after a cancelled save", changing([](std::string s, Target) {
             // Ends the script as before but shows an alert first, where a cancelled save has to
             // stay silent.
             return replaced(s, "if (!outputFile) return;",
                             "if (!outputFile) { alert('Cancelled.'); return; }");
         }),
         "the Illustrator script showed an alert when the save was cancelled"},
        {"a script that cannot be built",
         [](const std::vector<TypeDirection>&, std::string_view, Target) -> std::string {
             // The error thrown by the maker is caught by the check and its words are put into the
             // message in brackets.
             throw Adobe::ExportError::emptySelection();
         },
         "the Illustrator script could not be built (Select at least one canvas to export.)"},
    };
    for (const auto& c : cases) {
        // Stays empty if nothing is thrown, so a script that wrongly passes fails the comparison.
        std::string message;
        try {
            Adobe::checkBuilder(c.maker, Bridge::javaScriptCoreRun);
        } catch (const Error& error) {
            message = error.what();
        }
        EXPECT_EQ(message, "The Adobe builder self-check failed: " + c.failure + ".") << c.label;
    }
    std::string message;
    try {
        // The scripts are left as they are; it is the runner that returns nothing, as it does when
        // there is no context.
        Adobe::checkBuilder(changing([](std::string s, Target) { return s; }),
                            []() -> std::optional<Bridge::ScriptRun> { return std::nullopt; });
    } catch (const Error& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "The Adobe builder self-check failed: no JavaScript context could be created.");
}

TEST_F(AdobeBuilderScript, IllustratorBuildsEveryCanvas) {
    const std::vector<TypeDirection> canvases = fixture();
    // Made apart from the script but from the same canvases and title, so the expected values
    // below come from the manifest and the drawn ones from running the script. The slash in the
    // title is there for the file name, where it becomes a dash.
    const auto manifest = Adobe::makeManifest(canvases, "Brand/Book", Target::illustrator);
    auto context = run(Target::illustrator, Adobe::script(canvases, "Brand/Book", Target::illustrator));
    EXPECT_EQ(
        context->json("dialogs"),
        Json::parse(
            R"([{"proposed":"/Users/test/Desktop/Brand-Book.ai","prompt":"Save the native Illustrator document","filter":"*.ai"}])"));
    EXPECT_EQ(context->json("saved"), Json::parse(R"(["/out/Built.ai"])"));
    EXPECT_EQ(context->json("builtDocument().savedAs"),
              Json::parse(R"({"path":"/out/Built.ai","pdfCompatible":false,"compressed":true})"));
    const Json alerts = context->json("alerts");
    // Must hold before the first alert is read below. It also shows that the summary and the font
    // warning share one alert.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0],
              "Saved an editable Illustrator document:\n/out/Built.ai\n\nFonts are referenced, not bundled.\n"
              "Review the hidden \u2018Glyphmere Export Metadata\u2019 layer for retained settings and "
              "limitations.\n\n"
              "Runtime warnings:\n\u2022 Font unavailable in Illustrator: Missing-Font");

    const Json artboards = context->json("builtDocument().artboards");
    ASSERT_EQ(artboards.size(), 2u);
    EXPECT_EQ(artboards[0]["name"], "1. Hero \"A\"");
    EXPECT_EQ(artboards[1]["name"], "2. Second");
    // Two columns, the largest size and a gap of 72 points between them.
    EXPECT_EQ(artboards[0]["artboardRect"], Json::parse("[0,0,640,-480]"));
    // The second column starts at 640 + 72 = 712. A rectangle is left, top, right, bottom, and y
    // grows upwards in Illustrator, so a canvas 500 high ends at -500.
    EXPECT_EQ(artboards[1]["artboardRect"], Json({712, 0, 712 + manifest.canvases[1].width, -500}));

    for (std::size_t c = 0; c < manifest.canvases.size(); ++c) {
        const Adobe::Canvas& canvas = manifest.canvases[c];
        const std::string layerName = std::to_string(c + 1) + ". " + canvas.name;
        // Dumping the name as JSON makes it a quoted JavaScript string, so the quotes in Hero "A"
        // do not end it early.
        const std::string items = "aiLayerNamed(" + Json(layerName).dump() + ").items";
        const Json layer =
            context->json("(function () { var l = aiLayerNamed(" + Json(layerName).dump() +
                          "); return { name: l.name, visible: l.visible, count: l.items.length }; })()");
        // One more than the manifest's items, for the background that is drawn first. An
        // assertion, since the items are read by index below.
        ASSERT_EQ(layer["count"], canvas.items.size() + 1) << layerName;
        EXPECT_EQ(layer["visible"], true);
        // The place of this artboard in the document; item positions are relative to it.
        const double left = artboards[c]["artboardRect"][0], top = artboards[c]["artboardRect"][1];
        const Json background = context->json(plain(items + "[0]"));
        EXPECT_EQ(background["name"], "Canvas background");
        EXPECT_EQ(background["stroked"], false);
        EXPECT_EQ(background["fillColor"]["red"], 255);
        EXPECT_EQ(background["fillColor"]["blue"], 240);
        EXPECT_EQ(background["geometricBounds"], Json({left, top, left + canvas.width, top - canvas.height}));
        for (std::size_t k = 0; k < canvas.items.size(); ++k) {
            const Adobe::Item& item = canvas.items[k];
            const std::string at = items + "[" + std::to_string(k + 1) + "]";
            const Json drawn = context->json(plain(at));
            EXPECT_EQ(drawn["name"], item.name);
            // Left is added and top is reduced, because the manifest measures y downwards and
            // Illustrator upwards. An item at y 30 on an artboard with top 0 starts at -30.
            EXPECT_EQ(drawn["geometricBounds"], Json({left + item.x, top - item.y, left + item.x + item.width,
                                                      top - item.y - item.height}))
                << item.name;
            if (item.kind == "shape") {
                EXPECT_EQ(drawn["typename"], "PathItem");
                EXPECT_EQ(drawn["radius"], item.radius);
                EXPECT_EQ(drawn["filled"], true);
                EXPECT_EQ(drawn["fillColor"]["red"], channel(item.color.r));
                EXPECT_EQ(drawn["stroked"], item.stroke.has_value());
                if (item.stroke) {
                    EXPECT_EQ(drawn["strokeWidth"], *item.strokeWidth);
                }
                // A shape has no text, font size or alignment, and the lines below read those
                // optional values without testing them.
                continue;
            }
            EXPECT_EQ(drawn["typename"], "TextFrame");
            EXPECT_EQ(drawn["contents"], paragraphs(*item.text)) << item.name;
            // The section comes first, then the warnings, each after a bar, in the order of the
            // manifest.
            std::string note = "Glyphmere: " + item.section;
            for (const std::string& warning : item.warnings) note += " | " + warning;
            EXPECT_EQ(drawn["note"], note);
            // Read by itself, as plain leaves the path out. An unfilled path keeps the frame from
            // covering what lies behind the text.
            EXPECT_EQ(context->json(at + ".textPath.filled"), false);
            // Copies the three needed parts of the range, without whatever else it links to.
            const Json range = context->json(
                "(function (r) { return { characterAttributes: r.characterAttributes, "
                "paragraphAttributes: r.paragraphAttributes, styles: r.styles }; })(" +
                at + ".textRange)");
            const Json& characters = range["characterAttributes"];
            EXPECT_EQ(characters["size"], *item.fontSize);
            // Automatic leading must be off, or the line height set next would not be the one
            // used.
            EXPECT_EQ(characters["autoLeading"], false);
            EXPECT_EQ(characters["leading"], *item.lineHeight);
            EXPECT_EQ(characters["tracking"], *item.trackingThousandths);
            EXPECT_EQ(characters["underline"], *item.underline);
            EXPECT_EQ(characters["fillColor"]["green"], channel(item.color.g));
            // No font can be assigned, so the attribute stays null and the rest of the typography
            // is still set.
            if (*item.fontName == "Missing-Font")
                EXPECT_TRUE(characters["textFont"].is_null());
            else
                EXPECT_EQ(characters["textFont"]["name"], *item.fontName);
            const std::string justification = *item.alignment == "center"      ? "AI.CENTER"
                                              : *item.alignment == "justified" ? "AI.FULLJUSTIFY"
                                                                               : "AI.LEFT";
            EXPECT_EQ(range["paragraphAttributes"]["justification"], justification);
            EXPECT_EQ(range["paragraphAttributes"]["spaceAfter"], *item.paragraphSpacing);
            EXPECT_EQ(range["paragraphAttributes"]["firstLineIndent"], *item.firstLineIndent);
            // The list records the order of the calls: the paragraph style first, clearing what
            // was set by hand, then the character style without clearing.
            EXPECT_EQ(range["styles"],
                      Json::parse(R"([{"name":)" + Json(*item.paragraphStyle).dump() +
                                  R"(,"clearing":true},{"name":)" + Json(*item.characterStyle).dump() +
                                  R"(,"clearing":false}])"));
        }
    }
    // Equal typography on both canvases shares its styles, which carry the typography too.
    EXPECT_EQ(manifest.canvases[0].items[1].characterStyle, "Glyphmere C01: Heading");
    // The number C01 is the same as for the heading on the other canvas, as the typography is
    // equal; the name after the colon is each item's own.
    EXPECT_EQ(manifest.canvases[1].items[0].characterStyle, "Glyphmere C01: Caption");
    const Json heading = context->json("builtDocument().characterStyles.getByName('Glyphmere C01: Heading')");
    EXPECT_EQ(heading["characterAttributes"]["size"], 48);
    EXPECT_EQ(heading["characterAttributes"]["tracking"], 50);
    EXPECT_EQ(heading["characterAttributes"]["underline"], true);
    EXPECT_EQ(context->json("builtDocument().characterStyles.length"), 5)
        << "the normal style and four of ours";
    // Read from the style and not from a text that uses it, so the numbers 6 and 12 must have been
    // stored in the style itself.
    EXPECT_EQ(
        context->json("builtDocument().paragraphStyles.getByName('Glyphmere P02: Body').paragraphAttributes"),
        Json::parse(R"({"justification":"AI.FULLJUSTIFY","spaceAfter":6,"firstLineIndent":12})"));

    const Json metadata = context->json(
        "(function () { var l = aiLayerNamed('Glyphmere Export Metadata'); var f = "
        "l.items[0]; return { visible: l.visible, count: l.items.length, name: f.name, "
        "contents: f.contents, size: f.textRange.characterAttributes.size, bounds: "
        "f.geometricBounds }; })()");
    EXPECT_EQ(metadata["visible"], false);
    EXPECT_EQ(metadata["count"], 1);
    EXPECT_EQ(metadata["name"], "Glyphmere Manifest v1");
    EXPECT_EQ(metadata["size"], 4);
    // The frame keeps 4 points from the edges of the first canvas: 480 - 8 = 472 high, from -4 to
    // -476, and 500 wide.
    EXPECT_EQ(metadata["bounds"], Json::parse("[4,-4,504,-476]"));
    // The frame holds the manifest as one JSON text, equal character for character to what the
    // exporter makes.
    EXPECT_EQ(metadata["contents"], Adobe::jsonString(manifest));
    EXPECT_EQ(Json::parse(metadata["contents"].get<std::string>()), Json::parse(Adobe::jsonString(manifest)));
}

TEST_F(AdobeBuilderScript, InDesignBuildsEveryCanvas) {
    const std::vector<TypeDirection> canvases = fixture();
    const auto manifest = Adobe::makeManifest(canvases, "Brand/Book", Target::indesign);
    auto context = run(Target::indesign, Adobe::script(canvases, "Brand/Book", Target::indesign));
    EXPECT_EQ(context->json("dialogs[0].filter"), "*.indd");
    EXPECT_EQ(context->json("saved"), Json::parse(R"(["/out/Built.indd"])"));
    const Json alerts = context->json("alerts");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(
        alerts[0].get<std::string>().starts_with("Saved an editable InDesign document:\n/out/Built.indd\n"));
    // Being the end of the alert, this is the last warning too.
    EXPECT_TRUE(alerts[0].get<std::string>().ends_with("\u2022 Font unavailable in InDesign: Missing-Font"));

    const Json doc = context->json(
        "(function (d) { return { facing: d.documentPreferences.facingPages, view: d.viewPreferences, label: "
        "d.extractLabel('QuillnestManifestV1'), pages: d.pages.length, layers: d.layers.map(function (l) { "
        "return "
        "[l.name, l.visible]; }) }; })(builtDocument())");
    EXPECT_EQ(doc["facing"], false);
    EXPECT_EQ(
        doc["view"],
        Json::parse(
            R"({"horizontalMeasurementUnits":"ID.POINTS","verticalMeasurementUnits":"ID.POINTS","rulerOrigin":"ID.PAGE_ORIGIN"})"));
    // The manifest is stored twice, in this label and in the text frame on the hidden layer that
    // is checked at the end.
    EXPECT_EQ(doc["label"], Adobe::jsonString(manifest));
    EXPECT_EQ(doc["pages"], 2);
    // Front to back: the metadata layer is in front, the canvases follow with the last one first,
    // and the layer the document came with is at the back.
    EXPECT_EQ(
        doc["layers"],
        Json::parse(
            R"([["Glyphmere Export Metadata",false],["2. Second",true],["1. Hero \"A\"",true],["Layer 1",true]])"));

    for (std::size_t c = 0; c < manifest.canvases.size(); ++c) {
        const Adobe::Canvas& canvas = manifest.canvases[c];
        const std::string page = "builtDocument().pages[" + std::to_string(c) + "]";
        const Json bounds = context->json(page + ".bounds");
        // InDesign gives bounds as top, left, bottom, right, unlike Illustrator. The fake's pages
        // do not start at zero, so an item placed without the page's own offset would be found in
        // the wrong place.
        const double top = bounds[0], left = bounds[1];
        EXPECT_EQ(bounds, Json({top, left, top + canvas.height, left + canvas.width}));
        EXPECT_EQ(context->json(page + ".extractLabel('QuillnestCanvas')"), canvas.name);
        const std::string items = page + ".allPageItems";
        // Picks single values into a new object, because the item itself links to its layer and
        // page.
        const Json background = context->json(
            "(function (i) { return { name: i.name, layer: i.itemLayer.name, bounds: i.geometricBounds, "
            "fill: "
            "i.fillColor.name, stroke: i.strokeColor.name, weight: i.strokeWeight, opacity: "
            "i.transparencySettings.blendingSettings.opacity }; })(" +
            items + "[0])");
        EXPECT_EQ(background, Json({{"name", "Canvas background"},
                                    {"layer", std::to_string(c + 1) + ". " + canvas.name},
                                    {"bounds", bounds},
                                    {"fill", "Glyphmere RGB 255 248 240"},
                                    {"stroke", "None"},
                                    {"weight", 0},
                                    {"opacity", 100}}));
        for (std::size_t k = 0; k < canvas.items.size(); ++k) {
            const Adobe::Item& item = canvas.items[k];
            const std::string at = items + "[" + std::to_string(k + 1) + "]";
            // A shape has no parent story, so its text is given as an empty object and the one
            // expression serves both kinds of item.
            const Json drawn = context->json(
                "(function (i) { var t = i.parentStory ? i.parentStory.texts[0] : {}; return { type: "
                "i.reflect.name, "
                "name: i.name, layer: i.itemLayer.name, bounds: i.geometricBounds, fill: i.fillColor.name, "
                "stroke: "
                "i.strokeColor.name, weight: i.strokeWeight, align: i.strokeAlignment, fillOpacity: "
                "i.fillTransparencySettings.blendingSettings.opacity, opacity: "
                "i.transparencySettings.blendingSettings.opacity, corner: i.topLeftCornerOption, radius: "
                "i.bottomRightCornerRadius, contents: i.contents, label: i.extractLabel('QuillnestItem'), "
                "prefs: "
                "i.textFramePreferences, text: t }; })(" +
                at + ")");
            EXPECT_EQ(drawn["name"], item.name);
            EXPECT_EQ(drawn["layer"], std::to_string(c + 1) + ". " + canvas.name);
            // Both directions are added here, as y grows downwards in InDesign just as in the
            // manifest.
            EXPECT_EQ(drawn["bounds"], Json({top + item.y, left + item.x, top + item.y + item.height,
                                             left + item.x + item.width}))
                << item.name;
            const std::string swatch = "Glyphmere RGB " + std::to_string(channel(item.color.r)) + " " +
                                       std::to_string(channel(item.color.g)) + " " +
                                       std::to_string(channel(item.color.b));
            if (item.kind == "shape") {
                EXPECT_EQ(drawn["type"], "Rectangle");
                EXPECT_EQ(drawn["fill"], swatch);
                EXPECT_EQ(drawn["align"], "ID.CENTER_ALIGNMENT");
                // The alpha goes to the fill alone and the item's own opacity stays 100, so a
                // stroke keeps its strength over a faint fill.
                EXPECT_EQ(drawn["fillOpacity"], item.color.a * 100);
                EXPECT_EQ(drawn["opacity"], 100);
                EXPECT_EQ(drawn["weight"], item.strokeWidth.value_or(0));
                // The card is the one shape with a stroke, and 003366 is 0, 51, 102.
                EXPECT_EQ(drawn["stroke"], item.stroke ? "Glyphmere RGB 0 51 102" : "None");
                EXPECT_EQ(drawn["corner"], item.radius > 0 ? "ID.ROUNDED_CORNER" : "ID.NONE");
                EXPECT_EQ(drawn["radius"], item.radius);
                continue;
            }
            EXPECT_EQ(drawn["type"], "TextFrame");
            EXPECT_EQ(drawn["contents"], paragraphs(*item.text));
            // Built like Illustrator's note but without the "Glyphmere: " in front.
            std::string label = item.section;
            for (const std::string& warning : item.warnings) label += " | " + warning;
            EXPECT_EQ(drawn["label"], label);
            EXPECT_EQ(
                drawn["prefs"],
                Json::parse(
                    R"({"insetSpacing":[0,0,0,0],"ignoreWrap":true,"verticalJustification":"ID.TOP_ALIGN"})"));
            const Json& story = drawn["text"];
            EXPECT_EQ(story["pointSize"], *item.fontSize);
            EXPECT_EQ(story["leading"], *item.lineHeight);
            EXPECT_EQ(story["tracking"], *item.trackingThousandths);
            EXPECT_EQ(story["fillColor"]["name"], swatch);
            EXPECT_EQ(story["spaceAfter"], *item.paragraphSpacing);
            EXPECT_EQ(story["firstLineIndent"], *item.firstLineIndent);
            EXPECT_EQ(story["underline"], *item.underline);
            // As in Illustrator, a font that is not installed stays unset and the other settings
            // are applied.
            if (*item.fontName == "Missing-Font")
                EXPECT_TRUE(story["appliedFont"].is_null());
            else
                EXPECT_EQ(story["appliedFont"]["postScriptName"], *item.fontName);
            // Compared as a whole list, so the order is fixed as well: paragraph style with
            // clearing, then character style.
            EXPECT_EQ(story["styles"], Json::parse(R"([{"name":)" + Json(*item.paragraphStyle).dump() +
                                                   R"(,"clearing":true},{"name":)" +
                                                   Json(*item.characterStyle).dump() + "}]"));
        }
    }
    const Json metadata = context->json(
        "(function (f) { return { layer: f.itemLayer.name, contents: f.contents, "
        "bounds: f.geometricBounds, page: f.parentPage.name }; })(idItemNamed('Glyphmere "
        "Manifest v1'))");
    EXPECT_EQ(metadata["layer"], "Glyphmere Export Metadata");
    EXPECT_EQ(metadata["page"], "1");
    // Four points in from the page: top 12 + 4 = 16, left 30 + 4 = 34, bottom 12 + 480 - 4 = 488,
    // right 34 + 500 = 534.
    EXPECT_EQ(metadata["bounds"], Json::parse("[16,34,488,534]"))
        << "500 wide at most; the page's top is 12, its left 30";
    EXPECT_EQ(Json::parse(metadata["contents"].get<std::string>()), Json::parse(Adobe::jsonString(manifest)));
    // The paper, the card's fill and its stroke, the colour shared by three texts, the caption and
    // the rule make six.
    EXPECT_EQ(context->json("builtDocument().colors.length"), 6) << "one swatch per distinct colour";
}

TEST_F(AdobeBuilderScript, BuiltDocumentsReturnThroughTheBridge) {
    const std::vector<TypeDirection> canvases = fixture();
    for (Target target : allAdobeTypeSystemTargets) {
        SCOPED_TRACE(displayName(target));
        // Holds what was sent; the board below holds what came back after building the document
        // and reading it with the bridge.
        const auto manifest = Adobe::makeManifest(canvases, "Round trip", target);
        auto context = run(target, Adobe::script(canvases, "Round trip", target));
        const TypeBoard board = returned(*context, target);
        // An assertion, since a bridge that wrote nothing gives an empty board and the loop reads
        // by index.
        ASSERT_EQ(board.directions.size(), manifest.canvases.size());
        for (std::size_t c = 0; c < manifest.canvases.size(); ++c) {
            const Adobe::Canvas& sent = manifest.canvases[c];
            const TypeDirection& back = board.directions[c];
            // Illustrator's artboards carry the number in their name and return with it, as in "2.
            // Second"; from InDesign the plain name returns.
            EXPECT_EQ(back.name,
                      target == Target::illustrator ? std::to_string(c + 1) + ". " + sent.name : sent.name);
            EXPECT_EQ(back.importedSource, target == Target::illustrator ? ImportedLayoutSource::illustrator
                                                                         : ImportedLayoutSource::indesign);
            ASSERT_TRUE(back.importedLayout);
            EXPECT_DOUBLE_EQ(back.importedLayout->width, sent.width);
            EXPECT_DOUBLE_EQ(back.importedLayout->height, sent.height);
            // The background rectangle has become the paper again.
            EXPECT_EQ(back.paper, "FFF8F0");
            const auto& layers = back.importedLayout->layers;
            // Equal counts mean that neither the background nor the metadata frame came back as a
            // layer.
            ASSERT_EQ(layers.size(), sent.items.size());
            for (std::size_t k = 0; k < layers.size(); ++k) {
                const Adobe::Item& item = sent.items[k];
                const ImportedLayer& layer = layers[k];
                EXPECT_EQ(layer.name, item.name);
                // The position went out with the offset of the artboard or page added and returns
                // with it taken off, so a tiny rounding error is allowed.
                EXPECT_NEAR(layer.x, item.x, 1e-9);
                EXPECT_NEAR(layer.y, item.y, 1e-9);
                EXPECT_NEAR(layer.width, item.width, 1e-9);
                EXPECT_NEAR(layer.height, item.height, 1e-9);
                EXPECT_EQ(layer.style.has_value(), item.kind == "text") << item.name;
                if (!layer.style) {
                    EXPECT_EQ(layer.color, hexOf(item.color));
                    continue;
                }
                // Sent with \r between paragraphs and returned with \n, so the mixed breaks of the
                // body text all come back as \n.
                EXPECT_EQ(layer.style->text, lines(*item.text));
                EXPECT_EQ(layer.style->size, *item.fontSize);
                // Leaves as thousandths of the size and returns as points: 50 / 1000 × 48 = 2.4.
                EXPECT_NEAR(layer.style->tracking, *item.trackingPoints, 1e-9);
                EXPECT_EQ(layer.style->lineHeight, item.lineHeight);
                // The manifest writes alignments in small letters, the option's stored names start
                // with a capital, hence the translation.
                EXPECT_EQ(layer.style->alignment,
                          fromRawName<TextAlignmentOption>(*item.alignment == "center"      ? "Center"
                                                           : *item.alignment == "justified" ? "Justified"
                                                                                            : "Left"));
                EXPECT_EQ(layer.color, hexOf(item.color));
                // The built document never received this font, so its name can't be expected back.
                if (*item.fontName != "Missing-Font") {
                    EXPECT_EQ(layer.style->fontName, *item.fontName);
                }
            }
        }
    }
}

TEST_F(AdobeBuilderScript, CanvasFontAndTitleTextsStayData) {
    // Has what could end a JavaScript string early: a quote, a line break and U+2028, which older
    // JavaScript counts as a line end. If any part ran as code, the throw would show up as an
    // exception in run.
    const std::string hostile = "Say \"hi\"\nthere\u2028</script>; throw new Error('injected')";
    std::vector<TypeDirection> canvases = {imported(
        hostile, 400, 300, {text("Text", 10, 10, "Font\"; throw new Error('injected')\u2028", 20, hostile)})};
    for (Target target : allAdobeTypeSystemTargets) {
        SCOPED_TRACE(displayName(target));
        const std::string script = Adobe::script(canvases, hostile, target);
        // The three bytes are U+2028 in UTF-8. The script must write the character as an escape,
        // while the texts read from the document below still contain it.
        EXPECT_EQ(script.find("\xe2\x80\xa8"), std::string::npos);
        auto context = run(target, script);
        const std::string application = displayName(target);
        EXPECT_EQ(context->json("alerts.length"), 1);
        // The alert shows the font's name unchanged, so the escapes were undone once and no more.
        EXPECT_NE(context->text("alerts[0]")
                      .value_or("")
                      .find("\u2022 Font unavailable in " + application +
                            ": Font\"; throw new Error('injected')\u2028"),
                  std::string::npos);
        // The file name is the one place where the title is altered, so the expected name comes
        // from the exporter's own function.
        EXPECT_EQ(context->json("dialogs[0].proposed"),
                  "/Users/test/Desktop/" + Adobe::suggestedDocumentFilename(hostile, target));
        if (target == Target::illustrator) {
            EXPECT_EQ(context->json("builtDocument().artboards[0].name"), "1. " + hostile);
            EXPECT_EQ(context->json("builtDocument().layers[1].name"), "1. " + hostile);
        } else {
            EXPECT_EQ(context->json("builtDocument().pages[0].extractLabel('QuillnestCanvas')"), hostile);
            // Index 1, because the metadata layer lies in front.
            EXPECT_EQ(context->json("builtDocument().layers[1].name"), "1. " + hostile);
        }
        const TypeBoard board = returned(*context, target);
        ASSERT_EQ(board.directions.size(), 1u);
        const auto& layers = board.directions[0].importedLayout->layers;
        ASSERT_EQ(layers.size(), 1u);
        // The quote, the line break and U+2028 have survived the way out, the written return file
        // and the import.
        EXPECT_EQ(layers[0].style->text, hostile);
    }
}

TEST_F(AdobeBuilderScript, WarningSummaryListsEightAndCountsTheRest) {
    std::vector<ImportedLayer> layers;
    for (int i = 1; i <= 11; ++i) {
        // Eleven texts thus name nine distinct fonts. Eight are listed and one is left over; if
        // repeats counted, the last line would say 3.
        const int font = i > 9 ? 1 : i;  // the last two repeat the first missing font
        layers.push_back(text("T" + std::to_string(i), 10, 10 + 70.0 * (i - 1),
                              "Missing-" + std::to_string(font), 12, "Text " + std::to_string(i)));
    }
    const std::vector<TypeDirection> canvases = {imported("Fonts", 400, 800, layers)};
    for (Target target : allAdobeTypeSystemTargets) {
        auto context = run(target, Adobe::script(canvases, "Summary", target));
        const std::string application = displayName(target);
        std::string expected =
            std::string("Saved an editable ") + application + " document:\n/out/Built." +
            documentExtension(target) +
            "\n\nFonts are referenced, not bundled.\nReview the hidden \u2018Glyphmere Export "
            "Metadata\u2019 layer for retained settings and limitations.\n\nRuntime warnings:";
        for (int i = 1; i <= 8; ++i)
            expected += "\n\u2022 Font unavailable in " + application + ": Missing-" + std::to_string(i);
        expected += "\n\u2022 1 more warning(s) in the document metadata.";
        // Compares the whole list, so it also fails if a second alert appears.
        EXPECT_EQ(context->json("alerts"), Json::array({expected})) << application;
    }
}

TEST_F(AdobeBuilderScript, IllustratorGridOfArtboards) {
    const struct {
        std::size_t count;
        std::size_t columns;
        std::size_t rows;
    } cases[] = {{1, 1, 1}, {5, 3, 2}, {16, 4, 4}, {17, 4, 5}};
    for (const auto& c : cases) {
        std::vector<CanvasPlan> plans;
        // Widths grow while heights shrink, so the widest canvas is the last and the tallest is
        // the first. A cell must take its width from one and its height from the other.
        for (std::size_t i = 0; i < c.count; ++i) plans.push_back(planOf(100 + 10.0 * i, 200 - 5.0 * i));
        const double largestWidth = 100 + 10.0 * (c.count - 1), largestHeight = 200;
        auto context = run(Target::illustrator, scriptOf(plans, Target::illustrator));
        const Json artboards = context->json("builtDocument().artboards");
        ASSERT_EQ(artboards.size(), c.count);
        std::size_t lastRow = 0;
        for (std::size_t i = 0; i < c.count; ++i) {
            // With five canvases the widest is 140, so canvas 4 (counted from 0) is in column 1,
            // row 1: left 140 + 72 = 212, top -(200 + 72) = -272.
            const double left = double(i % c.columns) * (largestWidth + 72);
            // In the first row this is a negative zero, which compares equal to 0.
            const double top = -double(i / c.columns) * (largestHeight + 72);
            EXPECT_EQ(artboards[i]["artboardRect"],
                      Json({left, top, left + plans[i].size.width, top - plans[i].size.height}))
                << c.count << " canvases, canvas " << i;
            EXPECT_EQ(artboards[i]["name"], std::to_string(i + 1) + ". Plan " + std::to_string(i + 1));
            // After the loop this is the row of the last canvas, counted from 0, hence the + 1
            // below.
            lastRow = i / c.columns;
        }
        EXPECT_EQ(lastRow + 1, c.rows);
    }
}

TEST_F(AdobeBuilderScript, IllustratorShapeOpacity) {
    // Illustrator is given one opacity for the whole item. A part with alpha 0 is not drawn and
    // has no say, so fill 0 with stroke 0.4 gives 40. When both are drawn and differ, the result
    // is 100 with a warning; 0.995 against 1 is close enough to go without.
    const struct {
        const char* label;
        CanvasElement element;
        bool filled;
        bool stroked;
        double opacity;
        bool warned;
    } cases[] = {
        {"fill 0.5, stroke 1", shapeElement(Color{1, 0, 0, 0.5}, Color{0, 0, 1, 1}), true, true, 100, true},
        {"fill 0.5, no stroke", shapeElement(Color{1, 0, 0, 0.5}), true, false, 50, false},
        {"fill 0, no stroke", shapeElement(Color{1, 0, 0, 0}), false, false, 0, false},
        {"fill 0, stroke 0.4", shapeElement(Color{1, 0, 0, 0}, Color{0, 0, 1, 0.4}), false, true, 40, false},
        {"alphas within 0.01", shapeElement(Color{1, 0, 0, 0.995}, Color{0, 0, 1, 1}), true, true, 100,
         false},
    };
    for (const auto& c : cases) {
        auto context =
            run(Target::illustrator, scriptOf({planOf(200, 200, {c.element})}, Target::illustrator));
        // The script names the unnamed element "Shape 1", which is also the name the warning
        // quotes.
        const Json shape = context->json(
            "(function (s) { return { filled: s.filled, stroked: s.stroked, opacity: "
            "s.opacity }; })(aiItem('Shape 1'))");
        EXPECT_EQ(shape["filled"], c.filled) << c.label;
        EXPECT_EQ(shape["stroked"], c.stroked) << c.label;
        // Alphas are multiplied by 100, which need not be exact for a value such as 0.4.
        EXPECT_NEAR(shape["opacity"].get<double>(), c.opacity, 1e-9) << c.label;
        // Searches within the alert, as the warning follows the summary of the save.
        const bool warned = context->text("alerts[0]")
                                .value_or("")
                                .find(
                                    "Fill and stroke opacity differ for \u201CShape 1\u201D; review opacity "
                                    "in Illustrator.") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.label;
    }
}

TEST_F(AdobeBuilderScript, SaveDialogAnswers) {
    const struct {
        Target target;
        const char* answer;  // null cancels
        const char* saved;
    } cases[] = {
        {Target::illustrator, "/out/Built", "/out/Built.ai"},
        {Target::illustrator, "/out/Built.AI", "/out/Built.AI"},
        {Target::illustrator, "/out/Built.indd", "/out/Built.indd.ai"},
        {Target::indesign, "/out/Built.InDd", "/out/Built.InDd"},
        {Target::indesign, "/out/Built.ai", "/out/Built.ai.indd"},
        {Target::illustrator, nullptr, nullptr},
        {Target::indesign, nullptr, nullptr},
    };
    const std::vector<CanvasPlan> plans = {planOf(200, 100, {shapeElement(Color{1, 0, 0, 1})})};
    for (const auto& c : cases) {
        // A path becomes a quoted JavaScript string; a null pointer becomes the word null, which
        // the fake's dialog returns as a cancelled save.
        const std::string answer = c.answer ? Json(c.answer).dump() : "null";
        auto context = run(c.target, scriptOf(plans, c.target, "  "), "saveAnswer = " + answer + ";");
        // The title passed in is just two spaces, so the name falls back to "Glyphmere Type
        // System".
        EXPECT_EQ(context->json("dialogs[0].proposed"),
                  std::string("/Users/test/Desktop/Glyphmere Type System.") + documentExtension(c.target));
        if (!c.saved) {
            EXPECT_EQ(context->json("app.documents.length"), 0) << "a cancelled save builds nothing";
            EXPECT_EQ(context->json("alerts.length"), 0);
            continue;
        }
        EXPECT_EQ(context->json("saved"), Json::array({c.saved})) << c.answer;
        // The line breaks on both sides make sure that the alert has the full path on its own line
        // and not a longer path that contains it.
        EXPECT_NE(context->text("alerts[0]").value_or("").find(std::string("\n") + c.saved + "\n"),
                  std::string::npos);
    }
}

TEST_F(AdobeBuilderScript, FailuresEndInOneAlert) {
    const std::vector<CanvasPlan> plans = {planOf(400, 300, {shapeElement(Color{1, 0, 0, 1})})};
    // Makes the fake refuse the new page size, so the error arises in the middle of the build,
    // after the dialog and before the save.
    auto indesign = run(Target::indesign, scriptOf(plans, Target::indesign), "failPageResize = true;");
    EXPECT_EQ(
        indesign->json("alerts"),
        Json::array(
            {"Glyphmere could not build the InDesign document.\n\nCould not size page \u201C1\u201D to 400 "
             "\u00D7 300 pt: The page is locked.\n\nNo existing document was modified."}));
    // The list is empty and not null: no save was recorded, and the list itself exists.
    EXPECT_EQ(indesign->json("saved"), Json::array());

    // The script then fails when it needs the save options. That error's words come from the
    // JavaScript engine, so just the beginning and the end of the alert are compared, both of
    // which the script writes.
    auto illustrator =
        run(Target::illustrator, scriptOf(plans, Target::illustrator), "IllustratorSaveOptions = undefined;");
    const std::string alert = illustrator->text("alerts[0]").value_or("");
    EXPECT_TRUE(alert.starts_with("Glyphmere could not build the Illustrator document.\n\n")) << alert;
    EXPECT_TRUE(alert.ends_with("\n\nNo existing document was modified.")) << alert;
    EXPECT_EQ(illustrator->json("saved"), Json::array());
}

}  // namespace
