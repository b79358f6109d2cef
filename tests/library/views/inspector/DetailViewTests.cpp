/*
 * Pins the inspector's tab titles in their order and the height of its sheet for different
 * monitors.
 */
#include <gtest/gtest.h>

#include "library/views/inspector/DetailView.hpp"

namespace DetailViewTests {

using namespace glyphmere;

namespace {

TEST(DetailView, NineTabsInOrder) {
    EXPECT_EQ(DetailView::tabs(),
              (std::vector<std::string>{"All styles", "Preview", "Similar", "Glyphs", "Waterfall",
                                        "Body layout", "OpenType", "Context", "Adobe scripts"}));
}

TEST(DetailView, SheetHeightLeavesNinetyPointsOfTheMonitor) {
    // 910 is the turning point: 910 − 90 is exactly the full 820, and one less gives 819. An
    // unknown monitor gets the full height.
    const std::pair<std::optional<int>, int> cases[] = {
        {std::nullopt, 820}, {1080, 820}, {910, 820}, {909, 819}, {800, 710},
    };
    for (const auto& [monitor, height] : cases) EXPECT_EQ(DetailView::sheetHeight(monitor), height);
}

}  // namespace

}  // namespace DetailViewTests
