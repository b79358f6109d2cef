// Times the first catalogue of a folder of 3,000 distinct fonts with an empty fontconfig
// cache against fc-scan over the same files, in the same run:
//   BENCH catalogue-cold-vs-fc-scan <cold catalogue time / fc-scan time> x
//   BENCH catalogue-cold-rss <peak resident size of the cataloguing process> MB
// Each cold catalogue runs in a fresh child process (this program with "--one-catalogue"),
// with a fontconfig file that lists only the folder, a new, empty cache folder and a new
// cache home.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "SpawnedRun.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"


namespace fs = std::filesystem;

namespace {

using bench::median;

using Clock = std::chrono::steady_clock;
constexpr int rounds = 3;

// The peak resident size of this process in MB.
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

// The child: one catalogue with the fontconfig file it was given; prints its time in
// seconds, the part of it spent building the text engine's configuration (fontconfig's
// scan of the folder), its peak resident size and the number of faces.
int oneCatalogue() {
    const auto start = Clock::now();
    glyphmere::TextEngine::generation();  // builds the configuration
    const double configuration = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<glyphmere::Family> families = glyphmere::FontCatalog::scan();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::size_t faces = 0;
    for (const auto& family : families) faces += family.faces.size();
    std::printf("%s %s %s %zu\n", glyphmere::NumberFormat::fixed(seconds, 6).c_str(),
                glyphmere::NumberFormat::fixed(configuration, 6).c_str(),
                glyphmere::NumberFormat::fixed(peakResidentMegabytes(), 1).c_str(), faces);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glyphmere;
    if (argc == 2 && std::string(argv[1]) == "--one-catalogue") return oneCatalogue();

    const fs::path fonts = GLYPHMERE_COLD_FONTS;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fonts)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".")) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    if (files.size() < 3000) {
        std::fprintf(stderr, "catalogue-cold: %s holds %zu fonts, not 3,000.\n", fonts.c_str(), files.size());
        return 1;
    }

    const fs::path work = Locations::makeTemporaryFolder("catalogue-cold-");
    const std::string output = (work / "output.txt").string();
    std::vector<double> catalogueTimes, configurationTimes, fcScanTimes, residentSizes;
    std::size_t faces = 0;
    for (int round = 0; round < rounds; ++round) {
        // A fresh cache folder: fontconfig has to read every file again.
        const fs::path cache = work / ("cache-" + std::to_string(round));
        const fs::path conf = work / ("fonts-" + std::to_string(round) + ".conf");
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << fonts.string()
                            << "</dir>\n  <cachedir>" << cache.string() << "</cachedir>\n</fontconfig>\n";
        // fc-scan loads a configuration too: one without fonts, so that it reads the files
        // once, as given, and leaves the catalogue's cache folder empty.
        const fs::path bare = work / "bare.conf";
        std::ofstream(bare) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>"
                            << (work / "bare-cache").string() << "</cachedir>\n</fontconfig>\n";
        setenv("FONTCONFIG_FILE", bare.c_str(), 1);
        std::vector<std::string> fcScan = {"fc-scan", "--format", "%{postscriptname}\n"};
        fcScan.insert(fcScan.end(), files.begin(), files.end());
        const auto fcStart = Clock::now();
        if (!bench::spawnAndWait(fcScan, "/dev/null").ok) {
            std::fprintf(stderr, "catalogue-cold: fc-scan could not be run.\n");
            return 1;
        }
        fcScanTimes.push_back(std::chrono::duration<double>(Clock::now() - fcStart).count());

        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        // And a fresh cache home: no facts cached from an earlier round.
        setenv("XDG_CACHE_HOME", (work / ("cache-home-" + std::to_string(round))).c_str(), 1);

        if (!bench::spawnAndWait({argv[0], "--one-catalogue"}, output).ok) {
            std::fprintf(stderr, "catalogue-cold: the catalogue run failed.\n");
            return 1;
        }
        std::ifstream result(output);
        double seconds = 0, configuration = 0, megabytes = 0;
        result >> seconds >> configuration >> megabytes >> faces;
        catalogueTimes.push_back(seconds);
        configurationTimes.push_back(configuration);
        residentSizes.push_back(megabytes);
    }
    fs::remove_all(work);

    const double catalogue = median(catalogueTimes);
    const double fcScan = median(fcScanTimes);
    std::printf("BENCH catalogue-cold-files %zu files\n", files.size());
    std::printf("BENCH catalogue-cold-faces %zu faces\n", faces);
    std::printf("BENCH catalogue-cold %s ms\n", NumberFormat::fixed(catalogue * 1000, 1).c_str());
    std::printf("BENCH catalogue-cold-configuration %s ms\n",
                NumberFormat::fixed(median(configurationTimes) * 1000, 1).c_str());
    std::printf("BENCH catalogue-cold-fc-scan %s ms\n", NumberFormat::fixed(fcScan * 1000, 1).c_str());
    std::printf("BENCH catalogue-cold-vs-fc-scan %s x\n", NumberFormat::fixed(catalogue / fcScan, 3).c_str());
    std::printf("BENCH catalogue-cold-rss %s MB\n", NumberFormat::fixed(median(residentSizes), 1).c_str());
    return 0;
}
