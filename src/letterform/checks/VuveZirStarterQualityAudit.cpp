/*
 * Runs a holdout test of proposed letter shapes against the letters of real typefaces. For each
 * face of the chosen set, run turns the letters into editable glyphs, puts only the reference
 * letters into a disposable project, asks VuveZirStarterAssist::propose for the others and scores
 * its suggestions against the withheld outlines. Cap height and baseline are normalised when a
 * face is loaded, so overlap grids, stroke weights and report tiles share one frame in thousandths
 * of an em. Figures go to the stream as STARTER lines and, on request, to one HTML report. The
 * returned bool speaks of coverage, not of how well the shapes scored.
 */
#include "letterform/checks/VuveZirStarterQualityAudit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "letterform/design/VuveZirRemixError.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirStarterQualityAudit {
namespace {

using VuveZirRemixEngine::RemixFace;

// Fixes both which letters are read from a face and the order in which targets are scored, printed
// and tiled.
constexpr const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// References are taken as a prefix of this string, so its order matters: 5 gives H O n o p, 8 adds
// a g S, and 12 uses the whole string. A count above 12 would read past its end.
constexpr const char* referenceOrder = "HOnopagSNRit";

const std::vector<std::string> developmentSet = {
    "Helvetica",        "Times-Roman",     "Courier",
    "Menlo-Regular",    "Avenir-Book",     "ChalkboardSE-Regular",
    "Noteworthy-Light", "MarkerFelt-Wide", "SnellRoundhand"};
const std::vector<std::string> validationSet = {"Georgia",     "Verdana",
                                                "TrebuchetMS", "Baskerville",
                                                "Cochin",      "AmericanTypewriter",
                                                "ComicSansMS", "BradleyHandITCTT-Bold",
                                                "Zapfino"};
const std::vector<std::string> challengeSet = {
    "Palatino-Roman", "GillSans",      "Optima-Regular", "Rockwell-Regular", "BodoniSvtyTwoITCTT-Book",
    "Didot",          "Futura-Medium", "Copperplate",    "BrushScriptMT",    "Chalkduster"};

// Takes a fraction, not a percentage: 0.853 becomes "85.3%".
std::string percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", value * 100);
    return text;
}

// Serves element text and quoted attribute values alike, which is why both quote characters are
// replaced; drawing puts its path data between single quotes. Working byte by byte keeps UTF-8
// intact, since the five replaced characters are ASCII and never occur inside a multi-byte
// sequence.
std::string escaped(const std::string& text) {
    std::string result;
    for (const char c : text) {
        switch (c) {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '\'':
                result += "&#39;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                result += c;
        }
    }
    return result;
}

