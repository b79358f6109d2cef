/*
 * Paints a CanvasPlan with cairo and exports the same picture as PDF bytes or a PNG file. The
 * shared step is draw: pdf calls it once per plan, on a page of that plan's size, and writePng
 * once on a scaled image surface, both collecting cairo's output through appendBytes. When the PDF
 * is finished, pdf gathers the fonts of the text runs, and nameInstanceFonts replaces cairo's
 * made-up font names and recomputes the byte offsets. The overlays are drawn by a separate call
 * that neither export makes.
 */
#include "spaces/canvas/CanvasDrawing.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/AtomicFile.hpp"
#include "platform/CairoPaths.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasPlan.hpp"

namespace glyphmere::CanvasDrawing {
namespace {

void setColor(cairo_t* cr, const Color& color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void roundedRect(cairo_t* cr, const CanvasRect& rect, double radius) {
    // The radius is held to half the shorter side, so corners cannot overlap: 50 on a 100 × 20
    // rectangle becomes 10. Zero or less gives square corners.
    double r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    roundedRectanglePath(cr, rect.x, rect.y, rect.width, rect.height, r);
}

void drawImage(cairo_t* cr, const CanvasElement& element) {
    const CanvasImage& image = *element.image;
    // An empty frame would give a zero scale factor below, which puts the cairo context into an
    // error state that stops later drawing.
    if (element.rect.isEmpty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, element.rect.x, element.rect.y, element.rect.width, element.rect.height);
    cairo_clip(cr);
    cairo_translate(cr, element.rect.x, element.rect.y);
    // Each axis is scaled on its own, so the picture fills the frame without keeping its
    // proportions: 200 × 100 pixels in a 100 × 100 frame are scaled by 0.5 and 1.
    cairo_scale(cr, element.rect.width / image.pixelWidth(), element.rect.height / image.pixelHeight());
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padding repeats the border pixels, so smoothing does not mix the picture's edges with
    // transparency. A padded source has no end, and the clip above keeps the paint inside the
    // frame.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, std::clamp(element.imageOpacity, 0.0, 1.0));
    cairo_restore(cr);
}

// Cairo delivers its output in successive pieces, and the closure has to be the std::string that
// gathers them.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void strokeRect(cairo_t* cr, const CanvasRect& rect, double width) {
    cairo_set_line_width(cr, width);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_stroke(cr);
}

}  // namespace

// Slots go by element index, so inserting an element makes the following slots compare different
// and be laid out again. The layout sits behind a pointer, so the returned reference survives
// growth of entries_, but not a new layout in its slot or clear().
const AttributedText::Layout& TextCache::layout(std::size_t index, const AttributedText& text, double width) {
    if (entries_.size() <= index) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    if (!entry.layout || entry.width != width || !(entry.text == text)) {
        entry.text = text;
        entry.width = width;
        entry.layout = text.layout(width);
    }
    return *entry.layout;
}

void draw(cairo_t* cr, const CanvasPlan& plan, TextCache* cache) {
    cairo_save(cr);
    const CanvasSize artboard = plan.artboardSize;
    setColor(cr, plan.paper);
    cairo_rectangle(cr, 0, 0, artboard.width, artboard.height);
    // The path is kept because the same rectangle becomes the clip on the next line.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    for (std::size_t i = 0; i < plan.elements.size(); ++i) {
        const CanvasElement& element = plan.elements[i];
        if (element.image) drawImage(cr, element);
        if (element.color || element.strokeColor) {
            roundedRect(cr, element.rect, element.radius);
            if (element.color) {
                setColor(cr, *element.color);
                // Filling before stroking keeps the whole outline visible, including the inner
                // half that lies over the fill. The path is preserved for that stroke.
                cairo_fill_preserve(cr);
            }
            if (element.strokeColor && element.strokeWidth > 0) {
                setColor(cr, *element.strokeColor);
                cairo_set_line_width(cr, element.strokeWidth);
                cairo_stroke_preserve(cr);
            }
            // The preserved path has to be dropped here, or it would become part of the next
            // element's shape.
            cairo_new_path(cr);
        }
        if (element.text && !element.text->empty()) {
            if (cache) {
                cache->layout(i, *element.text, element.rect.width)
                    .draw(cr, {element.rect.x, element.rect.y});
            } else {
                element.text->draw(cr, element.rect);
            }
        }
    }
    cairo_restore(cr);
}

