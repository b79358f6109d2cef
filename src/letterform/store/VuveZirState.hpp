#pragma once
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"
#include "platform/Json.hpp"
#include "platform/JsonHandOver.hpp"

namespace glyphmere {

// The root of "vuve-zir.json".
struct VuveZirState {
    std::int64_t version = 1;
    std::vector<VuveZirProject> projects;
    std::optional<std::string> selectedProject;  // id of a live project
    std::optional<std::vector<VuveZirProject>> deletedProjects;

    bool isValid() const;
    bool operator==(const VuveZirState&) const = default;

    // Compact JSON with sorted keys: the exact bytes of "vuve-zir.json".
    std::string encoded() const;
    // Throws glyphmere::Error when the bytes are not a readable document, Cancelled once stop
    // is requested.
    static VuveZirState decoded(JsonCoding::Input input, std::stop_token stop = {});
};

void to_json(Json& json, const VuveZirState& state);
void from_json(const Json& json, VuveZirState& state);

}  // namespace glyphmere
