/*
 * Feeds the width prior with five reference letters, H, O, n, o and p, whose proportions are
 * computed backwards from the model's own feature means. At that point the fitted slopes have
 * nothing to act on, so each predicted width shows its row's intercept alone. From this known good
 * drawing the tests go on to compare letters, pin table values, spoil one reference at a time and
 * shrink the whole set.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/starter/VuveZirWidthPrior.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirWidthPriorTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace Prior = glyphmere::VuveZirWidthPrior;

namespace {

// Ink widths and heights (em) of the five references whose features equal the means.
struct Ink {
    double width, height;
};
struct References {
    Ink H, O, n, o, p;
};

// The features are logarithms of ratios, so exp turns a mean back into a ratio. The H must be set
// first, since O and n are multiples of it, and n before o and p, which are multiples of n. The
// H's height of 0.6 only fixes the scale.
References atTheMeans() {
    const auto& m = Prior::featureMeans;
    References r;
    r.H = {0.6 * std::exp(m[4]), 0.6};
    r.O = {r.H.width * std::exp(m[0]), r.H.height * std::exp(m[7])};
    r.n = {r.H.width * std::exp(m[1]), r.H.height * std::exp(m[5])};
    r.o = {r.n.width * std::exp(m[2]), r.n.height};
    r.p = {r.n.width * std::exp(m[3]), r.n.height * std::exp(m[6])};
    return r;
}

// One rectangle of the given ink, its left edge `origin` em into a box `designWidth` wide.
VuveZirGlyph inkLetter(const std::string& character, Ink ink, double designWidth, double origin) {
    return boxLetter(character, designWidth,
                     {{origin / designWidth, 0.05, ink.width / designWidth, ink.height}});
}

// H and n get origins different from the other letters of their case, so a prediction that read
// its origin from O, o or p would be noticed.
VuveZirGlyphSet drawing(const References& r) {
    return {{"H", inkLetter("H", r.H, 1.0, 0.1)},
            {"O", inkLetter("O", r.O, 1.0, 0.05)},
            {"n", inkLetter("n", r.n, 0.8, 0.16)},
            {"o", inkLetter("o", r.o, 0.8, 0.1)},
            {"p", inkLetter("p", r.p, 0.8, 0.1)}};
}

}  // namespace

TEST(VuveZirWidthPrior, PredictsTheInterceptsAtTheMeans) {
    const References r = atTheMeans();
    const auto prediction = Prior::predict(drawing(r));
    ASSERT_TRUE(prediction);
    // Each ratio is exp of the first entry in the letter's row: exp(-1.23705773296) is 0.2902 for
    // the I. Capitals are measured against the H and lowercase against the n.
    const struct {
        const char* letter;
        double ratio;
        double reference;
    } expected[] = {{"N", 1.0339, r.H.width}, {"W", 1.5431, r.H.width}, {"I", 0.2902, r.H.width},
                    {"h", 0.9957, r.n.width}, {"i", 0.3519, r.n.width}, {"m", 1.579, r.n.width}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.letter);
        ASSERT_TRUE(prediction->widths.contains(e.letter));
        EXPECT_NEAR(prediction->widths.at(e.letter) / e.reference, e.ratio, 5e-4);
    }
    // The 52 letters less the five references, whose widths are already known from the drawing.
    EXPECT_EQ(prediction->widths.size(), 47u);
    for (const char* reference : {"H", "O", "n", "o", "p"})
        EXPECT_FALSE(prediction->widths.contains(reference));
    EXPECT_NEAR(prediction->upperOrigin, 0.1, 1e-9);
    EXPECT_NEAR(prediction->lowerOrigin, 0.16, 1e-9);
    EXPECT_EQ(prediction->origin("A"), prediction->upperOrigin);
    EXPECT_EQ(prediction->origin("a"), prediction->lowerOrigin);
}

TEST(VuveZirWidthPrior, FittedRowsOrderLettersAsTypeDoes) {
    const References r = atTheMeans();
    const auto prediction = Prior::predict(drawing(r));
    ASSERT_TRUE(prediction);
    // Widths are compared within one case only, as capitals scale with the H and lowercase with
    // the n.
    const auto& w = prediction->widths;
    // At typical proportions: capitals M > D > E > L > J > I and m > w > v > i, j.
    EXPECT_GT(w.at("M"), w.at("D"));
    EXPECT_GT(w.at("D"), w.at("E"));
    EXPECT_GT(w.at("E"), w.at("L"));
    EXPECT_GT(w.at("L"), w.at("J"));
    EXPECT_GT(w.at("J"), w.at("I"));
    EXPECT_GT(w.at("m"), w.at("w"));
    EXPECT_GT(w.at("w"), w.at("v"));
    EXPECT_GT(w.at("v"), w.at("i"));
    EXPECT_GT(w.at("d"), w.at("r"));
    EXPECT_GT(w.at("r"), w.at("l"));
}

TEST(VuveZirWidthPrior, KeepsTheGivenRowsAndRevision) {
    EXPECT_STREQ(Prior::modelRevision, "width-v1-a93f2743d436");
    const std::string targets = Prior::targetCharacters;
    ASSERT_EQ(targets.size(), 47u);
    // A letter's place in targetCharacters is the index of its row, so string and table must keep
    // the same order. The letter has to be one of the targets, since find gives no usable index
    // for a reference such as H.
    auto row = [&](char letter) { return Prior::coefficients[targets.find(letter)]; };
    EXPECT_EQ(row('I')[0], -1.23705773296);
    EXPECT_EQ(row('I')[8], 0.0960611908287);
    EXPECT_EQ(row('N')[4], 0.0288251389968);
    EXPECT_EQ(row('W')[0], 0.433790022373);
    EXPECT_EQ(row('h')[3], 0.0233633349217);
    EXPECT_EQ(row('i')[6], -0.0409626338297);
    EXPECT_EQ(row('m')[0], 0.45681726426);
    EXPECT_EQ(row('m')[8], -0.0209123784826);
    for (const auto& coefficients : Prior::coefficients) {
        for (double c : coefficients) EXPECT_TRUE(std::isfinite(c));
    }
}

TEST(VuveZirWidthPrior, RefusesUnusableReferences) {
    const References r = atTheMeans();
    const struct {
        const char* name;
        std::function<void(VuveZirGlyphSet&)> change;
    } cases[] = {
        {"no p", [](VuveZirGlyphSet& s) { s.erase("p"); }},
        {"no H", [](VuveZirGlyphSet& s) { s.erase("H"); }},
        {"mislabelled p", [](VuveZirGlyphSet& s) { s.at("p").character = "q"; }},
        {"invalid o", [](VuveZirGlyphSet& s) { s.at("o").leftSideBearing = 0.5; }},
        {"pen-only n",
         [](VuveZirGlyphSet& s) {
             s.at("n").strokes = {penStroke({pt(0.2, 0.2), pt(0.2, 0.6)})};
         }},
        {"open contour in O",
         [](VuveZirGlyphSet& s) { (*s.at("O").strokes[0].vectorPaths)[0].closed = false; }},
        {"O twice as wide",
         [&](VuveZirGlyphSet& s) {
             // Doubling the width adds ln 2, about 0.69, to the logarithm of O to H. The box grows
             // to 1.6 so that the wider ink has room.
             s.at("O") = inkLetter("O", {2 * r.O.width, r.O.height}, 1.6, 0.05);
         }},
        {"flat p",
         [&](VuveZirGlyphSet& s) {
             // A height of zero has no finite logarithm, so no feature can be formed from it.
             s.at("p") = inkLetter("p", {r.p.width, 0}, 0.8, 0.1);
         }},
    };
    // The untouched drawing must give a prediction, otherwise the refusals below would prove
    // nothing about the changes.
    ASSERT_TRUE(Prior::predict(drawing(r)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh drawing for each case keeps one change from leaking into the next.
        VuveZirGlyphSet sources = drawing(r);
        c.change(sources);
        EXPECT_FALSE(Prior::predict(sources));
    }
}

TEST(VuveZirWidthPrior, LeavesOutLettersBeyondTheBounds) {
    // A tenth of the size, the same proportions: I and i fall below 0.02 em, N stays.
    References r = atTheMeans();
    // Going through pointers changes r itself. Dividing width and height alike leaves each ratio,
    // and so each feature, as it was, which is why the N keeps its ratio of 1.0339 to the H.
    for (Ink* ink : {&r.H, &r.O, &r.n, &r.o, &r.p}) *ink = {ink->width / 10, ink->height / 10};
    const auto prediction = Prior::predict(drawing(r));
    ASSERT_TRUE(prediction);
    EXPECT_FALSE(prediction->widths.contains("I"));
    EXPECT_FALSE(prediction->widths.contains("i"));
    ASSERT_TRUE(prediction->widths.contains("N"));
    EXPECT_NEAR(prediction->widths.at("N") / r.H.width, 1.0339, 5e-4);
}

}  // namespace VuveZirWidthPriorTests
