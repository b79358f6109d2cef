/*
 * Audits the web font cost of Georgia text on a canvas against made-up WOFF2 records, whose sizes,
 * names and axis ranges are chosen to exercise one matching rule at a time. The group builds a
 * two-canvas board, a font catalogue and the asset records, runs the analyzer once per scenario
 * and stores the report in a shared values struct. Predicates in the row table then judge that
 * struct, so a report has to be stored before its rows are called. The last scenarios replace the
 * canvas with a copy that has one Display axis changed.
 */
#include "app/checks/StudioChecksWebFontAudit.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/TypeRole.hpp"
#include "spaces/audit/WebFontAuditAnalyzer.hpp"
#include "spaces/audit/WebTextLayoutMetrics.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace glyphmere::StudioChecks {

namespace {

using Report = WebFontAuditReport;

const WebFontStyleAudit* firstRow(const Report& report) {
    return report.rows.empty() ? nullptr : &report.rows.front();
}

const WebFontComparison* firstComparison(const Report& report) {
    return report.comparisons.empty() ? nullptr : &report.comparisons.front();
}

const std::vector<std::string> georgiaOnly = {"Georgia"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Walks the Unicode range in pages of 256 code points, each page held as eight 32-bit words. For
// "A", U+0041, base is 0 and offset is 65, so bit 1 of word 2 is set.
CharacterSet makeWebCoverage() {
    CharacterSet coverage;
    for (std::uint32_t base = 0; base < 0x110000; base += 256) {
        std::array<std::uint32_t, 8> bits{};
        bool any = false;
        for (std::uint32_t offset = 0; offset < 256; ++offset) {
            const gunichar c = base + offset;
            // Surrogates are halves of UTF-16 pairs, not characters, so they stay out whatever
            // GLib would answer.
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            if (g_unichar_isalnum(c) || g_unichar_ispunct(c)) {
                bits[offset / 32] |= std::uint32_t{1} << (offset % 32);
                any = true;
            }
        }
        if (any) coverage.insertPage(base, bits);
    }
    return coverage;
}

// "Display" of a copy of canvas with one axis set.
TypeDirection withDisplayAxis(const TypeDirection& canvas, std::int64_t tag, double value) {
    TypeDirection copy = canvas;
    // The style must already be stored on the canvas: the axis goes into the found entry, and a
    // missing one throws instead of being created with default settings, as operator[] would do.
    auto display = copy.styles.find(rawName(TypeRole::display));
    if (display == copy.styles.end()) throw directFailure("Canvas 1 has no \"Display\" style.");
    display->second.axes[tag] = value;
    return copy;
}

// The modified canvas keeps the id of its source. Replacing the whole list leaves one canvas with
// that id, so choosing it cannot also pick the unmodified canvas.
TypeBoard onlyCanvas(const TypeBoard& board, const TypeDirection& canvas) {
    TypeBoard copy = board;
    copy.directions = {canvas};
    return copy;
}

}  // namespace

const CharacterSet& webCoverage() {
    static const CharacterSet coverage = makeWebCoverage();
    return coverage;
}

WebFontAssetFace webFace(const std::string& postScriptName, const std::string& family, bool variable,
                         int weight, bool italic, std::map<std::int64_t, WebAxisRange> axisRanges) {
    WebFontAssetFace face;
    face.postScriptName = postScriptName;
    face.familyName = family;
    face.coverage = webCoverage();
    face.writingSystems = {"Latin"};
    face.glyphCount = 1000;
    face.variable = variable;
    face.weight = weight;
    face.italic = italic;
    face.axisRanges = std::move(axisRanges);
    return face;
}

const Rows<WebFontAuditValues>& webFontAuditRows() {
    using V = WebFontAuditValues;
    static const Rows<V> rows(
        "web font audit",
        {
            {415, "Web audit must scope exact WOFF2 totals to chosen canvases and styles",
             [](const V& v) {
                 // The board has two canvases and one is chosen. Of the four files, 13000 + 8000 +
                 // 9500 + 9000 bytes, the total may hold the 13000 of the variable file alone.
                 return v.exact.rows.size() == 1 && v.exact.knownBytes == 13000 && v.exact.canvasCount == 1;
             }},
            {416, "Variable comparisons must total only static styles selected on the chosen canvases",
             [](const V& v) {
                 // 8000 is the regular static face; the 9500-byte bold must stay out of the
                 // comparison. 9000 is the size of the Helvetica file, a font outside the audited
                 // names, and the lower bound leaves room for other excluded files.
                 const WebFontComparison* first = firstComparison(v.exact);
                 return v.exact.excludedBytes >= 9000 && first && first->staticCount == 1 &&
                        first->staticBytes == 8000;
             }},
            {417, "Coverage and glyph totals must identify the exact unambiguous WOFF2 source",
             [](const V& v) {
                 const WebFontStyleAudit* first = firstRow(v.exact);
                 return first && first->coverageSource == WebFontCoverageSource::exactWebAsset &&
                        first->glyphCount == 1000;
             }},
            {418, "Copied web audit must omit local paths and keep finite fallback metrics",
             [](const V& v) {
                 const WebFontStyleAudit* first = firstRow(v.exact);
                 return !v.fixtureRoot.empty() && v.exactText.find(v.fixtureRoot) == std::string::npos &&
                        first && std::isfinite(first->fallback.maxWidthDelta);
             }},
            {421,
             "Duplicate PostScript matches must be reported as ambiguous and excluded from transfer totals",
             [](const V& v) {
                 const WebFontStyleAudit* first = firstRow(v.duplicate);
                 return v.duplicate.knownBytes == 0 && v.duplicate.ambiguousAssetNames == georgiaOnly &&
                        first && !first->asset;
             }},
            {422, "Ambiguous WOFF2 files must not masquerade as exact web coverage",
             [](const V& v) {
                 const WebFontStyleAudit* first = firstRow(v.duplicate);
                 return first && first->coverageSource == WebFontCoverageSource::desktopSource &&
                        !first->glyphCount;
             }},
            {424, "Missing WOFF2 assets must remain explicit instead of producing an estimated total",
             [](const V& v) {
                 return v.missing.knownBytes == 0 && v.missing.missingAssetNames == georgiaOnly;
             }},
            {425, "Desktop-only coverage must be labeled and must not fabricate a WOFF2 subsetting estimate",
             [](const V& v) {
                 const WebFontStyleAudit* first = firstRow(v.missing);
                 return first && first->coverageSource == WebFontCoverageSource::desktopSource &&
                        first->subsetOpportunity.find("unambiguous WOFF2") != std::string::npos;
             }},
            {428,
             "A WOFF2 outside the selected style axis range must not be counted or presented as a compatible "
             "replacement",
             [](const V& v) {
                 const WebFontStyleAudit* first = firstRow(v.outOfRange);
                 return v.outOfRange.comparisons.empty() && v.outOfRange.knownBytes == 0 && first &&
                        !first->asset && first->assetIncompatible &&
                        v.outOfRange.incompatibleAssetNames == georgiaOnly;
             }},
            {432,
             "Extreme finite axis values must be handled safely and rejected when outside the asset range",
             [](const V& v) {
                 return v.extremeAxis.knownBytes == 0 && v.extremeAxis.incompatibleAssetNames == georgiaOnly;
             }},
            {436,
             "Static-size comparisons must be suppressed when the selected instance uses an axis the static "
             "metadata cannot match",
             [](const V& v) { return v.widthAxis.comparisons.empty(); }},
            {442,
             "A continuous slant instance must not be labeled exactly equivalent to a Boolean static italic "
             "face",
             [](const V& v) { return v.slant.knownBytes == 13000 && v.slant.comparisons.empty(); }},
            {443, "Web audit script classification",
             [](const V& v) { return contains(v.scriptNames, "Latin") && contains(v.scriptNames, "Han"); }},
        });
    return rows;
}

void webFontAuditGroup(Run& run) {
    const Rows<WebFontAuditValues>& rows = webFontAuditRows();
    CarriedFixtures& carried = run.carried();
    const TypeDirection& canvas1 = required(carried.canvas1, "Canvas 1");
    const TypeDirection& canvas2 = required(carried.canvas2, "Canvas 2");
    const std::set<std::string> fontNames = {"Georgia"};
    // The audit reports a font that is not installed as missing; the rows that need Georgia
    // installed find its stand-in's face listed under its name, as the platform table maps it.
    std::vector<WebFontCatalogFamily> catalog = webFontCatalog(run.catalog());
    for (const std::string& name : fontNames) {
        const std::optional<std::string> standIn = PlatformFonts::standIn(name);
        for (std::size_t i = 0; standIn && i < catalog.size(); ++i) {
            const auto face = std::find_if(catalog[i].faces.begin(), catalog[i].faces.end(),
                                           [&](const WebFontCatalogFace& each) { return each.name == *standIn; });
            if (face == catalog[i].faces.end()) continue;
            // A full copy keeps the installed family untouched and means push_back may reallocate
            // the catalogue without harm to the new entry. The break then ends the scan before the
            // grown list is indexed again.
            WebFontCatalogFamily family = catalog[i];
            family.faces = {*face};
            family.faces.front().name = name;
            catalog.push_back(std::move(family));
            break;
        }
    }
    const std::filesystem::path& root = run.fixtureRoot();
    const std::set<std::string> chosen = {canvas1.id};

    WebFontAuditValues values;
    values.fixtureRoot = root.string();

    TypeBoard board = TypeBoard::make();
    board.name = "Web audit";
    board.directions = {canvas1, canvas2};
    // Wraps one face as a file under the fixture root. No file is written here: the path and size
    // are just record fields, so totals can be compared exactly.
    auto asset = [&](const char* file, std::int64_t bytes, WebFontAssetFace face) {
        return WebFontAsset{root / file, bytes, {std::move(face)}};
    };
    const WebAxisRange regularToBold{300, 700};
    const WebFontAsset helvetica =
        asset("Helvetica.woff2", 9000, webFace("Helvetica", "Helvetica", false, 400, false));
    // The static faces share the family "Georgia" but carry other PostScript names, so they can
    // serve as comparison candidates without competing with the variable file for the name
    // "Georgia".
    const WebFontAsset regular =
        asset("Georgia-Regular.woff2", 8000, webFace("GeorgiaStaticRegular", "Georgia", false, 400, false));
    const WebFontAsset bold =
        asset("Georgia-Bold.woff2", 9500, webFace("GeorgiaStaticBold", "Georgia", false, 700, false));
    const WebFontAsset variable =
        asset("Georgia-Variable.woff2", 13000,
              webFace("Georgia", "Georgia", true, 400, false, {{WebFontAxis::weight, regularToBold}}));
    auto report = [&](const TypeBoard& audited, const std::set<std::string>& canvases,
                      const std::vector<WebFontAsset>& assets) {
        return WebFontAuditAnalyzer::report(audited, canvases, fontNames, catalog, assets);
    };

    values.exact = report(board, chosen, {variable, regular, bold, helvetica});
    values.exactText = values.exact.text();
    rows.check(415, values);
    rows.check(416, values);
    rows.check(417, values);
    rows.check(418, values);

    // Same PostScript name, family and weight range as the first variable file; only path and size
    // differ. The 13000 and 12500 byte files match equally well, so neither may be counted and the
    // known total is 0.
    const WebFontAsset variableCopy =
        asset("Georgia-Variable-Copy.woff2", 12500,
              webFace("Georgia", "Georgia", true, 400, false, {{WebFontAxis::weight, regularToBold}}));
    values.duplicate = report(board, chosen, {variable, variableCopy, regular});
    rows.check(421, values);
    rows.check(422, values);

    values.missing = report(board, chosen, {});
    rows.check(424, values);
    rows.check(425, values);

    // The range starts at 500 instead of 300, so a style that fitted the first variable file must
    // now be refused, and no comparison with the 8000-byte static file may be offered.
    const WebFontAsset mediumToBold =
        asset("Georgia-Variable-500-700.woff2", 11000,
              webFace("Georgia", "Georgia", true, 500, false, {{WebFontAxis::weight, {500, 700}}}));
    values.outOfRange = report(board, chosen, {mediumToBold, regular});
    rows.check(428, values);

    // 1.0e300 is finite, so a NaN or infinity test lets it through, yet it lies far above 700 and
    // beyond what an integer type can hold. It must be refused by the range, not by a conversion.
    const TypeDirection w1 = withDisplayAxis(canvas1, WebFontAxis::weight, 1.0e300);
    values.extremeAxis = report(onlyCanvas(board, w1), {w1.id}, {variable});
    rows.check(432, values);

    // Neither file declares a width axis, so a width of 90 has no counterpart in the static face
    // and a size comparison would weigh unlike designs.
    const TypeDirection w2 = withDisplayAxis(canvas1, WebFontAxis::width, 90);
    values.widthAxis = report(onlyCanvas(board, w2), {w2.id}, {variable, regular});
    rows.check(436, values);

    // -5 lies inside the range -10 to 0, so the 13000 bytes count. The italic file has just a
    // yes-or-no flag, which cannot state a slant of -5, so no comparison may appear.
    const TypeDirection w3 = withDisplayAxis(canvas1, WebFontAxis::slant, -5);
    const WebFontAsset slanted =
        asset("Georgia-Slanted-Variable.woff2", 13000,
              webFace("Georgia", "Georgia", true, 400, false,
                      {{WebFontAxis::weight, regularToBold}, {WebFontAxis::slant, {-10, 0}}}));
    const WebFontAsset italic =
        asset("Georgia-Italic.woff2", 8500, webFace("GeorgiaStaticItalic", "Georgia", false, 400, true));
    values.slant = report(onlyCanvas(board, w3), {w3.id}, {slanted, italic});
    rows.check(442, values);

    // The sample also holds Greek and Arabic words, but check 443 asks for Latin and Han alone;
    // other names in the result do not fail it.
    values.scriptNames = WebTextScript::names("Hello Ελληνικά العربية 漢字");
    rows.check(443, values);
}

}  // namespace glyphmere::StudioChecks
