#pragma once
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Date.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"

// The two recovery scenarios of the Spaces store. Each works in subfolders of the folder it is
// handed, prints its PASS line on out and throws its first failed check.
namespace glyphmere::StudioChecks {

inline constexpr const char* scenarioFixtureDomain = "GlyphmereCheck";

// Save rollback: "spaces-save-failure" and "spaces-save-failure-preserved".
struct SaveRollbackValues {
    // the checkpoint stored through the store
    bool checkpointSaved = false;
    std::size_t checkpointCount = 0;
    bool storedIsCheckpointBoard = false;
    // retention without the store
    std::size_t retainedCount = 0;
    std::optional<std::string> firstRetainedBefore;
    std::optional<std::string> firstRetainedAfter;
    // while saving is obstructed
    std::optional<std::string> unsavedSpace;
    std::size_t spacesAfterSpace = 1;
    std::optional<std::string> unsavedBoard;
    std::size_t boardsAfterBoard = 1;
    bool createdFirstBoard = false;
    std::size_t spacesAfterFirstBoard = 1;
    bool renamed = false;
    std::string firstSpaceName;
    bool edited = false;
    bool firstBoardAfterEditIsPersisted = false;
    bool canUndoAfterEdit = false;
    bool failedCheckpointSaved = false;
    bool failedCheckpointIsPersisted = false;
    bool firstBoardAfterCheckpointIsPersisted = false;
    bool removedBoard = false;
    bool firstBoardAfterRemovalIsPersisted = false;
    bool canUndoAfterRemoval = false;
    bool removedSpace = false;
    std::string firstSpaceID;
    std::string fixtureSpace;
    bool importedSpace = false;
    std::size_t spacesAfterImport = 1;
    bool importedBoard = false;
    std::size_t spacesAfterBoardImport = 1;
    bool importedIntoExisting = false;
    std::size_t boardsAfterExistingImport = 1;
    bool selected = false;
    std::optional<std::string> focusedSpace;
    std::optional<std::string> focusedBoard;
    std::string fixtureBoard;
    std::string error;
    std::optional<Date> savedAt;
    std::string savedBytes;
    std::string preservedBytes;
};
const Rows<SaveRollbackValues>& saveRollbackRows();
void checkSpacesSaveRollback(const std::filesystem::path& root, std::ostream& out);

// What one attempted history replay may not change.
struct HistorySnapshot {
    std::string document;  // the state, sorted-keys JSON
    std::string fileBytes;
    std::optional<std::string> focusedSpace;
    std::optional<std::string> focusedBoard;
    std::optional<Date> savedAt;
    bool canUndo = false;
    bool canRedo = false;
    std::string undoActionName;
    std::string redoActionName;
    bool operator==(const HistorySnapshot&) const = default;
};

// History recovery: "history-recovery" and "history-recovery-held".
struct HistoryRecoveryValues {
    // one failed attempt
    HistorySnapshot before;
    HistorySnapshot after;
    std::string error;
    std::string heldBytes;
    // edits and retries
    bool firstEdit = false;
    bool secondEdit = false;
    TypeBoard startingBoard;
    TypeBoard firstEditBoard;
    TypeBoard secondEditBoard;
    std::optional<TypeBoard> afterUndoRetry;
    std::optional<TypeBoard> afterRedoRetry;
    std::optional<TypeBoard> afterBothUndone;
    // the grouped deletion
    bool removedBoard = false;
    bool removedSpace = false;
    std::string fixtureSpace;
    std::string fixtureBoard;
    std::optional<TypeBoard> afterGroupedUndo;
    std::optional<std::string> focusedSpace;
    std::optional<std::string> focusedBoard;
    std::size_t spacesAfterGroupedRedo = 0;
    std::size_t reopenedSpacesAfterRedo = 0;
    std::optional<TypeBoard> reopenedAfterUndo;
};
const Rows<HistoryRecoveryValues>& historyRecoveryRows();
void checkSpacesHistoryRecovery(const std::filesystem::path& root, std::ostream& out);

}  // namespace glyphmere::StudioChecks
