/*
 * Tests which letters sourceDerived can build from letters already drawn, by which method and from
 * which sources. Reference letters go into a glyph set, the style adds slant and an optional
 * shared advance, and the result is either empty or carries a glyph, method, source list and
 * explanation. Several tests feed a derived glyph back in as the only source, so derivation has to
 * work on its own output too. Glyph points are in box proportions, whereas inkOf yields a path at
 * 1,000 times that scale, which is why ink probes use numbers such as 480.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStarterDerivedTests {

using namespace glyphmere;
using namespace glyphmere::test;
using namespace glyphmere::VuveZirStarterAssist;

namespace {

// The defaults describe an upright style without a shared advance; tests vary only these two
// values, as the rules under test branch on them.
VuveZirStarterStyle styleWith(double slant = 0, std::optional<double> fixedAdvance = std::nullopt) {
    VuveZirStarterStyle style;
    style.weight = 0.07;
    style.slant = slant;
    style.fixedAdvance = fixedAdvance;
    return style;
}

// The set holds just the listed letters, so a test controls which rules can find a source.
VuveZirGlyphSet drawn(const std::vector<std::string>& letters) {
    VuveZirGlyphSet glyphs;
    for (const std::string& letter : letters) glyphs[letter] = referenceLetter(letter);
    return glyphs;
}

// An empty string means that no rule applied, which lets refusals be compared in the same way as
// methods.
std::string methodOf(const std::string& letter, const VuveZirGlyphSet& sources,
                     const VuveZirStarterStyle& style = styleWith(), bool reuseCapStems = true) {
    const auto derived = sourceDerived(letter, sources, style, reuseCapStems);
    return derived ? derived->method : "";
}

// An empty list means that no rule applied. Cap stem reuse is always switched on here.
std::vector<std::string> sourcesOf(const std::string& letter, const VuveZirGlyphSet& sources,
                                   const VuveZirStarterStyle& style = styleWith()) {
    const auto derived = sourceDerived(letter, sources, style, true);
    return derived ? derived->sources : std::vector<std::string>{};
}

}  // namespace

TEST(VuveZirStarterDerived, RuleChainOfTheReferenceLetters) {
    const VuveZirGlyphSet sources = drawn({"H", "O", "P", "n", "o", "p"});
    // An empty method marks letters that must stay underived even with all six sources drawn. The
    // order within sources counts, since the vectors are compared as a whole: D lists H before O.
    const struct {
        const char* letter;
        const char* method;
        std::vector<std::string> sources;
    } cases[] = {
        {"C", "Reused bowl with aperture", {"O"}},
        {"c", "Reused bowl with aperture", {"o"}},
        {"D", "Reused cap stem", {"H", "O"}},
        {"E", "Reused cap stem", {"H"}},
        {"K", "Reused cap stem", {"H"}},
        {"G", "Reused bowl with crossbar", {"O"}},
        {"Q", "Reused outline with feature", {"O"}},
        {"R", "Reused outline with feature", {"P"}},
        {"e", "Reused bowl with crossbar", {"o"}},
        {"h", "Reused outline with feature", {"n"}},
        {"m", "Repeated source outline", {"n"}},
        {"u", "Mirrored outline", {"n"}},
        {"q", "Mirrored outline", {"p"}},
        {"b", "Reflected stem and bowl", {"p"}},
        {"d", "Reflected stem and bowl", {"p"}},
        {"a", "Reused bowl with stem", {"o"}},
        {"S", "", {}},
        {"x", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        const auto derived = sourceDerived(c.letter, sources, styleWith(), true);
        EXPECT_EQ(derived ? derived->method : "", c.method);
        // The method check above has already judged an empty result, and there is nothing further
        // to read from it.
        if (!derived) continue;
        EXPECT_EQ(derived->sources, c.sources);
        EXPECT_EQ(derived->glyph.character, c.letter);
        EXPECT_TRUE(derived->glyph.isValid());
        EXPECT_FALSE(derived->glyph.starterOrigin);
        EXPECT_FALSE(derived->explanation.empty());
    }
    // The explanation names the drawn source and, for a reflection, the new letter, so the full
    // text is compared to catch a wrong letter in it.
    EXPECT_EQ(sourceDerived("b", sources, styleWith(), true)->explanation,
              "The drawn p stem, bowl and join were reflected into b. Review the reflected curve balance and "
              "ascender or descender length.");
    EXPECT_EQ(sourceDerived("a", sources, styleWith(), true)->explanation,
              "The drawn o bowl is retained and an editable stem was added. Refine the join and spacing.");
}

TEST(VuveZirStarterDerived, CapStemRuleNeedsAnUprightHAndTheSwitch) {
    const VuveZirGlyphSet sources = drawn({"H", "O"});
    // The limit applies to the size of the slant in both directions and is exclusive: 0.1199
    // passes, while 0.12 and -0.12 are refused.
    EXPECT_EQ(methodOf("E", sources, styleWith(0.1199)), "Reused cap stem");
    EXPECT_EQ(methodOf("E", sources, styleWith(0.12)), "");
    EXPECT_EQ(methodOf("E", sources, styleWith(-0.12)), "");
    // With the switch off, E has no other rule to fall back on when only H and O are drawn.
    EXPECT_EQ(methodOf("E", sources, styleWith(), false), "");
    // A shared advance keeps I and M for the template.
    const VuveZirStarterStyle mono = styleWith(0, 0.7);
    for (const std::string letter : {"D", "E", "F", "K", "L", "N"})
        EXPECT_EQ(methodOf(letter, sources, mono), "Reused cap stem") << letter;
    EXPECT_EQ(methodOf("I", sources, mono), "");
    EXPECT_EQ(methodOf("M", sources, mono), "");
    // Without the shared advance the same sources do give an I, so it was the advance that held it
    // back above.
    EXPECT_EQ(methodOf("I", sources), "Reused cap stem");
    // A lower-case o does not stand in for the D's bowl.
    EXPECT_EQ(methodOf("D", drawn({"H", "o"})), "");
}

TEST(VuveZirStarterDerived, MirrorsAndReflectionsOfTheStemAndBowlLetters) {
    const VuveZirGlyphSet p = drawn({"p"});
    const auto mirrored = sourceDerived("q", p, styleWith(), true);
    ASSERT_TRUE(mirrored);
    // This q is itself a derived glyph, so the checks further down also cover deriving from a
    // mirrored outline.
    const VuveZirGlyphSet onlyQ{{"q", mirrored->glyph}};
    // The mirrored q of the drawn p: its anchors mirror the p's.
    const auto pPoints = anchorsOf(p.at("p")), qPoints = anchorsOf(mirrored->glyph);
    ASSERT_EQ(pPoints.size(), qPoints.size());
    // Returns the lowest and highest x of the points; the list must not be empty, as both
    // iterators are dereferenced.
    auto span = [](const std::vector<VuveZirPoint>& points) {
        auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](const auto& a, const auto& b) { return a.x < b.x; });
        return std::pair{low->x, high->x};
    };
    // Mirroring maps x to 1 - x, so the right edge of the p becomes the left edge of the q. The
    // boxes of the p span 0.16 to 0.88, which turns into 0.12 to 0.84.
    EXPECT_NEAR(span(qPoints).first, 1 - span(pPoints).second, 1e-12);
    EXPECT_NEAR(span(qPoints).second, 1 - span(pPoints).first, 1e-12);

    // With only q drawn: p by mirror at any slant; b by reflection only when upright.
    EXPECT_EQ(methodOf("p", onlyQ, styleWith(0.2)), "Mirrored outline");
    EXPECT_EQ(methodOf("b", onlyQ), "Reflected stem and bowl");
    EXPECT_EQ(sourcesOf("b", onlyQ), std::vector<std::string>{"q"});
    EXPECT_EQ(methodOf("b", onlyQ, styleWith(0.2)), "");
    // With an O also drawn, the slanted b is no longer refused: the chain moves on from the
    // reflection to the bowl rule, and the source changes from q to O.
    VuveZirGlyphSet withBowl = onlyQ;
    withBowl["O"] = referenceLetter("O");
    EXPECT_EQ(methodOf("b", withBowl, styleWith(0.2)), "Reused bowl with stem");
    EXPECT_EQ(sourcesOf("b", withBowl, styleWith(0.2)), std::vector<std::string>{"O"});
}

TEST(VuveZirStarterDerived, VerticalMirrorKeepsTheLean) {
    VuveZirGlyph n = referenceLetter("n");
    for (VuveZirVectorPath& contour : *n.strokes[0].vectorPaths) {
        // Shears the n around its foot at 0.18, so points there stay put. Dividing by the design
        // width turns the slant into a proportion of the box: a point at y 0.56 moves right by
        // 0.38 * 0.15 / 0.57 = 0.1.
        for (VuveZirVectorNode& node : contour.nodes) node.point.x += (node.point.y - 0.18) * 0.15 / 0.57;
    }
    const VuveZirGlyphSet sources{{"n", n}};
    const auto u = sourceDerived("u", sources, styleWith(0.15), true);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->method, "Mirrored outline");
    const GraphicsPath ink = inkOf(u->glyph);
    // Scans from the left in whole units and returns the first x with ink at that height, or 1000
    // if there is none.
    auto leftEdge = [&](double h) {
        for (int x = 0; x <= 1000; ++x) {
            if (ink.contains({static_cast<double>(x), h})) return x;
        }
        return 1000;
    };
    // A full lean shifts an edge by about 63 units between these heights (240 * 0.15 / 0.57), and
    // the margin of 30 leaves room for the outline's details. A bare top-to-bottom flip would lean
    // the other way and fail.
    EXPECT_LT(leftEdge(250) + 30, leftEdge(490));
    // And back: n from the u at the same slant.
    EXPECT_EQ(methodOf("n", {{"u", u->glyph}}, styleWith(0.15)), "Mirrored outline");
}

TEST(VuveZirStarterDerived, BowlsFromTheOtherCaseNameTheDrawnLetter) {
    // Each set holds the bowl in one case only, so the sources must name the letter really used
    // and not the case that would fit the target.
    const VuveZirGlyphSet lower = drawn({"o"}), upper = drawn({"O"});
    EXPECT_EQ(sourcesOf("C", lower), std::vector<std::string>{"o"});
    EXPECT_EQ(sourcesOf("G", lower), std::vector<std::string>{"o"});
    EXPECT_EQ(sourcesOf("Q", lower), std::vector<std::string>{"o"});
    EXPECT_EQ(sourcesOf("c", upper), std::vector<std::string>{"O"});
    EXPECT_EQ(sourcesOf("e", upper), std::vector<std::string>{"O"});
    EXPECT_EQ(sourcesOf("a", upper), std::vector<std::string>{"O"});
    // The C opens on the right, where the e also has its lower opening.
    const GraphicsPath C = inkOf(sourceDerived("C", upper, styleWith(), true)->glyph);
    // The walls of the O run from x 130 to 270 and from 730 to 870 at this height. Both probes lie
    // in a wall, and only the right one may be gone.
    EXPECT_TRUE(C.contains({150, 480}));
    EXPECT_FALSE(C.contains({850, 480}));
    const GraphicsPath e = inkOf(sourceDerived("e", drawn({"o"}), styleWith(), true)->glyph);
    // Ink of the o starts at 180 and is 380 high, so the probe is at 180 + 193.8 + 10 = 383.8, in
    // the middle of what is the counter of the plain o.
    EXPECT_TRUE(e.contains({500, 0.18 * 1000 + 0.51 * 380 + 10}));  // the crossbar
    EXPECT_FALSE(e.contains({820, 330}));                           // the lower-right opening
    // The same point is inked in the plain o, which proves that the opening was cut by the
    // derivation.
    EXPECT_TRUE(inkOf(referenceLetter("o")).contains({820, 330}));
}

TEST(VuveZirStarterDerived, GWithADrawnCNeverUsesTheBowl) {
    // An O alone is enough for a G by the bowl rule, so the refusal below comes from adding the C.
    VuveZirGlyphSet sources = drawn({"O"});
    VuveZirGlyph C = referenceLetter("O");
    C.character = "C";
    (*C.strokes[0].vectorPaths)[0].closed = false;
    // This C has an open outer contour. It cannot serve as a source, yet its presence still blocks
    // the fallback to the O.
    sources["C"] = C;
    EXPECT_EQ(methodOf("G", sources), "");
    // Once the C is usable the G is built from it, and the source list names C although an O is
    // drawn as well.
    sources["C"] = sourceDerived("C", drawn({"O"}), styleWith(), true)->glyph;
    EXPECT_EQ(methodOf("G", sources), "Reused outline with feature");
    EXPECT_EQ(sourcesOf("G", sources), std::vector<std::string>{"C"});
}

TEST(VuveZirStarterDerived, HTakesTheBoxEdgeWithoutInkOnItsLine) {
    // No ink at 0.65 of the ink height: the stem starts at the box's left edge.
    const VuveZirGlyph n = boxLetter("n", 0.57, {{0.2, 0.18, 0.6, 0.2}, {0.2, 0.46, 0.6, 0.1}});
    const auto h = sourceDerived("h", {{"n", n}}, styleWith(), true);
    ASSERT_TRUE(h);
    // The added stem is expected as the last stroke, after the outline taken from the n.
    const auto& stem = *h->glyph.strokes.back().vectorPaths;
    // Start values beyond the expected range, so the first node replaces both.
    double low = 2, high = 0;
    for (const VuveZirVectorPath& contour : stem) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            low = std::min(low, node.point.x);
            high = std::max(high, node.point.y);
        }
    }
    EXPECT_NEAR(low, 0.2, 0.002);
    // The stem rises to 0.78, the height at which the reference H ends too (0.18 + 0.6).
    EXPECT_NEAR(high, 0.78, 0.002);
}

TEST(VuveZirStarterDerived, RepeatedNLimitsAndSharedAdvance) {
    const VuveZirGlyph n = referenceLetter("n");
    const auto m = repeatedN(n, 0.07);
    ASSERT_TRUE(m);
    // One stroke for each copy of the n; the box has to grow beyond the 0.57 of the source to hold
    // both.
    EXPECT_EQ(m->strokes.size(), 2u);
    EXPECT_GT(*m->contourDesignWidth, 0.57);
    VuveZirGlyph wide = n;
    // The limit on the width of the source box is inclusive: 1.66 is refused and 1.65 still
    // passes.
    wide.contourDesignWidth = 1.66;
    EXPECT_FALSE(repeatedN(wide, 0.07));
    wide.contourDesignWidth = 1.65;
    EXPECT_TRUE(repeatedN(wide, 0.07));
    // Ink across 0.9 of a box 1.65 wide: the m would be 3.05 wide.
    EXPECT_FALSE(repeatedN(boxLetter("n", 1.65, {{0.05, 0.18, 0.9, 0.38}}), 0.07));
    // The same proportions pass in a box 1.5 wide. As a width of 1.65 was accepted above for
    // narrower ink, the refusal before this depends on how wide the m itself would become.
    EXPECT_TRUE(repeatedN(boxLetter("n", 1.5, {{0.05, 0.18, 0.9, 0.38}}), 0.07));

    VuveZirGlyph spaced = n;
    spaced.leftSideBearing = spaced.rightSideBearing = 0.05;
    const auto mono = sourceDerived("m", {{"n", spaced}}, styleWith(0, 0.6), true);
    ASSERT_TRUE(mono);
    // With a shared advance of 0.6 the bearings are taken out of it: 0.6 - 0.05 - 0.05 = 0.5. The
    // box may not widen here as it does for a free advance.
    EXPECT_NEAR(*mono->glyph.contourDesignWidth, 0.5, 1e-12);
}

}  // namespace VuveZirStarterDerivedTests
