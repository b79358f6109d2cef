#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "letterform/checks/VuveZirStarterAssistChecks.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "support/TestRegex.hpp"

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

TEST_F(StarterChecksFolder, PassesAndNamesTheSpecimenItWrote) {
    std::ostringstream out;
    const fs::path specimen = VuveZirStarterAssistChecks::run(out);
    EXPECT_EQ(out.str(),
              "PASS: starter Latin proposals, editable outlines, provenance, preservation of drawn glyphs, "
              "both case "
              "directions, one-seed and mixed-seed TrueType export. " +
                  specimen.string() + "\n");
    EXPECT_EQ(specimen.filename(), "glyphmere-starter-specimen.svg");
    EXPECT_EQ(specimen.parent_path().parent_path(), folder_);
    EXPECT_TRUE(
        test::matchesWhole(specimen.parent_path().filename().string(), "glyphmere-starter-[A-Za-z0-9]{6}"));

    std::ifstream file(specimen);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u + 3 * 52 + 1);  // every letter drawn or proposed
    EXPECT_EQ(
        lines[0],
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1015" width="1000" height="1015">)");
    EXPECT_EQ(lines[1], R"(<rect width="1000" height="1015" fill="#f7f5f1"/>)");
    EXPECT_EQ(lines.back(), "</svg>");
    // A (index 0) proposed, H (index 7) drawn; b (index 27) in the fourth row's fourth cell.
    EXPECT_EQ(lines[2],
              R"(<rect x="3" y="3" width="119" height="139" rx="7" fill="white" stroke="#dad8d3"/>)");
    EXPECT_EQ(
        lines[4],
        R"(<text x="12" y="130" fill="#555" font-family="-apple-system,Arial" font-size="13">A starter</text>)");
    EXPECT_EQ(
        lines[2 + 3 * 7 + 2],
        R"(<text x="887" y="130" fill="#555" font-family="-apple-system,Arial" font-size="13">H drawn</text>)");
    EXPECT_TRUE(lines[2 + 3 * 27 + 1].starts_with(
        R"x(<g transform="translate(393 442) scale(0.12)" fill="#252523" fill-rule="nonzero"><path d="M)x"));
}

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
