/*
 * Puts font bytes through FreeType, fontconfig and HarfBuzz in that order and stops at the first
 * refusal, keeping nothing afterwards.
 */
#include "platform/FontAcceptance.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>
#include <hb.h>

namespace glyphmere::FontAcceptance {

namespace {

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library that owns it; either may still be null when accepts returns
    // early.
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

bool harfBuzzHasGlyphs(std::span<const std::uint8_t> bytes) {
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    // HarfBuzz answers bad data with an empty face, not null, so the glyph count is the test.
    const unsigned glyphs = hb_face_get_glyph_count(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyphs > 0;
}

}  // namespace

bool accepts(std::span<const std::uint8_t> bytes) {
    // The upper bound keeps the size within a signed 32-bit length, so the narrowing casts below
    // lose nothing.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) return false;
    if (FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &ft.face) != 0)
        return false;
    FcPattern* pattern = FcFreeTypeQueryFace(ft.face, reinterpret_cast<const FcChar8*>(""), 0, nullptr);
    if (!pattern) return false;
    FcPatternDestroy(pattern);
    return harfBuzzHasGlyphs(bytes);
}

}  // namespace glyphmere::FontAcceptance
