// Writes a specimen PDF of every fixture face and reads it back with poppler:
// "BENCH specimen-pdf-per-face <ms> ms" (the median of three runs over the face count).
#include <poppler.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "SyntheticCatalogue.hpp"
#include "library/Library.hpp"
#include "library/preview/SpecimenExporter.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

// Flattens the fixture's families into one list of faces, exports them once untimed and three
// times timed, and prints figures only if the last PDF has at least one page per face; otherwise
// it exits with 1.
int main() {
    using namespace glyphmere;
    const std::optional<std::vector<Family>> fixture = bench::scanFixture("specimen-pdf");
    if (!fixture) return 1;
    std::vector<Face> faces;
    for (const Family& family : *fixture) faces.insert(faces.end(), family.faces.begin(), family.faces.end());
    // With no faces, zero pages would pass the page check and the per-face division would be by
    // zero.
    if (faces.empty()) return 1;
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    double median = 0;
    int pages = 0;
    {
        // Scoped so that the library is destroyed before its folder is removed.
        Library library(folder / "library.json");
        library.setFamilies(*fixture);
        std::string bytes = SpecimenExporter::data(faces, library, "Hamburgefontsiv 0123456789");  // warm up
        median = bench::medianMilliseconds(
            3, [&] { bytes = SpecimenExporter::data(faces, library, "Hamburgefontsiv 0123456789"); });
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        PopplerDocument* document = poppler_document_new_from_bytes(data, nullptr, nullptr);
        g_bytes_unref(data);
        // A PDF that poppler can't open leaves pages at 0, which fails the check below.
        if (document) {
            pages = poppler_document_get_n_pages(document);
            g_object_unref(document);
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (pages < static_cast<int>(faces.size())) {
        std::fprintf(stderr, "The specimen has %d pages for %zu faces.\n", pages, faces.size());
        return 1;
    }
    std::printf("BENCH specimen-pdf-faces %zu faces\n", faces.size());
    std::printf("BENCH specimen-pdf-pages %d pages\n", pages);
    // The median covers a whole export: 120 ms over 40 faces gives 3 ms each.
    std::printf("BENCH specimen-pdf-per-face %s ms\n",
                NumberFormat::fixed(median / static_cast<double>(faces.size()), 3).c_str());
    return 0;
}
