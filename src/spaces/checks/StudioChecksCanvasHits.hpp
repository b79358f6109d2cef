#pragma once
#include <optional>
#include <string>

#include "spaces/canvas/CanvasProofing.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere::StudioChecks {

// What the canvas hit-testing, proofing and accessibility group records. A hit is the text id
// of the text found under a point (nothing when no text is found or it has no id).
struct CanvasHitValues {
    std::optional<std::string> labelTextID;
    std::optional<std::string> hitAtLabelCentre;

    std::optional<CanvasProofing::RenderedLines> narrowLines;
    std::optional<CanvasProofing::RenderedLines> wideLines;
    std::optional<CanvasProofing::Contrast> lightFillContrast;
    std::optional<CanvasProofing::Contrast> blackFillContrast;
    std::optional<CanvasProofing::Contrast> coveredContrast;

    bool accessibilityItemFound = false;
    bool pressed = false;
    std::optional<std::string> selectedTextID;  // what the selection callback received

    bool edgeInsideLabelBounds = false;  // 1 point left of the frame's right edge
    std::optional<std::string> hitAtEdge;

    std::optional<std::string> indentedTextID;
    CanvasRect indentedFrame;
    CanvasRect indentedBounds;
    std::optional<std::string> hitAtIndentedCentre;
    std::optional<std::string> hitBeforeIndent;

    CanvasRect centredEditor;
    CanvasRect rightEditor;
};

const Rows<CanvasHitValues>& canvasHitRows();

// Checks 254 to 287 on the default canvas, a proof plan and an indented label; keeps the
// default canvas for the canvas text group.
void canvasHitGroup(Run& run);

}  // namespace glyphmere::StudioChecks
