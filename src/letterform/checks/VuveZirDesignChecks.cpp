/*
 * Takes one fixture project from edit to exported font and throws at the first wrong result. The
 * project is carried forward through the stages of run(): a moved contour node, then kerning, then
 * a second master, then a JSON round trip, so a later stage depends on the edits before it. Tests
 * that must break a project do so on a copy in their own block. Exports are judged from their
 * bytes, which a small wrapper opens with FreeType and HarfBuzz to read tables and shaped
 * advances. The last step passes the stream on to the smoothing and ink stage.
 */
#include "letterform/checks/VuveZirDesignChecks.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirShortcutAction.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace {

// Throwing here lets the code after a check rely on it: an optional tested by one require is
// dereferenced further down without another test.
void require(bool condition, const char* message) {
    if (!condition) throw VuveZirStore::SelfTestError(message);
}

VuveZirComponentUse use(const std::string& source, double x = 0, double y = 0, double scale = 1) {
    VuveZirComponentUse component;
    component.source = source;
    component.x = x;
    component.y = y;
    component.scale = scale;
    return component;
}

VuveZirGlyph emptyGlyph(const std::string& character) {
    VuveZirGlyph glyph;
    glyph.character = character;
    return glyph;
}

// Walks n points round (0.5, 0.48), stopping before the angle reaches a full turn, so the first
// point is not repeated at the end. The sine term moves the radius by at most 0.00012, which keeps
// the polygon from being a perfect circle. Reversing the order flips the winding, which a nonzero
// fill needs if an inner ring is to stay a hole.
std::vector<VuveZirPoint> ring(int n, double r, bool reversed) {
    std::vector<VuveZirPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double theta = 2 * M_PI * i / n;
        const double ri = r + 0.00012 * std::sin(1.7 * i);
        points.push_back(VuveZirPoint{0.5 + std::cos(theta) * ri, 0.48 + std::sin(theta) * ri, {}, {}, {}});
    }
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

