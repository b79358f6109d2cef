/*
 * Checks an imported frame as a whole, finds its text layers and converts it to and from JSON. The
 * check covers the frame's size and layer list, then hands each layer to its own rules. Reading
 * does not run it, so isValid() is a separate step for the caller.
 */
#include "spaces/document/ImportedLayout.hpp"

#include <cmath>
#include <unordered_set>

#include "platform/FiniteRange.hpp"
#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {
namespace {
constexpr std::size_t maximumLayers = 5'000;
}  // namespace

std::optional<std::string> ImportedLayout::validityProblem() const {
    if (!finiteWithin(width, 1, 10'000))
        return std::string("The imported layout has a width outside 1 to 10,000.");
    if (!finiteWithin(height, 1, 100'000))
        return std::string("The imported layout has a height outside 1 to 100,000.");
    // The count is tested before the loops, which bounds their work on an oversized layout.
    if (layers.size() > maximumLayers) return std::string("The imported layout has more than 5,000 layers.");
    std::unordered_set<std::string> ids;
    for (const auto& layer : layers) {
        // insert() reports false in second when the id is already in the set.
        if (!ids.insert(layer.id).second) {
            return "The imported layout has more than one layer with the id \"" + layer.id + "\".";
        }
    }
    // A second pass, so a repeated id is reported ahead of a fault in a single layer.
    for (const auto& layer : layers) {
        if (auto problem = layer.importedLayerProblem()) return problem;
    }
    return std::nullopt;
}

std::optional<std::size_t> ImportedLayout::textLayerIndex(
    const std::optional<std::string>& selectedID) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].style) continue;
        // With layers shape a, text b, text c: no id gives 1, "c" gives 2, and "a" gives nullopt
        // because a has no style.
        if (!selectedID || layers[i].id == *selectedID) return i;
    }
    return std::nullopt;
}

void to_json(Json& out, const ImportedLayout& layout) {
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["width"] = SpacesCoding::finite(layout.width, "width");
    json["height"] = SpacesCoding::finite(layout.height, "height");
    json["layers"] = layout.layers;
    out = std::move(json);
}

void from_json(const Json& json, ImportedLayout& layout) {
    using namespace SpacesCoding;
    requireObject(json, "An imported layout");
    ImportedLayout result;
    result.width = number(json, "width");
    result.height = number(json, "height");
    result.layers = records<ImportedLayer>(requiredArray(json, "layers"));
    layout = std::move(result);
}

}  // namespace glyphmere
