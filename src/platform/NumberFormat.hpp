#pragma once
#include <string>

// Numbers in generated text (CSS, scripts, reports, JSON), formatted as the en_US_POSIX
// locale does and never through the process locale: "." as the decimal separator, no
// grouping, no exponent, no "-0".
namespace glyphmere::NumberFormat {

// At most maxFractionDigits decimals, trailing zeros dropped: 12.5, 3, 0.333333.
std::string decimal(double value, int maxFractionDigits = 6);
// Exactly fractionDigits decimals: fixed(2.5, 2) == "2.50".
std::string fixed(double value, int fractionDigits);
// The shortest text that reads back to the same double ("0.1", "1e+21" is never produced).
std::string shortest(double value);
std::string integer(long long value);

}  // namespace glyphmere::NumberFormat

namespace glyphmere::NumberFormat {

// A file size in decimal units: whole kilobytes below 1,000,000 bytes ("0 KB", "12 KB"),
// megabytes with one decimal from there ("1.5 MB", "12 MB").
std::string byteCount(unsigned long long bytes);

}  // namespace glyphmere::NumberFormat