// The exported bytes opened the way a layout engine reads them: a FreeType memory face and
// a HarfBuzz font at 1,000 units, so one font unit is one unit of advance.
class ExportedFont {
public:
    // Keeps its own copy of the bytes, because neither FreeType's memory face nor the read-only
    // HarfBuzz blob copies them; both go on reading from this buffer for as long as they live.
    explicit ExportedFont(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {
        if (FT_Init_FreeType(&library_) != 0 ||
            FT_New_Memory_Face(library_, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0)
            throw VuveZirStore::SelfTestError("The exported font could not be opened.");
        hb_blob_t* blob =
            hb_blob_create(reinterpret_cast<const char*>(bytes_.data()), static_cast<unsigned>(bytes_.size()),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hbFace_ = hb_face_create(blob, 0);
        // The face holds its own reference to the blob, so the local one is given up at once.
        hb_blob_destroy(blob);
        hbFont_ = hb_font_create(hbFace_);
        // HarfBuzz scales design units by this value over the font's units per em, so advances
        // come out in thousandths of an em.
        hb_font_set_scale(hbFont_, 1000, 1000);
    }
    // Handles go in reverse order of creation. The FreeType face has to be released before its
    // library, since closing the library frees the faces it still owns. The byte buffer is a
    // member and so outlasts this body.
    ~ExportedFont() {
        if (hbFont_) hb_font_destroy(hbFont_);
        if (hbFace_) hb_face_destroy(hbFace_);
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    // A copy would hold the same raw handles and release them a second time.
    ExportedFont(const ExportedFont&) = delete;
    ExportedFont& operator=(const ExportedFont&) = delete;

    // The table's bytes; empty when the font has no such table.
    std::vector<std::uint8_t> table(const char* tag) const {
        // This call returns a reference that the caller must release. The bytes are copied out
        // first, because the data pointer belongs to the blob. A missing table gives a blob of
        // length 0 and so an empty vector.
        hb_blob_t* blob = hb_face_reference_table(hbFace_, hb_tag_from_string(tag, 4));
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob, &length);
        std::vector<std::uint8_t> bytes(data, data + length);
        hb_blob_destroy(blob);
        return bytes;
    }

    // The summed advance of the shaped text.
    double advance(const std::string& text) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
        // Shaping needs a direction and script on the buffer; they are guessed from the text
        // itself.
        hb_buffer_guess_segment_properties(buffer);
        // With no feature list HarfBuzz uses its defaults, which include kerning for horizontal
        // text, so a kern table in the font takes effect here.
        hb_shape(hbFont_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        double total = 0;
        for (unsigned i = 0; i < count; ++i) total += positions[i].x_advance;
        hb_buffer_destroy(buffer);
        return total;
    }

private:
    std::vector<std::uint8_t> bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
};

}  // namespace

// Opens the font anew for each call. The table is returned as a copy, so it outlives the temporary
// font, and bytes that FreeType cannot open end in a SelfTestError.
std::vector<std::uint8_t> VuveZirDesignChecks::fontTable(const std::vector<std::uint8_t>& font,
                                                         const char* tag) {
    return ExportedFont(font).table(tag);
}

// Kerning shows up as a change in this sum, so callers compare two fonts on the same text instead
// of expecting an absolute width.
double VuveZirDesignChecks::shapedAdvance(const std::vector<std::uint8_t>& font, const std::string& text) {
    return ExportedFont(font).advance(text);
}

namespace {

// A chain in which each of A to G uses the next letter 16 times and H stays empty. Following every
// reference from A would reach H 16^7 = 268,435,456 times, so a resolver finishes quickly just
// when it reuses the result for a glyph it has already resolved.
VuveZirProject graphProject() {
    const std::vector<std::string> characters = {"A", "B", "C", "D", "E", "F", "G", "H"};
    VuveZirProject project = VuveZirProject::make(makeUuid(), "Empty component graph", characters);
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        std::vector<VuveZirComponentUse> uses;
        for (int k = 0; k < 16; ++k) uses.push_back(use(characters[i + 1]));
        project.glyphs[characters[i]].components = uses;
    }
    return project;
}

// Returns a reference into the project, so a write through it edits the glyph in place. It is
// fetched anew for each edit, because the project's glyphs change when masters are switched. An
// unknown character throws std::out_of_range from at().
VuveZirVectorPath& firstContour(VuveZirProject& project, const std::string& character) {
    VuveZirGlyph& glyph = project.glyphs.at(character);
    require(!glyph.strokes.empty() && glyph.strokes[0].vectorPaths && !glyph.strokes[0].vectorPaths->empty(),
            "The fixture glyph has no Bézier contour.");
    return glyph.strokes[0].vectorPaths->front();
}

// Only shift and option vary between the checks; the second flag stays set and the fourth stays
// clear.
VuveZirShortcutModifiers commandModifiers(bool shift = false, bool option = false) {
    return VuveZirShortcutModifiers{shift, true, option, false};
}

}  // namespace

VuveZirProject VuveZirDesignChecks::fixture() {
    VuveZirProject project =
        VuveZirProject::make(makeUuid(), "Font design QA", {"A", "B", "C", "V", "W", "O"});
    VuveZirStroke rectangle;
    rectangle.vectorPaths =
        std::vector<VuveZirVectorPath>{VuveZirVectorMath::rectangle({0.12, 0.18, 0.65, 0.6}, false)};
    VuveZirGlyph a = emptyGlyph("A");
    a.strokes = {rectangle};
    a.contourDesignWidth = 0.62;
    project.glyphs["A"] = a;
    // These are value copies, not component uses, so moving a node of A later leaves V and W as
    // they are. The copied glyph still says "A", hence the new character.
    for (const char* copy : {"V", "W"}) {
        VuveZirGlyph glyph = a;
        glyph.character = copy;
        project.glyphs[copy] = glyph;
    }
    // B has no strokes of its own, and C reaches A only through B. This gives a chain of two
    // links, with an offset and a scale on the outer one.
    project.glyphs["B"].components = std::vector<VuveZirComponentUse>{use("A")};
    project.glyphs["C"].components = std::vector<VuveZirComponentUse>{use("B", 0.025, 0, 0.9)};
    // The rings are stored as point polygons in contours, not as vectorPaths: 320 points outside
    // and 160 inside, the inner one reversed to form the counter.
    VuveZirStroke rings;
    rings.contours = std::vector<std::vector<VuveZirPoint>>{ring(320, 0.28, false), ring(160, 0.12, true)};
    VuveZirGlyph o = emptyGlyph("O");
    o.strokes = {rings};
    o.contourDesignWidth = 0.62;
    project.glyphs["O"] = o;
    return project;
}

// The order of the stages is part of the test. The reference font is exported after the node edit
// but before kerning, and the masters are added once kerning exists, so that each master has some
// to keep.
void VuveZirDesignChecks::run(std::ostream& out) {
    using VuveZirShortcuts::resolve;
    using Action = VuveZirShortcutAction;
    const std::optional<std::string> none;

    // 1–4: the editor's shortcuts.
    require(resolve("[", none, commandModifiers()) == Action::previousGlyph &&
                resolve("]", none, commandModifiers()) == Action::nextGlyph,
            "Letterform glyph navigation shortcuts changed");
    require(resolve("1", none, commandModifiers(true)) == Action::vectorEditor &&
                resolve("2", none, commandModifiers(true)) == Action::sketchEditor,
            "Dizivadevu vodazi mode shortcuts changed");
    // With shift held, the key delivers "!" or "@" as its character, so the digit has to be found
    // through the second argument.
    require(resolve("!", std::string("1"), commandModifiers(true)) == Action::vectorEditor &&
                resolve("@", std::string("2"), commandModifiers(true)) == Action::sketchEditor,
            "Shifted physical number keys must switch Dizivadevu vodazi modes");
    // An empty result means no action. Adding option to a known shortcut must cancel it, and a key
    // without a mapping must yield nothing.
    require(!resolve("[", none, commandModifiers(false, true)) && !resolve("z", none, commandModifiers()),
            "Letterform shortcuts must leave unrelated commands alone");

    // 5–9: linked and nested components.
    VuveZirProject project = fixture();
    // The unchanged fixture has to be valid first; otherwise the rejections below would prove
    // nothing about the damage done to the copies.
    require(project.isValid(), "Linked component fixture invalid");

    // A snapshot taken before A is edited. It serves as the old state in the next check and again
    // as the source of the detached strokes further down.
    const std::optional<VuveZirGlyph> resolvedB = project.resolvedGlyph("B");
    require(resolvedB.has_value(), "Component source edits did not propagate without baking");
    firstContour(project, "A").nodes.at(0).point.x += 0.01;
    // B must now resolve differently while its own strokes stay empty, which shows that the
    // outline is fetched from A on demand and not stored in B.
    require(project.resolvedGlyph("B") != resolvedB && project.glyphs.at("B").strokes.empty(),
            "Component source edits did not propagate without baking");

    const std::optional<VuveZirGlyph> resolvedC = project.resolvedGlyph("C");
    // The result must be flat: uses of B and A are replaced by strokes, with no component list
    // left over.
    require(resolvedC && !resolvedC->components, "Nested component did not resolve");
    {
        VuveZirProject copy = project;
        // Closes a loop over three glyphs: A uses C, C uses B and B uses A.
        copy.glyphs["A"].components = std::vector<VuveZirComponentUse>{use("C")};
        require(!copy.isValid(), "Cyclic component reference accepted");
    }
    {
        VuveZirProject copy = project;
        // A's rectangle lies between 0 and 1, so an offset of 2 moves all of it outside that
        // range.
        copy.glyphs["B"].components->at(0).x = 2;
        require(!copy.isValid(), "Out-of-bounds component accepted");
    }

    // 10–13: empty component graphs.
    const VuveZirProject graph = graphProject();
    {
        // The clock covers validation and resolving together. The time is printed but not compared
        // with a limit, so a slow run does not fail here.
        const auto start = std::chrono::steady_clock::now();
        const bool valid = graph.isValid();
        const std::optional<VuveZirGlyph> a = graph.resolvedGlyph("A");
        require(valid && a && a->strokes.empty(),
                "Repeated empty component trees must resolve without expanding every reference");
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char line[96];
        std::snprintf(line, sizeof line, "PERF: 8-level, 16-way empty component validation %.3f ms", ms);
        out << line << '\n' << std::flush;
    }
    {
        VuveZirProject copy = graph;
        copy.characters.push_back("I");
        copy.glyphs["I"] = emptyGlyph("I");
        copy.glyphs["H"].components = std::vector<VuveZirComponentUse>{use("I")};
        auto& uses = *copy.glyphs["A"].components;
        uses.insert(uses.begin(), use("H"));
        require(!copy.resolvedGlyph("A"), "Cached empty components bypassed the nesting limit");
    }
    {
        VuveZirProject copy = graph;
        // H pointing back to A closes a loop through all eight glyphs. No ink is involved, yet the
        // reference must still be refused.
        copy.glyphs["H"].components = std::vector<VuveZirComponentUse>{use("A")};
        require(!copy.resolvedGlyph("A"), "Empty component caching bypassed cycle rejection");
    }
    {
        // Joins the empty chain to the real fixture. A, B and C already exist there, so D to H are
        // added, each to the character list and the glyph map alike.
        VuveZirProject mixed = project;
        for (const std::string& character : graph.characters) {
            if (!mixed.glyphs.count(character)) {
                mixed.characters.push_back(character);
                mixed.glyphs[character] = graph.glyphs.at(character);
            }
        }
        // Empty uses stand before and after the one that has ink, so a wrongly reused result would
        // show up on either side of A.
        mixed.glyphs["B"].components =
            std::vector<VuveZirComponentUse>{use("H"), use("A", 0.01, 0, 0.8), use("H")};
        // The control differs from the mixed project just in lacking the uses of H.
        VuveZirProject control = mixed;
        auto& uses = *control.glyphs["B"].components;
        uses.erase(
            std::remove_if(uses.begin(), uses.end(),
                           [](const VuveZirComponentUse& component) { return component.source == "H"; }),
            uses.end());
        // Resolving C instead of B carries the empty uses through one more level, with its own
        // offset and 0.9 scale.
        require(mixed.resolvedGlyph("C") == control.resolvedGlyph("C"),
                "Empty component reuse changed nested nonempty geometry, transforms or metrics");
    }

    // 14–16: exports and decomposition.
    const VuveZirTrueTypeArtifact reference = VuveZirTrueTypeExporter::artifact(project);
    // Equality down to the byte means that flattening before export changes nothing, and that two
    // exports of the same design agree.
    require(reference.data == VuveZirTrueTypeExporter::artifact(project.outputProject()).data,
            "Component export differs from resolved outline export");
    require(VuveZirSVGCollectionExporter::artifacts(project, std::nullopt) ==
                VuveZirSVGCollectionExporter::artifacts(project.outputProject(), std::nullopt),
            "SVG collection did not resolve linked components");
    {
        VuveZirGlyph decomposed = project.glyphs.at("B");
        // Detaches the same source strokes twice, as if the component were decomposed two times
        // into one glyph. Each call has to hand out new ids.
        decomposed.strokes = VuveZirDesign::detachedStrokes(resolvedB->strokes);
        for (VuveZirStroke& stroke : VuveZirDesign::detachedStrokes(resolvedB->strokes))
            decomposed.strokes.push_back(std::move(stroke));
        decomposed.components.reset();
        // The sets drop duplicates while the counters do not: two contours with a shared id would
        // leave one entry against a count of 2.
        std::set<std::string> contourIDs, nodeIDs;
        std::size_t contours = 0, nodes = 0;
        for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(decomposed)) {
            ++contours;
            contourIDs.insert(path.id);
            for (const VuveZirVectorNode& node : path.nodes) {
                ++nodes;
                nodeIDs.insert(node.id);
            }
        }
        require(contourIDs.size() == contours && nodeIDs.size() == nodes,
                "Decomposed copies share editable node identities");
    }

