#pragma once
#include <optional>
#include <string>
#include <utility>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/geometry/GraphicsPathStroking.hpp"
#include "letterform/starter/VuveZirWidthPrior.hpp"

namespace glyphmere {

// The measured style of the drawn letters that every proposed letter follows. Widths,
// bearings and the weight are in em; insets are drawing-box proportions.
struct VuveZirStarterStyle {
    std::optional<VuveZirWidthPrior::Prediction> widthPrior;
    VuveZirMetrics metrics;
    double weight = 0;
    double uppercaseWidth = 0.65;
    double lowercaseWidth = 0.57;
    double upperLeftBearing = 0.075;
    double upperRightBearing = 0.075;
    double lowerLeftBearing = 0.075;
    double lowerRightBearing = 0.075;
    GraphicsLineCap terminalCap = GraphicsLineCap::round;
    // Descender depth below the baseline as a fraction of capHeight − baseline.
    double descenderDepth = 0.25;
    // White space (left, right) inside the drawn H at 30 % of its height, and the n's.
    std::pair<double, double> upperInsets{0, 0};
    std::pair<double, double> lowerInsets{0, 0};
    // Shift of the left ink edge per unit of height, positive leaning right.
    double slant = 0;
    // The common advance of a monospaced drawing.
    std::optional<double> fixedAdvance;
    std::optional<double> capStemWidth;                      // design width of the drawn H
    std::optional<double> capRoundWidth;                     // design width of the drawn O
    std::optional<double> lowerStemWidth;                    // design width of the drawn n
    std::optional<std::pair<double, double>> roundBearings;  // side bearings of the drawn O
    bool plainStem = false;                                  // the drawn H has no foot serif or flare

    VuveZirStarterStyle() = default;
    // Measures the drawn letters (by character); reads only the project's metrics.
    VuveZirStarterStyle(const VuveZirProject& project, const VuveZirGlyphSet& sources, double weight,
                        bool useWidthPrior);

    // The design width of a constructed letter whose template proposes `base`.
    double anatomicalWidth(double base, const std::string& character) const;
    // The left or right side bearing of a constructed letter.
    double bearing(const std::string& character, bool left) const;

    bool operator==(const VuveZirStarterStyle&) const = default;
};

}  // namespace glyphmere
