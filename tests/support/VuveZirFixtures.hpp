/*
 * Builds small letterform values for the tests, each helper starting from a default object and
 * setting just the fields its arguments stand for. Points go into strokes and vector paths, paths
 * go into strokes, and strokes go into a glyph.
 */
#pragma once
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirStroke.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"

namespace glyphmere::test {

// The three optional fields stay empty, so the point is a bare position.
inline VuveZirPoint pt(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

inline VuveZirStroke penStroke(std::vector<VuveZirPoint> points, double width = 0.03) {
    VuveZirStroke stroke;
    stroke.points = std::move(points);
    stroke.width = width;
    return stroke;
}

inline VuveZirStroke polygonStroke(std::vector<std::vector<VuveZirPoint>> polygons) {
    VuveZirStroke stroke;
    stroke.contours = std::move(polygons);
    return stroke;
}

inline VuveZirVectorPath cornerPath(std::vector<VuveZirPoint> anchors, bool closed = true) {
    VuveZirVectorPath path;
    path.closed = closed;
    // One node per anchor, with nothing but its point set. Closing is the flag alone: the first
    // anchor is not repeated at the end.
    for (const VuveZirPoint& anchor : anchors) {
        VuveZirVectorNode node;
        node.point = anchor;
        path.nodes.push_back(node);
    }
    return path;
}

inline VuveZirStroke vectorStroke(std::vector<VuveZirVectorPath> paths) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(paths);
    return stroke;
}

inline std::vector<VuveZirPoint> triangle(double x = 0.2, double y = 0.2, double size = 0.3) {
    // With the defaults the corners are (0.2, 0.2), (0.5, 0.2) and (0.35, 0.5).
    return {pt(x, y), pt(x + size, y), pt(x + size / 2, y + size)};
}

inline VuveZirGlyph glyphWith(const std::string& character, std::vector<VuveZirStroke> strokes = {}) {
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = std::move(strokes);
    return glyph;
}

inline VuveZirComponentUse use(const std::string& source, double x = 0, double y = 0, double scale = 1) {
    VuveZirComponentUse component;
    component.source = source;
    component.x = x;
    component.y = y;
    component.scale = scale;
    return component;
}

}  // namespace glyphmere::test
