// Planted suites for the check of --suites-in-children: one of each way a suite can end.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace {

int touched = 0;

TEST(PlantedPass, Passes) {
    SUCCEED();
}

TEST(PlantedFail, Fails) {
    ADD_FAILURE() << "planted failure";
}

TEST(PlantedCrash, Aborts) {
    std::abort();
}

// Says it started on the pipe GLYPHMERE_PLANTED_STARTED names, if any.
TEST(PlantedHang, NeverEnds) {
    if (const char* started = std::getenv("GLYPHMERE_PLANTED_STARTED")) std::ofstream(started) << "started\n";
    for (;;) pause();
}

// The first changes the program's state; the second must not see it.
TEST(PlantedStateChange, ChangesAGlobal) {
    touched = 1;
}

TEST(PlantedStateFresh, SeesTheProgramAsStarted) {
    EXPECT_EQ(touched, 0);
}

}  // namespace
