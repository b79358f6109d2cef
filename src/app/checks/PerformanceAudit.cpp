/*
 * Measures how long font scanning, catalogue queries, ranking, canvas layout and Spaces files
 * take, and prints the figures. The scanned families feed one throwaway Library that serves the
 * catalogue and filter timings, while ranking works on the families directly; canvas layout and
 * the Spaces stage build their own fixtures. The cached filter and canvas plan are compared with
 * their uncached forms, and a mismatch is reported without stopping the run. The Spaces stage
 * instead throws at its first failure, cleans up and turns the exception into a false result.
 */
#include "app/checks/PerformanceAudit.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "app/shell/CheckRuns.hpp"
#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/intelligence/FontPairingEngine.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/Uuid.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/DesignSpace.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::PerformanceAudit {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The mean time of one pass, where passes is the number of repetitions between the two clock
// readings: 250 ms over 100 passes gives 2.5.
double milliseconds(Clock::time_point start, Clock::time_point end, int passes = 1) {
    return std::chrono::duration<double, std::milli>(end - start).count() / passes;
}

std::string fixed(double value, int digits) {
    return NumberFormat::fixed(value, digits);
}

[[noreturn]] void fail(const std::string& message) {
    throw Error(errorDomain, message, 1);
}

// A requirement of the audit's own consistency; a broken one is a defect of the program.
bool consistent(bool condition, const std::string& what, bool& held) {
    if (!condition) {
        CheckRuns::writeToStandardError("PERF consistency failed: " + what + "\n");
        // The flag is only ever cleared, so a later requirement that holds cannot hide an earlier
        // failure.
        held = false;
    }
    return condition;
}

// One Spaces measurement of N typeboards in the fixture folder; prints its line.
void spacesMeasurement(const fs::path& folder, int boards) {
    DesignSpace space;
    space.id = makeUuid();
    space.name = "Performance fixture";
    for (int i = 1; i <= boards; ++i) {
        TypeBoard board = TypeBoard::make();
        board.name = "Typeboard " + std::to_string(i);
        // Directions, candidates and checkpoints are dropped so that the fixture grows with the
        // number of boards rather than with their contents.
        board.selectedDirection.reset();
        board.candidates.clear();
        board.checkpoints.reset();
        space.boards.push_back(std::move(board));
    }
    // Taking the first and last board needs a count of at least 1; front and back of an empty
    // vector are undefined.
    const std::string firstBoard = space.boards.front().id;
    const std::string lastBoard = space.boards.back().id;
    const fs::path file = folder / ("spaces-" + std::to_string(boards) + ".json");
    {
        // The writing store goes out of scope before the timed loads, which open the file with
        // stores of their own.
        StudioStore store(file);
        StudioState state = store.state();
        state.spaces = {space};
        store.setState(std::move(state));
        store.setFocusedSpace(space.id);
        // The focus starts on the first board, so the first timed selection, of the last board, is
        // a real change.
        store.setFocusedBoard(firstBoard);
        if (!store.save()) fail("Could not write disposable Spaces fixture");
    }

    std::vector<double> loads;
    for (int pass = 0; pass < 10; ++pass) {
        const auto start = Clock::now();
        StudioStore store(file);
        // Only construction is timed; the round-trip test runs after the clock has stopped. The
        // first load stays in the list, so it also counts in the median and p95.
        loads.push_back(milliseconds(start, Clock::now()));
        // The order matters: the number of boards is read from the first space, which must be
        // known to exist.
        if (store.readBlocked() || store.state().spaces.empty() ||
            std::ssize(store.state().spaces.front().boards) != boards)
            fail("Disposable Spaces fixture did not round-trip");
    }

    std::vector<double> saves;
    {
        StudioStore store(file);
        for (int pass = 0; pass < 20; ++pass) {
            // The choice alternates so that each selection differs from the one before it. Twenty
            // passes end on the first board, which the reopened store below must show; an odd
            // number of passes would end on the last.
            const std::string& chosen = pass % 2 == 0 ? lastBoard : firstBoard;
            const auto start = Clock::now();
            const bool selected = store.select(space.id, chosen);
            saves.push_back(milliseconds(start, Clock::now()));
            if (!selected || store.focusedBoard() != chosen) fail("Disposable Spaces selection failed");
        }
    }
    {
        StudioStore store(file);
        if (store.focusedBoard() != firstBoard) fail("Disposable Spaces selection was not persisted");
    }

    std::error_code error;
    std::uintmax_t bytes = fs::file_size(file, error);
    // An unreadable size costs only the KB figure, which is printed as 0.
    if (error) bytes = 0;
    std::cout << "PERF Spaces " << boards << " boards (" << fixed(double(bytes) / 1024, 0)
              << " KB): first load " << fixed(loads.front(), 3) << " ms, fresh-store load median "
              << fixed(percentile(loads, 0.5), 3) << " ms, p95 " << fixed(percentile(loads, 0.95), 3)
              << " ms; selection save median " << fixed(percentile(saves, 0.5), 3) << " ms, p95 "
              << fixed(percentile(saves, 0.95), 3) << " ms\n"
              << std::flush;
}

