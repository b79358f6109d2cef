/*
 * Keeps the inputs of a glyph preview and turns them into a centred, scaled drawing. update()
 * swaps the inputs and drawing() reads them without changing them, taking the outline from a short
 * static list of sources. Both the repaint test and the list lookup rest on sameFont(), so equal
 * fonts held in different objects count as one.
 */
#include "library/inspector/GlyphNativeView.hpp"

#include <algorithm>
#include <deque>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

GlyphNativeView::GlyphNativeView() : font(TextEngine::font("Helvetica", 100)) {}

bool GlyphNativeView::sameFont(const Font& a, const Font& b) {
    return &a == &b || (a.file() == b.file() && a.size() == b.size() && a.axes() == b.axes());
}

bool GlyphNativeView::update(std::shared_ptr<const Font> newFont, std::uint16_t newGlyph, bool newMetrics,
                             bool newOutlines) {
    // sameFont() takes references, so it runs only when both pointers are set; otherwise the
    // pointers are compared, which makes two null fonts equal.
    const bool fontEqual = font && newFont ? sameFont(*font, *newFont) : font == newFont;
    if (fontEqual && glyph == newGlyph && metrics == newMetrics && outlines == newOutlines) return false;
    font = std::move(newFont);
    glyph = newGlyph;
    metrics = newMetrics;
    outlines = newOutlines;
    if (needsDisplay) needsDisplay();
    return true;
}

GlyphDrawing GlyphNativeView::drawing(double width, double height) const {
    GlyphDrawing result;
    if (!font) return result;
    result.outline = GlyphOutlineCache::source(font).outline(glyph);
    GlyphOutline::Box r;
    if (result.outline) r = result.outline->bounds;
    // The floors of 100 and 110 limit the enlargement of small glyphs and keep an empty box from
    // dividing by zero. A 50 × 80 glyph in a 222 × 244 box gets min(200 / 100, 220 / 110) = 2, and
    // with minX 10 translateX is 61 - 20 = 41.
    const double s =
        std::min((width - 22) / std::max(r.width(), 100.0), (height - 24) / std::max(r.height(), 110.0));
    result.scale = s;
    result.translateX = (width - s * r.width()) * 0.5 - s * r.minX;
    result.translateY = (height - s * r.height()) * 0.5 - s * r.minY;
    if (metrics) {
        result.metricLines = {0.0, font->xHeight(), font->capHeight()};
        // Divided by the scale so the line is 0.6 wide once scaled; a box no wider than 22 or no
        // higher than 24 gives no positive scale to divide by.
        result.metricLineWidth = s > 0 ? 0.6 / s : 0.6;
    }
    result.stroked = outlines && result.outline.has_value();
    result.strokeWidth = s > 0 ? 0.8 / s : 0.8;
    return result;
}

namespace GlyphOutlineCache {

// The font must not be null. A hit does not reorder the list, so a fifth font drops the source
// created first, and references to that source end there.
GlyphOutlineSource& source(const std::shared_ptr<const Font>& font) {
    static std::deque<std::unique_ptr<GlyphOutlineSource>> sources;
    for (auto& each : sources)
        if (GlyphNativeView::sameFont(*each->font(), *font)) return *each;
    sources.push_front(std::make_unique<GlyphOutlineSource>(font));
    if (sources.size() > 4) sources.pop_back();
    return *sources.front();
}

}  // namespace GlyphOutlineCache
}  // namespace glyphmere
