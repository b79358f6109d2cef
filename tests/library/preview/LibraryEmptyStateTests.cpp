/*
 * Checks which title and hint an empty library section gets, given the saved data and whether
 * filters are on.
 */
#include "library/preview/LibraryEmptyState.hpp"

#include <gtest/gtest.h>

#include "library/records/SavedLibrary.hpp"

namespace glyphmere {
namespace LibraryEmptyStateTests {

TEST(LibraryEmptyState, TheFirstMatchingRuleNamesTheState) {
    SavedLibrary saved;
    saved.collections.set("Empty", {});
    saved.collections.set("Full", {"Inter"});
    const auto title = [&](const std::string& section, bool filters) {
        return LibraryEmptyState::forSection(section, filters, saved).title;
    };
    EXPECT_EQ(title("Last Import", false), "No imports yet");
    EXPECT_EQ(title("Last Import", true), "No matching fonts");
    // Once an import is on record, its section no longer claims that there were none.
    saved.lastImportNames = std::set<std::string>{"Inter-Regular"};
    EXPECT_EQ(title("Last Import", false), "Recent import unavailable");
    // An empty collection is named as such even with filters on, because the filters are not what
    // leaves it empty. A filled one puts it down to the filters.
    EXPECT_EQ(title("collection:Empty", true), "This collection is empty");
    EXPECT_EQ(title("collection:Full", true), "No matching fonts");
    // An unknown collection falls through to the general title.
    EXPECT_EQ(title("collection:Gone", false), "No fonts in this section yet");
    EXPECT_EQ(title("All Fonts", true), "No matching fonts");
    EXPECT_EQ(LibraryEmptyState::forSection("Favorites", false, saved).hint,
              "Browse all fonts or add a font folder.");
}

}  // namespace LibraryEmptyStateTests

}  // namespace glyphmere
