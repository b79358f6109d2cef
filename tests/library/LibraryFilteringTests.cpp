/*
 * Sets up small catalogues in memory and checks which families the library shows, in what order,
 * and how many of their faces pass. Filters, sections and sort orders are set on Library, and
 * results are read through filtered() and matchingStyleCount(). A family can be shown because of a
 * single face, so the family list and the style count are checked separately. The last test covers
 * the selection, comparison and overlay, which hold family names that the catalogue may lack.
 */
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace LibraryFilteringTests {

using namespace glyphmere;
using test::catalogFamily;

namespace {

struct LibraryFiltering : ::testing::Test {
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};

    std::vector<std::string> shownNames() {
        std::vector<std::string> names;
        for (const Family& family : library.filtered()) names.push_back(family.name);
        return names;
    }
    // The catalogue read through the cache equals one computed afresh, and the style count
    // equals the passing faces of the shown families.
    void expectConsistent() {
        // The list and the count are both read before the cache is dropped; afterwards filtered()
        // has to work the list out again, and the two lists must agree.
        const std::vector<Family> cached = library.filtered();
        const std::int64_t count = library.matchingStyleCount();
        library.setCachedFilteredCatalog(std::nullopt);
        EXPECT_EQ(library.filtered(), cached);
        std::int64_t passing = 0;
        for (const Family& family : cached)
            passing += static_cast<std::int64_t>(library.matchingFaces(family).size());
        EXPECT_EQ(count, passing);
    }
};

}  // namespace

TEST_F(LibraryFiltering, DefaultsShowEverythingAndFiltersStayConsistent) {
    library.setFamilies({catalogFamily("Beta", {"Regular", "Bold"}), catalogFamily("alpha", {"Regular"}),
                         catalogFamily("Gamma", {"Italic"}, Category::serif)});
    // Letter case is ignored in the order: by plain character codes "alpha" would come last. The
    // faces add up to 2 + 1 + 1 = 4.
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
    EXPECT_EQ(library.matchingStyleCount(), 4);
    EXPECT_FALSE(library.hasActiveFilters());

    // The tag token is tested face by face: Beta stays in view through its Bold face, and Regular
    // is not counted.
    library.setSearch("#glyphmere/bold");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(library.matchingStyleCount(), 1);
    expectConsistent();

    library.setSearch("ital");  // style name
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Gamma"}));
    library.setSearch("BETA-B");  // PostScript name
    EXPECT_EQ(library.matchingStyleCount(), 1);
    // Words and tokens combine, and the exclamation mark negates: "be" finds Beta, then its Bold
    // face is excluded, leaving 1.
    library.setSearch("be #!glyphmere/bold");
    EXPECT_EQ(library.matchingStyleCount(), 1);
    expectConsistent();

    // Blank text narrows nothing, so the count stays 4, yet it still counts as an active filter.
    library.setSearch("   ");
    EXPECT_TRUE(library.hasActiveFilters());
    EXPECT_EQ(library.matchingStyleCount(), 4);

    library.setSelection("Favorites");
    library.setSort("Category");
    library.setVariableOnly(true);
    // The search and the variable-only switch are reset; the section and the sort order are kept,
    // and neither counts as an active filter.
    library.clearFiltersPreservingSection();
    EXPECT_FALSE(library.hasActiveFilters());
    EXPECT_EQ(library.selection(), "Favorites");
    EXPECT_EQ(library.sort(), "Category");
}

TEST_F(LibraryFiltering, SectionsAndTheirFaceCounts) {
    Family client = catalogFamily("Client Sans", {"Regular", "Bold", "Italic", "Light"});
    library.setFamilies({client, catalogFamily("Other", {"Regular"}, Category::serif)});

    library.setSelection("Last Import");
    EXPECT_TRUE(library.filtered().empty());
    SavedLibrary saved = library.saved();
    saved.lastImportNames = std::set<std::string>{"ClientSans-Bold"};
    saved.collections.set("Work", {"Other", "Gone"});
    saved.overrides["Client Sans"] = Category::serif;
    // The section is still Last Import, and the list was empty a moment ago, so storing a new
    // record must also renew the filtered catalogue.
    library.setSaved(saved);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Client Sans"}));
    EXPECT_EQ(library.matchingStyleCount(), 1);

    ProState pro;
    pro.tags["ClientSans-Italic"] = {"Client/Current"};
    library.setPro(pro);
    // The face is tagged Client/Current, and the section of the parent tag includes it.
    library.setSelection("tag:Client");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Client Sans"}));
    EXPECT_EQ(library.matchingStyleCount(), 1);
    // A shown family keeps its full list of 4 faces although only 1 passes; the narrowing is done
    // by matchingFaces().
    EXPECT_EQ(library.filtered().front().faces.size(), 4u);

    library.setSelection("collection:Nope");
    EXPECT_TRUE(library.filtered().empty());
    library.setSelection("collection:Work");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Other"}));
    library.setSelection("Serif");  // the override puts Client Sans among the serifs
    EXPECT_EQ(library.filtered().size(), 2u);
    // The override moved the only sans family to serif, so this section is empty.
    library.setSelection("Sans Serif");
    EXPECT_TRUE(library.filtered().empty());
    library.setSelection("No such section");
    EXPECT_TRUE(library.filtered().empty());
}

