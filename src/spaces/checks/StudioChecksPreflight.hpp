#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"

namespace glyphmere::StudioChecks {

// What the preflight, import summary and PDF pixel group records.
struct PreflightValues {
    std::size_t figmaOmitted = 0;
    std::string figmaDetail;
    std::size_t pdfOmitted = 0;
    std::size_t summaryCanvasCount = 0;
    std::size_t boardCanvasCount = 0;  // of the Figma typeboard
    std::vector<std::string> summaryMissingFonts;
    std::string summaryDetail;
    PdfPixels raster;  // page 1 of the artwork PDF
};

const Rows<PreflightValues>& preflightRows();

// Checks 648 to 674 on the round-tripped artwork canvas, its plan and board 1.
void preflightGroup(Run& run);

// Whole pixels of the raster scanned from offset 0 in steps of 4 for an opaque red pixel.
bool rasterHoldsRed(const PdfPixels& raster);

}  // namespace glyphmere::StudioChecks
