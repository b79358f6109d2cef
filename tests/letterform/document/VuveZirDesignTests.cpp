/*
 * Covers the design layer of a project: glyphs built from other glyphs, kerning between characters
 * and groups, and masters that hold alternative sets of glyphs. Limits on single records come
 * first, then the rules that need the whole glyph set, such as references that must exist and must
 * not form a loop. Resolution turns a composite into plain strokes or returns nothing, and the
 * output project is built with such resolved glyphs. Kerning is tested both as a lookup for one
 * pair and as an expansion into a sorted list, and the two must agree on which pair wins.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/document/ExportError.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirDesignTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Keys each glyph by its own character, so the key and the glyph stored under it cannot disagree.
VuveZirGlyphSet glyphSet(std::vector<VuveZirGlyph> glyphs) {
    VuveZirGlyphSet set;
    for (VuveZirGlyph& glyph : glyphs) set.emplace(glyph.character, std::move(glyph));
    return set;
}

// The uses name other glyphs by character and are not checked here, which lets the tests build
// loops and dangling references.
VuveZirGlyph composite(const std::string& character, std::vector<VuveZirComponentUse> uses,
                       std::vector<VuveZirStroke> strokes = {}) {
    VuveZirGlyph glyph = glyphWith(character, std::move(strokes));
    glyph.components = std::move(uses);
    return glyph;
}

// Each call makes a fresh id. Pairs name a group through its reference(), so a test has to keep
// the group it refers to instead of building it a second time.
VuveZirKerningGroup group(const std::string& name, std::vector<std::string> members,
                          VuveZirKerningSide side) {
    return VuveZirKerningGroup{makeUuid(), name, std::move(members), side};
}

VuveZirKerningPair pair(const std::string& left, const std::string& right, double value) {
    return VuveZirKerningPair{makeUuid(), left, right, value};
}

const VuveZirGlyphSet letters = glyphSet({glyphWith("A"), glyphWith("V"), glyphWith("o"), glyphWith("c")});

bool designValid(const VuveZirGlyphSet& glyphs, const std::vector<VuveZirKerningGroup>& groups,
                 const std::vector<VuveZirKerningPair>& pairs) {
    return VuveZirDesign::valid(glyphs, groups, pairs);
}

}  // namespace

TEST(VuveZirDesignRecords, RecordRules) {
    // The arguments after the character are the horizontal offset, the vertical offset and the
    // scale. Offsets up to 2 either way and scales from 0.05 to 4 pass with the ends included, and
    // NaN is refused.
    EXPECT_TRUE(use("B", 0, 0, 0.05).isValid());
    EXPECT_TRUE(use("B", 2, -2, 4).isValid());
    EXPECT_FALSE(use("B", 0, 0, 0.049).isValid());
    EXPECT_FALSE(use("B", 0, 0, 4.001).isValid());
    EXPECT_FALSE(use("B", 2.0001).isValid());
    EXPECT_FALSE(use("B", std::nan("")).isValid());
    EXPECT_FALSE(use("B", 0, 0, std::nan("")).isValid());
    EXPECT_FALSE(use("BC").isValid());

    // A group needs a name that is not blank and has at most 80 characters, and at least one
    // member; members are single characters without repeats.
    EXPECT_FALSE(group("   ", {"A"}, VuveZirKerningSide::left).isValid());
    EXPECT_TRUE(group(std::string(80, 'g'), {"A"}, VuveZirKerningSide::left).isValid());
    EXPECT_FALSE(group(std::string(81, 'g'), {"A"}, VuveZirKerningSide::left).isValid());
    EXPECT_FALSE(group("G", {}, VuveZirKerningSide::left).isValid());
    EXPECT_FALSE(group("G", std::vector<std::string>(2001, "A"), VuveZirKerningSide::left).isValid());
    EXPECT_FALSE(group("G", {"AB"}, VuveZirKerningSide::left).isValid());
    EXPECT_FALSE(group("G", {"A", "A"}, VuveZirKerningSide::left).isValid());

    EXPECT_TRUE(pair("A", "V", 500).isValid());
    EXPECT_TRUE(pair("A", "V", -500).isValid());
    EXPECT_FALSE(pair("A", "V", 500.5).isValid());
    EXPECT_FALSE(pair("", "V", 0).isValid());
    EXPECT_FALSE(pair("A", "", 0).isValid());

    VuveZirMaster master{makeUuid(), "Bold", 700, letters, {}, std::nullopt, std::nullopt};
    EXPECT_TRUE(master.isValid());
    // 400.5 lies within the range and is still refused, so a weight must be a whole number; the
    // accepted ends are 1 and 1000.
    for (double weight : {400.5, 0.0, 1000.5}) {
        master.weight = weight;
        EXPECT_FALSE(master.isValid()) << weight;
    }
    for (double weight : {1.0, 1000.0}) {
        master.weight = weight;
        EXPECT_TRUE(master.isValid()) << weight;
    }
    master.name = " ";
    EXPECT_FALSE(master.isValid());

    // The stored spelling of a side is not the name of the enumerator: left is refused, and Second
    // glyph reads as right.
    Json side = Json::parse(
        R"({"id":"11111111-2222-3333-4444-555555555555","name":"G","members":["A"],"side":"left"})");
    EXPECT_THROW(side.get<VuveZirKerningGroup>(), Error);
    side["side"] = "Second glyph";
    EXPECT_EQ(side.get<VuveZirKerningGroup>().side, VuveZirKerningSide::right);
}

TEST(VuveZirDesign, KerningValidityTable) {
    auto left = group("L", {"A"}, VuveZirKerningSide::left);
    auto right = group("R", {"V"}, VuveZirKerningSide::right);
    EXPECT_TRUE(designValid(letters, {left, right}, {pair(left.reference(), right.reference(), -20)}));
    // The same left and right may be paired only once, whatever the values.
    EXPECT_FALSE(designValid(letters, {}, {pair("A", "V", -10), pair("A", "V", -20)}));
    // A character may belong to one group per side. Two left groups holding A are refused, while a
    // left and a right group may share it, as the next check shows.
    EXPECT_FALSE(designValid(letters, {left, group("L2", {"A"}, VuveZirKerningSide::left)}, {}));
    EXPECT_TRUE(designValid(letters, {left, group("R2", {"A"}, VuveZirKerningSide::right)}, {}));
    // A reference must fit its place: a right group cannot stand on the left, and an id that
    // belongs to no group is refused as well.
    EXPECT_FALSE(designValid(letters, {left, right}, {pair(right.reference(), "V", -10)}));
    EXPECT_FALSE(designValid(letters, {left}, {pair("@" + makeUuid(), "V", -10)}));
    EXPECT_FALSE(designValid(letters, {}, {pair("A", "W", -10)}));
    EXPECT_FALSE(designValid(letters, {group("L", {"W"}, VuveZirKerningSide::left)}, {}));
    VuveZirKerningPair duplicateId = pair("A", "V", 1);
    VuveZirKerningPair second = pair("V", "A", 1);
    // The two pairs differ in their characters, so the shared id is what makes them clash.
    second.id = duplicateId.id;
    EXPECT_FALSE(designValid(letters, {}, {duplicateId, second}));
    EXPECT_FALSE(designValid(letters, std::vector<VuveZirKerningGroup>(257, left), {}));
    std::vector<VuveZirKerningPair> many;
    for (int i = 0; i < 5001; ++i) many.push_back(pair("A", "V", 0));
    EXPECT_FALSE(designValid(letters, {}, many));

    VuveZirGlyphSet tooMany;
    // Writes UTF-8 by hand: lead byte E4 with two continuation bytes gives U+4000 plus i. For i =
    // 2000 these are 9F and 90, which is U+47D0, so the loop yields 2001 distinct characters.
    for (int i = 0; i < 2001; ++i) {
        std::string character =
            std::string("\xE4") + static_cast<char>(0x80 + i / 64) + static_cast<char>(0x80 + i % 64);
        tooMany.emplace(character, glyphWith(character));
    }
    EXPECT_FALSE(designValid(tooMany, {}, {}));
}

TEST(VuveZirDesign, ComponentCyclesMakeTheDesignInvalid) {
    // A glyph may not reach itself, directly or through another glyph, and may not use a character
    // the set lacks. The last check supplies the missing B with a stroke, and the design becomes
    // valid.
    EXPECT_FALSE(designValid(glyphSet({composite("A", {use("A")})}), {}, {}));
    EXPECT_FALSE(designValid(glyphSet({composite("A", {use("B")}), composite("B", {use("A")})}), {}, {}));
    EXPECT_FALSE(designValid(glyphSet({composite("A", {use("B")})}), {}, {}));
    EXPECT_TRUE(designValid(
        glyphSet({composite("A", {use("B")}), glyphWith("B", {penStroke({pt(0.5, 0.5)})})}), {}, {}));
}

TEST(VuveZirDesign, ProjectDesignRules) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", {"A", "V"});
    EXPECT_TRUE(project.designIsValid());
    VuveZirProject withEmptyMasters = project;
    // An empty list of masters is allowed as long as no master is named active.
    withEmptyMasters.masters = std::vector<VuveZirMaster>{};
    EXPECT_TRUE(withEmptyMasters.designIsValid());
    withEmptyMasters.activeMasterID = makeUuid();
    EXPECT_FALSE(withEmptyMasters.designIsValid());

    VuveZirProject mastered = project;
    mastered.addMaster("Bold", 700);
    EXPECT_TRUE(mastered.designIsValid());
    VuveZirProject unknownActive = mastered;
    unknownActive.activeMasterID = makeUuid();
    EXPECT_FALSE(unknownActive.designIsValid());
    VuveZirProject sameIds = mastered;
    (*sameIds.masters)[1].id = (*sameIds.masters)[0].id;
    EXPECT_FALSE(sameIds.designIsValid());
    // The first addMaster already left two masters, so the loop adds fifteen more to reach the
    // refused 17.
    VuveZirProject seventeen = mastered;
    while (seventeen.masters->size() < 17) seventeen.addMaster("More", 500);
    EXPECT_FALSE(seventeen.designIsValid());
    // The clash sits in the first master, which is not the active one, so validity has to look
    // into inactive masters and not just at the live kerning.
    VuveZirProject badMasterGroups = mastered;
    (*badMasterGroups.masters)[0].groups = std::vector<VuveZirKerningGroup>{
        group("L", {"A"}, VuveZirKerningSide::left), group("L2", {"A"}, VuveZirKerningSide::left)};
    EXPECT_FALSE(badMasterGroups.designIsValid());
    EXPECT_FALSE(badMasterGroups.isValid());
}

TEST(VuveZirDesign, ResolutionPlainGlyphs) {
    VuveZirGlyph plain = glyphWith("A", {penStroke({pt(0.5, 0.5)})});
    // B has a stroke without points and C is not in the set. Neither resolves, so a caller must be
    // ready for no result.
    VuveZirGlyphSet set = glyphSet({plain, glyphWith("B", {penStroke({})})});
    EXPECT_EQ(VuveZirDesign::resolved("A", set), plain);
    EXPECT_FALSE(VuveZirDesign::resolved("B", set));
    EXPECT_FALSE(VuveZirDesign::resolved("C", set));
}

TEST(VuveZirDesign, ResolutionNestingLimit) {
    const std::string chain = "ABCDEFGHI";
    std::vector<VuveZirGlyph> glyphs;
    // Links A to B, B to C and so on up to G to H: seven composites and a drawn H, a chain of
    // eight glyphs.
    for (std::size_t i = 0; i + 1 < 8; ++i) {
        glyphs.push_back(composite(chain.substr(i, 1), {use(chain.substr(i + 1, 1))}));
    }
    glyphs.push_back(glyphWith("H", {penStroke({pt(0.5, 0.5)})}));
    VuveZirGlyphSet eight = glyphSet(glyphs);
    auto resolvedA = VuveZirDesign::resolved("A", eight);
    ASSERT_TRUE(resolvedA);
    EXPECT_EQ(resolvedA->strokes.size(), 1u);
    EXPECT_FALSE(resolvedA->components);

    VuveZirGlyphSet nine = eight;
    // Lengthens the chain to nine. Starting at A is now one glyph too deep, while starting at B is
    // again eight and still resolves.
    nine["H"] = composite("H", {use("I")}, {penStroke({pt(0.5, 0.5)})});
    nine.emplace("I", glyphWith("I", {penStroke({pt(0.4, 0.4)})}));
    EXPECT_FALSE(VuveZirDesign::resolved("A", nine));
    EXPECT_TRUE(VuveZirDesign::resolved("B", nine));
}

TEST(VuveZirDesign, ResolutionPlacement) {
    VuveZirGlyph source = glyphWith("B", {penStroke({pt(0.2, 0.4), pt(0.4, 0.8)}, 0.04)});
    source.contourDesignWidth = 0.5;
    // Stored x values are relative to the design width of their glyph. At scale 1 a point lands at
    // (x * source width + offset) / target width: an offset of 0.25 in a width of 0.5 moves it by
    // 0.5, and x = 0.4 from a width of 0.5 lands at 0.2 in a width of 1. Heights ignore the
    // widths: 0.1 + 0.5 * 0.4 = 0.3.
    auto place = [&](VuveZirComponentUse component, double targetWidth) {
        VuveZirGlyph target = composite("A", {component});
        target.contourDesignWidth = targetWidth;
        return VuveZirDesign::resolved("A", glyphSet({target, source}));
    };
    auto same = place(use("B"), 0.5);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->strokes[0].points, source.strokes[0].points);
    EXPECT_EQ(same->strokes[0].id, source.strokes[0].id);

    auto shifted = place(use("B", 0.25), 0.5);
    ASSERT_TRUE(shifted);
    EXPECT_DOUBLE_EQ(shifted->strokes[0].points[0].x, 0.2 + 0.5);

    auto wider = place(use("B"), 1.0);
    ASSERT_TRUE(wider);
    EXPECT_DOUBLE_EQ(wider->strokes[0].points[1].x, 0.2);
    EXPECT_DOUBLE_EQ(wider->strokes[0].points[1].y, 0.8);

    auto half = place(use("B", 0, 0.1, 0.5), 0.5);
    ASSERT_TRUE(half);
    // The pen width follows the scale, 0.04 * 0.5. The vector stroke at the end of this test keeps
    // the default width although it is scaled by the same factor.
    EXPECT_DOUBLE_EQ(half->strokes[0].width, 0.02);
    EXPECT_DOUBLE_EQ(half->strokes[0].points[0].y, 0.1 + 0.2);

    EXPECT_FALSE(place(use("B", 0.35), 0.5));  // 0.4 + 0.7 pushes a point past x = 1
    VuveZirGlyph vectorSource = glyphWith("B", {vectorStroke({cornerPath(triangle())})});
    VuveZirGlyph target = composite("A", {use("B", 0, 0, 0.5)});
    auto vector = VuveZirDesign::resolved("A", glyphSet({target, vectorSource}));
    ASSERT_TRUE(vector);
    EXPECT_DOUBLE_EQ(vector->strokes[0].width, VuveZirStroke::defaultWidth);
}

TEST(VuveZirDesign, ResolutionBudgetAndDetachedStrokes) {
    // One use places 20,000 points and passes; two uses would place 40,000 and are refused,
    // although either would fit alone.
    VuveZirGlyph big = glyphWith("B", {penStroke(std::vector<VuveZirPoint>(20000, pt(0.5, 0.5)))});
    auto once = VuveZirDesign::resolved("A", glyphSet({composite("A", {use("B")}), big}));
    EXPECT_TRUE(once);
    EXPECT_FALSE(
        VuveZirDesign::resolved("A", glyphSet({composite("A", {use("B"), use("B", 0, 0.001)}), big})));

    VuveZirGlyph source = glyphWith("B", {vectorStroke({cornerPath(triangle())})});
    auto twice = VuveZirDesign::resolved("A", glyphSet({composite("A", {use("B"), use("B")}), source}));
    ASSERT_TRUE(twice);
    ASSERT_EQ(twice->strokes.size(), 2u);
    // Resolution keeps the ids of the source, so using one glyph twice gives two strokes with the
    // same id. detachedStrokes hands out new ids to strokes, paths and nodes and leaves the points
    // alone, so the copies can be told apart.
    EXPECT_EQ(twice->strokes[0].id, twice->strokes[1].id);
    auto detached = VuveZirDesign::detachedStrokes(twice->strokes);
    EXPECT_NE(detached[0].id, detached[1].id);
    EXPECT_NE(detached[0].vectorPaths->at(0).id, twice->strokes[0].vectorPaths->at(0).id);
    EXPECT_NE(detached[0].vectorPaths->at(0).nodes[0].id, twice->strokes[0].vectorPaths->at(0).nodes[0].id);
    EXPECT_EQ(detached[0].vectorPaths->at(0).nodes[0].point,
              twice->strokes[0].vectorPaths->at(0).nodes[0].point);
    EXPECT_TRUE(VuveZirDesign::detachedStrokes({}).empty());
}

// How long the wide tree takes is measured by bench/component-tree.
TEST(VuveZirDesign, EmptyGlyphTreesResolveWithinTheDepthLimit) {
    // Eight levels of empty glyphs, sixteen uses each.
    const std::string levels = "ABCDEFGH";
    std::vector<VuveZirGlyph> glyphs;
    // Seven levels with sixteen uses each make 16 to the power of 7, or 268,435,456, paths from A
    // to H. Repeating the work for each path would be far too slow, so the result for a glyph has
    // to be reused.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        std::vector<VuveZirComponentUse> uses;
        for (int u = 0; u < 16; ++u) uses.push_back(use(levels.substr(i + 1, 1), 0, u * 0.01));
        glyphs.push_back(composite(levels.substr(i, 1), uses));
    }
    glyphs.push_back(glyphWith("H"));
    VuveZirGlyphSet set = glyphSet(glyphs);
    auto result = VuveZirDesign::resolved("A", set);
    // An empty result is a success here: having nothing to draw is not the same as failing to
    // resolve.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->strokes.empty());

    // X reaches the empty tree under C (cached depth 6) through a longer chain.
    VuveZirGlyphSet deeper = set;
    // The short route to C comes first, so its result may already be remembered when the longer
    // route through Y and Z arrives. Reusing it without adding its depth, 3 + 6 = 9, would miss
    // the limit of eight.
    deeper.emplace("X", composite("X", {use("C"), use("Y")}));
    deeper.emplace("Y", composite("Y", {use("Z")}));
    deeper.emplace("Z", composite("Z", {use("C")}));
    EXPECT_FALSE(VuveZirDesign::resolved("X", deeper));  // Z → C → … → H is nine glyphs deep
}

TEST(VuveZirProject, OutputProjectAndCompletedCount) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", {"A", "B", "C"});
    project.glyphs["B"] = glyphWith("B", {penStroke({pt(0.5, 0.5)})});
    project.glyphs["A"] = composite("A", {use("B")});
    // A counts through its component and B through its own stroke; C is empty and does not count.
    EXPECT_EQ(project.completedCount(), 2);
    project.addMaster("Bold", 700);
    VuveZirProject output = project.outputProject();
    EXPECT_FALSE(output.masters || output.activeMasterID);
    EXPECT_FALSE(output.glyphs.at("A").components);
    EXPECT_EQ(output.glyphs.at("A").strokes.size(), 1u);

    VuveZirProject broken = project;
    // Q does not exist, so C cannot be resolved and passes into the output unchanged. The output
    // itself does not report the problem; isValid does.
    broken.glyphs["C"] = composite("C", {use("Q")});
    EXPECT_EQ(broken.outputProject().glyphs.at("C"), broken.glyphs.at("C"));
    EXPECT_FALSE(broken.isValid());
}

TEST(VuveZirKerning, LookupAndExpansionAgree) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", {"o", "c"});
    auto left = group("Round left", {"o", "c"}, VuveZirKerningSide::left);
    auto right = group("Round right", {"o", "c"}, VuveZirKerningSide::right);
    project.kerningGroups = std::vector<VuveZirKerningGroup>{left, right};
    // The pair of o with o overrides the group pair with 0. In the expansion that zero takes the
    // combination off the list, so three of the four remain; skipping zeros too early would bring
    // back the group value -20.
    project.kerningPairs =
        std::vector<VuveZirKerningPair>{pair(left.reference(), right.reference(), -20), pair("o", "o", 0)};
    ASSERT_TRUE(project.isValid());
    EXPECT_EQ(project.kerning("o", "o"), 0);
    EXPECT_EQ(project.kerning("o", "c"), -20);
    auto expanded = project.resolvedKerning({"o", "c"});
    EXPECT_EQ(expanded,
              (std::vector<VuveZirResolvedKern>{{"c", "c", -20}, {"c", "o", -20}, {"o", "c", -20}}));
}

TEST(VuveZirKerning, SpecificityTiesAndRounding) {
    auto lefts = group("L", {"A"}, VuveZirKerningSide::left);
    auto rights = group("R", {"V"}, VuveZirKerningSide::right);
    std::vector<VuveZirKerningGroup> groups{lefts, rights};
    // character–group beats group–character in both readings, whatever the order
    std::vector<VuveZirKerningPair> pairs{pair(lefts.reference(), "V", -10),
                                          pair("A", rights.reference(), -30)};
    EXPECT_EQ(VuveZirDesign::kerning("A", "V", groups, pairs), -30);
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", {"A", "V"});
    project.kerningGroups = groups;
    project.kerningPairs = pairs;
    EXPECT_EQ(project.resolvedKerning({"A", "V"}), (std::vector<VuveZirResolvedKern>{{"A", "V", -30}}));

    // equal specificity: the earlier pair wins the lookup
    auto lefts2 = group("L2", {"A"}, VuveZirKerningSide::left);
    // A sits in two left groups, which a valid design would not allow, so the lookup is called
    // directly without a project.
    EXPECT_EQ(VuveZirDesign::kerning("A", "V", {lefts, lefts2},
                                     {pair(lefts.reference(), "V", -5), pair(lefts2.reference(), "V", -7)}),
              -5);
    EXPECT_EQ(VuveZirDesign::kerning("A", "V", {}, {}), 0);
    EXPECT_EQ(VuveZirDesign::kerning("A", "V", {}, {pair("V", "A", 10)}), 0);

    // Values are rounded to whole numbers with halves going away from zero, and a value that
    // rounds to 0 is left out.
    for (auto [value, expected] : std::vector<std::pair<double, std::vector<VuveZirResolvedKern>>>{
             {12.5, {{"A", "V", 13}}}, {-12.5, {{"A", "V", -13}}}, {0.4, {}}}) {
        project.kerningGroups.reset();
        project.kerningPairs = std::vector<VuveZirKerningPair>{pair("A", "V", value)};
        EXPECT_EQ(project.resolvedKerning({"A", "V"}), expected) << value;
    }
    // characters outside the requested set never appear
    project.kerningGroups = groups;
    project.kerningPairs = std::vector<VuveZirKerningPair>{pair(lefts.reference(), rights.reference(), -8)};
    EXPECT_TRUE(project.resolvedKerning({"A"}).empty());
}

TEST(VuveZirKerning, ExpansionLimitAndOrder) {
    std::vector<std::string> members;
    for (int i = 0; i < 101; ++i) {
        // Code points from U+4E00 on take three bytes in UTF-8; the shifts spread their 16 bits
        // over 4, 6 and 6.
        char32_t c = 0x4E00 + static_cast<char32_t>(i);
        members.push_back(std::string{static_cast<char>(0xE0 | (c >> 12)),
                                      static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                      static_cast<char>(0x80 | (c & 0x3F))});
    }
    std::set<std::string> characters(members.begin(), members.end());
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", members);
    std::vector<std::string> hundred(members.begin(), members.begin() + 100);
    auto left = group("L", hundred, VuveZirKerningSide::left);
    auto right = group("R", hundred, VuveZirKerningSide::right);
    project.kerningGroups = std::vector<VuveZirKerningGroup>{left, right};
    project.kerningPairs = std::vector<VuveZirKerningPair>{pair(left.reference(), right.reference(), 0)};
    EXPECT_TRUE(project.resolvedKerning(characters).empty());  // 10,000 zero entries are allowed
    // The last member is in neither group, so this pair adds entry number 10,001 to the 100 * 100
    // from the groups instead of overriding one. The zero entries therefore count towards the
    // limit, although they never reach the result.
    project.kerningPairs->push_back(pair(members[100], members[0], -5));
    try {
        project.resolvedKerning(characters);
        // Reached only if nothing was thrown; without it the test would pass in silence.
        ADD_FAILURE() << "expected the expansion to refuse";
    } catch (const VuveZirTrueTypeExporter::ExportError& error) {
        EXPECT_STREQ(
            error.what(),
            "The font value kerning: reduce groups to fewer than 10,000 expanded pairs is outside the "
            "TrueType format's supported range.");
    }

    VuveZirProject small = VuveZirProject::make(std::nullopt, "Face", {"b", "a", "c"});
    small.kerningPairs =
        std::vector<VuveZirKerningPair>{pair("c", "a", 1), pair("a", "c", 2), pair("a", "b", 3)};
    // The list is sorted by left and then right character, whatever the order of the pairs: c with
    // a comes last although it was added first.
    auto sorted = small.resolvedKerning({"a", "b", "c"});
    EXPECT_EQ(sorted, (std::vector<VuveZirResolvedKern>{{"a", "b", 3}, {"a", "c", 2}, {"c", "a", 1}}));
}

TEST(VuveZirMasters, AddSwitchAndCapture) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", {"A"});
    // Adding the first master also stores the existing drawing as Regular at 400. The new one
    // starts as a copy and becomes active.
    project.addMaster("Bold", 700);
    ASSERT_EQ(project.masters->size(), 2u);
    EXPECT_EQ((*project.masters)[0].name, "Regular");
    EXPECT_EQ((*project.masters)[0].weight, 400);
    EXPECT_EQ((*project.masters)[1].name, "Bold");
    EXPECT_EQ(project.activeMasterID, (*project.masters)[1].id);
    EXPECT_EQ((*project.masters)[0].glyphs, project.glyphs);
    EXPECT_EQ((*project.masters)[1].glyphs, project.glyphs);

    const std::string regular = (*project.masters)[0].id, bold = (*project.masters)[1].id;
    // Edits go into the live glyphs of the project. Switching away stores them in the active
    // master before loading the other, so A is empty under Regular and comes back with its stroke
    // under Bold.
    project.glyphs["A"].strokes = {penStroke({pt(0.5, 0.5)})};
    VuveZirGlyph boldA = project.glyphs["A"];
    project.switchMaster(regular);
    EXPECT_TRUE(project.glyphs["A"].strokes.empty());
    project.switchMaster(bold);
    EXPECT_EQ(project.glyphs["A"], boldA);

    VuveZirProject unchanged = project;
    // Switching to the master already active, or to an unknown id, must change nothing.
    project.switchMaster(bold);
    project.switchMaster(makeUuid());
    EXPECT_EQ(project, unchanged);
    VuveZirProject noActive = project;
    noActive.activeMasterID.reset();
    VuveZirProject before = noActive;
    // The strokes are cleared first so that a capture into the bold master would be noticed; with
    // no active id, the masters must stay as they were.
    noActive.glyphs["A"].strokes.clear();
    noActive.captureActiveMaster();
    EXPECT_EQ(noActive.masters, before.masters);
}

}  // namespace VuveZirDesignTests
