/*
 * Exercises the font repair check from two sides. One test runs it over a catalog with nothing to
 * repair and expects a specific error, no output and no leftover files, which it can tell because
 * TMPDIR points at a private folder meanwhile. The other takes the generated fixture font through
 * inspection, repair with the recommended fixes and a second parse.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/health/FontRepairChecks.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "platform/Locations.hpp"

namespace glyphmere {
namespace FontRepairChecksTests {

namespace {

namespace fs = std::filesystem;

// Only paths are recorded and no file is opened, so a catalog can list a font that need not exist.
Family familyOf(std::vector<fs::path> files) {
    Family family;
    family.name = "Fixture";
    for (const fs::path& file : files) {
        Face face;
        face.name = file.stem().string();
        face.url = file;
        family.faces.push_back(face);
    }
    return family;
}

// Points TMPDIR at a fresh folder, so the suite's temporary items can be counted.
class FontRepairChecksRun : public testing::Test {
protected:
    void SetUp() override {
        temporary = Locations::makeTemporaryFolder("glyphmere-repair-checks-");
        const char* previousValue = std::getenv("TMPDIR");
        // Copied into a string, because a later setenv may invalidate the pointer from getenv.
        // previous stays empty if the variable was unset, and TearDown then unsets it again
        // instead of leaving an empty value.
        if (previousValue) previous = previousValue;
        setenv("TMPDIR", temporary.c_str(), 1);
    }
    void TearDown() override {
        if (previous)
            setenv("TMPDIR", previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(temporary);
    }
    bool temporaryIsEmpty() const { return fs::is_empty(temporary); }

    fs::path temporary;
    std::optional<std::string> previous;
};

TEST_F(FontRepairChecksRun, FailsWithoutARepairableInstalledFont) {
    // The single face is a .pfb path, which gives the run no font to rebuild.
    const std::vector<Family> catalog{familyOf({"/usr/share/fonts/truetype/dejavu/DejaVuSans.pfb"})};
    testing::internal::CaptureStdout();
    try {
        FontRepairChecks::run(catalog);
        ADD_FAILURE() << "passed";
    } catch (const FontRepairError& error) {
        EXPECT_STREQ(error.what(),
                     "Font repair check failed: A rebuilt local font should pass FreeType validation");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(temporaryIsEmpty());
}

TEST(FontRepairChecksFixture, FindingsAndRepairOfTheBuiltFixture) {
    const FontRepairEngine::Bytes fixture = FontRepairChecks::fixtureFont();
    const FontInspection inspection = FontRepairEngine::inspect(fixture, "/check/BudNull.ttf");
    std::vector<std::string> titles;
    for (const FontHealthIssue& issue : inspection.issues) titles.push_back(issue.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Empty name records", "Duplicate name records",
                                                "Optional legacy subfamily compatibility",
                                                "Optional version-name normalization"}));
    EXPECT_EQ(inspection.names,
              (FontNameSnapshot{"BudNull", "Medium", "BudNull Medium", "BudNullMedium", "1.0"}));
    EXPECT_TRUE(inspection.canRepair);

    const auto repaired = FontRepairEngine::repairedData(fixture, inspection.recommendedFixes(), false);
    std::vector<FontHealthIssue> issues;
    const auto parsed = FontRepairEngine::parse(repaired, issues);
    ASSERT_TRUE(parsed);
    std::vector<std::string> texts;
    // A record whose text can't be decoded becomes "?" and shows up as a mismatch in the list.
    for (const auto& record : parsed->names) texts.push_back(record.text().value_or("?"));
    // "Regular" takes the place of "Medium", which moves to the end after a second "BudNull", and
    // version "1.0" becomes "Version 1.000".
    EXPECT_EQ(texts, (std::vector<std::string>{"BudNull", "Regular", "BudNull Medium", "BudNullMedium",
                                               "Version 1.000", "BudNull", "Medium"}));
}

}  // namespace
}  // namespace FontRepairChecksTests

}  // namespace glyphmere
