/*
 * Runs a self-test of the starter-letter generator: it builds small projects from hand-written
 * letter shapes, asks for proposals and tests widths, outlines, provenance and export. The run
 * function calls the scenario functions in turn, and the first condition that fails throws and
 * ends the run. The helpers at the top measure ink or look up proposals, the middle ones build or
 * distort fixtures, and the scenarios combine both. One scenario fills the control project and
 * proposal that later steps reuse, so it must come before them. The last step draws a specimen
 * sheet, which is written when an environment variable names a file.
 */
#include "letterform/checks/VuveZirStarterAssistChecks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/starter/VuveZirWidthPrior.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirStarterAssistChecks {
namespace {

using Letters = std::vector<std::string>;
using VuveZirStarterAssist::propose;

// The order here fixes the order of reported missing letters and of the specimen cells, and its
// length of 52 is the base for the expected counts: 51 proposals after one drawn letter, 47 after
// five.
constexpr const char* latinLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The message is built by the caller before the condition is tested, so an argument that
// dereferences a glyph needs an earlier check that the glyph exists.
void check(bool condition, const std::string& message) {
    if (!condition) throw VuveZirStore::SelfTestError(message);
}

Letters latin() {
    Letters letters;
    for (const char* c = latinLetters; *c; ++c) letters.emplace_back(1, *c);
    return letters;
}

// Joins the glyph's contours into one path in a box of 1000 units. With closedOnly set, open
// contours are left out, so that an unfinished line does not count as enclosed ink.
GraphicsPath pathOf(const VuveZirGlyph& glyph, bool closedOnly) {
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        if (!closedOnly || contour.closed) path.addPath(contour.cgPath());
    }
    return path;
}

// Ink runs (em) of the horizontal line at y (box proportions), sampled at 501 points; a
// stretch still inside at the last sample yields none.
std::vector<double> horizontalRuns(const VuveZirGlyph& glyph, double y) {
    // The containment object is built once and then queried 501 times for the row.
    const GraphicsPathContainment ink(pathOf(glyph, true));
    std::vector<double> runs;
    int start = -1;
    for (int i = 0; i <= 500; ++i) {
        // Samples are 2 units apart over the 1000-unit box, and y is scaled from a fraction to the
        // same units.
        const bool inside = ink.contains({2.0 * i, y * 1000});
        if (inside && start < 0) start = i;
        if (!inside && start >= 0) {
            // The run is measured from its first inside sample to the first outside one, then
            // scaled by the box width. A run starting at sample 75 and ending at 123 in a 0.65 box
            // gives 48 / 500 * 0.65 = 0.0624 em, so the result is exact only to about one sample
            // step.
            runs.push_back((i - start) / 500.0 * glyph.resolvedDesignWidth());
            start = -1;
        }
    }
    return runs;
}

// Collects on-curve points without their handles, in box fractions. Multiply x by the design width
// before comparing glyphs whose boxes differ.
std::vector<VuveZirPoint> anchors(const VuveZirGlyph& glyph) {
    std::vector<VuveZirPoint> points;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        for (const VuveZirVectorNode& node : contour.nodes) points.push_back(node.point);
    }
    return points;
}

// Reads one stroke's own contours, where anchors reads the whole glyph. This lets a check look at
// an added part, such as the stem of a, apart from the copied bowl. A stroke without vector paths
// gives an empty list.
std::vector<VuveZirPoint> strokeNodes(const VuveZirStroke& stroke) {
    std::vector<VuveZirPoint> points;
    if (!stroke.vectorPaths) return points;
    for (const VuveZirVectorPath& contour : *stroke.vectorPaths) {
        for (const VuveZirVectorNode& node : contour.nodes) points.push_back(node.point);
    }
    return points;
}

// The full horizontal step of the glyph: a 0.6 box with bearings of 0.05 on both sides advances
// 0.7. The monospaced checks compare this sum because a reused stem may move space between box and
// bearing.
double advance(const VuveZirGlyph& glyph) {
    return glyph.resolvedDesignWidth() + glyph.leftSideBearing + glyph.rightSideBearing;
}

// The pointer refers into the proposal's own map, so the proposal must outlive it. Callers keep
// the proposal in a named variable and do not pass a temporary one.
const VuveZirGlyph* glyphOf(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const auto found = proposal.glyphs.find(letter);
    return found == proposal.glyphs.end() ? nullptr : &found->second;
}

const VuveZirStarterDetail* detailOf(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const auto found = proposal.details.find(letter);
    return found == proposal.details.end() ? nullptr : &found->second;
}

// A letter without a detail entry yields false, so a negated call is also satisfied by a letter
// that was not proposed at all.
bool hasMethod(const VuveZirStarterProposal& proposal, const std::string& letter, const std::string& method) {
    const VuveZirStarterDetail* detail = detailOf(proposal, letter);
    return detail && detail->method == method;
}

// Adapted means the outline was derived from drawn artwork; the templated level tested by
// isTemplate marks provisional shapes. Both tests are false when the letter has no detail.
bool isAdapted(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const VuveZirStarterDetail* detail = detailOf(proposal, letter);
    return detail && detail->confidence == VuveZirStarterConfidence::adapted;
}

bool isTemplate(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const VuveZirStarterDetail* detail = detailOf(proposal, letter);
    return detail && detail->confidence == VuveZirStarterConfidence::templated;
}

// Returns a value and not a pointer, so this one may be called on a temporary proposal. Callers
// choose a fallback that makes a missing letter fail, such as value_or(1) where a small width is
// expected.
std::optional<double> widthOf(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const VuveZirGlyph* glyph = glyphOf(proposal, letter);
    if (!glyph) return std::nullopt;
    return glyph->resolvedDesignWidth();
}

// Builds a glyph with one stroke holding one contour per part. Each rectangle is x, y, width,
// height in box fractions, and the flag selects an ellipse. Parts may overlap, which is how the
// bars below join their stems.
VuveZirGlyph shapes(const std::string& letter, double designWidth,
                    const std::vector<std::pair<GraphicsRect, bool>>& parts) {
    VuveZirStroke stroke;
    stroke.vectorPaths.emplace();
    for (const auto& [rect, ellipse] : parts)
        stroke.vectorPaths->push_back(VuveZirVectorMath::rectangle(rect, ellipse));
    VuveZirGlyph glyph;
    glyph.character = letter;
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = designWidth;
    return glyph;
}

