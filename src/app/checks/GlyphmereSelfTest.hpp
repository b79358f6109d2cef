#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere {

class Library;

// The inline stages of the "--self-test" run: before the chain, the typesetting view, the
// card width rule, the catalogue scan and classification and the Library integration check
// on two disposable libraries; after it, the summary lines. The stages print nothing but
// the summary; a requirement that does not hold throws Error(errorDomain, requirement).
// Main thread only.
class GlyphmereSelfTest {
public:
    static constexpr const char* errorDomain = "Glyphmere.SelfTest";
    static constexpr const char* testLibraryPrefix = "Quillnest-tests-";
    static constexpr const char* collectionCheckPrefix = "Glyphmere-collection-check-";

    // A change of the test library, named for its failure message.
    struct FilterChange {
        std::string name;
        std::function<void(Library&)> apply;
    };

    // Scans the installed fonts, then runs every inline check on that catalogue.
    void inlineChecks();
    // The same on a given catalogue (tests).
    void inlineChecks(std::vector<Family> catalog);
    // The catalogue of the run: the one the inline checks scanned, else one scan made now.
    const std::vector<Family>& catalog();
    // Prints the summary lines and removes the folders of both disposable libraries.
    void summary();

    // The folders of the two disposable libraries (empty before the inline checks made them).
    const std::filesystem::path& testLibraryFolder() const { return testFolder_; }
    const std::filesystem::path& collectionCheckFolder() const { return collectionFolder_; }

    // The stages, one by one.
    static void typesettingChecks();
    static void cardWidthChecks();
    static void catalogueChecks(const std::vector<Family>& catalog);
    static void libraryIntegration(Library& library, const std::vector<Family>& catalog);
    static void collectionChecks(Library& library, const std::vector<Family>& catalog);
    static void savedSearchRestore(Library& library, const std::vector<Family>& catalog);

    // The filter changes of the integration check, in order, each run through
    // checkFilterInvalidation on a library showing the catalogue.
    static std::vector<FilterChange> filterChanges(const std::vector<Family>& catalog);
    // Reads the filtered catalogue, applies the change, and requires the new result to equal
    // a fresh uncached one and its style count to equal the faces the filter accepts.
    static void checkFilterInvalidation(Library& library, const FilterChange& change);

    // The summary lines, in order, for a catalogue.
    static std::vector<std::string> summaryLines(const std::vector<Family>& catalog);

    // The search text that finds a platform font's stand-in: the stand-in's family name when
    // the catalogue holds it, else the platform name itself.
    static std::string platformSearch(const std::vector<Family>& catalog, const std::string& platformName);

private:
    std::optional<std::vector<Family>> catalog_;
    std::filesystem::path testFolder_;
    std::filesystem::path collectionFolder_;
};

}  // namespace glyphmere
