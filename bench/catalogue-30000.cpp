// The catalogue of a folder of 30,000 fonts against fc-list over the same folder, each as a
// whole process, side by side in the same run:
//   BENCH catalogue-30000-warm-vs-fc-list <warm catalogue / warm fc-list> x
//   BENCH catalogue-30000-cold-vs-fc-list <cold catalogue / cold fc-list> x
//   BENCH catalogue-30000-rss-vs-fc-list <warm catalogue peak RSS / warm fc-list peak RSS> x
//   BENCH library-filter-30000-median <median full re-filter of the catalogue> ms
// Warm: fontconfig's cache and the program's cache folder are kept from an untimed first
// run. Cold: a new, empty fontconfig cache folder and cache home for every round, for both.
// Each catalogue runs in a child process (this program with "--one-catalogue").
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "SpawnedRun.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"


namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int rounds = 5;
constexpr int coldRounds = 3;
constexpr std::size_t fontCount = 30000;

using bench::SpawnedRun;
using bench::spawnAndWait;

// The child: one catalogue of the configuration it was given, then (with "--filter") the
// Library's full re-filter of it for a property search, a tag token and typed text. Prints
// the number of families and faces and the filter's median milliseconds, and leaves without
// tearing the catalogue down, as a window that keeps it would.
int oneCatalogue(bool filter) {
    using namespace glyphmere;
    std::vector<Family> families = FontCatalog::scan();
    std::size_t faces = 0;
    for (const Family& family : families) faces += family.faces.size();
    const std::size_t familyCount = families.size();
    double median = 0;
    if (filter) {
        const fs::path folder = Locations::makeTemporaryFolder("catalogue-30000-library-");
        auto* library = new Library(folder / "library.json");
        ProState pro;
        std::size_t index = 0;
        for (const Family& family : families) {
            for (const Face& face : family.faces) {
                if (index++ % 7 == 0) pro.tags[face.name] = {"Client/Current", "Body"};
            }
        }
        library->setPro(std::move(pro));
        library->setFamilies(std::move(families));
        std::vector<std::string> searches = {"#glyphmere/bold #!glyphmere/italic sans", "#client"};
        const std::string typed = "many 01";
        for (std::size_t length = 1; length <= typed.size(); ++length)
            searches.push_back(typed.substr(0, length));
        library->setSearch(searches.front());
        (void)library->filtered();
        std::vector<double> samples;
        for (int round = 0; round < 5; ++round) {
            for (const std::string& search : searches) {
                library->setSearch(search);
                const auto start = Clock::now();
                const std::size_t shown = library->filtered().size();
                samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (shown > familyCount) return 1;
            }
        }
        median = bench::median(samples);
        std::error_code error;
        fs::remove_all(folder, error);
    }
    std::printf("%zu %zu %s\n", familyCount, faces, NumberFormat::fixed(median, 3).c_str());
    std::fflush(stdout);
    _exit(0);
}

void writeConfiguration(const fs::path& conf, const fs::path& fonts, const fs::path& cache) {
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << fonts.string()
                        << "</dir>\n  <cachedir>" << cache.string() << "</cachedir>\n</fontconfig>\n";
}

