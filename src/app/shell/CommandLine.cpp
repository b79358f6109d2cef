#include "app/shell/CommandLine.hpp"

#include <algorithm>
#include <utility>

namespace glyphmere::CommandLine {

std::optional<std::string> value(const std::vector<std::string>& arguments, std::string_view valueSwitch) {
    auto found = std::find(arguments.begin(), arguments.end(), valueSwitch);
    if (found == arguments.end() || std::next(found) == arguments.end()) return std::nullopt;
    return *std::next(found);
}

bool has(const std::vector<std::string>& arguments, std::string_view flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
}

LaunchChoice choose(const std::vector<std::string>& arguments) {
    const std::pair<std::string_view, CheckRun> valueSwitches[] = {
        {fontAvailable, CheckRun::fontAvailable},
        {integrationCheck, CheckRun::integrationCheck},
        {handoffFixture, CheckRun::handoffFixture},
        {artworkFixtures, CheckRun::artworkFixtures},
    };
    for (const auto& [name, run] : valueSwitches) {
        if (auto found = value(arguments, name)) return {run, *found};
    }
    const std::pair<std::string_view, CheckRun> flags[] = {
        {performanceAudit, CheckRun::performanceAudit},
        {starterQualityAudit, CheckRun::starterQualityAudit},
        {stressRegressionCheck, CheckRun::stressRegressionCheck},
        {windowSelfTest, CheckRun::windowSelfTest},
        {selfTest, CheckRun::selfTest},
    };
    for (const auto& [name, run] : flags) {
        if (has(arguments, name)) return {run, {}};
    }
    return {};
}

std::string_view switchName(CheckRun run) {
    switch (run) {
        case CheckRun::fontAvailable:
            return fontAvailable;
        case CheckRun::integrationCheck:
            return integrationCheck;
        case CheckRun::handoffFixture:
            return handoffFixture;
        case CheckRun::artworkFixtures:
            return artworkFixtures;
        case CheckRun::performanceAudit:
            return performanceAudit;
        case CheckRun::starterQualityAudit:
            return starterQualityAudit;
        case CheckRun::stressRegressionCheck:
            return stressRegressionCheck;
        case CheckRun::windowSelfTest:
            return windowSelfTest;
        case CheckRun::selfTest:
            return selfTest;
        case CheckRun::interactive:
            return {};
    }
    return {};
}

}  // namespace glyphmere::CommandLine