// An empty list gives 0 instead of a division by zero. That case is real: widthErrors stays empty
// when a face gets no suggestion, and allOverlaps when no face could be scored.
double mean(const std::vector<double>& values) {
    if (values.empty()) return 0;
    double sum = 0;
    for (const double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

// The upper median; 0 for none.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    // For four values the index is 2, so 1, 2, 3, 4 gives 3 and no average of the middle pair is
    // taken. nth_element reorders its range, hence the parameter taken by value.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The value after the first occurrence of the switch; none when absent or last.
std::optional<std::string> argument(const std::vector<std::string>& arguments, const std::string& name) {
    const auto found = std::find(arguments.begin(), arguments.end(), name);
    if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
    return *(found + 1);
}

bool present(const std::vector<std::string>& arguments, const std::string& name) {
    return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

// Accepts an optional sign and one to nine digits, nothing else: "+8" gives 8, while "8.0", " 8"
// and a lone "-" give none. The caller decides what none means.
std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the std::stoi below cannot
    // throw for range.
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    }
    return std::stoi(text);
}

// Rebuilds the path with the map applied to end points and control points alike. For a scale plus
// a shift, which is what both callers pass, this moves the curves exactly; a map that bends space
// would only be approximated.
GraphicsPath mapped(const GraphicsPath& source,
                    const std::function<GraphicsPath::Point(GraphicsPath::Point)>& map) {
    GraphicsPath placed;
    for (const GraphicsPath::Element& element : source.elements()) {
        const auto& p = element.points;
        switch (element.kind) {
            case GraphicsPath::ElementKind::moveTo:
                placed.moveTo(map(p[0]));
                break;
            case GraphicsPath::ElementKind::lineTo:
                placed.lineTo(map(p[0]));
                break;
            case GraphicsPath::ElementKind::quadCurveTo:
                placed.quadCurveTo(map(p[0]), map(p[1]));
                break;
            case GraphicsPath::ElementKind::curveTo:
                placed.curveTo(map(p[0]), map(p[1]), map(p[2]));
                break;
            case GraphicsPath::ElementKind::closeSubpath:
                placed.closeSubpath();
                break;
        }
    }
    return placed;
}

// The face's letter as an editable glyph whose ink box fills its design width.
std::optional<VuveZirGlyph> outline(const std::string& letter, const RemixFace& face, double scale,
                                    double baseline) {
    // The step through unsigned char keeps a byte above 127 from being sign-extended into a wrong
    // code unit. Only the first byte of the letter is read, so this suits the ASCII alphabet and
    // not longer UTF-8 strings.
    const unsigned glyph = face.glyph(static_cast<char16_t>(static_cast<unsigned char>(letter[0])));
    if (glyph == 0) return std::nullopt;
    const std::optional<GraphicsPath> path = face.path(glyph);
    if (!path) return std::nullopt;
    const GraphicsRect box = path->boundingBox();
    // The width is a divisor just below, so an empty or hairline box has to be turned away first.
    if (box.isNull() || box.width <= 1) return std::nullopt;
    const double advance = face.advance(glyph);
    // x is stretched so that the ink box spans 0 to 1000 whatever the letter's width, while y
    // keeps the face's proportions. With a cap height of 700 and a box from 100 to 600, x = 350
    // becomes 500 and y = 700 becomes 600 + 220 = 820, the cap line set in faceLetters. The real
    // width is not lost: it goes into contourDesignWidth.
    const GraphicsPath placed = mapped(*path, [&](GraphicsPath::Point p) {
        return GraphicsPath::Point{(p.x - box.minX()) * 1000 / box.width,
                                   p.y * scale * 1000 + baseline * 1000};
    });
    std::vector<VuveZirVectorPath> contours = VuveZirVectorPath::from(placed);
    if (contours.empty()) return std::nullopt;
    // Only the anchor points are clamped to the unit square, not their handles. With the baseline
    // at 0.22, an anchor deeper than 0.22 em below it is lifted to the bottom edge. References and
    // withheld letters both come through here, so they are altered alike.
    for (VuveZirVectorPath& contour : contours) {
        for (VuveZirVectorNode& node : contour.nodes) {
            node.point.x = std::clamp(node.point.x, 0.0, 1.0);
            node.point.y = std::clamp(node.point.y, 0.0, 1.0);
        }
        // One open or invalid contour discards the whole letter, because a letter missing a part
        // would be a misleading truth to score against.
        if (!contour.closed || !contour.isValid()) return std::nullopt;
    }
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(contours);
    VuveZirGlyph result;
    result.character = letter;
    result.strokes = {stroke};
    // The bearings are the gaps between ink and advance box in em, held to 0 to 0.4. A letter that
    // overhangs its advance box gets 0, so overlap compares against this clamped position and not
    // the face's original spacing.
    result.leftSideBearing = std::clamp(scale * box.minX(), 0.0, 0.4);
    result.rightSideBearing = std::clamp(scale * (advance - box.maxX()), 0.0, 0.4);
    // Undoes the horizontal stretch when the glyph is drawn or measured: 500 units at a cap height
    // of 700 give 500 * 0.6 / 700, about 0.429 em.
    result.contourDesignWidth = scale * box.width;
    if (!result.isValid()) return std::nullopt;
    return result;
}

// Turns the stretched contours back into true proportions, in thousandths of an em with the left
// bearing included. With a width of 0.43 and a bearing of 0.05, x = 500 lands at 500 * 0.43 + 50 =
// 265. Open contours enclose no ink and are left out. Both overlap and strokeWeight measure this
// path.
GraphicsPath ink(const VuveZirGlyph& glyph) {
    GraphicsPath path;
    const double width = glyph.resolvedDesignWidth(), left = glyph.leftSideBearing * 1000;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        if (!contour.closed) continue;
        path.addPath(mapped(contour.cgPath(), [&](GraphicsPath::Point p) {
            return GraphicsPath::Point{p.x * width + left, p.y};
        }));
    }
    return path;
}

