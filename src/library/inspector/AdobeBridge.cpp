/*
 * Generates JavaScript files that set one font on the selected text or active text layer of a
 * design application, and writes them to disk. A shared frame looks after the font name, the open
 * document test and error alerts, while a separate body for each application does the actual
 * change. The displayed application name also feeds the target directive, the panel title and the
 * proposed file name. The same generated text can be run against a mock application through an
 * engine that the caller supplies, which throws an error at the first unmet expectation.
 */
#include "library/inspector/AdobeBridge.hpp"

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

namespace {

struct TargetRow {
    AdobeTarget target;
    std::string_view name;
};
// These names are both lookup keys and visible text, so changing one alters the directive, the
// title and the file name, and adobeTargetFromRawName no longer accepts the old spelling.
constexpr TargetRow targetRows[] = {
    {AdobeTarget::illustrator, "Illustrator"},
    {AdobeTarget::photoshop, "Photoshop"},
    {AdobeTarget::indesign, "InDesign"},
};

// The three bodies run inside the try block that script builds, where fontName is declared and a
// document is known to be open; what they throw ends up in an alert. This one collects its targets
// before changing any, so an unsuitable selection fails without a partial change.
constexpr const char* illustratorBody =
    "var font = app.textFonts.getByName(fontName);\n"
    "var selection = app.activeDocument.selection;\n"
    "var targets = [];\n"
    "if (selection && selection.typename === \"TextRange\") targets.push(selection);\n"
    "else if (selection) for (var i = 0; i < selection.length; i++) {\n"
    "    if (selection[i].typename === \"TextFrame\") targets.push(selection[i].textRange);\n"
    "}\n"
    "if (!targets.length) throw new Error(\"Select text or text frames first.\");\n"
    "for (var j = 0; j < targets.length; j++) targets[j].characterAttributes.textFont = font;";

// The font lookup and the layer test both come before the assignment, so either failure leaves the
// layer as it was.
constexpr const char* photoshopBody =
    "var font = app.fonts.getByName(fontName);\n"
    "var layer = app.activeDocument.activeLayer;\n"
    "if (layer.kind !== LayerKind.TEXT) throw new Error(\"Select a text layer first.\");\n"
    "layer.textItem.font = font.postScriptName;";

// Finds the font by comparing postscriptName, spelled with a small s here, across the whole font
// list. The inner try skips selected objects that throw when their texts are read, and doScript
// groups all the assignments into one undo step.
constexpr const char* indesignBody =
    "var font = null;\n"
    "for (var i = 0; i < app.fonts.length; i++) {\n"
    "    if (app.fonts[i].postscriptName === fontName) { font = app.fonts[i]; break; }\n"
    "}\n"
    "if (!font) throw new Error(\"This font is not available in InDesign.\");\n"
    "var targets = [];\n"
    "for (var j = 0; j < app.selection.length; j++) {\n"
    "    var item = app.selection[j];\n"
    "    try { if (item.texts && item.texts.length) targets.push(item.texts[0]); } catch (ignored) {}\n"
    "}\n"
    "if (!targets.length) throw new Error(\"Select text or text frames first.\");\n"
    "app.doScript(function () {\n"
    "    for (var k = 0; k < targets.length; k++) targets[k].appliedFont = font;\n"
    "}, ScriptLanguage.JAVASCRIPT, undefined, UndoModes.ENTIRE_SCRIPT, \"Glyphmere: Apply font\");";

const char* body(AdobeTarget target) {
    switch (target) {
        case AdobeTarget::illustrator:
            return illustratorBody;
        case AdobeTarget::photoshop:
            return photoshopBody;
        case AdobeTarget::indesign:
            return indesignBody;
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new target is not handled above.
    return photoshopBody;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, since it would match at every position without
// end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// A target without a row falls back to the first one, Illustrator.
std::string_view rawName(AdobeTarget target) {
    for (const auto& row : targetRows)
        if (row.target == target) return row.name;
    return targetRows[0].name;
}

// The match is exact and case-sensitive: "Photoshop" is found and "photoshop" is not.
std::optional<AdobeTarget> adobeTargetFromRawName(std::string_view name) {
    for (const auto& row : targetRows)
        if (row.name == name) return row.target;
    return std::nullopt;
}

const std::vector<AdobeTarget>& allAdobeTargets() {
    static const std::vector<AdobeTarget> targets = {AdobeTarget::illustrator, AdobeTarget::photoshop,
                                                     AdobeTarget::indesign};
    return targets;
}

namespace AdobeBridge {

// Lowercases ASCII letters only, independent of the locale, so "InDesign" becomes "indesign".
std::string directive(AdobeTarget target) {
    std::string text(rawName(target));
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A JSON string, with its surrounding quotes, also serves as a JavaScript literal: a quote or
// backslash in the text comes out escaped.
std::string quoted(std::string_view text) {
    // Invalid UTF-8 is replaced rather than refused: the literal stays valid either way.
    std::string literal =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // JSON allows these two separators unescaped, but older JavaScript engines treat them as line
    // ends, which would break the literal in the middle.
    replaceAll(literal, "\u2028", "\\u2028");
    replaceAll(literal, "\u2029", "\\u2029");
    return literal;
}

// The directive has to be the first line and keep its "#target " prefix, because evaluableScript
// recognizes it only there.
std::string script(std::string_view postScriptName, AdobeTarget target) {
    std::string text = "#target " + directive(target) + "\n";
    text += "// Glyphmere: applies one font style to the current selection; does not save the document.\n";
    text +=
        "// Photoshop applies to the entire active text layer. Custom variable axes are not transferred.\n";
    // The function keeps the script's variables out of the application's global scope.
    text += "(function () {\n";
    text += "    try {\n";
    // The font name is the only text from the caller that enters the code, so it passes through
    // quoted first.
    text += "        var fontName = " + quoted(postScriptName) + ";\n";
    // Comes before the body, which reads the active document or the selection. checkScripts counts
    // on the alert this causes when no document is open.
    text += "        if (!app.documents.length) throw new Error(\"Open a document first.\");\n";
    text += "        ";
    text += body(target);
    text += "\n";
    // Errors end here as an alert and do not reach the engine, which is why checkScripts looks at
    // the alerts as well as at the result of evaluate.
    text += "    } catch (error) { alert(\"Glyphmere: \" + error.message); }\n";
    text += "})();";
    return text;
}

std::string panelTitle(AdobeTarget target) {
    return "Export " + std::string(rawName(target)) + " script";
}

std::string panelMessage(AdobeTarget target) {
    switch (target) {
        case AdobeTarget::illustrator:
            return "Run through File \u2192 Scripts \u2192 Other Script in Illustrator. Applies to selected "
                   "text or "
                   "text frames.";
        case AdobeTarget::photoshop:
            return "Run through File \u2192 Scripts \u2192 Browse in Photoshop. Applies to the entire active "
                   "text "
                   "layer.";
        case AdobeTarget::indesign:
            return "Run from InDesign\u2019s Scripts panel. Applies to selected text or text frames.";
    }
    return {};
}

std::string proposedFileName(std::string_view postScriptName, AdobeTarget target) {
    std::string name(postScriptName);
    // Slashes and control characters become hyphens, so the name cannot introduce a folder: "A/B"
    // for Photoshop gives "Glyphmere-Photoshop-A-B.jsx". The unsigned cast keeps the bytes of
    // non-ASCII UTF-8 characters from looking like control characters.
    for (char& c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '-';
    return "Glyphmere-" + std::string(rawName(target)) + "-" + name + ".jsx";
}

void writeScript(const std::filesystem::path& path, std::string_view postScriptName, AdobeTarget target) {
    AtomicFile::write(path, script(postScriptName, target));
}

// Prepares a script for a plain JavaScript engine, which would reject the target directive as a
// syntax error. Empty lines are dropped too, so line numbers can differ from those of the exported
// file.
std::string evaluableScript(const std::string& text) {
    std::istringstream lines(text);
    std::string line, out;
    bool first = true;
    bool directiveDropped = false;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // Only the first non-empty line is examined; a later line with the same prefix would stay
        // in the text.
        if (!directiveDropped) {
            directiveDropped = true;
            if (line.rfind("#target ", 0) == 0) continue;
        }
        if (!first) out += '\n';
        out += line;
        first = false;
    }
    return out;
}

namespace {

// Supplies just the objects the three bodies touch. The font carries both spellings of its
// PostScript name, and one range object stands behind both the Illustrator and the InDesign
// selection, so the expectations can inspect it afterwards.
constexpr const char* mockApplication = R"JS(
var alerts = [];
function alert(message) { alerts.push(String(message)); }
var LayerKind = { TEXT: 1 };
var ScriptLanguage = { JAVASCRIPT: 1 };
var UndoModes = { ENTIRE_SCRIPT: 1 };
var font = { name: 'TestPS', postScriptName: 'TestPS', postscriptName: 'TestPS' };
var range = { characterAttributes: {}, appliedFont: null };
var layer = { kind: 1, textItem: { font: null } };
var fontList = [font];
fontList.getByName = function (name) {
    if (name === 'TestPS') return font;
    throw new Error('Missing font');
};
var documentObject = {
    selection: [{ typename: 'TextFrame', textRange: range }],
    activeLayer: layer
};
var app = {
    documents: [documentObject],
    activeDocument: documentObject,
    textFonts: fontList,
    fonts: fontList,
    selection: [{ texts: [range] }],
    doScript: function (work) { return work(); }
};
)JS";

void require(bool condition, const std::string& sentence) {
    if (!condition) throw Error("Glyphmere.AdobeBridge", "Font-switch script check failed: " + sentence);
}

}  // namespace

// Each target gets a new context, so fonts set or alerts raised for one cannot affect the next.
// Within a target the steps build on each other: first a normal run, then one without a document,
// then one with a difficult name.
void checkScripts(const std::function<std::string(std::string_view, AdobeTarget)>& scriptFor,
                  const std::function<ScriptRun()>& newContext) {
    static const std::pair<AdobeTarget, const char*> expectations[] = {
        {AdobeTarget::illustrator, "range.characterAttributes.textFont === font"},
        {AdobeTarget::photoshop, "layer.textItem.font === 'TestPS'"},
        {AdobeTarget::indesign, "range.appliedFont === font"},
    };
    // Combines a closing quote, a statement of its own, a line separator and a trailing backslash,
    // each of which would disturb a literal that was not escaped.
    const std::string hostile = "Name\";throw new Error('injected');\u2028\\";
    for (const auto& [target, expression] : expectations) {
        const std::string label(rawName(target));
        ScriptRun run = newContext();
        require(run.evaluate(mockApplication), "the mock application of " + label + " did not load.");
        const std::string code = evaluableScript(scriptFor("TestPS", target));
        require(run.evaluate(code), "the " + label + " script raised an exception.");
        require(run.isTrue("alerts.length === 0"), "the " + label + " script showed an alert.");
        require(run.isTrue(expression), "the " + label + " script did not apply the font.");
        // The alerts are cleared together with the documents, so the count tested next belongs to
        // this second run alone.
        require(run.evaluate("app.documents = []; alerts = [];") && run.evaluate(code),
                "the " + label + " script raised an exception without a document.");
        require(run.isTrue("alerts.length === 1"),
                "the " + label + " script did not show one alert without a document.");
        // The documents are still empty here, so an intact script ends in its own alert and
        // evaluates normally, while a literal cut short by the name would leave text that does not
        // parse.
        require(run.evaluate(evaluableScript(scriptFor(hostile, target))),
                "a hostile PostScript name broke out of the " + label + " script's string literal.");
    }
}

}  // namespace AdobeBridge
}  // namespace glyphmere
