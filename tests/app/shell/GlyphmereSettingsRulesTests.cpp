#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/shell/GlyphmereSettingsRules.hpp"

using namespace glyphmere;
namespace Rules = GlyphmereSettingsRules;

TEST(GlyphmereSettingsRules, PreviewSizeShowsItsWholePart) {
    struct Case {
        double size;
        const char* label;
        const char* accessible;
    };
    const Case cases[] = {
        {16, "16 pt", "16 points"},
        {160, "160 pt", "160 points"},
        {64.9, "64 pt", "64 points"},
        {-3.7, "-3 pt", "-3 points"},
        {std::numeric_limits<double>::quiet_NaN(), "64 pt", "64 points"},
        {std::numeric_limits<double>::infinity(), "64 pt", "64 points"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Rules::previewSizeLabel(test.size), test.label) << test.size;
        EXPECT_EQ(Rules::previewSizeAccessibleValue(test.size), test.accessible) << test.size;
    }
    // The slider stores whole numbers from 16 to 160.
    EXPECT_EQ(Rules::storedPreviewSize(15.2), 16);
    EXPECT_EQ(Rules::storedPreviewSize(400), 160);
    EXPECT_EQ(Rules::storedPreviewSize(71.6), 72);
}

TEST(GlyphmereSettingsRules, PagesHeadingsAndPickers) {
    for (GlyphmereSettingsPage page : allSettingsPages)
        EXPECT_EQ(Rules::showsHeading(page), page != GlyphmereSettingsPage::shortcuts) << rawName(page);
    EXPECT_FALSE(Rules::scrollsContent(GlyphmereSettingsPage::folders));
    EXPECT_TRUE(Rules::scrollsContent(GlyphmereSettingsPage::library));
    EXPECT_EQ(Rules::chosenOption(Rules::iconAppearanceOptions(), "Automatic"), 0u);
    EXPECT_EQ(Rules::iconAppearanceOptions()[0].label, "Follow app");
    EXPECT_EQ(Rules::chosenOption(Rules::appearanceOptions(), "Dark"), 2u);
    // A stored value no option offers chooses none.
    EXPECT_EQ(Rules::chosenOption(Rules::appearanceOptions(), "dark"), std::nullopt);
    EXPECT_TRUE(Rules::paletteChosen(GlyphmerePalette::plum, "plum"));
    EXPECT_FALSE(Rules::paletteChosen(GlyphmerePalette::neutral, "violet"));
    EXPECT_EQ(Rules::iconCardLabel(GlyphmerePalette::ocean), "Type Study app icon, Guides and metrics");
}

TEST(GlyphmereSettingsSelection, AnnouncesOnlyChanges) {
    GlyphmereSettingsSelection selection;
    int changes = 0;
    selection.signalChanged().connect([&] { ++changes; });
    EXPECT_EQ(selection.page(), GlyphmereSettingsPage::appearance);
    selection.setPage(GlyphmereSettingsPage::about);
    selection.setPage(GlyphmereSettingsPage::about);
    EXPECT_EQ(selection.page(), GlyphmereSettingsPage::about);
    EXPECT_EQ(changes, 1);
}
