/*
 * Keeps the state of one board editor and carries out its edits. The session holds the working
 * board: an edit copies it, changes the copy, puts it back with setBoard and usually commits with
 * save(), which adopts whatever board onSave_ returns. Session changes come back through a signal
 * and are compared with the seen values to drop selections that no longer fit. Changes to the
 * shown canvases mostly go through setShownCanvasIDs, which also stores them in the defaults. The
 * constructor and reseat() both finish in seat().
 */
#include "spaces/editor/TypeBoardEditorModel.hpp"

#include <algorithm>
#include <utility>

#include "platform/Defaults.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/canvas/CanvasVisibility.hpp"
#include "spaces/canvas/CanvasZoomInput.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"
#include "spaces/editor/StudioShownCanvases.hpp"
#include "spaces/export/StudioRoleScope.hpp"
#include "spaces/store/StudioFontDrop.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

// The canvases a board shows first: those it showed when it was left, else its selected
// canvas, else its first.
std::set<std::string> initialShown(const TypeBoard& board, const Defaults& defaults) {
    if (std::optional<std::set<std::string>> kept = StudioShownCanvases::kept(board, defaults)) return *kept;
    if (board.selectedDirection) return {*board.selectedDirection};
    if (!board.directions.empty()) return {board.directions.front().id};
    return {};
}

std::set<std::string> canvasIDs(const TypeBoard& board) {
    std::set<std::string> ids;
    for (const TypeDirection& direction : board.directions) ids.insert(direction.id);
    return ids;
}

std::optional<std::string> selectedOrFirst(const TypeBoard& board) {
    if (board.selectedDirection) return board.selectedDirection;
    if (!board.directions.empty()) return board.directions.front().id;
    return std::nullopt;
}

// The pointer leads into board.directions and is good only until that vector changes or the board
// is moved away.
TypeDirection* findCanvas(TypeBoard& board, const std::string& id) {
    for (TypeDirection& direction : board.directions)
        if (direction.id == id) return &direction;
    return nullptr;
}

std::vector<std::string> visibleSections(const CanvasPlan& plan) {
    std::vector<std::string> ids;
    ids.reserve(plan.sections.size());
    for (const CanvasSection& section : plan.sections) ids.push_back(section.id);
    return ids;
}

// v when it is at least 0, else 0 (NaN gives 0).
double low(double v) {
    return v >= 0 ? v : 0;
}
// v when it is below h, else h.
double cap(double v, double h) {
    // A NaN fails the comparison and gives h. Used as cap(low(v), h), this keeps a value within 0
    // to h.
    return v < h ? v : h;
}

bool hasArtwork(const ImportedLayer& layer) {
    return layer.artworkData.has_value();
}

// Moves the element with id moved in front of or behind target; false when either is missing.
bool reorderLayers(std::vector<ImportedLayer>& layers, const std::string& moved, const std::string& target,
                   bool before) {
    // Finds the layer, collects the others in order, and inserts it beside the target. With moved
    // equal to target the target is no longer among the rest, so the result is false.
    auto from =
        std::find_if(layers.begin(), layers.end(), [&](const ImportedLayer& l) { return l.id == moved; });
    if (from == layers.end()) return false;
    // From here on elements are moved out of layers. When the target is then not found, layers is
    // left with emptied elements, so a caller that gets false must discard its copy, as
    // moveSection does by returning before setBoard.
    ImportedLayer layer = std::move(*from);
    std::vector<ImportedLayer> rest;
    rest.reserve(layers.size());
    for (auto it = layers.begin(); it != layers.end(); ++it)
        if (it != from) rest.push_back(std::move(*it));
    auto to = std::find_if(rest.begin(), rest.end(), [&](const ImportedLayer& l) { return l.id == target; });
    if (to == rest.end()) return false;
    // Moving A in [A, B, C] leaves [B, C]: before C gives [B, A, C], after C gives [B, C, A].
    rest.insert(before ? to : to + 1, std::move(layer));
    layers = std::move(rest);
    return true;
}

