#pragma once
#include <cstddef>
#include <optional>

namespace glyphmere {

struct CanvasElement;
struct CanvasPlan;

// Readability measures of a laid-out text element.
namespace CanvasProofing {

struct Contrast {
    double minimum = 0;     // the lowest contrast ratio sampled
    bool overlaid = false;  // a filled or image object lies over the text
    bool operator==(const Contrast&) const = default;
};

struct RenderedLines {
    std::size_t count = 1;
    std::size_t longestCharacters = 0;
    bool operator==(const RenderedLines&) const = default;
};

// The contrast of the text against what lies behind it, sampled at 15 points of its bounds.
std::optional<Contrast> contrast(const CanvasElement& element, const CanvasPlan& plan);
std::optional<RenderedLines> renderedLines(const CanvasElement& element);

}  // namespace CanvasProofing
}  // namespace glyphmere