// The inner ellipse is reversed so that it winds against the outer one. Under a nonzero fill, two
// contours with the same direction would fill the counter and give a solid disc.
VuveZirGlyph ringed(const std::string& letter, double designWidth, const GraphicsRect& outer,
                    const GraphicsRect& inner) {
    VuveZirGlyph glyph = shapes(letter, designWidth, {{outer, true}, {inner, true}});
    (*glyph.strokes[0].vectorPaths)[1].reverse();
    return glyph;
}

// The drawn source letters used by the fixtures. The expected numbers in the checks are derived
// from these rectangles: H has ink from 0.15 to 0.845 of a 0.65 box, so its ink is 0.695 * 0.65 =
// 0.45175 wide. Changing a shape means recomputing those figures.
std::optional<VuveZirGlyph> libraryLetter(const std::string& letter) {
    // The walls are 0.14 of the box wide at the sides and 0.10 high at top and bottom for either
    // height. With top at 0.78 the outer ellipse spans 0.18 to 0.78 and the inner one 0.28 to
    // 0.68.
    auto ring = [&](double top, double designWidth) {
        return ringed(letter, designWidth, {0.13, 0.18, 0.74, top - 0.18}, {0.27, 0.28, 0.46, top - 0.38});
    };
    if (letter == "H")
        return shapes("H", 0.65,
                      {{{0.15, 0.18, 0.095, 0.6}, false},
                       {{0.75, 0.18, 0.095, 0.6}, false},
                       {{0.21, 0.44, 0.59, 0.09}, false}});
    if (letter == "O") return ring(0.78, 0.65);
    if (letter == "P")
        return shapes("P", 0.65, {{{0.17, 0.18, 0.11, 0.6}, false}, {{0.22, 0.45, 0.66, 0.33}, true}});
    if (letter == "n")
        return shapes("n", 0.57,
                      {{{0.17, 0.18, 0.11, 0.38}, false},
                       {{0.73, 0.18, 0.11, 0.3}, false},
                       {{0.24, 0.47, 0.55, 0.09}, false}});
    if (letter == "o") return ring(0.56, 0.57);
    // The stem starts at 0.03, well below the 0.18 at which n and o stand, which gives p its
    // descender.
    if (letter == "p")
        return shapes("p", 0.57, {{{0.16, 0.03, 0.11, 0.53}, false}, {{0.22, 0.18, 0.66, 0.38}, true}});
    return std::nullopt;
}

// Each call makes a new project with its own identifier, so a check may change its fixture freely.
// A requested letter that has no library shape is removed from the project's glyphs.
VuveZirProject fixture(const Letters& letters) {
    VuveZirProject project = VuveZirProject::make(makeUuid(), "Disposable starter specimen");
    for (const std::string& letter : letters) {
        if (std::optional<VuveZirGlyph> glyph = libraryLetter(letter))
            project.glyphs[letter] = *glyph;
        else
            project.glyphs.erase(letter);
    }
    return project;
}

// Every glyph with artwork gets the design width and, when given, the bearings.
VuveZirProject reboxed(VuveZirProject project, double designWidth, double left, double right) {
    for (auto& [letter, glyph] : project.glyphs) {
        if (!glyph.hasArtwork()) continue;
        // Contour points are fractions of the box, so a new width stretches the ink with the box
        // and does not add padding around it.
        glyph.contourDesignWidth = designWidth;
        glyph.leftSideBearing = left;
        glyph.rightSideBearing = right;
    }
    return project;
}

// The contours of the glyph's paths moved point by point (handles by their own function),
// held by one new stroke.
void remapped(VuveZirGlyph& glyph, const std::function<void(VuveZirVectorNode&)>& move) {
    std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(glyph);
    for (VuveZirVectorPath& contour : contours) {
        for (VuveZirVectorNode& node : contour.nodes) move(node);
    }
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(contours);
    glyph.strokes = {stroke};
}

// The project is taken by value, so merging the proposed glyphs leaves the caller's copy as it
// was. A proposed glyph replaces an entry with the same letter. Callers that ignore the result run
// the export to see that it completes.
VuveZirTrueTypeArtifact exportWith(VuveZirProject project, const VuveZirGlyphSet& glyphs) {
    for (const auto& [letter, glyph] : glyphs) project.glyphs[letter] = glyph;
    return VuveZirTrueTypeExporter::artifact(project);
}

VuveZirTrueTypeArtifact exportWith(const VuveZirProject& project, const std::string& letter,
                                   const VuveZirGlyph& glyph) {
    return exportWith(project, VuveZirGlyphSet{{letter, glyph}});
}

bool maps(const VuveZirTrueTypeArtifact& artifact, const std::string& character) {
    return std::find(artifact.mappedCharacters.begin(), artifact.mappedCharacters.end(), character) !=
           artifact.mappedCharacters.end();
}

// An entry in the glyph map is not enough: a glyph without artwork counts as not drawn, so a
// proposal may still be due for it.
bool hasDrawn(const VuveZirProject& project, const std::string& letter) {
    const auto found = project.glyphs.find(letter);
    return found != project.glyphs.end() && found->second.hasArtwork();
}

// Letters neither drawn nor proposed.
Letters missingLetters(const VuveZirProject& project, const VuveZirStarterProposal& proposal) {
    Letters missing;
    for (const std::string& letter : latin()) {
        if (!hasDrawn(project, letter) && !glyphOf(proposal, letter)) missing.push_back(letter);
    }
    return missing;
}

std::string quotedList(const Letters& letters) {
    std::string text = "[";
    // The separator depends on the index, so two letters A and b give ["A", "b"] and an empty list
    // gives [].
    for (std::size_t i = 0; i < letters.size(); ++i) text += (i ? ", \"" : "\"") + letters[i] + "\"";
    return text + "]";
}

// Adds the generator's own reason for each letter it left out, or "unknown" when it gave none, so
// that a failed coverage check explains itself.
std::string reasonsList(const Letters& letters, const VuveZirStarterProposal& proposal) {
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto found = proposal.skipped.find(letters[i]);
        text += (i ? ", " : "") + letters[i] + ": " +
                (found == proposal.skipped.end() ? "unknown" : found->second);
    }
    return text;
}

