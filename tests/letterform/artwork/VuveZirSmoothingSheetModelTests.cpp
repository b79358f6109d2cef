/*
 * Drives the outline smoothing sheet's model through its whole life: appear, fit, preview again,
 * apply and close. Most tests replace the launcher with a queue, so a request stays pending until
 * the test runs it, and the states before and after delivery can both be checked. A delivery
 * counts only while its request is current; a result that comes after closing or after a newer
 * request must change nothing. One test keeps the model's own services and pumps the main context
 * instead.
 */
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirSmoothingSheetModel.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "platform/MainContext.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirSmoothingSheetModelTests {

using namespace glyphmere;
using namespace glyphmere::test;
using SmoothingModel = VuveZirSmoothingSheetModel;

namespace {

// Fits queue up here and run only when the test says so.
struct SmoothingJobs {
    struct Job {
        SmoothingModel::Work work;
        std::stop_token stop;
        SmoothingModel::Deliver deliver;
    };
    // Oldest request first. Tests also look at its size to see whether a request was accepted, and
    // at a job's token to see whether it was stopped.
    std::deque<Job> queue;

    SmoothingModel::Launcher launcher() {
        // The callback keeps a pointer to this object, so the jobs must stay in place and outlive
        // the model. The tests declare the fixture before the model, which destroys them in the
        // right order.
        return [this](SmoothingModel::Work work, std::stop_token stop, SmoothingModel::Deliver deliver) {
            queue.push_back({std::move(work), std::move(stop), std::move(deliver)});
        };
    }
    void run(std::size_t index = 0) {
        // The job leaves the queue before it runs, so a delivery that launches another fit finds
        // the queue consistent. A stopped job is still run and delivered, which is how stale
        // results are produced; at() throws if no job is waiting.
        Job job = std::move(queue.at(index));
        queue.erase(queue.begin() + static_cast<long>(index));
        job.deliver(job.work(job.stop));
    }
};

std::vector<VuveZirPoint> sheetCircle(int n, double radius) {
    std::vector<VuveZirPoint> points;
    // The closing point is not repeated: n points give n nodes, which the node counts rely on.
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        points.push_back(pt(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)));
    }
    return points;
}

VuveZirGlyph sheetPolygonO() {
    VuveZirGlyph glyph = glyphWith("O", {polygonStroke({sheetCircle(120, 0.3)})});
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

// Bundles the queue with records of what the model asked for and handed out. Its callbacks point
// back to it, so it must outlive the model it makes.
struct SmoothingFixture {
    SmoothingJobs jobs;
    std::vector<std::pair<VuveZirGlyph, double>> fits;
    // Only its presence matters: the text is not used, and the error thrown is noPolygons.
    std::optional<std::string> failWith;
    std::vector<VuveZirGlyph> applied;

    std::unique_ptr<SmoothingModel> model(const VuveZirGlyph& glyph = sheetPolygonO()) {
        SmoothingModel::Services services;
        services.launch = jobs.launcher();
        services.fit = [this](const VuveZirGlyph& original, double units, std::stop_token stop) {
            // Recorded before the possible failure, so refused fits count too.
            fits.emplace_back(original, units);
            if (failWith)
                throw VuveZirTraceSmoothing::Failure(VuveZirTraceSmoothing::Failure::Kind::noPolygons);
            // Without a forced failure the real fitter runs, with dense curves allowed, so these
            // tests also cover its results.
            return VuveZirTraceSmoothing::fit(original, units, true, stop);
        };
        return std::make_unique<SmoothingModel>(
            glyph, VuveZirMetrics{}, [this](const VuveZirGlyph& glyph) { applied.push_back(glyph); },
            services);
    }
};

}  // namespace

TEST(SmoothingSheet, TheFirstFitRunsAtFiveUnitsAndShowsTheOriginalUntilItEnds) {
    SmoothingFixture f;
    auto model = f.model();
    // Building the model launches nothing; the first request comes from appear().
    EXPECT_TRUE(f.jobs.queue.empty());
    model->appear();
    ASSERT_EQ(f.jobs.queue.size(), 1u);
    EXPECT_TRUE(model->working());
    EXPECT_FALSE(model->controlsEnabled());
    EXPECT_FALSE(model->applyEnabled());
    // With no candidate yet, smoothed() falls back to the original, so the sheet has something to
    // draw during the fit.
    EXPECT_EQ(model->smoothed(), model->original());
    EXPECT_EQ(SmoothingModel::nodeCount(model->smoothed()), 120u);
    EXPECT_EQ(model->message(), "");

    f.jobs.run();
    ASSERT_EQ(f.fits.size(), 1u);
    EXPECT_EQ(f.fits[0].second, 5);
    EXPECT_FALSE(model->working());
    ASSERT_TRUE(model->candidate());
    EXPECT_EQ(model->smoothed(), *model->candidate());
    EXPECT_TRUE(model->candidate()->strokes[0].isVector());
    EXPECT_LT(SmoothingModel::nodeCount(*model->candidate()), 20u);
    EXPECT_EQ(model->message(), SmoothingModel::reviewMessage);
    EXPECT_TRUE(model->applyEnabled());
    EXPECT_EQ(model->title(), "Simplify outline: O");
}

