/*
 * Builds three texts of a handoff as strings: a standalone HTML page showing the styles, a
 * fragment of preload links, and a README. For the page, specimen takes the sheet that styleSheet
 * wrote, has specimenStyleSheet add the installed fonts, appends fixed layout rules, writes an
 * article per entry and ends with the script from fontCheck. In the browser that script measures
 * probe texts and reports into a paragraph that specimen wrote above it. The functions only read
 * the Input and rely on its parallel lists: styles and probes share the index of entries,
 * localNames that of the assets.
 */
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

#include "platform/NumberFormat.hpp"
#include "spaces/export/DeveloperHandoffFiles.hpp"

namespace glyphmere::DeveloperHandoff::Files {
namespace {

// These rules follow the generated sheet in the page, and the order matters: .sample and a .gm-
// class are equally specific, so the later 22 px margins replace the paragraph spacing that the
// class sets with margin-block. pre-wrap keeps the line breaks and runs of spaces of a sample
// text.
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

// Just the count 1 takes the singular: 0 gives "0 canvases", 1 gives "1 canvas".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// An installed entry's families in the specimen: its web font, the face's system family, then
// the generic fallback.
std::string familyList(const Input& input, std::size_t entry) {
    // specimenStyleSheet calls this only for an entry that has a probe, which the unconditional
    // dereference below needs.
    const ResolvedStyle& style = input.styles[entry];
    return "'" + style.asset.alias + "', " + cssString(input.probes[entry]->family) + ", " +
           style.asset.fallback;
}

// The style sheet with each web-font rule trying first the names by which browsers find the
// installed face; each sample of a variable face drawn at the coordinates the canvas draws.
std::string specimenStyleSheet(const Input& input, std::string sheet) {
    for (std::size_t i = 0; i < input.assets.assets.size(); ++i) {
        const FontAsset& asset = input.assets.assets[i];
        // This must repeat, character for character, what styleSheet writes into an @font-face
        // rule; if the spacing or quotes there change, the search fails without an error and the
        // installed fonts drop out. The closing quote and bracket belong to the search text, so
        // that one path cannot match as the start of a longer one.
        const std::string from = "src: url('" + asset.file + "')";
        std::string to = "src: ";
        // A browser tries the sources from left to right and takes the first it can load, so the
        // local names go before the file. An asset with two names gets local, local, url; one with
        // none, or beyond the end of localNames, keeps the url alone.
        if (i < input.localNames.size())
            for (const std::string& name : input.localNames[i]) to += "local(" + cssString(name) + "), ";
        to += "url('" + asset.file + "')";
        // Only the url part is replaced, so the format('woff2') hint that follows it in the sheet
        // stays attached to the url.
        const std::size_t at = sheet.find(from);
        if (at != std::string::npos) sheet.replace(at, from.size(), to);
    }
    // Collected apart, because the overrides form a second :root block at the end of the sheet. It
    // is as specific as the block from styleSheet, so its later font variables win, and the .gm-
    // classes pick them up through var().
    std::string families;
    for (std::size_t i = 0; i < input.entries.size() && i < input.probes.size(); ++i) {
        const std::optional<Probe>& probe = input.probes[i];
        // Without a probe the entry keeps the family stack and axis settings of the plain sheet.
        if (!probe) continue;
        const std::string& k = input.entries[i].key;
        if (!probe->family.empty()) families += "  --" + k + "-font: " + familyList(input, i) + ";\n";
        // Two classes in the selector outrank the single .gm- class, whose font-variation-settings
        // come from style.axes. The rule therefore wins wherever it stands, and touches only
        // elements that carry the sample class as well.
        if (!probe->coordinates.empty())
            sheet +=
                ".sample.gm-" + k + " { font-variation-settings: " + settings(probe->coordinates) + "; }\n";
    }
    if (!families.empty()) sheet += ":root {\n" + families + "}\n";
    return sheet;
}

// A JSON string for a script inside the page: "<", ">", "&" and the line separators escaped,
// so that no text closes the script element.
std::string scriptString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below
        // 0x20; as unsigned it is 195 and is left alone.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    // U+2028 and U+2029 end lines in older script grammars.
    for (const std::string_view separator : {std::string_view("\u2028"), std::string_view("\u2029")}) {
        // This has to run after the loop above, which would double the backslashes put in here.
        // The replacement is plain ASCII, so searching on from the same position cannot find it
        // again.
        for (std::size_t at = out.find(separator); at != std::string::npos; at = out.find(separator, at))
            out.replace(at, separator.size(), separator == "\u2028" ? "\\u2028" : "\\u2029");
    }
    return out + "\"";
}

// The page's own check: each probe drawn at 1000 px in its web font and the face's system
// family, at the entry's weight, style and coordinates, its width compared with the width the
// face has on the exporting machine; once behind a monospaced and once behind a serif fallback,
// so that a face the browser did not find cannot pass for itself through the default font.
// Another face (a roman for an italic, another weight) measures otherwise too.
std::string fontCheck(const Input& input) {
    std::string probes;
    for (std::size_t i = 0; i < input.entries.size() && i < input.probes.size(); ++i) {
        const std::optional<Probe>& probe = input.probes[i];
        const FontAsset* asset = input.assets.find(input.entries[i].style.fontName);
        // An entry takes part only with both a probe and an asset under its font name. The others
        // are left out and do not show up as failed.
        if (!probe || !asset) continue;
        // The comma depends on what has been written, not on the index, so skipped entries leave
        // neither a gap nor a leading comma.
        if (!probes.empty()) probes += ",";
        const ResolvedStyle& style = input.styles[i];
        // Unlike familyList, this names no generic family. The script appends monospace and then
        // serif itself; a fallback already in the list would be reached first in both passes and
        // make them measure the same font.
        const std::string families = "'" + asset->alias + "', " + cssString(probe->family);
        // The script below reads these keys as p.name, p.family, p.width and so on, so a renamed
        // key must change on both sides.
        probes += "{\"name\":" + scriptString(asset->name) + ",\"family\":" + scriptString(families) +
                  ",\"weight\":" + NumberFormat::shortest(style.weight) +
                  ",\"style\":" + scriptString(style.italic ? "italic" : "normal") +
                  ",\"text\":" + scriptString(probe->text) +
                  ",\"width\":" + NumberFormat::shortest(probe->width) + ",\"settings\":" +
                  scriptString(probe->coordinates.empty() ? "normal" : settings(probe->coordinates)) + "}";
    }
    // Fonts are loaded before measuring, since earlier widths could be those of a fallback. A
    // failed load is caught and becomes an empty list, so that it does not stop the check of the
    // other fonts. The measured width is divided by the 1000 px font size and may differ from
    // p.width by 0.4 percent: for a width of 5, results from 4980 to 5020 px pass, and both
    // generic passes must succeed. A font name shared by several entries is reported once. Without
    // probes the text changes, but data-fonts stays "unchecked".
    return "<script id=\"gm-font-check-script\">(function () {\n"
           "var probes = [" +
           probes +
           "];\n"
           "var shown = document.getElementById(\"gm-font-check\");\n"
           "var families = probes.map(function (p) { return p.family; });\n"
           "Promise.all(families.map(function (f) {\n"
           "  return document.fonts.load(\"16px \" + f).catch(function () { return []; });\n"
           "})).then(function () { return document.fonts.ready; }).then(function () {\n"
           "  var failed = [];\n"
           "  probes.forEach(function (p) {\n"
           "    var probe = document.createElement(\"span\");\n"
           "    probe.textContent = p.text;\n"
           "    probe.style.cssText = \"position:absolute;left:0;top:0;visibility:hidden;white-space:pre;\" "
           "+\n"
           "      \"font-size:1000px;letter-spacing:0;font-kerning:none;font-variant-ligatures:none;\" +\n"
           "      \"font-feature-settings:'calt' 0,'kern' 0;font-synthesis:none\";\n"
           "    probe.style.fontWeight = String(p.weight);\n"
           "    probe.style.fontStyle = p.style;\n"
           "    probe.style.fontVariationSettings = p.settings;\n"
           "    document.body.appendChild(probe);\n"
           "    var drawn = [\"monospace\", \"serif\"].every(function (generic) {\n"
           "      probe.style.fontFamily = p.family + \", \" + generic;\n"
           "      var width = probe.getBoundingClientRect().width / 1000;\n"
           "      return Math.abs(width - p.width) <= 0.004 * p.width;\n"
           "    });\n"
           "    document.body.removeChild(probe);\n"
           "    if (!drawn && failed.indexOf(p.name) < 0) failed.push(p.name);\n"
           "  });\n"
           "  if (!probes.length) {\n"
           "    shown.textContent = \"No installed font of this page could be checked in this browser.\";\n"
           "    return;\n"
           "  }\n"
           "  shown.dataset.fonts = failed.length ? \"missing\" : \"drawn\";\n"
           "  shown.textContent = failed.length\n"
           "    ? \"Not drawn as exported by this browser, which shows a fallback or another face: \" + "
           "failed.join(\", \")\n"
           "    : \"This browser draws every checked font as exported.\";\n"
           "});\n"
           "})();</script>";
}

}  // namespace

