#pragma once
#include <filesystem>

typedef struct _cairo cairo_t;

namespace glyphmere {

struct CanvasPlan;

// Draws a plan: the one drawing routine of the canvas view, the PDFs and the previews.
namespace CanvasDrawing {

// Draws the paper over the plan's size, then every element back to front, in canvas
// points from the context's current origin.
void draw(cairo_t* cr, const CanvasPlan& plan);
// Renders the plan at `scale` pixels per point into a PNG file (written atomically).
void writePng(const CanvasPlan& plan, const std::filesystem::path& path, double scale = 1);

}  // namespace CanvasDrawing
}  // namespace glyphmere
