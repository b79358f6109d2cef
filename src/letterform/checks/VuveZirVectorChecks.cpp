/*
 * Builds the in-memory glyphs on which the check suite works, wraps the vector editor for it and
 * runs the four check groups in order. The builders go into Fixtures as callables, and Run hands
 * them on by reference, so a group gets a fresh glyph on each call. Editor turns contour and node
 * indices into the node ids that the vector editor selects by. A failed check throws, which ends
 * the run before the closing message.
 */
#include "letterform/checks/VuveZirVectorChecks.hpp"

#include "letterform/checks/VuveZirVectorChecksSupport.hpp"

namespace glyphmere::VuveZirVectorChecks {

namespace {

// Fills `contours` rather than `vectorPaths`, so the editor has to convert the polygon when its
// paths are read. Point 0 is (0.9, 0.5) and point 2500 is (0.5, 0.9).
VuveZirGlyph denseRingGlyph() {
    std::vector<VuveZirPoint> points;
    points.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        // The last index is 9999, so the starting point isn't repeated at the end.
        const double theta = 2 * M_PI * i / 10000;
        points.push_back(point(0.5 + 0.4 * std::cos(theta), 0.5 + 0.4 * std::sin(theta)));
    }
    VuveZirStroke stroke;
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{std::move(points)};
    VuveZirGlyph glyph;
    glyph.character = "D";
    glyph.strokes = {std::move(stroke)};
    return glyph;
}

VuveZirGlyph openSGlyph() {
    auto node = [](VuveZirPoint anchor, std::optional<VuveZirPoint> incoming,
                   std::optional<VuveZirPoint> outgoing) {
        VuveZirVectorNode result;
        result.point = anchor;
        result.incoming = incoming;
        result.outgoing = outgoing;
        return result;
    };
    VuveZirVectorPath contour;
    contour.nodes = {node(point(0.1, 0.2), std::nullopt, point(0.2, 0.6)),
                     node(point(0.4, 0.4), point(0.3, 0.7), point(0.5, 0.3)),
                     node(point(0.8, 0.2), point(0.7, 0.5), std::nullopt)};
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector<VuveZirVectorPath>{std::move(contour)};
    VuveZirGlyph glyph;
    glyph.character = "S";
    glyph.strokes = {std::move(stroke)};
    return glyph;
}

}  // namespace

// The outer shape spans x 0.1 to 0.9 and y 0.18 to 0.78. The reversal gives the counter the
// opposite winding, which keeps it open under a nonzero fill. Many expected numbers in the checks
// derive from these bounds.
VuveZirGlyph fixture() {
    VuveZirVectorPath counter = VuveZirVectorMath::rectangle({0.28, 0.3, 0.44, 0.36}, true);
    counter.reverse();
    return contourGlyph("O", {VuveZirVectorMath::rectangle({0.1, 0.18, 0.8, 0.6}, true), std::move(counter)});
}

Fixtures::Fixtures() : denseRing(denseRingGlyph), openS(openSGlyph) {}

VuveZirGlyph contourGlyph(const std::string& character, std::vector<VuveZirVectorPath> contours) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(contours);
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = {std::move(stroke)};
    glyph.contourDesignWidth = VuveZirGlyph::defaultDesignWidth;
    return glyph;
}

VuveZirPoint pointOn(const VuveZirVectorPath& contour, int segment, double t) {
    return VuveZirVectorMath::evaluate(contour.controls(segment), t);
}

Editor::Editor(VuveZirGlyph glyph)
    : editor(std::make_unique<VuveZirVectorEditor>(std::move(glyph), VuveZirMetrics{})) {}

void Editor::countCommits() {
    // The callback holds its own shared pointers, not `this`. Commits made before this call are
    // not counted.
    editor->onCommit = [commits = commits, committed = committed](const VuveZirGlyph& glyph) {
        ++*commits;
        committed->push_back(glyph);
    };
}

void Editor::select(const std::vector<std::pair<int, int>>& nodes) {
    VuveZirVectorEditor::NodeIds ids;
    for (auto [c, n] : nodes) {
        const auto& contours = editor->paths();
        // The contour index is tested first, since the node test reads that contour. A bad pair
        // throws before setSelection, leaving the old selection in place.
        if (c < 0 || static_cast<std::size_t>(c) >= contours.size() || n < 0 ||
            static_cast<std::size_t>(n) >= contours[static_cast<std::size_t>(c)].nodes.size())
            precondition("the fixture has no node " + std::to_string(n) + " in contour " + std::to_string(c));
        ids.insert(contours[static_cast<std::size_t>(c)].nodes[static_cast<std::size_t>(n)].id);
    }
    editor->setSelection(std::move(ids));
}

void Editor::selectContour(int index) {
    VuveZirVectorEditor::NodeIds ids;
    for (const VuveZirVectorNode& node : contour(index).nodes) ids.insert(node.id);
    editor->setSelection(std::move(ids));
}

// The reference points into the list that paths() hands out, so fetch it anew after an edit.
const VuveZirVectorPath& Editor::contour(int index) const {
    const auto& contours = editor->paths();
    if (index < 0 || static_cast<std::size_t>(index) >= contours.size())
        precondition("the glyph has no contour " + std::to_string(index));
    return contours[static_cast<std::size_t>(index)];
}

bool Editor::fills(double x, double y) const {
    // One combined path lets a counter act on its parent; testing contours separately would report
    // the hole as filled.
    GraphicsPath all;
    for (const VuveZirVectorPath& each : editor->paths()) all.addPath(each.cgPath());
    return all.contains({x, y});
}

void run(std::ostream& out) {
    // The temporary Fixtures lives until this call returns, so the reference in Run stays valid.
    run(Fixtures{}, out);
}

void run(const Fixtures& fixtures, std::ostream& out) {
    const Run context{fixtures, out};
    modelChecks(context);
    structureChecks(context);
    canvasChecks(context);
    dataChecks(context);
    out << "PASS: cubic split/reversal, vector persistence/legacy decoding, node transactions, transforms, "
           "contour "
           "editing, exact SVG curves and TrueType counter/identity fidelity.\n"
        << std::flush;
}

}  // namespace glyphmere::VuveZirVectorChecks
