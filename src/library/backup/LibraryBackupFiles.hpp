#pragma once
// Helpers shared by the backup files of this folder and the migration beside it.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Error.hpp"

namespace glyphmere::LibraryBackupFiles {

// A POSIX failure: domain "POSIX", the errno value as code, a sentence naming the file.
Error posixFailure(const std::filesystem::path& path, const char* what, int code);

// The absolute, lexically normal form of a path without a trailing separator; no link is
// resolved.
std::filesystem::path standardized(const std::filesystem::path& path);

// Copies a regular file (never through a link) to a new name, created exclusively: an
// existing entry at `copy` makes it fail. The copy keeps the source's permission bits; a
// partial copy is removed. Reports the copy to AtomicFile's operation hook first.
void copyExclusively(const std::filesystem::path& source, const std::filesystem::path& copy);

// Copies everything readable from one descriptor to another, retrying interrupted reads and
// short writes; `source` and `copy` name the two files in failures.
void copyContents(int from, int to, const std::filesystem::path& source, const std::filesystem::path& copy);

// lstat's view of a path: whether something is there and whether it is a regular file or a
// folder. A failure other than a missing path is thrown as a POSIX failure.
enum class EntryKind { missing, regularFile, folder, other };
EntryKind entryKind(const std::filesystem::path& path);

// Removes a file or empty folder, reported to the operation hook; throws a POSIX failure.
void removeEntry(const std::filesystem::path& path);
// Removes a folder with everything in it, reported to the operation hook; false when it failed.
bool removeTreeQuietly(const std::filesystem::path& folder);

// A compact JSON object whose members appear in the given order; each value is already
// compact JSON text.
std::string orderedObject(const std::vector<std::pair<std::string_view, std::string>>& members);

}  // namespace glyphmere::LibraryBackupFiles
