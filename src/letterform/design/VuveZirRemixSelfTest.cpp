/*
 * Checks the remix engine end to end, with named faces and with small hand-made outlines. selfTest
 * is the widest entry: it tests repeatability, export, storage and rejected input, and calls the
 * geometry and silhouette checks in between. A failed check throws, so the first failure ends the
 * run and later checks do not happen. Many checks generate two projects that must agree, which
 * works only because generation is repeatable. The faces named here have to be available, or
 * generation itself throws.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "letterform/design/VuveZirRemix.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/geometry/FontGlyphOutline.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "platform/Json.hpp"

namespace glyphmere::VuveZirRemixEngine {
namespace {

using SelfTestError = VuveZirStore::SelfTestError;

// Takes a plain literal, so a group of related checks can share one message variable and report
// the same failure.
void require(bool condition, const char* message) {
    if (!condition) throw SelfTestError(message);
}

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

VuveZirRemixRecipe recipe(std::string a, std::string b, double amount, VuveZirRemixMode mode,
                          VuveZirStarterPreset preset) {
    return VuveZirRemixRecipe{std::move(a), std::move(b), amount, mode, preset};
}

VuveZirProject generated(const VuveZirRemixRecipe& r, const std::vector<std::string>& characters) {
    return generate(r, "Remixed font", characters).project;
}

// The glyph of a character; a missing one fails the check with its message.
const VuveZirGlyph& glyphOf(const VuveZirProject& project, const std::string& character,
                            const char* message) {
    // The result refers into the project, so the project must outlive it; a temporary project
    // would leave it dangling.
    auto it = project.glyphs.find(character);
    require(it != project.glyphs.end(), message);
    return it->second;
}

// The polygon contours of a glyph's first stroke; none fails the check with its message.
const std::vector<std::vector<VuveZirPoint>>& firstContours(const VuveZirGlyph& glyph, const char* message) {
    // Only the front contour is sure to hold a point; callers that walk the others must allow for
    // empty ones.
    require(!glyph.strokes.empty() && glyph.strokes[0].contours && !glyph.strokes[0].contours->empty() &&
                !glyph.strokes[0].contours->front().empty(),
            message);
    return *glyph.strokes[0].contours;
}

// The glyph with every stroke identifier the same, so that only geometry is compared.
VuveZirGlyph geometry(VuveZirGlyph glyph) {
    // The identifiers derive from the character and the recipe, so equal shapes made by different
    // recipes would otherwise compare unequal. The glyph is taken by value and the caller's copy
    // keeps its identifiers.
    for (VuveZirStroke& stroke : glyph.strokes) stroke.id = "00000000-0000-0000-0000-000000000000";
    return glyph;
}

// The highest contour point of the glyph. Without any points the result is −infinity, and a
// tolerance check on the difference of two tops then fails, even when both are −infinity, since
// their difference is NaN.
double top(const VuveZirGlyph& glyph) {
    double highest = -std::numeric_limits<double>::infinity();
    for (const VuveZirStroke& stroke : glyph.strokes) {
        if (!stroke.contours) continue;
        for (const auto& contour : *stroke.contours) {
            for (const VuveZirPoint& p : contour) highest = std::max(highest, p.y);
        }
    }
    return highest;
}

// Goes through text rather than only a Json value, so the comparison also covers what writing and
// parsing do to numbers and strings.
VuveZirProject roundTripped(const VuveZirProject& project) {
    const Json json = project;
    return Json::parse(json.dump()).get<VuveZirProject>();
}

// The exported font's "O" at 1,000 units per em.
GraphicsPath exportedO(const std::vector<std::uint8_t>& font) {
    const FontGlyphOutline read = fontGlyphOutline(font, U'O');
    // Tested before the path, so that a font that does not open is reported apart from one that
    // opens without an O.
    require(read.fontOpened, "Remixed outline export was unreadable.");
    require(read.path.has_value(), "An exported remix lost its O outline.");
    return *read.path;
}

// The exported "O" fills what the project's "O" fills, but for at most 6 of 1,600 samples.
void requireExportedShape(const VuveZirProject& project) {
    const VuveZirTrueTypeArtifact artifact = VuveZirTrueTypeExporter::artifact(project);
    const GraphicsPath exported = exportedO(artifact.data);
    const char* changed = "TrueType export changed a remixed counter or outline.";
    const VuveZirGlyph& o = glyphOf(project, "O", changed);
    GraphicsPath reference;
    const double width = o.resolvedDesignWidth();
    for (const auto& contour : firstContours(o, changed)) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            // Maps design-box points to font units: x is scaled by the glyph's width and moved by
            // its left bearing, y is counted from the baseline. A bearing of 0.05, width 0.6 and x
            // = 0.5 give 350; y = 0.8 over a baseline of 0.24 gives 560.
            const GraphicsPath::Point p{(o.leftSideBearing + contour[i].x * width) * 1000,
                                        (contour[i].y - project.metrics.baseline) * 1000};
            if (i == 0)
                reference.moveTo(p);
            else
                reference.lineTo(p);
        }
        reference.closeSubpath();
    }
    const GraphicsPathContainment inReference(reference), inExported(exported);
    int differing = 0;
    // A 40 × 40 grid at steps of 25 units, with x from 0.37 to 975.37 and y from −199.63 to
    // 775.37. The odd 0.37 keeps samples off whole-unit coordinates, where TrueType points lie and
    // an edge could decide the answer. The few differences allowed leave room for rounding the
    // outline to those units.
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            const GraphicsPath::Point sample{i * 25 + 0.37, j * 25 - 200 + 0.37};
            if (inReference.contains(sample) != inExported.contains(sample)) ++differing;
        }
    }
    require(differing <= 6, changed);
}

// Makes one closed ring from its corners. It passes through flattened, so the ring comes back with
// the negative winding of an outer shape whichever way the corners are listed.
std::vector<Polygon> outline(const std::vector<std::pair<double, double>>& points) {
    GraphicsPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo({points[i].first, points[i].second});
        else
            path.lineTo({points[i].first, points[i].second});
    }
    path.closeSubpath();
    return flattened(path);
}

// An H from x = 0.1 to 0.6 and y = 0.2 to 0.8, with stems of width w and a bar from 0.45 to 0.55.
// w = 0.1 puts the stems at 0.1–0.2 and 0.5–0.6; w has to stay below 0.25, or the stems meet.
std::vector<Polygon> hOutline(double w) {
    return outline({{0.1, 0.2},
                    {0.1 + w, 0.2},
                    {0.1 + w, 0.45},
                    {0.6 - w, 0.45},
                    {0.6 - w, 0.2},
                    {0.6, 0.2},
                    {0.6, 0.8},
                    {0.6 - w, 0.8},
                    {0.6 - w, 0.55},
                    {0.1 + w, 0.55},
                    {0.1 + w, 0.8},
                    {0.1, 0.8}});
}

}  // namespace

// Runs each preset with each mode and amount, then checks proportions, storage and refused blends.
// Each preset needs its own reference projects, because the preset changes the contours that are
// compared.
void geometrySelfTest() {
    const std::vector<std::string> characters = {"H", "W", "i", "O", "8", "g", "&"};
    const double amounts[] = {0, 0.35, 0.5, 1};
    for (VuveZirStarterPreset preset : allVuveZirStarterPresets) {
        // Naming one face for both sources gives a reference that cannot contain anything of the
        // other face.
        const VuveZirProject endpointA =
            generated(recipe("Helvetica", "Helvetica", 0, VuveZirRemixMode::blend, preset), characters);
        const VuveZirProject endpointB =
            generated(recipe("Times-Roman", "Times-Roman", 0, VuveZirRemixMode::blend, preset), characters);
        for (VuveZirRemixMode mode : allVuveZirRemixModes) {
            for (double amount : amounts) {
                const VuveZirRemixResult result = generate(
                    recipe("Helvetica", "Times-Roman", amount, mode, preset), "Remixed font", characters);
                for (const std::string& c : characters) {
                    // Exact comparison works here because the amounts are the literals from the
                    // array, not computed values.
                    if (amount == 0 || amount == 1) {
                        const char* message = "A remix endpoint contains geometry from the other source.";
                        const VuveZirProject& endpoint = amount == 0 ? endpointA : endpointB;
                        require(geometry(glyphOf(result.project, c, message)) ==
                                    geometry(glyphOf(endpoint, c, message)),
                                message);
                    } else if (mode == VuveZirRemixMode::alternate) {
                        // Between the ends, an alternate remix must take each glyph whole from one
                        // face. alternateUsesB says which, so the glyph has to equal that face's
                        // reference exactly.
                        const char* message = "Alternate glyphs mixed rows from different sources.";
                        const bool usesB = alternateUsesB(c, amount);
                        const VuveZirProject& source = usesB ? endpointB : endpointA;
                        require(geometry(glyphOf(result.project, c, message)) ==
                                    geometry(glyphOf(source, c, message)),
                                message);
                        const auto& listed = result.provenance.sourceBCharacters;
                        // The provenance must carry the list, and the character must be on it
                        // exactly when its shape came from B. A missing list fails even if no
                        // character uses B.
                        require(listed.has_value() &&
                                    (std::find(listed->begin(), listed->end(), c) != listed->end()) == usesB,
                                message);
                    }
                }
                // The export check runs for each combination, including blended and interleaved
                // amounts, which have no reference project to compare with.
                requireExportedShape(result.project);
            }
        }
    }

    const char* regressed = "Generated widths, cap heights, counters, or persistence regressed.";
    const VuveZirProject final =
        generated(recipe("Helvetica", "Helvetica", 0, VuveZirRemixMode::blend, VuveZirStarterPreset::clean),
                  characters);
    const VuveZirGlyph& h = glyphOf(final, "H", regressed);
    const VuveZirGlyph& w = glyphOf(final, "W", regressed);
    // Both letters have flat tops at cap height, so their highest points must agree once the
    // outlines are placed in the box.
    require(std::fabs(top(h) - top(w)) < 0.002, regressed);
    // Proportional widths: the i has to be less than half as wide as the W, which a fixed cell
    // width would fail.
    require(2 * glyphOf(final, "i", regressed).resolvedDesignWidth() < w.resolvedDesignWidth(), regressed);
    bool counter = false;
    // A positive area marks a hole, as flattened winds them, so one such contour shows that the O
    // kept its counter.
    for (const auto& contour : firstContours(glyphOf(final, "O", regressed), regressed))
        counter = counter || (!contour.empty() && area(contour) > 0);
    require(counter, regressed);
    require(roundTripped(final) == final, regressed);

    // The windings are set by hand because these rings do not pass through flattened: square runs
    // clockwise with area −0.25, inner counterclockwise with 0.09, so it counts as a hole.
    const Polygon square = {plain(0.1, 0.2), plain(0.1, 0.7), plain(0.6, 0.7), plain(0.6, 0.2)};
    const Polygon inner = {plain(0.2, 0.3), plain(0.5, 0.3), plain(0.5, 0.6), plain(0.2, 0.6)};
    const Polygon bowTie = {square[0], square[2], square[1], square[3]};
    const char* accepted = "Incompatible or self-crossing outlines were accepted for blending.";
    // One side has a hole and the other has none, so there is no matching structure and the mix
    // must return nothing.
    require(!mixedContours({square}, {square, inner},
                           recipe("Helvetica", "Times-Roman", 0.5, VuveZirRemixMode::blend,
                                  VuveZirStarterPreset::clean)),
            accepted);
    require(!validTopology({bowTie}), accepted);
    std::printf(
        "PASS: continuous remix contours, source endpoints, proportional widths, counters, all styles/modes, "
        "persistence and TrueType shape fidelity.\n");
    // Flushed so that the line is out even if a later check throws.
    std::fflush(stdout);
}

// Checks how alternate remixes share out the letters, then the silhouette route from raster to
// traced rings, and last the common cap height.
void silhouetteSelfTest() {
    std::vector<std::string> capitals;
    for (char c = 'A'; c <= 'Z'; ++c) capitals.emplace_back(1, c);
    for (double amount : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        int usingB = 0;
        for (const std::string& c : capitals) usingB += alternateUsesB(c, amount) ? 1 : 0;
        // B's share is rounded down: of 26 capitals, 0.25 gives 6, 0.5 gives 13 and 0.75 gives 19.
        require(usingB == static_cast<int>(std::floor(amount * 26)),
                "Alternate glyphs did not distribute both source faces evenly.");
    }
    // At one half the letters take turns by position: A, at index 0, comes from the first face and
    // B, at index 1, from the second.
    for (std::size_t k = 0; k < capitals.size(); ++k)
        require(alternateUsesB(capitals[k], 0.5) == (k % 2 == 1),
                "Alternate glyphs did not alternate A/B through the alphabet.");

    const VuveZirRemixRecipe alternate =
        recipe("Helvetica", "Times-Roman", 0.5, VuveZirRemixMode::alternate, VuveZirStarterPreset::clean);
    const VuveZirProject full = generated(alternate, VuveZirProject::starterCharacters());
    // Fewer characters in another order. A choice based on the position in the request, rather
    // than on the character, would give some of them a different source.
    const VuveZirProject subset = generated(alternate, {"z", "A", "b", "M"});
    const char* changed = "Alternate source assignments changed with preview order or persistence.";
    for (const auto& [character, glyph] : subset.glyphs) {
        auto it = full.glyphs.find(character);
        // Compared with identifiers included, since both projects use the same recipe and these
        // must be stable too.
        require(it != full.glyphs.end() && it->second == glyph, changed);
    }
    require(roundTripped(full) == full, changed);

    // An L has no symmetry to hide a flip: its foot fills (0.5, 0.25) and leaves (0.5, 0.75)
    // empty, and turning it upside down would swap the two answers.
    const std::optional<Silhouette> l =
        Silhouette::make(outline({{0.1, 0.2}, {0.6, 0.2}, {0.6, 0.3}, {0.2, 0.3}, {0.2, 0.8}, {0.1, 0.8}}));
    const char* flipped = "Silhouette tracing flipped or lost a source outline.";
    require(l.has_value(), flipped);
    const std::vector<Polygon> tracedL = traced(l->field(), l->bounds);
    require(tracedL.size() == 1 && contains(tracedL[0], plain(0.5, 0.25)) &&
                !contains(tracedL[0], plain(0.5, 0.75)),
            flipped);

    // The two H shapes differ only in stem width, 0.1 and 0.14, so a sound mix is one ring with
    // the same structure.
    for (VuveZirRemixMode mode : {VuveZirRemixMode::blend, VuveZirRemixMode::interleave}) {
        const char* bent = "A silhouette combination bent a straight stem or filled an open counter.";
        const std::optional<std::vector<Polygon>> mixed =
            mixedContours(hOutline(0.1), hOutline(0.14),
                          recipe("Helvetica", "Times-Roman", 0.5, mode, VuveZirStarterPreset::clean));
        require(mixed && mixed->size() == 1, bent);
        const Polygon& h = mixed->front();
        // Two heights below the bar and two above it. x = 0.15 and 0.55 lie in the stems of both
        // sources, while 0.35 lies in the open space between them, so a bent stem or a filled gap
        // shows at one of these points.
        for (double y : {0.25, 0.35, 0.65, 0.75})
            require(
                contains(h, plain(0.15, y)) && contains(h, plain(0.55, y)) && !contains(h, plain(0.35, y)),
                bent);
        // At y = 0.5 the same middle point is inside the bar of both sources, so the bar has to
        // survive as well.
        require(contains(h, plain(0.35, 0.5)), bent);
    }

    const char* hidden = "Equal hole counts hid incompatible counter positions.";
    const std::vector<Polygon> outer = outline({{0.1, 0.2}, {0.6, 0.2}, {0.6, 0.8}, {0.1, 0.8}});
    std::vector<Polygon> hole = outline({{0.25, 0.25}, {0.45, 0.25}, {0.45, 0.4}, {0.25, 0.4}});
    require(outer.size() == 1 && hole.size() == 1, hidden);
    // flattened saw this ring alone and wound it as an outer shape; reversing it makes its area
    // positive, as a hole needs.
    std::reverse(hole[0].begin(), hole[0].end());
    Polygon raised = hole[0];
    // Moves the hole from y = 0.25–0.4 to 0.5–0.65, still inside the outer ring but clear of its
    // first place. Both shapes then have one hole each, and only its position can make the mix
    // refuse.
    for (VuveZirPoint& p : raised) p.y += 0.25;
    require(!mixedContours({outer[0], hole[0]}, {outer[0], raised}, alternate), hidden);

    // Each face is mixed with itself, so the top of the H depends only on how the face is scaled.
    // All three must reach 0.8, however their own metrics differ.
    for (const char* face : {"Helvetica", "Times-Roman", "Avenir-Medium"}) {
        const char* shrank = "Source metrics shrank Latin capitals to different point sizes.";
        const VuveZirProject project = generated(
            recipe(face, face, 0.5, VuveZirRemixMode::blend, VuveZirStarterPreset::clean), {"H", "g"});
        double highest = -std::numeric_limits<double>::infinity();
        for (const auto& contour : firstContours(glyphOf(project, "H", shrank), shrank)) {
            for (const VuveZirPoint& p : contour) highest = std::max(highest, p.y);
        }
        require(std::fabs(highest - 0.8) < 0.003, shrank);
    }
    std::printf(
        "PASS: balanced A/B assignment, subset stability, silhouette orientation, straight stems and "
        "incompatible "
        "counter positions.\n");
    std::fflush(stdout);
}

// The fixed id makes two runs comparable as whole projects. The shorter checks come first, the two
// larger groups follow, and the unavailable face comes last.
void selfTest() {
    const std::string id = "4F3620A0-6979-4E13-AF84-2C29D0C044F7";
    const VuveZirRemixRecipe fixture =
        recipe("Helvetica", "Times-Roman", 0.42, VuveZirRemixMode::blend, VuveZirStarterPreset::kinetic);
    const std::vector<std::string> characters = {"A", "g", "0", "?"};
    const VuveZirRemixResult first = generate(fixture, "Deterministic remix", characters, id);
    const VuveZirRemixResult second = generate(fixture, "Deterministic remix", characters, id);
    const char* deterministic = "Deterministic Dizivadevu Vodazi remix generation failed.";
    require(first.project == second.project && first.provenance == second.provenance &&
                first.skippedCharacters == second.skippedCharacters &&
                first.preservedCharacters == second.preservedCharacters,
            deterministic);
    const VuveZirProject& project = first.project;
    // A count of 4 means that each of the requested characters was drawn and none was skipped.
    require(project.isValid() && project.completedCount() == 4, deterministic);
    require(project.remixProvenance && *project.remixProvenance == first.provenance, deterministic);
    require(first.provenance.sourcePostScriptNames == std::vector<std::string>{"Helvetica", "Times-Roman"},
            deterministic);
    require(first.status().find("were not copied or bundled") != std::string::npos, deterministic);
    for (const auto& [character, glyph] : project.glyphs) {
        // Remixed strokes have to carry filled contours, since the checks and exports below read
        // the shape from them.
        for (const VuveZirStroke& stroke : glyph.strokes)
            require(stroke.contours && !stroke.contours->empty() && stroke.isValid(), deterministic);
    }

    const VuveZirTrueTypeArtifact exported = VuveZirTrueTypeExporter::artifact(project);
    VuveZirProject moved = project;
    const char* identity = "Outline point edits did not change the installable font identity.";
    // operator[] would insert an empty glyph if A were absent; the check that follows then fails
    // on its missing strokes before anything is dereferenced.
    VuveZirGlyph& a = moved.glyphs["A"];
    require(!a.strokes.empty() && a.strokes[0].contours && !a.strokes[0].contours->empty() &&
                !a.strokes[0].contours->front().empty(),
            identity);
    VuveZirPoint& point = a.strokes[0].contours->front().front();
    // A nudge of 0.005 is enough to make the outline differ. The exported PostScript name must
    // follow the shape, so that an edited font is not taken for the earlier one.
    point.x = std::min(point.x + 0.005, 0.99);
    require(VuveZirTrueTypeExporter::artifact(moved).postScriptName != exported.postScriptName, identity);

    const char* separate = "A generated contour was exported as separate SVG strokes.";
    const std::string svg =
        VuveZirSVGExporter::string(project.name, glyphOf(project, "0", separate), project.metrics);
    // The zero must leave as a filled path under the nonzero rule, in which the opposite winding
    // of the counter cuts it out. Separate polylines would draw the rings as lines.
    require(svg.find("<path") != std::string::npos &&
                svg.find("fill-rule=\"nonzero\"") != std::string::npos &&
                svg.find("<polyline") == std::string::npos,
            separate);

    // Removing the key imitates a project saved without remix data; it must still load, with the
    // optional left empty.
    Json legacy = project;
    legacy.erase("remixProvenance");
    require(!Json::parse(legacy.dump()).get<VuveZirProject>().remixProvenance,
            "Legacy Dizivadevu Vodazi projects unexpectedly acquired remix metadata.");

    VuveZirRemixProvenance reworded = first.provenance;
    // Both texts are replaced by wording the engine does not produce, so validity must not depend
    // on an exact match with them.
    reworded.generatorName = "Localized generator name";
    reworded.distributionNotice = "Updated license guidance";
    require(reworded.isValid(),
            "Harmless future provenance wording would invalidate saved Dizivadevu Vodazi data.");

    VuveZirRemixRecipe invalid = fixture;
    invalid.blendAmount = 2;
    try {
        generate(invalid, "Remixed font", {"A"}, id);
        // Reached only when generate accepts the amount of 2. A RemixError of another kind is
        // rethrown, so a failure for the wrong reason does not pass.
        throw SelfTestError("An invalid Dizivadevu Vodazi remix recipe was accepted.");
    } catch (const RemixError& error) {
        if (error.kind() != RemixError::Case::invalidRecipe) throw;
    }

    // One letter per mode shows that each mode yields a drawn glyph, with the mode's title also
    // serving as the project name.
    for (VuveZirRemixMode mode : allVuveZirRemixModes) {
        const VuveZirRemixResult result =
            generate(recipe("Helvetica", "Times-Roman", 0.42, mode, fixture.preset), std::string(title(mode)),
                     {"A"}, id);
        if (result.project.completedCount() != 1)
            throw SelfTestError("Dizivadevu Vodazi " + std::string(title(mode)) +
                                " remix mode produced no editable glyph.");
    }

    geometrySelfTest();
    silhouetteSelfTest();

    const std::string missing = "Quillnest-Definitely-Missing-Face";
    try {
        generate(recipe(missing, "Times-Roman", 0.42, VuveZirRemixMode::blend, VuveZirStarterPreset::kinetic),
                 "Remixed font", {"A"}, id);
        throw SelfTestError("An unavailable Dizivadevu Vodazi source face was accepted.");
    } catch (const RemixError& error) {
        // Compared with the whole expected error, built from the missing name, rather than by its
        // kind alone.
        if (!(error == RemixError::unavailableFont(missing))) throw;
    }
}

}  // namespace glyphmere::VuveZirRemixEngine
