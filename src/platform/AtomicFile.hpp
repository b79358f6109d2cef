#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Atomic replacement of data files: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, then the folder is flushed. A failure at
// any step leaves the previous file untouched and throws glyphmere::Error.
namespace glyphmere::AtomicFile {

void write(const std::filesystem::path& path, std::string_view bytes);

// The backup rule of every data file: the previous bytes (when a previous file exists)
// are first written, atomically too, to the same name with ".backup" appended.
void writeKeepingBackup(const std::filesystem::path& path, std::string_view bytes);

std::filesystem::path backupPath(const std::filesystem::path& path);

// Creates a data file's folder (and its parents) when missing; throws glyphmere::Error
// naming the folder when it cannot be created or is not a folder.
void createFolder(const std::filesystem::path& folder);

// Test seam: called with the target path before every write this layer makes; a hook
// that throws makes that write fail as a real I/O failure would. Pass nullptr to clear.
using FaultHook = std::function<void(const std::filesystem::path&)>;
void setFaultHook(FaultHook hook);

}  // namespace glyphmere::AtomicFile
