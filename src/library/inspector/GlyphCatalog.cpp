/*
 * Reads a font file with FreeType and turns it into a sorted list of glyph entries, and turns
 * single glyphs into outlines and SVG text. The catalogue inverts the character map, giving a
 * glyph its lowest code point, then adds names and sorts mapped glyphs ahead of unmapped ones. For
 * drawings, an outline source keeps one face open with the font's variation applied, collects
 * FreeType's contour callbacks into elements, and measures their exact bounds, which the SVG
 * writer uses to place the path. A file that cannot be opened yields an empty list or no outline.
 */
#include "library/inspector/GlyphCatalog.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include <unicode/uchar.h>

#include "platform/Font.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

namespace {

// Encodes one scalar as one to four bytes: U+20AC gives E2 82 AC. The value is not checked, so
// callers pass valid scalars.
std::string utf8(char32_t scalar) {
    std::string out;
    if (scalar < 0x80) {
        out += static_cast<char>(scalar);
    } else if (scalar < 0x800) {
        out += static_cast<char>(0xC0 | (scalar >> 6));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        out += static_cast<char>(0xE0 | (scalar >> 12));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (scalar >> 18));
        out += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    }
    return out;
}

// One FreeType library and face, released together.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    explicit FreeTypeFace(const FontFile& file) {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        // A failed open leaves a null face, which the users of this type test for.
        if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) face = nullptr;
        if (face && (!face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE))
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    ~FreeTypeFace() {
        // The face goes first, because releasing the library also destroys the faces that belong
        // to it.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // A copy would release the same handles twice.
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
};

// Lies above the last code point, 0x10FFFF, so it cannot collide with a scalar and sorts behind
// every one of them.
constexpr std::uint32_t unmappedKey = 4294967295u;

}  // namespace

std::string unicodeCharacterName(char32_t scalar) {
    char buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_charName(static_cast<UChar32>(scalar), U_UNICODE_CHAR_NAME, buffer, sizeof buffer, &status);
    // Code points without a name, such as control characters, give length 0 and so an empty
    // string.
    if (U_FAILURE(status) || length <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(std::min<int32_t>(length, sizeof buffer - 1)));
}

std::string GlyphEntry::code() const {
    if (!scalar) return "GID " + std::to_string(glyph);
    char buffer[16];
    // Pads to at least four digits and grows when needed: U+0041, U+1F600.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(*scalar));
    return buffer;
}

std::string GlyphEntry::title() const {
    if (scalar) {
        std::string name = unicodeCharacterName(*scalar);
        if (!name.empty()) return name;
    }
    return glyphName;
}

std::string GlyphEntry::group() const {
    // The strings returned here are compared with the browser's group names, so both places must
    // change together.
    if (!scalar) return "Unmapped";
    switch (u_charType(static_cast<UChar32>(*scalar))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
            return "Letters";
        case U_NON_SPACING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_ENCLOSING_MARK:
            return "Marks";
        case U_DECIMAL_DIGIT_NUMBER:
        case U_LETTER_NUMBER:
        case U_OTHER_NUMBER:
            return "Numbers";
        case U_CONNECTOR_PUNCTUATION:
        case U_DASH_PUNCTUATION:
        case U_START_PUNCTUATION:
        case U_END_PUNCTUATION:
        case U_INITIAL_PUNCTUATION:
        case U_FINAL_PUNCTUATION:
        case U_OTHER_PUNCTUATION:
            return "Punctuation";
        default:
            return "Symbols / other";
    }
}

std::string GlyphEntry::character() const {
    return scalar ? utf8(*scalar) : std::string();
}

// Tries the cheap code first, then the Unicode name, then the glyph name, ignoring case. The
// character itself has to equal the query exactly, so "a" does not match "A" by this last rule.
bool GlyphEntry::matches(std::string_view query) const {
    if (query.empty()) return true;
    const CaseInsensitiveContainment needle(query);
    if (needle.foundIn(code())) return true;
    if (scalar) {
        const std::string name = unicodeCharacterName(*scalar);
        if (!name.empty() && needle.foundIn(name)) return true;
    }
    if (needle.foundIn(glyphName)) return true;
    return scalar && query == utf8(*scalar);
}

