/*
 * Names a space for display, looks for shared ids and converts the space to and from JSON. The id
 * checks return a sentence instead of throwing, and from_json does not run them, so a caller has
 * to ask for them after reading.
 */
#include "spaces/document/DesignSpace.hpp"

#include "platform/Uuid.hpp"
#include "spaces/document/SharedIds.hpp"
#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

DesignSpace DesignSpace::make() {
    return DesignSpace{};
}

// Only the shown name changes; to_json writes the stored one.
std::string DesignSpace::displayName() const {
    return name == "Zirazav Ozozav" ? "My projects" : name;
}

std::optional<std::string> DesignSpace::boardIdProblem() const {
    if (auto shared = firstSharedId(boards, [](const TypeBoard& b) -> const std::string& { return b.id; }))
        return "The space \"" + name + "\" has two typeboards with the id \"" + *shared + "\".";
    return std::nullopt;
}

// Typeboard ids come first, then the canvases of each typeboard in turn, and the first problem
// found ends the search.
std::optional<std::string> DesignSpace::idProblem() const {
    if (auto problem = boardIdProblem()) return problem;
    for (const TypeBoard& board : boards) {
        if (auto problem = board.canvasIdProblem()) return problem;
    }
    return std::nullopt;
}

void to_json(Json& out, const DesignSpace& space) {
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["id"] = SpacesCoding::uuidText(space.id, "id");
    json["name"] = space.name;
    json["boards"] = space.boards;
    out = std::move(json);
}

void from_json(const Json& json, DesignSpace& space) {
    using namespace SpacesCoding;
    requireObject(json, "A space");
    DesignSpace result;
    result.id = uuid(json, "id");
    result.name = text(json, "name");
    result.boards = records<TypeBoard>(requiredArray(json, "boards"));
    // Assigned last, so an exception while reading leaves the caller's space as it was.
    space = std::move(result);
}

}  // namespace glyphmere
