// The family regrouping editor's rules: the style list and its search over overrides, the
// selection line, grouping, restoring and their messages.
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/tools/FamilyEditorRules.hpp"
#include "platform/AtomicFile.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere {
namespace family_editor_rules_tests {

namespace fs = std::filesystem;
using test::catalogFamily;
using namespace FamilyEditorRules;

struct FamilyEditorTest : ::testing::Test {
    // Must stay declared before library, whose path comes from it: members are built in this order
    // and destroyed in reverse, so the library goes before its folder.
    test::TemporaryHome home;
    Library library{home.dataFolder() / "library.json"};

    void SetUp() override {
        library.acceptCatalog(
            {catalogFamily("beta", {"Regular"}), catalogFamily("Alpha", {"Regular", "Bold"})});
    }
    // The hook is set through a static function and would outlast the test. TearDown also runs
    // after a failed assertion, so it is cleared in that case too.
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
    // Keeps the order in which faces returns the styles, so the expectations check the sorting
    // too.
    std::vector<std::string> listed(std::string_view query, bool modifiedOnly = false) {
        std::vector<std::string> result;
        for (const Face& face : faces(library, query, modifiedOnly)) result.push_back(face.name);
        return result;
    }
    // Sorted here so that the tests do not depend on the order of families().
    std::vector<std::string> familyNames() {
        std::vector<std::string> result;
        for (const Family& family : library.families()) result.push_back(family.name);
        std::sort(result.begin(), result.end());
        return result;
    }
};

TEST_F(FamilyEditorTest, ListSearchAndSelectionLine) {
    // Code point order: upper-case before lower-case.
    EXPECT_EQ(listed(""), (std::vector<std::string>{"Alpha-Bold", "Alpha-Regular", "beta-Regular"}));
    // The search ignores case, although the order of the list does not.
    EXPECT_EQ(listed("ALPHA"), (std::vector<std::string>{"Alpha-Bold", "Alpha-Regular"}));
    EXPECT_TRUE(listed("Bold").size() == 1);
    EXPECT_TRUE(listed("Regular").size() == 2) << "PostScript names are searched";
    EXPECT_TRUE(listed("Regular", true).empty());

    const std::set<std::string> chosen{"Alpha-Bold", "beta-Regular"};
    // The search for "alpha" finds Alpha-Bold and Alpha-Regular. Of the two chosen styles
    // beta-Regular is not among them, hence 1 outside; it still counts as selected.
    EXPECT_EQ(selectionLine(chosen, faces(library, "alpha", false)), "2 styles selected (1 outside results)");
    EXPECT_EQ(selectionLine({"Alpha-Bold"}, faces(library, "", false)),
              "1 style selected (0 outside results)");
    EXPECT_EQ(groupLabel(1), "Group 1 style");
    EXPECT_EQ(restoreLabel(2), "Restore 2 original styles");
    EXPECT_EQ(restoreLabel(1), "Restore 1 original style");
    // A name of nothing but blanks counts as empty, even with styles chosen; the next line has a
    // name but no styles.
    EXPECT_FALSE(canGroup(chosen, " \t "));
    EXPECT_FALSE(canGroup({}, "Gamma"));
    EXPECT_TRUE(canGroup(chosen, " Gamma "));
}

TEST_F(FamilyEditorTest, GroupRestoreAndTheSearchOverOverrides) {
    // The blanks around the name are trimmed before it is stored and before it appears in the
    // message.
    EXPECT_EQ(group(library, {"Alpha-Bold", "beta-Regular"}, "  Gamma Display "),
              "Grouped 2 styles under Gamma Display. Saved in Library.");
    // The only style of beta has moved, so that family disappears, while Alpha keeps its Regular
    // style.
    EXPECT_EQ(familyNames(), (std::vector<std::string>{"Alpha", "Gamma Display"}));
    EXPECT_EQ(listed("gamma"), (std::vector<std::string>{"Alpha-Bold", "beta-Regular"}))
        << "the override text is searched";
    EXPECT_EQ(listed("", true), (std::vector<std::string>{"Alpha-Bold", "beta-Regular"}));
    // The style keeps its own name in the list; its family is looked up separately, with the
    // override applied.
    EXPECT_EQ(currentFamily(library, faces(library, "Alpha-Bold", false).front()), "Gamma Display");

    // A style grouped under its own family still counts as modified.
    EXPECT_EQ(group(library, {"Alpha-Regular"}, "Alpha"), "Grouped 1 style under Alpha. Saved in Library.");
    // Counts the two styles grouped earlier and Alpha-Regular: the entry itself marks a style as
    // modified, not a difference from the original family.
    EXPECT_EQ(listed("", true).size(), 3u);

    EXPECT_EQ(restore(library, {"Alpha-Bold", "Alpha-Regular", "beta-Regular"}),
              "Restored original families for 3 styles. Saved in Library.");
    EXPECT_TRUE(listed("", true).empty());
    // Removing the entries brings back the families given by the catalogue, including beta, which
    // had vanished.
    EXPECT_EQ(familyNames(), (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(restore(library, {"Alpha-Bold"}), "Restored original families for 1 style. Saved in Library.")
        << "restoring styles without an entry succeeds";
}

TEST_F(FamilyEditorTest, AFailedSaveChangesNothingAndSaysWhy) {
    // Throws for library.json alone, so writes to other files go on as usual. The text of the
    // exception must reach the user as the end of the message.
    AtomicFile::setFaultHook([](const fs::path& path) {
        if (path.filename() == "library.json") throw std::runtime_error("The disk is full.");
    });
    EXPECT_EQ(group(library, {"Alpha-Bold"}, "Gamma"), "Could not save your library: The disk is full.");
    // The override must not remain in memory after the failed write, or the editor would show a
    // grouping that the file does not hold.
    EXPECT_TRUE(library.pro().familyOverrides.empty());
    EXPECT_EQ(familyNames(), (std::vector<std::string>{"Alpha", "beta"}));
}

}  // namespace family_editor_rules_tests
}  // namespace glyphmere
