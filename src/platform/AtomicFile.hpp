#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Atomic replacement of data files: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, then the folder is flushed. A failure at
// any step leaves the previous file untouched and throws glyphmere::Error.
//
// A temporary is named "." + the target's name + "." + six letters or digits. While it
// exists its writer holds a shared flock on the folder, so a temporary found while that
// lock can be taken exclusively belongs to a writer that died.
namespace glyphmere::AtomicFile {

void write(const std::filesystem::path& path, std::string_view bytes);

// The backup rule of every data file: the previous bytes (when a previous file exists)
// are first written, atomically too, to the same name with ".backup" appended.
void writeKeepingBackup(const std::filesystem::path& path, std::string_view bytes);

std::filesystem::path backupPath(const std::filesystem::path& path);

// Creates a data file's folder (and its parents) when missing; throws glyphmere::Error
// naming the folder when it cannot be created or is not a folder.
void createFolder(const std::filesystem::path& folder);

// Removes the temporaries that killed writers left for the target and for its backup copy
// (exactly the naming above, regular files only). Does nothing while any writer in the
// folder is at work or when the folder cannot be locked; a leftover that cannot be removed
// stays for the next opening. Never throws.
void removeStrayTemporaries(const std::filesystem::path& path);

// Test seam: called with the target path before every write this layer makes; a hook
// that throws makes that write fail as a real I/O failure would. Pass nullptr to clear.
using FaultHook = std::function<void(const std::filesystem::path&)>;
void setFaultHook(FaultHook hook);

// Test seam over every durable file operation of the data layers: called with the kind and
// the path just before the operation. A hook that throws makes that operation fail as a real
// I/O failure would; one that ends the process stops the writer exactly there. write() reports
// itself as one `write`; the layers above report their own copies, syncs, renames and removals
// through reportOperation. Pass nullptr to clear.
enum class Operation { write, createFolder, copy, sync, rename, remove };
using OperationHook = std::function<void(Operation, const std::filesystem::path&)>;
void setOperationHook(OperationHook hook);
void reportOperation(Operation operation, const std::filesystem::path& path);

// Test seam: called with a temporary's path once its bytes are on disk, before the rename.
using TemporaryHook = std::function<void(const std::filesystem::path&)>;
void setTemporaryHook(TemporaryHook hook);

}  // namespace glyphmere::AtomicFile
