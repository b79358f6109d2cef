#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/document/VuveZirStroke.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// The tools of the Sketch canvas.
enum class VuveZirDrawingTool { pen, eraser, reshape };
inline constexpr std::array<VuveZirDrawingTool, 3> allVuveZirDrawingTools = {
    VuveZirDrawingTool::pen, VuveZirDrawingTool::eraser, VuveZirDrawingTool::reshape};
std::string_view rawName(VuveZirDrawingTool tool);
std::string_view title(VuveZirDrawingTool tool);
std::string_view systemImage(VuveZirDrawingTool tool);
template <>
std::optional<VuveZirDrawingTool> fromRawName<VuveZirDrawingTool>(std::string_view text);

// How strongly new pen samples are smoothed.
enum class VuveZirSmoothingLevel { off, gentle, strong };
inline constexpr std::array<VuveZirSmoothingLevel, 3> allVuveZirSmoothingLevels = {
    VuveZirSmoothingLevel::off, VuveZirSmoothingLevel::gentle, VuveZirSmoothingLevel::strong};
std::string_view rawName(VuveZirSmoothingLevel level);
std::string_view title(VuveZirSmoothingLevel level);
// The fraction of the way from the previous smoothed sample to the new raw one.
double response(VuveZirSmoothingLevel level);
template <>
std::optional<VuveZirSmoothingLevel> fromRawName<VuveZirSmoothingLevel>(std::string_view text);

// Pen arithmetic of the Sketch canvas; pure functions.
namespace VuveZirDrawingOperations {

// The smoothed sample to append after the previous smoothed one.
VuveZirPoint smoothed(const VuveZirPoint& sample, const VuveZirPoint& previous, VuveZirSmoothingLevel level);
// The strokes the eraser at the position (radius in box proportions) leaves whole.
std::vector<VuveZirStroke> erasing(const std::vector<VuveZirStroke>& strokes, const VuveZirPoint& position,
                                   double radius);
// The factor a pen point's pressure applies to the nominal stroke width.
double pressureScale(const VuveZirPoint& point);

}  // namespace VuveZirDrawingOperations
}  // namespace glyphmere
