#include "letterform/export/truetype/FontAcceptance.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <filesystem>
#include <memory>

#include "letterform/export/truetype/ExportError.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};
void unrefObject(void* object) {
    g_object_unref(object);
}
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;
using Config = std::unique_ptr<FcConfig, Deleter<FcConfig, FcConfigDestroy>>;
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using Description =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;
using Object = std::unique_ptr<void, Deleter<void, unrefObject>>;

// Draws the text in the family with only this font file known, and counts inked pixels.
bool drawsInk(const std::filesystem::path& file, const std::string& family, const std::string& text) {
    Config config(FcConfigCreate());
    if (!config || !FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file.c_str())))
        return false;
    Object fontMap(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!fontMap || !PANGO_IS_FC_FONT_MAP(fontMap.get())) return false;
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap.get()), config.get());
    Object context(pango_font_map_create_context(PANGO_FONT_MAP(fontMap.get())));
    Object layout(pango_layout_new(PANGO_CONTEXT(context.get())));
    Description description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    pango_font_description_set_absolute_size(description.get(), 48 * PANGO_SCALE);
    pango_layout_set_font_description(PANGO_LAYOUT(layout.get()), description.get());
    pango_layout_set_text(PANGO_LAYOUT(layout.get()), text.c_str(), static_cast<int>(text.size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(PANGO_LAYOUT(layout.get()), &width, &height);
    if (width <= 0 || height <= 0 || width > 100000 || height > 4000) return false;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width + 8, height + 8));
    Context cr(cairo_create(surface.get()));
    cairo_move_to(cr.get(), 4, 4);
    pango_cairo_show_layout(cr.get(), PANGO_LAYOUT(layout.get()));
    cairo_surface_flush(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    bool ink = false;
    for (int y = 0; y < height + 8 && !ink; ++y) {
        for (int x = 0; x < width + 8; ++x) {
            if (pixels[y * stride + x] != 0) {
                ink = true;
                break;
            }
        }
    }
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap.get()));
    return ink;
}

std::string patternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

VuveZirFontValidation validate(const VuveZirTrueTypeArtifact& artifact) {
    if (artifact.data.empty()) throw ExportError::coreTextRejectedFont();
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) throw ExportError::coreTextRejectedFont();
    if (FT_New_Memory_Face(ft.library, artifact.data.data(), static_cast<FT_Long>(artifact.data.size()), 0,
                           &ft.face) != 0) {
        throw ExportError::coreTextRejectedFont();
    }

    TemporaryFolder folder{Locations::makeTemporaryFolder("glyphmere-font-check-")};
    std::filesystem::path file = folder.path / "font.ttf";
    AtomicFile::write(
        file, std::string_view(reinterpret_cast<const char*>(artifact.data.data()), artifact.data.size()));
    int count = 0;
    Pattern pattern(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count));
    if (!pattern) throw ExportError::coreTextRejectedFont();
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &charset) != FcResultMatch) charset = nullptr;

    std::string inkText;
    for (const std::string& character : artifact.mappedCharacters) {
        std::u32string scalars = utf8Scalars(character);
        if (scalars.size() != 1) throw ExportError::characterMissingAfterValidation(character);
        bool inFreeType = FT_Get_Char_Index(ft.face, scalars[0]) != 0;
        bool inFontconfig = charset && FcCharSetHasChar(charset, scalars[0]);
        if (!inFreeType || !inFontconfig) throw ExportError::characterMissingAfterValidation(character);
        if (character != " ") inkText += character;
    }

    VuveZirFontValidation validation;
    validation.familyName = patternString(pattern.get(), FC_FAMILY);
    validation.postScriptName = patternString(pattern.get(), FC_POSTSCRIPT_NAME);
    if (const char* psName = FT_Get_Postscript_Name(ft.face)) validation.postScriptName = psName;
    validation.glyphCount = ft.face->num_glyphs;
    validation.verifiedCharacters = artifact.mappedCharacters;
    if (validation.glyphCount < static_cast<long>(artifact.mappedCharacters.size()) + 3) {
        throw ExportError::coreTextRejectedFont();
    }
    if (!inkText.empty() && !drawsInk(file, validation.familyName, inkText))
        throw ExportError::coreTextRejectedFont();
    return validation;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
