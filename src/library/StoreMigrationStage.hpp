#pragma once
// The staging folder of a migration: its link-safe copy of "Google Fonts", its marker and
// the moves into the data folder. Shared by the files of StoreMigration; not for use elsewhere.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Error.hpp"

namespace glyphmere::StoreMigrationStage {

// Error(StoreMigration::errorDomain, sentence, 1).
[[noreturn]] void refuse(const std::string& sentence);

// Copies a folder tree into a new folder `to`, never through a link: each entry is opened
// without following it, relative to its checked parent, and must be a folder or a regular
// file. Every copied file and folder is flushed to disk. Throws the migration's refusals
// for a link or special file met during the copy, else a POSIX error.
void copyTree(const std::filesystem::path& from, const std::filesystem::path& to);

// The items of a staging folder in the order they are moved in: "Google Fonts" first, then
// the data files in their order; those among `names`.
std::vector<std::string> moveOrder(const std::vector<std::string>& names);

enum class MoveOutcome { moved, occupied };
// Renames `from` to `to` unless something is at `to` (never replaced). Throws a POSIX error.
MoveOutcome moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The names of the items a staging folder holds (its marker and other names left out).
std::vector<std::string> stagedItems(const std::filesystem::path& stage);

}  // namespace glyphmere::StoreMigrationStage
