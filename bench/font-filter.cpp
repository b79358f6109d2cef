// Times the Spaces font picker's filter over the 3,000-family catalogue of the library-filter
// benchmark (synthesised from the fixture faces), typing a search one letter at a time with
// each collection and category filter at "all", as the picker re-runs it on every keystroke:
// "BENCH studio-font-filter-median <ms> ms" and "BENCH studio-font-filter-p95 <ms> ms".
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
#include "library/browse/StudioFontFilter.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t familyCount = 3000;
constexpr int rounds = 20;

}  // namespace

int main() {
    using namespace glyphmere;
    const std::optional<std::vector<Family>> fixture = bench::scanFixture("font-filter");
    if (!fixture) return 1;
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    double median = 0;
    double p95 = 0;
    std::size_t faces = 0;
    {
        Library library(folder / "library.json");
        std::vector<Family> families = bench::synthesise(*fixture, familyCount);
        for (const Family& family : families) faces += family.faces.size();
        library.setFamilies(std::move(families));

        const std::string typed = "noto sans";
        std::vector<std::string> searches = {""};
        for (std::size_t length = 1; length <= typed.size(); ++length)
            searches.push_back(typed.substr(0, length));

        (void)StudioFontFilter::faces(library, "All fonts", "All categories", "");  // warm up: the name order
        std::vector<double> samples;
        for (int round = 0; round < rounds; ++round) {
            for (const std::string& search : searches) {
                const auto start = Clock::now();
                const std::size_t shown =
                    StudioFontFilter::faces(library, "All fonts", "All categories", search).size();
                samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (shown > faces) return 1;
            }
        }
        median = bench::median(samples);
        p95 = bench::percentile95(samples);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::printf("BENCH studio-font-filter-faces %zu faces\n", faces);
    std::printf("BENCH studio-font-filter-median %s ms\n", NumberFormat::fixed(median, 3).c_str());
    std::printf("BENCH studio-font-filter-p95 %s ms\n", NumberFormat::fixed(p95, 3).c_str());
    return 0;
}
