#pragma once
// A board editor over a store of the check's own: its edits go to the store, and the editor is
// handed back the board as stored.
#include <gtkmm.h>

#include <string>
#include <vector>

#include "spaces/store/StudioStore.hpp"
#include "spaces/views/TypeBoardEditor.hpp"

namespace glyphmere::uicheck {

// The board of `board`'s id as `store` holds it now; `board` itself when the store has none.
inline TypeBoard storedBoard(const StudioStore& store, const TypeBoard& board) {
    for (const DesignSpace& space : store.state().spaces)
        for (const TypeBoard& stored : space.boards)
            if (stored.id == board.id) return stored;
    return board;
}

// The editor's focus and sidebar flags, and the board it edits in `spaceID`.
struct StoredBoardEditing {
    StudioStore& store;
    std::string spaceID;
    TypeBoard board;
    bool focus = false, collapsed = false;

    TypeBoard stored() const { return storedBoard(store, board); }
};

// A managed editor of `editing`'s board, the only board of a project named "Work".
inline TypeBoardEditor* makeBoardEditor(StudioEditorLibrary& library, StoredBoardEditing& editing,
                                        Defaults* defaults = nullptr) {
    return Gtk::make_managed<TypeBoardEditor>(
        library, editing.stored(), "Work", [&editing] { return std::vector<TypeBoard>{editing.stored()}; },
        StudioBinding<bool>{[&editing] { return editing.focus; }, [&editing](bool v) { editing.focus = v; }},
        StudioBinding<bool>{[&editing] { return editing.collapsed; },
                            [&editing](bool v) { editing.collapsed = v; }},
        [&editing](const TypeBoard& edited, const std::string& action) {
            editing.store.update(editing.spaceID, edited, action);
            return editing.stored();
        },
        [] {}, defaults);
}

}  // namespace glyphmere::uicheck
