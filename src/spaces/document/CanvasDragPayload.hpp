#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "spaces/document/TypeRole.hpp"

// The plain-text drag string of a type role chip or a canvas section:
//   <canvas id>|role|<role stored name>    or    <canvas id>|section|<section id>
namespace glyphmere::CanvasDragPayload {

struct Section {
    std::string id;
    bool operator==(const Section&) const = default;
};
struct Role {
    TypeRole role;
    bool operator==(const Role&) const = default;
};
using Source = std::variant<Section, Role>;

std::string roleString(const std::string& directionID, TypeRole role);
std::string sectionString(const std::string& directionID, const std::string& sectionID);

// What a drop of `payload` on the canvas `directionID` carries, or nullopt when the string
// is for another canvas or names nothing the target takes. The id match is exact.
std::optional<Source> parse(std::string_view payload, const std::string& directionID,
                            const std::set<std::string>& sectionIDs, bool acceptsRoles);

}  // namespace glyphmere::CanvasDragPayload
