// Times the three Library intelligence engines on a synthetic catalogue of 3,000 families with
// 9,000 faces made from the fixture faces, as the sheets call them on opening: similar families
// for one reference (limit 16), pairing recommendations (Heading, Balanced, limit 16) and the
// rediscovery order over 500 usage records (limit 18). Prints the median of each:
// "BENCH library-similar-3000 <ms> ms", "BENCH library-pairing-3000 <ms> ms" and
// "BENCH library-rediscovery-3000 <ms> ms".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/intelligence/FontPairingEngine.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

namespace {

constexpr std::size_t familyCount = 3000;
constexpr std::size_t facesPerFamily = 3;
constexpr std::size_t usageCount = 500;
// An odd count, so the median is one measured run and not the mean of two.
constexpr int rounds = 31;

// Three fixture faces per family, renamed; files in a user folder so no family is a system one.
std::vector<glyphmere::Family> synthesise(const std::vector<glyphmere::Family>& fixture,
                                          const std::filesystem::path& folder) {
    // All fixture faces go into one pool, because a fixture family may have fewer than the three
    // faces each synthetic family needs.
    std::vector<glyphmere::Face> faces;
    for (const glyphmere::Family& family : fixture)
        faces.insert(faces.end(), family.faces.begin(), family.faces.end());
    std::vector<glyphmere::Family> families;
    families.reserve(familyCount);
    for (std::size_t i = 0; i < familyCount; ++i) {
        // The modulo repeats the fixture families in turn. The fixture must not be empty, or this
        // divides by zero; main returns before calling in that case.
        const glyphmere::Family& model = fixture[i % fixture.size()];
        glyphmere::Family family;
        family.name = model.name + " " + std::to_string(i + 1);
        // The category follows the model family, while the faces below come from the shared pool
        // and may belong to other fixture families.
        family.automaticCategory = model.automaticCategory;
        for (std::size_t k = 0; k < facesPerFamily; ++k) {
            // Consecutive families take consecutive runs of the pool: family 0 takes positions 0
            // to 2, family 1 takes 3 to 5, wrapping round at the pool's end.
            glyphmere::Face face = faces[(i * facesPerFamily + k) % faces.size()];
            // The family number and face slot make every name unique, for example "-1-2" for the
            // last face of the first family. The tag, usage and canvas maps in main are keyed by
            // these names, so duplicates would merge records.
            face.name += "-" + std::to_string(i + 1) + "-" + std::to_string(k);
            face.originalFamily = family.name;
            // Only the path is set; no font file is written there.
            face.url = folder / (face.name + ".ttf");
            family.faces.push_back(std::move(face));
        }
        families.push_back(std::move(family));
    }
    return families;
}

// Takes a callable that returns its result count. The counts are summed so that the engine's
// result is used, and a sum of zero over the warm-up and all rounds prints a warning but still
// returns the time.
double medianMilliseconds(const std::function<std::size_t()>& run) {
    std::size_t sink = run();  // warm up
    const double ms = bench::medianMilliseconds(rounds, [&] { sink += run(); });
    if (sink == 0) std::fprintf(stderr, "library-intelligence: an engine found nothing.\n");
    return ms;
}

}  // namespace

int main() {
    using namespace glyphmere;
    // Fontconfig reads this variable to find its configuration; without it the scan would pick up
    // the machine's own fonts and the figures would not be comparable.
    if (!std::getenv("FONTCONFIG_FILE")) {
        std::fprintf(stderr, "library-intelligence: set FONTCONFIG_FILE to the fixture fontconfig file.\n");
        return 1;
    }
    const std::vector<Family> fixture = FontCatalog::scan();
    if (fixture.empty()) {
        std::fprintf(stderr, "library-intelligence: the fixture catalogue is empty.\n");
        return 1;
    }
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    const std::vector<Family> catalog = synthesise(fixture, folder);

    std::map<std::string, std::set<std::string>> tags;
    std::map<std::string, FontUsageRecord> usage;
    // Runs over all 9,000 faces in catalogue order; the tag and usage spacing below both depend on
    // it.
    std::size_t index = 0;
    for (const Family& family : catalog) {
        for (const Face& face : family.faces) {
            if (index % 11 == 0) tags[face.name] = {"visual/soft", "Client/Current"};
            // The step is 3000 * 3 / 500 = 18, so indexes 0, 18, up to 8982 give exactly 500
            // records, each on the first face of every sixth family. The size check caps the map
            // if other constants make the division round down. Index 18 gets the date value
            // 800064800 and the count 4.
            if (index % (familyCount * facesPerFamily / usageCount) == 0 && usage.size() < usageCount)
                usage[face.name] = {Date{800000000.0 + 3600.0 * static_cast<double>(index % 400)},
                                    static_cast<std::int64_t>(index % 7)};
            ++index;
        }
    }
    CanvasUseCounts canvases;
    // Every 97th family's first face gets a count cycling through 1, 2 and 3: family 0 gets 1,
    // family 97 gets 2, family 194 gets 3. That makes 31 entries.
    for (std::size_t i = 0; i < catalog.size(); i += 97) canvases[catalog[i].faces.front().name] = 1 + i % 3;
    // Refers into the catalogue, which must stay unchanged while the engines run. The reference
    // face is therefore also among the families searched.
    const Face& reference = catalog.front().faces.front();

    const double similar = medianMilliseconds([&] {
        return LibraryIntelligence::similarFamilies(reference, catalog.front().automaticCategory, catalog, {},
                                                    tags, 16)
            .size();
    });
    const double pairing = medianMilliseconds([&] {
        return FontPairingEngine::recommendations(reference, TypeRole::heading, FontPairingMode::balanced,
                                                  catalog, std::nullopt, {}, tags, {}, 16)
            .size();
    });
    const double rediscovery = medianMilliseconds([&] {
        return LibraryIntelligence::leastRecentlyUsed(catalog, usage, canvases, {}, {}, false, 7, 18).size();
    });

    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::printf("BENCH library-similar-3000 %s ms\n", NumberFormat::fixed(similar, 3).c_str());
    std::printf("BENCH library-pairing-3000 %s ms\n", NumberFormat::fixed(pairing, 3).c_str());
    std::printf("BENCH library-rediscovery-3000 %s ms\n", NumberFormat::fixed(rediscovery, 3).c_str());
    return 0;
}
