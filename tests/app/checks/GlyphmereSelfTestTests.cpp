/*
 * Runs the self-test's checks on the fonts that a catalogue scan finds, and shows both that they
 * pass and that they fail with the expected wording. Checks go through requirementFailed, which
 * turns a thrown Error into its message, so a pass compares equal to an empty string. The scan
 * result is shared by reference and never changed here; tests that need an odd catalogue build
 * their own from copies. Some expectations name families such as Nimbus Sans, so those fonts must
 * be installed.
 */
#include "app/checks/GlyphmereSelfTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace glyphmere {
namespace GlyphmereSelfTestTests {

namespace {

namespace fs = std::filesystem;

// The static local makes the scan run once, on the first call. Returning a reference also matters
// to the search for Nimbus Sans below: begin() and end() come from separate calls and must belong
// to the same vector.
const std::vector<Family>& selfTestCatalog() {
    static const std::vector<Family> catalog = FontCatalog::scan();
    return catalog;
}

// The requirement the call failed, or empty when it held.
template <class Work>
std::string requirementFailed(Work&& work) {
    // Only Error is turned into text; another exception type passes through.
    try {
        work();
    } catch (const Error& error) {
        // A wrong domain is reported without stopping, so the caller still gets the message to
        // compare.
        EXPECT_EQ(error.domain(), GlyphmereSelfTest::errorDomain);
        return error.what();
    }
    return {};
}

struct SelfTestFolder {
    fs::path path = Locations::makeTemporaryFolder("glyphmere-self-test-");
    ~SelfTestFolder() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal through it; an exception
        // leaving a destructor would end the process.
        fs::remove_all(path, ignored);
    }
};

TEST(GlyphmereSelfTest, EveryFilterChangeInvalidatesTheFilteredCatalogue) {
    SelfTestFolder folder;
    // Declared after the folder, so the library is destroyed first, while the folder of its file
    // still exists.
    Library library(folder.path / "library.json");
    library.setFamilies(selfTestCatalog());
    const auto changes = GlyphmereSelfTest::filterChanges(selfTestCatalog());
    std::vector<std::string> names;
    // The changes run in list order on one library, so each starts from what the previous one
    // left.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        names.push_back(change.name);
        EXPECT_EQ(requirementFailed([&] { GlyphmereSelfTest::checkFilterInvalidation(library, change); }),
                  "");
    }
    // The count and both ends pin the list: an empty one would otherwise pass with no check run.
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(names.front(), "search");
    EXPECT_EQ(names.back(), "families restored");

    // A change that leaves a stale filtered catalogue behind is caught.
    const GlyphmereSelfTest::FilterChange stale{"stale cache", [](Library& l) {
                                                    // This value predates the new search. Putting it
                                                    // back after filtered() has run leaves a cache that
                                                    // belongs to the old search.
                                                    auto cached = l.cachedFilteredCatalog();
                                                    l.setSearch("Liberation");
                                                    (void)l.filtered();
                                                    l.setCachedFilteredCatalog(cached);
                                                }};
    EXPECT_EQ(requirementFailed([&] { GlyphmereSelfTest::checkFilterInvalidation(library, stale); }),
              "The filtered catalogue is recomputed after the change: stale cache");
}

TEST(GlyphmereSelfTest, SmallCataloguesStopOrSkipAsTheyShould) {
    EXPECT_EQ(requirementFailed([] { GlyphmereSelfTest().inlineChecks({}); }),
              "The font catalogue holds at least one family");

    // The same family twice is the smallest catalogue with a repeated name.
    std::vector<Family> twice = {selfTestCatalog().front(), selfTestCatalog().front()};
    EXPECT_EQ(requirementFailed([&] { GlyphmereSelfTest::catalogueChecks(twice); }),
              "Family names are unique");

    // One family, and families of one face each (the face-scoped tag step is skipped).
    auto sans = std::find_if(selfTestCatalog().begin(), selfTestCatalog().end(),
                             [](const Family& family) { return family.name == "Nimbus Sans"; });
    // An assertion that stops the test, because the iterator is dereferenced right below.
    ASSERT_NE(sans, selfTestCatalog().end());
    for (const std::vector<Family>& catalog :
         {std::vector<Family>{*sans}, [] {
              std::vector<Family> single;
              for (const Family& family : selfTestCatalog()) {
                  for (const Face& face : family.faces) {
                      // Each face becomes a family of its own: a family "X" with styles Regular
                      // and Bold gives "X Regular" and "X Bold", each with just that face's
                      // writing systems.
                      Family alone = family;
                      alone.name = family.name + " " + face.style;
                      alone.faces = {face};
                      alone.writingSystems = face.writingSystems;
                      single.push_back(alone);
                  }
              }
              // std::unique drops only neighbours that are equal, so the names are sorted first. A
              // name left in twice would trip the unique names requirement tested above.
              std::sort(single.begin(), single.end(),
                        [](const Family& a, const Family& b) { return a.name < b.name; });
              single.erase(std::unique(single.begin(), single.end(),
                                       [](const Family& a, const Family& b) { return a.name == b.name; }),
                           single.end());
              return single;
          }()}) {
        GlyphmereSelfTest run;
        EXPECT_EQ(requirementFailed([&] { run.inlineChecks(catalog); }), "");
        // The summary is captured and thrown away to keep it out of the test log.
        testing::internal::CaptureStdout();
        run.summary();
        testing::internal::GetCapturedStdout();
        std::error_code ignored;
        fs::remove_all(run.testLibraryFolder(), ignored);
    }
}

TEST(GlyphmereSelfTest, SummaryCountsTheAutomaticCategories) {
    Family serif;
    serif.name = "A";
    serif.automaticCategory = Category::serif;
    serif.faces.resize(3);
    // Copied from the serif family, then cut from three faces to one: 3 + 1 gives the 4 styles
    // expected below. Category::other is printed as Unclassified, and categories without a family
    // still get a line with 0.
    Family other = serif;
    other.name = "B";
    other.automaticCategory = Category::other;
    other.faces.resize(1);
    EXPECT_EQ(
        GlyphmereSelfTest::summaryLines({serif, other}),
        (std::vector<std::string>{
            "PASS: script probes, combined filters, missing characters, comparison and Adobe export DOM "
            "fixtures.",
            "PASS: 2 families, 4 styles. Classification, search, filters, sorting, collections, overrides "
            "and "
            "persistence verified.",
            "Serif: 1", "Sans Serif: 0", "Monospaced: 0", "Script: 0", "Display: 0", "Symbols: 0",
            "Unclassified: 1"}));
}

TEST(GlyphmereSelfTest, PlatformFontsAreSearchedByTheirStandIns) {
    EXPECT_EQ(GlyphmereSelfTest::platformSearch(selfTestCatalog(), "Helvetica"), "Nimbus Sans");
    // With no family to stand in, the requested name comes back unchanged, as it does for a name
    // that nothing matches.
    EXPECT_EQ(GlyphmereSelfTest::platformSearch({}, "Helvetica"), "Helvetica");
    EXPECT_EQ(GlyphmereSelfTest::platformSearch(selfTestCatalog(), "NoSuchFont"), "NoSuchFont");
}

}  // namespace
}  // namespace GlyphmereSelfTestTests

}  // namespace glyphmere
