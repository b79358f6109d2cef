#include <cstddef>
#include <string>

#include "spaces/export/DeveloperHandoffFiles.hpp"

namespace glyphmere::DeveloperHandoff::Files {
namespace {

constexpr const char* specimenRules =
    "*{box-sizing:border-box}"
    "body{margin:0;background:#f5f3ed;color:#242421;font:16px/1.55 system-ui,sans-serif}"
    "main{max-width:1200px;margin:auto;padding:48px 24px}"
    "h1{font-size:36px;line-height:1.2;overflow-wrap:anywhere}"
    ".intro{max-width:760px}"
    ".notice{padding:18px 22px;background:#eee3b8;border-radius:12px}"
    "article{background:#fffefa;padding:28px;margin:24px 0;border:1px solid #dedbd3;border-radius:12px;"
    "overflow-wrap:anywhere}"
    ".meta{font:13px/1.6 system-ui,sans-serif;color:#66645f}"
    ".sample{white-space:pre-wrap;overflow-wrap:anywhere;margin-top:22px;margin-bottom:22px}"
    "code{font:12px/1.6 ui-monospace,monospace}"
    "a{color:inherit}"
    "@media print{body{background:white}main{padding:0}article{break-inside:avoid;border-radius:0}"
    ".notice{background:white;border:1px solid #aaa}}";

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The style sheet with each web-font rule trying the installed face of its name first.
std::string specimenStyleSheet(const Input& input, std::string sheet) {
    for (const FontAsset& asset : input.assets.assets) {
        const std::string from = "src: url('" + asset.file + "')";
        const std::string to = "src: local(" + cssString(asset.name) + "), url('" + asset.file + "')";
        const std::size_t at = sheet.find(from);
        if (at != std::string::npos) sheet.replace(at, from.size(), to);
    }
    return sheet;
}

}  // namespace

std::string specimen(const Input& input, const std::string& styleSheet) {
    std::size_t canvases = 0;
    for (const TypeBoard& board : input.boards) canvases += board.directions.size();
    std::string missing;
    for (const FontAsset& asset : input.assets.assets) {
        if (asset.face) continue;
        if (!missing.empty()) missing += ", ";
        missing += html(asset.name);
    }

    std::string out =
        "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width, initial-scale=1\"><title>" +
        html(input.title) + " — Glyphmere handoff</title>\n<style>" + specimenStyleSheet(input, styleSheet) +
        "\n" + specimenRules + "\n</style></head>";
    out +=
        "<body><main><p class=\"meta\">Glyphmere: Developer handoff</p><h1>" + html(input.title) +
        "</h1><div class=\"intro\"><p>" + counted(input.boards.size(), "typeboard", "typeboards") + ", " +
        counted(canvases, "canvas", "canvases") + ", and " + std::to_string(input.entries.size()) + " text " +
        (input.entries.size() == 1 ? "style" : "styles") +
        ".</p><p class=\"notice\">Font files are not bundled. This preview uses locally installed fonts when "
        "available, then licensed WOFF2 assets at the paths in fonts.json, then fallback fonts. It is a "
        "typography specimen, not a pixel-perfect canvas export.</p><p>Sizes above 20 px use a suggested "
        "fluid scale between 320 and 1200 px viewports. Rendered maximum sizes and exact source data are in "
        "tokens.json. Print this page to save a PDF.</p><p>" +
        (missing.empty() ? std::string("All requested fonts were available on the exporting machine.")
                         : "Unavailable on exporting machine: " + missing) +
        "</p></div>";
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        const Entry& entry = input.entries[i];
        const ResolvedStyle& style = input.styles[i];
        out += "<article><p class='meta'>" + html(entry.board) + " / " + html(entry.canvas) + ": " +
               html(entry.label) + "</p><p class='sample gm-" + entry.key + "'>" + html(entry.style.text) +
               "</p><p class='meta'>" + html(entry.style.fontName) + ", " + number(style.size) +
               " px, line height " + number(style.lineHeight) + " px, tracking " + number(style.tracking) +
               " px</p><code>.gm-" + entry.key + "</code></article>\n";
    }
    return out + "</main></body></html>";
}

std::string preload(const Input& input) {
    std::string out =
        "<!-- Examples only: supply assets, choose critical above-the-fold fonts, and remove unused tags. "
        "-->\n";
    for (std::size_t i = 0; i < input.assets.assets.size() && i < 2; ++i) {
        out += "<link rel=\"preload\" href=\"" + input.assets.assets[i].file +
               "\" as=\"font\" type=\"font/woff2\" crossorigin>\n";
    }
    return out;
}

