#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The process-wide cache of laid-out canvases, keyed by canvas id. A stored plan is reused
// only while the canvas equals the one it was built from; plans are built outside the lock.
// Safe on any thread.
namespace glyphmere {

class CanvasImage;
struct CanvasPlan;
struct TypeDirection;

namespace CanvasPlanCache {

inline constexpr std::int64_t maximumImageBytes = 134'217'728;  // 128 MiB
// The saturated estimate: over budget or unknown.
inline constexpr std::int64_t overBudgetImageBytes = maximumImageBytes + 1;
inline constexpr std::size_t maximumElements = 1'000;
inline constexpr std::size_t maximumPlanTextLength = 1'000'000;
inline constexpr std::size_t maximumEntries = 16;
inline constexpr std::size_t maximumTotalTextLength = 2'000'000;

// The plan of the canvas: the stored one when the canvas is unchanged, else a new one.
CanvasPlan plan(const TypeDirection& direction);
// Removes every cached plan, so the next request for any canvas builds a new one.
void removeAll();
// The memory estimate of a picture, bytes (saturating at overBudgetImageBytes).
std::int64_t imageBytes(const CanvasImage& image);

// For checks: the number of stored plans and whether one is stored under a canvas id.
std::size_t count();
bool contains(const std::string& canvasID);

}  // namespace CanvasPlanCache
}  // namespace glyphmere