std::string lowered(std::string text) {
    // Changes only the ASCII letters A to Z, independent of the locale: 'S' is 83, and 83 + 32 is
    // 's'. Bytes of other characters pass through unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace

// session_ is made from library_ and savedBoard_, so both must be declared before it in the class.
// The defaults are kept as a pointer and must outlive the editor; null selects the standard ones.
TypeBoardEditorModel::TypeBoardEditorModel(StudioEditorLibrary& library, TypeBoard savedBoard,
                                           std::string projectName, ProjectBoardsFunction projectBoards,
                                           StudioBinding<bool> focusCanvas,
                                           StudioBinding<bool> sidebarCollapsed, SaveFunction onSave,
                                           std::function<void()> onDelete, Defaults* defaults)
    : library_(library),
      savedBoard_(std::move(savedBoard)),
      projectName_(std::move(projectName)),
      projectBoards_(std::move(projectBoards)),
      focusCanvas_(std::move(focusCanvas)),
      sidebarCollapsed_(std::move(sidebarCollapsed)),
      onSave_(std::move(onSave)),
      onDelete_(std::move(onDelete)),
      session_(library_.editorSession(savedBoard_)),
      defaults_(defaults ? defaults : &Defaults::standard()) {
    seat();
}

void TypeBoardEditorModel::reseat(TypeBoard savedBoard, std::string projectName,
                                  ProjectBoardsFunction projectBoards, SaveFunction onSave,
                                  std::function<void()> onDelete) {
    // Disconnected first, so that a change in the old session cannot reach the editor while its
    // members are being replaced.
    selectionWatch_.disconnect();
    *alive_ = false;
    // Holders of the old flag now read false and know that their editor content is gone; work
    // started from here on gets a fresh flag.
    alive_ = std::make_shared<bool>(true);
    // Assigns the view-state base alone, which puts every view value back to its default. The
    // focus and sidebar bindings, the library and the defaults stay as they are.
    static_cast<TypeBoardEditorViewState&>(*this) = TypeBoardEditorViewState{};
    savedBoard_ = std::move(savedBoard);
    projectName_ = std::move(projectName);
    projectBoards_ = std::move(projectBoards);
    onSave_ = std::move(onSave);
    onDelete_ = std::move(onDelete);
    // Must follow the assignment of savedBoard_, which decides the session that is returned.
    session_ = library_.editorSession(savedBoard_);
    seat();
}

void TypeBoardEditorModel::seat() {
    inspectorMode_ = StudioInspectorPreference::mode(*defaults_);
    shownCanvasIDs = initialShown(savedBoard_, *defaults_);
    // Marks the starting set as already stored, so keepShown() writes to the defaults only once
    // the set differs from it.
    keptShown_ = shownCanvasIDs;
    summaryCanvasIDs = shownCanvasIDs;
    // A session kept from an earlier editor may hold a working copy older than the store's:
    // committing it would save over the changes made since.
    adoptSavedBoard(savedBoard_);
    // The seen values are read after the board was adopted and before the signal is connected.
    // Seating thus does not count as a change, which would clear the session's selection.
    seenRole_ = session_->role();
    seenSection_ = session_->selectedSection();
    seenText_ = session_->selectedTextID();
    seenCanvas_ = direction().id;
    seenKind_ = direction().canvas;
    seenWidth_ = direction().width;
    // The order matters: currentCanvasChanged may clear the section and text selection, and
    // selectionChanged should then compare the result. Listeners of sessionChanged_ hear of it
    // last.
    selectionWatch_ = session_->signalDidChange().connect([this] {
        currentCanvasChanged();
        selectionChanged();
        sessionChanged_.emit();
    });
}

TypeBoardEditorModel::~TypeBoardEditorModel() {
    // The connected function captures this, and the session can be kept beyond this editor, so the
    // connection must not outlast it.
    selectionWatch_.disconnect();
}

void TypeBoardEditorModel::deleteBoard() const {
    if (onDelete_) onDelete_();
}

void TypeBoardEditorModel::setSavedBoard(const TypeBoard& board) {
    // Receiving the same saved board again does nothing, so edits in the working copy that are not
    // yet committed survive a repeated update.
    if (board == savedBoard_) return;
    savedBoard_ = board;
    adoptSavedBoard(board);
}

void TypeBoardEditorModel::adoptSavedBoard(const TypeBoard& board) {
    // If the working copy already matches, neither the board nor the shown set is touched. That is
    // the usual case after a save made here.
    if (session_->board() == board) return;
    session_->setBoard(board);
    // The set is pruned against the new board's ids, with its selected or first canvas as
    // fallback, because a changed board may have lost canvases that were shown.
    setShownCanvasIDs(CanvasVisibility::prune(shownCanvasIDs, canvasIDs(board), selectedOrFirst(board)));
}

void TypeBoardEditorModel::setShownCanvasIDs(std::set<std::string> ids) {
    if (ids == shownCanvasIDs) return;
    shownCanvasIDs = std::move(ids);
    // The solo viewport holds only until the shown set changes.
    soloViewport.reset();
    keepShown();
}

void TypeBoardEditorModel::keepShown() {
    if (shownCanvasIDs == keptShown_) return;
    // keptShown_ mirrors the last set handed to the defaults, which spares a write when nothing
    // has changed.
    keptShown_ = shownCanvasIDs;
    StudioShownCanvases::keep(savedBoard_.id, shownCanvasIDs, *defaults_);
}

// Compares the current canvas with the values seen last and repairs what depends on it: shown set,
// selection, frame and A/B partner. A change of id, of kind and of width each have their own
// consequences and may occur together.
void TypeBoardEditorModel::currentCanvasChanged() {
    const TypeDirection& current = direction();
    const bool idChanged = current.id != seenCanvas_;
    const bool kindChanged = current.canvas != seenKind_;
    const bool widthChanged = current.width != seenWidth_;
    if (!idChanged && !kindChanged && !widthChanged) return;
    // Updated before anything else is changed. The session setters below can raise the session's
    // signal and enter this method again, which then finds no difference and returns at once.
    seenCanvas_ = current.id;
    seenKind_ = current.canvas;
    seenWidth_ = current.width;
    const TypeDirection canvas = current;  // the session changes below
    if (idChanged) {
        std::set<std::string> shown = shownCanvasIDs;
        // The current canvas joins the shown set, so one selected through the session appears
        // without a separate step.
        shown.insert(canvas.id);
        setShownCanvasIDs(std::move(shown));
        // A selected artwork layer survives only on a canvas with a layer of that id.
        if (const std::optional<std::string> section = session_->selectedSection()) {
            const bool layerHere = canvas.artworkLayers &&
                                   std::any_of(canvas.artworkLayers->begin(), canvas.artworkLayers->end(),
                                               [&](const ImportedLayer& l) { return l.id == *section; });
            if (!layerHere) session_->setSelectedSection(std::nullopt);
        }
        // The text selection goes without a test, unlike the section above, which may stay if it
        // names an artwork layer of the new canvas.
        session_->setSelectedTextID(std::nullopt);
        draggedSection.reset();
        if (frameCanvasID && *frameCanvasID != canvas.id) frameCanvasID.reset();
        if (abID) {
            for (const TypeDirection& partner : board().directions) {
                if (partner.id != *abID) continue;
                // A compatible partner is kept. swapAB relies on this: it names the old canvas as
                // partner before it changes the selection, and the comparison here lets that
                // choice stand.
                if (!abCompatible(partner, canvas)) abID.reset();
                break;
            }
        }
    }
    if (kindChanged) {
        // Another kind of canvas has other sections and texts, so the old selection cannot be
        // carried over even though the canvas id is the same.
        abID.reset();
        session_->setSelectedSection(std::nullopt);
        session_->setSelectedTextID(std::nullopt);
    }
    // A/B comparison requires equal widths, so a new width ends it; the selection stays.
    if (widthChanged) abID.reset();
}

// Inspector layout and canvas focus.

void TypeBoardEditorModel::setInspectorModeValue(StudioInspectorMode mode) {
    if (mode == inspectorMode_) return;
    inspectorMode_ = mode;
    inspectorModeChanged_.emit(mode);
}

void TypeBoardEditorModel::setInspectorMode(StudioInspectorMode mode) {
    // Choosing a mode during canvas focus ends the focus. This does not go through
    // leaveCanvasFocus(true), which would first bring back the earlier inspector mode.
    if (canvasFocus()) {
        // The requested mode replaces the one from before focus.
        focusCanvas_.set(false);
        if (sidebarCollapsed_.set) sidebarCollapsed_.set(sidebarBeforeFocus);
    }
    showRailInspector = false;
    // Remembered only on entering floating from another mode. A second request for floating would
    // otherwise overwrite the docked mode with floating itself.
    if (mode == StudioInspectorMode::floating && inspectorMode_ != StudioInspectorMode::floating)
        inspectorBeforeFloating = inspectorMode_;
    setInspectorModeValue(mode);
    try {
        StudioInspectorPreference::setMode(mode, *defaults_);
    } catch (const std::exception&) {
        // The preference is a convenience: an unwritable defaults file keeps the last one.
    }
    viewStateChanged();
}

void TypeBoardEditorModel::showInspectorTab(const std::string& tab) {
    // Focus is left first, so the tests below see the restored mode. With slim before focus, the
    // mode is slim again here and the rail inspector opens.
    if (canvasFocus()) leaveCanvasFocus(true);
    session_->setInspectorTab(tab);
    if (inspectorMode_ == StudioInspectorMode::hidden)
        setInspectorMode(StudioInspectorMode::expanded);
    else if (inspectorMode_ == StudioInspectorMode::slim)
        showRailInspector = true;
    viewStateChanged();
}

void TypeBoardEditorModel::toggleInspector() {
    // Any visible mode becomes hidden, and hidden becomes expanded. A slim or floating inspector
    // therefore does not return to its former mode after two toggles.
    setInspectorMode(inspectorMode_ == StudioInspectorMode::hidden ? StudioInspectorMode::expanded
                                                                   : StudioInspectorMode::hidden);
}

void TypeBoardEditorModel::enterCanvasFocus() {
    // Without a setter focus could not be recorded or left again, so the request is ignored. The
    // first test keeps a second call from storing the focus layout as the one to restore.
    if (canvasFocus() || !focusCanvas_.set) return;
    sidebarBeforeFocus = sidebarCollapsed_.get && sidebarCollapsed_.get();
    // Floating is replaced by the mode from before it: going slim, floating, focus and then
    // leaving focus ends in slim.
    inspectorBeforeFocus =
        inspectorMode_ == StudioInspectorMode::floating ? inspectorBeforeFloating : inspectorMode_;
    showRailInspector = false;
    // Uses the plain setter, because setInspectorMode would store hidden as the user's preference
    // and would treat the change as a reason to leave focus once that is on.
    setInspectorModeValue(StudioInspectorMode::hidden);
    if (sidebarCollapsed_.set) sidebarCollapsed_.set(true);
    focusCanvas_.set(true);
    viewStateChanged();
}

// With false the inspector stays hidden while the sidebar still gets its old state. Nothing is
// written to the preference, since focus never changed it.
void TypeBoardEditorModel::leaveCanvasFocus(bool restoreInspector) {
    if (!canvasFocus()) return;
    focusCanvas_.set(false);
    if (sidebarCollapsed_.set) sidebarCollapsed_.set(sidebarBeforeFocus);
    if (restoreInspector) setInspectorModeValue(inspectorBeforeFocus);
    viewStateChanged();
}

void TypeBoardEditorModel::canvasFocusRequest() {
    if (!canvasFocus()) return;
    leaveCanvasFocus(true);
    // Comes after the restore and overrides it, so the sidebar is open even if it was collapsed
    // before focus.
    if (sidebarCollapsed_.set) sidebarCollapsed_.set(false);
    viewStateChanged();
}

// Gives the sidebar its state back when the editor goes away during focus. The inspector mode is
// not restored here.
void TypeBoardEditorModel::disappear() {
    if (!canvasFocus()) return;
    if (sidebarCollapsed_.set) sidebarCollapsed_.set(sidebarBeforeFocus);
    if (focusCanvas_.set) focusCanvas_.set(false);
    viewStateChanged();
}

// The toolbar row.

bool TypeBoardEditorModel::abCompatible(const TypeDirection& a, const TypeDirection& b) {
    // Every measure must be exactly equal, including whether optional sizes are set at all, so
    // that swapping the two canvases does not alter the frame.
    return a.canvas == b.canvas && a.width == b.width && a.canvasWidth == b.canvasWidth &&
           a.canvasHeight == b.canvasHeight && a.canvasScale == b.canvasScale;
}

// The pointers lead into the session's board and must not be kept past the next change to it.
std::vector<const TypeDirection*> TypeBoardEditorModel::abCandidates() const {
    std::vector<const TypeDirection*> candidates;
    const TypeDirection& current = direction();
    for (const TypeDirection& canvas : board().directions)
        if (canvas.id != current.id && abCompatible(canvas, current)) candidates.push_back(&canvas);
    return candidates;
}

void TypeBoardEditorModel::selectCanvas(const std::string& id) {
    frameCanvasID.reset();
    // Done before the selection changes, because direction() must still give the canvas being
    // left. After setBoard both arguments would name the new one.
    setShownCanvasIDs(CanvasVisibility::selecting(id, direction().id, shownCanvasIDs));
    TypeBoard edited = board();
    edited.selectedDirection = id;
    setBoard(std::move(edited));
    abID.reset();
    save("Edit Typeboard");
    viewStateChanged();
}

void TypeBoardEditorModel::selectAdjacentCanvas(int offset) {
    // Signed counts, since index + offset can be negative. With n = 3, index 0 and offset -1, the
    // remainder is -1, adding 3 gives 2, and the last canvas is selected.
    const auto n = static_cast<std::ptrdiff_t>(board().directions.size());
    if (n < 2) return;
    const auto index = static_cast<std::ptrdiff_t>(directionIndex());
    // Offsets of any size wrap: the remainder is taken into 0 ..< n.
    const std::ptrdiff_t target = ((index + offset) % n + n) % n;
    selectCanvas(board().directions[static_cast<std::size_t>(target)].id);
}

void TypeBoardEditorModel::showOnlyCurrent() {
    setShownCanvasIDs(CanvasVisibility::solo(direction().id));
    abID.reset();
    viewStateChanged();
}

void TypeBoardEditorModel::swapAB() {
    if (!abID) return;
    // Copied, because the reference from direction() would follow the board that is replaced
    // below. The partner's id is copied for the same reason.
    const TypeDirection current = direction();
    const TypeDirection* partner = nullptr;
    for (const TypeDirection& canvas : board().directions) {
        // Tested again at the swap: chooseABPartner stores an id without checking it, and a canvas
        // may have been resized or removed since. Without a match nothing happens.
        if (canvas.id == *abID && abCompatible(canvas, current)) {
            partner = &canvas;
            break;
        }
    }
    if (!partner) return;
    const std::string partnerID = partner->id;
    // Set before the board changes, so that currentCanvasChanged finds the old canvas as the
    // partner and keeps it.
    abID = current.id;
    TypeBoard edited = board();
    edited.selectedDirection = partnerID;
    setBoard(std::move(edited));
    // Follows the selection change, which can add the partner beside the old canvas; this narrows
    // the view to the partner alone.
    setShownCanvasIDs({partnerID});
    save("Edit Typeboard");
    viewStateChanged();
}

void TypeBoardEditorModel::showEveryCanvas() {
    setShownCanvasIDs(canvasIDs(board()));
    abID.reset();
    viewStateChanged();
}

void TypeBoardEditorModel::toggleShown(const std::string& id) {
    // The current canvas cannot be hidden, as visibleDirections() includes it regardless of the
    // set.
    if (id == direction().id) return;
    std::set<std::string> shown = shownCanvasIDs;
    // erase() returns how many ids it removed: 1 means the canvas was shown and is now hidden, 0
    // means it was hidden and is added.
    if (!shown.erase(id)) shown.insert(id);
    setShownCanvasIDs(std::move(shown));
    abID.reset();
    viewStateChanged();
}

void TypeBoardEditorModel::chooseABPartner(const std::string& id) {
    abID = id;
    // The partner is left out of the shown set, so only the current canvas is on screen and swapAB
    // exchanges the two in place.
    setShownCanvasIDs({direction().id});
    viewStateChanged();
}

void TypeBoardEditorModel::zoomBy(double factor, double effectiveZoom) {
    // A zoom of 0 means no fixed zoom, so the step starts from the one in effect. With zoom 0,
    // effectiveZoom 0.5 and factor 1.2, the new value is 0.6 before clamping.
    const double base = zoom != 0 ? zoom : effectiveZoom;
    setZoom(CanvasZoomInput::clamped(factor * base));
}

void TypeBoardEditorModel::setZoom(double value) {
    // Stored without clamping, because 0 has to pass as the value for fitting the canvas; zoomBy
    // clamps its result beforehand.
    zoom = value;
    viewStateChanged();
}

void TypeBoardEditorModel::selectionChanged() {
    // An edit of another role, section or text starts an undo step of its own.
    if (session_->role() == seenRole_ && session_->selectedSection() == seenSection_ &&
        session_->selectedTextID() == seenText_)
        return;
    seenRole_ = session_->role();
    seenSection_ = session_->selectedSection();
    seenText_ = session_->selectedTextID();
    library_.studio().endUndoCoalescing();
}

// Selection.

std::size_t TypeBoardEditorModel::directionIndex() const {
    const TypeBoard& b = board();
    // No selection, or one that names no canvas of the board, leads to index 0, so the first
    // canvas acts as the current one.
    if (!b.selectedDirection) return 0;
    for (std::size_t i = 0; i < b.directions.size(); ++i)
        if (b.directions[i].id == *b.selectedDirection) return i;
    return 0;
}

const TypeDirection& TypeBoardEditorModel::direction() const {
    // Gives callers a valid reference when the board has no canvases. It is shared and constant,
    // so they read default values and need no test of their own.
    static const TypeDirection none;
    const TypeBoard& b = board();
    return b.directions.empty() ? none : b.directions[directionIndex()];
}

TypeDirection& TypeBoardEditorModel::currentDirection(TypeBoard& edited) const {
    // The index comes from the session's board, so edited must be a copy with the canvases in the
    // same order. On a board without canvases at() throws.
    return edited.directions.at(directionIndex());
}

std::vector<TypeDirection> TypeBoardEditorModel::visibleDirections() const {
    std::vector<TypeDirection> visible;
    // The result follows the order of the board, not that of the set, and holds the current canvas
    // even when the set lacks it.
    const std::string& current = direction().id;
    for (const TypeDirection& d : board().directions)
        if (d.id == current || shownCanvasIDs.contains(d.id)) visible.push_back(d);
    return visible;
}

bool TypeBoardEditorModel::showingAllCanvases() const {
    const TypeBoard& b = board();
    // all_of is true for an empty range, so a board without canvases needs its own answer.
    if (b.directions.empty()) return false;
    return std::all_of(b.directions.begin(), b.directions.end(),
                       [&](const TypeDirection& d) { return shownCanvasIDs.contains(d.id); });
}

std::optional<std::size_t> TypeBoardEditorModel::importedLayerIndex() const {
    const TypeDirection& d = direction();
    if (d.canvas != CanvasKind::imported || !d.importedLayout) return std::nullopt;
    return d.importedLayout->textLayerIndex(selectedSection());
}

bool TypeBoardEditorModel::importedNonTextSelected() const {
    return direction().canvas == CanvasKind::imported && !importedLayerIndex();
}

std::optional<std::size_t> TypeBoardEditorModel::selectedImportedShapeIndex() const {
    const TypeDirection& d = direction();
    if (d.canvas != CanvasKind::imported || !selectedSection() || !d.importedLayout) return std::nullopt;
    const std::vector<ImportedLayer>& layers = d.importedLayout->layers;
    // A shape is recognised by what it lacks: a layer with a text style or with artwork data is
    // not one, even if its id is selected.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == *selectedSection() && !layers[i].style && !hasArtwork(layers[i])) return i;
    return std::nullopt;
}

std::optional<ImportedLayer> TypeBoardEditorModel::selectedImportedShape() const {
    const std::optional<std::size_t> index = selectedImportedShapeIndex();
    if (!index) return std::nullopt;
    return direction().importedLayout->layers[*index];
}

std::optional<std::size_t> TypeBoardEditorModel::selectedArtworkIndex() const {
    const TypeDirection& d = direction();
    if (!selectedSection() || !d.artworkLayers) return std::nullopt;
    // Artwork layers belong to the canvas itself and not to an imported layout, so this search
    // works for every kind of canvas.
    for (std::size_t i = 0; i < d.artworkLayers->size(); ++i) {
        const ImportedLayer& layer = (*d.artworkLayers)[i];
        if (layer.id == *selectedSection() && hasArtwork(layer)) return i;
    }
    return std::nullopt;
}

std::optional<ImportedLayer> TypeBoardEditorModel::selectedArtwork() const {
    const std::optional<std::size_t> index = selectedArtworkIndex();
    if (!index) return std::nullopt;
    return (*direction().artworkLayers)[*index];
}

std::optional<CanvasElement> TypeBoardEditorModel::selectedText() const {
    if (!selectedTextID()) return std::nullopt;
    // The element is returned by value, because the plan ends with this call.
    const CanvasPlan plan = CanvasPlanCache::plan(direction());
    for (const CanvasElement& element : plan.elements)
        if (element.textID && *element.textID == *selectedTextID()) return element;
    return std::nullopt;
}

// Looks from the most specific source to the general one: the selected imported layer's own style,
// then the role's style with the selected text put in. Font and measures come from the role in
// that second case; only the text differs.
TypeStyle TypeBoardEditorModel::style() const {
    const TypeDirection& d = direction();
    if (const std::optional<std::size_t> index = importedLayerIndex()) {
        if (const std::optional<TypeStyle>& layerStyle = d.importedLayout->layers[*index].style)
            return *layerStyle;
    }
    TypeStyle roleStyle = d.style(role());
    if (selectedTextID()) {
        if (d.textOverrides) {
            // A stored override is the text as edited and wins. Without one, the text the plan
            // draws for this element is used.
            if (auto found = d.textOverrides->find(*selectedTextID()); found != d.textOverrides->end()) {
                roleStyle.text = found->second;
                return roleStyle;
            }
        }
        if (const std::optional<CanvasElement> element = selectedText(); element && element->style)
            roleStyle.text = element->style->text;
    }
    return roleStyle;
}

std::string TypeBoardEditorModel::editingTitle() const {
    const std::optional<std::size_t> index = importedLayerIndex();
    if (!index) return rawName(role());
    const TypeDirection& d = direction();
    if (!d.importedLayout) return "Text layer";
    return d.importedLayout->layers[*index].name;
}

std::string TypeBoardEditorModel::editingScopeLabel() const {
    // Shapes and artwork are asked first, since both can be selected on an imported canvas, where
    // the branch below would otherwise answer with its hint to select something.
    if (const std::optional<ImportedLayer> shape = selectedImportedShape())
        return "Editing object: \u201C" + shape->name + "\u201D. This affects 1 shape.";
    if (const std::optional<ImportedLayer> artwork = selectedArtwork())
        return "Editing object: \u201C" + artwork->name + "\u201D. This affects 1 image.";
    const TypeDirection& d = direction();
    if (d.canvas == CanvasKind::imported) {
        if (!importedLayerIndex()) return "Select an imported text layer or object";
        return "Editing layer: \u201C" + editingTitle() + "\u201D. This affects 1 text object.";
    }
    const std::size_t n = StudioRoleScope::affectedTextCount(role(), d);
    // The noun follows the count: 1 gives "1 text object.", while 0 and 2 give "objects".
    return std::string("Editing role: ") + rawName(role()) + ". This affects " + std::to_string(n) +
           " text " + (n == 1 ? "object" : "objects") + ".";
}

std::vector<std::string> TypeBoardEditorModel::faces() const {
    return library_.offeredFaces(session_->fontCollection(), session_->fontCategory(),
                                 session_->fontSearch());
}

std::vector<std::string> TypeBoardEditorModel::missingFonts() const {
    std::set<std::string> names;  // std::string orders by code point
    const TypeDirection& d = direction();
    if (d.canvas == CanvasKind::imported) {
        // On an imported canvas the fonts come from the text layers; role styles are not looked
        // at. Elsewhere the stored role styles are the source. The set makes a font used several
        // times appear once.
        if (d.importedLayout)
            for (const ImportedLayer& layer : d.importedLayout->layers)
                if (layer.style) names.insert(layer.style->fontName);
    } else {
        for (const auto& [role, stored] : d.styles) names.insert(stored.fontName);
    }
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!library_.hasFace(name)) missing.push_back(name);
    return missing;
}

