/*
 * Breaks a text into lines set at a fixed baseline step and draws them with Pango and Cairo. The
 * setters store a value and, except for the paper, drop the cached layout and ask for a redraw.
 * Drawing then asks for the layout at its width, which is typeset again only when the cache is
 * empty or holds another width. Typesetting fixes the vertical metrics first, as the line limit
 * depends on them, then breaks the text, shortens the last line if text was left out, and measures
 * the height.
 */
#include "library/preview/BaselineTextView.hpp"

#include <cmath>
#include <string_view>

#include <pango/pangocairo.h>

#include "library/google-fonts/GooglePreviewFonts.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Utf16Index.hpp"

namespace glyphmere {
namespace {

constexpr std::string_view ellipsis = "\u2026";

std::shared_ptr<PangoLayout> newLayout(const Font& font, std::string_view text, bool ownFaceOnly) {
    // A Google Fonts preview draws through the preview space's own font map.
    PangoFontMap* map = GooglePreviewFonts::fontMapFor(font);
    // The face's own map is tried only when no preview map applies; if neither exists, the shared
    // map is used.
    if (!map && ownFaceOnly) map = TextEngine::faceFontMap(font);
    PangoContext* context = pango_font_map_create_context(map ? map : TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context, so this one can be released at once.
    g_object_unref(context);
    font.applyTo(layout);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return std::shared_ptr<PangoLayout>(layout, [](PangoLayout* l) { g_object_unref(l); });
}

// A byte offset at or before `offset` that starts a UTF-8 character.
std::size_t characterStart(std::string_view text, std::size_t offset) {
    // Steps back over continuation bytes, which have the form 10xxxxxx: in the two bytes of "é",
    // offset 1 becomes 0. An offset at the end of the text stays there.
    while (offset > 0 && offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
        --offset;
    return offset;
}

bool isSpaceOrBreak(gunichar c) {
    return g_unichar_isspace(c) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The result is a view into the given text and is valid only as long as that text is.
std::string_view trimmed(std::string_view text) {
    while (!text.empty()) {
        const char* start = text.data();
        if (!isSpaceOrBreak(g_utf8_get_char(start))) break;
        text.remove_prefix(static_cast<std::size_t>(g_utf8_next_char(start) - start));
    }
    while (!text.empty()) {
        const char* end = text.data() + text.size();
        const char* last = g_utf8_find_prev_char(text.data(), end);
        if (!last || !isSpaceOrBreak(g_utf8_get_char(last))) break;
        text.remove_suffix(static_cast<std::size_t>(end - last));
    }
    return text;
}

// The lines of a wrapped layout as byte ranges; a final empty line after a closing line
// break is not a line of its own.
struct ByteLine {
    std::size_t start;
    // Borrowed from the layout, so it must not be used once the layout is gone.
    PangoLayoutLine* line;
};
std::vector<ByteLine> layoutLines(PangoLayout* layout, std::size_t textBytes) {
    std::vector<ByteLine> result;
    for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
        auto* line = static_cast<PangoLayoutLine*>(item->data);
        const auto start = static_cast<std::size_t>(line->start_index);
        // For "a\n" Pango reports a second, empty line starting at byte 2, the end of the text;
        // stopping there leaves one line.
        if (start >= textBytes && line->length == 0) break;
        result.push_back({start, line});
    }
    return result;
}

}  // namespace

// Gives the line gap of the font's hhea table in the units of the font size, or 0 when a table is
// missing or too short, or the gap is not positive.
double fontLeading(const Font& font) {
    const auto hhea = font.table(fourCharacterTag("hhea"));
    const auto head = font.table(fourCharacterTag("head"));
    if (!hhea || !head || hhea->size() < 10 || head->size() < 20) return 0;
    // Font tables store numbers with the high byte first; the unsigned casts stop bytes of 0x80
    // and above from being sign-extended.
    const auto u16 = [](std::string_view bytes, std::size_t at) {
        return (unsigned(static_cast<unsigned char>(bytes[at])) << 8) |
               static_cast<unsigned char>(bytes[at + 1]);
    };
    // The gap is a signed value: 0xFFF0 must read as -16, not 65520.
    const int lineGap = static_cast<std::int16_t>(u16(*hhea, 8));
    const unsigned unitsPerEm = u16(*head, 18);
    if (unitsPerEm == 0 || lineGap <= 0) return 0;
    // A gap of 200 in an em of 1000 at size 16 gives 3.2.
    return lineGap * font.size() / unitsPerEm;
}

BaselineTextView::BaselineTextView() : font_(TextEngine::font("Helvetica", 16)), ink_(Color{0, 0, 0, 0.85}) {}

void BaselineTextView::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    invalidateContent();
}

void BaselineTextView::setFont(std::shared_ptr<const Font> font) {
    if (!font) font = TextEngine::font("Helvetica", 16);
    font_ = std::move(font);
    invalidateContent();
}

void BaselineTextView::setInk(const Color& ink) {
    if (ink == ink_) return;
    ink_ = ink;
    invalidateContent();
}

// The paper does not affect the lines, so the cached layout stays and the callback receives false.
void BaselineTextView::setPaper(const std::optional<Color>& paper) {
    paper_ = paper;
    if (onNeedsDisplay) onNeedsDisplay(false);
}

void BaselineTextView::setWraps(bool wraps) {
    if (wraps == wraps_) return;
    wraps_ = wraps;
    invalidateContent();
}

void BaselineTextView::setBaseline(const std::optional<double>& baseline) {
    if (baseline == baseline_) return;
    baseline_ = baseline;
    invalidateContent();
}

void BaselineTextView::setMaximumLines(const std::optional<int>& maximumLines) {
    if (maximumLines == maximumLines_) return;
    maximumLines_ = maximumLines;
    invalidateContent();
}

void BaselineTextView::setHeightLimit(const std::optional<double>& heightLimit) {
    if (heightLimit == heightLimit_) return;
    heightLimit_ = heightLimit;
    invalidateContent();
}

void BaselineTextView::setOwnFaceOnly(bool ownFaceOnly) {
    if (ownFaceOnly == ownFaceOnly_) return;
    ownFaceOnly_ = ownFaceOnly;
    invalidateContent();
}

void BaselineTextView::invalidateContent() {
    // Cleared before the callback runs, so a handler that asks for the layout at once gets the new
    // content.
    cachedLayout_.reset();
    if (onNeedsDisplay) onNeedsDisplay(true);
}

// The returned reference lasts until a setter drops the cache or another width is asked for.
const BaselineTextView::Lines& BaselineTextView::layout(double width) {
    if (cachedLayout_ && cachedLayout_->width == width) return cachedLayout_->content;
    cachedLayout_ = CachedLayout{width, typeset(width)};
    ++typesetCount_;
    return cachedLayout_->content;
}

BaselineTextView::Lines BaselineTextView::typeset(double requestedWidth) const {
    const Font& font = *font_;
    // Pango reads a width of -1 as no wrapping at all, so NaN and anything below 1 become 1.
    const double width = std::isnan(requestedWidth) || requestedWidth < 1 ? 1 : requestedWidth;
    const double descent = -font.descent();
    Lines result;
    result.first = baseline_ ? *baseline_ : std::ceil(font.ascent()) + 4;
    // The step contains the first baseline, so moving that baseline down also spreads the lines.
    // The floor of 1.2 times the size keeps them apart when the other measures are small.
    result.advance = std::max(result.first + descent + fontLeading(font), 1.2 * font.size());
    // The most lines kept; 0 keeps every line.
    std::size_t limit = maximumLines_ ? static_cast<std::size_t>(std::max(*maximumLines_, 1)) : 0;
    if (heightLimit_) {
        // With a limit of 100, first baseline 19, descent 4 and step 23, room is about 3.35, so
        // four lines fit: the fourth reaches 19 + 69 + 4 = 92. At least one line is kept even when
        // none fits.
        const double room = (*heightLimit_ - result.first - descent) / result.advance;
        const auto fitting = static_cast<std::size_t>(std::max(1.0, 1.0 + std::floor(room)));
        limit = limit > 0 ? std::min(limit, fitting) : fitting;
    }
    const std::string_view text = text_;

    std::vector<ByteLine> lines;
    std::shared_ptr<PangoLayout> layout;
    std::size_t end = 0;  // byte offset after the last line kept
    if (!text.empty() && !wraps_) {
        layout = newLayout(font, text, ownFaceOnly_);
        pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
        lines.push_back({0, pango_layout_get_line_readonly(layout.get(), 0)});
        end = text.size();
    } else if (!text.empty()) {
        // With a line limit only a prefix of the text is broken, grown until it yields
        // more lines than the limit (so the kept lines are final) or holds the whole text.
        std::size_t prefix =
            limit > 0 ? std::min(text.size(), std::max<std::size_t>(512, limit * 256)) : text.size();
        for (;;) {
            // Cutting inside a character would hand Pango invalid UTF-8.
            prefix = prefix < text.size() ? characterStart(text, prefix) : text.size();
            layout = newLayout(font, text.substr(0, prefix), ownFaceOnly_);
            // The cap keeps a very large or infinite width within the range of int.
            pango_layout_set_width(layout.get(), static_cast<int>(std::min(width * PANGO_SCALE, 1e9)));
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
            lines = layoutLines(layout.get(), prefix);
            const bool whole = prefix == text.size();
            if (whole || (limit > 0 && lines.size() > limit)) break;
            // With a limit of 3 the tries cover about 768, 1536 and 3072 bytes, so a long text is
            // rarely laid out in full.
            prefix *= 2;
        }
        end = text.size();
        if (limit > 0 && lines.size() > limit) {
            end = lines[limit].start;  // the kept lines end where the first dropped one begins
            lines.resize(limit);
        }
    }

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t start = lines[i].start;
        // A line runs up to the start of the next, so the break or space between them belongs to
        // the earlier line and the ranges leave no gaps.
        const std::size_t stop = i + 1 < lines.size() ? lines[i + 1].start : end;
        Line line;
        line.location = Utf16Index::utf16Offset(text, start);
        line.length = Utf16Index::utf16Offset(text, stop) - line.location;
        line.shownText = std::string(text.substr(start, stop - start));
        // Each line shares ownership of the layout, which keeps its raw line pointer valid after
        // this function returns.
        line.layout = layout;
        line.line = lines[i].line;
        result.lines.push_back(std::move(line));
    }
    result.truncated = end < text.size();

