// Traced letters as the exported font draws them, against potrace on the same bitmaps: the
// artwork-import sheets (1200 x 400, clean and as a scan) and the alphabet as a 300 dpi scan,
// read and scanned as the import does (default settings, recognition, the default speck
// cleanup), made a project with fitted curves, exported as TrueType to a file and read back
// with FreeType. Each glyph's outline is placed on the mask as the same letter exported as its
// traced pixel polygon lies there, written as SVG and drawn by rsvg-convert at the bitmap's
// size; the potrace program (default settings) traces the same mask, and its SVG is drawn the
// same way. A pixel is filled where the drawing covers at least half of it. The symmetric
// difference counts the pixels of the letters' boxes that differ from the mask against the ink
// there. Facets: the font's outlines are polygons; at 1,000 pixels per em (one unit a pixel)
// the largest gap between an edge of a flattened curve and the arc through its neighbours;
// a letter left as the traced polygon counts its pixel step.
//   BENCH trace-error-<clean|noisy|300dpi>-vs-potrace <r> ratio  (ours over potrace's; target <= 1)
//   BENCH artwork-font-symdiff <p> %          (and -noisy, -300dpi; target <= potrace's)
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

// The glyphs' outlines in font units, one list of contours per region, read back with FreeType.
std::vector<std::vector<std::vector<FT_Vector>>> readGlyphs(
    bench::DesktopSession& session, const fs::path& font, const std::vector<VuveZirArtworkRegion>& regions) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, font.c_str(), 0, &face) != 0)
        session.fail("FreeType could not read " + font.filename().string());
    std::vector<std::vector<std::vector<FT_Vector>>> glyphs;
    for (const VuveZirArtworkRegion& region : regions) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(region.character.front()));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            session.fail("the font has no glyph for " + region.character);
        glyphs.push_back(outlineOf(face->glyph->outline));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}

// The font units of a glyph mapped onto the mask: from the same letter exported as its traced
// pixel polygon, whose corners lie on the mask's lattice and whose box is the region's.
struct Placement {
    double scale = 1, minX = 0, minY = 0;
    GraphicsRect box;

    std::pair<double, double> operator()(const FT_Vector& p) const {
        return {box.x + (p.x - minX) * scale, box.maxY() - (p.y - minY) * scale};
    }
};

Placement placement(const std::vector<std::vector<FT_Vector>>& polygon, const GraphicsRect& box) {
    long minX = LONG_MAX, minY = LONG_MAX, maxY = LONG_MIN;
    for (const auto& ring : polygon)
        for (const FT_Vector& p : ring) {
            minX = std::min<long>(minX, p.x);
            minY = std::min<long>(minY, p.y), maxY = std::max<long>(maxY, p.y);
        }
    return {box.height / double(std::max(maxY - minY, 1L)), double(minX), double(minY), box};
}

Measured measure(bench::DesktopSession& session, const fs::path& sheet) {
    VuveZirArtworkScan scan = Engine::scan(VuveZirArtworkReader::load(sheet), {}, true);
    if (scan.regions.size() != 26)
        session.fail(std::to_string(scan.regions.size()) + " regions instead of 26");
    // The sheet is the alphabet in reading order; recognition is not what is measured.
    for (std::size_t i = 0; i < scan.regions.size(); ++i)
        scan.regions[i].character = std::string(1, char('A' + i));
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
    const fs::path polygons = sheet.parent_path() / (sheet.stem().string() + "-polygons.ttf");
    VuveZirTrueTypeExporter::write(project, font);
    VuveZirTrueTypeExporter::write(Engine::project(scan, "Traced", std::nullopt, false, false), polygons);
    const auto glyphs = readGlyphs(session, font, scan.regions);
    const auto placed = readGlyphs(session, polygons, scan.regions);

    bench::LetterArea area;
    for (const VuveZirArtworkRegion& region : scan.regions) area.boxes.push_back(region.rect);
    // Both tracings against the source bitmap: the mask before the scan's speck cleanup.
    const VuveZirInkMask mask(scan.source.image, {});

    std::string path;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        result.facet = std::max(result.facet, facet(glyphs[g]));
        // A traced polygon's edges meet at the pixel steps, which facet() takes for corners:
        // its facet is a step, one pixel of the source in units.
        const Placement place = placement(placed[g], scan.regions[g].rect);
        if (polygon(scan.regions[g].character)) result.facet = std::max(result.facet, 1 / place.scale);
        for (const auto& ring : glyphs[g]) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const auto [x, y] = place(ring[i]);
                path += (i == 0 ? "M" : "L") + NumberFormat::fixed(x, 3) + " " + NumberFormat::fixed(y, 3);
            }
            path += "Z";
        }
    }
    const fs::path ourSvg = sheet.parent_path() / (sheet.stem().string() + "-font.svg");
    bench::writeSvgOutline(ourSvg, mask.width(), mask.height(), path);
    result.symdiff =
        bench::filledDifference(mask, area, bench::rasterizedSvg(ourSvg, mask.width(), mask.height()));

    const fs::path potraceSvg = sheet.parent_path() / (sheet.stem().string() + "-potrace.svg");
    if (!bench::potraceSvg(mask, potraceSvg))
        session.fail("potrace could not trace " + sheet.filename().string());
    result.potraceSymdiff =
        bench::filledDifference(mask, area, bench::rasterizedSvg(potraceSvg, mask.width(), mask.height()));
    return result;
}

}  // namespace

int main() {
    bench::DesktopSession session("artwork-font", GLYPHMERE_BENCH_FONTS_CONF, "");
    auto sheets = bench::writeSheets(session);
    sheets.push_back({bench::writeScan300(session), "-300dpi"});
    for (const auto& [sheet, suffix] : sheets) {
        const Measured measured = measure(session, sheet);
        const std::string name = suffix.empty() ? "clean" : suffix.substr(1);
        bench::print("trace-error-" + name + "-vs-potrace", measured.symdiff / measured.potraceSymdiff, 2,
                     "ratio", "<= 1.00");
        const std::string target = "<= " + NumberFormat::fixed(measured.potraceSymdiff, 2) + " %";
        bench::print(std::string("artwork-font-symdiff") + suffix, measured.symdiff, 2, "%", target.c_str());
        bench::print(std::string("artwork-font-potrace-symdiff") + suffix, measured.potraceSymdiff, 2, "%");
        bench::print(std::string("artwork-font-facet") + suffix, measured.facet, 2, "px", "< 0.5 px");
        bench::print(std::string("artwork-font-polygon-letters") + suffix, measured.polygonLetters, 0,
                     "letters");
    }
    return 0;
}
