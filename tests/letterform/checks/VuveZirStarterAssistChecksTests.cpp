#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "letterform/checks/VuveZirStarterAssistChecks.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace VuveZirStarterAssistChecksTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

// TMPDIR pointed at a fresh folder for one test.
class StarterChecksFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = Locations::makeTemporaryFolder("starter-checks-test-");
        const char* previous = std::getenv("TMPDIR");
        if (previous) previous_ = previous;
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
    std::optional<std::string> previous_;
};

// The exports check each font from a scratch copy in a temporary folder of their own: with
// the temporary directory gone, the first export fails as it would on a full disk.
TEST_F(StarterChecksFolder, AFailingExportEndsTheRunWithoutOutputOrSpecimen) {
    const fs::path gone = folder_ / "gone";
    setenv("TMPDIR", gone.c_str(), 1);
    std::ostringstream out;
    EXPECT_THROW(
        {
            try {
                VuveZirStarterAssistChecks::run(out);
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "A temporary folder could not be created in " + gone.string() + ".");
                throw;
            }
        },
        Error);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace

}  // namespace VuveZirStarterAssistChecksTests
