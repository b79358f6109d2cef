/*
 * Measures the letters already drawn and turns them into widths, bearings, slant, stroke ends and
 * descender depth for constructed letters. The constructor does all the measuring, mostly by
 * medians over reference letters and by sampling ink along horizontal lines, and falls back to
 * fixed defaults where a reference is absent. anatomicalWidth and bearing then only read the
 * stored results. These two belong together: with a fixed advance, the width is what remains after
 * the same bearings are taken off.
 */
#include "letterform/starter/VuveZirStarterStyle.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterCase.hpp"

namespace glyphmere {
namespace {

// Non-finite values go first, since a NaN would break the ordering that sort relies on. An even
// count yields the upper of the two middle values, not their mean: {1, 2, 3, 4} gives 3.
std::optional<double> median(std::vector<double> values) {
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The pointer refers to the entry inside sources, so it is valid only as long as that set keeps
// the entry.
const VuveZirGlyph* drawn(const VuveZirGlyphSet& sources, const std::string& letter) {
    const auto found = sources.find(letter);
    return found == sources.end() ? nullptr : &found->second;
}

GraphicsPath outline(const VuveZirGlyph& glyph) {
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) path.addPath(contour.cgPath());
    return path;
}

// The leftmost and rightmost ink at height y, in drawing-box proportions.
std::optional<std::pair<double, double>> extent(const VuveZirGlyph& glyph, double y) {
    const GraphicsPathContainment ink(outline(glyph));
    std::optional<int> first, last;
    // Samples x from 0 to 1,000 in steps of 2, so edges are exact to 0.002 of the box: a first hit
    // at i = 60 gives 0.12. Gaps between the first and last hit are ignored, and ink outside the
    // box is not seen.
    for (int i = 0; i <= 500; ++i) {
        if (ink.contains({2.0 * i, y * 1000})) {
            if (!first) first = i;
            last = i;
        }
    }
    if (!first) return std::nullopt;
    return std::pair{*first / 500.0, *last / 500.0};
}

// The length in samples of the first run of ink along the H's outline at a height fraction
// of its bounding box, sampled at every thousandth of the drawing box.
int firstRun(const GraphicsPath& path, const GraphicsRect& box, double fraction) {
    const GraphicsPathContainment ink(path);
    const double y = box.minY() + fraction * box.height;
    std::optional<int> start;
    for (int x = 0; x < 1000; ++x) {
        const bool inside = ink.contains({static_cast<double>(x), y});
        if (inside && !start) start = x;
        // The first sample outside ends the run, so later stems never count. A run that reaches
        // the box edge is measured up to 1,000 below, and a line without ink gives 0.
        if (!inside && start) return x - *start;
    }
    return start ? 1000 - *start : 0;
}

// Pen points, polygon points and on-curve Bézier points of every stroke.
std::vector<VuveZirPoint> allPoints(const VuveZirGlyph& glyph) {
    std::vector<VuveZirPoint> points;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        points.insert(points.end(), stroke.points.begin(), stroke.points.end());
        if (stroke.contours) {
            for (const auto& polygon : *stroke.contours)
                points.insert(points.end(), polygon.begin(), polygon.end());
        }
        if (stroke.vectorPaths) {
            for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
                // Handles are left out because they may lie well outside the curve they shape.
                for (const VuveZirVectorNode& node : path.nodes) points.push_back(node.point);
            }
        }
    }
    return points;
}

}  // namespace

