/*
 * Shows that the vector self-checks notice broken input. Fixtures is a set of replaceable
 * functions that supply the glyphs; each case swaps one for a damaged version, runs the checks
 * through failure(), and compares the message thrown and the lines printed before it.
 */
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "letterform/checks/VuveZirVectorChecks.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"

namespace VuveZirVectorChecksTests {

using namespace glyphmere;

namespace {

// The message the run throws with the fixtures, and what it printed before.
std::string failure(const VuveZirVectorChecks::Fixtures& fixtures, std::string& printed) {
    std::ostringstream out;
    // Another type of exception passes through and fails the test. A run that ends without an
    // error gives an empty message, which matches none of the cases.
    try {
        VuveZirVectorChecks::run(fixtures, out);
    } catch (const VuveZirStore::SelfTestError& error) {
        printed = out.str();
        return error.what();
    }
    printed = out.str();
    return "";
}

}  // namespace

TEST(VuveZirVectorChecks, FixtureIsTheRingWithFreshIdentities) {
    const VuveZirGlyph a = VuveZirVectorChecks::fixture(), b = VuveZirVectorChecks::fixture();
    ASSERT_EQ(a.strokes.size(), 1u);
    ASSERT_TRUE(a.strokes[0].vectorPaths);
    ASSERT_EQ(a.strokes[0].vectorPaths->size(), 2u);
    EXPECT_EQ(a.character, "O");
    // Same shape and character, but the identities are part of the comparison, so two calls are
    // never equal.
    EXPECT_NE(a, b);
    EXPECT_NE(a.strokes[0].vectorPaths->at(0).nodes[0].id, b.strokes[0].vectorPaths->at(0).nodes[0].id);
}

// Broken fixtures make the checks that depend on them fail with their own messages, and the
// run stops there.
TEST(VuveZirVectorChecks, BrokenFixturesFailTheirChecks) {
    struct Case {
        const char* name;
        VuveZirVectorChecks::Fixtures fixtures;
        std::string message;
        // Lines printed before the throw, which show how far the run came: the export check is
        // reached one line later than the other two.
        int perfLines;
    };
    VuveZirVectorChecks::Fixtures sparse;
    sparse.denseRing = [] {
        VuveZirGlyph glyph = VuveZirVectorChecks::Fixtures{}.denseRing();
        glyph.strokes[0].contours->front().resize(5000);
        return glyph;
    };
    VuveZirVectorChecks::Fixtures closedS;
    closedS.openS = [] {
        VuveZirGlyph glyph = VuveZirVectorChecks::Fixtures{}.openS();
        glyph.strokes[0].vectorPaths->front().closed = true;
        return glyph;
    };
    VuveZirVectorChecks::Fixtures filledCounter;
    filledCounter.ring = [] {
        VuveZirGlyph glyph = VuveZirVectorChecks::fixture();
        // The inner contour now turns the same way as the outer one, so it no longer cuts a hole.
        glyph.strokes[0].vectorPaths->at(1).reverse();
        return glyph;
    };
    const std::vector<Case> cases = {
        {"a history within its budget", sparse, "Dense history must retain at most its 200,000-anchor budget",
         1},
        {"a closed S", closedS, "Open-curve split lost a segment", 1},
        {"a counter winding like its outline", filledCounter,
         "Cubic TrueType export lost its counter or outer stroke.", 2},
    };
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_EQ(failure(c.fixtures, printed), c.message) << c.name;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), c.perfLines) << c.name << ": " << printed;
        EXPECT_EQ(printed.find("PASS: "), std::string::npos) << c.name;
    }
    // The bridge is shared by the whole process, so the runs broken off above must not leave an
    // undo step in it.
    EXPECT_FALSE(VuveZirEditMenuBridge::shared().canUndo());
}

}  // namespace VuveZirVectorChecksTests
