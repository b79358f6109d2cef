#pragma once
#include <cstddef>

#include "spaces/document/TypeDirection.hpp"
#include "spaces/document/TypeRole.hpp"

namespace glyphmere::StudioRoleScope {

// The number of texts of the canvas's cached plan drawn in the role: what an edit of the
// role's style changes.
std::size_t affectedTextCount(TypeRole role, const TypeDirection& direction);

}  // namespace glyphmere::StudioRoleScope
