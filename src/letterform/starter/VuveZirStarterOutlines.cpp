// Outline tests and geometric transforms of drawn letters.
#include <algorithm>
#include <cmath>

#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/starter/VuveZirStarterCase.hpp"
#include "letterform/starter/VuveZirStarterGeometry.hpp"
#include "platform/Error.hpp"

namespace glyphmere {
namespace starter {

// Builds, measures and transforms letter outlines in two scales: glyph points hold x as a fraction
// of the design width and y as a fraction of the em, while GraphicsPath geometry works in
// thousandths. The path helpers at the top are stateless and carry the drawing for the glyph
// functions below them. closedOutline is the gate for work that needs filled ink, and inkBounds,
// openedBowl and sideStrokeWeight start from it. New glyphs are assembled from moved copies of
// strokes or fresh contours, then tested for validity, so a failed construction comes back as
// nullopt. appending ends in transformed, which fits the widened letter back into its box.
GraphicsPath united(const GraphicsPath& a, const GraphicsPath& b) {
    GraphicsPath both = a.normalized(flattening);
    both.addPath(b.normalized(flattening));
    // The last pass merges the two operands where they overlap, so the caller gets one region and
    // not two stacked outlines.
    return both.normalized(flattening);
}

GraphicsPath mapped(const GraphicsPath& path, double sx, double sy, double tx, double ty) {
    using Kind = GraphicsPath::ElementKind;
    GraphicsPath result;
    // Control points go through the same map as end points. An affine map of a Bézier curve is the
    // curve of the mapped points, so nothing has to be flattened here. A negative sx or sy (but
    // not both) also turns the contours the other way round.
    auto map = [&](GraphicsPath::Point p) { return GraphicsPath::Point{sx * p.x + tx, sy * p.y + ty}; };
    for (const GraphicsPath::Element& e : path.elements()) {
        switch (e.kind) {
            case Kind::moveTo:
                result.moveTo(map(e.points[0]));
                break;
            case Kind::lineTo:
                result.lineTo(map(e.points[0]));
                break;
            case Kind::quadCurveTo:
                result.quadCurveTo(map(e.points[0]), map(e.points[1]));
                break;
            case Kind::curveTo:
                result.curveTo(map(e.points[0]), map(e.points[1]), map(e.points[2]));
                break;
            case Kind::closeSubpath:
                result.closeSubpath();
                break;
        }
    }
    return result;
}

GraphicsPath box(double x, double y, double width, double height) {
    return GraphicsPath::rectangle({x, y, width, height});
}

GraphicsPath strokedPolyline(const std::vector<GraphicsPath::Point>& points, double width,
                             GraphicsLineCap cap, GraphicsLineJoin join) {
    // With no points the line stays empty, and with one it is a bare moveTo; either way
    // strokedUnion decides the outcome. Width and points must share one scale, which is why
    // appending passes both in thousandths.
    GraphicsPath line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            line.moveTo(points[i]);
        } else {
            line.lineTo(points[i]);
        }
    }
    GraphicsStrokeStyle style;
    style.thickness = width;
    style.cap = cap;
    style.join = join;
    // Matters for miter joins only, where it bounds how far a sharp corner may stick out.
    style.miterLimit = 4;
    return strokedUnion(line, style, {});
}

VuveZirStroke newStroke(std::vector<VuveZirVectorPath> contours) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(contours);
    return stroke;
}

std::optional<VuveZirGlyph> outlineGlyph(const std::string& character,
                                         std::vector<VuveZirVectorPath> contours, double left, double right,
                                         double designWidth) {
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = {newStroke(std::move(contours))};
    glyph.leftSideBearing = left;
    glyph.rightSideBearing = right;
    // The contours' x values are fractions of this width, so it has to be the width they were
    // computed for.
    glyph.contourDesignWidth = designWidth;
    if (!glyph.isValid() || !glyph.hasArtwork()) return std::nullopt;
    return glyph;
}

}  // namespace starter