// Tests the suggested A against two example projects, each at its own width and at 80 percent of
// it, since heavy strokes in a narrow box can close the counter.
void practiceCounters() {
    for (const std::size_t index : {std::size_t{0}, std::size_t{1}}) {
        const VuveZirProject practice = VuveZirExamples::make(index, true);
        for (const double factor : {1.0, 0.8}) {
            VuveZirProject copy = practice;
            for (auto& [letter, glyph] : copy.glyphs) {
                if (glyph.hasArtwork()) glyph.contourDesignWidth = factor * glyph.resolvedDesignWidth();
            }
            // The copy is taken after the widths are changed, so the later comparison sees just
            // what the proposal step did.
            const VuveZirProject before = copy;
            const VuveZirStarterProposal proposal = propose(copy);
            const VuveZirGlyph* A = glyphOf(proposal, "A");
            check(A, "Handwriting/bubble A suggestion missing");
            const GraphicsPath ink = pathOf(*A, false);
            const GraphicsRect box = ink.boundingBox();
            const double minY = box.minY() / 1000, height = box.height / 1000;
            int rows = 0;
            // Looks at 29 rows in the upper middle of the letter. Exactly two ink runs in a row
            // mean two legs with open space between them, and at least 8 such rows must be found.
            for (int p = 50; p <= 78; ++p) {
                if (horizontalRuns(*A, minY + height * p / 100).size() == 2) ++rows;
            }
            check(!box.isNull() && rows >= 8, "Heavy/narrow A lost its usable counter");
            // The crossbar is probed on the centre line at 40 percent of the height, below the
            // rows used for the counter, so opening the counter may not cut away the bar.
            check(ink.contains({box.midX(), (minY + 0.4 * height) * 1000}),
                  "A counter repair removed the crossbar");
            check(copy == before, "Counter correction mutated supplied artwork");
            exportWith(copy, "A", *A);
        }
    }
}

// Needs all five references H, O, n, o and p. The expected 47 widths are the 52 letters less those
// five.
void widthPrior() {
    VuveZirProject references = fixture({"H", "O", "n", "o", "p"});
    const VuveZirProject copy = references;
    const std::optional<VuveZirWidthPrior::Prediction> prediction =
        VuveZirWidthPrior::predict(references.glyphs);
    check(prediction.has_value(), "Complete width references were rejected");
    bool dimensions = prediction->widths.size() == 47;
    for (const auto& [letter, width] : prediction->widths)
        dimensions = dimensions && std::isfinite(width) && width >= 0.02 && width <= 2.5;
    check(dimensions, "Width prior produced missing or invalid dimensions");
    // The origins are the left ink edges of the references in em: 0.15 * 0.65 = 0.0975 for H and
    // 0.17 * 0.57 = 0.0969 for n.
    check(std::abs(prediction->upperOrigin - 0.0975) <= 0.00001 &&
              std::abs(prediction->lowerOrigin - 0.0969) <= 0.00001,
          "Width prior discarded source artwork padding");
    check(!VuveZirWidthPrior::predict(fixture({"H", "O"}).glyphs),
          "Width prior guessed missing reference measurements");
    VuveZirProject broadH = references;
    // Only the box of H grows, to 2.4, while the other references keep 0.65 and 0.57. The
    // prediction must then be refused and not stretched to fit.
    broadH.glyphs["H"].contourDesignWidth = 2.4;
    check(!VuveZirWidthPrior::predict(broadH.glyphs), "Unsupported width proportions did not fall back");

    // The second argument of propose switches stem reuse and the third the width prior, so this
    // pair differs only in the prior. Any difference in the width of S therefore comes from it.
    const VuveZirStarterProposal prior = propose(references), plain = propose(references, true, false);
    bool coverage = prior.glyphs.size() == 47;
    for (const auto& [letter, glyph] : prior.glyphs)
        coverage = coverage && glyph.isValid() && glyph.hasArtwork();
    check(coverage, "Width adaptation lost valid missing-letter coverage");
    check(widthOf(prior, "S") != widthOf(plain, "S"),
          "Width prior ablation did not change a constructed outline");
    // An estimated width does not make S an adaptation of drawn contours, so its confidence has to
    // stay at the template level.
    check(isTemplate(prior, "S"), "Estimated widths were presented as confident contour predictions");
    exportWith(references, prior.glyphs);
    check(references == copy, "Width prediction modified supplied artwork");

    VuveZirProject padded = references;
    // A bearing of 0.39 plus the inset of 0.0975 would put the ink of H at 0.4875. The proposals
    // must stay valid and complete although so much space has to go into the left side.
    for (const std::string letter : {"H", "O", "n", "o", "p"}) padded.glyphs[letter].leftSideBearing = 0.39;
    const VuveZirStarterProposal paddedProposal = propose(padded);
    bool valid = paddedProposal.glyphs.size() == 47;
    for (const auto& [letter, glyph] : paddedProposal.glyphs) valid = valid && glyph.isValid();
    check(valid, "Width reboxing failed to fall back for large side bearings");
}

