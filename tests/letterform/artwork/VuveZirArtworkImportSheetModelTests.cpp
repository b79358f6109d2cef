/*
 * Exercises the state behind the artwork import sheet: choosing a file, scanning it, labelling and
 * reviewing regions, and committing the result. Most tests build a fixture whose stub services
 * feed generated images to the real engine, with switches that force a read, scan or build to
 * fail. Choosing a file or rescanning only queues a job; the test then runs that job by hand,
 * which reads and scans if needed and delivers the outcome to the model at once. This makes busy,
 * stale and cancelled states observable without threads. One test instead uses the model's own
 * worker and pumps the main context until it finishes. The fixture is declared before the models
 * that use it, because their services point back into it.
 */
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/ArtworkEngineTestSupport.hpp"
#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkImportSheetModel.hpp"
#include "platform/MainContext.hpp"

namespace VuveZirArtworkImportSheetModelTests {

using namespace glyphmere;
using namespace glyphmere::test::artwork;
namespace Engine = glyphmere::VuveZirArtworkEngine;
using Model = VuveZirArtworkImportSheetModel;

namespace {

// Requests queue up here and run only when the test says so, in any order.
struct Jobs {
    struct Job {
        // The pieces of one request are kept apart so that a test can inspect the stop token, or
        // hold back the delivery, before any work is done.
        Model::Work work;
        std::stop_token stop;
        Model::Deliver deliver;
    };
    std::deque<Job> queue;

    Model::Launcher launcher() {
        // Captures this, so the queue has to stay at the same address and outlive each model that
        // was given the launcher.
        return [this](Model::Work work, std::stop_token stop, Model::Deliver deliver) {
            queue.push_back({std::move(work), std::move(stop), std::move(deliver)});
        };
    }
    // Runs the job at index and delivers its outcome.
    void run(std::size_t index = 0) {
        // The job leaves the queue before it runs, so the remaining indices shift down by one:
        // after run(1) on two jobs, the first is still at index 0. An index with no job makes at()
        // throw, which fails the test.
        Job job = std::move(queue.at(index));
        queue.erase(queue.begin() + static_cast<long>(index));
        // Work and delivery happen back to back on the calling thread, and the outcome is
        // delivered even if a stop was requested. Discarding it is left to the model, which is
        // what the stale and cancelled cases check.
        job.deliver(job.work(job.stop));
    }
};

// Three separated marks on one line, and a second sheet with two.
VuveZirArtworkSource threeLetters(const std::string& name = "sheet.png") {
    // The marks cover x 10 to 22, 50 to 62 and 90 to 102, with 28 pixels of paper between
    // neighbours. Later tests depend on these positions when they draw a region by hand, so moving
    // a mark changes their expected rectangles.
    VuveZirArtworkSource source = sourceWith(120, 40, {{10, 10, 12, 20}, {50, 10, 12, 20}, {90, 10, 12, 20}});
    source.filename = name;
    return source;
}

// Each failure switch is looked up when the service is called, not when the model is made, so a
// test can scan successfully first and then turn a failure on or off for the next request.
struct Fixture {
    Jobs jobs;
    std::vector<std::string> reads;
    int scans = 0;
    std::optional<std::string> failReadWith;
    std::optional<std::string> failScanWith;
    std::optional<std::string> failBuildWith;
    bool accept = true;
    // Each entry pairs the built project with the existing one it is meant to update; the second
    // half is empty when the import makes a new project.
    std::vector<std::pair<VuveZirProject, std::optional<VuveZirProject>>> imported;

    Model::Services services() {
        Model::Services s;
        s.launch = jobs.launcher();
        s.read = [this](const std::filesystem::path& path) {
            // Recorded before the failure check, so a failed read still counts as an attempt.
            reads.push_back(path.filename().string());
            if (failReadWith) throw VuveZirArtworkError(*failReadWith);
            // This is a prefix test: searching backwards from position 0 can match only at the
            // start. "two.png" gets two marks, while "sheet.png" falls through to three, so the
            // region count shows which file a result came from.
            if (path.filename().string().rfind("two", 0) == 0) {
                VuveZirArtworkSource source = sourceWith(120, 40, {{10, 10, 12, 20}, {50, 10, 12, 20}});
                source.filename = path.filename().string();
                return source;
            }
            return threeLetters(path.filename().string());
        };
        s.scan = [this](const VuveZirArtworkSource& source, const VuveZirArtworkOptions& options,
                        std::stop_token stop) {
            // Counts attempts, including those that go on to fail, which lets a test prove that an
            // edit alone did not start a scan.
            ++scans;
            if (failScanWith) throw VuveZirArtworkError(*failScanWith);
            return Engine::scan(source, options, false, stop);
        };
        s.build = [this](const VuveZirArtworkScan& scan, const std::string& name,
                         const std::optional<VuveZirProject>& existing, bool replace) {
            if (failBuildWith) throw VuveZirArtworkError(*failBuildWith);
            return Engine::project(scan, name, existing, replace, false);
        };
        return s;
    }

