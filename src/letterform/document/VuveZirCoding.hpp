#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.hpp"
#include "platform/Json.hpp"

// Strict JSON reading for "vuve-zir.json": a missing required key, a null where a value
// is required, a value of the wrong JSON type or a malformed UUID fails the document; a
// missing optional key or a null reads as absent; unknown keys are ignored.
namespace glyphmere::VuveZirCoding {

inline constexpr const char* errorDomain = "Glyphmere.VuveZir";

[[noreturn]] void fail(const std::string& sentence);

// The value is an object (what names it in the message, "a stroke").
void requireObject(const Json& json, const char* what);

const Json& member(const Json& object, const char* key);
const Json* optionalMember(const Json& object, const char* key);

double number(const Json& value, const char* key);
std::int64_t integer(const Json& value, const char* key);
bool boolean(const Json& value, const char* key);
std::string text(const Json& value, const char* key);
// A UUID text, returned in its upper-case form.
std::string uuid(const Json& value, const char* key);

double requiredNumber(const Json& object, const char* key);
std::int64_t requiredInteger(const Json& object, const char* key);
bool requiredBool(const Json& object, const char* key);
std::string requiredText(const Json& object, const char* key);
std::string requiredUuid(const Json& object, const char* key);
// An identifier that may be any text, as stored (a stroke's); a UUID text in its upper-case
// form.
std::string requiredIdentifier(const Json& object, const char* key);
std::optional<double> optionalNumber(const Json& object, const char* key);
std::optional<std::string> optionalText(const Json& object, const char* key);
std::optional<std::string> optionalUuid(const Json& object, const char* key);

const Json& requiredArray(const Json& object, const char* key);
const Json* optionalArray(const Json& object, const char* key);
const Json& requiredObjectMember(const Json& object, const char* key);

std::vector<std::string> textList(const Json& array, const char* key);

// Elements of an array decoded with their own from_json.
template <class T>
std::vector<T> decodeList(const Json& array) {
    std::vector<T> result;
    result.reserve(array.size());
    for (const Json& element : array) result.push_back(element.get<T>());
    return result;
}

template <class T>
std::vector<T> requiredList(const Json& object, const char* key) {
    return decodeList<T>(requiredArray(object, key));
}

template <class T>
std::optional<std::vector<T>> optionalList(const Json& object, const char* key) {
    const Json* array = optionalArray(object, key);
    if (array == nullptr) return std::nullopt;
    return decodeList<T>(*array);
}

template <class T>
void setOptional(Json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = *value;
}

}  // namespace glyphmere::VuveZirCoding
