#pragma once
#include <utility>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"

// Glyph drawings (pen strokes, polygon contours, Bézier contours) as TrueType outlines of
// on-curve points.
namespace glyphmere::VuveZirTrueTypeExporter {

struct SampledStrokes {
    std::vector<VuveZirStroke> strokes;  // shape strokes first, then the pen strokes
    long removed = 0;                    // pen samples dropped to stay within 1000
};

// Thins the pen strokes to at most `budget` samples in all; throws glyphTooComplex for
// more than 1000 pen strokes.
SampledStrokes sampledStrokes(const VuveZirGlyph& glyph, std::size_t budget = 1000);

// One stroke's contours in font units. Contour strokes are turned clockwise (y up) as a
// whole when their largest contour runs counter-clockwise, so that they add to pen ink
// rather than cancel it under the non-zero rule; their counters keep the opposite turn.
std::vector<TTContour> contours(const VuveZirStroke& stroke, double baseline, double leftBearing,
                                double width);

// How a glyph's pen shapes are written: as one outline of the ink they cover together, or
// as the circles and capsules themselves, overlapping (which keeps the point structure of
// two masters alike, as a variable font needs).
enum class PenInk { united, overlapping };

struct GlyphOutline {
    GlyphRecord record;
    long simplifiedPointCount = 0;
};
// The glyph's record and the pen samples dropped for it. When the outline of 1000 samples
// still has more points than a glyph may hold (dense outline-nib input), the samples are
// thinned further until it fits.
GlyphOutline glyphRecord(const VuveZirGlyph& glyph, const VuveZirMetrics& metrics, bool retainContours,
                         PenInk ink);

// Two corresponding closed contours flattened in lockstep, so both lists have the same
// number of points (the closing repeat of the first point removed). widthA and widthB: each
// glyph's design width in font units, for the flatness in font units.
std::pair<std::vector<VuveZirPoint>, std::vector<VuveZirPoint>> synchronizedContours(
    const VuveZirVectorPath& a, const VuveZirVectorPath& b, double widthA, double widthB);

}  // namespace glyphmere::VuveZirTrueTypeExporter