namespace VuveZirStarterAssist {
namespace {

VuveZirPoint plain(double x, double y) {
    // Sets x and y on a fresh point and leaves anything else the type holds at its default.
    VuveZirPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// Calls f on every pen point, polygon point, node point and present handle of the strokes.
template <class F>
void eachPoint(std::vector<VuveZirStroke>& strokes, F f) {
    // f receives references and may change the points in place. Handles are visited along with
    // their node, so a map applied here carries the whole curve and not just its end points.
    for (VuveZirStroke& stroke : strokes) {
        for (VuveZirPoint& p : stroke.points) f(p);
        if (stroke.contours) {
            for (auto& polygon : *stroke.contours) {
                for (VuveZirPoint& p : polygon) f(p);
            }
        }
        if (stroke.vectorPaths) {
            for (VuveZirVectorPath& path : *stroke.vectorPaths) {
                for (VuveZirVectorNode& node : path.nodes) {
                    f(node.point);
                    if (node.incoming) f(*node.incoming);
                    if (node.outgoing) f(*node.outgoing);
                }
            }
        }
    }
}

}  // namespace

bool exportable(const VuveZirGlyph& glyph) {
    if (!glyph.hasArtwork() || !glyph.isValid()) return false;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        // A stroke without vector paths passes; a single open vector path is enough to refuse the
        // whole glyph.
        if (!stroke.vectorPaths) continue;
        for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
            if (!path.closed) return false;
        }
    }
    return true;
}

std::optional<GraphicsPath> closedOutline(const VuveZirGlyph& glyph) {
    if (!exportable(glyph)) return std::nullopt;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        // A stroke that still has pen points is refused, since its ink depends on a pen width and
        // is not given by closed contours alone.
        if (!stroke.points.empty()) return std::nullopt;
    }
    const std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(glyph);
    if (contours.empty()) return std::nullopt;
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : contours) {
        if (!contour.closed) return std::nullopt;
        // The result is in thousandths of the glyph box: x has not been multiplied by the design
        // width, so callers wanting em widths must do that themselves.
        path.addPath(contour.cgPath());
    }
    return path;
}

std::optional<GraphicsRect> inkBounds(const VuveZirGlyph& glyph) {
    if (const std::optional<GraphicsPath> outline = closedOutline(glyph)) {
        const GraphicsRect b = outline->boundingBox();
        // The outline's own box is preferred because it follows the curves. A box of 400 by 700
        // comes back as 0.4 by 0.7; one no more than 20 units wide or high is passed over and the
        // point box below is tried.
        if (!b.isNull() && b.width / 1000 > 0.02 && b.height / 1000 > 0.02) {
            return GraphicsRect{b.x / 1000, b.y / 1000, b.width / 1000, b.height / 1000};
        }
    }
    // Fallback for pen strokes and open paths: the box of pen, polygon and node points. Handles
    // and pen width are not counted, so the real ink can reach a little beyond it.
    std::vector<VuveZirPoint> points;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        points.insert(points.end(), stroke.points.begin(), stroke.points.end());
        if (stroke.contours) {
            for (const auto& polygon : *stroke.contours)
                points.insert(points.end(), polygon.begin(), polygon.end());
        }
        if (stroke.vectorPaths) {
            for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
                for (const VuveZirVectorNode& node : path.nodes) points.push_back(node.point);
            }
        }
    }
    const GraphicsRect b = VuveZirVectorMath::bounds(points);
    if (b.width > 0.02 && b.height > 0.02) return b;
    return std::nullopt;
}

std::optional<VuveZirVectorPath> filledStrip(const std::vector<VuveZirPoint>& points, double glyphWidth,
                                             double strokeWidth) {
    if (points.size() != 2) return std::nullopt;
    const double x0 = points[0].x, y0 = points[0].y, x1 = points[1].x, y1 = points[1].y;
    // The direction is measured in em units, because x is a fraction of the glyph width and y is
    // not; without the scaling a slanted strip would get the wrong normal.
    const double dx = glyphWidth * (x1 - x0), dy = y1 - y0, len = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is refused along with one that is too short to
    // give a direction.
    if (!(len > 0.01)) return std::nullopt;
    // Half the stroke width along the normal, with x divided back into box units. For a vertical
    // line with glyphWidth 0.5 and strokeWidth 0.1, ox is −0.1 and oy is 0: the strip is 0.2 of
    // the box wide, which is 0.1 em.
    const double ox = strokeWidth * (-dy / len) * 0.5 / glyphWidth, oy = strokeWidth * (dx / len) * 0.5;
    VuveZirVectorPath contour;
    contour.closed = true;
    // The corners run along one side and back along the other, so the four-node contour does not
    // cross itself.
    for (const auto& [x, y] : {std::pair{x0 + ox, y0 + oy}, std::pair{x1 + ox, y1 + oy},
                               std::pair{x1 - ox, y1 - oy}, std::pair{x0 - ox, y0 - oy}}) {
        VuveZirVectorNode node;
        node.point = plain(x, y);
        contour.nodes.push_back(std::move(node));
    }
    if (!contour.isValid()) return std::nullopt;
    return contour;
}

