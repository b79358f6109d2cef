/*
 * Keeps entries of undo handlers on two stacks: running the top entry of one files whatever its
 * handlers register on the other. Outside a replay, registrations gather in an open group that
 * reaches the undo stack when its outermost level ends. During a replay they gather in the replay
 * entry, and the grouping calls change only the level count. With a replayer set, undo and redo
 * hand it the plain operation together with its opposite, which lets it reverse a run whose result
 * cannot be kept.
 */
#include "spaces/store/StudioUndoManager.hpp"

#include "platform/MainContext.hpp"

namespace glyphmere {

StudioUndoManager::StudioUndoManager() = default;

StudioUndoManager::~StudioUndoManager() = default;

void StudioUndoManager::undo() {
    if (!canUndo()) return;
    if (!replayer_) {
        performUndo();
        return;
    }
    replayer_->replayHistory([this] { performUndo(); }, [this] { performRedo(); });
}

void StudioUndoManager::redo() {
    if (!canRedo()) return;
    if (!replayer_) {
        performRedo();
        return;
    }
    replayer_->replayHistory([this] { performRedo(); }, [this] { performUndo(); });
}

void StudioUndoManager::performUndo() {
    if (undoing_ || redoing_) return;
    // canUndo also counts an open group with handlers, so that group has to reach the undo stack
    // before run takes the top entry.
    closeOpenGroups();
    run(undoStack_, redoStack_, undoing_);
}

void StudioUndoManager::performRedo() {
    if (undoing_ || redoing_) return;
    closeOpenGroups();
    run(redoStack_, undoStack_, redoing_);
}

void StudioUndoManager::run(std::deque<Entry>& from, std::deque<Entry>& to, bool& flag) {
    if (from.empty()) return;
    Entry entry = std::move(from.back());
    from.pop_back();

    // Resets the flag and files the opposite entry even when a handler throws.
    struct Finish {
        StudioUndoManager& manager;
        std::deque<Entry>& to;
        bool& flag;
        ~Finish() {
            // Cleared before the signal below, so its listeners no longer see an undo or redo
            // running.
            flag = false;
            manager.groupingLevel_ = 0;
            std::optional<Entry> opposite = std::move(manager.replayEntry_);
            manager.replayEntry_.reset();
            if (opposite && !opposite->handlers.empty()) manager.push(to, std::move(*opposite));
            manager.changed_.emit();
        }
    };
    flag = true;
    // Starts with the old name, so the opposite entry is named even when no handler sets one.
    replayEntry_ = Entry{{}, entry.actionName};
    Finish finish{*this, to, flag};
    for (auto handler = entry.handlers.rbegin(); handler != entry.handlers.rend(); ++handler) {
        (*handler)();
    }
}

void StudioUndoManager::registerUndo(Handler handler) {
    if (undoing_ || redoing_) {
        replayEntry_->handlers.push_back(std::move(handler));
        changed_.emit();
        return;
    }
    bool ownEntry = false;
    if (groupingLevel_ == 0) {
        if (groupsByEvent_) {
            openAutomaticGroup();
        } else {
            ownEntry = true;
            openGroup_ = Entry{};
        }
    }
    // A new change drops what could be redone. Registrations from a replay have returned above, so
    // the remaining redo entries survive them.
    redoStack_.clear();
    openGroup_->handlers.push_back(std::move(handler));
    if (ownEntry) {
        push(undoStack_, std::move(*openGroup_));
        openGroup_.reset();
    }
    changed_.emit();
}

void StudioUndoManager::setActionName(std::string name) {
    if (undoing_ || redoing_) {
        replayEntry_->actionName = std::move(name);
    } else if (openGroup_) {
        openGroup_->actionName = std::move(name);
    } else if (!undoStack_.empty()) {
        undoStack_.back().actionName = std::move(name);
    } else {
        return;
    }
    changed_.emit();
}

void StudioUndoManager::beginUndoGrouping() {
    if (groupingLevel_ == 0 && !undoing_ && !redoing_) {
        if (groupsByEvent_) {
            openAutomaticGroup();
        } else {
            openGroup_ = Entry{};
        }
    }
    ++groupingLevel_;
}

void StudioUndoManager::openAutomaticGroup() {
    // The outermost group of this turn of the main loop; callers' groups nest in it.
    openGroup_ = Entry{};
    groupingLevel_ = 1;
    automaticGroupOpen_ = true;
    // An undo may close group 1 early and a new edit open group 2 in the same turn. The callback
    // of group 1 then finds generation 2 instead of 1 and leaves the newer group open.
    unsigned long generation = ++automaticGroupGeneration_;
    std::weak_ptr<int> alive = alive_;
    MainContext::post([this, alive, generation] {
        // The weak pointer is tested first because no member may be read once the manager is
        // destroyed.
        if (alive.expired() || !automaticGroupOpen_ || generation != automaticGroupGeneration_) return;
        if (undoing_ || redoing_) return;
        closeOpenGroups();
    });
}

void StudioUndoManager::endUndoGrouping() {
    if (groupingLevel_ == 0) return;
    --groupingLevel_;
    if (undoing_ || redoing_) return;
    if (groupingLevel_ == 0) {
        automaticGroupOpen_ = false;
        Entry entry = std::move(*openGroup_);
        openGroup_.reset();
        // A group without handlers is dropped, so undo does not meet an entry that does nothing.
        if (!entry.handlers.empty()) {
            push(undoStack_, std::move(entry));
            changed_.emit();
        }
    }
}

void StudioUndoManager::closeOpenGroups() {
    while (groupingLevel_ > 0) endUndoGrouping();
}

void StudioUndoManager::push(std::deque<Entry>& stack, Entry entry) {
    stack.push_back(std::move(entry));
    if (levelsOfUndo_ > 0) {
        while (stack.size() > levelsOfUndo_) stack.pop_front();
    }
}

bool StudioUndoManager::canUndo() const {
    return !undoStack_.empty() || (openGroup_ && !openGroup_->handlers.empty());
}

bool StudioUndoManager::canRedo() const {
    return !redoStack_.empty();
}

std::string StudioUndoManager::undoActionName() const {
    if (openGroup_ && !openGroup_->handlers.empty()) return openGroup_->actionName;
    return undoStack_.empty() ? std::string() : undoStack_.back().actionName;
}

std::string StudioUndoManager::redoActionName() const {
    return redoStack_.empty() ? std::string() : redoStack_.back().actionName;
}

void StudioUndoManager::setLevelsOfUndo(std::size_t levels) {
    levelsOfUndo_ = levels;
    // Lifting the limit drops no entries, so there is no change to announce.
    if (levels == 0) return;
    while (undoStack_.size() > levels) undoStack_.pop_front();
    while (redoStack_.size() > levels) redoStack_.pop_front();
    changed_.emit();
}

void StudioUndoManager::removeAllActions() {
    undoStack_.clear();
    redoStack_.clear();
    openGroup_.reset();
    groupingLevel_ = 0;
    automaticGroupOpen_ = false;
    changed_.emit();
}

bool StudioUndoManager::joinsLastEdit(const std::optional<StudioLastEdit>& last, std::string_view board,
                                      std::string_view action, Date now) const {
    // A joined edit registers nothing and so would not empty the redo stack. Refusing the join
    // while something can be redone makes the edit register, which clears that stack.
    if (undoing_ || redoing_ || canRedo() || !canUndo()) return false;
    if (!action.starts_with("Change ") || action == "Change Font") return false;
    if (!last || last->board != board || last->action != action) return false;
    // A gap of 0.5 s joins, one of 0.9 s does not.
    return now.secondsSinceReferenceDate - last->date.secondsSinceReferenceDate < coalescingInterval;
}

}  // namespace glyphmere