// The order matters in places: the reference lists feed the medians, and fixedAdvance must be
// settled before the width prior is considered at the end.
VuveZirStarterStyle::VuveZirStarterStyle(const VuveZirProject& project, const VuveZirGlyphSet& sources,
                                         double measuredWeight, bool useWidthPrior)
    : metrics(project.metrics), weight(measuredWeight) {
    const VuveZirGlyph* H = drawn(sources, "H");
    const VuveZirGlyph* O = drawn(sources, "O");
    const VuveZirGlyph* n = drawn(sources, "n");
    if (H) capStemWidth = H->resolvedDesignWidth();
    if (O) {
        capRoundWidth = O->resolvedDesignWidth();
        roundBearings = std::pair{O->leftSideBearing, O->rightSideBearing};
    }
    if (n) lowerStemWidth = n->resolvedDesignWidth();

    if (H) {
        const GraphicsPath path = outline(*H);
        const GraphicsRect box = path.boundingBox();
        if (!box.isNull()) {
            // Compares the H's first run of ink close to the foot with the one a quarter of the
            // way up. With a stem of 80 samples, a foot between 60 and 100 counts as plain, while
            // a serif 160 wide does not.
            const int foot = firstRun(path, box, 0.025), stem = firstRun(path, box, 0.25);
            plainStem = stem > 0 && 0.75 * stem < foot && foot < 1.25 * stem;
        }
    }

    auto references = [&](std::initializer_list<const char*> preferred, bool capitals) {
        std::vector<const VuveZirGlyph*> found;
        for (const char* letter : preferred) {
            if (const VuveZirGlyph* glyph = drawn(sources, letter)) found.push_back(glyph);
        }
        // Other glyphs of the same case are used only if none of the preferred letters is drawn; a
        // single preferred letter is enough to keep them out.
        if (found.empty()) {
            for (const auto& [character, glyph] : sources) {
                if (vuveZirStarterIsCapital(character) == capitals) found.push_back(&glyph);
            }
        }
        return found;
    };
    const auto upper = references({"H", "N", "O", "X", "C", "D", "P", "R", "S", "U"}, true);
    const auto lower = references({"n", "o", "p", "a", "b", "h", "d", "u", "c", "e"}, false);

    // A common advance is accepted only with both cases present, more than two glyphs, and a
    // spread below 0.006 em over the whole set. Advances of 0.600, 0.602 and 0.605 pass and give
    // 0.602; one wider letter leaves fixedAdvance empty.
    if (!upper.empty() && !lower.empty() && sources.size() > 2) {
        std::vector<double> advances;
        for (const auto& [character, glyph] : sources) {
            advances.push_back(glyph.resolvedDesignWidth() + glyph.leftSideBearing + glyph.rightSideBearing);
        }
        const auto [smallest, largest] = std::minmax_element(advances.begin(), advances.end());
        if (*largest - *smallest < 0.006) fixedAdvance = median(advances);
    }

    auto medianOf = [](const std::vector<const VuveZirGlyph*>& glyphs, auto field) {
        std::vector<double> values;
        for (const VuveZirGlyph* glyph : glyphs) values.push_back(field(*glyph));
        return median(std::move(values));
    };
    auto designWidth = [](const VuveZirGlyph& g) { return g.resolvedDesignWidth(); };
    auto leftBearing = [](const VuveZirGlyph& g) { return g.leftSideBearing; };
    auto rightBearing = [](const VuveZirGlyph& g) { return g.rightSideBearing; };

    const std::optional<double> U = medianOf(upper, designWidth), L = medianOf(lower, designWidth);
    // A case with no drawn letters is derived from the other by the ratio 0.88: a lowercase median
    // of 0.55 gives capitals of 0.625, and capitals of 0.7 give a lowercase of 0.616. With
    // neither, 0.65 and 0.57 apply.
    if (!U) {
        lowercaseWidth = L.value_or(0.57);
        uppercaseWidth = L ? *L / 0.88 : 0.65;
    } else {
        uppercaseWidth = *U;
        lowercaseWidth = L.value_or(*U * 0.88);
    }
    uppercaseWidth = std::clamp(uppercaseWidth, 0.32, 2.2);
    lowercaseWidth = std::clamp(lowercaseWidth, 0.25, 2.0);

    // A case without references borrows the other's bearings unscaled; 0.075 remains only when
    // both lists are empty.
    const auto& upperSource = upper.empty() ? lower : upper;
    const auto& lowerSource = lower.empty() ? upper : lower;
    upperLeftBearing = medianOf(upperSource, leftBearing).value_or(0.075);
    upperRightBearing = medianOf(upperSource, rightBearing).value_or(0.075);
    lowerLeftBearing = medianOf(lowerSource, leftBearing).value_or(0.075);
    lowerRightBearing = medianOf(lowerSource, rightBearing).value_or(0.075);

    auto insets = [](const VuveZirGlyph* glyph, double y) {
        std::pair<double, double> result{0, 0};
        if (!glyph) return result;
        if (const auto ink = extent(*glyph, y)) {
            // Each side is capped at 0.2 of the box, so a narrow shape in a wide box cannot
            // produce a huge inset. Ink from 0.08 to 0.93 gives (0.08, 0.07).
            result = {std::min(ink->first, 0.2), std::min(1 - ink->second, 0.2)};
        }
        return result;
    };
    upperInsets = insets(H, metrics.baseline + (metrics.capHeight - metrics.baseline) * 0.3);
    lowerInsets = insets(n, metrics.baseline + (metrics.xHeight - metrics.baseline) * 0.3);

    std::vector<double> slants;
    const std::array<std::pair<const char*, double>, 3> leaning = {
        std::pair{"H", metrics.capHeight}, std::pair{"n", metrics.xHeight}, std::pair{"p", metrics.xHeight}};
    for (const auto& [letter, top] : leaning) {
        const VuveZirGlyph* glyph = drawn(sources, letter);
        if (!glyph) continue;
        // Measures the left ink edge at 25 % and 65 % of the letter's height. The shift is a box
        // proportion, so it is multiplied by the design width before being divided by the rise: an
        // edge moving from 0.10 to 0.14 in a letter 0.6 wide over a rise of 0.24 gives a slant of
        // 0.1.
        const double y1 = metrics.baseline + (top - metrics.baseline) * 0.25;
        const double y2 = metrics.baseline + (top - metrics.baseline) * 0.65;
        const auto low = extent(*glyph, y1), high = extent(*glyph, y2);
        if (low && high)
            slants.push_back((high->first - low->first) * glyph->resolvedDesignWidth() / (y2 - y1));
    }
    slant = std::clamp(median(slants).value_or(0), -0.65, 0.65);

    terminalCap = GraphicsLineCap::round;
    for (const char* letter : {"H", "h", "n", "p"}) {
        const VuveZirGlyph* glyph = drawn(sources, letter);
        if (!glyph) continue;
        int nodes = 0, corners = 0;
        for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(*glyph)) {
            for (const VuveZirVectorNode& node : contour.nodes) {
                ++nodes;
                // A node without handles on either side counts as a corner.
                if (!node.incoming && !node.outgoing) ++corners;
            }
        }
        // Square ends need at most 40 nodes and at least 70 % corners: 9 corners of 12 qualify, 8
        // do not. A long chain of handle-free points therefore stays round.
        if (nodes >= 1 && nodes <= 40 && corners >= 0.7 * nodes) terminalCap = GraphicsLineCap::square;
        // Only the first letter of the list that is drawn decides, even if its result is round.
        break;
    }

    const double capSpan = metrics.capHeight - metrics.baseline;
    std::vector<double> depths;
    for (const char* letter : {"p", "q", "g", "j", "y"}) {
        const VuveZirGlyph* glyph = drawn(sources, letter);
        if (!glyph) continue;
        double lowest = std::numeric_limits<double>::infinity();
        for (const VuveZirPoint& point : allPoints(*glyph)) lowest = std::min(lowest, point.y);
        // Letters that stay on or above the baseline are skipped, as is a glyph without points,
        // whose lowest value stays infinite. With the baseline at 0.25, cap height at 0.95 and a
        // lowest point at 0.11, the depth is 0.14 / 0.70 = 0.2.
        if (lowest < metrics.baseline) depths.push_back((metrics.baseline - lowest) / capSpan);
    }
    const std::optional<double> depth = median(depths);
    // Without a measured descender, the room below the baseline less 0.012 is used, up to 0.25 of
    // the cap span.
    descenderDepth = depth ? *depth : std::clamp((metrics.baseline - 0.012) / capSpan, 0.015, 0.25);
    descenderDepth = std::clamp(descenderDepth, 0.015, 0.38);

    if (useWidthPrior && !fixedAdvance) widthPrior = VuveZirWidthPrior::predict(sources);
}

