// The return bridge's self-check: a fixed return document imported and inspected, an
// out-of-range value refused, and both scripts inspected and run against a host without
// documents. The JavaScript engine is handed in, so the check itself stays in the core.
#include <cmath>
#include <string_view>

#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

namespace glyphmere::AdobeTypeSystemReturnBridge {
namespace {

// Runs one fixed document through decode and board, then puts both generated scripts through text
// and execution tests. checkBridge does the import half first and the targets after it, and the
// first unmet requirement throws and ends the run. The fixture and the numbers compared in
// checkImport belong together, so a change to one needs a change to the other. The scripts only
// meet a host with no open document, so their export bodies are parsed but not executed.
constexpr const char* fixture =
    R"({"format":"quillnest-adobe-return","version":1,"sourceApplication":"Illustrator",)"
    R"("name":"Returned typeboard","warnings":["Review effects."],"canvases":[{"name":"Artboard 1",)"
    R"("width":640,"height":480,"paper":{"r":1,"g":0.98,"b":0.95,"a":1},"layers":[{"kind":"shape",)"
    R"("name":"Card","x":20,"y":20,"width":600,"height":200,"color":{"r":0.2,"g":0.3,"b":0.4,"a":0.5},)"
    R"("radius":12,"stroke":{"r":0.1,"g":0.2,"b":0.3,"a":0.75},"strokeWidth":4},{"kind":"text",)"
    R"("name":"Heading","x":40,"y":50,"width":560,"height":80,"color":{"r":0.1,"g":0.1,"b":0.1,"a":1},)"
    R"("text":"Editable heading","fontName":"TestPS","fontSize":48,"lineHeight":52,)"
    R"("trackingThousandths":20,"alignment":"center","paragraphSpacing":4,"firstLineIndent":0,)"
    R"("underline":false,"strikethrough":false,"kerning":true,"axes":{"wght":650},"features":{"liga":1}}]}]})";

// Alerts are collected in an array so that their number can be read back after the run. The empty
// documents list steers the script into its early return.
constexpr const char* mockHost =
    "var alerts = []; function alert(value) { alerts.push(String(value)); } var app = { documents: [] }; "
    "var Folder = { desktop: { fsName: '/tmp' } }; function File(path) { this.fsName = path; this.name = "
    "path; }";

struct Fragments {
    std::vector<std::string_view> present;
    std::vector<std::string_view> absent;
};

// The views point into string literals, so they stay valid after the return. Each absent text is a
// near miss of a present one, such as comparing parentPage objects instead of their ids.
Fragments fragmentsOf(AdobeTypeSystemTarget target) {
    if (target == AdobeTypeSystemTarget::illustrator) {
        return {{"quillnest-adobe-return", "writeResult", "pageItem.parent.typename !== \"Layer\"",
                 "color.typename === \"NoColor\"", "result.b = color.gray / 100"},
                {"result.b = 1 - color.gray / 100"}};
    }
    return {{"quillnest-adobe-return", "writeResult", "color.name === \"None\"",
             "item.parentPage.id !== page.id", "function componentOpacityValue(item, component)",
             "componentOpacityValue(item, \"fill\")", "componentOpacityValue(item, \"stroke\")"},
            {"item.parentPage !== page"}};
}

[[noreturn]] void failed(const std::string& requirement) {
    throw Error(errorDomain, "The Adobe return bridge self-check failed: " + requirement + ".");
}

void require(bool condition, const std::string& requirement) {
    if (!condition) failed(requirement);
}

void checkImport() {
    AdobeReturnDocument document;
    try {
        document = decode(fixture);
    } catch (const std::exception& error) {
        failed(std::string("the fixture did not decode (") + error.what() + ")");
    }
    TypeBoard board;
    try {
        // The namespace is spelled out because the local variable named board hides the function.
        board = AdobeTypeSystemReturnBridge::board(document, std::set<std::string>{"TestPS"});
    } catch (const std::exception& error) {
        failed(std::string("the fixture did not import (") + error.what() + ")");
    }
    // This comes before front(), which is undefined on an empty vector; the layer count below
    // guards the two index reads in the same way.
    require(board.directions.size() == 1, "the fixture did not give exactly one canvas");
    const TypeDirection& canvas = board.directions.front();
    require(
        canvas.canvas == CanvasKind::imported && canvas.importedSource == ImportedLayoutSource::illustrator,
        "the canvas is not an imported Illustrator layout");
    require(canvas.canvasDisplayName() == "Illustrator layout",
            "the canvas is not shown as \"Illustrator layout\"");
    require(canvas.canvasUnitLabel() == "pt", "the canvas is not measured in \"pt\"");
    require(canvas.importedLayout && canvas.importedLayout->layers.size() == 2,
            "the canvas does not hold exactly two layers");
    const ImportedLayer& card = canvas.importedLayout->layers[0];
    // The stroke 0.1, 0.2, 0.3 scales to 25.5, 51 and 76.5 of 255 and must come back as 1A, 33 and
    // 4D. Both alphas travel apart from the hex text, as opacities.
    require(card.strokeWidth == 4.0 && card.strokeColor == std::optional<std::string>("1A334D") &&
                card.opacity == 0.5 && card.strokeOpacity == 0.75,
            "the shape layer lost its stroke or opacity");
    const ImportedLayer& heading = canvas.importedLayout->layers[1];
    constexpr std::int64_t weight = 0x77676874;  // "wght"
    require(heading.style && heading.style->fontName == "TestPS" && heading.style->axes.size() == 1 &&
                heading.style->axes.contains(weight) && heading.style->axes.at(weight) == 650,
            "the text layer lost its font or its weight axis");

    // Only the stroke width of a copy changes. The layer still has its stroke colour, so the upper
    // limit of 1,000 is the one rule that can refuse it. An exception other than ImportError is
    // not taken as a refusal and leaves the check.
    AdobeReturnDocument changed = document;
    changed.canvases[0].layers[0].strokeWidth = 1'001;
    bool refused = false;
    try {
        (void)AdobeTypeSystemReturnBridge::board(changed, std::nullopt);
    } catch (const ImportError&) {
        refused = true;
    }
    require(refused, "a stroke width of 1,001 was not refused");
}

void checkScript(AdobeTypeSystemTarget target,
                 const std::function<std::string(AdobeTypeSystemTarget, AdobeReturnScope)>& scriptFor,
                 const std::function<std::optional<ScriptRun>()>& newContext) {
    const std::string name = displayName(target);
    const std::string text = scriptFor(target, AdobeReturnScope::document);
    require(text == scriptFor(target, AdobeReturnScope::document),
            "the " + name + " script differs between runs");
    const Fragments fragments = fragmentsOf(target);
    for (std::string_view fragment : fragments.present) {
        require(text.find(fragment) != std::string::npos,
                "the " + name + " script lacks " + std::string(fragment));
    }
    for (std::string_view fragment : fragments.absent) {
        require(text.find(fragment) == std::string::npos,
                "the " + name + " script contains " + std::string(fragment));
    }
    // Each target gets its own context, so alerts and globals of one script cannot count towards
    // the other.
    std::optional<ScriptRun> run = newContext();
    require(run.has_value(), "no JavaScript context could be created");
    require(run->evaluate(mockHost), "the mock host did not evaluate");
    // The whole text must parse before any of it runs, so a syntax error in the target's body
    // fails this step even though the body is never reached.
    require(run->evaluate(evaluableScript(text)),
            "the " + name + " script raised an error without a document");
    const std::optional<std::int32_t> alerts = run->integer("alerts.length");
    // An expression without an integer value gives an empty optional, which compares unequal to 1
    // and so fails as well.
    require(alerts == std::optional<std::int32_t>(1),
            "the " + name + " script did not show exactly one alert without a document");
}

}  // namespace

void checkBridge(const std::function<std::string(AdobeTypeSystemTarget, AdobeReturnScope)>& scriptFor,
                 const std::function<std::optional<ScriptRun>()>& newContext) {
    checkImport();
    for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets) checkScript(target, scriptFor, newContext);
}

}  // namespace glyphmere::AdobeTypeSystemReturnBridge