// The styleSheet argument must be the text that the function of that name returns for the same
// input, since its font rules are searched for by their exact wording. Titles, names and sample
// texts pass through html(); the keys are written as they are, so they must already suit a class
// name and an attribute.
std::string specimen(const Input& input, const std::string& styleSheet) {
    std::size_t canvases = 0;
    // A canvas here is one direction of a board: boards with 2 and 3 directions count as 5
    // canvases.
    for (const TypeBoard& board : input.boards) canvases += board.directions.size();
    std::string missing;
    for (const FontAsset& asset : input.assets.assets) {
        // Assets with a face were found at export and are passed over. The other names are escaped
        // now, so the joined list goes into the page below as it is; an empty list selects the
        // sentence that all fonts were available.
        if (asset.face) continue;
        if (!missing.empty()) missing += ", ";
        missing += html(asset.name);
    }

    // The sheet goes in without html(), because a browser does not decode character references
    // inside a style element.
    std::string out =
        "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width, initial-scale=1\"><title>" +
        html(input.title) + " — Glyphmere handoff</title>\n<style>" + specimenStyleSheet(input, styleSheet) +
        "\n" + specimenRules + "\n</style></head>";
    // The paragraph gm-font-check starts as "unchecked" and says that the script has not run,
    // which is what a reader sees with scripts turned off. fontCheck finds it by this id, so the
    // two must agree. The figures 20, 320 and 1200 are fixed text, repeated in the README and in
    // the token file's fluidDefaults.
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
        "</p><p id=\"gm-font-check\" data-fonts=\"unchecked\">The fonts this browser draws are checked by "
        "the "
        "page's script, which has not run.</p></div>";
    for (std::size_t i = 0; i < input.entries.size(); ++i) {
        const Entry& entry = input.entries[i];
        const ResolvedStyle& style = input.styles[i];
        // The two classes on the sample let both the plain .gm- rule and the stronger .sample.gm-
        // rule reach it. The caption gives the rendered size, so in a narrow window a fluid sample
        // can be drawn smaller than its caption says.
        out += "<article><p class='meta'>" + html(entry.board) + " / " + html(entry.canvas) + ": " +
               html(entry.label) + "</p><p class='sample gm-" + entry.key + "'>" + html(entry.style.text) +
               "</p><p class='meta'>" + html(entry.style.fontName) + ", " + number(style.size) +
               " px, line height " + number(style.lineHeight) + " px, tracking " + number(style.tracking) +
               " px</p><code>.gm-" + entry.key + "</code></article>\n";
    }
    // The script looks up its paragraph as soon as it is parsed, so it has to come after the main
    // part; placed before it, getElementById would return null.
    return out + "</main>" + fontCheck(input) + "</body></html>";
}

