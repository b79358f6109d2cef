#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// The one-file backup document: the four records of the user's work, each in the form of its
// own data file. The Spaces and Dizivadevu Vodazi documents are carried as their owners' JSON
// (the Library does not include the other workspaces); their owners decode them when merging.
struct LibraryBackup {
    std::int64_t version = 1;      // every writer puts 1; decoding accepts any integer
    SavedLibrary library;          // as "library.json"
    ProState pro;                  // as "pro-library.json"
    Json spaces = Json::object();  // as "spaces.json"
    std::optional<Json> vuveZir;   // as "vuve-zir.json"; absent in documents made before it existed

    // Compact JSON: "version", "library", "pro", "spaces" and, when present, "vuveZir", in this
    // order; an absent state is left out, never written as null.
    std::string encoded() const;
    // Requires the first four keys with values of their types ("spaces" and "vuveZir" must be
    // objects); "vuveZir" absent or null reads as absent; other keys are ignored. Throws Error.
    static LibraryBackup decode(std::string_view bytes);
};

}  // namespace glyphmere
