/*
 * Writes numbers in fixed notation into a stack buffer with std::to_chars, then trims the text in
 * place. Non-finite input comes out as zero, and the floating-point formatters finish by removing
 * the sign from a value that rounded to zero. The byte count builds on the integer and decimal
 * formatters.
 */
#include "platform/NumberFormat.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace glyphmere::NumberFormat {
namespace {

std::string charsFixed(double value, int digits) {
    // Any double fits with up to 201 decimals: a sign, 309 integer digits and a point take 311
    // bytes. A request that overflows the buffer yields "0".
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

void dropTrailingZeros(std::string& text) {
    // Without a point the zeros are significant: "100" must not become "1".
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

void dropNegativeZero(std::string& text) {
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
}

}  // namespace

std::string decimal(double value, int maxFractionDigits) {
    if (!std::isfinite(value)) return "0";
    std::string text = charsFixed(value, maxFractionDigits < 0 ? 0 : maxFractionDigits);
    dropTrailingZeros(text);
    dropNegativeZero(text);
    return text;
}

std::string fixed(double value, int fractionDigits) {
    if (!std::isfinite(value)) value = 0;
    std::string text = charsFixed(value, fractionDigits < 0 ? 0 : fractionDigits);
    dropNegativeZero(text);
    return text;
}

std::string shortest(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "0";
    dropNegativeZero(text);
    return text;
}

std::string integer(long long value) {
    return std::to_string(value);
}

}  // namespace glyphmere::NumberFormat

namespace glyphmere::NumberFormat {

std::string byteCount(unsigned long long bytes) {
    if (bytes < 1'000'000) {
        // Rounded to the nearest kilobyte, never "0 KB" for a file that holds anything.
        unsigned long long kilobytes = (bytes + 500) / 1000;
        if (kilobytes == 0 && bytes > 0) kilobytes = 1;
        // 999,500 bytes and up round to 1000 kilobytes, which is written as a megabyte.
        if (kilobytes == 1000) return "1 MB";
        return integer(static_cast<long long>(kilobytes)) + " KB";
    }
    // Rounding to tenths first sends halves up: 1,250,000 bytes gives 12.5, then 13, then "1.3
    // MB".
    return decimal(std::round(bytes / 100'000.0) / 10.0, 1) + " MB";
}

}  // namespace glyphmere::NumberFormat