    std::unique_ptr<Model> make(std::optional<VuveZirProject> current = std::nullopt,
                                std::string character = "A") {
        return std::make_unique<Model>(
            std::move(current), std::move(character),
            [this](const VuveZirProject& result, const std::optional<VuveZirProject>& existing) {
                // The result is recorded before the answer is given, so a refused import still
                // appears in the list.
                imported.emplace_back(result, existing);
                return accept;
            },
            services());
    }

    // A model with the three-letter sheet read and scanned.
    std::unique_ptr<Model> scanned(std::optional<VuveZirProject> current = std::nullopt) {
        auto model = make(std::move(current));
        model->chooseFile("/artwork/sheet.png");
        // One job covers both the read and the scan, so a single run is enough to reach the
        // scanned state.
        jobs.run();
        return model;
    }
};

std::vector<std::string> characters(const Model& model) {
    std::vector<std::string> out;
    // Dereferences the scan without a check, so the model must hold one. Excluded regions are
    // listed too, with whatever label they carry.
    for (const auto& region : model.scan()->regions) out.push_back(region.character);
    return out;
}

VuveZirProject projectWithArtwork(const std::vector<std::string>& drawn) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Current");
    for (const std::string& character : drawn) {
        VuveZirStroke stroke;
        // One small triangle is enough for a glyph to count as having artwork; an empty list gives
        // a project with nothing drawn in it.
        stroke.contours = std::vector<std::vector<VuveZirPoint>>{
            {test::pt(0.2, 0.2), test::pt(0.6, 0.2), test::pt(0.4, 0.7)}};
        project.glyphs[character].strokes.push_back(stroke);
    }
    return project;
}

}  // namespace

// State, file choice and scanning

TEST(ArtworkImportSheet, FreshSheetIsEmptyAndChoosingReadsThenScansOffTheModel) {
    Fixture f;
    auto model = f.make();
    EXPECT_EQ(model->name(), "Imported artwork");
    EXPECT_EQ(model->chooseButtonTitle(), "Choose artwork…");
    EXPECT_EQ(model->statusText(), "");
    EXPECT_FALSE(model->busy());
    EXPECT_FALSE(model->settingsChanged());
    EXPECT_FALSE(model->importEnabled());
    EXPECT_EQ(model->reviewTitle(), "Review 0 regions");

    // Ticked before any file is chosen, to show that the request itself clears the review rather
    // than the arrival of its result.
    model->setReviewed(true);
    model->chooseFile("/artwork/alphabet.final.png");
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->reviewed());
    EXPECT_FALSE(model->chooseEnabled());
    EXPECT_FALSE(model->statusSecondary());
    EXPECT_EQ(model->statusText(), "Reading artwork and tracing letters…");
    EXPECT_TRUE(f.reads.empty()) << "nothing is read until the worker runs";

    f.jobs.run();
    EXPECT_FALSE(model->busy());
    ASSERT_TRUE(model->source() && model->scan());
    // Only the last extension is dropped, so the inner dot of "alphabet.final.png" survives in the
    // project name.
    EXPECT_EQ(model->name(), "alphabet.final");
    EXPECT_EQ(model->chooseButtonTitle(), "Choose another file…");
    EXPECT_EQ(model->sizeText(), "120 × 40 px");
    ASSERT_EQ(model->scan()->regions.size(), 3u);
    EXPECT_EQ(model->selectedRegion(), model->scan()->regions[0].id);
    EXPECT_EQ(model->scannedOptions(), model->options());
    EXPECT_EQ(model->statusText(), "3 items selected. Review missing or duplicate labels.");
    EXPECT_EQ(model->reviewTitle(), "Review 3 regions");
    EXPECT_EQ(model->noticesText(), "A source notice.");
    EXPECT_FALSE(model->showsSvgNote());
}

TEST(ArtworkImportSheet, ProjectNameIsTheStemCutTo200Characters) {
    EXPECT_EQ(Model::projectName("/a/alphabet.final.png"), "alphabet.final");
    // The extension goes first and the length limit applies to what is left: 304 characters become
    // 300, then 200.
    EXPECT_EQ(Model::projectName("/a/" + std::string(300, 'x') + ".png"), std::string(200, 'x'));
}

