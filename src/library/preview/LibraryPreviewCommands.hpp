#pragma once
#include <string>

namespace glyphmere {

class Defaults;

// The stored preview preferences of the Library window and the menu commands that change them.
namespace LibraryPreviewCommands {

inline constexpr const char* defaultPreviewText = "The quick brown fox jumps over the lazy dog.";
inline constexpr double defaultPreviewSize = 64;

std::string previewText(const Defaults& defaults);
double previewSize(const Defaults& defaults);
bool grid(const Defaults& defaults);

// "larger", "smaller", "resetSize", "list" and "grid"; false for any other command.
bool apply(const std::string& command, Defaults& defaults);

}  // namespace LibraryPreviewCommands
}  // namespace glyphmere
