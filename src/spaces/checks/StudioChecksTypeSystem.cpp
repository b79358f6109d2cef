/*
 * Checks typography summaries and the type-system PDF on two canvases, the second a copy of the
 * first with another heading font, and ends with an imported canvas that the exporter has to
 * refuse. typeSystemGroup fills TypeSystemValues in stages and runs each check once the fields it
 * reads are set. Both canvases and the first summary go into the carried fixtures on the way.
 */
#include "spaces/checks/StudioChecksTypeSystem.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/TypeSystemPDFExporter.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/CanvasTypographySummary.hpp"
#include "spaces/export/TypographySummaryDocument.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Matches whole items, unlike contains below: a list holding only "Courier New" does not have
// "Courier", while a text with those words contains it.
bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Returns a reference into the canvas, so assigning through it changes the canvas itself. It uses
// find because operator[] would quietly add a default style for a missing role.
TypeStyle& styleEntry(TypeDirection& canvas, TypeRole role) {
    auto entry = canvas.styles.find(rawName(role));
    if (entry == canvas.styles.end())
        throw directFailure(canvas.name + " has no \"" + rawName(role) + "\" style.");
    return entry->second;
}

// A minimal imported canvas with a single text layer, spanning 12 to 292 across and 12 to 60 down.
// It exists only to be refused by the exporter.
TypeDirection importedFigmaFrame() {
    TypeDirection canvas = TypeDirection::make("Imported Figma frame");
    canvas.canvas = CanvasKind::imported;
    canvas.importedSource = ImportedLayoutSource::figma;
    ImportedLayer layer;
    layer.name = "Imported headline";
    layer.x = 12;
    layer.y = 12;
    layer.width = 280;
    layer.height = 48;
    layer.color = "111111";
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 30;
    style.text = "Imported content";
    layer.style = style;
    canvas.importedLayout = ImportedLayout{320, 200, {layer}};
    return canvas;
}

}  // namespace

const Rows<TypeSystemValues>& typeSystemRows() {
    using V = TypeSystemValues;
    static const Rows<V> rows(
        "typography summary and type-system PDF",
        {
            {380, "Canvas font summary must report fonts actually used by role",
             [](const V& v) {
                 // The group sets only Courier, for the body; Georgia has to come from the styles
                 // that TypeDirection::make supplies.
                 return has(v.summaryFonts, "Georgia") && has(v.summaryFonts, "Courier") &&
                        contains(v.rolesText, "Body: Courier");
             }},
            {381, "Typography summary detail levels",
             [](const V& v) {
                 return contains(v.fullText, "tracking 1.5 px") && contains(v.fontsMarkdown, "`Courier`");
             }},
            {386, "Selected-canvas typography summary must include every chosen canvas",
             [](const V& v) {
                 return contains(v.documentRolesText, "Canvas 1") &&
                        contains(v.documentRolesText, "Canvas 2") && has(v.documentFonts, "Helvetica");
             }},
            {388, "Generated type system must preserve the selected canvas typography",
             [](const V& v) {
                 // Body and heading differ on purpose: Courier came to canvas 2 by copying canvas
                 // 1, Helvetica was set on canvas 2 itself, so both paths have to survive into the
                 // specimen.
                 return v.specimenKind == CanvasKind::specimen && v.specimenBody == "Courier" &&
                        v.specimenHeading == "Helvetica";
             }},
            {391, "Type system export must create one PDF page per selected canvas",
             [](const V& v) { return v.pdf && v.pdf->pages.size() == 2; }},
            {394, "Type system PDF must render its actual specimen dimensions",
             [](const V& v) {
                 // Check 391 may already have failed by now, so this condition guards pages[0]
                 // itself.
                 if (!v.pdf || v.pdf->pages.empty()) return false;
                 const PdfPageSize& page = v.pdf->pages[0];
                 // Page 0 belongs to canvas 1 because that canvas comes first in the exported
                 // list, and specimenSize is taken from the same canvas. Each side may differ by
                 // less than 1.
                 return std::abs(page.width - v.specimenSize.width) < 1 &&
                        std::abs(page.height - v.specimenSize.height) < 1;
             }},
            {405, "Imported type system PDF failure must explain the supported visual export path",
             [](const V& v) { return contains(v.importedRefusal, "Use Preview PDF"); }},
        });
    return rows;
}

void typeSystemGroup(Run& run) {
    const Rows<TypeSystemValues>& rows = typeSystemRows();
    TypeSystemValues values;
    CarriedFixtures& carried = run.carried();

    TypeDirection canvas1 = TypeDirection::make();
    styleEntry(canvas1, TypeRole::body).fontName = "Courier";
    styleEntry(canvas1, TypeRole::body).tracking = 1.5;
    const CanvasTypographySummary summary1("Canvas 1", canvas1);
    values.summaryFonts = summary1.fonts();
    values.rolesText = summary1.text(TypographySummaryDetail::roles, false);
    rows.check(380, values);
    values.fullText = summary1.text(TypographySummaryDetail::full, false);
    values.fontsMarkdown = summary1.text(TypographySummaryDetail::fonts, true);
    rows.check(381, values);

    // Copied after the body edits, so canvas 2 starts with Courier and a tracking of 1.5 as well.
    TypeDirection canvas2 = canvas1;
    canvas2.name = "Canvas 2";
    styleEntry(canvas2, TypeRole::heading).fontName = "Helvetica";
    const TypographySummaryDocument document{{summary1, CanvasTypographySummary("Canvas 2", canvas2)}};
    values.documentRolesText = document.text(TypographySummaryDetail::roles, false);
    values.documentFonts = document.fonts();
    rows.check(386, values);
    // Stored once the edits to both canvases are done; later groups get copies of these final
    // states.
    carried.canvas1 = canvas1;
    carried.canvas2 = canvas2;
    carried.summary1 = summary1;

    const TypeDirection specimen = TypeSystemPDFExporter::specimenDirection(canvas2);
    values.specimenKind = specimen.canvas;
    values.specimenBody = specimen.style(TypeRole::body).fontName;
    values.specimenHeading = specimen.style(TypeRole::heading).fontName;
    rows.check(388, values);

    const std::string pdf = TypeSystemPDFExporter::data({canvas1, canvas2});
    try {
        values.pdf = readPdf(pdf, "The type system PDF could not be read.");
    } catch (const Error&) {
        // An unreadable PDF becomes a missing value, so it shows up as a failure of check 391 with
        // its own message instead of as a reading error. An error from the export above is outside
        // the try and is not turned into one.
        values.pdf.reset();
    }
    rows.check(391, values);

    // Built again from canvas 1, since the specimen above belongs to canvas 2.
    values.specimenSize = CanvasPlan(TypeSystemPDFExporter::specimenDirection(canvas1)).size;
    rows.check(394, values);

    // Here the exception is the wanted outcome. An export that returns normally falls through to
    // the throw at the end, and exceptions of other types leave the group unchanged.
    try {
        TypeSystemPDFExporter::data({importedFigmaFrame()});
    } catch (const TypeSystemPDFExporter::ExportError& error) {
        values.importedRefusal = error.description();
        rows.check(405, values);
        // Without this return, control would leave the handler and reach the throw below even
        // after a correct refusal.
        return;
    }
    throw directFailure(
        "Type system PDF must reject imported canvases instead of exporting unrelated template content.");
}

}  // namespace glyphmere::StudioChecks
