/*
 * Validates strokes and converts them to and from JSON. Both parts follow the three forms a stroke
 * can take, with vector paths taking precedence over polygons and polygons over the pen trail.
 * Reading accepts any combination of lists; only isValid decides whether they fit together, so it
 * has to run on a stroke that has been read. The size limits bound the work that one stroke can
 * cause.
 */
#include "letterform/document/VuveZirStroke.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirDistinctIds.hpp"

namespace glyphmere {
namespace {

constexpr std::size_t maxPaths = 256;
// Applies to the sum over a stroke's paths or polygons, not to each one. With 256 paths, 117 nodes
// each give 29,952 and pass, while 118 give 30,208 and fail.
constexpr std::size_t maxNodes = 30000;
constexpr std::size_t maxPenPoints = 50000;

// Both ends are allowed. The default of 0.026 lies well inside.
bool widthIsValid(double width) {
    return std::isfinite(width) && width >= 0.002 && width <= 0.2;
}

bool allValid(const std::vector<VuveZirPoint>& points) {
    for (const VuveZirPoint& point : points) {
        if (!point.isValid()) return false;
    }
    return true;
}

}  // namespace

bool VuveZirStroke::isValid() const {
    if (vectorPaths) {
        // A vector stroke may not carry a second form: contours must be absent, not merely empty,
        // and the pen trail must have no points.
        if (contours || !points.empty()) return false;
        if (vectorPaths->empty() || vectorPaths->size() > maxPaths) return false;
        std::size_t nodes = 0;
        // Sizes are summed first, so an oversized stroke is refused before its nodes are checked
        // one by one.
        for (const VuveZirVectorPath& path : *vectorPaths) nodes += path.nodes.size();
        if (nodes > maxNodes) return false;
        for (const VuveZirVectorPath& path : *vectorPaths) {
            if (!path.isValid()) return false;
        }
        if (!distinctIds(*vectorPaths,
                         [](const VuveZirVectorPath& path) -> const std::string& { return path.id; })) {
            return false;
        }
        // The width must be in range for every form, even where the outline comes from paths.
        return widthIsValid(width);
    }
    if (contours) {
        if (contours->empty() || contours->size() > maxPaths) return false;
        std::size_t total = 0;
        for (const auto& polygon : *contours) total += polygon.size();
        if (total > maxNodes) return false;
        for (const auto& polygon : *contours) {
            // Fewer than three points enclose no area. The closing edge is implied, so a triangle
            // needs just three.
            if (polygon.size() < 3 || !allValid(polygon)) return false;
        }
        // Polygons may keep a pen trail beside them. Here it may be empty, unlike in a plain pen
        // stroke, but its points must still be valid.
        if (points.size() > maxPenPoints) return false;
        if (!widthIsValid(width)) return false;
        return allValid(points);
    }
    if (points.empty() || points.size() > maxPenPoints) return false;
    if (!widthIsValid(width)) return false;
    return allValid(points);
}

void to_json(Json& json, const VuveZirStroke& stroke) {
    json = Json::object();
    json["id"] = stroke.id;
    // Written even when empty, as for a vector stroke, because from_json requires the list.
    Json points = Json::array();
    for (const VuveZirPoint& point : stroke.points) points.push_back(point);
    json["points"] = std::move(points);
    json["width"] = stroke.width;
    VuveZirCoding::setOptional(json, "nibStyle", stroke.nibStyle);
    // An absent list is left out rather than written as empty. An empty contours list would come
    // back as a present one and turn a pen trail into an invalid polygon stroke.
    if (stroke.contours) {
        Json contours = Json::array();
        for (const auto& polygon : *stroke.contours) {
            Json list = Json::array();
            for (const VuveZirPoint& point : polygon) list.push_back(point);
            contours.push_back(std::move(list));
        }
        json["contours"] = std::move(contours);
    }
    if (stroke.vectorPaths) {
        Json paths = Json::array();
        for (const VuveZirVectorPath& path : *stroke.vectorPaths) paths.push_back(path);
        json["vectorPaths"] = std::move(paths);
    }
}

void from_json(const Json& json, VuveZirStroke& stroke) {
    using namespace VuveZirCoding;
    requireObject(json, "a stroke");
    stroke.id = requiredIdentifier(json, "id");
    stroke.points = requiredList<VuveZirPoint>(json, "points");
    stroke.width = requiredNumber(json, "width");
    const Json* nib = optionalMember(json, "nibStyle");
    stroke.nibStyle = nib ? std::optional<VuveZirNibStyle>(nib->get<VuveZirNibStyle>()) : std::nullopt;
    // Clears what a reused stroke held, since the block below assigns only when the key is
    // present.
    stroke.contours.reset();
    if (const Json* contours = optionalArray(json, "contours")) {
        // Built apart and moved in at the end, so a bad polygon never leaves a half-filled list in
        // the stroke.
        std::vector<std::vector<VuveZirPoint>> polygons;
        polygons.reserve(contours->size());
        for (const Json& polygon : *contours) {
            if (!polygon.is_array()) fail("The value of \"contours\" is not a list of point lists.");
            polygons.push_back(decodeList<VuveZirPoint>(polygon));
        }
        stroke.contours = std::move(polygons);
    }
    stroke.vectorPaths = optionalList<VuveZirVectorPath>(json, "vectorPaths");
}

}  // namespace glyphmere