TEST(ArtworkImportSheet, AReadFailureKeepsTheEarlierArtworkScanAndLabels) {
    Fixture f;
    auto model = f.scanned();
    // Region ids identify rows in every edit, so the id is copied out before the label is changed.
    const std::string first = model->scan()->regions[0].id;
    model->setCharacter(first, "Q");
    model->setName("Typed name");
    f.failReadWith = "The file is too large to import.";
    model->chooseFile("/artwork/other.png");
    f.jobs.run();
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->failure(), "The file is too large to import.");
    ASSERT_TRUE(model->scan());
    // The read failed before there was anything to show, so the model must not have swapped in the
    // new source, relabelled the regions or renamed the project.
    EXPECT_EQ(model->source()->filename, "sheet.png");
    EXPECT_EQ(model->scan()->regions[0].character, "Q");
    EXPECT_EQ(model->name(), "Typed name");

    // The next request clears the line.
    f.failReadWith.reset();
    model->chooseFile("/artwork/sheet.png");
    // Checked while the job is still queued: starting a request clears the old message, without
    // waiting for it to succeed.
    EXPECT_EQ(model->failure(), "");
}

TEST(ArtworkImportSheet, AScanFailureShowsTheNewArtworkWithoutRegions) {
    Fixture f;
    auto model = f.scanned();
    f.failScanWith = Engine::noInkMessage;
    model->chooseFile("/artwork/two.png");
    f.jobs.run();
    ASSERT_TRUE(model->source());
    // Unlike a read failure, a scan failure comes after the new image is available. The source and
    // name therefore move on to "two", and the old scan has to go because its regions belong to
    // the previous image.
    EXPECT_EQ(model->source()->filename, "two.png");
    EXPECT_FALSE(model->scan());
    EXPECT_FALSE(model->scannedOptions());
    EXPECT_FALSE(model->selectedRegion());
    EXPECT_EQ(model->failure(), Engine::noInkMessage);
    EXPECT_EQ(model->name(), "two");
    EXPECT_EQ(model->statusText(), "");
}

TEST(ArtworkImportSheet, StaleAndCancelledResultsAreNeverApplied) {
    Fixture f;
    auto model = f.make();
    model->chooseFile("/artwork/sheet.png");
    model->chooseFile("/artwork/two.png");
    ASSERT_EQ(f.jobs.queue.size(), 2u);
    // Stopping is only a request to the worker. The earlier job still runs below and delivers, so
    // the model must also recognise that its outcome is out of date.
    EXPECT_TRUE(f.jobs.queue[0].stop.stop_requested()) << "the earlier worker is told to stop";
    f.jobs.run(1);  // the later one finishes first
    ASSERT_TRUE(model->scan());
    EXPECT_EQ(model->scan()->regions.size(), 2u);
    f.jobs.run(0);  // the earlier one arrives late
    EXPECT_EQ(model->source()->filename, "two.png");
    EXPECT_EQ(model->scan()->regions.size(), 2u);

    // Cancelling: not busy at once, nothing applied later.
    model->chooseFile("/artwork/sheet.png");
    model->cancelScan();
    EXPECT_FALSE(model->busy());
    // The cancelled job is run anyway, so its outcome does reach the model; the source staying
    // "two.png" shows that it was ignored.
    f.jobs.run();
    EXPECT_EQ(model->source()->filename, "two.png");
}

TEST(ArtworkImportSheet, EditedSettingsGoStaleUntilRescannedAndBackAgain) {
    Fixture f;
    auto model = f.scanned();
    model->setReviewed(true);
    VuveZirArtworkOptions options = model->options();
    options.minimumArea = 80;
    model->setOptions(options);
    EXPECT_TRUE(model->settingsChanged());
    EXPECT_FALSE(model->reviewed());
    EXPECT_FALSE(model->canvasEnabled());
    EXPECT_EQ(model->statusText(), "Settings changed. Rescan before importing.");
    EXPECT_EQ(f.scans, 1) << "changing a setting does not scan";
    // Puts back the value the scan was made with. Staleness comes from comparing current and
    // scanned options, not from a flag set by editing, so 5 to 80 and back to 5 needs no rescan.
    // The cleared review does not come back with it.
    options.minimumArea = 5;
    model->setOptions(options);
    EXPECT_FALSE(model->settingsChanged());
    EXPECT_TRUE(model->canvasEnabled());

    options.threshold = 0.7;
    model->setOptions(options);
    model->setName("Kept name");
    model->rescan();
    EXPECT_TRUE(model->busy());
    f.jobs.run();
    EXPECT_FALSE(model->settingsChanged());
    EXPECT_EQ(model->scannedOptions()->threshold, 0.7);
    // A rescan works on the artwork already loaded, so it must not overwrite a name the user
    // typed, as choosing a new file would.
    EXPECT_EQ(model->name(), "Kept name");
    EXPECT_EQ(f.scans, 2);
}