void drawOverlays(cairo_t* cr, const CanvasOverlays& overlays, const Color& accent) {
    // Line widths are divided by the zoom so that they look the same at every zoom: at zoom 2 the
    // 2-point outline is set to 1 and a context scaled by 2 shows it 2 wide. A zoom of zero or
    // less counts as 1.
    const double zoom = overlays.zoom > 0 ? overlays.zoom : 1;
    auto accentAt = [&](double alpha) {
        cairo_set_source_rgba(cr, accent.red, accent.green, accent.blue, alpha);
    };
    cairo_save(cr);
    if (overlays.textOutline) {
        accentAt(0.85);
        cairo_set_line_width(cr, 2 / zoom);
        roundedRect(cr, *overlays.textOutline, 3 / zoom);
        // A text outline takes the place of the section outline; the two are not drawn together.
        cairo_stroke(cr);
    } else if (overlays.sectionOutline) {
        accentAt(0.7);
        strokeRect(cr, *overlays.sectionOutline, 1 / zoom);
    }
    if (overlays.insertionLine) {
        accentAt(1);
        const CanvasRect& line = *overlays.insertionLine;
        cairo_rectangle(cr, line.x, line.y, line.width, line.height);
        cairo_fill(cr);
    }
    if (overlays.dropFrame) {
        accentAt(0.8);
        strokeRect(cr, *overlays.dropFrame, 3 / zoom);
    }
    cairo_restore(cr);
}

namespace {

// A PDF name token: letters, digits and "-_.+" as they are, any other byte as #xx.
std::string pdfName(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // The unsigned value matters for bytes above 127, since a negative char would print as
        // more than two hex digits. A space gives "#20", so "Inter Light" becomes "Inter#20Light".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '+') {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "#%02X", byte);
            out += escaped;
        }
    }
    return out;
}

// The whole numbers in a piece of PDF text ("[ 0 740 0 ]").
std::vector<long> numbersIn(std::string_view text) {
    std::vector<long> numbers;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        if ((*at >= '0' && *at <= '9') || *at == '-') {
            long value = 0;
            // Only whole numbers are read, so "3.5" yields 3 and 5. A lone minus sign or a number
            // too large for long ends the scan and keeps what was found before it.
            const auto [next, error] = std::from_chars(at, end, value);
            if (error != std::errc()) break;
            numbers.push_back(value);
            at = next;
        } else {
            ++at;
        }
    }
    return numbers;
}

constexpr std::string_view nameEnds = " \r\n/>[";

