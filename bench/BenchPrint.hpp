// The line a benchmark prints for a figure.
#pragma once

#include <cstdio>
#include <string>

#include "platform/NumberFormat.hpp"

namespace bench {

// "BENCH <name> <value> <unit>", the value with `digits` decimals, and "  target <target>"
// after it when there is one.
inline void print(const std::string& name, double value, int digits, const char* unit,
                  const char* target = nullptr) {
    std::printf("BENCH %s %s %s%s%s\n", name.c_str(), glyphmere::NumberFormat::fixed(value, digits).c_str(),
                unit, target ? "  target " : "", target ? target : "");
}

}  // namespace bench
