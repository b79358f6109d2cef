#pragma once
#include <filesystem>
#include <iosfwd>

// The font-activation integration entry: on a copy of one font file in a disposable folder,
// the live folder watcher, registration for previews, session activation seen by a second
// process of this program, deactivation, an overlapping process registration and
// reconciliation after the copy is deleted. Main thread only.
namespace glyphmere::StudioChecks {

inline constexpr const char* integrationFolderPrefix = "Quillnest-activation-check-";

// Throws the first failure (domain "QuillnestCheck", code 1, the bare message) after the
// clean-up: no registration of the copy and no disposable folder are left. program is the
// executable started with "--font-available" and the copy's PostScript name.
void integration(const std::filesystem::path& source, const std::filesystem::path& program,
                 std::ostream& out);
// The same on this program (/proc/self/exe), printing on standard output.
void integration(const std::filesystem::path& source);

}  // namespace glyphmere::StudioChecks