namespace GlyphCatalog {

std::vector<GlyphEntry> entries(const FontFile& file, const CancellationTest& isCancelled) {
    if (isCancelled()) return {};
    FreeTypeFace ft(file);
    // The character set: every mapped code point and its glyph, in ascending order.
    std::vector<std::pair<char32_t, FT_UInt>> mapped;
    std::array<bool, 17> planes{};
    if (ft.face && ft.face->charmap) {
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(ft.face, &glyph); glyph != 0;
             code = FT_Get_Next_Char(ft.face, code, &glyph)) {
            // Keeps the plane index below within its 17 slots.
            if (code > 0x10FFFF) break;
            mapped.emplace_back(static_cast<char32_t>(code), glyph);
            planes[code >> 16] = true;
        }
        // The walk below moves a single cursor forward and depends on ascending code points.
        if (!std::is_sorted(mapped.begin(), mapped.end())) std::sort(mapped.begin(), mapped.end());
    }
    const int glyphCount = ft.face ? static_cast<int>(ft.face->num_glyphs) : 0;
    // Indexed by glyph number. The size is at least 1, even without a face.
    std::vector<char32_t> scalarOf(static_cast<std::size_t>(std::max(glyphCount, 1)), unmappedKey);

    // The polls fall where a walk over every code point of the populated planes polls: at
    // each 1,024-code-point block, whether or not the block maps anything.
    std::size_t next = 0;
    for (std::uint32_t plane = 0; plane < planes.size(); ++plane) {
        if (!planes[plane]) continue;
        for (std::uint32_t block = 0; block < 64; ++block) {
            if (isCancelled()) return {};
            // End of the block, exclusive: plane 1, block 0 gives 65536 + 1024 = 0x10400. The
            // cursor carries over between blocks and planes, so a mapping is visited once.
            const char32_t end = plane * 65536 + (block + 1) * 1024;
            for (; next < mapped.size() && mapped[next].first < end; ++next) {
                const auto [scalar, glyph] = mapped[next];
                // Surrogates are not scalars and have no valid UTF-8 form.
                if (scalar >= 0xD800 && scalar <= 0xDFFF) continue;
                // Glyph 0 stands for a missing character, and a number past the glyph count would
                // index outside the table.
                if (glyph == 0 || glyph >= static_cast<FT_UInt>(glyphCount)) continue;
                // The first mapping wins, which is the lowest code point: a glyph shared by U+0020
                // and U+00A0 is listed as U+0020.
                if (scalarOf[glyph] == unmappedKey) scalarOf[glyph] = scalar;
            }
        }
    }

    std::vector<GlyphEntry> list;
    list.reserve(static_cast<std::size_t>(std::max(glyphCount - 1, 0)));
    const bool named = ft.face && FT_HAS_GLYPH_NAMES(ft.face);
    char buffer[128];
    for (int g = 1; g < glyphCount; ++g) {
        // Polls at glyphs 1, 1025, 2049 and so on; a cancelled scan returns an empty list, not a
        // partial one.
        if (g % 1024 == 1 && isCancelled()) return {};
        GlyphEntry entry;
        entry.glyph = static_cast<std::uint16_t>(g);
        if (scalarOf[g] != unmappedKey) entry.scalar = scalarOf[g];
        // Cleared for each glyph so that a name from the previous one cannot be taken for this
        // one's.
        buffer[0] = '\0';
        if (named && FT_Get_Glyph_Name(ft.face, static_cast<FT_UInt>(g), buffer, sizeof buffer) == 0 &&
            buffer[0] != '\0')
            entry.glyphName = buffer;
        else
            entry.glyphName = "glyph" + std::to_string(g);
        list.push_back(std::move(entry));
    }
    if (isCancelled()) return {};

