/*
 * Counts the texts that a role's style governs on one canvas, using its laid-out plan.
 */
#include "spaces/export/StudioRoleScope.hpp"

#include <algorithm>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"

namespace glyphmere::StudioRoleScope {

std::size_t affectedTextCount(TypeRole role, const TypeDirection& direction) {
    const CanvasPlan plan = CanvasPlanCache::plan(direction);
    // Elements in the role without text are left out; count_if returns a signed number, hence the
    // cast.
    return static_cast<std::size_t>(
        std::count_if(plan.elements.begin(), plan.elements.end(),
                      [&](const CanvasElement& e) { return e.role == role && e.text.has_value(); }));
}

}  // namespace glyphmere::StudioRoleScope
