#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace glyphmere::StudioChecks {

// What the deletion group records on the reopened store: the typeboards and spaces left after
// each deletion, undo and redo, the focus, and what further stores opened on its file read.
struct DeletionUndoValues {
    std::string clientSpace;
    TypeBoard working;  // the client typeboard as the store holds it on entry

    std::optional<std::size_t> boardsAfterRemoval;  // of the first space; absent without one
    std::optional<TypeBoard> boardAfterUndo;
    std::optional<std::string> focusedBoardAfterBoardUndo;
    std::optional<std::size_t> boardsAfterRedo;

    std::string laterSpace;  // L and its typeboard LB
    std::string laterBoard;
    bool removedLater = false;
    std::size_t spacesAfterRemoval = 0;
    std::string actionAfterRemoval;

    std::size_t spacesAfterUndo = 0;
    std::optional<std::string> secondSpace;
    std::optional<std::string> secondSpaceFirstBoard;
    std::optional<std::string> focusedSpaceAfterSpaceUndo;
    std::optional<std::string> focusedBoardAfterSpaceUndo;
    std::optional<std::string> savedSecondSpaceFirstBoard;  // in a store reopened on the file

    std::size_t spacesAfterRedo = 0;
    std::optional<std::string> firstSpaceAfterRedo;
    std::optional<std::string> focusedSpaceAfterRedo;

    std::optional<bool> deselected;     // select(client space, none)
    std::optional<bool> removedClient;  // then removeSpace(client space), asked only after deselecting
    std::optional<std::string> savedFocusedSpace;
    std::optional<std::string> savedFocusedBoard;
};

const Rows<DeletionUndoValues>& deletionUndoRows();

// Checks 573 to 592 on the reopened store: the client typeboard deleted, restored and deleted
// again; a second space deleted, restored with its typeboard and focus, saved, and deleted
// again without moving the focus; the focused client space deleted, and no focus saved.
void deletionUndoGroup(Run& run);

}  // namespace glyphmere::StudioChecks
