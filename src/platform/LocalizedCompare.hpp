#pragma once
#include <string_view>

namespace glyphmere {

// The order a file browser uses, in the user's current locale: case ignored, runs of
// digits compared by value ("Style 9" before "Style 10"). Returns <0, 0 or >0.
// Safe on any thread.
int localizedStandardCompare(std::string_view a, std::string_view b);

inline bool localizedStandardLess(std::string_view a, std::string_view b) {
    return localizedStandardCompare(a, b) < 0;
}

}  // namespace glyphmere
