#pragma once
#include <cstdint>
#include <string>

namespace glyphmere {

// The answer of Library::createCollection.
struct CollectionCreationResult {
    enum class Kind { created, invalidName, duplicateName, noAvailableFonts, saveFailed };

    Kind kind = Kind::invalidName;
    std::string name;         // created: the stored name
    std::int64_t count = 0;   // created: the number of families stored

    static CollectionCreationResult created(std::string name, std::int64_t count) {
        return {Kind::created, std::move(name), count};
    }
    static CollectionCreationResult of(Kind kind) { return {kind, {}, 0}; }

    bool operator==(const CollectionCreationResult&) const = default;
};

}  // namespace glyphmere
