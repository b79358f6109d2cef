// Capitals rebuilt from the stem of the drawn H, measured in em path units (path units with
// x also scaled by the H's design width).
#include <algorithm>
#include <cmath>

#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/starter/VuveZirStarterGeometry.hpp"
#include "platform/Error.hpp"

namespace glyphmere::VuveZirStarterAssist {
namespace {

using starter::box;
using starter::united;
using Point = GraphicsPath::Point;

// One span of ink along a horizontal scan line, in the same units as the mapped outline.
struct Run {
    double start = 0;
    double end = 0;
    double width() const { return end - start; }
};

// The style's width for a letter, held between 0.02 and 2.5 so that arms and scale factors derived
// from it stay positive and bounded.
double clampedWidth(const VuveZirStarterStyle& style, double base, const std::string& letter) {
    return std::clamp(style.anatomicalWidth(base, letter), 0.02, 2.5);
}

// Measures the H first, then builds the requested letter from those measurements. An H that does
// not read as two near-vertical stems joined by a single crossbar gives nullopt, as does a letter
// with no branch here. The bowl may be null; D is the one letter that reads it.
std::optional<GraphicsPath> capStemOutline(const VuveZirGlyph& H, const VuveZirGlyph* bowl,
                                           const std::string& letter, const VuveZirStarterStyle& style) {
    const std::optional<GraphicsPath> outline = closedOutline(H);
    if (!outline) return std::nullopt;
    const double dwH = H.resolvedDesignWidth();
    // Scaling x by the design width puts both axes on one scale, so a thickness measured across a
    // stem can be used at any angle.
    const GraphicsPath P = starter::mapped(*outline, dwH, 1);
    const GraphicsRect B = P.boundingBox();
    // The comparisons are negated so that a NaN size is rejected along with a small one.
    if (B.isNull() || !(B.height > 100) || !(B.width > 40)) return std::nullopt;
    const GraphicsPathContainment inkH(P);

    // Finds the ink spans at the fraction f of the height. Edges fall on a grid of 1/600 of the
    // width, so a 600-unit H is measured to about one unit.
    auto runs = [&](double f) {
        const double y = B.minY() + f * B.height;
        auto xAt = [&](int i) { return B.minX() + B.width * i / 600; };
        std::vector<Run> result;
        for (const starter::SampleRun& run : starter::sampleRuns(600, [&](int i) {
                 return inkH.contains({xAt(i), y});
             })) {
            result.push_back({xAt(run.start), xAt(run.end)});
        }
        return result;
    };
    const std::vector<Run> L = runs(0.25), U = runs(0.75), F = runs(0.025);
    // The quarter and three-quarter rows miss a central crossbar, so each must cross two stems;
    // the third row checks the feet.
    if (L.size() != 2 || U.size() != 2 || F.size() != 2) return std::nullopt;
    // Feet may flare into serifs but not taper much: a stem 80 wide needs a foot of at least 60.
    if (!(0.75 * L[0].width() <= F[0].width())) return std::nullopt;
    const double inner = (L[0].end + U[0].end) / 2;
    // The middle of the narrowest counter. Left stem edges at 100 and 104 with right ones at 500
    // and 496 give (104 + 496) / 2 = 300.
    const double mid = (std::max(L[0].end, U[0].end) + std::min(U[1].start, L[1].start)) / 2;
    // The left stem's inner edge may drift by less than 4% of the width between the two rows,
    // which turns away slanted stems.
    if (!(inner < mid) || !(std::fabs(L[0].end - U[0].end) < 0.04 * B.width)) return std::nullopt;

    // The crossbar: consecutive inside rows through the middle of the counter.
    std::optional<int> first, last;
    for (int j = 20; j <= 80; ++j) {
        if (!inkH.contains({mid, B.minY() + B.height * j / 100})) continue;
        // A gap between ink rows means a second bar, so the shape is not a plain H.
        if (last && *last != j - 1) return std::nullopt;
        if (!first) first = j;
        last = j;
    }
    if (!first || *last - *first + 1 < 2 || *last - *first + 1 > 25) return std::nullopt;
    // Bisects between a row outside the bar and one inside it. For a 700-unit H the 7-unit gap
    // shrinks below a millionth of a unit after 24 halvings.
    auto edge = [&](double outside, double inside) {
        for (int k = 0; k < 24; ++k) {
            const double m = (outside + inside) / 2;
            (inkH.contains({mid, m}) ? inside : outside) = m;
        }
        return (outside + inside) / 2;
    };
    const double bottom = edge(B.minY() + B.height * (*first - 1) / 100, B.minY() + B.height * *first / 100);
    const double top = edge(B.minY() + B.height * (*last + 1) / 100, B.minY() + B.height * *last / 100);
    const double t = top - bottom;

    const GraphicsPath leftHalf = P.intersection(
        box(B.minX() - 1, B.minY() - 1, mid - B.minX() + 1, B.height + 2), starter::flattening);
    // Cuts away the crossbar stub from the stem's inner edge to the middle. The extra 0.05 above
    // and below keeps slivers of the bar from surviving.
    const GraphicsPath stem =
        leftHalf.subtracting(box(inner, bottom - 0.05, mid - inner + 1, t + 0.1), starter::flattening);
    const GraphicsRect S = stem.boundingBox();
    if (S.isNull() || !(S.width > 0) || !(S.width < 0.48 * B.width)) return std::nullopt;
    const double sw = (L[0].width() + U[0].width()) / 2;
    // New arms and diagonals start from the stem's centre line, so they overlap the stem and merge
    // with it in the union.
    const double cL = (L[0].start + L[0].end) / 2;

    if (letter == "I") return stem;
    if (letter == "E" || letter == "F" || letter == "L") {
        // Turns the style's width into path units: an H 700 wide with design width 0.7 and a
        // letter width of 0.6 puts the arm end 600 from the stem's left edge.
        const double armEnd = S.minX() + B.width * clampedWidth(style, 0.65, letter) / dwH;
        const double length = armEnd - cL;
        GraphicsPath result = stem;
        if (letter != "L") result = united(result, box(cL, B.maxY() - t, length, t));
        if (letter != "L") result = united(result, box(cL, bottom, 0.8 * length, t));
        if (letter != "F") result = united(result, box(cL, B.minY(), length, t));
        return result;
    }
    if (letter == "K" || letter == "M" || letter == "N") {
        const double W = letter == "M" ? B.width * clampedWidth(style, 0.84, "M") / dwH : B.width;
        auto diagonal = [&](const std::vector<Point>& points) {
            return starter::strokedPolyline(points, sw, GraphicsLineCap::butt, GraphicsLineJoin::round);
        };
        GraphicsPath result;
        if (letter == "K") {
            const double xr = S.minX() + W - sw / 2;
            result = united(stem, diagonal({{cL, B.minY() + 0.43 * B.height}, {xr, B.maxY()}}));
            // The leg starts close to the centre line of the upper arm, so the two strokes overlap
            // there.
            result = united(result, diagonal({{cL + 0.25 * W, B.minY() + 0.61 * B.height}, {xr, B.minY()}}));
        } else {
            const GraphicsPath rightHalf =
                P.intersection(box(mid, B.minY() - 1, B.maxX() - mid + 1, B.height + 2), starter::flattening);
            const double rs = (L[1].start + U[1].start) / 2;
            // Removes the right-hand crossbar stub, then shifts the stem by the change in width. N
            // keeps the H's width and so moves by zero.
            const GraphicsPath rightStem =
                starter::mapped(rightHalf.subtracting(box(mid - 1, bottom - 0.05, rs - mid + 1, t + 0.1),
                                                      starter::flattening),
                                1, 1, W - B.width, 0);
            const GraphicsPath stems = united(rightStem, stem);
            const double cR = W + (L[1].start + L[1].end) / 2 - B.width;
            // The M's vertex sits 0.2 of a stroke above the base, so its round join reaches 0.3 of
            // a stroke below it until the final intersection trims it.
            const GraphicsPath stroke =
                letter == "N"
                    ? diagonal({{cL, B.maxY()}, {cR, B.minY()}})
                    : diagonal({{cL, B.maxY()}, {(cL + cR) / 2, B.minY() + 0.2 * sw}, {cR, B.maxY()}});
            result = united(stroke, stems);
        }
        return result.intersection(box(S.minX(), B.minY(), W, B.height), starter::flattening);
    }
    if (letter == "D") {
        if (!bowl) return std::nullopt;
        const std::optional<GraphicsPath> bowlOutline = closedOutline(*bowl);
        if (!bowlOutline) return std::nullopt;
        const double dwO = bowl->resolvedDesignWidth();
        const GraphicsPath Ob = starter::mapped(*bowlOutline, dwO, 1);
        const GraphicsRect C = Ob.boundingBox();
        if (C.isNull() || !(C.width > 20) || !(C.height > 100)) return std::nullopt;
        const double Dw = style.plainStem && !style.fixedAdvance
                              ? 0.85 * C.width
                              : C.width * clampedWidth(style, 0.65, "D") / dwO;
        // The two axes scale independently: y fits the H's height and x the chosen width. The
        // offsets then put the bowl's right edge at the D's right edge and its bottom on the H's.
        const double sx = Dw / C.width, sy = B.height / C.height;
        const double tx = S.minX() + Dw - sx * C.maxX(), ty = B.minY() - sy * C.minY();
        const GraphicsPath curve = starter::mapped(
            Ob.intersection(box(C.midX(), C.minY() - 1, C.width, C.height + 2), starter::flattening), sx, sy,
            tx, ty);

        const GraphicsPathContainment inkO(Ob);
        // Walks up the bowl's centre column in thousandths of its height to measure its bottom and
        // top thickness. If lower is 90 and the H is 700 high, the bottom bar is 63. A thickness
        // left at zero fails the check below.
        auto inside = [&](int k) { return inkO.contains({C.midX(), C.minY() + C.height * k / 1000}); };
        int lower = 0, upper = 0;
        for (int k = 1; k <= 499; ++k) {
            if (!inside(k)) {
                lower = k;
                break;
            }
        }
        for (int k = 501; k <= 999; ++k) {
            if (inside(k)) {
                upper = 1000 - k;
                break;
            }
        }
        const double bottomBar = sy * C.height * lower / 1000, topBar = sy * C.height * upper / 1000;
        if (!(bottomBar > 2) || !(bottomBar < 0.25 * B.height) || !(topBar > 2) ||
            !(topBar < 0.25 * B.height)) {
            return std::nullopt;
        }
        const double join = sx * C.midX() + tx;
        if (!(cL < join)) return std::nullopt;
        // The extra 0.1 carries the bars past the cut edge of the curve, so the union has no seam.
        const double barLength = join - cL + 0.1;
        GraphicsPath result = united(stem, curve);
        result = united(result, box(cL, B.minY(), barLength, bottomBar));
        return united(result, box(cL, B.maxY() - topBar, barLength, topBar));
    }
    return std::nullopt;
}

}  // namespace

// Wraps the outline as a glyph. A geometry error or unusable bounds gives nullopt, so the caller
// can try another rule.
std::optional<VuveZirGlyph> reusingCapStem(const VuveZirGlyph& H, const VuveZirGlyph* bowl,
                                           const std::string& character, const VuveZirStarterStyle& style) {
    std::optional<GraphicsPath> result;
    try {
        result = capStemOutline(H, bowl, character, style);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (!result) return std::nullopt;
    const GraphicsRect R = result->boundingBox();
    if (R.isNull() || !(R.width > 0)) return std::nullopt;
    // Stretches the ink to fill 0 to 1000 in x, while the true width travels separately as the
    // design width. Ink from 50 to 650 maps to 0 and 1000 with a design width of 0.6.
    std::vector<VuveZirVectorPath> contours =
        VuveZirVectorPath::from(starter::mapped(*result, 1000 / R.width, 1, -R.minX() * 1000 / R.width, 0));
    // With a fixed advance the leftover space is split evenly: advance 0.6 and ink 0.5 leave 0.05
    // a side. Otherwise the H's left bearing is used on both sides, plus any offset of the ink.
    const double sb = style.fixedAdvance ? std::max((*style.fixedAdvance - R.width / 1000) / 2, 0.0)
                                         : H.leftSideBearing + std::max(R.minX() / 1000, 0.0);
    if (!(sb <= 0.4)) return std::nullopt;
    return starter::outlineGlyph(character, std::move(contours), sb, sb, R.width / 1000);
}

}  // namespace glyphmere::VuveZirStarterAssist
