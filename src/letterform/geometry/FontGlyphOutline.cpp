/*
 * Reads one character's outline from font bytes with FreeType and turns it into a GraphicsPath.
 * fontGlyphOutline opens the bytes, loads the glyph in font units and hands its outline to
 * freeTypeOutlinePath with the factor that brings it to 1,000 units per em. There FreeType walks
 * the contours and calls back into a shared PathSink, which collects the elements. A result with
 * fontOpened set but no path means the font was readable and the character gave no outline.
 */
#include "letterform/geometry/FontGlyphOutline.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace glyphmere {

namespace {

// The state shared by the callbacks. FreeType reports where a contour starts but not where it
// ends, so open remembers that one still needs closing.
struct PathSink {
    GraphicsPath path;
    double scale = 1;
    bool open = false;
    // With 2048 units per em the scale is 1000 / 2048 = 0.48828125, so a coordinate of 1024
    // becomes 500.
    GraphicsPath::Point at(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
    static PathSink& of(void* user) { return *static_cast<PathSink*>(user); }
};

// A FreeType library and one face, released together.
struct MemoryFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    MemoryFace() = default;
    // Copying is forbidden because two destructors would release the same handles.
    MemoryFace(const MemoryFace&) = delete;
    MemoryFace& operator=(const MemoryFace&) = delete;
    ~MemoryFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

}  // namespace

std::optional<GraphicsPath> freeTypeOutlinePath(const FT_Outline_& outline, double scale) {
    PathSink sink;
    sink.scale = scale;
    // Zeroed so that shift and delta stay 0 and coordinates arrive unchanged. The lambdas capture
    // nothing, which lets them convert to C function pointers; the sink travels through the user
    // pointer.
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user) {
        PathSink& s = PathSink::of(user);
        if (s.open) s.path.closeSubpath();
        s.path.moveTo(s.at(to));
        s.open = true;
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
        PathSink& s = PathSink::of(user);
        s.path.lineTo(s.at(to));
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        PathSink& s = PathSink::of(user);
        s.path.quadCurveTo(s.at(control), s.at(to));
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        PathSink& s = PathSink::of(user);
        s.path.curveTo(s.at(c1), s.at(c2), s.at(to));
        return 0;
    };
    // FreeType's signature takes a non-const outline but the walk does not modify it, hence the
    // cast.
    if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &sink) != 0) return std::nullopt;
    // No further move follows the last contour, so it is closed here.
    if (sink.open) sink.path.closeSubpath();
    if (sink.path.isEmpty()) return std::nullopt;
    return std::move(sink.path);
}

FontGlyphOutline fontGlyphOutline(const std::vector<std::uint8_t>& font, char32_t character) {
    FontGlyphOutline result;
    MemoryFace ft;
    // The tests run in order, each needing the one before. Zero units per em is refused because
    // the scale below divides by it.
    if (FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Memory_Face(ft.library, font.data(), static_cast<FT_Long>(font.size()), 0, &ft.face) != 0 ||
        ft.face->units_per_EM == 0)
        return result;
    result.fontOpened = true;
    const FT_UInt glyph = FT_Get_Char_Index(ft.face, character);
    // Loading without scaling gives font units and needs no pixel size to be set first.
    if (glyph == 0 || FT_Load_Glyph(ft.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        ft.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return result;
    result.path = freeTypeOutlinePath(ft.face->glyph->outline, 1000.0 / ft.face->units_per_EM);
    return result;
}

}  // namespace glyphmere
