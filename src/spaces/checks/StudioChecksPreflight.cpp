/*
 * Checks what the export and import reports say about a canvas with images, then whether image
 * pixels reach the PDF. The inputs come from the carried fixtures, so they must be filled before
 * this group runs. The last check goes the whole way: the plan is written as PDF bytes, read back
 * and drawn into pixels, and those are searched for red.
 */
#include "spaces/checks/StudioChecksPreflight.hpp"

#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/export/StudioImportReport.hpp"
#include "spaces/export/StudioTransferReport.hpp"

namespace glyphmere::StudioChecks {

namespace {
bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

bool rasterHoldsRed(const PdfPixels& raster) {
    std::string_view bytes(reinterpret_cast<const char*>(raster.rgba.data()), raster.rgba.size());
    // A negative side would turn into a huge number when cast to std::size_t, so it is rejected
    // before the scan's end is computed.
    if (raster.width <= 0 || raster.height <= 0) return false;
    // The end is the pixel count times 4: a raster of 2 × 3 pixels is scanned at offsets 0 to 20.
    return containsRedPixel(bytes, {0, std::size_t(raster.width) * std::size_t(raster.height) * 4, 4});
}

const Rows<PreflightValues>& preflightRows() {
    using V = PreflightValues;
    static const Rows<V> rows(
        "artwork preflight, import summary and PDF pixels",
        {
            {648, "Export preflight must disclose exact scope and artwork omitted by editable bridges",
             [](const V& v) {
                 // The scope is matched as a substring, so the longer "Typeboard fixture with one
                 // canvas" satisfies it. The PDF side must report no omission for the same canvas.
                 return v.figmaOmitted == 2 && contains(v.figmaDetail, "Scope: Typeboard fixture") &&
                        contains(v.figmaDetail, "Image layers omitted: 2") && v.pdfOmitted == 0;
             }},
            {652, "Import summary must surface unavailable fonts across all canvases",
             [](const V& v) {
                 // Needs a board with at least one font that is unavailable where the checks run;
                 // an empty list fails.
                 return v.summaryCanvasCount == v.boardCanvasCount && !v.summaryMissingFonts.empty() &&
                        contains(v.summaryDetail, "Unavailable fonts:");
             }},
            {674, "Spaces PDF export must contain visible imported image pixels",
             [](const V& v) { return rasterHoldsRed(v.raster); }},
        });
    return rows;
}

void preflightGroup(Run& run) {
    const Rows<PreflightValues>& rows = preflightRows();
    PreflightValues values;
    CarriedFixtures& carried = run.carried();
    const TypeDirection& artworkCanvas = required(carried.artworkCanvas, "round-tripped artwork canvas");
    const CanvasPlan& artworkPlan = required(carried.artworkPlan, "artwork plan");
    const TypeBoard& board1 = required(carried.board1, "typeboard imported from the Figma payload");

    using Format = StudioTransferReport::Format;
    // Both reports get the same canvas and differ in format and scope text, so the different
    // omitted counts expected by check 648 must come from the format.
    StudioTransferReport figma{Format::figma, "Typeboard fixture with one canvas", {artworkCanvas}, {}};
    StudioTransferReport pdf{Format::previewPDF, "Canvas fixture", {artworkCanvas}, {}};
    values.figmaOmitted = figma.omittedArtworkCount();
    values.figmaDetail = figma.detail();
    values.pdfOmitted = pdf.omittedArtworkCount();
    rows.check(648, values);

    StudioImportReport summary{"Figma", {board1}, {}};
    values.summaryCanvasCount = summary.canvasCount();
    // Counted on the board itself, to give the summary's own count something independent to be
    // compared with.
    values.boardCanvasCount = board1.directions.size();
    values.summaryMissingFonts = summary.missingFonts();
    values.summaryDetail = summary.detail();
    rows.check(652, values);

    // The canvas view at zoom 1 writes its bounds, the plan's size, as one PDF page.
    CanvasController view(artworkPlan);
    std::string artworkPdf = CanvasDrawing::pdf(view.plan());
    // Drawing the finished PDF tests the written bytes and not just the plan. Index 0 is the first
    // page, and a page that cannot be read or drawn throws with this message.
    values.raster = renderPdfPage(artworkPdf, 0, "Artwork PDF could not be read");
    rows.check(674, values);
}

}  // namespace glyphmere::StudioChecks
