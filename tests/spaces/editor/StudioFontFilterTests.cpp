// The font picker's filter over a real Library: collections, categories, the search language
// and the file-browser order of PostScript names.
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/browse/StudioFontFilter.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace StudioFontFilterTests {

using namespace glyphmere;
using test::catalogFace;
using test::catalogFamily;

namespace {

// The library is a fresh one for each test, with its path below a temporary home. The home is
// declared first and therefore outlives it.
struct FontFilter : ::testing::Test {
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};

    // Reduces the matching faces to their names in the order the filter returns them, so one
    // comparison checks both the selection and the sorting.
    std::vector<std::string> names(const std::string& collection, const std::string& category,
                                   const std::string& search) {
        std::vector<std::string> result;
        for (const Face* face : StudioFontFilter::faces(library, collection, category, search))
            result.push_back(face->name);
        return result;
    }
    // Uses the two texts that restrict nothing, which leaves the search text as the one condition.
    std::vector<std::string> search(const std::string& text) {
        return names("All fonts", "All categories", text);
    }
};

}  // namespace

TEST_F(FontFilter, SortsNamesAsAFileBrowserDoesKeepingCatalogueOrderForEqualNames) {
    Family numbered;
    numbered.name = "Numbered";
    // Digits compare as numbers and case is ignored: 2 comes before 9 and 9 before 10, and the
    // lower-case font9 stands between the two. Plain byte order would put Font10 first and font9
    // last.
    numbered.faces = {catalogFace("Font10", "Ten", "Numbered"), catalogFace("font9", "Nine", "Numbered"),
                      catalogFace("Font2", "Two", "Numbered")};
    Family twins;
    twins.name = "Twins";
    twins.faces = {catalogFace("Same", "First", "Twins"), catalogFace("Same", "Second", "Twins"),
                   catalogFace("Alpha", "Regular", "Twins")};
    library.setFamilies({numbered, twins});
    EXPECT_EQ(search(""), (std::vector<std::string>{"Alpha", "Font2", "font9", "Font10", "Same", "Same"}));
    // Two faces share one name, so their styles are needed to tell them apart. First before Second
    // is the order in which the family lists them, so equal names must not be swapped by the sort.
    const auto faces = StudioFontFilter::faces(library, "All fonts", "All categories", "same");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0]->style, "First");
    EXPECT_EQ(faces[1]->style, "Second");
}

TEST_F(FontFilter, FreeTextLooksAtNameFileFamilyAndStyleButNotTheShownFamily) {
    Family regrouped = catalogFamily("Shown Name", {"Regular", "Condensed Bold"});
    // Gives the faces a family of their own that differs from the shown one, so a match on either
    // can be told apart.
    for (Face& face : regrouped.faces) face.originalFamily = "File Family";
    library.setFamilies({regrouped, catalogFamily("Other", {"Regular"})});
    struct Case {
        std::string search;
        std::vector<std::string> result;
    };
    // Results are in name order, not in catalogue order, so Condensed Bold precedes Regular.
    // Spaces around the text do not count, and a lone "#" names no tag and restricts nothing,
    // which returns the three faces.
    const Case cases[] = {
        {"shownname-cond", {"ShownName-CondensedBold"}},  // PostScript name, any case
        {"file fam", {"ShownName-CondensedBold", "ShownName-Regular"}},
        {"condensed", {"ShownName-CondensedBold"}},
        {"Shown Name", {}},                       // the display name is not searched
        {"file regular", {"ShownName-Regular"}},  // a family and a style together
        {"condensed regular", {}},                // each word in the same face
        {"  regular  ", {"Other-Regular", "ShownName-Regular"}},
        {"#", {"Other-Regular", "ShownName-CondensedBold", "ShownName-Regular"}},
    };
    for (const Case& c : cases) EXPECT_EQ(search(c.search), c.result) << c.search;
}

