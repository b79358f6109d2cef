/*
 * Holds the editor's shared state in memory and announces changes to it. Each setter goes through
 * assign(), which ignores an equal value, stores a different one and then emits the matching
 * Field, so listeners can read the new value from the getters. The Bézier editor stands apart:
 * vector() creates or reuses it by key and emits no signal. The glyph edit token links the two,
 * since callers can build it into that key to force a fresh editor.
 */
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <sigc++/signal.h>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirNibStyle.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"
#include "letterform/workspace/VuveZirCharacterFilter.hpp"
#include "letterform/workspace/VuveZirGlyphEditHistory.hpp"

namespace glyphmere {

// A project as it was before and after a project-level change, for its undo.
struct VuveZirProjectChange {
    VuveZirProject before;
    VuveZirProject after;
    // Compares both whole projects; assign() relies on this, through std::optional, to tell
    // whether an undo snapshot really changed.
    bool operator==(const VuveZirProjectChange&) const = default;
};

// The Dizivadevu Vodazi's one editing state, shared by its editor host wherever that is
// shown: the selected character, the Sketch tool settings, the character browser's filter
// and selection, the editor mode, the per-glyph history, the project-level undo snapshots
// and the cached Bézier editor. Never saved. Main thread only.
class VuveZirEditorSession {
public:
    // The published fields; changed() names the one that changed, after it changed.
    enum class Field {
        focusEditor,
        showCharacters,
        selectedCharacter,
        strokeWidth,
        drawingTool,
        nibStyle,
        smoothing,
        usesTabletPressure,
        tabletInputDetected,
        selectingCharacters,
        selectedCharacters,
        characterFilter,
        characterJump,
        characterJumpMessage,
        artworkUndo,
        editHistory,
        vectorEditing,
        designUndo,
        glyphEditRevision,
        compactMetricsExpanded,
    };

    static constexpr const char* defaultCharacter = "A";
    static constexpr double defaultStrokeWidth = 0.026;

    VuveZirEditorSession();
    // The session owns its Bézier editor through a unique_ptr and hands out references to its own
    // fields, so it stays one object and is passed by reference.
    VuveZirEditorSession(const VuveZirEditorSession&) = delete;
    VuveZirEditorSession& operator=(const VuveZirEditorSession&) = delete;
    ~VuveZirEditorSession();

    // Handlers run synchronously inside the setter. One that sets another field causes a nested
    // emission, which finishes before the outer setter returns.
    sigc::signal<void(Field)>& changed() { return changed_; }

    bool focusEditor() const { return focusEditor_; }
    void setFocusEditor(bool value) { assign(focusEditor_, value, Field::focusEditor); }
    bool showCharacters() const { return showCharacters_; }
    void setShowCharacters(bool value) { assign(showCharacters_, value, Field::showCharacters); }
    const std::string& selectedCharacter() const { return selectedCharacter_; }
    void setSelectedCharacter(std::string value) {
        assign(selectedCharacter_, std::move(value), Field::selectedCharacter);
    }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double value) { assign(strokeWidth_, value, Field::strokeWidth); }
    VuveZirDrawingTool drawingTool() const { return drawingTool_; }
    void setDrawingTool(VuveZirDrawingTool value) { assign(drawingTool_, value, Field::drawingTool); }
    VuveZirNibStyle nibStyle() const { return nibStyle_; }
    void setNibStyle(VuveZirNibStyle value) { assign(nibStyle_, value, Field::nibStyle); }
    VuveZirSmoothingLevel smoothing() const { return smoothing_; }
    void setSmoothing(VuveZirSmoothingLevel value) { assign(smoothing_, value, Field::smoothing); }
    bool usesTabletPressure() const { return usesTabletPressure_; }
    void setUsesTabletPressure(bool value) { assign(usesTabletPressure_, value, Field::usesTabletPressure); }
    bool tabletInputDetected() const { return tabletInputDetected_; }
    void setTabletInputDetected(bool value) {
        assign(tabletInputDetected_, value, Field::tabletInputDetected);
    }
    bool selectingCharacters() const { return selectingCharacters_; }
    void setSelectingCharacters(bool value) {
        assign(selectingCharacters_, value, Field::selectingCharacters);
    }
    const std::set<std::string>& selectedCharacters() const { return selectedCharacters_; }
    // The set is replaced whole and compared by content, so passing the same characters gathered
    // in another order emits nothing.
    void setSelectedCharacters(std::set<std::string> value) {
        assign(selectedCharacters_, std::move(value), Field::selectedCharacters);
    }
    VuveZirCharacterFilter characterFilter() const { return characterFilter_; }
    void setCharacterFilter(VuveZirCharacterFilter value) {
        assign(characterFilter_, value, Field::characterFilter);
    }
    const std::string& characterJump() const { return characterJump_; }
    void setCharacterJump(std::string value) {
        assign(characterJump_, std::move(value), Field::characterJump);
    }
    const std::string& characterJumpMessage() const { return characterJumpMessage_; }
    void setCharacterJumpMessage(std::string value) {
        assign(characterJumpMessage_, std::move(value), Field::characterJumpMessage);
    }
    const std::optional<VuveZirProjectChange>& artworkUndo() const { return artworkUndo_; }
    // Passing std::nullopt discards the snapshot; doing so when there is none emits nothing.
    void setArtworkUndo(std::optional<VuveZirProjectChange> value) {
        assign(artworkUndo_, std::move(value), Field::artworkUndo);
    }
    const VuveZirGlyphEditHistory& editHistory() const { return editHistory_; }
    // To change the history, copy editHistory(), work on the copy and pass it back here. Listeners
    // then get one signal for the whole change, and none if the copy ended up equal.
    void setEditHistory(VuveZirGlyphEditHistory value) {
        assign(editHistory_, std::move(value), Field::editHistory);
    }
    bool vectorEditing() const { return vectorEditing_; }
    void setVectorEditing(bool value) { assign(vectorEditing_, value, Field::vectorEditing); }
    const std::optional<VuveZirProjectChange>& designUndo() const { return designUndo_; }
    void setDesignUndo(std::optional<VuveZirProjectChange> value) {
        assign(designUndo_, std::move(value), Field::designUndo);
    }
    // A token the glyph editor keys its Bézier editor with: a new value makes it start
    // again from the stored glyph.
    const std::string& glyphEditRevision() const { return glyphEditRevision_; }
    // This only stores the token. The cached Bézier editor stays until vector() is called with a
    // different key.
    void setGlyphEditRevision(std::string value) {
        assign(glyphEditRevision_, std::move(value), Field::glyphEditRevision);
    }
    void renewGlyphEditRevision();
    bool compactMetricsExpanded() const { return compactMetricsExpanded_; }
    void setCompactMetricsExpanded(bool value) {
        assign(compactMetricsExpanded_, value, Field::compactMetricsExpanded);
    }

