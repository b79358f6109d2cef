// Times the first catalogue of a folder of 3,000 distinct fonts with an empty fontconfig
// cache against fc-scan over the same files, in the same run, both with the files out of the
// page cache:
//   BENCH catalogue-cold-vs-fc-scan <cold catalogue time / fc-scan time> x
//   BENCH catalogue-cold-rss <peak resident size of the cataloguing process> MB
// Each cold catalogue runs in a fresh child process (this program with "--one-catalogue"),
// with a fontconfig file that lists only the folder, a new, empty cache folder and a new
// cache home.
// Then the same from outside, as a person waits: the built program started under Xvfb with
// the 3,000 fonts in ~/.local/share/fonts, timed to its first previews on the screen. A cold
// start has the fonts out of the page cache, no fontconfig cache and no caches in the home
// (its data files kept); the warm start after it has all of them. The peer is fc-scan of the
// same files as a whole process, also out of the page cache. Medians of three rounds:
//   BENCH catalogue-cold-start <ms> ms, catalogue-cold-start-warm <ms> ms
//   BENCH catalogue-cold-start-extra <cold - warm> ms, catalogue-cold-start-fc-scan <ms> ms
//   BENCH catalogue-cold-start-extra-vs-fc-scan <extra / fc-scan> x
// Files leave the page cache by posix_fadvise(POSIX_FADV_DONTNEED), which leaves the rest of
// the machine's cache alone; the share still cached after it is printed beside the figures.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "DesktopSession.hpp"
#include "PageCache.hpp"
#include "ScreenWatch.hpp"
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

// The program's first previews from its spawn, watched on the screen; the session fails when
// none showed within 180 s.
double firstPreviews(bench::DesktopSession& session, bench::ScreenWatch& screen) {
    const auto started = bench::ScreenWatch::Clock::now();
    const pid_t pid = session.start({GLYPHMERE_PROGRAM});
    const auto watch = screen.watch(pid, started, 3, 0, 180);
    bench::DesktopSession::stop(pid);
    if (watch.frames.empty()) session.fail("the program showed no window within 180 s");
    return watch.arrivedMs;
}

void outsideStarts(const std::vector<std::string>& files) {
    bench::DesktopSession session("catalogue-cold", GLYPHMERE_BENCH_FONTS_CONF, GLYPHMERE_COLD_FONTS);
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    // The home's copies of the fonts (hard links where the file system allows, sharing the
    // originals' pages).
    std::vector<std::string> homeFiles;
    for (const auto& entry : fs::directory_iterator(session.home() / ".local/share/fonts"))
        homeFiles.push_back(entry.path().string());
    const fs::path bare = session.root() / "bare.conf";
    std::ofstream(bare) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>"
                        << (session.root() / "bare-cache").string() << "</cachedir>\n</fontconfig>\n";
    std::vector<std::string> fcScan = {"fc-scan", "--format", "%{postscriptname}\n"};
    fcScan.insert(fcScan.end(), homeFiles.begin(), homeFiles.end());

    (void)firstPreviews(session, screen);  // the home's data files
    std::vector<double> cold, warm, extra, peer, ratios, cached;
    for (int round = 0; round < rounds; ++round) {
        std::error_code ignored;
        fs::remove_all(session.root() / "fontconfig-cache", ignored);
        fs::remove_all(session.home() / ".cache", ignored);
        fs::create_directories(session.home() / ".cache");
        bench::evictFromPageCache(files);
        bench::evictFromPageCache(homeFiles);
        cached.push_back(bench::cachedShare(homeFiles));
        cold.push_back(firstPreviews(session, screen));
        warm.push_back(firstPreviews(session, screen));

        const std::string conf = std::getenv("FONTCONFIG_FILE");
        setenv("FONTCONFIG_FILE", bare.c_str(), 1);
        bench::evictFromPageCache(files);
        bench::evictFromPageCache(homeFiles);
        const bench::SpawnedRun scan = bench::spawnAndWait(fcScan, "/dev/null");
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        if (!scan.ok) session.fail("fc-scan could not be run");
        peer.push_back(scan.seconds * 1000);
        extra.push_back(cold.back() - warm.back());
        ratios.push_back(extra.back() / peer.back());
    }
    bench::print("catalogue-cold-start", median(cold), 1, "ms");
    bench::print("catalogue-cold-start-warm", median(warm), 1, "ms");
    bench::print("catalogue-cold-start-extra", median(extra), 1, "ms");
    bench::print("catalogue-cold-start-fc-scan", median(peer), 1, "ms");
    bench::print("catalogue-cold-start-extra-vs-fc-scan", median(ratios), 2, "x");
    bench::print("catalogue-cold-start-cached-after-eviction", median(cached) * 100, 1, "%");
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
        bench::evictFromPageCache(files);
        const auto fcStart = Clock::now();
        if (!bench::spawnAndWait(fcScan, "/dev/null").ok) {
            std::fprintf(stderr, "catalogue-cold: fc-scan could not be run.\n");
            return 1;
        }
        fcScanTimes.push_back(std::chrono::duration<double>(Clock::now() - fcStart).count());

        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        // And a fresh cache home: no facts cached from an earlier round.
        setenv("XDG_CACHE_HOME", (work / ("cache-home-" + std::to_string(round))).c_str(), 1);

        bench::evictFromPageCache(files);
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
    outsideStarts(files);
    return 0;
}