    if (result.truncated && !result.lines.empty()) {
        Line& last = result.lines.back();
        // In the face alone, three full stops where it has no ellipsis (as Pango's own).
        const bool ownEllipsis = !ownFaceOnly_ || font.glyph(U'\u2026');
        // Trimming first sets the ellipsis directly after the last visible word. The location and
        // length still describe the original text, not the shortened one.
        last.shownText = std::string(trimmed(last.shownText)) + std::string(ownEllipsis ? ellipsis : "...");
        last.layout = newLayout(font, last.shownText, ownFaceOnly_);
        pango_layout_set_single_paragraph_mode(last.layout.get(), TRUE);
        pango_layout_set_width(last.layout.get(), static_cast<int>(std::min(width * PANGO_SCALE, 1e9)));
        // The added ellipsis can make the line too wide, so Pango may shorten it once more.
        pango_layout_set_ellipsize(last.layout.get(), PANGO_ELLIPSIZE_END);
        last.line = pango_layout_get_line_readonly(last.layout.get(), 0);
    }

    // An empty text has no lines to measure, so the font's descent gives it a height.
    double deepest = result.lines.empty() ? descent : 0;
    for (const Line& line : result.lines) {
        PangoRectangle ink, logical;
        pango_layout_line_get_extents(line.line, &ink, &logical);
        // Extents are measured from the baseline with y pointing down, so y plus height is the
        // depth below it.
        const double typographic = static_cast<double>(logical.y + logical.height) / PANGO_SCALE;
        const double outlines = ink.width > 0 ? static_cast<double>(ink.y + ink.height) / PANGO_SCALE : 0;
        // Outlines can reach below the logical box, so the larger depth counts, taken over all
        // lines and not just the last.
        deepest = std::max({deepest, typographic, outlines});
    }
    const double count = static_cast<double>(result.lines.size());
    // Three lines with first baseline 19, step 23 and depth 4 give 19 + 46 + 4 + 6 = 75.
    result.height = std::ceil(result.first + result.advance * std::max(count - 1, 0.0) + deepest + 6);
    return result;
}

void BaselineTextView::draw(cairo_t* cairo, double width, double height) {
    if (!cairo) return;
    if (paper_) {
        cairo_save(cairo);
        cairo_set_source_rgba(cairo, paper_->red, paper_->green, paper_->blue, paper_->alpha);
        cairo_rectangle(cairo, 0, 0, width, height);
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    const Lines& content = layout(width);
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, ink_.red, ink_.green, ink_.blue, ink_.alpha);
    for (std::size_t i = 0; i < content.lines.size(); ++i) {
        // Pango draws a line with its baseline at the current point, so no ascent is added here.
        cairo_move_to(cairo, 0, content.first + content.advance * static_cast<double>(i));
        pango_cairo_show_layout_line(cairo, content.lines[i].line);
    }
    cairo_restore(cairo);
}

}  // namespace glyphmere
