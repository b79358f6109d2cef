#pragma once
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterStyle.hpp"

namespace glyphmere {

// How a suggested letter was made: from the user's own contours, or constructed.
enum class VuveZirStarterConfidence { adapted, templated };

std::string_view rawName(VuveZirStarterConfidence confidence);
// "Adapted from your drawing" or "Provisional template".
std::string_view title(VuveZirStarterConfidence confidence);

struct VuveZirStarterDetail {
    std::vector<std::string> sourceCharacters;  // drawn letters it was taken from or informed by
    std::string method;                         // short method label
    std::string explanation;                    // one or two sentences for the review
    VuveZirStarterConfidence confidence = VuveZirStarterConfidence::templated;

    bool operator==(const VuveZirStarterDetail&) const = default;
};

// Suggested glyphs with their details (same keys), a reason for every other letter reached,
// and one note for the whole proposal.
struct VuveZirStarterProposal {
    VuveZirGlyphSet glyphs;
    std::map<std::string, VuveZirStarterDetail> details;
    std::map<std::string, std::string> skipped;
    std::string note;

    bool operator==(const VuveZirStarterProposal&) const = default;
};

// What one source-derived rule hands back; the driver adds the origin and confidence.
struct VuveZirStarterDerivation {
    VuveZirGlyph glyph;
    std::vector<std::string> sources;
    std::string method;
    std::string explanation;

    bool operator==(const VuveZirStarterDerivation&) const = default;
};

}  // namespace glyphmere

// Proposals of editable outlines for missing basic Latin letters from the drawn ones. Pure
// functions: nothing is stored, the project is never changed, any thread may call them.
// Apart from the random ids of new strokes, contours and nodes, equal inputs give equal
// results. Geometry: glyph coordinates are drawing-box proportions (x of the design width);
// outline paths are in path units, thousandths of those coordinates; containment and
// booleans use the nonzero winding rule.
namespace glyphmere::VuveZirStarterAssist {

// Proposal

// Suggestions for every basic Latin letter of the project's character set that is not
// drawn yet: the scaled other case, then the source-derived rules, then the template.
// Stops before the next letter once stop is requested and returns what was decided.
VuveZirStarterProposal propose(const VuveZirProject& project, bool reuseCapStems = true,
                               bool useWidthPrior = true, std::stop_token stop = {});
// The same with the cancellation asked through a function, called once before each letter.
VuveZirStarterProposal propose(const VuveZirProject& project, bool reuseCapStems, bool useWidthPrior,
                               const std::function<bool()>& cancelled);
// The glyph with its closed contours turned so that the nonzero rule fills all they draw:
// contours nested in an even number of others (most of their points inside) run the way of
// the largest contour, the others the opposite way. The glyph itself when nothing turns.
VuveZirGlyph consistentWinding(const VuveZirGlyph& glyph);
// Whether some basic Latin letter of the project has a resolved glyph with artwork.
bool hasLatinArtwork(const VuveZirProject& project);
// The typical stroke weight (em) of the given drawn letters, scanned across at 82 % of
// their case's height: the upper median of the pen widths and of the runs from 0.006 em up to
// 0.15 em (in a heavy drawing up to 1.5 times the lower median of all runs and pen widths),
// 0.064 without any, clamped to 0.012…0.2.
double measuredWeight(const VuveZirProject& project, const std::vector<std::string>& characters);
// The sampled overlap (intersection over union on a 64 × 64 grid) of the two glyphs' closed
// ink placed on their advances; 0 when neither has closed ink.
double similarity(const VuveZirGlyph& a, const VuveZirGlyph& b);

// Source-derived rules

// The first rule of the chain that derives the letter from the drawn sources, or nothing.
std::optional<VuveZirStarterDerivation> sourceDerived(const std::string& letter,
                                                      const VuveZirGlyphSet& sources,
                                                      const VuveZirStarterStyle& style, bool reuseCapStems);
// The m made of two side-by-side copies of the drawn n, apart by the n's ink width less
// one weight.
std::optional<VuveZirGlyph> repeatedN(const VuveZirGlyph& n, double weight);

// Outline tests and transforms

// Valid, with artwork, and every Bézier contour closed.
bool exportable(const VuveZirGlyph& glyph);
// Every contour as one path (path units) when the glyph is exportable, has no pen points
// and only closed contours; otherwise nothing.
std::optional<GraphicsPath> closedOutline(const VuveZirGlyph& glyph);
// The ink box in drawing-box proportions: of the closed outline, else of every point of
// every stroke; nothing when a side spans 0.02 or less.
std::optional<GraphicsRect> inkBounds(const VuveZirGlyph& glyph);
// A copy of an exportable glyph, as the target letter, with one more stroke: the polyline
// stroked at strokeWidth (box-height units; by default the style's weight, at most 0.65 of
// the x-height span) with the style's terminal cap.
std::optional<VuveZirGlyph> appending(const VuveZirGlyph& source, const std::string& character,
                                      const VuveZirStarterStyle& style,
                                      const std::vector<VuveZirPoint>& points,
                                      std::optional<double> strokeWidth = std::nullopt);
// A copy with every point mapped by x and y, slant-compensated, and re-fitted into the box
// when it leaves 0…1 horizontally (the design width grows by the same factor).
std::optional<VuveZirGlyph> transformed(const VuveZirGlyph& source, const std::string& character,
                                        double width, const std::function<double(double)>& x,
                                        const std::function<double(double)>& y, bool swapBearings,
                                        bool reverseWinding, double verticalSlant, double horizontalSlant);
// The glyph scaled about the baseline from its case's height to the target's.
std::optional<VuveZirGlyph> adapted(const VuveZirGlyph& source, const std::string& character,
                                    const VuveZirMetrics& metrics);
// The bowl with an aperture cut into its right side.
std::optional<VuveZirGlyph> openedBowl(const VuveZirGlyph& bowl, const std::string& character);
// The thickness (box-height units) of the leftmost or rightmost ink run at height y, when
// it lies within 0.006…0.18.
std::optional<double> sideStrokeWeight(const VuveZirGlyph& glyph, double y, bool right);
// A four-corner closed contour along the segment between exactly two points.
std::optional<VuveZirVectorPath> filledStrip(const std::vector<VuveZirPoint>& points, double glyphWidth,
                                             double strokeWidth);
// D E F I K L M N rebuilt from the stem of the drawn H (and, for D, the right half of O).
std::optional<VuveZirGlyph> reusingCapStem(const VuveZirGlyph& H, const VuveZirGlyph* bowl,
                                           const std::string& character, const VuveZirStarterStyle& style);

// Template

// The letter constructed from its centre-line skeleton at the style's width, weight, cap,
// slant, bearings and insets, as one stroke of closed contours; nothing for a string other
// than the 52 letters A–Z, a–z or when no attempt gives a valid glyph. With preserveWeight
// the nominal width is corrected so the final fit changes the stroke weight little; with
// useWidthPrior the style's width prediction sets the width where it covers the letter.
std::optional<VuveZirGlyph> templateGlyph(const std::string& letter, const VuveZirStarterStyle& style,
                                          bool preserveWeight, bool useWidthPrior);

}  // namespace glyphmere::VuveZirStarterAssist
