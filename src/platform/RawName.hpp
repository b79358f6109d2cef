#pragma once
#include <optional>
#include <string_view>

namespace glyphmere {

// The value of an enumeration with stored names whose name is `name`, or nullopt.
// Each enumeration specialises it beside its `rawName(E)` overload:
//   template <> std::optional<TypeRole> fromRawName<TypeRole>(std::string_view name);
template <class E>
std::optional<E> fromRawName(std::string_view name);

}  // namespace glyphmere
