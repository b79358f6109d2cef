#pragma once

namespace glyphmere {

class Defaults;

enum class AppearanceSetting { system, light, dark };

// The "appearance" setting: "System" follows the desktop, unset or "Dark" is dark, any
// other value light.
AppearanceSetting appearanceSetting(const Defaults& defaults);

// Whether the accent is taken for a dark look: "Dark" (also when unset), or "System" while
// the system is dark.
bool accentIsDark(const Defaults& defaults, bool systemDark);

}  // namespace glyphmere
