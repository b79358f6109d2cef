#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// One outline point in font units (1000 per em, y up, baseline at 0). Every point the
// exporter writes is on-curve.
struct TTPoint {
    long x = 0;
    long y = 0;
    bool operator==(const TTPoint&) const = default;
};

using TTContour = std::vector<TTPoint>;

// One encoded glyph with its metrics, ready for glyf, loca, hmtx and maxp.
struct GlyphRecord {
    Bytes data;  // the simple-glyph bytes; empty for a glyph without outline
    long advanceWidth = 0;
    long leftSideBearing = 0;
    long xMin = 0;
    long yMin = 0;
    long xMax = 0;
    long yMax = 0;
    long pointCount = 0;
    long contourCount = 0;
    std::vector<TTContour> contours;  // the cleaned contours, kept only when asked for
    bool operator==(const GlyphRecord&) const = default;
};

// An empty record (no outline) of the given advance.
GlyphRecord emptyGlyph(long advanceWidth);

// The most points and contours one glyph may have: FreeType's outline counts are signed
// 16-bit, so a larger glyph would not load on this platform.
inline constexpr std::size_t maximumGlyphPoints = 32767;
inline constexpr std::size_t maximumGlyphContours = 32767;

// Cleans the contours (repeated points, a closing repeat of the first point and contours
// of fewer than three points go) and encodes them as a TrueType simple glyph of on-curve
// points. Throws valueOutOfRange for a glyph, bound or step that does not fit its field.
GlyphRecord glyphRecord(const std::vector<TTContour>& contours, long advanceWidth, bool retainContours);
// The same, cleaning the given contours in place.
GlyphRecord glyphRecord(std::vector<TTContour>&& contours, long advanceWidth, bool retainContours);

// ".notdef": a hollow box of advance 600.
GlyphRecord notdefGlyph();

// A polygon of `segments` points; the first point is the rightmost one.
TTContour circle(double cx, double cy, double radius, bool clockwise, int segments = 12);
// The four-point capsule between two points, or none when they are less than 0.5 apart.
std::optional<TTContour> segment(double ax, double ay, double bx, double by, double startRadius,
                                 double endRadius);

// The sample budget of each pen stroke when the glyph holds more than 1000 samples in all
// (each stroke's count is returned unchanged otherwise).
std::vector<std::size_t> sampleBudgets(const std::vector<std::size_t>& sampleCounts,
                                       std::size_t total = 1000);
// The indices a stroke of n samples keeps when resampled to budget b.
std::vector<std::size_t> resampledIndices(std::size_t n, std::size_t b);

// Twice the signed area of a contour (positive for counter-clockwise with y up).
long long doubledArea(const TTContour& contour);

}  // namespace glyphmere::VuveZirTrueTypeExporter
