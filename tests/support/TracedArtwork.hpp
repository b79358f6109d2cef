#pragma once
// A letter as artwork import makes it: drawn bold and large into a white picture, scanned,
// the one region labelled with the letter, traced and curve-fitted into a new project.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "platform/RasterImage.hpp"

namespace glyphmere::test {

// The letters (ASCII) side by side, one 300 × 400 cell each, the regions labelled in reading
// order (one letter labels every region found).
inline VuveZirProject tracedProject(const std::string& letters) {
    RasterImage image = RasterImage::blank(300 * static_cast<int>(letters.size()), 400);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 300);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        cairo_move_to(cr, 40 + 300.0 * static_cast<double>(i), 320);
        cairo_show_text(cr, letters.substr(i, 1).c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    VuveZirArtworkSource source{std::move(image), letters + ".png", VuveZirImportFormat::png, {}};
    VuveZirArtworkScan scan = VuveZirArtworkEngine::scan(source, VuveZirArtworkOptions{}, false);
    for (std::size_t i = 0; i < scan.regions.size(); ++i)
        scan.regions[i].character =
            letters.substr(letters.size() == 1 ? 0 : std::min(i, letters.size() - 1), 1);
    return VuveZirArtworkEngine::project(scan, "Traced " + letters, std::nullopt, false, true);
}

// What keeps after from being before under one similarity of ratio scale (in the box's own
// proportions, x by the design width): contours, nodes, node types and handles kept, every
// distance from the first point scaled by it. Empty when after is such a copy.
inline std::string rigidFault(const std::vector<VuveZirVectorPath>& before,
                              const std::vector<VuveZirVectorPath>& after, double width, double scale) {
    if (before.size() != after.size()) return "the number of contours changed";
    std::vector<std::pair<VuveZirPoint, VuveZirPoint>> points;
    for (std::size_t c = 0; c < before.size(); ++c) {
        if (before[c].nodes.size() != after[c].nodes.size()) return "a contour's node count changed";
        for (std::size_t n = 0; n < before[c].nodes.size(); ++n) {
            const VuveZirVectorNode &was = before[c].nodes[n], &now = after[c].nodes[n];
            if (was.smooth != now.smooth) return "a node changed its type";
            if (was.incoming.has_value() != now.incoming.has_value() ||
                was.outgoing.has_value() != now.outgoing.has_value())
                return "a node gained or lost a handle";
            points.emplace_back(was.point, now.point);
            if (was.incoming) points.emplace_back(*was.incoming, *now.incoming);
            if (was.outgoing) points.emplace_back(*was.outgoing, *now.outgoing);
        }
    }
    auto distance = [&](const VuveZirPoint& a, const VuveZirPoint& b) {
        return std::hypot((a.x - b.x) * width, a.y - b.y);
    };
    for (const auto& [was, now] : points)
        if (std::abs(distance(now, points.front().second) - scale * distance(was, points.front().first)) >
            2e-3)
            return "the outline bent: a distance changed by another ratio than " + std::to_string(scale);
    return {};
}

}  // namespace glyphmere::test
