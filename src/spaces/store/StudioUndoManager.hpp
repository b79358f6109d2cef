#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/signal.h>

#include "platform/Date.hpp"

namespace glyphmere {

// The last typeboard edit that a quick following edit of the same kind may join.
struct StudioLastEdit {
    std::string board;
    std::string action;
    Date date;
    bool operator==(const StudioLastEdit&) const = default;
};

// The undo stack of the Spaces store: named entries of handlers, nested grouping,
// automatic grouping per turn of the main loop, separate undo and redo stacks and a
// level limit. Undo and redo are handed to a replayer (the store), which runs the plain
// stack operation with its own rollback; without a replayer they run directly.
//
// Registration rules: a handler registered while neither undoing nor redoing goes into
// the open group (or an entry of its own) and empties the redo stack; while undoing it
// goes into the new redo entry, while redoing into the new undo entry. Handlers of an
// entry run newest first. Main thread only.
class StudioUndoManager {
public:
    using Handler = std::function<void()>;

    // Replays one undo or redo: runs perform and, when the result cannot be kept, restore
    // (the opposite plain operation), so that the stacks come back as they were.
    class Replayer {
    public:
        virtual void replayHistory(const std::function<void()>& perform,
                                   const std::function<void()>& restore) = 0;

    protected:
        ~Replayer() = default;
    };

    StudioUndoManager();
    ~StudioUndoManager();
    StudioUndoManager(const StudioUndoManager&) = delete;
    StudioUndoManager& operator=(const StudioUndoManager&) = delete;

    // Held weakly: the owner of the replayer clears it (nullptr) before it goes away.
    void setReplayer(Replayer* replayer) { replayer_ = replayer; }
    Replayer* replayer() const { return replayer_; }

    // Replays the top entry through the replayer; nothing happens on an empty stack.
    void undo();
    void redo();
    // The plain stack operations: close an open group, then run the handlers of the
    // top entry, newest first, collecting their registrations into the opposite stack.
    void performUndo();
    void performRedo();

    void registerUndo(Handler handler);
    // Names the entry being built: the open group, or the new entry of an undo or redo.
    void setActionName(std::string name);
    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return groupingLevel_; }

    // When true (the default) a registration outside any group opens a group that closes
    // at the next turn of the main loop; when false it forms an entry of its own.
    bool groupsByEvent() const { return groupsByEvent_; }
    void setGroupsByEvent(bool value) { groupsByEvent_ = value; }

    bool isUndoing() const { return undoing_; }
    bool isRedoing() const { return redoing_; }
    bool canUndo() const;
    bool canRedo() const;
    std::string undoActionName() const;
    std::string redoActionName() const;

    // At most this many entries per stack (0: no limit); older entries are dropped.
    std::size_t levelsOfUndo() const { return levelsOfUndo_; }
    void setLevelsOfUndo(std::size_t levels);
    void removeAllActions();

    // The joining rule of quick typeboard edits: neither undoing nor redoing, nothing to
    // redo, something to undo, an action beginning "Change " other than "Change Font",
    // the same board and action as the last edit, and less than 0.8 s since it.
    bool joinsLastEdit(const std::optional<StudioLastEdit>& last, std::string_view board,
                       std::string_view action, Date now) const;
    static constexpr double coalescingInterval = 0.8;

    // Emitted whenever either stack or an action name changes (menus revalidate).
    sigc::signal<void()>& signalChanged() { return changed_; }

private:
    struct Entry {
        std::vector<Handler> handlers;
        std::string actionName;
    };

    void run(std::deque<Entry>& from, std::deque<Entry>& to, bool& flag);
    void openAutomaticGroup();
    void closeOpenGroups();
    void push(std::deque<Entry>& stack, Entry entry);

    Replayer* replayer_ = nullptr;
    std::deque<Entry> undoStack_;
    std::deque<Entry> redoStack_;
    std::optional<Entry> openGroup_;    // the group being built outside undo and redo
    std::optional<Entry> replayEntry_;  // the opposite entry of a running undo or redo
    int groupingLevel_ = 0;
    bool undoing_ = false;
    bool redoing_ = false;
    bool groupsByEvent_ = true;
    bool automaticGroupOpen_ = false;
    unsigned long automaticGroupGeneration_ = 0;
    std::size_t levelsOfUndo_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
