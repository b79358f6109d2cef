/*
 * Tests the bounded input group from two sides: first its rows, each given a value that must break
 * it, then the whole group run on files and symbolic links under a temporary home. The second test
 * reads the folder back afterwards to show that refused reads and edits changed nothing on disk.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"
#include "support/StudioChecksSavedClientBoard.hpp"
#include "support/TemporaryHome.hpp"

#include "app/checks/StudioChecksBoundedInput.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"

namespace StudioChecksBoundedInputTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;
namespace fs = std::filesystem;

GLYPHMERE_ROW_FAULTS(BoundedInput) {
    using V = BoundedInputValues;
    expectEveryRowCanFail<V>(
        boundedInputRows(),
        [](int) {
            // The values that hold: refusals and the blocked read are true, an accepted change is
            // false, and the target's bytes equal the written ones. The faults flip or shorten one
            // at a time.
            V v;
            v.atLimit = "abcd";
            v.overLimitRefused = v.linkRefused = v.readBlocked = true;
            v.changeAccepted = false;
            v.targetBytes = v.writtenBytes = "{}";
            return v;
        },
        {
            {1190, [](V& v) { v.atLimit = "abc"; }},  // a truncated prefix
            {1194, [](V& v) { v.overLimitRefused = false; }},
            {1210, [](V& v) { v.linkRefused = false; }},
            {1214, [](V& v) { v.changeAccepted = true; }},
            {1217, [](V& v) { v.readBlocked = false; }},
            {1220, [](V& v) { v.changeAccepted = true; }},
            {1223, [](V& v) { v.targetBytes = ""; }},
        },
        covered);
}

// Whoever runs it (root included): the refusals come from the reader's checks, and every link
// and its target are left as they were.
TEST(StudioChecksBoundedInput, TheGroupPassesAndLeavesEveryLinkAndTargetAsWritten) {
    // Comes first because the temporary folder lies inside it; destruction in reverse order then
    // removes the inner one before the home.
    test::TemporaryHome home;
    testsupport::TemporaryFolderIn temporary(home.root() / "tmp");
    std::ostringstream out;
    StudioChecks::Run context({}, out);
    boundedInputGroup(context);
    const fs::path folder = context.fixtureRoot() / "linked-saved-files";
    EXPECT_EQ(readFile(context.fixtureRoot() / "bounded-input.json"), "abcd");
    for (const char* name : {"spaces.json", "library.json", "vuve-zir.json"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_symlink(folder / name));
        // Compares the path stored in the link itself, so a link pointed elsewhere is noticed.
        EXPECT_EQ(fs::read_symlink(folder / name), folder / (std::string("original-") + name));
        // symlink_status does not follow links, so the target must itself be a regular file and
        // not another link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / (std::string("original-") + name))));
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    // Three links and their three targets.
    EXPECT_EQ(entries, 6u);  // nothing written beside the links
}

}  // namespace StudioChecksBoundedInputTests
