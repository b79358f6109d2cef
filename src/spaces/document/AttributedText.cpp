/*
 * Sets attributed text with Pango and reads its size, lines and drawing from the result.
 * setParagraphs is the common path: it splits the text at line feeds, converts the UTF-16 runs to
 * byte ranges and builds one Pango layout per paragraph on the thread's context. Measuring, line
 * listing and drawing then walk these paragraphs from top to bottom, adding up heights and
 * spacings. The used rectangle and the widest word also pass through a per-thread memo, which is
 * emptied when the thread's context is made anew. Contexts, memo and layouts belong to the thread
 * that made them, so a layout must be drawn there.
 */
#include "spaces/document/AttributedText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pango/pangocairo.h>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Utf16Index.hpp"

namespace glyphmere {
namespace {

// This thread's Pango context over the text engine's font map of this thread, with
// unhinted metrics so that measures do not depend on a device. `generation` counts the
// contexts made on the thread.
PangoContext* threadContext(std::uint64_t* generation = nullptr) {
    // Holds one reference to the context and drops it when the thread ends. The generation starts
    // at 0 and the first context raises it to 1, so a memo that has never been used cannot match a
    // live context.
    struct Slot {
        PangoFontMap* map = nullptr;
        PangoContext* context = nullptr;
        std::uint64_t generation = 0;
        ~Slot() {
            if (context) g_object_unref(context);
        }
    };
    thread_local Slot slot;
    PangoFontMap* map = TextEngine::fontMap();
    // A different font map makes the old context useless, as its layouts would still look up fonts
    // in the former map. Raising the generation here is what tells the memo in `remembered` to
    // forget its measures.
    if (!slot.context || slot.map != map) {
        ++slot.generation;
        if (slot.context) g_object_unref(slot.context);
        slot.context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(slot.context, options);
        cairo_font_options_destroy(options);
        // Keeps fractional glyph positions. With rounding on, advances would snap to whole units
        // and the measured widths would no longer scale with the font size.
        pango_context_set_round_glyph_positions(slot.context, FALSE);
        slot.map = map;
    }
    if (generation) *generation = slot.generation;
    return slot.context;
}

// Distinct word measures (and attribute sets) remembered by one width scan.
constexpr std::size_t maximumRememberedRuns = 512;
// The longest piece of one word set as one line.
constexpr std::size_t maximumPieceBytes = 4096;

// Pango counts in 1/1024 of a point here: 12.5 points become 12800 units. Rounding to the nearest
// unit keeps the error within half a unit either way.
int pangoUnits(double points) {
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

double points(int units) {
    return double(units) / PANGO_SCALE;
}

// A layout is a reference-counted GObject, so it is released by dropping the reference and not by
// delete.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPointer = std::unique_ptr<PangoLayout, LayoutDeleter>;

// One paragraph of a text, set by its own Pango layout.
struct Paragraph {
    std::size_t byteStart = 0, byteEnd = 0;  // without the separator
    LayoutPointer layout;
    // Points into the runs given to setParagraphs and is valid only while they live unchanged.
    // Drawing a kept Layout therefore uses the copied height and spacing and does not read the
    // style.
    const ParagraphStyle* style = nullptr;
    std::optional<double> fixedLineHeight;
    double height = 0;
    double spacing = 0;
};

// A height counts as fixed only when both bounds are present and equal: 20 and 20 give 20, while
// 18 and 24, or a single bound, give none and leave the font's own line height in force.
std::optional<double> fixedLineHeight(const ParagraphStyle* style) {
    if (!style || !style->minimumLineHeight || !style->maximumLineHeight) return std::nullopt;
    if (*style->minimumLineHeight != *style->maximumLineHeight) return std::nullopt;
    return *style->minimumLineHeight;
}

// The byte range of every run.
struct ByteRun {
    std::size_t start, end;
    const TextAttributes* attributes;
};

// Translates UTF-16 positions to UTF-8 byte offsets, which Pango expects. For "é😀x" with runs of
// 1, 2 and 1 units the byte ranges are 0 to 2, 2 to 6 and 6 to 7. The results point at the runs'
// attributes, so `runs` must outlive them.
std::vector<ByteRun> byteRuns(const std::string& text, const std::vector<AttributedText::Run>& runs) {
    // Runs are contiguous and in order: one walk over the text converts every boundary.
    std::vector<ByteRun> result;
    result.reserve(runs.size());
    std::string_view view(text);
    std::size_t byte = 0, units = 0;
    // Moves the shared cursor forward only. The units are counted again from the bytes just
    // passed, so that `byte` and `units` keep describing the same place in the text.
    auto advance = [&](std::size_t target) {
        if (target <= units) return byte;
        std::size_t next = byte + Utf16Index::byteOffset(view.substr(byte), target - units);
        units += Utf16Index::length(view.substr(byte, next - byte));
        byte = next;
        return byte;
    };
    for (const auto& run : runs) {
        // A run that starts before the cursor cannot be reached by moving forward, so its start is
        // converted from the beginning of the text.
        std::size_t start = run.start >= units ? advance(run.start) : Utf16Index::byteOffset(view, run.start);
        std::size_t end = advance(run.start + run.length);
        result.push_back({start, end, &run.attributes});
    }
    return result;
}

// The list takes ownership of the attribute, so callers must not free it. The range is in bytes
// from the start of the layout's own text, with the end excluded.
void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// Maps 0 to 1 onto Pango's 16-bit range after clamping: 0.5 gives 32768, and 1.2 gives 65535
// instead of wrapping around.
guint16 channel(double value) {
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

// Sets every paragraph of the text. A width of 0 or less sets each paragraph as one line.
// `indents` applies the first-line head indent (word measures add it themselves).
std::vector<Paragraph> setParagraphs(const std::string& text, const std::vector<AttributedText::Run>& runs,
                                     double width, bool indents) {
    std::vector<Paragraph> paragraphs;
    PangoContext* context = threadContext();
    std::vector<ByteRun> ranges = byteRuns(text, runs);
    std::size_t start = 0;
    while (true) {
        // Only a line feed splits the text here. "a\n" gives two paragraphs, the second one empty,
        // so a trailing line feed still takes up a line's height.
        std::size_t end = text.find('\n', start);
        Paragraph paragraph;
        paragraph.byteStart = start;
        paragraph.byteEnd = end == std::string::npos ? text.size() : end;
        paragraphs.push_back(std::move(paragraph));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (Paragraph& paragraph : paragraphs) {
        const TextAttributes* first = nullptr;
        for (const ByteRun& range : ranges) {
            // Picks the run that reaches past the paragraph's start. An empty paragraph in the
            // middle of the text thus takes the attributes of the run that holds its own line
            // feed.
            if (range.end > paragraph.byteStart || range.start >= paragraph.byteStart) {
                first = range.attributes;
                break;
            }
        }
        // An empty paragraph at the very end lies past every run: for "a\n" with one run of bytes
        // 0 to 2 it starts at 2. It takes the last run's attributes.
        if (!first && !ranges.empty()) first = ranges.back().attributes;
        // The paragraph's style comes from this one run alone. Styles on later runs of the same
        // paragraph have no effect on its alignment, indent, spacing or line height.
        paragraph.style = first && first->paragraph ? &*first->paragraph : nullptr;
        paragraph.fixedLineHeight = fixedLineHeight(paragraph.style);
        paragraph.spacing = paragraph.style ? paragraph.style->paragraphSpacing : 0;

        PangoLayout* layout = pango_layout_new(context);
        paragraph.layout.reset(layout);
        std::size_t length = paragraph.byteEnd - paragraph.byteStart;
        // Pango copies the text, so the layout does not depend on the string afterwards. Its byte
        // offsets count from the paragraph's start, not from the start of the whole text.
        pango_layout_set_text(layout, text.data() + paragraph.byteStart, static_cast<int>(length));
        // The layout's base font matters most for an empty paragraph: no attribute range covers
        // it, so its line height can come only from this description. Pango copies the
        // description, hence the free right after.
        if (first && first->font) {
            PangoFontDescription* description = first->font->newPangoDescription();
            pango_layout_set_font_description(layout, description);
            pango_font_description_free(description);
        }
        if (width > 0) {
            // A tiny positive width such as 0.0001 would round to 0 units, so at least 1 is set.
            // WORD_CHAR wrapping breaks inside a word when the word alone is wider than the line.
            pango_layout_set_width(layout, std::max(pangoUnits(width), 1));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        if (paragraph.style) {
            switch (paragraph.style->alignment) {
                case TextAlignmentOption::left:
                    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
                    break;
                case TextAlignmentOption::center:
                    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
                    break;
                case TextAlignmentOption::right:
                    pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
                    break;
                case TextAlignmentOption::justified:
                    // Justifying needs a line width to stretch to, so it stays off for text set as
                    // one line.
                    pango_layout_set_justify(layout, width > 0);
                    break;
            }
            // Only positive indents are passed on, because Pango reads a negative one as a hanging
            // indent of the lines after the first.
            if (indents && paragraph.style->firstLineHeadIndent > 0) {
                pango_layout_set_indent(layout, pangoUnits(paragraph.style->firstLineHeadIndent));
            }
        }
        PangoAttrList* list = pango_attr_list_new();
        for (const ByteRun& range : ranges) {
            // Cuts the run to the paragraph. With a paragraph at bytes 6 to 11 and a run at 4 to
            // 9, `s` is 0 and `e` ends as 3. The test against byteStart must come before the
            // subtraction, as the unsigned value would wrap for a run that ends earlier.
            std::size_t s = std::max(range.start, paragraph.byteStart) - paragraph.byteStart;
            std::size_t e = std::min(range.end, paragraph.byteEnd);
            if (e <= paragraph.byteStart || s >= length) continue;
            e -= paragraph.byteStart;
            const TextAttributes& attributes = *range.attributes;
            if (attributes.font) {
                PangoFontDescription* description = attributes.font->newPangoDescription();
                insert(list, pango_attr_font_desc_new(description), s, e);
                pango_font_description_free(description);
                std::string features = attributes.font->pangoFeatures();
                if (!features.empty()) insert(list, pango_attr_font_features_new(features.c_str()), s, e);
            }
            const Color& color = attributes.color;
            insert(list,
                   pango_attr_foreground_new(channel(color.red), channel(color.green), channel(color.blue)),
                   s, e);
            // Pango's renderer takes an alpha of 0 to mean that no alpha is set, which would draw
            // clear text opaque. The smallest value, 1 of 65535, is used instead.
            insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(channel(color.alpha), 1)), s, e);
            bool blanks = attributes.kern && attributes.font &&
                          std::all_of(text.begin() + std::ptrdiff_t(paragraph.byteStart + s),
                                      text.begin() + std::ptrdiff_t(paragraph.byteStart + e),
                                      [](char ch) { return ch == ' '; });
            if (blanks) {
                // A run of blanks with its own kern (word spacing) is set as blanks of the
                // widened advance: Pango adds letter spacing only between the graphemes of
                // one item, so a one-blank run would get none.
                const Font& font = *attributes.font;
                // A font without a blank glyph gets a quarter of its size as the advance.
                auto blank = font.glyph(U' ');
                double advance = blank ? font.advance(*blank) : font.size() / 4;
                PangoRectangle ink{0, 0, 0, 0};
                // The box reaches from the ascent above the baseline down to the descent, which
                // counts as negative below it: 12 and -3 give a top of -12 and a height of 15. An
                // advance of 3 with a kern of 2 is 5 wide; a kern of -5 stops at 0. The ink box is
                // empty since a blank draws nothing.
                PangoRectangle logical{0, -pangoUnits(font.ascent()),
                                       pangoUnits(std::max(advance + *attributes.kern, 0.0)),
                                       pangoUnits(font.ascent() - font.descent())};
                // A blank is one byte in UTF-8, so each shape covers exactly one character and
                // carries its full widened advance.
                for (std::size_t b = s; b < e; ++b)
                    insert(list, pango_attr_shape_new(&ink, &logical), b, b + 1);
            } else if (attributes.kern && *attributes.kern != 0) {
                insert(list, pango_attr_letter_spacing_new(pangoUnits(*attributes.kern)), s, e);
            }
            if (attributes.underline) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), s, e);
            if (attributes.strikethrough) insert(list, pango_attr_strikethrough_new(TRUE), s, e);
            if (paragraph.fixedLineHeight && *paragraph.fixedLineHeight > 0) {
                insert(list, pango_attr_line_height_new_absolute(pangoUnits(*paragraph.fixedLineHeight)), s,
                       e);
            }
        }
        // The layout takes its own reference to the list, so the one held here is dropped right
        // after.
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);

        // An empty paragraph has no character to carry the line height attribute, so its fixed
        // height is entered directly. Without a fixed height, Pango's extents give one line of the
        // base font.
        if (length == 0 && paragraph.fixedLineHeight) {
            paragraph.height = std::max(*paragraph.fixedLineHeight, 0.0);
        } else {
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            paragraph.height = points(logical.height);
        }
    }
    return paragraphs;
}

}  // namespace

