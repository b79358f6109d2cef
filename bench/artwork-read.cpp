// The artwork reader on large files: a 6,400 × 4,800 JPEG and PNG decoded to 3,200 pixels on
// the longer side, and the alphabet sheet rendered at 2,400 pixels, against `rsvg-convert -w
// 2400` on the same file in the same run (peer time ÷ ours). Each figure is the median of its
// runs.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "platform/ImageDecoding.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

extern char** environ;

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

double medianMilliseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A large letter sheet: rows of dark strokes and rings on white, with a grey gradient so the
// encoders cannot collapse it.
RasterImage largeSheet(int width, int height) {
    RasterImage image = RasterImage::blank(width, height);
    cairo_t* cr = cairo_create(image.surface());
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(paper, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.85, 0.86, 0.8);
    cairo_set_source(cr, paper);
    cairo_paint(cr);
    cairo_pattern_destroy(paper);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
    cairo_set_line_width(cr, 28);
    for (int y = 200; y < height; y += 400) {
        for (int x = 200; x < width; x += 400) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 120 + (x + y) % 60, 0, 6.283);
            cairo_move_to(cr, x - 150, y + 150);
            cairo_line_to(cr, x + 150, y - 150);
        }
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return image;
}

// The opaque image's colours as an RGB pixbuf, encoded as JPEG.
std::string jpegData(const RasterImage& image) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width(), image.height());
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t word = image.pixel(x, y);
            guchar* out = pixels + static_cast<std::ptrdiff_t>(y) * rowstride + x * 3;
            out[0] = word >> 16 & 0xFF;
            out[1] = word >> 8 & 0xFF;
            out[2] = word & 0xFF;
        }
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "90", nullptr);
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

bool runPeer(const fs::path& svg, const fs::path& png) {
    const std::string input = svg.string(), output = png.string();
    std::vector<char*> arguments = {const_cast<char*>("rsvg-convert"),
                                    const_cast<char*>("-w"),
                                    const_cast<char*>("2400"),
                                    const_cast<char*>(input.c_str()),
                                    const_cast<char*>("-o"),
                                    const_cast<char*>(output.c_str()),
                                    nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, arguments.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    const fs::path folder = Locations::makeTemporaryFolder("artwork-read-bench-");
    const RasterImage sheet = largeSheet(6400, 4800);
    const std::string jpeg = jpegData(sheet);
    const std::string png = ImageDecoding::pngData(sheet).value_or("");

    bool sized = true;
    const double jpegTime = medianMilliseconds(5, [&] {
        const RasterImage image = VuveZirArtworkReader::rasterImage(jpeg);
        sized = sized && image.width() == 3200 && image.height() == 2400;
    });
    const double pngTime = medianMilliseconds(5, [&] {
        const RasterImage image = VuveZirArtworkReader::rasterImage(png);
        sized = sized && image.width() == 3200 && image.height() == 2400;
    });

    const fs::path svgPath = fs::path(GLYPHMERE_ARTWORK_FIXTURES) / "alphabet-A-Z.svg";
    std::ifstream in(svgPath, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    const double svgTime = medianMilliseconds(9, [&] {
        const RasterImage image = VuveZirArtworkReader::svgImage(svg);
        sized = sized && image.width() == 2400;
    });
    bool peerRan = true;
    const double peerTime =
        medianMilliseconds(9, [&] { peerRan = runPeer(svgPath, folder / "peer.png") && peerRan; });
    fs::remove_all(folder);
    if (!sized || !peerRan) {
        std::fprintf(stderr, "artwork-read: %s\n",
                     sized ? "rsvg-convert did not run" : "a picture came out at the wrong size");
        return 1;
    }

    std::printf("BENCH artwork-read-jpeg %s ms\n", NumberFormat::fixed(jpegTime, 1).c_str());
    std::printf("BENCH artwork-read-png %s ms\n", NumberFormat::fixed(pngTime, 1).c_str());
    std::printf("BENCH artwork-read-svg %s ms\n", NumberFormat::fixed(svgTime, 1).c_str());
    std::printf("BENCH svg-render-vs-rsvg-convert %s x\n",
                NumberFormat::fixed(peerTime / svgTime, 2).c_str());
    return 0;
}
