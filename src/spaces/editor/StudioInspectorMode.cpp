/*
 * Translates inspector modes to stored names and control texts, and keeps the chosen mode and
 * docked width in Defaults. Reading replaces missing or mistyped values with usable ones, while
 * writing skips values that should not be restored. Widths are limited both when stored and when
 * read, so a setting changed elsewhere still opens within bounds.
 */
#include "spaces/editor/StudioInspectorMode.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Defaults.hpp"

namespace glyphmere {
namespace {

// These strings are what the settings hold. After renaming one, a choice saved under the old name
// would read as expanded.
constexpr RawNames<StudioInspectorMode, 4> modeNames{{
    {StudioInspectorMode::expanded, "expanded"},
    {StudioInspectorMode::slim, "slim"},
    {StudioInspectorMode::hidden, "hidden"},
    {StudioInspectorMode::floating, "floating"},
}};
static_assert(coversCasesInOrder(modeNames));

struct ModeTexts {
    const char* title;
    const char* symbol;
};

// Rows are picked by the enumerator's number, so they must follow the enum's order: hidden is 2
// and gives "Hide inspector".
constexpr std::array<ModeTexts, 4> modeTexts{{
    {"Full inspector", "sidebar.left"},
    {"Slim tools", "rectangle.righthalf.inset.filled"},
    {"Hide inspector", "rectangle"},
    {"Float inspector", "macwindow.on.rectangle"},
}};

}  // namespace

const char* rawName(StudioInspectorMode mode) {
    return rawNameIn(modeNames, mode).data();
}

template <>
std::optional<StudioInspectorMode> fromRawName<StudioInspectorMode>(std::string_view name) {
    return fromRawNameIn(modeNames, name);
}

const char* title(StudioInspectorMode mode) {
    return modeTexts[static_cast<std::size_t>(mode)].title;
}

const char* symbol(StudioInspectorMode mode) {
    return modeTexts[static_cast<std::size_t>(mode)].symbol;
}

StudioInspectorMode StudioInspectorPreference::mode(const Defaults& defaults) {
    const std::optional<nlohmann::json> stored = defaults.value(key);
    // The type test must come before get, which throws when the JSON value is not a string.
    if (!stored || !stored->is_string()) return StudioInspectorMode::expanded;
    const std::optional<StudioInspectorMode> mode =
        fromRawName<StudioInspectorMode>(stored->get<std::string>());
    if (!mode || *mode == StudioInspectorMode::floating) return StudioInspectorMode::expanded;
    return *mode;
}

void StudioInspectorPreference::setMode(StudioInspectorMode mode, Defaults& defaults) {
    // Returning early leaves the last docked mode stored: after slim and then floating, the next
    // read gives slim.
    if (mode == StudioInspectorMode::floating) return;
    defaults.set(key, rawName(mode));
}

double StudioInspectorLayout::restoredWidth(const Defaults& defaults) {
    double width = 0;
    if (const std::optional<nlohmann::json> stored = defaults.value(widthKey); stored && stored->is_number())
        width = stored->get<double>();
    // The finite test precedes the clamp because clamping NaN would return NaN. A stored 0 gives
    // 310, 120 gives 280 and 900 gives 500.
    if (!std::isfinite(width) || width == 0) width = fullIdealWidth;
    return std::clamp(width, fullMinimumWidth, fullMaximumWidth);
}

std::optional<double> StudioInspectorLayout::keptWidth(double paneWidth) {
    // Written as a negated comparison so that NaN is refused too. 279 gives nothing, 640 gives
    // 500.
    if (!(paneWidth >= fullMinimumWidth)) return std::nullopt;
    return std::min(paneWidth, fullMaximumWidth);
}

bool StudioInspectorLayout::storeWidth(double paneWidth, Defaults& defaults) {
    const std::optional<double> width = keptWidth(paneWidth);
    // A refused width leaves the earlier one in place, so shrinking the pane to 100 does not lose
    // a stored 350.
    if (!width) return false;
    defaults.set(widthKey, *width);
    return true;
}

}  // namespace glyphmere
