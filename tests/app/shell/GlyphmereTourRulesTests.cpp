/*
 * Checks that the welcome tour can be walked from its first page to its last with the default
 * action alone, that page indexes out of range are pulled back to the nearest page, and that the
 * version line keeps its shape. The rules are called statically with the page index passed in, so
 * the caller holds the only state: it applies nextIndex and passes the result to the next call.
 */
#include <gtest/gtest.h>

#include "app/shell/GlyphmereTourRules.hpp"

namespace GlyphmereTourRulesTests {

using namespace glyphmere;

TEST(GlyphmereTourRules, ReturnFourTimesFromTheWelcomeOpensTheLibrary) {
    int index = 0;
    // Stays empty through presses one to three. A page that opened a workspace early would fail at
    // the top of the next press, so only the fourth press may set it.
    std::optional<WorkspaceMode> opened;
    for (int press = 0; press < 4; ++press) {
        ASSERT_FALSE(opened) << "press " << press;
        const auto action = GlyphmereTourRules::defaultAction(index);
        // The index runs 0, 1, 2, 3 over the first three presses. The fourth leaves it at 3,
        // because the last page's action opens the library and moves no further.
        if (action.nextIndex) index = *action.nextIndex;
        opened = action.open;
    }
    EXPECT_EQ(index, 3);
    EXPECT_EQ(opened, WorkspaceMode::library);
}

TEST(GlyphmereTourRules, BackAndNextStayWithinThePages) {
    EXPECT_FALSE(GlyphmereTourRules::showsBack(0));
    EXPECT_TRUE(GlyphmereTourRules::showsBack(1));
    EXPECT_FALSE(GlyphmereTourRules::isLastPage(2));
    EXPECT_TRUE(GlyphmereTourRules::isLastPage(3));
    EXPECT_EQ(GlyphmereTourRules::next(3), 3);
    EXPECT_EQ(GlyphmereTourRules::back(0), 0);
    EXPECT_EQ(GlyphmereTourRules::back(2), 1);
    // Indexes outside 0 to 3 are clamped, not rejected: -4 gives the first page and 9 the last.
    EXPECT_EQ(GlyphmereTourRules::page(-4).title, "Meet Glyphmere");
    EXPECT_EQ(GlyphmereTourRules::page(9).title, "Draw your own letters");
    const char* labels[] = {"Welcome", "1. Library", "2. Spaces", "3. Dizivadevu Vodazi"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GlyphmereTourRules::pages()[i].label, labels[i]);
}

TEST(GlyphmereTourRules, MarkersWidenTheCurrentPage) {
    // After Next from the welcome, the second marker is the wide one.
    EXPECT_EQ(GlyphmereTourRules::markerWidth(0, 1), 7);
    // The first argument is the marker and the second the current page. Only a match gives 24, so
    // (1, 1) is wide while (3, 0) stays at 7.
    EXPECT_EQ(GlyphmereTourRules::markerWidth(1, 1), 24);
    EXPECT_EQ(GlyphmereTourRules::markerWidth(3, 0), 7);
    EXPECT_EQ(GlyphmereTourRules::markerLabel(0), "Step 1 of 4");
    EXPECT_EQ(GlyphmereTourRules::markerLabel(3), "Step 4 of 4");
}

TEST(GlyphmereVersion, LineKeepsItsFormWithMissingParts) {
    EXPECT_EQ(GlyphmereVersion::line("1.2.0", "417"), "Version 1.2.0 (417)");
    EXPECT_EQ(GlyphmereVersion::line("0.1.0", ""), "Version 0.1.0");
    EXPECT_EQ(GlyphmereVersion::line("", ""), "Version ");
    // The space before the parenthesis belongs to the build part, so an empty version leaves two
    // spaces in a row.
    EXPECT_EQ(GlyphmereVersion::line("", "9"), "Version  (9)");
    // This build's line: its version, then its build id in parentheses when it has one.
    const std::string current = GlyphmereVersion::current();
    // Adjacent string literals are joined here, so GLYPHMERE_VERSION must expand to a quoted
    // string.
    EXPECT_TRUE(current == "Version " GLYPHMERE_VERSION ||
                (current.starts_with("Version " GLYPHMERE_VERSION " (") && current.ends_with(")")))
        << current;
}

}  // namespace GlyphmereTourRulesTests
