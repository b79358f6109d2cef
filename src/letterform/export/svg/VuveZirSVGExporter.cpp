/*
 * Builds one SVG document as text by writing a header and metadata, then sending each stroke to a
 * writer chosen by the form of its data. Glyph coordinates become units of a 1000-high box with y
 * pointing down, while pen widths get a scale of their own. The element writers append through a
 * Writer to one shared string, so the order of calls is the order of the document. The byte form
 * is a plain copy of that text.
 */
#include "letterform/export/svg/VuveZirSVGExporter.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "letterform/document/VuveZirVectorPath.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"

namespace glyphmere::VuveZirSVGExporter {
namespace {

constexpr const char* ink = "#111111";

std::string F(double value) {
    return vuveZirFixed(value, 3);
}

// Continues after the inserted text, so a replacement that contains the searched text, such as "&"
// to "&amp;", is not matched again and the loop ends. The searched text must not be empty.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// The ampersand has to go first. Done later, it would escape the entities made by the other steps
// and turn "&lt;" into "&amp;lt;".
std::string esc(const std::string& text) {
    std::string result = replaceAll(text, "&", "&amp;");
    result = replaceAll(result, "<", "&lt;");
    result = replaceAll(result, ">", "&gt;");
    result = replaceAll(result, "\"", "&quot;");
    return replaceAll(result, "'", "&apos;");
}

// Appends elements straight into the document: a glyph of pressure trails holds thousands of
// numbers, so nothing is built in pieces and joined.
class Writer {
public:
    // Holds a reference, not a copy, so the string must outlive the writer.
    explicit Writer(std::string& out) : out_(out) {}

    // Writes three decimals with a point whatever the locale, so 12.5 becomes "12.500". Infinities
    // and NaN take the route through vuveZirFixed instead.
    void number(double value) {
        if (!std::isfinite(value)) {
            out_ += vuveZirFixed(value, 3);
            return;
        }
        // The largest double has 309 digits before the point; with sign, point and three decimals
        // that is 314 characters, which fits.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
        if (result.ec != std::errc())
            out_ += '0';
        else
            out_.append(buffer, result.ptr);
    }
    void text(std::string_view part) { out_ += part; }
    void open(const char* name) {
        out_ += "  <";
        out_ += name;
    }
    // The value goes in unescaped, so it must already be valid inside double quotes.
    void attribute(const char* name, std::string_view value) {
        begin(name);
        out_ += value;
        out_ += '"';
    }
    void attribute(const char* name, double value) {
        begin(name);
        number(value);
        out_ += '"';
    }
    // Leaves the quote open so that long point lists can be streamed into the attribute. The
    // caller must write the closing quote before the next attribute.
    void begin(const char* name) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
    }
    void point(double x, double y) {
        number(x);
        out_ += ',';
        number(y);
    }
    void close() { out_ += "/>"; }

private:
    std::string& out_;
};

struct Space {
    double xScale;
    double X(const VuveZirPoint& p) const { return p.x * xScale * 1000; }
    double Y(const VuveZirPoint& p) const { return (1 - p.y) * 1000; }
};

// Requires vectorPaths to be set. Closed paths are gathered into one element because the nonzero
// rule works within a single path: an inner contour running the opposite way can then cut a hole,
// which separate elements would paint over.
void vectorElements(Writer& w, const VuveZirStroke& stroke, double xScale) {
    std::string filled;
    bool firstClosed = true;
    for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
        if (!path.closed) continue;
        if (!firstClosed) filled += ' ';
        firstClosed = false;
        filled += path.svg(xScale);
    }
    bool any = false;
    if (!filled.empty()) {
        w.open("path");
        w.attribute("d", filled);
        w.attribute("fill", ink);
        w.attribute("fill-rule", "nonzero");
        w.close();
        any = true;
    }
    // Open paths enclose no area to fill, so each becomes its own unfilled element with a line one
    // unit wide.
    for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
        if (path.closed) continue;
        // The newline goes between elements only, and the caller separates strokes in the same
        // way.
        if (any) w.text("\n");
        any = true;
        w.open("path");
        w.attribute("d", path.svg(xScale));
        w.attribute("fill", "none");
        w.attribute("stroke", ink);
        w.attribute("stroke-width", "1");
        w.close();
    }
}

// Requires contours to be set. The polygons share one path for the same reason as closed vector
// paths: the nonzero rule has to see them together for holes to work.
void polygonElement(Writer& w, const VuveZirStroke& stroke, const Space& space) {
    w.open("path");
    w.begin("d");
    bool firstRun = true;
    for (const auto& polygon : *stroke.contours) {
        if (!firstRun) w.text(" ");
        firstRun = false;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            w.text(i == 0 ? "M" : " L");
            w.point(space.X(polygon[i]), space.Y(polygon[i]));
        }
        w.text(" Z");
    }
    w.text("\"");
    w.attribute("fill", ink);
    w.attribute("fill-rule", "nonzero");
    w.close();
}

