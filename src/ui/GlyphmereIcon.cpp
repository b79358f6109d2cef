#include "ui/GlyphmereIcon.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/CairoPaths.hpp"
#include "platform/Defaults.hpp"

namespace glyphmere {

GlyphmereIconImage::~GlyphmereIconImage() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

std::uint32_t GlyphmereIconImage::pixel(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= size_ || y >= size_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

double GlyphmereIconImage::alpha(int x, int y) const {
    return ((pixel(x, y) >> 24) & 0xFF) / 255.0;
}

double GlyphmereIconImage::luminance(int x, int y) const {
    const std::uint32_t value = pixel(x, y);
    const double a = ((value >> 24) & 0xFF) / 255.0;
    if (a <= 0) return 0;
    auto channel = [&](int shift) {
        const double c = std::min(1.0, ((value >> shift) & 0xFF) / 255.0 / a);
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

bool GlyphmereIconImage::writePng(const std::filesystem::path& file) const {
    if (surface_ == nullptr) return false;
    return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
    double midX() const { return (minX + maxX) / 2; }
    double midY() const { return (minY + maxY) / 2; }
};

// A path in the icon's design space (y grows upwards): moves, lines, cubic curves, closes.
struct IconPath {
    enum class Op { move, line, curve, close };
    std::vector<Op> ops;
    std::vector<Point> points;

    void moveTo(Point p) { ops.push_back(Op::move), points.push_back(p); }
    void lineTo(Point p) { ops.push_back(Op::line), points.push_back(p); }
    void curveTo(Point c1, Point c2, Point p) {
        ops.push_back(Op::curve);
        points.insert(points.end(), {c1, c2, p});
    }
    // A quadratic segment as the cubic that draws the same curve.
    void quadTo(Point c, Point p) {
        const Point p0 = points.empty() ? Point{} : points.back();
        curveTo({p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y)},
                {p.x + 2.0 / 3 * (c.x - p.x), p.y + 2.0 / 3 * (c.y - p.y)}, p);
    }
    void close() { ops.push_back(Op::close); }
    void append(const IconPath& other) {
        ops.insert(ops.end(), other.ops.begin(), other.ops.end());
        points.insert(points.end(), other.points.begin(), other.points.end());
    }
    bool empty() const { return points.empty(); }

    Box bounds() const {
        if (points.empty()) return {};
        Box box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const Point& p : points) {
            box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
        }
        return box;
    }
    IconPath mapped(const std::function<Point(Point)>& f) const {
        IconPath copy = *this;
        for (Point& p : copy.points) p = f(p);
        return copy;
    }
    IconPath moved(double dx, double dy) const {
        return mapped([&](Point p) { return Point{p.x + dx, p.y + dy}; });
    }
    IconPath rotated(double angle) const {
        const Box b = bounds();
        const double c = std::cos(angle), s = std::sin(angle);
        return mapped([&](Point p) {
            const double x = p.x - b.midX(), y = p.y - b.midY();
            return Point{b.midX() + c * x - s * y, b.midY() + s * x + c * y};
        });
    }
    void addTo(cairo_t* cr) const {
        cairo_new_path(cr);
        std::size_t i = 0;
        for (Op op : ops) {
            switch (op) {
                case Op::move:
                    cairo_move_to(cr, points[i].x, points[i].y), ++i;
                    break;
                case Op::line:
                    cairo_line_to(cr, points[i].x, points[i].y), ++i;
                    break;
                case Op::curve:
                    cairo_curve_to(cr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y,
                                   points[i + 2].x, points[i + 2].y);
                    i += 3;
                    break;
                case Op::close:
                    cairo_close_path(cr);
                    break;
            }
        }
    }
};

struct Mark {
    IconPath firstLetter;
    IconPath secondLetter;
    IconPath both;
    Box bounds;
};

// The monogram faces: free Didone faces from the system's font folder, read by file so
// the program's own font configuration plays no part.
std::vector<std::filesystem::path> monogramFiles(bool italic) {
    const std::filesystem::path folder = "/usr/share/fonts/opentype/didot";
    return {folder / (italic ? "GFSDidotItalic.otf" : "GFSDidotBold.otf")};
}

std::optional<IconPath> glyphPath(FT_Face face, char32_t character, double scale) {
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return std::nullopt;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return std::nullopt;
    struct Context {
        IconPath path;
        double scale;
        bool open = false;
        Point at(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
    } context{{}, scale};
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user) {
        auto* c = static_cast<Context*>(user);
        if (c->open) c->path.close();
        c->path.moveTo(c->at(to));
        c->open = true;
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
        auto* c = static_cast<Context*>(user);
        c->path.lineTo(c->at(to));
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* c = static_cast<Context*>(user);
        c->path.quadTo(c->at(control), c->at(to));
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* c = static_cast<Context*>(user);
        c->path.curveTo(c->at(c1), c->at(c2), c->at(to));
        return 0;
    };
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &context) != 0) return std::nullopt;
    if (context.open) context.path.close();
    if (context.path.empty()) return std::nullopt;
    return context.path;
}