TEST(ArtworkImportSheet, ARescanFailureClearsTheScanButKeepsTheArtwork) {
    Fixture f;
    auto model = f.scanned();
    f.failScanWith = Engine::tooManyLettersMessage;
    model->rescan();
    f.jobs.run();
    // The old regions no longer match the settings in force, so they are dropped, while the source
    // stays so that the user can adjust the settings and scan again.
    EXPECT_TRUE(model->source());
    EXPECT_FALSE(model->scan());
    EXPECT_FALSE(model->scannedOptions());
    EXPECT_EQ(model->failure(), Engine::tooManyLettersMessage);
    // Without a source rescan does nothing.
    auto empty = f.make();
    empty->rescan();
    EXPECT_FALSE(empty->busy());
    EXPECT_TRUE(f.jobs.queue.empty());
}

TEST(ArtworkImportSheet, SingleLetterScanTakesTheEditorCharacterAndTheCurrentProject) {
    // Both cases are needed: after a single-letter scan the destination switches to the current
    // project, but only when there is one.
    for (const bool withProject : {true, false}) {
        Fixture f;
        auto model = f.make(withProject ? std::optional(VuveZirProject::make()) : std::nullopt, "g");
        VuveZirArtworkOptions options;
        options.layout = VuveZirArtworkLayout::single;
        model->setOptions(options);
        model->chooseFile("/artwork/sheet.png");
        f.jobs.run();
        ASSERT_TRUE(model->scan());
        EXPECT_EQ(model->scan()->regions.front().character, "g");
        EXPECT_EQ(model->useCurrentProject(), withProject);
    }
}

