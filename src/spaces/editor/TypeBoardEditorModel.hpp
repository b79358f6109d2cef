#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/editor/StudioBinding.hpp"
#include "spaces/editor/StudioEditorLibrary.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/StudioInspectorMode.hpp"
#include "spaces/editor/TypeBoardEditorRecords.hpp"
#include "spaces/export/TypographySummaryDetail.hpp"

namespace glyphmere {

class Defaults;

// The board editor's view state of one typeboard: never stored in the document, never
// undoable, and begun afresh for each typeboard the editor is seated on. The shown set is kept
// in the user's settings (StudioShownCanvases) after each change the editor announces.
struct TypeBoardEditorViewState {
    std::set<std::string> shownCanvasIDs;
    double zoom = 0;  // 0: fit width
    bool showDelete = false;
    std::optional<std::string> artworkImportError;
    std::string status;
    bool showPairingSuggestions = false;
    TypeRole pairingTargetRole = TypeRole::body;
    bool showEditingScope = false;
    bool showFontSummary = false;
    bool showWebFontAudit = false;
    TypographySummaryDetail fontSummaryDetail = TypographySummaryDetail::roles;
    std::set<std::string> summaryCanvasIDs;
    std::optional<std::string> draggedSection;
    std::optional<std::string> frameCanvasID;
    std::optional<CanvasFrameInteraction> frameInteraction;
    std::optional<double> interactionZoom;
    std::optional<CanvasSoloViewport> soloViewport;
    std::optional<std::string> abID;
    bool showRailInspector = false;
    bool sidebarBeforeFocus = false;
    StudioInspectorMode inspectorBeforeFocus = StudioInspectorMode::expanded;
    StudioInspectorMode inspectorBeforeFloating = StudioInspectorMode::expanded;
    std::uint64_t discoveryNonce = 0;
};

// The toolkit-free board editor of one typeboard at a time: its inputs, its view state, the
// selection it reads from the editing session, the one commit path to the store (onSave), the
// style bindings of the inspector and the content edits of the canvases. Main thread only.
//
// A key path is a pointer to a data member (&TypeStyle::size); the bindings compare it by
// identity with the size, tracking and text fields.
class TypeBoardEditorModel : public TypeBoardEditorViewState {
public:
    // Commits a typeboard under an undo action name and answers the typeboard as stored.
    using SaveFunction = std::function<TypeBoard(const TypeBoard&, const std::string&)>;
    // Answers the project's typeboards as stored now; read only when an action needs them.
    using ProjectBoardsFunction = std::function<std::vector<TypeBoard>()>;

    // Takes the editing session from the Library. A retained session whose working copy
    // differs from savedBoard adopts savedBoard first, as a typeboard changed from outside is.
    TypeBoardEditorModel(StudioEditorLibrary& library, TypeBoard savedBoard, std::string projectName,
                         ProjectBoardsFunction projectBoards, StudioBinding<bool> focusCanvas,
                         StudioBinding<bool> sidebarCollapsed, SaveFunction onSave,
                         std::function<void()> onDelete, Defaults* defaults = nullptr);
    ~TypeBoardEditorModel();
    TypeBoardEditorModel(const TypeBoardEditorModel&) = delete;
    TypeBoardEditorModel& operator=(const TypeBoardEditorModel&) = delete;

    // Inputs.
    StudioEditorLibrary& library() { return library_; }
    const StudioEditorLibrary& library() const { return library_; }
    const TypeBoard& savedBoard() const { return savedBoard_; }
    const std::string& projectName() const { return projectName_; }
    std::vector<TypeBoard> projectBoards() const {
        return projectBoards_ ? projectBoards_() : std::vector<TypeBoard>{};
    }
    StudioBinding<bool>& focusCanvas() { return focusCanvas_; }
    StudioBinding<bool>& sidebarCollapsed() { return sidebarCollapsed_; }
    void deleteBoard() const;
    StudioEditorSession& editorSession() { return *session_; }
    const StudioEditorSession& editorSession() const { return *session_; }
    const std::shared_ptr<StudioEditorSession>& sharedSession() const { return session_; }

    // Seats the editor on another typeboard: its session from the Library, its inputs, and view
    // state begun afresh as for a new editor. Work posted for the typeboard before expires
    // (lifetime()).
    void reseat(TypeBoard savedBoard, std::string projectName, ProjectBoardsFunction projectBoards,
                SaveFunction onSave, std::function<void()> onDelete);
    // Emitted after each change of the session the editor is seated on, once the editor has
    // followed it; views follow the session through it, across reseats.
    sigc::signal<void()>& signalSessionChanged() { return sessionChanged_; }

