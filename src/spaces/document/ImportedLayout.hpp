#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "spaces/document/ImportedLayer.hpp"

namespace glyphmere {

// An imported frame: its size in canvas units and its flat list of layers in source order.
struct ImportedLayout {
    double width = 0;
    double height = 0;
    std::vector<ImportedLayer> layers;

    // The layout check; nullopt when the layout passes, else the first broken rule.
    std::optional<std::string> validityProblem() const;
    bool isValid() const { return !validityProblem(); }

    // With an id: the first layer with that id that has a style. Without: the first layer
    // with a style. No fallback from one to the other.
    std::optional<std::size_t> textLayerIndex(const std::optional<std::string>& selectedID) const;

    bool operator==(const ImportedLayout&) const = default;
};

void to_json(Json& json, const ImportedLayout& layout);
void from_json(const Json& json, ImportedLayout& layout);

}  // namespace glyphmere
