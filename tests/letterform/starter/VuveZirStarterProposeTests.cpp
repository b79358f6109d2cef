/*
 * Checks the starter proposal engine from whole proposals down to its measuring and outline
 * helpers. Most cases build a small project from fixture letters, pass it to propose and compare
 * the returned glyphs, skip reasons, details and note. In the full single-letter proposal, each
 * letter of the character set ends up either as a glyph or as a skip reason. The helper cases call
 * measuredWeight, similarity and consistentWinding directly on simple boxes and pen strokes, so
 * the expected numbers can be worked out by hand.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStarterProposeTests {

using namespace glyphmere;
using namespace glyphmere::test;
using namespace glyphmere::VuveZirStarterAssist;

namespace {

// The proposal with every stroke, contour and node id blanked.
VuveZirStarterProposal withoutIds(VuveZirStarterProposal proposal) {
    // The argument is a copy, so blanking it leaves the caller's proposal alone. Two runs can then
    // be compared on everything except these ids.
    for (auto& [letter, glyph] : proposal.glyphs) {
        for (VuveZirStroke& stroke : glyph.strokes) {
            stroke.id.clear();
            if (!stroke.vectorPaths) continue;
            for (VuveZirVectorPath& path : *stroke.vectorPaths) {
                path.id.clear();
                for (VuveZirVectorNode& node : path.nodes) node.id.clear();
            }
        }
    }
    return proposal;
}

// A stem and a bar that both end at y 0.56 (0.18 + 0.38 and 0.45 + 0.11). The same simple shape
// stands in for whichever letter is asked for.
VuveZirGlyph slabLetter(const std::string& character) {
    return boxLetter(character, 0.55, {{0.2, 0.18, 0.12, 0.38}, {0.2, 0.45, 0.6, 0.11}});
}

}  // namespace

TEST(VuveZirStarterPropose, InvalidProjectOrNothingDrawn) {
    VuveZirProject invalid = referenceProject({"H", "O"});
    // A name of one space is enough to make the project invalid, although its drawings are fine.
    invalid.name = " ";
    const VuveZirStarterProposal refused = propose(invalid);
    EXPECT_EQ(refused.note, "Starter letters require a valid project.");
    EXPECT_TRUE(refused.glyphs.empty());
    EXPECT_TRUE(refused.details.empty());
    // All 52 basic Latin letters get the repair reason, the drawn H and O included, because
    // validity is decided before looking at what is drawn.
    ASSERT_EQ(refused.skipped.size(), 52u);
    EXPECT_EQ(refused.skipped.at("H"), "Repair this project before preparing starter letters.");
    EXPECT_EQ(refused.skipped.at("z"), "Repair this project before preparing starter letters.");

    // A valid project without drawings also skips all 52 letters, but with a different note and
    // reason than an invalid one.
    const VuveZirStarterProposal empty = propose(referenceProject({}));
    EXPECT_EQ(empty.note, "Draw a few letters first. H, O, N, and X give the clearest starting proportions.");
    ASSERT_EQ(empty.skipped.size(), 52u);
    EXPECT_EQ(empty.skipped.at("a"), "Draw at least one Latin letter first.");

    // No basic Latin letter in the character set at all.
    VuveZirProject digits = VuveZirProject::make(std::nullopt, "Digits only", {"1", "!"});
    // Artwork under a digit does not count as a Latin drawing. The skip list stays empty too,
    // since it names only letters that belong to the character set.
    VuveZirGlyph one = referenceLetter("H");
    one.character = "1";
    digits.glyphs["1"] = one;
    const VuveZirStarterProposal none = propose(digits);
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_TRUE(none.skipped.empty());
    EXPECT_EQ(none.note, empty.note);
    EXPECT_FALSE(hasLatinArtwork(digits));
    EXPECT_TRUE(hasLatinArtwork(referenceProject({"H"})));
}

TEST(VuveZirStarterPropose, OutOfScopeCharactersNeverAppear) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Out of scope", {"H", "Ж", "&"});
    project.glyphs["H"] = referenceLetter("H");
    const VuveZirStarterProposal proposal = propose(project);
    EXPECT_TRUE(proposal.glyphs.empty());
    // Comparing the whole map shows that the other two characters are left out entirely, rather
    // than skipped with a reason.
    EXPECT_EQ(proposal.skipped,
              (std::map<std::string, std::string>{{"H", "Already drawn; your letter is kept unchanged."}}));
}

TEST(VuveZirStarterPropose, ComponentGlyphsCountAsDrawn) {
    VuveZirProject project = referenceProject({"H"});
    VuveZirGlyph I = glyphWith("I");
    I.components = std::vector{use("H")};
    project.glyphs["I"] = I;
    const VuveZirStarterProposal proposal = propose(project);
    EXPECT_FALSE(proposal.glyphs.contains("I"));
    EXPECT_EQ(proposal.skipped.at("I"), "Already drawn; your letter is kept unchanged.");
    EXPECT_EQ(proposal.glyphs.size(), 50u);
}

// T is drawn in neither project, so its source list shows which drawings the template consults.
// Without any of the ten letters of the second case, the first four drawn are named. With them,
// all ten are named in a fixed preference order, which is neither the order of drawing nor
// alphabetical.
TEST(VuveZirStarterPropose, ControlLettersNameTheTemplateSources) {
    const struct {
        std::vector<std::string> drawn;
        std::vector<std::string> controls;
    } cases[] = {
        {{"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d"}},
        {{"q", "p", "x", "n", "o", "h", "X", "N", "O", "H"},
         {"H", "O", "N", "X", "h", "o", "n", "x", "p", "q"}},
    };
    for (const auto& c : cases) {
        VuveZirProject project = referenceProject({});
        for (const std::string& letter : c.drawn) project.glyphs[letter] = slabLetter(letter);
        const VuveZirStarterProposal proposal = propose(project);
        // Stops the test here if T is missing, because the at calls below would throw.
        ASSERT_TRUE(proposal.details.contains("T"));
        EXPECT_EQ(proposal.details.at("T").sourceCharacters, c.controls);
        EXPECT_EQ(proposal.details.at("T").method, "Constructed outline");
    }
}

TEST(VuveZirStarterPropose, TemplateAndScaledTextsAndOrigins) {
    // A is built from a template and D is an adaptation, yet both name H and O as sources. The
    // origin text stored in the glyph is what tells the two apart.
    const VuveZirStarterProposal capitals = propose(referenceProject({"H", "O"}));
    const VuveZirStarterDetail& A = capitals.details.at("A");
    EXPECT_EQ(A.confidence, VuveZirStarterConfidence::templated);
    EXPECT_EQ(A.sourceCharacters, (std::vector<std::string>{"H", "O"}));
    EXPECT_EQ(
        A.explanation,
        "A distinct Latin letterform was constructed using proportions, spacing, and stroke weight estimated "
        "from the project guides and H, O. Its contours were not copied from those drawings; refine its "
        "curves and spacing.");
    EXPECT_EQ(capitals.glyphs.at("A").starterOrigin, "Starter template informed by H, O");
    // The lowercase o is the drawn capital O scaled down. The second half of this test makes the
    // same step in the other direction, from o up to O.
    EXPECT_EQ(capitals.details.at("o").method, "Scaled outline");
    EXPECT_EQ(
        capitals.details.at("o").explanation,
        "The drawn O outline was scaled to the x height. Review its weight, spacing, and curve balance.");
    EXPECT_EQ(capitals.details.at("D").sourceCharacters, (std::vector<std::string>{"H", "O"}));
    EXPECT_EQ(capitals.glyphs.at("D").starterOrigin, "Starter adaptation from H, O");

    VuveZirProject lower = referenceProject({"o"});
    // A drawn a must not turn into a scaled A, since the two letters have different shapes. Only
    // the round pair is checked for scaling here.
    lower.glyphs["a"] = slabLetter("a");
    const VuveZirStarterProposal fromLower = propose(lower);
    EXPECT_EQ(fromLower.details.at("O").method, "Scaled outline");
    EXPECT_EQ(
        fromLower.details.at("O").explanation,
        "The drawn o outline was scaled to the cap height. Review its weight, spacing, and curve balance.");
    EXPECT_EQ(fromLower.glyphs.at("O").starterOrigin, "Starter adaptation from o");
    EXPECT_NE(fromLower.details.at("A").method, "Scaled outline");
    EXPECT_EQ(title(VuveZirStarterConfidence::adapted), "Adapted from your drawing");
    EXPECT_EQ(rawName(VuveZirStarterConfidence::templated), "template");
}

TEST(VuveZirStarterPropose, MeasuredWeightAndSimilarity) {
    VuveZirProject project = referenceProject({"H"});
    // Pen widths are fractions of the glyph width, so 0.05 becomes 0.05 × 0.62 = 0.031 em.
    project.glyphs["l"] = glyphWith("l", {penStroke({pt(0.3, 0.2), pt(0.3, 0.7)}, 0.05)});
    // 0.01 × 0.62 is 0.0062 em, below the lower limit, so the measured weight is raised to 0.012.
    project.glyphs["i"] = glyphWith("i", {penStroke({pt(0.3, 0.2), pt(0.3, 0.5)}, 0.01)});
    project.glyphs["t"] = glyphWith("t", {penStroke({pt(0.3, 0.2), pt(0.3, 0.5)}, 0.2)});
    // The only box ends at y 0.28, under the height at which stems are measured. With nothing to
    // measure, the weight falls back to 0.064, as it does for the undrawn x.
    project.glyphs["v"] = boxLetter("v", 0.6, {{0.2, 0.18, 0.6, 0.1}});  // no ink on the scan line
    // Stems of 0.1625 em, and runs of 0.3 em as wide as a join of them.
    project.glyphs["B"] = boxLetter("B", 0.65, {{0.05, 0.18, 0.25, 0.6}, {0.7, 0.18, 0.25, 0.6}});
    // Each box is 0.25 × 1.2 = 0.3 em wide. That exceeds 1.5 × 0.1625 = 0.244, so only the stems
    // of B count when both letters are measured together.
    project.glyphs["W"] = boxLetter("W", 1.2, {{0.1, 0.18, 0.25, 0.6}, {0.6, 0.18, 0.25, 0.6}});
    // 0.2 × 1.2 = 0.24 em is over the upper limit, so the result is 0.2.
    project.glyphs["K"] = boxLetter("K", 1.2, {{0.3, 0.18, 0.2, 0.6}});  // a 0.24 em stem
    const struct {
        std::vector<std::string> letters;
        double weight;
    } cases[] = {
        {{"H"}, 48 / 500.0 * 0.65},
        {{"l"}, 0.05 * 0.62},
        {{"i"}, 0.012},
        {{"t"}, 0.2 * 0.62},
        {{"K"}, 0.2},
        {{"B"}, 0.25 * 0.65},       // heavy stems
        {{"B", "W"}, 0.25 * 0.65},  // runs over 1.5 times the narrowest are left out
        {{"v"}, 0.064},
        {{"x"}, 0.064},
        {{"H", "l", "t"}, 48 / 500.0 * 0.65},  // the upper median of four
    };
    // H, l and t together give 0.031, 0.0624, 0.0624 and 0.124 once sorted. With an even count the
    // upper of the two middle values is taken, which here is the stem of H.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters.front());
        // At a glyph width of 0.65 em one of 500 samples is 0.0013 em, so the tolerance just
        // covers a stem edge that falls one sample off.
        EXPECT_NEAR(measuredWeight(project, c.letters), c.weight, 0.0014);  // one sample
    }

    const VuveZirGlyph O = referenceLetter("O");
    // Similarity compares filled areas. An outline matches itself fully, while a pen stroke has no
    // filled contour to compare and scores 0 even against itself.
    EXPECT_EQ(similarity(O, O), 1);
    const VuveZirGlyph pen = project.glyphs.at("l");
    EXPECT_EQ(similarity(pen, pen), 0);
    EXPECT_EQ(
        similarity(boxLetter("l", 0.5, {{0.1, 0.2, 0.2, 0.5}}), boxLetter("l", 0.5, {{0.6, 0.2, 0.2, 0.5}})),
        0);
    // The right glyph covers the left half of the unit square, so the shared area is 0.5 out of a
    // combined 1. The pair above has equal boxes side by side and scores 0, so position counts and
    // the shapes are not aligned first.
    const double half =
        similarity(boxLetter("l", 0.5, {{0.0, 0.0, 1, 1}}), boxLetter("l", 0.5, {{0.0, 0.0, 0.5, 1}}));
    EXPECT_NEAR(half, 0.5, 1e-9);
}

TEST(VuveZirStarterPropose, CancellationBetweenLetters) {
    const VuveZirProject project = referenceProject({"H"});
    int asked = 0;
    // The callback answers false the first time and true the second. Being asked before each
    // letter, it lets exactly one letter, A, through.
    const VuveZirStarterProposal first = propose(project, true, true, [&] { return ++asked > 1; });
    EXPECT_EQ(first.glyphs.size(), 1u);
    EXPECT_TRUE(first.glyphs.contains("A"));
    // H is drawn, but its reason is missing because skip reasons are recorded as the letters are
    // reached, and the run ended after A.
    EXPECT_TRUE(first.skipped.empty());
    EXPECT_EQ(first.note.substr(0, 39), "Starter letters are editable suggestion");

    // A stop token can be passed in place of the callback. When the stop was requested beforehand
    // not even A is built, but the note stays the usual one and not an error.
    std::stop_source stop;
    stop.request_stop();
    const VuveZirStarterProposal none = propose(project, true, true, stop.get_token());
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_TRUE(none.skipped.empty());
    EXPECT_EQ(none.note, first.note);
}

TEST(VuveZirStarterPropose, SingleHOffersTheOtherLettersDeterministically) {
    const VuveZirProject project = referenceProject({"H"});
    const VuveZirProject before = project;
    const VuveZirStarterProposal proposal = propose(project);
    // The project passed in must come back unchanged, as the caller decides whether to apply
    // anything.
    EXPECT_EQ(project, before);
    EXPECT_EQ(proposal.glyphs.size(), 51u);
    EXPECT_FALSE(proposal.glyphs.contains("H"));
    for (const auto& [letter, glyph] : proposal.glyphs) {
        SCOPED_TRACE(letter);
        EXPECT_TRUE(glyph.isValid());
        EXPECT_TRUE(glyph.hasArtwork());
        EXPECT_TRUE(glyph.starterOrigin);
        EXPECT_TRUE(proposal.details.contains(letter));
    }
    EXPECT_EQ(proposal.details.at("h").confidence, VuveZirStarterConfidence::templated);
    EXPECT_EQ(proposal.details.at("A").confidence, VuveZirStarterConfidence::templated);
    // The proposed o stays between the baseline and the x-height.
    double low = 1, high = 0;
    // Collects the lowest and highest node over all contours. The limits start swapped at 1 and 0,
    // so the first node replaces both.
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(proposal.glyphs.at("o"))) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            low = std::min(low, node.point.y);
            high = std::max(high, node.point.y);
        }
    }
    // The drawn H supplies the guides: x height 0.56 and baseline 0.18, each with 0.002 of slack
    // for rounding.
    EXPECT_LE(high, 0.56 + 0.002);
    EXPECT_GE(low, 0.18 - 0.002);

    // A second run must give the same result apart from the ids, which differ between runs.
    EXPECT_EQ(withoutIds(propose(project)), withoutIds(proposal));
    VuveZirProject applied = project;
    // All 51 suggestions go in at once, so the project has to be valid with them side by side and
    // not just one at a time.
    for (const auto& [letter, glyph] : proposal.glyphs) applied.glyphs[letter] = glyph;
    EXPECT_TRUE(applied.isValid());
}

TEST(VuveZirStarterPropose, OverlappingStrokesAddUpAndCountersStayOpen) {
    // A stem and an arm drawn in opposite directions, overlapping, and a ring whose counter
    // runs the same way as its outside.
    const auto square = [](double x0, double y0, double x1, double y1, bool clockwise) {
        // With y pointing up this order runs counterclockwise. Reversing it flips the sign that
        // the contour adds to the winding number.
        std::vector<VuveZirPoint> corners = {pt(x0, y0), pt(x1, y0), pt(x1, y1), pt(x0, y1)};
        if (clockwise) std::reverse(corners.begin(), corners.end());
        return cornerPath(corners);
    };
    // The stem counts +1 and the arm −1, so where they overlap, at x 0.2 to 0.3, the sum is 0 and
    // nonzero filling leaves a hole.
    const VuveZirGlyph crossing =
        glyphWith("h", {vectorStroke({square(0.1, 0.1, 0.3, 0.9, false), square(0.2, 0.4, 0.9, 0.6, true)})});
    // Both squares count +1, so the centre sums to 2 and is filled. Turning the inner one round
    // makes it 0 and opens the counter.
    const VuveZirGlyph ring = glyphWith(
        "o", {vectorStroke({square(0.1, 0.1, 0.9, 0.9, false), square(0.3, 0.3, 0.7, 0.7, false)})});
    // Nonzero containment over the glyph's contours.
    const auto inked = [](const VuveZirGlyph& glyph, double x, double y) {
        GraphicsPath path;
        for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph))
            path.addPath(contour.cgPath());
        // Node positions are fractions of the em while the path works in thousandths of it, hence
        // the factor of 1000.
        return path.contains(GraphicsPath::Point{x * 1000, y * 1000});  // path units
    };
    const VuveZirGlyph mended = consistentWinding(crossing);
    const VuveZirGlyph opened = consistentWinding(ring);
    // The overlap and the arm are ink, the counter is not.
    EXPECT_TRUE(inked(mended, 0.25, 0.5));
    // A point on the arm alone, outside the stem, shows that the arm was turned round and not
    // dropped.
    EXPECT_TRUE(inked(mended, 0.6, 0.5));
    // The untouched glyphs are probed as well, here and for the ring below, to prove that the
    // inputs really had the wrong fill before mending.
    EXPECT_FALSE(inked(crossing, 0.25, 0.5));
    EXPECT_FALSE(inked(opened, 0.5, 0.5));
    EXPECT_TRUE(inked(opened, 0.2, 0.5));
    EXPECT_TRUE(inked(ring, 0.5, 0.5));
    // Contours that already run their ways leave the glyph as it was.
    EXPECT_EQ(consistentWinding(mended), mended);
}

}  // namespace VuveZirStarterProposeTests
