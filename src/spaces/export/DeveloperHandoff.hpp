#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/CopyOnWriteVector.hpp"
#include "platform/Error.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {

class Font;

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
    std::filesystem::path file = {};  // the font file of the face; empty when unknown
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
std::vector<Entry> entries(const CopyOnWriteVector<TypeBoard>& boards);

// The role's identifier in keys: "display", "heading", … "label", "caption", "mono".
const char* caseName(TypeRole role);

// One asset per distinct font of the entries, in code-point order of the names, each
// matched to the first family of the catalogue (in its order) that holds a face of the name.
FontAssets assets(const std::vector<Entry>& entries, const std::vector<CatalogFamily>& catalog);
// The variation axes of an installed asset's face at 1000 points, in the face's order;
// none for an asset without a face.
std::vector<AssetAxis> installedAxes(const FontAsset& asset);
// The variation axes a font reports that have a valid tag, in its order.
std::vector<AssetAxis> installedAxes(const Font& font);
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

// The package.

// The error domain of the handoff's own failures and its codes.
inline constexpr const char* errorDomain = "GlyphmereHandoff";
enum ErrorCode { invalidBoards = 1, noTextStyles = 2, invalidValues = 3 };

// The value check of an exported style: size, leading, tracking, the effective line height,
// paragraph spacing, indent and word spacing (unset as 0) and every axis value finite and
// at most 1,000,000 in magnitude; size and effective line height above 0.
bool validValues(const TypeStyle& style);

// One file of the package: its name inside the package folder and its UTF-8 text.
struct PackageFile {
    std::string name;
    std::string text;
    bool operator==(const PackageFile&) const = default;
};

// The ten files of a package, made in memory: typography.css, tailwind.theme.css,
// tailwind.config.cjs, tokens.json, fonts.json, Typography.swift, Typography.kt,
// index.html, preload.html, README.md. Fails with the codes above, or as the boards'
// coding and the JSON writer fail.
std::vector<PackageFile> package(const std::string& title, const CopyOnWriteVector<TypeBoard>& boards,
                                 const std::vector<CatalogFamily>& catalog);

// Writes a package into `parent`: made in memory first, then written into a hidden
// staging folder ".Glyphmere-Handoff-" + UUID created there, which is renamed, never over
// an existing item, to "Glyphmere-Handoff-" + the UUID's first 8 characters. On a failure
// after the staging folder was made, everything the export created is removed and the
// first error is passed on. Answers the package folder.
std::filesystem::path write(const std::string& title, const CopyOnWriteVector<TypeBoard>& boards,
                            const std::vector<CatalogFamily>& catalog, const std::filesystem::path& parent);

// Test seam: where package folder names come from (a UUID's upper-case text); nullptr
// restores random UUIDs.
using UuidSource = std::function<std::string()>;
void setUuidSource(UuidSource source);

// What the folder panel of an export shows: folders only, new folders allowed.
struct FolderPanel {
    std::string title;
    std::string prompt;   // the confirming button
    std::string message;  // the explanation; a panel without a message line puts it in its title
    bool operator==(const FolderPanel&) const = default;
};
// Shows the panel and answers the chosen folder, or none when cancelled. Provided by the
// caller, which owns the user interface.
using FolderChooser =
    std::function<void(const FolderPanel&, std::function<void(std::optional<std::filesystem::path>)>)>;
// The outcome of an export through the panel: the package folder, none when the choice
// was cancelled, or the export's error.
struct SelectionOutcome {
    std::optional<std::filesystem::path> folder;
    std::optional<Error> error;
};
// The panel "Export developer handoff" of an export.
FolderPanel exportPanel();
// Asks for the parent folder through `chooser`, then writes the package there; `done`
// receives the outcome once the choice was made.
void selectFolder(const std::string& title, const CopyOnWriteVector<TypeBoard>& boards,
                  const std::vector<CatalogFamily>& catalog, const FolderChooser& chooser,
                  std::function<void(SelectionOutcome)> done);

}  // namespace DeveloperHandoff
}  // namespace glyphmere