// The Spaces stage; false after a failure, which it reports on standard error.
bool spacesStage(const Options& options) {
    fs::path folder;
    try {
        const fs::path parent = options.spacesParent.value_or(Locations::temporaryFolder());
        std::string pattern = (parent / (std::string(spacesPrefix) + "XXXXXX")).string();
        // mkdtemp replaces the X characters in the string itself, which is why it gets the
        // writable buffer. The folder variable is set only after success, so the handler below
        // removes nothing unless this call created it.
        if (!mkdtemp(pattern.data()))
            fail("The Spaces fixture folder could not be created in " + parent.string() + ".");
        folder = pattern;
        for (int boards : options.boardCounts) spacesMeasurement(folder, boards);
    } catch (const std::exception& error) {
        // Lines already measured are flushed first, so they come before the failure line when both
        // streams go to the same place.
        std::cout.flush();
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
        CheckRuns::writeToStandardError(spacesFailed + std::string(error.what()) + "\n");
        return false;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return true;
}

}  // namespace

// Takes a copy because it sorts. With 20 values and 0.95 the index is ceil(19) − 1 = 18, the
// second largest; with 10 values it is 9, so the p95 of the ten loads is simply the slowest one. A
// median of ten is the fifth smallest value, not a mean of two. An empty list gives 0.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto n = static_cast<long>(values.size());
    const long index = std::min(std::max(static_cast<long>(std::ceil(fraction * n)) - 1, 0L), n - 1);
    return values[static_cast<std::size_t>(index)];
}

bool run() {
    return run(Options{});
}

