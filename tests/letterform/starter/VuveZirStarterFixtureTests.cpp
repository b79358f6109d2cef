// The reference fixtures of the starter: which route each missing letter takes and what its
// outline keeps of the drawn letters.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStarterFixtureTests {

using namespace glyphmere;
using namespace glyphmere::test;
using namespace glyphmere::VuveZirStarterAssist;

namespace {

using Letters = std::vector<std::string>;

// Ink runs (em) along y; a stretch still inside at the last sample yields none.
std::vector<double> horizontalRuns(const VuveZirGlyph& glyph, double y) {
    // Only closed contours count as ink, so a glyph made of open contours or pen points gives no
    // runs at all.
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        if (contour.closed) path.addPath(contour.cgPath());
    }
    const GraphicsPathContainment ink(path);
    std::vector<double> runs;
    int start = -1;
    // The 501 samples sit 2 path units apart and span the design width from 0 to 1000. The height
    // is given in em, hence the factor 1000 on y alone.
    for (int i = 0; i <= 500; ++i) {
        const bool inside = ink.contains({2.0 * i, y * 1000});
        if (inside && start < 0) start = i;
        if (!inside && start >= 0) {
            // A run of k samples measures k / 500 of the design width, turned into em: 50 samples
            // in a 0.65 em box give 0.1 × 0.65 = 0.065. Runs are stored from left to right, so
            // back() is the rightmost stroke.
            runs.push_back((i - start) / 500.0 * glyph.resolvedDesignWidth());
            start = -1;
        }
    }
    return runs;
}

// The bearings lie outside the design width, so all three add up: 0.6 + 0.05 + 0.05 = 0.7 em.
double advance(const VuveZirGlyph& glyph) {
    return glyph.resolvedDesignWidth() + glyph.leftSideBearing + glyph.rightSideBearing;
}

// A letter without details yields the empty string instead of throwing, so an equality check on a
// named route fails cleanly when the letter is absent.
std::string method(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const auto found = proposal.details.find(letter);
    return found == proposal.details.end() ? "" : found->second.method;
}

// False both for a letter with another confidence and for one that has no details.
bool adaptedLetter(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const auto found = proposal.details.find(letter);
    return found != proposal.details.end() && found->second.confidence == VuveZirStarterConfidence::adapted;
}

// Every glyph with artwork gets the design width and bearings.
VuveZirProject reboxed(VuveZirProject project, double designWidth, double left, double right) {
    // The project arrives by value, so the caller's references stay as they were and one fixture
    // can be boxed several ways.
    for (auto& [letter, glyph] : project.glyphs) {
        if (!glyph.hasArtwork()) continue;
        glyph.contourDesignWidth = designWidth;
        glyph.leftSideBearing = left;
        glyph.rightSideBearing = right;
    }
    return project;
}

// Two absent letters compare equal, and an absent one differs from any width. Comparisons
// therefore need a presence check beside them, or a value_or whose default lies outside the
// expected range.
std::optional<double> widthOf(const VuveZirStarterProposal& proposal, const std::string& letter) {
    const auto found = proposal.glyphs.find(letter);
    if (found == proposal.glyphs.end()) return std::nullopt;
    return found->second.resolvedDesignWidth();
}

}  // namespace

// The second argument of propose switches cap stem reuse and the third the width prior. Both calls
// here reuse stems, so a difference between the two proposals comes from the prior alone.
TEST(VuveZirStarterFixtures, FiveReferencesWithAndWithoutTheWidthPrior) {
    const VuveZirProject references = referenceProject({"H", "O", "n", "o", "p"});
    const VuveZirStarterProposal prior = propose(references), plain = propose(references, true, false);
    // The 52 upper and lower case letters less the five references leave 47.
    ASSERT_EQ(prior.glyphs.size(), 47u);
    for (const auto& [letter, glyph] : prior.glyphs)
        EXPECT_TRUE(glyph.isValid() && glyph.hasArtwork()) << letter;
    // Both must hold an S before the widths are compared, because a missing one would also count
    // as different.
    ASSERT_TRUE(prior.glyphs.contains("S"));
    ASSERT_TRUE(plain.glyphs.contains("S"));
    EXPECT_NE(widthOf(prior, "S"), widthOf(plain, "S"));
    EXPECT_EQ(prior.details.at("S").confidence, VuveZirStarterConfidence::templated);

    VuveZirProject padded = references;
    // A very wide left bearing on each reference must neither cost a suggestion nor make one
    // invalid.
    for (const std::string letter : {"H", "O", "n", "o", "p"}) padded.glyphs[letter].leftSideBearing = 0.39;
    const VuveZirStarterProposal paddedProposal = propose(padded);
    EXPECT_EQ(paddedProposal.glyphs.size(), 47u);
    for (const auto& [letter, glyph] : paddedProposal.glyphs) EXPECT_TRUE(glyph.isValid()) << letter;
}

