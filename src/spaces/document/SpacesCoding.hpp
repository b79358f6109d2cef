#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"

// Strict JSON reading and writing shared by the Spaces records: numbers must be JSON
// numbers (never booleans), integers must be whole, identifiers must be UUIDs, and a
// non-finite real refuses to be written instead of turning into null.
namespace glyphmere::SpacesCoding {

// Throws "<what> is not a JSON object." unless the value is an object.
void requireObject(const Json& json, const char* what);

double number(const Json& object, const char* key);
std::optional<double> optionalNumber(const Json& object, const char* key);
std::int64_t integer(const Json& object, const char* key);
std::string text(const Json& object, const char* key);
std::optional<std::string> optionalText(const Json& object, const char* key);
std::optional<bool> optionalBoolean(const Json& object, const char* key);

// A UUID in either case, returned in upper case.
std::string uuid(const Json& object, const char* key);
std::optional<std::string> optionalUuid(const Json& object, const char* key);

// Reads one element value (of an array or map) with the same rules; `what` names it.
double numberValue(const Json& value, const std::string& what);
std::int64_t integerValue(const Json& value, const std::string& what);
std::string textValue(const Json& value, const std::string& what);

// A UUID for writing, in upper case; throws when the text is not a UUID, so that no file
// is written that could not be read back.
std::string uuidText(const std::string& value, const char* key);

// A real for writing; throws when it is NaN or infinite.
Json finite(double value, const char* key);

// The member of an object, or null when the key is absent.
const Json& member(const Json& object, const char* key);
// A required member: absent is "missing", null is "of the wrong type".
const Json& requiredMember(const Json& object, const char* key);
// A required member that must be a JSON object (or array).
const Json& requiredObject(const Json& object, const char* key);
const Json& requiredArray(const Json& object, const char* key);
// An optional member that must be an array when present; null when absent or null.
const Json& optionalArray(const Json& object, const char* key);
const Json& optionalObject(const Json& object, const char* key);

// The elements of a JSON array decoded as records (each through its from_json).
template <class T>
std::vector<T> records(const Json& array) {
    std::vector<T> result;
    result.reserve(array.size());
    for (const Json& element : array) result.push_back(element.template get<T>());
    return result;
}
// The elements of a JSON array that must all be strings.
std::vector<std::string> texts(const Json& array, const char* key);

[[noreturn]] void wrongType(const std::string& what);
[[noreturn]] void missingKey(const char* key);

}  // namespace glyphmere::SpacesCoding
