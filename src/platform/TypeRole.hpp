#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The seven type roles of a Spaces canvas, in role order; the stored name is also the role's
// id. Shared with the Library, which suggests fonts for a role.
enum class TypeRole { display, heading, subheading, body, label, caption, mono };

inline constexpr std::array<TypeRole, 7> allTypeRoles = {
    TypeRole::display, TypeRole::heading, TypeRole::subheading, TypeRole::body,
    TypeRole::label,   TypeRole::caption, TypeRole::mono};

// "Display", "Heading", "Subheading", "Body", "UI label", "Caption", "Monospace".
const char* rawName(TypeRole value);
template <>
std::optional<TypeRole> fromRawName<TypeRole>(std::string_view name);

// Default point size and sample text of a role, used when a canvas has no style for it.
double size(TypeRole role);
const char* sample(TypeRole role);

}  // namespace glyphmere
