#include "spaces/views/StudioView.hpp"

#include "platform/TextEngine.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/CanvasMissingFonts.hpp"
#include "spaces/store/StudioFontDrop.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioInspectorPanels.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/WebFontAuditView.hpp"

namespace glyphmere {

StudioView::StudioView(StudioStore& store, SavedFaceSettingsLookup savedSettings, FlagBinding focusCanvas,
                       Gtk::Widget& editorToolbar)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      store_(store),
      savedSettings_(std::move(savedSettings)),
      focusCanvas_(std::move(focusCanvas)),
      header_(Gtk::Orientation::HORIZONTAL, 12),
      body_(Gtk::Orientation::HORIZONTAL, 0) {
    set_hexpand(true);
    set_vexpand(true);
    header_.set_margin(6);
    header_.append(editorToolbar);
    title_.set_text("Spaces");
    title_.add_css_class("heading");
    title_.set_hexpand(true);
    title_.set_halign(Gtk::Align::START);
    header_.append(title_);
    focus_.set_label("Focus canvas");
    focus_.set_tooltip_text("Show only the canvas");
    focus_.signal_toggled().connect([this] {
        if (updating_ || !focusCanvas_.set) return;
        if (editor_) {
            // The board editor keeps the sidebar and inspector to restore.
            if (focus_.get_active())
                editor_->model().enterCanvasFocus();
            else
                editor_->model().leaveCanvasFocus(true);
            syncFocus();
            return;
        }
        focusCanvas_.set(focus_.get_active());
    });
    header_.append(focus_);
    audit_.set_label("Web-font performance for shown canvases\u2026");
    audit_.set_visible(false);
    audit_.signal_clicked().connect([this] { openWebFontAudit(); });
    header_.append(audit_);
    append(header_);
    missingFonts_.set_halign(Gtk::Align::START);
    missingFonts_.set_wrap(true);
    missingFonts_.set_margin(12);
    missingFonts_.add_css_class("warning");
    append(missingFonts_);

    boards_.set_selection_mode(Gtk::SelectionMode::SINGLE);
    gtk_accessible_update_property(GTK_ACCESSIBLE(boards_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Spaces and typeboards", -1);
    boards_.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
        const int index = row->get_index();
        if (index < 0 || static_cast<std::size_t>(index) >= boardRows_.size()) return;
        const auto& [space, board] = boardRows_[static_cast<std::size_t>(index)];
        store_.select(space, board.empty() ? std::nullopt : std::optional<std::string>(board));
    });
    boardScroller_.set_child(boards_);
    boardScroller_.set_size_request(220, -1);
    boardScroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    body_.append(boardScroller_);
    canvasScroller_.set_child(canvas_);
    // The canvas is larger than the view: focusing it must not scroll to its far end.
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(canvasScroller_.get_child()))
        viewport->set_scroll_to_focus(false);
    canvasScroller_.set_hexpand(true);
    canvasScroller_.set_vexpand(true);
    canvas_.set_margin(16);
    zoomInput_ =
        std::make_unique<CanvasZoomControllers>(canvasScroller_, [this](double factor) { zoomBy(factor); });
    body_.append(canvasScroller_);
    body_.set_vexpand(true);
    append(body_);

    for (auto* signal : {&store_.signalState(), &store_.signalFocusedSpace(), &store_.signalFocusedBoard()})
        connections_.push_back(signal->connect([this] { rebuild(); }));
    canvasFocus_ = NotificationHub::shared().observe("GlyphmereCanvasFocus", [this](const Notification&) {
        // Leaves canvas focus when it is on; otherwise nothing.
        if (editor_ && editor_->model().canvasFocus()) {
            editor_->model().leaveCanvasFocus(true);
            if (sidebarCollapsed_.set) sidebarCollapsed_.set(false);
            syncFocus();
            return;
        }
        if (focusCanvas_.get && focusCanvas_.get() && focusCanvas_.set) {
            focusCanvas_.set(false);
            syncFocus();
        }
    });
    rebuild();
    syncFocus();
}

StudioView::~StudioView() {
    *alive_ = false;
    follow_.disconnect();
    for (auto& connection : connections_) connection.disconnect();
    if (editor_) body_.remove(*editor_);
}

void StudioView::setEditorLibrary(StudioEditorLibrary* library, StudioBinding<bool> sidebarCollapsed) {
    editorLibrary_ = library;
    sidebarCollapsed_ = std::move(sidebarCollapsed);
    rebuild();
}