std::optional<std::pair<IconPath, IconPath>> monogramLetters(bool italic) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::optional<std::pair<IconPath, IconPath>> result;
    for (const auto& file : monogramFiles(italic)) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) continue;
        const double scale = 700.0 / std::max<FT_UShort>(face->units_per_EM, 1);
        auto g = glyphPath(face, U'G', scale);
        auto m = glyphPath(face, U'm', scale);
        FT_Done_Face(face);
        if (g && m) {
            result = std::make_pair(std::move(*g), std::move(*m));
            break;
        }
    }
    FT_Done_FreeType(library);
    return result;
}

std::optional<Mark> makeMark(GlyphmerePalette palette, bool small) {
    const bool forest = palette == GlyphmerePalette::forest;
    auto letters = monogramLetters(forest);
    if (!letters) return std::nullopt;
    IconPath first = std::move(letters->first);
    IconPath second = std::move(letters->second);
    const Box a = first.bounds();
    const Box b = second.bounds();
    if (!forest) {
        const double x = b.minX + (small ? 257 : 247);
        second.moveTo({b.minX + 140, b.minY + 289});
        second.lineTo({b.minX + 140, b.minY + 300});
        second.lineTo({x - 6, b.minY + 300});
        second.quadTo({x, b.minY + 300}, {x, b.minY + 294});
        second.quadTo({x, b.minY + 289}, {x - 6, b.minY + 289});
        second.close();
    }
    first = first.mapped([&](Point p) {
        return Point{p.x - a.minX, forest ? 1.39 * p.y - 0.39 * a.maxY : p.y};
    });
    const double gap = forest ? -90 : (small ? 60 : 24);
    second = second.moved(gap + a.width() - b.minX, 0);
    IconPath both = first;
    both.append(second);
    const Box q = both.bounds();
    const double wide = forest ? (small ? 700 : 660) : (small ? 760 : 700);
    const double s = std::min(600 / q.height(), wide / q.width());
    auto fit = [&](Point p) { return Point{s * p.x + 512 - s * q.midX(), s * p.y + 510 - s * q.midY()}; };
    Mark mark;
    mark.firstLetter = first.mapped(fit);
    mark.secondLetter = second.mapped(fit);
    mark.both = mark.firstLetter;
    mark.both.append(mark.secondLetter);
    mark.bounds = mark.both.bounds();
    return mark;
}

// Drawing helpers in the design space.
struct Painter {
    cairo_t* cr;
    int size;
    bool dark;