// Tests capitals that copy a stem from H. Their boxes fit the ink closely, so the padding inside
// the source box moves into the left bearing and the ink keeps its physical position.
void capStems() {
    const VuveZirProject pair = fixture({"H", "O"});
    const VuveZirProject made = pair;
    const VuveZirStarterProposal caps = propose(pair);
    const double origin = pair.glyphs.at("H").leftSideBearing + 0.0975;
    // The figures follow from the ink widths of the sources: O is 0.74 * 0.65 = 0.481 wide and D
    // is 0.85 of that, 0.40885. With the 0.45175 of H, E and F come to 0.88 of it, 0.39754, and L
    // to 0.8, 0.3614.
    const std::pair<const char*, double> arms[] = {
        {"D", 0.40885}, {"E", 0.39754}, {"F", 0.39754}, {"L", 0.3614}};
    for (const auto& [letter, width] : arms) {
        const VuveZirGlyph* glyph = glyphOf(caps, letter);
        check(glyph, "Missing source-stem suggestion");
        check(hasMethod(caps, letter, "Reused cap stem"), "Cap stem was not reused");
        check(anchors(*glyph).size() <= 59, "Source-stem reuse created excessive editing anchors");
        check(std::abs(glyph->resolvedDesignWidth() - width) <= 0.004,
              "Source-stem arms discarded the source ink insets");
        check(std::abs(glyph->leftSideBearing - origin) <= 0.004,
              "Source-stem reboxing moved the supplied ink origin");
        exportWith(pair, letter, *glyph);
    }
    for (const std::string letter : {"K", "M", "N"}) {
        const VuveZirGlyph* glyph = glyphOf(caps, letter);
        check(glyph, "Missing stem-and-diagonal suggestion");
        const VuveZirStarterDetail* detail = detailOf(caps, letter);
        // O is drawn too, but the recorded source must be H alone, because the stems of these
        // three letters come from there.
        check(detail && detail->sourceCharacters == Letters{"H"} && isAdapted(caps, letter),
              "Stem-and-diagonal suggestion lost its actual source provenance");
        bool closed = true;
        for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(*glyph))
            closed = closed && contour.closed;
        check(closed && anchors(*glyph).size() < 60,
              "Stem-and-diagonal suggestions must remain compact closed outlines");
        const double width = glyph->resolvedDesignWidth();
        // M is 1.3 times the ink width of H, 1.3 * 0.45175 = 0.587275, and N equals it. K may be
        // up to a tenth narrower, so it is held to a range from 0.406575 to 0.45575.
        const bool widthHolds = letter == "M"   ? std::abs(width - 0.587275) <= 0.004
                                : letter == "N" ? std::abs(width - 0.45175) <= 0.004
                                                : width >= 0.9 * 0.45175 && width <= 0.45175 + 0.004;
        check(widthHolds && std::abs(glyph->leftSideBearing - origin) <= 0.004,
              "Reused stems changed their physical position or width");
        exportWith(pair, letter, *glyph);
    }
    // Only O is widened, from 0.65 to 1.2. K must keep its width, which proves that it is measured
    // from H and not from an average of the capitals. A missing K counts as width 0 and fails.
    VuveZirProject broadO = pair;
    broadO.glyphs["O"].contourDesignWidth = 1.2;
    check(std::abs(widthOf(propose(broadO), "K").value_or(0) - widthOf(caps, "K").value_or(0)) <= 0.001,
          "A broad O incorrectly widened the H-based K");
    check(pair == made, "Stem extraction changed source artwork");
}

void monospaced() {
    // Equal boxes and bearings in both cases mark the design as monospaced, with an advance of 0.6
    // + 0.05 + 0.05 = 0.7. Here the common advance has priority over predicted widths and over the
    // narrow boxes that stem reuse would give.
    VuveZirProject mono = reboxed(fixture({"H", "O", "n", "o", "p"}), 0.6, 0.05, 0.05);
    const VuveZirStarterProposal proposal = propose(mono), plain = propose(mono, true, false);
    check(widthOf(proposal, "S") == widthOf(plain, "S"), "Width prior overrode monospaced proportions");
    check(!detailOf(proposal, "I") || !hasMethod(proposal, "I", "Reused cap stem"),
          "Monospaced I lost its identifying bars");
    check(hasMethod(proposal, "M", "Constructed outline"),
          "Monospaced M lost its fitted internal diagonal height");
    check(glyphOf(proposal, "K") && glyphOf(proposal, "N"), "Missing monospaced diagonal suggestion");
    // The box may shrink around the ink as long as the bearings take up the difference, so the sum
    // is tested and not the width.
    for (const std::string letter : {"K", "N"})
        check(std::abs(advance(*glyphOf(proposal, letter)) - 0.7) <= 0.001,
              "A reused stem changed the monospaced advance");

    VuveZirProject inset = fixture({"H", "O"});
    // The copied stem would need a left bearing of 0.39 + 0.0975 = 0.4875. E has to fall back to a
    // constructed outline, since limiting that bearing would shift the stem.
    inset.glyphs["H"].leftSideBearing = 0.39;
    const VuveZirStarterProposal insetProposal = propose(inset);
    check(glyphOf(insetProposal, "E") && glyphOf(insetProposal, "E")->isValid() &&
              hasMethod(insetProposal, "E", "Constructed outline"),
          "Reboxing clamped a copied stem beyond the side-bearing limit");

    // The same rule at a large size: 1.6 + 0.4 + 0.4 = 2.4 must survive as the advance of E. The
    // earlier project is overwritten here, so the checks on the 0.7 advance have to come first.
    mono = reboxed(mono, 1.6, 0.4, 0.4);
    const VuveZirStarterProposal wide = propose(mono);
    const VuveZirGlyph* E = glyphOf(wide, "E");
    check(E, "Wide monospaced E disappeared during reboxing");
    check(hasMethod(wide, "E", "Constructed outline") && std::abs(advance(*E) - 2.4) <= 0.001,
          "Reboxing changed a wide monospaced advance");

    // Stem reuse is switched off while the width prior stays on. This pins the constructed outline
    // as the path taken when no stem is copied.
    const VuveZirStarterProposal ablated = propose(fixture({"H", "O"}), false, true);
    check(hasMethod(ablated, "E", "Constructed outline"),
          "Stem ablation did not restore the original construction");
    check(hasMethod(ablated, "K", "Constructed outline") && hasMethod(ablated, "M", "Constructed outline") &&
              hasMethod(ablated, "N", "Constructed outline"),
          "Stem ablation did not restore the diagonal constructions");
}