// The commit path.

bool TypeBoardEditorModel::save(const std::string& action) {
    // The status line tells of the last action: a commit starts it afresh.
    status.clear();
    // onSave_ must not be empty, as it is called without a test. It gets a copy of the working
    // board and returns the board that now counts.
    const TypeBoard edited = board();
    TypeBoard stored = onSave_(edited, action);
    const bool equal = stored == edited;
    // When the returned board differs, it replaces the working copy, so an edit that was not
    // accepted disappears from the editor too. The result tells callers whether their edit was
    // stored exactly as sent.
    if (!equal) setBoard(std::move(stored));
    return equal;
}

// Changes the working board only; the caller commits with save(), as kerningBinding() does. The
// target is the same as in style(): an imported layer, the role with one selected text, or the
// role alone.
void TypeBoardEditorModel::setStyle(const TypeStyle& newStyle) {
    const TypeDirection& d = direction();
    const std::optional<std::size_t> layerIndex = importedLayerIndex();
    // An imported canvas without a selected text layer has nothing to style, and role styles must
    // not be changed in its place.
    if (d.canvas == CanvasKind::imported && !layerIndex) return;
    TypeBoard edited = board();
    TypeDirection& canvas = currentDirection(edited);
    const std::string roleName = rawName(role());
    if (layerIndex && canvas.importedLayout) {
        canvas.importedLayout->layers[*layerIndex].style = newStyle;
        setBoard(std::move(edited));
        return;
    }
    if (selectedTextID()) {
        // Read before the board changes, so the comparison below is with the text as it was on the
        // canvas.
        if (const std::optional<CanvasElement> element = selectedText()) {
            TypeStyle roleStyle = newStyle;
            roleStyle.text = canvas.style(role()).text;  // the role keeps its own sample text
            canvas.styles[roleName] = roleStyle;
            setBoard(edited);
            // With the text unchanged only the role's style was meant. Stopping here avoids an
            // override that would tie this text down for no reason.
            if (element->style && element->style->text == newStyle.text) return;
            // Starts from the board just set, so that the new role style is kept when the text is
            // added.
            TypeBoard withText = board();
            currentDirection(withText).setCanvasText(newStyle.text, *selectedTextID());
            setBoard(std::move(withText));
            return;
        }
    }
    // Without a selected text the whole style is stored, including its sample text.
    canvas.styles[roleName] = newStyle;
    setBoard(std::move(edited));
}

