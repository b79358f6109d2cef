// The operations through which the program changes spaces and typeboards.
#include "platform/Uuid.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

bool allBoardsValid(const DesignSpace& space) {
    return std::all_of(space.boards.begin(), space.boards.end(),
                       [](const TypeBoard& board) { return board.isValid(); });
}

// "Typeboard n": the smallest n from the board count + 1 up that no board has as its name.
std::string newBoardName(const DesignSpace* space) {
    // With boards "Typeboard 1" and "Typeboard 3" the count is 2, so the search starts at 3, finds
    // it taken and yields "Typeboard 4". Gaps below the start are not filled.
    std::size_t number = space ? space->boards.size() + 1 : 1;
    auto taken = [&](const std::string& name) {
        return space && std::any_of(space->boards.begin(), space->boards.end(),
                                    [&](const TypeBoard& board) { return board.name == name; });
    };
    while (taken("Typeboard " + std::to_string(number))) ++number;
    return "Typeboard " + std::to_string(number);
}

}  // namespace

std::optional<std::string> StudioStore::addSpace(const std::string& name) {
    DesignSpace space;
    space.id = makeUuid();
    space.name = name.empty() ? "Untitled space" : name;
    space.boards.clear();
    // Copied before the lambda moves the space away, since the focus and the return value still
    // need it.
    std::string id = space.id;
    bool saved = persist([&] {
        state_.spaces.push_back(std::move(space));
        focusedSpace_ = id;
        focusedBoard_.reset();
    });
    return saved ? std::optional<std::string>(id) : std::nullopt;
}

std::optional<std::string> StudioStore::addBoard(const std::string& space,
                                                 const std::vector<std::string>& fonts,
                                                 const std::map<std::string, std::string>& roleFonts) {
    // A space id is passed on every call, so an unknown one returns nullopt and the default name
    // does not come into use.
    auto created = createBoard(space, "My projects", fonts, roleFonts);
    return created ? std::optional<std::string>(created->second) : std::nullopt;
}

std::optional<std::pair<std::string, std::string>> StudioStore::createBoard(
    const std::optional<std::string>& space, const std::string& defaultSpaceName,
    const std::vector<std::string>& fonts, const std::map<std::string, std::string>& roleFonts) {
    if (space && !findSpace(*space)) return std::nullopt;
    // Fixed before the change so that a new space, the focus and the returned pair share one id.
    std::string target = space ? *space : makeUuid();

    TypeBoard board;
    board.id = makeUuid();
    board.name = newBoardName(space ? findSpace(target) : nullptr);
    board.directions = {TypeDirection::makeWithInstalledFallbacks("Canvas 1", fonts, roleFonts)};
    board.selectedDirection.reset();
    board.candidates = fonts;
    board.checkpoints.reset();
    std::string boardId = board.id;

    bool saved = persist([&] {
        if (!space) {
            DesignSpace created;
            created.id = target;
            created.name = defaultSpaceName;
            created.boards.clear();
            state_.spaces.push_back(std::move(created));
        }
        // Looked up here because a newly created space can be found only after the push_back
        // above.
        findSpace(target)->boards.push_back(std::move(board));
        focusedSpace_ = target;
        focusedBoard_ = boardId;
    });
    if (!saved) return std::nullopt;
    return std::make_pair(target, boardId);
}

bool StudioStore::update(const std::string& space, const TypeBoard& board, const std::string& action) {
    return update(space, board, action, false);
}

