#pragma once

// The process-wide cache of laid-out canvases.
namespace glyphmere::CanvasPlanCache {

// Removes every cached plan, so the next request for any canvas builds a new one.
// Safe on any thread.
void removeAll();

}  // namespace glyphmere::CanvasPlanCache
