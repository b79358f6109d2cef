/*
 * Runs Space export, Space import and the transfer dialogs against a store in a test folder, with
 * scripted answers in place of real alerts and file panels. A test sets the answers, starts a
 * transfer, and then checks the recorded dialogs, the status text, the store and the files on
 * disk. The presenters answer inside the call that asks, so a result can be checked as soon as the
 * transfer returns. Recorded dialogs pile up within a test, so the lists are cleared before each
 * step whose dialogs are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/StudioSpaceTransfers.hpp"
#include "spaces/editor/StudioTransferDialog.hpp"
#include "spaces/export/SpaceJsonTransfer.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace StudioSpaceTransfersTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::spaceWith;
using glyphmere::test::StudioStoreTest;

namespace {

// Answers alerts with `button` and file panels with `chosen`, recording what was asked.
struct StudioSpaceTransfersTest : StudioStoreTest {
    std::vector<StudioPanels::Alert> alerts;
    std::vector<StudioPanels::FileRequest> requests;
    // Index into the alert's buttons, or empty for an alert closed without a choice. It starts at
    // 0, so a test that leaves it alone presses the first button.
    std::optional<std::size_t> button = 0;
    // Relative to the test folder; empty means the file panel was cancelled.
    std::optional<fs::path> chosen;
    std::string status;
    std::optional<std::string> importedID;

    // Both presenters capture this fixture, which ties them to its lifetime; the destructor takes
    // them out again.
    StudioSpaceTransfersTest() {
        StudioPanels::setAlertPresenter(
            [this](const StudioPanels::Alert& alert, StudioPanels::AlertAnswer answer) {
                alerts.push_back(alert);
                answer(button);
            });
        StudioPanels::setFilePresenter(
            [this](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer answer) {
                requests.push_back(request);
                answer(chosen ? std::optional(folder / *chosen) : std::nullopt);
            });
    }
    // Without this reset the presenters would go on pointing at a destroyed fixture when a later
    // test shows a dialog.
    ~StudioSpaceTransfersTest() override {
        StudioPanels::setAlertPresenter(nullptr);
        StudioPanels::setFilePresenter(nullptr);
    }
    // The font set is fixed, so results don't depend on what the machine has installed. The
    // callbacks write into the fixture, so the returned object must not outlive it.
    StudioSpaceTransfers transfers(StudioStore& store) {
        return StudioSpaceTransfers(
            store, [] { return std::set<std::string>{"Helvetica"}; },
            [this](const std::string& s) { status = s; }, [this](const std::string& id) { importedID = id; });
    }
};

TEST_F(StudioSpaceTransfersTest, ExportConfirmsSuggestsTheStoredNameAndWritesTheSpace) {
    auto store = makeStore();
    auto transfer = transfers(*store);
    const DesignSpace space = spaceWith("Zirazav Ozozav", {boardNamed("A")});

    struct Case {
        const char* what;
        std::optional<std::size_t> button;
        std::optional<fs::path> chosen;
        bool written;
    };
    // The confirmed case has to come last: the out.json it writes stays in the folder and would
    // make a later case that expects no file fail.
    const Case cases[] = {
        {"cancelled confirmation", 1, "out.json", false},
        {"closed confirmation", std::nullopt, "out.json", false},
        {"cancelled save panel", 0, std::nullopt, false},
        {"confirmed", 0, "out.json", true},
    };
    for (const Case& c : cases) {
        alerts.clear();
        requests.clear();
        button = c.button;
        chosen = c.chosen;
        transfer.exportSpace(space);
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_EQ(alerts[0].title, "Export Space JSON?");
        EXPECT_EQ(alerts[0].buttons.at(0).title, "Continue to Export");
        EXPECT_EQ(alerts[0].buttons.at(1).title, "Cancel");
        EXPECT_EQ(fs::exists(folder / "out.json"), c.written) << c.what;
        // An empty optional is unequal to 0, so a closed alert takes the else branch with Cancel:
        // no file panel may open before the export is confirmed.
        if (c.button == std::size_t{0}) {
            ASSERT_EQ(requests.size(), 1u) << c.what;
            EXPECT_EQ(requests[0].suggestedName, "Zirazav Ozozav.glyphmere.json");
        } else {
            EXPECT_TRUE(requests.empty()) << c.what;
        }
    }
    EXPECT_EQ(status, "Exported \u201CMy projects\u201D Space JSON");
    // Decoding the file gives back an equal space, so the export loses nothing that equality
    // compares.
    EXPECT_EQ(SpaceJsonTransfer::decode(*test::fileBytes(folder / "out.json")), space);

    // A failed write goes to the error text, with no prefix, and leaves the status.
    status.clear();
    chosen = "out.json/inside.json";  // a file stands where the folder should be
    transfer.exportSpace(space);
    EXPECT_FALSE(store->error().empty());
    EXPECT_TRUE(status.empty());
}

TEST_F(StudioSpaceTransfersTest, ImportAddsTheSpaceAndShowsItsSummary) {
    const DesignSpace space = spaceWith("Brand", {boardNamed("A"), boardNamed("B")});
    SpaceJsonTransfer::write(space, folder / "brand.json");
    auto store = makeStore();
    auto transfer = transfers(*store);
    chosen = "brand.json";
    transfer.importSpace();
    ASSERT_EQ(store->state().spaces.size(), 1u);
    const DesignSpace& added = store->state().spaces.front();
    // The import gives the space a new id, which lets the same file be imported again below as a
    // second space.
    EXPECT_NE(added.id, space.id);
    EXPECT_EQ(importedID, added.id);
    EXPECT_EQ(status, "Imported \u201CBrand\u201D from Space JSON");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Imported \u201CBrand\u201D");
    EXPECT_EQ(alerts[0].buttons, std::vector<StudioPanels::AlertButton>{{"Done"}});

    // A failure is reported with the import prefix and adds nothing.
    status.clear();
    alerts.clear();
    // The panel does answer with a path here, so the failure comes from reading the file and not
    // from a cancelled panel.
    chosen = "absent.json";
    transfer.importSpace();
    EXPECT_TRUE(store->error().starts_with(SpaceJsonTransfer::importPrefix)) << store->error();
    EXPECT_EQ(store->state().spaces.size(), 1u);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(status.empty());

    // The next success clears that failure.
    chosen = "brand.json";
    transfer.importSpace();
    EXPECT_EQ(store->error(), "");
    EXPECT_EQ(store->state().spaces.size(), 2u);
}

TEST_F(StudioSpaceTransfersTest, ReadBlockedStoreKeepsItsMessageThroughTransfers) {
    // Making the store with a message is what puts it into the read-blocked state, and that
    // message is its error text from the start.
    auto store = makeStore(std::string("Recovery failed."));
    ASSERT_TRUE(store->readBlocked());
    auto transfer = transfers(*store);
    SpaceJsonTransfer::write(spaceWith("Brand", {boardNamed("A")}), folder / "brand.json");

    chosen = "brand.json";
    transfer.importSpace();  // does nothing while read-blocked
    // The import stops before the file panel, so nobody picks a file that could not be added.
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(store->state().spaces.empty());

    chosen = "out.json";
    // An export only needs the space it is handed, so it works while the store is blocked, and its
    // success must leave the recovery message standing.
    transfer.exportSpace(spaceWith("Brand", {boardNamed("A")}));
    EXPECT_TRUE(fs::exists(folder / "out.json"));
    EXPECT_EQ(store->error(), "Recovery failed.");

    // A transfer's own failure is cleared by its next success, the store's message is not.
    transfer.fail("Handoff export failed: disk full.");
    // The text now in the store came from fail, so this success removes it. The text set directly
    // on the store below did not, so the same call leaves it.
    transfer.succeeded();
    EXPECT_EQ(store->error(), "");
    store->setError("Spaces could not be saved: disk full.");
    transfer.succeeded();
    EXPECT_EQ(store->error(), "Spaces could not be saved: disk full.");
}

TEST_F(StudioSpaceTransfersTest, ConfirmationAnswersOnlyContinueAndBlockedReportsOnlyRefuse) {
    StudioTransferReport open;
    open.format = StudioTransferReport::Format::developerHandoff;
    StudioTransferReport blocked;
    blocked.format = StudioTransferReport::Format::adobeBuilder;
    // One canvas more than the maximum is the smallest count that blocks the report.
    blocked.directions.assign(StudioTransferReport::maximumAdobeCanvases + 1, TypeDirection{});
    struct Case {
        const char* what;
        const StudioTransferReport& report;
        std::optional<std::size_t> button;
        std::string title;
        std::size_t buttons;
        bool proceeds;
    };
    const Case cases[] = {
        {"continue", open, 0, "Export Developer handoff?", 2, true},
        {"cancel", open, 1, "Export Developer handoff?", 2, false},
        {"closed", open, std::nullopt, "Export Developer handoff?", 2, false},
        {"blocked OK", blocked, 0, "Export is unavailable", 1, false},
    };
    // Button 0 means continue for an open report but only dismisses a blocked one, so the same
    // answer gives true in the first case and false in the last.
    for (const Case& c : cases) {
        alerts.clear();
        button = c.button;
        // Starts empty so that a callback that was not called differs from one that answered
        // false; the comparison below fails for an empty value.
        std::optional<bool> answer;
        StudioTransferDialog::confirm(c.report, [&](bool proceed) { answer = proceed; });
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_EQ(alerts[0].title, c.title) << c.what;
        EXPECT_EQ(alerts[0].buttons.size(), c.buttons) << c.what;
        EXPECT_EQ(alerts[0].warning, c.buttons == 1) << c.what;
        EXPECT_EQ(alerts[0].message, c.report.detail()) << c.what;
        EXPECT_EQ(answer, c.proceeds) << c.what;
    }

    // The summary warns when a font is missing.
    StudioImportReport summary{"Space JSON", {boardNamed("A")}, {}};
    // The order matters because the fonts are added to the same summary: the first pass still
    // lacks them and warns, the second has them all and doesn't.
    for (bool allFonts : {false, true}) {
        alerts.clear();
        if (allFonts)
            for (const std::string& font : summary.missingFonts()) summary.availableFonts.insert(font);
        StudioTransferDialog::showImport(summary, "Brand");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].warning, !allFonts);
    }
}

}  // namespace

}  // namespace StudioSpaceTransfersTests