TEST(ArtworkImportSheet, TheWorkerDeliversOnTheMainContextAndALateResultOutlivesNothing) {
    std::optional<VuveZirArtworkSource> source = threeLetters();
    Model::Services services;
    services.read = [source](const std::filesystem::path&) { return *source; };
    services.scan = [](const VuveZirArtworkSource& s, const VuveZirArtworkOptions& o, std::stop_token stop) {
        return Engine::scan(s, o, false, stop);
    };
    (void)MainContext::isMainThread();
    // No launcher is supplied, so the model uses its own worker. Its outcome arrives through the
    // main context, which is why the test has to pump that context rather than simply wait.
    auto model = std::make_unique<Model>(std::nullopt, "A", nullptr, services);
    model->chooseFile("/artwork/sheet.png");
    ASSERT_TRUE(MainContext::runUntil([&] { return !model->busy(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(model->scan());
    EXPECT_EQ(model->scan()->regions.size(), 3u);

    // A sheet closed while its request runs: the late delivery finds nothing.
    std::promise<void> release;
    // A shared future is copied into the read callback, so the worker waits on its own handle
    // while the test keeps the promise.
    std::shared_future<void> released = release.get_future().share();
    // Set on the worker and polled from the main thread, hence atomic.
    std::atomic<bool> reading = false, scanned = false;
    services.read = [&, released](const std::filesystem::path&) {
        reading = true;
        released.wait();
        return *source;
    };
    // Ignores the stop token on purpose: closing the sheet may request a stop, and the scan has to
    // finish for a late delivery to exist at all.
    services.scan = [&scanned](const VuveZirArtworkSource& s, const VuveZirArtworkOptions& o,
                               std::stop_token) {
        auto scan = Engine::scan(s, o, false);
        scanned = true;
        return scan;
    };
    auto closing = std::make_unique<Model>(std::nullopt, "A", nullptr, services);
    closing->chooseFile("/artwork/sheet.png");
    ASSERT_TRUE(MainContext::runUntil([&] { return reading.load(); }, std::chrono::seconds(60)));
    // The worker is blocked inside the read at this point, and is released only on the next line.
    // Destroying the model therefore must not wait for its worker, or the test would hang here.
    closing.reset();
    release.set_value();
    ASSERT_TRUE(MainContext::runUntil([&] { return scanned.load(); }, std::chrono::seconds(60)));
    // The delivery posted after the scan runs on the main context and finds no sheet.
    ASSERT_TRUE(MainContext::runUntil([] { return Model::runningWorkers() == 0; }, std::chrono::seconds(60)));
    bool marker = false;
    // Posted after the worker has ended, so pumping until the marker is set also gives the
    // worker's earlier delivery its turn against the destroyed sheet.
    MainContext::post([&marker] { marker = true; });
    EXPECT_TRUE(MainContext::runUntil([&] { return marker; }, std::chrono::seconds(60)));
}

// Review, letter order and import

TEST(ArtworkImportSheet, LetterOrderSkipsWhiteSpaceAndCountsIncludedRegions) {
    Fixture f;
    auto model = f.scanned();
    model->setReviewed(true);
    // Five characters are typed but the space and the line break do not count, leaving A, B and C
    // for three regions. Applying an order counts as confirmation, so confidence becomes 1.
    model->setOrder("A B\nC");
    model->applyOrder();
    EXPECT_EQ(characters(*model), (std::vector<std::string>{"A", "B", "C"}));
    for (const auto& region : model->scan()->regions) EXPECT_EQ(region.confidence, 1.0F);
    EXPECT_FALSE(model->reviewed());
    EXPECT_EQ(model->failure(), "");

    // Four characters for three regions: a mismatch is rejected as a whole, so no label is
    // changed, not even the first three.
    model->setOrder("ABCD");
    model->applyOrder();
    EXPECT_EQ(
        model->failure(),
        "Enter exactly 3 characters, one for each included region. Spaces and line breaks are ignored.");
    EXPECT_EQ(characters(*model), (std::vector<std::string>{"A", "B", "C"}));

    // Excluded regions keep their labels; the plural stays for one.
    model->setIncluded(model->scan()->regions[0].id, false);
    model->setIncluded(model->scan()->regions[2].id, false);
    model->applyOrder();
    EXPECT_EQ(
        model->failure(),
        "Enter exactly 1 characters, one for each included region. Spaces and line breaks are ignored.");
    model->setOrder("e\xCC\x81");  // e and a combining acute: one character
    model->applyOrder();
    EXPECT_EQ(characters(*model), (std::vector<std::string>{"A", "e\xCC\x81", "C"}));
    EXPECT_EQ(model->failure(), "");
}

TEST(ArtworkImportSheet, DigitPresetLabelsTenIncludedRegionsInListOrder) {
    Fixture f;
    auto model = f.make();
    std::vector<GraphicsRect> marks;
    for (int i = 0; i < 11; ++i) marks.push_back({10.0 + i * 30, 10, 12, 20});
    Model::Services services = f.services();
    VuveZirArtworkSource wide = sourceWith(360, 40, marks);
    services.read = [wide](const std::filesystem::path&) { return wide; };
    Model sheet(std::nullopt, "A", nullptr, services);
    sheet.chooseFile("/artwork/digits.png");
    f.jobs.run();
    ASSERT_EQ(sheet.scan()->regions.size(), 11u);
    // The digits skip the excluded fifth mark, so "4" lands on the sixth region and "9" on the
    // eleventh. The fifth keeps its empty label.
    sheet.setIncluded(sheet.scan()->regions[4].id, false);
    sheet.applyPreset("0123456789");
    EXPECT_EQ(sheet.order(), "0123456789");
    EXPECT_EQ(characters(sheet),
              (std::vector<std::string>{"0", "1", "2", "3", "", "4", "5", "6", "7", "8", "9"}));
}

TEST(ArtworkImportSheet, OrderFieldKeepsAtMost256Characters) {
    Fixture f;
    auto model = f.make();
    model->setOrder(std::string(300, 'x'));
    EXPECT_EQ(model->order(), std::string(256, 'x'));
    std::string accented;
    // Each unit is one visible character made of three bytes. 257 of them are 771 bytes and the
    // cut leaves 256, or 768 bytes, so the limit counts characters and never splits an accent from
    // its letter.
    for (int i = 0; i < 257; ++i) accented += "e\xCC\x81";
    model->setOrder(accented);
    EXPECT_EQ(model->order().size(), 256u * 3);
    model->setOrder(std::string(256, 'y'));
    EXPECT_EQ(model->order(), std::string(256, 'y'));
}

TEST(ArtworkImportSheet, AssignmentsAreValidOnlyWithOneUniqueCharacterPerIncludedRegion) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<bool> included;
        bool invalid;
        std::string status;
    };
    // Only included regions matter: two A's clash when both are included, but not when one is
    // excluded. A blank label counts as missing, and including nothing is invalid too, although no
    // label is wrong.
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, {true, true, true}, false, "3 items selected. Labels are ready."},
        {{"A", "", "C"}, {true, true, true}, true, "3 items selected. Review missing or duplicate labels."},
        {{"A", " ", "C"}, {true, true, true}, true, "3 items selected. Review missing or duplicate labels."},
        {{"A", "A", "C"}, {true, true, true}, true, "3 items selected. Review missing or duplicate labels."},
        {{"A", "A", "C"}, {true, false, true}, false, "2 items selected. Labels are ready."},
        {{"e\xCC\x81", "B", "C"}, {true, true, true}, false, "3 items selected. Labels are ready."},
        {{"A", "B", "C"},
         {false, false, false},
         true,
         "0 items selected. Review missing or duplicate labels."},
        {{"A", "", ""}, {true, false, false}, false, "1 item selected. Labels are ready."},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto model = f.scanned();
        // A copy, so the ids stay put while the loop edits the model's own regions.
        const auto regions = model->scan()->regions;
        for (std::size_t i = 0; i < 3; ++i) {
            model->setCharacter(regions[i].id, c.labels[i]);
            model->setIncluded(regions[i].id, c.included[i]);
        }
        EXPECT_EQ(model->invalidAssignments(), c.invalid) << c.status;
        EXPECT_EQ(model->statusText(), c.status);
    }
}

