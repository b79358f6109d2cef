#pragma once
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"
#include "platform/JsonHandOver.hpp"
#include "spaces/document/DesignSpace.hpp"

namespace glyphmere {

// The root of "spaces.json": the format version, the spaces and the focus at the last save.
struct StudioState {
    static constexpr std::int64_t currentVersion = 1;

    std::int64_t version = currentVersion;
    std::vector<DesignSpace> spaces;
    std::optional<std::string> selectedSpace;
    std::optional<std::string> selectedBoard;

    // The document check of loading: version 1, no shared ids and every typeboard of every
    // space valid. nullopt when it passes, else the first broken rule.
    std::optional<std::string> validityProblem() const;
    // The sentence naming an id that two spaces, two typeboards of a space or two canvases of
    // a typeboard share; nullopt when there is none.
    std::optional<std::string> idProblem() const;
    // The same for two spaces alone.
    std::optional<std::string> spaceIdProblem() const;
    // The first invalid typeboard's problem (the check before every save), or nullopt.
    std::optional<std::string> boardProblem() const;

    // Decodes a file's bytes as from_json does, reading each typeboard on its own instead of
    // the whole document as one tree. Throws glyphmere::Error or a JSON exception, Cancelled
    // once stop is requested.
    static StudioState decoded(JsonCoding::Input input, const std::string& whatIsRead,
                               std::stop_token stop = {});

    bool operator==(const StudioState&) const = default;
};

void to_json(Json& json, const StudioState& state);
void from_json(const Json& json, StudioState& state);

}  // namespace glyphmere
