#pragma once
#include <string>
#include <string_view>

namespace glyphmere {

// A name as a label shows it: GTK reads a label's text up to its first NUL, so each NUL shows as
// the symbol for null (U+2400) and the rest of the name stays in view.
inline std::string shownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            shown += "\u2400";
        else
            shown += c;
    }
    return shown;
}

}  // namespace glyphmere