// The inside cells (row-major, bottom row first) of the path sampled at the cell centres of
// a grid over the frame, by the nonzero rule, one scanline per row.
std::vector<char> insideCells(const GraphicsPath& path, const GraphicsRect& frame, double cell, int columns,
                              int rows) {
    std::vector<char> inside(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    const std::vector<std::vector<GraphicsPath::Point>> polygons = path.polygons(0.5);
    std::vector<std::pair<double, int>> crossings;
    for (int row = 0; row < rows; ++row) {
        // Sampling at the row's centre matches the column rounding below, which also decides by
        // cell centres.
        const double y = frame.minY() + (row + 0.5) * cell;
        crossings.clear();
        for (const auto& polygon : polygons) {
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                // The modulo joins the last point to the first, so a polygon is closed even when
                // its first point is not repeated.
                const GraphicsPath::Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                // The test is half-open: a vertex lying exactly on the scanline counts as below
                // it, so two edges meeting there do not produce a doubled crossing. Horizontal
                // edges are skipped as well, which keeps the divisor b.y - a.y in the next line
                // from being zero.
                if ((a.y <= y) == (b.y <= y)) continue;
                crossings.emplace_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1);
            }
        }
        // The winding sum below is meaningful only when crossings are visited from left to right.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            // Upward edges add 1 and downward edges take 1 away. Across the middle of an O whose
            // counter runs opposite to its outline, the sums are 1, 0, 1, so the two sides are
            // filled and the counter stays empty.
            winding += crossings[k].second;
            if (winding == 0) continue;
            // Gives the first column whose centre is at or right of the crossing. With 4-unit
            // cells, a crossing 10 units into the frame gives ceil(2.5 - 0.5) = 2, and column 2
            // has its centre at 10. The span's end uses the same formula exclusively, so
            // neighbouring spans neither overlap nor leave a gap, and the clamps keep the index
            // within its row.
            const int first =
                std::max(0, static_cast<int>(std::ceil((crossings[k].first - frame.minX()) / cell - 0.5)));
            const int end = std::min(
                columns, static_cast<int>(std::ceil((crossings[k + 1].first - frame.minX()) / cell - 0.5)));
            for (int column = first; column < end; ++column)
                inside[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column)] = 1;
        }
    }
    return inside;
}

// Yields an SVG path element placed by its left bearing, as ink does, so the two drawings of a
// tile line up the way overlap compares them. The partial opacity lets the lower drawing show
// through the upper one.
std::string drawing(const VuveZirGlyph& glyph, const std::string& color) {
    std::string offset = NumberFormat::shortest(glyph.leftSideBearing * 1000);
    // Whole numbers get a decimal part, so 50 is written as 50.0; text that already has a point or
    // an exponent is left alone.
    if (offset.find_first_of(".e") == std::string::npos) offset += ".0";
    std::string data;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        if (!contour.closed) continue;
        if (!data.empty()) data += " ";
        data += contour.svg(glyph.resolvedDesignWidth());
    }
    return "<path fill='" + color + "' fill-opacity='.55' transform='translate(" + offset + ",0)' d='" +
           escaped(data) + "'/>";
}