TEST(VuveZirStarterFixtures, CapStemsOfTheCapitalPair) {
    const VuveZirProject pair = referenceProject({"H", "O"});
    const VuveZirStarterProposal proposal = propose(pair);
    // The H's ink starts at 0.15 of its 0.65 em design width, which is 0.0975 em. Added to the H's
    // own bearing, this is the distance from the pen origin to the stem, and letters built on that
    // stem must start there too.
    const double origin = pair.glyphs.at("H").leftSideBearing + 0.0975;
    const struct {
        const char* letter;
        // The widths are shares of reference ink. The H's ink is 0.695 × 0.65 = 0.45175 em wide: L
        // takes 0.8 of it (0.3614), E and F 0.88 (0.39754). D follows the O, whose ink is 0.74 ×
        // 0.65 = 0.481 em: 0.85 × 0.481 = 0.40885.
        double width;
    } arms[] = {{"D", 0.40885}, {"L", 0.3614}, {"E", 0.39754}, {"F", 0.39754}};
    for (const auto& c : arms) {
        SCOPED_TRACE(c.letter);
        ASSERT_TRUE(proposal.glyphs.contains(c.letter));
        const VuveZirGlyph& glyph = proposal.glyphs.at(c.letter);
        EXPECT_EQ(method(proposal, c.letter), "Reused cap stem");
        EXPECT_LE(anchorsOf(glyph).size(), 59u);
        EXPECT_NEAR(glyph.resolvedDesignWidth(), c.width, 0.004);
        EXPECT_NEAR(glyph.leftSideBearing, origin, 0.004);
    }
    for (const std::string letter : {"K", "M", "N"}) {
        SCOPED_TRACE(letter);
        ASSERT_TRUE(proposal.glyphs.contains(letter));
        const VuveZirGlyph& glyph = proposal.glyphs.at(letter);
        // The O is present as well, but these three must name the H as their sole source.
        EXPECT_EQ(proposal.details.at(letter).sourceCharacters, Letters{"H"});
        EXPECT_TRUE(adaptedLetter(proposal, letter));
        for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) EXPECT_TRUE(contour.closed);
        EXPECT_LT(anchorsOf(glyph).size(), 60u);
        EXPECT_NEAR(glyph.leftSideBearing, origin, 0.004);
    }
    // N is as wide as the H's ink, and M is 1.3 times that: 1.3 × 0.45175 = 0.587275.
    EXPECT_NEAR(proposal.glyphs.at("M").resolvedDesignWidth(), 0.587275, 0.004);
    EXPECT_NEAR(proposal.glyphs.at("N").resolvedDesignWidth(), 0.45175, 0.004);
    const double K = proposal.glyphs.at("K").resolvedDesignWidth();
    // K has a range instead of one value: from nine tenths of the H's ink width up to the full
    // width plus the tolerance.
    EXPECT_GE(K, 0.9 * 0.45175);
    EXPECT_LE(K, 0.45175 + 0.004);

    VuveZirProject broad = pair;
    broad.glyphs["O"].contourDesignWidth = 1.2;
    // K draws on the H alone, so an O almost twice as wide must leave it unchanged. The default 0
    // makes a missing K fail.
    EXPECT_NEAR(widthOf(propose(broad), "K").value_or(0), K, 0.001);

    // Without stem reuse, or with an H too far in, the letters are constructed.
    const VuveZirStarterProposal ablated = propose(pair, false, true);
    for (const std::string letter : {"E", "K", "M", "N"})
        EXPECT_EQ(method(ablated, letter), "Constructed outline");
    VuveZirProject inset = pair;
    // With a bearing of 0.39 the E falls back to a constructed outline, yet it must still be there
    // and be valid.
    inset.glyphs["H"].leftSideBearing = 0.39;
    const VuveZirStarterProposal insetProposal = propose(inset);
    EXPECT_EQ(method(insetProposal, "E"), "Constructed outline");
    EXPECT_TRUE(insetProposal.glyphs.contains("E") && insetProposal.glyphs.at("E").isValid());
    EXPECT_TRUE(adaptedLetter(proposal, "o"));
}

