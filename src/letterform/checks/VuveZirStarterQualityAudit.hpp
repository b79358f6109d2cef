#pragma once
#include <iostream>
#include <string>
#include <vector>

#include <optional>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"

// A measurement of the starter assist against installed faces: each face's own 52 basic
// Latin letters are outlined, a few kept as references, the rest proposed and scored by
// silhouette overlap and design-width error. Tagged lines go to the stream; with
// "--starter-report <path>" an HTML report of both outlines is written atomically to the
// path (relative to the working directory).
namespace glyphmere::VuveZirStarterQualityAudit {

// The whole audit, reading its "--starter-" options from the arguments; true when every
// face of the set was evaluated and every target got a suggestion.
bool run(const std::vector<std::string>& arguments, std::ostream& out = std::cout);

// Intersection over union of the two glyphs' closed ink, each placed at its own left side
// bearing, sampled at the cell centres of a 92g × 72g grid over 1400 × 1000 units.
double overlap(const VuveZirGlyph& suggestion, const VuveZirGlyph& truth, int gridScale);

// The typical stroke thickness (em) of the glyph's closed ink: the median over the inside cells
// of a 4-unit grid of each cell's shortest ink run across it, horizontally, vertically or
// diagonally; 0 without ink.
double strokeWeight(const VuveZirGlyph& glyph);

// One face's 52 letters outlined for a disposable project (baseline 0.22, cap height 0.82,
// the face's x-height below it), each ink box filling its design width; letters without an
// outline are left out, and all of them when the face's cap height is not positive.
struct FaceLetters {
    VuveZirMetrics metrics;
    VuveZirGlyphSet truth;
};
// Nothing when no installed face answers to the PostScript name.
std::optional<FaceLetters> faceLetters(const std::string& postScriptName);

// The report's fixed opening, naming the references.
std::string reportHeader(const std::vector<std::string>& references);

}  // namespace glyphmere::VuveZirStarterQualityAudit
