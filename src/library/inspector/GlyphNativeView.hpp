#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "library/inspector/GlyphCatalog.hpp"

namespace glyphmere {

class Font;

// The drawing of one glyph in a box, y upwards, as its widget paints it: the glyph's box
// centred and scaled by `scale` after translating by (translateX, translateY).
struct GlyphDrawing {
    double scale = 1, translateX = 0, translateY = 0;
    // Baseline, x-height and cap height, from x = -200 to 300 in glyph coordinates.
    std::vector<double> metricLines;
    double metricLineWidth = 0;
    // An outline stroked (outlines shown) or filled; absent for a glyph without one.
    std::optional<GlyphOutline> outline;
    bool stroked = false;
    double strokeWidth = 0;
};

// The state of a glyph preview and its repaint rule: update() stores the four inputs and
// asks for a repaint only when one of them really changed (fonts compared by value: file,
// face, size and variations). Assigning the fields directly neither compares nor repaints.
class GlyphNativeView {
public:
    GlyphNativeView();  // "Helvetica" at 100 points, glyph 0

    std::shared_ptr<const Font> font;
    std::uint16_t glyph = 0;
    bool metrics = false;
    bool outlines = false;
    // Called when the view needs display (its widget queues a draw).
    std::function<void()> needsDisplay;

    bool update(std::shared_ptr<const Font> font, std::uint16_t glyph, bool metrics, bool outlines);
    static bool sameFont(const Font& a, const Font& b);

    // The drawing for a box of width × height points.
    GlyphDrawing drawing(double width, double height) const;
};

// Outline sources of the fonts the previews draw, shared by every preview of the same font
// (main thread only; the few most recent fonts are kept).
namespace GlyphOutlineCache {
GlyphOutlineSource& source(const std::shared_ptr<const Font>& font);
}

}  // namespace glyphmere