TEST(VuveZirStarterFixtures, MonospacedReferences) {
    // Each reference gets the same box, so they share one advance of 0.6 + 2 × 0.05 = 0.7 em, and
    // the suggestions have to fit it.
    const VuveZirProject mono = reboxed(referenceProject({"H", "O", "n", "o", "p"}), 0.6, 0.05, 0.05);
    const VuveZirStarterProposal proposal = propose(mono), plain = propose(mono, true, false);
    // With a shared advance the width prior has no say: S is equally wide with it and without it.
    EXPECT_EQ(widthOf(proposal, "S"), widthOf(plain, "S"));
    EXPECT_NE(method(proposal, "I"), "Reused cap stem");
    EXPECT_EQ(method(proposal, "M"), "Constructed outline");
    for (const std::string letter : {"K", "N"}) {
        ASSERT_TRUE(proposal.glyphs.contains(letter)) << letter;
        // The design width may differ from 0.6 as long as the bearings make up the rest, so the
        // advance is what gets compared.
        EXPECT_NEAR(advance(proposal.glyphs.at(letter)), 0.7, 0.001) << letter;
    }
    // The same letters in a far wider box: 1.6 + 2 × 0.4 = 2.4 em. E gives up the reused stem here
    // but keeps the shared advance.
    const VuveZirStarterProposal wide = propose(reboxed(mono, 1.6, 0.4, 0.4));
    ASSERT_TRUE(wide.glyphs.contains("E"));
    EXPECT_EQ(method(wide, "E"), "Constructed outline");
    EXPECT_NEAR(advance(wide.glyphs.at("E")), 2.4, 0.001);

    const VuveZirStarterProposal narrow =
        propose(reboxed(referenceProject({"H", "O", "n", "o", "p"}), 0.6, 0.08, 0.08));
    for (const std::string letter : {"m", "i"}) {
        ASSERT_TRUE(narrow.glyphs.contains(letter)) << letter;
        // The widest and the narrowest lower case letter both take the references' full 0.6 em
        // box, where proportional type would set them apart.
        EXPECT_NEAR(narrow.glyphs.at(letter).resolvedDesignWidth(), 0.6, 0.0001) << letter;
    }
}

