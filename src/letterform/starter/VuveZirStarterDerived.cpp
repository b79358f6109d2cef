// Letters derived from related drawn letters by a fixed chain of rules.
#include <algorithm>
#include <cmath>

#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/starter/VuveZirStarterCase.hpp"
#include "letterform/starter/VuveZirStarterGeometry.hpp"
#include "platform/Error.hpp"

namespace glyphmere::VuveZirStarterAssist {
namespace {

using starter::box;

// Sets the position alone; the point's other fields keep their defaults.
VuveZirPoint at(double x, double y) {
    VuveZirPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// The identity map, passed to transformed for an axis that should stay as drawn.
double same(double v) {
    return v;
}

// A bowl ready for use in the wanted case. When an o was adapted to serve as an O, letter still
// says "o", so the derivation names its real source.
struct Bowl {
    VuveZirGlyph glyph;
    std::string letter;  // the letter actually drawn
};

// A letter whose glyph is among the sources.
struct Sources {
    // Held by reference, so a Sources must not outlive the glyph set it was made from.
    const VuveZirGlyphSet& glyphs;
    // Returns null for a missing letter, but does not check that a found one can be exported;
    // rules that need that call exportableGlyph.
    const VuveZirGlyph* operator[](const std::string& letter) const {
        const auto found = glyphs.find(letter);
        return found == glyphs.end() ? nullptr : &found->second;
    }
    const VuveZirGlyph* exportableGlyph(const std::string& letter) const {
        const VuveZirGlyph* glyph = (*this)[letter];
        return glyph && exportable(*glyph) ? glyph : nullptr;
    }
};

VuveZirStarterDerivation derivation(VuveZirGlyph glyph, std::vector<std::string> sources, std::string method,
                                    std::string explanation) {
    return {std::move(glyph), std::move(sources), std::move(method), std::move(explanation)};
}

}  // namespace

// Overlaps two copies of the n so that the right stem of the first lands on the left stem of the
// second. The weight is the stem thickness in em units. Returns nullopt when the n cannot be
// exported, has no ink, or would make too wide an m.
std::optional<VuveZirGlyph> repeatedN(const VuveZirGlyph& n, double weight) {
    if (!exportable(n)) return std::nullopt;
    const std::optional<GraphicsRect> ink = inkBounds(n);
    const double dw = n.resolvedDesignWidth();
    if (!ink || dw > 1.65) return std::nullopt;
    // Glyph x coordinates are fractions of the design width, so the em weight is divided by dw
    // before it is compared with the ink bounds.
    const double half = weight / (2 * dw);
    // The distance between the centres of the outer stems. With dw 0.5, weight 0.08 and ink from
    // 0.05 to 0.95, half is 0.08 and span is 0.87 - 0.13 = 0.74, so offset is 0.37 and wm is 0.87.
    const double span = (ink->maxX() - half) - (ink->minX() + half);
    const double offset = dw * std::clamp(span, 0.25, 0.85);
    const double wm = dw + offset;
    // Still needed after the limit on dw: a width of 1.65 with the largest span gives 1.65 * 1.85,
    // just over 3.
    if (wm > 3) return std::nullopt;
    // Both copies are rescaled to fractions of the new width wm. In the example above, the first
    // copy's right stem centre and the second's left one both land at 0.435 em.
    const std::optional<VuveZirGlyph> left = transformed(
        n, "m", wm, [&](double x) { return x * dw / wm; }, same, false, false, 0, 0);
    const std::optional<VuveZirGlyph> right = transformed(
        n, "m", wm, [&](double x) { return (offset + x * dw) / wm; }, same, false, false, 0, 0);
    if (!left || !right) return std::nullopt;
    VuveZirGlyph m;
    m.character = "m";
    m.strokes = left->strokes;
    m.strokes.insert(m.strokes.end(), right->strokes.begin(), right->strokes.end());
    m.leftSideBearing = n.leftSideBearing;
    m.rightSideBearing = n.rightSideBearing;
    // The strokes were normalised against wm, so the glyph must carry that width or the arches
    // would be drawn at the wrong proportion.
    m.contourDesignWidth = wm;
    if (!m.isValid() || !m.hasArtwork()) return std::nullopt;
    return m;
}

// Tries the numbered rules in order and returns the first glyph that succeeds, with its source
// letters, method name and a note for the user. A rule that lacks its source or fails to build
// falls through to the next, so moving a rule changes which result wins. Returns nullopt when none
// applies.
std::optional<VuveZirStarterDerivation> sourceDerived(const std::string& letter,
                                                      const VuveZirGlyphSet& glyphs,
                                                      const VuveZirStarterStyle& style, bool reuseCapStems) {
    const Sources sources{glyphs};
    const VuveZirMetrics& metrics = style.metrics;
    const double slant = style.slant;
    // Rules that depend on upright stems or on a clean vertical reflection are skipped once the
    // slant reaches 0.12 either way.
    const bool upright = std::fabs(slant) < 0.12;
    // The fallback stroke weight, capped at 65% of the x-height band: a weight of 0.4 in a band of
    // 0.5 becomes 0.325.
    const double fw = std::min(0.65 * (metrics.xHeight - metrics.baseline), style.weight);
    const bool bowlLetter = letter == "b" || letter == "d" || letter == "p" || letter == "q";

    // Prefers the drawn bowl of the wanted case and adapts the other case to the metrics when that
    // is missing. Returns nullopt if neither can be exported or the adaptation fails.
    auto bowl = [&](bool capital) -> std::optional<Bowl> {
        const std::string preferred = capital ? "O" : "o";
        if (const VuveZirGlyph* glyph = sources.exportableGlyph(preferred)) return Bowl{*glyph, preferred};
        const std::string other = capital ? "o" : "O";
        if (const VuveZirGlyph* glyph = sources.exportableGlyph(other)) {
            if (std::optional<VuveZirGlyph> scaled = adapted(*glyph, preferred, metrics)) {
                return Bowl{std::move(*scaled), other};
            }
        }
        return std::nullopt;
    };
    // The finished path as the one stroke of a new glyph spaced like the bowl.
    auto fromBowl = [&](const GraphicsPath& path, const VuveZirGlyph& B) -> std::optional<VuveZirGlyph> {
        // The path's x already runs on the bowl's 0 to 1000 scale, so the bowl's own design width
        // and bearings are passed on unchanged.
        return starter::outlineGlyph(letter, VuveZirVectorPath::from(path), B.leftSideBearing,
                                     B.rightSideBearing, B.resolvedDesignWidth());
    };

    // 1. Capitals from the drawn H's stem.
    const bool capStemLetter =
        letter.size() == 1 && std::string_view("DEFIKLMN").find(letter[0]) != std::string_view::npos;
    if (reuseCapStems && capStemLetter && upright &&
        ((letter != "I" && letter != "M") || !style.fixedAdvance)) {
        // The H and O are passed without the export check, since reusingCapStem tests their
        // outlines itself. A missing O is passed as null, which makes D alone fail.
        if (const VuveZirGlyph* H = sources["H"]) {
            if (std::optional<VuveZirGlyph> glyph = reusingCapStem(*H, sources["O"], letter, style)) {
                std::string explanation;
                if (letter == "D") {
                    explanation =
                        "The drawn H supplies the stem and terminals; the O supplies the right-hand curve. "
                        "Review the "
                        "joins and spacing.";
                } else if (letter == "K" || letter == "M" || letter == "N") {
                    explanation =
                        "The drawn H supplies the vertical stems and their terminals. New diagonals use its "
                        "measured "
                        "weight; review their joins, angles and spacing.";
                } else {
                    explanation =
                        "The drawn H supplies the stem and its terminals. Any new horizontal arms use its "
                        "crossbar "
                        "thickness; review their lengths and ends.";
                }
                std::vector<std::string> used =
                    letter == "D" ? std::vector<std::string>{"H", "O"} : std::vector<std::string>{"H"};
                return derivation(std::move(*glyph), std::move(used), "Reused cap stem",
                                  std::move(explanation));
            }
        }
    }

    // 2. The horizontal mirror of the twin.
    if (bowlLetter) {
        const std::string twin = letter == "p" ? "q" : letter == "q" ? "p" : letter == "b" ? "d" : "b";
        if (const VuveZirGlyph* g = sources.exportableGlyph(twin)) {
            // The map 1 - x reflects about the middle of the design width, so ink at 0.2 moves to
            // 0.8 and the glyph's width is unchanged.
            if (std::optional<VuveZirGlyph> glyph = transformed(
                    *g, letter, g->resolvedDesignWidth(), [](double x) { return 1 - x; }, same, true, true, 0,
                    slant)) {
                return derivation(
                    std::move(*glyph), {twin}, "Mirrored outline",
                    "The drawn " + twin +
                        " contours were reflected horizontally. The curves and stroke character are "
                        "retained; check the letter's terminals and spacing.");
            }
        }
    }

    // 3. The reflection of a stem-and-bowl sibling across the x-height band.
    if (bowlLetter && upright) {
        // A sibling to reflect. With flip set, x is mirrored as well as y, which amounts to a half
        // turn.
        struct Candidate {
            const char* letter;
            bool flip;
        };
        // The sibling with its stem on the same side comes first, because it needs one reflection
        // instead of two: b is tried from p before q.
        std::vector<Candidate> candidates;
        if (letter == "b") candidates = {{"p", false}, {"q", true}};
        if (letter == "d") candidates = {{"q", false}, {"p", true}};
        if (letter == "p") candidates = {{"b", false}, {"d", true}};
        if (letter == "q") candidates = {{"d", false}, {"b", true}};
        // Swaps the baseline and the x-height, so the bowl stays in its band while an ascender
        // becomes a descender. With baseline 0.1 and x-height 0.6, a stem top at 0.8 moves to
        // -0.1.
        const auto reflectY = [&](double y) { return metrics.baseline + metrics.xHeight - y; };
        for (const Candidate& candidate : candidates) {
            const VuveZirGlyph* g = sources.exportableGlyph(candidate.letter);
            if (!g) continue;
            // Across these mirror calls the first flag is true when x is reflected, and the second
            // when exactly one axis is. Keep that pattern when adding a reflection.
            const std::optional<VuveZirGlyph> glyph =
                candidate.flip ? transformed(
                                     *g, letter, g->resolvedDesignWidth(), [](double x) { return 1 - x; },
                                     reflectY, true, false, slant, slant)
                               : transformed(*g, letter, g->resolvedDesignWidth(), same, reflectY, false,
                                             true, slant, 0);
            if (glyph) {
                const std::string source = candidate.letter;
                return derivation(
                    std::move(*glyph), {source}, "Reflected stem and bowl",
                    "The drawn " + source + " stem, bowl and join were reflected into " + letter +
                        ". Review the reflected curve balance and ascender or descender length.");
            }
        }
    }

    // 4. The vertical mirror of n into u and back.
    if (letter == "n" || letter == "u") {
        const std::string twin = letter == "n" ? "u" : "n";
        if (const VuveZirGlyph* g = sources.exportableGlyph(twin)) {
            const bool capital = vuveZirStarterIsCapital(letter);
            const double top = capital ? metrics.capHeight : metrics.xHeight;
            // The baseline and top trade places, so the letter keeps its height and its arch
            // changes ends.
            if (std::optional<VuveZirGlyph> glyph = transformed(
                    *g, letter, g->resolvedDesignWidth(), same,
                    [&](double y) { return top + metrics.baseline - y; }, false, true, slant, 0)) {
                return derivation(std::move(*glyph), {twin}, "Mirrored outline",
                                  "The drawn " + twin +
                                      " contours were reflected vertically between the baseline and " +
                                      (capital ? "cap" : "x") + " height. Review joins and optical balance.");
            }
        }
    }

    // Rules 5 to 7 do path booleans that can throw. An Error abandons the rule in progress, and
    // control then reaches rule 8 and those after it.
    try {
        // 5. A bowl with an aperture.
        if (letter == "C" || letter == "c") {
            // C asks for the capital bowl and c for the small one, so either can come from the
            // other case when its own is not drawn.
            if (const std::optional<Bowl> B = bowl(letter == "C")) {
                if (std::optional<VuveZirGlyph> glyph = openedBowl(B->glyph, letter)) {
                    return derivation(
                        std::move(*glyph), {B->letter}, "Reused bowl with aperture",
                        "The drawn " + B->letter +
                            " curves form this C-shaped bowl. A right-side aperture was cut into a "
                            "copy; refine the two new terminals.");
                }
            }
        }

        // 6. e: a bowl opened at the lower right and crossed.
        if (letter == "e") {
            if (const std::optional<Bowl> B = bowl(false)) {
                // The outline is in thousandths while the ink bounds are fractions, which is why
                // the boxes below multiply by 1000.
                const std::optional<GraphicsPath> outline = closedOutline(B->glyph);
                const std::optional<GraphicsRect> ink = inkBounds(B->glyph);
                if (outline && ink) {
                    const double w = ink->width, h = ink->height;
                    // The crossbar's lower edge sits just above the middle, and its thickness is
                    // at most 18% of the height. A bowl of height 0.5 resting on zero gets its bar
                    // at 0.255, no thicker than 0.09.
                    const double barBottom = ink->minY() + 0.51 * h, t = std::min(0.18 * h, fw);
                    // The opening lies directly under the crossbar. It starts slightly right of
                    // the centre and is a full ink width wide, so it cuts right through the bowl's
                    // right side.
                    const GraphicsPath opening =
                        box(1000 * (ink->midX() + 0.05 * w), 1000 * (barBottom - 0.21 * h), 1000 * w,
                            1000 * 0.21 * h);
                    // The bar runs from 8% to 94% of the ink width, so its ends stop short of the
                    // bowl's outer edges.
                    const GraphicsPath crossbar =
                        box(1000 * (ink->minX() + 0.08 * w), 1000 * barBottom, 1000 * 0.86 * w, 1000 * t);
                    const GraphicsPath path =
                        starter::united(outline->subtracting(opening, starter::flattening), crossbar);
                    if (std::optional<VuveZirGlyph> glyph = fromBowl(path, B->glyph)) {
                        return derivation(
                            std::move(*glyph), {B->letter}, "Reused bowl with crossbar",
                            "The drawn " + B->letter +
                                " provides the e curves and counter. A crossbar and lower-right opening "
                                "were added; review the aperture and crossbar angle.");
                    }
                }
            }
        }

        // 7. G from a bowl, when no C is drawn.
        if (letter == "G" && !sources["C"]) {
            if (const std::optional<Bowl> B = bowl(true)) {
                // The aperture is cut first, so the bounds and outline that place the bar and spur
                // describe the opened bowl.
                const std::optional<VuveZirGlyph> O2 = openedBowl(B->glyph, "G");
                const std::optional<GraphicsRect> bounds = O2 ? inkBounds(*O2) : std::nullopt;
                const std::optional<GraphicsPath> outline = O2 ? closedOutline(*O2) : std::nullopt;
                if (bounds && outline) {
                    const GraphicsRect ink = *bounds;
                    const double w = ink.width, h = ink.height, dw = B->glyph.resolvedDesignWidth();
                    // Measured on the uncut bowl, whose right side is still whole at mid height.
                    // The result is an em thickness, or fw if no measurement is possible.
                    const double t = sideStrokeWeight(B->glyph, ink.midY(), true).value_or(fw);
                    // Centred on the middle height and ending at the ink's right edge, since 0.04
                    // + 0.46 is half the width.
                    const GraphicsPath crossbar = box(1000 * (ink.midX() + 0.04 * w),
                                                      1000 * (ink.midY() - t / 2), 1000 * 0.46 * w, 1000 * t);
                    // Dividing by dw turns the em thickness into a fraction of the width. The spur
                    // rises from 22% of the height to half the height plus t / 2, so its top is
                    // level with the crossbar's.
                    const GraphicsPath spur =
                        box(1000 * (ink.maxX() - t / dw), 1000 * (ink.minY() + 0.22 * h), 1000 * t / dw,
                            1000 * (t / 2 + 0.28 * h));
                    const GraphicsPath path = starter::united(starter::united(*outline, crossbar), spur);
                    if (std::optional<VuveZirGlyph> glyph = fromBowl(path, B->glyph)) {
                        return derivation(
                            std::move(*glyph), {B->letter}, "Reused bowl with crossbar",
                            "The drawn " + B->letter +
                                " supplies the G curves. An aperture and crossbar were added; review "
                                "the spur and terminals.");
                    }
                }
            }
        }
    } catch (const Error&) {
        // A boolean the geometry could not form: the later rules and the template remain.
    }

    // 8. Q: the capital bowl with a tail.
    if (letter == "Q") {
        if (const std::optional<Bowl> B = bowl(true)) {
            if (const std::optional<GraphicsRect> ink = inkBounds(B->glyph)) {
                const double w = ink->width, h = ink->height;
                // The tail starts inside the bowl's lower right and ends beyond its edge, though
                // no further right than 0.94. The lower limit keeps the end above zero: with fw
                // 0.1 it cannot go below 0.08.
                if (std::optional<VuveZirGlyph> glyph =
                        appending(B->glyph, letter, style,
                                  {at(ink->minX() + 0.62 * w, ink->minY() + 0.25 * h),
                                   at(std::min(ink->maxX() + 0.09 * w, 0.94),
                                      std::max(ink->minY() - 0.12 * h, 0.7 * fw + 0.01))})) {
                    return derivation(
                        std::move(*glyph), {B->letter}, "Reused outline with feature",
                        "The drawn " + B->letter +
                            " bowl is retained and an editable diagonal tail was added. Adjust its "
                            "angle and join to suit your design.");
                }
            }
        }
    }

    // 9. R: the drawn P with a leg.
    if (letter == "R") {
        if (const VuveZirGlyph* P = sources.exportableGlyph("P")) {
            if (const std::optional<GraphicsRect> ink = inkBounds(*P)) {
                // The leg runs from the centre of the P's ink to its lower right. Its end stays at
                // least half of fw above the baseline, leaving room for the stroke's thickness.
                if (std::optional<VuveZirGlyph> glyph =
                        appending(*P, letter, style,
                                  {at(ink->midX(), ink->midY()),
                                   at(std::min(ink->maxX(), 0.94),
                                      std::max(ink->minY(), metrics.baseline + 0.5 * fw))})) {
                    return derivation(std::move(*glyph), {"P"}, "Reused outline with feature",
                                      "The drawn P bowl and stem are retained; an editable leg makes an R. "
                                      "Review the leg's join and "
                                      "angle.");
                }
            }
        }
    }

    // 10. G: the drawn C with a crossbar.
    if (letter == "G" && sources["C"]) {
        // Rules 7 and 10 test for the same C with opposite conditions, so a G goes through one of
        // them and not both.
        if (const VuveZirGlyph* C = sources.exportableGlyph("C")) {
            if (const std::optional<GraphicsRect> ink = inkBounds(*C)) {
                const double w = ink->width;
                // Both points share the middle height, which makes the bar horizontal. It begins
                // just right of the centre and stops 3% of the width inside the right edge, or at
                // 0.94.
                if (std::optional<VuveZirGlyph> glyph =
                        appending(*C, letter, style,
                                  {at(ink->midX() + 0.03 * w, ink->midY()),
                                   at(std::min(ink->maxX() - 0.03 * w, 0.94), ink->midY())})) {
                    return derivation(
                        std::move(*glyph), {"C"}, "Reused outline with feature",
                        "The drawn C outline is retained and an editable crossbar was added. Check its "
                        "connection and right terminal.");
                }
            }
        }
    }

    // 11. h: the drawn n with its left stem raised to the cap height.
    if (letter == "h") {
        if (const VuveZirGlyph* n = sources.exportableGlyph("n")) {
            const std::optional<GraphicsRect> ink = inkBounds(*n);
            const std::optional<GraphicsPath> outline = closedOutline(*n);
            if (ink && outline) {
                const double dw = n->resolvedDesignWidth();
                // The scan row is high enough to lie in the upper part of the stem, where the
                // extension has to join.
                const double y = ink->minY() + 0.65 * ink->height;
                const GraphicsPathContainment inside(*outline);
                std::optional<int> edge;
                // Steps from the left in thousandths and stops at the first ink, which marks the
                // stem's outer edge on this row. If the row has no ink, the left side of the ink
                // bounds stands in.
                for (int i = 0; i <= 1000 && !edge; ++i) {
                    if (inside.contains({static_cast<double>(i), 1000 * y})) edge = i;
                }
                const double xL = edge.value_or(static_cast<int>(std::floor(1000 * ink->minX()))) / 1000.0;
                const double t = sideStrokeWeight(*n, y, false).value_or(fw);
                // Moves from the stem's edge to its centre line; half the em thickness is divided
                // by dw to match x.
                const double x0 = xL + 0.5 * t / dw;
                // The end point stops half a thickness below the cap height, to leave room for the
                // stroke's own width.
                const double topY = metrics.capHeight - t / 2;
                // Carries the slant up the new stem: a slant of 0.2 over a rise of 0.3 with dw 0.5
                // moves the top right by 0.12. The measured thickness is passed so that the
                // extension matches the stem below it.
                if (std::optional<VuveZirGlyph> glyph = appending(
                        *n, letter, style, {at(x0, y), at(x0 + slant * (topY - y) / dw, topY)}, t)) {
                    return derivation(
                        std::move(*glyph), {"n"}, "Reused outline with feature",
                        "The drawn n arch is retained and its left stem is extended to cap height. "
                        "Check the join and top terminal.");
                }
            }
        }
    }

    // 12. m: two copies of the drawn n.
    if (letter == "m") {
        if (const VuveZirGlyph* n = sources.exportableGlyph("n")) {
            if (std::optional<VuveZirGlyph> glyph = repeatedN(*n, fw)) {
                // Changing the width alone squeezes or stretches both arches, because the
                // coordinates are fractions of it. An advance of 0.6 with bearings of 0.05 leaves
                // 0.5, and 0.02 is the floor when the bearings use up the advance.
                if (style.fixedAdvance) {
                    glyph->contourDesignWidth = std::max(
                        *style.fixedAdvance - glyph->leftSideBearing - glyph->rightSideBearing, 0.02);
                }
                // Checked again because the width may have changed since repeatedN validated the
                // glyph.
                if (glyph->isValid() && glyph->hasArtwork()) {
                    return derivation(
                        std::move(*glyph), {"n"}, "Repeated source outline",
                        "Two independent copies of the drawn n outline form the m arches, fitted to a "
                        "shared advance when the references are monospaced. Edit the middle join and "
                        "side bearings as needed.");
                }
            }
        }
    }

    // 13. A bowl with a stem.
    if (letter == "a" || bowlLetter) {
        // The main rule for a, and the last resort for b, d, p and q when no sibling could be
        // mirrored or reflected.
        if (const std::optional<Bowl> B = bowl(false)) {
            if (const std::optional<GraphicsRect> ink = inkBounds(B->glyph)) {
                // The side of the bowl that carries the stem; the thickness is measured on that
                // same side.
                const bool right = letter == "a" || letter == "d" || letter == "q";
                const double dw = B->glyph.resolvedDesignWidth();
                const double t0 = sideStrokeWeight(B->glyph, ink->midY(), right).value_or(fw);
                // Slightly thinner than the bowl's side and no heavier than fw: a side of 0.1 with
                // fw 0.09 gives 0.088. The floor of 0.006 keeps a very thin bowl from yielding an
                // empty stroke.
                const double s = std::max(std::min(0.88 * t0, fw), 0.006);
                // Puts the stem's outer edge flush with the bowl's. The floor on dw stops a very
                // narrow bowl from throwing the stem far sideways.
                const double x = right ? ink->maxX() - 0.5 * s / std::max(dw, 0.1)
                                       : ink->minX() + 0.5 * s / std::max(dw, 0.1);
                const bool descender = letter == "p" || letter == "q";
                // The descender drops by a share of the cap height but stays above zero. With
                // baseline 0.25, cap height 0.9 and depth 0.3 it reaches 0.055; a stem of 0.08
                // would stop it at 0.052.
                const double bottom =
                    descender ? std::max(metrics.baseline -
                                             (metrics.capHeight - metrics.baseline) * style.descenderDepth,
                                         s / 2 + 0.012)
                              : metrics.baseline;
                const double top = letter == "b" || letter == "d" ? metrics.capHeight : metrics.xHeight;
                // Both ends are pulled in by half the thickness, so the stroke's width does not
                // carry it past the intended top and bottom.
                if (std::optional<VuveZirGlyph> glyph =
                        appending(B->glyph, letter, style, {at(x, bottom + s / 2), at(x, top - s / 2)}, s)) {
                    const char* part = descender ? "descender" : letter == "a" ? "stem" : "ascender";
                    return derivation(std::move(*glyph), {B->letter}, "Reused bowl with stem",
                                      "The drawn " + B->letter + " bowl is retained and an editable " + part +
                                          " was added. Refine the join and spacing.");
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace glyphmere::VuveZirStarterAssist