// Replaces a stored board as a whole and decides how the change enters the history: as a new undo
// step, as part of the last one or, when only the selected direction differs, not at all. False
// means that the space or board is unknown or that persist failed; an equal board returns true
// without saving.
bool StudioStore::update(const std::string& space, const TypeBoard& board, const std::string& action,
                         bool focus) {
    const DesignSpace* stored = findSpace(space);
    if (!stored) return false;
    const std::optional<std::size_t> index = boardIndex(*stored, board.id);
    if (!index) return false;
    TypeBoard previous = stored->boards[*index];
    if (previous == board) return true;

    // Copying the new selection into the old board and comparing the two shows whether the
    // selection is the sole difference.
    TypeBoard reselected = previous;
    reselected.selectedDirection = board.selectedDirection;
    bool selectionOnly = reselected == board;
    Date time = now();
    bool joined = !selectionOnly && undoManager_.joinsLastEdit(lastEdit_, board.id, action, time);

    bool saved = persist([&] {
        findSpace(space)->boards.replace(*index, board);
        if (focus) {
            focusedSpace_ = space;
            focusedBoard_ = board.id;
        }
    });
    // History is touched only after persist has succeeded, so a failed change leaves no undo step
    // behind.
    if (!saved) return false;

    if (selectionOnly) {
        lastEdit_.reset();
    } else if (joined) {
        // No step is registered, so undo returns to the board as it was before the first joined
        // edit. The date moves on with each edit: those at 10.5 s and 11.2 s both join one made at
        // 10.0 s, as each gap is under 0.8 s.
        lastEdit_ = StudioLastEdit{board.id, action, time};
    } else {
        beginOwnGroup();
        // The step holds the whole previous board. Replaying it calls update again, which
        // registers the board being replaced and so produces the opposite step; the final true
        // also moves the focus to that board.
        registerHistory(action, [space, previous, action](StudioStore& store) {
            return store.update(space, previous, action, true);
        });
        endOwnGroup();
        if (undoManager_.isUndoing() || undoManager_.isRedoing()) {
            // Without a last edit, the next change after a replay cannot join it and gets a step
            // of its own.
            lastEdit_.reset();
        } else {
            lastEdit_ = StudioLastEdit{board.id, action, time};
        }
    }
    return true;
}

// Registers restoreBoard as its opposite, and restoreBoard registers this method in turn, so undo
// and redo alternate between the two.
bool StudioStore::removeBoard(const std::string& space, const std::string& id) {
    DesignSpace* stored = findSpace(space);
    if (!stored) return false;
    std::optional<std::size_t> index = boardIndex(*stored, id);
    if (!index) return false;
    TypeBoard removed = stored->boards[*index];

    bool saved = persist([&] {
        DesignSpace* target = findSpace(space);
        target->boards.erase(target->boards.begin() + static_cast<std::ptrdiff_t>(*index));
        // Deleting the focused board B of A, B, C moves the focus to A, the first one left;
        // deleting the only board leaves no board focused. If another board has the focus, it
        // keeps it.
        if (focusedBoard_ == id) {
            if (target->boards.empty())
                focusedBoard_.reset();
            else
                focusedBoard_ = target->boards.front().id;
        }
    });
    if (!saved) return false;

    beginOwnGroup();
    registerHistory("Delete Typeboard", [space, removed, index = *index](StudioStore& store) {
        return store.restoreBoard(space, removed, index);
    });
    endOwnGroup();
    lastEdit_.reset();
    return true;
}

bool StudioStore::restoreBoard(const std::string& space, const TypeBoard& board, std::size_t index) {
    DesignSpace* stored = findSpace(space);
    // An id already present in the space is refused, so a replay cannot insert the same board
    // twice.
    if (!stored || boardIndex(*stored, board.id)) return false;

    bool saved = persist([&] {
        DesignSpace* target = findSpace(space);
        // The list may be shorter than at the removal: index 3 with one board left gives position
        // 1, the end.
        std::size_t position = std::min(index, target->boards.size());
        target->boards.insert(target->boards.begin() + static_cast<std::ptrdiff_t>(position), board);
        focusedSpace_ = space;
        focusedBoard_ = board.id;
    });
    if (!saved) return false;

    // In a replay this lands in the opposite entry, so no group is opened here. The name stays
    // that of the deletion, which is what redo will repeat.
    registerHistory("Delete Typeboard",
                    [space, id = board.id](StudioStore& store) { return store.removeBoard(space, id); });
    lastEdit_.reset();
    return true;
}

