/*
 * Checks that a cancelled run never delivers its report, whether it is cancelled during its delay
 * or in the middle of computing. AuditRuns hands the analysis queue a compute and a deliver
 * closure per change, and these share counters and flags with the test thread under one mutex.
 * Calling sync() on that queue is the barrier before results are read.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "spaces/audit/WebFontAuditWork.hpp"

namespace glyphmere {
namespace WebFontAuditWorkTests {

namespace {

using namespace std::chrono_literals;

TEST(WebFontAuditCancellation, StaysCancelled) {
    WebFontAuditCancellation token;
    EXPECT_FALSE(token.isCancelled());
    token.cancel();
    token.cancel();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_FALSE(WebFontAuditCancellation().isCancelled());
    EXPECT_EQ(WebFontAuditWork::analysis().label(), "Quillnest.web-font-audit");
    EXPECT_EQ(&WebFontAuditWork::analysis(), &WebFontAuditWork::analysis());
}

// What the sheet does per change: cancel the previous token, schedule a new run.
class AuditRuns {
public:
    void change(int number) {
        if (current_) current_->cancel();
        current_ = std::make_shared<WebFontAuditCancellation>();
        // Both closures capture this, so the object has to live until the queue has drained, which
        // delivered() waits for.
        WebFontAuditWork::schedule(
            current_,
            [this, number] {
                {
                    // The inner block gives the mutex back before it is locked again below;
                    // std::mutex is not recursive, so holding it would deadlock.
                    std::lock_guard guard(mutex_);
                    ++computed_;
                }
                if (number == blockingRun_) {
                    std::unique_lock lock(mutex_);
                    started_ = true;
                    wake_.notify_all();
                    wake_.wait_for(lock, 60s, [&] { return released_; });
                }
                WebFontAuditReport report;
                // The run's number travels in canvasCount, so the delivery shows which run it came
                // from.
                report.canvasCount = number;
                return report;
            },
            [this](WebFontAuditReport report) {
                std::lock_guard guard(mutex_);
                delivered_.push_back(report.canvasCount);
                wake_.notify_all();
            },
            delay_);
    }
    bool waitForStart() {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, 60s, [&] { return started_; });
    }
    void release() {
        std::lock_guard guard(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    std::vector<int> delivered() {
        // The barrier comes before the lock, since the closures being waited for need the same
        // mutex.
        WebFontAuditWork::analysis().sync([] {});  // everything scheduled so far has run
        std::lock_guard guard(mutex_);
        return delivered_;
    }
    int computed() {
        std::lock_guard guard(mutex_);
        return computed_;
    }
    // Changes are numbered from 1, so 0 blocks none of them.
    int blockingRun_ = 0;
    std::chrono::milliseconds delay_ = 120ms;

private:
    std::shared_ptr<WebFontAuditCancellation> current_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> delivered_;
    int computed_ = 0;
    bool started_ = false, released_ = false;
};

TEST(WebFontAuditWork, ThreeQuickChangesGiveOneReportFromTheLast) {
    AuditRuns runs;
    // A delay no stall of this thread outlasts, so the first two runs are cancelled before
    // they start, however busy the machine.
    runs.delay_ = 3s;
    runs.change(1);
    runs.change(2);
    runs.change(3);
    // However late the worker ran, a cancelled run never delivers.
    EXPECT_EQ(runs.delivered(), std::vector<int>{3});
}

TEST(WebFontAuditWork, AChangeDuringARunDropsThatRunsReport) {
    AuditRuns runs;
    runs.blockingRun_ = 1;
    runs.change(1);
    // Run 1 is now past its delay and inside its computation, so the next change cancels a run in
    // progress.
    ASSERT_TRUE(runs.waitForStart());
    runs.change(2);
    runs.release();
    EXPECT_EQ(runs.delivered(), std::vector<int>{2});
    // Both runs computed, so run 1 was dropped at delivery and not skipped.
    EXPECT_EQ(runs.computed(), 2);
}

}  // namespace
}  // namespace WebFontAuditWorkTests

}  // namespace glyphmere
