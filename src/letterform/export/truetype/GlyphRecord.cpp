/*
 * Encodes integer contours as TrueType simple glyphs, and holds the geometry and sampling helpers
 * used to build those contours. Encoding cleans the contours first, then checks point counts and
 * bounds, turns coordinates into flags and steps, and finally writes the bytes. Limits are tested
 * before values are narrowed to 16 bits, so an oversized glyph throws instead of wrapping. The
 * circle and capsule helpers return polygons rounded to whole units, which may contain repeated
 * points; the cleaning removes those.
 */
#include "letterform/export/truetype/GlyphRecord.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

bool fitsInt16(long long value) {
    return value >= -32768 && value <= 32767;
}

TTPoint roundedPoint(double x, double y) {
    return {static_cast<long>(roundHalfAway(x)), static_cast<long>(roundHalfAway(y))};
}

}  // namespace

GlyphRecord emptyGlyph(long advanceWidth) {
    GlyphRecord record;
    record.advanceWidth = advanceWidth;
    return record;
}

GlyphRecord glyphRecord(const std::vector<TTContour>& contours, long advanceWidth, bool retainContours) {
    // Works on a copy, so the caller's contours stay as they were; the temporary selects the
    // overload that cleans in place.
    return glyphRecord(std::vector<TTContour>(contours), advanceWidth, retainContours);
}

namespace {

// Writes the high byte first and moves the pointer on, so the buffer must already have room.
// Negative values arrive in two's complement: -40 is written as FF D8.
void put16(std::uint8_t*& out, std::uint16_t value) {
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    std::memcpy(out, bytes, 2);
    out += 2;
}

}  // namespace

