#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere {

// The design applications a font-switch script is written for, in declaration order.
enum class AdobeTarget { illustrator, photoshop, indesign };

// "Illustrator", "Photoshop", "InDesign".
std::string_view rawName(AdobeTarget target);
// Exactly one of the three raw names (case-sensitive); nothing for any other text.
std::optional<AdobeTarget> adobeTargetFromRawName(std::string_view name);
const std::vector<AdobeTarget>& allAdobeTargets();

// The scripts that set the current selection's font to a face in Illustrator, Photoshop or
// InDesign, and their self-check. The program writes the scripts; the applications run them.
namespace AdobeBridge {

// The raw name lower-cased: the script's "#target" directive.
std::string directive(AdobeTarget target);
// The JavaScript string literal of a text: its JSON string, U+2028 and U+2029 escaped.
std::string quoted(std::string_view text);
// The complete script for a PostScript name, lines joined by line feeds, none after the last.
std::string script(std::string_view postScriptName, AdobeTarget target);

// What the save panel shows and proposes.
std::string panelTitle(AdobeTarget target);
std::string panelMessage(AdobeTarget target);
// "Glyphmere-" + raw name + "-" + the PostScript name with "/" and control characters
// replaced by "-" + ".jsx".
std::string proposedFileName(std::string_view postScriptName, AdobeTarget target);
// Writes the script atomically as UTF-8 (replacing an existing file); throws Error.
void writeScript(const std::filesystem::path& path, std::string_view postScriptName, AdobeTarget target);

// A script prepared for the self-check: lines split at line feeds, empty lines and the
// "#target" line dropped, the rest joined with line feeds.
std::string evaluableScript(const std::string& script);

// Evaluates JavaScript in a fresh context per target and answers requirements; given to the
// check so that it runs in JavaScriptCore in the program and can be fed broken scripts.
struct ScriptRun {
    // Evaluates code; answers whether the context then holds no exception.
    std::function<bool(const std::string& code)> evaluate;
    // Evaluates an expression and answers whether it is true.
    std::function<bool(const std::string& expression)> isTrue;
};

// The self-check with a script maker and a context per run (fresh for each target); throws
// Error("Glyphmere.AdobeBridge", sentence) for the first requirement that fails.
void checkScripts(const std::function<std::string(std::string_view, AdobeTarget)>& scriptFor,
                  const std::function<ScriptRun()>& newContext);

// The self-check in JavaScriptCore against mock applications (the program's "--self-test").
void selfTest();

}  // namespace AdobeBridge
}  // namespace glyphmere
