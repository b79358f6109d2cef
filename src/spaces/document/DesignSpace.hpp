#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/CopyOnWriteVector.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace glyphmere {

// A space: a named list of typeboards. Also the whole content of a Space JSON file. Copies
// share their unchanged typeboards (the store hands copies of its document to its writer).
struct DesignSpace {
    std::string id = makeUuid();  // UUID, upper case
    std::string name = "Untitled space";
    CopyOnWriteVector<TypeBoard> boards;

    // A new space with a fresh id, named "Untitled space", without typeboards.
    static DesignSpace make();

    // "My projects" for the stored name "Zirazav Ozozav"; every other name as stored.
    std::string displayName() const;

    // The sentence naming an id two of its typeboards, or two canvases of one typeboard,
    // share; nullopt when there is none.
    std::optional<std::string> idProblem() const;
    // The same for two of its typeboards alone.
    std::optional<std::string> boardIdProblem() const;

    bool operator==(const DesignSpace&) const = default;
};

void to_json(Json& json, const DesignSpace& space);
void from_json(const Json& json, DesignSpace& space);

}  // namespace glyphmere
