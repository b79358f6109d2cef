#pragma once
#include <optional>
#include <string_view>

namespace glyphmere {

// Enumerations with stored names overload rawName(value) and specialise fromRawName,
// which yields nothing for any text that is not one of the stored names:
//   std::string_view rawName(VuveZirNibStyle style);
//   template <> std::optional<VuveZirNibStyle> fromRawName<VuveZirNibStyle>(std::string_view);
template <class Enum>
std::optional<Enum> fromRawName(std::string_view text);

}  // namespace glyphmere
