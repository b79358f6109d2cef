// Draws a board of 24 held canvas plans (four of each native kind, width 1200) as the
// canvas views do, each view keeping its set texts:
// "BENCH canvas-board-redraw <ms> ms" (median full redraw of all 24 at zoom 0.5),
// "BENCH canvas-board-layout <us> us" (median workspace pass over the 24 unchanged canvases:
// positions, offset, metrics and extent), "BENCH canvas-zoom-frame-p95 <ms> ms" (40 zoom steps
// 0.25 to 2, each a workspace pass and the drawing of what meets a 1600 x 1000 viewport),
// "BENCH canvas-scroll-frame-p95 <ms> ms" (40 scrolls of 60 points at
// zoom 1, same viewport), "BENCH canvas-drag-frame-p95 <ms> ms" (60 steps of a move drag of
// one of the 24 canvases at zoom 0.5: a workspace pass with the drag for its displayed position
// and the redraw of that canvas), "BENCH canvas-resize-frame-p95 <ms> ms" (60 steps of a right
// edge drag of a website canvas: the pass that lays the dragged canvas out again outside the
// plan cache, and its redraw) and "BENCH typesystem-pdf-vs-pdftocairo <ratio> x" (the 24-page
// type-system export against `pdftocairo -pdf` of that file, timed in the same run).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchTiming.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/TypeSystemPDFExporter.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/editor/CanvasWorkspace.hpp"

extern char** environ;

namespace {

using bench::median;
using bench::percentile95;

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One canvas view: its plan, its place on the board and its kept texts.
struct BoardCanvas {
    CanvasPlan plan;
    CanvasBoardPosition position;
    CanvasDrawing::TextCache texts;
};

void drawCanvas(cairo_t* cr, BoardCanvas& canvas, double zoom) {
    cairo_save(cr);
    cairo_scale(cr, zoom, zoom);
    CanvasDrawing::draw(cr, canvas.plan, &canvas.texts);
    cairo_restore(cr);
}

// One frame of the board viewport at a zoom, its top-left at a board point.
void drawViewport(cairo_surface_t* surface, std::vector<std::unique_ptr<BoardCanvas>>& board, double zoom,
                  double originX, double originY) {
    constexpr double width = 1600, height = 1000;
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.97, 0.98);
    cairo_paint(cr);
    const CanvasRect viewport{originX, originY, width / zoom, height / zoom};
    for (auto& canvas : board) {
        const CanvasRect rect{canvas->position.x, canvas->position.y, canvas->plan.size.width,
                              canvas->plan.size.height};
        if (!rect.intersects(viewport)) continue;
        cairo_save(cr);
        cairo_translate(cr, (rect.x - originX) * zoom, (rect.y - originY) * zoom);
        drawCanvas(cr, *canvas, zoom);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

int run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main() {
    constexpr CanvasKind kinds[] = {CanvasKind::website, CanvasKind::product,  CanvasKind::editorial,
                                    CanvasKind::poster,  CanvasKind::specimen, CanvasKind::custom};
    std::vector<TypeDirection> directions;
    for (int copy = 0; copy < 4; ++copy) {
        for (CanvasKind kind : kinds) {
            TypeDirection canvas = TypeDirection::make("Bench " + std::to_string(directions.size() + 1));
            canvas.canvas = kind;
            canvas.width = 1200;
            directions.push_back(canvas);
        }
    }
    const auto positions = CanvasBoardLayout::positions(directions);
    std::vector<std::unique_ptr<BoardCanvas>> board;
    for (const TypeDirection& direction : directions) {
        auto canvas = std::make_unique<BoardCanvas>();
        canvas->plan = CanvasPlan(direction);
        canvas->position = positions.at(direction.id);
        board.push_back(std::move(canvas));
    }

    // Full redraw: every view at zoom 0.5 into its own surface.
    constexpr double redrawZoom = 0.5;
    std::vector<cairo_surface_t*> surfaces;
    for (auto& canvas : board) {
        surfaces.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                      int(std::ceil(canvas->plan.size.width * redrawZoom)),
                                                      int(std::ceil(canvas->plan.size.height * redrawZoom))));
    }
    auto redraw = [&] {
        for (std::size_t i = 0; i < board.size(); ++i) {
            cairo_t* cr = cairo_create(surfaces[i]);
            drawCanvas(cr, *board[i], redrawZoom);
            cairo_destroy(cr);
            cairo_surface_flush(surfaces[i]);
        }
    };
    redraw();  // sets the texts once, as the views' first draw does
    std::vector<double> redraws;
    for (int i = 0; i < 15; ++i) {
        const auto start = Clock::now();
        redraw();
        redraws.push_back(milliseconds(start));
    }
    for (cairo_surface_t* surface : surfaces) cairo_surface_destroy(surface);
    std::printf("BENCH canvas-board-redraw %s ms\n", NumberFormat::fixed(median(redraws), 3).c_str());

