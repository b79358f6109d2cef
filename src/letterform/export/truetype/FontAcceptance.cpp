#include "letterform/export/truetype/FontAcceptance.hpp"

#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/NameTable.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// The characters are drawn at 48 px, in lines of at most this much estimated advance
// (short, since the check ends at the first line that inks), each line on surfaces of at
// most tileSide pixels a side: far inside cairo's 32,767 px surfaces and its fixed-point
// coordinates, and inside Pango's integer units.
constexpr int inkPixelSize = 48;
constexpr double lineAdvanceLimit = 512;
constexpr int tileSide = 4096;
// Kerning may widen every pair by up to this many units; a line's estimate allows for it.
constexpr long kerningAllowance = 500;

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
using Config = std::unique_ptr<FcConfig, Deleter<FcConfig, FcConfigDestroy>>;
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using Description =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;
using FontOptions =
    std::unique_ptr<cairo_font_options_t, Deleter<cairo_font_options_t, cairo_font_options_destroy>>;
// Retired, not shut down: Pango 1.50's shutdown empties the map's tables while a sort of one
// of its fontsets may still run on Pango's own threads, which then look a pattern up in a freed
// table.
using FontMap = std::unique_ptr<PangoFontMap, Deleter<PangoFontMap, TextEngine::releaseFontMap>>;
using Object = std::unique_ptr<void, Deleter<void, unrefObject>>;

// The copy of the font that Pango and cairo open by name. Only this check reads it, and it
// is removed before the check returns, so it is not flushed to disk.
void writeScratchCopy(const std::filesystem::path& file, const Bytes& data) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    std::size_t done = 0;
    while (written && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            written = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) {
        throw Error(ErrorDomain::file,
                    "The exported font could not be checked because a temporary copy could "
                    "not be written in " +
                        file.parent_path().string() + ".");
    }
}

void checkDrawing(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) throw ExportError::coreTextRejectedFont();
}

// Splits the text into lines whose advance at 48 px, kerning allowance included, stays
// within the line limit (a single character always makes a line).
std::vector<std::string> inkLines(FT_Face face, const std::vector<std::string>& characters,
                                  const std::vector<char32_t>& scalars) {
    double unitsToPixels = static_cast<double>(inkPixelSize) / std::max<int>(face->units_per_EM, 1);
    std::vector<std::string> lines(1);
    double width = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        FT_Fixed advance = 0;
        FT_UInt glyph = FT_Get_Char_Index(face, scalars[i]);
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
        double estimate =
            static_cast<double>(std::max<FT_Fixed>(advance, 0) + kerningAllowance) * unitsToPixels;
        if (!lines.back().empty() && width + estimate > lineAdvanceLimit) {
            lines.emplace_back();
            width = 0;
        }
        lines.back() += characters[i];
        width += estimate;
    }
    return lines;
}

bool anyInk(cairo_surface_t* surface, int width, int height) {
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (!pixels) throw ExportError::coreTextRejectedFont();
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        if (std::any_of(row, row + width, [](unsigned char alpha) { return alpha != 0; })) return true;
    }
    return false;
}

// Draws the laid-out line tile by tile and tells whether any pixel was inked. The tiles
// cover the ink (one pixel of margin for antialiasing) and the glyph origins, since cairo
// skips a glyph whose origin lies more than ten em outside the surface.
bool lineDrawsInk(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (ink.width <= 0 || ink.height <= 0) return false;
    int left = std::min(ink.x, logical.x) - 1, top = std::min(ink.y, logical.y) - 1;
    int right = std::max(ink.x + ink.width, logical.x + logical.width) + 1;
    int bottom = std::max(ink.y + ink.height, logical.y + logical.height) + 1;
    for (int y = top; y < bottom; y += tileSide) {
        for (int x = left; x < right; x += tileSide) {
            int width = std::min(tileSide, right - x), height = std::min(tileSide, bottom - y);
            Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
            checkDrawing(cairo_surface_status(surface.get()));
            Context cr(cairo_create(surface.get()));
            checkDrawing(cairo_status(cr.get()));
            cairo_translate(cr.get(), -x, -y);
            pango_cairo_show_layout(cr.get(), layout);
            checkDrawing(cairo_status(cr.get()));
            cairo_surface_flush(surface.get());
            checkDrawing(cairo_surface_status(surface.get()));
            if (anyInk(surface.get(), width, height)) return true;
        }
    }
    return false;
}

// Lays out and draws the lines in the family, with only this font known to fontconfig,
// until one draws ink.
bool drawsInk(FcConfig* config, const std::string& family, const std::vector<std::string>& lines) {
    FontMap fontMap(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!fontMap || !PANGO_IS_FC_FONT_MAP(fontMap.get())) throw ExportError::coreTextRejectedFont();
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap.get()), config);
    Object context(pango_font_map_create_context(fontMap.get()));
    // The outlines as drawn, unhinted: no hinter (nor FreeType's auto-hinter) runs per glyph.
    FontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(PANGO_CONTEXT(context.get()), options.get());
    Object layoutObject(pango_layout_new(PANGO_CONTEXT(context.get())));
    PangoLayout* layout = PANGO_LAYOUT(layoutObject.get());
    Description description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    pango_font_description_set_absolute_size(description.get(), inkPixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, description.get());
    for (const std::string& line : lines) {
        pango_layout_set_text(layout, line.c_str(), static_cast<int>(line.size()));
        if (lineDrawsInk(layout)) return true;
    }
    return false;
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
    writeScratchCopy(file, artifact.data);
    // The one fontconfig query: a configuration that knows only this file.
    Config config(FcConfigCreate());
    if (!config || !FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file.c_str())))
        throw ExportError::coreTextRejectedFont();
    FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetApplication);
    if (!fonts || fonts->nfont < 1) throw ExportError::coreTextRejectedFont();
    FcPattern* pattern = fonts->fonts[0];
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) charset = nullptr;

    std::vector<std::string> inkCharacters;
    std::vector<char32_t> inkScalars;
    for (const std::string& character : artifact.mappedCharacters) {
        std::u32string scalars = utf8Scalars(character);
        if (scalars.size() != 1) throw ExportError::characterMissingAfterValidation(character);
        bool inFreeType = FT_Get_Char_Index(ft.face, scalars[0]) != 0;
        bool inFontconfig = charset && FcCharSetHasChar(charset, scalars[0]);
        if (!inFreeType || !inFontconfig) throw ExportError::characterMissingAfterValidation(character);
        if (character != " ") {
            inkCharacters.push_back(character);
            inkScalars.push_back(scalars[0]);
        }
    }

    VuveZirFontValidation validation;
    validation.familyName = patternString(pattern, FC_FAMILY);
    validation.postScriptName = patternString(pattern, FC_POSTSCRIPT_NAME);
    if (const char* psName = FT_Get_Postscript_Name(ft.face)) validation.postScriptName = psName;
    validation.glyphCount = ft.face->num_glyphs;
    validation.verifiedCharacters = artifact.mappedCharacters;
    if (validation.glyphCount < static_cast<long>(artifact.mappedCharacters.size()) + 3) {
        throw ExportError::coreTextRejectedFont();
    }
    if (!inkCharacters.empty()) {
        std::vector<std::string> lines = inkLines(ft.face, inkCharacters, inkScalars);
        if (!drawsInk(config.get(), validation.familyName, lines)) throw ExportError::coreTextRejectedFont();
    }
    return validation;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