// Two distinct Font objects can still be equal, so the faces are compared only when the pointers
// differ and neither is null. An absent kern is not equal to a kern of 0, although both may set
// alike.
bool TextAttributes::operator==(const TextAttributes& other) const {
    bool sameFont = font == other.font;
    if (!sameFont && font && other.font) {
        sameFont = font->postScriptName() == other.font->postScriptName() &&
                   font->size() == other.font->size() && font->axes() == other.font->axes() &&
                   font->features() == other.font->features();
    }
    return sameFont && color == other.color && paragraph == other.paragraph && kern == other.kern &&
           underline == other.underline && strikethrough == other.strikethrough;
}

// The length is read from text_ after the move, which works because text_ is declared before
// length_. An empty text keeps no run, so its attributes are dropped.
AttributedText::AttributedText(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(Utf16Index::length(text_)) {
    if (length_ > 0) runs_.push_back({0, length_, std::move(attributes)});
}

// Runs are in order and without gaps, so the first one that ends after the position holds it. A
// position at or past the end gets the last run's attributes.
const TextAttributes* AttributedText::attributesAt(std::size_t position) const {
    for (const Run& run : runs_) {
        if (position < run.start + run.length) return &run.attributes;
    }
    return runs_.empty() ? nullptr : &runs_.back().attributes;
}

// Setting 3 to 7 in a single run of 0 to 10 gives the runs 0 to 3, 3 to 7 with the new kern, and 7
// to 10. Ranges past the end are cut, and an empty range changes nothing. Neighbours that become
// equal are not joined, so texts that look alike may compare as different.
void AttributedText::setKern(std::size_t start, std::size_t length, double kern) {
    std::size_t end = std::min(start + length, length_);
    if (start >= end) return;
    std::vector<Run> result;
    // At most two runs are added, one at each end of the range.
    result.reserve(runs_.size() + 2);
    for (const Run& run : runs_) {
        std::size_t runEnd = run.start + run.length;
        if (runEnd <= start || run.start >= end) {
            result.push_back(run);
            continue;
        }
        if (run.start < start) result.push_back({run.start, start - run.start, run.attributes});
        Run middle{std::max(run.start, start), std::min(runEnd, end) - std::max(run.start, start),
                   run.attributes};
        middle.attributes.kern = kern;
        result.push_back(std::move(middle));
        if (runEnd > end) result.push_back({end, runEnd - end, run.attributes});
    }
    runs_ = std::move(result);
}

// Cuts text and runs to the range and moves the runs so that they begin at 0. From a text of
// length 12 with runs 4 to 10 and 10 to 12, substring(6, 10) ends at 12 and holds runs of lengths
// 4 and 2, starting at 0 and 4. A start at or past the end gives an empty text.
AttributedText AttributedText::substring(std::size_t start, std::size_t length) const {
    AttributedText result;
    std::size_t end = std::min(start + length, length_);
    if (start >= end) return result;
    std::size_t byteStart = Utf16Index::byteOffset(text_, start);
    std::size_t byteEnd = Utf16Index::byteOffset(text_, end);
    result.text_ = text_.substr(byteStart, byteEnd - byteStart);
    result.length_ = end - start;
    for (const Run& run : runs_) {
        std::size_t runEnd = run.start + run.length;
        if (runEnd <= start || run.start >= end) continue;
        std::size_t s = std::max(run.start, start);
        result.runs_.push_back({s - start, std::min(runEnd, end) - s, run.attributes});
    }
    return result;
}

// A canvas laid out again at another size sets most of its texts as before: the last
// measures taken with the thread's present Pango context are reused.
template <class Measure>
CanvasRect AttributedText::remembered(Measured kind, double width, Measure measure) const {
    // Keeps a full copy of the text with its runs, because the hash is only a quick filter and the
    // final match compares everything.
    struct Kept {
        std::size_t hash = 0;
        Measured kind;
        double width = 0;
        AttributedText text;
        CanvasRect rect;
        std::uint64_t used = 0;
    };
    struct Memo {
        std::uint64_t generation = 0, clock = 0;
        std::vector<Kept> kept;
    };
    constexpr std::size_t maximumKept = 256;
    constexpr std::size_t maximumKeptBytes = 16'384;
    thread_local Memo memo;
    std::uint64_t generation = 0;
    threadContext(&generation);
    // Measures taken with an earlier context may rest on another font map, so none is kept across
    // a change.
    if (memo.generation != generation) {
        memo.kept.clear();
        memo.generation = generation;
    }
    // Long texts are measured anew at each call, which bounds both the memory held by the copies
    // and the cost of comparing them.
    if (text_.size() > maximumKeptBytes) return measure();
    // The attributes are not part of the hash: texts that differ only in font or kern share it and
    // are told apart by the comparison of the texts below.
    const std::size_t hash =
        std::hash<std::string>()(text_) ^ (std::hash<double>()(width) * 31 + std::size_t(kind));
    for (Kept& kept : memo.kept) {
        if (kept.hash != hash || kept.kind != kind || kept.width != width || kept.text != *this) continue;
        kept.used = ++memo.clock;
        return kept.rect;
    }
    const CanvasRect rect = measure();
    Kept made{hash, kind, width, *this, rect, ++memo.clock};
    // Once 256 entries are held, the one with the lowest `used` is overwritten. The clock rises at
    // each hit and each insertion, so that is the entry unused for the longest time.
    if (memo.kept.size() < maximumKept) {
        memo.kept.push_back(std::move(made));
    } else {
        *std::min_element(memo.kept.begin(), memo.kept.end(),
                          [](const Kept& a, const Kept& b) { return a.used < b.used; }) = std::move(made);
    }
    return rect;
}

CanvasRect AttributedText::usedRect(double width) const {
    if (text_.empty()) return {};
    return remembered(Measured::usedRect, width, [&] { return measuredRect(width); });
}

// Takes left and right from the paragraphs with text, and the height from all, empty ones
// included. Spacing falls between paragraphs but not after the last: two of height 20 with spacing
// 6 give 46. Text 40 wide centred in a frame of 100 gives x 30 and width 40, so the rectangle need
// not start at 0.
CanvasRect AttributedText::measuredRect(double width) const {
    auto paragraphs = setParagraphs(text_, runs_, std::max(width, 1.0), true);
    double top = 0, minX = 0, maxX = 0;
    bool any = false;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& paragraph = paragraphs[i];
        if (paragraph.byteEnd > paragraph.byteStart) {
            PangoRectangle logical;
            pango_layout_get_extents(paragraph.layout.get(), nullptr, &logical);
            double left = points(logical.x), right = points(logical.x + logical.width);
            if (!any) {
                minX = left;
                maxX = right;
                any = true;
            } else {
                minX = std::min(minX, left);
                maxX = std::max(maxX, right);
            }
        }
        top += paragraph.height;
        if (i + 1 < paragraphs.size()) top += paragraph.spacing;
    }
    return {minX, 0, std::max(maxX - minX, 0.0), top};
}