bool run(const Options& options) {
    bool held = true;

    auto start = Clock::now();
    const std::vector<Family> families = options.scan ? options.scan() : FontCatalog::scan();
    const double scanTime = milliseconds(start, Clock::now());
    // Styles count every face, while the names are a set in which equal names collapse. The two
    // totals may differ, and the Library is checked against both.
    std::int64_t styles = 0;
    std::set<std::string> faceNames;
    for (const Family& family : families) {
        styles += std::ssize(family.faces);
        for (const Face& face : family.faces) faceNames.insert(face.name);
    }

    // The audit library only reads its record: where no folder can be made for it, it is
    // opened on a path that does not exist, as a first start would be.
    fs::path libraryFolder;
    try {
        libraryFolder = Locations::makeTemporaryFolder(libraryPrefix);
    } catch (const std::exception&) {
        libraryFolder = Locations::temporaryFolder() / (std::string(libraryPrefix) + makeUuid());
    }
    double accessTime = 0, snapshotTime = 0, uncachedFilter = 0, cachedFilter = 0;
    double pairingTime = 0, similarityTime = 0;
    {
        // The block ends the Library's life before its folder is removed.
        Library library(libraryFolder / "library.json");
        library.setFamilies(families);
        library.setCachedFilteredCatalog(std::nullopt);
        consistent(library.styleCount() == styles && std::ssize(library.catalogFaces()) == styles &&
                       library.availableFaceNames() == faceNames,
                   "the audit library does not agree with the scan", held);

        // The results are added to a volatile variable so that the optimiser cannot drop the timed
        // loops as having no effect.
        volatile std::size_t sink = 0;
        start = Clock::now();
        for (int pass = 0; pass < 10'000; ++pass) {
            // Both accessors are read in each pass, so the printed time is for the pair.
            sink = sink + library.catalogFaces().size() + library.availableFaceNames().size();
        }
        accessTime = milliseconds(start, Clock::now(), 10'000);

        start = Clock::now();
        for (int pass = 0; pass < 100; ++pass) {
            // A new snapshot is built in each pass, and summing its counts is part of the measured
            // time.
            const LibrarySidebarSnapshot snapshot(library);
            std::int64_t total = 0;
            for (const auto& [section, count] : snapshot.sections) total += count;
            for (const std::int64_t count : snapshot.collectionCounts) total += count;
            for (const auto& [system, count] : snapshot.writingSystems) total += count;
            sink = sink + static_cast<std::size_t>(total);
        }
        snapshotTime = milliseconds(start, Clock::now(), 100);

        library.setSearch("a");
        library.setCachedFilteredCatalog(std::nullopt);
        // One filter pass, returning the number of faces found. Clearing the cached result first
        // forces the work to be done again; without clearing, a pass can reuse what an earlier one
        // left.
        auto filterPass = [&](bool clear) {
            if (clear) library.setCachedFilteredCatalog(std::nullopt);
            std::int64_t faces = 0;
            for (const Family& family : library.filtered()) faces += std::ssize(family.faces);
            return faces;
        };
        std::int64_t uncachedTotal = 0, cachedTotal = 0;
        start = Clock::now();
        for (int pass = 0; pass < 100; ++pass) uncachedTotal += filterPass(true);
        uncachedFilter = milliseconds(start, Clock::now(), 100);
        // By now the uncached total is fixed, so a change the hook makes to the filter result
        // shows up as a mismatch below.
        if (options.betweenFilterPasses) options.betweenFilterPasses(library);
        start = Clock::now();
        for (int pass = 0; pass < 100; ++pass) cachedTotal += filterPass(false);
        cachedFilter = milliseconds(start, Clock::now(), 100);
        // Both sums cover 100 passes, so they can be compared without dividing.
        consistent(uncachedTotal == cachedTotal, "the cached filter does not match the uncached one", held);

        const auto probeFamily = std::find_if(families.begin(), families.end(), [](const Family& family) {
            return family.automaticCategory != Category::symbol;
        });
        // Points into families, which must stay unchanged while the probe is used. With no family
        // outside the symbol category it is null, the ranking loops do nothing and their times are
        // close to 0.
        const Face* probe = probeFamily == families.end() ? nullptr : &probeFamily->representative();
        start = Clock::now();
        for (int pass = 0; pass < 10 && probe; ++pass) {
            sink = sink + FontPairingEngine::recommendations(*probe, TypeRole::heading,
                                                             FontPairingMode::balanced, families,
                                                             std::nullopt, {}, {}, {}, 16)
                              .size();
        }
        pairingTime = milliseconds(start, Clock::now(), 10);
        start = Clock::now();
        for (int pass = 0; pass < 10 && probe; ++pass) {
            // The family is looked up again in each pass, so the search counts in the similarity
            // time. The first family holding a face of the probe's name supplies the category.
            const auto holder = std::find_if(families.begin(), families.end(), [&](const Family& family) {
                return std::any_of(family.faces.begin(), family.faces.end(),
                                   [&](const Face& face) { return face.name == probe->name; });
            });
            if (holder == families.end()) continue;
            sink = sink + LibraryIntelligence::similarFamilies(*probe, holder->automaticCategory, families,
                                                               {}, {}, 12)
                              .size();
        }
        similarityTime = milliseconds(start, Clock::now(), 10);
        (void)sink;
    }
    {
        std::error_code ignored;
        // Where no folder was created this removes nothing, and the error code keeps a failed
        // removal from ending the audit.
        fs::remove_all(libraryFolder, ignored);
    }

    TypeDirection canvas = TypeDirection::make("Performance audit", {"Helvetica", "Times-Roman"}, {});
    canvas.canvas = CanvasKind::editorial;
    canvas.width = 1200;
    std::size_t uncachedElements = 0, cachedElements = 0;
    start = Clock::now();
    for (int pass = 0; pass < 20; ++pass) {
        const TypeDirection copy = canvas;
        uncachedElements += CanvasPlan(copy).elements.size();
    }
    const double uncachedPlan = milliseconds(start, Clock::now(), 20);
    // The cache is emptied and then filled by one untimed call, so the loop below does not include
    // the cost of the first layout.
    CanvasPlanCache::removeAll();
    (void)CanvasPlanCache::plan(canvas);
    start = Clock::now();
    for (int pass = 0; pass < 200; ++pass) cachedElements += CanvasPlanCache::plan(canvas).elements.size();
    const double cachedPlan = milliseconds(start, Clock::now(), 200);
    // The loops have different lengths, so each sum is reduced to one pass: with 12 elements, 240
    // / 20 and 2400 / 200 both give 12.
    consistent(uncachedElements / 20 == cachedElements / 200, "the cached canvas plan draws other items",
               held);
    // The lower bound avoids a division by zero when the cached loop is too quick for the clock to
    // register.
    const double speedUp = uncachedPlan / std::max(cachedPlan, 0.000001);

    std::cout << "PERF catalog scan: " << fixed(scanTime, 2) << " ms (" << families.size() << " families, "
              << styles << " styles)\n"
              << "PERF cached catalog access: " << fixed(accessTime, 6) << " ms/pass\n"
              << "PERF sidebar count snapshot: " << fixed(snapshotTime, 3) << " ms/pass\n"
              << "PERF library filter: " << fixed(uncachedFilter, 3) << " ms uncached, "
              << fixed(cachedFilter, 6) << " ms cached\n"
              << "PERF pairing rank: " << fixed(pairingTime, 3)
              << " ms/pass; similarity rank: " << fixed(similarityTime, 3) << " ms/pass\n"
              << "PERF canvas plan: " << fixed(uncachedPlan, 3) << " ms uncached, " << fixed(cachedPlan, 6)
              << " ms cached (" << fixed(speedUp, 1) << "x faster)\n"
              << std::flush;

    // Runs even when an earlier requirement broke, and can only turn the answer to false.
    if (!spacesStage(options)) held = false;
    return held;
}

}  // namespace glyphmere::PerformanceAudit
