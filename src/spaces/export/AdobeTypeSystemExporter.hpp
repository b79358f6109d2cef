#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"
#include "spaces/export/AdobeTypeSystemTarget.hpp"

namespace glyphmere {

struct CanvasPlan;
struct Color;

// The Adobe builder export: turns selected canvases into a script that rebuilds them as an
// editable Illustrator or InDesign document.
namespace AdobeTypeSystemExporter {

inline constexpr const char* errorDomain = "Glyphmere.AdobeExport";

// The ways a builder export ends without a script.
class ExportError : public Error {
public:
    enum class Kind { invalidCanvas = 1, emptySelection, tooManyCanvases, tooMuchContent, encodingFailed };

    static ExportError invalidCanvas(const std::string& canvasName);
    static ExportError emptySelection();
    static ExportError tooManyCanvases();
    static ExportError tooMuchContent();
    static ExportError encodingFailed();

    Kind kind() const { return kind_; }

private:
    ExportError(Kind kind, std::string sentence);
    Kind kind_;
};

// A non-empty base name safe as a file name: letters, marks, digits and " -_()." kept,
// every other run inside the title one "-", at most 80 characters, reserved device names
// and empty results replaced by "Glyphmere-Type-System".
std::string safeBaseName(std::string_view title);
// "<base>-Illustrator.jsx", "<base>-InDesign.jsx".
std::string suggestedScriptFilename(std::string_view title, AdobeTypeSystemTarget target);
// "<base>.ai", "<base>.indd".
std::string suggestedDocumentFilename(std::string_view title, AdobeTypeSystemTarget target);

// The manifest a builder script rebuilds from: every number rounded to 5 decimals (half away
// from zero); absent optionals are left out of its JSON.
struct RGBA {
    double r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RGBA&) const = default;
};

// A text frame ("text") or a filled, optionally stroked rectangle ("shape"); the text fields
// are present only on text items.
struct Item {
    std::string kind;
    std::string name;
    std::string section;
    std::optional<std::string> role;
    double x = 0, y = 0, width = 0, height = 0;
    RGBA color;
    double radius = 0;
    std::optional<RGBA> stroke;
    std::optional<double> strokeWidth;
    std::optional<std::string> text;
    std::optional<std::string> fontName;
    std::optional<double> fontSize;
    std::optional<double> lineHeight;
    std::optional<double> trackingPoints;
    std::optional<double> trackingThousandths;
    std::optional<std::string> alignment;
    std::optional<double> paragraphSpacing;
    std::optional<double> wordSpacing;
    std::optional<double> firstLineIndent;
    std::optional<bool> underline;
    std::optional<bool> strikethrough;
    std::optional<bool> kerning;
    std::optional<std::map<std::string, double>> axes;
    std::optional<std::map<std::string, std::int64_t>> features;
    std::optional<std::string> paragraphStyle;
    std::optional<std::string> characterStyle;
    std::vector<std::string> warnings;
    bool operator==(const Item&) const = default;
};

struct Canvas {
    std::string name;
    std::string sourceKind;
    double width = 0, height = 0;
    RGBA paper;
    std::vector<std::string> sourceWarnings;
    std::vector<Item> items;
    bool operator==(const Canvas&) const = default;
};

struct Manifest {
    std::string format = "Quillnest Adobe type system";
    std::int64_t version = 1;
    std::string generator = "Glyphmere";
    std::string target;
    std::string title;
    std::string suggestedDocumentName;
    std::string units = "points";
    std::vector<std::string> limitations;
    std::vector<std::string> warnings;
    std::vector<Canvas> canvases;
    bool operator==(const Manifest&) const = default;
};

// The layout of a canvas for the manifest: a fresh plan, never the cache's.
using PlanMaker = std::function<CanvasPlan(const TypeDirection&)>;

// The manifest of the canvases in the user's order; throws ExportError (emptySelection and
// tooManyCanvases before any layout, invalidCanvas for the first bad canvas, tooMuchContent
// after all of them). The second form lays the canvases out with `layout`.
Manifest makeManifest(const std::vector<TypeDirection>& directions, std::string_view title,
                      AdobeTypeSystemTarget target);
Manifest makeManifest(const std::vector<TypeDirection>& directions, std::string_view title,
                      AdobeTypeSystemTarget target, const PlanMaker& layout);
// Compact JSON, keys sorted, U+2028 and U+2029 escaped (JsonEncoder); the encoder's error
// passes through.
std::string jsonString(const Manifest& manifest);

// The four ASCII letters or digits of a tag code; none outside 0...4294967295.
std::optional<std::string> tag(std::int64_t code);
// Axis values by valid tag, rounded to 5 decimals.
std::map<std::string, double> axisSettings(const TypeStyle& style);
// The canonical features (kerning as "kern") restricted to valid tags.
std::map<std::string, std::int64_t> featureSettings(const TypeStyle& style);
// The typography identity that style numbers are shared by (text and colour left out).
std::string styleKey(const TypeStyle& style);
// Controls and "[]/:\\" as spaces, white space collapsed, at most 36 characters, "Text" when empty.
std::string safeStyleLabel(std::string_view text);
// sRGB components clamped to 0...1 and rounded to 5 decimals; none gives all zeros.
RGBA rgba(const std::optional<Color>& color);

// The builder script: "#target <raw name>", the prelude holding the manifest and the
// target's body. Equal input gives equal text; makeManifest's errors pass through.
std::string script(const std::vector<TypeDirection>& directions, std::string_view title,
                   AdobeTypeSystemTarget target);
// The script as UTF-8 bytes; encodingFailed when the text is not valid UTF-8.
std::string data(const std::vector<TypeDirection>& directions, std::string_view title,
                 AdobeTypeSystemTarget target);
// A JSON string literal with U+2028 and U+2029 escaped, safe inside JavaScript source.
std::string quoted(std::string_view text);
// The fixed prelude shared by both bodies with the manifest, its literal and the document
// extension filled in; it opens the function each body closes and calls.
std::string commonScriptPrelude(std::string_view manifestJSON, std::string_view metadataLiteral,
                                std::string_view extensionName);

// The builder self-check over a script maker and a fresh JavaScript context per target;
// throws Error(errorDomain, sentence) naming the first requirement that fails. It does not
// run the return bridge's check.
using ScriptMaker =
    std::function<std::string(const std::vector<TypeDirection>&, std::string_view, AdobeTypeSystemTarget)>;
void checkBuilder(const ScriptMaker& scriptFor,
                  const std::function<std::optional<AdobeTypeSystemReturnBridge::ScriptRun>()>& newContext);

// The self-check in JavaScriptCore (the program's "--self-test"), ending with the return
// bridge's self-check.
void selfTest();

}  // namespace AdobeTypeSystemExporter
}  // namespace glyphmere