void TypeBoardEditorModel::updateSelectedShape(const std::string& action,
                                               const std::function<void(ImportedLayer&)>& change) {
    const std::optional<std::size_t> index = selectedImportedShapeIndex();
    if (!index || !direction().importedLayout) return;
    TypeBoard edited = board();
    // The change gets a reference into the copied board and must not keep it, since that copy is
    // moved away right after.
    change(currentDirection(edited).importedLayout->layers[*index]);
    setBoard(std::move(edited));
    save(action);
}

void TypeBoardEditorModel::updateSelectedArtwork(const std::string& action,
                                                 const std::function<void(ImportedLayer&)>& change) {
    const std::optional<std::size_t> index = selectedArtworkIndex();
    if (!index) return;
    TypeBoard edited = board();
    // The index was found in the session's board and fits the copy, because nothing is changed
    // between the search and this call.
    change((*currentDirection(edited).artworkLayers)[*index]);
    setBoard(std::move(edited));
    save(action);
}

StudioBinding<bool> TypeBoardEditorModel::kerningBinding() {
    // Read afresh on each call, so the switch follows the selection. The setter goes through
    // setStyle and therefore reaches the same layer or role that the getter reads.
    return {[this] { return style().effectiveKerning(); },
            [this](bool on) {
                TypeStyle changed = style();
                changed.setKerning(on);
                setStyle(changed);
                save("Edit Typeboard");
            }};
}

