/*
 * Exercises the stored colours of a preview: an on/off switch, an ink and a paper, kept under
 * separate keys in a Defaults store. Writers such as pick and the presets change those keys, and
 * read, ink and paper turn them back into values, using fallbacks for keys not stored. Each test
 * gets its own fixture and so its own store.
 */
#include <gtest/gtest.h>

#include "library/browse/PreviewColorSettings.hpp"
#include "platform/Defaults.hpp"
#include "support/TemporaryHome.hpp"

namespace PreviewColorSettingsTests {

using namespace glyphmere;
namespace Colors = PreviewColorSettings;

namespace {

struct PreviewColorSettingsTest : ::testing::Test {
    test::TemporaryHome home;
    // Must be declared after home: members are built in order and destroyed in reverse, so the
    // folder exists as long as the store that points into it.
    Defaults defaults{home.root() / "defaults.json"};
};

}  // namespace

TEST_F(PreviewColorSettingsTest, FirstUseShowsTheDefaults) {
    EXPECT_EQ(Colors::read(defaults), (Colors::Values{false, "EEEEEE", "202020"}));
    EXPECT_EQ(Colors::ink(defaults).rgbHex(), "EEEEEE");
    EXPECT_EQ(Colors::paper(defaults).rgbHex(), "202020");
    // Other fallbacks apply only while a key is not stored.
    EXPECT_EQ(Colors::read(defaults, {true, "000000", "FFFFFF"}), (Colors::Values{true, "000000", "FFFFFF"}));
}

TEST_F(PreviewColorSettingsTest, PickingAColourStoresDigitsAndSwitchesCustomColoursOn) {
    // Picking one colour writes two keys, its own and the switch, and leaves the other colour
    // alone.
    Colors::pick(defaults, Colors::Picker::text, Color{1, 0, 0, 1});
    EXPECT_EQ(defaults.stringValue(Colors::inkKey, ""), "FF0000");
    EXPECT_TRUE(defaults.boolValue(Colors::enabledKey, false));
    EXPECT_FALSE(defaults.value(Colors::paperKey).has_value()) << "the background key keeps its value";
    // Components are rounded and limited; the digits never carry "#".
    Colors::pick(defaults, Colors::Picker::background, Color{0.5, 1.2, -0.1, 0.3});
    // 0.5 × 255 is 127.5, rounded to 128 or hex 80; 1.2 is limited to FF and -0.1 to 00. The alpha
    // of 0.3 is not stored.
    EXPECT_EQ(defaults.stringValue(Colors::paperKey, ""), "80FF00");
}

TEST_F(PreviewColorSettingsTest, PresetsToggleAndReadingLeniency) {
    Colors::blackOnWhite(defaults);
    EXPECT_EQ(Colors::read(defaults), (Colors::Values{true, "111111", "FFFFFF"}));
    Colors::setEnabled(defaults, false);
    EXPECT_EQ(Colors::read(defaults), (Colors::Values{false, "111111", "FFFFFF"}))
        << "the toggle keeps the colours";
    Colors::reset(defaults);
    EXPECT_EQ(Colors::read(defaults), (Colors::Values{false, "EEEEEE", "202020"}));
    defaults.set(Colors::inkKey, "#FF8000");
    // A stored value with a leading "#" is still read, although picking never writes one.
    EXPECT_EQ(Colors::ink(defaults), Color::fromHex("FF8000"));
    defaults.set(Colors::inkKey, "not a colour");
    EXPECT_EQ(Colors::ink(defaults).rgbHex(), "000000") << "unreadable text shows as black";
}

}  // namespace PreviewColorSettingsTests
