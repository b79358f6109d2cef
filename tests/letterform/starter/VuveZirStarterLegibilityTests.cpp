// Suggestions that read as letters: from a traced sheet of a bold a, b and c ("abc.png"), each
// suggested letter is filled into a grid over its ink box and its holes and filled share are
// measured against the traced references'.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StarterFixtures.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "support/TracedArtwork.hpp"

namespace VuveZirStarterLegibilityTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// A letter filled (nonzero rule) into 160 × 160 cells over its ink box: its holes (background
// not reaching the border) of at least 0.4 % of the box, the smaller pinholes, its largest
// hole and the share of the box it fills.
struct Shape {
    int holes = 0, pinholes = 0;
    double counter = 0, filled = 0;
};

Shape shapeOf(const VuveZirGlyph& glyph) {
    const GraphicsPath path = inkOf(glyph);
    const GraphicsRect box = path.boundingBox();
    const GraphicsPathContainment ink(path);
    constexpr int n = 160;
    std::vector<int> cells(n * n, 0);  // 1 ink, 2 background reached
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            cells[j * n + i] =
                ink.contains({box.x + box.width * (i + 0.5) / n, box.y + box.height * (j + 0.5) / n});
    Shape shape;
    shape.filled = static_cast<double>(std::count(cells.begin(), cells.end(), 1)) / (n * n);
    for (int start = 0; start < n * n; ++start) {
        if (cells[start] != 0) continue;
        std::vector<int> pending{start};
        cells[start] = 2;
        int area = 0;
        bool border = false;
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            ++area;
            const int i = at % n, j = at / n;
            border = border || i == 0 || j == 0 || i == n - 1 || j == n - 1;
            const int next[] = {i > 0 ? at - 1 : -1, i < n - 1 ? at + 1 : -1, at - n, at + n};
            for (const int to : next)
                if (to >= 0 && to < n * n && cells[to] == 0) {
                    cells[to] = 2;
                    pending.push_back(to);
                }
        }
        if (border) continue;
        const double share = static_cast<double>(area) / (n * n);
        ++(share < 0.004 ? shape.pinholes : shape.holes);
        shape.counter = std::max(shape.counter, share);
    }
    return shape;
}

}  // namespace

TEST(VuveZirStarterLegibility, SuggestionsKeepTheReferencesApertures) {
    const VuveZirProject project = tracedProject("abc");
    for (const char* letter : {"a", "b", "c"}) ASSERT_TRUE(project.glyphs.count(letter)) << letter;
    const Shape a = shapeOf(project.glyphs.at("a")), b = shapeOf(project.glyphs.at("b")),
                c = shapeOf(project.glyphs.at("c"));
    ASSERT_EQ(a.holes, 1);
    ASSERT_EQ(b.holes, 1);
    ASSERT_EQ(c.holes, 0);
    // No suggestion is more filled than the heaviest reference by more than a little.
    const double filledLimit = std::max({a.filled, b.filled, c.filled}) + 0.06;

    struct Case {
        const char* letter;
        int holes;
    };
    // Open apertures: e keeps its eye only; c-like letters, s, z and G have no hole at all.
    // Counters: o, d, O within a factor 2.5 of the traced b's.
    const Case cases[] = {{"e", 1}, {"s", 0}, {"z", 0}, {"G", 0}, {"C", 0},
                          {"S", 0}, {"o", 1}, {"d", 1}, {"O", 1}};
    for (const bool reuseCapStems : {true, false}) {
        const VuveZirStarterProposal proposal =
            VuveZirStarterAssist::propose(project, reuseCapStems, reuseCapStems);
        for (const Case& expected : cases) {
            SCOPED_TRACE(std::string(expected.letter) + (reuseCapStems ? " (cap stems, width prior)" : ""));
            ASSERT_TRUE(proposal.glyphs.count(expected.letter));
            const Shape shape = shapeOf(proposal.glyphs.at(expected.letter));
            EXPECT_EQ(shape.holes, expected.holes);
            EXPECT_EQ(shape.pinholes, 0);
            EXPECT_LE(shape.filled, filledLimit);
            if (expected.holes == 1) {
                EXPECT_GE(shape.counter * 2.5, b.counter);
            }
        }
    }
}

}  // namespace VuveZirStarterLegibilityTests
