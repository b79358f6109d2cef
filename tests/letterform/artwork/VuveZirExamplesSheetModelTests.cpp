/*
 * Drives the examples sheet through importing, showing a result or an error, and closing. Most
 * tests replace the launcher with a queue, so an import stays pending until run() is called and
 * the state in between can be checked on one thread. The imports use the real examples unless a
 * failure is set. The last test uses the model's own worker and pumps the main context to receive
 * its result.
 */
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/artwork/VuveZirExamplesSheetModel.hpp"
#include "platform/MainContext.hpp"

namespace VuveZirExamplesSheetModelTests {

using namespace glyphmere;
using ExamplesModel = VuveZirExamplesSheetModel;

namespace {

// Imports queue up here and run only when the test says so.
struct ExamplesJobs {
    struct Job {
        ExamplesModel::Work work;
        ExamplesModel::Deliver deliver;
    };
    std::deque<Job> queue;

    // The returned function keeps a pointer to this object, so the queue must outlive a model that
    // may still launch.
    ExamplesModel::Launcher launcher() {
        return [this](ExamplesModel::Work work, ExamplesModel::Deliver deliver) {
            queue.push_back({std::move(work), std::move(deliver)});
        };
    }
    void run() {
        // A job must be waiting, since front() on an empty deque is undefined. It leaves the queue
        // before it runs, so a launch made during delivery could not disturb it.
        Job job = std::move(queue.front());
        queue.pop_front();
        job.deliver(job.work());
    }
};

struct ExamplesFixture {
    ExamplesJobs jobs;
    // Index and fit flag of the calls to make, in order, including those that then throw.
    std::vector<std::pair<std::size_t, bool>> made;
    // Looked at when a job runs, so a test can change it between imports.
    std::optional<std::string> failWith;
    std::vector<VuveZirProject> opened;

    // Both callbacks capture this, so the fixture has to outlive the model. The tests declare the
    // fixture first, which destroys it last.
    std::unique_ptr<ExamplesModel> model() {
        ExamplesModel::Services services;
        services.launch = jobs.launcher();
        services.make = [this](std::size_t index, bool fit) {
            made.emplace_back(index, fit);
            if (failWith) throw VuveZirArtworkError(*failWith);
            return VuveZirExamples::make(index, fit);
        };
        return std::make_unique<ExamplesModel>(
            [this](const VuveZirProject& project) { opened.push_back(project); }, services);
    }
};

}  // namespace

TEST(ExamplesSheet, TheHandwritingImportsTracedThenFittedAndPreviewsInProjectOrder) {
    ExamplesFixture f;
    auto model = f.model();
    EXPECT_TRUE(f.jobs.queue.empty());
    model->appear();
    EXPECT_TRUE(model->working());
    EXPECT_TRUE(model->showsProgress());
    EXPECT_FALSE(model->showsResult());
    EXPECT_FALSE(model->pickerEnabled());
    EXPECT_FALSE(model->openEnabled());
    EXPECT_FALSE(model->open());
    EXPECT_EQ(model->drawn(), "");

    f.jobs.run();
    EXPECT_EQ(f.made, (std::vector<std::pair<std::size_t, bool>>{{0, false}, {0, true}}));
    ASSERT_TRUE(model->source());
    EXPECT_TRUE(model->showsResult());
    EXPECT_TRUE(model->openEnabled());
    EXPECT_EQ(model->drawn(), "ijnop");
    // A separate traced import gives the expected number, so rawCount() must come from the
    // unfitted result.
    EXPECT_EQ(model->rawCount(), ExamplesModel::nodeCount(VuveZirExamples::make(0, false)));
    EXPECT_GT(model->rawCount(), model->anchorCount());
    EXPECT_EQ(model->headline(), "Imported artwork: " + std::to_string(model->rawCount()) +
                                     " trace points \u2192 " + std::to_string(model->anchorCount()) +
                                     " editable anchors");

    // Copied before open(), so that its id can be compared with the project handed to the
    // callback.
    const VuveZirProject shown = *model->source();
    EXPECT_TRUE(model->open());
    EXPECT_TRUE(model->closed());
    EXPECT_FALSE(model->open());
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0].previewText, "ijnop");
    EXPECT_EQ(f.opened[0].id, shown.id);
    EXPECT_TRUE(f.opened[0].glyphs.at("n").strokes[0].isVector());
}

