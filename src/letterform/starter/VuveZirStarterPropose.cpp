// The proposal driver: which letters take part, the measured weight, the three routes and
// the checks every suggestion passes.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/starter/VuveZirStarterCase.hpp"
#include "letterform/starter/VuveZirStarterGeometry.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

namespace {
// Proposes starter letters for the alphabet letters a project lists but has not drawn. propose
// first rejects an invalid or undrawn project, then measures a stroke weight, refits the drawn
// letters into sources and builds a style from them. Each missing letter tries three routes in
// turn: scaling its other case, deriving it from drawn letters, and constructing it from a
// template. Whatever results is refitted, given consistent winding and validated. Unless the run
// is cancelled, a candidate ends either in glyphs with its details or in skipped with a reason.
// The only state kept between calls is a constant letter table.
constexpr RawNames<VuveZirStarterConfidence, 2> confidenceNames{{
    {VuveZirStarterConfidence::adapted, "adapted"},
    {VuveZirStarterConfidence::templated, "template"},
}};
static_assert(coversCasesInOrder(confidenceNames));
}  // namespace

std::string_view rawName(VuveZirStarterConfidence confidence) {
    return rawNameIn(confidenceNames, confidence);
}

std::string_view title(VuveZirStarterConfidence confidence) {
    // Any value other than adapted gets the template title.
    return confidence == VuveZirStarterConfidence::adapted ? "Adapted from your drawing"
                                                           : "Provisional template";
}

