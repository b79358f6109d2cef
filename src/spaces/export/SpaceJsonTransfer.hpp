#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ImportedName.hpp"
#include "spaces/document/DesignSpace.hpp"
#include "spaces/export/StudioTransferReport.hpp"

// The Space JSON file: one space as stored, written out whole and read back as a new space
// with fresh identities.
namespace glyphmere::SpaceJsonTransfer {

// The largest file an import reads (decimal bytes).
inline constexpr std::int64_t maximumBytes = 256'000'000;
inline constexpr const char* extension = ".glyphmere.json";
inline constexpr const char* importPrefix = "Space could not be imported: ";

// The preflight report of a whole space for a format: every canvas of every typeboard.
StudioTransferReport transferReport(StudioTransferReport::Format format, const DesignSpace& space,
                                    std::set<std::string> availableFonts);

// The stored name and ".glyphmere.json", reduced to one path component.
std::string suggestedName(const DesignSpace& space);

// The space as stored, compact. Throws Error when a record cannot be written.
std::string encode(const DesignSpace& space);
// Encodes and replaces the file atomically. Throws Error.
void write(const DesignSpace& space, const std::filesystem::path& path);

// The longest space, typeboard or canvas name an imported file may hold, in characters.
inline constexpr std::size_t maximumNameLength = ImportedName::maximumLength;

// Decodes and checks a file's bytes: one space whose typeboards are all valid, whose names are
// at most maximumNameLength characters and hold no control character but tab and newline.
// Throws Error.
DesignSpace decode(std::string_view bytes);
// The same space with a new id, new typeboard ids and new canvas ids, and nothing else
// changed: each canvas keeps its board position and the selected canvas stays selected.
// Checkpoints stay as stored.
DesignSpace renewed(DesignSpace space);
// The name, or when taken the name with " copy" appended until it is not; a name that the
// copies would take past maximumNameLength characters is cut short before them, and
// *shortened (when given) says so.
std::string nameApart(const std::string& name, const std::function<bool(const std::string&)>& taken,
                      bool* shortened = nullptr);
// The space under a name no existing space shows: its shown name with " copy" appended
// until it is distinct (as canvas copies are named); unchanged when no other shows it. A
// name that " copy" would take past maximumNameLength characters is cut short before it,
// and *shortened (when given) says so.
DesignSpace namedApart(DesignSpace space, const std::vector<DesignSpace>& existing,
                       bool* shortened = nullptr);
// Said after the import of a space whose name was cut short.
inline constexpr const char* shortenedSentence =
    "Its name was shortened to make room for \u201C copy\u201D within 1,000 characters.";
// Reads (regular files only, at most maximumBytes), decodes, checks and renews. Throws Error
// whose sentence starts with importPrefix.
DesignSpace read(const std::filesystem::path& path);

}  // namespace glyphmere::SpaceJsonTransfer
