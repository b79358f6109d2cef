/*
 * Tests how FontPairingEngine scores a pair of faces, explains the score and picks partners from a
 * catalogue. The first tests call assess() on hand-built signatures and recompute its
 * compatibility, role fitness, contrast and final score from the expected weights. The later ones
 * call recommendations() through a helper and check which families drop out, which face stands for
 * a family and how ties are ordered. The last test goes through Library, where user categories and
 * main previews feed the same engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "library/Library.hpp"
#include "library/intelligence/FontPairingEngine.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

using namespace glyphmere;

namespace font_pairing_engine_tests {

const std::set<WritingSystem> latinCyrillic{WritingSystem::latin, WritingSystem::cyrillic};

// The five ratios go to the constructor in the order given. The flag after italic is fixed at
// false, and the single tag becomes the whole set of visual tags.
FontSignature signature(Category category, int weight, int widthClass, bool italic,
                        std::array<double, 5> ratios, std::vector<std::uint8_t> panose, std::string tag,
                        std::set<WritingSystem> systems = latinCyrillic) {
    return FontSignature(category, weight, widthClass, italic, false, ratios[0], ratios[1], ratios[2],
                         ratios[3], ratios[4], std::move(panose), std::move(systems), {std::move(tag)});
}

// The five signatures of the engine's self-test.
const FontSignature reference = signature(Category::serif, 400, 5, false, {0.50, 0.72, 0.80, 0.20, 0.55},
                                          {2, 2, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial");
const FontSignature closeSerif = signature(Category::serif, 500, 5, false, {0.51, 0.73, 0.81, 0.20, 0.56},
                                           {2, 2, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial");
const FontSignature sans = signature(Category::sans, 550, 5, false, {0.52, 0.73, 0.82, 0.21, 0.56},
                                     {2, 11, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial");
const FontSignature display = signature(Category::display, 800, 3, true, {0.54, 0.76, 0.84, 0.22, 0.60},
                                        {2, 9, 8, 6, 9, 2, 2, 2, 2, 4}, "visual/geometric");
// Equal to sans except that Cyrillic is missing. That alone lowers the Balanced Heading score
// against the reference from 95.6 to 84.6 in the table below.
const FontSignature latinSans =
    signature(Category::sans, 550, 5, false, {0.52, 0.73, 0.82, 0.21, 0.56}, {2, 11, 6, 3, 6, 2, 2, 2, 2, 4},
              "visual/editorial", {WritingSystem::latin});

// Upright, weight 500, width class 5, nothing else known.
FontSignature bare(Category category, int weight = 500, std::set<WritingSystem> systems = {}) {
    return FontSignature(category, weight, 5, false, false, {}, {}, {}, {}, {}, {}, std::move(systems), {});
}

std::vector<std::string> reasonsOf(const FontSignature& a, const FontSignature& b,
                                   TypeRole role = TypeRole::heading) {
    // The mode is fixed at Balanced, so the sentences tested through this helper are those of that
    // mode.
    return FontPairingEngine::assess(a, b, role, FontPairingMode::balanced).reasons;
}

bool has(const std::vector<std::string>& list, const std::string& sentence) {
    return std::find(list.begin(), list.end(), sentence) != list.end();
}

Face pairingFace(const std::string& name, const std::string& style, int weight = 500,
                 bool monospace = false) {
    Face face = test::catalogFace(name, style, "", weight);
    face.facts.monospace = monospace;
    // Latin is set on each face so that the filter on shared writing systems lets them through;
    // tests of that filter replace the set.
    face.writingSystems = {WritingSystem::latin};
    return face;
}

Family pairingFamily(const std::string& name, std::vector<Face> faces, Category category = Category::sans) {
    Family family;
    family.name = name;
    family.automaticCategory = category;
    // The faces arrive by value, so the name is written into the family's copies. A reference face
    // that the caller also keeps separately does not get this family name.
    for (Face& face : faces) face.originalFamily = name;
    family.faces = std::move(faces);
    return family;
}

std::vector<std::string> familyNames(const std::vector<FontPairingResult>& results) {
    std::vector<std::string> names;
    for (const FontPairingResult& result : results) names.push_back(result.family.name);
    return names;
}

std::vector<FontPairingResult> recommend(const Face& face, const std::vector<Family>& catalog,
                                         TypeRole role = TypeRole::heading, int limit = 24,
                                         const std::map<std::string, std::string>& preferred = {}) {
    return FontPairingEngine::recommendations(face, role, FontPairingMode::balanced, catalog, std::nullopt,
                                              {}, {}, preferred, limit);
}

}  // namespace font_pairing_engine_tests

using namespace font_pairing_engine_tests;

TEST(FontPairingEngine, SelfTestScores) {
    struct Case {
        // The cases refer to the signatures defined above, which live for the whole program, so
        // nothing is copied.
        const FontSignature& candidate;
        TypeRole role;
        FontPairingMode mode;
        double score;
    };
    // The mode can turn a ranking round. For Heading in Safe the close serif leads the display
    // face by 92.0 to 69.4, while for Display in Expressive the display face leads by 77.3 to
    // 56.0.
    const Case cases[] = {
        {closeSerif, TypeRole::heading, FontPairingMode::safe, 92.0},
        {display, TypeRole::heading, FontPairingMode::safe, 69.4},
        {sans, TypeRole::heading, FontPairingMode::balanced, 95.6},
        {latinSans, TypeRole::heading, FontPairingMode::balanced, 84.6},
        {display, TypeRole::display, FontPairingMode::expressive, 77.3},
        {closeSerif, TypeRole::display, FontPairingMode::expressive, 56.0},
    };
    for (const Case& c : cases) {
        const FontPairingAssessment result =
            FontPairingEngine::assess(reference, c.candidate, c.role, c.mode);
        EXPECT_NEAR(result.score, c.score, 0.05) << rawName(c.role) << " " << rawName(c.mode);
        // Rounding to three decimals must change nothing, which shows that the score is already
        // delivered in that form.
        EXPECT_EQ(result.score, std::round(result.score * 1000) / 1000);
        EXPECT_GE(result.reasons.size(), 2u);
        EXPECT_LE(result.reasons.size(), 5u);
    }

    // Six sentences apply; the shared label, last, is cut.
    EXPECT_EQ(reasonsOf(reference, sans), (std::vector<std::string>{
                                              "Matches all 2 reference writing systems",
                                              "Serif\u2013sans contrast creates clear hierarchy",
                                              "The selected face supports clear Heading hierarchy",
                                              "Compatible x-height keeps the vertical rhythm steady",
                                              "Moderate weight contrast builds hierarchy",
                                          }));
}

TEST(FontPairingEngine, RoleFitnessAndCategoryContrastTables) {
    // Weight 500 and width class 5 fit every role's windows; no x-height gives 0.7.
    struct Fitness {
        TypeRole role;
        Category category;
        // For the Monospace role this flag lifts a Sans Serif face to the 1.0 of a Monospaced one,
        // while an unflagged Serif gets 0.05. Symbols stay at 0 even with the flag.
        bool monospace;
        double affinity;
    };
    const Fitness fitness[] = {
        {TypeRole::display, Category::script, false, 0.92},
        {TypeRole::display, Category::mono, false, 0.62},
        {TypeRole::heading, Category::other, false, 0.65},
        {TypeRole::subheading, Category::script, false, 0.46},
        {TypeRole::body, Category::display, false, 0.30},
        {TypeRole::body, Category::script, false, 0.14},
        {TypeRole::label, Category::serif, false, 0.80},
        {TypeRole::label, Category::mono, false, 0.86},
        {TypeRole::caption, Category::mono, false, 0.78},
        {TypeRole::caption, Category::display, false, 0.24},
        {TypeRole::mono, Category::sans, true, 1.0},
        {TypeRole::mono, Category::mono, false, 1.0},
        {TypeRole::mono, Category::serif, false, 0.05},
        {TypeRole::mono, Category::symbol, true, 0},
        {TypeRole::heading, Category::symbol, false, 0},
    };
    for (const Fitness& f : fitness) {
        FontSignature candidate = bare(f.category);
        candidate.monospace = f.monospace;
        // The five shares add up to 1: width 0.12, category affinity 0.5, weight 0.2, posture 0.1
        // and x-height 0.08. A Script face for Display gives 0.12 + 0.46 + 0.2 + 0.1 + 0.056 =
        // 0.936.
        const double expected = 0.12 + f.affinity * 0.5 + 0.2 + 0.1 + 0.7 * 0.08;
        EXPECT_NEAR(FontPairingEngine::assess(bare(Category::sans), candidate, f.role, FontPairingMode::safe)
                        .roleFitness,
                    expected, 0.0006)
            << rawName(f.role) << " " << rawName(f.category);
    }
    // Outside the windows: weight 1100 is a full falloff past Heading's 800; an italic Display
    // face takes its posture term; an x-height of 0.93 is 0.11 past Body's window.
    FontSignature heavy = bare(Category::sans, 1100);
    // The weight share of 0.2 is lost entirely and the rest stays, which leaves 0.776.
    EXPECT_NEAR(FontPairingEngine::assess(heavy, heavy, TypeRole::heading, FontPairingMode::safe).roleFitness,
                0.12 + 0.5 + 0 + 0.1 + 0.056, 0.0006);
    FontSignature italic = bare(Category::display);
    italic.italic = true;
    // Width class 9 costs a third of the width share, leaving 0.08 of 0.12. With the posture share
    // down from 0.1 to 0.092 the sum is 0.928.
    italic.widthClass = 9;
    EXPECT_NEAR(
        FontPairingEngine::assess(italic, italic, TypeRole::display, FontPairingMode::safe).roleFitness,
        (1 - 1.0 / 3) * 0.12 + 0.5 + 0.2 + 0.092 + 0.056, 0.0006);
    FontSignature tall = bare(Category::sans);
    // At this ratio the x-height share is halved to 0.04, below the 0.056 that an unknown x-height
    // gets, so the sum is 0.96.
    tall.xHeightRatio = 0.83;
    EXPECT_NEAR(FontPairingEngine::assess(tall, tall, TypeRole::body, FontPairingMode::safe).roleFitness,
                0.12 + 0.5 + 0.2 + 0.1 + 0.5 * 0.08, 0.0006);

    // Equal weights and widths, no PANOSE (0.25 × 0.12), both upright, no labels.
    struct Contrast {
        Category a, b;
        // The expected share before it is weighted by 0.4. Two faces of one category do not drop
        // to zero: Serif with Serif keeps 0.12, and two Unclassified ones 0.24.
        double category;
    };
    const Contrast contrasts[] = {
        {Category::serif, Category::serif, 0.12},    {Category::other, Category::other, 0.24},
        {Category::symbol, Category::mono, 1.0},     {Category::other, Category::symbol, 1.0},
        {Category::sans, Category::serif, 0.62},     {Category::mono, Category::sans, 0.55},
        {Category::script, Category::mono, 0.68},    {Category::mono, Category::other, 0.68},
        {Category::display, Category::script, 0.68}, {Category::other, Category::display, 0.82},
        {Category::script, Category::serif, 0.82},   {Category::sans, Category::other, 0.42},
    };
    for (const Contrast& c : contrasts) {
        // Everything but the category is the same for each pair and adds 0.0572. Serif with Serif
        // therefore comes to 0.048 + 0.0572 = 0.1052, and Symbols with Monospaced to 0.4572.
        const double expected = c.category * 0.4 + 0.25 * 0.12 + 0.0032 + 0.024;
        // The table lists each pair in one order, so both orders are tried: contrast must not
        // depend on which face is the reference.
        for (bool swapped : {false, true}) {
            const FontSignature a = bare(swapped ? c.b : c.a), b = bare(swapped ? c.a : c.b);
            EXPECT_NEAR(FontPairingEngine::assess(a, b, TypeRole::body, FontPairingMode::safe).contrast,
                        expected, 0.0006)
                << rawName(c.a) << " / " << rawName(c.b);
        }
    }
}

TEST(FontPairingEngine, ReasonsOfTheEdgeCases) {
    struct Case {
        const char* what;
        FontSignature a, b;
        const char* sentence;
        // False means that the sentence must be absent, which pins the near side of a limit, such
        // as weights 89 apart.
        bool given;
    };
    // Against a candidate with Latin alone, Arabic, Cyrillic and Greek are missing. The note names
    // the first two alphabetically and leaves Greek out, although Greek is written earlier in this
    // list.
    const std::set<WritingSystem> four{WritingSystem::latin, WritingSystem::greek, WritingSystem::cyrillic,
                                       WritingSystem::arabic};
    const Case cases[] = {
        {"no reference coverage", bare(Category::sans), bare(Category::serif, 500, {WritingSystem::latin}),
         "Coverage metadata is incomplete for the candidate", false},
        {"no candidate coverage", bare(Category::sans, 500, {WritingSystem::latin}), bare(Category::serif),
         "Coverage metadata is incomplete for the candidate", true},
        {"two missing of three, first two by name", bare(Category::sans, 500, four),
         bare(Category::serif, 500, {WritingSystem::latin}), "Coverage note: missing Arabic and Cyrillic",
         true},
        {"one reference system", bare(Category::sans, 500, {WritingSystem::latin}),
         bare(Category::serif, 500, {WritingSystem::latin, WritingSystem::greek}),
         "Matches the reference writing-system coverage", true},
        {"both Unclassified", bare(Category::other), bare(Category::other),
         "Weight and proportion differences separate the two families", true},
        {"same Sans Serif", bare(Category::sans), bare(Category::sans),
         "Same sans serif category keeps the pairing cohesive", true},
        {"monospaced candidate", bare(Category::sans), bare(Category::mono),
         "Monospaced texture creates functional contrast", true},
        {"expressive candidate", bare(Category::sans), bare(Category::script),
         "Expressive category contrast gives the pairing a distinct voice", true},
        {"expressive reference", bare(Category::display), bare(Category::mono),
         "Monospaced texture creates functional contrast", true},
        {"expressive reference, text candidate", bare(Category::display), bare(Category::other),
         "Text-oriented category balances the expressive reference", true},
        {"weight 89 apart", bare(Category::sans, 400), bare(Category::sans, 489),
         "Moderate weight contrast builds hierarchy", false},
        {"weight 90 apart", bare(Category::sans, 400), bare(Category::sans, 490),
         "Moderate weight contrast builds hierarchy", true},
        {"weight 280 apart", bare(Category::sans, 400), bare(Category::sans, 680),
         "Moderate weight contrast builds hierarchy", true},
        {"weight 281 apart", bare(Category::sans, 400), bare(Category::sans, 681),
         "Strong weight contrast adds emphasis", true},
        {"a Symbols candidate fits no role", bare(Category::sans), bare(Category::symbol),
         "Role fit is intentionally experimental for Heading", true},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> reasons = reasonsOf(c.a, c.b);
        EXPECT_EQ(has(reasons, c.sentence), c.given) << c.what;
        // Even pairs about which nothing else is known have to come with two sentences, so a
        // result is not shown without an explanation.
        EXPECT_GE(reasons.size(), 2u) << c.what;
    }
    // Being Unclassified together says nothing about a likeness, so the cohesion sentence given to
    // two Sans Serif faces is withheld here.
    EXPECT_FALSE(has(reasonsOf(bare(Category::other), bare(Category::other)),
                     "Same unclassified category keeps the pairing cohesive"));

    // Stroke contrast speaks only for weights within 89 of each other.
    const auto withContrast = [](int weight, std::uint8_t contrast) {
        FontSignature s = bare(Category::sans, weight);
        // Only the entry at index 4 varies between the signatures, so any change in the sentences
        // comes from it or from the weight.
        s.panose = {2, 11, 6, 4, contrast, 2, 2, 2, 2, 4};
        return s;
    };
    // A step of one, 3 to 4, counts as related, and a step of three, 3 to 6, as a shift. The
    // weights are 20 apart, too close for a weight sentence.
    EXPECT_TRUE(has(reasonsOf(withContrast(500, 3), withContrast(520, 4)),
                    "Related stroke contrast ties the families together"));
    EXPECT_TRUE(
        has(reasonsOf(withContrast(500, 3), withContrast(520, 6)), "A stroke-contrast shift adds character"));
    // A step of two lies between the two rules and gives neither sentence.
    const std::vector<std::string> two = reasonsOf(withContrast(500, 3), withContrast(520, 5));
    EXPECT_FALSE(has(two, "Related stroke contrast ties the families together") ||
                 has(two, "A stroke-contrast shift adds character"));

    // Proportions: x-height first, then character width, then the weighted compatibility.
    FontSignature a = bare(Category::sans), b = bare(Category::sans);
    // Both gaps start at 0.04, close enough for either sentence. Each step below widens one gap in
    // b so that the sentence before no longer fits and the next one in line can speak.
    a.xHeightRatio = 0.5;
    b.xHeightRatio = 0.54;
    a.averageAdvanceRatio = 0.5;
    b.averageAdvanceRatio = 0.54;
    EXPECT_TRUE(has(reasonsOf(a, b), "Compatible x-height keeps the vertical rhythm steady"));
    // The x-height gap is now 0.05, past its limit, while the character width is still 0.04 apart
    // and takes over.
    b.xHeightRatio = 0.55;
    EXPECT_TRUE(has(reasonsOf(a, b), "Compatible character width keeps the pair cohesive"));
    b.averageAdvanceRatio = 0.56;
    EXPECT_TRUE(has(reasonsOf(a, b), "Compatible cap and character proportions support cohesion"));  // 0.735
    // With the widths 0.25 apart the combined measure fails as well, and no proportion sentence is
    // left.
    b.averageAdvanceRatio = 0.75;
    const std::vector<std::string> far = reasonsOf(a, b);
    EXPECT_FALSE(has(far, "Compatible cap and character proportions support cohesion"));

    // A shared label of the user's own reads without its prefix, hyphens as spaces.
    FontSignature labelled = bare(Category::sans, 500);
    // Both tags are shared but one is named, the first in order, so "zz" must not appear. The
    // label sentence comes last, which is why back() finds it.
    labelled.visualTags = {"visual/warm-ink", "visual/zz"};
    FontSignature partner = bare(Category::sans, 500);
    partner.visualTags = {"visual/warm-ink", "visual/zz"};
    EXPECT_EQ(reasonsOf(labelled, partner).back(), "Shared visual direction: warm ink");
}

TEST(FontPairingEngine, PenaltiesScaleTheRawScore) {
    const FontSignature latin = bare(Category::sans, 500, {WritingSystem::latin});
    // With no system in common the writing compatibility is 0. The partner below adds Latin to the
    // same signature, so the two assessments differ in coverage alone.
    const FontSignature greek = bare(Category::serif, 500, {WritingSystem::greek});
    const FontSignature greekAndLatin =
        bare(Category::serif, 500, {WritingSystem::greek, WritingSystem::latin});
    // Writing compatibility 0 against 1 changes compatibility by 0.55 before the halving.
    const FontPairingAssessment none =
        FontPairingEngine::assess(latin, greek, TypeRole::body, FontPairingMode::safe);
    const FontPairingAssessment some =
        FontPairingEngine::assess(latin, greekAndLatin, TypeRole::body, FontPairingMode::safe);
    EXPECT_NEAR(none.compatibility, some.compatibility - 0.55, 0.0015);
    // Rebuilds the Safe score before the penalty. Contrast fits best at 0.16 and its share fades
    // to nothing 0.23 away. Sans with Serif has 0.3052, so about 0.369 of the 0.24 is left, or
    // 0.088.
    const double unpenalised = none.compatibility * 0.46 + none.roleFitness * 0.30 +
                               std::max(0.0, 1 - std::abs(none.contrast - 0.16) / 0.23) * 0.24;
    // A full score would be this sum times 100; the factor of 50 is the halving for faces without
    // a common writing system.
    EXPECT_NEAR(none.score, unpenalised * 50, 0.1);
    EXPECT_TRUE(has(none.reasons, "Coverage note: missing Latin"));

    // Without the flag a Serif still has a role fitness of 0.501, so the fitness share cannot
    // explain a gap of more than five times. The penalty has to scale the whole score.
    const FontPairingAssessment serif =
        FontPairingEngine::assess(latin, bare(Category::serif), TypeRole::mono, FontPairingMode::safe);
    FontSignature flagged = bare(Category::serif);
    flagged.monospace = true;
    const FontPairingAssessment mono =
        FontPairingEngine::assess(latin, flagged, TypeRole::mono, FontPairingMode::safe);
    EXPECT_LT(serif.score * 5, mono.score);
    // Symbols keep a small positive score here. Leaving such families out is a separate step in
    // recommendations(), as the next test shows.
    const FontPairingAssessment symbol =
        FontPairingEngine::assess(latin, bare(Category::symbol), TypeRole::body, FontPairingMode::expressive);
    EXPECT_LT(symbol.score, 8.0);
    EXPECT_GT(symbol.score, 0);
}

TEST(FontPairingEngine, RecommendationsExcludeChooseAndOrder) {
    const Face ref = pairingFace("Ref-Regular", "Regular");
    // The first four families must drop out, each for its own reason: Ref is the reference's
    // family, Twin contains the reference face, Icons is of the Symbols category and Empty has no
    // face to offer. The rest are Sans Serif apart from Serif, and their faces are alike in
    // weight, so their scores can tie.
    std::vector<Family> catalog = {
        pairingFamily("Ref", {ref}),
        pairingFamily("Twin", {pairingFace("Twin-Bold", "Bold", 700), ref}),
        pairingFamily("Icons", {pairingFace("Icons-Regular", "Regular")}, Category::symbol),
        pairingFamily("Empty", {}),
        pairingFamily("beta", {pairingFace("beta-Regular", "Regular")}),
        pairingFamily("\xC3\x81lpha", {pairingFace("Alpha-Regular", "Regular")}),  // Álpha
        pairingFamily("BETA", {pairingFace("BETA-Regular", "Regular")}),
        pairingFamily("Choice", {pairingFace("Choice-Medium", "Medium"), pairingFace("choice-Demi", "Demi"),
                                 pairingFace("Choice-Regular", "Regular")}),
        pairingFamily("Serif", {pairingFace("Serif-Regular", "Regular")}, Category::serif),
    };
    // Index 7 is Choice and face 2 its Regular, so this line depends on the order of the list
    // above.
    catalog[7].faces[2].writingSystems = {WritingSystem::greek};  // the representative fits worse
    const std::vector<FontPairingResult> results = recommend(ref, catalog);
    const std::vector<std::string> names = familyNames(results);
    EXPECT_FALSE(has(names, "Ref") || has(names, "Twin") || has(names, "Icons") || has(names, "Empty"));
    ASSERT_EQ(names.size(), 5u);
    // Serif–sans contrast suits Balanced best; equal scores follow by folded name, Álpha among
    // the a's, beta and BETA in catalogue order.
    EXPECT_EQ(names, (std::vector<std::string>{"Serif", "\xC3\x81lpha", "beta", "BETA", "Choice"}));
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_LE(results[i].score(), results[i - 1].score());
    // The scores do not rise along the list, so equal values at both ends mean that all four tie
    // and that the names alone decided their order.
    EXPECT_EQ(results[1].score(), results[4].score());
    // Medium and Demi tie above the Greek-only Regular: the folded name decides, not the order.
    EXPECT_EQ(results[4].face.name, "choice-Demi");
    EXPECT_EQ(results[4].intendedRole, TypeRole::heading);
    EXPECT_EQ(results[4].mode, FontPairingMode::balanced);
    EXPECT_GE(results[4].reasons().size(), 2u);

    // Preferred face, then the representative, win a tie.
    catalog[7].faces[2].writingSystems = {WritingSystem::latin};
    // With Latin back all three faces tie, and the Regular wins although Demi comes first by name.
    // The next call shows that a preferred face goes before both rules.
    EXPECT_EQ(recommend(ref, catalog)[4].face.name, "Choice-Regular");
    EXPECT_EQ(recommend(ref, catalog, TypeRole::heading, 24, {{"Choice", "Choice-Medium"}})[4].face.name,
              "Choice-Medium");

    // A limit of zero or below gives an empty list, not an error or an unlimited one.
    EXPECT_TRUE(recommend(ref, catalog, TypeRole::heading, 0).empty());
    EXPECT_TRUE(recommend(ref, catalog, TypeRole::heading, -3).empty());
    EXPECT_EQ(recommend(ref, catalog, TypeRole::heading, 2).size(), 2u);
    for (int i = 0; i < 30; ++i)
        catalog.push_back(pairingFamily("Extra " + std::to_string(i),
                                        {pairingFace("Extra-" + std::to_string(i), "Regular")}));
    // With 5 families from before and 30 added, 35 qualify and 100 are asked for. The engine still
    // stops at 24, so a larger limit cannot raise the count.
    EXPECT_EQ(recommend(ref, catalog, TypeRole::heading, 100).size(), 24u);
}

TEST(FontPairingEngine, RecommendationsShareAWritingSystemWithTheReference) {
    // The face is taken by value, so the one passed in keeps its own systems.
    const auto withSystems = [](Face face, std::set<WritingSystem> systems) {
        face.writingSystems = std::move(systems);
        return face;
    };
    struct Case {
        const char* what;
        std::set<WritingSystem> reference;
        std::vector<std::string> names;
    };
    // A reference with known systems needs at least one in common, which rules out Tamil Serif and
    // also No Script, whose systems are unknown. A reference without known systems gives nothing
    // to compare, so the filter does not apply and all four families stay.
    const Case cases[] = {
        {"Latin reference", {WritingSystem::latin}, {"Latin Serif", "Mixed"}},
        {"Cyrillic reference", {WritingSystem::cyrillic}, {}},
        {"reference without known systems", {}, {"Latin Serif", "Mixed", "No Script", "Tamil Serif"}},
    };
    for (const Case& c : cases) {
        const Face ref = withSystems(pairingFace("Ref-Regular", "Regular"), c.reference);
        const std::vector<Family> catalog = {
            pairingFamily("Ref", {ref}),
            pairingFamily("Tamil Serif",
                          {withSystems(pairingFace("Tamil-Regular", "Regular"), {WritingSystem::tamil})},
                          Category::serif),
            pairingFamily("No Script", {withSystems(pairingFace("NoScript-Regular", "Regular"), {})},
                          Category::serif),
            pairingFamily("Latin Serif", {pairingFace("LatinSerif-Regular", "Regular")}, Category::serif),
            pairingFamily("Mixed",
                          {withSystems(pairingFace("Mixed-Regular", "Regular"), {WritingSystem::tamil}),
                           pairingFace("Mixed-Bold", "Bold", 700)}),
        };
        const std::vector<FontPairingResult> results = recommend(ref, catalog);
        std::vector<std::string> names = familyNames(results);
        // Sorted because this test is about who is in the list; the order by score is covered
        // elsewhere.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.what;
        for (const FontPairingResult& result : results) {
            // The filter works per face, not per family: Mixed-Regular has Tamil alone, so Mixed
            // stays in through its Bold. With an empty reference either face may be chosen, so
            // nothing is checked then.
            if (result.family.name == "Mixed" && !c.reference.empty()) {
                EXPECT_EQ(result.face.name, "Mixed-Bold") << c.what;
            }
        }
    }
}

TEST(FontPairingEngine, ReferenceOutsideTheCatalogueExcludesItsOriginalFamily) {
    // This face belongs to no family in the catalogue, so its originalFamily is the one link to
    // it. Both NAMED and named must drop out, which shows that the comparison ignores case.
    Face loose = pairingFace("Loose-Regular", "Regular");
    loose.originalFamily = "Named";
    loose.facts.monospace = true;
    const std::vector<Family> catalog = {pairingFamily("NAMED", {pairingFace("Named-Regular", "Regular")}),
                                         pairingFamily("Other", {pairingFace("Other-Regular", "Regular")}),
                                         pairingFamily("named", {pairingFace("named-Bold", "Bold")})};
    const std::vector<FontPairingResult> results = recommend(loose, catalog);
    ASSERT_EQ(familyNames(results), std::vector<std::string>{"Other"});
    // The category is taken from the matching catalogue family, Sans Serif, and goes before the
    // monospace flag set on the face.
    EXPECT_TRUE(has(results.front().reasons(), "Same sans serif category keeps the pairing cohesive"));
    // Without any reference family a monospaced reference counts as Monospaced.
    const std::vector<FontPairingResult> alone = recommend(loose, {catalog[1]});
    ASSERT_EQ(alone.size(), 1u);
    // With that family gone the flag decides. The pair is then Monospaced with Sans Serif, so the
    // cohesion sentence no longer applies and this one takes its place.
    EXPECT_TRUE(has(alone.front().reasons(), "Weight and proportion differences separate the two families"));
}

TEST(FontPairingEngine, MonospaceRoleConsidersMonospacedFaces) {
    const Face ref = pairingFace("Ref-Regular", "Regular");
    // A family qualifies through its category, as Code does without a flagged face, or through a
    // flagged face, as Mixed does. Plain has neither and drops out.
    const std::vector<Family> catalog = {
        pairingFamily("Ref", {ref}),
        pairingFamily("Code", {pairingFace("Code-Regular", "Regular")}, Category::mono),  // no face flagged
        pairingFamily(
            "Mixed", {pairingFace("Mixed-Regular", "Regular"), pairingFace("Mixed-Mono", "Mono", 500, true)}),
        pairingFamily("Plain", {pairingFace("Plain-Regular", "Regular")}),
    };
    const std::vector<FontPairingResult> results = recommend(ref, catalog, TypeRole::mono);
    ASSERT_EQ(familyNames(results), (std::vector<std::string>{"Code", "Mixed"}));
    // Within Mixed the flagged face is the one to offer, although the Regular would win an
    // ordinary tie.
    EXPECT_EQ(results[1].face.name, "Mixed-Mono");
}

TEST(FontPairingEngine, LibrarySuggestionsReadCategoriesTagsAndPreviews) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    const Face ref = pairingFace("Ref-Regular", "Regular");
    // Each face has weight 500, the one named Light too, so the faces of Pair tie on score and the
    // choice between them shows the tie rules.
    library.acceptCatalog(
        {pairingFamily("Ref", {ref}),
         pairingFamily("Pair", {pairingFace("Pair-Regular", "Regular"), pairingFace("Pair-Light", "Light")}),
         pairingFamily("Glyphs", {pairingFace("Glyphs-Regular", "Regular")})});
    std::vector<FontPairingResult> results =
        library.pairingSuggestions(ref, TypeRole::body, FontPairingMode::safe);
    ASSERT_EQ(familyNames(results), (std::vector<std::string>{"Glyphs", "Pair"}));
    EXPECT_EQ(results[1].face.name, "Pair-Regular");
    EXPECT_TRUE(has(results[0].reasons(), "Same sans serif category keeps the pairing cohesive"));

    // Three user settings change at once and each shows separately in the second result: Glyphs
    // disappears as Symbols, Ref as Serif changes the reason, and the main preview makes
    // Pair-Light win the tie that Pair-Regular won before.
    ASSERT_TRUE(library.setCategory(Category::symbol, "Glyphs"));
    ASSERT_TRUE(library.setCategory(Category::serif, "Ref"));
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.mainPreviews["Pair"] = "Pair-Light"; }));
    results = library.pairingSuggestions(ref, TypeRole::body, FontPairingMode::safe);
    ASSERT_EQ(familyNames(results), std::vector<std::string>{"Pair"});
    EXPECT_EQ(results[0].face.name, "Pair-Light");
    EXPECT_TRUE(has(results[0].reasons(), "Serif\u2013sans contrast creates clear hierarchy"));
    // The limit has to reach the engine, where zero means no suggestions.
    EXPECT_TRUE(library.pairingSuggestions(ref, TypeRole::body, FontPairingMode::safe, 0).empty());
}
