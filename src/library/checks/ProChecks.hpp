#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere {

class Font;
class Library;

// The Library's check suite of the "--self-test" run: it drives the real Library, its
// records, folder access, the activation journal, the duplicate finder, the exporter, the
// OpenType services, the preview layout, the store migration and the local recommendation
// services on fixtures in a fresh temporary folder, and holds each result to the rule it
// must meet. Each group prints its "PASS: " line on standard output; the first rule that
// does not hold ends the run with an Error naming it. Runs synchronously on the calling
// thread (the main thread of the check run).
namespace ProChecks {

inline constexpr const char* errorDomain = "Glyphmere.ProChecks";
// The fixture folder: the temporary folder joined with this prefix and a UUID.
inline constexpr const char* rootPrefix = "Quillnest-pro-checks-";

// Every group in order, on the installed catalogue; the fixture folder is removed on every
// way out. Throws the first failed rule, or the error a fixture step or operation threw.
void run(const std::vector<Family>& catalog);

// The store migration of the earlier data folder and preference file, under root.
void checkStoreMigration(const std::filesystem::path& root);

// Similarity, discovery order and usage history, on the main library and the catalogue.
void intelligenceChecks(Library& library, const std::vector<Family>& catalog);

// Whether both files have a digest and the digests are equal.
bool tryEqualHashes(const std::filesystem::path& first, const std::filesystem::path& second);

// The glyphs the text engine sets for "office affine fi fl ffi" in the font, on one line,
// run after run.
std::vector<std::uint16_t> glyphs(const Font& font);

// The groups of the run, in the order it calls them (for the files that hold them).
void libraryChecks(Library& library, const std::vector<Family>& catalog, const std::filesystem::path& root);
void layoutChecks(const std::vector<Family>& catalog);
void familyFontFilterChecks(Library& library, const std::vector<Family>& catalog,
                            const std::filesystem::path& root);

// Throws Error(errorDomain, rule) when the condition does not hold.
void require(bool condition, const std::string& rule);

}  // namespace ProChecks
}  // namespace glyphmere
