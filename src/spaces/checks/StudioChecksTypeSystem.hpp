#pragma once
#include <optional>
#include <string>
#include <vector>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/CanvasKind.hpp"

namespace glyphmere::StudioChecks {

// What the typography summary and type-system PDF group records.
struct TypeSystemValues {
    std::vector<std::string> summaryFonts;  // summary 1
    std::string rolesText;
    std::string fullText;
    std::string fontsMarkdown;
    std::string documentRolesText;
    std::vector<std::string> documentFonts;

    CanvasKind specimenKind = CanvasKind::website;
    std::string specimenBody;
    std::string specimenHeading;

    std::optional<PdfInfo> pdf;  // nothing when the type-system PDF could not be opened
    CanvasSize specimenSize;     // the plan of canvas 1's specimen

    std::string importedRefusal;  // the description of the export error for an imported canvas
};

const Rows<TypeSystemValues>& typeSystemRows();

// Checks 380 to 405 on "Canvas 1" and "Canvas 2", their summaries, their type-system PDF and an
// imported Figma frame; keeps both canvases and summary 1 for later groups.
void typeSystemGroup(Run& run);

}  // namespace glyphmere::StudioChecks
