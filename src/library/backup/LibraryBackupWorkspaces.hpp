#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Json.hpp"

namespace glyphmere {

class Library;
struct LibraryBackup;

// What a backup needs of the Spaces and Dizivadevu Vodazi stores beside a Library. The Library
// does not include the other workspaces; app/ implements this over their stores and registers
// it with LibraryBackupTools::setWorkspaces.
class LibraryBackupWorkspaces {
public:
    // A data file a merge writes, in its store's own encoding, and the step that makes its state
    // live once the file is committed (no save, no undo step).
    struct MergedFile {
        std::filesystem::path target;
        std::string bytes;
        std::function<void()> install;
    };

    // What the two workspace documents of a backup hold.
    struct Contents {
        bool spacesMergeable = false;  // version 1 and every typeboard valid
        int spaces = 0;
        int typeboards = 0;
        bool hasVuveZir = false;
        bool vuveZirValid = false;
        int editorProjects = 0;  // active projects; deleted ones are never imported
    };

    virtual ~LibraryBackupWorkspaces() = default;

    // Blocked: the file could not be read, or is still being read (loading).
    virtual bool spacesReadBlocked() = 0;
    virtual bool vuveZirReadBlocked() = 0;
    virtual bool loading() = 0;
    // The live documents in the form of "spaces.json" and "vuve-zir.json".
    virtual Json spacesDocument() = 0;
    virtual Json vuveZirDocument() = 0;
    // The checks of an export over the live documents: Spaces version 1 with every typeboard
    // valid, and a valid Dizivadevu Vodazi state.
    virtual bool documentsValid() = 0;

    // Decodes the backup's two documents; throws the decoder's Error when one does not decode.
    // The decoded states are kept for mergedSpaces and importedVuveZir of the same backup.
    virtual Contents contents(const LibraryBackup& backup) = 0;
    // The live Spaces document with every space of the backup appended as a copy with new
    // identifiers, selecting the store's focus; nullopt when a typeboard of it is invalid.
    virtual std::optional<MergedFile> mergedSpaces(const LibraryBackup& backup) = 0;
    // The Dizivadevu Vodazi state with copies of the backup's active projects, after the store
    // has flushed its own state; nullopt when there is nothing to import (the store is not
    // asked anything then). Throws a backup error when the flush or the import fails.
    virtual std::optional<MergedFile> importedVuveZir(const LibraryBackup& backup) = 0;

    // Blocks every later save of both stores, with the message as their error text.
    virtual void block(const std::string& message) = 0;
};

}  // namespace glyphmere