// Content edits.

void TypeBoardEditorModel::selectRole(TypeRole newRole) {
    session_->setRole(newRole);
    // An old search text would go on narrowing the faces offered for the new role.
    session_->setFontSearch("");
    session_->setInspectorTab(StudioEditorSession::typographyTab);
    const CanvasPlan plan = CanvasPlanCache::plan(direction());
    for (const CanvasElement& element : plan.elements) {
        // The first text of the role in plan order is selected along with its section. If the
        // canvas shows no such text, both selections are cleared below, and edits apply to the
        // role.
        if (element.role == newRole && element.isText()) {
            session_->setSelectedSection(element.sectionID);
            session_->setSelectedTextID(element.textID);
            return;
        }
    }
    session_->setSelectedSection(std::nullopt);
    session_->setSelectedTextID(std::nullopt);
}

void TypeBoardEditorModel::selectText(const CanvasElement& element) {
    session_->setSelectedSection(element.sectionID);
    session_->setSelectedTextID(element.textID);
    // An element without a role leaves the session's role as it was.
    if (element.role) session_->setRole(*element.role);
    session_->setInspectorTab(StudioEditorSession::typographyTab);
}

void TypeBoardEditorModel::addRole(TypeRole newRole, const std::optional<std::string>& target, bool before) {
    TypeBoard edited = board();
    TypeDirection& c = currentDirection(edited);
    if (c.canvas == CanvasKind::imported) {
        ImportedLayer layer;
        layer.id = makeUuid();
        layer.name = rawName(newRole);
        layer.x = 24;
        layer.y = 24;
        // Leaves 24 on either side: a canvas 390 wide gives 342. On one 40 wide the difference is
        // -8, and the width becomes 1 instead of negative.
        layer.width = std::max(c.width - 48, 1.0);
        layer.height = 2 * size(newRole);
        layer.color = c.ink;
        layer.opacity = 1;
        layer.radius = 0;
        layer.style = c.style(newRole);
        // Copied before the layer is moved into the layout, because the selection needs the id
        // afterwards.
        const std::string id = layer.id;
        if (c.importedLayout) c.importedLayout->layers.push_back(std::move(layer));
        setBoard(std::move(edited));
        session_->setSelectedSection(id);
        session_->setSelectedTextID(std::nullopt);
        save("Add Text Layer");
        return;
    }
    // Taken from the plan before the insertion, so the target and the place beside it are judged
    // by the sections on screen.
    const std::vector<std::string> visible = visibleSections(CanvasPlanCache::plan(c));
    const std::string id = c.insert(newRole, target, before, visible);
    setBoard(std::move(edited));
    session_->setSelectedSection(id);
    session_->setSelectedTextID(std::nullopt);
    session_->setRole(newRole);
    session_->setInspectorTab(StudioEditorSession::typographyTab);
    save(std::string("Add ") + rawName(newRole));
}

