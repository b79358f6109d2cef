#pragma once
#include <string>
#include <string_view>

namespace glyphmere {

// A colour in the sRGB colour space, components nominally 0…1 (extended values allowed).
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;

    // An opaque colour from hex text: "#" stripped from both ends, then one base-16
    // number (optional "+") whose bits 16-23, 8-15 and 0-7 are red, green and blue.
    // Unreadable text gives black; never fails.
    static Color fromHex(std::string_view text);
    // Six upper-case hexadecimal digits, red, green, blue, without "#".
    std::string rgbHex() const;

    bool operator==(const Color&) const = default;
};

}  // namespace glyphmere