std::string ms(double seconds) {
    return glyphmere::NumberFormat::fixed(seconds * 1000, 1);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glyphmere;
    if (argc >= 2 && std::string(argv[1]) == "--one-catalogue")
        return oneCatalogue(argc == 3 && std::string(argv[2]) == "--filter");

    const fs::path fonts = GLYPHMERE_MANY_FONTS;
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fonts))
        if (!entry.path().filename().string().starts_with(".")) ++files;
    if (files < fontCount) {
        std::fprintf(stderr, "catalogue-30000: %s holds %zu fonts, not 30,000.\n", fonts.c_str(), files);
        return 1;
    }

    const fs::path work = Locations::makeTemporaryFolder("catalogue-30000-");
    const std::string output = (work / "output.txt").string();
    const std::string self = argv[0];
    std::size_t families = 0, faces = 0;
    auto catalogue = [&](std::vector<std::string> arguments) {
        SpawnedRun result = spawnAndWait(std::move(arguments), output);
        std::ifstream(output) >> families >> faces;
        return result;
    };
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "catalogue-30000: %s failed.\n", what);
        std::error_code error;
        fs::remove_all(work, error);
        return 1;
    };

    // Cold: nothing cached, by either.
    std::vector<double> coldTimes, fcColdTimes, coldSizes, fcColdSizes;
    for (int round = 0; round < coldRounds; ++round) {
        const std::string n = std::to_string(round);
        const fs::path conf = work / ("cold-" + n + ".conf");
        writeConfiguration(conf, fonts, work / ("fc-cold-cache-" + n));
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        const SpawnedRun fc = spawnAndWait({"fc-list"}, "/dev/null");
        if (!fc.ok) return fail("fc-list");
        writeConfiguration(conf, fonts, work / ("cold-cache-" + n));
        setenv("XDG_CACHE_HOME", (work / ("cold-home-" + n)).c_str(), 1);
        const SpawnedRun ours = catalogue({self, "--one-catalogue"});
        if (!ours.ok) return fail("the cold catalogue");
        fcColdTimes.push_back(fc.seconds);
        fcColdSizes.push_back(fc.megabytes);
        coldTimes.push_back(ours.seconds);
        coldSizes.push_back(ours.megabytes);
    }

    // Warm: one shared fontconfig cache and cache home, filled by an untimed run of each.
    const fs::path conf = work / "warm.conf";
    writeConfiguration(conf, fonts, work / "warm-cache");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    setenv("XDG_CACHE_HOME", (work / "warm-home").c_str(), 1);
    if (!spawnAndWait({"fc-list"}, "/dev/null").ok) return fail("fc-list");
    if (!catalogue({self, "--one-catalogue"}).ok) return fail("the first catalogue");
    std::vector<double> warmTimes, fcWarmTimes, warmSizes, fcWarmSizes;
    for (int round = 0; round < rounds; ++round) {
        const SpawnedRun fc = spawnAndWait({"fc-list"}, "/dev/null");
        const SpawnedRun ours = catalogue({self, "--one-catalogue"});
        if (!fc.ok || !ours.ok) return fail("a warm round");
        fcWarmTimes.push_back(fc.seconds);
        fcWarmSizes.push_back(fc.megabytes);
        warmTimes.push_back(ours.seconds);
        warmSizes.push_back(ours.megabytes);
    }
    if (!catalogue({self, "--one-catalogue", "--filter"}).ok) return fail("the filter run");
    double filterMedian = 0;
    {
        std::ifstream result(output);
        result >> families >> faces >> filterMedian;
    }
    std::error_code error;
    fs::remove_all(work, error);

    using bench::median;
    const double warm = median(warmTimes), fcWarm = median(fcWarmTimes);
    const double cold = median(coldTimes), fcCold = median(fcColdTimes);
    const double rss = median(warmSizes), fcRss = median(fcWarmSizes);
    const double coldRss = median(coldSizes), fcColdRss = median(fcColdSizes);
    std::printf("BENCH catalogue-30000-families %zu families\n", families);
    std::printf("BENCH catalogue-30000-faces %zu faces\n", faces);
    std::printf("BENCH catalogue-30000-warm %s ms\n", ms(warm).c_str());
    std::printf("BENCH catalogue-30000-fc-list-warm %s ms\n", ms(fcWarm).c_str());
    std::printf("BENCH catalogue-30000-warm-vs-fc-list %s x\n",
                NumberFormat::fixed(warm / fcWarm, 3).c_str());
    std::printf("BENCH catalogue-30000-cold %s ms\n", ms(cold).c_str());
    std::printf("BENCH catalogue-30000-fc-list-cold %s ms\n", ms(fcCold).c_str());
    std::printf("BENCH catalogue-30000-cold-vs-fc-list %s x\n",
                NumberFormat::fixed(cold / fcCold, 3).c_str());
    std::printf("BENCH catalogue-30000-rss %s MB\n", NumberFormat::fixed(rss, 1).c_str());
    std::printf("BENCH catalogue-30000-fc-list-rss %s MB\n", NumberFormat::fixed(fcRss, 1).c_str());
    std::printf("BENCH catalogue-30000-rss-vs-fc-list %s x\n", NumberFormat::fixed(rss / fcRss, 3).c_str());
    std::printf("BENCH catalogue-30000-cold-rss %s MB\n", NumberFormat::fixed(coldRss, 1).c_str());
    std::printf("BENCH catalogue-30000-fc-list-cold-rss %s MB\n", NumberFormat::fixed(fcColdRss, 1).c_str());
    std::printf("BENCH catalogue-30000-cold-rss-vs-fc-list %s x\n",
                NumberFormat::fixed(coldRss / fcColdRss, 3).c_str());
    std::printf("BENCH library-filter-30000-median %s ms\n", NumberFormat::fixed(filterMedian, 3).c_str());
    return 0;
}
