#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Date.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

using Json = nlohmann::json;

// Raw bytes; JSON codes them as one Base64 string.
struct Data {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Data&) const = default;
};
void to_json(Json& json, const Data& data);
void from_json(const Json& json, Data& data);

namespace JsonCoding {

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
// Strict Base64 (standard alphabet, padding optional); nullopt for any other text.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

// Parses bytes as JSON; a syntax error becomes an Error naming what was read.
Json parse(std::string_view bytes, const std::string& whatIsRead);

// A required key: a missing key or a value of the wrong type is an Error.
template <class T>
T required(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        throw Error(ErrorDomain::json, std::string("The key \"") + key + "\" is missing.");
    }
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        throw Error(ErrorDomain::json, std::string("The key \"") + key + "\" has a value of the wrong type.");
    }
}

// An optional key: missing or null gives nullopt; a value of the wrong type is an Error.
template <class T>
std::optional<T> optional(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        throw Error(ErrorDomain::json, std::string("The key \"") + key + "\" has a value of the wrong type.");
    }
}

// An optional key with a default for older files.
template <class T>
T value(const Json& object, const char* key, T fallback) {
    std::optional<T> found = optional<T>(object, key);
    return found ? std::move(*found) : std::move(fallback);
}

// Writes the key only when the value is present, so optional keys stay absent.
template <class T>
void setOptional(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

}  // namespace JsonCoding
}  // namespace glyphmere

namespace nlohmann {
// std::optional codes as the value or null.
template <class T>
struct adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& value) {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    static void from_json(const json& j, std::optional<T>& value) {
        if (j.is_null())
            value.reset();
        else
            value = j.template get<T>();
    }
};
}  // namespace nlohmann
