#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasProofing.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/CanvasKind.hpp"

namespace glyphmere::StudioChecks {

// One layout of the template sweep.
struct SweepLayout {
    CanvasKind kind = CanvasKind::website;
    double width = 0;
    bool templateKind = false;  // text geometry, content checks and the signature at 960
};
// Every kind in order, each at its widths: 5 template kinds at 320, 390, 768, 960 and 1200,
// Custom and Figma layout at 390, 768, 960 and 1200 (33 layouts).
const std::vector<SweepLayout>& templateSweepLayouts();

// What the sweep saw of the canvas of one kind at one width.
struct TemplateSweepValues {
    CanvasKind kind = CanvasKind::website;
    double width = 0;
    double planWidth = 0;
    double planHeight = 0;
    std::optional<std::string> clippedName;  // the first element outside the canvas
    std::optional<CanvasRect> clippedFrame;

    // content of the template kinds
    std::size_t featureStories = 0;  // Website:features, Subheading
    std::optional<std::string> bagText;
    bool bagRightAligned = false;
    double bagMaxX = 0;
    std::optional<std::string> saveActionText;
    std::vector<double> metricTops;  // Product UI:metrics, Heading
    std::size_t articleBodies = 0;   // Editorial:article, Body
    std::optional<CanvasProofing::Contrast> editorialDisplay;
    std::optional<CanvasProofing::Contrast> posterTitle;
    std::optional<std::string> programText;
    std::optional<std::string> figuresText;

    // moving the first section behind the last, hiding the last, showing it again
    std::string firstSection;
    std::optional<std::string> lastSectionAfterMove;
    std::size_t elements = 0;
    std::size_t elementsAfterMove = 0;
    bool movedPlanInside = false;
    bool hiddenSectionDrawn = false;
    std::size_t elementsShownAgain = 0;
};
const Rows<TemplateSweepValues>& templateSweepRows();

// Checks 1088 to 1139 over every layout of templateSweepLayouts(); keeps the template
// signatures at 960 points for check 1162 and counts the swept canvases in the run.
void templateSweepGroup(Run& run);

}  // namespace glyphmere::StudioChecks
