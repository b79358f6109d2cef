#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// What a font dropped on canvas text changes: the font, axes and feature settings of the
// text style the element is drawn with. Neither saves nor records an undo step.
namespace StudioFontDrop {

// The changed copy of the canvas, or nothing when the drop reaches no text style (no
// imported layout, no matching text layer, a layer without a style, an element without
// a role or text) or the result would not be a valid canvas.
std::optional<TypeDirection> applying(const std::string& postScriptName, const TypeDirection& canvas,
                                      const CanvasElement& element,
                                      const std::map<std::int64_t, double>& axes = {},
                                      const std::map<std::string, std::int64_t>& features = {});

}  // namespace StudioFontDrop

}  // namespace glyphmere
