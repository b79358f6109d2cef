/*
 * Checks the settings rules by direct calls, without building a window: how a preview size is
 * worded and stored, which pages have a heading or scroll, how a stored value maps to a picker
 * option, and when the page selection signals a change.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/shell/GlyphmereSettingsRules.hpp"

namespace GlyphmereSettingsRulesTests {

using namespace glyphmere;

TEST(GlyphmereSettingsRules, PreviewSizeShowsItsWholePart) {
    struct Case {
        double size;
        const char* label;
        const char* accessible;
    };
    // The fraction is dropped towards zero, not rounded down: -3.7 shows as -3, where flooring
    // would give -4. NaN and infinity have no whole part to show and read as 64.
    const Case cases[] = {
        {16, "16 pt", "16 points"},
        {160, "160 pt", "160 points"},
        {64.9, "64 pt", "64 points"},
        {-3.7, "-3 pt", "-3 points"},
        {std::numeric_limits<double>::quiet_NaN(), "64 pt", "64 points"},
        {std::numeric_limits<double>::infinity(), "64 pt", "64 points"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(GlyphmereSettingsRules::previewSizeLabel(test.size), test.label) << test.size;
        EXPECT_EQ(GlyphmereSettingsRules::previewSizeAccessibleValue(test.size), test.accessible)
            << test.size;
    }
    // The slider stores whole numbers from 16 to 160.
    EXPECT_EQ(GlyphmereSettingsRules::storedPreviewSize(15.2), 16);
    // Values outside the range are pulled to its nearer end, 400 to 160. Inside it the stored size
    // is rounded, so 71.6 becomes 72, while the label would cut it to 71.
    EXPECT_EQ(GlyphmereSettingsRules::storedPreviewSize(400), 160);
    EXPECT_EQ(GlyphmereSettingsRules::storedPreviewSize(71.6), 72);
}

TEST(GlyphmereSettingsRules, PagesHeadingsAndPickers) {
    for (GlyphmereSettingsPage page : allSettingsPages)
        EXPECT_EQ(GlyphmereSettingsRules::showsHeading(page), page != GlyphmereSettingsPage::shortcuts)
            << rawName(page);
    EXPECT_FALSE(GlyphmereSettingsRules::scrollsContent(GlyphmereSettingsPage::folders));
    EXPECT_TRUE(GlyphmereSettingsRules::scrollsContent(GlyphmereSettingsPage::library));
    // The answer is an index into the options, looked up by stored value and not by label:
    // Automatic finds place 0, whose label reads Follow app.
    EXPECT_EQ(
        GlyphmereSettingsRules::chosenOption(GlyphmereSettingsRules::iconAppearanceOptions(), "Automatic"),
        0u);
    EXPECT_EQ(GlyphmereSettingsRules::iconAppearanceOptions()[0].label, "Follow app");
    EXPECT_EQ(GlyphmereSettingsRules::chosenOption(GlyphmereSettingsRules::appearanceOptions(), "Dark"), 2u);
    // A stored value no option offers chooses none.
    EXPECT_EQ(GlyphmereSettingsRules::chosenOption(GlyphmereSettingsRules::appearanceOptions(), "dark"),
              std::nullopt);
    EXPECT_TRUE(GlyphmereSettingsRules::paletteChosen(GlyphmerePalette::plum, "plum"));
    EXPECT_FALSE(GlyphmereSettingsRules::paletteChosen(GlyphmerePalette::neutral, "violet"));
    EXPECT_EQ(GlyphmereSettingsRules::iconCardLabel(GlyphmerePalette::ocean),
              "Type Study app icon, Guides and metrics");
}

TEST(GlyphmereSettingsSelection, AnnouncesOnlyChanges) {
    GlyphmereSettingsSelection selection;
    int changes = 0;
    selection.signalChanged().connect([&] { ++changes; });
    EXPECT_EQ(selection.page(), GlyphmereSettingsPage::appearance);
    selection.setPage(GlyphmereSettingsPage::about);
    // Setting the page it already holds is silent, so the two calls leave the counter at 1.
    selection.setPage(GlyphmereSettingsPage::about);
    EXPECT_EQ(selection.page(), GlyphmereSettingsPage::about);
    EXPECT_EQ(changes, 1);
}

}  // namespace GlyphmereSettingsRulesTests
