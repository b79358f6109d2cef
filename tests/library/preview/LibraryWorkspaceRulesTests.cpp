#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "support/TemporaryHome.hpp"

using namespace glyphmere;
namespace Rules = LibraryWorkspaceRules;

TEST(LibraryWorkspaceRules, StatusLine) {
    EXPECT_EQ(Rules::statusLine(1, 3, 250), "1 family with 3 matching styles; 250 styles in library");
    EXPECT_EQ(Rules::statusLine(0, 0, 0), "0 families with 0 matching styles; 0 styles in library");
    EXPECT_EQ(Rules::statusLine(12345, 1, 1000000),
              "12345 families with 1 matching styles; 1000000 styles in library");
}

TEST(LibraryWorkspaceRules, PreviewTextTemplate) {
    EXPECT_EQ(Rules::requiredText("{family}"), "");
    EXPECT_EQ(Rules::requiredText("Hello"), "Hello");
    EXPECT_EQ(Rules::requiredText(" {family}"), " {family}");
    EXPECT_EQ(Rules::detailPreviewText("{family}", "Inter"), "Inter");
    EXPECT_EQ(Rules::detailPreviewText("Abc", "Inter"), "Abc");
    EXPECT_EQ(Rules::discoveryPreviewText("{family}"), "Hamburgefontsiv 0123456789");
    EXPECT_EQ(Rules::discoveryPreviewText("Abc"), "Abc");
}

TEST(LibraryWorkspaceRules, PreviewTextFeedsTheRequiredCharacters) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    library.setRequireCoverage(true);
    Rules::applyPreviewText(library, "Grüße", false);
    EXPECT_EQ(library.requiredText(), "Grüße");
    EXPECT_FALSE(library.cachedFilteredCatalog());
    Rules::applyPreviewText(library, "{family}", false);  // put on screen: coverage stays
    EXPECT_EQ(library.requiredText(), "");
    EXPECT_TRUE(library.requireCoverage());
    Rules::applyPreviewText(library, "{family}", true);  // changed to the template: coverage off
    EXPECT_FALSE(library.requireCoverage());
}

// Putting the view on screen again with the same preview text announces no change: every view
// of the Library would otherwise redo its work for it.
TEST(LibraryWorkspaceRules, TheSamePreviewTextAgainAnnouncesNothing) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    int announced = 0;
    library.signalChanged().connect([&](LibraryProperty property) {
        if (property == LibraryProperty::requiredText) ++announced;
    });
    Rules::applyPreviewText(library, "Grüße", false);
    EXPECT_EQ(announced, 1);
    Rules::applyPreviewText(library, "Grüße", false);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(library.requiredText(), "Grüße");
    Rules::applyPreviewText(library, "{family}", false);
    EXPECT_EQ(announced, 2);
}