    // 17–23: kerning groups, exceptions and their export.
    VuveZirKerningGroup straight{makeUuid(), "Straight", {"A", "B"}, VuveZirKerningSide::left};
    VuveZirKerningGroup diagonal{makeUuid(), "Diagonal", {"V", "W"}, VuveZirKerningSide::right};
    project.kerningGroups = std::vector<VuveZirKerningGroup>{straight, diagonal};
    // The four pairs run from general to specific. A V matches three of them and must take the
    // glyph pair, -120; A W falls back to glyph against group, -100; B W has just the group pair,
    // -80.
    project.kerningPairs = std::vector<VuveZirKerningPair>{
        {makeUuid(), straight.reference(), diagonal.reference(), -80},
        {makeUuid(), "A", diagonal.reference(), -100},
        {makeUuid(), "A", "V", -120},
        {makeUuid(), "B", "V", 0},
    };
    // The 0 stored for B V is a real exception, so it must win over the group's -80 instead of
    // counting as no entry.
    require(project.isValid() && project.kerning("A", "V") == -120 && project.kerning("A", "W") == -100 &&
                project.kerning("B", "W") == -80 && project.kerning("B", "V") == 0,
            "Kerning group/exception precedence failed");
    const std::set<std::string> characters(project.characters.begin(), project.characters.end());
    // Two left and two right glyphs give four combinations. B V resolves to zero and drops out,
    // leaving A V, A W and B W.
    require(project.resolvedKerning(characters).size() == 3,
            "Zero kerning exception failed to override group");
    const VuveZirTrueTypeArtifact kerned = VuveZirTrueTypeExporter::artifact(project);
    // The outlines are the same in both exports, so kerning alone has to change the PostScript
    // name; two differing fonts would otherwise share one.
    require(kerned.postScriptName != reference.postScriptName, "Kerning changes reused font identity");
    require(!fontTable(kerned.data, "kern").empty(), "Kerning table missing from exported font");
    // Subtracting the unkerned advance cancels the glyph widths and leaves -120, so adding 120
    // should give about 0.
    require(std::fabs(shapedAdvance(kerned.data, "AV") - shapedAdvance(reference.data, "AV") + 120) < 0.1,
            "HarfBuzz did not apply the exported pair kerning");
    {
        // The no-break space gets a glyph and a pair but is not added to the character list, so
        // the exported bytes must stay identical.
        VuveZirProject copy = project;
        const std::string noBreakSpace = "\u00A0";
        copy.glyphs[noBreakSpace] = emptyGlyph(noBreakSpace);
        if (copy.kerningPairs) copy.kerningPairs->push_back({makeUuid(), "A", noBreakSpace, -70});
        require(VuveZirTrueTypeExporter::artifact(copy).data == kerned.data,
                "Nonexported cmap alias changed kerning without a revision");
    }
    {
        // A is already in the left group "Straight". A second left group with A would leave two
        // candidates for its group kerning.
        VuveZirProject copy = project;
        if (copy.kerningGroups)
            copy.kerningGroups->push_back({makeUuid(), "Duplicate", {"A"}, VuveZirKerningSide::left});
        require(!copy.isValid(), "Ambiguous same-side group membership accepted");
    }

