/*
 * Reads and writes JSON members under strict rules, throwing an Error in the json domain that says
 * what was at fault. The readers share two lookups: requiredMember throws for an absent or null
 * key, while member turns absence into null, which the optional scalar readers return as no value.
 * What was found then goes through a type check such as numberValue or textValue, whose mismatches
 * end in wrongType.
 */
#include "spaces/document/SpacesCoding.hpp"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Uuid.hpp"

namespace glyphmere::SpacesCoding {
namespace {

// member returns a reference to this when a key is absent, so it has to outlive the call; a local
// null would dangle.
const Json nullJson;

std::string keyName(const char* key) {
    return std::string("the key \"") + key + "\"";
}

}  // namespace

// The returned reference points into `object`, so it is valid only while that lives and keeps the
// member.
const Json& requiredMember(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) missingKey(key);
    if (it->is_null()) wrongType(keyName(key));
    return *it;
}

const Json& requiredObject(const Json& object, const char* key) {
    const Json& value = requiredMember(object, key);
    if (!value.is_object()) wrongType(keyName(key));
    return value;
}

const Json& requiredArray(const Json& object, const char* key) {
    const Json& value = requiredMember(object, key);
    if (!value.is_array()) wrongType(keyName(key));
    return value;
}

// Callers test the result with is_null, since an absent key and a stored null both come back as
// null; an empty array stays an array.
const Json& optionalArray(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_null() && !value.is_array()) wrongType(keyName(key));
    return value;
}

const Json& optionalObject(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_null() && !value.is_object()) wrongType(keyName(key));
    return value;
}

// Raises the first letter of the phrase it gets, so keyName can start in lower case: the key "id"
// becomes The key "id" has a value of the wrong type.
void wrongType(const std::string& what) {
    std::string sentence = what;
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    throw Error(ErrorDomain::json, sentence + " has a value of the wrong type.");
}

void missingKey(const char* key) {
    throw Error(ErrorDomain::json, std::string("The key \"") + key + "\" is missing.");
}

void requireObject(const Json& json, const char* what) {
    if (!json.is_object()) throw Error(ErrorDomain::json, std::string(what) + " is not a JSON object.");
}

const Json& member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullJson : *it;
}

double numberValue(const Json& value, const std::string& what) {
    // Integers count as numbers too: 3 reads as 3.0, while true and "3" are refused.
    if (!value.is_number()) wrongType(what);
    return value.get<double>();
}

std::int64_t integerValue(const Json& value, const std::string& what) {
    if (value.is_number_integer()) {
        // An unsigned value above the int64 maximum would not survive the conversion below, so it
        // is refused first.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            wrongType(what);
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // A whole number written with a fraction part (2.0) still reads as an integer.
        double real = value.get<double>();
        // The bound lies below 2^53, where a double still holds each whole number exactly, and it
        // keeps the cast in range; 2.5 fails the trunc test and 1e16 fails the bound.
        if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.0e15) {
            return static_cast<std::int64_t>(real);
        }
    }
    wrongType(what);
}

std::string textValue(const Json& value, const std::string& what) {
    if (!value.is_string()) wrongType(what);
    return value.get<std::string>();
}

double number(const Json& object, const char* key) {
    return numberValue(requiredMember(object, key), keyName(key));
}

std::optional<double> optionalNumber(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    return numberValue(value, keyName(key));
}

std::int64_t integer(const Json& object, const char* key) {
    return integerValue(requiredMember(object, key), keyName(key));
}

std::string text(const Json& object, const char* key) {
    return textValue(requiredMember(object, key), keyName(key));
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    return textValue(value, keyName(key));
}

std::optional<bool> optionalBoolean(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_boolean()) wrongType(keyName(key));
    return value.get<bool>();
}

// Upper-casing gives each identifier one spelling, so ids that differ just in letter case compare
// equal after reading.
std::string uuid(const Json& object, const char* key) {
    std::string value = text(object, key);
    if (!isUuid(value)) {
        throw Error(ErrorDomain::json,
                    std::string("The key \"") + key + "\" does not hold a valid identifier.");
    }
    for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return value;
}

std::optional<std::string> optionalUuid(const Json& object, const char* key) {
    // Only an absent or null key gives no value; a malformed identifier still throws in uuid.
    if (member(object, key).is_null()) return std::nullopt;
    return uuid(object, key);
}

std::vector<std::string> texts(const Json& array, const char* key) {
    std::vector<std::string> result;
    result.reserve(array.size());
    // `key` serves the message alone; a null entry throws like any other that is not a string.
    for (const Json& element : array)
        result.push_back(textValue(element, "an entry of \"" + std::string(key) + "\""));
    return result;
}

std::string uuidText(const std::string& value, const char* key) {
    if (!isUuid(value)) {
        throw Error(ErrorDomain::json,
                    std::string("The value of \"") + key + "\" is not a valid identifier.");
    }
    std::string upper = value;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

Json finite(double value, const char* key) {
    if (!std::isfinite(value)) {
        throw Error(ErrorDomain::json, std::string("The value of \"") + key + "\" is not a finite number.");
    }
    return value;
}

}  // namespace glyphmere::SpacesCoding
