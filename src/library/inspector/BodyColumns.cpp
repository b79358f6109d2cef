/*
 * Flows a text through fixed-height columns by laying out one paragraph at a time with Pango and
 * measuring its lines. The flow keeps a running height and a current column, and cuts the text at
 * a line's byte offset when that line no longer fits. The result is byte ranges and positions, not
 * drawn lines. Paragraph layout and its attributes are built by separate methods, so that a caller
 * drawing the ranges can use the same settings; different settings would break lines elsewhere
 * than the ranges assume.
 */
#include "library/inspector/BodyColumns.hpp"

#include <algorithm>

#include <pango/pango.h>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

BodyAlignment bodyAlignment(std::string_view name) {
    if (name == "Center") return BodyAlignment::center;
    if (name == "Right") return BodyAlignment::right;
    if (name == "Justified") return BodyAlignment::justified;
    return BodyAlignment::left;
}

// Two columns in 740 give (740 − 24) / 2 = 358. A count of zero or less is taken as one column of
// the full width.
double BodyColumns::columnWidth(int columns, double width) {
    const int count = std::max(columns, 1);
    return (width - (count - 1) * gutter) / count;
}

// The list takes over each attribute inserted, so only the list itself is left for the caller to
// release.
PangoAttrList* BodyColumns::newAttributes(std::size_t length, const std::optional<Color>& ink) const {
    PangoAttrList* list = pango_attr_list_new();
    auto add = [&](PangoAttribute* attribute) {
        // Pango counts these indexes in bytes, not characters, hence the length in bytes.
        attribute->start_index = 0;
        attribute->end_index = static_cast<guint>(length);
        pango_attr_list_insert(list, attribute);
    };
    if (font) {
        PangoFontDescription* description = font->newPangoDescription();
        // The attribute keeps its own copy of the description, which is why the description is
        // freed right after.
        add(pango_attr_font_desc_new(description));
        pango_font_description_free(description);
        const std::string features = font->pangoFeatures();
        if (!features.empty()) add(pango_attr_font_features_new(features.c_str()));
    }
    // Maps 0 to 1 onto 16 bits, rounding to nearest: 0.5 gives 32768 and 1 gives 65535. Without
    // the clamp a value outside that range would not fit the type.
    auto channel = [](double value) {
        return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535.0 + 0.5);
    };
    if (ink) add(pango_attr_foreground_new(channel(ink->red), channel(ink->green), channel(ink->blue)));
    // Letter spacing is in Pango units, 1024 to one unit of tracking, so 0.5 becomes 512.
    add(pango_attr_letter_spacing_new(static_cast<int>(tracking * PANGO_SCALE)));
    add(pango_attr_line_height_new(lineHeight));
    return list;
}

// The flow reuses one layout for every paragraph, so text, attributes and width are all set again
// each time. No ink is passed, as colour does not move line breaks.
void BodyColumns::setUp(PangoLayout* layout, std::string_view paragraph, double columnWidth) const {
    pango_layout_set_text(layout, paragraph.data(), static_cast<int>(paragraph.size()));
    PangoAttrList* attributes = newAttributes(paragraph.size(), std::nullopt);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    // A negative width would turn wrapping off in Pango, so a column squeezed to nothing by its
    // gutters still gets a width of 1.
    pango_layout_set_width(layout, static_cast<int>(std::max(columnWidth, 1.0) * PANGO_SCALE));
    // Breaks between words, and inside a word only when it is wider than the column.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Justified text keeps left alignment, which shows on the last line of a paragraph because
    // Pango does not stretch that line by default.
    pango_layout_set_justify(layout, alignment == BodyAlignment::justified);
    pango_layout_set_alignment(layout, alignment == BodyAlignment::center  ? PANGO_ALIGN_CENTER
                                       : alignment == BodyAlignment::right ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_LEFT);
}

std::vector<BodyColumns::Column> BodyColumns::flow() const {
    const int count = std::max(columns, 1);
    const double w = columnWidth(count, width);
    std::vector<Column> result;
    // With two columns in 740 the second starts at (358 + 24) × 1 = 382. Ranges stay empty until
    // the text reaches them.
    for (int i = 0; i < count; ++i) result.push_back({(w + gutter) * i, w, 0, 0});

    PangoContext* context = pango_font_map_create_context(TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    std::size_t column = 0, sliceStart = 0;
    double y = 0;
    bool full = false;
    std::size_t base = 0;
    // An empty text skips the loop, leaving every range 0 to 0. A line feed at the very end adds
    // no blank line, since base then equals the size.
    while (base < text.size() && !full) {
        const std::size_t feed = text.find('\n', base);
        const std::size_t end = feed == std::string::npos ? text.size() : feed;
        // The line feed is not laid out, but it stays inside the column's range because ranges run
        // up to the next line's offset.
        const std::size_t next = feed == std::string::npos ? text.size() : feed + 1;
        setUp(layout, std::string_view(text).substr(base, end - base), w);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            int top = 0, bottom = 0;
            pango_layout_iter_get_line_yrange(iter, &top, &bottom);
            const double height = static_cast<double>(bottom - top) / PANGO_SCALE;
            // The iterator's index counts from the start of the paragraph; adding base makes it an
            // offset into the whole text.
            const std::size_t lineStart = base + static_cast<std::size_t>(pango_layout_iter_get_index(iter));
            if (y + height > pageHeight + 1e-6 && y > 0) {
                result[column].start = sliceStart;
                result[column].end = lineStart;
                sliceStart = lineStart;
                y = 0;
                // Past the last column the index equals the size, so the loop must be left before
                // the index is used again.
                if (++column == result.size()) {
                    full = true;
                    break;
                }
            }
            if (y + height > pageHeight + 1e-6) {
                // A line taller than the page fits nowhere: the text stops before it.
                result[column].start = sliceStart;
                result[column].end = lineStart;
                full = true;
                break;
            }
            y += height;
        } while (pango_layout_iter_next_line(iter));
        // The breaks above leave only the inner loop, so the iterator is freed on those paths too.
        pango_layout_iter_free(iter);
        // The gap may push y past the bottom; the next line then opens a new column at 0, without
        // the gap above it.
        y += paragraphSpacing;
        base = next;
    }
    // The text ran out first, so the current column takes everything that is left.
    if (!full && column < result.size()) {
        result[column].start = sliceStart;
        result[column].end = text.size();
    }
    if (full) {
        // Columns after the one that stopped the text stay empty at its end.
        for (std::size_t i = column + 1; i < result.size(); ++i)
            result[i].start = result[i].end = result[column].end;
    } else {
        for (std::size_t i = column + 1; i < result.size(); ++i)
            result[i].start = result[i].end = text.size();
    }
    g_object_unref(layout);
    g_object_unref(context);
    return result;
}

}  // namespace glyphmere
