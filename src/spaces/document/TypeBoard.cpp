/*
 * Names, checks and stores the canvases of a typeboard. A legacy name is shown by the canvas's
 * position instead of as stored, and nextCanvasName avoids the names shown, not the stored ones.
 * The checks return a sentence for the first problem they find, whereas the JSON functions throw
 * on malformed data and do not run those checks.
 */
#include "spaces/document/TypeBoard.hpp"

#include "spaces/document/SharedIds.hpp"

#include <algorithm>

#include "platform/Uuid.hpp"
#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {
namespace {

// "^Direction [A-Z]( copy)*$", whole name, case-sensitive.
bool isLegacyName(const std::string& name) {
    const std::string prefix = "Direction ";
    // The size test guarantees that a character follows the prefix, which the next line reads.
    if (name.size() < prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return false;
    char letter = name[prefix.size()];
    if (letter < 'A' || letter > 'Z') return false;
    // "Direction B copy copy" leaves " copy copy", which is stripped to nothing and matches;
    // "Direction AB" leaves "B" and does not.
    std::string_view rest = std::string_view(name).substr(prefix.size() + 1);
    while (rest.starts_with(" copy")) rest.remove_prefix(5);
    return rest.empty();
}

}  // namespace

TypeBoard TypeBoard::make() {
    TypeBoard board;
    board.directions.push_back(TypeDirection::make("Canvas 1"));
    return board;
}

std::string TypeBoard::canvasName(const TypeDirection& direction) const {
    if (!isLegacyName(direction.name)) return direction.name;
    // Matched by id, so a copy of a direction works too. A legacy name in third place shows as
    // "Canvas 3", and a direction not on the board as "Canvas 1".
    auto it = std::find_if(directions.begin(), directions.end(),
                           [&](const TypeDirection& d) { return d.id == direction.id; });
    std::size_t position = it == directions.end() ? 1 : std::size_t(it - directions.begin()) + 1;
    return "Canvas " + std::to_string(position);
}

std::string TypeBoard::nextCanvasName() const {
    std::vector<std::string> shown;
    shown.reserve(directions.size());
    for (const auto& direction : directions) shown.push_back(canvasName(direction));
    // With "Canvas 1" and "Canvas 3" shown, n starts at 3, finds it taken and ends at "Canvas 4";
    // the gap at 2 is not filled.
    std::size_t n = directions.size() + 1;
    while (std::find(shown.begin(), shown.end(), "Canvas " + std::to_string(n)) != shown.end()) ++n;
    return "Canvas " + std::to_string(n);
}

std::optional<std::string> TypeBoard::canvasIdProblem() const {
    auto shared =
        firstSharedId(directions, [](const TypeDirection& d) -> const std::string& { return d.id; });
    if (!shared) return std::nullopt;
    return "The typeboard \"" + name + "\" has two canvases with the id \"" + *shared + "\".";
}

std::optional<std::string> TypeBoard::validityProblem() const {
    if (directions.empty()) return "The typeboard \"" + name + "\" has no canvas.";
    if (auto problem = canvasIdProblem()) return problem;
    for (const auto& direction : directions) {
        if (auto problem = direction.validityProblem()) return problem;
    }
    if (checkpoints) {
        for (const auto& checkpoint : *checkpoints) {
            if (auto problem = checkpoint.direction.validityProblem())
                return "A checkpoint of the typeboard \"" + name + "\" is invalid. " + *problem;
        }
    }
    return std::nullopt;
}

void to_json(Json& out, const TypeBoard& board) {
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["id"] = SpacesCoding::uuidText(board.id, "id");
    json["name"] = board.name;
    json["directions"] = board.directions;
    if (board.selectedDirection)
        json["selectedDirection"] = SpacesCoding::uuidText(*board.selectedDirection, "selectedDirection");
    json["candidates"] = board.candidates;
    // An absent list leaves out the key and an empty one is written as an empty array, so reading
    // keeps the two apart.
    if (board.checkpoints) json["checkpoints"] = *board.checkpoints;
    out = std::move(json);
}

void from_json(const Json& json, TypeBoard& board) {
    using namespace SpacesCoding;
    requireObject(json, "A typeboard");
    // Filled aside and moved over at the end, so a throw midway leaves `board` unchanged.
    TypeBoard result;
    result.id = uuid(json, "id");
    result.name = text(json, "name");
    result.directions = records<TypeDirection>(requiredArray(json, "directions"));
    result.selectedDirection = optionalUuid(json, "selectedDirection");
    result.candidates = texts(requiredArray(json, "candidates"), "candidates");
    if (const Json& value = optionalArray(json, "checkpoints"); !value.is_null()) {
        result.checkpoints = records<DirectionCheckpoint>(value);
    }
    board = std::move(result);
}

}  // namespace glyphmere