CanvasNativeView& StudioView::canvas() {
    if (editor_)
        if (CanvasNativeView* view = editor_->workspace().canvasView(editor_->model().direction().id))
            return *view;
    return canvas_;
}

Gtk::ScrolledWindow& StudioView::canvasScroller() {
    return editor_ ? editor_->workspace().scroller() : canvasScroller_;
}

CanvasZoomControllers& StudioView::zoomInput() {
    return editor_ ? editor_->workspace().zoomInput() : *zoomInput_;
}

double StudioView::zoom() const {
    return editor_ ? editor_->model().zoom : zoom_;
}

Gtk::Label& StudioView::missingFonts() {
    return editor_ ? editor_->workspace().bannerLabel() : missingFonts_;
}

void StudioView::followEditor() {
    const Focused current = focused();
    if (editor_ && (!editorLibrary_ || !current.board || editor_->boardID() != current.board->id)) {
        // The old editor may be running the handler that changed the focus: it goes next turn.
        body_.remove(*editor_);
        retiredEditor_ = std::move(editor_);
        Glib::signal_idle().connect_once([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) retiredEditor_.reset();
        });
    }
    const bool editing = editorLibrary_ && current.board;
    canvasScroller_.set_visible(!editing);
    if (!editing) return;
    missingFonts_.set_visible(false);
    if (editor_) {
        editor_->setSavedBoard(*current.board);
        return;
    }
    const std::string space = current.space;
    std::string projectName;
    std::vector<TypeBoard> projectBoards;
    for (const DesignSpace& candidate : store_.state().spaces) {
        if (candidate.id != space) continue;
        projectName = candidate.displayName();
        projectBoards = candidate.boards;
    }
    auto onSave = [this, space](const TypeBoard& board, const std::string& action) {
        store_.update(space, board, action);
        for (const DesignSpace& candidate : store_.state().spaces)
            if (candidate.id == space)
                for (const TypeBoard& stored : candidate.boards)
                    if (stored.id == board.id) return stored;
        return board;
    };
    const std::string boardID = current.board->id;
    auto onDelete = [this, space, boardID] { store_.removeBoard(space, boardID); };
    editor_ = std::make_unique<TypeBoardEditor>(*editorLibrary_, *current.board, projectName, projectBoards,
                                                StudioBinding<bool>{focusCanvas_.get, focusCanvas_.set},
                                                sidebarCollapsed_, onSave, onDelete);
    editor_->setWebFontAuditLibrary(auditLibrary_);
    mountInspectorPanels(*editor_, libraryViews_);
    body_.append(*editor_);
}

void StudioView::setWebFontAuditLibrary(WebFontAuditLibrary* library) {
    auditLibrary_ = library;
    if (editor_) editor_->setWebFontAuditLibrary(library);
    audit_.set_visible(library != nullptr && focused().board != nullptr);
}

WebFontAuditView* StudioView::webFontAudit() const {
    return editor_ ? editor_->webFontAudit() : auditView_.get();
}

void StudioView::openWebFontAudit() {
    const Focused current = focused();
    if (auditLibrary_ == nullptr || current.board == nullptr) return;
    if (editor_) {
        // The board editor's audit starts from the canvases chosen for the summary.
        editor_->model().showWebFontAudit = true;
        editor_->refresh();
        return;
    }
    if (auditView_ && auditView_->get_visible()) return;
    // A closed sheet is kept until the next one replaces it. Until the board editor exists,
    // every canvas of the typeboard is the shown set.
    auditView_.reset();
    auditView_ = std::make_unique<WebFontAuditView>(*current.board, *auditLibrary_, std::set<std::string>{},
                                                    dynamic_cast<Gtk::Window*>(get_root()));
    auditView_->present();
}

void StudioView::syncFocus() {
    updating_ = true;
    const bool on = focusCanvas_.get && focusCanvas_.get();
    focus_.set_active(on);
    boardScroller_.set_visible(!on);
    updating_ = false;
    if (editor_) editor_->model().viewStateChanged();
}

