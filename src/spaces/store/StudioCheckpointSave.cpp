/*
 * Appends a checkpoint of the canvas to a copy of the typeboard, hands that copy to persist and
 * searches the returned typeboard for the new id. The caller's typeboard stays unchanged.
 */
#include "spaces/store/StudioCheckpointSave.hpp"

#include <algorithm>

#include "platform/Uuid.hpp"

namespace glyphmere::StudioCheckpointSave {

Outcome save(const TypeDirection& direction, const TypeBoard& board,
             const std::function<TypeBoard(const TypeBoard&)>& persist) {
    DirectionCheckpoint checkpoint{makeUuid(), Date::now(), direction};
    // Copied now because the checkpoint is moved into the list below.
    const std::string checkpointID = checkpoint.id;
    TypeBoard changed = board;
    auto& list = changed.checkpoints ? *changed.checkpoints : changed.checkpoints.emplace();
    list.push_back(std::move(checkpoint));
    // The newest stand last, so with 51 entries the first is dropped.
    if (list.size() > maximumCount) list.erase(list.begin(), list.end() - maximumCount);

    Outcome outcome{persist(changed), false};
    if (outcome.board.checkpoints) {
        const auto& kept = *outcome.board.checkpoints;
        outcome.saved = std::any_of(kept.begin(), kept.end(),
                                    [&](const DirectionCheckpoint& c) { return c.id == checkpointID; });
    }
    return outcome;
}

}  // namespace glyphmere::StudioCheckpointSave
