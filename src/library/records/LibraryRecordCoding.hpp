#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "library/records/ChunkedNameSet.hpp"
#include "library/records/NameSet.hpp"
#include "platform/Json.hpp"

// Strict decoding helpers shared by the Library records: a value of the wrong JSON type
// is an Error (nlohmann would quietly turn true into 1 or 1.5 into 1).
namespace glyphmere::LibraryRecordCoding {

const Json& member(const Json& object, const char* key);          // required key
const Json* optionalMember(const Json& object, const char* key);  // absent or null: nullptr

void requireObject(const Json& value, const char* what);
std::string string(const Json& value, const char* what);
// The string inside the value, without a copy.
const std::string& stringRef(const Json& value, const char* what);
bool boolean(const Json& value, const char* what);
double number(const Json& value, const char* what);
// An integer: a JSON integer, or a number with no fraction, within 64 bits.
std::int64_t integer(const Json& value, const char* what);
// A JSON array of strings; repeated elements are kept once.
std::set<std::string> stringSet(const Json& value, const char* what);
NameSet nameSet(const Json& value, const char* what);
std::vector<std::string> stringArray(const Json& value, const char* what);
std::map<std::string, std::string> stringMap(const Json& value, const char* what);

Json toJson(const std::set<std::string>& strings);
Json toJson(NameSetView names);
Json toJson(const ChunkedNameSet& names);

}  // namespace glyphmere::LibraryRecordCoding
