/*
 * removeAll has an empty body, so calling it changes no state.
 */
#include "spaces/CanvasPlanCache.hpp"

namespace glyphmere::CanvasPlanCache {

void removeAll() {}

}  // namespace glyphmere::CanvasPlanCache