// One drawn H is the smallest input tried for the alphabet. It must yield the 51 other letters,
// leave H alone and survive storage, application and export.
void oneDrawnLetter() {
    const VuveZirProject single = fixture({"H"});
    const VuveZirGlyph reference = single.glyphs.at("H");
    const VuveZirTrueTypeArtifact partial = VuveZirTrueTypeExporter::artifact(single);
    check(maps(partial, "H") && !maps(partial, "A"),
          "A partial font should export its drawn H and omit undrawn A");
    const VuveZirStarterProposal seed = propose(single);
    check(seed.glyphs.size() == 51, "One drawn control must offer the other 51 Latin starter letters");
    check(!glyphOf(seed, "H") && single.glyphs.at("H") == reference,
          "Starter generation changed a drawn glyph");
    // The origin mark is required on each proposed glyph, because it is what tells a starter from
    // drawn artwork after the proposal has been accepted.
    bool provenance = true;
    for (const auto& [letter, glyph] : seed.glyphs)
        provenance = provenance && glyph.isValid() && glyph.hasArtwork() && glyph.starterOrigin.has_value();
    check(provenance, "A starter outline failed validation or provenance");
    check(isTemplate(seed, "h") && isTemplate(seed, "A"),
          "Sparse seeds must be marked as provisional templates");
    if (const VuveZirGlyph* o = glyphOf(seed, "o")) {
        const std::vector<VuveZirPoint> points = anchors(*o);
        // Without points the bounds become 1 and 0, so an empty o fails against guides that lie
        // inside the box. With points they start at the infinities, and the first point replaces
        // both.
        double high = points.empty() ? 1 : -INFINITY, low = points.empty() ? 0 : INFINITY;
        for (const VuveZirPoint& point : points) {
            high = std::max(high, point.y);
            low = std::min(low, point.y);
        }
        check(high <= single.metrics.xHeight + 0.002,
              "Proposed lowercase o exceeded the project's x-height guide");
        check(low >= single.metrics.baseline - 0.002, "Proposed lowercase o fell below the baseline guide");
    }
    const VuveZirGlyph* A = glyphOf(seed, "A");
    check(A, "Accepted starter provenance did not survive a project round-trip");
    // The glyph goes through real text and not just a Json object, so that number formatting and
    // parsing are part of the round trip.
    const std::string coded = Json(*A).dump();
    const VuveZirGlyph decoded = Json::parse(coded).get<VuveZirGlyph>();
    check(decoded.isValid() && decoded.starterOrigin == A->starterOrigin,
          "Accepted starter provenance did not survive a project round-trip");
    Json object = Json::parse(coded);
    // With the key removed, decoding must still succeed and leave the origin empty. Making this
    // field mandatory would break loading of such data.
    object.erase("starterOrigin");
    const VuveZirGlyph older = Json::parse(object.dump()).get<VuveZirGlyph>();
    check(older.isValid() && !older.starterOrigin,
          "A project saved before starter provenance no longer decodes");

    VuveZirProject applied = single;
    // Applying means assigning into the glyph map, so the comparison with the saved H also shows
    // that no proposal was keyed to it.
    for (const auto& [letter, glyph] : seed.glyphs) applied.glyphs[letter] = glyph;
    check(applied.isValid() && applied.glyphs.at("H") == reference,
          "Applying starters invalidated the project or overwrote the user's H");
    // The count is a lower bound of 52, so characters mapped beyond the alphabet do not fail the
    // check.
    check(VuveZirTrueTypeExporter::artifact(applied).mappedCharacters.size() >= 52,
          "Single-seed starter font did not map the full alphabet");
}

// Tries a heavy source, a hairline source and a thin-walled bowl, to see that proposals keep full
// coverage and follow the measured weight of the drawing.
void strokeWeight() {
    VuveZirProject heavy = fixture({"H"});
    const double b = 0.2121380208333334;
    heavy.metrics.baseline = b;
    heavy.metrics.xHeight = 0.6414279513888889;
    heavy.metrics.capHeight = 0.8;
    // The stems are 0.2 * 0.65 = 0.13 em wide and run from the raised baseline to the cap height,
    // while the x-height leaves only about 0.429 of vertical room. This is the hard case for
    // fitting lowercase letters.
    heavy.glyphs["H"] = shapes("H", 0.65,
                               {{{0.12, b, 0.2, 0.8 - b}, false},
                                {{0.68, b, 0.2, 0.8 - b}, false},
                                {{0.25, 0.45, 0.5, 0.1}, false}});
    const VuveZirStarterProposal heavyProposal = propose(heavy);
    const std::string heavyMessage =
        "A heavy-stroke project with taller x-height must still propose every missing Latin letter; "
        "missing: " +
        quotedList(missingLetters(heavy, heavyProposal));
    check(heavyProposal.glyphs.size() == 51, heavyMessage);

    VuveZirProject hairline = fixture({"H"});
    // The stems are 0.02 * 0.65 = 0.013 em wide, a tenth of those in the heavy case.
    hairline.glyphs["H"] = shapes("H", 0.65,
                                  {{{0.15, 0.18, 0.02, 0.6}, false},
                                   {{0.83, 0.18, 0.02, 0.6}, false},
                                   {{0.16, 0.48, 0.68, 0.02}, false}});
    const VuveZirStarterProposal thin = propose(hairline);
    check(thin.glyphs.size() == 51, "Hairline source art lost starter-letter coverage");
    std::vector<double> runs;
    if (const VuveZirGlyph* S = glyphOf(thin, "S")) {
        const VuveZirMetrics& m = hairline.metrics;
        // Three rows spread over the cap height cross different parts of S. Their runs are pooled,
        // and one run below 0.045 em is enough to show that the weight followed the thin source. A
        // missing S leaves the list empty and fails.
        for (const double f : {0.28, 0.5, 0.72}) {
            const std::vector<double> row = horizontalRuns(*S, m.baseline + f * (m.capHeight - m.baseline));
            runs.insert(runs.end(), row.begin(), row.end());
        }
    }
    check(!runs.empty() && *std::min_element(runs.begin(), runs.end()) < 0.045,
          "A thin drawn H fell back to a heavy constructed S");

    VuveZirProject openBowl = fixture({"H", "O"});
    // The side walls are 0.225 - 0.13 = 0.095 of the box, or 0.06175 em, which matches the stem of
    // H. The default ring is thicker, at 0.14.
    openBowl.glyphs["O"] = ringed("O", 0.65, {0.13, 0.18, 0.74, 0.6}, {0.225, 0.25, 0.55, 0.46});
    const VuveZirStarterProposal bowls = propose(openBowl);
    double side = 0, stem = 0;
    if (const VuveZirGlyph* o = glyphOf(bowls, "o")) {
        const VuveZirMetrics& m = openBowl.metrics;
        const std::vector<double> row = horizontalRuns(*o, m.baseline + (m.xHeight - m.baseline) * 0.5);
        // The last run is the right wall of o at half the x-height, the side where the stem of a
        // is added.
        side = row.empty() ? 0 : row.back();
    }
    if (const VuveZirGlyph* a = glyphOf(bowls, "a"); a && !a->strokes.empty()) {
        // The added stem is expected as the last stroke of a, after the copied bowl, so its width
        // is the horizontal extent of that stroke alone.
        const std::vector<VuveZirPoint> points = strokeNodes(a->strokes.back());
        // These values stand when the stroke has no points. The stem then measures as wide as the
        // whole box and fails the comparison below.
        double low = 0, high = 1;
        if (!points.empty()) {
            low = INFINITY;
            high = -INFINITY;
            for (const VuveZirPoint& point : points) {
                low = std::min(low, point.x);
                high = std::max(high, point.x);
            }
        }
        stem = (high - low) * a->resolvedDesignWidth();
    }
    // The stem must be slightly lighter than the bowl's side: a side of 0.06 em allows at most
    // 0.93 * 0.06 = 0.0558 em.
    check(isAdapted(bowls, "a") && glyphOf(bowls, "a") && side > 0.01 && stem <= 0.93 * side,
          "The added a stem is heavier than the copied o bowl's local side stroke");
}

