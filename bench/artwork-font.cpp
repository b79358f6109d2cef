// Traced letters as the exported font draws them, against potrace on the same bitmaps: the
// artwork-import sheets (1200 x 400, clean and as a scan) read and scanned as the import does
// (default settings, recognition, the default speck cleanup), made a project with fitted curves,
// exported as TrueType to a file and read back with FreeType. Each glyph's outline is laid over
// its letter's box (its ink box scaled to the box's height) and filled at the bitmap's size,
// antialiasing off; potrace (default parameters, turdsize 4) traces the same mask. The symmetric
// difference counts the pixels of the letters' boxes that differ from the mask against the ink
// there. Facets: the font's outlines are polygons; at 1,000 pixels per em (one unit a pixel)
// the largest gap between an edge of a flattened curve and the arc through its neighbours;
// a letter left as the traced polygon counts its pixel step.
//   BENCH artwork-font-symdiff <p> %          (and -noisy; target <= potrace's)
//   BENCH artwork-font-potrace-symdiff <p> %  (and -noisy)
//   BENCH artwork-font-facet <px> px          (and -noisy; target < 0.5 px at 1,000 px per em)
//   BENCH artwork-font-polygon-letters <n> letters  (and -noisy; letters left without curves)
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArtworkSheets.hpp"
#include "BenchPrint.hpp"
#include "DesktopSession.hpp"
#include "PotraceCompare.hpp"
#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"

using namespace glyphmere;
namespace fs = std::filesystem;
namespace Engine = glyphmere::VuveZirArtworkEngine;

namespace {

// The outline's points in font units, contour by contour (every point is on the curve).
std::vector<std::vector<FT_Vector>> outlineOf(const FT_Outline& outline) {
    std::vector<std::vector<FT_Vector>> contours;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        contours.emplace_back(outline.points + first, outline.points + outline.contours[c] + 1);
        first = outline.contours[c] + 1;
    }
    return contours;
}

// The largest gap, in units, between an edge of a flattened curve and the arc it stands for:
// for each edge turning less than 20 degrees at both ends and at most twice as long as its
// neighbours, the smaller of the gaps to the circles through it and its neighbour on either
// side (an edge meeting a straight line has none), L² / 8R.
double facet(const std::vector<std::vector<FT_Vector>>& contours) {
    double worst = 0;
    for (const auto& ring : contours) {
        const std::size_t n = ring.size();
        if (n < 4) continue;
        const auto at = [&](std::size_t i) {
            return std::pair{double(ring[i % n].x), double(ring[i % n].y)};
        };
        const auto gap = [](std::pair<double, double> a, std::pair<double, double> b,
                            std::pair<double, double> c, double chord) {
            const double ab = std::hypot(b.first - a.first, b.second - a.second);
            const double bc = std::hypot(c.first - b.first, c.second - b.second);
            const double ca = std::hypot(a.first - c.first, a.second - c.second);
            const double area = std::abs((b.first - a.first) * (c.second - a.second) -
                                         (b.second - a.second) * (c.first - a.first)) /
                                2;
            if (area == 0) return 0.0;
            const double radius = ab * bc * ca / (4 * area);
            return chord * chord / (8 * radius);
        };
        const auto turn = [&](std::size_t i) {
            const auto [ax, ay] = at(i + n - 1);
            const auto [bx, by] = at(i);
            const auto [cx, cy] = at(i + 1);
            return std::abs(std::atan2((bx - ax) * (cy - by) - (by - ay) * (cx - bx),
                                       (bx - ax) * (cx - bx) + (by - ay) * (cy - by)));
        };
        for (std::size_t i = 0; i < n; ++i) {
            if (turn(i) > M_PI / 9 || turn(i + 1) > M_PI / 9) continue;
            const auto a = at(i + n - 1), b = at(i), c = at(i + 1), d = at(i + 2);
            const double chord = std::hypot(c.first - b.first, c.second - b.second);
            const double before = std::hypot(b.first - a.first, b.second - a.second);
            const double after = std::hypot(d.first - c.first, d.second - c.second);
            // A line between curves is no piece of one: a flattened curve's edges are alike.
            if (chord > 2 * before || chord > 2 * after) continue;
            worst = std::max(worst, std::min(gap(a, b, c, chord), gap(b, c, d, chord)));
        }
    }
    return worst;
}

struct Measured {
    double symdiff = 0, potraceSymdiff = 0, facet = 0;
    int polygonLetters = 0;
};