// Counts the nodes of open contours too, unlike ink and drawing, which pass over them.
std::size_t nodeCount(const VuveZirGlyph& glyph) {
    std::size_t count = 0;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) count += contour.nodes.size();
    return count;
}

}  // namespace

// The audit's faces that this platform lacks, each mapped to a free face of the same kind
// (Debian's font packages): informal and handwritten faces to Comic Neue, Breip and Femke
// Klaver, scripts to Dancing Script and Kristi, the classic faces to the ADF, Libertine,
// Cabin, League Spartan, Roboto Slab, Old Standard and GFS Didot families.
std::optional<std::string> auditStandIn(const std::string& postScriptName) {
    // Built once, at the first call. Names without an entry, such as Georgia, Zapfino or
    // Helvetica, yield none here.
    static const std::map<std::string, std::string> standIns = {
        {"AmericanTypewriter", "RobotoSlab-Light"},
        {"Baskerville", "BaskervaldADFStd"},
        {"BodoniSvtyTwoITCTT-Book", "OldStandardTT-Regular"},
        {"BradleyHandITCTT-Bold", "DancingScript-Bold"},
        {"BrushScriptMT", "Kristi"},
        {"ChalkboardSE-Regular", "ComicNeue-Light"},
        {"Chalkduster", "ComicNeue-Bold"},
        {"Cochin", "RomandeADFStd-Regular"},
        {"ComicSansMS", "ComicNeue-Regular"},
        {"Copperplate", "LinLibertineDisplayO"},
        {"Didot", "GFSDidot-Regular"},
        {"Futura-Medium", "LeagueSpartan-Medium"},
        {"GillSans", "GilliusADF-Regular"},
        {"MarkerFelt-Wide", "femkeklaver"},
        {"Noteworthy-Light", "breipfont"},
        {"Optima-Regular", "LinBiolinumO"},
        {"Rockwell-Regular", "RobotoSlab-Regular"},
        {"SnellRoundhand", "DancingScript"},
        {"TrebuchetMS", "Cabin-Regular"},
        {"Verdana", "VeranaSans-Regular"},
    };
    const auto found = standIns.find(postScriptName);
    if (found == standIns.end()) return std::nullopt;
    return found->second;
}

// The face of that name, the platform's stand-in or the audit's; none when neither is installed.
std::unique_ptr<RemixFace> auditFace(const std::string& postScriptName) {
    for (const std::optional<std::string>& name :
         {std::optional(postScriptName), auditStandIn(postScriptName)}) {
        if (!name) continue;
        try {
            std::unique_ptr<RemixFace> face = RemixFace::open(*name);
            // The face counts only if it reports the very name that was asked for; otherwise the
            // next candidate is tried. A RemixError likewise moves on to the next candidate, while
            // other exceptions reach the caller.
            if (face->postScriptName() == *name) return face;
        } catch (const VuveZirRemixEngine::RemixError&) {
        }
    }
    return nullptr;
}

// None means that no face could be opened. A face without a usable cap height gives a result with
// no letters instead, and run then passes over it because its references are absent. Letters that
// outline rejects are simply not in truth.
std::optional<FaceLetters> faceLetters(const std::string& postScriptName) {
    const std::unique_ptr<RemixFace> face = auditFace(postScriptName);
    if (!face) return std::nullopt;
    FaceLetters letters;
    const double capHeight = face->capHeight();
    // Written as a negation so that NaN is refused along with zero and negative heights; the value
    // is a divisor below.
    if (!(capHeight > 0)) return letters;
    letters.metrics.baseline = 0.22;
    letters.metrics.capHeight = 0.82;
    // Brings the x-height into the same frame: 500 against a cap height of 700 gives 500 * 0.6 /
    // 700 + 0.22, about 0.649. The clamp keeps the line above the baseline at 0.22 and below the
    // cap line at 0.82.
    letters.metrics.xHeight = std::clamp(face->xHeight() * 0.6 / capHeight + 0.22, 0.3, 0.77);
    const double scale = 0.6 / capHeight;
    for (const char* c = alphabet; *c; ++c) {
        const std::string letter(1, *c);
        if (std::optional<VuveZirGlyph> glyph = outline(letter, *face, scale, 0.22))
            letters.truth[letter] = *glyph;
    }
    return letters;
}

