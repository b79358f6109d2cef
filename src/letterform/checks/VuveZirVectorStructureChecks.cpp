/*
 * Exercises the vector editor's edits on whole contours and compares each result with geometry
 * read before the edit. Four groups run in turn from structureChecks: splitting and joining,
 * aligning and distributing, focus framing, and object selection with resizing. Each group builds
 * its own Editor objects, drives them, and reports failed conditions through require. Inside a
 * group the steps build on each other: a join relies on the selection its split left behind, and
 * commit counts add up.
 */
#include <optional>

#include "letterform/checks/VuveZirVectorChecksSupport.hpp"

namespace glyphmere::VuveZirVectorChecks {

namespace {

using Point = GraphicsPath::Point;

// Two absent handles count as moved together, while a handle present on one side only fails. The
// first test also guarantees that after holds a value whenever before does, so the second can read
// both.
bool movedBy(const std::optional<VuveZirPoint>& before, const std::optional<VuveZirPoint>& after, double dx,
             double dy) {
    if (before.has_value() != after.has_value()) return false;
    return !before || (near(after->x - before->x, dx, 1e-10) && near(after->y - before->y, dy, 1e-10));
}

// Every anchor and handle of the contour moved by the offset of its node 0.
bool rigidlyMoved(const VuveZirVectorPath& before, const VuveZirVectorPath& after, double& dx, double& dy) {
    // Node 0 supplies the offset, so an empty contour is rejected, and equal sizes keep the
    // indexing of after in range. dx and dy stay untouched on this return.
    if (before.nodes.size() != after.nodes.size() || before.nodes.empty()) return false;
    dx = after.nodes[0].point.x - before.nodes[0].point.x;
    dy = after.nodes[0].point.y - before.nodes[0].point.y;
    for (std::size_t k = 0; k < before.nodes.size(); ++k) {
        const VuveZirVectorNode &b = before.nodes[k], &a = after.nodes[k];
        if (!movedBy(b.point, a.point, dx, dy) || !movedBy(b.incoming, a.incoming, dx, dy) ||
            !movedBy(b.outgoing, a.outgoing, dx, dy))
            return false;
    }
    return true;
}

void splitJoinChecks(const Run& run) {
    // 18
    Editor e(run.ring());
    // Counting has to begin before the first edit: the totals expected below are 1 after the split
    // and 2 after the join.
    e.countCommits();
    // A copy by value, since the closed curve is still needed for comparison once the editor has
    // opened it.
    const VuveZirVectorPath c0 = e.contour(0);
    e.select({{0, 1}});
    e.editor->splitAtNode();
    // Five nodes on an open contour make four segments, because the cut node now stands at both
    // ends.
    require(!e.contour(0).closed && e.contour(0).nodes.size() == 5 && *e.commits == 1,
            "Splitting a closed curve must create two independent endpoints in one edit");

    // 19
    const VuveZirVectorPath opened = e.contour(0);
    const int segments = c0.segmentCount();
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j <= 20; ++j) {
            const double t = j / 20.0;
            // The opened contour begins at the cut node 1, so its segment i is segment i + 1 of
            // the closed one. With four segments, i = 3 wraps round to closed segment 0.
            require(distance(pointOn(c0, (i + 1) % segments, t), pointOn(opened, i, t)) < 1e-10,
                    "Splitting changed the original curve");
        }
    }

    // 20
    e.editor->joinEndpoints();
    // Nothing is selected between split and join, so this also checks that the split leaves the
    // two new endpoints ready to be joined.
    require(e.contour(0).closed && e.editor->glyph().isValid() && *e.commits == 2,
            "Joining split endpoints failed");

    // 21
    Editor s(run.openS());
    s.select({{0, 1}});
    s.editor->splitAtNode();
    const auto& split = s.editor->paths();
    // The S has two segments; cutting at its middle node leaves one segment, and so two nodes, in
    // each piece.
    require(split.size() == 2 && !split[0].closed && !split[1].closed && split[0].nodes.size() == 2 &&
                split[1].nodes.size() == 2,
            "Open-curve split lost a segment");

    // 22
    s.editor->joinEndpoints();
    require(s.editor->paths().size() == 1 && s.contour(0).segmentCount() == 2 && s.editor->glyph().isValid(),
            "Joining two open contours lost geometry");

    // 23
    Editor m(run.openS());
    const VuveZirVectorPath former = m.contour(0);
    m.editor->selectAll();
    m.editor->insertMidpoints();
    // Three nodes plus one inserted in each of the two segments give five.
    require(m.contour(0).nodes.size() == 5 && m.editor->selection().size() == 2,
            "Midpoint insertion failed for adjacent cubic segments");

    // 24
    const VuveZirVectorPath& halved = m.contour(0);
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        for (int segment = 0; segment < 2; ++segment) {
            // Old segment k becomes new segments 2k and 2k + 1, each covering half of the old
            // parameter range. For segment 1 at t = 0.75 the point is looked up in new segment 3
            // at 2 * (0.75 - 0.5) = 0.5.
            const VuveZirPoint expected = t <= 0.5 ? pointOn(halved, 2 * segment, 2 * t)
                                                   : pointOn(halved, 2 * segment + 1, 2 * (t - 0.5));
            require(distance(pointOn(former, segment, t), expected) < 1e-10,
                    "Inserted midpoint distorted a cubic");
        }
    }
}

