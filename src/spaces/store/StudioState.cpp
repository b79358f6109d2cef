#include "spaces/store/StudioState.hpp"

#include "platform/NumberFormat.hpp"
#include "spaces/document/SharedIds.hpp"
#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

std::optional<std::string> StudioState::validityProblem() const {
    if (version != currentVersion) {
        return "The Spaces document has the format version " + NumberFormat::integer(version) +
               ", which this version of Glyphmere cannot read.";
    }
    if (auto problem = idProblem()) return problem;
    return boardProblem();
}

std::optional<std::string> StudioState::idProblem() const {
    if (auto shared = firstSharedId(spaces, [](const DesignSpace& s) -> const std::string& { return s.id; }))
        return "Two spaces have the id \"" + *shared + "\".";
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
    if (state.selectedSpace)
        json["selectedSpace"] = SpacesCoding::uuidText(*state.selectedSpace, "selectedSpace");
    if (state.selectedBoard)
        json["selectedBoard"] = SpacesCoding::uuidText(*state.selectedBoard, "selectedBoard");
    out = std::move(json);
}

void from_json(const Json& json, StudioState& state) {
    using namespace SpacesCoding;
    requireObject(json, "The Spaces document");
    StudioState result;
    result.version = integer(json, "version");
    result.spaces = records<DesignSpace>(requiredArray(json, "spaces"));
    result.selectedSpace = optionalUuid(json, "selectedSpace");
    result.selectedBoard = optionalUuid(json, "selectedBoard");
    state = std::move(result);
}

}  // namespace glyphmere
