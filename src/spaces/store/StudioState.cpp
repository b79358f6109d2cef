/*
 * Checks the Spaces document and converts it to and from JSON. The checks run from the version
 * through the ids to the typeboards and stop at the first problem. Decoding a file takes the
 * typeboards out of the parser one by one, lets from_json build the rest and then puts them back
 * into their spaces by index.
 */
#include "spaces/store/StudioState.hpp"

#include "platform/JsonHandOver.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/document/SharedIds.hpp"
#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

std::optional<std::string> StudioState::validityProblem() const {
    // Tested first, so a document of another format is reported as that and not by some id or
    // typeboard problem.
    if (version != currentVersion) {
        return "The Spaces document has the format version " + NumberFormat::integer(version) +
               ", which this version of Glyphmere cannot read.";
    }
    if (auto problem = idProblem()) return problem;
    return boardProblem();
}

std::optional<std::string> StudioState::spaceIdProblem() const {
    if (auto shared = firstSharedId(spaces, [](const DesignSpace& s) -> const std::string& { return s.id; }))
        return "Two spaces have the id \"" + *shared + "\".";
    return std::nullopt;
}

std::optional<std::string> StudioState::idProblem() const {
    if (auto problem = spaceIdProblem()) return problem;
    for (const DesignSpace& space : spaces) {
        if (auto problem = space.idProblem()) return problem;
    }
    return std::nullopt;
}

std::optional<std::string> StudioState::boardProblem() const {
    for (const auto& space : spaces) {
        for (const auto& board : space.boards) {
            if (auto problem = board.validityProblem()) return problem;
        }
    }
    return std::nullopt;
}

void to_json(Json& out, const StudioState& state) {
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["version"] = state.version;
    json["spaces"] = state.spaces;
    // Without a selection the key is left out instead of being written as null.
    if (state.selectedSpace)
        json["selectedSpace"] = SpacesCoding::uuidText(*state.selectedSpace, "selectedSpace");
    if (state.selectedBoard)
        json["selectedBoard"] = SpacesCoding::uuidText(*state.selectedBoard, "selectedBoard");
    out = std::move(json);
}

StudioState StudioState::decoded(JsonCoding::Input input, const std::string& whatIsRead,
                                 std::stop_token stop) {
    // "spaces"[i]."boards"[j]: decoded as each ends, kept by space.
    std::vector<std::vector<TypeBoard>> boards;
    // Matches a path such as spaces[2].boards[0], which has four steps: member, index, member,
    // index. Values deeper inside a typeboard have longer paths and stay part of it.
    auto handOver = [](const JsonCoding::Path& path) {
        return path.size() == 4 && path[0].member && path[0].key == "spaces" && !path[1].member &&
               path[2].member && path[2].key == "boards" && !path[3].member;
    };
    auto take = [&](const JsonCoding::Path& path, Json&& value) {
        const std::size_t space = path[1].index;
        // Spaces without typeboards never get here, so the list may grow by several places: if
        // spaces[2] brings the first typeboard, it gets three entries, the first two empty.
        if (boards.size() <= space) boards.resize(space + 1);
        boards[space].push_back(value.get<TypeBoard>());
    };
    StudioState result =
        JsonCoding::parseHandingOver(input, whatIsRead, handOver, take, stop).get<StudioState>();
    // Spaces after the last one that handed over a typeboard have no entry here and keep what
    // from_json gave them.
    for (std::size_t i = 0; i < boards.size() && i < result.spaces.size(); ++i)
        result.spaces[i].boards = std::move(boards[i]);
    return result;
}

void from_json(const Json& json, StudioState& state) {
    using namespace SpacesCoding;
    requireObject(json, "The Spaces document");
    StudioState result;
    result.version = integer(json, "version");
    result.spaces = records<DesignSpace>(requiredArray(json, "spaces"));
    result.selectedSpace = optionalUuid(json, "selectedSpace");
    result.selectedBoard = optionalUuid(json, "selectedBoard");
    // Assigned last, so a missing or malformed field that throws leaves the caller's state as it
    // was.
    state = std::move(result);
}

}  // namespace glyphmere