namespace VuveZirStarterAssist {
namespace {

constexpr const char* invalidReason = "Repair this project before preparing starter letters.";
constexpr const char* invalidNote = "Starter letters require a valid project.";
constexpr const char* nothingDrawnReason = "Draw at least one Latin letter first.";
constexpr const char* nothingDrawnNote =
    "Draw a few letters first. H, O, N, and X give the clearest starting proportions.";
constexpr const char* drawnReason = "Already drawn; your letter is kept unchanged.";
constexpr const char* noGeometryReason = "Could not construct valid editable geometry for this letter.";
constexpr const char* invalidGeometryReason = "Generated geometry did not pass project validation.";
constexpr const char* ordinaryNote =
    "Starter letters are editable suggestions. Adapted letters reuse your outlines; templates estimate "
    "proportions "
    "and spacing. A few examples cannot determine every curve or serif. Review each letter before export.";

struct LetterTables {
    std::set<std::string> alphabet;
    // Letters that may be made by scaling their other case. Both cases are listed because the
    // lookup uses the letter being made.
    std::set<std::string> compatibleCases;
    // Preferred examples, in the order they are chosen and later named in the explanation.
    std::vector<std::string> controlOrder;
    // When at least one of these is among the controls, the weight is measured on them alone.
    std::set<std::string> weightLetters;
};

std::set<std::string> lettersOf(std::string_view text) {
    std::set<std::string> result;
    for (const char c : text) result.insert(std::string(1, c));
    return result;
}

const LetterTables& tables() {
    // Built once, on the first call, even when several threads arrive together, and constant from
    // then on. The initialisers follow the field order of the struct, so the two must be changed
    // together.
    static const LetterTables letterTables{
        lettersOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
        lettersOf("COSVWXZcosvwxz"),
        {"H", "O", "N", "X", "h", "o", "n", "x", "p"},
        {"H", "h", "n", "p", "N"},
    };
    return letterTables;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Testing the text built so far puts a separator between parts and none at the front.
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

std::string otherCase(const std::string& letter) {
    // Looks at the first byte only. Anything outside A–Z and a–z, an empty string included, comes
    // back unchanged.
    const char c = letter[0];
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
    return letter;
}

// The glyph refitted into compact curves at 3 font units, else 2, else as it is.
// Whether p lies inside the closed polygon (even-odd).
bool insidePolygon(const std::vector<VuveZirPoint>& ring, const VuveZirPoint& p) {
    bool inside = false;
    // j trails i by one and starts at the last point, which brings in the closing edge. For an
    // empty ring the loop body never runs, so the wrapped start value of j is not used.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const VuveZirPoint& a = ring[i];
        const VuveZirPoint& b = ring[j];
        // Counts the edges that a ray from p towards larger x crosses. Comparing both ends with
        // the same strict test counts a shared corner once and skips horizontal edges, so the
        // division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Shoelace sum whose sign gives the direction: the square (0,0), (1,0), (1,1), (0,1) yields +1,
// and the same points in reverse yield −1.
double signedArea(const std::vector<VuveZirPoint>& ring) {
    double sum = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return sum / 2;
}

}  // namespace

// The glyph with its closed contours turned so that the nonzero rule fills what they draw:
// contours nested in an even number of others (most of their points inside) run the way of
// the largest contour, the others the opposite way, so overlapping strokes add up instead of
// cancelling into a gap. Unchanged when every contour already runs its way.
VuveZirGlyph consistentWinding(const VuveZirGlyph& glyph) {
    std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(glyph);
    std::vector<std::vector<VuveZirPoint>> rings(contours.size());
    std::vector<double> areas(contours.size(), 0);
    // The size of the list stands for "none found yet".
    std::size_t largest = contours.size();
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // Open contours, and rings with fewer than three points, keep an area of 0. The loops
        // below use that as the mark to leave them out.
        if (!contours[i].closed) continue;
        rings[i] = contours[i].flattened(0.001);
        if (rings[i].size() < 3) continue;
        areas[i] = signedArea(rings[i]);
        if (largest == contours.size() || std::abs(areas[i]) > std::abs(areas[largest])) largest = i;
    }
    if (largest == contours.size() || areas[largest] == 0) return glyph;
    const bool outerPositive = areas[largest] > 0;
    bool changed = false;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (areas[i] == 0) continue;
        // Depth is the number of other rings that hold this one. In an O the outer ring has depth
        // 0 and the counter 1, so they run opposite ways; a dot inside the counter has depth 2 and
        // runs like the outer ring.
        int depth = 0;
        for (std::size_t j = 0; j < contours.size(); ++j) {
            if (i == j || areas[j] == 0) continue;
            std::size_t within = 0;
            for (const VuveZirPoint& p : rings[i]) within += insidePolygon(rings[j], p);
            // The comparison adds 1 when more than half of the points are inside: 5 of 8 count as
            // nested, 4 of 8 do not. A stroke that merely overlaps another is therefore not taken
            // for a hole.
            depth += 2 * within > rings[i].size();
        }
        const bool wantPositive = depth % 2 == 0 ? outerPositive : !outerPositive;
        // Reversing a contour does not disturb later tests, because the rings are separate copies
        // and the even-odd test ignores direction.
        if ((areas[i] > 0) != wantPositive) {
            contours[i].reverse();
            changed = true;
        }
    }
    return changed ? VuveZirVectorMath::replacingPaths(glyph, contours) : glyph;
}

namespace {

VuveZirGlyph refitted(const VuveZirGlyph& glyph) {
    // fit signals failure by throwing Error; the empty handler moves on to the next value, so
    // refitting problems never reach the caller.
    for (const double units : {3.0, 2.0}) {
        try {
            return VuveZirTraceSmoothing::fit(glyph, units, true);
        } catch (const Error&) {
        }
    }
    return glyph;
}

// Whether constructed letters of one case should keep the measured weight: they resemble
// the drawn calibration letters better with it than without.
bool preservesWeight(const VuveZirGlyphSet& sources, const VuveZirStarterStyle& style,
                     const std::array<const char*, 4>& calibration) {
    // Sums over the calibration letters that are drawn. A template that cannot be built adds
    // nothing to its side, which counts against that choice.
    double withWeight = 0, withoutWeight = 0;
    bool any = false;
    for (const char* letter : calibration) {
        const auto source = sources.find(letter);
        if (source == sources.end()) continue;
        any = true;
        if (const auto glyph = templateGlyph(letter, style, true, true)) {
            withWeight += similarity(*glyph, source->second);
        }
        if (const auto glyph = templateGlyph(letter, style, false, true)) {
            withoutWeight += similarity(*glyph, source->second);
        }
    }
    // The measured weight has to win by more than 0.01 in total: 2.45 against 2.40 keeps it, 2.405
    // against 2.40 does not. With no calibration letter drawn the answer is false.
    return any && withoutWeight + 0.01 < withWeight;
}

// The closed ink of a glyph on its advance, in thousandths of an em.
GraphicsPath placedInk(const VuveZirGlyph& glyph) {
    GraphicsPath path;
    const double dw = glyph.resolvedDesignWidth();
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        if (!contour.closed) continue;
        // Scaling x by the design width and adding the left bearing places the ink as it stands on
        // the line: with width 0.6 and bearing 0.05, x = 500 becomes 350. This lets similarity
        // compare spacing as well as shape.
        path.addPath(starter::mapped(contour.cgPath(), dw, 1, glyph.leftSideBearing * 1000, 0));
    }
    return path;
}

}  // namespace

