#pragma once
// The letter artwork sheets of the artwork benchmarks: the alphabet artwork on a 1200 x 400
// page, clean and as a scan (grain and 300 specks from a fixed seed).
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DesktopSession.hpp"
#include "SpawnedRun.hpp"

namespace bench {

// The alphabet artwork fitted into a 1200 x 400 page, written as PNG by rsvg-convert.
inline void writeSheet(DesktopSession& session, const std::filesystem::path& png) {
    std::ifstream in(std::filesystem::path(GLYPHMERE_ARTWORK_FIXTURES) / "alphabet-A-Z.svg");
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = text.str();
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1050\" height=\"640\"";
    if (!svg.starts_with(head)) session.fail("the alphabet artwork's page is not 1050 x 640");
    svg.replace(0, head.size(),
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"400\" "
                "preserveAspectRatio=\"xMidYMid meet\"");
    const std::filesystem::path page = png.parent_path() / "page.svg";
    std::ofstream(page) << svg;
    if (!spawnAndWait({"rsvg-convert", "--background-color=white", "-o", png.string(), page.string()},
                      "/dev/null")
             .ok)
        session.fail("rsvg-convert could not write the sheet");
}

// The sheet as a scan: grain over the page (4,000 dots per 1200 x 400) and 300 specks of 0.7 to
// 2.6 pixels radius.
inline void writeScan(DesktopSession& session, const std::filesystem::path& clean,
                      const std::filesystem::path& scan) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(clean.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) session.fail("the sheet could not be read");
    cairo_t* cr = cairo_create(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    std::mt19937 random(121);
    std::uniform_real_distribution<double> x(0, width), y(0, height), radius(0.7, 2.6), grey(0.75, 1.0);
    for (int grain = 0; grain < 4000 * (width / 1200.0) * (height / 400.0); ++grain) {
        const double shade = grey(random);
        cairo_set_source_rgba(cr, shade, shade, shade, 0.5);
        cairo_rectangle(cr, std::floor(x(random)), std::floor(y(random)), 1, 1);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int speck = 0; speck < 300; ++speck) {
        cairo_arc(cr, x(random), y(random), radius(random), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, scan.c_str());
    cairo_surface_destroy(surface);
}

// The clean sheet and its scan-like copy, written into the session's "sheets" folder: the pair
// of sheets each artwork benchmark measures, with the name suffix of each one's figures.
inline std::vector<std::pair<std::filesystem::path, std::string>> writeSheets(DesktopSession& session) {
    const std::filesystem::path sheets = session.root() / "sheets";
    std::filesystem::create_directories(sheets);
    const std::filesystem::path clean = sheets / "sheet-clean.png", scan = sheets / "sheet-scan.png";
    writeSheet(session, clean);
    writeScan(session, clean, scan);
    return {{clean, ""}, {scan, "-noisy"}};
}

// The alphabet artwork as a 300 dpi scan: its 96 dpi page drawn at 3.125 times its size
// (3281 x 2000) by rsvg-convert, with the scan's grain and specks; written into "sheets".
inline std::filesystem::path writeScan300(DesktopSession& session) {
    const std::filesystem::path sheets = session.root() / "sheets";
    std::filesystem::create_directories(sheets);
    const std::filesystem::path page = sheets / "page-300dpi.png", scan = sheets / "sheet-300dpi.png";
    const std::filesystem::path svg = std::filesystem::path(GLYPHMERE_ARTWORK_FIXTURES) / "alphabet-A-Z.svg";
    if (!spawnAndWait(
             {"rsvg-convert", "--background-color=white", "-z", "3.125", "-o", page.string(), svg.string()},
             "/dev/null")
             .ok)
        session.fail("rsvg-convert could not write the 300 dpi sheet");
    writeScan(session, page, scan);
    return scan;
}

}  // namespace bench
