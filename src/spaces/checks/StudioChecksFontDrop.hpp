#pragma once
#include <optional>

#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

// What the font drop group records: the drops onto a template canvas, a blank element and an
// imported layout, then the drop committed, undone and redone through a store.
struct FontDropValues {
    std::optional<TypeDirection> dropped;  // "Times-Roman" on the Display text
    TypeDirection expected;                // the drop canvas with only Display's font changed
    std::optional<TypeDirection> blankDrop;
    std::optional<TypeDirection> importedDrop;  // onto the second layer's text
    TypeDirection expectedImported;             // only the second layer's font changed
    bool persisted = false;                     // update(…, "Drop Font")
    TypeBoard untouched;                        // the stored board before the drop
    TypeBoard edited;                           // that board with the dropped canvas
    std::optional<TypeBoard> afterUndo;         // the store's first board after undo()
    std::optional<TypeBoard> afterRedo;         // and after redo()
};

const Rows<FontDropValues>& fontDropRows();

// Checks 188 to 211; the drop store saves into the run's drop folder.
void fontDropGroup(Run& run);

}  // namespace glyphmere::StudioChecks