bool hasLatinArtwork(const VuveZirProject& project) {
    for (const std::string& character : project.characters) {
        if (!tables().alphabet.contains(character)) continue;
        // A listed character is not enough: its resolved glyph must exist and carry artwork. The
        // first such letter settles the answer.
        const std::optional<VuveZirGlyph> glyph = project.resolvedGlyph(character);
        if (glyph && glyph->hasArtwork()) return true;
    }
    return false;
}

double measuredWeight(const VuveZirProject& project, const std::vector<std::string>& characters) {
    const VuveZirMetrics& metrics = project.metrics;
    // Pen widths go straight into measures, while scanned widths wait in runs until the wide ones
    // can be told apart.
    std::vector<double> measures, runs;
    for (const std::string& letter : characters) {
        const std::optional<VuveZirGlyph> glyph = project.resolvedGlyph(letter);
        if (!glyph) continue;
        const double top = vuveZirStarterIsCapital(letter) ? metrics.capHeight : metrics.xHeight;
        // The scan lies 82% of the way from the baseline to the letter's top: at 0.774 for a
        // baseline of 0.2 and a cap height of 0.9.
        const double scanHeight = metrics.baseline + (top - metrics.baseline) * 0.82;
        const double dw = glyph->resolvedDesignWidth();
        GraphicsPath ink;
        for (const VuveZirStroke& stroke : glyph->strokes) {
            // One representation is used per stroke, vector paths before polygons before pen
            // points, so a stroke carrying several is not measured twice.
            if (stroke.vectorPaths && !stroke.vectorPaths->empty()) {
                for (const VuveZirVectorPath& contour : *stroke.vectorPaths) {
                    if (contour.closed) ink.addPath(contour.cgPath());
                }
            } else if (stroke.contours && !stroke.contours->empty()) {
                for (const auto& polygon : *stroke.contours) {
                    for (std::size_t i = 0; i < polygon.size(); ++i) {
                        const GraphicsPath::Point p{polygon[i].x * 1000, polygon[i].y * 1000};
                        if (i == 0) {
                            ink.moveTo(p);
                        } else {
                            ink.lineTo(p);
                        }
                    }
                    // An empty polygon added no moveTo, so there is no subpath to close.
                    if (!polygon.empty()) ink.closeSubpath();
                }
            } else if (!stroke.points.empty()) {
                // Pen widths are fractions of the box like x, so the design width converts them to
                // em.
                measures.push_back(stroke.width * dw);
            }
        }
        if (ink.isEmpty()) continue;
        const GraphicsPathContainment inside(ink);
        for (const starter::SampleRun& run : starter::sampleRuns(501, [&](int i) {
                 return inside.contains({2.0 * i, scanHeight * 1000});
             })) {
            // Each step is 1/500 of the box: 50 samples at design width 0.7 give 0.07 em. Runs
            // under 0.006 em are dropped as too thin for a stroke.
            const double measure = (run.end - run.start) / 500.0 * dw;
            if (measure >= 0.006) runs.push_back(measure);
        }
    }
    const auto notFinite = [](double v) { return !std::isfinite(v); };
    // Non-finite values must go before the minimum and the sort, since a NaN breaks the ordering
    // std::sort relies on.
    std::erase_if(measures, notFinite);
    std::erase_if(runs, notFinite);
    // Runs much wider than a stroke cross a join, an arch or a bowl and are left out: those over
    // 0.15 em, or in a heavy drawing those over 1.5 times its narrowest run or pen width, so that
    // heavy stems still count.
    double narrowest = std::numeric_limits<double>::infinity();
    for (const std::vector<double>* values : {&measures, &runs}) {
        for (const double value : *values) narrowest = std::min(narrowest, value);
    }
    // A narrowest width of 0.12 raises the limit to 0.18, while 0.06 leaves it at 0.15. With
    // nothing measured the infinity is replaced by the plain limit.
    const double widest = std::isfinite(narrowest) ? std::max(0.15, 1.5 * narrowest) : 0.15;
    for (const double run : runs) {
        // Only scanned runs are filtered; pen widths are known exactly and stay whatever their
        // size.
        if (run <= widest) measures.push_back(run);
    }
    double weight = 0.064;
    if (!measures.empty()) {
        std::sort(measures.begin(), measures.end());
        // The middle value resists a stray wide or thin measurement better than a mean would. For
        // an even count it is the upper of the two: index 2 of 4.
        weight = measures[measures.size() / 2];
    }
    // The clamp also covers the 0.064 default, so callers receive a weight from 0.012 to 0.2 em.
    return std::clamp(weight, 0.012, 0.2);
}