// Estimates stroke thickness in em by rasterising the glyph and taking the median, over its inked
// cells, of the shortest straight run through the cell. The median keeps joins and terminals,
// where runs are longer or shorter than in a stem, from dominating the figure. A glyph without ink
// gives 0.
double strokeWeight(const VuveZirGlyph& glyph) {
    const GraphicsPath path = ink(glyph);
    const GraphicsRect frame = path.boundingBox();
    if (frame.isNull() || !(frame.width > 0) || !(frame.height > 0)) return 0;
    // Side of a cell in thousandths of an em, and so the resolution of the result along rows and
    // columns: 0.004 em.
    constexpr double cell = 4;
    const int columns = static_cast<int>(std::ceil(frame.width / cell));
    const int rows = static_cast<int>(std::ceil(frame.height / cell));
    const std::vector<char> inside = insideCells(path, frame, cell, columns, rows);
    const auto at = [&](int column, int row) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    };
    // Cells outside the grid count as empty, so runs end at the border without a separate bounds
    // check.
    const auto within = [&](int column, int row) {
        return column >= 0 && column < columns && row >= 0 && row < rows && inside[at(column, row)];
    };
    // Each inside cell takes the shortest of its runs along the four directions.
    std::vector<double> thickness(inside.size(), std::numeric_limits<double>::infinity());
    // A diagonal step crosses a cell from corner to corner, hence the factor of the square root of
    // 2. Opposite directions are not listed because a run already covers both ways along its line.
    const struct {
        int dx, dy;
        double step;
    } directions[] = {{1, 0, 1.0}, {0, 1, 1.0}, {1, 1, std::sqrt(2.0)}, {1, -1, std::sqrt(2.0)}};
    for (const auto& d : directions) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Goes on only at the first cell of a run, the one whose predecessor is empty, so
                // each run is measured once per direction and not again from its inner cells.
                if (!within(column, row) || within(column - d.dx, row - d.dy)) continue;
                int length = 0;
                while (within(column + length * d.dx, row + length * d.dy)) ++length;
                // In a tall stem 20 cells wide, the horizontal run is 20 * 4 = 80 and a full
                // diagonal about 113, while the vertical run is as long as the stem. The minimum
                // keeps 80, reported as 0.08 em.
                const double run = length * d.step * cell;
                for (int k = 0; k < length; ++k) {
                    double& t = thickness[at(column + k * d.dx, row + k * d.dy)];
                    t = std::min(t, run);
                }
            }
        }
    }
    std::vector<double> measures;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i]) measures.push_back(thickness[i]);
    }
    return median(std::move(measures)) / 1000;
}

// Leaves the html element open; run appends the face sections and the closing tag.
std::string reportHeader(const std::vector<std::string>& references) {
    std::string joined;
    for (std::size_t i = 0; i < references.size(); ++i) joined += (i ? " " : "") + references[i];
    return "<html><meta charset='utf-8'><title>Glyphmere shape audit</title><style>body{font:16px "
           "system-ui;margin:32px;background:#faf8f2;color:#222}.grid{display:grid;grid-template-columns:"
           "repeat(6,"
           "1fr);gap:12px}.tile{background:white;border:1px solid "
           "#ddd;padding:8px}svg{width:100%;height:140px}"
           ".score{font-size:12px;color:#555}h2{margin-top:40px}</style><h1>Missing-letter shape "
           "audit</h1><p>"
           "References: " +
           escaped(joined) +
           ". Black = source truth; blue = suggestion. Both use identical coordinates including side "
           "bearings. "
           "These development faces are not an untouched evaluation set.</p>";
}