TEST(ArtworkImportSheet, ImportNeedsReviewValidLabelsFreshSettingsAndAName) {
    Fixture f;
    auto model = f.scanned();
    model->applyPreset("ABC");
    EXPECT_EQ(model->importTitle(), "Import 3 glyphs");
    EXPECT_FALSE(model->importEnabled()) << "not reviewed";
    model->setReviewed(true);
    EXPECT_TRUE(model->importEnabled());
    model->setName("   ");
    EXPECT_FALSE(model->importEnabled());
    model->setName("Letters");
    VuveZirArtworkOptions options = model->options();
    options.lightInk = true;
    model->setOptions(options);
    EXPECT_FALSE(model->importEnabled());
    options.lightInk = false;
    model->setOptions(options);
    // Restoring the option makes the scan current again, but editing it cleared the review, so the
    // box has to be ticked again.
    model->setReviewed(true);
    EXPECT_TRUE(model->importEnabled());
    model->rescan();
    EXPECT_FALSE(model->importEnabled()) << "busy";
    // Cancelling leaves the earlier scan and its labels in place, which the following checks on
    // included regions rely on.
    model->cancelScan();

    // One included region: singular status, plural button.
    model->setIncluded(model->scan()->regions[1].id, false);
    model->setIncluded(model->scan()->regions[2].id, false);
    EXPECT_EQ(model->statusText(), "1 item selected. Labels are ready.");
    EXPECT_EQ(model->importTitle(), "Import 1 glyphs");

    // A name of spaces disables import into the current project too.
    Fixture g;
    auto current = g.scanned(VuveZirProject::make());
    current->applyPreset("XYZ");
    current->setUseCurrentProject(true);
    current->setName(" ");
    // Ticked last because switching destination clears the review; the blank name is then the one
    // thing left blocking the import.
    current->setReviewed(true);
    EXPECT_FALSE(current->importEnabled());
}

TEST(ArtworkImportSheet, ConflictsOfferReplacementAndDestinationChangesClearIt) {
    Fixture f;
    auto model = f.scanned(projectWithArtwork({"B"}));
    model->applyPreset("ABC");
    // The conflict is counted by label, B against the B already drawn, even while the destination
    // is a new project. The toggle and note depend on the destination as well.
    EXPECT_EQ(model->conflicts(), 1u);
    EXPECT_FALSE(model->showsReplaceToggle()) << "new project";
    model->setUseCurrentProject(true);
    EXPECT_TRUE(model->showsReplaceToggle());
    EXPECT_EQ(model->replaceTitle(), "Replace 1 existing glyphs");
    EXPECT_TRUE(model->showsConflictNote());
    EXPECT_EQ(model->conflictNote(), "Existing artwork will be kept; 1 assigned glyphs will be skipped.");
    model->setReviewed(true);
    model->setReplace(true);
    EXPECT_FALSE(model->reviewed());
    EXPECT_FALSE(model->showsConflictNote());
    model->setReviewed(true);
    // Going to a new project and back must not bring the replace choice with it, since overwriting
    // existing glyphs should be chosen afresh.
    model->setUseCurrentProject(false);
    model->setUseCurrentProject(true);
    EXPECT_FALSE(model->replace());
    EXPECT_FALSE(model->reviewed());

    Fixture g;
    auto none = g.scanned();
    none->setUseCurrentProject(true);
    EXPECT_FALSE(none->useCurrentProject()) << "no current project to import into";
    EXPECT_EQ(none->conflicts(), 0u);
}

