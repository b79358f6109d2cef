#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {

// The developer handoff's shared ground: the exported text styles of typeboards, the font
// assets they reference and the formatting every generated language uses. Pure functions.
namespace DeveloperHandoff {

// One exported text style.
struct Entry {
    std::string key;     // "b1-c2-display", "b1-c1-text-14": unique within one export
    std::string board;   // the typeboard's stored name
    std::string canvas;  // TypeBoard::canvasName of the canvas
    std::string label;   // the role's stored name, or "Text layer " + element number
    TypeStyle style;     // as rendered: scaled to the canvas's content scale
    bool operator==(const Entry&) const = default;
};

// What the installed catalogue says about a face, as the handoff reads it.
struct CatalogFace {
    std::string name;  // PostScript name
    int weight = 400;
    bool italic = false;
    bool monospace = false;
    bool operator==(const CatalogFace&) const = default;
};

// A family of the installed catalogue, faces in catalogue order.
struct CatalogFamily {
    std::string name;
    bool serif = false;  // automatically classified as a serif
    std::vector<CatalogFace> faces;
    bool operator==(const CatalogFamily&) const = default;
};

// One font referenced by the package.
struct FontAsset {
    std::string name;                 // PostScript name as the styles use it
    std::string alias;                // "Glyphmere 3"
    std::string file;                 // "fonts/font_3.woff2"
    std::string fallback;             // the generic fallback stack
    std::optional<CatalogFace> face;  // none when the font is not installed

    int weight() const { return face ? face->weight : 400; }
    bool italic() const { return face ? face->italic : false; }
    bool operator==(const FontAsset&) const = default;
};

// One variation axis an installed asset's face reports.
struct AssetAxis {
    std::string tag;
    double minimum = 0;
    double maximum = 0;
    double defaultValue = 0;
    bool operator==(const AssetAxis&) const = default;
};

// The assets of one export, in asset-number order.
struct FontAssets {
    std::vector<FontAsset> assets;
    const FontAsset* find(std::string_view name) const;
    bool operator==(const FontAssets&) const = default;
};

// The values every generator derives from an entry.
struct ResolvedStyle {
    FontAsset asset;
    std::map<std::string, double> axes;
    std::map<std::string, std::int64_t> features;
    double weight = 400;  // axes "wght", else the asset's weight; within 1...1000
    bool italic = false;
    double size = 0;
    double lineHeight = 0;  // absolute, in the canvas unit
    double tracking = 0;
    std::string alignment;   // "left", "center", "right", "justify"
    std::string transform;   // "none", "uppercase", "lowercase"
    std::string decoration;  // "underline", "line-through", both, or empty
    bool kerning = true;
    double wordSpacing = 0;
    double indent = 0;
    double paragraphSpacing = 0;
    std::string familyStack;  // "'Glyphmere 1', system-ui, …"
    bool operator==(const ResolvedStyle&) const = default;
};

// The fallback stacks.
inline constexpr const char* monospaceFallback = "ui-monospace, Menlo, Consolas, monospace";
inline constexpr const char* serifFallback = "Georgia, 'Times New Roman', serif";
inline constexpr const char* sansSerifFallback = "system-ui, -apple-system, 'Segoe UI', sans-serif";

// The entry list of typeboards in package order: board by board, canvas by canvas, a
// template canvas's seven role entries, then its text elements that differ from their
// role's style or have no role; every styled text of an imported canvas.
std::vector<Entry> entries(const std::vector<TypeBoard>& boards);

// The role's identifier in keys: "display", "heading", … "label", "caption", "mono".
const char* caseName(TypeRole role);

// One asset per distinct font of the entries, in code-point order of the names, each
// matched to the first family of the catalogue (in its order) that holds a face of the name.
FontAssets assets(const std::vector<Entry>& entries, const std::vector<CatalogFamily>& catalog);
// The variation axes of an installed asset's face at 1000 points, in the face's order;
// none for an asset without a face.
std::vector<AssetAxis> installedAxes(const FontAsset& asset);
// The derived values of an entry; none when the assets hold no asset of its font.
std::optional<ResolvedStyle> resolved(const Entry& entry, const FontAssets& assets);

// Number text: "%.5f", then one trailing run of zeros (with a point left bare) removed.
std::string number(double value);
// A size in rem (16 px root): fixed up to 20 px, else a clamp() from 320 to 1200 px.
std::string fluid(double size);
// HTML text and attribute escaping of & < > " '.
std::string html(std::string_view text);
// A double-quoted CSS string; controls, " < > \ and DEL as a backslash, hex and a space.
std::string cssString(std::string_view text);
// A double-quoted Swift string literal.
std::string quoted(std::string_view text);
// Pretty JSON with sorted keys (JsonEncoder::encodePrettySorted); fails as it does.
std::string json(const nlohmann::json& value);
// A double-quoted Kotlin string literal: JSON escaping, with every control character
// other than tab, line feed, carriage return and backspace as \uXXXX (Kotlin has no
// "\f"), and "$" as "\$".
std::string kotlin(std::string_view text);
// The four-letter text of a 32-bit tag code; none outside 0...4294967295 or when the
// text fails validTag.
std::optional<std::string> tag(std::int64_t code);
// Exactly four ASCII letters or digits.
bool validTag(std::string_view text);
// Variation settings by tag; codes without a valid tag are dropped.
std::map<std::string, double> axes(const TypeStyle& style);
// The canonical features restricted to valid tags.
std::map<std::string, std::int64_t> features(const TypeStyle& style);
// A CSS settings list: "normal" when empty, else "\"kern\" 0, \"liga\" 1" by ascending tag.
std::string settings(const std::map<std::string, std::int64_t>& values);
// Reals in their shortest round-trip form, ".0" for whole values, exponent form below
// 0.0001 in magnitude ("1e-05").
std::string settings(const std::map<std::string, double>& values);

}  // namespace DeveloperHandoff
}  // namespace glyphmere
