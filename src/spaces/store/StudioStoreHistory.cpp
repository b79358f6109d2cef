// Named undo steps of the Spaces store and their replay with rollback.
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {
constexpr const char* historyMessage =
    "Spaces history could not be applied. The document and history were preserved.";
}

// Counts the registration so that runHistoryStep can tell whether a step left its opposite. The
// name is set last because setActionName labels the entry that registerUndo has just opened or
// added to.
void StudioStore::registerHistory(const std::string& name, HistoryApply apply) {
    ++historyRegistrations_;
    undoManager_.registerUndo([this, name, apply = std::move(apply)] { runHistoryStep(name, apply); });
    undoManager_.setActionName(name);
}

void StudioStore::runHistoryStep(const std::string& name, const HistoryApply& apply) {
    if (restoringHistory_) {
        // Putting a failed replay back: the opposite step gives way to the step it replaced.
        if (replayedActions_.empty()) return;
        // Undoing handlers C, B, A records them in that order and files their opposites likewise.
        // The opposite entry then runs newest first, so popping from the back registers A, B, C,
        // the original order.
        HistoryStep step = std::move(replayedActions_.back());
        replayedActions_.pop_back();
        registerHistory(step.name, std::move(step.apply));
        return;
    }
    replayedActions_.push_back({name, apply});
    std::int64_t registrations = historyRegistrations_;
    // After one failure the later steps are not applied, but each is still recorded and still gets
    // an opposite, so the rollback finds one record per handler.
    if (!historyFailed_ && !apply(*this)) historyFailed_ = true;
    // Every replayed step leaves exactly one opposite step with its name.
    if (historyRegistrations_ == registrations) {
        registerHistory(name, [](StudioStore&) { return true; });
    }
}

void StudioStore::replayHistory(const std::function<void()>& perform, const std::function<void()>& restore) {
    StudioState state = state_;
    std::optional<std::string> focusedSpace = focusedSpace_;
    std::optional<std::string> focusedBoard = focusedBoard_;
    std::optional<Date> savedAt = savedAt_;
    std::optional<StudioLastEdit> lastEdit = lastEdit_;

    // Clears the flags and the records on every way out, including the early return and an
    // exception.
    struct Reset {
        StudioStore& store;
        ~Reset() {
            store.replayingHistory_ = false;
            store.restoringHistory_ = false;
            store.replayedActions_.clear();
        }
    } reset{*this};

    replayingHistory_ = true;
    historyFailed_ = false;
    replayedActions_.clear();
    perform();

    if (!historyFailed_) {
        if (writeChange()) {
            lastEdit_.reset();
            return;
        }
    } else if (error_.empty()) {
        setError(historyMessage);
    }

    setState(std::move(state));
    setFocusedSpace(std::move(focusedSpace));
    setFocusedBoard(std::move(focusedBoard));
    setSavedAt(savedAt);
    lastEdit_ = std::move(lastEdit);
    // Must be set before restore runs, or runHistoryStep would apply the opposite steps to the
    // state just put back instead of re-registering the old ones.
    restoringHistory_ = true;
    restore();
}

void StudioStore::beginOwnGroup() {
    if (!undoManager_.isUndoing() && !undoManager_.isRedoing()) undoManager_.beginUndoGrouping();
}

void StudioStore::endOwnGroup() {
    if (!undoManager_.isUndoing() && !undoManager_.isRedoing()) undoManager_.endUndoGrouping();
}

}  // namespace glyphmere
