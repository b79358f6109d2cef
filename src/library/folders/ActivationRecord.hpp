#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace glyphmere {

// One temporary activation in the journal "temporary-activations.json".
struct ActivationRecord {
    std::string path;             // the activated file's path as given at activation
    bool restoreProcess = false;  // it was registered for the process; put that back on restoring

    bool operator==(const ActivationRecord&) const = default;
};

// Both keys are required, with exactly these types.
void to_json(nlohmann::json& json, const ActivationRecord& record);
void from_json(const nlohmann::json& json, ActivationRecord& record);

}  // namespace glyphmere
