#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/Json.hpp"

namespace glyphmere {

// The advanced Library settings, "pro-library.json". Every key is required in the file.
struct ProState {
    std::map<std::string, std::string> familyOverrides;  // face PostScript name -> family name
    std::map<std::string, std::string> mainPreviews;     // family name -> face PostScript name
    std::map<std::string, std::set<std::string>> tags;   // face PostScript name -> tags
    // face PostScript name -> (axis tag read as a big-endian 32-bit integer -> value)
    std::map<std::string, std::map<std::int64_t, double>> axes;
    std::map<std::string, std::map<std::string, std::int64_t>> features;  // face -> (feature tag -> value)
    std::map<std::string, std::string> notes;                             // face PostScript name -> note

    bool operator==(const ProState&) const = default;
};

void to_json(Json& json, const ProState& state);
// Throws glyphmere::Error when a key is missing or a value has the wrong type.
void from_json(const Json& json, ProState& state);

}  // namespace glyphmere
