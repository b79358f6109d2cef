#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirStroke.hpp"

// One glyph as a standalone SVG document: outlines as filled paths, pen trails with their
// nib, width and pressure. Deterministic: the same inputs give the same bytes.
namespace glyphmere::VuveZirSVGExporter {

std::string string(const std::string& projectName, const VuveZirGlyph& glyph, const VuveZirMetrics& metrics);
std::vector<std::uint8_t> data(const std::string& projectName, const VuveZirGlyph& glyph,
                               const VuveZirMetrics& metrics);
// The two rail lines of an outline-nib trail (empty for fewer than two points).
std::string outlineElements(const VuveZirStroke& stroke, double xScale);

}  // namespace glyphmere::VuveZirSVGExporter
