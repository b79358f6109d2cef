/*
 * Opens an installed face through FreeType and turns its glyphs into polygon outlines in
 * drawing-box proportions. RemixFace reports paths, advances and heights in 1,000 units per em,
 * whatever em the font itself uses. faceScale() derives one factor per face from these, and
 * outlineOf() applies it and lifts the outline onto the baseline, which makes two faces
 * comparable. Glyph index 0 means a missing character throughout.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include "letterform/design/VuveZirRemixError.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/geometry/FontGlyphOutline.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::VuveZirRemixEngine {

// Each face has its own FreeType library. The face must go first, because FT_Done_FreeType also
// destroys the faces the library still holds.
struct RemixFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // A font of 2,048 units per em gets 1000 / 2048 = 0.48828125.
    double unitScale = 1;  // font units to 1,000 units per em
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

RemixFace::RemixFace(std::unique_ptr<Handles> handles, std::string name)
    : handles_(std::move(handles)), name_(std::move(name)) {}

RemixFace::~RemixFace() = default;

std::unique_ptr<RemixFace> RemixFace::open(const std::string& postScriptName) {
    // A platform font opens its stand-in under the requested name; any other name must be
    // borne by an installed face itself: a substitute is never used.
    std::optional<FontFile> file;
    std::string bearer = postScriptName;
    if (std::optional<std::string> standIn = PlatformFonts::standIn(postScriptName)) {
        if ((file = TextEngine::faceFile(*standIn))) bearer = *standIn;
    }
    if (!file) file = TextEngine::faceFile(postScriptName);
    if (!file) throw RemixError::unavailableFont(postScriptName);
    auto handles = std::make_unique<Handles>();
    // The tests run in order, so the face is read only after it has opened. A throw here still
    // releases the handles through their destructor. The test for a zero em protects the division
    // below.
    if (FT_Init_FreeType(&handles->library) != 0 ||
        FT_New_Face(handles->library, file->path.c_str(), file->index, &handles->face) != 0 ||
        !FT_IS_SCALABLE(handles->face) || handles->face->units_per_EM == 0)
        throw RemixError::unavailableFont(postScriptName);
    // fontconfig's name for a named instance may be generated; a plain face must say the
    // name it was found under.
    const char* own = FT_Get_Postscript_Name(handles->face);
    if (file->namedInstance() < 0 && (own == nullptr || bearer != own))
        throw RemixError::unavailableFont(postScriptName);
    handles->unitScale = 1000.0 / handles->face->units_per_EM;
    return std::unique_ptr<RemixFace>(new RemixFace(std::move(handles), postScriptName));
}

unsigned RemixFace::glyph(char16_t unit) const {
    return FT_Get_Char_Index(handles_->face, unit);
}

// FT_LOAD_NO_SCALE gives the unhinted outline in font units. The glyph slot is reused by the next
// load, so the outline is converted before returning.
std::optional<GraphicsPath> RemixFace::path(unsigned glyph) const {
    if (glyph == 0 || FT_Load_Glyph(handles_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        handles_->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;
    return freeTypeOutlinePath(handles_->face->glyph->outline, handles_->unitScale);
}

// With FT_LOAD_NO_SCALE the advance comes in font units, not 16.16 fixed point, so unitScale is
// the only conversion needed. A failure counts as 0.
double RemixFace::advance(unsigned glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(handles_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<double>(advance) * handles_->unitScale;
}

double RemixFace::inkTop(char16_t unit) const {
    std::optional<GraphicsPath> outline = path(glyph(unit));
    if (!outline) return 0;
    const GraphicsRect box = outline->boundingBox();
    return box.isNull() ? 0 : box.maxY();
}

double RemixFace::capHeight() const {
    // The drawn capital first: the stand-ins' OS/2 cap heights are not always their
    // capitals' (Nimbus Sans says 718 units, its "H" rises to 729).
    if (std::optional<GraphicsPath> h = path(glyph(u'H'))) {
        const GraphicsRect box = h->boundingBox();
        if (!box.isNull()) return box.maxY();
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(handles_->face, FT_SFNT_OS2));
    // The OS/2 table has its cap height and x-height fields from version 2 on; FreeType uses
    // 0xFFFF to mark an absent table.
    if (os2 && os2->version >= 2 && os2->version != 0xFFFF) return os2->sCapHeight * handles_->unitScale;
    return 0;
}

// Unlike capHeight(), this asks the table first and measures the drawn "x" only when the table has
// no such field.
double RemixFace::xHeight() const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(handles_->face, FT_SFNT_OS2));
    if (os2 && os2->version >= 2 && os2->version != 0xFFFF) return os2->sxHeight * handles_->unitScale;
    return inkTop(u'x');
}

namespace {

// The first UTF-16 unit of a UTF-8 text (a scalar above the BMP gives its high surrogate),
// and whether the text is exactly one unit.
std::pair<char16_t, bool> firstUnit(const std::string& text) {
    if (text.empty()) return {0, false};
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // break the lead byte tests.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    char32_t scalar = 0;
    std::size_t length = 1;
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        scalar = lead;
    } else if ((lead & 0xE0) == 0xC0 && text.size() >= 2) {
        scalar = ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
        length = 2;
    } else if ((lead & 0xF0) == 0xE0 && text.size() >= 3) {
        scalar = ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        length = 3;
    } else if ((lead & 0xF8) == 0xF0 && text.size() >= 4) {
        scalar =
            ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        length = 4;
    } else {
        return {0, false};
    }
    // U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D.
    if (scalar > 0xFFFF) return {static_cast<char16_t>(0xD800 + ((scalar - 0x10000) >> 10)), false};
    // An "e" followed by a combining accent is three bytes with a first scalar of one byte, so it
    // gives "e" and false.
    return {static_cast<char16_t>(scalar), length == text.size()};
}

}  // namespace

// Gives nothing for text of more than one UTF-16 unit, a missing glyph, or an outline without a
// usable contour, such as an empty space glyph. Callers treat all of these as "this face lacks the
// character".
std::optional<Outline> outlineOf(const RemixFace& face, const std::string& character, double scale) {
    const auto [unit, single] = firstUnit(character);
    if (!single) return std::nullopt;
    const unsigned glyph = face.glyph(unit);
    if (glyph == 0) return std::nullopt;
    std::optional<GraphicsPath> source = face.path(glyph);
    if (!source) return std::nullopt;
    GraphicsPath placed;
    // With a scale of 0.0008 and the baseline at 0.24, a capital's top at 700 units lands at 0.56
    // + 0.24 = 0.80.
    auto map = [&](GraphicsPath::Point p) {
        return GraphicsPath::Point{p.x * scale, p.y * scale + remixBaseline};
    };
    for (const GraphicsPath::Element& element : source->elements()) {
        GraphicsPath::Element copy = element;
        for (GraphicsPath::Point& p : copy.points) p = map(p);
        switch (copy.kind) {
            case GraphicsPath::ElementKind::moveTo:
                placed.moveTo(copy.points[0]);
                break;
            case GraphicsPath::ElementKind::lineTo:
                placed.lineTo(copy.points[0]);
                break;
            case GraphicsPath::ElementKind::quadCurveTo:
                placed.quadCurveTo(copy.points[0], copy.points[1]);
                break;
            case GraphicsPath::ElementKind::curveTo:
                placed.curveTo(copy.points[0], copy.points[1], copy.points[2]);
                break;
            case GraphicsPath::ElementKind::closeSubpath:
                placed.closeSubpath();
                break;
        }
    }
    // The advance is a distance, so it is scaled but not shifted by the baseline.
    Outline outline{flattened(placed), scale * face.advance(glyph)};
    if (outline.contours.empty()) return std::nullopt;
    return outline;
}

// The largest scale that meets three limits: capitals at most 0.56 high, the deepest starter glyph
// at least 0.012 above the box's bottom, and the tallest at most 0.748 above the baseline. With a
// cap height of 700, a depth of 200 and a top of 900, the limits are 0.0008, 0.00114 and 0.00083,
// so the capitals decide. Starting values of at least 1 prevent a division by zero.
double faceScale(const RemixFace& face) {
    const double cap = std::max(face.capHeight(), 1.0);
    double depth = 1, top = cap;
    for (const std::string& character : VuveZirProject::starterCharacters()) {
        const unsigned glyph = face.glyph(firstUnit(character).first);
        if (glyph == 0) continue;
        std::optional<GraphicsPath> outline = face.path(glyph);
        if (!outline) continue;
        const GraphicsRect box = outline->boundingBox();
        if (box.isNull()) continue;
        depth = std::max(depth, -box.minY());
        top = std::max(top, box.maxY());
    }
    return std::min({0.56 / cap, (remixBaseline - 0.012) / depth, 0.748 / top});
}

bool hasCapitalOnlyLowercase(const RemixFace& face) {
    int matches = 0;
    for (char letter : std::string("aehmnrst")) {
        const unsigned lower = face.glyph(static_cast<char16_t>(letter));
        const unsigned upper = face.glyph(static_cast<char16_t>(letter - 'a' + 'A'));
        if (lower == 0 || upper == 0) continue;
        std::optional<GraphicsPath> lowerPath = face.path(lower), upperPath = face.path(upper);
        if (!lowerPath || !upperPath) continue;
        // A lowercase letter counts when it shares the capital's glyph or has an identical path.
        // Five of the eight letters must match, so one or two coincidences do not decide, and
        // letters missing from the face count as no match.
        if (lower == upper || *lowerPath == *upperPath) ++matches;
    }
    return matches > 4;
}

}  // namespace glyphmere::VuveZirRemixEngine
