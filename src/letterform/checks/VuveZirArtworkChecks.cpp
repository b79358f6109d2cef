/*
 * Exercises artwork import from end to end: sample sheets are written to a private temporary
 * folder, read back, scanned into regions, turned into glyphs and compared with the unfitted
 * tracing of the same scan. run() drives the stages in order, and the fixtures must be written
 * first because the practice sets and the alphabet are loaded from that folder. Stages pass data
 * through arguments and report progress to the given stream, while a failed expectation goes to
 * fail(). The fixture hook is the one piece of state kept between calls. The folder is removed
 * when run() ends, also by an exception.
 */
#include "letterform/checks/VuveZirArtworkChecks.hpp"

#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/checks/VuveZirArtworkChecksSupport.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirArtworkChecks {

namespace fs = std::filesystem;

namespace {

// Empty unless set, and read without a lock, so it has to be set before run() starts.
FixtureHook fixtureHook;

// Samples along each side of the box: 160 × 160 makes 25,600 points per comparison.
constexpr int overlapSamples = 160;
// An upper limit only; a worker that stops properly wakes the waiting thread at once.
constexpr auto cancellationWait = std::chrono::seconds(5);

// A new private folder "quillnest-artwork-<UUID>" in the temporary folder, made exclusively
// (an existing name takes a new UUID).
fs::path makeCheckFolder() {
    const fs::path parent = Locations::temporaryFolder();
    // Starting with EEXIST lets the loop begin. Only a name collision is tried again, up to eight
    // times in all; another error ends the loop and is reported with its own code.
    int code = EEXIST;
    for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt) {
        const fs::path folder = parent / ("quillnest-artwork-" + makeUuid());
        // mkdir both tests and creates in one step, so no other process can slip in between. Mode
        // 0700 keeps the folder to its owner.
        if (::mkdir(folder.c_str(), 0700) == 0) return folder;
        code = errno;
    }
    throw Error(
        ErrorDomain::file,
        "The artwork check folder could not be created (" + std::generic_category().message(code) + ").",
        code);
}

