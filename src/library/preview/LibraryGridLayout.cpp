/*
 * Works out the measurements of the Library's cards: geometry() divides the offered width into
 * columns and a text width, and rowPreviewMetrics() finds one baseline and one height for a row.
 * The latter typesets the cards' samples through measure() and takes the largest ascent first,
 * since line positions and the height build on that shared baseline. A preview text equal to the
 * family template stands for each family's name and is handled as a case of its own.
 */
#include "library/preview/LibraryGridLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <pango/pangocairo.h>

#include "library/preview/BaselineTextView.hpp"
#include "library/preview/OverlayPreview.hpp"
#include "library/preview/PreviewLayout.hpp"
#include "library/records/ProState.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::LibraryGridLayout {
namespace {

bool isSpaceOrBreak(gunichar c) {
    return g_unichar_isspace(c) || c == 0x85 || c == 0x2028 || c == 0x2029;
}
bool isLineBreak(gunichar c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

struct Measured {
    double ascent, descent;
    std::size_t lines;
    std::shared_ptr<const Font> font;
};

// Measured as the card draws it: the card's own face alone (ownFace), an overlay's reference
// with fallback faces.
Measured measure(const std::string& sample, const std::shared_ptr<const Font>& font, double textWidth,
                 bool ownFace) {
    // Starts from the font's own metrics, so short glyphs or an empty sample never measure smaller
    // than the font. The descent is negated to become a positive distance below the baseline.
    Measured result{font->ascent(), -font->descent(), 0, font};
    const std::string_view text =
        std::string_view(sample).substr(0, PreviewLayout::characterPrefix(sample, 512));
    if (text.empty()) return result;
    // Without a map for the single face, the general font map is used.
    PangoFontMap* map = ownFace ? TextEngine::faceFontMap(*font) : nullptr;
    PangoContext* context = pango_font_map_create_context(map ? map : TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    font->applyTo(layout);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // Pango takes a width of -1 as no wrapping and stores it as an int in its own units, so the
    // width is held at 1 or more and capped before the cast.
    pango_layout_set_width(layout, static_cast<int>(std::min(std::max(textWidth, 1.0) * PANGO_SCALE, 1e9)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    for (GSList* item = pango_layout_get_lines_readonly(layout); item && result.lines < 3;
         item = item->next) {
        auto* line = static_cast<PangoLayoutLine*>(item->data);
        // A line break at the end of the text leaves an empty last line, which must not add to the
        // height.
        if (static_cast<std::size_t>(line->start_index) >= text.size() && line->length == 0) break;
        PangoRectangle ink, logical;
        pango_layout_line_get_extents(line, &ink, &logical);
        // Pango measures from the baseline with y growing downwards, so the top is negative and
        // its sign is turned. Ink is taken in because glyphs can reach beyond the logical box; an
        // empty ink box is ignored.
        result.ascent = std::max({result.ascent, -double(logical.y) / PANGO_SCALE,
                                  ink.height > 0 ? -double(ink.y) / PANGO_SCALE : 0.0});
        result.descent = std::max({result.descent, double(logical.y + logical.height) / PANGO_SCALE,
                                   ink.height > 0 ? double(ink.y + ink.height) / PANGO_SCALE : 0.0});
        ++result.lines;
    }
    // The lines belong to the layout, so it is released only after the loop.
    g_object_unref(layout);
    return result;
}

}  // namespace

// True for a text of at most three characters on one line, not counting surrounding white space: "
// Aa " is compact, "Hello" is not. Line breaks are looked for before trimming, so one at either
// end already rules the text out.
bool compact(const std::string& previewText) {
    if (previewText == familyTemplate) return false;
    for (const char* p = previewText.c_str(); *p; p = g_utf8_next_char(p))
        if (isLineBreak(g_utf8_get_char(p))) return false;
    const char* start = previewText.c_str();
    const char* end = start + previewText.size();
    while (start < end && isSpaceOrBreak(g_utf8_get_char(start))) start = g_utf8_next_char(start);
    while (end > start) {
        const char* last = g_utf8_find_prev_char(start, end);
        if (!last || !isSpaceOrBreak(g_utf8_get_char(last))) break;
        end = last;
    }
    const std::string_view trimmed(start, static_cast<std::size_t>(end - start));
    return PreviewLayout::characterPrefix(trimmed, 3) == trimmed.size();
}

std::string sample(const std::string& previewText, const std::string& family) {
    return previewText == familyTemplate ? family : previewText;
}

LibraryGridGeometry geometry(double offeredWidth, const std::string& previewText, double size, bool grid) {
    LibraryGridGeometry result;
    result.available = std::max(offeredWidth - 2 * padding, 1.0);
    const std::string sizing = previewText == familyTemplate ? "Font family" : previewText;
    result.cardWidth = PreviewLayout::cardWidth(sizing, size, result.available);
    // A row of n cards has n - 1 gaps; adding one gap to the width makes it a plain division. With
    // cards of 200, gaps of 20 and 860 available, 880 / 220 gives 4 columns.
    const double fit = std::floor((result.available + spacing) / (result.cardWidth + spacing));
    result.columns = grid ? static_cast<std::size_t>(std::max(fit, 1.0)) : 1;
    const double columns = static_cast<double>(result.columns);
    result.textWidth = std::max((result.available - spacing * (columns - 1)) / columns - 2 * cardInset, 1.0);
    return result;
}

LibraryRowPreviewMetrics rowPreviewMetrics(const std::vector<RowCard>& cards, double textWidth,
                                           const std::string& previewText, double size,
                                           const std::string& overlayName, const ProState& pro) {
    std::vector<Measured> kept;
    for (const RowCard& card : cards) {
        std::vector<std::pair<std::string, bool>> faces;  // with whether it is the card's own
        if (card.drawn) faces.emplace_back(card.face, true);
        // The overlay's face is measured again for each card, because the samples can differ.
        if (!overlayName.empty()) faces.emplace_back(overlayName, false);
        for (const auto& [face, own] : faces) {
            const auto font = OpenType::font(face, size, storedAxes(pro, face), storedFeatures(pro, face));
            kept.push_back(measure(card.sample, font, textWidth, own));
        }
    }
    double ascent = 0;
    for (const Measured& entry : kept) ascent = std::max(ascent, entry.ascent);
    // Rounded up to a whole number plus 4 above: an ascent of 30.2 gives 35. With nothing
    // measured, the size stands in for the ascent.
    const double baseline = (kept.empty() ? std::ceil(size) : std::ceil(ascent)) + 4;

    const bool tall = !overlayName.empty() || previewText == familyTemplate || !compact(previewText);
    // The least height, which measured text can only raise. At size 20 it is 30 for tall content
    // and 44 for a compact sample.
    double height = tall ? 1.5 * size : std::max(1.18 * size, 44.0);
    for (const Measured& entry : kept) {
        const double advance =
            std::max(baseline - entry.font->descent() + fontLeading(*entry.font), 1.2 * size);
        const double lines = static_cast<double>(entry.lines);
        // The first line ends at the baseline and each further one adds an advance. Three lines
        // with baseline 35, advance 40 and descent 8.5 need 35 + 80 + 8.5 + 6 = 129.5, returned as
        // 130.
        height = std::max(height, baseline + advance * std::max(lines - 1, 0.0) + entry.descent + 6);
    }
    return {baseline, std::ceil(height)};
}

}  // namespace glyphmere::LibraryGridLayout
