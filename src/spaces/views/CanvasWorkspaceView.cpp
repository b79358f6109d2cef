#include "spaces/views/CanvasWorkspaceView.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

constexpr const char* styleSheet = R"css(
scrolledwindow.studio-board { background-color: alpha(currentColor, 0.07); }
.studio-board-banner-warning { color: #e66100; }
.studio-board-footer label.studio-footer-size { font-feature-settings: "tnum"; }
button.studio-board-canvas-name { min-height: 24px; padding: 0 6px; font-weight: 600; }
)css";

}  // namespace

// One visible canvas: its name row and, 10 points below, its canvas view.
struct CanvasWorkspaceView::Item {
    Gtk::Box column{Gtk::Orientation::VERTICAL, static_cast<int>(CanvasWorkspace::headerGap)};
    Gtk::Button name;
    CanvasNativeView view;
    // What the view was last handed, so an unchanged canvas is not handed its plan again.
    std::shared_ptr<const CanvasPlan> plan;
    double zoom = 0;
    bool current = false;
    std::optional<std::string> section, text;

    ~Item() {
        column.remove(name);
        column.remove(view);
    }
};

CanvasWorkspaceView::CanvasWorkspaceView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      editor_(editor),
      banner_(Gtk::Orientation::HORIZONTAL, 8),
      footer_(Gtk::Orientation::HORIZONTAL, 6) {
    static bool installed = false;
    installStyleSheet(installed, styleSheet);
    set_size_request(static_cast<int>(CanvasWorkspace::minimumWidth), -1);
    set_hexpand(true);
    set_vexpand(true);
    set_name("spaces-canvas-workspace");

    warning_.set_from_icon_name(StudioSymbolIcons::iconName("exclamationmark.triangle"));
    banner_.append(spinner_);
    banner_.append(warning_);
    bannerLabel_.set_wrap(true);
    bannerLabel_.set_xalign(0);
    banner_.append(bannerLabel_);
    banner_.set_visible(false);
    append(banner_);

    scroller_.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::AUTOMATIC);
    scroller_.add_css_class("studio-board");
    scroller_.set_child(board_);
    // Focusing a canvas must not scroll the board to it.
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(scroller_.get_child()))
        viewport->set_scroll_to_focus(false);
    board_.set_halign(Gtk::Align::START);
    board_.set_valign(Gtk::Align::START);
    overlay_.set_child(scroller_);
    overlay_.set_hexpand(true);
    overlay_.set_vexpand(true);
    append(overlay_);
    // The viewport sets its adjustments' page sizes whenever the board's size changes.
    for (const auto& adjustment : {scroller_.get_hadjustment(), scroller_.get_vadjustment()})
        adjustments_.push_back(adjustment->signal_changed().connect([this] { sizeChanged(); }));
    zoomInput_ = std::make_unique<CanvasZoomControllers>(
        scroller_, [this](double factor) { editor_.zoomBy(factor, metrics_.zoom); });

    footer_.set_margin(7);
    footer_.add_css_class("studio-board-footer");
    footer_.add_css_class("caption");
    footer_.add_css_class("dim-label");
    status_.set_lines(2);
    status_.set_wrap(true);
    status_.set_ellipsize(Pango::EllipsizeMode::END);
    status_.set_xalign(0);
    status_.set_hexpand(true);
    footer_.append(status_);
    ab_.set_single_line_mode(true);
    footer_.append(ab_);
    size_.add_css_class("studio-footer-size");
    size_.set_single_line_mode(true);
    footer_.append(size_);
    append(footer_);
}

CanvasWorkspaceView::~CanvasWorkspaceView() {
    pending_.disconnect();
    for (auto& connection : adjustments_) connection.disconnect();
    for (auto& [id, item] : items_) board_.remove(item->column);
}

CanvasNativeView* CanvasWorkspaceView::canvasView(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() ? nullptr : &found->second->view;
}