// Draws a single pen point, since a line through one point has no length. Needs at least one
// point. With a width of 0.05 and both scales at 1, s is 50 units.
void dot(Writer& w, const VuveZirStroke& stroke, const Space& space, double sizeScale) {
    const VuveZirPoint& p = stroke.points.front();
    const double s = sizeScale * stroke.width * VuveZirDrawingOperations::pressureScale(p) * 1000;
    const double x = space.X(p), y = space.Y(p);
    switch (stroke.resolvedNibStyle()) {
        case VuveZirNibStyle::marker:
            w.open("rect");
            // The offsets are half the width and half the height, which centres the nib on the
            // point: for s = 50 a 64 by 32 rectangle starts 32 left of it and 16 above.
            w.attribute("x", x - (s * 1.28) * 0.5);
            w.attribute("y", y - s * 0.32);
            w.attribute("width", s * 1.28);
            w.attribute("height", s * 0.64);
            w.attribute("rx", s * 0.08);
            w.attribute("fill", ink);
            w.close();
            return;
        case VuveZirNibStyle::outline:
            w.open("circle");
            w.attribute("cx", x);
            w.attribute("cy", y);
            w.attribute("r", s * 0.5);
            w.attribute("fill", "none");
            w.attribute("stroke", ink);
            // The ring is 0.14 of the nib size but at least 2 units, so tiny dots keep a visible
            // line: s = 50 gives 7, s = 10 gives 2.
            w.attribute("stroke-width", std::max(s * 0.14, 2.0));
            w.close();
            return;
        case VuveZirNibStyle::round:
            break;
    }
    w.open("circle");
    w.attribute("cx", x);
    w.attribute("cy", y);
    w.attribute("r", s * 0.5);
    w.attribute("fill", ink);
    w.close();
}

// Draws a marker or round trail; string calls it with two or more points. The marker factor of
// 1.28 equals the long side of the marker's dot, so dots and trails of the same pen agree in size.
void trail(Writer& w, const VuveZirStroke& stroke, const Space& space, double sizeScale) {
    const VuveZirNibStyle nib = stroke.resolvedNibStyle();
    const bool marker = nib == VuveZirNibStyle::marker;
    const double f = marker ? 1.28 : 1.0;
    const char* cap = marker ? "square" : "round";
    const char* join = marker ? "bevel" : "round";
    const double width = stroke.width;
    const auto& points = stroke.points;
    const bool hasPressure = std::any_of(points.begin(), points.end(),
                                         [](const VuveZirPoint& p) { return p.pressure.has_value(); });
    // A polyline has one stroke width along its whole length, so pressure on even a single point
    // switches the trail to separate lines, one per segment.
    if (hasPressure) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            const VuveZirPoint& a = points[i - 1];
            const VuveZirPoint& b = points[i];
            const double qa = VuveZirDrawingOperations::pressureScale(a);
            const double qb = VuveZirDrawingOperations::pressureScale(b);
            if (i > 1) w.text("\n");
            w.open("line");
            w.attribute("x1", space.X(a));
            w.attribute("y1", space.Y(a));
            w.attribute("x2", space.X(b));
            w.attribute("y2", space.Y(b));
            w.attribute("stroke", ink);
            // The segment takes the mean pressure scale of its two ends. Scales of 0.5 and 1 with
            // a width of 0.04, a round nib and a sizeScale of 1 give 0.75 * 0.04 * 1000 = 30
            // units.
            w.attribute("stroke-width", sizeScale * f * ((qa + qb) * 0.5 * width) * 1000);
            w.attribute("stroke-linecap", cap);
            w.close();
        }
        return;
    }
    w.open("polyline");
    w.begin("points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) w.text(" ");
        w.point(space.X(points[i]), space.Y(points[i]));
    }
    w.text("\"");
    w.attribute("fill", "none");
    w.attribute("stroke", ink);
    w.attribute("stroke-width", sizeScale * width * f * 1000);
    w.attribute("stroke-linecap", cap);
    w.attribute("stroke-linejoin", join);
    w.close();
}

