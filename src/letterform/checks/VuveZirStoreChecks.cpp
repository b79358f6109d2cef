/*
 * Exercises the letterform store, its drawing operations and its SVG writer in a throwaway folder,
 * and throws at the first expectation that does not hold. Edits go through one store object, and a
 * second one is then opened on the same path to see what reached the disk rather than what is in
 * memory. Later blocks lean on earlier ones: the import block copies the projects of the main
 * store, and the corrupt-file block reuses its project id. The entry at the end prints its PASS
 * line once the self-test has returned without an exception.
 */
#include "letterform/checks/VuveZirStoreChecks.hpp"

#include <cmath>
#include <fstream>
#include <system_error>

#include "letterform/document/VuveZirImportAPI.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

// Both arguments are evaluated before the call, so a message expression must be valid even when
// the condition holds. Because a failure throws, code after a require may rely on its condition,
// as the dereferences of optional ids below do.
void require(bool condition, const std::string& message) {
    if (!condition) throw VuveZirStore::SelfTestError(message);
}

// A fresh private folder (mkdtemp), removed again whatever happens.
class WorkFolder {
public:
    WorkFolder() : path_(Locations::makeTemporaryFolder("Glyphmere-VuveZirSelfTest-")) {}
    // The error_code overload reports a failed removal instead of throwing. This destructor can
    // run while a SelfTestError is unwinding, and a second exception leaving it then would
    // terminate the program.
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // under the other.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// An omitted pressure or tilt stays an empty optional, which is different from a recorded 0; the
// exporter and legacy checks depend on that difference.
VuveZirPoint point(double x, double y, std::optional<double> pressure = {}, std::optional<double> tiltX = {},
                   std::optional<double> tiltY = {}) {
    return VuveZirPoint{x, y, pressure, tiltX, tiltY};
}

// The stroke keeps its default id unless the caller sets one afterwards, as the self-test does for
// testStroke.
VuveZirStroke penStroke(std::vector<VuveZirPoint> points, double width,
                        std::optional<VuveZirNibStyle> nib = std::nullopt) {
    VuveZirStroke stroke;
    stroke.points = std::move(points);
    stroke.width = width;
    stroke.nibStyle = nib;
    return stroke;
}

VuveZirGlyph glyphOf(const std::string& character, std::vector<VuveZirStroke> strokes) {
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = std::move(strokes);
    return glyph;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void flush(VuveZirStore& store) {
    store.flushPendingSave();
}

}  // namespace

void VuveZirStore::selfTest() {
    // Declared before the stores, so it is destroyed after them and the folder outlives every
    // store that writes into it.
    WorkFolder work;
    const fs::path folder = work.path();
    const fs::path mainFile = folder / "vuve-zir.json";

    VuveZirStroke testStroke = penStroke({point(0.1, 0.2), point(0.8, 0.9)}, 0.03);
    // The fixed id is used again further down, where a legacy stroke is assembled as JSON.
    testStroke.id = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
    const VuveZirGlyph testGlyph = glyphOf("A", {testStroke});
    const VuveZirStroke eraserNeighbour = penStroke({point(0.75, 0.75), point(0.9, 0.9)}, 0.02);
    const VuveZirStroke pressureStroke =
        penStroke({point(0.1, 0.2, 0.2), point(0.8, 0.9, 0.75, -0.2, 0.4)}, 0.03);
    const VuveZirMetrics defaultMetrics;

    // 1–11: the main store.
    VuveZirStore s(mainFile);
    std::optional<std::string> p = s.addProject("Test face");
    require(p.has_value(), "Could not create the test project.");
    // No flush comes between this call and the opening of r1, so with true as the last argument
    // the edit has to be on disk when setGlyph returns.
    s.setGlyph(testGlyph, *p, true);
    require(s.error().empty(), s.error());
    // A name made of whitespace is not refused: it has to become "Untitled font" and leave the
    // error text empty. The import block later builds its expected name on this result.
    s.renameProject(*p, "  \n ");
    require(s.selectedProject() && s.selectedProject()->name == "Untitled font" && s.error().empty(),
            "Whitespace-only project names must remain valid and saveable.");
    {
        VuveZirStore r1(mainFile);
        auto selected = r1.selectedProject();
        require(selected && selected->glyphs.count("A") && selected->glyphs.at("A") == testGlyph,
                "The saved glyph did not round-trip.");
        require(!selected || !selected->previewInkHex, "Older projects should use the default preview ink.");
    }
    // The id of the active master is read from s and its weight from the reopened file. The check
    // therefore passes only if addMaster made the 700 master active and the save carried it to
    // disk.
    s.updateProject(*p, true, [](VuveZirProject& project) { project.addMaster("Bold", 700); });
    {
        VuveZirStore r2(mainFile);
        bool persisted = false;
        auto active = s.selectedProject() ? s.selectedProject()->activeMasterID : std::nullopt;
        if (auto selected = r2.selectedProject(); selected && selected->masters && active) {
            for (const VuveZirMaster& master : *selected->masters) {
                if (master.id == *active && master.weight == 700) persisted = true;
            }
        }
        require(s.error().empty() && persisted,
                "A 700 master weight did not persist through the Letterform save path.");
    }
    s.updateProject(*p, true, [](VuveZirProject& project) { project.previewInkHex = "3278AB"; });
    {
        VuveZirStore r3(mainFile);
        auto selected = r3.selectedProject();
        require(selected && selected->previewInkHex == "3278AB", "Preview ink did not persist.");
    }
    // A value that is not a colour must be refused with an error text. The valid colour is then
    // set again, and the next two checks read s itself, to see that the glyph and the name
    // survived the refusal.
    s.updateProject(*p, true, [](VuveZirProject& project) { project.previewInkHex = "invalid"; });
    require(!s.error().empty(), "Invalid preview ink was accepted.");
    s.updateProject(*p, true, [](VuveZirProject& project) { project.previewInkHex = "3278AB"; });
    require(s.selectedProject() && s.selectedProject()->completedCount() == 1,
            "Glyph completion was not restored.");
    require(s.selectedProject() && s.selectedProject()->name == "Untitled font",
            "The safe project name did not round-trip.");
    // Looks for the folder beside the document file; its contents are not examined.
    require(fs::is_directory(folder / "Backups"),
            "Dizivadevu Vodazi did not create an automatic state backup.");

    // 12: a file where a parent folder must be created.
    {
        // A regular file in the place of a parent folder makes directory creation fail whatever
        // the user's permissions are, so the failure does not depend on the account running the
        // check.
        std::ofstream blocker(folder / "blocked-parent", std::ios::binary);
        blocker << "file blocks directory creation";
        // Throws a file error rather than SelfTestError, which keeps a fixture that could not be
        // written apart from a store that misbehaved.
        if (!blocker.good())
            throw Error(ErrorDomain::file, "The check fixture \"blocked-parent\" could not be written.");
    }
    {
        VuveZirStore b(folder / "blocked-parent" / "nested" / "vuve-zir.json");
        std::optional<std::string> id = b.addProject("Must not appear");
        // A failed creation has to be rolled back completely: no id returned, no project in the
        // list, no selection pointing at one, and an error text for the caller.
        require(!id && b.state().projects.empty() && !b.state().selectedProject && !b.error().empty(),
                "A failed Letterform project creation reported success or left a phantom project.");
    }

    // 13–14: a folder where the document file must be written.
    {
        // The folder "failed-update" does not exist yet, so the first save has to create it for
        // addProject to succeed.
        const fs::path failedFile = folder / "failed-update" / "vuve-zir.json";
        VuveZirStore f(failedFile);
        std::optional<std::string> fp = f.addProject("Saved before failure");
        require(fp.has_value(), "Could not create the failed-update fixture.");
        // A copy taken after the successful save; the failed update below must bring the state
        // back to exactly this value.
        const VuveZirState remembered = f.state();
        // Swapping the file for a directory of the same name makes the next save fail, since a
        // file can be neither opened for writing nor renamed over a directory. The store already
        // holds its project in memory, so this reaches the update path and not the loading path.
        fs::remove(failedFile);
        fs::create_directory(failedFile);
        f.updateProject(*fp, true,
                        [](VuveZirProject& project) { project.previewText = "This edit cannot be saved"; });
        require(f.state() == remembered && !f.error().empty(),
                "A failed Letterform project update remained in memory or hid its save error.");
    }

    // 15: backup projects import as independent copies.
    {
        VuveZirStore i(folder / "imported-vuve-zir.json");
        bool imported = i.importProjects(s.state().projects);
        // The size is tested before projects[0] and count before at, so a bad import ends in the
        // message below and not in an out-of-range access. The copy needs a new id and the suffix
        // " (imported)", while its glyph must equal the source.
        bool copied = imported && i.state().projects.size() == 1 && i.state().projects[0].id != *p &&
                      i.state().projects[0].name == "Untitled font (imported)" &&
                      i.state().projects[0].glyphs.count("A") &&
                      i.state().projects[0].glyphs.at("A") == testGlyph;
        require(copied, "Dizivadevu Vodazi backup projects did not import as independent copies.");
    }

    // 16–23: revisions, termination flush and deletion recovery.
    const fs::path revisionFile = folder / "revisioned-vuve-zir.json";
    // Kept outside the block because v2 and v3 look the projects up by id after the store that
    // created them is gone.
    std::string vp, gp;
    {
        VuveZirStore v(revisionFile);
        std::optional<std::string> created = v.addProject("Revision test");
        require(created.has_value(), "Could not create the persistence revision fixture.");
        vp = *created;
        // Twelve snapshots are queued without waiting, then one more edit is made and flushed. If
        // an older snapshot could land after the newer state, the reopened file would show some
        // "Queued revision" text instead of "Termination flush".
        for (int n = 1; n <= 12; ++n) {
            v.updateProject(vp, false, [n](VuveZirProject& project) {
                project.previewText = "Queued revision " + std::to_string(n);
            });
            v.enqueueSnapshotSave();
        }
        v.updateProject(vp, false,
                        [](VuveZirProject& project) { project.previewText = "Termination flush"; });
        v.scheduleSave(60);
        // The file is reopened straight away, so flush must have the scheduled edit on disk by the
        // time it returns.
        flush(v);
        {
            VuveZirStore reopened(revisionFile);
            auto selected = reopened.selectedProject();
            require(selected && selected->previewText == "Termination flush",
                    "A stale background snapshot overwrote the latest Dizivadevu Vodazi state.");
        }
        std::optional<std::string> generated =
            v.addGeneratedProject(VuveZirProject::make(std::nullopt, "Generated fixture", {"A"}));
        require(generated.has_value(), "Could not add a generated project without blocking persistence.");
        gp = *generated;
        flush(v);
        {
            VuveZirStore reopened(revisionFile);
            auto selected = reopened.selectedProject();
            require(
                reopened.state().selectedProject == gp && selected && selected->name == "Generated fixture",
                "The generated project was not persisted by the termination flush path.");
        }
        // A save is left scheduled while both projects are deleted, so the deletions have to hold
        // up against an outstanding save as well.
        v.scheduleSave(60);
        // The generated project is the selected one here. Deleting the other must leave the
        // selection on gp, and deleting gp next must leave no selection instead of an id without a
        // project.
        bool deleted = v.deleteProject(vp);
        require(deleted && v.state().selectedProject == gp && v.state().projects.size() == 1,
                "Deleting an unselected Dizivadevu Vodazi project changed the selection.");
        deleted = v.deleteProject(gp);
        require(deleted && v.state().projects.empty() && !v.state().selectedProject,
                "Deleting the last Dizivadevu Vodazi project left an invalid selection.");
        flush(v);
    }
    {
        VuveZirStore v2(revisionFile);
        // The terms run in order and each changes what the next one sees. Two deleted projects are
        // listed, vp is restored and becomes selected, a second restore of vp is refused, and so
        // is deleting an unknown id. One deleted project remains, which v3 confirms.
        bool recovered = v2.state().projects.empty() && v2.state().deletedProjects &&
                         v2.state().deletedProjects->size() == 2 && v2.restoreProject(vp) &&
                         v2.selectedProject() && v2.selectedProject()->previewText == "Termination flush" &&
                         !v2.restoreProject(vp) && !v2.deleteProject(makeUuid()) && v2.state().isValid();
        require(recovered,
                "Dizivadevu Vodazi deletion recovery lost data or accepted duplicate restoration.");
    }
    {
        // No flush is called on v2, so the restore must have reached the disk by the time v2 was
        // destroyed.
        VuveZirStore v3(revisionFile);
        auto selected = v3.selectedProject();
        require(selected && selected->id == vp && v3.state().deletedProjects &&
                    v3.state().deletedProjects->size() == 1,
                "Restored Dizivadevu Vodazi projects did not persist.");
    }

    // 24–25: optimistic whole-project replacement.
    {
        const fs::path artworkFile = folder / "artwork-import.json";
        VuveZirStore a(artworkFile);
        a.addProject("Artwork transaction");
        std::optional<VuveZirProject> original = a.selectedProject();
        if (!original) throw VuveZirStore::SelfTestError("The artwork transaction fixture has no project.");
        VuveZirProject edited = *original;
        edited.glyphs["A"] = testGlyph;
        // The first argument is the project the caller believes is current, the second its
        // replacement. The first call matches and stores edited; the second still expects original
        // and must be refused; the third expects edited and puts original back, which is how an
        // undo works.
        bool transactional = a.replaceArtworkProject(*original, edited) &&
                             !a.replaceArtworkProject(*original, *original) &&
                             a.replaceArtworkProject(edited, *original);
        require(transactional, "Artwork import/undo accepted a stale snapshot or lost its original project.");
        flush(a);
        VuveZirStore reopened(artworkFile);
        // The whole project is compared, so an undo that disturbed some other compared field would
        // fail as well as one that lost the glyph.
        require(reopened.selectedProject() == original,
                "Artwork import Undo did not preserve the original project on disk.");
    }

    // 26–27: an unreadable file is never written.
    {
        const fs::path corruptFile = folder / "corrupt.json";
        const std::string corrupt = "{ definitely-not-json";
        AtomicFile::write(corruptFile, corrupt);
        {
            VuveZirStore c(corruptFile);
            // Reading failed, so save, delete and restore must each report false; a write at this
            // point would replace content the user might still recover by hand.
            require(c.readBlocked() && !c.save() && !c.deleteProject(*p) && !c.restoreProject(*p),
                    "A corrupt project was not write-blocked.");
        }
        // Read after c has been destroyed, so a write made during its destruction would be noticed
        // too.
        require(GlyphmereInputFile::read(corruptFile, GlyphmereInputFile::dataFileLimit) == corrupt,
                "A corrupt project was overwritten.");
    }

    // 28–30: import requests and legacy decoding.
    require(VuveZirImportAPI::request("/tmp/glyph.svg", "A").format == VuveZirImportFormat::svg,
            "SVG import request validation failed.");
    {
        // Keys absent from older data must decode to empty optionals, neither throwing nor turning
        // into 0.
        VuveZirPoint legacy = Json::parse(R"({"x":0.2,"y":0.3})").get<VuveZirPoint>();
        require(legacy.isValid() && !legacy.pressure && !legacy.tiltX && !legacy.tiltY,
                "Pre-pressure Dizivadevu Vodazi points are no longer backward compatible.");
        // Json::array states that points is a list holding one point; bare nested braces would
        // leave the choice between array and object to deduction.
        Json strokeJson = {
            {"id", testStroke.id}, {"points", Json::array({{{"x", 0.2}, {"y", 0.3}}})}, {"width", 0.03}};
        VuveZirStroke legacyStroke = strokeJson.get<VuveZirStroke>();
        require(legacyStroke.isValid() && !legacyStroke.nibStyle,
                "Pre-nib-style Dizivadevu Vodazi strokes are no longer backward compatible.");
    }

    // 31–32: pen operations.
    {
        // The result lies 0.72 of the way from the second point to the first: x is 0.2 + 0.72 ×
        // 0.6 = 0.632 and pressure is 0.25 + 0.72 × 0.5 = 0.61.
        VuveZirPoint smoothed = VuveZirDrawingOperations::smoothed(
            point(0.8, 0.9, 0.75, -0.2, 0.4), point(0.2, 0.3, 0.25), VuveZirSmoothingLevel::gentle);
        require(smoothed.isValid() && std::fabs(smoothed.x - 0.632) <= 1e-6 && smoothed.pressure &&
                    std::fabs(*smoothed.pressure - 0.61) <= 1e-6,
                "Deterministic stroke smoothing failed.");
        // The eraser sits at the middle of testStroke, about 0.49 from both of its stored points,
        // so a hit within 0.04 requires measuring to the segment between them. The neighbour's
        // nearest end is about 0.36 away and must survive.
        auto survivors =
            VuveZirDrawingOperations::erasing({testStroke, eraserNeighbour}, point(0.45, 0.55), 0.04);
        require(survivors == std::vector<VuveZirStroke>{eraserNeighbour}, "Whole-stroke erasing failed.");
    }

    // 33–36: the single-glyph SVG writer.
    {
        std::string first = VuveZirSVGExporter::string("Test & face", testGlyph, defaultMetrics);
        std::string second = VuveZirSVGExporter::string("Test & face", testGlyph, defaultMetrics);
        require(first == second && contains(first, "<polyline") && contains(first, "Test &amp; face"),
                "Deterministic SVG export failed.");
        // An SVG polyline has one stroke width for its whole length, so a stroke whose pressure
        // varies has to be written as separate line elements.
        std::string pressured =
            VuveZirSVGExporter::string("Pressure", glyphOf("P", {pressureStroke}), defaultMetrics);
        require(contains(pressured, "<line"), "Pressure-aware SVG export failed.");
        std::string marker = VuveZirSVGExporter::string(
            "Marker", glyphOf("M", {penStroke(testStroke.points, 0.03, VuveZirNibStyle::marker)}),
            defaultMetrics);
        require(contains(marker, "stroke-linecap=\"square\""),
                "Marker SVG export lost its flat nib geometry.");
        std::string outline = VuveZirSVGExporter::string(
            "Outline", glyphOf("O", {penStroke(testStroke.points, 0.03, VuveZirNibStyle::outline)}),
            defaultMetrics);
        // Counts the pieces the text would split into at each polyline tag, which is one more than
        // the number of tags: two rails give 3.
        std::size_t pieces = 1;
        for (std::size_t at = outline.find("<polyline"); at != std::string::npos;
             at = outline.find("<polyline", at + 1)) {
            ++pieces;
        }
        require(pieces == 3, "Outline SVG export must produce two transparent rails.");
    }
}

namespace VuveZirStoreChecks {

// A failed check leaves as an exception before anything is printed, so the PASS line cannot appear
// after a failure.
void run(std::ostream& out) {
    VuveZirStore::selfTest();
    out << "PASS: Dizivadevu Vodazi store checks\n" << std::flush;
}

}  // namespace VuveZirStoreChecks
}  // namespace glyphmere