// The control project's proposal; fills the specimen's inputs.
void mixedCase(VuveZirProject& control, VuveZirStarterProposal& proposal) {
    control = fixture({"H", "O", "n", "o", "p"});
    const VuveZirGlyphSet reference = control.glyphs;
    check(control.isValid(), "Mixed-case control fixture is not a valid project");
    proposal = propose(control);
    const std::string message =
        "Mixed-case control letters must offer every missing Latin letter; missing: " +
        reasonsList(missingLetters(control, proposal), proposal);
    check(proposal.glyphs.size() == 47, message);
    bool targeted = false;
    for (const auto& [letter, glyph] : proposal.glyphs) targeted = targeted || hasDrawn(control, letter);
    check(!targeted, "A proposal targeted existing artwork");
    check(control.glyphs == reference, "Preparing proposals mutated the source project");
    // None of the five drawn letters is used as a contour source for these three, so they must
    // stay marked as templates even though the project has much artwork.
    check(isTemplate(proposal, "P") && isTemplate(proposal, "S") && isTemplate(proposal, "x"),
          "Unrelated letterforms were incorrectly labeled as drawn adaptations");
    for (const std::string letter : {"C", "c", "Q", "a", "b", "d", "h", "m", "q", "u"})
        check(isAdapted(proposal, letter), "Expected actual source contours in suggested " + letter);
    auto sources = [&](const std::string& letter) {
        const VuveZirStarterDetail* detail = detailOf(proposal, letter);
        return detail ? std::optional<Letters>(detail->sourceCharacters) : std::nullopt;
    };
    // Comparing with the exact list also rejects additional sources. A letter without detail gives
    // an empty optional, which does not equal any list.
    check(sources("C") == Letters{"O"} && sources("q") == Letters{"p"} && sources("m") == Letters{"n"},
          "Source contour provenance was incorrect");

    const VuveZirGlyph& O = control.glyphs.at("O");
    const VuveZirGlyph* Q = glyphOf(proposal, "Q");
    // Q must keep the strokes of O and add one for the tail, so that the tail remains editable by
    // itself.
    bool retained = Q && Q->strokes.size() == O.strokes.size() + 1 && !O.strokes.empty();
    if (retained) {
        const std::vector<VuveZirPoint> q = strokeNodes(Q->strokes[0]), o = strokeNodes(O.strokes[0]);
        retained = q.size() == o.size();
        for (std::size_t i = 0; retained && i < q.size(); ++i) {
            // Horizontal positions are compared in em because the box of Q may be wider. A point
            // at 0.87 of a 0.65 box lies at 0.5655 em, and in a box of 0.7 the same point would
            // have the fraction 0.8079. Heights do not depend on the width and are compared
            // directly.
            retained =
                std::abs(q[i].x * Q->resolvedDesignWidth() - o[i].x * O.resolvedDesignWidth()) <= 1e-10 &&
                std::abs(q[i].y - o[i].y) <= 1e-10;
        }
    }
    check(retained, "Q did not retain the drawn O geometry when expanding its box for the tail");
    check(sources("e") == Letters{"o"} && isAdapted(proposal, "e"), "e did not reuse the source o bowl");
    check(sources("G") == Letters{"O"}, "G discarded the available drawn bowl");

    VuveZirProject edge = fixture({"H", "O", "n", "o", "p"});
    // Stretches O until its ink fills the box: 0.13 maps to 0 and 0.87 to 1. The handles move by
    // the same formula to keep the ellipses intact. No side room is left for a tail, so the box
    // has to grow.
    remapped(edge.glyphs["O"], [](VuveZirVectorNode& node) {
        node.point.x = (node.point.x - 0.13) / 0.74;
        if (node.incoming) node.incoming->x = (node.incoming->x - 0.13) / 0.74;
        if (node.outgoing) node.outgoing->x = (node.outgoing->x - 0.13) / 0.74;
    });
    const VuveZirStarterProposal edgeProposal = propose(edge);
    check(isAdapted(edgeProposal, "Q") && glyphOf(edgeProposal, "Q") && glyphOf(edgeProposal, "Q")->isValid(),
          "A feature near the source box edge discarded Q's drawn bowl instead of expanding the box");

    const VuveZirGlyph& o = control.glyphs.at("o");
    const VuveZirGlyph* a = glyphOf(proposal, "a");
    // Unlike Q, the bowl of a must match o in box fractions and with exact equality, contour by
    // contour. The sizes are compared before the points are indexed.
    bool exact = a && !a->strokes.empty() && a->strokes[0].vectorPaths && o.strokes[0].vectorPaths &&
                 a->strokes[0].vectorPaths->size() == o.strokes[0].vectorPaths->size();
    for (std::size_t i = 0; exact && i < o.strokes[0].vectorPaths->size(); ++i) {
        const auto& mine = (*a->strokes[0].vectorPaths)[i].nodes;
        const auto& theirs = (*o.strokes[0].vectorPaths)[i].nodes;
        exact = mine.size() == theirs.size();
        for (std::size_t k = 0; exact && k < mine.size(); ++k) exact = mine[k].point == theirs[k].point;
    }
    check(exact, "a did not retain the drawn o curves exactly");

    bool mirrored = false;
    if (const VuveZirGlyph* q = glyphOf(proposal, "q")) {
        const std::vector<VuveZirPoint> qs = anchors(*q), ps = anchors(control.glyphs.at("p"));
        mirrored = qs.size() == ps.size();
        if (mirrored && !qs.empty()) {
            auto byX = [](const VuveZirPoint& l, const VuveZirPoint& r) { return l.x < r.x; };
            const auto [qLow, qHigh] = std::minmax_element(qs.begin(), qs.end(), byX);
            const auto [pLow, pHigh] = std::minmax_element(ps.begin(), ps.end(), byX);
            // Mirroring maps x to 1 - x, so the lowest point of q corresponds to the highest of p.
            // The drawn p spans 0.16 to 0.88, which puts q at 0.12 to 0.84.
            mirrored =
                std::abs(qLow->x - (1 - pHigh->x)) <= 0.0001 && std::abs(qHigh->x - (1 - pLow->x)) <= 0.0001;
        }
    }
    check(mirrored, "q did not mirror the drawn p geometry");
    const VuveZirGlyph& n = control.glyphs.at("n");
    const VuveZirGlyph* m = glyphOf(proposal, "m");
    // m is made of two copies of n, so it has twice the contours and needs a wider box. In an
    // unchanged box the copies would be squeezed.
    check(m && VuveZirVectorMath::paths(*m).size() == 2 * VuveZirVectorMath::paths(n).size() &&
              m->resolvedDesignWidth() > n.resolvedDesignWidth(),
          "m did not repeat the drawn n curves at their physical width");
    const VuveZirGlyph* C = glyphOf(proposal, "C");
    const GraphicsPath cInk = C ? pathOf(*C, false) : GraphicsPath();
    // Both probes are at 0.48, the middle height of O. There x = 150 lies in the left wall, from
    // 130 to 270, and x = 850 in the right wall, from 730 to 870, which C must have opened.
    check(C && cInk.contains({150, 480}) && !cInk.contains({850, 480}),
          "C did not open the drawn O bowl on the right");
    check(proposal.skipped.contains("H") && proposal.skipped.contains("o"),
          "Existing artwork should have a clear skipped reason");
    VuveZirProject applied = control;
    for (const auto& [letter, glyph] : proposal.glyphs) applied.glyphs[letter] = glyph;
    check(applied.isValid() && applied.glyphs.at("O") == reference.at("O"),
          "Mixed-case acceptance changed the original drawing");
    check(VuveZirTrueTypeExporter::artifact(applied).mappedCharacters.size() >= 52,
          "Mixed-case starter font did not export both alphabets");
}