    // 24–25: masters keep their own designs.
    const VuveZirGlyphSet unedited = project.glyphs;
    project.addMaster("Bold", 700);
    require(project.activeMasterID && project.masters && !project.masters->empty(),
            "Switching masters lost the original design");
    const std::string boldID = *project.activeMasterID;
    const std::string firstID = project.masters->front().id;
    // Guards the accesses below, which use the second node and the first pair without further
    // tests.
    require(
        firstContour(project, "A").nodes.size() > 1 && project.kerningPairs && !project.kerningPairs->empty(),
        "Switching masters lost the original design");
    // Changes both outline and kerning in the new master, since each has to be kept apart. The
    // first pair is the group pair, which goes from -80 to -60.
    firstContour(project, "A").nodes[1].point.x -= 0.04;
    project.kerningPairs->front().value = -60;
    const VuveZirGlyphSet edited = project.glyphs;
    // Switching away must store the edited master and bring back the first one; switching back
    // must then restore the edits. Both directions are compared with full snapshots of the glyphs.
    project.switchMaster(firstID);
    require(project.glyphs == unedited && project.kerningPairs && !project.kerningPairs->empty() &&
                project.kerningPairs->front().value == -80,
            "Switching masters lost the original design");
    project.switchMaster(boldID);
    require(project.glyphs == edited && project.kerningPairs && !project.kerningPairs->empty() &&
                project.kerningPairs->front().value == -60,
            "Switching masters lost edits or kerning");

