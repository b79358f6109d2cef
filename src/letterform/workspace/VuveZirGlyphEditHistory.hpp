#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/workspace/VuveZirProjectStep.hpp"

namespace glyphmere {

// Undo and redo of whole-glyph snapshots, one pair of stacks per character (the
// snapshot's own character). A plain value: a caller that may still fail works on a copy
// and keeps it only on success.
struct VuveZirGlyphEditHistory {
    static constexpr std::size_t stackLimit = 60;
    static constexpr std::size_t characterLimit = 20;
    static constexpr long anchorBudget = 200000;

    std::map<std::string, std::vector<VuveZirGlyph>> undoEntries;  // oldest first
    std::map<std::string, std::vector<VuveZirGlyph>> redoEntries;  // oldest first
    std::vector<std::string> recent;                               // least recently used first
    // Project-level steps of the same project, oldest first; a glyph edit ends the redo.
    static constexpr std::size_t projectStepLimit = 10;
    std::vector<VuveZirProjectStep> projectUndo;
    std::vector<VuveZirProjectStep> projectRedo;

    // The glyph as it was before an edit: onto its undo stack; its redo stack is emptied.
    void record(const VuveZirGlyph& previous);
    // The snapshot to restore, with the current glyph moved onto the redo stack; nothing
    // (and no change) when the character has nothing to undo.
    std::optional<VuveZirGlyph> undo(const VuveZirGlyph& current);
    // The mirror of undo().
    std::optional<VuveZirGlyph> redo(const VuveZirGlyph& current);

    // Drops the character's stacks (its glyph was replaced from outside the history).
    void forget(const std::string& character);

    // Pen points, polygon points and Bézier nodes over all strokes.
    static long anchorCount(const VuveZirGlyph& glyph);

    bool operator==(const VuveZirGlyphEditHistory&) const = default;

private:
    void trim(const std::string& character);
};

}  // namespace glyphmere
