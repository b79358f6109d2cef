#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

class Defaults;

// How the board editor shows its inspector: docked in full, as a slim tool rail with a
// pop-over, not at all, or in a floating panel.
enum class StudioInspectorMode { expanded, slim, hidden, floating };

inline constexpr std::array<StudioInspectorMode, 4> allStudioInspectorModes = {
    StudioInspectorMode::expanded, StudioInspectorMode::slim, StudioInspectorMode::hidden,
    StudioInspectorMode::floating};

const char* rawName(StudioInspectorMode mode);
template <>
std::optional<StudioInspectorMode> fromRawName<StudioInspectorMode>(std::string_view name);
// The text every control shows for a mode ("Full inspector" …) and its symbol name.
const char* title(StudioInspectorMode mode);
const char* symbol(StudioInspectorMode mode);

// The docked mode the user chose last, kept under "spacesInspectorMode". Floating is a
// transient choice: it is never written, and a stored "floating" (or any other text, or no
// text) reads as expanded.
namespace StudioInspectorPreference {

inline constexpr const char* key = "spacesInspectorMode";
StudioInspectorMode mode(const Defaults& defaults);
void setMode(StudioInspectorMode mode, Defaults& defaults);

}  // namespace StudioInspectorPreference

// The inspector's widths in points, and the docked width kept under "studioInspectorWidth".
namespace StudioInspectorLayout {

inline constexpr double slimWidth = 52;
inline constexpr double fullIdealWidth = 310;
inline constexpr double fullMinimumWidth = 280;
inline constexpr double fullMaximumWidth = 500;
inline constexpr const char* widthKey = "studioInspectorWidth";
static_assert(slimWidth >= 44 && slimWidth < fullMinimumWidth);

// The width the docked inspector opens at: the stored one (310 when missing or 0), held
// within 280...500.
double restoredWidth(const Defaults& defaults);
// The width to keep for a docked pane that is now paneWidth wide: nothing below 280, at
// most 500.
std::optional<double> keptWidth(double paneWidth);
// Stores keptWidth(paneWidth) when there is one; true when it stored.
bool storeWidth(double paneWidth, Defaults& defaults);

}  // namespace StudioInspectorLayout
}  // namespace glyphmere