    // The host hands in the typeboard as stored after each change of the store; a value
    // other than the last one handed in is adopted.
    void setSavedBoard(const TypeBoard& board);
    // The stored typeboard changed from outside (undo, redo, another view): adopted unless
    // it equals the working copy, and the shown set is pruned to its canvases.
    void adoptSavedBoard(const TypeBoard& board);
    // Commits a typeboard through the host without taking the answer into the working copy.
    // Clears the status line, as save does.
    TypeBoard persist(const TypeBoard& board, const std::string& action) {
        status.clear();
        return onSave_(board, action);
    }

    // The inspector layout, read from the preference when the editor is made. Set through
    // setInspectorMode (which also stores the preference) or, without storing it, by canvas
    // focus and the floating panel's close.
    StudioInspectorMode inspectorMode() const { return inspectorMode_; }
    void setInspectorModeValue(StudioInspectorMode mode);
    // Emitted with the new mode when inspectorMode changes to another value.
    sigc::signal<void(StudioInspectorMode)>& signalInspectorMode() { return inspectorModeChanged_; }
    // Emitted after an operation of the editor changed its view state (the shown set, A/B,
    // zoom, status, inspector layout, canvas focus); the session announces its own changes.
    sigc::signal<void()>& signalViewState() { return viewStateChanged_; }
    void viewStateChanged() {
        keepShown();
        viewStateChanged_.emit();
    }
    Defaults& defaults() { return *defaults_; }

    // Inspector layout and canvas focus.
    void setInspectorMode(StudioInspectorMode mode);
    void showInspectorTab(const std::string& tab);
    // Hidden when hidden is shown, else expanded ("Toggle inspector").
    void toggleInspector();
    void enterCanvasFocus();
    void leaveCanvasFocus(bool restoreInspector);
    // "GlyphmereCanvasFocus": leaves canvas focus, restoring the inspector, and shows the
    // sidebar; nothing outside focus.
    void canvasFocusRequest();
    // The editor leaves the screen for good: canvas focus ends with the sidebar as it was
    // before focus; the inspector mode stays.
    void disappear();
    bool canvasFocus() const { return focusCanvas_.get && focusCanvas_.get(); }

    // The toolbar row's operations.
    void selectCanvas(const std::string& id);
    // Selects the canvas offset places after the current one in board order, wrapping
    // around; nothing below two canvases.
    void selectAdjacentCanvas(int offset);
    void showOnlyCurrent();
    void swapAB();
    void showEveryCanvas();
    // Shows a hidden canvas or hides a shown one (never the current one); ends A/B.
    void toggleShown(const std::string& id);
    // Makes a canvas the A/B partner of the current one, which is then shown alone.
    void chooseABPartner(const std::string& id);
    // The canvases, other than the current one, that Quick A/B can compare with it.
    std::vector<const TypeDirection*> abCandidates() const;
    // Same kind, width, artboard width and height and scale (absent equals only absent).
    static bool abCompatible(const TypeDirection& a, const TypeDirection& b);
    // A zoom gesture's factor over the chosen zoom, or over the zoom on screen at fit width.
    void zoomBy(double factor, double effectiveZoom);
    void setZoom(double value);
    void setShownCanvasIDs(std::set<std::string> ids);

    // Canvas frame drags. A change of the drag under way records only the drag state (the
    // zoom is frozen at its first change); the end commits the move or resize of the canvas,
    // or its selection for a drag of at most 2 points, as one undo step. Translations are
    // screen points.
    void frameDragChanged(const std::string& id, const CanvasFrameInteraction::Mode& mode, double dx,
                          double dy, double zoom);
    void finishFrameInteraction(const std::string& id, const CanvasFrameInteraction::Mode& mode, double dx,
                                double dy, double zoom);

    // Forwarding onto the session.
    const TypeBoard& board() const { return session_->board(); }
    void setBoard(TypeBoard value) { session_->setBoard(std::move(value)); }
    TypeRole role() const { return session_->role(); }
    const std::optional<std::string>& selectedTextID() const { return session_->selectedTextID(); }
    const std::optional<std::string>& selectedSection() const { return session_->selectedSection(); }

    // Selection, computed on each read.
    std::size_t directionIndex() const;
    const TypeDirection& direction() const;
    std::vector<TypeDirection> visibleDirections() const;
    bool showingAllCanvases() const;
    std::optional<std::size_t> importedLayerIndex() const;
    bool importedNonTextSelected() const;
    std::optional<std::size_t> selectedImportedShapeIndex() const;
    std::optional<ImportedLayer> selectedImportedShape() const;
    std::optional<std::size_t> selectedArtworkIndex() const;
    std::optional<ImportedLayer> selectedArtwork() const;
    std::optional<CanvasElement> selectedText() const;
    TypeStyle style() const;
    std::string editingTitle() const;
    std::string editingScopeLabel() const;
    std::vector<std::string> faces() const;
    std::vector<std::string> missingFonts() const;