// Covers adaptation between the two cases, the recognition of monospaced designs, slant, inherited
// boxes and the limits of the supported letters. The control project is only read here and copied
// before any change.
void casesAndProportions(const VuveZirProject& control) {
    check(isAdapted(propose(fixture({"H", "O"})), "o"),
          "Uppercase O should offer a directly adapted lowercase o");
    const VuveZirProject trio = fixture({"n", "o", "p"});
    const VuveZirStarterProposal lower = propose(trio);
    check(isAdapted(lower, "O"), "Lowercase o should offer a directly adapted uppercase O");
    // The three drawn letters share a width of 0.57, yet i must stay below 0.75 * 0.57 = 0.4275.
    // Equal bowls in one case are ordinary in proportional type and do not count as a fixed
    // advance.
    check(widthOf(lower, "i").value_or(1) < 0.75 * trio.glyphs.at("n").resolvedDesignWidth(),
          "Similar-width lowercase bowls alone must not imply a monospaced design");

    VuveZirProject equal = control;
    // Now capitals and lowercase share one width of 0.6, which is taken as a fixed advance. The
    // wide m and the narrow i must both be fitted to it.
    for (const std::string letter : {"H", "O", "n", "o", "p"}) equal.glyphs[letter].contourDesignWidth = 0.6;
    const VuveZirStarterProposal equalProposal = propose(equal);
    check(widthOf(equalProposal, "m") && widthOf(equalProposal, "i") &&
              std::abs(*widthOf(equalProposal, "m") - 0.6) <= 0.0001 &&
              std::abs(*widthOf(equalProposal, "i") - 0.6) <= 0.0001,
          "Equal advances across both cases did not constrain narrow and repeated letters");

    VuveZirProject leaning = fixture({"n"});
    const double baseline = leaning.metrics.baseline;
    // A shear that moves points to the right with height. Dividing by the 0.57 box turns the
    // physical slope of 0.15 into box fractions, so a point 0.38 above the baseline moves 0.38 *
    // 0.15 / 0.57 = 0.1 of the box.
    remapped(leaning.glyphs["n"],
             [&](VuveZirVectorNode& node) { node.point.x += (node.point.y - baseline) * 0.15 / 0.57; });
    const VuveZirStarterProposal leaned = propose(leaning);
    bool lean = false;
    if (const VuveZirGlyph* u = glyphOf(leaned, "u"); u && isAdapted(leaned, "u")) {
        const GraphicsPathContainment ink(pathOf(*u, false));
        // Scans from the left in whole units for the first ink at the given height. A row without
        // ink returns 1000, the far side of the box.
        auto leftEdge = [&](double h) {
            for (int x = 0; x <= 1000; ++x) {
                if (ink.contains({static_cast<double>(x), h})) return x;
            }
            return 1000;
        };
        // Over the 240 units between the rows the slope amounts to about 63 units, and more than
        // 30 are required. A plain reflection would reverse the slant and put the upper edge
        // further left.
        lean = leftEdge(250) + 30 < leftEdge(490);
    }
    check(lean, "Reflecting a handwritten n into u reversed its measured lean");

    const VuveZirStarterProposal pOnly = propose(fixture({"P"}));
    check(isAdapted(pOnly, "R") && glyphOf(pOnly, "R") && glyphOf(pOnly, "R")->strokes.size() == 2,
          "R did not retain the drawn P with an editable leg");

    VuveZirProject inherited = fixture({"H"});
    inherited.glyphs["H"].contourDesignWidth = 1.1;
    inherited.glyphs["H"].leftSideBearing = 0.025;
    inherited.glyphs["H"].rightSideBearing = 0.13;
    const VuveZirStarterProposal boxed = propose(inherited);
    const VuveZirGlyph* A = glyphOf(boxed, "A");
    // Width is compared with a tolerance, but the bearings must equal the source values exactly,
    // because they are inherited and not recalculated.
    check(A && std::abs(A->resolvedDesignWidth() - 1.1) <= 0.0001 && A->leftSideBearing == 0.025 &&
              A->rightSideBearing == 0.13,
          "Template letters did not inherit source width and side bearings");
    bool angular = true;
    if (const VuveZirGlyph* F = glyphOf(boxed, "F")) {
        for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(*F)) {
            // The source H is made of plain rectangles, so the nodes of F may have no handles: a
            // handle would mean a rounded corner.
            for (const VuveZirVectorNode& node : contour.nodes)
                angular = angular && !node.incoming && !node.outgoing;
        }
    }
    check(angular, "Angular source terminals were rounded in fallback templates");

    // The project's own character list holds just one Latin letter, which is already drawn, so
    // nothing is left to propose. The other two characters must not even appear among the skipped
    // ones.
    VuveZirProject outOfScope = VuveZirProject::make(makeUuid(), "Out of scope", {"H", "Ж", "&"});
    outOfScope.glyphs["H"] = fixture({"H"}).glyphs.at("H");
    const VuveZirStarterProposal scoped = propose(outOfScope);
    check(scoped.glyphs.empty() && !scoped.skipped.contains("Ж") && !scoped.skipped.contains("&"),
          "Starter generation must stay within basic Latin letters");
    VuveZirProject digits = VuveZirProject::make(makeUuid(), "Digits only", {"1", "!"});
    VuveZirGlyph one = fixture({"H"}).glyphs.at("H");
    // The glyph was built as H, so its character is changed to agree with the key it is stored
    // under. The project then has artwork, but none for a Latin letter.
    one.character = "1";
    digits.glyphs["1"] = one;
    check(VuveZirStarterAssist::hasLatinArtwork(fixture({"H"})) &&
              !VuveZirStarterAssist::hasLatinArtwork(digits),
          "Starter action readiness did not reflect Latin artwork");
}

