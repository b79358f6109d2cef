#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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

// Which bytes a path holds, as far as the file system tells without reading them: the
// file's device, inode, size and modification time. An atomic replacement makes a new inode.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};
// The path's stamp without following a link; none when nothing is there.
std::optional<FileStamp> stampOf(const std::filesystem::path& path);

// A store's picture of its file: stamped just before the store reads it, and again after each
// of the store's writes. Missing counts as a state: a file that appears is a change too.
struct ReadStamp {
    bool taken = false;
    std::optional<FileStamp> stamp;
    void take(const std::filesystem::path& path) {
        stamp = stampOf(path);
        taken = true;
    }
};

// writeKeepingBackup for a store: refuses (throws glyphmere::Error naming the file, nothing
// written) when the file is no longer the one `known` stamped, unless this process itself
// replaced it since; on success `known` holds the new file. The check and the write hold the
// folder's lock exclusively, so two programs saving at once cannot both pass the check.
void writeKeepingBackupIfUnchanged(const std::filesystem::path& path, std::string_view bytes,
                                   ReadStamp& known);

// Tells the check above that this process has just put new bytes at path by other means.
void noteReplacedHere(const std::filesystem::path& path);

// Data, backup and cache folders are the user's alone, as the XDG base-directory rules ask.
inline constexpr mode_t privateFolderMode = 0700;
// Folders made for files meant for other programs (exports, activated fonts).
inline constexpr mode_t sharedFolderMode = 0755;

// Creates a folder and its missing parents with mode (less the umask), leaving folders that
// exist as they are; throws glyphmere::Error naming the folder when it cannot be created or
// is not a folder.
void createFolder(const std::filesystem::path& folder, mode_t mode = privateFolderMode);
// The same, reporting the failure instead of throwing.
std::error_code makeFolders(const std::filesystem::path& folder, mode_t mode = privateFolderMode);

// Removes the temporaries that killed writers left for the target and for its backup copy
// (exactly the naming above, regular files only). Does nothing while any writer in the
// folder is at work or when the folder cannot be locked; a leftover that cannot be removed
// stays for the next opening. Never throws.
void removeStrayTemporaries(const std::filesystem::path& path);
// The same for every target in folder whose name isTarget accepts.
void removeStrayTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view name)>& isTarget);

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
