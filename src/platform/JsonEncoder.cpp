#include "platform/JsonEncoder.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"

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

}  // namespace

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

}  // namespace glyphmere::JsonEncoder
