/*
 * Sets a proof text as one line of glyph cells, paints that line with Cairo and Pango, and finds
 * the character under a point. layOut splits the text with characters, fits the em size using
 * estimatedWidth, and yields cells and hit regions. draw then paints the cells, looking each drawn
 * glyph up again, so it needs the same content that was laid out. Positions have y growing upward
 * from the bottom. The glyph stamps and label layouts are reused within a single draw call.
 */
#include "letterform/workspace/VuveZirProofPreview.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "platform/CairoPaths.hpp"

namespace glyphmere::VuveZirProofPreview {

namespace {

constexpr const char* labelFamily = "Sans";

const VuveZirGlyph* glyphFor(const Content& content, const std::string& character) {
    auto glyph = content.glyphs.find(character);
    return glyph == content.glyphs.end() ? nullptr : &glyph->second;
}

double kerning(const Content& content, const std::string& left, const std::string& right) {
    // Kerning is in thousandths of an em; callers multiply by the em and divide by 1000, so -50 at
    // an em of 64 moves the next glyph 3.2 to the left.
    if (content.kerningPairs.empty()) return 0;
    return VuveZirDesign::kerning(left, right, content.kerningGroups, content.kerningPairs);
}

void setColor(cairo_t* cr, const VuveZirVectorMath::Color& color, double alphaFactor = 1) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * alphaFactor);
}

void roundedRectangle(cairo_t* cr, const GraphicsRect& rect, double radius) {
    // A radius beyond half the shorter side would make the corners overlap; a negative size ends
    // up as radius 0.
    radius = std::max(0.0, std::min({radius, rect.width / 2, rect.height / 2}));
    roundedRectanglePath(cr, rect.x, rect.y, rect.width, rect.height, radius);
}

// Layouts and contexts are GObjects and are released by dropping a reference, while font
// descriptions and patterns have release functions of their own.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct ContextDeleter {
    void operator()(PangoContext* context) const { g_object_unref(context); }
};
struct FontDeleter {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

// A drawn glyph's coverage, made at its first cell and stamped at every later one.
struct Stamp {
    std::string character;
    std::unique_ptr<cairo_pattern_t, PatternDeleter> coverage;
    // The left edge of the box the coverage was recorded at; later cells are shifted relative to
    // it.
    double x = 0;
};

// Draws a cell's glyph. A glyph repeats at the same size along the line, so its strokes are
// drawn once into a coverage group and composited at each cell, moved by whole device pixels.
void drawStamp(cairo_t* cr, std::vector<Stamp>& stamps, const Cell& cell, const Line& line,
               const VuveZirVectorMath::Color& ink, const std::vector<VuveZirStroke>& strokes) {
    auto stamp = std::find_if(stamps.begin(), stamps.end(),
                              [&](const Stamp& candidate) { return candidate.character == cell.character; });
    if (stamp == stamps.end()) {
        cairo_save(cr);
        // Ink may leave its box (pen widths, overshoots); an em on every side holds it.
        const double pad = line.em;
        cairo_rectangle(cr, cell.box.x - pad, line.y0 - pad, cell.box.width + 2 * pad, line.em + 2 * pad);
        // The clip also limits the size of the group's surface, which would otherwise cover the
        // whole current clip area.
        cairo_clip(cr);
        // Only alpha is kept, so the black used for the strokes does not matter; the ink colour is
        // applied when the coverage is used as a mask.
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        vuveZirDrawStrokes(strokes, cr, cell.box, {0, 0, 0, 1});
        Stamp made{cell.character, std::unique_ptr<cairo_pattern_t, PatternDeleter>(cairo_pop_group(cr)),
                   cell.box.x};
        cairo_restore(cr);
        stamps.push_back(std::move(made));
        // Taken after push_back, because growing the vector invalidates earlier iterators.
        stamp = std::prev(stamps.end());
    }
    double dx = cell.box.x - stamp->x, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    // Rounding happens in device space so that the coverage is not resampled between pixels and
    // blurred: a shift of 40.3 pixels becomes 40. The result is then turned back into user units
    // for the translation.
    dx = std::round(dx);
    dy = std::round(dy);
    cairo_device_to_user_distance(cr, &dx, &dy);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    setColor(cr, ink);
    cairo_mask(cr, stamp->coverage.get());
    cairo_restore(cr);
}

}  // namespace

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> clusters;
    if (text.empty()) return clusters;
    // Break iterators hold the text they are working on, so each thread gets its own, created once
    // and reused. The root locale keeps the splitting independent of the user's language.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (iterator && U_SUCCESS(status)) {
        // Over a UTF-8 UText the boundaries are byte offsets, which is what substr needs: "a"
        // followed by a two-byte character breaks at 0, 1 and 3.
        iterator->setText(utext, status);
        if (U_SUCCESS(status)) {
            std::int32_t start = iterator->first();
            for (std::int32_t end = iterator->next(); end != icu::BreakIterator::DONE;
                 end = iterator->next()) {
                clusters.emplace_back(
                    text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
                start = end;
            }
        }
    }
    // Also reached when opening failed; utext_close accepts null.
    utext_close(utext);
    if (clusters.empty()) clusters.emplace_back(text);  // without ICU data: the text as one character
    return clusters;
}

