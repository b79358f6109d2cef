/*
 * Checks how fonts are compared, ranked by similarity and offered again for rediscovery. The first
 * tests build FontSignature values and read the distance and reasons that assess() gives for a
 * pair. The next ones rank whole catalogues with similarFamilies(), which compares faces by that
 * distance, and with leastRecentlyUsed(), which orders families by usage, canvases and a seeded
 * hash. Some tests go through a Library instead, to show that it feeds its own catalogue,
 * categories, tags, usage and canvases into the same functions; there the catalogue must be
 * accepted before anything is ranked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "library/Library.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"
#include "spaces/export/ExportFixtures.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

namespace library_intelligence_tests {

// Every ordered comparison with NaN is false, so this value tells whether a range check accepts
// what it can prove or just rejects what it can prove.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
const std::set<WritingSystem> latin{WritingSystem::latin};
const std::vector<std::uint8_t> noPanose;

// A plain upright sans signature with the given ratios and nothing else.
FontSignature plain(Category category = Category::sans, int weight = 400, std::optional<double> xHeight = {},
                    std::optional<double> advance = {}, std::vector<std::uint8_t> panose = {},
                    std::set<std::string> tags = {}, std::set<WritingSystem> systems = {}) {
    // Width class 5 and both flags false are the common ground. Ratios, PANOSE and writing systems
    // left empty on both sides add nothing to a distance, so a test sees just the term it sets.
    return FontSignature(category, weight, 5, false, false, xHeight, {}, {}, {}, advance, std::move(panose),
                         std::move(systems), tags);
}

double distance(const FontSignature& a, const FontSignature& b) {
    return LibraryIntelligence::assess(a, b).distance;
}

Face faceNamed(const std::string& name, const std::string& style, int weight = 400, double xHeight = 0.5) {
    // Unless told otherwise, faces get weight 400 and x-height 0.5 and so lie at distance 0 from
    // each other. Ranking tests use this to force ties.
    Face face = test::catalogFace(name, style, "", weight);
    face.facts.xHeightRatio = xHeight;
    return face;
}

Family familyOf(const std::string& name, std::vector<Face> faces, Category category = Category::sans) {
    Family family;
    family.name = name;
    family.automaticCategory = category;
    // The faces are stamped with the family name before they are moved into the family. They
    // arrive by value, so a reference face put into several families stays unchanged in the
    // caller.
    for (Face& face : faces) face.originalFamily = name;
    family.faces = std::move(faces);
    return family;
}

std::vector<std::string> namesOf(const std::vector<FontSimilarityResult>& results) {
    std::vector<std::string> names;
    for (const FontSimilarityResult& result : results) names.push_back(result.family.name);
    return names;
}

std::vector<std::string> namesOf(const std::vector<FontDiscoveryResult>& results) {
    std::vector<std::string> names;
    for (const FontDiscoveryResult& result : results) names.push_back(result.family.name);
    return names;
}

// A family of user fonts (files in a home folder) unless system is set.
Family discoveryFamily(const std::string& name, bool system = false) {
    // Bold is listed before Regular, so a result showing Regular was chosen and is not merely the
    // first face. The PostScript names leave out spaces: "Today Early" has the face
    // "TodayEarly-Regular".
    Family family = test::catalogFamily(name, {"Bold", "Regular"});
    for (Face& face : family.faces) {
        face.url =
            (system ? "/usr/share/fonts/truetype/dejavu/" : "/home/someone/Fonts/") + face.name + ".ttf";
    }
    return family;
}

}  // namespace library_intelligence_tests

using namespace library_intelligence_tests;

TEST(LibraryIntelligence, WorkedCaseDistanceAndReasons) {
    const FontSignature a(Category::sans, 400, 5, false, false, 0.52, 0.70, {}, {}, 0.50,
                          {2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, {WritingSystem::latin, WritingSystem::cyrillic},
                          {"visual/soft"});
    const FontSignature b(Category::sans, 700, 5, false, false, 0.50, {}, {}, {}, 0.55,
                          {2, 11, 8, 4, 2, 2, 2, 2, 2, 4}, latin, {"visual/soft"});
    const FontSimilarityAssessment result = LibraryIntelligence::assess(a, b);
    // Two parts follow from the terms tested below: weight gives 0.9 * 300 / 600 = 0.45, and the
    // PANOSE weight digits 6 and 8 give 0.25 * 2 / 7, about 0.071. The remaining 0.36 is left to
    // x-height, cap height, advance and writing systems, the other fields that differ.
    EXPECT_NEAR(result.distance, 0.881671, 5e-7);
    // The x-heights are 0.02 apart and earn a reason. Weight (300 apart) and advance (0.05 apart)
    // lie beyond their bounds of 75 and 0.035, so they are missing from the list.
    EXPECT_EQ(result.reasons,
              (std::vector<std::string>{"Same sans serif category", "Shared visual label: soft",
                                        "Same width class", "Similar x-height", "Similar stroke contrast"}));
    // The order of the arguments must not matter, and a signature compared with itself must give
    // exactly 0, not just something close to it.
    EXPECT_DOUBLE_EQ(distance(b, a), result.distance);
    EXPECT_EQ(distance(a, a), 0);
}

TEST(LibraryIntelligence, CategoryPostureAndPanoseTerms) {
    struct Case {
        const char* what;
        FontSignature a, b;
        double expected;
    };
    const auto italic = [] {
        FontSignature s = plain();
        s.italic = true;
        return s;
    };
    const auto mono = [] {
        FontSignature s = plain();
        s.monospace = true;
        return s;
    };
    const std::vector<std::uint8_t> latinText{2, 2, 6, 3, 6, 2, 2, 2, 2, 4};
    // Changes one digit of the common list, so a row that compares with latinText measures a
    // single PANOSE term.
    const auto with = [&](int byte, std::uint8_t value) {
        std::vector<std::uint8_t> panose = latinText;
        panose[static_cast<std::size_t>(byte)] = value;
        return plain(Category::sans, 400, {}, {}, panose);
    };
    // Unclassified costs 0.45 against another category, far less than a real mismatch. A family
    // kind of 0 or 1 on one side switches the whole PANOSE comparison off: those rows also differ
    // in the serif digit, yet the distance is 0. Contrast digits 2 and 14 cost no more than the
    // full 0.55. Labels cost 0.65 times the part not shared: one of two is shared, so 0.65 * 0.5.
    const Case cases[] = {
        {"same category", plain(Category::serif), plain(Category::serif), 0},
        {"Unclassified against Symbols", plain(Category::other), plain(Category::symbol), 0.45},
        {"Serif against Symbols", plain(Category::serif), plain(Category::symbol), 4.0},
        {"Serif against Sans Serif", plain(Category::serif), plain(Category::sans), 1.6},
        {"Unclassified against Serif", plain(Category::other), plain(Category::serif), 0.45},
        {"one italic", plain(), italic(), 1.1},
        {"one monospaced", plain(), mono(), 2.8},
        {"weight capped at 1.5", plain(Category::sans, 100), plain(Category::sans, 1000), 0.9 * 1.5},
        {"family kinds 2 and 3", with(0, 2), with(0, 3), 0.6},
        {"family kind 1 on one side", with(0, 1), with(1, 5), 0},
        {"family kind 0 on one side", with(0, 0), with(1, 5), 0},
        {"serif style", plain(Category::sans, 400, {}, {}, latinText), with(1, 11), 0.65},
        {"serif style 'no fit' is not compared", plain(Category::sans, 400, {}, {}, latinText), with(1, 1),
         0},
        {"weight digit", plain(Category::sans, 400, {}, {}, latinText), with(2, 9), 0.25 * 3 / 7},
        {"proportion", plain(Category::sans, 400, {}, {}, latinText), with(3, 9), 0.65},
        {"contrast capped", with(4, 2), with(4, 14), 0.55},
        {"stroke variation", plain(Category::sans, 400, {}, {}, latinText), with(5, 3), 0.35},
        {"arm style", plain(Category::sans, 400, {}, {}, latinText), with(6, 3), 0.25},
        {"letterform", plain(Category::sans, 400, {}, {}, latinText), with(7, 3), 0.45},
        {"midline", plain(Category::sans, 400, {}, {}, latinText), with(8, 3), 0.2},
        {"x-height digit", plain(Category::sans, 400, {}, {}, latinText), with(9, 11), 0.3},
        {"PANOSE on one side only", plain(), with(1, 11), 0},
        {"visual labels", plain(Category::sans, 400, {}, {}, {}, {"visual/soft"}),
         plain(Category::sans, 400, {}, {}, {}, {"visual/soft", "visual/geometric"}), 0.65 * 0.5},
        {"labels on one side", plain(), plain(Category::sans, 400, {}, {}, {}, {"visual/soft"}), 0.65},
        {"writing systems on one side", plain(), plain(Category::sans, 400, {}, {}, {}, {}, latin), 0},
    };
    // Each row runs in both directions, because a term that reads one side first, such as a
    // one-sided label, could easily become asymmetric.
    for (const Case& c : cases) {
        EXPECT_NEAR(distance(c.a, c.b), c.expected, 1e-12) << c.what;
        EXPECT_NEAR(distance(c.b, c.a), c.expected, 1e-12) << c.what << " (swapped)";
    }
}

TEST(LibraryIntelligence, RatiosOutsideZeroToFourAreAbsent) {
    struct Case {
        double ratio;
        bool kept;
    };
    // Both ends of the range are excluded: 0 and 4.0 are dropped, while 1e-9 and 3.999 are kept.
    const Case cases[] = {{0, false},        {4.0, false},  {notANumber, false}, {-0.5, false},
                          {INFINITY, false}, {3.999, true}, {1e-9, true},        {0.5, true}};
    for (const Case& c : cases) {
        // The same number goes into x-height and advance, so one row checks the rule for both
        // fields.
        const FontSignature s = plain(Category::sans, 400, c.ratio, c.ratio);
        EXPECT_EQ(s.xHeightRatio.has_value(), c.kept) << c.ratio;
        EXPECT_EQ(s.averageAdvanceRatio.has_value(), c.kept) << c.ratio;
        if (!c.kept) {
            // One-sided against a present ratio: 0.08 of each weight (x-height 1.0, advance 0.8).
            EXPECT_NEAR(distance(s, plain(Category::sans, 400, 0.5, 0.5)), 0.08 + 0.064, 1e-12) << c.ratio;
            // A ratio absent on both sides costs nothing; a cost arises when one side has it and
            // the other does not.
            EXPECT_EQ(distance(s, plain()), 0) << c.ratio;
        }
    }
    // Every ratio of a face passes the same rule; a PANOSE list of another length is dropped.
    Face face = faceNamed("F", "Regular");
    face.facts.capHeightRatio = 4;
    face.facts.ascenderRatio = 0.8;
    face.facts.descenderRatio = notANumber;
    // Nine digits instead of ten, so the list is dropped as a whole and not padded.
    face.facts.panose = {2, 11, 6, 4, 2, 2, 2, 2, 2};
    // Of the three tags just the first counts as a visual label, and it is stored in lower case.
    // "Client/A" has another prefix, and "visualsoft" lacks the slash.
    const FontSignature fromFace(face, Category::serif, {"Visual/Soft", "Client/A", "visualsoft"});
    EXPECT_EQ(fromFace.xHeightRatio, 0.5);
    EXPECT_FALSE(fromFace.capHeightRatio);
    EXPECT_EQ(fromFace.ascenderRatio, 0.8);
    EXPECT_FALSE(fromFace.descenderRatio);
    EXPECT_FALSE(fromFace.averageAdvanceRatio);
    EXPECT_TRUE(fromFace.panose.empty());
    EXPECT_EQ(fromFace.visualTags, std::set<std::string>{"visual/soft"});
    EXPECT_EQ(fromFace.category, Category::serif);
    // Refilling a used signature in place gives the same value.
    FontSignature reused =
        plain(Category::mono, 700, 0.3, 0.3, {2, 2, 6, 3, 6, 2, 2, 2, 2, 4}, {"visual/x"}, latin);
    // The reused signature starts with another category and weight, an advance, a PANOSE list, a
    // label and a writing system. Anything that assign() failed to reset would show up in the
    // comparison.
    reused.assign(face, Category::serif, {"Visual/Soft", "Client/A", "visualsoft"});
    EXPECT_EQ(reused, fromFace);
    face.writingSystems = latin;
    // The second refill goes the other way: the label from the first one must vanish, and the new
    // writing system must arrive.
    reused.assign(face, Category::serif, {});
    EXPECT_EQ(reused, FontSignature(face, Category::serif, {}));
}

TEST(LibraryIntelligence, ReasonBounds) {
    struct Case {
        const char* what;
        FontSignature a, b;
        const char* reason;
        bool given;
    };
    const std::vector<std::uint8_t> contrast3{2, 2, 6, 3, 3, 2, 2, 2, 2, 4};
    // The copies differ from contrast3 in the digit at index 4 alone, so no other digit can affect
    // the contrast reason.
    std::vector<std::uint8_t> contrast4 = contrast3, contrast5 = contrast3, noMeasure = contrast3;
    contrast4[4] = 4;
    contrast5[4] = 5;
    noMeasure[4] = 1;
    // 0.07 is exactly twice 0.035 in binary too, so their difference equals the bound without
    // rounding. A pair such as 0.535 and 0.5 could land on either side of it. Two equal contrast
    // digits of 1 give no reason, since they hold no measurement to agree on, and sharing the
    // Unclassified category is not worth a reason either.
    const Case cases[] = {
        {"weight 75 apart", plain(Category::sans, 400), plain(Category::sans, 475), "Similar weight", true},
        {"weight 76 apart", plain(Category::sans, 400), plain(Category::sans, 476), "Similar weight", false},
        {"x-height 0.035 apart", plain(Category::sans, 900, 0.07), plain(Category::sans, 100, 0.035),
         "Similar x-height", true},
        {"x-height further apart", plain(Category::sans, 900, 0.07), plain(Category::sans, 100, 0.0349),
         "Similar x-height", false},
        {"width 0.035 apart", plain(Category::sans, 900, {}, 0.07), plain(Category::sans, 100, {}, 0.035),
         "Similar character width", true},
        {"width further apart", plain(Category::sans, 900, {}, 0.07), plain(Category::sans, 100, {}, 0.0349),
         "Similar character width", false},
        {"contrast 1 apart", plain(Category::sans, 900, {}, {}, contrast3),
         plain(Category::sans, 100, {}, {}, contrast4), "Similar stroke contrast", true},
        {"contrast 2 apart", plain(Category::sans, 900, {}, {}, contrast3),
         plain(Category::sans, 100, {}, {}, contrast5), "Similar stroke contrast", false},
        {"contrast without measurement", plain(Category::sans, 900, {}, {}, noMeasure),
         plain(Category::sans, 100, {}, {}, noMeasure), "Similar stroke contrast", false},
        {"same Unclassified category", plain(Category::other), plain(Category::other),
         "Same unclassified category", false},
        {"same Serif category", plain(Category::serif), plain(Category::serif), "Same serif category", true},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> reasons = LibraryIntelligence::assess(c.a, c.b).reasons;
        // Looks for the text anywhere in the list, so a row does not depend on which other reasons
        // are given.
        EXPECT_EQ(std::find(reasons.begin(), reasons.end(), c.reason) != reasons.end(), c.given) << c.what;
    }

    // Unclassified and 800 weight units apart, this pair earns no category or weight reason, which
    // leaves width alone. Class 4 against 5 is "Similar width", while 3 against 5 gives nothing.
    FontSignature narrow = plain(Category::other, 900);
    narrow.widthClass = 4;
    EXPECT_EQ(LibraryIntelligence::assess(plain(Category::other, 100), narrow).reasons,
              std::vector<std::string>{"Similar width"});
    narrow.widthClass = 3;
    EXPECT_TRUE(LibraryIntelligence::assess(plain(Category::other, 100), narrow).reasons.empty());

    // Labels are lower-cased on both faces; only the first two shared ones, in order, are named.
    const FontSignature tagged =
        plain(Category::other, 100, {}, {}, {}, {"Visual/Warm-Ink", "visual/b", "visual/a"});
    // Three labels are shared, sorted as a, b, warm-ink, so the third is the one left out.
    const FontSignature other =
        plain(Category::other, 900, {}, {}, {}, {"visual/warm-ink", "VISUAL/A", "visual/b"});
    EXPECT_EQ(
        LibraryIntelligence::assess(tagged, other).reasons,
        (std::vector<std::string>{"Shared visual label: a", "Shared visual label: b", "Same width class"}));
    const FontSignature oneLabel = plain(Category::other, 900, {}, {}, {}, {"VISUAL/WARM-INK"});
    // With one shared label left, its text can be seen: the prefix is cut off, and the hyphen
    // becomes a space.
    EXPECT_EQ(LibraryIntelligence::assess(tagged, oneLabel).reasons.front(), "Shared visual label: warm ink");
}

TEST(LibraryIntelligence, SimilarFamiliesRankByDistanceThenFoldedName) {
    const Face reference = faceNamed("Ref-Regular", "Regular");
    // Most of these faces tie at distance 0, so folded names decide. Of the eleven families three
    // must drop out: Reference and Copy, because they hold the reference face, and Empty, because
    // it has no face to compare.
    const std::vector<Family> catalog = {
        familyOf("Reference", {reference}),
        familyOf("Ecru", {faceNamed("Ecru-Regular", "Regular")}),
        familyOf("Delta", {faceNamed("Delta-Regular", "Regular")}),
        familyOf("Copy", {faceNamed("Copy-Bold", "Bold", 700), reference}),  // lists the reference face too
        familyOf("\xC3\x89"
                 "b\xC3\xA8"
                 "ne",
                 {faceNamed("Ebene-Regular", "Regular")}),  // Ébène
        familyOf("gamma", {faceNamed("gamma-Regular", "Regular")}),
        familyOf("alpha", {faceNamed("alpha-Regular", "Regular")}),
        familyOf("Gamma", {faceNamed("Gamma-Regular", "Regular")}),
        familyOf("Far", {faceNamed("Far-Black", "Black", 900), faceNamed("Far-Thin", "Thin", 100)}),
        familyOf("Empty", {}),
        familyOf("Serif", {faceNamed("Serif-Regular", "Regular")}, Category::serif),
    };
    const std::vector<FontSimilarityResult> results =
        LibraryIntelligence::similarFamilies(reference, Category::sans, catalog, {}, {}, 20);
    // Folding puts Ébène before Ecru, since b comes before c. Gamma and gamma fold to the same
    // name and stay in catalogue order. The literals are split because a hex escape would
    // otherwise swallow a following letter such as b as another digit.
    EXPECT_EQ(namesOf(results), (std::vector<std::string>{"alpha", "Delta",
                                                          "\xC3\x89"
                                                          "b\xC3\xA8"
                                                          "ne",
                                                          "Ecru", "gamma", "Gamma", "Far", "Serif"}));
    ASSERT_EQ(results.size(), 8u);
    // A family is represented by its nearest face: weight 100 is 300 away from the reference's
    // 400, while 900 is 500 away.
    EXPECT_EQ(results[6].face.name, "Far-Thin");  // 300 apart against 500
    EXPECT_NEAR(results[6].distance, 0.9 * 300 / 600, 1e-12);
    EXPECT_EQ(results[6].reasons,
              (std::vector<std::string>{"Same sans serif category", "Same width class", "Similar x-height"}));
    EXPECT_EQ(results[0].reasons.size(), 4u);  // … and "Similar weight"

    // An override moves a family into the reference's category; limits cut the list.
    const std::map<std::string, Category> overrides{{"Serif", Category::sans}, {"alpha", Category::display}};
    // Serif now ties with the others at 0 but sorts behind them by name, so the limit of 2 hides
    // it. What shows the overrides at work is alpha, which has lost its first place as a Display
    // family.
    const std::vector<FontSimilarityResult> overridden =
        LibraryIntelligence::similarFamilies(reference, Category::sans, catalog, overrides, {}, 2);
    EXPECT_EQ(namesOf(overridden), (std::vector<std::string>{"Delta",
                                                             "\xC3\x89"
                                                             "b\xC3\xA8"
                                                             "ne"}));
    // A limit of zero or below gives an empty list instead of being taken as unlimited.
    EXPECT_TRUE(LibraryIntelligence::similarFamilies(reference, Category::sans, catalog, {}, {}, 0).empty());
    EXPECT_TRUE(LibraryIntelligence::similarFamilies(reference, Category::sans, catalog, {}, {}, -1).empty());

    // Tags count by PostScript name, on the reference's side too.
    const std::map<std::string, std::set<std::string>> tags{{"Ref-Regular", {"visual/soft"}},
                                                            {"Serif-Regular", {"Visual/Soft"}}};
    // The reference counts as serif here, so the Serif family matches in category as well as in
    // its label, whose case differs between the two entries.
    const std::vector<FontSimilarityResult> tagged =
        LibraryIntelligence::similarFamilies(reference, Category::serif, catalog, {}, tags, 1);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0].family.name, "Serif");
    EXPECT_EQ(tagged[0].reasons.at(1), "Shared visual label: soft");
}

TEST(LibraryIntelligence, SimilarFamiliesShareAWritingSystemWithTheReference) {
    // Takes the face by value and returns the changed copy, so the faces can be built inside the
    // catalogue literal.
    const auto withSystems = [](Face face, std::set<WritingSystem> systems) {
        face.writingSystems = std::move(systems);
        return face;
    };
    const std::set<WritingSystem> latinGreek{WritingSystem::latin, WritingSystem::greek};
    struct Case {
        const char* what;
        std::set<WritingSystem> reference;
        std::vector<std::string> names;
    };
    // One shared system is enough: Greek Only passes for a Latin and Greek reference. A family
    // without known systems is left out there, but a reference without known systems switches the
    // check off and lets all five families in.
    const Case cases[] = {
        // The script supplements match every metric, yet cannot set the reference's text.
        {"Latin and Greek reference", latinGreek, {"Greek Only", "Mixed", "Wide Latin"}},
        {"Arabic reference", {WritingSystem::arabic}, {}},
        {"reference without known systems",
         {},
         {"Greek Only", "Mixed", "No Script", "Thai Only", "Wide Latin"}},
    };
    for (const Case& c : cases) {
        const Face reference = withSystems(faceNamed("Ref-Regular", "Regular"), c.reference);
        const std::vector<Family> catalog = {
            familyOf("Reference", {reference}),
            familyOf("No Script", {withSystems(faceNamed("NoScript-Regular", "Regular"), {})}),
            familyOf("Thai Only", {withSystems(faceNamed("Thai-Regular", "Regular"), {WritingSystem::thai})}),
            familyOf("Wide Latin",
                     {withSystems(faceNamed("Wide-Black", "Black", 900), {WritingSystem::latin})}),
            familyOf("Greek Only",
                     {withSystems(faceNamed("Greek-Regular", "Regular"), {WritingSystem::greek})}),
            // Only the face that shares a system represents the family.
            familyOf("Mixed", {withSystems(faceNamed("Mixed-Regular", "Regular"), {WritingSystem::thai}),
                               withSystems(faceNamed("Mixed-Bold", "Bold", 700), latinGreek)}),
        };
        const std::vector<FontSimilarityResult> results =
            LibraryIntelligence::similarFamilies(reference, Category::sans, catalog, {}, {}, 16);
        std::vector<std::string> names = namesOf(results);
        // Rank is not the subject here, so the names are sorted to match the alphabetical lists in
        // the table.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.what;
        for (const FontSimilarityResult& result : results) {
            // The case without known systems is skipped because Mixed-Regular may then represent
            // the family, and it is nearer in weight than Mixed-Bold.
            if (result.family.name == "Mixed" && !c.reference.empty()) {
                EXPECT_EQ(result.face.name, "Mixed-Bold") << c.what;
            }
        }
    }
}

TEST(LibraryIntelligence, EqualFacesOfAFamilyTieByFoldedPostScriptName) {
    const Face reference = faceNamed("Ref-Regular", "Regular");
    // All three faces are at distance 0. Folded, the smallest name is "twins-aa", ahead of
    // "twins-book" and "twins-regular"; comparing raw bytes would pick Twins-Regular, because R
    // sorts before the bytes of À.
    const std::vector<Family> catalog = {
        familyOf("Twins", {faceNamed("Twins-Regular", "Regular"), faceNamed("twins-Book", "Book"),
                           faceNamed("Twins-\xC3\x80"
                                     "a",
                                     "Aa")}),  // Twins-Àa
        familyOf("Reference", {reference}),
    };
    const std::vector<FontSimilarityResult> results =
        LibraryIntelligence::similarFamilies(reference, Category::sans, catalog, {}, {}, 5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].face.name,
              "Twins-\xC3\x80"
              "a");
}

TEST(LibraryIntelligence, LibrarySimilarFamiliesReadItsCatalogueAndRecords) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    HandedStores libraryStores{library};
    const Face reference = faceNamed("Ref-Regular", "Regular");
    library.acceptCatalog({familyOf("Reference", {reference}),
                           familyOf("Near", {faceNamed("Near-Regular", "Regular")}),
                           familyOf("Serif", {faceNamed("Serif-Regular", "Regular")}, Category::serif)});
    EXPECT_EQ(namesOf(library.similarFamilies(reference, 16)), (std::vector<std::string>{"Near", "Serif"}));
    // A reference face that the catalogue does not hold gives no results, even though its metrics
    // would match.
    EXPECT_TRUE(library.similarFamilies(faceNamed("Gone-Regular", "Regular"), 16).empty());
    // The reference's category is read from the library's records, so this override turns the
    // order round: Near now pays 1.6 for the sans and serif mismatch, while Serif pays just 0.65
    // for its label.
    ASSERT_TRUE(library.setCategory(Category::serif, "Reference"));
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.tags["Serif-Regular"] = {"visual/soft"}; }));
    const std::vector<FontSimilarityResult> results = library.similarFamilies(reference, 16);
    EXPECT_EQ(namesOf(results), (std::vector<std::string>{"Serif", "Near"}));
    EXPECT_NEAR(results[0].distance, 0.65, 1e-12);  // the one-sided label
}

// Pins exact values, because the hash decides the order of ties for a given seed. Any change to
// the mixing would reorder the mixes that seeds stand for. The seed must take part, as the same
// text gives different values for 1 and 2.
TEST(LibraryIntelligence, StableHash) {
    EXPECT_EQ(LibraryIntelligence::stableHash("abc", 1), 0xE946125111F43626ull);
    EXPECT_EQ(LibraryIntelligence::stableHash("", 1), 0x14650FB0739D0382ull);
    EXPECT_EQ(LibraryIntelligence::stableHash("abc", 2), 0xCF499F51033C36BFull);
}

TEST(LibraryIntelligence, CanvasUseCountsCountEachCanvasOnce) {
    // Each inner group holds the fonts of one canvas. A-Regular is in two groups and gets 2, and
    // the empty third group adds no entry.
    const CanvasUseCounts counts =
        LibraryIntelligence::currentCanvasUseCounts({{"A-Regular", "B-Bold"}, {"A-Regular"}, {}});
    EXPECT_EQ(counts, (CanvasUseCounts{{"A-Regular", 2}, {"B-Bold", 1}}));
    EXPECT_TRUE(LibraryIntelligence::currentCanvasUseCounts({}).empty());
}

TEST(LibraryIntelligence, RediscoveryOrder) {
    const double day = 86400;
    // Ten seconds into day 100, so small offsets choose the day: 20 seconds back falls on day 99,
    // while a day less 20 seconds forward is second 86390 of the same day 100.
    const Date today{100 * day + 10};
    const std::vector<Family> catalog = {
        discoveryFamily("Today Early"),
        discoveryFamily("Today Late"),
        discoveryFamily("Yesterday"),
        discoveryFamily("Today Used"),
        discoveryFamily("Never A"),
        discoveryFamily("Never B"),
        discoveryFamily("System", true),
        discoveryFamily("Left Out"),
        Family{"Faceless", {}, Category::sans, false, {}},
    };
    // The records belong to faces and are merged per family: the later date wins and the counts
    // add up. For Today Early, 5 plus the largest 64-bit number must stop at that maximum instead
    // of overflowing. The -3 counts as 0.
    const std::map<std::string, FontUsageRecord> usage = {
        {"TodayEarly-Regular", {today, 5}},
        {"TodayEarly-Bold", {today.adding(60), std::numeric_limits<std::int64_t>::max()}},
        {"TodayLate-Bold", {today.adding(day - 20), 1}},
        {"Yesterday-Regular", {today.adding(-20), 100}},
        {"TodayUsed-Regular", {today.adding(30), -3}},
        {"System-Regular", {today, 2}},
    };
    // The two faces of Today Used add up to 3. The -4 must count as 0; otherwise Never A would
    // always sort before Never B, and the seed could not swap them.
    const CanvasUseCounts canvases{{"TodayUsed-Bold", 2}, {"TodayUsed-Regular", 1}, {"NeverA-Bold", -4}};
    const auto order = [&](std::uint64_t seed, bool system = false) {
        return LibraryIntelligence::leastRecentlyUsed(catalog, usage, canvases, {}, {"Left Out"}, system,
                                                      seed, 20);
    };
    const std::vector<FontDiscoveryResult> results = order(1);
    const std::vector<std::string> names = namesOf(results);
    // Nine families less three: System is not asked for, Left Out is excluded by name, and
    // Faceless has no face to show.
    ASSERT_EQ(names.size(), 6u);
    // Never applied first (two ties in hash order), then yesterday before today; on the
    // same day fewer canvases, then fewer applications.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()),
              (std::vector<std::string>{"Yesterday", "Today Late", "Today Early", "Today Used"}));
    // The smaller hash of the folded name goes first, so the test works out the expected tie order
    // and does not hard-code it.
    const bool aFirst =
        LibraryIntelligence::stableHash("never a", 1) < LibraryIntelligence::stableHash("never b", 1);
    EXPECT_EQ(names[0], aFirst ? "Never A" : "Never B");
    // Today Early has the larger total and so comes after Today Late, although it was applied
    // earlier that day. Within one day the time does not count.
    EXPECT_EQ(results[4].applicationCount, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(results[4].lastAppliedAt, today.adding(60));
    EXPECT_EQ(results[5].applicationCount, 0);
    EXPECT_EQ(results[5].currentCanvasCount, 3);
    EXPECT_FALSE(results[0].lastAppliedAt);
    EXPECT_EQ(results[0].currentCanvasCount, 0);
    // Cuts out the space at index 5 to turn "Never A" into "NeverA", and expects Regular as the
    // face shown although Bold is listed first.
    EXPECT_EQ(results[0].face.name,
              results[0].family.name.substr(0, 5) + results[0].family.name.substr(6) + "-Regular");

    // Another seed may swap the ties; the same seed repeats its order.
    bool swapped = false;
    // Stops at the first seed that swaps the pair. Until then each seed's order is checked against
    // its own hashes.
    for (std::uint64_t seed = 2; seed < 40 && !swapped; ++seed) {
        const std::vector<std::string> again = namesOf(order(seed));
        const bool seedAFirst = LibraryIntelligence::stableHash("never a", seed) <
                                LibraryIntelligence::stableHash("never b", seed);
        EXPECT_EQ(again[0], seedAFirst ? "Never A" : "Never B") << seed;
        swapped = again[0] != names[0];
    }
    EXPECT_TRUE(swapped);
    EXPECT_EQ(namesOf(order(1)), names);

    // System fonts come in only when asked for: applied today, on no canvas, twice.
    const std::vector<std::string> withSystem = namesOf(order(1, true));
    // Positions 0 to 2 are the two never applied and Yesterday. Then System, with 2 applications,
    // fits between Today Late with 1 and Today Early with the maximum.
    EXPECT_EQ(std::vector<std::string>(withSystem.begin() + 3, withSystem.begin() + 5),
              (std::vector<std::string>{"Today Late", "System"}));
    // Nothing is excluded here, so seven local families qualify and the limit cuts them to 3.
    EXPECT_EQ(
        namesOf(LibraryIntelligence::leastRecentlyUsed(catalog, usage, canvases, {}, {}, false, 1, 3)).size(),
        3u);
    EXPECT_TRUE(LibraryIntelligence::leastRecentlyUsed(catalog, usage, canvases, {}, {}, true, 1, 0).empty());
}

TEST(LibraryIntelligence, RediscoveryTiesFoldNamesForTheHash) {
    // Names differing only in case and accents hash alike and keep catalogue order.
    const std::vector<Family> catalog = {discoveryFamily("\xC3\x89"
                                                         "cole"),
                                         discoveryFamily("ecole"), discoveryFamily("ECOLE")};
    // Equal hashes leave nothing to sort by, so the sort has to keep equal entries in place,
    // whatever the seed.
    for (std::uint64_t seed : {1ull, 2ull, 77ull}) {
        EXPECT_EQ(namesOf(LibraryIntelligence::leastRecentlyUsed(catalog, {}, {}, {}, {}, false, seed, 5)),
                  (std::vector<std::string>{"\xC3\x89"
                                            "cole",
                                            "ecole", "ECOLE"}));
    }
}

TEST(LibraryIntelligence, RediscoveryShowsTheMainPreviewWhenItStillExists) {
    const std::vector<Family> catalog = {discoveryFamily("Kept"), discoveryFamily("Stale")};
    // Previews map a family name to a PostScript name. "Stale-Gone" is no face of its family, so
    // that entry is ignored and Regular is shown, as without a preview.
    const std::map<std::string, std::string> previews{{"Kept", "Kept-Bold"}, {"Stale", "Stale-Gone"}};
    const std::vector<FontDiscoveryResult> results =
        LibraryIntelligence::leastRecentlyUsed(catalog, {}, {}, previews, {}, false, 1, 5);
    ASSERT_EQ(results.size(), 2u);
    for (const FontDiscoveryResult& result : results)
        EXPECT_EQ(result.face.name, result.family.name == "Kept" ? "Kept-Bold" : "Stale-Regular");
}

TEST(LibraryIntelligence, LibraryDiscoveryCandidatesReadScopeUsageAndCanvases) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    HandedStores libraryStores{library};
    library.acceptCatalog({discoveryFamily("Alpha"), discoveryFamily("Beta"), discoveryFamily("Gamma")});
    ASSERT_TRUE(library.recordFontUse("Beta-Bold", Date{1000}));
    EXPECT_EQ(library.fontUsage().size(), 1u);

    // Two canvases draw Alpha-Regular, one of them in two roles; one draws Gamma-Bold.
    StudioState state = library.studio().state();
    // The board is added to the first space below, and front() on an empty list would be undefined
    // behaviour.
    if (state.spaces.empty()) state.spaces.push_back(DesignSpace::make());
    TypeDirection first = test::customCanvas("First", {TypeRole::display, TypeRole::body});
    first.styles["Display"] = first.style(TypeRole::display);
    first.styles["Display"].fontName = "Alpha-Regular";
    first.styles["Body"] = first.style(TypeRole::body);
    first.styles["Body"].fontName = "Alpha-Regular";
    TypeDirection second = test::customCanvas("Second", {TypeRole::display, TypeRole::body});
    // The second canvas starts with Alpha-Regular in both roles and then has its body changed, so
    // it counts once for Alpha and once for Gamma.
    second.styles = first.styles;
    second.styles["Body"].fontName = "Gamma-Bold";
    state.spaces.front().boards.push_back(test::boardOf("Board", {first, second}));
    // The state edited above is a copy, so the canvases reach the library through this call.
    library.studio().setState(state);

    // Without a scope the whole catalogue is used, and without counts they are taken from the
    // canvases. Gamma and Alpha were never applied, so one canvas against two decides between them
    // before any hash does.
    const std::vector<FontDiscoveryResult> all =
        library.discoveryCandidates(std::nullopt, std::nullopt, {}, false, 1, 10);
    ASSERT_EQ(namesOf(all), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
    EXPECT_EQ(all[0].currentCanvasCount, 1);
    EXPECT_EQ(all[1].currentCanvasCount, 2);
    EXPECT_EQ(all[2].applicationCount, 1);
    EXPECT_EQ(all[2].lastAppliedAt, Date{1000});

    // Given counts replace the canvases'; a scope keeps the Library's order and values.
    Family staleBeta = discoveryFamily("Beta");
    // The caller's Beta has lost its Regular face, while the result below has two faces again. The
    // scope just selects families, and their content comes from the catalogue.
    staleBeta.faces.pop_back();
    const std::vector<FontDiscoveryResult> scoped = library.discoveryCandidates(
        std::vector<Family>{staleBeta, discoveryFamily("Alpha"), discoveryFamily("Missing")},
        CanvasUseCounts{}, {}, false, 1, 10);
    // Missing is not in the catalogue and drops out, and Gamma is outside the scope. Alpha leads
    // because it was never applied, although the scope lists Beta first.
    ASSERT_EQ(namesOf(scoped), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(scoped[1].family.faces.size(), 2u);
    // An empty scope means no families, unlike an absent one, which means the whole catalogue.
    EXPECT_TRUE(library.discoveryCandidates(std::vector<Family>{}, std::nullopt, {}, true, 1, 10).empty());
    EXPECT_TRUE(library.discoveryCandidates(std::nullopt, CanvasUseCounts{}, {}, true, 1, 0).empty());
}
