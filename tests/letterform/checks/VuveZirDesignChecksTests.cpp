
/*
 * Checks the probes behind the design checks by giving them input with a known answer, including
 * cases where the answer must be no. A fixture project is exported once without and once with a
 * kerning pair, and the two fonts are compared through their tables and shaped advances. The ink
 * probes are then fed plain rectangles whose coverage can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "letterform/checks/VuveZirDesignChecks.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"

using namespace glyphmere;

namespace design_checks_tests {

// Takes an origin and a size, not two corners: (0.1, 0.2, 0.3, 0.6) spans x from 0.1 to 0.4 and y
// from 0.2 to 0.8.
VuveZirStroke rectangleStroke(double x, double y, double w, double h) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector<VuveZirVectorPath>{VuveZirVectorMath::rectangle({x, y, w, h}, false)};
    return stroke;
}

TEST(VuveZirDesignChecks, FixtureIsFreshEachTime) {
    const VuveZirProject a = VuveZirDesignChecks::fixture();
    const VuveZirProject b = VuveZirDesignChecks::fixture();
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.glyphs.at("A").strokes[0].id, b.glyphs.at("A").strokes[0].id);
    EXPECT_EQ(a.glyphs.at("V").strokes, a.glyphs.at("A").strokes);
    EXPECT_TRUE(a.isValid());
}

// What the checks read says "no" where the export lacks what they look for.
TEST(VuveZirDesignChecks, ProbesAnswerNoWhenTheFontLacksIt) {
    VuveZirProject project = VuveZirDesignChecks::fixture();
    // Exported before the pair is added, so this font is the baseline for the advances below.
    const auto plain = VuveZirTrueTypeExporter::artifact(project).data;
    EXPECT_TRUE(VuveZirDesignChecks::fontTable(plain, "kern").empty()) << "no pairs, no kern table";
    const auto os2 = VuveZirDesignChecks::fontTable(plain, "OS/2");
    ASSERT_GE(os2.size(), 6u);
    // Font tables are big-endian, and bytes 4 and 5 of OS/2 hold the weight class: 0x01 and 0x90
    // give 256 + 144 = 400.
    EXPECT_EQ((os2[4] << 8) | os2[5], 400);
    project.kerningPairs = std::vector<VuveZirKerningPair>{{makeUuid(), "A", "V", -120}};
    const auto kerned = VuveZirTrueTypeExporter::artifact(project).data;
    EXPECT_FALSE(VuveZirDesignChecks::fontTable(kerned, "kern").empty());
    EXPECT_DOUBLE_EQ(VuveZirDesignChecks::shapedAdvance(kerned, "AV"),
                     VuveZirDesignChecks::shapedAdvance(plain, "AV") - 120);
    // The pair is ordered, so VA keeps its advance while AV loses 120.
    EXPECT_DOUBLE_EQ(VuveZirDesignChecks::shapedAdvance(kerned, "VA"),
                     VuveZirDesignChecks::shapedAdvance(plain, "VA"));

    const VuveZirVectorPath square = VuveZirVectorMath::rectangle({0.2, 0.2, 0.4, 0.4}, false);
    EXPECT_DOUBLE_EQ(VuveZirDesignChecks::inkAgreement(square, square), 1);
    // A shift of 0.05 leaves 0.35 of the 0.4 width in common, about 88 percent.
    EXPECT_LT(
        VuveZirDesignChecks::inkAgreement(square, VuveZirVectorMath::rectangle({0.25, 0.2, 0.4, 0.4}, false)),
        0.98);

    // One stroke at (20, 50) only: the reds differ, which check 38 refuses.
    const auto [inside, outside] =
        VuveZirDesignChecks::inkReds({rectangleStroke(0.1, 0.2, 0.3, 0.6)}, 0, 0, 0, 0.6);
    // Black at opacity 0.6 over white leaves 1 - 0.6 = 0.4 red; bare white stays 1.
    EXPECT_NEAR(inside, 0.4, 0.01);
    EXPECT_NEAR(outside, 1, 0.01);
    const auto [r1, r2] = VuveZirDesignChecks::inkReds(
        {rectangleStroke(0.1, 0.2, 0.6, 0.6), rectangleStroke(0.4, 0.2, 0.5, 0.6)}, 0, 0, 0, 0.6);
    // These strokes overlap from x = 0.4 to 0.7. Ink laid down twice would read 0.4 * 0.4 = 0.16
    // instead of 0.4.
    EXPECT_NEAR(r1, r2, 0.01);
}

}  // namespace design_checks_tests
