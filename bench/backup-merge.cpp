// The Library backup over a fixture of about 2 MB (3,000 favourites, 200 collections of 20,
// 3,000 tag entries, 10 spaces of 30 typeboards of 3 canvases, 20 Dizivadevu Vodazi projects),
// medians of five runs in a temporary data folder:
//   BENCH backup-export <ms> ms         snapshot, encoding and the atomic write
//   BENCH backup-read-preview <ms> ms   guarded read, decoding and the merge preview
//   BENCH backup-merge <ms> ms          the merge through the import journal, syncs included
//   BENCH backup-decode-vs-jq <x> x     `jq -c . file >/dev/null` (start included) in the same run
//                                       ÷ our read + decode + re-encode
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/AppComposition.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/store/StudioStore.hpp"

// Builds one fixture in memory, writes it to a temporary folder and times export, preview with
// re-encoding, and merge in three loops that depend on their order. The export loop leaves the
// file that the second loop reads, and the backup decoded last there is what the third loop
// merges. Exports and previews share one opened composition, while each merge gets a newly opened
// one. Results are printed only after all loops succeed; a thrown exception ends the run with
// status 1 and no BENCH lines.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace glyphmere;
using Clock = std::chrono::steady_clock;
// Odd, so the median is a measured value and not a choice between two middle ones.
constexpr int runs = 5;

// Takes a copy, so the caller's samples keep their order. With five values it returns index 2, the
// third smallest; the list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An exception from the work passes through, so a failed run never yields a sample.
double milliseconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Zero padding keeps names the same length and makes text order match number order up to 9999: 7
// gives "Family 0007".
std::string numbered(const char* prefix, int number) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %04d", prefix, number);
    return text;
}

// The four data files of the fixture, each in its store's encoding.
std::vector<std::pair<std::string, std::string>> fixtureFiles() {
    SavedLibrary library;
    for (int i = 0; i < 3000; ++i) library.favorites.insert(numbered("Family", i));
    for (int c = 0; c < 200; ++c) {
        NameSet members;
        // Consecutive blocks of 20 that wrap at 3000, so every member is also a favourite:
        // collection 149 ends at 2999, and collection 150 starts again at 0.
        for (int m = 0; m < 20; ++m) members.insert(numbered("Family", (c * 20 + m) % 3000));
        library.collections.set(numbered("Collection", c), members);
    }
    ProState pro;
    // The 3,000 entries share 40 numbered tags, 75 entries to each, besides the tag they all
    // carry.
    for (int i = 0; i < 3000; ++i) pro.tags[numbered("Face", i)] = {"Client/Brand", numbered("Tag", i % 40)};
    StudioState spaces;
    for (int s = 0; s < 10; ++s) {
        DesignSpace space;
        space.name = numbered("Space", s);
        for (int b = 0; b < 30; ++b) {
            TypeBoard board = TypeBoard::make();
            board.name = numbered("Typeboard", b);
            board.directions.push_back(TypeDirection::make("Canvas 2"));
            board.directions.push_back(TypeDirection::make("Canvas 3"));
            space.boards.push_back(board);
        }
        spaces.spaces.push_back(space);
    }
    VuveZirState vuveZir;
    for (int p = 0; p < 20; ++p)
        vuveZir.projects.push_back(VuveZirProject::make(std::nullopt, numbered("Project", p)));
    return {{"library.json", JsonEncoder::encodeCompact(Json(library))},
            {"pro-library.json", JsonEncoder::encodeCompact(Json(pro))},
            {"spaces.json", Json(spaces).dump()},
            {"vuve-zir.json", vuveZir.encoded()}};
}

// A Library on a fresh copy of the fixture with the stores the program hands it, opened.
std::unique_ptr<AppComposition> openFixture(const fs::path& folder,
                                            const std::vector<std::pair<std::string, std::string>>& files) {
    // Clears what an earlier merge wrote. No composition may still be open on this folder when it
    // is called.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) AtomicFile::write(folder / name, bytes);
    auto composition = std::make_unique<AppComposition>(folder / "library.json", StoreOpening::now());
    // Called for their effect alone: both stores are opened here, outside the timed work.
    composition->studio();
    composition->vuveZir();
    return composition;
}

