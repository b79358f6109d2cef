#pragma once
#include <string>

namespace glyphmere {

// What the Edit menu's Undo and Redo work on: a text field's own history or a store's
// named steps.
class UndoTarget {
public:
    virtual ~UndoTarget() = default;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    // "Undo" or "Undo " + the step's name; likewise for redo.
    virtual std::string undoMenuTitle() const = 0;
    virtual std::string redoMenuTitle() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

}  // namespace glyphmere