GlyphRecord glyphRecord(std::vector<TTContour>&& contours, long advanceWidth, bool retainContours) {
    std::size_t pointTotal = 0;
    std::size_t kept = 0;
    for (TTContour& contour : contours) {
        // Once neighbouring repeats are gone, at most one closing repeat can remain, so a single
        // pop_back is enough.
        contour.erase(std::unique(contour.begin(), contour.end()), contour.end());
        if (contour.size() >= 2 && contour.front() == contour.back()) contour.pop_back();
        if (contour.size() < 3) continue;
        pointTotal += contour.size();
        // Moves kept contours down over dropped ones without changing their order. The address
        // test avoids moving a contour onto itself.
        if (&contours[kept] != &contour) contours[kept] = std::move(contour);
        ++kept;
    }
    contours.resize(kept);
    std::vector<TTContour>& cleaned = contours;
    if (pointTotal > maximumGlyphPoints || cleaned.size() > maximumGlyphContours)
        throw ExportError::valueOutOfRange("glyph outline complexity");

    GlyphRecord record;
    record.advanceWidth = advanceWidth;
    // Without points the data stays empty and the bounds stay 0, so the glyph takes up no room in
    // glyf.
    if (pointTotal == 0) return record;

    long xMin = cleaned[0][0].x, xMax = xMin, yMin = cleaned[0][0].y, yMax = yMin;
    for (const TTContour& contour : cleaned) {
        for (const TTPoint& p : contour) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
    }
    if (!fitsInt16(xMin)) throw ExportError::valueOutOfRange("xMin");
    if (!fitsInt16(yMin)) throw ExportError::valueOutOfRange("yMin");
    if (!fitsInt16(xMax)) throw ExportError::valueOutOfRange("xMax");
    if (!fitsInt16(yMax)) throw ExportError::valueOutOfRange("yMax");

    // The x and y steps: none for a step of 0, one byte (its sign in the flag) up to 255, two
    // bytes beyond. A step can leave 16 bits only when the bounds span more than 32,767 units;
    // it is then reported, x before y.
    constexpr std::uint8_t onCurve = 0x01, xShort = 0x02, yShort = 0x04, repeat = 0x08, xSame = 0x10,
                           ySame = 0x20, overlapping = 0x40;
    std::vector<std::uint8_t> flags;
    Bytes xs, ys;
    flags.reserve(pointTotal);
    xs.reserve(2 * pointTotal);
    ys.reserve(2 * pointTotal);
    // Stores a step in its shortest form and returns its flag bits. A step of -40 stores the byte
    // 40 with just the short bit, +40 adds the same bit as a plus sign, 300 stores 01 2C with
    // neither bit, and 0 stores nothing.
    const auto step = [](long long delta, std::uint8_t shortBit, std::uint8_t sameBit, Bytes& out) {
        if (delta == 0) return sameBit;
        if (delta >= -255 && delta <= 255) {
            out.push_back(static_cast<std::uint8_t>(delta < 0 ? -delta : delta));
            return static_cast<std::uint8_t>(shortBit | (delta > 0 ? sameBit : 0));
        }
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(delta) >> 8));
        out.push_back(static_cast<std::uint8_t>(delta));
        return std::uint8_t{0};
    };
    // Steps start from the origin and carry on from the last point of one contour to the first of
    // the next, so these are not reset between contours.
    long previousX = 0, previousY = 0;
    bool xFits = true, yFits = true;
    for (const TTContour& contour : cleaned) {
        for (const TTPoint& p : contour) {
            const long long dx = static_cast<long long>(p.x) - previousX;
            const long long dy = static_cast<long long>(p.y) - previousY;
            // Failures are collected, not thrown at once, because a y step may fail at an earlier
            // point than an x step.
            xFits &= fitsInt16(dx);
            yFits &= fitsInt16(dy);
            // The first point's flag also marks overlapping contours.
            flags.push_back(static_cast<std::uint8_t>((flags.empty() ? overlapping : 0) | onCurve |
                                                      step(dx, xShort, xSame, xs) |
                                                      step(dy, yShort, ySame, ys)));
            previousX = p.x;
            previousY = p.y;
        }
    }
    if (!xFits) throw ExportError::valueOutOfRange("x coordinate delta");
    if (!yFits) throw ExportError::valueOutOfRange("y coordinate delta");

    // Header, end points, instruction length, flags (a run of three or more written once with
    // its repeat count), then the x and y steps.
    Bytes data(10 + 2 * cleaned.size() + 2);
    // Points into the part sized in advance: 10 header bytes, 2 per contour and 2 for the
    // instruction length, so 16 for two contours. It must not be used after the reserve below,
    // which may move the data.
    std::uint8_t* out = data.data();
    put16(out, static_cast<std::uint16_t>(cleaned.size()));
    put16(out, static_cast<std::uint16_t>(xMin));
    put16(out, static_cast<std::uint16_t>(yMin));
    put16(out, static_cast<std::uint16_t>(xMax));
    put16(out, static_cast<std::uint16_t>(yMax));
    std::size_t end = 0;
    for (const TTContour& contour : cleaned) {
        // Stores the index of the contour's last point, counted through the whole glyph: two
        // contours of four points give 3 and 7.
        end += contour.size();
        put16(out, static_cast<std::uint16_t>(end - 1));
    }
    put16(out, 0);  // no instructions
    data.reserve(data.size() + flags.size() + xs.size() + ys.size());
    for (std::size_t i = 0; i < flags.size();) {
        std::size_t run = 1;
        while (i + run < flags.size() && flags[i + run] == flags[i] && run < 256) ++run;
        // A repeated flag takes two bytes, so a run of two gains nothing. The second byte counts
        // the extra copies, up to 255, hence the limit of 256 per run: five equal flags are
        // written as the flag and 4.
        if (run >= 3) {
            data.push_back(static_cast<std::uint8_t>(flags[i] | repeat));
            data.push_back(static_cast<std::uint8_t>(run - 1));
        } else {
            data.insert(data.end(), run, flags[i]);
        }
        i += run;
    }
    data.insert(data.end(), xs.begin(), xs.end());
    data.insert(data.end(), ys.begin(), ys.end());

    record.data = std::move(data);
    record.leftSideBearing = xMin;
    record.xMin = xMin;
    record.yMin = yMin;
    record.xMax = xMax;
    record.yMax = yMax;
    record.pointCount = static_cast<long>(pointTotal);
    record.contourCount = static_cast<long>(cleaned.size());
    // Comes last because it empties the contours that the counts above are read from.
    if (retainContours) record.contours = std::move(cleaned);
    return record;
}

// The outer box runs clockwise and the inner one counter-clockwise, which leaves a hole with walls
// 70 units thick.
GlyphRecord notdefGlyph() {
    std::vector<TTContour> contours = {
        {{50, 700}, {550, 700}, {550, -40}, {50, -40}},
        {{120, 30}, {480, 30}, {480, 630}, {120, 630}},
    };
    return glyphRecord(std::move(contours), 600, false);
}

