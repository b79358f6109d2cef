/*
 * Checks the two-way mapping between a popup's rows and the values behind them, including values
 * with no row and rows out of range.
 */
#include <gtest/gtest.h>

#include "ui/NestPopupSelection.hpp"

namespace glyphmere {
namespace NestPopupSelectionTests {

namespace {

TEST(NestPopupSelection, MapsValuesToIndicesAndBack) {
    const NestPopupSelection::Options<int> sizes = {{"Small", 12}, {"Medium", 16}, {"Again", 16}};
    // Rows 1 and 2 both hold 16 and the first match wins, so choosing row 2 and looking its value
    // up again gives row 1.
    EXPECT_EQ(NestPopupSelection::selectedIndex(sizes, 16), 1);
    EXPECT_EQ(NestPopupSelection::selectedIndex(sizes, 99), -1);
    EXPECT_EQ(NestPopupSelection::chosenValue(sizes, 2), 16);
    // Three options make 2 the last valid index; 3 and -1 give no value.
    EXPECT_EQ(NestPopupSelection::chosenValue(sizes, 3), std::nullopt);
    EXPECT_EQ(NestPopupSelection::chosenValue(sizes, -1), std::nullopt);
    const NestPopupSelection::Options<std::string> none;
    EXPECT_EQ(NestPopupSelection::selectedIndex(none, std::string("x")), -1);
    EXPECT_EQ(NestPopupSelection::labels(sizes), (std::vector<std::string>{"Small", "Medium", "Again"}));
}

}  // namespace
}  // namespace NestPopupSelectionTests

}  // namespace glyphmere
