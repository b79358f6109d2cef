#pragma once
#include <string>

namespace glyphmere {
// A random (version 4) UUID in its upper-case text form.
std::string makeUuid();
// True for the 8-4-4-4-12 hexadecimal form, either case.
bool isUuid(const std::string& text);
}  // namespace glyphmere
