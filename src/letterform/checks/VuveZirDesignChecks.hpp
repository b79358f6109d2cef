#pragma once
#include <iostream>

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

}  // namespace glyphmere::VuveZirDesignChecks
