// The variable export's check: deterministic, read back by FreeType along the weight
// axis, and every incompatible pair of masters refused.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <cstdlib>
#include <filesystem>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "platform/AtomicFile.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// A false condition ends the self-test at once, since the thrown malformedFont error is not caught
// anywhere below; the text says what had to hold.
void require(bool condition, const char* requirement) {
    if (!condition) throw ExportError::malformedFont(requirement);
}

// Puts all contours into one stroke, in the order given. The checks below rely on that layout:
// strokes[0].vectorPaths[0] is the outer contour and, for O, vectorPaths[1] is the counter.
VuveZirGlyph contourGlyph(const std::string& character, std::vector<VuveZirVectorPath> paths) {
    VuveZirGlyph glyph;
    glyph.character = character;
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(paths);
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

// Builds the two-master project used throughout. Z is listed without getting a glyph, which is how
// it ends up among the skipped characters.
VuveZirProject variableFixture() {
    VuveZirProject project =
        VuveZirProject::make("D1111111-2222-4333-8444-555555555555", "Variable export test", {"A", "O", "Z"});
    project.glyphs["A"] = contourGlyph("A", {VuveZirVectorMath::rectangle({0.12, 0.2, 0.5, 0.6}, true)});
    VuveZirVectorPath counter = VuveZirVectorMath::rectangle({0.28, 0.32, 0.32, 0.34}, true);
    // Both rectangles come from the same helper and wind the same way, so the inner one is
    // reversed to cut a hole under the nonzero winding rule. The winding check later flips it back
    // in one master.
    counter.reverse();
    project.glyphs["O"] =
        contourGlyph("O", {VuveZirVectorMath::rectangle({0.1, 0.16, 0.68, 0.66}, true), std::move(counter)});
    project.addMaster("Bold", 700);
    // These edits have to follow addMaster, or the two masters would share the same shapes. They
    // move an existing node and widen a bearing, leaving node counts and contour directions alone,
    // so the masters stay compatible while outline and advance both vary.
    VuveZirGlyph& a = project.glyphs["A"];
    (*a.strokes[0].vectorPaths)[0].nodes[0].point.x += 0.04;
    a.rightSideBearing += 0.07;
    (*project.glyphs["O"].strokes[0].vectorPaths)[0].nodes[0].point.x += 0.04;
    return project;
}

// Passes when the export throws incompatibleMasters. Another kind of export error is rethrown
// unchanged, so a failure for an unrelated reason does not count as a refusal, and an accepted
// project falls through to the throw at the end.
void expectRejected(const VuveZirProject& project, const std::string& reason) {
    try {
        variableArtifact(project);
    } catch (const ExportError& error) {
        if (error.kind() == ExportError::Kind::incompatibleMasters) return;
        throw;
    }
    std::string detail = "incompatible ";
    detail.append(reason).append(" masters were accepted");
    throw ExportError::malformedFont(detail);
}

struct Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_MM_Var* axes = nullptr;
    // The order matters: the axis data and the face both belong to the library, so the library
    // goes last. The null tests let a setup that failed halfway clean up what it had already
    // opened.
    ~Face() {
        if (axes) FT_Done_MM_Var(library, axes);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Extents and advance in FreeType's 26.6 fixed point, 64 units to the pixel. With 1000 pixels per
// em, an advance of 640 pixels reads 40960.
struct GlyphBox {
    long xMin, yMin, xMax, yMax, advance;
    bool operator==(const GlyphBox&) const = default;
};

// The face at the weight, at 1000 pixels per em.
void instance(Face& font, long weight) {
    // Design coordinates are 16.16 fixed point, so weight 550 becomes 550 × 65536 = 36044800. A
    // single coordinate is passed because the font has one axis.
    FT_Fixed coordinate = weight * 65536;
    if (FT_Set_Var_Design_Coordinates(font.face, 1, &coordinate) != 0) {
        throw ExportError::malformedFont("FreeType could not render a variable glyph");
    }
}

GlyphBox glyph(char16_t codeUnit, Face& font) {
    // Index 0 is the missing-glyph slot, so an unmapped character fails here instead of having the
    // placeholder measured.
    FT_UInt index = FT_Get_Char_Index(font.face, codeUnit);
    // Hinting is off because grid fitting would shift points and blur the comparison between
    // weights. A blank outline is refused too, as its box would say nothing about variation.
    if (index == 0 || FT_Load_Glyph(font.face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        font.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || font.face->glyph->outline.n_points == 0) {
        throw ExportError::malformedFont("FreeType could not render a variable glyph");
    }
    // The values are copied out because the face has one glyph slot, which the next load
    // overwrites.
    FT_BBox box;
    FT_Outline_Get_BBox(&font.face->glyph->outline, &box);
    return {box.xMin, box.yMin, box.xMax, box.yMax, font.face->glyph->advance.x};
}

}  // namespace

void variableSelfTest() {
    VuveZirProject project = variableFixture();
    // A copy taken before the exports, to show afterwards that exporting left the project as it
    // was.
    const VuveZirProject kept = project;
    VuveZirTrueTypeArtifact first = variableArtifact(project);
    VuveZirTrueTypeArtifact second = variableArtifact(project);
    // The space appears among the mapped characters although the project does not list it, and Z
    // appears as skipped because it has no glyph.
    require(first == second && project == kept &&
                first.mappedCharacters == std::vector<std::string>({" ", "A", "O"}) &&
                first.skippedCharacters == std::vector<std::string>({"Z"}) && tableData("fvar", first.data) &&
                tableData("STAT", first.data) && tableData("gvar", first.data),
            "variable export was nondeterministic, rewrote the project, or omitted required variation data");

    // Writing the font is optional: an unset or empty variable skips it. The file is written
    // before the checks that follow, so it exists even when one of them throws.
    if (const char* output = std::getenv("GLYPHMERE_VARIABLE_TEST_OUTPUT"); output && *output) {
        std::filesystem::path path(output);
        std::error_code error;
        // A bare file name has no parent path, so the current folder is tested instead. The
        // error_code overload makes a failed lookup return false and end in the message below.
        std::filesystem::path folder =
            path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        if (!std::filesystem::is_directory(folder, error)) {
            throw Error(ErrorDomain::file, "The variable font could not be written to \"" + path.string() +
                                               "\" because its folder does not exist.");
        }
        first.write(path);
    }

    verifyDirectoryAndChecksums(first.data);
    verifyRequiredControlGlyphs(first.data);

    // FreeType reads the font in place without copying it, so first.data must outlive this face;
    // first is declared earlier and is therefore destroyed later.
    Face font;
    if (FT_Init_FreeType(&font.library) != 0 ||
        FT_New_Memory_Face(font.library, first.data.data(), static_cast<FT_Long>(first.data.size()), 0,
                           &font.face) != 0 ||
        FT_Set_Pixel_Sizes(font.face, 1000, 1000) != 0) {
        throw ExportError::coreTextRejectedFont();
    }
    // The call comes first so that font.axes is filled before it is read. Minimum and default are
    // both 400, which puts the lighter master at the default position and leaves variation in one
    // direction, up to 700.
    bool axisOk = FT_Get_MM_Var(font.face, &font.axes) == 0 && font.axes->num_axis == 1 &&
                  font.axes->axis[0].tag == FT_MAKE_TAG('w', 'g', 'h', 't') &&
                  font.axes->axis[0].minimum == 400 * 65536 && font.axes->axis[0].def == 400 * 65536 &&
                  font.axes->axis[0].maximum == 700 * 65536;
    require(axisOk, "FreeType did not expose the 400\u2013700 weight axis");

    // The chosen weight stays set on the face until the next instance call, so the glyphs of one
    // weight must be read before moving to the next.
    instance(font, 400);
    GlyphBox a400 = glyph(u'A', font);
    GlyphBox o400 = glyph(u'O', font);
    instance(font, 550);
    GlyphBox a550 = glyph(u'A', font);
    instance(font, 700);
    GlyphBox a700 = glyph(u'A', font);
    GlyphBox o700 = glyph(u'O', font);
    auto boxDiffers = [](const GlyphBox& p, const GlyphBox& q) {
        return p.xMin != q.xMin || p.yMin != q.yMin || p.xMax != q.xMax || p.yMax != q.yMax;
    };
    // Weight 550 lies halfway, 150 of 300 units along the axis. Its outline must differ from both
    // ends and its advance must fall strictly between them, which a font that merely snapped to
    // the nearer master would not satisfy.
    require(boxDiffers(a700, a400) && boxDiffers(a550, a400) && boxDiffers(a550, a700) &&
                a550.advance > a400.advance && a550.advance < a700.advance,
            "FreeType did not interpolate outlines and advance widths across the weight axis");
    require(boxDiffers(o400, o700), "the counter glyph did not vary");

    // The PostScript name has to follow the outlines: moving one node by 0.01 must already give a
    // different name.
    VuveZirProject moved = project;
    (*moved.glyphs["A"].strokes[0].vectorPaths)[0].nodes[0].point.x += 0.01;
    require(variableArtifact(moved).postScriptName != first.postScriptName,
            "a master edit reused the variable font identity");

    // From here, each refusal starts from a fresh copy of the fixture and breaks one property, so
    // a refusal can be tied to that property.
    VuveZirProject nodeCount = project;
    (*nodeCount.glyphs["A"].strokes[0].vectorPaths)[0].insertNode(0, 0.5);
    expectRejected(nodeCount, "node-count");
    VuveZirProject winding = project;
    (*winding.glyphs["O"].strokes[0].vectorPaths)[1].reverse();
    expectRejected(winding, "winding");
    VuveZirProject missing = project;
    // The entry for O stays in the map but has no strokes left, so one master has nothing to pair
    // with the other's contours.
    missing.glyphs["O"].strokes.clear();
    expectRejected(missing, "missing-glyph");
    VuveZirProject metric = project;
    metric.metrics.baseline += 0.01;
    expectRejected(metric, "vertical-metric");
    VuveZirProject kerning = project;
    kerning.kerningPairs = std::vector<VuveZirKerningPair>{VuveZirKerningPair{
        .id = "F1111111-2222-4333-8444-555555555555", .left = "A", .right = "O", .value = -20}};
    expectRejected(kerning, "kerning");
    VuveZirProject sameWeight = project;
    (*sameWeight.masters)[0].weight = 700;
    expectRejected(sameWeight, "same-weight");
    VuveZirProject three = project;
    // The third master copies Bold under a new id, name and weight, leaving the number of masters
    // as the thing under test.
    VuveZirMaster black = (*three.masters)[1];
    black.id = "E1111111-2222-4333-8444-555555555555";
    black.name = "Black";
    black.weight = 900;
    three.masters->push_back(black);
    expectRejected(three, "three-master");

    VuveZirProject switched = project;
    // Which master is active is editing state, so the artifact must equal the first one in full.
    switched.switchMaster((*switched.masters)[0].id);
    require(variableArtifact(switched) == first, "switching the active master changed variable export");
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