// The moved id is looked for among the artwork layers, then among the imported layers, and is
// otherwise treated as a section. The save label names the case that applied.
void TypeBoardEditorModel::moveSection(const std::string& moved, const std::string& target, bool before) {
    TypeBoard edited = board();
    TypeDirection& c = currentDirection(edited);
    const CanvasPlan plan = CanvasPlanCache::plan(c);
    if (c.artworkLayers && std::any_of(c.artworkLayers->begin(), c.artworkLayers->end(),
                                       [&](const ImportedLayer& l) { return l.id == moved; })) {
        if (moved == target) return;
        // On false the changed copy is simply dropped, and the session's board is untouched.
        if (!reorderLayers(*c.artworkLayers, moved, target, before)) return;
        setBoard(std::move(edited));
        session_->setSelectedSection(moved);
        save("Reorder Artwork");
        return;
    }
    if (c.canvas == CanvasKind::imported && c.importedLayout && moved != target &&
        std::any_of(c.importedLayout->layers.begin(), c.importedLayout->layers.end(),
                    [&](const ImportedLayer& l) { return l.id == moved; })) {
        if (!reorderLayers(c.importedLayout->layers, moved, target, before)) return;
        setBoard(std::move(edited));
        session_->setSelectedSection(moved);
        save("Reorder Layers");
        return;
    }
    c.reorder(moved, target, before, visibleSections(plan));
    setBoard(std::move(edited));
    session_->setSelectedSection(moved);
    save("Reorder Sections");
}