// Passing width 0 turns wrapping off, and the indent is left out because the word scan adds it on
// its own. If the text holds line feeds, the widest paragraph counts.
double AttributedText::lineWidth() const {
    if (text_.empty()) return 0;
    auto paragraphs = setParagraphs(text_, runs_, 0, false);
    double widest = 0;
    for (const Paragraph& paragraph : paragraphs) {
        PangoRectangle logical;
        pango_layout_get_extents(paragraph.layout.get(), nullptr, &logical);
        widest = std::max(widest, points(logical.width));
    }
    return widest;
}

double AttributedText::widestWordWidth() const {
    if (text_.empty() || runs_.empty()) return 0;
    // The memo stores rectangles, so the single number travels in the width field. The kind keeps
    // it apart from a used rectangle, and the constant 0 stands in for a frame width, which does
    // not affect words.
    return remembered(Measured::widestWord, 0,
                      [&] {
                          return CanvasRect{0, 0, measuredWidestWordWidth(), 0};
                      })
        .width;
}

// Scans the text once for words and measures each distinct one as a line of its own. Repeated
// words are looked up by their bytes and attributes, since setting a layout costs far more than a
// map lookup.
double AttributedText::measuredWidestWordWidth() const {
    const std::vector<ByteRun> ranges = byteRuns(text_, runs_);
    // The run holding a byte (the last one past the end).
    auto runAt = [&](std::size_t byte) {
        // Finds the first run that starts after the byte and steps back one. This relies on the
        // ranges being sorted by start.
        auto after = std::upper_bound(ranges.begin(), ranges.end(), byte,
                                      [](std::size_t b, const ByteRun& range) { return b < range.start; });
        return after == ranges.begin() ? std::size_t(0) : std::size_t(after - ranges.begin() - 1);
    };
    // Equal attributes share one id, so that equal words in split runs are measured once.
    std::vector<const TextAttributes*> distinct;
    std::vector<std::size_t> ids(ranges.size(), std::size_t(-1));
    auto idOf = [&](std::size_t index) {
        if (ids[index] != std::size_t(-1)) return ids[index];
        const TextAttributes& attributes = *ranges[index].attributes;
        auto same = std::find_if(distinct.begin(), distinct.end(),
                                 [&](const TextAttributes* seen) { return *seen == attributes; });
        if (same != distinct.end()) {
            ids[index] = std::size_t(same - distinct.begin());
        } else if (distinct.size() < maximumRememberedRuns) {
            ids[index] = distinct.size();
            distinct.push_back(&attributes);
        } else {
            // Past 512 distinct sets a run gets an id of its own, from 512 upwards, so it cannot
            // be confused with a shared id. Equal words may then be measured twice, but the linear
            // search above stays bounded.
            ids[index] = maximumRememberedRuns + index;
        }
        return ids[index];
    };

    std::unordered_map<std::string, double> measured;
    auto wordWidth = [&](std::size_t start, std::size_t end) {
        std::size_t first = runAt(start), last = runAt(end - 1);
        // The key is the word, a zero byte, then the offset and attribute id of each run within
        // it. "Hello" that changes from set 0 to set 1 after two bytes ends in "0:0;2:1;", so the
        // same letters styled otherwise get their own entry.
        std::string key(text_, start, end - start);
        key.push_back('\0');
        for (std::size_t r = first; r <= last; ++r) {
            key += std::to_string(std::max(ranges[r].start, start) - start) + ':' + std::to_string(idOf(r)) +
                   ';';
        }
        if (auto found = measured.find(key); found != measured.end()) return found->second;
        double width = 0;
        // Long words are set in pieces (never before a combining mark), so that no line
        // reaches the range of Pango units.
        std::size_t piece = start;
        while (piece < end) {
            std::size_t pieceEnd = end;
            // The cut at 4096 bytes first moves back over UTF-8 continuation bytes to the start of
            // a character, then forward over combining marks so that they stay with their base. A
            // piece keeps at least one byte, so the loop always advances.
            if (end - piece > maximumPieceBytes) {
                pieceEnd = piece + maximumPieceBytes;
                while (pieceEnd > piece + 1 && (static_cast<unsigned char>(text_[pieceEnd]) & 0xC0) == 0x80)
                    --pieceEnd;
                const char* at = text_.data() + pieceEnd;
                while (pieceEnd < end &&
                       g_unichar_ismark(g_utf8_get_char_validated(at, static_cast<gssize>(end - pieceEnd)))) {
                    pieceEnd = static_cast<std::size_t>(g_utf8_next_char(at) - text_.data());
                    at = text_.data() + pieceEnd;
                }
            }
            AttributedText part;
            part.text_.assign(text_, piece, pieceEnd - piece);
            part.length_ = Utf16Index::length(part.text_);
            std::size_t units = 0;
            // Copies the runs that overlap the piece, with positions counted in UTF-16 units from
            // the piece's own start, as lineWidth expects of a text.
            for (std::size_t r = runAt(piece); r < ranges.size() && ranges[r].start < pieceEnd; ++r) {
                std::size_t s = std::max(ranges[r].start, piece), e = std::min(ranges[r].end, pieceEnd);
                if (e <= s) continue;
                std::size_t length = Utf16Index::length(std::string_view(text_).substr(s, e - s));
                part.runs_.push_back({units, length, *ranges[r].attributes});
                units += length;
            }
            width += part.lineWidth();
            piece = pieceEnd;
        }
        // When the map is full, further words are still measured but no longer remembered.
        if (measured.size() < maximumRememberedRuns) measured.emplace(std::move(key), width);
        return width;
    };

    // White space here is what "\S" excludes among the characters canvases use: ASCII
    // blanks and controls, no-break and other Unicode spaces. A paragraph begins at the
    // start, after a line feed, a carriage return (alone or before a line feed) and U+2029.
    const char* base = text_.data();
    const std::size_t size = text_.size();
    // Malformed or incomplete UTF-8 advances by one byte, so the scan gets past it. isSpace counts
    // such bytes as part of a word.
    auto next = [&](std::size_t at, gunichar& c) {
        c = g_utf8_get_char_validated(base + at, static_cast<gssize>(size - at));
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return std::size_t(1);
        return static_cast<std::size_t>(g_utf8_next_char(base + at) - (base + at));
    };
    // U+0085 is named separately because GLib classes it as a control character and not as a
    // space.
    auto isSpace = [](gunichar c) {
        return c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2) &&
               (g_unichar_isspace(c) || c == 0x85);
    };
    double widest = 0;
    std::size_t paragraphStart = 0;
    bool firstWord = true;
    std::size_t at = 0;
    while (at < size) {
        gunichar c = 0;
        std::size_t step = next(at, c);
        if (isSpace(c)) {
            at += step;
            // "\r\n" passes here twice, and the second pass moves the start behind the line feed,
            // so the pair opens one paragraph.
            if (c == '\n' || c == '\r' || c == 0x2029) {
                paragraphStart = at;
                firstWord = true;
            }
            continue;
        }
        std::size_t wordStart = at;
        // `c` and `step` describe the character at `at`. The loop stops on the white space without
        // passing it, so the outer loop still sees a line break there.
        while (at < size && !isSpace(c)) {
            at += step;
            if (at < size) step = next(at, c);
        }
        double word = wordWidth(wordStart, at);
        if (firstWord) {
            // The indent comes from the run at the paragraph's start, which may be a leading blank
            // with other attributes than the word. A first word of 40 with an indent of 12 counts
            // as 52; a negative indent adds nothing.
            const TextAttributes& attributes = *ranges[runAt(paragraphStart)].attributes;
            if (attributes.paragraph) word += std::max(attributes.paragraph->firstLineHeadIndent, 0.0);
            firstWord = false;
        }
        widest = std::max(widest, word);
    }
    return widest;
}

