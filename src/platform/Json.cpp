/*
 * Codes raw bytes as Base64 text and back, and turns JSON syntax errors into Error. nlohmann's
 * library finds to_json and from_json by argument-dependent lookup, so Data converts like a
 * built-in type. The decoder reports bad text as nullopt, and from_json makes an Error of it.
 */
#include "platform/Json.hpp"

namespace glyphmere {
namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

void to_json(Json& json, const Data& data) {
    json = JsonCoding::base64Encode(data.bytes);
}

void from_json(const Json& json, Data& data) {
    if (!json.is_string()) throw Error(ErrorDomain::json, "Binary data is not a Base64 string.");
    auto decoded = JsonCoding::base64Decode(json.get_ref<const std::string&>());
    if (!decoded) throw Error(ErrorDomain::json, "Binary data is not valid Base64.");
    // Assigned only after both checks, so a failure leaves data as it was.
    data.bytes = std::move(*decoded);
}

namespace JsonCoding {

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += alphabet[(n >> 6) & 63];
        text += alphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte fills two characters, the second ending in four zero bits: 0x4D becomes "TQ==".
    if (rest == 1) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += alphabet[(n >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    size_t length = text.size();
    size_t padding = 0;
    // Strips at most two "="; a third stays in the text and fails in sextet.
    while (length > 0 && text[length - 1] == '=' && padding < 2) {
        --length;
        ++padding;
    }
    // Padding, where present, must complete a group of four: "TQ" and "TQ==" decode, "TQ=" does
    // not.
    if (padding > 0 && (length + padding) % 4 != 0) return std::nullopt;
    // A single character left over carries six bits, too few for a byte.
    if (length % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < length; ++i) {
        int value = sextet(text[i]);
        if (value < 0) return std::nullopt;
        // Bits already written drift out at the top of the unsigned buffer, which does no harm as
        // at most 12 are ever pending.
        buffer = (buffer << 6) | uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(uint8_t((buffer >> bits) & 0xFF));
        }
    }
    // Leftover bits must be zero in canonical Base64.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return bytes;
}

Json parse(std::string_view bytes, const std::string& whatIsRead) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw Error(ErrorDomain::json,
                    "The " + whatIsRead + " is not valid JSON (at byte " + std::to_string(error.byte) + ").");
    }
}

}  // namespace JsonCoding
}  // namespace glyphmere