TEST_F(LibraryFiltering, SortOrdersAndTieBreaks) {
    // Font 2 and Font 10 tie at four styles and differ by a number that plain text order would
    // sort the other way round.
    library.setFamilies({catalogFamily("Font 10", {"A", "B", "C", "D"}),
                         catalogFamily("Font 2", {"A", "B", "C", "D"}, Category::serif),
                         catalogFamily("Six", {"A", "B", "C", "D", "E", "F"}, Category::serif),
                         catalogFamily("Zed", {"A"}, Category::display)});
    struct Case {
        const char* sort;
        std::vector<std::string> order;
    };
    // Most styles puts Six first with 6 faces, then settles the tie at 4 by name. Category goes
    // display, sans, serif, with names in order inside each. An unknown sort falls back to
    // ascending names.
    for (const Case& c : {
             Case{"Name A\u2013Z", {"Font 2", "Font 10", "Six", "Zed"}},
             Case{"Name Z\u2013A", {"Zed", "Six", "Font 10", "Font 2"}},
             Case{"Most styles", {"Six", "Font 2", "Font 10", "Zed"}},
             Case{"Category", {"Zed", "Font 10", "Font 2", "Six"}},
             Case{"Whatever", {"Font 2", "Font 10", "Six", "Zed"}},
         }) {
        library.setSort(c.sort);
        EXPECT_EQ(shownNames(), c.order) << c.sort;
    }
}

// Names the order holds equal ("alpha" and "Alpha") share a rank, so either direction keeps
// them in catalogue order, whether the catalogue came in that order or not.
TEST_F(LibraryFiltering, NamesEqualInTheOrderShareARank) {
    struct Case {
        std::vector<std::string> catalogue, ascending, descending;
    };
    for (const Case& c : {
             // Reversing the ascending result would give beta, alpha, Alpha here; the expected
             // order keeps Alpha before alpha, as in the catalogue.
             Case{{"alpha", "Alpha", "beta"}, {"alpha", "Alpha", "beta"}, {"beta", "alpha", "Alpha"}},
             Case{{"beta", "Alpha", "alpha"}, {"Alpha", "alpha", "beta"}, {"beta", "Alpha", "alpha"}},
         }) {
        std::vector<Family> families;
        for (const std::string& name : c.catalogue) families.push_back(catalogFamily(name, {"Regular"}));
        library.setFamilies(std::move(families));
        library.setSort("Name A\u2013Z");
        EXPECT_EQ(shownNames(), c.ascending) << c.catalogue.front();
        library.setSort("Name Z\u2013A");
        EXPECT_EQ(shownNames(), c.descending) << c.catalogue.front();
    }
}

TEST_F(LibraryFiltering, SourceFilterSelectionAndComparison) {
    Family user = catalogFamily("Mine", {"Regular"});
    // The path decides the source: a .fonts folder makes this a user font. The file does not have
    // to exist.
    user.faces[0].url = "/nonexistent/home/.fonts/Mine.ttf";
    Family system = catalogFamily("Builtin", {"Regular"});
    library.setFamilies({user, system});
    library.setSource("User / third-party");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Mine"}));
    library.setSource("System");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Builtin"}));

    // The label counts selected names, including one without a family, while selectedFaces() finds
    // only Mine's face. The view shows just Builtin, so both names lie outside it.
    library.setSelectedFamilies({"Mine", "Missing"});
    EXPECT_EQ(library.selectedScopeLabel(), "2 selected (2 outside this view)");
    EXPECT_EQ(library.selectedFaces().size(), 1u);
    // This replaces the selection rather than adding to it.
    library.selectVisibleFamilies();
    EXPECT_EQ(library.selectedFamilies(), (std::set<std::string>{"Builtin"}));
    EXPECT_EQ(library.selectedScopeLabel(), "1 selected (0 outside this view)");

    // The list already holds six names, so comparing another family changes nothing but the
    // message.
    library.setComparison({"a", "b", "c", "d", "e", "f"});
    library.compare(user);
    EXPECT_EQ(library.comparison().size(), 6u);
    EXPECT_EQ(library.message(), "Compare up to six families. Remove one to add another.");
    // Mine is listed twice and Gone has no family, so three names give two compared families.
    // Comparing a family already in the list removes it, here both times it occurs.
    library.setComparison({"Mine", "Gone", "Mine"});
    EXPECT_EQ(library.compared().size(), 2u);
    library.compare(user);
    EXPECT_EQ(library.comparison(), (std::vector<std::string>{"Gone"}));
    library.toggleOverlay("Mine");
    EXPECT_EQ(library.overlayName(), "Mine");
    library.toggleOverlay("Mine");
    EXPECT_EQ(library.overlayName(), "");
}

}  // namespace LibraryFilteringTests