Measured measure(bench::DesktopSession& session, const fs::path& sheet) {
    const VuveZirArtworkScan scan = Engine::scan(VuveZirArtworkReader::load(sheet), {}, true);
    if (scan.regions.size() != 26)
        session.fail(std::to_string(scan.regions.size()) + " regions instead of 26");
    const VuveZirProject project = Engine::project(scan, "Traced", std::nullopt, false, true);
    Measured result;
    // Letters whose curve fit was refused keep the traced polygon.
    const auto polygon = [&](const std::string& character) {
        for (const VuveZirStroke& stroke : project.glyphs.at(character).strokes)
            if (stroke.isPolygon()) return true;
        return false;
    };
    for (const VuveZirArtworkRegion& region : scan.regions)
        result.polygonLetters += polygon(region.character);
    const fs::path font = sheet.parent_path() / (sheet.stem().string() + ".ttf");
    VuveZirTrueTypeExporter::write(project, font);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, font.c_str(), 0, &face) != 0)
        session.fail("FreeType could not read the exported font");
    bench::LetterArea area;
    for (const VuveZirArtworkRegion& region : scan.regions) area.boxes.push_back(region.rect);
    // Both tracings against the source bitmap: the mask before the scan's speck cleanup.
    VuveZirInkMask mask(scan.source.image, {});

    std::vector<std::vector<std::vector<FT_Vector>>> glyphs;
    for (const VuveZirArtworkRegion& region : scan.regions) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(region.character.front()));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            session.fail("the font has no glyph for " + region.character);
        glyphs.push_back(outlineOf(face->glyph->outline));
        result.facet = std::max(result.facet, facet(glyphs.back()));
        // A traced polygon's edges meet at the pixel steps, which facet() takes for corners:
        // its facet is a step, one pixel of the source in units.
        if (polygon(region.character)) {
            FT_BBox ink;
            FT_Outline_Get_CBox(&face->glyph->outline, &ink);
            result.facet = std::max(result.facet, double(ink.yMax - ink.yMin) / region.rect.height);
        }
    }
    result.symdiff = bench::symmetricDifference(mask, area, [&](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (std::size_t g = 0; g < glyphs.size(); ++g) {
            long minX = LONG_MAX, maxX = LONG_MIN, minY = LONG_MAX, maxY = LONG_MIN;
            for (const auto& ring : glyphs[g])
                for (const FT_Vector& p : ring) {
                    minX = std::min<long>(minX, p.x), maxX = std::max<long>(maxX, p.x);
                    minY = std::min<long>(minY, p.y), maxY = std::max<long>(maxY, p.y);
                }
            const GraphicsRect& box = scan.regions[g].rect;
            const double scale = box.height / double(std::max(maxY - minY, 1L));
            for (const auto& ring : glyphs[g]) {
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const double x = box.x + (ring[i].x - minX) * scale,
                                 y = box.maxY() - (ring[i].y - minY) * scale;
                    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
            }
        }
    });
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    bench::Bitmap bitmap = bench::bitmapOf(mask);
    potrace_param_t* param = potrace_param_default();
    param->turdsize = 4;
    potrace_state_t* state = potrace_trace(param, &bitmap.bitmap);
    if (!state || state->status != POTRACE_STATUS_OK) session.fail("potrace could not trace the sheet");
    result.potraceSymdiff =
        bench::symmetricDifference(mask, area, [&](cairo_t* cr) { bench::drawPotrace(cr, state); });
    potrace_state_free(state);
    potrace_param_free(param);
    return result;
}

}  // namespace

int main() {
    bench::DesktopSession session("artwork-font", GLYPHMERE_BENCH_FONTS_CONF, "");
    for (const auto& [sheet, suffix] : bench::writeSheets(session)) {
        const Measured measured = measure(session, sheet);
        const std::string target = "<= " + NumberFormat::fixed(measured.potraceSymdiff, 2) + " %";
        bench::print(std::string("artwork-font-symdiff") + suffix, measured.symdiff, 2, "%", target.c_str());
        bench::print(std::string("artwork-font-potrace-symdiff") + suffix, measured.potraceSymdiff, 2, "%");
        bench::print(std::string("artwork-font-facet") + suffix, measured.facet, 2, "px", "< 0.5 px");
        bench::print(std::string("artwork-font-polygon-letters") + suffix, measured.polygonLetters, 0,
                     "letters");
    }
    return 0;
}