// Adds kerning between neighbours, the advances and both side margins. The margins do not scale
// with the em, so halving the em does not quite halve the width.
double estimatedWidth(const std::vector<std::string>& characters, double em, const Content& content) {
    double kern = 0;
    for (std::size_t i = 0; i + 1 < characters.size(); ++i)
        kern += kerning(content, characters[i], characters[i + 1]);
    double advances = 0;
    for (const std::string& character : characters) {
        if (character == " ") {
            advances += spaceAdvance * em;
        } else if (const VuveZirGlyph* glyph = glyphFor(content, character)) {
            advances +=
                em * (glyph->leftSideBearing + glyph->rightSideBearing + glyph->resolvedDesignWidth());
        } else {
            advances += missingAdvance * em;
        }
    }
    return em * kern / 1000 + 2 * sideMargin + advances;
}

Line layOut(const Content& content, double width, double height) {
    Line line;
    const std::vector<std::string> text = characters(content.text);
    if (text.empty()) return line;
    line.hasCharacters = true;

    // A height of 120 gives an em of 96, or maximumEm if that is smaller. The lower bound of 32 is
    // applied first, so the maximum wins if the two conflict.
    double em = std::min(std::max(height - 24, 32.0), content.maximumEm);
    const double estimate = estimatedWidth(text, em, content);
    // Shrinks a line that is too long: a width of 524 with an estimate of 1000 halves the em. The
    // factor stops at 0.2, so a very long text stays legible in size and runs past the right edge
    // instead.
    if (estimate > width - 24) em *= std::max((width - 24) / estimate, 0.2);
    line.em = em;
    // The width is estimated again because the em may just have shrunk. A line too wide to centre
    // starts at the side margin.
    double x = content.centered ? std::max((width - estimatedWidth(text, em, content) + 24) / 2, sideMargin)
                                : sideMargin;
    line.y0 = std::max((height - em) / 2, 8.0);

    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string& character = text[i];
        // Applied before the test for a space, so pairs containing a space are kerned too, as in
        // estimatedWidth.
        if (i > 0) x += em * kerning(content, text[i - 1], character) / 1000;
        if (character == " ") {
            x += spaceAdvance * em;
            // Spaces produce neither a cell nor a hit region, so a point that lies only over a
            // space hits nothing.
            continue;
        }
        const VuveZirGlyph* glyph = glyphFor(content, character);
        // A character without a stored glyph takes the default bearings and design width, which
        // reserves room for its placeholder.
        const double lsb = glyph ? em * glyph->leftSideBearing : VuveZirGlyph::defaultBearing * em;
        const double drawnWidth =
            glyph ? em * glyph->resolvedDesignWidth() : VuveZirGlyph::defaultDesignWidth * em;
        const double rsb = glyph ? em * glyph->rightSideBearing : VuveZirGlyph::defaultBearing * em;
        const double advance = lsb + drawnWidth + rsb;
        Cell cell;
        cell.character = character;
        // The advance rectangle includes the bearings and serves for highlighting and hit testing;
        // the box inside it spans only the design width and positions the strokes.
        cell.advance = {x, line.y0, advance, em};
        cell.box = {x + lsb, line.y0, drawnWidth, em};
        // False both for a missing glyph and for a stored one without artwork; draw shows the
        // dashed placeholder for either.
        cell.drawn = glyph != nullptr && glyph->hasArtwork();
        cell.selected = content.selectedCharacter == character;
        line.hitRegions.push_back({character, cell.advance});
        line.cells.push_back(std::move(cell));
        x += advance;
        // Tested after the cell is added, so a glyph cut by the right edge still appears, while
        // the rest of the text is not laid out.
        if (x > width) break;
    }
    return line;
}