TEST(VuveZirStarterFixtures, StrokeWeightOfHeavyAndHairlineHs) {
    VuveZirProject heavy = referenceProject({"H"});
    // The baseline and the x-height are deliberately uneven numbers, and the stems run exactly
    // from this baseline to the cap height of 0.8.
    const double b = 0.2121380208333334;
    heavy.metrics = {b, 0.6414279513888889, 0.8};
    // Stems of 0.2 × 0.65 = 0.13 em. The crossbar spans 0.25 to 0.75 and so overlaps each stem by
    // 0.07, which joins the three boxes into one shape.
    heavy.glyphs["H"] =
        boxLetter("H", 0.65, {{0.12, b, 0.2, 0.8 - b}, {0.68, b, 0.2, 0.8 - b}, {0.25, 0.45, 0.5, 0.1}});
    // With one reference, 51 of the 52 letters are left to suggest, and the weight must not cost
    // any of them.
    EXPECT_EQ(propose(heavy).glyphs.size(), 51u);

    VuveZirProject hairline = referenceProject({"H"});
    // Stems of 0.02 × 0.65 = 0.013 em, about a tenth of the heavy ones above.
    hairline.glyphs["H"] =
        boxLetter("H", 0.65, {{0.15, 0.18, 0.02, 0.6}, {0.83, 0.18, 0.02, 0.6}, {0.16, 0.48, 0.68, 0.02}});
    const VuveZirStarterProposal thin = propose(hairline);
    EXPECT_EQ(thin.glyphs.size(), 51u);
    ASSERT_TRUE(thin.glyphs.contains("S"));
    std::vector<double> runs;
    // Three rows across the S, at 0.348, 0.48 and 0.612 em between the baseline 0.18 and the cap
    // height 0.78.
    for (const double f : {0.28, 0.5, 0.72}) {
        const auto row = horizontalRuns(thin.glyphs.at("S"), 0.18 + f * 0.6);
        runs.insert(runs.end(), row.begin(), row.end());
    }
    // min_element on an empty vector returns end(), which must not be dereferenced.
    ASSERT_FALSE(runs.empty());
    // The thinnest crossing is what tells: a row that cuts a curve at a slant measures more than
    // the stroke's real weight.
    EXPECT_LT(*std::min_element(runs.begin(), runs.end()), 0.045);

    // The a's added stem is no heavier than the side of the o it was built on.
    VuveZirProject openBowl = referenceProject({"H", "O"});
    VuveZirGlyph O = boxLetter("O", 0.65, {});
    // The outer box runs from 0.13 to 0.87 and the inner one from 0.225 to 0.775, which leaves
    // sides of 0.095 × 0.65 = 0.06175 em. The inner contour is reversed below so that it cuts a
    // hole instead of adding ink.
    O.strokes[0].vectorPaths = std::vector{VuveZirVectorMath::rectangle({0.13, 0.18, 0.74, 0.6}, true),
                                           VuveZirVectorMath::rectangle({0.225, 0.25, 0.55, 0.46}, true)};
    (*O.strokes[0].vectorPaths)[1].reverse();
    openBowl.glyphs["O"] = O;
    const VuveZirStarterProposal bowls = propose(openBowl);
    ASSERT_TRUE(adaptedLetter(bowls, "a"));
    ASSERT_TRUE(bowls.glyphs.contains("o"));
    // Half way up the x-height, at 0.37 em, the row crosses both sides of the bowl.
    const auto side = horizontalRuns(bowls.glyphs.at("o"), 0.18 + 0.38 * 0.5);
    const double oSide = side.empty() ? 0 : side.back();
    // Guards the bound below: without a run oSide would be 0 and the comparison would say nothing
    // about the weight.
    EXPECT_GT(oSide, 0.01);
    const VuveZirGlyph& a = bowls.glyphs.at("a");
    double low = 1, high = 0;
    // The added stem is the last stroke of the a, and the bowl comes before it. The horizontal
    // extent of the stem's nodes, times the design width, is its thickness in em.
    for (const VuveZirVectorPath& contour : *a.strokes.back().vectorPaths) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            low = std::min(low, node.point.x);
            high = std::max(high, node.point.x);
        }
    }
    EXPECT_LE((high - low) * a.resolvedDesignWidth(), 0.93 * oSide);
}