// Reads the line breaks that Pango chose at this width. An empty paragraph yields an empty string,
// so "a\n\nb" in a wide frame gives "a", "" and "b".
std::vector<std::string> AttributedText::lines(double width) const {
    std::vector<std::string> result;
    if (text_.empty()) return result;
    auto paragraphs = setParagraphs(text_, runs_, std::max(width, 1.0), true);
    for (const Paragraph& paragraph : paragraphs) {
        const char* base = text_.data() + paragraph.byteStart;
        // The list and its lines belong to the layout and must not be freed. Their start indexes
        // count from the paragraph, which is why `base` is the paragraph's first byte.
        GSList* lines = pango_layout_get_lines_readonly(paragraph.layout.get());
        for (GSList* item = lines; item; item = item->next) {
            auto* line = static_cast<PangoLayoutLine*>(item->data);
            std::string text(base + line->start_index, static_cast<std::size_t>(line->length));
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.erase(0, 1);
            result.push_back(std::move(text));
        }
    }
    return result;
}

// Defined here so that the header needs no Pango types.
struct AttributedText::Layout::Paragraphs {
    std::vector<Paragraph> list;
};

AttributedText::Layout::Layout() : paragraphs_(std::make_unique<Paragraphs>()) {}
// The destructor has to stand after the definition of Paragraphs, since the unique_ptr needs the
// complete type to delete it.
AttributedText::Layout::~Layout() = default;