    // Sorts an index by (scalar, glyph), then moves the entries into that order once.
    std::vector<std::uint32_t> order(list.size());
    std::iota(order.begin(), order.end(), 0u);
    auto key = [&](std::uint32_t i) { return list[i].scalar ? std::uint32_t(*list[i].scalar) : unmappedKey; };
    // Orders by code point with unmapped glyphs at the end, by number among themselves. The
    // comparison reads the list, so the entries may be moved out only after the sort.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return list[a].glyph < list[b].glyph;
    });
    std::vector<GlyphEntry> sorted;
    sorted.reserve(list.size());
    for (std::uint32_t i : order) sorted.push_back(std::move(list[i]));
    return sorted;
}

std::vector<GlyphEntry> entries(const Font& font, const CancellationTest& isCancelled) {
    return entries(font.file(), isCancelled);
}

std::vector<GlyphEntry> entries(const Font& font, std::stop_token stop) {
    return entries(font.file(), [&stop] { return stop.stop_requested(); });
}

std::string searchText(const GlyphEntry& entry) {
    // For a mapped A this gives "U+0041", "LATIN CAPITAL LETTER A" and the glyph name, with
    // separators between. An unmapped glyph keeps an empty middle field, so the number of
    // separators stays the same.
    std::string text = entry.code();
    text += searchFieldSeparator;
    if (entry.scalar) text += unicodeCharacterName(*entry.scalar);
    text += searchFieldSeparator;
    text += entry.glyphName;
    return text;
}

}  // namespace GlyphCatalog

// Outlines ------------------------------------------------------------------------------

struct GlyphOutlineSource::Impl {
    explicit Impl(const Font& font) : ft(font.file()) {
        if (!ft.face) return;
        // Guards the division in outline(), as a font that is not scalable can report 0 units.
        units = std::max<int>(1, ft.face->units_per_EM);
        FT_MM_Var* master = nullptr;
        if (FT_HAS_MULTIPLE_MASTERS(ft.face) && FT_Get_MM_Var(ft.face, &master) == 0 && master) {
            const auto values = font.variationValues();
            std::vector<FT_Fixed> coordinates(master->num_axis);
            for (FT_UInt i = 0; i < master->num_axis; ++i) {
                const FT_Var_Axis& axis = master->axis[i];
                // FreeType stores axis values as 16.16 fixed point, so 65536 is 1.0. An axis the
                // font gives no value for keeps its default.
                double value = static_cast<double>(axis.def) / 65536.0;
                if (auto at = values.find(static_cast<std::uint32_t>(axis.tag)); at != values.end())
                    value = at->second;
                // Back to fixed point: 650.5 becomes 42631168.
                coordinates[i] = static_cast<FT_Fixed>(std::lround(value * 65536.0));
            }
            // Coordinates are given for all axes in the face's own order; with no values set, the
            // face stays at its default instance.
            if (!values.empty()) FT_Set_Var_Design_Coordinates(ft.face, master->num_axis, coordinates.data());
            FT_Done_MM_Var(ft.library, master);
        }
    }
    FreeTypeFace ft;
    int units = 1000;
};

namespace {

// State passed through FreeType's user pointer while one glyph is decomposed. Points are scaled
// from font units to the font's size as they arrive.
struct Decomposition {
    GlyphOutline outline;
    double scale = 1;
    GlyphOutline::Point start, current;
    bool open = false;

