#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "spaces/document/CanvasGeometry.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_region cairo_region_t;

namespace glyphmere {

// Pictures of a canvas's drawing in square tiles of device pixels, so that a view paints
// again what it drew before instead of drawing it anew: as it is while the view scrolls,
// scaled while the zoom changes, until tiles at the new zoom are drawn. A generation holds
// the tiles of one zoom and device scale; the cache keeps the one it draws (the target), the
// one before it and an overview of the whole content at a small zoom, which fills in where
// a zoom reveals what neither holds. Tiles are drawn only when asked, a few at a time. One
// thread.
class CanvasTileCache {
public:
    static constexpr int tileSize = 256;
    static constexpr double overviewZoom = 0.125;

    // Draws the content in canvas points from the context's origin.
    using Draw = std::function<void(cairo_t*)>;

    // A rectangle of device pixels.
    struct Pixels {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Pixels&) const = default;
    };

    // What a paint left to the caller: the pixels it could not paint (a region the caller
    // destroys) and whether any of the painted ones were scaled from another zoom.
    struct Painted {
        cairo_region_t* missing = nullptr;
        bool scaled = false;
    };

    // Forgets every tile: the drawing changed.
    void clear();
    // Tiles are drawn from now on at this zoom and device scale, for content of this size
    // (canvas points); the previous target's tiles stay for scaled painting.
    void setTarget(double zoom, int scale, CanvasSize content);
    bool hasTarget(double zoom, int scale) const;
    // Whether target tiles meeting the area (target pixels) are still to draw.
    bool missing(const Pixels& area) const;
    // Draws up to `budget` missing target tiles meeting the area, nearest the area's middle
    // first; answers how many it drew.
    int fill(const Pixels& area, const Draw& draw, int budget);
    // Draws up to `budget` missing tiles of the overview at the target's device scale;
    // answers how many it drew.
    int fillOverview(const Draw& draw, int budget);
    // Paints the area (device pixels at `zoom` and `scale`, in which the context's user space
    // is measured): target tiles where they are drawn, elsewhere the previous generation's
    // tiles, then the overview's, scaled.
    Painted paint(cairo_t* cr, const Pixels& area, double zoom, int scale) const;
    // Drops the target tiles that do not meet the area and, when the target covers the area,
    // the other generation.
    void keepOnly(const Pixels& area);
    std::size_t tileCount() const;

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const;
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
    struct Generation {
        double zoom = 0;
        int scale = 1;
        int width = 0, height = 0;  // the content in its pixels
        std::map<std::pair<int, int>, Surface> tiles;
        Pixels tile(int column, int row) const;
    };
    std::vector<std::pair<int, int>> tilesMeeting(const Generation& generation, const Pixels& area) const;
    static Generation generation(double zoom, int scale, CanvasSize content);
    static int draw(Generation& generation, const std::vector<std::pair<int, int>>& indices, const Draw& draw,
                    int budget);

    std::optional<Generation> target_;
    std::optional<Generation> previous_;
    std::optional<Generation> overview_;
    CanvasSize content_;
};

}  // namespace glyphmere