// Removes the folder on every way out; a failed removal is ignored.
struct FolderRemoval {
    fs::path folder;
    explicit FolderRemoval(fs::path made) : folder(std::move(made)) {}
    // A copy would delete the folder at the end of its own life while the original is still in
    // use.
    FolderRemoval(const FolderRemoval&) = delete;
    FolderRemoval& operator=(const FolderRemoval&) = delete;
    ~FolderRemoval() {
        // The overload with an error code reports failure without throwing it; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

int contourCount(const VuveZirGlyph& glyph) {
    return static_cast<int>(VuveZirVectorMath::paths(glyph).size());
}

VuveZirArtworkScan scanned(const VuveZirArtworkSource& source, const VuveZirArtworkOptions& options = {}) {
    return VuveZirArtworkEngine::scan(source, options, false);
}

VuveZirArtworkSource sourceOf(RasterImage image, std::string filename, VuveZirImportFormat format) {
    VuveZirArtworkSource source;
    source.image = std::move(image);
    source.filename = std::move(filename);
    source.format = format;
    return source;
}

void giveLetters(VuveZirArtworkScan& scan, std::string_view letters) {
    // Letters are matched to regions by position, so the text must follow the order in which the
    // scan lists them. Extra letters or regions are left alone.
    for (std::size_t k = 0; k < letters.size() && k < scan.regions.size(); ++k)
        scan.regions[k].character = std::string(1, letters[k]);
}

// The reference points into the project, which must therefore outlive its use.
const VuveZirGlyph& glyphOf(const VuveZirProject& project, const std::string& character) {
    const auto found = project.glyphs.find(character);
    if (found == project.glyphs.end())
        throw VuveZirStore::SelfTestError("An imported project has no glyph " + character + ".");
    return found->second;
}

std::string letterAt(std::string_view letters, std::size_t k) {
    return std::string(1, letters[k]);
}

// 2. One practice set through scan, fitting, persistence, export and suggestions.
void practiceSet(const fs::path& folder, std::string_view stem, std::string_view letters,
                 const std::vector<int>& expectedContours, std::ostream& out) {
    // The stem names the PNG file and also selects the extra h check below. expectedContours runs
    // parallel to letters and needs an entry for each of them.
    const std::string name(stem);
    const VuveZirArtworkSource source = VuveZirArtworkReader::load(folder / (name + ".png"));
    VuveZirArtworkScan scan = scanned(source);
    // Checked before letters are given out, because one split or merged region would shift all the
    // letters after it.
    if (scan.regions.size() != letters.size())
        fail(name + " detached marks split or letters merged: " + std::to_string(scan.regions.size()));
    giveLetters(scan, letters);
    // Both projects come from the same scan and differ only in the last argument, so any
    // difference in ink comes from the fitting.
    const VuveZirProject fitted = VuveZirArtworkEngine::project(scan, name, std::nullopt, false, true);
    const VuveZirProject raw = VuveZirArtworkEngine::project(scan, name, std::nullopt, false, false);

    long long totalPoints = 0, totalAnchors = 0;
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const std::string letter = letterAt(letters, k);
        const VuveZirGlyph& glyph = glyphOf(fitted, letter);
        if (contourCount(glyph) != expectedContours[k])
            fail(name + " lost a counter or detached mark in " + letter);
        long long points = 0;
        for (const auto& ring : scan.regions[k].contours) points += static_cast<long long>(ring.size());
        const long long anchors = static_cast<long long>(nodeCount(glyph));
        out << "ARTWORK GLYPH " << name << " " << letter << ": " << points << " → " << anchors << '\n';
        totalPoints += points;
        totalAnchors += anchors;
        const double ratio = overlapRatio(glyph, glyphOf(raw, letter));
        // The requirement itself does not pass; the ratio has to exceed it.
        if (!(ratio > overlapRequirement))
            fail(name + " " + letter + " curve fitting changed too much ink: " + shortestDecimal(ratio));
    }
    // Density is judged on the totals of the set, so an intricate letter can be balanced by
    // simpler ones.
    if (!editable(totalPoints, totalAnchors))
        fail(name + " remained too dense to edit: " + std::to_string(totalPoints) + " → " +
             std::to_string(totalAnchors));
    if (jsonRoundTrip(fitted) != fitted) fail("Edge-case curves failed persistence");
    // The font itself is dropped: this step checks only that the export completes without
    // throwing.
    VuveZirTrueTypeExporter::artifact(fitted);

    const VuveZirStarterProposal proposal = VuveZirStarterAssist::propose(fitted, true, true);
    if (!coversOtherLetters(proposal, letters)) fail("Edge-case suggestions lost Latin coverage");

    // Takes the suggested h through SVG export, rendering and a fresh scan, so it is judged by its
    // ink and not by its nodes. A second region would mean that a part has come loose, a second
    // contour that a hole has appeared.
    if (stem == "handwriting-nopij") {
        if (const auto h = proposal.glyphs.find("h"); h != proposal.glyphs.end()) {
            const std::vector<std::uint8_t> bytes =
                VuveZirSVGExporter::data("h join check", h->second, fitted.metrics);
            const VuveZirArtworkScan hScan =
                scanned(sourceOf(VuveZirArtworkReader::svgImage(std::string_view(
                                     reinterpret_cast<const char*>(bytes.data()), bytes.size())),
                                 "h.svg", VuveZirImportFormat::svg));
            if (hScan.regions.size() != 1 || hScan.regions[0].contours.size() != 1)
                fail("Handwritten h extension detached from the n stem or introduced a hole");
        }
    }
    // The percentage is plain text and does not follow overlapRequirement if that changes.
    out << "ARTWORK EDGE " << name << ": " << totalPoints << " → " << totalAnchors
        << " anchors; counters, detached marks, >97.5% overlap, persistence and font export passed\n";
}

// 3. The rounded A traced from a coarse bitmap, with an open pen edit, fitted hard.
void coarseA(std::ostream& out) {
    const RasterImage rendered = VuveZirArtworkReader::svgImage(VuveZirExamples::roundedASVG);
    RasterImage bitmap = RasterImage::blank(240, 260);
    if (!bitmap) throw Error(ErrorDomain::artwork, "The coarse A bitmap could not be made.");
    cairo_t* cr = cairo_create(bitmap.surface());
    // The scale has to be set before the source, since cairo places a source surface in the
    // coordinates current at that moment. The whole rendering then covers the 240 × 260 bitmap.
    cairo_scale(cr, 240.0 / rendered.width(), 260.0 / rendered.height());
    cairo_set_source_surface(cr, rendered.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Completes the drawing before the scan reads the pixels.
    cairo_surface_flush(bitmap.surface());

    VuveZirArtworkScan scan = scanned(sourceOf(std::move(bitmap), "coarse-A.png", VuveZirImportFormat::png));
    if (scan.regions.size() != 1) fail("Coarse rounded A split into multiple letters");
    scan.regions[0].character = "A";
    // The glyph is copied out here because the project it comes from is a temporary that ends with
    // this statement.
    VuveZirGlyph glyph =
        glyphOf(VuveZirArtworkEngine::project(scan, "Coarse A", std::nullopt, false, false), "A");

    // A two-node stroke standing in for a user's own pen line: fitting may reshape the traced
    // contours but has to leave this one as it is.
    VuveZirVectorPath edit;
    for (const auto& [x, y] : {std::pair{0.45, 0.5}, std::pair{0.55, 0.55}}) {
        VuveZirVectorNode node;
        node.point.x = x;
        node.point.y = y;
        edit.nodes.push_back(std::move(node));
    }
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector<VuveZirVectorPath>{edit};
    glyph.strokes.push_back(std::move(stroke));
    // Counted after the edit is added, so its nodes are in both the before and the after figures.
    const std::size_t before = nodeCount(glyph);

    const VuveZirGlyph fitted = VuveZirTraceSmoothing::fit(glyph, 5, true);
    const std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(fitted);
    // The same id, equal nodes and a still open path together show that the edit survived;
    // matching nodes alone could belong to another contour.
    const bool editKept =
        std::any_of(contours.begin(), contours.end(), [&](const VuveZirVectorPath& contour) {
            return contour.id == edit.id && contour.nodes == edit.nodes && !contour.closed;
        });
    if (!editKept) fail("Simplification changed the open pen edit");
    const auto closed = std::count_if(contours.begin(), contours.end(),
                                      [](const VuveZirVectorPath& contour) { return contour.closed; });
    const std::size_t after = nodeCount(fitted);
    // The letter A needs exactly two closed contours, its outline and its counter. The open edit
    // is not among them.
    if (closed != 2 || !coarseAnchorsKept(after))
        fail("Coarse rounded A retained too many pixel corners or lost its counter");
    out << "COARSE A: " << before << " → " << after << " anchors; open pen edit preserved\n";
}

// 4. Every practice example, completed by the starter assist, opens for editing.
void practiceExamples() {
    for (std::size_t index = 0; index < VuveZirExamples::titles.size(); ++index) {
        const VuveZirProject project = VuveZirExamples::make(index, true);
        if (!project.isValid()) fail("In-app practice example is invalid");
        VuveZirProject completed = project;
        // A suggestion replaces a glyph already stored under the same character, so the validity
        // test below covers the merged result.
        for (const auto& [character, glyph] : VuveZirStarterAssist::propose(project, true, true).glyphs)
            completed.glyphs.insert_or_assign(character, glyph);
        if (!completed.isValid() || completed.completedCount() != 52)
            fail("Practice project suggestions could not be opened for editing");
    }
}

// 5. A scan and a component traversal in a task cancelled before they start must both stop.
// The worker owns its state and is never joined, so a scan that ignores the stop cannot hang
// the suite.
void cancellation(const VuveZirArtworkSource& alphabet) {
    // Owned jointly by the worker and the waiting function. If the wait times out, the function
    // leaves while the detached thread may still be running, and that thread must not touch a dead
    // mutex.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool signalled = false;
        std::stop_source stop;
    };
    auto shared = std::make_shared<Shared>();
    // The source is copied into the thread for the same reason: the caller's alphabet may be gone
    // before the worker ends.
    std::thread([shared, source = alphabet] {
        std::stop_source& stop = shared->stop;
        // Requested before the scan starts, so the token is already set at its first look.
        stop.request_stop();
        try {
            VuveZirArtworkEngine::scan(source, VuveZirArtworkOptions{}, false, stop.get_token());
            // Coming back normally means the stop was ignored. The worker leaves without
            // signalling, and the wait below runs out and reports it.
            return;
        } catch (const Cancelled&) {
        } catch (...) {
            // Other exceptions also count as failure, but are caught because one that escaped a
            // thread would end the program.
            return;
        }
        try {
            // A mask with all four pixels set gives the traversal something to find.
            VuveZirInkMask mask(2, 2, {1, 1, 1, 1});
            mask.components(1, stop.get_token());
            return;
        } catch (const Cancelled&) {
        } catch (...) {
            return;
        }
        {
            // Setting the flag under the lock means that the waiting thread cannot miss the
            // notification between its test and its sleep.
            const std::lock_guard lock(shared->mutex);
            shared->signalled = true;
        }
        shared->changed.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The predicate covers a worker that finished before the wait began as well as spurious
    // wake-ups.
    if (!shared->changed.wait_for(lock, cancellationWait, [&] { return shared->signalled; }))
        fail("Cancelled artwork scans and component traversal must stop before producing results");
}

}  // namespace

void setFixtureHook(FixtureHook hook) {
    fixtureHook = std::move(hook);
}

// Shared ink over combined ink, from 0 to 1, sampled on a regular grid over the box of the raw
// ink. Order of arguments matters, since only the raw glyph sets that box.
double overlapRatio(const VuveZirGlyph& fitted, const VuveZirGlyph& raw) {
    GraphicsRect box = GraphicsRect::null();
    GraphicsPath rawInk, fittedInk;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(raw)) {
        const GraphicsPath path = contour.cgPath();
        box = box.united(path.boundingBox());
        rawInk.addPath(path);
    }
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(fitted))
        fittedInk.addPath(contour.cgPath());
    // A raw glyph without ink gives 0, the worst ratio.
    if (box.isNull()) return 0;
    const GraphicsPathContainment inRaw(rawInk), inFitted(fittedInk);
    long both = 0, either = 0;
    for (int r = 0; r < overlapSamples; ++r) {
        for (int c = 0; c < overlapSamples; ++c) {
            // The half step samples the middle of each cell and keeps off the box's edge. With x =
            // 0 and a width of 320, the samples run from 1 to 319.
            const GraphicsPath::Point p{box.x + (c + 0.5) / overlapSamples * box.width,
                                        box.y + (r + 0.5) / overlapSamples * box.height};
            const bool a = inFitted.contains(p), b = inRaw.contains(p);
            both += a && b;
            either += a || b;
        }
    }
    // With no ink hit at all, the divisor becomes 1 and the ratio 0.
    return double(both) / double(either == 0 ? 1 : either);
}

