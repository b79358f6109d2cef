#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Date.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace glyphmere {
class StudioStore;
}

namespace glyphmere::StudioChecks {

// What the undo, redo and coalescing group records on the reopened store: its undo state
// after each step, its first typeboard (stored) and the first typeboard of a further store
// opened on its file (saved) at the points the checks read them, and the answers of the
// edits and focus changes under test.
struct UndoHistoryValues {
    TypeBoard reloaded;  // the reopened store's first typeboard on entry

    TypeBoard sectionRemoved;  // the "Remove Section" edit
    bool canUndoAfterEdit = false;
    std::string actionAfterEdit;
    std::optional<TypeBoard> storedAfterUndo;
    std::optional<TypeBoard> savedAfterUndo;
    std::optional<TypeBoard> storedAfterRedo;

    bool canUndoAfterSelection = false;  // only the selected canvas changed

    TypeBoard beforeSizes;  // S1, before the sizes 8 and 80
    TypeBoard size80;
    std::optional<TypeBoard> storedAfterJoinedUndo;
    std::optional<TypeBoard> storedAfterJoinedRedo;

    bool storedSize81 = false;
    TypeBoard size81;                   // S2
    std::optional<bool> leftBoard;      // select(space, none)
    std::optional<bool> returnedBoard;  // then select(space, board), asked only after leaving
    bool reselected = false;            // select of the typeboard that has the focus
    std::optional<Date> savedAtBefore;
    std::optional<Date> savedAtAfter;
    bool storedSize82 = false;
    TypeBoard size82;
    std::optional<TypeBoard> storedAfterSeparateUndo;
    std::optional<TypeBoard> storedAfterLastRedo;
    std::optional<TypeBoard> savedAfterLastRedo;
};

const Rows<UndoHistoryValues>& undoHistoryRows();

// Checks 539 to 570 on the reopened store: a named edit undone, redone and saved; a change of
// the selected canvas alone outside the history; two quick "Change Size" edits joined, and
// separated by a focus change away and back.
void undoHistoryGroup(Run& run);

// The first typeboard of the store's first space, if there is one.
std::optional<TypeBoard> firstStoredBoard(const StudioStore& store);
// The first typeboard of a further store opened on the file at url.
std::optional<TypeBoard> firstSavedBoard(const std::filesystem::path& url);

}  // namespace glyphmere::StudioChecks
