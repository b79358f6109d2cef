#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// The compact JSON text of the program's data files: no line breaks or indentation,
// forward slashes inside strings written as "\/" (readers accept both forms), and a
// number that JSON cannot express (NaN, infinity) makes encoding fail with an Error
// instead of being written as null.
namespace glyphmere::JsonEncoder {

std::string encodeCompact(const nlohmann::json& value);

}  // namespace glyphmere::JsonEncoder