// Intersection over union of the two inks, sampled at cell centres of a fixed frame 1400 wide and
// 1000 high. The glyphs are not aligned first, so a right shape with a wrong side bearing loses
// score. If 300 cells lie in both and 400 in at least one, the result is 0.75. Ink outside the
// frame is not seen, and two glyphs without ink in it give 0, not a perfect match.
double overlap(const VuveZirGlyph& suggestion, const VuveZirGlyph& truth, int gridScale) {
    const GraphicsPathContainment a(ink(suggestion)), b(ink(truth));
    // At scale 1 a cell is about 15.2 by 13.9 units; scales 2 and 4 divide both sides by that
    // factor, with 4 or 16 times as many samples.
    const int columns = 92 * gridScale, rows = 72 * gridScale;
    long intersection = 0, united = 0;
    for (int row = 0; row < rows; ++row) {
        const double y = (row + 0.5) / rows * 1000;
        for (int column = 0; column < columns; ++column) {
            const GraphicsPath::Point p{(column + 0.5) / columns * 1400, y};
            const bool inA = a.contains(p), inB = b.contains(p);
            if (inA && inB) ++intersection;
            if (inA || inB) ++united;
        }
    }
    return united == 0 ? 0 : static_cast<double>(intersection) / static_cast<double>(united);
}

