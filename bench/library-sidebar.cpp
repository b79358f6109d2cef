// Times the Library sidebar's count snapshot over the 3,000-family catalogue of
// library-filter, with tags, favourites and collections: "BENCH library-sidebar-snapshot <ms> ms".
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "SyntheticCatalogue.hpp"
#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

namespace {

constexpr std::size_t familyCount = 3000;
// An even count of timed snapshots; the warm-up one is not among them.
constexpr int rounds = 40;

}  // namespace

int main() {
    using namespace glyphmere;
    const std::optional<std::vector<Family>> fixture = bench::scanFixture("library-sidebar");
    if (!fixture) return 1;
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    double median = 0;
    // Filled by the warm-up snapshot and printed, so the report shows how many tags the timed work
    // had to handle.
    std::size_t tags = 0;
    {
        Library library(folder / "library.json");
        std::vector<Family> families = bench::synthesise(*fixture, familyCount);
        ProState pro;
        SavedLibrary saved;
        // Counts faces, not families, so the two family tests below see the number of faces that
        // came before the family. With four faces per family the values would be 0, 4, 8, 12.
        std::size_t index = 0;
        for (const Family& family : families) {
            if (index % 5 == 0) saved.favorites.insert(family.name);
            // Only multiples of three get here, so index % 12 can be 0, 3, 6 or 9 and there are at
            // most four collections. An index of 15 goes to "Collection 3".
            if (index % 3 == 0)
                saved.collections.insertMember("Collection " + std::to_string(index % 12), family.name);
            for (const Face& face : family.faces) {
                if (index++ % 7 == 0) pro.tags[face.name] = {"Client/Current", "Body", "Client/Archive/2024"};
            }
        }
        // The moves come after the loop because it still reads the families while filling the
        // other two.
        library.setPro(std::move(pro));
        library.setSaved(std::move(saved));
        library.setFamilies(std::move(families));
        tags = LibrarySidebarSnapshot(library).tags.size();  // warm up
        median = bench::medianMilliseconds(rounds, [&] {
            // Each round builds and destroys a whole snapshot of the same unchanged library. The
            // emptiness check uses the result and aborts the run if no section was produced.
            const LibrarySidebarSnapshot snapshot(library);
            if (snapshot.sections.empty()) std::abort();
        });
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::printf("BENCH library-sidebar-families %zu families\n", familyCount);
    std::printf("BENCH library-sidebar-tags %zu tags\n", tags);
    std::printf("BENCH library-sidebar-snapshot %s ms\n", NumberFormat::fixed(median, 3).c_str());
    return 0;
}
