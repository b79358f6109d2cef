/*
 * Writes numbers, strings and font settings in the notation of each generated language. Text
 * passes through one escaping function per target, while a style's axes and features are first
 * reduced to valid four-character tags by axes() and features() and then listed by settings().
 * That order matters, because the list puts tags between quotes without escaping them. The only
 * lasting objects are two constant escaping tables, built on first use.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/JsonEncoder.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/StringLiteral.hpp"
#include "platform/Utf8Walk.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere::DeveloperHandoff {
namespace {

// Writes no leading zeros, so 10 becomes "a". A 32-bit value needs at most 8 digits, well within
// the buffer.
std::string lowerHex(std::uint32_t value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, result.ptr);
}

// Compares plain ranges, so the answer does not depend on the locale as std::isalnum would.
bool isAsciiAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string realSetting(double value) {
    // Zero is kept out of the exponent branch although it lies below 0.0001. So 0.00005 becomes
    // "5e-05", 0.5 stays "0.5" and 700 becomes "700.0".
    const double magnitude = std::fabs(value);
    // Past 2^53 whole numbers are no longer all exact; they take the exponent form too.
    if (magnitude != 0 && std::isfinite(value) && (magnitude < 0.0001 || magnitude >= 9007199254740992.0)) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        return std::string(buffer, result.ptr);
    }
    std::string text = NumberFormat::shortest(value);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// Shared by both settings() overloads, which differ only in how a value is written. The map's
// order gives ascending tags, so equal settings always yield equal text.
template <class Value, class Write>
std::string settingsList(const std::map<std::string, Value>& values, Write write) {
    if (values.empty()) return "normal";
    std::string out;
    for (const auto& [key, value] : values) {
        if (!out.empty()) out += ", ";
        out += "\"" + key + "\" " + write(value);
    }
    return out;
}

}  // namespace

std::string number(double value) {
    // Large enough for any double: the greatest has 309 digits before the point, and a sign, the
    // point and five decimals follow.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "0";
    // One trailing match of "\.?0+$": only a fraction's zeros can end the text.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        // The loop stops at the point, so zeros of the whole part survive: "1.25000" becomes
        // "1.25" and "100.00000" becomes "100", not "1".
        std::size_t end = text.size();
        while (end > point + 1 && text[end - 1] == '0') --end;
        if (end == point + 1) end = point;
        text.erase(end);
    }
    return text;
}

// The middle term is the line through the minimum at 320 px and the full size at 1200 px. For 40
// the minimum is 30 and the slope 10/880, which gives clamp(1.875rem, 1.64773rem + 1.13636vw,
// 2.5rem).
std::string fluid(double size) {
    if (size <= 20) return number(size / 16) + "rem";
    // The floor of 20 keeps a size just above the fixed range from shrinking below it: 24 would
    // fall to 18 but stops at 20.
    const double minimum = std::max(0.75 * size, 20.0);
    // 880 is the width of the range, 1200 - 320.
    const double slope = (size - minimum) / 880;
    return "clamp(" + number(minimum / 16) + "rem, " + number((minimum - 320 * slope) / 16) + "rem + " +
           number(100 * slope) + "vw, " + number(size / 16) + "rem)";
}

std::string html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // A lead byte is decoded together with its continuation bytes, so the position moves on by
        // the whole step; ASCII below moves on by one.
        if (byte >= 0x80) {
            const Utf8Walk::Step step = Utf8Walk::next(text, at);
            const char32_t scalar = step.scalar.value_or(U'\uFFFD');
            // C1 controls, like malformed bytes, have no place in an HTML text.
            Utf8Walk::append(out, scalar <= 0x9F ? U'\uFFFD' : scalar);
            at += step.bytes;
            continue;
        }
        ++at;
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\t':
            case '\n':
                out += static_cast<char>(byte);
                break;
            case '\f':
            case '\r':
                // White space HTML keeps only as a character reference.
                out += "&#" + std::to_string(byte) + ";";
                break;
            default:
                // Other controls (NUL included) are not HTML text: the replacement character.
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\uFFFD";
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    return out;
}

std::string cssString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The space ends the hex escape. Without it a line feed before "b" would read as the
        // single escape \ab instead of \a and then "b". Escaping "<" also keeps a "</style" in a
        // name from ending the style element when the sheet is embedded in HTML. Bytes from 0x80
        // up pass through unchanged.
        if (byte < 0x20 || byte == '"' || byte == '<' || byte == '>' || byte == '\\' || byte == 0x7F) {
            out += "\\" + lowerHex(byte) + " ";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string quoted(std::string_view text) {
    // Swift: the controls DEL and C1 too by their code; bytes that are not UTF-8 as they are.
    static const StringLiteral literal(
        {{U'\t', "\\t"}, {U'\n', "\\n"}, {U'\r', "\\r"}, {U'"', "\\\""}, {U'\\', "\\\\"}},
        [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }, StringLiteral::bracedHexDigits,
        StringLiteral::Malformed::keep);
    std::string out;
    literal.append(text, out);
    return out;
}

std::string json(const nlohmann::json& value) {
    return JsonEncoder::encodePrettySorted(value);
}

// An unescaped "$" would start a string template in Kotlin. Malformed bytes take the replace mode
// here, where quoted() keeps them.
std::string kotlin(std::string_view text) {
    static const StringLiteral literal(
        {{U'"', "\\\""},
         {U'\\', "\\\\"},
         {U'\t', "\\t"},
         {U'\n', "\\n"},
         {U'\r', "\\r"},
         {U'\b', "\\b"},
         {U'$', "\\$"}},
        [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }, StringLiteral::fourHexDigits,
        StringLiteral::Malformed::replace);
    std::string out;
    literal.append(text, out);
    return out;
}

std::optional<std::string> tag(std::int64_t code) {
    // The range is checked before the cast, since a code 2^32 too large would otherwise wrap onto
    // another axis's tag.
    if (code < 0 || code > 4294967295LL) return std::nullopt;
    const auto value = static_cast<std::uint32_t>(code);
    std::string text;
    // The highest byte comes first, so 0x77676874 reads "wght".
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((value >> shift) & 0xFF);
    if (!validTag(text)) return std::nullopt;
    return text;
}

bool validTag(std::string_view text) {
    if (text.size() != 4) return false;
    for (char c : text) {
        if (!isAsciiAlphanumeric(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::map<std::string, double> axes(const TypeStyle& style) {
    std::map<std::string, double> result;
    for (const auto& [code, value] : style.axes) {
        if (auto text = tag(code)) result[*text] = value;
    }
    return result;
}

std::map<std::string, std::int64_t> features(const TypeStyle& style) {
    std::map<std::string, std::int64_t> result;
    // Feature keys are already text and need only the check, unlike the numeric codes that axes()
    // has to translate.
    for (const auto& [key, value] : style.canonicalFeatures()) {
        if (validTag(key)) result[key] = value;
    }
    return result;
}

std::string settings(const std::map<std::string, std::int64_t>& values) {
    return settingsList(values, [](std::int64_t value) { return NumberFormat::integer(value); });
}

std::string settings(const std::map<std::string, double>& values) {
    return settingsList(values, realSetting);
}

}  // namespace glyphmere::DeveloperHandoff