TEST(ArtworkImportSheet, CommitHandsTheProjectOnOrShowsWhyNot) {
    Fixture f;
    const VuveZirProject current = projectWithArtwork({});
    auto model = f.scanned(current);
    model->applyPreset("ABC");
    model->setName("Letters");

    f.failBuildWith = Engine::tooComplexMessage;
    // No review has been ticked here, so commit does not depend on it; the tick is a condition of
    // importEnabled. A build failure becomes the sheet's message and the import callback is not
    // reached.
    EXPECT_FALSE(model->commit());
    EXPECT_EQ(model->failure(), Engine::tooComplexMessage);
    EXPECT_TRUE(f.imported.empty());

    f.failBuildWith.reset();
    f.accept = false;
    EXPECT_FALSE(model->commit());
    EXPECT_EQ(model->failure(), Model::refusedMessage);
    ASSERT_EQ(f.imported.size(), 1u);
    // A current project exists, but the destination is still a new one, so none is passed on.
    EXPECT_FALSE(f.imported[0].second) << "a new project replaces nothing";
    EXPECT_EQ(f.imported[0].first.name, "Letters");
    EXPECT_TRUE(model->scan()) << "the sheet keeps its state";

    f.accept = true;
    model->setUseCurrentProject(true);
    EXPECT_TRUE(model->commit());
    ASSERT_EQ(f.imported.size(), 2u);
    ASSERT_TRUE(f.imported[1].second);
    EXPECT_EQ(f.imported[1].second->id, current.id);
    // Importing into the current project returns an updated version with the same id, so the
    // receiver can match it to the project it replaces.
    EXPECT_EQ(f.imported[1].first.id, current.id);
}

TEST(ArtworkImportSheet, AddedRegionsJoinReadingOrderUpToTheLimit) {
    Fixture f;
    auto model = f.make(std::nullopt, "k");
    model->addRegion({0, 0, 10, 10});  // no scan: nothing
    EXPECT_FALSE(model->scan());

    // The sheet with its middle letter removed, then drawn again by hand.
    model->chooseFile("/artwork/sheet.png");
    f.jobs.run();
    const std::string middle = model->scan()->regions[1].id;
    model->removeRegion(middle);
    ASSERT_EQ(model->scan()->regions.size(), 2u);
    model->setReviewed(true);
    // The box spans x 45 to 67 and y 5 to 35, wider than the mark inside it. The stored rectangle
    // shrinks to the ink, 50, 10, 12, 20, and the region goes between those at 10 and 90 rather
    // than at the end.
    model->addRegion({45, 5, 22, 30});
    ASSERT_EQ(model->scan()->regions.size(), 3u);
    const auto& added = model->scan()->regions[1];
    EXPECT_EQ(added.rect, (GraphicsRect{50, 10, 12, 20}));
    EXPECT_EQ(model->selectedRegion(), added.id);
    EXPECT_EQ(added.character, "");
    EXPECT_FALSE(model->reviewed());

    model->addRegion({30, 0, 10, 5});  // paper only
    EXPECT_EQ(model->scan()->regions.size(), 3u);

    // In single-letter layout a drawn box takes the editor's character.
    VuveZirArtworkOptions options = model->options();
    options.layout = VuveZirArtworkLayout::single;
    // The layout is read when the box is drawn, so no rescan is needed for this to take effect.
    model->setOptions(options);
    model->removeRegion(model->scan()->regions[2].id);
    model->addRegion({85, 5, 22, 30});
    EXPECT_EQ(model->scan()->regions.back().character, "k");

    // 256 regions: one more changes nothing.
    std::vector<GraphicsRect> boxes;
    // Sixteen by sixteen marks, one per 10-pixel cell: the first covers 2 to 7 and the last 152 to
    // 157, which gives exactly 256 regions.
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            boxes.push_back({column * 10.0 + 2, row * 10.0 + 2, 5, 5});
    Model::Services services = f.services();
    VuveZirArtworkSource grid = sourceWith(170, 170, boxes);
    services.read = [grid](const std::filesystem::path&) { return grid; };
    Model full(std::nullopt, "A", nullptr, services);
    full.chooseFile("/artwork/grid.png");
    f.jobs.run();
    ASSERT_EQ(full.scan()->regions.size(), 256u);
    const auto before = full.scan()->regions;
    // Removing the first region makes room for one, and the 9-pixel box around its mark brings the
    // count from 255 back to 256.
    full.removeRegion(before[0].id);
    full.addRegion({0, 0, 9, 9});
    EXPECT_EQ(full.scan()->regions.size(), 256u);
    const auto restored = full.scan()->regions;
    full.addRegion({160, 160, 10, 10});
    EXPECT_EQ(full.scan()->regions, restored);
}

