#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/TypeRole.hpp"
#include "spaces/canvas/CanvasProofing.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/CanvasKind.hpp"

namespace glyphmere::StudioChecks {

// Canvases saved by earlier layouts: a saved position of the old second Editorial body, a
// customised old Website navigation, and a Poster whose accent equals its ink.
struct LegacyLayoutValues {
    std::optional<double> secondBodyX;                   // Editorial:article|Body|1
    std::vector<std::optional<std::string>> navigation;  // Website:navigation captions' texts
    std::optional<CanvasProofing::Contrast> posterText;  // the role under test
};
const Rows<LegacyLayoutValues>& legacyLayoutRows();
// Checks 1147 to 1159.
void legacyLayoutsGroup(Run& run);

// What the default formats become outside the layout engine.
struct TemplateFormatValues {
    std::size_t signatures = 0;  // distinct template signatures at 960 points
    std::set<std::string> typeSystemIDs;
    TypeRole role = TypeRole::display;
    CanvasKind kind = CanvasKind::website;
    bool pdfOpened = false;
    std::vector<PdfPageSize> pages;
    CanvasSize planSize;
    std::optional<std::string> payloadFormat;
    std::optional<std::size_t> frameObjects;  // "frames" when it is a list of objects
};
const Rows<TemplateFormatValues>& templateFormatRows();
// Checks 1162 to 1185; keeps the parsed Figma payload of the saved client board for the
// Figma bound checks.
void templateFormatsGroup(Run& run);

}  // namespace glyphmere::StudioChecks