// Cairo embeds a variable font drawn at other than its default coordinates as an outline copy
// it names "CairoFont-<font>-<subset>". Each such WinAnsi font is renamed after the drawn
// face (Font::drawnName) whose advance widths its /Widths hold; the cross-reference offsets
// move with the renamed bytes. A font that no drawn face alone matches keeps cairo's name.
std::string nameInstanceFonts(std::string bytes, const std::vector<std::shared_ptr<const Font>>& drawn) {
    struct Candidate {
        std::string name;
        const Font* font;
    };
    std::vector<Candidate> candidates;
    for (const std::shared_ptr<const Font>& font : drawn) {
        if (font && font->loaded() && !font->variationValues().empty())
            candidates.push_back({font->drawnName(), font.get()});
    }
    // Without a variable font among the drawn ones, or without a name made up by cairo, there is
    // nothing to rename and the bytes go back as they came.
    if (candidates.empty() || bytes.find("+CairoFont-") == std::string::npos) return bytes;
    // The searches below read through this view, so bytes has to stay unchanged until the result
    // has been built in a separate string.
    const std::string_view text = bytes;

    // The prefixed name ("ABCDEF+CairoFont-2-0") -> the new one ("ABCDEF+Inter-Light").
    std::map<std::string, std::string, std::less<>> renamed;
    for (std::size_t at = text.find("/BaseFont /"); at != std::string_view::npos;
         at = text.find("/BaseFont /", at + 1)) {
        const std::size_t nameStart = at + 11;
        const std::size_t nameEnd = text.find_first_of(nameEnds, nameStart);
        if (nameEnd == std::string_view::npos) break;
        const std::string name(text.substr(nameStart, nameEnd - nameStart));
        const std::size_t plus = name.find('+');
        if (plus == std::string::npos || name.compare(plus + 1, 10, "CairoFont-") != 0) continue;
        // The dictionary is taken from the nearest "<<" before the name to the nearest ">>" after
        // it, which expects no nested dictionary in between.
        const std::size_t dictionaryStart = text.rfind("<<", at);
        const std::size_t dictionaryEnd = text.find(">>", at);
        if (dictionaryStart == std::string_view::npos || dictionaryEnd == std::string_view::npos) continue;
        const std::string_view dictionary = text.substr(dictionaryStart, dictionaryEnd - dictionaryStart);
        const std::size_t firstAt = dictionary.find("/FirstChar");
        const std::size_t widthsAt = dictionary.find("/Widths [");
        if (dictionary.find("/Encoding /WinAnsiEncoding") == std::string_view::npos ||
            firstAt == std::string_view::npos || widthsAt == std::string_view::npos)
            continue;
        // The 12 bytes after the key may reach into the next entry, so only the first number found
        // is used.
        const std::vector<long> first = numbersIn(dictionary.substr(firstAt + 10, 12));
        const std::size_t widthsEnd = dictionary.find(']', widthsAt);
        if (first.empty() || widthsEnd == std::string_view::npos) continue;
        const std::vector<long> widths = numbersIn(dictionary.substr(widthsAt + 9, widthsEnd - widthsAt - 9));
        std::optional<std::string> match;
        bool ambiguous = false;
        for (const Candidate& candidate : candidates) {
            // compared records that at least one width was really checked. Without it a font with
            // no usable ASCII width would fit every candidate.
            bool fits = true, compared = false;
            for (std::size_t i = 0; i < widths.size() && fits; ++i) {
                // Widths are listed from FirstChar on: with FirstChar 32, index 33 is code 65, the
                // letter A.
                const long code = first.front() + static_cast<long>(i);
                // Codes 32 to 126 are ASCII in WinAnsiEncoding; the others are left out.
                if (widths[i] == 0 || code < 32 || code > 126) continue;
                const std::optional<std::uint32_t> glyph = candidate.font->glyph(static_cast<char32_t>(code));
                // PDF widths are in thousandths of the font size, so an advance of 7.4 at size 10
                // is compared as 740. The tolerance of 1 takes up rounding, and a missing glyph
                // gets -10, which lies too far from any positive width to fit.
                const double advance =
                    glyph ? candidate.font->advance(*glyph) * 1000 / candidate.font->size() : -10;
                fits = std::abs(advance - static_cast<double>(widths[i])) <= 1;
                compared = true;
            }
            if (!fits || !compared) continue;
            // Two candidates with the same name do not conflict. Different names that both fit do,
            // and then the font is not renamed.
            if (match && *match != candidate.name) ambiguous = true;
            match = candidate.name;
        }
        if (match && !ambiguous) renamed[name] = name.substr(0, plus + 1) + pdfName(*match);
    }
    if (renamed.empty()) return bytes;

    // The replacements in file order, each after "/BaseFont /" or "/FontName /".
    struct Replacement {
        std::size_t at;
        std::size_t length;
        std::string with;
    };
    std::vector<Replacement> replacements;
    // The font descriptor repeats the name under /FontName, so both keys are replaced to keep the
    // two in agreement.
    for (const std::string_view key : {std::string_view("/BaseFont /"), std::string_view("/FontName /")}) {
        for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
            const std::size_t nameStart = at + key.size();
            const std::size_t nameEnd = text.find_first_of(nameEnds, nameStart);
            if (nameEnd == std::string_view::npos) break;
            const auto found = renamed.find(text.substr(nameStart, nameEnd - nameStart));
            if (found != renamed.end())
                replacements.push_back({nameStart, nameEnd - nameStart, found->second});
        }
    }
    // The two searches ran one after the other, so their finds are interleaved in the file. The
    // copy loop below needs them in ascending order.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.at < b.at; });
    // Gives the new place of an old offset by adding the length changes of the replacements before
    // it. "ABCDEF+CairoFont-2-0" to "ABCDEF+Inter-Light" is 20 to 18 bytes, so with two of them
    // ahead, offset 5000 becomes 4996. The sum is signed because names may shrink.
    auto moved = [&](std::size_t offset) {
        long shift = 0;
        for (const Replacement& r : replacements)
            if (r.at < offset) shift += static_cast<long>(r.with.size()) - static_cast<long>(r.length);
        return static_cast<std::size_t>(static_cast<long>(offset) + shift);
    };

    // The cross-reference table cairo writes: "xref", "0 N", then N entries of 20 bytes each.
    const std::size_t startxref = text.rfind("startxref");
    if (startxref == std::string_view::npos) return bytes;
    const std::vector<long> xrefOffset = numbersIn(text.substr(startxref + 9, 24));
    // If the table is not where and how it is expected, the document is returned with its old
    // names, since renaming without moving the offsets would leave them pointing at the wrong
    // bytes.
    if (xrefOffset.empty() || xrefOffset.front() < 0 ||
        static_cast<std::size_t>(xrefOffset.front()) >= startxref ||
        text.compare(static_cast<std::size_t>(xrefOffset.front()), 4, "xref") != 0)
        return bytes;
    const auto xref = static_cast<std::size_t>(xrefOffset.front());
    const std::size_t lineEnd = text.find('\n', xref + 5);
    if (lineEnd == std::string_view::npos) return bytes;
    const std::vector<long> header = numbersIn(text.substr(xref + 4, lineEnd - xref - 4));
    // Only a single section that starts at object 0 is handled.
    if (header.size() != 2 || header[0] != 0 || header[1] <= 0) return bytes;
    const std::size_t entries = lineEnd + 1;
    const std::size_t tableEnd = entries + static_cast<std::size_t>(header[1]) * 20;
    // The replacements have to lie before the table, because the table is rewritten entry by entry
    // and the part after it is copied unchanged.
    if (tableEnd > startxref || replacements.empty() || replacements.back().at >= xref) return bytes;

    std::string out;
    out.reserve(bytes.size() + 64 * replacements.size());
    std::size_t copied = 0;
    for (const Replacement& r : replacements) {
        out.append(text.substr(copied, r.at - copied));
        out += r.with;
        copied = r.at + r.length;
    }
    out.append(text.substr(copied, entries - copied));
    for (std::size_t entry = entries; entry < tableEnd; entry += 20) {
        const std::string_view line = text.substr(entry, 20);
        const std::vector<long> offset = numbersIn(line.substr(0, 10));
        // An entry is ten offset digits, a space, five generation digits, a space and the mark at
        // index 17. Free entries, marked f, hold no byte offset and are copied as they are.
        if (line[17] != 'n' || offset.empty()) {
            out.append(line);
            continue;
        }
        char moved10[16];
        // Padding to ten digits keeps the entry at 20 bytes, so the table keeps its size.
        std::snprintf(moved10, sizeof moved10, "%010zu", moved(static_cast<std::size_t>(offset.front())));
        out += moved10;
        out.append(line.substr(10));
    }
    out.append(text.substr(tableEnd, startxref - tableEnd));
    // The table itself moved with the names before it, so its own offset is computed again and the
    // ending is written anew.
    out += "startxref\n" + std::to_string(moved(xref)) + "\n%%EOF\n";
    return out;
}

}  // namespace

