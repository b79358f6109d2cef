// Times a full re-filter of a 3,000-family Library catalogue, synthesised from the fixture
// faces, for a property search, a tag token and plain text typed one letter at a time:
// "BENCH library-filter-median <ms> ms" and "BENCH library-filter-p95 <ms> ms".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "SyntheticCatalogue.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// Sets the catalogue size and also the ceiling that each filter result is checked against below.
constexpr std::size_t familyCount = 3000;
// Each round runs all eleven searches (two fixed ones and nine prefixes of "noto sans"), so 20
// rounds give 220 samples.
constexpr int rounds = 20;

}  // namespace

int main() {
    using namespace glyphmere;
    const std::optional<std::vector<Family>> fixture = bench::scanFixture("library-filter");
    if (!fixture) return 1;
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    double median = 0;
    double p95 = 0;
    std::size_t faces = 0;
    {
        // The library lives in this inner block so that it is destroyed before its folder is
        // removed.
        Library library(folder / "library.json");
        std::vector<Family> families = bench::synthesise(*fixture, familyCount);
        ProState pro;
        // Counts faces across the whole catalogue and does not restart per family, so faces 0, 7,
        // 14 and so on get the tags, whichever family they fall in.
        std::size_t index = 0;
        for (const Family& family : families) {
            for (const Face& face : family.faces) {
                if (index++ % 7 == 0) pro.tags[face.name] = {"Client/Current", "Body"};
                ++faces;
            }
        }
        library.setPro(std::move(pro));
        library.setFamilies(std::move(families));

        std::vector<std::string> searches = {"#glyphmere/bold #!glyphmere/italic sans", "#client"};
        const std::string typed = "noto sans";
        for (std::size_t length = 1; length <= typed.size(); ++length)
            searches.push_back(typed.substr(0, length));

        library.setSearch(searches.front());
        (void)library.filtered();  // warm up: the name order of the catalogue
        std::vector<double> samples;
        for (int round = 0; round < rounds; ++round) {
            for (const std::string& search : searches) {
                library.setSearch(search);
                // The clock starts after setSearch, so a sample covers only the filtered() call
                // and reading its size.
                const auto start = Clock::now();
                const std::size_t shown = library.filtered().size();
                samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                // A filter can only narrow the catalogue, so a larger result ends the run with
                // code 1 and no figures.
                if (shown > familyCount) return 1;
            }
        }
        // Both figures pool the samples of all searches: with 220 of them, the 95th percentile
        // reflects roughly the eleven slowest, whichever searches those were.
        median = bench::median(samples);
        p95 = bench::percentile95(samples);
    }
    // With an error code passed in, a failed removal does not throw, and the figures are still
    // printed.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::printf("BENCH library-filter-families %zu families\n", familyCount);
    std::printf("BENCH library-filter-faces %zu faces\n", faces);
    std::printf("BENCH library-filter-median %s ms\n", NumberFormat::fixed(median, 3).c_str());
    std::printf("BENCH library-filter-p95 %s ms\n", NumberFormat::fixed(p95, 3).c_str());
    return 0;
}
