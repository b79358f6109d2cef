/*
 * Reads typed values out of parsed JSON and ends the whole decoding with an exception at the first
 * value that does not fit. The required and optional readers first look the key up through
 * member() or optionalMember(), then hand the value to a converter such as number() or uuid(),
 * which checks its type. Failures run through fail(), so they share one error domain and one
 * opening sentence. No state is kept between calls.
 */
#include "letterform/document/VuveZirCoding.hpp"

#include <cctype>
#include <cmath>

#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirCoding {
namespace {

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// Never returns, which is why integer() can end in this call without a return statement.
[[noreturn]] void wrongType(const char* key, const char* expected) {
    fail("The value of " + quoted(key) + " is not " + expected + ".");
}

}  // namespace

void fail(const std::string& sentence) {
    throw Error(errorDomain, "The Dizivadevu Vodazi data is malformed. " + sentence);
}

void requireObject(const Json& json, const char* what) {
    if (!json.is_object()) fail(std::string("Expected ") + what + " to be a JSON object.");
}

// An explicit null counts as missing. The reference points into object, so it must not outlive it.
const Json& member(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) fail("The key " + quoted(key) + " is missing.");
    return *it;
}

// Null pointer for both an absent key and a stored null; callers cannot tell the two apart.
const Json* optionalMember(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

double number(const Json& value, const char* key) {
    if (!value.is_number()) wrongType(key, "a number");
    return value.get<double>();
}

std::int64_t integer(const Json& value, const char* key) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(INT64_MAX)) wrongType(key, "a whole number");
        return static_cast<std::int64_t>(unsignedValue);
    }
    // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 is refused. The bound
    // lies just below 2^53, up to which a double holds whole numbers exactly, and it keeps the
    // cast within 64 bits.
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15)
            return static_cast<std::int64_t>(d);
    }
    wrongType(key, "a whole number");
}

bool boolean(const Json& value, const char* key) {
    if (!value.is_boolean()) wrongType(key, "true or false");
    return value.get<bool>();
}

std::string text(const Json& value, const char* key) {
    if (!value.is_string()) wrongType(key, "a text");
    return value.get<std::string>();
}

std::string uuid(const Json& value, const char* key) {
    std::string result = text(value, key);
    if (result.size() != 36 || !isUuid(result)) wrongType(key, "a UUID");
    // One letter case lets ids be compared as plain strings. The cast to unsigned char matters
    // because toupper is undefined for negative char values.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

double requiredNumber(const Json& object, const char* key) {
    return number(member(object, key), key);
}
std::int64_t requiredInteger(const Json& object, const char* key) {
    return integer(member(object, key), key);
}
bool requiredBool(const Json& object, const char* key) {
    return boolean(member(object, key), key);
}
std::string requiredText(const Json& object, const char* key) {
    return text(member(object, key), key);
}
std::string requiredUuid(const Json& object, const char* key) {
    return uuid(member(object, key), key);
}

// Unlike requiredUuid(), a text that is not a UUID is returned unchanged instead of failing.
std::string requiredIdentifier(const Json& object, const char* key) {
    std::string result = requiredText(object, key);
    if (result.size() == 36 && isUuid(result)) {
        for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// Absence gives nullopt, but a present value of the wrong type still throws, as in the other
// optional readers.
std::optional<double> optionalNumber(const Json& object, const char* key) {
    const Json* value = optionalMember(object, key);
    if (value == nullptr) return std::nullopt;
    return number(*value, key);
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
    const Json* value = optionalMember(object, key);
    if (value == nullptr) return std::nullopt;
    return text(*value, key);
}

std::optional<std::string> optionalUuid(const Json& object, const char* key) {
    const Json* value = optionalMember(object, key);
    if (value == nullptr) return std::nullopt;
    return uuid(*value, key);
}

const Json& requiredArray(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_array()) wrongType(key, "a list");
    return value;
}

// An empty list gives a valid pointer to it, distinct from the null pointer for an absent one.
const Json* optionalArray(const Json& object, const char* key) {
    const Json* value = optionalMember(object, key);
    if (value != nullptr && !value->is_array()) wrongType(key, "a list");
    return value;
}

const Json& requiredObjectMember(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_object()) wrongType(key, "an object");
    return value;
}

// One element that is not a text fails the whole list; the message names the list's key, not the
// element's position.
std::vector<std::string> textList(const Json& array, const char* key) {
    std::vector<std::string> result;
    result.reserve(array.size());
    for (const Json& element : array) result.push_back(text(element, key));
    return result;
}

}  // namespace glyphmere::VuveZirCoding
