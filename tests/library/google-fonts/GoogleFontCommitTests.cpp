/*
 * Checks how a staged download takes the place of a family folder, both on disk and in the
 * library's folder list, and how that is undone when a step fails. The fixture lays out a staging
 * folder beside the family folder and the tests call the commit directly, without a network.
 * Failures are forced in two ways: blocking the library's save, which starts a rollback, and a
 * hook that throws for a chosen file operation, which breaks the rollback itself. The hook stays
 * installed until it is cleared, so a test that sets one must not leave it behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/Library.hpp"
#include "library/google-fonts/GoogleFontDownloadChecks.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Locations.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace glyphmere {
namespace GoogleFontCommitTests {

namespace {

namespace fs = std::filesystem;
using AtomicFile::Operation;

// A managed folder with a staged family folder, and a hook that fails chosen operations.
class GoogleFontCommit : public testing::Test {
protected:
    void SetUp() override {
        // Creates the managed folder too, as the parent of the staging folder. The family folder
        // is left out, so by default a test sees a first download.
        fs::create_directories(staging);
        std::ofstream(staging / "Fixture.ttf") << "new font";
    }
    // Runs even when an assertion ends a test early, so an injected failure cannot reach the next
    // test.
    void TearDown() override { AtomicFile::setOperationHook(nullptr); }

    void earlierFolder() {
        fs::create_directories(family);
        std::ofstream(family / "Fixture.ttf") << "original font";
    }
    // A search limited to position 0 is a "starts with" test. The managed folder must exist, or
    // the iterator throws.
    std::vector<std::string> asideFolders() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(managed))
            if (entry.path().filename().string().rfind(GoogleFontStore::asidePrefix, 0) == 0)
                names.push_back(entry.path().string());
        return names;
    }
    // Turns the expected exception into a value that can be examined. If the commit succeeds, the
    // test is marked failed but goes on, and the placeholder error lets the caller's comparisons
    // run.
    Error commitError() {
        try {
            GoogleFontStore::commitStagedDownload(staging, family, library);
        } catch (const Error& error) {
            return error;
        }
        ADD_FAILURE() << "the commit succeeded";
        return Error("none", "none");
    }

    // Declaration order matters: the paths below are built from the home and from one another, and
    // the home is destroyed last, after the library that saves into it.
    test::TemporaryHome home;
    Library library{home.dataFolder() / "library.json"};
    fs::path managed = home.dataFolder() / "Google Fonts";
    fs::path family = managed / "fixture";
    fs::path staging = managed / ".glyphmere-download-staged";
};

TEST_F(GoogleFontCommit, PublishesAFirstDownloadAndRemovesTheEarlierFolderOfALaterOne) {
    GoogleFontStore::commitStagedDownload(staging, family, library);
    EXPECT_EQ(test::readText(family / "Fixture.ttf"), "new font");
    EXPECT_FALSE(fs::exists(staging));
    // A second Library reads the save file, which shows that the folder reached the disk and not
    // just the first object's memory.
    EXPECT_EQ(Library(library.saveURL()).saved().folders, std::vector<std::string>{family.string()});

    // The first commit used up the staging folder, so the second needs a new one. This time the
    // family folder exists and takes the route through an aside folder, which must be gone at the
    // end, with the family still listed once.
    fs::create_directories(staging);
    std::ofstream(staging / "Fixture.ttf") << "newer font";
    GoogleFontStore::commitStagedDownload(staging, family, library);
    EXPECT_EQ(test::readText(family / "Fixture.ttf"), "newer font");
    EXPECT_EQ(library.saved().folders, std::vector<std::string>{family.string()});
    EXPECT_EQ(asideFolders(), std::vector<std::string>{});
}

TEST_F(GoogleFontCommit, AFailedSaveRestoresTheEarlierFolderAndTheFolderList) {
    earlierFolder();
    // The save comes after the folders have been swapped, so its failure has to move files back as
    // well as leave the list alone.
    library.setLibrarySaveBlocked(true);
    const Error error = commitError();
    EXPECT_EQ(error.domain(), "Glyphmere.GoogleFonts");
    // Code 8 reports a commit that was fully undone and passes on the library's own message. A
    // rollback that could not finish gives 9 instead.
    EXPECT_EQ(error.code(), 8);
    EXPECT_EQ(error.description(), library.message());
    EXPECT_EQ(test::readText(family / "Fixture.ttf"), "original font");
    EXPECT_TRUE(library.saved().folders.empty());
    EXPECT_EQ(asideFolders(), std::vector<std::string>{});
}

TEST_F(GoogleFontCommit, AFamilyPathThatIsNoPlainFolderIsRefusedUntouched) {
    fs::create_directories(managed);
    std::ofstream(family) << "plain";
    const Error error = commitError();
    EXPECT_EQ(error.code(), 258);
    EXPECT_EQ(test::readText(family), "plain");
    // The refusal comes before anything is moved, so the staged files are still there for the
    // caller to clear away.
    EXPECT_TRUE(fs::exists(staging / "Fixture.ttf"));
    EXPECT_TRUE(library.saved().folders.empty());
}

TEST_F(GoogleFontCommit, ARollbackThatCannotFinishNamesWhereTheFilesAre) {
    struct Case {
        const char* what;
        bool earlier;
        Operation failed;
        bool onFamily;  // the failing operation's path: the family folder, else the aside folder
        const char* sentence;
    };
    // Undoing a commit removes the new family folder, then renames the aside folder back. The
    // first case stops at the removal and the second at the rename, so both leave the old font
    // aside. The third has nothing to put back and leaves the new font in place.
    const Case cases[] = {
        {"new folder stays, earlier aside", true, Operation::remove, true,
         "The earlier font files remain at "},
        {"earlier folder cannot move back", true, Operation::rename, false,
         "The earlier font files remain at "},
        {"new folder stays, no earlier folder", false, Operation::remove, true,
         "The new font files remain at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears what the previous round stranded; otherwise the count of aside folders would
        // grow from case to case.
        fs::remove_all(managed);
        fs::create_directories(staging);
        std::ofstream(staging / "Fixture.ttf") << "new font";
        if (c.earlier) earlierFolder();
        library.setLibrarySaveBlocked(true);
        // The hook gets one path per operation. Moving the old folder aside must report the family
        // path, since a rename reported under the aside name fails here, and the second case needs
        // the first move to succeed.
        AtomicFile::setOperationHook([&](Operation operation, const fs::path& path) {
            const bool aside = path.filename().string().rfind(GoogleFontStore::asidePrefix, 0) == 0;
            if (operation == c.failed && (c.onFamily ? path == family : aside))
                throw Error(ErrorDomain::file, "Injected failure.");
        });
        const Error error = commitError();
        // The hook refers to this round's case by reference, so it must not outlive the round.
        AtomicFile::setOperationHook(nullptr);
        EXPECT_EQ(error.domain(), "Glyphmere.GoogleFonts");
        EXPECT_EQ(error.code(), 9);
        const std::string description = error.description();
        EXPECT_EQ(description.rfind("Download was not completed. ", 0), 0u) << description;
        EXPECT_NE(description.find("Injected failure."), std::string::npos) << description;
        const std::vector<std::string> aside = asideFolders();
        if (c.earlier) {
            ASSERT_EQ(aside.size(), 1u);
            // The message has to give the exact folder, because its name is not known beforehand.
            // Old files are to be restored, whereas leftover new files are to be removed.
            EXPECT_NE(description.find(c.sentence + aside[0] + ". Restore them before retrying. "),
                      std::string::npos)
                << description;
            EXPECT_EQ(test::readText(fs::path(aside[0]) / "Fixture.ttf"), "original font");
        } else {
            EXPECT_EQ(aside, std::vector<std::string>{});
            EXPECT_NE(description.find(c.sentence + family.string() + ". Remove them before retrying. "),
                      std::string::npos)
                << description;
            EXPECT_EQ(test::readText(family / "Fixture.ttf"), "new font");
        }
        EXPECT_TRUE(library.saved().folders.empty());
    }
}

// Points TMPDIR at a fresh folder, so the suite's temporary items can be seen. The run that
// passes is the one "--self-test" makes.
TEST(GoogleFontDownloadChecks, AStrandedEarlierFolderFailsTheRunAndLeavesNothing) {
    test::TemporaryHome home;
    const fs::path temporary = home.root() / "tmp";
    fs::create_directories(temporary);
    // The pointer from getenv may stop being valid once setenv runs, so the value is copied first.
    // Keeping it optional tells an unset variable from an empty one.
    const char* previous = std::getenv("TMPDIR");
    const std::optional<std::string> previousValue =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TMPDIR", temporary.c_str(), 1);

    // A rollback that cannot put the earlier folder back is caught by its content.
    AtomicFile::setOperationHook([](Operation operation, const fs::path& path) {
        if (operation == Operation::rename &&
            path.filename().string().rfind(GoogleFontStore::asidePrefix, 0) == 0)
            throw Error(ErrorDomain::file, "Injected failure.");
    });
    try {
        GoogleFontDownloadChecks::run();
        // Records the failure without leaving the test, so the hook and TMPDIR are still put back
        // below.
        ADD_FAILURE() << "the checks passed a commit that stranded the earlier folder";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), GoogleFontDownloadChecks::domain);
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), "Failed download changed an existing managed font");
    }
    AtomicFile::setOperationHook(nullptr);
    // Must hold although the run threw: the checks have to clear their temporary folder on the
    // failure path too, including the stranded one.
    EXPECT_TRUE(fs::is_empty(temporary));
    if (previousValue)
        setenv("TMPDIR", previousValue->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace
}  // namespace GoogleFontCommitTests

}  // namespace glyphmere
