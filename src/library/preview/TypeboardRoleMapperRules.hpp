#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/TypeRole.hpp"
#include "platform/TypeboardSeedDraft.hpp"

namespace glyphmere {

struct Face;

// What the "Set up type roles" sheet shows and chooses, without a window.
namespace TypeboardRoleMapperRules {

inline constexpr const char* title = "Set up type roles";
// The space a typeboard goes to when there is none.
inline constexpr const char* defaultSpaceName = "My projects";
inline constexpr const char* explanation =
    "Choose a starting font for each role. This only initializes the first canvas; every role stays "
    "editable in Spaces.";

// The font of a role: its entry in roles, else the first font of the request (empty without).
std::string choice(const TypeboardSeedDraft& draft, const std::map<std::string, std::string>& roles,
                   TypeRole role);

// The dropdown's options, the request's fonts in order: "family, style" of the face the
// Library finds by PostScript name, else the name itself; the value is the PostScript name.
std::vector<std::pair<std::string, std::string>> options(
    const TypeboardSeedDraft& draft, const std::function<const Face*(const std::string&)>& face);

// "3 fonts in “My projects”": the number of fonts and the destination's name.
std::string countText(const TypeboardSeedDraft& draft, const std::string& destination);

// The preview size: the role's default size, at most 28.
double previewSize(TypeRole role);

}  // namespace TypeboardRoleMapperRules

}  // namespace glyphmere
