// Inspects every font file of the fixture set and of the system's font folders, against
// fontTools reading the same files' table directories, checksums and name tables in the
// same run: "BENCH font-health-vs-fonttools <fontTools time / inspection time> x".
// Then a person's Scan Library from outside: the built program started under Xvfb with the
// 3,000 cold-catalogue fonts in ~/.local/share/fonts, "Inspect Font Files…" chosen in its Font
// menu and "Scan Library" clicked (user fonts only, as the tool starts). The figure runs from
// the click to the last change of the screen before it rests for two seconds: the results
// shown. The peer is the same fontTools reading of those files as one whole process, from its
// spawn to its exit, by turns with the program. Medians of three rounds:
//   BENCH font-health-scan-library <ms> ms, font-health-scan-library-fonttools <ms> ms
//   BENCH font-health-scan-library-vs-fonttools <scan / fontTools> x
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "DesktopSession.hpp"
#include "ScreenDriver.hpp"
#include "SpawnedRun.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"

namespace {

using bench::median;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int runs = 5;

// Times the reading loop itself, so the interpreter's start-up is not counted.
const char* fontToolsScript = R"PY(
import sys, time
from fontTools.ttLib import TTFont
from fontTools.ttLib.sfnt import calcChecksum
paths = [line.rstrip('\n') for line in open(sys.argv[1])]
def read():
    for path in paths:
        try:
            font = TTFont(path, lazy=True)
            reader = font.reader
            for tag in reader.keys():
                calcChecksum(reader[tag])
            if 'name' in reader:
                font['name'].names
        except Exception:
            pass
read()
best = []
for _ in range(int(sys.argv[2])):
    start = time.perf_counter()
    read()
    best.append(time.perf_counter() - start)
best.sort()
if best:
    print(best[len(best) // 2])
)PY";

bool isFontFile(const fs::path& path) {
    static const std::set<std::string> extensions{".ttf", ".otf", ".ttc", ".otc", ".woff", ".woff2"};
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extensions.count(extension) > 0;
}

std::vector<fs::path> fontFiles() {
    std::set<fs::path> files;
    for (const glyphmere::ListedFace& face : glyphmere::TextEngine::listFaces()) {
        if (face.file) files.insert(face.file->path);
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file() && !it->is_symlink() && isFontFile(it->path()))
                files.insert(it->path());
        }
    }
    return {files.begin(), files.end()};
}

// A person's Scan Library in the program against the fontTools script as one process, on
// the home's fonts.
void scanLibraryFromOutside() {
    bench::DesktopSession session("font-health", GLYPHMERE_BENCH_FONTS_CONF, GLYPHMERE_COLD_FONTS);
    bench::ScreenWatch watch;
    if (!watch.open()) session.fail("the display could not be opened");
    bench::Driver screen(session, watch);
    glyphmere::Defaults(glyphmere::Locations::configFolder() / "defaults.json")
        .set("glyphmere.onboardingComplete", true);
    {
        std::ofstream(session.root() / "read.py") << fontToolsScript;
        std::ofstream list(session.root() / "files.txt");
        for (const auto& entry : fs::directory_iterator(session.home() / ".local/share/fonts"))
            list << entry.path().string() << "\n";
    }
    const std::vector<std::string> fontTools = {"/usr/bin/python3", (session.root() / "read.py").string(),
                                                (session.root() / "files.txt").string(), "0"};
    auto scan = [&] {
        const pid_t program = session.start({GLYPHMERE_PROGRAM});
        screen.waitForWindow(program, 1500, "the program");
        // The Font menu, then "Inspect Font Files…" in it, at their places in the window's
        // default size.
        screen.click(171, 11, "the Font menu");
        screen.click(221, 297, "\"Inspect Font Files…\"");
        // The pointer rests on "Scan Library" before the click: its hover is no result.
        XTestFakeMotionEvent(watch.display(), -1, 803, 101, CurrentTime);
        (void)screen.lastChange(Clock::now(), 500, "the pointer over \"Scan Library\"");
        const auto clicked = Clock::now();
        screen.press(803, 101);
        const double shown = screen.lastChange(clicked, 2000, "the scan's results");
        bench::DesktopSession::stop(program);
        if (shown == 0) session.fail("\"Scan Library\" changed nothing");
        return shown;
    };
    auto peer = [&] {
        const bench::SpawnedRun run = bench::spawnAndWait(fontTools, "/dev/null");
        if (!run.ok) session.fail("the fontTools script could not be run");
        return run.seconds * 1000;
    };
    // The first start writes the fontconfig cache and the Library's data files; both read
    // the fonts once before the timed rounds.
    (void)scan();
    (void)peer();
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < 3; ++round) {
        ours.push_back(scan());
        theirs.push_back(peer());
        ratios.push_back(ours.back() / theirs.back());
    }
    bench::print("font-health-scan-library", median(ours), 1, "ms");
    bench::print("font-health-scan-library-fonttools", median(theirs), 1, "ms");
    bench::print("font-health-scan-library-vs-fonttools", median(ratios), 2, "x");
}

}  // namespace

int main() {
    using namespace glyphmere;
    const std::vector<fs::path> files = fontFiles();
    if (files.empty()) {
        std::fprintf(stderr, "font-health: no font files found.\n");
        return 1;
    }
    std::size_t findings = 0;
    auto inspectAll = [&] {
        findings = 0;
        for (const fs::path& file : files) findings += FontRepairEngine::inspect(file).issues.size();
    };
    inspectAll();  // warm the page cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        inspectAll();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double ours = median(times);

    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-bench-font-health-");
    {
        std::ofstream(folder / "read.py") << fontToolsScript;
        std::ofstream list(folder / "files.txt");
        for (const fs::path& file : files) list << file.string() << "\n";
    }
    const std::string command = "/usr/bin/python3 '" + (folder / "read.py").string() + "' '" +
                                (folder / "files.txt").string() + "' " + std::to_string(runs);
    std::string output;
    int status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        status = pclose(pipe);
    }
    fs::remove_all(folder);
    const double fontTools = std::atof(output.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fontTools <= 0) {
        std::fprintf(stderr, "font-health: fontTools could not be run: %s\n", output.c_str());
        return 1;
    }
    std::printf("BENCH font-health-files %zu files\n", files.size());
    std::printf("BENCH font-health-findings %zu findings\n", findings);
    std::printf("BENCH font-health-inspect %s ms\n", NumberFormat::fixed(ours * 1000, 2).c_str());
    std::printf("BENCH font-health-fonttools %s ms\n", NumberFormat::fixed(fontTools * 1000, 2).c_str());
    std::printf("BENCH font-health-vs-fonttools %s x\n", NumberFormat::fixed(fontTools / ours, 2).c_str());
    scanLibraryFromOutside();
    return 0;
}
