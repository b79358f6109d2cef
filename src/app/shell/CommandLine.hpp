#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WindowQaSwitch.hpp"

namespace glyphmere {

// What a run of the program does, decided from its arguments alone.
enum class CheckRun {
    fontAvailable,
    integrationCheck,
    handoffFixture,
    artworkFixtures,
    performanceAudit,
    starterQualityAudit,
    stressRegressionCheck,
    windowSelfTest,
    selfTest,
    interactive,
};

struct LaunchChoice {
    CheckRun run = CheckRun::interactive;
    std::string value;  // the argument after a value switch, else empty
    bool operator==(const LaunchChoice&) const = default;
};

namespace CommandLine {

inline constexpr std::string_view fontAvailable = "--font-available";
inline constexpr std::string_view integrationCheck = "--integration-check";
inline constexpr std::string_view handoffFixture = "--handoff-fixture";
inline constexpr std::string_view artworkFixtures = "--vuve-zir-artwork-fixtures";
inline constexpr std::string_view performanceAudit = "--performance-audit";
inline constexpr std::string_view starterQualityAudit = "--starter-quality-audit";
inline constexpr std::string_view stressRegressionCheck = "--stress-regression-check";
inline constexpr std::string_view windowSelfTest = "--window-self-test";
inline constexpr std::string_view selfTest = "--self-test";
inline constexpr std::string_view windowQa = windowQaSwitch;

// The argument after the first occurrence of a value switch; nothing when the switch is
// absent or its first occurrence is the last argument. Exact comparison only: no "=" form.
std::optional<std::string> value(const std::vector<std::string>& arguments, std::string_view valueSwitch);
// Whether any argument equals the flag.
bool has(const std::vector<std::string>& arguments, std::string_view flag);

// The first switch of the fixed order that matches decides the run; otherwise interactive.
LaunchChoice choose(const std::vector<std::string>& arguments);

// The switch text of a check run ("--self-test" …); empty for the interactive run.
std::string_view switchName(CheckRun run);

}  // namespace CommandLine
}  // namespace glyphmere