void arrangementChecks(const Run& run) {
    // 25
    Editor s(run.openS());
    // The S is one contour, and check 26 expects a single object to be impossible to distribute,
    // so the nodes have to be handled individually here.
    s.editor->setObjectSelection(false);
    s.editor->selectAll();
    s.editor->distribute(true);
    const VuveZirVectorNode& middle = s.contour(0).nodes.at(1);
    // The next check dereferences this handle, so a fixture without one is reported here first.
    if (!middle.outgoing) precondition("node 1 of the open S contour has no outgoing handle");
    require(near(middle.point.x, 0.45, 1e-10) && near(middle.outgoing->x, 0.55, 1e-10),
            "Node distribution failed to translate curve handles with the anchor");

    // 26
    const VuveZirGlyph ring = run.ring();
    Editor r(ring);
    r.editor->selectAll();
    r.editor->align(true);
    r.editor->align(false);
    r.editor->distribute(true);
    // Outer contour and counter form one object, so all three calls must leave the glyph exactly
    // equal, not merely close.
    require(r.editor->glyph() == ring && !r.editor->canAlign() && !r.editor->canDistribute(),
            "A single object with a counter must never collapse under alignment/distribution");

    // 27–30: the ring with a detached dot.
    std::vector<VuveZirVectorPath> withDot = VuveZirVectorMath::paths(ring);
    // The dot becomes contour 2; the ring keeps 0 for its outline and 1 for its counter.
    withDot.push_back(VuveZirVectorMath::rectangle({0.01, 0.04, 0.05, 0.06}, true));
    const VuveZirGlyph dotted = contourGlyph("O", withDot);
    for (bool h : {true, false}) {
        Editor e(dotted);
        // One node of the counter and one of the dot stand for their whole objects. The outline,
        // contour 0, is not selected directly, yet it must move along.
        e.select({{1, 0}, {2, 0}});
        const std::vector<VuveZirVectorPath> b = e.editor->paths();
        e.editor->align(h);
        const std::vector<VuveZirVectorPath> a = e.editor->paths();
        require(e.editor->canAlign() && e.editor->glyph().isValid() && a.size() == b.size(),
                "Compound object alignment failed");
        std::vector<Point> offsets;
        for (std::size_t k = 0; k < b.size(); ++k) {
            double dx = 0, dy = 0;
            require(rigidlyMoved(b[k], a[k], dx, dy), "Object alignment distorted curves");
            offsets.push_back({dx, dy});
        }
        // Equal offsets for outline and counter keep the hole in its place; the dot may move by a
        // different amount.
        require(near(offsets[0].x, offsets[1].x, 1e-10) && near(offsets[0].y, offsets[1].y, 1e-10),
                "Alignment detached a counter");
        const GraphicsRect outer = a[0].cgPath().boundingBox(), dot = a[2].cgPath().boundingBox();
        // align(true) brings the centres to the same height, align(false) to the same horizontal
        // position.
        require(h ? near(outer.midY(), dot.midY(), 1e-8) : near(outer.midX(), dot.midX(), 1e-8),
                "Object centers were not aligned");
    }

    // 31–34: three dots.
    const VuveZirGlyph three = contourGlyph("X", {VuveZirVectorMath::rectangle({0.05, 0.05, 0.1, 0.1}, true),
                                                  VuveZirVectorMath::rectangle({0.2, 0.2, 0.1, 0.1}, true),
                                                  VuveZirVectorMath::rectangle({0.8, 0.8, 0.1, 0.1}, true)});
    for (bool h : {true, false}) {
        Editor e(three);
        const std::vector<VuveZirVectorPath> before = e.editor->paths();
        e.editor->selectAll();
        e.editor->distribute(h);
        const std::vector<VuveZirVectorPath>& after = e.editor->paths();
        require(e.editor->canDistribute() && e.editor->glyph().isValid() && after.size() == 3,
                "Three objects could not be distributed");
        double m[3];
        for (int k = 0; k < 3; ++k) {
            const GraphicsRect box = after[static_cast<std::size_t>(k)].cgPath().boundingBox();
            m[k] = h ? box.midX() : box.midY();
        }
        require(near(m[1] - m[0], m[2] - m[1], 1e-8), "Object centers were not evenly distributed");
        // Exact equality is intended: the outer objects must not be rewritten even with a rounding
        // difference.
        require(after[0] == before[0] && after[2] == before[2], "Distribution moved the outermost objects");
        double dx = 0, dy = 0;
        require(rigidlyMoved(before[1], after[1], dx, dy), "Object distribution distorted curves");
    }
}