    bool small() const { return size < 33; }
    void color(std::string_view light, std::string_view darkHex, double alpha = 1) const {
        color(dark ? darkHex : light, alpha);
    }
    void color(std::string_view hex, double alpha = 1) const {
        const RgbColor c = Palette::color(hex);
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, alpha);
    }
    void fill(const IconPath& path) const {
        path.addTo(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    void stroke(const IconPath& path, double width, bool roundJoin = true) const {
        path.addTo(cr);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, roundJoin ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    }
    void line(double x0, double y0, double x1, double y1, double width) const {
        IconPath path;
        path.moveTo({x0, y0});
        path.lineTo({x1, y1});
        stroke(path, width, false);
    }
    void disc(double x, double y, double w, double h) const {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    void clip(const IconPath& path) const {
        path.addTo(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
    }
    void gradient(std::string_view bottom, std::string_view top) const {
        cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 64, 0, 960);
        const RgbColor b = Palette::color(bottom), t = Palette::color(top);
        cairo_pattern_add_color_stop_rgb(pattern, 0, b.red, b.green, b.blue);
        cairo_pattern_add_color_stop_rgb(pattern, 1, t.red, t.green, t.blue);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
        cairo_set_source(cr, pattern);
        cairo_rectangle(cr, 0, 64, 1024, 896);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
    }
    void background(std::string_view bottomLight, std::string_view bottomDark, std::string_view topLight,
                    std::string_view topDark) const {
        gradient(dark ? bottomDark : bottomLight, dark ? topDark : topLight);
    }
    // Dots from the seeded generator, identical in every rendering.
    void dots(std::uint32_t seed, int count, double radiusBase, double radiusScale) const {
        std::uint32_t state = seed;
        auto step = [&] {
            state = state * 1664525u + 1013904223u;
            return (state % 65536u) / 65535.0;
        };
        for (int i = 0; i < count; ++i) {
            const double u1 = step(), u2 = step(), u3 = step();
            const double r = radiusBase + radiusScale * u3;
            disc(90 + 844 * u1 - r, 90 + 844 * u2 - r, 2 * r, 2 * r);
        }
    }
    // A shadow under the shapes `draw` fills: their coverage drawn into an offscreen mask,
    // blurred, and painted offset in device pixels (offset and blur are not scaled).
    void shadow(double dx, double dy, double blur, std::string_view hex, double alpha,
                const std::function<void(cairo_t*)>& draw) const {
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
        cairo_t* mcr = cairo_create(mask);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        cairo_set_matrix(mcr, &matrix);
        cairo_set_source_rgba(mcr, 0, 0, 0, 1);
        draw(mcr);
        cairo_destroy(mcr);
        blurMask(mask, std::max(1, static_cast<int>(std::lround(blur / 2))));
        cairo_save(cr);
        cairo_identity_matrix(cr);
        color(hex, alpha);
        cairo_mask_surface(cr, mask, dx, -dy);
        cairo_restore(cr);
        cairo_surface_destroy(mask);
    }
    static void blurMask(cairo_surface_t* mask, int radius) {
        cairo_surface_flush(mask);
        unsigned char* data = cairo_image_surface_get_data(mask);
        const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
        for (int pass = 0; pass < 3; ++pass) {
            for (int horizontal = 0; horizontal < 2; ++horizontal) {
                const int lines = horizontal ? h : w, length = horizontal ? w : h;
                for (int l = 0; l < lines; ++l) {
                    auto at = [&](int i) -> unsigned char& {
                        return horizontal ? data[l * stride + i] : data[i * stride + l];
                    };
                    for (int i = 0; i < length; ++i) line[i] = at(i);
                    int sum = 0;
                    for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, length - 1)];
                    for (int i = 0; i < length; ++i) {
                        at(i) = static_cast<unsigned char>(sum / (2 * radius + 1));
                        sum += line[std::min(i + radius + 1, length - 1)] - line[std::max(i - radius, 0)];
                    }
                }
            }
        }
        cairo_surface_mark_dirty(mask);
    }
};

void drawNeutral(const Painter& p, const Mark& mark) {
    p.color("F6F7F9", "171A20");
    cairo_rectangle(p.cr, 64, 64, 896, 896);
    cairo_fill(p.cr);
    p.color("22262D", "F3F4F6");
    p.fill(mark.both);
    if (p.small()) p.stroke(mark.both, 22);
}