TEST_F(FontFilter, CollectionsCategoriesAndTags) {
    library.setFamilies({catalogFamily("Sans One", {"Regular", "Bold"}),
                         catalogFamily("Serif Two", {"Regular"}, Category::serif),
                         catalogFamily("Mono Three", {"Regular"}, Category::mono)});
    SavedLibrary saved = library.saved();
    saved.favorites = {"Serif Two"};
    // "Gone" is not in the catalogue and simply adds no face, so the collection yields the two
    // faces of Sans One.
    saved.collections.set("Work", {"Sans One", "Gone"});
    // Moves a family that the catalogue files under mono to serif, so the serif filter below has
    // to return two families.
    saved.overrides["Mono Three"] = Category::serif;
    library.setSaved(saved);
    ProState pro = library.pro();
    // Tags belong to single faces by PostScript name: the bold of Sans One carries the tag and its
    // regular does not.
    pro.tags["SansOne-Bold"] = {"brand"};
    pro.tags["SerifTwo-Regular"] = {"brand"};
    library.setPro(pro);

    EXPECT_EQ(names("Favorites", "All categories", ""), std::vector<std::string>{"SerifTwo-Regular"});
    EXPECT_EQ(names("collection:Work", "All categories", ""),
              (std::vector<std::string>{"SansOne-Bold", "SansOne-Regular"}));
    // A collection that does not exist gives an empty result and does not fall back to the whole
    // catalogue.
    EXPECT_TRUE(names("collection:Nothing", "All categories", "").empty());
    EXPECT_EQ(names("All fonts", std::string(rawName(Category::serif)), ""),
              (std::vector<std::string>{"MonoThree-Regular", "SerifTwo-Regular"}));  // the override counts
    EXPECT_TRUE(names("All fonts", "all categories", "").empty());                   // exact texts only
    EXPECT_EQ(names("All Fonts", "All categories", "").size(), 4u);                  // the Library's section
    EXPECT_EQ(search("#brand"), (std::vector<std::string>{"SansOne-Bold", "SerifTwo-Regular"}));
    // The exclamation mark turns the tag around. Of the four faces two carry "brand", so this
    // returns the other two, and together with the line above it covers the catalogue.
    EXPECT_EQ(search("#!brand"), (std::vector<std::string>{"MonoThree-Regular", "SansOne-Regular"}));
    EXPECT_EQ(search("sans #brand"), std::vector<std::string>{"SansOne-Bold"});
    // Conditions add up: the one favourite face carries the tag, so excluding the tag leaves
    // nothing.
    EXPECT_EQ(names("Favorites", "All categories", "#!brand"), std::vector<std::string>{});
}

TEST_F(FontFilter, FollowsANewCatalogue) {
    library.setFamilies({catalogFamily("First", {"Regular"})});
    EXPECT_EQ(search(""), std::vector<std::string>{"First-Regular"});
    // Replaces the catalogue on the same library. First-Regular must be gone afterwards, so a
    // result kept from the earlier search may not be reused.
    library.setFamilies({catalogFamily("Second", {"Regular"}), catalogFamily("Third", {"Bold"})});
    EXPECT_EQ(search(""), (std::vector<std::string>{"Second-Regular", "Third-Bold"}));
    EXPECT_EQ(search("third"), std::vector<std::string>{"Third-Bold"});

    // Another Library is answered from its own catalogue.
    Library other{home.root() / "other" / "library.json"};
    // A second library in the same process, with the same filter texts as the first, so that the
    // library itself is the one thing that differs.
    other.setFamilies({catalogFamily("Elsewhere", {"Light"})});
    const auto faces = StudioFontFilter::faces(other, "All fonts", "All categories", "");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->name, "Elsewhere-Light");
    // Asks the first library again after the second, so an answer for one cannot be handed out for
    // the other in either direction.
    EXPECT_EQ(search(""), (std::vector<std::string>{"Second-Regular", "Third-Bold"}));
}

}  // namespace StudioFontFilterTests
