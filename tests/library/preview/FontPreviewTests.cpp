/*
 * Checks how a FontPreview value becomes a configuration and how that configuration reaches a
 * BaselineTextView. The fixture keeps one view, one coordinator and one environment for a whole
 * test, while preview() builds a fresh value on each call, so anything remembered between two
 * updates has to live outside the preview value. The tests change the defaults, the appearance or
 * the preview itself and then look at what the next configuration or update makes of it.
 */
#include "library/preview/FontPreview.hpp"

#include <gtest/gtest.h>

#include "library/preview/BaselineTextView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {
namespace FontPreviewTests {

namespace {

class FontPreviewTest : public ::testing::Test {
protected:
    // Declared before the environment, which holds a pointer to it: members are built in this
    // order and destroyed in reverse.
    Defaults defaults{Defaults::suitePath("font-preview-test")};
    FontPreview::Environment environment{"light", &defaults};
    BaselineTextView view;
    FontPreview::Coordinator coordinator;

    FontPreview preview() const {
        FontPreview result;
        result.text = "Sample";
        result.name = "DejaVuSans";
        result.size = 30;
        result.wraps = true;
        return result;
    }
};

TEST_F(FontPreviewTest, ResolvesLabelCustomAndExplicitColours) {
    auto configuration = preview().configuration(environment);
    EXPECT_EQ(configuration.ink, FontPreview::labelColor("light").rgbHex());
    EXPECT_FALSE(configuration.paper);

    defaults.set("customPreviewColors", true);
    configuration = preview().configuration(environment);
    EXPECT_EQ(configuration.ink, "EEEEEE");
    EXPECT_EQ(configuration.paper, "202020");

    auto explicitInk = preview();
    // The custom colours are still switched on here, yet an explicit ink replaces the custom ink
    // and leaves the paper unset. A red of 1 becomes FF.
    explicitInk.ink = Color{1, 0, 0, 1};
    configuration = explicitInk.configuration(environment);
    EXPECT_EQ(configuration.ink, "FF0000");
    EXPECT_FALSE(configuration.paper);

    defaults.set("customPreviewColors", false);
    // With the switch off, stored hex values must not enter the configuration.
    const auto before = preview().configuration(environment);
    defaults.set("previewInkHex", "123456");
    defaults.set("previewPaperHex", "654321");
    EXPECT_EQ(preview().configuration(environment), before);
}

TEST_F(FontPreviewTest, AppliesOnlyWhenTheSnapshotChanges) {
    EXPECT_TRUE(preview().update(view, coordinator, environment));
    EXPECT_EQ(view.text(), "Sample");
    EXPECT_EQ(view.font()->postScriptName(), "DejaVuSans");
    EXPECT_EQ(view.accessibilityLabel(), "Sample");
    // Laying out fills the view's cache, so the check after the second update can show that an
    // unchanged snapshot left the view alone.
    view.layout(200);
    const auto font = view.font();
    EXPECT_FALSE(preview().update(view, coordinator, environment));
    EXPECT_TRUE(view.hasCachedLayout());
    EXPECT_EQ(view.font(), font);

    environment.appearance = "dark";
    EXPECT_TRUE(preview().update(view, coordinator, environment));
    EXPECT_EQ(view.ink(), FontPreview::labelColor("dark"));
    EXPECT_FALSE(view.hasCachedLayout());
}

TEST_F(FontPreviewTest, APreviewFontIgnoresVariationsAndFeatures) {
    auto given = preview();
    given.previewFont = TextEngine::font("DejaVuSerif", 30);
    EXPECT_TRUE(given.update(view, coordinator, environment));
    EXPECT_EQ(view.font(), given.previewFont);
    given.features = {{"liga", 0}};
    given.variations = {{0x77676874, 500}};
    // New features and axes count as a change, so the update is applied, although the given font
    // is shown without either.
    EXPECT_TRUE(given.update(view, coordinator, environment));
    EXPECT_EQ(view.font()->postScriptName(), "DejaVuSerif");
    EXPECT_TRUE(view.font()->features().empty());
    EXPECT_TRUE(view.font()->axes().empty());
}

TEST_F(FontPreviewTest, SizesOnlyForAPositiveWidth) {
    preview().update(view, coordinator, environment);
    EXPECT_FALSE(FontPreview::sizeThatFits(view, std::nullopt));
    EXPECT_FALSE(FontPreview::sizeThatFits(view, 0.0));
    EXPECT_FALSE(FontPreview::sizeThatFits(view, -5.0));
    const auto size = FontPreview::sizeThatFits(view, 240.0);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 240);
    EXPECT_EQ(size->height, view.layout(240).height);
}

}  // namespace
}  // namespace FontPreviewTests

}  // namespace glyphmere
