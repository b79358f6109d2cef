#include "platform/JsonEncoder.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"
#include "platform/StringLiteral.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::JsonEncoder {
namespace {

void requireFinite(const nlohmann::json& value) {
    if (value.is_number_float()) {
        if (!std::isfinite(value.get<double>())) {
            throw Error(ErrorDomain::json, "A number that is not finite cannot be written as JSON.");
        }
    } else if (value.is_structured()) {
        for (const auto& element : value) requireFinite(element);
    }
}

// How many bytes at `at` are DEL or a C1 control (U+0080 to U+009F), else 0.
std::size_t controlBytes(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == 0x7F) return 1;
    if (byte != 0xC2 || at + 1 >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
    return 0;
}

// "\u00xx" for DEL or a C1 control, which JSON allows raw but generated files never carry.
void appendControlEscape(std::string_view text, std::size_t at, std::size_t bytes, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    const unsigned scalar = bytes == 1 ? 0x7Fu : static_cast<unsigned char>(text[at + 1]);
    out += "\\u00";
    out += hex[scalar >> 4];
    out += hex[scalar & 0xF];
}

// The JSON text with DEL and the C1 controls escaped and, when asked, every "/" too.
std::string escapedText(std::string_view text, bool escapeSlashes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t bytes = controlBytes(text, at)) {
            appendControlEscape(text, at, bytes, escaped);
            at += bytes;
            continue;
        }
        if (escapeSlashes && text[at] == '/') escaped += '\\';
        escaped += text[at++];
    }
    return escaped;
}

std::string stringText(const nlohmann::json& value, bool escapeSlashes = false) {
    try {
        // Only strings reach here with escaping on, so every "/" belongs to one.
        return escapedText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict),
                           escapeSlashes);
    } catch (const nlohmann::json::type_error&) {
        throw Error(ErrorDomain::json, "A text that is not valid UTF-8 cannot be written as JSON.");
    }
}

std::string realText(double number) {
    char buffer[64];
    std::to_chars_result result{};
    // Whole numbers JSON readers take back exactly are written without a fraction.
    if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0) {
        result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 0);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, number);
    }
    return std::string(buffer, result.ptr);
}

void writePretty(const nlohmann::json& value, int depth, std::string& out, bool escapeSlashes) {
    const std::string inner(std::size_t(depth + 1) * 2, ' ');
    const std::string outer(std::size_t(depth) * 2, ' ');
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        // nlohmann::json keeps its members in a std::map: ascending byte order of the keys.
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            out += stringText(nlohmann::json(it.key()), escapeSlashes);
            out += " : ";
            writePretty(it.value(), depth + 1, out, escapeSlashes);
        }
        out += "\n" + outer + "}";
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            writePretty(element, depth + 1, out, escapeSlashes);
        }
        out += "\n" + outer + "]";
    } else if (value.is_number_float()) {
        out += realText(value.get<double>());
    } else {
        out += stringText(value, escapeSlashes && value.is_string());
    }
}

// A JSON string written straight into the text: the escapes nlohmann-json writes, DEL and the
// C1 controls, and U+2028 and U+2029, which end a line in JavaScript source; malformed UTF-8
// fails.
void appendScriptString(const std::string& text, std::string& out) {
    static const StringLiteral literal(
        {{U'"', "\\\""},
         {U'\\', "\\\\"},
         {U'\b', "\\b"},
         {U'\f', "\\f"},
         {U'\n', "\\n"},
         {U'\r', "\\r"},
         {U'\t', "\\t"}},
        [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; },
        StringLiteral::fourHexDigits, StringLiteral::Malformed::refuse);
    if (!literal.append(text, out))
        throw Error(ErrorDomain::json, "A text that is not valid UTF-8 cannot be written as JSON.");
}

void writeCompact(const nlohmann::json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ',';
            first = false;
            appendScriptString(it.key(), out);
            out += ':';
            writeCompact(it.value(), out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            writeCompact(element, out);
        }
        out += ']';
    } else if (value.is_string()) {
        appendScriptString(value.get_ref<const std::string&>(), out);
    } else if (value.is_number_float()) {
        out += realText(value.get<double>());
    } else {
        out += stringText(value);
    }
}

}  // namespace

std::string encodeCompactSortedForScript(const nlohmann::json& value) {
    requireFinite(value);
    std::string text;
    writeCompact(value, text);
    return text;
}

std::string encodePrettySorted(const nlohmann::json& value) {
    requireFinite(value);
    std::string text;
    writePretty(value, 0, text, false);
    return text;
}

std::string encodePrettySortedEscapingSlashes(const nlohmann::json& value) {
    requireFinite(value);
    std::string text;
    writePretty(value, 0, text, true);
    return text;
}

std::string encodeCompact(const nlohmann::json& value) {
    requireFinite(value);
    std::string text;
    try {
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        throw Error(ErrorDomain::json, "A text that is not valid UTF-8 cannot be written as JSON.");
    }
    // Outside strings compact JSON never holds "/", and the dump never escapes it, so every
    // "/" in the text belongs to a string.
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string escapingRawControls(std::string_view jsonText) {
    return escapedText(jsonText, false);
}

}  // namespace glyphmere::JsonEncoder