double similarity(const VuveZirGlyph& a, const VuveZirGlyph& b) {
    const GraphicsPath inkA = placedInk(a), inkB = placedInk(b);
    // A frame shared by both inks keeps their offset visible: the same shape with another left
    // bearing scores lower.
    const GraphicsRect frame = inkA.boundingBox().united(inkB.boundingBox());
    if (frame.isNull()) return 0;
    const GraphicsPathContainment insideA(inkA), insideB(inkB);
    int intersection = 0, united = 0;
    for (int i = 0; i < 64; ++i) {
        // Samples sit at the centres of a 64 by 64 grid, which keeps them off the frame's edges.
        const double y = frame.minY() + frame.height * (i + 0.5) / 64;
        for (int j = 0; j < 64; ++j) {
            const GraphicsPath::Point p{frame.minX() + frame.width * (j + 0.5) / 64, y};
            const bool inA = insideA.contains(p), inB = insideB.contains(p);
            if (inA && inB) ++intersection;
            if (inA || inB) ++united;
        }
    }
    // Shared samples over samples in either ink: 900 of 1200 give 0.75, and equal inks give 1. The
    // lower bound of 1 avoids dividing by zero when no sample hits thin ink.
    return static_cast<double>(intersection) / std::max(united, 1);
}

VuveZirStarterProposal propose(const VuveZirProject& project, bool reuseCapStems, bool useWidthPrior,
                               std::stop_token stop) {
    // Capturing the token by reference is enough, because the other overload finishes before this
    // one returns.
    return propose(project, reuseCapStems, useWidthPrior, [&stop] { return stop.stop_requested(); });
}