std::optional<VuveZirGlyph> appending(const VuveZirGlyph& source, const std::string& character,
                                      const VuveZirStarterStyle& style,
                                      const std::vector<VuveZirPoint>& points,
                                      std::optional<double> strokeWidth) {
    if (!exportable(source) || points.size() < 2) return std::nullopt;
    const double W = source.resolvedDesignWidth();
    // Without an explicit width the style's weight is used, capped at 65% of the x-height. With an
    // x-height 0.5 above the baseline the cap is 0.325, so a weight of 0.08 stands.
    const double width =
        strokeWidth.value_or(std::min((style.metrics.xHeight - style.metrics.baseline) * 0.65, style.weight));
    std::vector<VuveZirVectorPath> contours;
    try {
        std::vector<GraphicsPath::Point> line;
        // The line is stroked in em thousandths so that its thickness is the same in every
        // direction; mapping x by 1 / W afterwards returns the outline to box units.
        for (const VuveZirPoint& p : points) line.push_back({p.x * W * 1000, p.y * 1000});
        const GraphicsLineJoin join =
            style.terminalCap == GraphicsLineCap::square ? GraphicsLineJoin::miter : GraphicsLineJoin::round;
        const GraphicsPath outline = starter::strokedPolyline(line, width * 1000, style.terminalCap, join);
        contours = VuveZirVectorPath::from(starter::mapped(outline, 1 / W, 1));
    } catch (const Error&) {
        // A stroking failure is treated like an empty result, so both lead to the plain strip
        // below. That strip exists for two-point lines only; longer ones then give nullopt.
        contours.clear();
    }
    if (contours.empty()) {
        std::optional<VuveZirVectorPath> strip = filledStrip(points, W, width);
        if (!strip) return std::nullopt;
        contours = {std::move(*strip)};
    }
    for (const VuveZirVectorPath& contour : contours) {
        if (!contour.closed) return std::nullopt;
    }
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = VuveZirDesign::detachedStrokes(source.strokes);
    glyph.strokes.push_back(starter::newStroke(std::move(contours)));
    glyph.leftSideBearing = source.leftSideBearing;
    glyph.rightSideBearing = source.rightSideBearing;
    glyph.contourDesignWidth = W;
    const auto identity = [](double v) { return v; };
    // Both coordinate maps are identities and both slants are 0, so points stay where they are and
    // only the re-fit acts: a stroke reaching past the box widens the design width instead of
    // being cut off.
    return transformed(glyph, character, W, identity, identity, false, false, 0, 0);
}

