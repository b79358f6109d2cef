/*
 * Checks the sidebar's reserved width, the minimum size of its reveal control and the corner
 * radius for small and large shapes.
 */
#include <gtest/gtest.h>

#include "ui/WorkspaceSidebarLayout.hpp"

namespace glyphmere {
namespace WorkspaceSidebarLayoutTests {

namespace {

TEST(WorkspaceSidebarLayout, ReservesTheWholeSidebarOrNothing) {
    EXPECT_EQ(WorkspaceSidebarLayout::reservedWidth(false), 256);
    EXPECT_EQ(WorkspaceSidebarLayout::reservedWidth(true), 0);
    EXPECT_GE(WorkspaceSidebarLayout::revealWidth, 44);
    EXPECT_GE(WorkspaceSidebarLayout::revealHeight, 44);
    // The results fit a radius of 15 limited by the full width and half the height: 10 wide gives
    // 10, 20 high gives 10, and 52 by 64 reaches 15.
    EXPECT_EQ(WorkspaceSidebarLayout::edgeRadius(10, 64), 10);
    EXPECT_EQ(WorkspaceSidebarLayout::edgeRadius(52, 20), 10);
    EXPECT_EQ(WorkspaceSidebarLayout::edgeRadius(52, 64), 15);
}

}  // namespace
}  // namespace WorkspaceSidebarLayoutTests

}  // namespace glyphmere
