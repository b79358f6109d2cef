#pragma once
#include <functional>
#include <iostream>

#include "letterform/document/VuveZirGlyph.hpp"

// The built-in check suite of Bézier editing: the editor model, the canvas controller at
// 600 × 600 with its accessibility elements, the per-glyph history, character navigation,
// the proof strip limits, the edit-menu bridge, document coding and the TrueType and SVG
// exporters, all on values built in memory. run() prints two "PERF: " lines and, when
// every check holds, one "PASS: " line; the first check that does not hold throws
// VuveZirStore::SelfTestError with its message. Main thread only.
namespace glyphmere::VuveZirVectorChecks {

// "O": an outer ellipse and a reversed counter, new identifiers on every call.
VuveZirGlyph fixture();

// The glyph fixtures the run builds its checks on; a test may hand in broken ones.
struct Fixtures {
    std::function<VuveZirGlyph()> ring = fixture;
    // "D": one polygon contour of 10,000 points on a circle.
    std::function<VuveZirGlyph()> denseRing;
    // "S": one open contour of three corner nodes with handles.
    std::function<VuveZirGlyph()> openS;

    Fixtures();
};

void run(std::ostream& out = std::cout);
void run(const Fixtures& fixtures, std::ostream& out);

}  // namespace glyphmere::VuveZirVectorChecks