std::optional<VuveZirGlyph> transformed(const VuveZirGlyph& source, const std::string& character,
                                        double width, const std::function<double(double)>& x,
                                        const std::function<double(double)>& y, bool swapBearings,
                                        bool reverseWinding, double verticalSlant, double horizontalSlant) {
    const std::optional<GraphicsRect> ink = inkBounds(source);
    // Height about which the horizontal slant shears; half the em stands in when the source has no
    // measurable ink.
    const double mid = ink ? ink->midY() : 0.5;
    std::vector<VuveZirStroke> strokes = VuveZirDesign::detachedStrokes(source.strokes);
    eachPoint(strokes, [&](VuveZirPoint& p) {
        // The old y is kept because both slant terms need it after the new one is known. A point
        // that moves vertically slides along the slant: with slant 0.2, width 0.5 and a move from
        // 0.1 to 0.6, x gains 0.2. A left-right mirror turns slant s into −s, so the other term
        // adds s twice about the middle height. Dividing by width converts em to box units.
        const double py = p.y, ny = y(py);
        p.x = x(p.x) + verticalSlant * (ny - py) / width + 2 * horizontalSlant * (py - mid) / width;
        p.y = ny;
    });
    // Mirroring flips the direction of a contour, and this turns it back when the caller asks.
    // Open paths and pen points keep their order.
    if (reverseWinding) {
        for (VuveZirStroke& stroke : strokes) {
            if (stroke.contours) {
                for (auto& polygon : *stroke.contours) std::reverse(polygon.begin(), polygon.end());
            }
            if (stroke.vectorPaths) {
                for (VuveZirVectorPath& path : *stroke.vectorPaths) {
                    if (path.closed) path.reverse();
                }
            }
        }
    }

    // Re-fit into the box: only on-curve contour points decide, handles follow.
    std::optional<double> smallest, largest;
    // Both limits are set on the first point, so testing smallest alone later tells whether any
    // contour point was seen.
    auto consider = [&](const VuveZirPoint& p) {
        smallest = std::min(smallest.value_or(p.x), p.x);
        largest = std::max(largest.value_or(p.x), p.x);
    };
    for (const VuveZirStroke& stroke : strokes) {
        if (stroke.contours) {
            for (const auto& polygon : *stroke.contours) {
                for (const VuveZirPoint& p : polygon) consider(p);
            }
        }
        if (stroke.vectorPaths) {
            for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
                for (const VuveZirVectorNode& node : path.nodes) consider(node.point);
            }
        }
    }
    double m = 1;
    if (smallest) {
        // The range is stretched to include 0 and, through m, at least 1, so a letter inside the
        // box is never enlarged to fill it. Points from −0.1 to 1.2 give lo = −0.1 and m = 1.3:
        // −0.1 lands on 0 and 1.2 on 1.
        const double lo = std::min(*smallest, 0.0), hi = *largest;
        m = hi >= 1 ? hi - lo : 1 - lo;
        if (lo < 0 || hi > 1) {
            auto refit = [&](VuveZirPoint& p, bool clamped) {
                // On-curve points are clamped, which absorbs rounding at the edges. Handles may
                // lie outside the box, and clamping them would bend the curve.
                const double nx = (p.x - lo) / m;
                p = plain(clamped ? std::clamp(nx, 0.0, 1.0) : nx, p.y);
            };
            for (VuveZirStroke& stroke : strokes) {
                if (stroke.contours) {
                    for (auto& polygon : *stroke.contours) {
                        for (VuveZirPoint& p : polygon) refit(p, true);
                    }
                }
                if (stroke.vectorPaths) {
                    for (VuveZirVectorPath& path : *stroke.vectorPaths) {
                        for (VuveZirVectorNode& node : path.nodes) {
                            refit(node.point, true);
                            if (node.incoming) refit(*node.incoming, false);
                            if (node.outgoing) refit(*node.outgoing, false);
                        }
                    }
                }
            }
        }
    }

    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = std::move(strokes);
    // In a left-right mirrored letter the old right side faces left, so its spacing has to change
    // sides too.
    glyph.leftSideBearing = swapBearings ? source.rightSideBearing : source.leftSideBearing;
    glyph.rightSideBearing = swapBearings ? source.leftSideBearing : source.rightSideBearing;
    // Points were divided by m, so the width grows by m and contour distances in em stay the same.
    glyph.contourDesignWidth = width * m;
    if (!glyph.isValid() || !glyph.hasArtwork()) return std::nullopt;
    return glyph;
}