TEST(ArtworkImportSheet, RowEditsStoreOneConfirmedCharacterAndClearTheReview) {
    Fixture f;
    auto model = f.scanned();
    const std::string id = model->scan()->regions[0].id;

    model->setReviewed(true);
    // Only the first character of the typed text is kept, and typing it counts as confirmation, so
    // the status moves on from the label to the shape.
    model->setCharacter(id, "ab");
    const auto& region = model->scan()->regions[0];
    EXPECT_EQ(region.character, "a");
    EXPECT_EQ(region.confidence, 1.0F);
    EXPECT_EQ(Model::regionStatus(region), "Review shape");
    EXPECT_FALSE(Model::regionStatusWarns(region));
    EXPECT_FALSE(model->reviewed());

    model->setReviewed(true);
    model->setCharacter(id, "");
    EXPECT_EQ(model->scan()->regions[0].character, "");
    EXPECT_EQ(Model::regionStatus(model->scan()->regions[0]), "Assign a letter");
    // The wording follows the label, while the warning follows the confidence. A label the user
    // cleared has confidence 1 and does not warn; an empty one at 0.5 does.
    EXPECT_FALSE(Model::regionStatusWarns(model->scan()->regions[0]));
    EXPECT_FALSE(model->reviewed());

    model->setReviewed(true);
    model->setIncluded(id, false);
    EXPECT_FALSE(model->scan()->regions[0].included);
    EXPECT_FALSE(model->reviewed());

    model->setReviewed(true);
    model->removeRegion(id);
    EXPECT_FALSE(model->reviewed());
    EXPECT_EQ(model->scan()->regions.size(), 2u);
    // Code that follows the selection has to look the id up and accept that it may match no
    // region.
    EXPECT_EQ(model->selectedRegion(), id) << "the selection may point at a removed region";

    VuveZirArtworkRegion suggested;
    suggested.character = "O";
    suggested.confidence = 0.5F;
    EXPECT_EQ(Model::regionStatus(suggested), "Check label");
    EXPECT_TRUE(Model::regionStatusWarns(suggested));
    suggested.character.clear();
    EXPECT_EQ(Model::regionStatus(suggested), "Assign a letter");
    EXPECT_TRUE(Model::regionStatusWarns(suggested));
}

TEST(ArtworkImportSheet, ClearingRegionsKeepsArtworkAndSettings) {
    Fixture f;
    auto model = f.scanned();
    model->applyPreset("ABC");
    model->setReviewed(true);
    model->clearRegions();
    ASSERT_TRUE(model->scan());
    EXPECT_TRUE(model->scan()->regions.empty());
    // An emptied scan still counts as a scan made with the current settings, unlike a failed one,
    // which drops both. The selection is reset here, whereas removing a single region leaves it
    // alone.
    EXPECT_TRUE(model->scannedOptions());
    EXPECT_FALSE(model->selectedRegion());
    EXPECT_FALSE(model->reviewed());
    EXPECT_FALSE(model->importEnabled());
    EXPECT_FALSE(model->applyOrderEnabled());
    EXPECT_EQ(model->statusText(), "0 items selected. Review missing or duplicate labels.");
}

TEST(ArtworkImportSheet, ThresholdLabelTruncatesThePercentage) {
    EXPECT_EQ(Model::thresholdText(0.05), "Ink threshold 5%");
    EXPECT_EQ(Model::thresholdText(0.95), "Ink threshold 95%");
    // 55.5 becomes 55, where rounding would give 56.
    EXPECT_EQ(Model::thresholdText(0.555), "Ink threshold 55%");
    EXPECT_EQ(Model::thresholdText(0.55), "Ink threshold 55%");
}

TEST(ArtworkImportSheet, SelectionChangesAnnounceTheRegionToCentre) {
    Fixture f;
    auto model = f.make();
    std::vector<std::string> centred;
    model->onSelectionChanged([&](const std::string& id) { centred.push_back(id); });
    model->chooseFile("/artwork/sheet.png");
    f.jobs.run();
    // The callback was registered before the file was chosen, so it sees the first region being
    // selected automatically when the scan arrives. Choosing the third makes two calls, and
    // clearing adds none.
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0], model->scan()->regions[0].id);
    model->selectRegion(model->scan()->regions[2].id);
    model->clearRegions();  // a change to none does not scroll
    EXPECT_EQ(centred.size(), 2u);
}

TEST(ArtworkImportSheet, SelectedRowsAreDecoratedWithInkStrongerUnderIncreasedContrast) {
    using D = Model::RowDecoration;
    EXPECT_EQ(Model::rowDecoration(true, false), (D{true, 0.12, 1.5}));
    EXPECT_EQ(Model::rowDecoration(true, true), (D{true, 0.2, 2}));
    // An unselected row looks the same in both contrast modes; increased contrast raises the
    // values of a selected row only, from 0.12 to 0.2 and from 1.5 to 2.
    EXPECT_EQ(Model::rowDecoration(false, false), (D{false, 0.035, 0}));
    EXPECT_EQ(Model::rowDecoration(false, true), (D{false, 0.035, 0}));
}

}  // namespace VuveZirArtworkImportSheetModelTests