VuveZirStarterProposal propose(const VuveZirProject& project, bool reuseCapStems, bool useWidthPrior,
                               const std::function<bool()>& cancelled) {
    const LetterTables& letters = tables();
    VuveZirStarterProposal proposal;
    std::vector<std::string> candidates;
    for (const std::string& character : project.characters) {
        // Candidates keep the project's own order, which also decides the extra controls and the
        // order in which letters are made.
        if (letters.alphabet.contains(character)) candidates.push_back(character);
    }
    // Checked before any glyph is resolved or measured, since the later steps assume usable
    // metrics.
    if (!project.isValid()) {
        for (const std::string& letter : candidates) proposal.skipped[letter] = invalidReason;
        proposal.note = invalidNote;
        return proposal;
    }

    VuveZirGlyphSet drawn;
    for (const std::string& letter : candidates) {
        std::optional<VuveZirGlyph> glyph = project.resolvedGlyph(letter);
        if (glyph && glyph->hasArtwork()) drawn.emplace(letter, std::move(*glyph));
    }
    if (drawn.empty()) {
        for (const std::string& letter : candidates) proposal.skipped[letter] = nothingDrawnReason;
        proposal.note = nothingDrawnNote;
        return proposal;
    }

    std::vector<std::string> controls;
    for (const std::string& letter : letters.controlOrder) {
        if (drawn.contains(letter)) controls.push_back(letter);
    }
    // Up to four more drawn letters join the preferred ones, in project order: with H, A, B, C, D
    // and E drawn, the controls are H, A, B, C and D.
    int others = 0;
    for (const std::string& letter : candidates) {
        if (others == 4) break;
        if (!drawn.contains(letter) ||
            std::find(controls.begin(), controls.end(), letter) != controls.end()) {
            continue;
        }
        controls.push_back(letter);
        ++others;
    }

    std::vector<std::string> weightControls;
    for (const std::string& letter : controls) {
        if (letters.weightLetters.contains(letter)) weightControls.push_back(letter);
    }
    // The weight comes from the project's glyphs as drawn, before refitting. Without a letter
    // suited to weighing, all controls are used.
    const double weight = measuredWeight(project, weightControls.empty() ? controls : weightControls);

    VuveZirGlyphSet sources;
    // The routes below read these refitted copies; the project is const and its drawings stay as
    // they are.
    for (const auto& [letter, glyph] : drawn) sources.emplace(letter, refitted(glyph));
    const VuveZirStarterStyle style(project, sources, weight, useWidthPrior);
    // Decided once per case before the loop, as each call builds and compares several templates.
    // It needs the finished style, so it cannot move further up.
    const bool capitalWeight = preservesWeight(sources, style, {"H", "N", "O", "X"});
    const bool lowercaseWeight = preservesWeight(sources, style, {"h", "n", "o", "p"});
    const std::string guides =
        controls.empty() ? "the project guides" : "the project guides and " + joined(controls);

    for (const std::string& letter : candidates) {
        // Tested once per letter, so a cancelled run keeps what it has finished, and the remaining
        // letters appear in neither glyphs nor skipped. An empty function means the run cannot be
        // cancelled.
        if (cancelled && cancelled()) break;
        if (drawn.contains(letter)) {
            proposal.skipped[letter] = drawnReason;
            continue;
        }
        const bool capital = vuveZirStarterIsCapital(letter);
        const std::string other = otherCase(letter);
        std::optional<VuveZirGlyph> glyph;
        VuveZirStarterDetail detail;
        detail.confidence = VuveZirStarterConfidence::adapted;
        const auto otherSource = sources.find(other);
        // The first route needs both a letter whose cases share a shape and a drawn other case.
        // Should adapted return nothing, detail has not been filled in and the next route starts
        // fresh.
        if (letters.compatibleCases.contains(letter) && otherSource != sources.end()) {
            glyph = adapted(otherSource->second, letter, project.metrics);
            if (glyph) {
                detail.sourceCharacters = {other};
                detail.method = "Scaled outline";
                detail.explanation = "The drawn " + other + " outline was scaled to the " +
                                     (capital ? "cap" : "x") +
                                     " height. Review its weight, spacing, and curve balance.";
            }
        }
        if (!glyph) {
            if (std::optional<VuveZirStarterDerivation> derived =
                    sourceDerived(letter, sources, style, reuseCapStems)) {
                // The derivation is a local value, so its parts are moved out rather than copied.
                // The confidence set above still applies, since the shape comes from drawn
                // letters.
                glyph = std::move(derived->glyph);
                detail.sourceCharacters = std::move(derived->sources);
                detail.method = std::move(derived->method);
                detail.explanation = std::move(derived->explanation);
            }
        }
        if (!glyph) {
            glyph = templateGlyph(letter, style, capital ? capitalWeight : lowercaseWeight, true);
            if (!glyph) {
                proposal.skipped[letter] = noGeometryReason;
                continue;
            }
            // A template copies no outline, so the controls that informed the style are listed as
            // its sources.
            detail.sourceCharacters = controls;
            detail.method = "Constructed outline";
            detail.confidence = VuveZirStarterConfidence::templated;
            detail.explanation =
                "A distinct Latin letterform was constructed using proportions, spacing, and stroke weight "
                "estimated "
                "from " +
                guides + ". Its contours were not copied from those drawings; refine its curves and spacing.";
        }

        // Winding comes after refitting so that it judges the contours that will be stored,
        // whichever route made them.
        VuveZirGlyph suggestion = consistentWinding(refitted(*glyph));
        // The text must be built while detail still owns its source list, which is moved into the
        // proposal just below.
        suggestion.starterOrigin =
            (detail.confidence == VuveZirStarterConfidence::adapted ? "Starter adaptation from "
                                                                    : "Starter template informed by ") +
            joined(detail.sourceCharacters);
        // The routes may check their own output, but refitting and turning contours happen
        // afterwards, so the final glyph is tested again. A failure skips this letter alone.
        if (suggestion.isValid() && suggestion.hasArtwork()) {
            proposal.glyphs[letter] = std::move(suggestion);
            proposal.details[letter] = std::move(detail);
        } else {
            proposal.skipped[letter] = invalidGeometryReason;
        }
    }
    // Also set after a cancelled run, so the note does not tell whether the run was complete.
    proposal.note = ordinaryNote;
    return proposal;
}

}  // namespace VuveZirStarterAssist
}  // namespace glyphmere