bool StudioStore::removeSpace(const std::string& id) {
    auto found = std::find_if(state_.spaces.begin(), state_.spaces.end(),
                              [&](const DesignSpace& space) { return space.id == id; });
    if (found == state_.spaces.end()) return false;
    std::size_t index = static_cast<std::size_t>(found - state_.spaces.begin());
    DesignSpace removed = *found;
    // Read before the change, which clears the focus; it is nullopt when another space is focused.
    std::optional<std::string> selectedBoard = focusedSpace_ == id ? focusedBoard_ : std::nullopt;

    bool saved = persist([&] {
        state_.spaces.erase(state_.spaces.begin() + static_cast<std::ptrdiff_t>(index));
        if (focusedSpace_ == id) {
            focusedSpace_.reset();
            focusedBoard_.reset();
        }
    });
    if (!saved) return false;

    beginOwnGroup();
    registerHistory("Delete Space", [removed, index, selectedBoard](StudioStore& store) {
        return store.restoreSpace(removed, index, selectedBoard);
    });
    endOwnGroup();
    lastEdit_.reset();
    return true;
}

bool StudioStore::restoreSpace(const DesignSpace& space, std::size_t index,
                               const std::optional<std::string>& selectedBoard) {
    if (findSpace(space.id)) return false;

    bool saved = persist([&] {
        std::size_t position = std::min(index, state_.spaces.size());
        state_.spaces.insert(state_.spaces.begin() + static_cast<std::ptrdiff_t>(position), space);
        focusedSpace_ = space.id;
        // The remembered board gets the focus if the space holds it, otherwise the first board
        // does; a space without boards leaves none focused.
        if (selectedBoard && boardIndex(space, *selectedBoard)) {
            focusedBoard_ = selectedBoard;
        } else if (!space.boards.empty()) {
            focusedBoard_ = space.boards.front().id;
        } else {
            focusedBoard_.reset();
        }
    });
    if (!saved) return false;

    registerHistory("Delete Space", [id = space.id](StudioStore& store) { return store.removeSpace(id); });
    lastEdit_.reset();
    return true;
}

// Registers no undo step, so a rename is not taken back by undo. An unknown id returns false.
bool StudioStore::renameSpace(const std::string& id, const std::string& name) {
    if (!findSpace(id)) return false;
    return persist([&] { findSpace(id)->name = name; });
}

bool StudioStore::select(const std::string& space, const std::optional<std::string>& board) {
    if (readBlocked()) return false;
    DesignSpace* stored = findSpace(space);
    if (!stored) return false;
    if (board && !boardIndex(*stored, *board)) return false;
    // Selecting what is already focused returns before persist and leaves lastEdit_ alone, so
    // quick edits can still join.
    if (focusedSpace_ == space && focusedBoard_ == board) return true;

    bool saved = persist([&] {
        focusedSpace_ = space;
        focusedBoard_ = board;
    });
    // A moved focus ends the run of joined edits, so the next edit gets an undo step of its own.
    if (saved) lastEdit_.reset();
    return saved;
}

bool StudioStore::importSpace(const DesignSpace& space) {
    // One invalid board refuses the whole space, and this is settled before state_ is touched.
    if (!allBoardsValid(space)) {
        setError("Space could not be imported: a typeboard contains invalid data.");
        return false;
    }
    return persist([&] {
        state_.spaces.push_back(space);
        focusedSpace_ = space.id;
        focusedBoard_.reset();
    });
}

bool StudioStore::importBoard(const TypeBoard& board, const std::optional<std::string>& into,
                              const std::string& defaultSpaceName) {
    if (!board.isValid()) {
        setError("Typeboard could not be imported: invalid layout data.");
        return false;
    }
    if (into && !findSpace(*into)) return false;

    return persist([&] {
        std::string target;
        if (into) {
            target = *into;
        } else {
            DesignSpace created;
            created.id = makeUuid();
            created.name = defaultSpaceName;
            created.boards.clear();
            // Taken before the move, because the lookup below finds the new space by this id.
            target = created.id;
            state_.spaces.push_back(std::move(created));
        }
        findSpace(target)->boards.push_back(board);
        focusedSpace_ = target;
        focusedBoard_ = board.id;
    });
}

}  // namespace glyphmere
