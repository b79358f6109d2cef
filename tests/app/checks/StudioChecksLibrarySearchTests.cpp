// The catalogue's Library search, tag, folder-scan and glyph groups: every row's
// counterexample, and both groups run for real on the fixture fonts.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "app/checks/StudioChecksLibrarySearch.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace StudioChecksLibrarySearchTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;
namespace fs = std::filesystem;

namespace {

const std::string samplePath = "/fixture/watched/nested/sample.ttf";

LibrarySearchValues searchHolding() {
    LibrarySearchValues v;
    v.query = FontSearchQuery("Helvetica #\"Client Work/Approved\" #!glyphmere/italic");
    v.queryMatchesTagged = v.currentProperties = v.savedAliases = true;
    v.excludedParentMatches = v.currentExclusions = v.savedAliasExclusion = false;
    v.excludedToken = "#!\"Client Work\"";
    v.removedText = "#tagged";
    v.emojiColor = v.emojiCurrentColor = v.emojiSavedColor = true;
    v.allOfDescendant = v.anyOfOne = true;
    v.hierarchy = {"Client", "Client/Brand", "Client/Brand/Approved"};
    v.firstFiles = {{samplePath, FontFileStamp{3, Date{10}, "2049:77"}}};
    v.secondFiles = {{samplePath, FontFileStamp{4, Date{11}, "2049:77"}}};
    return v;
}

FolderGlyphValues folderHolding() {
    FolderGlyphValues v;
    v.movedFiles = {{"/fixture/watched/nested/renamed.otf", FontFileStamp{4, Date{11}, "2049:77"}}};
    v.siblingContained = false;
    v.missingErrors = {"/fixture/missing: Folder unavailable"};
    v.entryA = GlyphEntry{34, U'A', "A"};
    v.entryCount = 854;
    v.glyphCount = 855;
    v.svgA = "<svg viewBox=\"0 0 10 10\"><path d=\"M0 0Z\"/></svg>";
    return v;
}

// Runs the group and reports its failure's sentence.
void expectLibraryGroupHolds(void (*group)(Run&), Run& run) {
    try {
        group(run);
    } catch (const Error& error) {
        ADD_FAILURE() << error.description();
    }
}

}  // namespace

GLYPHMERE_ROW_FAULTS(LibrarySearch) {
    using V = LibrarySearchValues;
    expectEveryRowCanFail<V>(
        librarySearchRows(), [](int) { return searchHolding(); },
        {
            // the quotes were not read as one token: the name stays in the free text
            {1041,
             [](V& v) {
                 v.query = FontSearchQuery("Helvetica \"Client Work/Approved\" #!glyphmere/italic");
             }},
            {1043, [](V& v) { v.queryMatchesTagged = std::nullopt; }},  // no Helvetica face
            {1044, [](V& v) { v.excludedParentMatches = true; }},       // the parent did not cover its child
            {1045, [](V& v) { v.currentProperties = false; }},
            {1046, [](V& v) { v.currentExclusions = true; }},
            {1047, [](V& v) { v.savedAliases = false; }},
            {1048, [](V& v) { v.savedAliasExclusion = true; }},
            {1049, [](V& v) { v.excludedToken = "#!Client Work"; }},
            {1050, [](V& v) { v.removedText = "ged"; }},  // removed as a string prefix
            {1051, [](V& v) { v.emojiSavedColor = false; }},
            {1053, [](V& v) { v.allOfDescendant = false; }},
            {1054, [](V& v) { v.allOfExcludedDescendant = true; }},
            {1055, [](V& v) { v.allOfMissing = true; }},
            {1056, [](V& v) { v.anyOfOne = false; }},
            {1057, [](V& v) { v.anyOfPrefix = true; }},
            {1058, [](V& v) { v.hierarchy = {"Client/Brand/Approved"}; }},
            {1064, [](V& v) { v.firstErrors = {samplePath + ": not a font file"}; }},
            {1067, [](V& v) { v.secondFiles = v.firstFiles; }},
        },
        covered);
    // Each other term of the search checks fails too.
    for (auto fault : std::vector<std::function<void(V&)>>{
             [](V& v) {
                 v.query = FontSearchQuery("Helvetica #\"Client Work/Approved\" #!glyphmere/italic #x");
             },
             [](V& v) { v.queryMatchesTagged = false; },
             [](V& v) { v.emojiColor = false; },
             [](V& v) { v.emojiCurrentColor = false; },
             [](V& v) {
                 v.hierarchy = {"Client/Brand/Approved", "Client/Brand", "Client"};
             },
             [](V& v) { v.firstFiles.clear(); },
         }) {
        V broken = searchHolding();
        fault(broken);
        bool failed = false;
        for (int number : librarySearchRows().numbers()) {
            try {
                librarySearchRows().check(number, broken);
            } catch (const Error&) {
                failed = true;
            }
        }
        EXPECT_TRUE(failed);
    }

    using F = FolderGlyphValues;
    expectEveryRowCanFail<F>(
        folderGlyphRows(), [](int) { return folderHolding(); },
        {
            {1070,
             [](F& v) {
                 v.movedFiles = {{samplePath, FontFileStamp{4, Date{11}, "2049:77"}}};
             }},
            {1071, [](F& v) { v.siblingContained = true; }},  // compared as a string prefix
            {1072, [](F& v) { v.missingErrors.clear(); }},
            {1076, [](F& v) { v.entryA.scalar = std::nullopt; }},  // found, but not by code point or name
            {1077, [](F& v) { v.glyphCount = static_cast<long>(v.entryCount); }},  // glyph 0 listed
            {1078, [](F& v) { v.svgA = "<svg viewBox=\"0 0 8 8\"/>"; }},
        },
        covered);
    for (auto fault : std::vector<std::function<void(F&)>>{
             [](F& v) { v.movedFiles.clear(); },
             [](F& v) {
                 v.entryA.glyphName = "A";
                 v.entryA.scalar = U'B';
             },
             [](F& v) { v.svgA = std::nullopt; },
         }) {
        F broken = folderHolding();
        fault(broken);
        bool failed = false;
        for (int number : folderGlyphRows().numbers()) {
            try {
                folderGlyphRows().check(number, broken);
            } catch (const Error&) {
                failed = true;
            }
        }
        EXPECT_TRUE(failed);
    }
}

// Both groups hold on the fixture fonts, one after the other in one run's fixture root, and
// leave the moved file where the next scan found it.
TEST(StudioChecksLibrarySearch, GroupsPassOnTheFixtureFonts) {
    const std::vector<Family> catalog = FontCatalog::scan();
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    expectLibraryGroupHolds(librarySearchGroup, run);
    expectLibraryGroupHolds(folderGlyphGroup, run);
    EXPECT_TRUE(fs::exists(run.fixtureRoot() / "watched" / "nested" / "renamed.otf"));
    EXPECT_FALSE(fs::exists(run.fixtureRoot() / "watched" / "nested" / "sample.ttf"));
    EXPECT_EQ(out.str(), "");
}

// Without the search group's file the move fails with the file system's error, not a check.
TEST(StudioChecksLibrarySearch, FolderGroupStopsWithoutTheScannedFile) {
    const std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    try {
        folderGlyphGroup(run);
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Error& error) {
        EXPECT_NE(error.domain(), "QuillnestCheck");
    }
}

}  // namespace StudioChecksLibrarySearchTests