// Tries the most specific evidence first: the fixed advance, a plain I, proportions from H and O,
// proportions from n, and last the template's own base. The first one that applies returns.
double VuveZirStarterStyle::anatomicalWidth(double base, const std::string& character) const {
    const bool capital = vuveZirStarterIsCapital(character);
    if (fixedAdvance) {
        const double bearings =
            capital ? upperLeftBearing + upperRightBearing : lowerLeftBearing + lowerRightBearing;
        return std::max(*fixedAdvance - bearings, 0.02);
    }
    if (character == "I" && plainStem) return weight;
    // Both H and O are required. With H = 0.7 and O = 0.75, an A becomes max(0.77, 0.69) = 0.77.
    // C, H, I, K, O, Q and Z have no case here and fall through to the scaling at the end, as do
    // longer strings, which become a null character.
    if (capStemWidth && capRoundWidth) {
        const double H = *capStemWidth, O = *capRoundWidth;
        const char c = character.size() == 1 ? character[0] : '\0';
        switch (c) {
            case 'A':
            case 'V':
            case 'Y':
                return std::max(H * 1.1, O * 0.92);
            case 'W':
                return std::max(H * 1.55, O * 1.28);
            case 'X':
                return std::max(H * 1.05, O * 0.9);
            case 'M':
                return H * 1.3;
            case 'B':
            case 'P':
            case 'R':
                return H * 0.95;
            case 'D':
            case 'G':
                return O * 0.98;
            case 'E':
            case 'F':
                return H * 0.88;
            case 'L':
                return H * 0.8;
            case 'T':
                return H * 1.04;
            case 'U':
            case 'N':
                return H;
            case 'S':
                return O * 0.82;
            case 'J':
                return H * 0.72;
            default:
                break;
        }
    }
    if (lowerStemWidth) {
        const double n = *lowerStemWidth;
        if (character == "h" || character == "k") return n;
        if (character == "f" || character == "r" || character == "t") return n * 0.72;
        if ((character == "i" || character == "l") && plainStem) return weight;
    }
    // The template widths are scaled against the default case widths, so an unmeasured style
    // leaves base unchanged. With uppercaseWidth = 0.78, a base of 0.6 becomes 0.72. The clamp
    // covers this path only.
    const double scale = capital ? uppercaseWidth / 0.65 : lowercaseWidth / 0.57;
    return std::clamp(base * scale, 0.22, 2.5);
}

double VuveZirStarterStyle::bearing(const std::string& character, bool left) const {
    if (!vuveZirStarterIsCapital(character)) return left ? lowerLeftBearing : lowerRightBearing;
    const double b = left ? upperLeftBearing : upperRightBearing;
    // With a fixed advance the medians must be returned as they are, because anatomicalWidth
    // subtracted exactly these; any other bearing would change the advance.
    if (fixedAdvance || !roundBearings) return b;
    const double r = left ? roundBearings->first : roundBearings->second;
    static const std::string narrow = "AVWXYT", round = "CGOSQ";
    // Letters with open or slanting sides sit closer, at 15 % of the O's bearing but never more
    // than the median: 0.06 gives 0.009.
    if (character.size() == 1 && narrow.find(character[0]) != std::string::npos) return std::min(r * 0.15, b);
    if (character.size() == 1 && round.find(character[0]) != std::string::npos) return r;
    return b;
}

}  // namespace glyphmere
