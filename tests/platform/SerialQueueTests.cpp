#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SerialQueue.hpp"

namespace SerialQueueTests {

using namespace glyphmere;

TEST(SerialQueue, RunsWorkInOrderOnOneThreadAndSyncWaits) {
    std::vector<int> order;
    std::thread::id worker;
    {
        SerialQueue queue("test.serial");
        EXPECT_EQ(queue.label(), "test.serial");
        for (int i = 0; i < 50; ++i) {
            queue.async([&, i] {
                if (i == 0) worker = std::this_thread::get_id();
                EXPECT_EQ(worker, std::this_thread::get_id());
                order.push_back(i);
            });
        }
        queue.sync([&] { order.push_back(50); });
        EXPECT_EQ(order.size(), 51u);  // everything before the sync work has run
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_THROW(queue.sync([] { throw std::runtime_error("failed"); }), std::runtime_error);
        for (int i = 51; i < 60; ++i) queue.async([&, i] { order.push_back(i); });
    }
    // Destruction ran the work already submitted.
    ASSERT_EQ(order.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

}  // namespace SerialQueueTests
