// Truncated, bit-flipped and random inputs derived from the fixtures: every outcome is an
// inspection or a FontRepairError, never a crash or a read outside the data (under ASan).
#include <gtest/gtest.h>

#include <random>

#include "library/health/FontRepairChecks.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "library/health/HealthTestFonts.hpp"
#include "platform/GlyphmereInputFile.hpp"

namespace glyphmere {
namespace FontRepairBadInputTests {

namespace {

using namespace test;

const FontRepairActions everyAction(allFontRepairActions.begin(), allFontRepairActions.end());

// Runs the inspector and the rebuilder; answers a description of any failure but a refusal.
std::string misbehaviour(const Bytes& input) {
    try {
        FontInspection inspection = FontRepairEngine::inspect(input, "/fonts/input.ttf");
        if (inspection.byteCount != static_cast<std::int64_t>(input.size())) return "wrong byte count";
        for (const FontHealthIssue& issue : inspection.issues) {
            if (inspection.canRepair && issue.severity == FontHealthSeverity::error && !issue.fix)
                return "repairable despite " + issue.title;
        }
    } catch (const std::exception& error) {
        return std::string("inspect threw: ") + error.what();
    }
    try {
        Bytes result = FontRepairEngine::repairedData(input, everyAction, false);
        std::vector<FontHealthIssue> issues;
        if (!FontRepairEngine::parse(result, issues)) return "a repair that does not parse again";
    } catch (const FontRepairError&) {
    } catch (const std::exception& error) {
        return std::string("repairedData threw: ") + error.what();
    }
    return "";
}

Bytes realFixture() {
    std::string bytes = GlyphmereInputFile::read("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                                 FontRepairEngine::inspectionLimit);
    return Bytes(bytes.begin(), bytes.end());
}

// The byte range of the directory and of the name table, where mutations reach the parser.
std::vector<std::pair<std::size_t, std::size_t>> parsedRegions(const Bytes& font) {
    std::vector<std::pair<std::size_t, std::size_t>> regions{
        {0, 12 + 16 * (std::size_t(font[4]) << 8 | font[5])}};
    const std::size_t name = directoryRecord(font, "name");
    regions.emplace_back(getUInt32(font, name + 8), getUInt32(font, name + 8) + getUInt32(font, name + 12));
    return regions;
}

TEST(FontRepairBadInput, DerivedInputsNeverMisbehave) {
    std::mt19937 random(20261215);
    TestFont signedFont;
    signedFont.names.push_back({1, 0, 0, 1, *FontRepairEngine::encode("Bud", 1)});
    signedFont.extra = {{"DSIG", Bytes(8, 1)}};
    const std::vector<Bytes> sources{FontRepairChecks::fixtureFont(), signedFont.bytes(), realFixture()};

    auto check = [](const Bytes& input, const std::string& what) {
        const std::string problem = misbehaviour(input);
        EXPECT_EQ(problem, "") << what;
        return problem.empty();
    };
    for (const Bytes& source : sources) {
        const auto regions = parsedRegions(source);
        const bool small = source.size() < 4096;
        // Truncations: every length of a small source, a sample of a large one.
        for (std::size_t i = 0; i < (small ? source.size() : 150); ++i) {
            const std::size_t length =
                small ? i : std::uniform_int_distribution<std::size_t>(0, source.size())(random);
            if (!check(Bytes(source.begin(), source.begin() + static_cast<long>(length)), "truncated"))
                return;
        }
        // Single bit flips and runs of random bytes inside the parsed regions.
        for (int i = 0; i < 700; ++i) {
            Bytes input = source;
            const auto& [start, end] = regions[static_cast<std::size_t>(i) % regions.size()];
            std::uniform_int_distribution<std::size_t> at(start, std::min(end, input.size()) - 1);
            if (i % 3 == 2) {
                for (int k = 0; k < 6; ++k) input[at(random)] = static_cast<std::uint8_t>(random());
            } else {
                input[at(random)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            }
            if (!check(input, "mutated")) return;
        }
    }
    // Random bytes, some behind a valid sfnt version.
    for (int i = 0; i < 600; ++i) {
        Bytes input(std::uniform_int_distribution<std::size_t>(0, 600)(random));
        for (std::uint8_t& byte : input) byte = static_cast<std::uint8_t>(random());
        if (i % 2 == 0 && input.size() >= 6) {
            input[0] = 0, input[1] = 1, input[2] = 0, input[3] = 0, input[4] = 0;
            input[5] = static_cast<std::uint8_t>(random() % 12);
        }
        if (!check(input, "random")) return;
    }
}

}  // namespace
}  // namespace FontRepairBadInputTests

}  // namespace glyphmere
