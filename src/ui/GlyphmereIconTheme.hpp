#pragma once
#include <filesystem>

namespace glyphmere {

// Installs the application icon of the stored palette and appearance as the default
// window icon: GTK takes window icons from icon themes only, so the rendered sizes are
// written as PNG files into a private hicolor theme under the runtime folder, which is
// added to the icon search path.
namespace GlyphmereIconTheme {

inline constexpr const char* iconName = "local.glyphmere.app";

// The theme folder in use; written anew by every apply().
std::filesystem::path folder();
// Answers how many sizes were installed.
int apply();

}  // namespace GlyphmereIconTheme

}  // namespace glyphmere