TEST(VuveZirStarterFixtures, MixedCaseControl) {
    const VuveZirProject control = referenceProject({"H", "O", "n", "o", "p"});
    ASSERT_TRUE(control.isValid());
    const VuveZirStarterProposal proposal = propose(control);
    EXPECT_EQ(proposal.glyphs.size(), 47u);
    // Suggestions go to letters without artwork, so none may replace a drawn one. The lookup uses
    // at(), which throws if the project has no entry for the letter.
    for (const auto& [letter, glyph] : proposal.glyphs) EXPECT_FALSE(control.glyphs.at(letter).hasArtwork());
    for (const std::string letter : {"P", "S", "x"}) {
        ASSERT_TRUE(proposal.details.contains(letter));
        EXPECT_EQ(proposal.details.at(letter).confidence, VuveZirStarterConfidence::templated) << letter;
    }
    for (const std::string letter : {"C", "c", "Q", "a", "b", "d", "h", "m", "q", "u"}) {
        EXPECT_TRUE(adaptedLetter(proposal, letter)) << letter;
    }
    // The sources show which drawn letter each route picks: bowls for C, G and e, the mirrored
    // stem letter for q and the arch for m.
    EXPECT_EQ(proposal.details.at("C").sourceCharacters, Letters{"O"});
    EXPECT_EQ(proposal.details.at("q").sourceCharacters, Letters{"p"});
    EXPECT_EQ(proposal.details.at("m").sourceCharacters, Letters{"n"});
    EXPECT_EQ(proposal.details.at("e").sourceCharacters, Letters{"o"});
    EXPECT_TRUE(adaptedLetter(proposal, "e"));
    EXPECT_EQ(proposal.details.at("G").sourceCharacters, Letters{"O"});
    // Letters that are already drawn are reported as skipped instead of being left out silently.
    EXPECT_TRUE(proposal.skipped.contains("H"));
    EXPECT_TRUE(proposal.skipped.contains("o"));

    // Q keeps the O's contours exactly, in physical units, and adds one stroke.
    const VuveZirGlyph& Q = proposal.glyphs.at("Q");
    const VuveZirGlyph& O = control.glyphs.at("O");
    // The loops below compare stroke 0 of both letters, so the added stroke has to come after the
    // bowl.
    ASSERT_EQ(Q.strokes.size(), O.strokes.size() + 1);
    std::vector<VuveZirPoint> qPoints, oPoints;
    for (const auto& contour : *Q.strokes[0].vectorPaths)
        for (const auto& node : contour.nodes) qPoints.push_back(node.point);
    for (const auto& contour : *O.strokes[0].vectorPaths)
        for (const auto& node : contour.nodes) oPoints.push_back(node.point);
    ASSERT_EQ(qPoints.size(), oPoints.size());
    for (std::size_t i = 0; i < qPoints.size(); ++i) {
        // x is a share of the design width, and Q may have a wider box than O. Only the product is
        // comparable: 0.13 in a 0.65 em box is 0.0845 em, which would be 0.1207 in a 0.7 em box. y
        // is in em already and is compared directly.
        EXPECT_NEAR(qPoints[i].x * Q.resolvedDesignWidth(), oPoints[i].x * O.resolvedDesignWidth(), 1e-10);
        EXPECT_NEAR(qPoints[i].y, oPoints[i].y, 1e-10);
    }

    // a holds the o's curves exactly.
    const auto& aContours = *proposal.glyphs.at("a").strokes[0].vectorPaths;
    const auto& oContours = *control.glyphs.at("o").strokes[0].vectorPaths;
    ASSERT_EQ(aContours.size(), oContours.size());
    for (std::size_t i = 0; i < aContours.size(); ++i) {
        ASSERT_EQ(aContours[i].nodes.size(), oContours[i].nodes.size());
        for (std::size_t k = 0; k < aContours[i].nodes.size(); ++k)
            EXPECT_EQ(aContours[i].nodes[k].point, oContours[i].nodes[k].point);
    }

    // q mirrors p.
    const auto q = anchorsOf(proposal.glyphs.at("q")), p = anchorsOf(control.glyphs.at("p"));
    ASSERT_EQ(q.size(), p.size());
    auto byX = [](const VuveZirPoint& l, const VuveZirPoint& r) { return l.x < r.x; };
    // Mirroring swaps the extremes: the rightmost point of p at x becomes the leftmost point of q
    // at 1 − x, and the other way round.
    EXPECT_NEAR(std::min_element(q.begin(), q.end(), byX)->x,
                1 - std::max_element(p.begin(), p.end(), byX)->x, 1e-4);
    EXPECT_NEAR(std::max_element(q.begin(), q.end(), byX)->x,
                1 - std::min_element(p.begin(), p.end(), byX)->x, 1e-4);

    const VuveZirGlyph& m = proposal.glyphs.at("m");
    // An m is two copies of the n, so each contour appears twice.
    EXPECT_EQ(VuveZirVectorMath::paths(m).size(),
              2 * VuveZirVectorMath::paths(control.glyphs.at("n")).size());
    EXPECT_GT(m.resolvedDesignWidth(), 0.57);

    const GraphicsPath C = inkOf(proposal.glyphs.at("C"));
    // Both points lie at mid cap height, one in the O's left side and one where its right side
    // was, so the bowl must be kept on the left and open on the right.
    EXPECT_TRUE(C.contains({150, 480}));
    EXPECT_FALSE(C.contains({850, 480}));

    VuveZirProject applied = control;
    // Taking over the whole proposal must give a valid project and leave the drawn letters
    // untouched.
    for (const auto& [letter, glyph] : proposal.glyphs) applied.glyphs[letter] = glyph;
    EXPECT_TRUE(applied.isValid());
    EXPECT_EQ(applied.glyphs.at("O"), control.glyphs.at("O"));
}