StudioView::Focused StudioView::focused() const {
    Focused result;
    const auto& spaces = store_.state().spaces;
    const DesignSpace* space = nullptr;
    for (const DesignSpace& candidate : spaces) {
        if (store_.focusedSpace() == candidate.id) space = &candidate;
    }
    if (space == nullptr && !spaces.empty()) space = &spaces.front();
    if (space == nullptr) return result;
    result.space = space->id;
    for (const TypeBoard& board : space->boards) {
        if (store_.focusedBoard() == board.id) result.board = &board;
    }
    if (result.board == nullptr && !space->boards.empty()) result.board = &space->boards.front();
    if (result.board == nullptr || result.board->directions.empty()) return result;
    result.canvas = &result.board->directions.front();
    for (const TypeDirection& direction : result.board->directions) {
        if (result.board->selectedDirection == direction.id) result.canvas = &direction;
    }
    return result;
}

void StudioView::rebuildBoards() {
    while (Gtk::Widget* child = boards_.get_first_child()) boards_.remove(*child);
    boardRows_.clear();
    const Focused current = focused();
    Gtk::ListBoxRow* selected = nullptr;
    for (const DesignSpace& space : store_.state().spaces) {
        auto* heading = Gtk::make_managed<Gtk::Label>(space.displayName());
        heading->add_css_class("heading");
        heading->set_halign(Gtk::Align::START);
        heading->set_margin(6);
        boards_.append(*heading);
        boardRows_.emplace_back(space.id, "");
        for (const TypeBoard& board : space.boards) {
            auto* name = Gtk::make_managed<Gtk::Label>(board.name);
            name->set_halign(Gtk::Align::START);
            name->set_margin_start(18);
            name->set_margin_top(4);
            name->set_margin_bottom(4);
            boards_.append(*name);
            boardRows_.emplace_back(space.id, board.id);
            if (current.board == &board) selected = boards_.get_row_at_index(int(boardRows_.size()) - 1);
        }
    }
    if (selected) boards_.select_row(*selected);
}

void StudioView::rebuild() {
    rebuildBoards();
    const Focused current = focused();
    title_.set_text(current.board ? current.board->name : std::string("Spaces"));
    audit_.set_visible(auditLibrary_ != nullptr && current.board != nullptr);
    followEditor();
    if (!editor_) showCanvas();
}

void StudioView::zoomBy(double factor) {
    zoom_ = CanvasZoomInput::clamped(zoom_ * factor);
    showCanvas();
}

void StudioView::showCanvas() {
    if (editor_) return;
    const Focused current = focused();
    const std::string missing =
        current.canvas ? CanvasMissingFonts::notice(CanvasMissingFonts::names(
                             *current.canvas,
                             [](const std::string& font) { return TextEngine::faceFile(font).has_value(); }))
                       : std::string();
    missingFonts_.set_text(missing);
    missingFonts_.set_visible(!missing.empty());
    CanvasPreview preview;
    if (current.canvas) {
        preview.plan = CanvasPlanCache::plan(*current.canvas);
        preview.directionID = current.canvas->id;
    }
    preview.zoom = zoom_;
    preview.selectedSection = selectedSection_;
    preview.selectedTextID = selectedText_;
    // The selection lives here until the board editor keeps it.
    preview.onSelect = [this](const std::string& section) {
        selectedSection_ = section;
        selectedText_.reset();
        showCanvas();
    };
    preview.onTextSelect = [this](const CanvasElement& element) {
        selectedSection_ = element.sectionID;
        selectedText_ = element.textID;
        showCanvas();
    };
    preview.acceptsFont = [](const std::string& name) { return TextEngine::faceFile(name).has_value(); };
    preview.onDropFont = [this](const std::string& name, const CanvasElement& element) {
        return dropFont(name, element);
    };
    canvas_.update(std::move(preview));
}

bool StudioView::dropFont(const std::string& postScriptName, const CanvasElement& element) {
    const Focused current = focused();
    if (current.board == nullptr || current.canvas == nullptr) return false;
    // With the axes and feature settings saved for the face.
    const SavedFaceSettings saved = savedSettings_ ? savedSettings_(postScriptName) : SavedFaceSettings{};
    const auto changed =
        StudioFontDrop::applying(postScriptName, *current.canvas, element, saved.axes, saved.features);
    if (!changed) return false;
    TypeBoard board = *current.board;
    for (TypeDirection& direction : board.directions) {
        if (direction.id == changed->id) direction = *changed;
    }
    return store_.update(current.space, board, "Drop Font");
}

}  // namespace glyphmere
