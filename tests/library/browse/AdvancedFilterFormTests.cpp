/*
 * Checks the logic behind the advanced filter form without showing a window: the tag choices it
 * offers, how it writes and reads numbers in a locale, and how edits reach the library. The last
 * test follows an edit from the form through the library's change signal to the filtered families.
 */
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace AdvancedFilterFormTests {

using namespace glyphmere;
namespace Form = AdvancedFilterForm;

// Without tags there is still one choice, "Any", whose empty value stands for no tag filter.
TEST(AdvancedFilterForm, TagOptionsAreDistinctCanonicalAndInCodePointOrder) {
    EXPECT_EQ(Form::tagOptions({}), (Form::Options{{"Any", ""}}));
    // "é" composed and decomposed are one tag; case counts; parents are not added.
    const std::map<std::string, std::set<std::string>> tags = {
        {"A-Regular", {"brand/primary/dark", "caf\u00e9", "beta"}},
        {"B-Regular", {"cafe\u0301", "Beta", "brand/primary"}},
        {"C-Regular", {}},
    };
    std::vector<std::string> values;
    for (const auto& [label, value] : Form::tagOptions(tags)) {
        EXPECT_EQ(label, value.empty() ? "Any" : value);
        values.push_back(value);
    }
    // Capitals sort before small letters, so "Beta" precedes "beta", and a shorter path precedes
    // its extension. "brand" is absent because no face carries it, and the two spellings of the
    // accented tag leave only the composed one.
    EXPECT_EQ(values, (std::vector<std::string>{"", "Beta", "beta", "brand/primary", "brand/primary/dark",
                                                "caf\u00e9"}));
}

TEST(AdvancedFilterForm, NumbersFollowTheLocale) {
    struct Case {
        std::string locale;
        double value;
        bool whole;
        std::string text;
    };
    // Each row is used in both directions, so a text must parse back to the value it was made
    // from. The same 1000 reads "1,000", "1.000" or "1000" depending on the locale.
    const std::vector<Case> shown = {
        {"en_US", 1000, false, "1,000"},      {"de_DE", 1000, false, "1.000"},
        {"de_DE", 350.5, false, "350,5"},     {"en_US", 12.25, false, "12.25"},
        {"en_US_POSIX", 1000, false, "1000"}, {"en_US", 3000, true, "3,000"},
    };
    for (const Case& c : shown) {
        EXPECT_EQ(Form::numberText(c.value, c.whole, c.locale), c.text) << c.locale << " " << c.value;
        EXPECT_EQ(Form::parseNumber(c.text, c.whole, c.locale), c.value) << c.locale << " " << c.text;
    }
    // Surrounding blanks are ignored, and the comma is the decimal sign in this locale.
    EXPECT_EQ(Form::parseNumber(" 350,5 ", false, "de_DE"), 350.5);
    EXPECT_EQ(Form::parseNumber("-20", false, "en_US"), -20);
    // No number, trailing rubbish, or a fraction where a whole number is wanted.
    for (const std::string text : {"", "  ", "abc", "12abc", "1.5"}) {
        // "1.5" fails only because a whole number is asked for; the table above reads 12.25 with
        // whole off.
        EXPECT_EQ(Form::parseNumber(text, true, "en_US"), std::nullopt) << text;
    }
    // A whole number beyond the 32-bit limit of 2147483647 gives no value instead of being clipped
    // or wrapped.
    EXPECT_EQ(Form::parseNumber("99999999999", true, "en_US"), std::nullopt);
    EXPECT_EQ(Form::parseNumber("12abc", false, "en_US"), std::nullopt);
}

TEST(AdvancedFilterForm, EditsWriteTheWholeFilterAndResetMakesItInactive) {
    // Declared before the library so that the temporary folder outlives it.
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    Family tagged = test::catalogFamily("Tagged", {"Regular"});
    Family deeper = test::catalogFamily("Deeper", {"Regular"});
    library.setFamilies({tagged, deeper});
    ASSERT_TRUE(library.updatePro([&](ProState& pro) {
        pro.tags[tagged.faces[0].name] = {"brand/primary"};
        pro.tags[deeper.faces[0].name] = {"brand/primary/dark"};
    }));
    // Both families pass at first, so the later drop to one comes from the edit.
    ASSERT_EQ(library.filtered().size(), 2u);

    int published = 0;
    auto connection = library.signalChanged().connect([&](LibraryProperty property) {
        // Other properties may signal as well, so only changes of the filter are counted.
        if (property == LibraryProperty::advanced) ++published;
    });
    Form::edit(library, [](AdvancedFilter& filter) { filter.tag = "brand/primary"; });
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(library.advanced().active());
    // An exact tag: the nested one does not pass, and the grid filters at once.
    ASSERT_EQ(library.filtered().size(), 1u);
    EXPECT_EQ(library.filtered().front().name, "Tagged");

    // The edit starts from the current filter: the tag set before is still there afterwards,
    // although only the weights are touched.
    Form::edit(library, [](AdvancedFilter& filter) {
        filter.minimumWeight = 900;
        filter.maximumWeight = 100;
    });
    EXPECT_EQ(library.advanced().tag, "brand/primary");
    // A weight would have to be at least 900 and at most 100. The bounds are neither swapped nor
    // refused.
    EXPECT_TRUE(library.filtered().empty()) << "a minimum above the maximum passes no face";

    Form::reset(library);
    EXPECT_FALSE(library.advanced().active());
    EXPECT_EQ(library.advanced(), AdvancedFilter{});
    EXPECT_EQ(library.filtered().size(), 2u);
    // The handler refers to published, which is destroyed before library, so it is detached while
    // both still exist.
    connection.disconnect();
}

}  // namespace AdvancedFilterFormTests