std::string pdf(const std::vector<const CanvasPlan*>& plans) {
    std::string bytes;
    if (plans.empty()) return bytes;
    auto pageSize = [](const CanvasPlan& plan) {
        // A page is at least 1 × 1 point, even for a plan without extent.
        return std::pair{std::max(plan.size.width, 1.0), std::max(plan.size.height, 1.0)};
    };
    const auto [firstWidth, firstHeight] = pageSize(*plans.front());
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, firstWidth, firstHeight);
    // Releases the surface and builds the error to throw. The context holds its own reference to
    // the surface, so callers destroy it first.
    auto fail = [&](int code, const char* sentence) {
        cairo_surface_destroy(surface);
        return Error("Glyphmere", sentence, code);
    };
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw fail(2, "Could not create the PDF destination.");
    cairo_t* cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        throw fail(3, "Could not create the PDF document.");
    }
    for (const CanvasPlan* plan : plans) {
        const auto [width, height] = pageSize(*plan);
        // Cairo takes a page size only before anything is drawn on that page, so this comes ahead
        // of draw.
        cairo_pdf_surface_set_size(surface, width, height);
        draw(cr, *plan);
        cairo_show_page(cr);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(cr);
            throw fail(4, "Could not render a type system page.");
        }
    }
    cairo_destroy(cr);
    // Finishing writes the rest of the document, including the cross-reference table. The bytes
    // are complete only after it, and the status read next covers those last writes.
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!finished) throw Error("Glyphmere", "Could not render a type system page.", 4);
    // Each font is listed once, by pointer, and the shared pointers keep the fonts alive while
    // their widths are compared.
    std::vector<std::shared_ptr<const Font>> drawn;
    for (const CanvasPlan* plan : plans)
        for (const CanvasElement& element : plan->elements) {
            if (!element.text) continue;
            for (const AttributedText::Run& run : element.text->runs())
                if (std::find(drawn.begin(), drawn.end(), run.attributes.font) == drawn.end())
                    drawn.push_back(run.attributes.font);
        }
    return nameInstanceFonts(std::move(bytes), drawn);
}

std::string pdf(const CanvasPlan& plan) {
    return pdf(std::vector<const CanvasPlan*>{&plan});
}

void writePng(const CanvasPlan& plan, const std::filesystem::path& path, double scale) {
    // Rounding up keeps a partly covered last pixel: 100.2 points at scale 2 give 201 pixels. An
    // image has at least one pixel each way.
    int width = std::max(1, static_cast<int>(std::ceil(plan.size.width * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(plan.size.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    draw(cr, plan);
    cairo_destroy(cr);
    std::string bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw Error(ErrorDomain::file, "The canvas picture could not be made: " +
                                           std::string(cairo_status_to_string(status)) + ".");
    }
    // The file is touched only once the whole PNG is in memory, so a failed encoding leaves an
    // existing file as it was.
    AtomicFile::write(path, bytes);
}

}  // namespace glyphmere::CanvasDrawing