// Traces both edges of the pen as two open polylines, each point moved sideways from the trail by
// half the pen width.
void outlineElements(Writer& w, const VuveZirStroke& stroke, double xScale) {
    const auto& points = stroke.points;
    const std::size_t n = points.size();
    if (n < 2) return;
    const Space space{xScale};
    const double sizeScale = std::min(xScale, 1.0);
    // Points are converted before directions are taken, so the sideways shift is perpendicular in
    // the final drawing even when x is scaled.
    std::vector<std::pair<double, double>> samples;
    samples.reserve(n);
    for (const VuveZirPoint& p : points) samples.emplace_back(space.X(p), space.Y(p));
    // The factor 140 is the dot ring's 0.14 in units of 1000, with the same minimum of 2.
    const double width = std::max(sizeScale * stroke.width * 140, 2.0);
    for (const double side : {-1.0, 1.0}) {
        if (side > 0) w.text("\n");
        w.open("polyline");
        w.begin("points");
        for (std::size_t k = 0; k < n; ++k) {
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // corners. At the ends the point itself stands in for the missing neighbour.
            const auto& previous = samples[k == 0 ? 0 : k - 1];
            const auto& next = samples[std::min(k + 1, n - 1)];
            const double dx = next.first - previous.first, dy = next.second - previous.second;
            // The lower bound prevents a division by zero when both neighbours coincide; the shift
            // is then zero and the rail passes through the point.
            const double length = std::max(std::sqrt(dx * dx + dy * dy), 0.001);
            // The factor 500 is half of 1000, giving half the pen width. A horizontal trail of
            // width 0.05 at scales of 1 has h = 25, so the rails run 25 units below and above it.
            const double h =
                VuveZirDrawingOperations::pressureScale(points[k]) * sizeScale * stroke.width * 500;
            const auto [x, y] = samples[k];
            if (k > 0) w.text(" ");
            // The left rail is x − dy·h, y + dx·h; the right one its mirror.
            if (side < 0)
                w.point(x - dy / length * h, y + dx / length * h);
            else
                w.point(x + dy / length * h, y - dx / length * h);
        }
        w.text("\"");
        w.attribute("fill", "none");
        w.attribute("stroke", ink);
        w.attribute("stroke-width", width);
        w.attribute("stroke-linecap", "round");
        w.attribute("stroke-linejoin", "round");
        w.close();
    }
}

}  // namespace

// Uses the same internal routine as the full document, so the rails come out identical in both.
std::string outlineElements(const VuveZirStroke& stroke, double xScale) {
    std::string text;
    Writer w(text);
    outlineElements(w, stroke, xScale);
    return text;
}

std::string string(const std::string& projectName, const VuveZirGlyph& glyph, const VuveZirMetrics& metrics) {
    // The box the TrueType export gives the glyph: its design width by one em.
    const double xScale = glyph.resolvedDesignWidth();
    // A narrow design thins the pen along with the glyph, but a wide one does not thicken it. A
    // pen of width 0.05 is 30 units at a design width of 0.6 and stays 50 at 1.5.
    const double sizeScale = std::min(xScale, 1.0);
    const double W = xScale * 1000;
    const Space space{xScale};

    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + F(W) +
            " 1000\" role=\"img\" aria-label=\"" + esc(projectName) + " glyph " + esc(glyph.character) +
            "\">\n";
    text += "  <metadata>Glyphmere Dizivadevu Vodazi; character=" + esc(glyph.character) +
            "; baseline=" + F(metrics.baseline) + "; x-height=" + F(metrics.xHeight) +
            "; cap-height=" + F(metrics.capHeight) + "; left-side-bearing=" + F(glyph.leftSideBearing) +
            "; right-side-bearing=" + F(glyph.rightSideBearing) + "</metadata>\n";

    // About 130 bytes per pen point (a pressure trail writes one line element per segment).
    std::size_t points = 0;
    for (const VuveZirStroke& stroke : glyph.strokes) points += stroke.points.size();
    text.reserve(text.size() + 64 + points * 130);
    Writer w(text);
    bool first = true;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        // Strokes without data are skipped before the separator is written, so they leave no blank
        // line.
        if (!stroke.vectorPaths && !stroke.contours && stroke.points.empty()) continue;
        if (!first) w.text("\n");
        first = false;
        // The order is a priority: vector paths win over contours, and contours over pen points. A
        // stroke that carries several forms is thus drawn once.
        if (stroke.vectorPaths) {
            vectorElements(w, stroke, xScale);
        } else if (stroke.contours) {
            polygonElement(w, stroke, space);
        } else if (stroke.points.size() == 1) {
            dot(w, stroke, space, sizeScale);
        } else if (stroke.resolvedNibStyle() == VuveZirNibStyle::outline) {
            outlineElements(w, stroke, xScale);
        } else {
            trail(w, stroke, space, sizeScale);
        }
    }
    text += "\n</svg>";
    return text;
}

std::vector<std::uint8_t> data(const std::string& projectName, const VuveZirGlyph& glyph,
                               const VuveZirMetrics& metrics) {
    const std::string text = string(projectName, glyph, metrics);
    std::vector<std::uint8_t> bytes(text.size());
    // The check avoids handing memcpy the null pointer that an empty vector may return.
    if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

}  // namespace glyphmere::VuveZirSVGExporter
