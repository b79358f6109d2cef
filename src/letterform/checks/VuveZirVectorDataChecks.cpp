/*
 * Checks glyph values from storage to export: JSON coding, TrueType and SVG output, editor
 * commands, polygon import, contour booleans and curve conversion. Most groups start from a fresh
 * ring glyph, change it through the editor or directly, and compare the result with an earlier
 * copy, known bounds or sample points. Design coordinates run in fractions of one, while path
 * space uses thousandths, so design (0.5, 0.48) is sampled at (500, 480). Within a group the steps
 * often build on one another, so their order matters.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <limits>
#include <memory>

#include "letterform/checks/VuveZirVectorChecksSupport.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/geometry/FontGlyphOutline.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirVectorChecks {

namespace {

using Point = GraphicsPath::Point;

// The outline of the character's glyph in 1,000 units per em, y up, as FreeType reads the
// font: unscaled and unhinted.
GraphicsPath fontOutline(const std::vector<std::uint8_t>& font, char32_t character) {
    const FontGlyphOutline read = fontGlyphOutline(font, character);
    // An unreadable font and a missing outline are told apart, so the message says which stage
    // failed.
    if (!read.fontOpened)
        throw VuveZirStore::SelfTestError("The exported vector font could not be opened as a font face.");
    if (!read.path)
        throw VuveZirStore::SelfTestError("The exported vector font has no outline for its exported glyph.");
    return *read.path;
}

// One project for every export of the checks: only its "O" changes.
struct ExportProject {
    // Keeping one project holds its identifier and name constant, so a difference between two
    // exports comes from the glyph.
    VuveZirProject project = VuveZirProject::make(makeUuid(), "Vector regression");
    // Overwrites "O" and returns the same project, so a reference from an earlier call sees the
    // new glyph too.
    const VuveZirProject& with(const VuveZirGlyph& o) {
        project.glyphs["O"] = o;
        return project;
    }
};

// Returns a reference into the caller's glyph, so changes through it edit that glyph. It must not
// outlive the glyph or a replacement of its path list.
VuveZirVectorPath& firstContour(VuveZirGlyph& glyph) {
    if (glyph.strokes.empty() || !glyph.strokes[0].vectorPaths || glyph.strokes[0].vectorPaths->empty())
        precondition("the ring glyph has no vector contour");
    return glyph.strokes[0].vectorPaths->front();
}

// Works on a copy and leaves the geometry alone. Strokes without vector paths still get a new
// stroke id.
VuveZirGlyph renewedIdentities(VuveZirGlyph glyph) {
    for (VuveZirStroke& stroke : glyph.strokes) {
        stroke.id = makeUuid();
        if (!stroke.vectorPaths) continue;
        for (VuveZirVectorPath& contour : *stroke.vectorPaths) {
            contour.id = makeUuid();
            for (VuveZirVectorNode& node : contour.nodes) node.id = makeUuid();
        }
    }
    return glyph;
}

// Flattens anchors in contour and node order, leaving out handles and ids, so two results can be
// compared index by index.
std::vector<VuveZirPoint> anchors(const std::vector<VuveZirVectorPath>& contours) {
    std::vector<VuveZirPoint> points;
    for (const VuveZirVectorPath& contour : contours)
        for (const VuveZirVectorNode& node : contour.nodes) points.push_back(node.point);
    return points;
}

void persistenceChecks(const Run& run) {
    const VuveZirGlyph ring = run.ring();
    // 55
    require(ring.isValid() && ring.hasArtwork(), "Cubic glyph is not valid artwork.");

    // 56
    const Json encoded = ring;
    // The trip goes through text, so number formatting and parsing are covered as well. The
    // comparison below has no tolerance.
    const VuveZirGlyph decoded = Json::parse(encoded.dump()).get<VuveZirGlyph>();
    require(decoded == ring, "Cubic handles or node identities did not persist.");

    // 57
    const VuveZirGlyph legacy =
        Json::parse(R"({"character":"A","strokes":[],"leftSideBearing":0.08,"rightSideBearing":0.08})")
            .get<VuveZirGlyph>();
    // The text holds four keys, so decoding has to accept the absence of others, such as the
    // design width.
    require(legacy.isValid(), "Legacy glyph decoding broke.");

    // 58
    VuveZirGlyph copy = ring;
    VuveZirVectorPath& p = firstContour(copy);
    // The controls are taken before the insertion, which replaces segment 0 with two segments.
    const auto c = p.controls(0);
    p.insertNode(0, 0.37);
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        // After the split, segment 0 covers t from 0 to 0.37 and segment 1 the rest, so t is
        // rescaled to the part it falls in. For t = 0.685 the second part is read at 0.315 / 0.63
        // = 0.5; t = 0.37 itself reads the end of the first part.
        const VuveZirPoint split = t <= 0.37 ? pointOn(p, 0, t / 0.37) : pointOn(p, 1, (t - 0.37) / 0.63);
        require(distance(VuveZirVectorMath::evaluate(c, t), split) < 1e-10,
                "Adding a node changed the cubic shape.");
    }

    // 59
    VuveZirVectorPath twice = p;
    // Works on a copy of the contour that already has the inserted node, so the split handles are
    // reversed too.
    twice.reverse();
    twice.reverse();
    require(twice == p, "Reversing twice changed cubic handles.");
}

void exportChecks(const Run& run) {
    using VuveZirTrueTypeExporter::ExportError;
    const VuveZirGlyph ring = run.ring();
    ExportProject exportProject;
    // 60
    const VuveZirTrueTypeArtifact a1 = VuveZirTrueTypeExporter::artifact(exportProject.with(ring));
    const GraphicsPath outline = fontOutline(a1.data, U'O');
    // Expected bounds come from the ring's design size: width 0.8 × 0.62 × 1,000 = 496 units and
    // height 0.6 × 1,000 = 600 units. The next check allows a deviation below 2 units.
    const GraphicsRect b = outline.boundingBox();
    // The centre lies in the counter. The second sample is 10 units inside the left edge, where
    // the stroke is about 0.18 × 620 = 112 units wide.
    require(!outline.contains({b.midX(), b.midY()}) && outline.contains({b.minX() + 10, b.midY()}),
            "Cubic TrueType export lost its counter or outer stroke.");

    // 61
    require(near(b.width, 496, 2) && near(b.height, 600, 2), "Cubic export distorted glyph proportions.");

    // 62
    const std::string svg = VuveZirSVGExporter::string("Vector regression", ring, VuveZirMetrics{});
    // "C" is the SVG command for a cubic curve; a flattened outline would hold line commands
    // instead. The nonzero rule is the one under which the reversed counter stays open.
    require(svg.find(" C") != std::string::npos && svg.find("nonzero") != std::string::npos,
            "SVG flattened editable cubic paths.");

    // 63
    VuveZirGlyph g2 = renewedIdentities(ring);
    // Compares whole files byte for byte, so the exporter must also give repeatable output for
    // equal artwork.
    require(VuveZirTrueTypeExporter::artifact(exportProject.with(g2)).data == a1.data,
            "UI-only vector identities changed font export identity.");

    // 64
    VuveZirVectorPath& contour = firstContour(g2);
    if (contour.nodes.empty() || !contour.nodes[0].outgoing)
        precondition("node 0 of the ring has no outgoing handle");
    // Edits g2 in place. Its renewed ids have just been shown not to affect the font, so a new
    // PostScript name must come from the moved handle.
    contour.nodes[0].outgoing->y += 0.02;
    require(VuveZirTrueTypeExporter::artifact(exportProject.with(g2)).postScriptName != a1.postScriptName,
            "Changing a curve handle reused the old font identity.");

    // 65
    contour.closed = false;
    bool refused = false;
    try {
        (void)VuveZirTrueTypeExporter::artifact(exportProject.with(g2));
    } catch (const ExportError& error) {
        // Any other export error is rethrown, so an unrelated failure can't pass for the expected
        // refusal. One open contour is enough here; the counter is still closed.
        if (error.kind() != ExportError::Kind::openContours) throw;
        refused = true;
    }
    require(refused, "Font export silently filled an open path.");
}

// Checks 66 to 73 share one editor, and its selection, commit count and contours carry over from
// step to step. Inserting or moving a step changes what later ones expect.
void commandChecks(const Run& run) {
    Editor e(run.ring());
    e.editor->selectAll();
    e.countCommits();
    // 66
    e.editor->move(0.01, 0.01);
    // Node 0 starts at the outer ellipse's right edge, 0.1 + 0.8 = 0.9, and moves by 0.01. Moving
    // the whole selection must count as one commit.
    require(*e.commits == 1 && near(e.contour(0).nodes.at(0).point.x, 0.91, 1e-10),
            "Selected node movement or transaction count failed.");

    // 67
    const std::vector<VuveZirVectorPath> b = VuveZirVectorMath::paths(e.editor->glyph());
    // Two mirrorings cancel out except for rounding, hence the tolerance below. They also bring
    // the commit count from 1 to 3.
    e.editor->transform(-1, 1, 0);
    e.editor->transform(-1, 1, 0);
    const std::vector<VuveZirPoint> before = anchors(b), after = anchors(e.editor->paths());
    bool same = before.size() == after.size();
    // `same` guards the loop, so lists of different length are not indexed. The pair of mirrorings
    // must restore the node order as well.
    for (std::size_t i = 0; same && i < before.size(); ++i) same = distance(before[i], after[i]) < 1e-10;
    require(same, "Mirroring distorted the outline.");

    // 68
    e.editor->move(10, 0);
    // The count stays at 3, one move and two mirrorings, because a shift by 10 must be refused
    // without a commit.
    require(e.editor->glyph().isValid() && *e.commits == 3, "Out-of-bounds transforms were committed.");

    // 69
    e.editor->pathCommand("open");
    // Both contours are still selected from selectAll(), and the close command below relies on
    // that too.
    require(e.editor->openCount() == 2, "Opening selected contours failed.");
    // 70
    e.editor->pathCommand("close");
    require(e.editor->openCount() == 0, "Closing selected contours failed.");

    // 71
    e.selectContour(1);
    // Contour 1 is the counter. Once all its nodes are deleted the contour itself must go, leaving
    // the outer one at index 0 for the next steps.
    e.editor->deleteSelection();
    require(e.editor->paths().size() == 1, "Deleting a selected contour left debris.");

    // 72
    const VuveZirGlyph s = e.editor->glyph();
    e.select({{0, 0}});
    e.editor->smooth(false);
    // This reference is read before receive() restores the earlier glyph and replaces the paths.
    const VuveZirVectorNode& corner = e.contour(0).nodes.at(0);
    require(!corner.smooth && corner.outgoing.has_value(), "Corner conversion lost handles.");

    // 73
    e.editor->receive(s);
    require(e.editor->glyph() == s, "Undo snapshot restoration failed.");

    // 74
    VuveZirGlyph infinite = run.ring();
    VuveZirVectorPath& first = firstContour(infinite);
    if (first.nodes.empty()) precondition("the ring glyph's first contour has no node");
    // Falls back to the anchor when the node has no incoming handle, so there is a handle to
    // spoil. One infinite coordinate must make the whole glyph invalid.
    VuveZirPoint incoming = first.nodes[0].incoming.value_or(first.nodes[0].point);
    incoming.x = std::numeric_limits<double>::infinity();
    first.nodes[0].incoming = incoming;
    require(!infinite.isValid(), "Non-finite curve controls were accepted.");
}

void polygonChecks() {
    VuveZirStroke stroke;
    stroke.contours =
        std::vector<std::vector<VuveZirPoint>>{{point(0.1, 0.2), point(0.5, 0.8), point(0.9, 0.2)}};
    VuveZirGlyph a;
    a.character = "A";
    a.strokes = {stroke};
    // 75
    const auto converted = VuveZirVectorMath::paths(a);
    // Selections are sets of node ids, so converting the same polygon twice must yield the same
    // ids; otherwise a redraw would detach them.
    require(converted == VuveZirVectorMath::paths(a),
            "Imported node identities are unstable across redraws.");

    // 76
    const VuveZirGlyph g = VuveZirVectorMath::replacingPaths(a, converted);
    // The artwork must have moved from the polygon list to the vector paths, not be stored in
    // both. The order of the tests also guards the dereferences that follow.
    bool kept = g.isValid() && !g.strokes.empty() &&
                (!g.strokes[0].contours || g.strokes[0].contours->empty()) && g.strokes[0].vectorPaths &&
                !g.strokes[0].vectorPaths->empty();
    if (kept) {
        const std::vector<VuveZirPoint>& polygon = stroke.contours->front();
        const VuveZirVectorPath& contour = g.strokes[0].vectorPaths->front();
        kept = contour.nodes.size() == polygon.size();
        for (std::size_t i = 0; kept && i < polygon.size(); ++i) kept = contour.nodes[i].point == polygon[i];
    }
    require(kept, "Imported contour editing changed the original polygon.");
}

void booleanChecks(const Run& run) {
    // The rectangles span x 0.1 to 0.6, y 0.2 to 0.7 and x 0.4 to 0.8, y 0.3 to 0.8. Sample (500,
    // 500) lies in both, (200, 400) in the first alone, which is enough to tell the three
    // operations apart.
    const std::vector<VuveZirVectorPath> rectangles = {
        VuveZirVectorMath::rectangle({0.1, 0.2, 0.5, 0.5}, false),
        VuveZirVectorMath::rectangle({0.4, 0.3, 0.4, 0.5}, false)};
    VuveZirGlyph empty;
    empty.character = "B";
    auto prepared = [&](Editor& e) {
        // Paths are applied before selecting, since the booleans act on the selection.
        e.editor->apply(rectangles, true);
        e.editor->selectAll();
    };
    // 77
    {
        Editor e(empty);
        prepared(e);
        e.editor->boolean("overlap");
        require(e.editor->paths().size() == 1 && e.contour(0).cgPath().contains({500, 500}),
                "Removing overlaps failed.");
    }
    // 78
    {
        Editor e(empty);
        prepared(e);
        e.editor->boolean("subtract");
        // The first rectangle is the one cut: its own part stays filled and the shared part
        // becomes empty.
        require(e.fills(200, 400) && !e.fills(500, 500), "Contour subtraction failed.");
    }
    // 79
    {
        Editor e(empty);
        prepared(e);
        e.editor->boolean("intersect");
        require(e.fills(500, 500) && !e.fills(200, 400), "Contour intersection failed.");
    }
    // 80
    {
        Editor e(run.ring());
        e.editor->selectAll();
        e.editor->boolean("overlap");
        // The ring's centre is (500, 480). The point at x = 120 lies in the stroke, between the
        // outer edge at 100 and the counter's edge at 280.
        require(!e.fills(500, 480) && e.fills(120, 480), "Overlap cleanup filled a counter.");
    }
    // 81
    {
        // fixture() already reversed the counter, so reversing it again below gives both contours
        // the same winding. The "counter" command has to turn it back to reopen the hole.
        VuveZirGlyph sameWinding = run.ring();
        if (sameWinding.strokes.empty() || !sameWinding.strokes[0].vectorPaths ||
            sameWinding.strokes[0].vectorPaths->size() < 2)
            precondition("the ring glyph has no counter");
        (*sameWinding.strokes[0].vectorPaths)[1].reverse();
        Editor e(sameWinding);
        e.selectContour(1);
        e.editor->pathCommand("counter");
        require(!e.fills(500, 480), "Make counter failed to match the parent winding.");
    }
}

void conversionChecks(const Run& run) {
    GraphicsPath lens;
    lens.moveTo({200, 500});
    lens.curveTo({300, 900}, {700, 900}, {800, 500});
    lens.curveTo({700, 100}, {300, 100}, {200, 500});
    lens.closeSubpath();
    // 82
    const std::vector<VuveZirVectorPath> converted = VuveZirVectorPath::from(lens);
    // The lens has two anchors, (200, 500) and (800, 500), so a lower limit of three nodes, as for
    // polygons, would drop it.
    require(converted.size() == 1 && converted[0].isValid(), "A closed two-anchor cubic was discarded.");
    // 83
    const GraphicsPath back = converted[0].cgPath();
    // The grid reaches about 100 units past the lens on every side, so inside and outside are both
    // sampled, at 35 × 35 points.
    for (int x = 100; x <= 900; x += 23)
        for (int y = 100; y <= 900; y += 23) {
            const Point q{static_cast<double>(x), static_cast<double>(y)};
            require(lens.contains(q) == back.contains(q), "Compact curve conversion changed its shape.");
        }

    // 84
    Editor e(run.ring());
    e.selectContour(0);
    e.editor->transform(1, 1, 0.3);
    // This path is kept from before the insertion; contour(0) then yields the changed one.
    // Rotation moves the extremes off the existing nodes, which gives addExtrema() something to
    // insert.
    const GraphicsPath q0 = e.contour(0).cgPath();
    e.editor->addExtrema();
    const GraphicsPath q1 = e.contour(0).cgPath();
    require(e.contour(0).nodes.size() >= 5, "Extrema insertion did not find rotated curve extremes.");
    // 85
    for (int x = 100; x <= 900; x += 23)
        for (int y = 180; y <= 780; y += 23) {
            const Point q{static_cast<double>(x), static_cast<double>(y)};
            require(q0.contains(q) == q1.contains(q), "Extrema insertion changed filled geometry.");
        }
}

}  // namespace

// The groups build their own glyphs and editors, so none depends on another's result. The first
// failure throws and skips the rest.
void dataChecks(const Run& run) {
    persistenceChecks(run);
    exportChecks(run);
    commandChecks(run);
    polygonChecks();
    booleanChecks(run);
    conversionChecks(run);
}

}  // namespace glyphmere::VuveZirVectorChecks
