/*
 * Checks the workspace's status line and how the preview text is used elsewhere in the library.
 * The template {family} stands for a name that differs from font to font, so each use needs its
 * own answer: no required characters, the family's own name, or a fixed sample. applyPreviewText()
 * carries the text into a Library, where it becomes the required characters for the coverage
 * filter.
 */
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "support/TemporaryHome.hpp"

namespace LibraryWorkspaceRulesTests {

using namespace glyphmere;

TEST(LibraryWorkspaceRules, StatusLine) {
    EXPECT_EQ(LibraryWorkspaceRules::statusLine(1, 3, 250),
              "1 family with 3 matching styles; 250 styles in library");
    EXPECT_EQ(LibraryWorkspaceRules::statusLine(0, 0, 0),
              "0 families with 0 matching styles; 0 styles in library");
    // The word for families follows its count, while styles keeps one form. Large numbers have no
    // separators.
    EXPECT_EQ(LibraryWorkspaceRules::statusLine(12345, 1, 1000000),
              "12345 families with 1 matching styles; 1000000 styles in library");
}

TEST(LibraryWorkspaceRules, PreviewTextTemplate) {
    EXPECT_EQ(LibraryWorkspaceRules::requiredText("{family}"), "");
    EXPECT_EQ(LibraryWorkspaceRules::requiredText("Hello"), "Hello");
    // With a leading space this is no longer the template, so it is kept as ordinary text.
    EXPECT_EQ(LibraryWorkspaceRules::requiredText(" {family}"), " {family}");
    EXPECT_EQ(LibraryWorkspaceRules::detailPreviewText("{family}", "Inter"), "Inter");
    EXPECT_EQ(LibraryWorkspaceRules::detailPreviewText("Abc", "Inter"), "Abc");
    EXPECT_EQ(LibraryWorkspaceRules::discoveryPreviewText("{family}"), "Hamburgefontsiv 0123456789");
    EXPECT_EQ(LibraryWorkspaceRules::discoveryPreviewText("Abc"), "Abc");
}

TEST(LibraryWorkspaceRules, PreviewTextFeedsTheRequiredCharacters) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    library.setRequireCoverage(true);
    LibraryWorkspaceRules::applyPreviewText(library, "Grüße", false);
    EXPECT_EQ(library.requiredText(), "Grüße");
    // The required characters decide which fonts match, so results filtered with the old ones must
    // not stay cached.
    EXPECT_FALSE(library.cachedFilteredCatalog());
    LibraryWorkspaceRules::applyPreviewText(library, "{family}", false);  // put on screen: coverage stays
    EXPECT_EQ(library.requiredText(), "");
    // The flag in the last argument makes the difference: with the same template, false keeps the
    // coverage filter and true switches it off.
    EXPECT_TRUE(library.requireCoverage());
    LibraryWorkspaceRules::applyPreviewText(library, "{family}",
                                            true);  // changed to the template: coverage off
    EXPECT_FALSE(library.requireCoverage());
}

// Putting the view on screen again with the same preview text announces no change: every view
// of the Library would otherwise redo its work for it.
TEST(LibraryWorkspaceRules, TheSamePreviewTextAgainAnnouncesNothing) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    int announced = 0;
    library.signalChanged().connect([&](LibraryProperty property) {
        // Other properties may change as well, so the count takes in just this one.
        if (property == LibraryProperty::requiredText) ++announced;
    });
    LibraryWorkspaceRules::applyPreviewText(library, "Grüße", false);
    EXPECT_EQ(announced, 1);
    LibraryWorkspaceRules::applyPreviewText(library, "Grüße", false);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(library.requiredText(), "Grüße");
    // The required characters go from a word to nothing, which is a real change and is announced.
    LibraryWorkspaceRules::applyPreviewText(library, "{family}", false);
    EXPECT_EQ(announced, 2);
}

}  // namespace LibraryWorkspaceRulesTests
