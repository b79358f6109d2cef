// Every test process runs in a temporary home of its own with only the fixture fonts.
#include <gtest/gtest.h>

#include "support/TemporaryHome.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    glyphmere::test::TemporaryHome home;
    return RUN_ALL_TESTS();
}
