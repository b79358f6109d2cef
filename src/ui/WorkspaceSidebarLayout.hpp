#pragma once
#include <algorithm>

namespace glyphmere {

// The geometry of the workspace sidebar, in points.
namespace WorkspaceSidebarLayout {
inline constexpr int width = 232;
inline constexpr int outerPadding = 12;
inline constexpr int revealWidth = 52;
inline constexpr int revealHeight = 64;
constexpr int reservedWidth(bool collapsed) {
    return collapsed ? 0 : width + 2 * outerPadding;
}
// The corner radius of the reveal tab's two trailing corners in a rectangle.
constexpr double edgeRadius(double width, double height) {
    return std::min({15.0, width, height / 2});
}
}  // namespace WorkspaceSidebarLayout

// The geometry of a workspace header, in points.
namespace WorkspaceHeaderLayout {
inline constexpr int horizontalPadding = 20;
inline constexpr int verticalPadding = 14;
inline constexpr int titleSize = 22;
inline constexpr int titleHeight = 30;
inline constexpr int rowHeight = 40;
}  // namespace WorkspaceHeaderLayout

}  // namespace glyphmere