// An empty text gives a Layout without paragraphs, which draws nothing, so callers get a usable
// object and not null.
std::unique_ptr<AttributedText::Layout> AttributedText::layout(double width) const {
    auto result = std::make_unique<Layout>();
    if (!text_.empty()) result->paragraphs_->list = setParagraphs(text_, runs_, std::max(width, 1.0), true);
    return result;
}

// Pango draws with the layout's top-left at the current point. Empty paragraphs draw nothing but
// still move `top`, using the same heights and spacings as measuredRect, so that the drawn text
// fills the measured height.
void AttributedText::Layout::draw(cairo_t* cr, CanvasPoint origin) const {
    double top = origin.y;
    for (const Paragraph& paragraph : paragraphs_->list) {
        if (paragraph.byteEnd > paragraph.byteStart) {
            cairo_move_to(cr, origin.x, top);
            pango_cairo_show_layout(cr, paragraph.layout.get());
        }
        top += paragraph.height + paragraph.spacing;
    }
}

// Sets the text anew at each call. For repeated drawing at one width, keep the result of layout()
// instead. The frame's height is not used, so text may run below it.
void AttributedText::draw(cairo_t* cr, const CanvasRect& frame) const {
    if (text_.empty()) return;
    layout(frame.width)->draw(cr, {frame.x, frame.y});
}

}  // namespace glyphmere