    // The commit path. save answers whether the store holds exactly the edited typeboard; it
    // clears the status line, which the caller sets after it.
    bool save(const std::string& action = "Edit Typeboard");
    void setStyle(const TypeStyle& style);
    void updateSelectedShape(const std::string& action, const std::function<void(ImportedLayer&)>& change);
    void updateSelectedArtwork(const std::string& action, const std::function<void(ImportedLayer&)>& change);

    template <class T>
    StudioBinding<T> directionBinding(T TypeDirection::*path);
    template <class T>
    StudioBinding<T> styleBinding(T TypeStyle::*path);
    template <class T>
    StudioBinding<T> optionalStyleBinding(std::optional<T> TypeStyle::*path, T fallback);
    StudioBinding<bool> kerningBinding();

    // Content edits.
    void selectRole(TypeRole role);
    void selectText(const CanvasElement& element);
    void addRole(TypeRole role, const std::optional<std::string>& target, bool before);
    void moveSection(const std::string& moved, const std::string& target, bool before);
    void moveLayer(const std::string& id, double dx, double dy);
    void importArtwork(const std::filesystem::path& file, const std::string& canvasID, CanvasPoint point);
    void editText(const CanvasElement& element, const std::string& text, const std::string& directionID);
    bool dropFont(const std::string& postScriptName, const CanvasElement& element,
                  const std::string& directionID);
    void hideCanvas(const std::string& id);

    // Expires when the editor goes or is seated on another typeboard: answers that arrive
    // later check it first.
    std::weak_ptr<bool> lifetime() const { return alive_; }

    // The undo action name a style binding of that field commits under.
    template <class T>
    static std::string styleActionName(T TypeStyle::*path);

private:
    // Takes the session's state and follows the session.
    void seat();
    TypeDirection& currentDirection(TypeBoard& board) const;
    void selectionChanged();
    void currentCanvasChanged();
    // Keeps the shown set in the settings when it changed since it was last kept.
    void keepShown();

    StudioEditorLibrary& library_;
    TypeBoard savedBoard_;
    std::string projectName_;
    ProjectBoardsFunction projectBoards_;
    StudioBinding<bool> focusCanvas_;
    StudioBinding<bool> sidebarCollapsed_;
    SaveFunction onSave_;
    std::function<void()> onDelete_;
    std::shared_ptr<StudioEditorSession> session_;
    TypeRole seenRole_;
    std::optional<std::string> seenSection_;
    std::optional<std::string> seenText_;
    std::string seenCanvas_;
    CanvasKind seenKind_ = CanvasKind::website;
    double seenWidth_ = 0;
    Defaults* defaults_;
    std::set<std::string> keptShown_;  // the shown set as last kept in the settings
    StudioInspectorMode inspectorMode_ = StudioInspectorMode::expanded;
    sigc::signal<void(StudioInspectorMode)> inspectorModeChanged_;
    sigc::signal<void()> viewStateChanged_;
    sigc::signal<void()> sessionChanged_;
    sigc::connection selectionWatch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
std::string TypeBoardEditorModel::styleActionName(T TypeStyle::*path) {
    if constexpr (std::is_same_v<T, double>) {
        if (path == &TypeStyle::size) return "Change Size";
        if (path == &TypeStyle::tracking) return "Change Letter Spacing";
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (path == &TypeStyle::text) return "Change Sample Text";
    }
    return "Edit Typography";
}

template <class T>
StudioBinding<T> TypeBoardEditorModel::directionBinding(T TypeDirection::*path) {
    return {[this, path] { return direction().*path; },
            [this, path](T value) {
                TypeBoard edited = board();
                currentDirection(edited).*path = std::move(value);
                setBoard(std::move(edited));
                save("Edit Typeboard");
            }};
}

template <class T>
StudioBinding<T> TypeBoardEditorModel::styleBinding(T TypeStyle::*path) {
    return {[this, path] { return style().*path; },
            [this, path](T value) {
                TypeStyle changed = style();
                changed.*path = std::move(value);
                setStyle(changed);
                save(styleActionName(path));
            }};
}

template <class T>
StudioBinding<T> TypeBoardEditorModel::optionalStyleBinding(std::optional<T> TypeStyle::*path, T fallback) {
    return {[this, path, fallback] { return (style().*path).value_or(fallback); },
            [this, path](T value) {
                TypeStyle changed = style();
                changed.*path = std::move(value);
                setStyle(changed);
                save("Edit Typeboard");
            }};
}

}  // namespace glyphmere
