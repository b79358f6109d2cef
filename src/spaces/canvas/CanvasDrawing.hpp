#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "spaces/document/AttributedText.hpp"

typedef struct _cairo cairo_t;

namespace glyphmere {

struct CanvasPlan;
struct CanvasOverlays;

// Draws a plan: the one drawing routine of the canvas view, the PDFs and the previews.
namespace CanvasDrawing {

// The set texts of one plan's elements, kept between draws on the thread that draws. An
// entry is used again while its element has the same text and frame width.
class TextCache {
public:
    const AttributedText::Layout& layout(std::size_t index, const AttributedText& text, double width);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        AttributedText text;
        double width = 0;
        std::unique_ptr<AttributedText::Layout> layout;
    };
    std::vector<Entry> entries_;
};

// Draws the paper over the artboard, clips to it, then every element back to front (its
// picture, then its fill and outline, then its text), in canvas points from the context's
// current origin. With a cache, texts are set only when they changed.
void draw(cairo_t* cr, const CanvasPlan& plan, TextCache* cache = nullptr);
// Draws the selection, insertion and drop overlays in the accent colour.
void drawOverlays(cairo_t* cr, const CanvasOverlays& overlays, const Color& accent);
// Renders the plan at `scale` pixels per point into a PNG file (written atomically).
void writePng(const CanvasPlan& plan, const std::filesystem::path& path, double scale = 1);

// A PDF document with one page per plan, each as large as its plan, drawn at one PDF point
// per canvas point. Fails with a "Glyphmere" error: code 2 when the document's surface
// fails, 3 its drawing context, 4 a page.
std::string pdf(const std::vector<const CanvasPlan*>& plans);
// The one-page form.
std::string pdf(const CanvasPlan& plan);

}  // namespace CanvasDrawing
}  // namespace glyphmere