TEST(VuveZirStarterFixtures, EdgeOKeepsItsBowlForQ) {
    VuveZirProject edge = referenceProject({"H", "O", "n", "o", "p"});
    std::vector<VuveZirVectorPath> contours = *edge.glyphs["O"].strokes[0].vectorPaths;
    for (VuveZirVectorPath& contour : contours) {
        for (VuveZirVectorNode& node : contour.nodes) {
            // Stretches the ink from 0.13…0.87 to the full box: (0.13 − 0.13) / 0.74 = 0 and (0.87
            // − 0.13) / 0.74 = 1. The handles go through the same map, otherwise the curves would
            // change shape.
            node.point.x = (node.point.x - 0.13) / 0.74;
            if (node.incoming) node.incoming->x = (node.incoming->x - 0.13) / 0.74;
            if (node.outgoing) node.outgoing->x = (node.outgoing->x - 0.13) / 0.74;
        }
    }
    edge.glyphs["O"].strokes = {vectorStroke(contours)};
    const VuveZirStarterProposal proposal = propose(edge);
    // The bowl leaves no room at either side of its box, and Q must still be built from it instead
    // of falling back to another route.
    EXPECT_TRUE(adaptedLetter(proposal, "Q"));
    ASSERT_TRUE(proposal.glyphs.contains("Q"));
    EXPECT_TRUE(proposal.glyphs.at("Q").isValid());
}

TEST(VuveZirStarterFixtures, CasesLeanAndInheritedBoxes) {
    const VuveZirProject trio = referenceProject({"n", "o", "p"});
    const VuveZirStarterProposal lower = propose(trio);
    EXPECT_TRUE(adaptedLetter(lower, "O"));
    // With lower case references alone, i must be clearly narrower than 0.75 × 0.57 = 0.4275. The
    // default 1 makes a missing i fail.
    EXPECT_LT(widthOf(lower, "i").value_or(1), 0.75 * 0.57);

    VuveZirProject leaning = referenceProject({"n"});
    std::vector<VuveZirVectorPath> contours = *leaning.glyphs["n"].strokes[0].vectorPaths;
    for (VuveZirVectorPath& contour : contours) {
        // A shear that leaves the baseline 0.18 in place and pushes the x-height 0.56 right by
        // 0.38 × 0.15 / 0.57 = 0.1.
        for (VuveZirVectorNode& node : contour.nodes) node.point.x += (node.point.y - 0.18) * 0.15 / 0.57;
    }
    leaning.glyphs["n"].strokes = {vectorStroke(contours)};
    const VuveZirStarterProposal leaned = propose(leaning);
    ASSERT_TRUE(adaptedLetter(leaned, "u"));
    const GraphicsPath u = inkOf(leaned.glyphs.at("u"));
    // The first inked path unit from the left at height h, or 1000 when the row is empty.
    auto leftEdge = [&](double h) {
        for (int x = 0; x <= 1000; ++x) {
            if (u.contains({static_cast<double>(x), h})) return x;
        }
        return 1000;
    };
    // The n leans by 0.24 × 0.15 / 0.57 ≈ 0.063, or 63 units, between these heights. The u must
    // lean to the same side by more than 30, so turning the n must not flip its slant.
    EXPECT_LT(leftEdge(250) + 30, leftEdge(490));

    const VuveZirStarterProposal R = propose(referenceProject({"P"}));
    EXPECT_TRUE(adaptedLetter(R, "R"));
    ASSERT_TRUE(R.glyphs.contains("R"));
    // The P's own stroke plus one for the leg.
    EXPECT_EQ(R.glyphs.at("R").strokes.size(), 2u);

    VuveZirProject inherited = referenceProject({"H"});
    // The two bearings differ on purpose, so a swapped pair would show up in the A.
    inherited.glyphs["H"].contourDesignWidth = 1.1;
    inherited.glyphs["H"].leftSideBearing = 0.025;
    inherited.glyphs["H"].rightSideBearing = 0.13;
    const VuveZirStarterProposal boxed = propose(inherited);
    ASSERT_TRUE(boxed.glyphs.contains("A"));
    EXPECT_NEAR(boxed.glyphs.at("A").resolvedDesignWidth(), 1.1, 0.0001);
    EXPECT_EQ(boxed.glyphs.at("A").leftSideBearing, 0.025);
    EXPECT_EQ(boxed.glyphs.at("A").rightSideBearing, 0.13);
    ASSERT_TRUE(boxed.glyphs.contains("F"));
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(boxed.glyphs.at("F"))) {
        // The F consists of straight edges, so no node may carry a curve handle.
        for (const VuveZirVectorNode& node : contour.nodes) EXPECT_FALSE(node.incoming || node.outgoing);
    }
}

}  // namespace VuveZirStarterFixtureTests
