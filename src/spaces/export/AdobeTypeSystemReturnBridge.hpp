#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.hpp"
#include "platform/RawName.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/AdobeReturnDocument.hpp"
#include "spaces/export/AdobeTypeSystemTarget.hpp"

namespace glyphmere {

// What a return bridge script exports: it asks when there is a selection ("prompt"), or
// takes the selection or the whole document without asking.
enum class AdobeReturnScope { prompt, selection, document };

inline constexpr std::array<AdobeReturnScope, 3> allAdobeReturnScopes = {
    AdobeReturnScope::prompt, AdobeReturnScope::selection, AdobeReturnScope::document};

const char* rawName(AdobeReturnScope value);
template <>
std::optional<AdobeReturnScope> fromRawName<AdobeReturnScope>(std::string_view name);

// The way back from Illustrator and InDesign: the script that writes a return document
// inside the Adobe application, and the import of that document as a new typeboard.
namespace AdobeTypeSystemReturnBridge {

inline constexpr const char* errorDomain = "Glyphmere.AdobeReturn";
inline constexpr std::size_t maximumBytes = 20'000'000;
inline constexpr std::size_t maximumCanvases = 100;

// The ways a return file is refused; the sentence is the user message.
class ImportError : public Error {
public:
    enum class Kind {
        invalidCanvas = 1,
        invalidLayer,
        tooLarge,
        unsupportedFormat,
        emptyDocument,
        tooManyCanvases,
        tooMuchContent
    };

    static ImportError invalidCanvas(const std::string& canvasName);
    static ImportError invalidLayer(const std::string& layerName);
    static ImportError tooLarge();
    static ImportError unsupportedFormat();
    static ImportError emptyDocument();
    // More than 100 canvases.
    static ImportError tooManyCanvases();
    // More than 50,000 layers or 5,000,000 text bytes in all.
    static ImportError tooMuchContent();

    Kind kind() const { return kind_; }

private:
    ImportError(Kind kind, std::string sentence);
    Kind kind_;
};

// An installed face as the font match reads it.
struct Face {
    std::string name;  // PostScript name
    bool operator==(const Face&) const = default;
};

// Admits a return file: at most 20,000,000 bytes, JSON of the document's shape (strict
// types, null as absent, unknown keys ignored; a failure is a "Glyphmere.JSON" error naming
// the key), the format identity, then 1 to 100 canvases. Nothing else is tested here.
AdobeReturnDocument decode(std::string_view data);

// The new typeboard of a return file, fonts matched by PostScript name against the faces.
TypeBoard board(std::string_view data, const std::vector<Face>& fonts);
// The new typeboard of a return document; every value passes its limit first and the first
// canvas or layer that fails ends the import. Without installed names no font is reported
// as unavailable.
TypeBoard board(const AdobeReturnDocument& document,
                const std::optional<std::set<std::string>>& installedFontNames);

// The return bridge script for a target and scope; the same text for the same arguments.
std::string script(AdobeTypeSystemTarget target, AdobeReturnScope scope);
// The script as UTF-8 bytes.
std::string data(AdobeTypeSystemTarget target, AdobeReturnScope scope = AdobeReturnScope::prompt);
// "Glyphmere-Return-from-Illustrator.jsx", "Glyphmere-Return-from-InDesign.jsx".
std::string suggestedScriptFilename(AdobeTypeSystemTarget target);

// A JavaScript context for the self-check, so that it runs in JavaScriptCore in the program
// and can be fed broken scripts in tests.
struct ScriptRun {
    // Evaluates code; answers whether the context then holds no exception.
    std::function<bool(const std::string& code)> evaluate;
    // Evaluates an expression; its 32-bit integer value, or nothing when it has none.
    std::function<std::optional<std::int32_t>(const std::string& expression)> integer;
};

// The script without its first line (the "#target" directive is not JavaScript).
std::string evaluableScript(const std::string& script);

// The self-check over a script maker and a fresh context per target; throws
// Error(errorDomain, sentence) naming the first requirement that fails.
void checkBridge(const std::function<std::string(AdobeTypeSystemTarget, AdobeReturnScope)>& scriptFor,
                 const std::function<std::optional<ScriptRun>()>& newContext);

// A fresh JavaScriptCore context (none when it cannot be made); linked only with the
// script checks' library.
std::optional<ScriptRun> javaScriptCoreRun();

// The self-check in JavaScriptCore (the program's "--self-test").
void selfTest();

}  // namespace AdobeTypeSystemReturnBridge
}  // namespace glyphmere