// Seconds `jq -c . file` takes with its output discarded, or a negative number on failure.
double timeJq(const fs::path& file) {
    // argv needs writable char pointers, so the arguments live in named strings that outlast the
    // spawn.
    std::string program = "jq", compact = "-c", filter = ".", path = file.string();
    char* argv[] = {program.data(), compact.data(), filter.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Started before the spawn so that process start-up counts.
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "jq", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal counts as a failure too, like a non-zero exit.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    // In milliseconds, the unit of the samples it is divided into.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    // mkdtemp writes the final name into this array, so it can't be a pointer to a literal.
    char pattern[] = "/tmp/glyphmere-bench-backup-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path root = pattern;
    const fs::path folder = root / "data";
    const fs::path exported = root / "Glyphmere-library.json";
    const auto files = fixtureFiles();
    int status = 0;
    try {
        std::unique_ptr<AppComposition> opened = openFixture(folder, files);
        Library* library = &opened->library();
        // Answers at once with a fixed path, so no dialog enters the timing. The lambda refers to
        // a local of main and is therefore replaced before main returns.
        LibraryBackupTools::setSaveChooser(
            [&](const std::string&, LibraryBackupTools::FileAnswer answer) { answer(exported); });

        std::vector<double> exports, previews, merges, ours, jqs;
        for (int run = 0; run < runs; ++run) {
            exports.push_back(milliseconds([&] { LibraryBackupTools::exportBackup(*library); }));
            // The export reports its outcome through the library's message, which also becomes the
            // error text.
            if (!library->message().starts_with("Backup saved to "))
                throw std::runtime_error(library->message());
        }
        const std::string document = GlyphmereInputFile::read(exported, LibraryBackupTools::backupReadLimit);
        LibraryBackup backup;
        for (int run = 0; run < runs; ++run) {
            previews.push_back(milliseconds([&] {
                backup = LibraryBackup::decode(
                    GlyphmereInputFile::read(exported, LibraryBackupTools::backupReadLimit));
                LibraryBackupTools::previewMerge(backup, *library);
            }));
            ours.push_back(milliseconds([&] {
                const std::string again =
                    LibraryBackup::decode(
                        GlyphmereInputFile::read(exported, LibraryBackupTools::backupReadLimit))
                        .encoded();
                // Compares sizes only, a cheap check inside the timed work.
                if (again.size() != document.size())
                    throw std::runtime_error("the re-encoding differs in size");
            }));
            // Run in the same pass as our decode, so both meet similar machine load.
            const double jq = timeJq(exported);
            if (jq < 0) throw std::runtime_error("jq could not be run");
            jqs.push_back(jq);
        }
        for (int run = 0; run < runs; ++run) {
            // Must come before openFixture: assigning directly would destroy the old composition
            // only after the folder had been replaced beneath it.
            opened.reset();
            opened = openFixture(folder, files);
            // The earlier pointer died with the old composition.
            library = &opened->library();
            merges.push_back(milliseconds([&] { LibraryBackupTools::merge(backup, *library); }));
            // The fixture's 10 spaces plus 10 from the backup; a merge that matched them to the
            // existing ones would leave 10.
            if (library->studio().state().spaces.size() != 20)
                throw std::runtime_error("the merge added no spaces");
        }
        // Closes the stores before their folder is deleted.
        opened.reset();

        std::printf("BENCH backup-document-size %s bytes\n", NumberFormat::integer(document.size()).c_str());
        std::printf("BENCH backup-export %s ms\n", NumberFormat::fixed(median(exports), 1).c_str());
        std::printf("BENCH backup-read-preview %s ms\n", NumberFormat::fixed(median(previews), 1).c_str());
        std::printf("BENCH backup-merge %s ms\n", NumberFormat::fixed(median(merges), 1).c_str());
        // Above 1 means ours is faster: 40 ms for jq against 20 ms gives 2.00.
        std::printf("BENCH backup-decode-vs-jq %s x\n",
                    NumberFormat::fixed(median(jqs) / median(ours), 2).c_str());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "backup-merge: %s\n", failure.what());
        status = 1;
    }
    // Reached after success and failure alike.
    LibraryBackupTools::setSaveChooser({});
    // With an error code, a failed cleanup neither throws nor changes the exit status.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return status;
}
