/*
 * Supplies the cubic arithmetic, glyph conversion and drawing that contour code builds on.
 * Interpolation, splitting and evaluation rest on each other, so a point evaluated at t is the
 * very point at which a split at t divides the curve. paths reads a glyph's strokes as one list of
 * contours, and replacingPaths puts such a list back as a single stroke, so an edit reads, changes
 * and then replaces. Ids for polygon contours are computed from the stroke's id, which keeps them
 * the same from one reading to the next.
 */
#include "letterform/document/VuveZirVectorMath.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <cairo.h>

#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirVectorMath {
namespace {

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

// Character offset of byte b in the 8-4-4-4-12 text form.
std::size_t byteOffset(int b) {
    // Two characters per byte plus one for each dash already passed: byte 4 starts at 8 + 1 = 9,
    // and byte 15 at 30 + 4 = 34.
    return static_cast<std::size_t>(2 * b + (b >= 4) + (b >= 6) + (b >= 8) + (b >= 10));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// The id with bytes high and low XORed with the two bytes of index.
std::string derivedId(const std::string& id, int high, int low, std::size_t index) {
    // Text of another length has no bytes at the expected offsets, so it gets a fresh id that
    // differs on each call.
    if (id.size() != 36) return makeUuid();
    std::string result = id;
    auto apply = [&](int b, unsigned value) {
        std::size_t at = byteOffset(b);
        // XOR gives different results for different indices below 65536; above that the two bytes
        // repeat. Index 0 keeps the byte's value, and index 1 turns 3F into 3E.
        unsigned byte =
            static_cast<unsigned>(hexValue(result[at]) * 16 + hexValue(result[at + 1])) ^ (value & 0xFF);
        char text[3];
        std::snprintf(text, sizeof text, "%02X", byte);
        result[at] = text[0];
        result[at + 1] = text[1];
    };
    apply(high, static_cast<unsigned>(index >> 8));
    apply(low, static_cast<unsigned>(index));
    return result;
}

}  // namespace

VuveZirPoint mix(const VuveZirPoint& a, const VuveZirPoint& b, double t) {
    return plain(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

std::pair<std::array<VuveZirPoint, 4>, std::array<VuveZirPoint, 4>> split(
    const std::array<VuveZirPoint, 4>& p, double t) {
    // For x values 0, 0, 1, 1 and t = 0.5 the first round gives 0, 0.5, 1, the second 0.25, 0.75,
    // and the last 0.5. That final point ends the first half and starts the second, so the halves
    // meet exactly.
    VuveZirPoint q0 = mix(p[0], p[1], t), q1 = mix(p[1], p[2], t), q2 = mix(p[2], p[3], t);
    VuveZirPoint r0 = mix(q0, q1, t), r1 = mix(q1, q2, t);
    VuveZirPoint s = mix(r0, r1, t);
    return {{p[0], q0, r0, s}, {s, r1, q2, p[3]}};
}

std::pair<std::array<VuveZirPoint, 4>, std::array<VuveZirPoint, 4>> split(
    const std::vector<VuveZirPoint>& controls, double t) {
    std::array<VuveZirPoint, 4> p{};
    // With fewer than four controls the remaining points keep their default values.
    for (std::size_t i = 0; i < 4 && i < controls.size(); ++i) p[i] = controls[i];
    return split(p, t);
}

VuveZirPoint evaluate(const std::array<VuveZirPoint, 4>& controls, double t) {
    VuveZirPoint point = split(controls, t).first[3];
    return plain(point.x, point.y);
}

std::vector<VuveZirVectorPath> paths(const VuveZirGlyph& glyph) {
    std::vector<VuveZirVectorPath> result;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        // Vector paths win when a stroke holds both forms, so its polygons are then not read.
        if (stroke.vectorPaths) {
            result.insert(result.end(), stroke.vectorPaths->begin(), stroke.vectorPaths->end());
        } else if (stroke.contours) {
            for (std::size_t i = 0; i < stroke.contours->size(); ++i) {
                const auto& polygon = (*stroke.contours)[i];
                VuveZirVectorPath contour;
                // Contours vary bytes 14 and 15 and nodes vary bytes 10 and 11, so the two
                // numberings do not overwrite each other. Contour 0 keeps the value of the
                // stroke's id, and node 0 that of its contour.
                contour.id = derivedId(stroke.id, 14, 15, i);
                contour.closed = true;
                contour.nodes.reserve(polygon.size());
                for (std::size_t j = 0; j < polygon.size(); ++j) {
                    VuveZirVectorNode node;
                    node.id = derivedId(contour.id, 10, 11, j);
                    node.point = polygon[j];
                    contour.nodes.push_back(std::move(node));
                }
                result.push_back(std::move(contour));
            }
        }
    }
    return result;
}

VuveZirGlyph replacingPaths(const VuveZirGlyph& glyph, const std::vector<VuveZirVectorPath>& contours) {
    // Copies only the strokes that stay: contour strokes can hold tens of thousands of nodes.
    VuveZirGlyph result;
    // The fields are copied one by one, so a field added to the glyph has to be added here too or
    // it is lost on replacement.
    result.character = glyph.character;
    result.leftSideBearing = glyph.leftSideBearing;
    result.rightSideBearing = glyph.rightSideBearing;
    result.importedFrom = glyph.importedFrom;
    result.importFormat = glyph.importFormat;
    result.starterOrigin = glyph.starterOrigin;
    result.contourDesignWidth = glyph.contourDesignWidth;
    result.components = glyph.components;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        if (!stroke.contours && !stroke.vectorPaths) result.strokes.push_back(stroke);
    }
    // An empty list adds no stroke, which leaves just the pen strokes.
    if (!contours.empty()) {
        VuveZirStroke stroke;
        stroke.vectorPaths = contours;
        result.strokes.push_back(std::move(stroke));
        // The design width is fixed from the old glyph, and a value already present is kept.
        if (!result.contourDesignWidth) result.contourDesignWidth = glyph.resolvedDesignWidth();
    }
    return result;
}

VuveZirVectorPath rectangle(const GraphicsRect& rect, bool ellipse) {
    VuveZirVectorPath contour;
    contour.closed = true;
    auto node = [](VuveZirPoint point, std::optional<VuveZirPoint> incoming,
                   std::optional<VuveZirPoint> outgoing, bool smooth) {
        VuveZirVectorNode made;
        made.point = point;
        made.incoming = incoming;
        made.outgoing = outgoing;
        made.smooth = smooth;
        return made;
    };
    if (!ellipse) {
        // The corners run from minimum x and y along the minimum y side first, which is
        // counter-clockwise with y pointing up.
        contour.nodes = {node(plain(rect.minX(), rect.minY()), {}, {}, false),
                         node(plain(rect.maxX(), rect.minY()), {}, {}, false),
                         node(plain(rect.maxX(), rect.maxY()), {}, {}, false),
                         node(plain(rect.minX(), rect.maxY()), {}, {}, false)};
        return contour;
    }
    const double cx = rect.midX(), cy = rect.midY(), rx = rect.width * 0.5, ry = rect.height * 0.5;
    // Each handle runs along the tangent for this share of the radius: with a radius of 0.5 it
    // reaches about 0.276 from its node. The order is right, maximum y, left, minimum y, the same
    // turning direction as the rectangle.
    const double k = circleHandle;
    contour.nodes = {
        node(plain(cx + rx, cy), plain(cx + rx, cy - k * ry), plain(cx + rx, cy + k * ry), true),
        node(plain(cx, cy + ry), plain(cx + k * rx, cy + ry), plain(cx - k * rx, cy + ry), true),
        node(plain(cx - rx, cy), plain(cx - rx, cy + k * ry), plain(cx - rx, cy - k * ry), true),
        node(plain(cx, cy - ry), plain(cx - k * rx, cy - ry), plain(cx + k * rx, cy - ry), true),
    };
    return contour;
}

GraphicsRect bounds(const std::vector<VuveZirPoint>& points) {
    // An empty list gives a default rectangle. Given a curve's controls, the result encloses the
    // curve but can be larger, since handles may lie outside it.
    if (points.empty()) return {};
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const VuveZirPoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void draw(const std::vector<VuveZirVectorPath>& contours, cairo_t* cr, const GraphicsRect& rect, Color color,
          bool showOpen) {
    // Colour, fill rule and line width return to the caller's values at the end, but cairo does
    // not save the current path, so a path the caller had begun is discarded.
    cairo_save(cr);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_new_path(cr);
    // All closed contours go into one path before the single fill. Filled separately, an inner
    // contour running the opposite way would be painted over instead of leaving a hole.
    for (const VuveZirVectorPath& contour : contours) {
        if (contour.closed) contour.bezier(cr, rect);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    if (showOpen) {
        cairo_set_line_width(cr, 1.5);
        for (const VuveZirVectorPath& contour : contours) {
            // Open contours are kept out of the fill because cairo would close them implicitly.
            if (contour.closed) continue;
            cairo_new_path(cr);
            contour.bezier(cr, rect);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace glyphmere::VuveZirVectorMath
