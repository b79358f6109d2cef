/*
 * Writes the web side of the handoff: a style sheet, a Tailwind 4 theme and a Tailwind 3
 * configuration. styleSheet defines four custom properties per entry, for font, size, line height
 * and tracking, and its own .gm- classes read them through var(). tailwindTheme and tailwindConfig
 * refer to the same properties and repeat only the weight as a value, so they work only alongside
 * the style sheet, and a renamed property must change in all three functions.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "platform/NumberFormat.hpp"
#include "spaces/export/DeveloperHandoffFiles.hpp"

namespace glyphmere::DeveloperHandoff::Files {
namespace {

// A face with a wght axis gets its whole range, such as "100 900", so that the browser can set a
// requested weight within it; a single number would pin the face to that weight. Other faces get
// one number, such as "400".
std::string fontWeightDescriptor(const FontAsset& asset, const std::vector<AssetAxis>& axes) {
    for (const AssetAxis& axis : axes) {
        if (axis.tag == "wght")
            return NumberFormat::shortest(axis.minimum) + " " + NumberFormat::shortest(axis.maximum);
    }
    return std::to_string(asset.weight());
}

}  // namespace

std::string styleSheet(const Input& input) {
    std::string out = "/* Glyphmere: supply licensed WOFF2 assets before deployment. See README.md. */\n";
    for (std::size_t i = 0; i < input.assets.assets.size(); ++i) {
        const FontAsset& asset = input.assets.assets[i];
        // specimenStyleSheet searches for the src text up to the bracket after the file name, so
        // its spacing and quotes are fixed by that search as well.
        out += "@font-face { font-family: '" + asset.alias + "'; src: url('" + asset.file +
               "') format('woff2'); font-weight: " + fontWeightDescriptor(asset, input.axes[i]) +
               "; font-style: " + (asset.italic() ? "italic" : "normal") + "; font-display: swap; }\n";
    }
    out += "\n:root {\n";
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        const std::string& k = input.entries[i].key;
        const ResolvedStyle& style = input.styles[i];
        out += "  --" + k + "-font: " + style.familyStack + ";\n";
        out += "  --" + k + "-size: " + fluid(style.size) + ";\n";
        // Line height and tracking are written relative to the size, so they shrink with a fluid
        // font size: 48 px on 40 px gives 1.2, and 0.8 px of tracking gives 0.02em. The size is
        // the divisor and must not be zero.
        out += "  --" + k + "-line-height: " + number(style.lineHeight / style.size) + ";\n";
        out += "  --" + k + "-tracking: " + number(style.tracking / style.size) + "em;\n";
    }
    out += "}\n\n";
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        const std::string& k = input.entries[i].key;
        const ResolvedStyle& style = input.styles[i];
        // An empty decoration becomes "none", since a declaration without a value would be dropped
        // as invalid. Word spacing, indent and paragraph spacing stay in fixed px and do not
        // follow the fluid size.
        out += ".gm-" + k + " { font-family: var(--" + k + "-font); font-size: var(--" + k +
               "-size); line-height: var(--" + k + "-line-height); letter-spacing: var(--" + k +
               "-tracking); font-weight: " + number(style.weight) +
               "; font-style: " + (style.italic ? "italic" : "normal") +
               "; font-synthesis: none; font-variation-settings: " + settings(style.axes) +
               "; font-feature-settings: " + settings(style.features) +
               "; font-kerning: " + (style.kerning ? "normal" : "none") + "; text-align: " + style.alignment +
               "; text-transform: " + style.transform +
               "; text-decoration: " + (style.decoration.empty() ? "none" : style.decoration) +
               "; word-spacing: " + number(style.wordSpacing) + "px; text-indent: " + number(style.indent) +
               "px; margin-block: 0 " + number(style.paragraphSpacing) + "px; }\n";
    }
    return out;
}

std::string tailwindTheme(const Input& input) {
    // CSS accepts @import only ahead of other rules, so both imports open the file. With inline,
    // the utilities contain the var() references themselves.
    std::string out = "@import \"tailwindcss\";\n@import \"./typography.css\";\n\n@theme inline {\n";
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        const std::string& k = input.entries[i].key;
        out += "  --font-" + k + ": var(--" + k + "-font);\n";
        out += "  --text-" + k + ": var(--" + k + "-size);\n";
        // The double hyphen after the key ties a value to the text size, so that a single text-
        // utility also sets line height, tracking and weight.
        out += "  --text-" + k + "--line-height: var(--" + k + "-line-height);\n";
        out += "  --text-" + k + "--letter-spacing: var(--" + k + "-tracking);\n";
        out += "  --text-" + k + "--font-weight: " + number(input.styles[i].weight) + ";\n";
    }
    return out + "}\n";
}

std::string tailwindConfig(const Input& input) {
    nlohmann::json families = nlohmann::json::object();
    nlohmann::json sizes = nlohmann::json::object();
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        const std::string& k = input.entries[i].key;
        // json::array fixes the shape as a list; with bare braces the library would have to infer
        // it.
        families[k] = nlohmann::json::array({"var(--" + k + "-font)"});
        sizes[k] = nlohmann::json::array({"var(--" + k + "-size)",
                                          {{"fontWeight", number(input.styles[i].weight)},
                                           {"letterSpacing", "var(--" + k + "-tracking)"},
                                           {"lineHeight", "var(--" + k + "-line-height)"}}});
    }
    // Placing the values under extend adds them to Tailwind's own families and sizes; directly
    // under theme they would replace those.
    const nlohmann::json config = {{"theme", {{"extend", {{"fontFamily", families}, {"fontSize", sizes}}}}}};
    return "// Tailwind v3: merge into your app config; keep your content globs.\nmodule.exports = " +
           json(config) + ";\n";
}

}  // namespace glyphmere::DeveloperHandoff::Files