std::string readme(const Input& input) {
    const std::string k = input.entries.front().key;
    std::string out =
        R"(# Glyphmere developer handoff

Open `index.html` for the standalone, printable specimen. No scripts, CDN, analytics or network services are required. This is a type-system handoff, not a full website or an exact canvas-layout export.

## Start here

1. Review `fonts.json` and obtain the correct **web and app embedding licenses** for every font. Glyphmere does not verify redistribution rights. No font binaries or local file paths are included.
2. Supply licensed WOFF2 assets at the numbered `fonts/` paths of the manifest. The paths are placeholders, NOT converted files: do not rename TTF/OTF/TTC files to WOFF2. Font collections may need separately licensed individual web faces. Keep the exact style and axis support, and check the metadata after conversion.
3. Import typography.css and use a class such as `.gm-)" +
        k +
        R"(`. Font families use unique aliases to avoid collisions between static styles; missing fonts fall back visibly. Metadata of unavailable fonts is unknown or defaulted, not a measurement of a substitute.
4. Use tokens.json as the source of truth. It is a versioned Glyphmere schema using $type/$value conventions, NOT a promise of DTCG or token-plugin compatibility. `sourceBoards` preserves all saved canvas text, colours, settings and layout data. The title, `sourceBoards` and each token's board, canvas and sample text sit under `$extensions` › `com.glyphmere.handoff` › `original`, where token tools such as Style Dictionary do not read `{…}` in a text as a reference.

## Fluid scale and web behavior

Above 20 px, generated sizes interpolate from max(20 px, 75% of the rendered size) at a 320 px viewport to the rendered size at a 1200 px viewport; smaller roles stay fixed rem values. These are suggested defaults, not designer-authored breakpoints. The calculations assume a 16 px root, and rem keeps the browser's font-size preferences. Line height and tracking scale proportionally. The native definitions use the rendered fixed sizes.

`font-display: swap` is the default recommendation; consider `optional` for nonessential typography when layout stability matters more. Review fallback metrics and layout shifts in a real browser. `preload.html` holds at most two example candidates, not a loading prescription: after adding licensed files keep only fonts used above the fold. Cross-origin preloads need matching CORS headers. No preloads are embedded in the specimen.

## Tailwind

Version 3: merge `theme.extend` from `tailwind.config.cjs` into your configuration, keep your own content globs and import `typography.css`. Combine `font-)" +
        k + " text-" + k +
        R"(` for family/size/line height/tracking. Use the class for the full axis, feature and paragraph settings.

Version 4: use `tailwind.theme.css` (it imports Tailwind and `typography.css`) through the normal Tailwind build. The inline theme exports matching font and text utilities. Do not load the unprocessed theme CSS directly in the browser.

## SwiftUI

Add `Typography.swift` and register the licensed fonts in the app bundle (UIAppFonts on iOS, app-specific registration on macOS). `GlyphmereTypography.styles[")" +
        k +
        R"("]` supplies a Core Text-backed SwiftUI Font, the axis and feature settings, and the rendered line height and tracking: apply `.font(style.font).tracking(style.tracking)`. Dynamic Type, alignment, case, decorations and exact paragraph layout must be wired by the app from `tokens.json`. SwiftUI line spacing is additional spacing, not an exact line-height substitute, and Core Text may substitute an unavailable font.

## Android Compose

Add a package declaration to `Typography.kt`, then call `GlyphmereTypography.styles` with a resolver that maps each PostScript name and axis map to a licensed FontFamily. For variable fonts on API 26 and later, build the font with variation settings from the axis map inside a FontFamily (with the experimental-API opt-in where your Compose version requires it); provide static alternatives below API 26. Weight, italic, line height, tracking, alignment and OpenType features are in the TextStyle; text case, decoration, indent, word and paragraph spacing stay in `tokens.json`. Converting px to sp or pt keeps the same number as a starting point, without guaranteed physical or shaping equivalence. Integrate and compile the Android output against your project's Compose version.

## References

- [Tailwind CSS: theme variables](https://tailwindcss.com/docs/theme)
- [SwiftUI: applying custom fonts to text](https://developer.apple.com/documentation/swiftui/applying-custom-fonts-to-text)
- [Jetpack Compose: fonts](https://developer.android.com/develop/ui/compose/text/fonts)
- [MDN: font-display](https://developer.mozilla.org/en-US/docs/Web/CSS/@font-face/font-display)
- [MDN: rel=preload](https://developer.mozilla.org/en-US/docs/Web/HTML/Reference/Attributes/rel/preload)
)";
    return out;
}

}  // namespace glyphmere::DeveloperHandoff::Files
