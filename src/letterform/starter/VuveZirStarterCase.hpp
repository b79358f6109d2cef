#pragma once
#include <string>

namespace glyphmere {

// Whether a character counts as a capital in the starter assist: it equals its own
// upper-cased form (so digits and marks count too).
bool vuveZirStarterIsCapital(const std::string& character);

}  // namespace glyphmere
