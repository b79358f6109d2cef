#pragma once
#include <cmath>
#include <vector>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "support/VuveZirFixtures.hpp"

namespace glyphmere::test {

// "O": an outer ellipse (counter-clockwise from its rightmost node) and a reversed inner
// one, design width 0.62. New ids on every call.
inline VuveZirGlyph ringGlyph() {
    VuveZirVectorPath counter = VuveZirVectorMath::rectangle({0.28, 0.3, 0.44, 0.36}, true);
    counter.reverse();
    VuveZirGlyph glyph =
        glyphWith("O", {vectorStroke({VuveZirVectorMath::rectangle({0.1, 0.18, 0.8, 0.6}, true), counter})});
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

inline VuveZirGlyph contourGlyph(std::vector<VuveZirVectorPath> contours,
                                 const std::string& character = "B") {
    VuveZirGlyph glyph =
        glyphWith(character, contours.empty() ? std::vector<VuveZirStroke>{}
                                              : std::vector<VuveZirStroke>{vectorStroke(contours)});
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

// A closed polygon of corner nodes on a circle, counter-clockwise.
inline VuveZirVectorPath circleOfCorners(int count, double radius, double cx = 0.5, double cy = 0.5) {
    std::vector<VuveZirPoint> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        points.push_back(pt(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
    }
    return cornerPath(points, true);
}

// An editor on a glyph that counts its commits.
struct EditorFixture {
    explicit EditorFixture(VuveZirGlyph glyph) : editor(std::move(glyph), VuveZirMetrics{}) {
        editor.onCommit = [this](const VuveZirGlyph& glyph) {
            ++commits;
            lastCommit = glyph;
        };
    }
    void select(std::initializer_list<std::pair<int, int>> nodes) {
        VuveZirVectorEditor::NodeIds ids;
        for (auto [contour, node] : nodes)
            ids.insert(
                editor.paths()[static_cast<std::size_t>(contour)].nodes[static_cast<std::size_t>(node)].id);
        editor.setSelection(std::move(ids));
    }
    void selectContour(int contour) {
        VuveZirVectorEditor::NodeIds ids;
        for (const auto& node : editor.paths()[static_cast<std::size_t>(contour)].nodes) ids.insert(node.id);
        editor.setSelection(std::move(ids));
    }
    const VuveZirVectorPath& contour(int i) const { return editor.paths()[static_cast<std::size_t>(i)]; }
    // Whether the union of all contours fills the point of path space.
    bool fills(double x, double y) const {
        GraphicsPath all;
        for (const auto& c : editor.paths()) all.addPath(c.cgPath());
        return all.contains({x, y});
    }

    VuveZirVectorEditor editor;
    int commits = 0;
    VuveZirGlyph lastCommit;
};

}  // namespace glyphmere::test