TEST(ExamplesSheet, AnotherChoiceClearsThePreviewAndTheError) {
    ExamplesFixture f;
    f.failWith = "The example could not be separated into letters.";
    auto model = f.model();
    model->appear();
    f.jobs.run();
    ASSERT_EQ(f.made.size(), 1u);  // the fitted import is not tried after the first fails
    EXPECT_EQ(model->error(), *f.failWith);
    EXPECT_FALSE(model->source());
    EXPECT_FALSE(model->showsResult());
    EXPECT_FALSE(model->openEnabled());
    EXPECT_TRUE(model->pickerEnabled());

    f.failWith.reset();
    // 3 lies past the last choice. It must not start an import either, or the next setChoice would
    // be refused.
    EXPECT_FALSE(model->setChoice(3));
    EXPECT_TRUE(model->setChoice(2));
    EXPECT_EQ(model->error(), "");
    EXPECT_TRUE(model->working());
    EXPECT_FALSE(model->setChoice(1));  // the picker is off while an import runs
    f.jobs.run();
    ASSERT_TRUE(model->source());
    EXPECT_EQ(model->drawn(), "A");
    EXPECT_TRUE(model->setChoice(1));
    EXPECT_FALSE(model->source());  // cleared at once
    f.jobs.run();
    EXPECT_EQ(model->drawn(), "BO");
    EXPECT_EQ(model->choice(), 1u);
}

TEST(ExamplesSheet, ClosingDuringAnImportOpensNothingAndDropsTheLateResult) {
    ExamplesFixture f;
    auto model = f.model();
    model->appear();
    const std::string revision = model->revision();
    model->close();
    EXPECT_NE(model->revision(), revision);
    // The job still runs and delivers after close(). Its result is discarded, so working() stays
    // true, as it was when the sheet closed.
    f.jobs.run();
    EXPECT_FALSE(model->source());
    EXPECT_TRUE(model->working());
    EXPECT_FALSE(model->open());
    EXPECT_TRUE(f.opened.empty());
}

TEST(ExamplesSheet, TheWorkerImportsOffTheMainThread) {
    (void)MainContext::isMainThread();
    std::vector<VuveZirProject> opened;
    // Without Services the model launches its own worker.
    ExamplesModel model([&](const VuveZirProject& project) { opened.push_back(project); });
    model.appear();
    ASSERT_TRUE(MainContext::runUntil([&] { return !model.working(); }, std::chrono::seconds(120)));
    EXPECT_EQ(model.error(), "");
    EXPECT_EQ(model.drawn(), "ijnop");

    // A sheet gone while its import runs: the worker finishes on its own copies.
    auto closing =
        std::make_unique<ExamplesModel>([&](const VuveZirProject& project) { opened.push_back(project); });
    closing->appear();
    closing->close();
    closing.reset();
    // The model is already destroyed here, so the wait reads a static count of workers.
    ASSERT_TRUE(MainContext::runUntil([] { return ExamplesModel::runningWorkers() == 0; },
                                      std::chrono::seconds(120)));
    // A delivery may still wait on the main context after the worker has ended. Pumping until a
    // newly posted marker runs gives it a turn before opened is checked.
    bool marker = false;
    MainContext::post([&marker] { marker = true; });
    EXPECT_TRUE(MainContext::runUntil([&] { return marker; }, std::chrono::seconds(60)));
    EXPECT_TRUE(opened.empty());
}

}  // namespace VuveZirExamplesSheetModelTests