TEST(SmoothingSheet, AToleranceChangeClearsTheCandidateAndRefitsTheOriginal) {
    SmoothingFixture f;
    auto model = f.model();
    model->appear();
    f.jobs.run();
    ASSERT_TRUE(model->candidate());

    EXPECT_FALSE(model->setTolerance(3));  // not a preset
    // A refused value leaves the choice alone: index 3 is still the 5 units of the first fit, and
    // 0.5 below is index 0.
    EXPECT_EQ(model->presetIndex(), 3u);
    EXPECT_TRUE(model->setTolerance(0.5));
    EXPECT_FALSE(model->candidate());
    EXPECT_EQ(model->smoothed(), model->original());
    EXPECT_FALSE(model->applyEnabled());
    EXPECT_EQ(model->message(), SmoothingModel::reviewMessage);  // kept while the new fit runs
    EXPECT_FALSE(model->setTolerance(1));                        // the picker is off while it runs
    EXPECT_EQ(model->presetIndex(), 0u);
    f.jobs.run();
    ASSERT_EQ(f.fits.size(), 2u);
    // The second fit gets the original, not the first candidate, so errors do not add up from one
    // tolerance to the next.
    EXPECT_EQ(f.fits[1].first, model->original());
    EXPECT_EQ(f.fits[1].second, 0.5);
    EXPECT_TRUE(model->candidate());
}

TEST(SmoothingSheet, AFailureIsShownAndKeptWhileTheNextFitRuns) {
    SmoothingFixture f;
    f.failWith = "refused";
    auto model = f.model();
    model->appear();
    f.jobs.run();
    const std::string sentence =
        VuveZirTraceSmoothing::Failure::message(VuveZirTraceSmoothing::Failure::Kind::noPolygons);
    EXPECT_EQ(model->message(), sentence);
    EXPECT_FALSE(model->candidate());
    EXPECT_FALSE(model->applyEnabled());
    // After a failure the controls come back, so another tolerance or a new preview can be tried,
    // while applying stays off.
    EXPECT_TRUE(model->controlsEnabled());

    f.failWith.reset();
    model->preview();
    EXPECT_TRUE(model->working());
    EXPECT_EQ(model->message(), sentence);
    f.jobs.run();
    // preview() repeats the fit at the tolerance already chosen, still 5 units here.
    EXPECT_EQ(f.fits.back().second, 5);
    EXPECT_EQ(model->message(), SmoothingModel::reviewMessage);
}

TEST(SmoothingSheet, PenStrokesCountNoNodesAndTheRealFitterRefusesThem) {
    SmoothingFixture f;
    auto model = f.model(glyphWith("n", {penStroke({pt(0.2, 0.2), pt(0.4, 0.6), pt(0.6, 0.2)})}));
    EXPECT_EQ(SmoothingModel::nodeCount(model->original()), 0u);
    model->appear();
    f.jobs.run();
    EXPECT_EQ(model->message(),
              VuveZirTraceSmoothing::Failure::message(VuveZirTraceSmoothing::Failure::Kind::noPolygons));
    EXPECT_FALSE(model->applyEnabled());
    EXPECT_EQ(SmoothingModel::nodeCount(model->smoothed()), 0u);
}

TEST(SmoothingSheet, ApplyHandsTheCandidateOverOnceAndCloses) {
    SmoothingFixture f;
    auto model = f.model();
    EXPECT_FALSE(model->apply());
    model->appear();
    f.jobs.run();
    // Copied before applying, so the comparison at the end does not depend on what the model keeps
    // after it closes.
    const VuveZirGlyph shown = *model->candidate();
    EXPECT_TRUE(model->apply());
    EXPECT_TRUE(model->closed());
    // The first apply closed the sheet, so neither a second apply nor an explicit close hands the
    // glyph over again.
    EXPECT_FALSE(model->apply());
    model->close();
    ASSERT_EQ(f.applied.size(), 1u);
    EXPECT_EQ(f.applied[0], shown);
}

