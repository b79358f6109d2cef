// The inspector's hex colour and number fields: the parser, what each commit, step and preset
// writes through the binding, and numbers in the user's locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "spaces/inspector/StudioHexColor.hpp"
#include "spaces/inspector/StudioNumberText.hpp"
#include "spaces/inspector/StudioTypeNumber.hpp"

namespace StudioInspectorControlsTests {

using namespace glyphmere;

TEST(StudioHexColor, ParsesThreeAndSixDigitsOnly) {
    const struct {
        const char* text;
        std::optional<std::string> parsed;
    } cases[] = {
        {"#aBc", "AABBCC"},          {"4F6B91", "4F6B91"},
        {" 4f6b91 \n", "4F6B91"},    {"\u00A0#abcdef\t", "ABCDEF"},
        {"", std::nullopt},          {"#", std::nullopt},
        {"#12", std::nullopt},       {"#1234", std::nullopt},
        {"#12345678", std::nullopt}, {"#12FG56", std::nullopt},
        {"##123456", std::nullopt},  {"# 123456", std::nullopt},
        {"0x1234", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StudioHexColor::parse(c.text), c.parsed) << '"' << c.text << '"';
}

namespace {

struct HexHarness {
    std::string stored = "4F6B91";
    std::vector<std::string> writes;
    StudioHexColorField field{{[this] { return stored; },
                               [this](std::string v) {
                                   writes.push_back(v);
                                   stored = v;
                               }}};
};

}  // namespace

TEST(StudioHexColorField, CommitsValidTextAndFlagsTheRest) {
    HexHarness h;
    EXPECT_EQ(h.field.draft(), "#4F6B91");

    h.field.edit("#abc");
    EXPECT_TRUE(h.field.commit());
    EXPECT_EQ(h.writes, std::vector<std::string>{"AABBCC"});
    EXPECT_EQ(h.field.draft(), "#AABBCC");

    // Re-entering the stored colour writes nothing.
    h.field.edit("aabbcc");
    EXPECT_TRUE(h.field.commit());
    EXPECT_EQ(h.writes.size(), 1u);
    EXPECT_EQ(h.field.draft(), "#AABBCC");

    // An invalid text keeps the text and the colour and shows the error until the next edit.
    h.field.edit("#12FG56");
    EXPECT_FALSE(h.field.commit());
    EXPECT_TRUE(h.field.invalid());
    EXPECT_EQ(h.field.draft(), "#12FG56");
    EXPECT_EQ(h.stored, "AABBCC");
    h.field.edit("#12FG5");
    EXPECT_FALSE(h.field.invalid());

    // Escape puts the stored colour back; a change from elsewhere refreshes and clears the error.
    h.field.escape();
    EXPECT_EQ(h.field.draft(), "#AABBCC");
    h.field.edit("nope");
    h.field.commit();
    h.stored = "112233";
    h.field.refreshDraft();
    EXPECT_EQ(h.field.draft(), "#112233");
    EXPECT_FALSE(h.field.invalid());

    // A colour picked in the well is written at once.
    h.field.pick("00FF00");
    EXPECT_EQ(h.writes.back(), "00FF00");
    EXPECT_EQ(h.field.draft(), "#00FF00");
}

namespace {

struct NumberHarness {
    double stored = 16;
    std::vector<double> writes;
    int automatic = 0;
    StudioTypeNumber number{"Size",
                            "textformat.size",
                            {[this] { return stored; },
                             [this](double v) {
                                 writes.push_back(v);
                                 stored = v;
                             }},
                            8,
                            160,
                            "px",
                            2,
                            {4, 12, 16, 200, 160},
                            [this] { ++automatic; }};
    NumberHarness() {
        number.setLocale("en_US");
        number.refreshDraft();
    }
    void type(const std::string& text) {
        number.setFocused(true);
        number.edit(text);
    }
};

}  // namespace

TEST(StudioTypeNumber, CommitClampsAndWritesOnlyChanges) {
    const struct {
        const char* typed;
        std::optional<double> written;
        const char* shown;
    } cases[] = {
        {"200", 160, "160"},          // clamped to the upper bound
        {"3", 8, "8"},                // and to the lower
        {"24.5", 24.5, "24.5"},       //
        {" 1,024 ", 160, "160"},      // grouping of the locale
        {"abc", std::nullopt, "16"},  // letters restore the value
        {"", std::nullopt, "16"},     //
        {"16", std::nullopt, "16"},   // an unchanged commit writes nothing
        {"16.00", std::nullopt, "16"},
        {"12px", std::nullopt, "16"},
        {"\u221E", std::nullopt, "16"},  // infinity is no value
        {"NaN", std::nullopt, "16"},
    };
    for (const auto& c : cases) {
        NumberHarness h;
        h.type(c.typed);
        h.number.commit();
        if (c.written)
            EXPECT_EQ(h.writes, std::vector<double>{*c.written}) << c.typed;
        else
            EXPECT_TRUE(h.writes.empty()) << c.typed;
        EXPECT_EQ(h.number.draft(), c.shown) << c.typed;
    }
}

TEST(StudioTypeNumber, StepsCommitTypedTextAndRepeatAtTheBound) {
    NumberHarness h;
    // Typing then stepping: the typed value is stored (clamped) first, then stepped from.
    h.type("150");
    h.number.stepUp();
    EXPECT_EQ(h.writes, (std::vector<double>{150, 152}));
    EXPECT_EQ(h.number.draft(), "152");

    h.writes.clear();
    h.type("159");
    h.number.stepUp();
    h.number.stepUp();
    EXPECT_EQ(h.writes, (std::vector<double>{159, 160, 160}));  // the bound is written again
    EXPECT_EQ(h.stored, 160);

    // Without the focus typed text does not count.
    h.writes.clear();
    h.number.setFocused(false);
    h.number.edit("20");
    h.number.stepDown();
    EXPECT_EQ(h.writes, std::vector<double>{158});

    h.number.edit("99");
    h.number.escape();
    EXPECT_EQ(h.number.draft(), "158");
}

TEST(StudioTypeNumber, MenuOffersPresetsInsideTheRangeAndAutomatic) {
    NumberHarness h;
    EXPECT_EQ(h.number.shownPresets(), (std::vector<double>{12, 16, 160}));
    EXPECT_EQ(h.number.presetLabel(12), "12 px");
    EXPECT_TRUE(h.number.menuEnabled());
    h.number.choosePreset(12);
    EXPECT_EQ(h.writes, std::vector<double>{12});
    EXPECT_EQ(h.number.draft(), "12");
    h.number.chooseAutomatic();
    EXPECT_EQ(h.automatic, 1);
    EXPECT_EQ(h.writes.size(), 1u);  // Automatic leaves the value to its action

    double v = 1;
    StudioTypeNumber bare("Leading", "", {[&] { return v; }, [&](double x) { v = x; }}, 0.5, 3);
    EXPECT_FALSE(bare.menuEnabled());
    StudioTypeNumber withAuto("Leading", "", {[&] { return v; }, [&](double x) { v = x; }}, 0.5, 3, "px", 1,
                              {}, [] {});
    EXPECT_TRUE(withAuto.menuEnabled());
}

TEST(StudioNumberText, FollowsTheLocaleWithUpToTwoFractionDigits) {
    const struct {
        double value;
        const char* locale;
        const char* text;
    } cases[] = {
        {16, "en_US", "16"},           {0.5, "en_US", "0.5"},        {1.23456, "en_US", "1.23"},
        {0.5, "de_DE", "0,5"},         {1234.5, "de_DE", "1.234,5"}, {-2.25, "en_US", "-2.25"},
        {12.5, "en_US_POSIX", "12.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(StudioNumberText::format(c.value, c.locale), c.text) << c.locale;
    EXPECT_EQ(StudioNumberText::parse("0,5", "de_DE"), 0.5);
    EXPECT_EQ(StudioNumberText::parse("12.5", "en_US"), 12.5);
    EXPECT_EQ(StudioNumberText::parse("1.5x", "en_US"), std::nullopt);
    EXPECT_EQ(StudioNumberText::parse("  ", "en_US"), std::nullopt);
}

}  // namespace StudioInspectorControlsTests
