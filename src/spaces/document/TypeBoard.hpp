#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/DirectionCheckpoint.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// A typeboard: its canvases in board order, the selected canvas, the candidate fonts and
// up to 50 checkpoints (oldest first; absent until the first is saved).
struct TypeBoard {
    std::string id = makeUuid();  // UUID, upper case
    std::string name = "Untitled typeboard";
    std::vector<TypeDirection> directions;
    std::optional<std::string> selectedDirection;  // may name no canvas: readers use the first
    std::vector<std::string> candidates;           // PostScript names, in order
    std::optional<std::vector<DirectionCheckpoint>> checkpoints;

    // A new typeboard: fresh id, "Untitled typeboard", one canvas "Canvas 1".
    static TypeBoard make();

    // The shown name of a canvas: a legacy "Direction X( copy)*" name becomes "Canvas n"
    // by its position (1 when it is not on this board), any other name stays.
    std::string canvasName(const TypeDirection& direction) const;
    // "Canvas n" for the first n from the canvas count + 1 that no shown name uses.
    std::string nextCanvasName() const;

    // The typeboard check: at least one canvas, no two canvases with one id, every canvas
    // and every checkpoint's canvas valid. nullopt when it passes, else the first broken rule.
    std::optional<std::string> validityProblem() const;
    bool isValid() const { return !validityProblem(); }
    // The sentence naming an id two canvases share, or nullopt.
    std::optional<std::string> canvasIdProblem() const;

    bool operator==(const TypeBoard&) const = default;
};

void to_json(Json& json, const TypeBoard& board);
void from_json(const Json& json, TypeBoard& board);

}  // namespace glyphmere