void TypeBoardEditorModel::moveLayer(const std::string& id, double dx, double dy) {
    TypeBoard edited = board();
    TypeDirection& c = currentDirection(edited);
    // dx and dy are in scaled canvas units while layers are stored unscaled: at scale 2 a drag of
    // 10 moves a layer by 5. An unset scale counts as 1.
    const double s = c.canvasScale.value_or(1);
    if (c.artworkLayers) {
        auto found = std::find_if(c.artworkLayers->begin(), c.artworkLayers->end(),
                                  [&](const ImportedLayer& l) { return l.id == id; });
        if (found != c.artworkLayers->end()) {
            const CanvasSize a = CanvasPlanCache::plan(direction()).artboardSize;
            // Keeps artwork inside the artboard. An artboard 400 wide at scale 2 is 200 in layer
            // units, so a layer 50 wide can reach x = 150. If the layer is wider than the
            // artboard, the limit turns negative, low() makes it 0, and x becomes 0.
            found->x = cap(low(found->x + dx / s), low(a.width / s - found->width));
            found->y = cap(low(found->y + dy / s), low(a.height / s - found->height));
            setBoard(std::move(edited));
            save("Move Artwork");
            return;
        }
    }
    if (c.importedLayout) {
        auto found = std::find_if(c.importedLayout->layers.begin(), c.importedLayout->layers.end(),
                                  [&](const ImportedLayer& l) { return l.id == id; });
        if (found != c.importedLayout->layers.end()) {
            // Imported layers are held between 0 and 100000 and not to the artboard, so they may
            // be moved past its right and bottom edges.
            found->x = std::min(low(found->x + dx / s), 100000.0);
            found->y = std::min(low(found->y + dy / s), 100000.0);
            setBoard(std::move(edited));
            save("Move Layer");
        }
    }
}

