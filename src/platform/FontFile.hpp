#pragma once
#include <filesystem>

namespace glyphmere {

// Where one face lives: its file and fontconfig's index within it (the face number in
// the low 16 bits, for a named instance of a variable font its number + 1 above them).
struct FontFile {
    std::filesystem::path path;
    int index = 0;

    int faceIndex() const { return index & 0xFFFF; }
    // The named instance (0-based), or -1 for the face itself.
    int namedInstance() const { return (index >> 16) - 1; }

    bool operator==(const FontFile&) const = default;
};

}  // namespace glyphmere