void draw(cairo_t* cr, const Content& content, const Line& line, const Palette& palette, double width,
          double height) {
    cairo_save(cr);
    setColor(cr, palette.background);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    if (!line.hasCharacters) {
        cairo_restore(cr);
        return;
    }
    // Everything below is placed with y upward.
    cairo_translate(cr, 0, height);
    // Together with the translation this puts y 0 at the bottom edge, matching the coordinates of
    // layOut.
    cairo_scale(cr, 1, -1);

    const double em = line.em;
    const double baselineY = line.y0 + em * content.metrics.baseline;
    const double guideDash[] = {3, 5};
    cairo_set_dash(cr, guideDash, 2, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 10, baselineY);
    cairo_line_to(cr, width - 10, baselineY);
    setColor(cr, palette.separator);
    cairo_stroke(cr);
    // Dashing stays in the Cairo state until reset, and would otherwise carry over to strokes
    // drawn later.
    cairo_set_dash(cr, nullptr, 0, 0);

    // One laid-out label per missing character: the line repeats few of them.
    struct Label {
        std::string character;
        std::unique_ptr<PangoLayout, LayoutDeleter> layout;
        PangoRectangle logical{};
    };
    std::vector<Label> labels;
    std::vector<Stamp> stamps;
    std::unique_ptr<PangoContext, ContextDeleter> labelContext;
    std::unique_ptr<PangoFontDescription, FontDeleter> labelFont;
    const double boxDash[] = {3, 3};
    for (const Cell& cell : line.cells) {
        // Painted before the glyph or placeholder so that the tint lies beneath it.
        if (cell.selected) {
            roundedRectangle(cr, cell.advance, 4);
            setColor(cr, palette.accent, 0.1);
            cairo_fill(cr);
        }
        if (cell.drawn) {
            // The lookup cannot give null here as long as the content is the one laid out, since
            // drawn is set only for a stored glyph.
            drawStamp(cr, stamps, cell, line, palette.ink, glyphFor(content, cell.character)->strokes);
            continue;
        }
        // The dashed box is centred in the em height: at an em of 100 it runs from 18 to 82 above
        // y0.
        const GraphicsRect box{cell.box.x, line.y0 + 0.18 * em, cell.box.width, 0.64 * em};
        cairo_set_dash(cr, boxDash, 2, 0);
        cairo_set_line_width(cr, 1);
        roundedRectangle(cr, box, 5);
        setColor(cr, palette.tertiaryLabel);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);

        cairo_save(cr);
        // Text is set with y downward from the top of its box, centred on the dashed box.
        cairo_translate(cr, box.midX(), box.midY());
        // A second flip cancels the first, or the label would appear upside down.
        cairo_scale(cr, 1, -1);
        auto label = std::find_if(labels.begin(), labels.end(), [&](const Label& candidate) {
            return candidate.character == cell.character;
        });
        if (label == labels.end()) {
            // Created at the first placeholder, so a line whose cells are all drawn needs no Pango
            // objects. One font serves every label because the em is the same along the line: 18
            // at an em of 100, and the minimum 9 at an em of 40.
            if (!labelContext) {
                labelContext.reset(pango_cairo_create_context(cr));
                labelFont.reset(pango_font_description_from_string(labelFamily));
                pango_font_description_set_absolute_size(labelFont.get(),
                                                         std::max(0.18 * em, 9.0) * PANGO_SCALE);
            }
            Label made{cell.character,
                       std::unique_ptr<PangoLayout, LayoutDeleter>(pango_layout_new(labelContext.get())),
                       {}};
            // Keeps a line break character from splitting the label into several lines.
            pango_layout_set_single_paragraph_mode(made.layout.get(), TRUE);
            pango_layout_set_font_description(made.layout.get(), labelFont.get());
            pango_layout_set_text(made.layout.get(), cell.character.data(),
                                  static_cast<int>(cell.character.size()));
            pango_layout_get_extents(made.layout.get(), nullptr, &made.logical);
            labels.push_back(std::move(made));
            label = std::prev(labels.end());
        }
        const double textWidth = double(label->logical.width) / PANGO_SCALE;
        const double textHeight = double(label->logical.height) / PANGO_SCALE;
        // The logical rectangle may not begin at the layout's origin, so its offset is subtracted
        // as well; a width of 20 with offset 0 starts at -10.
        cairo_move_to(cr, -textWidth / 2 - double(label->logical.x) / PANGO_SCALE,
                      -textHeight / 2 - double(label->logical.y) / PANGO_SCALE);
        setColor(cr, palette.secondaryLabel);
        // A reused layout was measured under another cell's transformation, so Pango has to be
        // told about the current one before showing it.
        pango_cairo_update_layout(cr, label->layout.get());
        pango_cairo_show_layout(cr, label->layout.get());
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Expects the upward y of the layout, so a point measured from the top has to be passed as height
// minus y.
std::optional<std::string> hitTest(const std::vector<HitRegion>& regions, double x, double y) {
    for (const HitRegion& region : regions) {
        // Right and top edges are excluded, so a point on the border of two adjoining cells
        // belongs to the right one. Where negative kerning makes regions overlap, the earlier
        // character wins.
        if (x >= region.rect.minX() && x < region.rect.maxX() && y >= region.rect.minY() &&
            y < region.rect.maxY())
            return region.character;
    }
    return std::nullopt;
}

}  // namespace glyphmere::VuveZirProofPreview
