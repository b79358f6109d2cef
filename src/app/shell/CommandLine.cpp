/*
 * Picks what one launch does by scanning its arguments against a single ordered table, which also
 * turns a run back into its switch text. The table's order, not the order on the command line,
 * settles which of several switches wins.
 */
#include "app/shell/CommandLine.hpp"

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/RawName.hpp"

namespace glyphmere::CommandLine {
namespace {

// The switch of every check run: the value switches, then the flags, each part in the order
// that decides between them.
constexpr RawNames<CheckRun, 9> switches{{
    {CheckRun::fontAvailable, fontAvailable},
    {CheckRun::integrationCheck, integrationCheck},
    {CheckRun::handoffFixture, handoffFixture},
    {CheckRun::artworkFixtures, artworkFixtures},
    {CheckRun::performanceAudit, performanceAudit},
    {CheckRun::starterQualityAudit, starterQualityAudit},
    {CheckRun::stressRegressionCheck, stressRegressionCheck},
    {CheckRun::windowSelfTest, windowSelfTest},
    {CheckRun::selfTest, selfTest},
}};
static_assert(coversCasesInOrder(switches));
// Splits the table: the first four entries need a following argument, the rest stand alone. A new
// value switch goes into the first part and raises this count.
constexpr std::size_t valueSwitchCount = 4;

}  // namespace

std::optional<std::string> value(const std::vector<std::string>& arguments, std::string_view valueSwitch) {
    auto found = std::find(arguments.begin(), arguments.end(), valueSwitch);
    if (found == arguments.end() || std::next(found) == arguments.end()) return std::nullopt;
    return *std::next(found);
}

bool has(const std::vector<std::string>& arguments, std::string_view flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
}

LaunchChoice choose(const std::vector<std::string>& arguments) {
    // A value switch without a following argument falls through to the flags: "--self-test
    // --font-available" gives selfTest, while "--font-available --self-test" gives fontAvailable
    // with the value "--self-test".
    for (const auto& [run, name] : std::span(switches).first(valueSwitchCount)) {
        if (auto found = value(arguments, name)) return {run, *found};
    }
    for (const auto& [run, name] : std::span(switches).subspan(valueSwitchCount)) {
        if (has(arguments, name)) return {run, {}};
    }
    return {};
}

std::string_view switchName(CheckRun run) {
    return rawNameIn(switches, run);
}

}  // namespace glyphmere::CommandLine