std::string preload(const Input& input) {
    std::string out =
        "<!-- Examples only: supply assets, choose critical above-the-fold fonts, and remove unused tags. "
        "-->\n";
    // Two links at most, as the README tells its reader. Without assets just the note is returned.
    for (std::size_t i = 0; i < input.assets.assets.size() && i < 2; ++i) {
        // Browsers fetch fonts in CORS mode even from the same origin, so a preload without
        // crossorigin would not be reused and the font would be fetched twice. The path has to
        // equal the one in the @font-face rule for the same reason.
        out += "<link rel=\"preload\" href=\"" + input.assets.assets[i].file +
               "\" as=\"font\" type=\"font/woff2\" crossorigin>\n";
    }
    return out;
}

std::string readme(const Input& input) {
    // Needs at least one entry, since front() is undefined on an empty list. The first key then
    // serves as the example throughout the text.
    const std::string k = input.entries.front().key;
    // The text is a raw string, cut open where the key goes in. Line breaks and backslashes reach
    // the README as typed, and a closing bracket directly followed by a double quote ends the
    // literal, so the prose must not contain that pair.
    std::string out =
        R"(# Glyphmere developer handoff

Open `index.html` for the standalone, printable specimen. No CDN, analytics or network services are required; its one inline script only checks that the browser draws each installed font as exported. This is a type-system handoff, not a full website or an exact canvas-layout export.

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