    // The cached Bézier editor for the key: the cached one, unchanged, when the key is the
    // cached key; otherwise a new editor of the glyph and metrics replaces it. Announces
    // nothing.
    VuveZirVectorEditor& vector(const std::string& key, const VuveZirGlyph& glyph,
                                const VuveZirMetrics& metrics);
    // Empty until the first call of vector().
    const std::string& vectorKey() const { return vectorKey_; }
    // Null until the first call of vector(). The session keeps ownership, and the pointer is good
    // only until vector() replaces the editor for another key.
    VuveZirVectorEditor* vectorEditor() const { return vectorEditor_.get(); }

private:
    // T is deduced from both the field and the value, so the two must have the same type; the
    // setters take exactly the field's type for this reason.
    template <class T>
    void assign(T& field, T value, Field which) {
        // The early return also ends feedback loops, where a control writes back the value it was
        // just told about. Setting a stroke width of 0.026 over 0.026 is silent, while 0.03 emits
        // Field::strokeWidth once.
        if (field == value) return;
        // The value is stored before the signal goes out; in the other order a handler calling the
        // getter would still see the old one.
        field = std::move(value);
        changed_.emit(which);
    }

    // These starting values are set without any signal, so a new listener has to read the getters
    // once for its initial state.
    bool focusEditor_ = false;
    bool showCharacters_ = true;
    std::string selectedCharacter_ = defaultCharacter;
    double strokeWidth_ = defaultStrokeWidth;
    VuveZirDrawingTool drawingTool_ = VuveZirDrawingTool::pen;
    VuveZirNibStyle nibStyle_ = VuveZirNibStyle::round;
    VuveZirSmoothingLevel smoothing_ = VuveZirSmoothingLevel::gentle;
    bool usesTabletPressure_ = true;
    bool tabletInputDetected_ = false;
    bool selectingCharacters_ = false;
    std::set<std::string> selectedCharacters_;
    VuveZirCharacterFilter characterFilter_ = VuveZirCharacterFilter::all;
    std::string characterJump_;
    std::string characterJumpMessage_;
    std::optional<VuveZirProjectChange> artworkUndo_;
    VuveZirGlyphEditHistory editHistory_;
    bool vectorEditing_ = true;
    std::optional<VuveZirProjectChange> designUndo_;
    // Filled by the constructor with a fresh identifier, so it is set before anyone can read it.
    std::string glyphEditRevision_;
    bool compactMetricsExpanded_ = false;

    // The key describes the editor below it, and vector() changes both together. An empty key does
    // not count as a match before the first editor exists, because vector() tests the pointer
    // first.
    std::string vectorKey_;
    std::unique_ptr<VuveZirVectorEditor> vectorEditor_;

    sigc::signal<void(Field)> changed_;
};

}  // namespace glyphmere
