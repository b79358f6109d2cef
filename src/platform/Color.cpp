/*
 * Converts between hex text and colour components, scaling each byte by 255. Parsing falls back to
 * black and formatting clamps, so neither reports an error.
 */
#include "platform/Color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace glyphmere {

Color Color::fromHex(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    while (!text.empty() && text.back() == '#') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::uint64_t value = 0;
    bool valid = !text.empty();
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // Stops before the shift would push out high bits; leading zeros do not count towards this
        // limit.
        if (digit < 0 || value > (UINT64_MAX >> 4)) {
            valid = false;
            break;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    if (!valid) value = 0;
    // "#FF8000" gives 1.0, 128/255 and 0. Short forms are not expanded: "F00" is 0x000F00, a dark
    // green.
    return Color{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1.0};
}

std::string Color::rgbHex() const {
    auto component = [](double value) {
        const double scaled = std::round(value * 255.0);  // halves away from zero
        // Written as a negation so that NaN gives 0 as negative values do.
        if (!(scaled >= 0)) return 0;
        return static_cast<int>(std::min(scaled, 255.0));
    };
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", component(red), component(green), component(blue));
    return text;
}

}  // namespace glyphmere