    // The workspace's pass over the board, every canvas shown, its plans held after the first.
    CanvasWorkspace workspace;
    std::set<std::string> shown;
    for (const TypeDirection& direction : directions) shown.insert(direction.id);
    const std::string current = directions.front().id;
    workspace.layout(directions, shown, current, {}, 1600, 1000);
    std::vector<double> passes;
    double extentWidth = 0;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        const CanvasWorkspaceMetrics metrics = workspace.layout(directions, shown, current, {}, 1600, 1000);
        passes.push_back(milliseconds(start) * 1000);
        extentWidth += metrics.extent.width;
    }
    if (extentWidth <= 0) return 1;
    std::printf("BENCH canvas-board-layout %s us\n", NumberFormat::fixed(median(passes), 1).c_str());

    cairo_surface_t* viewport = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1600, 1000);
    const double originX = CanvasBoardLayout::originX, originY = CanvasBoardLayout::originY;
    std::vector<double> zoomFrames;
    for (int step = 0; step < 40; ++step) {
        const double zoom = 0.25 * std::pow(8.0, step / 39.0);
        const auto start = Clock::now();
        CanvasWorkspaceState state;
        state.zoom = zoom;
        if (workspace.layout(directions, shown, current, state, 1600, 1000).canvases.size() != board.size())
            return 1;
        drawViewport(viewport, board, zoom, originX, originY);
        zoomFrames.push_back(milliseconds(start));
    }
    std::printf("BENCH canvas-zoom-frame-p95 %s ms\n",
                NumberFormat::fixed(percentile95(zoomFrames), 3).c_str());
    std::vector<double> scrollFrames;
    for (int step = 1; step <= 40; ++step) {
        const auto start = Clock::now();
        drawViewport(viewport, board, 1, originX + 60.0 * step, originY);
        scrollFrames.push_back(milliseconds(start));
    }
    std::printf("BENCH canvas-scroll-frame-p95 %s ms\n",
                NumberFormat::fixed(percentile95(scrollFrames), 3).c_str());
    cairo_surface_destroy(viewport);

    // Frame drags: each step is the pass the view runs and the redraw of the dragged canvas.
    auto dragFrames = [&](std::size_t index, CanvasFrameInteraction::Mode mode, double step) {
        const TypeDirection& dragged = directions[index];
        CanvasWorkspaceState state;
        state.zoom = 0.5;
        state.interactionZoom = 0.5;
        CanvasDrawing::TextCache texts;
        std::vector<double> frames;
        for (int i = 1; i <= 60; ++i) {
            const auto start = Clock::now();
            state.frameInteraction = CanvasFrameInteraction{dragged.id, mode, step * i, 0};
            const CanvasWorkspaceMetrics metrics =
                workspace.layout(directions, shown, current, state, 1600, 1000);
            const CanvasWorkspaceItem& item = metrics.canvases.at(index);
            cairo_surface_t* surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(item.plan->size.width * 0.5)),
                                           int(std::ceil(item.plan->size.height * 0.5)));
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, 0.5, 0.5);
            CanvasDrawing::draw(cr, *item.plan, &texts);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
            cairo_surface_destroy(surface);
            frames.push_back(milliseconds(start));
        }
        return percentile95(frames);
    };
    std::printf("BENCH canvas-drag-frame-p95 %s ms\n",
                NumberFormat::fixed(dragFrames(7, CanvasFrameInteraction::Move{}, 4), 3).c_str());
    std::size_t website = 0;
    while (directions[website].canvas != CanvasKind::website) ++website;
    std::printf("BENCH canvas-resize-frame-p95 %s ms\n",
                NumberFormat::fixed(dragFrames(website, CanvasFrameEdge::right, 3), 3).c_str());

    // The type-system export against pdftocairo re-writing its file.
    char folderTemplate[] = "/tmp/glyphmere-canvas-board-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;
    const std::filesystem::path folder = folderTemplate;
    std::vector<double> exports, rewrites;
    for (int i = 0; i < 3; ++i) {
        auto start = Clock::now();
        const std::string pdf = TypeSystemPDFExporter::data(directions);
        exports.push_back(milliseconds(start));
        {
            std::ofstream out(folder / "type-system.pdf", std::ios::binary);
            out << pdf;
        }
        start = Clock::now();
        const int status = run({"pdftocairo", "-pdf", (folder / "type-system.pdf").string(),
                                (folder / "rewritten.pdf").string()});
        rewrites.push_back(milliseconds(start));
        if (status != 0) {
            std::fprintf(stderr, "pdftocairo failed with status %d\n", status);
            std::filesystem::remove_all(folder);
            return 1;
        }
    }
    std::filesystem::remove_all(folder);
    std::printf("BENCH typesystem-pdf-vs-pdftocairo %s x\n",
                NumberFormat::fixed(median(exports) / median(rewrites), 3).c_str());
    return 0;
}
