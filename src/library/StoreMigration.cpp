/*
 * Copies the data files and the managed font folder of an earlier application folder into a
 * destination that holds none of them yet, leaving the source unchanged. checkChoice() tests the
 * two folders, and migrate() repeats that test before its own work. All data is read and checked
 * first, then written to a staging folder inside the destination, and only then moved into place.
 * Failures leave as exceptions, on which moved items go back and the stage is removed. The checks
 * for two of the data files come from an object that setDocuments() must install beforehand.
 */
#include "library/StoreMigration.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "library/StoreMigrationStage.hpp"
#include "library/backup/LibraryBackupFiles.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::StoreMigration {

namespace {

namespace fs = std::filesystem;

using LibraryBackupFiles::EntryKind;
using LibraryBackupFiles::entryKind;
using LibraryBackupFiles::posixFailure;
using StoreMigrationStage::refuse;

constexpr const char* libraryFile = "library.json";
constexpr const char* proFile = "pro-library.json";
constexpr const char* spacesFile = "spaces.json";

// A local static is built on first use, so the order in which source files initialise their
// globals does not matter.
std::mutex& documentsMutex() {
    static std::mutex mutex;
    return mutex;
}
// Hands out the shared pointer itself, so callers must hold documentsMutex() while they use the
// reference.
std::shared_ptr<const StoreMigrationDocuments>& installedDocuments() {
    static std::shared_ptr<const StoreMigrationDocuments> documents;
    return documents;
}

// Anything but a missing entry counts. A folder named "library.json" is thus found here and
// refused later by payload().
bool present(const fs::path& path) {
    return entryKind(path) != EntryKind::missing;
}

// Equal paths need no disk access. Otherwise equivalent() also recognises one folder reached by
// two paths, and an error, such as a folder that does not exist, counts as different.
bool sameFolder(const fs::path& a, const fs::path& b) {
    if (a == b) return true;
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// A path inside the source folder moved to the same place inside the destination.
std::string remap(const std::string& path, const std::string& source, const std::string& destination) {
    // The slash test keeps neighbours apart. With source "/a/Q", the path "/a/Q/Fonts" moves to
    // the destination's "/Fonts", while "/a/Q2/Fonts" and "/a/Q" itself stay as they are.
    if (path.size() > source.size() && path.compare(0, source.size(), source) == 0 &&
        path[source.size()] == '/')
        return destination + path.substr(source.size());
    return path;
}

// The decoder's failure as an Error naming the file.
template <class Record>
Record decoded(const std::string& bytes, const char* name) {
    // Parsing stands outside the try block, so its errors pass on without the added prefix; it is
    // given the file name itself.
    const Json json = JsonCoding::parse(bytes, name);
    try {
        return json.get<Record>();
    } catch (const Error& error) {
        throw error.prefixed(std::string(name) + " could not be read: ");
    } catch (const std::exception&) {
        throw Error(ErrorDomain::json,
                    std::string(name) + " could not be read: its data has the wrong form.");
    }
}

// Folder paths recorded inside the source would go on pointing there after the copy, so all three
// folder lists are remapped. Folders elsewhere on the disk keep their paths.
std::string migratedLibrary(const std::string& bytes, const fs::path& source, const fs::path& destination) {
    SavedLibrary library = decoded<SavedLibrary>(bytes, libraryFile);
    const std::string from = source.string();
    const std::string to = destination.string();
    for (std::string& folder : library.folders) folder = remap(folder, from, to);
    if (library.autoActivateFolders) {
        // Elements of a set cannot be changed in place, so a new set is built. Paths that become
        // equal merge into one.
        std::set<std::string> folders;
        for (const std::string& folder : *library.autoActivateFolders)
            folders.insert(remap(folder, from, to));
        library.autoActivateFolders = std::move(folders);
    }
    if (library.webAssetFolders)
        for (std::string& folder : *library.webAssetFolders) folder = remap(folder, from, to);
    return JsonEncoder::encodeCompact(Json(library));
}

// The payload of one data file: checked and decoded; "library.json" re-encoded.
std::string payload(const std::string& name, const fs::path& source, const fs::path& destination,
                    const StoreMigrationDocuments* decoders) {
    const fs::path file = source / name;
    if (entryKind(file) != EntryKind::regularFile) refuse(name + " is not a regular file.");
    std::string bytes = GlyphmereInputFile::read(file, dataFileReadLimit);
    if (name == libraryFile) return migratedLibrary(bytes, source, destination);
    if (name == proFile) {
        (void)decoded<ProState>(bytes, proFile);
        // Decoding served only as a check; the bytes are copied exactly as read.
        return bytes;
    }
    // Library and pro data have been dealt with above, so a program without decoders can still
    // migrate a folder that holds only those.
    if (!decoders)
        throw Error(errorDomain, "Spaces and Dizivadevu Vodazi are not available in this program.");
    if (name == spacesFile) {
        if (!decoders->spacesValid(bytes))
            refuse("Spaces data is invalid or needs a newer Glyphmere version.");
    } else if (!decoders->vuveZirValid(bytes)) {
        refuse("Dizivadevu Vodazi data is invalid or needs a newer Glyphmere version.");
    }
    return bytes;
}

// Runs before anything is written, so a link or special file deep in the tree stops the migration
// while the destination is still untouched.
void checkManagedFonts(const fs::path& folder) {
    if (entryKind(folder) != EntryKind::folder) refuse("Google Fonts is not a regular folder.");
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error), end;
    // A failed increment() ends the walk like a normal finish. The error is therefore looked at
    // again after the loop, or a folder read halfway would pass.
    for (; !error && it != end; it.increment(error)) {
        // symlink_status() describes the link itself; status() would follow it and report its
        // target, hiding the link.
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (fs::is_symlink(status))
            refuse("Google Fonts contains a symbolic link. Remove it from the copy before migration.");
        // The copy takes folders and regular files only; refuse the rest before writing.
        if (!fs::is_directory(status) && !fs::is_regular_file(status))
            refuse("Google Fonts is not a regular folder.");
    }
    if (error) throw posixFailure(folder, "read", error.value());
}

// A folder that already exists is fine, and missing parents are created. The last test confirms
// that a real folder stands at the path.
void createFolder(const fs::path& folder) {
    AtomicFile::reportOperation(AtomicFile::Operation::createFolder, folder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw posixFailure(folder, "created", error.value());
    if (entryKind(folder) != EntryKind::folder) throw posixFailure(folder, "used as a folder", ENOTDIR);
}

// Removes the staging folder on every way out of the copy, unless it was handed on.
struct Stage {
    // Empty until the folder has been created, which tells the destructor there is nothing to
    // remove. It runs after success too and then clears away the emptied stage with its marker.
    fs::path path;
    ~Stage() {
        if (!path.empty()) LibraryBackupFiles::removeTreeQuietly(path);
    }
};

// Moves the staged items in, in order; when one cannot go, the ones already moved go back
// into the stage, which is then removed with everything in it.
void moveIn(Stage& stage, const std::vector<std::string>& names, const fs::path& destination) {
    std::vector<std::string> moved;
    for (const std::string& name : names) {
        try {
            if (StoreMigrationStage::moveWithoutReplacing(stage.path / name, destination / name) ==
                StoreMigrationStage::MoveOutcome::moved) {
                moved.push_back(name);
                continue;
            }
            // Thrown inside the try block on purpose, so that an occupied name goes through the
            // same way back as any other failure.
            refuse("The destination changed during migration. No existing data was replaced.");
        } catch (...) {
            // If the third of four items fails, the first two return to the stage. A failed return
            // is swallowed so that the remaining items are still tried.
            for (const std::string& back : moved) {
                try {
                    StoreMigrationStage::moveWithoutReplacing(destination / back, stage.path / back);
                } catch (const std::exception&) {
                    // The error being thrown is the one that counts.
                }
            }
            throw;
        }
    }
    // Flushes the folder's new entries once all items are in.
    LibraryBackupTools::syncDirectory(destination);
}

}  // namespace

// Replaces whatever was installed. Passing null leaves the program without decoders, and payload()
// then refuses the files that need them.
void setDocuments(std::shared_ptr<const StoreMigrationDocuments> documents) {
    std::lock_guard lock(documentsMutex());
    installedDocuments() = std::move(documents);
}

// The returned pointer shares ownership, so a running migration keeps its decoders even if others
// are installed meanwhile.
std::shared_ptr<const StoreMigrationDocuments> documents() {
    std::lock_guard lock(documentsMutex());
    return installedDocuments();
}

// Returns quietly when the choice is acceptable and throws otherwise. It writes nothing, so it can
// be called ahead of migrate() to test a folder.
void checkChoice(const fs::path& sourceURL, const fs::path& destinationURL) {
    // 1. The earlier folder, not this program's own.
    const fs::path source = LibraryBackupFiles::standardized(sourceURL);
    // Both paths are standardised first because the test for a nested destination compares text.
    // The slash added there keeps a folder that merely begins with the same name from counting as
    // nested.
    const fs::path destination = LibraryBackupFiles::standardized(destinationURL);
    // A destination inside the source would put the stage into the folder that must not change.
    if (sameFolder(source, destination) || source.filename() != sourceFolderName ||
        destination.string().starts_with(source.string() + "/"))
        refuse("Choose the earlier Quillnest Application Support folder.");

    // 2-4. What there is to copy, and an empty destination.
    std::vector<std::string> found;
    for (const char* name : dataFiles)
        if (present(source / name)) found.emplace_back(name);
    // Managed fonts alone are not enough; at least one data file has to be present.
    if (found.empty()) refuse("No Quillnest library or project files were found in that folder.");
    // A single data file or a managed font folder makes the destination occupied. Other content
    // there does not matter.
    bool occupied = present(destination / managedFontsFolder);
    for (const char* name : dataFiles) occupied = occupied || present(destination / name);
    if (occupied)
        refuse(
            "This Glyphmere container already has saved data. Export a backup before using the separate "
            "merge "
            "command; migration will not overwrite or duplicate it.");
}

// Returns the number of items moved, with the font folder counted as one: two data files and the
// fonts give 3.
int migrate(const fs::path& sourceURL, const fs::path& destinationURL) {
    // 1-4. The earlier folder with data to copy, and an empty destination.
    checkChoice(sourceURL, destinationURL);
    const fs::path source = LibraryBackupFiles::standardized(sourceURL);
    const fs::path destination = LibraryBackupFiles::standardized(destinationURL);
    std::vector<std::string> found;
    for (const char* name : dataFiles)
        if (present(source / name)) found.emplace_back(name);
    const fs::path managed = source / managedFontsFolder;
    const bool hasManaged = present(managed);

    // 5-6. Every file read and checked, and the font folder walked, before anything is written.
    const std::shared_ptr<const StoreMigrationDocuments> decoders = documents();
    // The payloads stay in memory until they are written, so the bytes that were checked are the
    // bytes stored, even if the source changes in between.
    std::vector<std::pair<std::string, std::string>> payloads;
    for (const std::string& name : found)
        payloads.emplace_back(name, payload(name, source, destination, decoders.get()));
    if (hasManaged) checkManagedFonts(managed);

    // 7-10. The staging folder inside the destination, complete and on disk, then marked.
    createFolder(destination);
    Stage stage{};
    const fs::path stagePath = destination / (std::string(stageNamePrefix) + makeUuid());
    AtomicFile::reportOperation(AtomicFile::Operation::createFolder, stagePath);
    // mkdir() fails if the name already exists, so the stage is certain to be new. Mode 0700 keeps
    // it to the owner.
    if (::mkdir(stagePath.c_str(), 0700) != 0) throw posixFailure(stagePath, "created", errno);
    // Set only after mkdir() succeeded; otherwise the destructor could remove a folder this call
    // did not create.
    stage.path = stagePath;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : payloads) {
        AtomicFile::write(stage.path / name, bytes);
        names.push_back(name);
    }
    if (hasManaged) {
        StoreMigrationStage::copyTree(managed, stage.path / managedFontsFolder);
        names.emplace_back(managedFontsFolder);
    }
    // The contents are flushed before the marker is written, so the marker stands for a complete
    // stage. It is not in names and therefore never moves into the destination.
    LibraryBackupTools::syncDirectory(stage.path);
    AtomicFile::write(stage.path / stageMarkerName, "");
    LibraryBackupTools::syncDirectory(destination);

    // 11-12. The moves, then the empty stage goes.
    moveIn(stage, StoreMigrationStage::moveOrder(names), destination);
    return static_cast<int>(names.size());
}

}  // namespace glyphmere::StoreMigration
