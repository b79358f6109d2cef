// Inspects every font file of the fixture set and of the system's font folders, against
// fontTools reading the same files' table directories, checksums and name tables in the
// same run: "BENCH font-health-vs-fonttools <fontTools time / inspection time> x".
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

#include "BenchTiming.hpp"
#include "library/health/FontRepairEngine.hpp"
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
    return 0;
}