    GlyphOutline::Point point(const FT_Vector* v) const {
        return {static_cast<double>(v->x) * scale, static_cast<double>(v->y) * scale};
    }
    void close() {
        if (!open) return;
        // FreeType closes a contour with an explicit segment back to its start; a straight
        // one is the close itself.
        auto& elements = outline.elements;
        // Exact comparison works because both points come from integer coordinates by the same
        // scaling. A triangle arriving as move, line, line, line back to the start becomes move,
        // line, line, close. When the line directly follows the move it stays, so the contour
        // keeps a segment.
        if (!elements.empty() && elements.back().kind == GlyphOutline::Kind::line &&
            elements.back().points[0] == start &&
            elements[elements.size() - 2].kind != GlyphOutline::Kind::move)
            elements.pop_back();
        elements.push_back({GlyphOutline::Kind::close, {}});
        open = false;
    }
};

int moveTo(const FT_Vector* to, void* user) {
    auto& d = *static_cast<Decomposition*>(user);
    // FreeType reports no end of a contour, so the next move ends the previous one; outline() ends
    // the last.
    d.close();
    d.start = d.current = d.point(to);
    d.outline.elements.push_back({GlyphOutline::Kind::move, {d.start}});
    d.open = true;
    // Zero lets the decomposition continue; other values abort it.
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto& d = *static_cast<Decomposition*>(user);
    d.current = d.point(to);
    d.outline.elements.push_back({GlyphOutline::Kind::line, {d.current}});
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& d = *static_cast<Decomposition*>(user);
    d.current = d.point(to);
    d.outline.elements.push_back({GlyphOutline::Kind::quadratic, {d.point(control), d.current}});
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& d = *static_cast<Decomposition*>(user);
    d.current = d.point(to);
    d.outline.elements.push_back({GlyphOutline::Kind::cubic, {d.point(c1), d.point(c2), d.current}});
    return 0;
}

struct BoxBuilder {
    GlyphOutline::Box box;
    bool any = false;
    void add(GlyphOutline::Point p) {
        // The first point sets all four sides; starting from a zero box would wrongly include the
        // origin.
        if (!any) {
            box = {p.x, p.y, p.x, p.y};
            any = true;
            return;
        }
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
};

// Parameters in (0, 1) where a quadratic's or cubic's coordinate has an extremum.
void quadraticExtrema(double p0, double p1, double p2, std::vector<double>& out) {
    // The derivative is zero at t = (p0 - p1) / (p0 - 2 p1 + p2). For 0, 10, 0 that is -10 / -20 =
    // 0.5. A zero divisor means the coordinate changes linearly and its extremes are the end
    // points.
    const double d = p0 - 2 * p1 + p2;
    if (d == 0) return;
    const double t = (p0 - p1) / d;
    if (t > 0 && t < 1) out.push_back(t);
}
void cubicExtrema(double p0, double p1, double p2, double p3, std::vector<double>& out) {
    // Coefficients of a third of the derivative, a t² + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    // With a near zero the equation is linear and the quadratic formula would divide by almost
    // nothing. For 0, 10, 10, 0: a = 0, b = -20, c = 10, so t = 0.5.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) {
            const double t = -c / b;
            if (t > 0 && t < 1) out.push_back(t);
        }
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    const double root = std::sqrt(disc);
    for (double t : {(-b + root) / (2 * a), (-b - root) / (2 * a)})
        if (t > 0 && t < 1) out.push_back(t);
}

// Bounds the curve itself, not its control points: a quadratic with y values 0, 10, 0 reaches 5,
// not 10. End points and extrema of either coordinate are added as whole points; they lie on the
// curve, so they cannot widen the box too far.
GlyphOutline::Box tightBox(const GlyphOutline& outline) {
    BoxBuilder builder;
    GlyphOutline::Point current;
    std::vector<double> ts;
    for (const auto& e : outline.elements) {
        using K = GlyphOutline::Kind;
        switch (e.kind) {
            case K::move:
            case K::line:
                current = e.points[0];
                builder.add(current);
                break;
            case K::quadratic: {
                const auto p0 = current, p1 = e.points[0], p2 = e.points[1];
                ts.clear();
                quadraticExtrema(p0.x, p1.x, p2.x, ts);
                quadraticExtrema(p0.y, p1.y, p2.y, ts);
                for (double t : ts) {
                    const double u = 1 - t;
                    builder.add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                 u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
                }
                builder.add(p2);
                // The next segment starts where this one ended, as elements store no start point.
                current = p2;
                break;
            }
            case K::cubic: {
                const auto p0 = current, p1 = e.points[0], p2 = e.points[1], p3 = e.points[2];
                ts.clear();
                cubicExtrema(p0.x, p1.x, p2.x, p3.x, ts);
                cubicExtrema(p0.y, p1.y, p2.y, p3.y, ts);
                for (double t : ts) {
                    const double u = 1 - t;
                    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                    builder.add({a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                 a * p0.y + b * p1.y + c * p2.y + d * p3.y});
                }
                builder.add(p3);
                current = p3;
                break;
            }
            case K::close:
                break;
        }
    }
    return builder.box;
}

std::string svgNumber(double value) {
    std::string text = NumberFormat::shortest(value);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace

// Impl is built from the member, since the parameter has already been moved from; the member must
// therefore be initialised first.
GlyphOutlineSource::GlyphOutlineSource(std::shared_ptr<const Font> font)
    : font_(std::move(font)), impl_(std::make_unique<Impl>(*font_)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
GlyphOutlineSource::~GlyphOutlineSource() = default;

std::optional<GlyphOutline> GlyphOutlineSource::outline(std::uint32_t glyph) {
    FT_Face face = impl_->ft.face;
    if (!face || glyph >= static_cast<std::uint32_t>(face->num_glyphs)) return std::nullopt;
    // Unscaled loading returns font units, free of hinting and pixel rounding.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
    // Bitmap glyphs and blank ones such as a space have nothing to draw.
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return std::nullopt;
    Decomposition d;
    // At size 100 with 1000 units the scale is 0.1, so a coordinate of 700 becomes 70.
    d.scale = font_->size() / impl_->units;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &d) != 0) return std::nullopt;
    d.close();
    if (d.outline.elements.empty()) return std::nullopt;
    d.outline.bounds = tightBox(d.outline);
    // The outline is a member of a local, which a plain return would copy; the move avoids that.
    return std::move(d.outline);
}

namespace GlyphCatalog {

std::optional<std::string> svg(const GlyphOutline& outline) {
    if (outline.empty()) return std::nullopt;
    const auto& b = outline.bounds;
    auto point = [&](const GlyphOutline::Point& p) {
        // SVG's y axis points down, so y is measured from the top of the box, with a margin of 4.
        // For bounds from (10, -20) to (60, 50), the point (10, 50) lands at 4 4 and (60, -20) at
        // 54 74, in a view box of 58 by 78.
        return NumberFormat::fixed(4 + (p.x - b.minX), 3) + " " + NumberFormat::fixed(4 + (b.maxY - p.y), 3);
    };
    std::string data;
    for (const auto& e : outline.elements) {
        if (!data.empty()) data += ' ';
        switch (e.kind) {
            case GlyphOutline::Kind::move:
                data += "M" + point(e.points[0]);
                break;
            case GlyphOutline::Kind::line:
                data += "L" + point(e.points[0]);
                break;
            case GlyphOutline::Kind::quadratic:
                data += "Q" + point(e.points[0]) + " " + point(e.points[1]);
                break;
            case GlyphOutline::Kind::cubic:
                data += "C" + point(e.points[0]) + " " + point(e.points[1]) + " " + point(e.points[2]);
                break;
            case GlyphOutline::Kind::close:
                data += "Z";
                break;
        }
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + svgNumber(b.width() + 8) + " " +
           svgNumber(b.height() + 8) + "\"><path fill=\"currentColor\" d=\"" + data + "\"/></svg>";
}

std::optional<std::string> svg(GlyphOutlineSource& source, std::uint32_t glyph) {
    auto outline = source.outline(glyph);
    if (!outline) return std::nullopt;
    return svg(*outline);
}

std::optional<std::string> svg(const Font& font, std::uint32_t glyph) {
    // The source reads the font only for the call: a non-owning pointer is enough.
    GlyphOutlineSource source(std::shared_ptr<const Font>(std::shared_ptr<const Font>(), &font));
    // The face is opened anew for this call; for many glyphs of one font, the overload above
    // reuses a source.
    return svg(source, glyph);
}

}  // namespace GlyphCatalog
}  // namespace glyphmere
