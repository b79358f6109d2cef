// Glyph drawing: vuveZirDrawStrokes of a glyph of 20 pressure pen strokes of 300 points
// and 4 contour strokes (two polygon, two Bézier) into a 600 × 600 image, and one proof
// preview (layout and drawing) of a 200-character line in drawn glyphs, a few of them
// missing; and one pen sample added to a live stroke on the Sketch canvas over 300 finished
// strokes, from the event to the finished 600 × 600 frame. Each figure is the median of its
// runs; the image is cleared outside the timing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <cairo.h>

#include "BenchTiming.hpp"
#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "letterform/workspace/VuveZirDrawingCanvas.hpp"
#include "letterform/workspace/VuveZirProofPreview.hpp"
#include "platform/Allocator.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

using bench::medianMilliseconds;

VuveZirPoint point(double x, double y, std::optional<double> pressure = std::nullopt) {
    return VuveZirPoint{x, y, pressure, std::nullopt, std::nullopt};
}

// A wavy pressure trail across the box.
VuveZirStroke trail(int index, int count, int points) {
    VuveZirStroke stroke;
    stroke.width = 0.02;
    const double y = 0.1 + 0.8 * index / std::max(count - 1, 1);
    for (int i = 0; i < points; ++i) {
        const double t = double(i) / (points - 1);
        stroke.points.push_back(point(0.05 + 0.9 * t, y + 0.03 * std::sin(t * 12 + index),
                                      0.3 + 0.6 * std::abs(std::sin(t * 7))));
    }
    return stroke;
}

VuveZirStroke polygon(double cx, double cy, double radius, int corners) {
    std::vector<VuveZirPoint> ring;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        ring.push_back(point(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
    }
    VuveZirStroke stroke;
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{ring};
    return stroke;
}

VuveZirStroke bezier(double cx, double cy, double radius) {
    VuveZirVectorPath path;
    path.closed = true;
    for (int i = 0; i < 4; ++i) {
        const double angle = M_PI / 2 * i;
        const double c = std::cos(angle), s = std::sin(angle), h = radius * 0.5523;
        VuveZirVectorNode node;
        node.point = point(cx + radius * c, cy + radius * s);
        node.incoming = point(node.point.x + h * s, node.point.y - h * c);
        node.outgoing = point(node.point.x - h * s, node.point.y + h * c);
        node.smooth = true;
        path.nodes.push_back(node);
    }
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector<VuveZirVectorPath>{path};
    return stroke;
}

void clear(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

int main() {
    configureAllocator();  // as the program does at start
    std::vector<VuveZirStroke> strokes;
    for (int i = 0; i < 20; ++i) strokes.push_back(trail(i, 20, 300));
    strokes.push_back(polygon(0.3, 0.3, 0.15, 64));
    strokes.push_back(polygon(0.7, 0.3, 0.15, 64));
    strokes.push_back(bezier(0.3, 0.7, 0.15));
    strokes.push_back(bezier(0.7, 0.7, 0.15));

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 600);
    cairo_t* cr = cairo_create(image);
    const double strokesTime = medianMilliseconds(
        41, [&] { clear(cr); },
        [&] {
            vuveZirDrawStrokes(strokes, cr, GraphicsRect{0, 0, 600, 600}, {0.1, 0.1, 0.1, 1});
        });
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    std::printf("BENCH glyph-draw-strokes %s ms\n", NumberFormat::fixed(strokesTime, 3).c_str());

    // The proof text: drawn letters with a few pressure strokes and a counter each; "v" and
    // the digits are not drawn.
    VuveZirProofPreview::Content content;
    const std::string sample = "Hamburgefontsiv 0123 ";
    while (content.text.size() < 200) content.text += sample;
    content.text.resize(200);
    for (char letter : std::string("Hamburgefonts")) {
        VuveZirGlyph glyph;
        glyph.character = std::string(1, letter);
        for (int i = 0; i < 3; ++i) glyph.strokes.push_back(trail(i, 3, 40));
        glyph.strokes.push_back(polygon(0.5, 0.5, 0.2, 24));
        content.glyphs[glyph.character] = glyph;
    }
    VuveZirProofPreview::Palette palette;
    const int width = 3200, height = 166;
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* stripContext = cairo_create(strip);
    std::size_t cells = 0;
    const double previewTime = medianMilliseconds(
        41, [&] { clear(stripContext); },
        [&] {
            const auto line = VuveZirProofPreview::layOut(content, width, height);
            VuveZirProofPreview::draw(stripContext, content, line, palette, width, height);
            cells = line.cells.size();
        });
    cairo_destroy(stripContext);
    cairo_surface_destroy(strip);
    const std::size_t expected = VuveZirProofPreview::characters(content.text).size() -
                                 std::count(content.text.begin(), content.text.end(), ' ');
    if (cells != expected) {
        std::fprintf(stderr, "the preview set %zu characters, not %zu\n", cells, expected);
        return 1;
    }
    std::printf("BENCH proof-preview-draw %s ms\n", NumberFormat::fixed(previewTime, 3).c_str());

    // The pen canvas: 300 finished pressure strokes of 60 points, then a live stroke that
    // takes one sample per frame.
    VuveZirDrawingCanvas canvas;
    VuveZirDrawingCanvas::Values values;
    values.glyph.character = "A";
    for (int i = 0; i < 300; ++i) values.glyph.strokes.push_back(trail(i, 300, 60));
    values.smoothing = VuveZirSmoothingLevel::off;
    canvas.update(values);
    canvas.setSize(600, 600);
    VuveZirSketchPalette sketch;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 600);
    cairo_t* frameContext = cairo_create(frame);
    // The stroke runs inside the design box, which is narrower than the canvas: the canvas
    // takes no samples outside it.
    const GraphicsRect box = canvas.drawingRect();
    auto inBox = [&box](double x, double y) {
        return VuveZirPenEvent(box.minX() + x * box.width, box.minY() + y * box.height);
    };
    canvas.press(inBox(0.1, 0.3));
    if (canvas.glyph().strokes.size() != 301) {
        std::fprintf(stderr, "the press in the design box started no stroke\n");
        return 1;
    }
    canvas.draw(frameContext, sketch);  // the first frame of the gesture fills the cache
    int step = 0;
    const double frameTime = medianMilliseconds(
        101, [&] { clear(frameContext); },
        [&] {
            ++step;
            canvas.drag(inBox(0.1 + 0.8 * (step % 100) / 100.0, 0.3 + 0.2 * std::sin(step * 0.05)));
            canvas.draw(frameContext, sketch);
        });
    canvas.release();
    cairo_destroy(frameContext);
    cairo_surface_destroy(frame);
    if (canvas.glyph().strokes.size() != 301 || canvas.glyph().strokes.back().points.size() < 50) {
        std::fprintf(stderr, "the live stroke did not grow\n");
        return 1;
    }
    std::printf("BENCH pen-sample-frame %s ms\n", NumberFormat::fixed(frameTime, 3).c_str());
    return 0;
}