void CanvasWorkspaceView::sizeChanged() {
    const int w = scroller_.get_width(), h = scroller_.get_height();
    if (w == seenWidth_ && h == seenHeight_) return;
    // The pass changes sizes, which cannot happen during an allocation.
    if (!pending_.connected())
        pending_ = Glib::signal_idle().connect([this] {
            update();
            return false;
        });
}

void CanvasWorkspaceView::update() {
    pending_.disconnect();
    seenWidth_ = scroller_.get_width();
    seenHeight_ = scroller_.get_height();
    ++passes_;
    CanvasWorkspaceState state;
    state.zoom = editor_.zoom;
    state.interactionZoom = editor_.interactionZoom;
    state.soloViewport = editor_.soloViewport;
    state.frameInteraction = editor_.frameInteraction;
    metrics_ = workspace_.layout(editor_.board().directions, editor_.shownCanvasIDs, editor_.direction().id,
                                 state, std::max(seenWidth_, 0), std::max(seenHeight_, 0));
    updateBanner();
    placeCanvases();
    updateFooter();
}

void CanvasWorkspaceView::updateBanner() {
    StudioEditorLibrary& library = editor_.library();
    const bool loading = library.loading();
    const CanvasWorkspaceTexts::Banner banner = CanvasWorkspaceTexts::banner(
        loading, library.hasFamilies(), loading ? std::vector<std::string>{} : editor_.missingFonts());
    using Kind = CanvasWorkspaceTexts::Banner::Kind;
    banner_.set_visible(banner.kind != Kind::none);
    spinner_.set_visible(banner.kind == Kind::progress);
    spinner_.set_spinning(banner.kind == Kind::progress);
    warning_.set_visible(banner.kind == Kind::warning);
    bannerLabel_.set_text(banner.text);
    bannerLabel_.set_visible(banner.kind != Kind::none);
    banner_.set_margin(banner.kind == Kind::progress ? 10 : 12);
    if (banner.kind == Kind::warning) {
        banner_.add_css_class("studio-board-banner-warning");
        banner_.add_css_class("caption");
    } else {
        banner_.remove_css_class("studio-board-banner-warning");
        banner_.remove_css_class("caption");
    }
}

void CanvasWorkspaceView::updateFooter() {
    footer_.set_visible(!editor_.canvasFocus());
    status_.set_text(CanvasWorkspaceTexts::status(editor_.library().studio().error(), editor_.status));
    const std::optional<std::string> ab =
        CanvasWorkspaceTexts::abText(editor_.board().directions, editor_.abID);
    ab_.set_visible(ab.has_value());
    ab_.set_text(ab.value_or(""));
    const TypeDirection& current = editor_.direction();
    const std::shared_ptr<const CanvasPlan> plan = workspace_.plan(current);
    size_.set_text(
        CanvasWorkspaceTexts::sizeText(plan->artboardSize, current.canvasUnitLabel(), editor_.zoom));
}

CanvasPreview CanvasWorkspaceView::preview(const CanvasWorkspaceItem& item, bool current) {
    CanvasPreview p;
    p.plan = *item.plan;
    p.zoom = metrics_.zoom;
    const std::string id = item.id;
    p.directionID = id;
    TypeBoardEditorModel& e = editor_;
    if (current) {
        p.selectedSection = e.selectedSection();
        p.selectedTextID = e.selectedTextID();
        p.onSelect = [&e](const std::string& section) {
            e.editorSession().setSelectedSection(section);
            e.editorSession().setSelectedTextID(std::nullopt);
        };
        p.onTextSelect = [&e](const CanvasElement& element) { e.selectText(element); };
        p.onMove = [&e](const std::string& moved, const std::string& target, bool before) {
            e.moveSection(moved, target, before);
        };
        p.onAddRole = [&e](TypeRole role, const std::optional<std::string>& target, bool before) {
            e.addRole(role, target, before);
        };
        // Imported layers move; the sections of a native canvas are reordered instead.
        if (e.direction().canvas == CanvasKind::imported)
            p.onTranslate = [&e](const std::string& layer, double dx, double dy) {
                e.moveLayer(layer, dx, dy);
            };
        p.onArtworkTranslate = [&e](const std::string& layer, double dx, double dy) {
            e.moveLayer(layer, dx, dy);
        };
    } else {
        // A click on another canvas makes it the current one.
        p.onSelect = [&e, id](const std::string& section) {
            e.selectCanvas(id);
            e.editorSession().setSelectedSection(section);
        };
        p.onTextSelect = [&e, id](const CanvasElement& element) {
            e.selectCanvas(id);
            e.selectText(element);
        };
    }
    p.onTextEdit = [&e, id](const CanvasElement& element, const std::string& text) {
        e.editText(element, text, id);
    };
    p.onImportArtwork = [&e, id](const std::filesystem::path& file, CanvasPoint point) {
        e.importArtwork(file, id, point);
        e.viewStateChanged();
    };
    p.acceptsFont = [&e](const std::string& name) { return e.library().hasFace(name); };
    p.onDropFont = [&e, id](const std::string& name, const CanvasElement& element) {
        const bool applied = e.dropFont(name, element, id);
        e.viewStateChanged();
        return applied;
    };
    return p;
}

