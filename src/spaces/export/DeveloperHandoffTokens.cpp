/*
 * Writes two JSON texts: the design tokens, keyed by entry, and a list of font records. tokens
 * builds its typography object through token, where tidy cleans computed numbers, and sets the
 * stored boards and other designer texts apart through ownTexts. fontManifest walks the assets
 * instead and adds axes, source format and, where present, metrics. Both read parallel lists by
 * index: styles must match entries, while axes and metrics must match the assets. Object keys come
 * out sorted, as nlohmann::json stores them, whatever their order in the code; arrays keep theirs.
 */
#include <cctype>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/DeveloperHandoffFiles.hpp"

namespace glyphmere::DeveloperHandoff::Files {
namespace {

// Token tools such as Style Dictionary read "{…}" in any string of the file as a reference to
// another token, except under keys named "original". The designer's own texts (titles, names,
// sample texts, the boards as stored) therefore sit under such a key in "$extensions", where
// they keep every character and no tool resolves them.
nlohmann::json ownTexts(nlohmann::json texts) {
    // The nested braces give an object with a single key on each of two levels. The README spells
    // out this path, so a renamed key must change there too.
    return {{"com.glyphmere.handoff", {{"original", std::move(texts)}}}};
}

// A resolved number as the style sheets write it (five decimals at most), without the noise
// of its arithmetic: 12 × 1.35 is 16.2, not 16.200000000000003.
double tidy(double value) {
    // The value goes through text and back: a third becomes "0.33333" and then 0.33333. from_chars
    // ignores the locale, so a decimal comma setting cannot upset the reading. If it fails, the
    // value is returned as it came.
    const std::string text = number(value);
    double tidied = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), tidied);
    return result.ec == std::errc() ? tidied : value;
}

nlohmann::json token(const Entry& entry, const ResolvedStyle& style) {
    // Created as an object so that a style without axes yields {} and not null; the features below
    // start the same way.
    nlohmann::json axes = nlohmann::json::object();
    for (const auto& [tag, value] : style.axes) axes[tag] = tidy(value);
    nlohmann::json features = nlohmann::json::object();
    for (const auto& [tag, value] : style.features) features[tag] = value;
    // fontSize is the fixed rendered size, while fluidCSS carries the expression that the style
    // sheet uses for that same size.
    const nlohmann::json value = {
        {"fontFamily", entry.style.fontName},
        {"fontSize", tidy(style.size)},
        {"fontSizeUnit", "px"},
        {"fontWeight", style.weight},
        {"fontStyle", style.italic ? "italic" : "normal"},
        {"lineHeight", tidy(style.lineHeight)},
        {"letterSpacing", tidy(style.tracking)},
        {"wordSpacing", tidy(style.wordSpacing)},
        {"paragraphSpacing", tidy(style.paragraphSpacing)},
        {"firstLineIndent", tidy(style.indent)},
        {"alignment", style.alignment},
        {"textTransform", style.transform},
        {"decoration", style.decoration},
        {"axes", axes},
        {"features", features},
        {"fallbackStack", style.asset.fallback},
        {"fluidCSS", fluid(style.size)},
    };
    return {{"$type", "typography"},
            {"$value", value},
            {"role", entry.label},
            {"$extensions",
             ownTexts({{"board", entry.board}, {"canvas", entry.canvas}, {"sampleText", entry.style.text}})}};
}

// The lower-cased extension of a face's file, without the point; "unknown" without a file.
std::string sourceFormat(const FontAsset& asset) {
    // Tested in this order because the file can be read only when a face is present.
    if (!asset.face || asset.face->file.empty()) return "unknown";
    // The extension arrives with its point: Sample.TTF gives ".TTF", then "TTF", then "ttf". A
    // file name without an extension gives an empty string, not "unknown".
    std::string extension = asset.face->file.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

std::string tokens(const Input& input) {
    nlohmann::json typography = nlohmann::json::object();
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        // Entries are keyed, not listed, so a second entry with the same key would replace the
        // first; the keys must be unique.
        typography[input.entries[i].key] = token(input.entries[i], input.styles[i]);
    }
    nlohmann::json boards = nlohmann::json::array();
    for (const TypeBoard& board : input.boards) boards.push_back(board);
    // fluidDefaults states the rule in figures: 48 px shrinks to 36 px at the narrow end, while 24
    // px would give 18 and is held at 20. The numbers are written out here, so they must be kept
    // in step with fluid() and the README.
    const nlohmann::json document = {
        {"format", "Quillnest typography handoff"},
        {"version", 1},
        {"units",
         "Rendered typography values: CSS px / SwiftUI pt / Compose sp. Validate on target devices."},
        {"fluidDefaults",
         {{"maximumViewportPx", 1200},
          {"minimumFluidSizePx", 20},
          {"minimumSizeFactor", 0.75},
          {"minimumViewportPx", 320},
          {"rootFontSizePx", 16}}},
        {"typography", typography},
        {"$extensions", ownTexts({{"title", input.title}, {"sourceBoards", boards}})},
    };
    return json(document);
}

std::string fontManifest(const Input& input) {
    nlohmann::json records = nlohmann::json::array();
    for (std::size_t i = 0; i < input.assets.assets.size(); ++i) {
        // The records keep the order of the assets, which is also the order of the @font-face
        // rules in the style sheet.
        const FontAsset& asset = input.assets.assets[i];
        nlohmann::json axes = nlohmann::json::array();
        for (const AssetAxis& axis : input.axes[i]) {
            axes.push_back({{"default", axis.defaultValue},
                            {"max", axis.maximum},
                            {"min", axis.minimum},
                            {"tag", axis.tag}});
        }
        nlohmann::json record = {
            {"postScriptName", asset.name},
            {"cssFamily", asset.alias},
            {"requiredWebAsset", asset.file},
            {"assetIncluded", false},
            {"availableOnExportingMac", asset.face.has_value()},
            {"fallbackStack", asset.fallback},
            {"weight", asset.weight()},
            {"italic", asset.italic()},
            {"axes", axes},
            {"sourceFormat", sourceFormat(asset)},
            {"fontDisplayRecommendation", "swap"},
            {"licenseStatus", "Not verified. Obtain web and app embedding rights."},
        };
        // Metrics are added only for an installed face that has them. Otherwise the key is absent,
        // which a reader can tell apart from measured zeros.
        if (asset.face && input.metrics[i]) {
            const AssetMetrics& metrics = *input.metrics[i];
            record["metricsAt1000px"] = {{"ascent", metrics.ascent},
                                         {"capHeight", metrics.capHeight},
                                         {"descent", metrics.descent},
                                         {"lineGap", metrics.lineGap},
                                         {"xHeight", metrics.xHeight}};
        }
        records.push_back(std::move(record));
    }
    return json(records);
}

}  // namespace glyphmere::DeveloperHandoff::Files