std::optional<VuveZirGlyph> adapted(const VuveZirGlyph& source, const std::string& character,
                                    const VuveZirMetrics& metrics) {
    // Each letter's top depends on its own case, so the ratio E below carries the source's height
    // to the target's.
    const double sourceTop = vuveZirStarterIsCapital(source.character) ? metrics.capHeight : metrics.xHeight;
    const bool capitalTarget = vuveZirStarterIsCapital(character);
    const double targetTop = capitalTarget ? metrics.capHeight : metrics.xHeight;
    const double factor = capitalTarget ? 1.08 : 0.92;
    // Example: with baseline 0.2, x-height 0.6 and cap height 0.9, turning o into O gives E = 0.7
    // / 0.4 = 1.75, and a point at 0.4 moves to 0.55. The source's top must not lie on the
    // baseline.
    const double E = (targetTop - metrics.baseline) / (sourceTop - metrics.baseline);
    std::vector<VuveZirStroke> strokes = VuveZirDesign::detachedStrokes(source.strokes);
    // The baseline is the fixed point, so a letter standing on it still does; parts below it are
    // scaled as well.
    eachPoint(strokes, [&](VuveZirPoint& p) { p.y = metrics.baseline + E * (p.y - metrics.baseline); });
    for (VuveZirStroke& stroke : strokes) {
        // Pen strokes get thinner when the letter shrinks but are not thickened when it grows.
        if (!stroke.points.empty()) stroke.width *= std::min(E, 1.0);
    }
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = std::move(strokes);
    glyph.leftSideBearing = source.leftSideBearing;
    glyph.rightSideBearing = source.rightSideBearing;
    // Box-relative x values were left alone, so this width alone makes the letter wider or
    // narrower, within fixed limits.
    glyph.contourDesignWidth = std::clamp(source.resolvedDesignWidth() * factor, 0.24, 1.1);
    if (!glyph.isValid()) return std::nullopt;
    return glyph;
}

std::optional<VuveZirGlyph> openedBowl(const VuveZirGlyph& bowl, const std::string& character) {
    const std::optional<GraphicsPath> outline = closedOutline(bowl);
    if (!outline) return std::nullopt;
    const GraphicsRect b = outline->boundingBox();
    // A bowl up to 150 units in either direction is too small to open; the negated comparisons
    // refuse NaN too.
    if (b.isNull() || !(b.width > 150) || !(b.height > 150)) return std::nullopt;
    const double x0 = b.midX() + 0.03 * b.width;
    std::vector<VuveZirVectorPath> contours;
    try {
        // The cut begins just right of the middle and leaves 35% of the height above and below it.
        // For a box from 100 to 700 across and 0 to 700 high it spans x 418 to 800 and y 245 to
        // 455. The extra 100 units carry it past the right edge, so no sliver of ink remains
        // there.
        const GraphicsPath aperture =
            starter::box(x0, b.minY() + 0.35 * b.height, b.maxX() - x0 + 100, 0.3 * b.height);
        contours = VuveZirVectorPath::from(outline->subtracting(aperture, starter::flattening));
    } catch (const Error&) {
        return std::nullopt;
    }
    if (contours.empty()) return std::nullopt;
    for (const VuveZirVectorPath& contour : contours) {
        if (!contour.closed || !contour.isValid()) return std::nullopt;
    }
    return starter::outlineGlyph(character, std::move(contours), bowl.leftSideBearing, bowl.rightSideBearing,
                                 bowl.resolvedDesignWidth());
}

std::optional<double> sideStrokeWeight(const VuveZirGlyph& glyph, double y, bool right) {
    const std::optional<GraphicsPath> outline = closedOutline(glyph);
    if (!outline) return std::nullopt;
    const GraphicsPathContainment ink(*outline);
    // One horizontal scan at height y, with samples at x = 0, 2, … 1000 across the glyph box.
    const std::vector<starter::SampleRun> runs = starter::sampleRuns(501, [&](int i) {
        return ink.contains({2.0 * i, 1000 * y});
    });
    if (runs.empty()) return std::nullopt;
    // The outermost run on the chosen side is taken as the side stroke.
    const starter::SampleRun& run = right ? runs.back() : runs.front();
    // Samples are 2 units apart, so dividing by 500 gives a fraction of the box: 60 samples at
    // design width 0.6 make 0.12 · 0.6 = 0.072 em. A run outside the limits below is rejected,
    // such as a scan along a bar.
    const double value = (run.end - run.start) / 500.0 * glyph.resolvedDesignWidth();
    if (value >= 0.006 && value <= 0.18) return value;
    return std::nullopt;
}

}  // namespace VuveZirStarterAssist
}  // namespace glyphmere