    // 26–29: persistence and the exported weight.
    const std::string encoded = Json(project).dump();
    const VuveZirProject decoded = Json::parse(encoded).get<VuveZirProject>();
    require(decoded == project && decoded.isValid(), "Components/masters/kerning did not persist");
    const VuveZirMaster* active = nullptr;
    if (decoded.masters)
        for (const VuveZirMaster& master : *decoded.masters)
            if (decoded.activeMasterID == master.id) {
                active = &master;
                break;
            }
    require(decoded.masters && active && active->weight == 700, "The active master weight did not persist");
    const VuveZirTrueTypeArtifact decodedFont = VuveZirTrueTypeExporter::artifact(decoded);
    {
        const std::vector<std::uint8_t> os2 = fontTable(decodedFont.data, "OS/2");
        // usWeightClass is a big-endian 16-bit value at byte 4 of the table, hence the minimum
        // size of 6. For 700 the bytes are 2 and 188: 2 × 256 + 188.
        require(os2.size() >= 6 && ((os2[4] << 8) | os2[5]) == 700,
                "Active master weight was not written to OS/2.usWeightClass");
    }
    {
        // Changes nothing but the active master's weight, so a new PostScript name can come from
        // that alone.
        VuveZirProject copy = decoded;
        if (copy.masters)
            for (VuveZirMaster& master : *copy.masters)
                if (copy.activeMasterID == master.id) {
                    master.weight = 400;
                    break;
                }
        require(VuveZirTrueTypeExporter::artifact(copy).postScriptName != decodedFont.postScriptName,
                "Changing master weight reused the exported font identity");
    }

    runSmoothingAndInk(out);
}

}  // namespace glyphmere
