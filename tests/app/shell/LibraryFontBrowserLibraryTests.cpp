// Font browsers over the program's Library, on a temporary storage location with the
// fixture fonts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/FontBrowserModel.hpp"
#include "app/shell/LibraryFontBrowserLibrary.hpp"
#include "library/Library.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace LibraryFontBrowserLibraryTests {

namespace {

// Gives the names in the model's own order, so comparing the result with a list checks the order
// too.
std::vector<std::string> browserNames(const FontBrowserModel& model) {
    std::vector<std::string> result;
    for (const Family* family : model.families()) result.push_back(family->name);
    return result;
}

// For scopes whose full content depends on the fixture fonts, where only one family's presence
// matters.
bool lists(const FontBrowserModel& model, const std::string& family) {
    const auto shown = browserNames(model);
    return std::find(shown.begin(), shown.end(), family) != shown.end();
}

// Loads a real Library before each test. A failed ASSERT in SetUp keeps the test body from
// running, so the tests may dereference the two DejaVu families without checking again.
struct LibraryBrowser : testing::Test {
    test::TemporaryHome home;
    // Declared after home because its path comes from there. It is also destroyed first, while the
    // temporary folder still exists.
    Library library{home.root() / "data" / "library.json"};
    void SetUp() override {
        // Loading goes on after reload() returns, so the wait is needed before any family can be
        // looked up.
        library.reload(false);
        ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(20)));
        ASSERT_NE(library.family("DejaVu Sans"), nullptr);
        ASSERT_NE(library.family("DejaVu Serif"), nullptr);
    }
};

TEST_F(LibraryBrowser, ScopesFollowTheLibrarysSectionsCollectionsFoldersAndShortlist) {
    LibraryFontBrowserLibrary source(library);
    // Connected before the first edit so that the total checked at the end covers the whole test.
    int changes = 0;
    source.signalChanged().connect([&] { ++changes; });

    FontBrowserModel all(source, "All Fonts");
    EXPECT_EQ(all.families().size(), library.families().size());
    // Made while the shortlist is empty and never replaced. The later checks on it show that a
    // browser follows the Library and does not keep the list it started with.
    FontBrowserModel shortlist(source, "Shortlist");
    EXPECT_TRUE(shortlist.families().empty());
    source.compare("DejaVu Sans");
    EXPECT_EQ(browserNames(shortlist), std::vector<std::string>{"DejaVu Sans"});
    EXPECT_EQ(library.comparison(), std::vector<std::string>{"DejaVu Sans"});
    // compare() is a toggle: the same name a second time takes the family out again.
    source.compare("DejaVu Sans");
    EXPECT_TRUE(library.comparison().empty());

    // The shortlist stops at six with the Library's own message.
    std::vector<std::string> six;
    for (const Family& family : library.families()) {
        if (six.size() < 6) six.push_back(family.name);
    }
    library.setComparison(six);
    // Index 6 is the first family not taken above, so the fixture fonts must hold at least seven
    // families.
    const Family& seventh = library.families()[6];
    source.compare(seventh.name);
    // The refused family neither joins the list nor pushes out another.
    EXPECT_EQ(library.comparison().size(), 6u);
    EXPECT_FALSE(shortlist.inShortlist(seventh.name));
    EXPECT_EQ(library.message(), "Compare up to six families. Remove one to add another.");

    // Goes to the Library directly, not through the source, so the browser must pick up changes it
    // did not make.
    ASSERT_TRUE(library.favorite(*library.family("DejaVu Serif")));
    FontBrowserModel favorites(source, "Favorites");
    EXPECT_EQ(browserNames(favorites), std::vector<std::string>{"DejaVu Serif"});

    ASSERT_TRUE(library.createEmptyCollection("Zines"));
    ASSERT_TRUE(library.createEmptyCollection("Books"));
    ASSERT_TRUE(library.toggleCollectionMembership("DejaVu Sans", "Zines"));
    FontBrowserModel zines(source, "collection:Zines");
    EXPECT_EQ(browserNames(zines), std::vector<std::string>{"DejaVu Sans"});

    // Any other section is the Library's own: its categories, by the user's overrides too.
    FontBrowserModel serif(source, "Serif");
    EXPECT_TRUE(lists(serif, "DejaVu Serif"));
    EXPECT_FALSE(lists(serif, "DejaVu Sans"));
    // The override moves DejaVu Sans into a browser that was already open and had just been shown
    // not to list it.
    ASSERT_TRUE(library.setCategory(Category::serif, "DejaVu Sans"));
    EXPECT_TRUE(lists(serif, "DejaVu Sans"));

    // Uses the folder of an installed face, so that the scope has real files to match. DejaVu
    // Serif lies in the same folder and Cantarell does not.
    const std::string dejavu = library.family("DejaVu Sans")->faces.front().url->parent_path().string();
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& saved) { saved.folders = {dejavu}; }));
    FontBrowserModel folder(source, "folder:" + dejavu);
    EXPECT_TRUE(lists(folder, "DejaVu Serif"));
    EXPECT_FALSE(lists(folder, "Cantarell"));

    const auto options = all.scopeOptions();
    ASSERT_EQ(options.size(), 6u);
    // Three other scopes take places 0 to 2, then come the collections and then the folders. Books
    // is listed before Zines although it was created after it.
    EXPECT_EQ(options[3], (FontBrowserModel::ScopeOption{"Books", "collection:Books"}));
    EXPECT_EQ(options[4], (FontBrowserModel::ScopeOption{"Zines", "collection:Zines"}));
    // The label is only the last part of the path, while the value keeps the full path after its
    // prefix.
    EXPECT_EQ(options[5],
              (FontBrowserModel::ScopeOption{fs::path(dejavu).filename().string(), "folder:" + dejavu}));
    // A lower bound, because one edit may signal more than once.
    EXPECT_GE(changes, 8);
}

TEST_F(LibraryBrowser, RowsShowTheLibrarysPreferredFaceUntilAStyleIsChosen) {
    LibraryFontBrowserLibrary source(library);
    FontBrowserModel model(source, "All Fonts");
    // The search ignores case and matches face names as well as family names. It finds the family
    // by its bold oblique face but does not make that face the one shown.
    model.search = "dejavusans-boldoblique";
    ASSERT_EQ(browserNames(model), std::vector<std::string>{"DejaVu Sans"});
    const Family& family = *model.families().front();
    EXPECT_EQ(model.shownFace(family)->name, library.chosenFace(family).name);
    // Keyed by family name, with the face's name as the value and not its style name.
    model.styles["DejaVu Sans"] = "DejaVuSans-BoldOblique";
    EXPECT_EQ(model.shownFace(family)->name, "DejaVuSans-BoldOblique");
    EXPECT_EQ(library.chosenFace(family).name, source.chosenFace(family)->name);
    // The choice belongs to this browser alone: the Library's preferred face is the same as
    // before.
    EXPECT_NE(library.chosenFace(family).name, "DejaVuSans-BoldOblique");
}

}  // namespace
}  // namespace LibraryFontBrowserLibraryTests

}  // namespace glyphmere
