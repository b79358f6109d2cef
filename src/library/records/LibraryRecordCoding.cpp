/*
 * Reads typed values out of JSON without silent conversion and turns name sets back into arrays. A
 * record's decoder first checks for an object, then fetches a member and passes it to the reader
 * for its type, with the key as the label for the error. Every failure is thrown as an Error of
 * the json domain, so a caller gets either a fully checked value or an exception.
 */
#include "library/records/LibraryRecordCoding.hpp"

#include <cmath>
#include <limits>

namespace glyphmere::LibraryRecordCoding {
namespace {

[[noreturn]] void wrongType(const char* what) {
    throw Error(ErrorDomain::json, std::string("The value of \"") + what + "\" has the wrong type.");
}

// A JSON array of the names, in their order.
template <class Names>
Json arrayOf(const Names& names) {
    Json array = Json::array();
    // Json has no reserve of its own, so the array inside is reached to avoid repeated growth with
    // many names.
    array.get_ref<Json::array_t&>().reserve(names.size());
    for (std::string_view name : names) array.push_back(std::string(name));
    return array;
}

}  // namespace

const Json& member(const Json& object, const char* key) {
    // On a value that is not an object, find also gives end(), which would be reported as a
    // missing key; hence requireObject comes first.
    auto it = object.find(key);
    if (it == object.end()) {
        throw Error(ErrorDomain::json, std::string("The key \"") + key + "\" is missing.");
    }
    return *it;
}

const Json* optionalMember(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void requireObject(const Json& value, const char* what) {
    if (!value.is_object()) wrongType(what);
}

std::string string(const Json& value, const char* what) {
    if (!value.is_string()) wrongType(what);
    return value.get<std::string>();
}

// The reference points into value and holds only while that value lives unchanged.
const std::string& stringRef(const Json& value, const char* what) {
    if (!value.is_string()) wrongType(what);
    return value.get_ref<const std::string&>();
}

bool boolean(const Json& value, const char* what) {
    if (!value.is_boolean()) wrongType(what);
    return value.get<bool>();
}

double number(const Json& value, const char* what) {
    if (!value.is_number()) wrongType(what);
    return value.get<double>();
}

std::int64_t integer(const Json& value, const char* what) {
    // Must come before the signed test, since is_number_integer is also true for unsigned values,
    // and 9223372036854775808 would then wrap to a negative number.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<std::int64_t>::max())) wrongType(what);
        return std::int64_t(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // 3.0 is read as 3, while 3.5 and 1e19 are refused; the range is tested before the cast
        // because casting a double outside it is undefined.
        double d = value.get<double>();
        // 2^63 is the first double outside the signed range.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0) {
            return std::int64_t(d);
        }
    }
    wrongType(what);
}

std::set<std::string> stringSet(const Json& value, const char* what) {
    if (!value.is_array()) wrongType(what);
    std::set<std::string> result;
    for (const Json& element : value) result.insert(string(element, what));
    return result;
}

NameSet nameSet(const Json& value, const char* what) {
    if (!value.is_array()) wrongType(what);
    NameSet::Builder names;
    // Passing a reference to the builder spares a temporary string for each element.
    for (const Json& element : value) names.add(stringRef(element, what));
    return names.finish();
}

std::vector<std::string> stringArray(const Json& value, const char* what) {
    if (!value.is_array()) wrongType(what);
    std::vector<std::string> result;
    result.reserve(value.size());
    for (const Json& element : value) result.push_back(string(element, what));
    return result;
}

std::map<std::string, std::string> stringMap(const Json& value, const char* what) {
    requireObject(value, what);
    std::map<std::string, std::string> result;
    for (auto it = value.begin(); it != value.end(); ++it) result.emplace(it.key(), string(it.value(), what));
    return result;
}

Json toJson(const std::set<std::string>& strings) {
    Json array = Json::array();
    for (const std::string& s : strings) array.push_back(s);
    return array;
}

Json toJson(NameSetView names) {
    return arrayOf(names);
}

Json toJson(const ChunkedNameSet& names) {
    return arrayOf(names);
}

}  // namespace glyphmere::LibraryRecordCoding
