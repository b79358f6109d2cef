#pragma once
#include <filesystem>
#include <string>

// The dated backup copies of data files, kept in a "Backups" folder beside them.
namespace glyphmere::BackupCopy {

// The day's dated copy of a data file about to be replaced: "Backups/<YYYY-MM-DD>-<name>"
// beside the file (UTC date), made at most once per day and written atomically. Nothing
// happens when no file exists; throws glyphmere::Error when something other than a regular
// file is there, or when the folder or the copy cannot be made.
void preserve(const std::filesystem::path& file);

// Removes the temporaries that killed writers left in the "Backups" folder beside file for
// any day's copy of it (AtomicFile::removeStrayTemporaries' rules). Never throws.
void removeStrayTemporaries(const std::filesystem::path& file);

// The dated name preserve() gives the file today ("2026-12-15-spaces.json").
std::string datedName(const std::filesystem::path& file);

}  // namespace glyphmere::BackupCopy
