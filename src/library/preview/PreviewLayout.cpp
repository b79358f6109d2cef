/*
 * Measures how wide a family card must be for its preview text. cardWidth cuts the text with
 * characterPrefix, which bounds the work for long texts, then lays out each line in the interface
 * font without wrapping and turns the widest one into a card width.
 */
#include "library/preview/PreviewLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <pango/pangocairo.h>

#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::PreviewLayout {
namespace {

constexpr int characterLimit = 512;

// A carriage return and line feed pair counts as two breaks with an empty line between them, which
// cardWidth skips.
bool isLineBreak(gunichar c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::size_t characterPrefix(std::string_view text, int limit) {
    const int scalars = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
    // A character takes at least one scalar, so a text with no more scalars than the limit needs
    // no analysis.
    if (scalars <= limit) return text.size();
    // Pango wants one entry more than there are scalars, for the position after the last one.
    std::vector<PangoLogAttr> attributes(static_cast<std::size_t>(scalars) + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, nullptr, attributes.data(),
                        static_cast<int>(attributes.size()));
    int characters = 0;
    const char* position = text.data();
    for (int i = 0; i < scalars; ++i, position = g_utf8_next_char(position)) {
        // A cursor position ends the character before it. For "e", a combining accent and "x" with
        // limit 1, scalar 1 is no cursor position but scalar 2 is, so the result is 3 bytes and
        // the accent stays with its letter.
        if (i > 0 && attributes[static_cast<std::size_t>(i)].is_cursor_position && ++characters == limit)
            return static_cast<std::size_t>(position - text.data());
    }
    return text.size();
}

std::string interfaceFontName() {
    return TextEngine::defaultFaceName();
}

double cardWidth(const std::string& text, double size, double available) {
    const std::string_view whole = text;
    const std::string_view prefix = whole.substr(0, characterPrefix(whole, characterLimit));
    double widest = 0;
    if (!prefix.empty()) {
        const auto font = OpenType::font(interfaceFontName(), size);
        // Text the face covers is measured in its own font map, which finds the face without
        // comparing every listed one (nor waiting for the drawing configuration).
        bool covered = true;
        for (const char* position = prefix.data(); covered && position < prefix.data() + prefix.size();
             position = g_utf8_next_char(position)) {
            const gunichar c = g_utf8_get_char(position);
            covered = isLineBreak(c) || font->glyph(c).has_value();
        }
        PangoFontMap* own = covered ? TextEngine::faceFontMap(*font) : nullptr;
        PangoContext* context = pango_font_map_create_context(own ? own : TextEngine::fontMap());
        PangoLayout* layout = pango_layout_new(context);
        // The layout holds its own reference to the context.
        g_object_unref(context);
        font->applyTo(layout);
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        const char* start = prefix.data();
        const char* end = prefix.data() + prefix.size();
        for (const char* position = start;; position = g_utf8_next_char(position)) {
            // The end closes a line as a break does, so the last line is measured too. It is
            // tested first because no character may be read there.
            if (position >= end || isLineBreak(g_utf8_get_char(position))) {
                if (position > start) {
                    pango_layout_set_text(layout, start, static_cast<int>(position - start));
                    PangoRectangle logical;
                    pango_layout_get_extents(layout, nullptr, &logical);
                    widest = std::max(widest, static_cast<double>(logical.width) / PANGO_SCALE);
                }
                if (position >= end) break;
                start = g_utf8_next_char(position);
            }
        }
        g_object_unref(layout);
    }
    // A widest line of 300.4 gives 301 + 56 = 357, and one of 100 gives 156, raised to 280. The
    // available width is applied last and wins even over 280: with 250 on offer the card is 250
    // wide.
    const double width = std::clamp(std::ceil(widest) + 56, 280.0, 600.0);
    return std::min(width, available);
}

}  // namespace glyphmere::PreviewLayout