TTContour circle(double cx, double cy, double radius, bool clockwise, int segments) {
    TTContour points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // A negative angle walks clockwise with y up. Twelve segments step by 30 degrees, with the
        // corners on the circle before rounding.
        double theta = (clockwise ? -1.0 : 1.0) * i * 2.0 * std::numbers::pi / segments;
        points.push_back(roundedPoint(cx + radius * std::cos(theta), cy + radius * std::sin(theta)));
    }
    return points;
}

std::optional<TTContour> segment(double ax, double ay, double bx, double by, double startRadius,
                                 double endRadius) {
    double d = std::hypot(bx - ax, by - ay);
    if (d < 0.5) return std::nullopt;
    // The unit normal points to the left of the direction from a to b. Starting on that side makes
    // the outline clockwise whichever way the segment runs, matching clockwise circles.
    double nx = -(by - ay) / d, ny = (bx - ax) / d;
    return TTContour{
        roundedPoint(ax + startRadius * nx, ay + startRadius * ny),
        roundedPoint(bx + endRadius * nx, by + endRadius * ny),
        roundedPoint(bx - endRadius * nx, by - endRadius * ny),
        roundedPoint(ax - startRadius * nx, ay - startRadius * ny),
    };
}

std::vector<std::size_t> sampleBudgets(const std::vector<std::size_t>& counts, std::size_t total) {
    std::size_t sum = 0;
    for (std::size_t c : counts) sum += c;
    if (sum <= total) return counts;
    // Each stroke starts with one sample and shares the rest in proportion to its length. Counts
    // 10, 4 and 1 with a total of 9 leave 6 to share: 4, 1 and 0 are given, then the leftover goes
    // to the first, for 6, 2 and 1. Counts must be at least 1, as c - 1 would wrap at 0.
    std::vector<std::size_t> budgets(counts.size(), 1);
    // Zero or negative when there are at least as many strokes as samples allowed; all budgets
    // then stay at 1, and their sum may exceed the total.
    long long extra = static_cast<long long>(total) - static_cast<long long>(counts.size());
    double spare = 0;
    for (std::size_t c : counts) spare += static_cast<double>(c - 1);
    if (extra > 0 && spare > 0) {
        // Fixed while extra shrinks, so a stroke's share does not depend on its place in the list.
        long long available = extra;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            double share =
                std::floor(static_cast<double>(available) * static_cast<double>(counts[i] - 1) / spare);
            std::size_t add = std::min(counts[i] - 1, static_cast<std::size_t>(share));
            budgets[i] += add;
            extra -= static_cast<long long>(add);
        }
        // Hands out what rounding down left over, one sample per stroke in turn, and stops if all
        // strokes are full.
        while (extra > 0) {
            bool gave = false;
            for (std::size_t i = 0; i < counts.size() && extra > 0; ++i) {
                if (budgets[i] < counts[i]) {
                    ++budgets[i];
                    --extra;
                    gave = true;
                }
            }
            if (!gave) break;
        }
    }
    return budgets;
}

std::vector<std::size_t> resampledIndices(std::size_t n, std::size_t b) {
    std::vector<std::size_t> indices;
    if (b >= n) {
        for (std::size_t i = 0; i < n; ++i) indices.push_back(i);
        return indices;
    }
    // Also keeps b - 1 from being zero in the division below.
    if (b <= 1) return {0};
    for (std::size_t i = 1; i <= b; ++i) {
        // Spreads b positions evenly from the first sample to the last: 10 samples at budget 4
        // keep 0, 3, 6 and 9. Since b is less than n, positions lie more than 1 apart and do not
        // round to the same index.
        double position =
            static_cast<double>(n - 1) * static_cast<double>(i - 1) / static_cast<double>(b - 1);
        indices.push_back(static_cast<std::size_t>(roundHalfAway(position)));
    }
    return indices;
}

long long doubledArea(const TTContour& contour) {
    if (contour.size() < 3) return 0;
    long long sum = 0;
    // Starting from the last point includes the closing edge. The square (0,0), (10,0), (10,10),
    // (0,10) gives 200.
    const TTPoint* a = &contour.back();
    for (const TTPoint& b : contour) {
        sum += static_cast<long long>(a->x) * b.y - static_cast<long long>(b.x) * a->y;
        a = &b;
    }
    return sum;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