void TypeBoardEditorModel::importArtwork(const std::filesystem::path& file, const std::string& canvasID,
                                         CanvasPoint point) {
    TypeBoard edited = board();
    TypeDirection* canvas = findCanvas(edited, canvasID);
    if (!canvas) return;
    ImportedLayer layer;
    try {
        // Loaded before anything is changed, so a file that cannot be read leaves board and
        // selection alone and only sets the error text.
        layer = SpacesArtworkImport::load(file);
    } catch (const std::exception& error) {
        artworkImportError = error.what();
        return;
    }
    // The floor of 0.01 keeps the divisions below finite when the stored scale is 0 or tiny.
    const double s = canvas->canvasScale ? std::max(*canvas->canvasScale, 0.01) : 1.0;
    const CanvasSize a = CanvasPlanCache::plan(*canvas).artboardSize;
    // Shrinks the image to at most 80 percent of the artboard in both directions and never
    // enlarges it. An image of 1600 by 400 on a 1000 by 500 artboard gives 0.5 and 1, so 0.5 is
    // used and it becomes 800 by 200.
    const double f = std::min({1.0, 0.8 * (a.width / s) / layer.width, 0.8 * (a.height / s) / layer.height});
    layer.width *= f;
    layer.height *= f;
    // Centres the image on the point, then the lines below pull it inside. With a width of 800, a
    // point at x = 100 gives -300, which becomes 0.
    layer.x = point.x / s - layer.width / 2;
    layer.y = point.y / s - layer.height / 2;
    layer.x = cap(low(layer.x), low(a.width / s - layer.width));
    layer.y = cap(low(layer.y), low(a.height / s - layer.height));
    // Id and name are copied here, because the layer is moved into the canvas before they are
    // needed.
    const std::string layerID = layer.id;
    const std::string layerName = layer.name;
    if (!canvas->artworkLayers) canvas->artworkLayers.emplace();
    canvas->artworkLayers->push_back(std::move(layer));
    edited.selectedDirection = canvasID;
    setBoard(std::move(edited));
    {
        std::set<std::string> shown = shownCanvasIDs;
        shown.insert(canvasID);
        setShownCanvasIDs(std::move(shown));
    }
    // Selected only now that the working board holds the layer and its canvas is current. A change
    // of canvas clears selections that do not belong to it.
    session_->setSelectedSection(layerID);
    session_->setSelectedTextID(std::nullopt);
    frameCanvasID.reset();
    session_->setInspectorTab(StudioEditorSession::arrangementTab);
    // The status texts follow the save, because save() empties the status line.
    if (save("Import Artwork")) {
        if (lowered(file.extension().string()) == ".svg")
            status = "Imported " + layerName + ". SVG was rendered to an embedded image for Spaces.";
        else
            status = "Imported " + layerName + " as an image layer";
    } else {
        // Prefers the store's own reason; the general sentence serves when the returned board
        // differs without an error text.
        const std::string& error = library_.studio().error();
        artworkImportError = error.empty() ? "This canvas could not save the image layer." : error;
    }
}

void TypeBoardEditorModel::editText(const CanvasElement& element, const std::string& text,
                                    const std::string& directionID) {
    TypeBoard edited = board();
    TypeDirection* canvas = findCanvas(edited, directionID);
    if (!canvas) return;
    // Text that is too large is turned away before the copy is changed, so the canvas keeps its
    // old text and only the status line speaks.
    if (!TypeDirection::acceptsCanvasText(text)) {
        status = "Canvas text must be smaller than 200 KB";
        return;
    }
    if (canvas->canvas == CanvasKind::imported) {
        // Imported text is found by its section id, while other canvases need both a text id and a
        // role. If the element does not fit, nothing is set or saved.
        if (!canvas->setImportedText(text, element.sectionID)) return;
        setBoard(std::move(edited));
    } else {
        if (!element.textID || !element.role) return;
        canvas->setCanvasText(text, *element.textID);
        setBoard(std::move(edited));
    }
    save("Edit Canvas Text");
}

// Returns true only when the font was applied and stored. The earlier refusals (unknown face,
// blocked store, missing canvas, unsuitable element) return false and leave the status line as it
// was.
bool TypeBoardEditorModel::dropFont(const std::string& postScriptName, const CanvasElement& element,
                                    const std::string& directionID) {
    if (!library_.hasFace(postScriptName)) return false;
    if (library_.studio().readBlocked()) return false;
    TypeBoard edited = board();
    TypeDirection* canvas = findCanvas(edited, directionID);
    if (!canvas) return false;
    // The axes and features saved for this face go along with it, so the drop uses the settings
    // the Library holds.
    const StudioFaceSettings settings = library_.savedSettings(postScriptName);
    std::optional<TypeDirection> applied =
        StudioFontDrop::applying(postScriptName, *canvas, element, settings.axes, settings.features);
    if (!applied) return false;
    // Read now, because applied is emptied by the move on the next line.
    const bool imported = applied->canvas == CanvasKind::imported;
    *canvas = std::move(*applied);
    setBoard(std::move(edited));
    if (!save("Drop Font")) {
        // Must come after save(), which clears the status line and has already put the returned
        // board in place of the edit.
        status = "Font change could not be saved.";
        return false;
    }
    // Recorded only after a successful save, so refused drops do not count as uses of the font.
    library_.recordFontUse(postScriptName, Date::now());
    if (imported)
        status = "Changed font for this text layer";
    else
        status =
            std::string("Changed font for the ") + (element.role ? rawName(*element.role) : "") + " role";
    return true;
}

void TypeBoardEditorModel::hideCanvas(const std::string& id) {
    // The current canvas stays visible whatever the set says, so hiding it is ignored. Hiding one
    // that is not shown leaves the set unchanged, and setShownCanvasIDs then does nothing.
    if (id == direction().id) return;
    std::set<std::string> shown = shownCanvasIDs;
    shown.erase(id);
    setShownCanvasIDs(std::move(shown));
    viewStateChanged();
}

}  // namespace glyphmere
