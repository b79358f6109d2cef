/*
 * Exercises a WebFontAuditSheet against a board of three canvases, a fake library and a temporary
 * folder with two real WOFF2 files. The usual path is to make a sheet, call appear(), then
 * settle(), which runs the main context until neither the folder scan nor the analysis is pending.
 * Messages checked straight after a call are the ones that call sets itself, while those checked
 * after settle() come from the finished scan. The sheet works on the fixture's library_, so the
 * tests read its folder list and save counter to see what was stored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/FakeAuditLibrary.hpp"
#include "spaces/audit/WebFontAuditSheet.hpp"

namespace glyphmere {
namespace WebFontAuditSheetTests {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::FakeAuditLibrary;

// gtest constructs a new fixture for each test, so library_ starts without folders or saves every
// time. It is a member rather than a local so that it outlives the sheets a test makes.
class WebFontAuditSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = Locations::makeTemporaryFolder("glyphmere-audit-sheet-");
        web_ = root_ / "site" / "fonts";
        fs::create_directories(web_ / "nested");
        fs::copy_file(test::woff2Fixtures() / "DejaVuSans.woff2", web_ / "DejaVuSans.woff2");
        // This copy sits one level down, so the count of 2 files expected below is reached only if
        // the scan descends into subfolders.
        fs::copy_file(test::woff2Fixtures() / "nested/deep/DejaVuSans-Bold.woff2",
                      web_ / "nested/Bold.woff2");
        // The overlap matters: DejaVuSans is used by canvases 0 and 2, DejaVuSans-Bold only by 0
        // and Inter-Regular only by 1. Four style entries therefore give three names, and turning
        // canvas 0 off loses the bold face but keeps DejaVuSans.
        board_ = test::auditBoard({
            test::auditCanvas("Home", {test::auditStyle("DejaVuSans"), test::auditStyle("DejaVuSans-Bold")}),
            test::auditCanvas("Pricing", {test::auditStyle("Inter-Regular")}),
            test::auditCanvas("Blog", {test::auditStyle("DejaVuSans")}),
        });
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload reports file system failures through its argument instead of
        // throwing, so a folder that cannot be removed does not fail the test.
        fs::remove_all(root_, error);
    }
    // An empty set means no restriction: the sheet then starts with all canvases on. The run delay
    // is cut to 1 ms before the sheet is used, so that settle() does not wait for the normal one.
    std::shared_ptr<WebFontAuditSheet> sheet(std::set<std::string> initial = {}) {
        auto made = WebFontAuditSheet::make(board_, library_, initial);
        made->setRunDelay(1ms);
        return made;
    }
    // Both flags are needed, because the report has to be recomputed with the assets a scan found;
    // waiting for the scan alone could leave an older report in place. A timeout ends only this
    // function, as gtest's fatal assertions return from the function they are in, and the calling
    // test goes on.
    static void settle(WebFontAuditSheet& sheet) {
        ASSERT_TRUE(
            MainContext::runUntil([&] { return !sheet.loadingAssets() && !sheet.analyzing(); }, 120s));
    }
    std::string id(std::size_t index) const { return board_.directions.at(index).id; }

    fs::path root_, web_;
    TypeBoard board_;
    FakeAuditLibrary library_;
};

TEST_F(WebFontAuditSheetTest, InitialScopeAndTheLastCanvas) {
    EXPECT_EQ(sheet()->canvasIDs(), (std::set<std::string>{id(0), id(1), id(2)}));
    auto one = sheet({id(1)});
    EXPECT_EQ(one->canvasIDs(), std::set<std::string>{id(1)});
    EXPECT_FALSE(one->canvasToggleEnabled(id(1)));
    EXPECT_TRUE(one->canvasToggleEnabled(id(0)));
    // The model itself ignores turning off the last canvas, whatever the control's enabled state,
    // so the set cannot become empty this way.
    one->setCanvas(id(1), false);
    EXPECT_EQ(one->canvasIDs(), std::set<std::string>{id(1)});
    one->setCanvas(id(0), true);
    EXPECT_EQ(one->canvasIDs(), (std::set<std::string>{id(0), id(1)}));
    EXPECT_TRUE(one->canvasToggleEnabled(id(1)));
    settle(*one);
}

TEST_F(WebFontAuditSheetTest, CanvasChangesTurnEveryStyleBackOn) {
    auto audit = sheet();
    audit->appear();
    settle(*audit);
    EXPECT_EQ(audit->availableFontNames(),
              (std::vector<std::string>{"DejaVuSans", "DejaVuSans-Bold", "Inter-Regular"}));
    EXPECT_EQ(audit->report().rows.size(), 3u);
    EXPECT_EQ(audit->report().canvasCount, 3);

    // Both switches go off before the sheet settles, so the report has to reflect the combined
    // state: 3 styles less 2 leaves the bold one.
    audit->setStyle("DejaVuSans", false);
    audit->setStyle("Inter-Regular", false);
    settle(*audit);
    ASSERT_EQ(audit->report().rows.size(), 1u);
    EXPECT_EQ(audit->report().rows[0].postScriptName, "DejaVuSans-Bold");

    // DejaVuSans and Inter-Regular were both switched off above, yet they return as soon as the
    // canvases change, before any run. The bold face goes because only canvas 0 used it, which
    // leaves 2 rows.
    audit->setCanvas(id(0), false);
    EXPECT_EQ(audit->fontNames(), (std::set<std::string>{"DejaVuSans", "Inter-Regular"}));
    settle(*audit);
    EXPECT_EQ(audit->report().rows.size(), 2u);

    // Every style off still runs, and the report has no rows.
    audit->setStyle("DejaVuSans", false);
    audit->setStyle("Inter-Regular", false);
    EXPECT_TRUE(audit->fontNames().empty());
    EXPECT_TRUE(audit->analyzing());
    settle(*audit);
    EXPECT_TRUE(audit->report().rows.empty());
    // The count follows the canvases that are on, not the styles, so it stays at 2 while the rows
    // are empty.
    EXPECT_EQ(audit->report().canvasCount, 2);
}

TEST_F(WebFontAuditSheetTest, AddingFoldersScansThemOnce) {
    auto audit = sheet();
    audit->appear();
    settle(*audit);
    EXPECT_EQ(audit->message(), "No exact WOFF2 assets found");
    EXPECT_TRUE(audit->report().rows[0].asset == std::nullopt);

    audit->addFolder(web_);
    // The full path is saved, while the message shows only its last component, "fonts". That
    // message is set before the scan has finished, and the asset count replaces it afterwards.
    EXPECT_EQ(library_.savedFolders, std::vector<std::string>{web_.string()});
    EXPECT_EQ(audit->message(), "Loaded exact WOFF2 metadata from fonts");
    EXPECT_TRUE(audit->loadingAssets());
    settle(*audit);
    EXPECT_EQ(audit->message(), "Read 2 exact WOFF2 assets");
    ASSERT_TRUE(audit->report().rows[0].asset);
    EXPECT_EQ(audit->report().rows[0].asset->fileName(), "DejaVuSans.woff2");
    EXPECT_EQ(audit->folderRows().at(0).detail, "2 WOFF2 files");

    // Adding it again neither duplicates nor saves; it rescans.
    const int saves = library_.saves;
    audit->addFolder(web_);
    EXPECT_EQ(library_.saves, saves);
    EXPECT_EQ(library_.folders, std::vector<std::string>{web_.string()});
    EXPECT_EQ(audit->message(), "Loaded exact WOFF2 metadata from fonts");
    settle(*audit);
    EXPECT_EQ(audit->message(), "Read 2 exact WOFF2 assets");
    // Two scans of the same 2 files leave 2 remembered entries, not 4.
    EXPECT_EQ(library_.remembered.size(), 2u);
}

TEST_F(WebFontAuditSheetTest, BadFoldersEndAsMessagesAndWriteNothing) {
    auto audit = sheet();
    audit->appear();
    settle(*audit);

    // A folder that cannot be remembered.
    audit->addFolder(root_ / "missing");
    EXPECT_EQ(audit->message(), "Could not remember that folder: That folder is not available.");
    EXPECT_EQ(library_.saves, 0);
    // The optional itself is still unset, which differs from a stored empty list.
    EXPECT_FALSE(library_.folders);
    EXPECT_FALSE(audit->loadingAssets());

    // A save that fails puts the previous list back.
    library_.failSaves = true;
    audit->addFolder(web_);
    EXPECT_EQ(audit->message(),
              "Could not remember that folder: Could not save your library: the disk is full.");
    // The rollback restores the unset state rather than leaving an empty list behind.
    EXPECT_FALSE(library_.folders);
    EXPECT_TRUE(audit->folderRows().empty());
    EXPECT_FALSE(audit->loadingAssets());

    // A folder without WOFF2 files.
    library_.failSaves = false;
    const fs::path empty = root_ / "empty";
    fs::create_directories(empty);
    // A folder without fonts is still accepted and keeps its row; only the count and the message
    // tell that nothing was found.
    audit->addFolder(empty);
    settle(*audit);
    EXPECT_EQ(audit->message(), "No exact WOFF2 assets found");
    EXPECT_EQ(audit->folderRows().at(0).detail, "0 WOFF2 files");
}

TEST_F(WebFontAuditSheetTest, RemovingFolders) {
    // Folders already in the library are scanned by appear(), without a call to addFolder().
    library_.folders = std::vector<std::string>{web_.string()};
    auto audit = sheet();
    audit->appear();
    settle(*audit);
    EXPECT_EQ(audit->assets().size(), 2u);

    // A failed save keeps the folder and shows the Library's sentence; no rescan.
    library_.failSaves = true;
    audit->removeFolder(web_.string());
    EXPECT_EQ(audit->message(), "Could not save your library: the disk is full.");
    EXPECT_EQ(library_.folders, std::vector<std::string>{web_.string()});
    EXPECT_FALSE(audit->loadingAssets());
    EXPECT_EQ(audit->folderRows().size(), 1u);

    library_.failSaves = false;
    audit->removeFolder(web_.string());
    EXPECT_EQ(audit->message(), "Removed web-asset folder");
    // Removing the last folder saves an empty list. The assets go only once the rescan that
    // follows has finished, hence the settle() before they are checked.
    EXPECT_EQ(library_.savedFolders, std::vector<std::string>{});
    EXPECT_TRUE(audit->loadingAssets());
    settle(*audit);
    EXPECT_TRUE(audit->assets().empty());
    EXPECT_TRUE(audit->folderRows().empty());
}

TEST_F(WebFontAuditSheetTest, UnavailableFoldersAreMarkedByTheirOwnPath) {
    // This path ends in "fonts" just like web_, so matching by the last component would wrongly
    // mark the available folder too. Neither this folder nor the next is created.
    const fs::path gone = root_ / "old" / "fonts";
    const fs::path lost = root_ / "b";
    library_.folders = std::vector<std::string>{web_.string(), gone.string(), lost.string()};
    auto audit = sheet();
    audit->appear();
    // The message sorts the short names, so b comes before fonts although the library lists them
    // the other way round. The rows below keep the library's order.
    EXPECT_EQ(audit->message(), "Reading available WOFF2 assets; renew access for b, fonts");
    settle(*audit);
    EXPECT_EQ(audit->message(), "Read 2 exact WOFF2 assets. Renew access for b, fonts");
    EXPECT_EQ(audit->inaccessibleFolders(), (std::set<std::string>{gone.string(), lost.string()}));
    const auto rows = audit->folderRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].needsRenewal);
    EXPECT_EQ(rows[0].detail, "2 WOFF2 files");
    EXPECT_TRUE(rows[1].needsRenewal);
    EXPECT_EQ(rows[1].detail, "Access needs renewal");
    EXPECT_TRUE(rows[2].needsRenewal);
}

TEST_F(WebFontAuditSheetTest, CopiesTheCurrentReportAndDropsResultsAfterClosing) {
    auto audit = sheet();
    EXPECT_EQ(audit->copyReport(), WebFontAuditReport::empty().text());
    EXPECT_EQ(audit->message(), "Web-font report copied");

    library_.folders = std::vector<std::string>{web_.string()};
    audit->appear();
    audit->disappear();
    // The scan and the run still finish on their threads; their results are dropped.
    auto probe = sheet();
    probe->appear();
    settle(*probe);
    EXPECT_TRUE(audit->assets().empty());
    EXPECT_EQ(audit->report(), WebFontAuditReport::empty());
    // The flag stays set because the result that would clear it is dropped. Calling settle() on
    // the closed sheet would therefore run into its timeout.
    EXPECT_TRUE(audit->loadingAssets());

    settle(*probe);
    const std::string text = probe->copyReport();
    EXPECT_NE(text.find("DejaVuSans.woff2"), std::string::npos);
    // The copied text names the font file but must not reveal the folder it lies in.
    EXPECT_EQ(text.find(web_.string()), std::string::npos);
}

}  // namespace
}  // namespace WebFontAuditSheetTests

}  // namespace glyphmere