// Prints whole coordinates for the SVG. Converting the double directly would add six decimals to
// each one.
std::string number(double value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

// Draws the control alphabet as a contact sheet with drawn and starter letters labelled. The text
// is built on each run, even when no output file is named, so the path conversion is exercised as
// well.
std::optional<std::filesystem::path> writeSpecimen(const VuveZirProject& project,
                                                   const VuveZirStarterProposal& proposal) {
    // The sheet is 8 columns of 125 by 7 rows of 145, which gives 1000 by 1015; 52 letters need
    // the seventh row. A change of cell size or letter count has to be made here as well.
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1015\" width=\"1000\" "
        "height=\"1015\">\n<rect width=\"1000\" height=\"1015\" fill=\"#f7f5f1\"/>\n";
    const Letters letters = latin();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::string& letter = letters[i];
        const VuveZirGlyph* glyph = nullptr;
        std::string label;
        // Drawn artwork is preferred to a proposal. The branch below assigns the pointer inside
        // its condition, and a letter with neither leaves its cell empty.
        if (hasDrawn(project, letter)) {
            glyph = &project.glyphs.at(letter);
            label = "drawn";
        } else if ((glyph = glyphOf(proposal, letter))) {
            label = "starter";
        }
        if (!glyph) continue;
        // The row uses integer division before the cast. Index 26, the letter a, falls in column 2
        // of row 3, at x = 250 and y = 435.
        const double cx = 125.0 * static_cast<double>(i % 8), cy = 145.0 * static_cast<double>(i / 8);
        svg += "<rect x=\"" + number(cx + 3) + "\" y=\"" + number(cy + 3) +
               "\" width=\"119\" height=\"139\" rx=\"7\" fill=\"white\" stroke=\"#dad8d3\"/>\n";
        svg += "<g transform=\"translate(" + number(cx + 18) + " " + number(cy + 7) +
               ") scale(0.12)\" fill=\"#252523\" fill-rule=\"nonzero\">";
        for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(*glyph)) {
            // The design width is passed along because contour points are box fractions and would
            // otherwise lose their real proportions. Open contours are left out, as in the ink
            // measurements.
            if (contour.closed) svg += "<path d=\"" + contour.svg(glyph->resolvedDesignWidth()) + "\"/>";
        }
        svg += "</g>\n";
        svg += "<text x=\"" + number(cx + 12) + "\" y=\"" + number(cy + 130) +
               "\" fill=\"#555\" font-family=\"-apple-system,Arial\" font-size=\"13\">" + letter + " " +
               label + "</text>\n";
    }
    svg += "</svg>\n";
    // Only where the caller names a file: a check run leaves nothing behind of its own.
    const char* output = std::getenv("GLYPHMERE_STARTER_SPECIMEN_OUTPUT");
    // An unset variable and an empty one both mean no file, and the caller receives an empty
    // optional.
    if (!output || !*output) return std::nullopt;
    const std::filesystem::path path(output);
    AtomicFile::write(path, svg);
    return path;
}

}  // namespace

// Returns the specimen path if one was written. A failed check leaves through its exception, so
// the PASS line appears only after all the scenarios and the specimen step have finished.
std::optional<std::filesystem::path> run(std::ostream& out) {
    practiceCounters();
    widthPrior();
    capStems();
    monospaced();
    oneDrawnLetter();
    strokeWeight();
    // Both objects are filled by mixedCase through references, and they hold no test data before
    // that call.
    VuveZirProject control;
    VuveZirStarterProposal proposal;
    mixedCase(control, proposal);
    casesAndProportions(control);
    const std::optional<std::filesystem::path> specimen = writeSpecimen(control, proposal);
    out << "PASS: starter Latin proposals, editable outlines, provenance, preservation of drawn glyphs, both "
           "case "
           "directions, one-seed and mixed-seed TrueType export."
        << (specimen ? " " + specimen->string() : std::string()) << "\n";
    return specimen;
}

}  // namespace glyphmere::VuveZirStarterAssistChecks
