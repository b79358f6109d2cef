#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "spaces/document/DesignSpace.hpp"

namespace glyphmere {

class StudioStore;

// The last space deleted through the root: its id, display name and number of typeboards.
struct StudioDeletedSpace {
    std::string id;
    std::string name;
    std::int64_t boards = 0;
    bool operator==(const StudioDeletedSpace&) const = default;
};

// A typeboard waiting for its delete confirmation, with the id of its space.
struct StudioPendingBoardDeletion {
    std::string space;
    TypeBoard board;
    bool operator==(const StudioPendingBoardDeletion&) const = default;
};

// What the root asks of the Library: the PostScript names of the faces shown for the
// shortlist's families, in order, and the request that opens the role set-up sheet.
struct StudioShortlist {
    std::function<std::vector<std::string>()> faces;
    std::function<void(const std::vector<std::string>& fonts, const std::string& source,
                       const std::optional<std::string>& spaceID)>
        pairSelection;
};

// One row of the navigation column: a space with its typeboards, in stored order.
struct StudioNavigationBoard {
    std::string space;
    std::string id;
    std::string name;
    bool selected = false;
};
struct StudioNavigationSpace {
    std::string id;
    std::string displayName;
    bool current = false;
    std::vector<StudioNavigationBoard> boards;
};

// The toolkit-free root of the Spaces workspace: the shown space and typeboard ids, the
// prompts' flags, the status line and the last deleted space; which space and typeboard are
// shown; the board editor's save and delete callbacks; the synchronisation with the store's
// focus; the prompts' outcomes and the navigation column's rules. Every change goes through
// a store operation. Main thread only.
//
// As in a declarative view, the store's focus observers run after the current action of the
// root: a focus change made inside one of its operations is handled when the operation ends.
class StudioRootModel {
public:
    explicit StudioRootModel(StudioStore& store, StudioShortlist shortlist = {});
    ~StudioRootModel();
    StudioRootModel(const StudioRootModel&) = delete;
    StudioRootModel& operator=(const StudioRootModel&) = delete;

    StudioStore& store() { return store_; }
    const StudioStore& store() const { return store_; }

    // View state.
    std::optional<std::string> spaceID;
    std::optional<std::string> boardID;
    std::string newName;
    bool showNewSpace = false;
    bool confirmDelete = false;
    std::optional<StudioPendingBoardDeletion> deletingBoard;
    std::string operationStatus;
    std::optional<StudioDeletedSpace> lastDeletedSpace;

    // The space whose id is spaceID, else the first; none without spaces.
    const DesignSpace* space() const;
    // The typeboard of space() whose id is boardID, else its first; none without either.
    const TypeBoard* board() const;

    // The board editor's save callback for the shown space: commits the edited typeboard and
    // answers it as the store then holds it, or createdWith when the space or the typeboard
    // is gone.
    TypeBoard save(const std::string& space, const TypeBoard& createdWith, const TypeBoard& edited,
                   const std::string& action);
    // The board editor's delete callback: no confirmation here.
    void deleteShownBoard(const std::string& space, const std::string& board);

    // The view comes on screen: a set focus of the store is taken over.
    void appear();

    // The error line and the status line (shown only without an error).
    bool showsError() const;
    bool showsStatus() const;
    // Whether the status line offers "Undo": the top undo step is "Delete Space".
    bool offersUndo() const;
    // "Undo" of the status line.
    void undoDeletedSpace();

    bool readBlocked() const;
    // "Create typeboard" of the no-typeboard state.
    void createBoard();
    // "New typeboard" of the space menu: a non-empty shortlist goes to the Library's role
    // set-up for the space after the action, on the main context; otherwise an empty
    // typeboard is added and shown.
    void newBoard(const std::string& space);

    // The new-space prompt: "Create" with newName, or "Cancel". A non-empty shortlist is
    // handed to the Library after the action, on the main context.
    void createSpace();
    void cancelNewSpace();

    // The delete-space confirmation of the shown space.
    std::string deleteSpaceTitle() const;
    std::string deleteSpaceMessage() const;
    void confirmDeleteSpace();
    void cancelDeleteSpace();

    // The delete-typeboard confirmation of deletingBoard.
    std::string deleteBoardTitle() const;
    static constexpr const char* deleteBoardMessage =
        "Its canvases will be removed from this space. You can undo this with Ctrl+Z.";
    void confirmDeleteBoard();
    void cancelDeleteBoard();

    // The navigation column.
    std::vector<StudioNavigationSpace> navigation() const;
    bool selectSpace(const std::string& id);
    bool selectBoard(const std::string& space, const std::string& board);
    bool setSpaceName(const std::string& id, const std::string& name);
    // Commits a copy of the typeboard with the name as "Rename Typeboard".
    bool renameBoard(const std::string& space, const TypeBoard& board, const std::string& name);
    void askDeleteBoard(const std::string& space, const TypeBoard& board);

    // "Deleted “name” and 1 typeboard." and the like.
    static std::string countedBoards(std::int64_t count);

    // Emitted after the view state changed (the store announces its own changes).
    sigc::signal<void()>& signalChanged() { return changed_; }

private:
    class Action;
    void focusedSpaceChanged();
    void focusedBoardChanged();
    void statusRule();
    void changed() { changed_.emit(); }

    StudioStore& store_;
    StudioShortlist shortlist_;
    int actionDepth_ = 0;
    std::optional<std::string> actionSpace_, actionBoard_;
    std::vector<sigc::connection> connections_;
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
