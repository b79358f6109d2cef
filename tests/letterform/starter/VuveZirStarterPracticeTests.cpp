// The practice artworks' A: its counter survives heavy and narrowed drawings.
#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"

namespace VuveZirStarterPracticeTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// The number of ink runs (a stretch still inside at the last sample yields none) along y.
std::size_t practiceRunCount(const GraphicsPathContainment& ink, double y) {
    std::size_t runs = 0;
    bool inside = false;
    // Samples x from 0 to 1000 path units in steps of 2, so a gap or stem narrower than 2 units
    // can fall between two samples and go uncounted.
    for (int i = 0; i <= 500; ++i) {
        const bool now = ink.contains({2.0 * i, y});
        // A run is counted where the ink ends, so a row that crosses two legs with white between
        // them gives 2.
        if (inside && !now) ++runs;
        inside = now;
    }
    return runs;
}

}  // namespace

TEST(VuveZirStarterPractice, ArtworksKeepACounteredA) {
    for (const std::size_t example : {0u, 1u}) {
        const VuveZirProject practice = VuveZirExamples::make(example, true);
        // At 0.8 each drawn glyph keeps its contours but gets four fifths of its design width,
        // which thins stems and counters alike.
        for (const double factor : {1.0, 0.8}) {
            SCOPED_TRACE(std::to_string(example) + " at " + std::to_string(factor));
            VuveZirProject copy = practice;
            for (auto& [letter, glyph] : copy.glyphs) {
                if (glyph.hasArtwork()) glyph.contourDesignWidth = factor * glyph.resolvedDesignWidth();
            }
            const VuveZirProject before = copy;
            const VuveZirStarterProposal proposal = VuveZirStarterAssist::propose(copy);
            EXPECT_EQ(copy, before);
            ASSERT_TRUE(proposal.glyphs.contains("A"));
            const VuveZirGlyph& A = proposal.glyphs.at("A");
            const GraphicsPath ink = inkOf(A);
            const GraphicsRect box = ink.boundingBox();
            const GraphicsPathContainment inside(ink);
            int rows = 0;
            // Walks 29 rows from 50 to 78 percent of the height. Eight of them must show two runs,
            // meaning white between the legs, while the point at 40 percent on the centre line
            // must be ink, as a crossbar there would be.
            for (int row = 50; row <= 78; ++row) {
                if (practiceRunCount(inside, box.minY() + box.height * row / 100) == 2) ++rows;
            }
            EXPECT_GE(rows, 8);
            EXPECT_TRUE(ink.contains({box.midX(), box.minY() + 0.4 * box.height}));
        }
    }
}

}  // namespace VuveZirStarterPracticeTests
