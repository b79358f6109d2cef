#pragma once
#include <functional>
#include <string>
#include <vector>

namespace glyphmere {

struct TypeDirection;

// The fonts a canvas names that no installed face bears; the canvas draws them with a
// fallback, and the view says so.
namespace CanvasMissingFonts {

// The font names of the canvas's stored styles (on an imported canvas, of its layers'
// styles) for which installed() is false: each once, in code-point order.
std::vector<std::string> names(const TypeDirection& canvas,
                               const std::function<bool(const std::string&)>& installed);

// "Unavailable fonts: A, B. Preview uses fallback.", or empty when nothing is missing.
std::string notice(const std::vector<std::string>& missing);

}  // namespace CanvasMissingFonts
}  // namespace glyphmere
