#pragma once
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"

// The check suite of the letterform design features: shortcuts, linked and nested
// components, kerning groups and exceptions with their export, masters, persistence, then
// outline smoothing under stress and the preview ink. Everything stays in memory. Prints
// the PERF, STRESS CURVE and CURVE FIT lines and, when every check passed, one "PASS: "
// line on the stream; throws VuveZirStore::SelfTestError at the first failed check and lets
// errors of the code under test through unchanged.
namespace glyphmere::VuveZirDesignChecks {

// "Font design QA": A, B, C, V, W and O; "A" a rectangle, "V" and "W" copies of it, "B" a
// use of "A", "C" a scaled use of "B", "O" two polygon rings. New ids on every call.
VuveZirProject fixture();

void run(std::ostream& out = std::cout);

// The second stage of run(): checks 30 to 39, ending with the "PASS: " line.
void runSmoothingAndInk(std::ostream& out);

// What the checks read of their results, each able to answer "no".
// A table of an exported font (FreeType must load the bytes); empty when it has none.
std::vector<std::uint8_t> fontTable(const std::vector<std::uint8_t>& font, const char* tag);
// The summed HarfBuzz advance of the text set in the font at 1,000 units.
double shapedAdvance(const std::vector<std::uint8_t>& font, const std::string& text);
// Intersection over union of two filled contours sampled on an 80 × 80 grid of the em.
double inkAgreement(const VuveZirVectorPath& a, const VuveZirVectorPath& b);
// The red components (0 … 1) at (20, 50) and (50, 50) of a white 100 × 100 bitmap after
// the strokes were drawn into it in the colour.
std::pair<double, double> inkReds(const std::vector<VuveZirStroke>& strokes, double red, double green,
                                  double blue, double alpha);

}  // namespace glyphmere::VuveZirDesignChecks