TEST(SmoothingSheet, StaleResultsAfterANewRequestOrClosingChangeNothing) {
    SmoothingFixture f;
    auto model = f.model();
    model->appear();
    const std::string first = model->revision();
    model->close();
    // Closing changes the revision as well as asking the worker to stop, so a job that finishes
    // anyway is recognised as stale.
    EXPECT_NE(model->revision(), first);
    ASSERT_EQ(f.jobs.queue.size(), 1u);
    EXPECT_TRUE(f.jobs.queue[0].stop.stop_requested());
    f.jobs.run();
    // The flag stays as it was at closing, because the late delivery is ignored as a whole, not
    // just its candidate.
    EXPECT_TRUE(model->working());
    EXPECT_FALSE(model->candidate());
    EXPECT_EQ(model->message(), "");
    EXPECT_FALSE(model->apply());
    EXPECT_TRUE(f.applied.empty());

    // A superseded request: its result, arriving after a newer request started, is dropped.
    SmoothingFixture g;
    g.failWith = "refused";
    auto again = g.model();
    again->appear();
    ASSERT_EQ(g.jobs.queue.size(), 1u);
    // Copied before run() moves the job away, so the first request's delivery can be called again
    // once a newer one is pending.
    const SmoothingModel::Deliver late = g.jobs.queue[0].deliver;
    g.jobs.run();
    g.failWith.reset();
    again->preview();
    again->preview();  // refused while a fit runs
    ASSERT_EQ(g.jobs.queue.size(), 1u);
    late(SmoothingModel::Outcome{false, std::nullopt, "late"});
    // Had the late outcome been taken for the current one, it would have ended the pending fit and
    // replaced the message.
    EXPECT_TRUE(again->working());
    EXPECT_NE(again->message(), "late");
    g.jobs.run();
    EXPECT_TRUE(again->candidate());
    EXPECT_EQ(again->message(), SmoothingModel::reviewMessage);
}

TEST(SmoothingSheet, TheWorkerFitsOffTheMainThreadAndStopsWhenClosed) {
    (void)MainContext::isMainThread();
    std::vector<VuveZirGlyph> applied;
    // No services are passed, so the model uses its own launcher and fitter. Results reach it
    // while runUntil pumps the main context.
    SmoothingModel model(sheetPolygonO(), VuveZirMetrics{},
                         [&](const VuveZirGlyph& glyph) { applied.push_back(glyph); });
    model.appear();
    ASSERT_TRUE(MainContext::runUntil([&] { return !model.working(); }, std::chrono::seconds(120)));
    ASSERT_TRUE(model.candidate());
    EXPECT_TRUE(model.apply());
    ASSERT_EQ(applied.size(), 1u);

    // Closed at once: the worker is asked to stop and its delivery finds nothing to change.
    auto closing = std::make_unique<SmoothingModel>(
        sheetPolygonO(), VuveZirMetrics{}, [&](const VuveZirGlyph& glyph) { applied.push_back(glyph); });
    closing->appear();
    closing->close();
    // The model is destroyed while its worker may still be running, so the delivery must not touch
    // it.
    closing.reset();
    ASSERT_TRUE(MainContext::runUntil([] { return SmoothingModel::runningWorkers() == 0; },
                                      std::chrono::seconds(120)));
    bool marker = false;
    // Posted once no worker is left, the marker queues behind any delivery already waiting. When
    // it has run, that delivery has had its turn, and the count below can be trusted to include
    // its effect.
    MainContext::post([&marker] { marker = true; });
    EXPECT_TRUE(MainContext::runUntil([&] { return marker; }, std::chrono::seconds(60)));
    EXPECT_EQ(applied.size(), 1u);
}

TEST(SmoothingSheet, TheTitleKeepsTheCharacterAsStored) {
    SmoothingFixture f;
    // The first two look alike, but one is a single code point and the other an e followed by a
    // combining accent; comparing bytes shows that the title does not normalise them.
    for (const std::string character : {"\u00e9", "e\u0301", "\u304b"}) {
        auto model = f.model(glyphWith(character, {polygonStroke({sheetCircle(12, 0.2)})}));
        EXPECT_EQ(model->title(), "Simplify outline: " + character);
    }
}

}  // namespace VuveZirSmoothingSheetModelTests