void run(std::ostream& out) {
    // Created before anything is written, so that a later exception still clears the folder.
    const FolderRemoval removal(makeCheckFolder());
    const fs::path& folder = removal.folder;
    writeFixtures(folder, out);
    // Runs between writing and reading, so the hook finds the finished fixtures before any check
    // has loaded them.
    if (fixtureHook) fixtureHook(folder);

    // Contours per letter: n has one, o and p have an outline and a counter, i and j a body and a
    // dot. In the next set B has an outline and two counters.
    practiceSet(folder, "handwriting-nopij", "nopij", {1, 2, 2, 2, 2}, out);
    practiceSet(folder, "bubble-BO", "BO", {3, 2}, out);
    coarseA(out);
    practiceExamples();
    // Loaded once and used by both the cancellation test and the alphabet checks.
    const VuveZirArtworkSource alphabet = VuveZirArtworkReader::load(folder / "alphabet-A-Z.png");
    cancellation(alphabet);
    alphabetChecks(folder, alphabet);
    // Reached only when no stage has thrown; the flush brings the line out at once.
    out << "PASS: artwork sheet/single/grid tracing, detached dots, counters, Procreate preview extraction, "
           "source protection, persistence and SVG/TrueType fidelity.\n"
        << std::flush;
}

}  // namespace glyphmere::VuveZirArtworkChecks
