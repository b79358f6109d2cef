#pragma once
#include <cstddef>
#include <functional>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"

// Adds a checkpoint of a canvas to its typeboard, keeps the newest 50 and reports whether
// the store really kept it.
namespace glyphmere::StudioCheckpointSave {

inline constexpr std::size_t maximumCount = 50;

struct Outcome {
    TypeBoard board;  // the typeboard as the store returned it
    bool saved = false;
    bool operator==(const Outcome&) const = default;
};

// `persist` commits the changed typeboard and returns the typeboard as stored afterwards;
// it is called exactly once.
Outcome save(const TypeDirection& direction, const TypeBoard& board,
             const std::function<TypeBoard(const TypeBoard&)>& persist);

}  // namespace glyphmere::StudioCheckpointSave