void drawPaperPlay(const Painter& p, const Mark& mark) {
    p.background("F5D9BF", "261D25", "FFE9CC", "43302D");
    p.color("FFB35F", "EF9F56", 0.7);
    p.disc(594, 565, 330, 330);
    p.color("83C5C4", "498FA3", 0.74);
    p.disc(101, 160, 260, 260);
    const IconPath first = mark.firstLetter.rotated(-0.045);
    const IconPath second = mark.secondLetter.rotated(0.065);
    p.color("C75D51", "66332E");
    p.fill(first.moved(16, -23));
    p.color("35617B", "1C4351");
    p.fill(second.moved(16, -23));
    p.shadow(12, -16, 18, "49382D", p.dark ? 0.45 : 0.24, [&](cairo_t* cr) {
        first.addTo(cr);
        cairo_fill(cr);
        second.addTo(cr);
        cairo_fill(cr);
    });
    p.color("EE754E", "FFB467");
    p.fill(first);
    if (p.small()) p.stroke(first, 21);
    p.color("245D73", "B4E9D8");
    p.fill(second);
    if (p.small()) p.stroke(second, 21);
}

void drawTypeStudy(const Painter& p, const Mark& mark) {
    p.background("DDECF0", "102531", "EAF7F8", "18394B");
    auto guide = [&] { p.dark ? p.color("70B8C3", 0.48) : p.color("4B9CA9", 0.4); };
    const Box& b = mark.bounds;
    const double base = b.minY + 7, cap = b.maxY - 8, xh = base + 0.52 * (cap - base);
    guide();
    p.line(123, base, 901, base, 5);
    p.line(123, xh, 901, xh, 3);
    p.line(123, cap, 901, cap, 3);
    if (p.size >= 64) {
        p.line(b.minX, base - 32, b.minX, cap + 32, 2.5);
        p.line(b.maxX, base - 32, b.maxX, cap + 32, 2.5);
        p.color("E87951", "FFBE7F");
        for (double x : {b.minX, b.maxX}) {
            for (double y : {cap, base}) p.disc(x - 7, y - 7, 14, 14);
        }
    }
    if (p.size >= 128) {
        guide();
        cairo_select_font_face(p.cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(p.cr, 26);
        auto label = [&](const char* text, double x, double y) {
            cairo_save(p.cr);
            cairo_move_to(p.cr, x, y);
            cairo_scale(p.cr, 1, -1);
            cairo_show_text(p.cr, text);
            cairo_restore(p.cr);
        };
        label("CAP", 132, cap + 18);
        label("x", 132, xh + 18);
        label("BASE", 132, base - 43);
    }
    p.color("183949", "F1F9F6");
    p.fill(mark.both);
    if (p.size <= 32) p.stroke(mark.both, 22);
}

void drawInkSketch(const Painter& p, const Mark& mark) {
    p.background("EDE1CD", "1B2930", "FBF6EC", "2A363C");
    auto ink = [&] { p.color("142D35", "E8F0E9"); };
    ink();
    p.fill(mark.both);
    if (p.size >= 64) {
        cairo_save(p.cr);
        p.clip(mark.both);
        p.color("031923", "7F9B9D", 0.29);
        const Box g = mark.firstLetter.bounds(), h = mark.secondLetter.bounds();
        IconPath one;
        one.moveTo({g.midX() + 29, g.maxY - 42});
        one.curveTo({g.midX() + 17, g.maxY - 154}, {g.minX + 120, g.minY + 159}, {g.minX + 82, g.minY + 47});
        one.curveTo({g.minX + 132, g.minY + 174}, {g.midX() + 44, g.maxY - 149},
                    {g.midX() + 29, g.maxY - 42});
        one.close();
        p.fill(one);
        IconPath two;
        two.moveTo({h.minX + 57, h.minY + 31});
        two.curveTo({h.minX + 120, h.minY + 60}, {h.minX + 203, h.minY + 343}, {h.minX + 254, h.maxY - 91});
        two.curveTo({h.minX + 215, h.minY + 330}, {h.minX + 108, h.minY + 73}, {h.minX + 57, h.minY + 31});
        two.close();
        p.fill(two);
        IconPath three;
        three.moveTo({h.minX + 219, h.maxY - 46});
        three.curveTo({h.minX + 263, h.maxY + 4}, {h.maxX - 47, h.maxY + 2}, {h.maxX - 33, h.maxY - 22});
        p.stroke(three, 7);
        cairo_restore(p.cr);
    }
    ink();
    p.stroke(mark.both, p.small() ? 22 : (p.size < 65 ? 11 : 6));
}

void drawChalkboard(const Painter& p, const Mark& mark) {
    p.background("29283D", "10131E", "3A3650", "202332");
    const bool large = p.size >= 64;
    if (large) {
        p.color("D8D6E3", 0.07);
        for (double y0 : {306.0, 425.0, 544.0, 663.0}) p.line(125, y0, 860, y0 + 40, 24);
        p.color("E4E2ED", 0.19);
        p.dots(51740, 850, 1.4, 4.1);
        p.color("FFFFFF", 0.22);
        p.stroke(mark.both.moved(8, -7), 23);
    }
    p.color("F7F3E9", "F4F1E5", 0.94);
    p.fill(mark.both);
    p.color("FFFFFF", 0.46);
    p.stroke(mark.both, p.small() ? 22 : 8);
    if (large) {
        cairo_save(p.cr);
        p.clip(mark.both);
        p.color("3C384F", "242637", 0.28);
        for (double x0 = 139; x0 <= 829; x0 += 30) p.line(x0, 212, x0 + 200, 822, 12);
        p.color("3C384F", "242637", 0.62);
        p.dots(49156, 1000, 2.5, 4.5);
        cairo_restore(p.cr);
        p.color("F4F0E7", 0.26);
        p.line(625, 206, 833, 206, 2);
        p.line(625, 211, 833, 214, 3);
        p.line(625, 216, 833, 216, 4);
        p.line(625, 221, 833, 224, 2);
        p.line(625, 226, 833, 226, 3);
    }
}

void drawPressedType(const Painter& p, const Mark& mark) {
    p.background("DDBFC4", "3E2735", "F5DDE0", "704854");
    cairo_t* cr = p.cr;
    {
        const double x = 99, y = 99, w = 826, r = 157;
        cairo_new_path(cr);
        roundedRectanglePath(cr, x, y, w, w, r);
        p.color("FFF4E9", "DBA3AA", 0.36);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (p.size >= 64) {
        p.color("9D6B73", "E9B9B4", 0.12);
        p.dots(958837, 480, 0.8, 1.6);
    }
    for (int i = 0; i <= 16; ++i) {
        const double d = (17 - i) * 2.4;
        p.color("8E5868", "2D1B2A", 0.12 + 0.013 * (i + 1));
        p.fill(mark.both.moved(d, -d));
    }
    p.shadow(8, -10, 13, "381D2A", p.dark ? 0.54 : 0.25, [&](cairo_t* mcr) {
        mark.both.addTo(mcr);
        cairo_fill(mcr);
    });
    p.color("FFF8E9", "FFE5DB");
    p.fill(mark.both);
    cairo_save(cr);
    p.clip(mark.both);
    p.gradient(p.dark ? "D4A8A7" : "E5C8BE", p.dark ? "FFF4E5" : "FFFDF2");
    cairo_restore(cr);
    p.color("FFFFFF", p.dark ? 0.22 : 0.39);
    p.stroke(mark.both.moved(-2, 3), p.size <= 32 ? 20 : 5);
    if (!p.dark && p.size <= 32) {
        p.color("704452");
        p.fill(mark.both);
        p.stroke(mark.both, 16);
    }
}

std::shared_ptr<const GlyphmereIconImage> render(GlyphmerePalette palette, bool dark, int size) {
    const auto mark = makeMark(palette, size < 33);
    if (!mark || size <= 0) return std::make_shared<GlyphmereIconImage>(size, nullptr);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::make_shared<GlyphmereIconImage>(size, nullptr);
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 1024.0, -size / 1024.0);
    cairo_translate(cr, 0, -1024);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    {
        const double x = 64, y = 64, w = 896, r = 196;
        cairo_new_path(cr);
        roundedRectanglePath(cr, x, y, w, w, r);
        cairo_clip(cr);
    }
    const Painter painter{cr, size, dark};
    switch (palette) {
        case GlyphmerePalette::neutral:
            drawNeutral(painter, *mark);
            break;
        case GlyphmerePalette::amber:
            drawPaperPlay(painter, *mark);
            break;
        case GlyphmerePalette::ocean:
            drawTypeStudy(painter, *mark);
            break;
        case GlyphmerePalette::forest:
            drawInkSketch(painter, *mark);
            break;
        case GlyphmerePalette::plum:
            drawChalkboard(painter, *mark);
            break;
        case GlyphmerePalette::rose:
            drawPressedType(painter, *mark);
            break;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_shared<GlyphmereIconImage>(size, surface);
}

// The process-wide cache: least recently used entries go first past 96 images or 16 MiB.
class IconCache {
public:
    std::shared_ptr<const GlyphmereIconImage> find(const std::string& key) {
        auto found = entries_.find(key);
        if (found == entries_.end()) return nullptr;
        order_.splice(order_.begin(), order_, found->second.position);
        return found->second.image;
    }
    void store(const std::string& key, std::shared_ptr<const GlyphmereIconImage> image) {
        const std::size_t cost = static_cast<std::size_t>(image->size()) * image->size() * 4;
        if (cost > costLimit) return;
        order_.push_front(key);
        entries_[key] = {std::move(image), cost, order_.begin()};
        total_ += cost;
        while (entries_.size() > countLimit || total_ > costLimit) {
            auto last = entries_.find(order_.back());
            total_ -= last->second.cost;
            entries_.erase(last);
            order_.pop_back();
        }
    }

private:
    static constexpr std::size_t costLimit = 16777216;
    static constexpr std::size_t countLimit = 96;
    struct Entry {
        std::shared_ptr<const GlyphmereIconImage> image;
        std::size_t cost = 0;
        std::list<std::string>::iterator position;
    };
    std::map<std::string, Entry> entries_;
    std::list<std::string> order_;
    std::size_t total_ = 0;
};

}  // namespace

namespace GlyphmereIcon {

std::string cacheKey(GlyphmerePalette palette, bool dark, int size) {
    return std::string(rawName(palette)) + "-" + (dark ? "true" : "false") + "-" + std::to_string(size);
}

std::shared_ptr<const GlyphmereIconImage> image(GlyphmerePalette palette, bool dark, int size) {
    static IconCache cache;
    static std::mutex mutex;
    const std::string key = cacheKey(palette, dark, size);
    {
        std::lock_guard lock(mutex);
        if (auto cached = cache.find(key)) return cached;
    }
    auto rendered = render(palette, dark, size);
    if (!rendered->blank()) {
        std::lock_guard lock(mutex);
        cache.store(key, rendered);
    }
    return rendered;
}

bool isDark(std::string_view mode, bool systemDark) {
    if (mode == "Dark") return true;
    if (mode == "Automatic") return systemDark;
    return false;
}

Choice storedChoice(bool systemDark) {
    Defaults& defaults = Defaults::standard();
    const std::string palette = defaults.stringValue(std::string(paletteKey), "");
    const std::string mode = defaults.stringValue(std::string(appearanceKey), "Automatic");
    return {Palette::resolve(palette.empty() ? std::nullopt : std::optional<std::string>(palette)),
            isDark(mode, systemDark)};
}

}  // namespace GlyphmereIcon

}  // namespace glyphmere
