// The builder's self-check: one crafted canvas whose name and font name would break out of
// a string literal if the embedding were unsafe, built twice per target, inspected, and run
// against a host whose save dialogs are cancelled. The JavaScript engine is handed in, so the
// check itself stays in the core.
#include <string_view>

#include "spaces/export/AdobeTypeSystemExporter.hpp"

namespace glyphmere::AdobeTypeSystemExporter {
namespace {

// The slash, colon, asterisk and question mark are outside the file-name alphabet, so safeBaseName
// reduces this title to "Type-System".
constexpr const char* title = "Type/System:*?";

// Defines alert, Folder and File, each with as much as the cancelled path needs. Both dialog forms
// return null: saveDlg on a File instance and saveDialog on File itself. Alerts are collected in
// an array so their number can be read back afterwards.
constexpr const char* mockHost =
    "var alerts = []; function alert(value) { alerts.push(String(value)); } "
    "var Folder = { desktop: { fsName: '/tmp' } }; "
    "function File(path) { this.fsName = path; this.name = "
    "String(path).substring(String(path).lastIndexOf('/') + 1); "
    "this.saveDlg = function () { return null; }; } "
    "File.saveDialog = function () { return null; };";

TypeDirection fixtureCanvas() {
    // The name ends in a newline and U+2028, which older JavaScript treats as a line terminator
    // inside a string literal, so both have to arrive escaped.
    TypeDirection canvas = TypeDirection::make("Canvas \"one\"\n\u2028");
    canvas.ink = "123456";
    TypeStyle display = canvas.style(TypeRole::display);
    // If the quote reached the script unescaped, the literal would end there and the throw would
    // run, which the evaluation in checkTarget reports as an error.
    display.fontName = "TestPS\"; throw new Error('injected')";
    display.axes = {{2003265652, 642}};
    display.features = {{"liga", 0}};
    display.tracking = 1.25;
    display.alignment = TextAlignmentOption::center;
    display.underline = true;
    // The edits above were made to a local copy; without this store the canvas would keep its old
    // display style.
    canvas.styles[rawName(TypeRole::display)] = display;
    return canvas;
}

[[noreturn]] void failed(const std::string& requirement) {
    throw Error(errorDomain, "The Adobe builder self-check failed: " + requirement + ".");
}

void require(bool condition, const std::string& requirement) {
    if (!condition) failed(requirement);
}

// The views point at string literals, so they stay valid after this function returns.
std::vector<std::string_view> fragmentsOf(AdobeTypeSystemTarget target) {
    std::vector<std::string_view> fragments = {"Glyphmere Export Metadata", "characterStyle",
                                               "paragraphStyle", "Variable axes", "OpenType features"};
    if (target == AdobeTypeSystemTarget::illustrator) {
        fragments.push_back("doc.saveAs(outputFile");
        // These words come from the Illustrator limitation sentence in the manifest. Rewording
        // that sentence means changing this fragment too.
        fragments.push_back(
            "Shapes with different fill and stroke opacities use the stroke opacity for both");
    } else {
        fragments.push_back("doc.save(outputFile");
        fragments.push_back("shape.fillTransparencySettings.blendingSettings.opacity = item.color.a * 100");
        fragments.push_back(
            "shape.strokeTransparencySettings.blendingSettings.opacity = item.stroke.a * 100");
        fragments.push_back("shape.strokeAlignment = StrokeAlignment.CENTER_ALIGNMENT");
    }
    return fragments;
}

void checkTarget(AdobeTypeSystemTarget target, const std::vector<TypeDirection>& canvases,
                 const ScriptMaker& scriptFor,
                 const std::function<std::optional<AdobeTypeSystemReturnBridge::ScriptRun>()>& newContext) {
    const std::string name = displayName(target);
    std::string text, again;
    // Two builds from the same input must match byte for byte. A builder Error is rethrown through
    // failed() so that the message names the target.
    try {
        text = scriptFor(canvases, title, target);
        again = scriptFor(canvases, title, target);
    } catch (const Error& error) {
        failed("the " + name + " script could not be built (" + error.description() + ")");
    }
    require(text == again, "the " + name + " script differs between runs");
    require(text.starts_with(std::string("#target ") + rawName(target) + "\n"),
            "the " + name + " script does not begin with \"#target " + rawName(target) + "\"");
    for (std::string_view fragment : fragmentsOf(target)) {
        require(text.find(fragment) != std::string::npos,
                "the " + name + " script lacks " + std::string(fragment));
    }
    require(suggestedScriptFilename(title, target).ends_with(".jsx"),
            "the suggested " + name + " script name does not end with \".jsx\"");
    std::optional<AdobeTypeSystemReturnBridge::ScriptRun> run = newContext();
    // This has to come before the first use of run, because dereferencing an empty optional is
    // undefined.
    require(run.has_value(), "no JavaScript context could be created");
    require(run->evaluate(mockHost), "the mock host did not evaluate");
    // The text opens with a #target line, which is not JavaScript, so the result of
    // evaluableScript is evaluated instead. The mock host must already be in place in the same
    // context.
    require(run->evaluate(AdobeTypeSystemReturnBridge::evaluableScript(text)),
            "the " + name + " script raised an error when the save was cancelled");
    // An empty result also differs from an optional holding 0, so a count that cannot be read
    // fails as well.
    require(run->integer("alerts.length") == std::optional<std::int32_t>(0),
            "the " + name + " script showed an alert when the save was cancelled");
}

}  // namespace

void checkBuilder(const ScriptMaker& scriptFor,
                  const std::function<std::optional<AdobeTypeSystemReturnBridge::ScriptRun>()>& newContext) {
    const std::vector<TypeDirection> canvases = {fixtureCanvas()};
    for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets)
        checkTarget(target, canvases, scriptFor, newContext);
    // The dots and the separator are trimmed from "..-CON", and the "CON" that remains is a
    // reserved name, hence the fallback.
    require(safeBaseName("../CON") == "Glyphmere-Type-System",
            "the base name of \"../CON\" is not \"Glyphmere-Type-System\"");
    require(safeBaseName("///") == "Glyphmere-Type-System",
            "the base name of \"///\" is not \"Glyphmere-Type-System\"");
}

}  // namespace glyphmere::AdobeTypeSystemExporter