bool run(const std::vector<std::string>& arguments, std::ostream& out) {
    // An absent or unreadable count becomes 5; a readable number other than 5, 8 or 12 is refused.
    const int referenceCount =
        wholeNumber(argument(arguments, "--starter-reference-count").value_or("5")).value_or(5);
    if (referenceCount != 5 && referenceCount != 8 && referenceCount != 12) {
        out << "Use 5, 8 or 12 reference letters.\n";
        return false;
    }
    // An absent scale means 1, whereas an unreadable one becomes 0 and is refused by the check
    // below.
    const int g = wholeNumber(argument(arguments, "--starter-grid-scale").value_or("1")).value_or(0);
    if (g != 1 && g != 2 && g != 4) {
        out << "Use a starter grid scale of 1, 2 or 4.\n";
        return false;
    }
    std::vector<std::string> references;
    for (int i = 0; i < referenceCount; ++i) references.emplace_back(1, referenceOrder[i]);
    // Normally only the references in use are withheld from scoring, so 5 references leave 47
    // targets and 12 leave 40. With common targets the full twelve are excluded whatever the
    // count, so that runs with different counts are scored on the same 40 letters and can be
    // compared.
    const std::string excluded = present(arguments, "--starter-common-targets")
                                     ? std::string(referenceOrder)
                                     : std::string(referenceOrder, static_cast<std::size_t>(referenceCount));
    std::vector<std::string> targets;
    for (const char* c = alphabet; *c; ++c) {
        if (excluded.find(*c) == std::string::npos) targets.emplace_back(1, *c);
    }
    const std::optional<std::string> reportPath = argument(arguments, "--starter-report");
    // The report text grows even when no path was given, but tiles are added and the file is
    // written only with one.
    std::string report = reportHeader(references);

    const bool validation = present(arguments, "--starter-validation-set");
    const bool challenge = present(arguments, "--starter-challenge-set");
    if (validation && challenge) {
        out << "Choose one starter audit font set.\n";
        return false;
    }
    const std::vector<std::string>& faces = validation  ? validationSet
                                            : challenge ? challengeSet
                                                        : developmentSet;
    // Both aids are on unless switched off, so that their effect can be measured by comparing
    // runs.
    const bool reuseCapStems = !present(arguments, "--starter-disable-stem-reuse");
    const bool useWidthPrior = !present(arguments, "--starter-disable-width-prior");
    const bool details = present(arguments, "--starter-quality-details");

    out << "STARTER PROTOCOL: " << referenceCount << " references, " << 92 * g << " × " << 72 * g
        << " fixed grid; silhouette overlap is not confidence\n";
    // Turns false when a face is unavailable or a target gets no suggestion; the loop still goes
    // on, so the remaining faces are reported.
    bool complete = true;
    std::size_t evaluatedFaces = 0;
    std::vector<double> allOverlaps, faceMeans;
    for (const std::string& asked : faces) {
        const std::optional<FaceLetters> letters = faceLetters(asked);
        // The lines name the face read here: a platform font's stand-in.
        const std::string name = PlatformFonts::standIn(asked).value_or(asked);
        if (!letters) {
            out << "STARTER UNAVAILABLE: " << name << "; audit incomplete\n";
            complete = false;
            continue;
        }
        VuveZirProject project = VuveZirProject::make(makeUuid(), "Disposable holdout " + name);
        project.metrics = letters->metrics;
        const VuveZirGlyphSet& truth = letters->truth;
        bool referencesDrawn = true;
        for (const std::string& letter : references)
            referencesDrawn = referencesDrawn && truth.contains(letter);
        // A face that lacks a reference is left out of evaluatedFaces, and so is one whose project
        // is invalid; either makes the final comparison with faces.size() fail.
        if (!referencesDrawn) continue;
        // Only the references enter the project. The other letters stay in truth, so the proposal
        // cannot draw on the shapes it is scored against.
        for (const std::string& letter : references) project.glyphs[letter] = truth.at(letter);
        if (!project.isValid()) continue;
        const VuveZirStarterProposal proposal =
            VuveZirStarterAssist::propose(project, reuseCapStems, useWidthPrior);

        report += "<h2>" + escaped(name) + "</h2><div class='grid'>";
        // overlaps holds an entry for each target the face has, with 0 for one not suggested,
        // while widthErrors and nodes cover suggested letters only. Their means therefore rest on
        // different counts.
        std::vector<double> overlaps, widthErrors;
        std::vector<std::size_t> nodes;
        std::map<std::string, std::vector<double>> byMethod;
        std::string missing;
        std::size_t suggested = 0, truthTargets = 0;
        for (const std::string& letter : targets) {
            const auto reference = truth.find(letter);
            // A letter the face itself lacks cannot be judged, so it counts neither for nor
            // against the proposal.
            if (reference == truth.end()) continue;
            ++truthTargets;
            const auto suggestion = proposal.glyphs.find(letter);
            if (suggestion == proposal.glyphs.end()) {
                missing += letter;
                // Scored as 0 instead of skipped; otherwise leaving out difficult letters would
                // raise the mean.
                overlaps.push_back(0);
                continue;
            }
            ++suggested;
            const std::size_t count = nodeCount(suggestion->second);
            const auto detail = proposal.details.find(letter);
            const std::string method = detail == proposal.details.end() ? "Unknown" : detail->second.method;
            const double score = overlap(suggestion->second, reference->second, g);
            if (reportPath) {
                // The source letter is drawn first and the suggestion over it, in the colours that
                // reportHeader explains.
                report += "<div class='tile'><b>" + escaped(letter) + "</b><svg viewBox='0 0 1400 1000'>" +
                          drawing(reference->second, "#111") + drawing(suggestion->second, "#1681db") +
                          "</svg><div class='score'>" + percent(score) + ", " + std::to_string(count) +
                          " anchors<br>" + escaped(method) + "</div></div>";
            }
            if (details)
                out << "STARTER GLYPH " << name << " " << letter << ": " << percent(score) << " [" << method
                    << "]\n";
            overlaps.push_back(score);
            byMethod[method].push_back(score);
            widthErrors.push_back(
                std::abs(suggestion->second.resolvedDesignWidth() - reference->second.resolvedDesignWidth()));
            nodes.push_back(count);
        }
        report += "</div>";
        if (overlaps.empty()) continue;
        ++evaluatedFaces;
        // Two levels are kept: the overall mean weighs each target equally, whereas the worst face
        // is picked from the means per face.
        allOverlaps.insert(allOverlaps.end(), overlaps.begin(), overlaps.end());
        faceMeans.push_back(mean(overlaps));
        double nodeMean = 0;
        std::size_t nodeMax = 0;
        for (const std::size_t count : nodes) {
            nodeMean += static_cast<double>(count);
            nodeMax = std::max(nodeMax, count);
        }
        // Without suggestions nodes is empty, and the mean stays at 0 instead of becoming NaN.
        if (!nodes.empty()) nodeMean /= static_cast<double>(nodes.size());
        std::string summary;
        for (const auto& [method, scores] : byMethod) {
            if (!summary.empty()) summary += "; ";
            summary += method + ": " + std::to_string(scores.size()) + " @ " + percent(mean(scores));
        }
        // Stroke weight of the suggestions against the face's own letters, measured alike.
        std::vector<double> suggestedWeights, sourceWeights;
        for (const std::string& letter : targets) {
            const auto reference = truth.find(letter);
            const auto suggestion = proposal.glyphs.find(letter);
            // Weights are collected in pairs, so both medians cover the same letters and a missing
            // suggestion does not skew the comparison.
            if (reference == truth.end() || suggestion == proposal.glyphs.end()) continue;
            suggestedWeights.push_back(strokeWeight(suggestion->second));
            sourceWeights.push_back(strokeWeight(reference->second));
        }
        if (!suggestedWeights.empty()) {
            const double suggestedWeight = median(suggestedWeights), sourceWeight = median(sourceWeights);
            // The percentage is suggested weight over source weight: 0.072 against 0.080 gives
            // 90.0%, that is, suggestions lighter than the face.
            out << "STARTER WEIGHT " << name << ": suggestions " << NumberFormat::fixed(suggestedWeight, 3)
                << " em, sources " << NumberFormat::fixed(sourceWeight, 3) << " em ("
                << percent(sourceWeight > 0 ? suggestedWeight / sourceWeight : 0) << ")\n";
        }
        out << "STARTER ANCHORS " << name << ": mean " << NumberFormat::fixed(nodeMean, 1) << ", max "
            << nodeMax << "\n";
        out << "STARTER HOLDOUT " << name << ": " << suggested << "/" << truthTargets
            << " glyphs, silhouette overlap " << percent(mean(overlaps)) << ", mean design-width error "
            << NumberFormat::fixed(mean(widthErrors), 3) << " em [" << summary << "]"
            << (missing.empty() ? "" : "; missing " + missing) << "\n";
        if (!missing.empty()) complete = false;
    }
    const std::size_t strong = static_cast<std::size_t>(
        std::count_if(allOverlaps.begin(), allOverlaps.end(), [](double value) { return value >= 0.85; }));
    // min_element on an empty list returns its end, which must not be dereferenced, hence the
    // guard for a run without scored faces.
    const double worst = faceMeans.empty() ? 0 : *std::min_element(faceMeans.begin(), faceMeans.end());
    const std::string summary =
        "STARTER SUMMARY: " + std::to_string(evaluatedFaces) + "/" + std::to_string(faces.size()) +
        " faces, " + std::to_string(allOverlaps.size()) + " targets, mean " + percent(mean(allOverlaps)) +
        ", worst face " + percent(worst) + ", " + std::to_string(strong) + "/" +
        std::to_string(allOverlaps.size()) + " targets at least 85% overlap";
    out << summary << "\n";
    report += "<p>" + escaped(summary) + "</p><p>Grid: " + std::to_string(92 * g) + " × " +
              std::to_string(72 * g) + ". Shape overlap is not calibrated confidence.</p>";
    // Written after the summary line is out, so a failed write makes the run return false but
    // costs none of the printed figures.
    if (reportPath) {
        report += "</html>";
        try {
            AtomicFile::write(std::filesystem::path(*reportPath), report);
        } catch (const Error& error) {
            out << "Cannot write shape report: " << error.what() << "\n";
            return false;
        }
    }
    // True only when each face of the set was scored and no target lacked a suggestion. Low
    // overlaps do not make it false.
    return evaluatedFaces == faces.size() && complete;
}

}  // namespace glyphmere::VuveZirStarterQualityAudit