// The framed rectangle of the result keeps 31 points of padding in a 600 × 520 viewport.
bool frames(const VuveZirVectorEditor::Framing& f, const GraphicsRect& b, double w) {
    // Points per design unit before zoom are 510 / w, held between 80 and 445. For w = 0.62, 510 /
    // 0.62 is about 823, so 445 applies.
    const double s = std::max(std::min(510 / w, 445.0), 80.0) * f.zoom;
    // With no pan the design box, w * s wide and s high, sits centred in the viewport; pan then
    // shifts it.
    const Point o{f.pan.x + (600 - w * s) / 2, f.pan.y + (520 - s) / 2};
    const Point low{o.x + w * b.minX() * s, o.y + b.minY() * s};
    const Point high{o.x + w * b.maxX() * s, o.y + b.maxY() * s};
    return low.x >= 31 && low.y >= 31 && high.x <= 569 && high.y <= 489;
}

void framingChecks(const Run& run) {
    const Point viewport{600, 520};
    const double w = run.ring().resolvedDesignWidth();
    // 35
    const GraphicsRect contourBounds{0.1, 0.18, 0.8, 0.6};
    const auto framed = VuveZirVectorEditor::focusTransform(contourBounds, viewport, w);
    require(framed.has_value(), "Focus Selection rejected a valid contour.");
    // 36
    require(frames(*framed, contourBounds, w), "Focus Selection did not frame contour bounds with padding.");

    // 37
    VuveZirVectorPath overshoot;
    // The anchors span only 0.3 to 0.7 in x, while the handles reach from -1.5 to 2.5, so bounds
    // taken from anchors alone would miss most of the control shape.
    overshoot.nodes.resize(2);
    overshoot.nodes[0].point = point(0.3, 0.35);
    overshoot.nodes[0].outgoing = point(-1.5, -1.0);
    overshoot.nodes[1].point = point(0.7, 0.65);
    overshoot.nodes[1].incoming = point(2.5, 2.0);
    Editor c(contourGlyph("C", {overshoot}));
    c.select({{0, 0}});
    const GraphicsRect focus = c.editor->selectedFocusBounds();
    const auto wide = VuveZirVectorEditor::focusTransform(focus, viewport, 0.62);
    require(wide.has_value(), "Focus Selection rejected a valid overshooting curve.");
    // 38
    require(c.editor->selectedBounds().minX() == 0.3 && focus.minX() == -1.5 && focus.maxX() == 2.5 &&
                frames(*wide, focus, 0.62) && wide->zoom < 0.5,
            "Focus Selection must include selected B\u00E9zier control handles and keep their overshooting "
            "curves "
            "inside the viewport");

    // 39
    const auto single = VuveZirVectorEditor::focusTransform({0.96, 0.94, 0, 0}, viewport, w);
    // A rectangle of zero size is still a place to focus on and needs a usable zoom; the null
    // rectangle means nothing is selected and must give no transform.
    const auto empty = VuveZirVectorEditor::focusTransform(GraphicsRect::null(), viewport, w);
    require(single.has_value() && single->zoom > 0 && !empty.has_value(),
            "Focus Selection did not handle a single node or empty selection.");
}

void objectChecks(const Run& run) {
    // 40
    const VuveZirGlyph ring = run.ring();
    Editor e(ring);
    // The index given is that of the counter, but all eight nodes of both contours must end up
    // selected.
    e.editor->selectObject(1, false);
    require(e.editor->selection().size() == 8,
            "Object selection failed to include outer contour and counter");

    // 41
    const std::vector<VuveZirVectorPath> before = e.editor->paths();
    // Works on the copied paths and leaves the editor alone until apply. The given point stays
    // fixed: an anchor at x = 0.9 goes to 0.1 + 0.5 * 0.8 = 0.5.
    const std::vector<VuveZirVectorPath> resized =
        VuveZirVectorEditor::resized(before, e.editor->selection(), point(0.1, 0.18), 0.5, 0.5);
    require(resized.size() == before.size(), "Object resize moved an anchor incorrectly");
    for (std::size_t i = 0; i < before.size(); ++i) {
        require(resized[i].nodes.size() == before[i].nodes.size(),
                "Object resize moved an anchor incorrectly");
        for (std::size_t k = 0; k < before[i].nodes.size(); ++k) {
            const VuveZirVectorNode &old = before[i].nodes[k], &now = resized[i].nodes[k];
            require(near(now.point.x, 0.1 + 0.5 * (old.point.x - 0.1), 1e-10),
                    "Object resize moved an anchor incorrectly");
            if (old.outgoing && now.outgoing)
                require(near(now.outgoing->y, 0.18 + 0.5 * (old.outgoing->y - 0.18), 1e-10),
                        "Object resize did not scale B\u00E9zier handles");
        }
    }

    // 42
    e.countCommits();
    // Apply and finishGesture together must count as one commit. The gesture is closed with the
    // glyph as it was before the resize.
    e.editor->apply(resized, false);
    e.editor->finishGesture(ring);
    require(*e.commits == 1 && e.editor->glyph().isValid(), "Corner resizing must commit one undoable edit");
}

}  // namespace

void structureChecks(const Run& run) {
    splitJoinChecks(run);
    arrangementChecks(run);
    framingChecks(run);
    objectChecks(run);
}

}  // namespace glyphmere::VuveZirVectorChecks
