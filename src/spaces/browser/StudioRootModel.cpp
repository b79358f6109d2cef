/*
 * Keeps the shown space and typeboard in step with the store's focus and turns the workspace's
 * commands into store operations. Methods that call such an operation open an Action first. While
 * one is open the store's focus signals are ignored, and when the outermost closes, the net focus
 * change is applied and signalChanged() fires once. spaceID and boardID are only wishes: space()
 * and board() resolve them against the store and fall back to the first entry. The cancel and ask
 * methods touch view state alone and announce it directly.
 */
#include "spaces/browser/StudioRootModel.hpp"

#include "platform/MainContext.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

// Covers ASCII white space only, so a no-break space at either end of a name stays.
bool isSpaceOrBreak(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// White space and line breaks removed from both ends.
std::string trimmed(const std::string& text) {
    // The second loop stops at begin, so text of white space alone gives an empty string. For "
    // Menu " the bounds end at 2 and 6.
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSpaceOrBreak(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isSpaceOrBreak(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Unlike StudioRootModel::space() this has no fallback: a missing id gives null. The pointer
// refers to an element of state.spaces and must not be kept across a change to it.
const DesignSpace* findSpace(const StudioState& state, const std::optional<std::string>& id) {
    if (!id) return nullptr;
    for (const DesignSpace& space : state.spaces)
        if (space.id == *id) return &space;
    return nullptr;
}

}  // namespace

// Holds the focus observers back until the outermost operation of the root ends, then runs
// those whose value changed meanwhile.
class StudioRootModel::Action {
public:
    explicit Action(StudioRootModel& root) : root_(root) {
        // Only the outermost action records the focus. A nested one just raises the depth, so its
        // changes are judged together with the outer ones.
        if (root_.actionDepth_++ == 0) {
            root_.actionSpace_ = root_.store_.focusedSpace();
            root_.actionBoard_ = root_.store_.focusedBoard();
        }
    }
    ~Action() {
        // This also runs on early returns, so a refused operation still ends with changed(). The
        // depth is back at 0 before the observers run.
        if (--root_.actionDepth_ != 0) return;
        // Start and end are compared, not the steps between: a focus that moves away and comes
        // back triggers nothing. When it did move, the observers overwrite the ids the operation
        // set itself, so the store has the last word.
        if (root_.store_.focusedSpace() != root_.actionSpace_) root_.focusedSpaceChanged();
        if (root_.store_.focusedBoard() != root_.actionBoard_) root_.focusedBoardChanged();
        root_.changed();
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    StudioRootModel& root_;
};

StudioRootModel::StudioRootModel(StudioStore& store, StudioShortlist shortlist)
    : store_(store), shortlist_(std::move(shortlist)) {
    // Handles focus changes that come from outside the root's own operations. Those inside are
    // left to the closing Action, since the operation may not have finished setting its state.
    connections_.push_back(store_.signalFocusedSpace().connect([this] {
        if (actionDepth_ > 0) return;
        focusedSpaceChanged();
        changed();
    }));
    connections_.push_back(store_.signalFocusedBoard().connect([this] {
        if (actionDepth_ > 0) return;
        focusedBoardChanged();
        changed();
    }));
}

StudioRootModel::~StudioRootModel() {
    // The slots capture this, and the store can outlive the root, so they must be cut here.
    for (auto& connection : connections_) connection.disconnect();
}

const DesignSpace* StudioRootModel::space() const {
    const auto& spaces = store_.state().spaces;
    if (const DesignSpace* found = findSpace(store_.state(), spaceID)) return found;
    return spaces.empty() ? nullptr : &spaces.front();
}

const TypeBoard* StudioRootModel::board() const {
    const DesignSpace* shown = space();
    if (shown == nullptr || shown->boards.empty()) return nullptr;
    // An id left over from another space or a deleted typeboard is not an error. It simply leads
    // to the first typeboard of the shown space.
    if (boardID)
        if (const TypeBoard* found = store_.board(shown->id, *boardID)) return found;
    return &shown->boards.front();
}

TypeBoard StudioRootModel::save(const std::string& space, const TypeBoard& createdWith,
                                const TypeBoard& edited, const std::string& action) {
    Action running(*this);
    // An edit is an operation of its own: the status line of the one before goes.
    if (store_.update(space, edited, action)) operationStatus.clear();
    // Looked up again whether or not the update succeeded, so the editor continues from what the
    // store holds and not from what it sent.
    if (const TypeBoard* stored = store_.board(space, edited.id)) return *stored;
    return createdWith;
}

void StudioRootModel::deleteShownBoard(const std::string& space, const std::string& board) {
    Action running(*this);
    if (store_.removeBoard(space, board)) boardID = store_.focusedBoard();
}

void StudioRootModel::appear() {
    // An empty focus leaves the present ids alone, unlike the focus observers, which copy an empty
    // focus too.
    if (store_.focusedSpace()) spaceID = store_.focusedSpace();
    if (store_.focusedBoard()) boardID = store_.focusedBoard();
    changed();
}

void StudioRootModel::focusedSpaceChanged() {
    spaceID = store_.focusedSpace();
    boardID = store_.focusedBoard();
    // Must follow a change of the focused space only. A change of typeboard within a space leaves
    // the status line as it is.
    statusRule();
}

void StudioRootModel::focusedBoardChanged() {
    spaceID = store_.focusedSpace();
    boardID = store_.focusedBoard();
}

std::string StudioRootModel::countedBoards(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " typeboard" : " typeboards");
}

void StudioRootModel::statusRule() {
    // Rewrites the status line when the focus shows that the last deletion was undone or has taken
    // effect. The name and count come from the copy taken at deletion, because the space itself
    // may be gone.
    if (!lastDeletedSpace) return;
    const StudioDeletedSpace& deleted = *lastDeletedSpace;
    const std::optional<std::string>& focused = store_.focusedSpace();
    // With "Menu" and 3 typeboards deleted, focus on its id gives "Restored “Menu” and 3
    // typeboards".
    if (focused == deleted.id) {
        operationStatus = "Restored \u201c" + deleted.name + "\u201d and " + countedBoards(deleted.boards);
    } else if (!focused && findSpace(store_.state(), deleted.id) == nullptr) {
        operationStatus =
            "Deleted \u201c" + deleted.name + "\u201d and " + countedBoards(deleted.boards) + ".";
    }
}

bool StudioRootModel::showsError() const {
    return !store_.error().empty();
}

bool StudioRootModel::showsStatus() const {
    // An error hides the status line without clearing it, so the text shows again once the error
    // is gone.
    return store_.error().empty() && !operationStatus.empty();
}

bool StudioRootModel::offersUndo() const {
    const StudioUndoManager& undo = store_.undoManager();
    return undo.canUndo() && undo.undoActionName() == "Delete Space";
}

void StudioRootModel::undoDeletedSpace() {
    Action running(*this);
    store_.undoManager().undo();
    spaceID = store_.focusedSpace();
    boardID = store_.focusedBoard();
    // A general text for the case that the focus does not change. If the focus moves to the
    // deleted space, statusRule() replaces this with the named message as the action closes.
    operationStatus = store_.focusedSpace() ? "Space restored" : "Space could not be restored";
}

bool StudioRootModel::readBlocked() const {
    return store_.readBlocked();
}

void StudioRootModel::createBoard() {
    Action running(*this);
    const DesignSpace* shown = space();
    if (shown == nullptr) return;
    // If nothing was added the id becomes empty, and board() shows the first typeboard.
    boardID = store_.addBoard(shown->id, {}, {});
}

void StudioRootModel::newBoard(const std::string& space) {
    Action running(*this);
    if (store_.readBlocked()) return;
    const std::vector<std::string> faces = shortlist_.faces ? shortlist_.faces() : std::vector<std::string>{};
    if (!faces.empty()) {
        // The callback is copied into the posted function together with the faces and the space
        // id, so it needs nothing from the root when it runs later. No typeboard is added on this
        // path.
        if (auto pair = shortlist_.pairSelection)
            MainContext::post([pair, faces, space] { pair(faces, "Shortlist", space); });
        return;
    }
    if (std::optional<std::string> added = store_.addBoard(space, {}, {})) {
        spaceID = space;
        boardID = std::move(added);
    } else {
        boardID.reset();
    }
}

void StudioRootModel::createSpace() {
    Action running(*this);
    // The prompt closes and the typed name is cleared even if the store adds no space.
    showNewSpace = false;
    if (const std::optional<std::string> id = store_.addSpace(trimmed(newName))) {
        spaceID = id;
        const std::vector<std::string> faces =
            shortlist_.faces ? shortlist_.faces() : std::vector<std::string>{};
        if (!faces.empty()) {
            // The role set-up for the new space opens once this action is over.
            if (auto pair = shortlist_.pairSelection)
                MainContext::post([pair, faces, space = *id] { pair(faces, "Shortlist", space); });
        } else {
            boardID = store_.addBoard(*id, {}, {});
        }
    }
    newName.clear();
}

void StudioRootModel::cancelNewSpace() {
    showNewSpace = false;
    newName.clear();
    changed();
}

std::string StudioRootModel::deleteSpaceTitle() const {
    const DesignSpace* shown = space();
    return "Delete \u201c" + (shown ? shown->displayName() : std::string("space")) + "\u201d?";
}

std::string StudioRootModel::deleteSpaceMessage() const {
    const DesignSpace* shown = space();
    return "This removes all " + std::to_string(shown ? shown->boards.size() : 0) +
           " typeboards in the space. You can restore the space with Undo (Ctrl+Z).";
}

void StudioRootModel::confirmDeleteSpace() {
    Action running(*this);
    confirmDelete = false;
    const DesignSpace* shown = space();
    if (shown == nullptr) return;
    // Copied before the removal, because shown points into the store's state and the status line
    // needs the name and count afterwards.
    const StudioDeletedSpace deleted{shown->id, shown->displayName(),
                                     static_cast<std::int64_t>(shown->boards.size())};
    // A refused removal leaves the ids, the status line and the last deleted space unchanged. Only
    // the prompt has closed.
    if (!store_.removeSpace(deleted.id)) return;
    spaceID.reset();
    boardID.reset();
    lastDeletedSpace = deleted;
    // Set here because statusRule() writes the deletion text only when no space has the focus. If
    // the focus passes to another space, this text stays.
    operationStatus = "Deleted \u201c" + deleted.name + "\u201d and " + countedBoards(deleted.boards) + ".";
}

void StudioRootModel::cancelDeleteSpace() {
    confirmDelete = false;
    changed();
}

std::string StudioRootModel::deleteBoardTitle() const {
    return "Delete \u201c" + (deletingBoard ? deletingBoard->board.name : std::string("typeboard")) +
           "\u201d?";
}

void StudioRootModel::confirmDeleteBoard() {
    Action running(*this);
    if (!deletingBoard) return;
    // Works on a copy, so the ids stay valid whatever happens to deletingBoard during the store
    // call.
    const StudioPendingBoardDeletion pending = *deletingBoard;
    // The shown typeboard changes only if it was the one removed. Deleting another from the
    // navigation column leaves the view where it is.
    if (store_.removeBoard(pending.space, pending.board.id) && boardID == pending.board.id)
        boardID = store_.focusedBoard();
    deletingBoard.reset();
}

void StudioRootModel::cancelDeleteBoard() {
    deletingBoard.reset();
    changed();
}

std::vector<StudioNavigationSpace> StudioRootModel::navigation() const {
    const DesignSpace* current = space();
    const TypeBoard* currentBoard = board();
    std::vector<StudioNavigationSpace> rows;
    for (const DesignSpace& space : store_.state().spaces) {
        // Rows are marked by address, not by id, so at most one space is current and one typeboard
        // selected. The fallback to the first entry is marked as well, even when spaceID or
        // boardID is empty.
        StudioNavigationSpace row{space.id, space.displayName(), &space == current, {}};
        for (const TypeBoard& board : space.boards)
            row.boards.push_back({space.id, board.id, board.name, &board == currentBoard});
        rows.push_back(std::move(row));
    }
    return rows;
}

bool StudioRootModel::selectSpace(const std::string& id) {
    Action running(*this);
    // A refused selection leaves the shown ids as they were.
    if (!store_.select(id, std::nullopt)) return false;
    spaceID = id;
    // The previous typeboard belongs to another choice. With no id, board() shows the space's
    // first one, unless the closing action takes a newly focused typeboard from the store.
    boardID.reset();
    return true;
}

bool StudioRootModel::selectBoard(const std::string& space, const std::string& board) {
    Action running(*this);
    if (!store_.select(space, board)) return false;
    spaceID = space;
    boardID = board;
    return true;
}

bool StudioRootModel::setSpaceName(const std::string& id, const std::string& name) {
    Action running(*this);
    return store_.renameSpace(id, name);
}

bool StudioRootModel::renameBoard(const std::string& space, const TypeBoard& board, const std::string& name) {
    Action running(*this);
    // The caller's typeboard stays unchanged, and apart from the name the copy carries its content
    // as passed in.
    TypeBoard renamed = board;
    renamed.name = name;
    return store_.update(space, renamed, "Rename Typeboard");
}

void StudioRootModel::askDeleteBoard(const std::string& space, const TypeBoard& board) {
    // Holds a full copy of the typeboard, so the prompt can name it without asking the store.
    // Nothing is removed until confirmDeleteBoard().
    deletingBoard = StudioPendingBoardDeletion{space, board};
    changed();
}

}  // namespace glyphmere