void CanvasWorkspaceView::placeCanvases() {
    const std::string currentID = editor_.direction().id;
    // Views of canvases no longer visible go.
    for (auto it = items_.begin(); it != items_.end();) {
        const bool visible = std::any_of(metrics_.canvases.begin(), metrics_.canvases.end(),
                                         [&](const CanvasWorkspaceItem& c) { return c.id == it->first; });
        if (visible) {
            ++it;
            continue;
        }
        board_.remove(it->second->column);
        it = items_.erase(it);
    }
    const TypeBoard& board = editor_.board();
    for (const CanvasWorkspaceItem& canvas : metrics_.canvases) {
        auto found = items_.find(canvas.id);
        Item* item = nullptr;
        if (found == items_.end()) {
            auto made = std::make_unique<Item>();
            item = made.get();
            item->name.set_has_frame(false);
            item->name.add_css_class("studio-board-canvas-name");
            item->name.set_halign(Gtk::Align::START);
            item->name.set_size_request(-1, 24);
            const std::string id = canvas.id;
            item->name.signal_clicked().connect([this, id] {
                Glib::signal_idle().connect_once([this, id] {
                    if (items_.contains(id)) editor_.selectCanvas(id);
                });
            });
            item->column.append(item->name);
            item->column.append(item->view);
            item->view.set_halign(Gtk::Align::START);
            board_.put(item->column, canvas.x, canvas.y);
            items_.emplace(canvas.id, std::move(made));
        } else {
            item = found->second.get();
            board_.move(item->column, canvas.x, canvas.y);
        }
        for (const TypeDirection& d : board.directions)
            if (d.id == canvas.id) item->name.set_label(board.canvasName(d));
        const bool current = canvas.id == currentID;
        const std::optional<std::string> section = current ? editor_.selectedSection() : std::nullopt;
        const std::optional<std::string> text = current ? editor_.selectedTextID() : std::nullopt;
        if (item->plan == canvas.plan && item->zoom == metrics_.zoom && item->current == current &&
            item->section == section && item->text == text)
            continue;
        item->plan = canvas.plan;
        item->zoom = metrics_.zoom;
        item->current = current;
        item->section = section;
        item->text = text;
        item->view.update(preview(canvas, current));
    }
    // Later canvases lie above earlier ones: Fixed draws its children in order.
    Gtk::Widget* previous = nullptr;
    for (const CanvasWorkspaceItem& canvas : metrics_.canvases) {
        Gtk::Widget& column = items_.at(canvas.id)->column;
        Gtk::Widget* expected = previous ? previous->get_next_sibling() : board_.get_first_child();
        if (expected != &column)
            gtk_widget_insert_after(column.gobj(), GTK_WIDGET(board_.gobj()),
                                    previous ? previous->gobj() : nullptr);
        previous = &column;
    }
    board_.set_size_request(static_cast<int>(std::ceil(metrics_.contentSize.width)),
                            static_cast<int>(std::ceil(metrics_.contentSize.height)));
}

}  // namespace glyphmere
