#include "spaces/views/CanvasWorkspaceView.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/Defaults.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/editor/CanvasBoardItem.hpp"
#include "spaces/editor/StudioSpaceTransfers.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasFrameOverlay.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/NestPalette.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// How far the pointer goes on a canvas header before the press becomes a move.
constexpr double moveThreshold = 6;
// How long the zoom input rests before a zoom gesture ends and the canvases take their size:
// longer than the gap between a spun wheel's notches, short enough that a single notch's
// board is sharp within 100 ms.
constexpr unsigned zoomRest = 40;  // milliseconds

// Places a canvas column on the board at (x, y), scaled by `scale` from its top-left corner.
void placeColumn(Gtk::Fixed& board, Gtk::Widget& column, double x, double y, double scale) {
    const graphene_point_t at = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
    GskTransform* transform = gsk_transform_translate(nullptr, &at);
    if (scale != 1)
        transform = gsk_transform_scale(transform, static_cast<float>(scale), static_cast<float>(scale));
    gtk_fixed_set_child_transform(board.gobj(), column.gobj(), transform);
    gsk_transform_unref(transform);
}

constexpr const char* canvasWorkspaceStyleSheet = R"css(
scrolledwindow.studio-board { background-color: alpha(currentColor, 0.07); }
.studio-board-banner-warning { color: #e66100; }
.studio-board-footer label.studio-footer-size { font-feature-settings: "tnum"; }
button.studio-board-canvas-name { min-height: 24px; min-width: 0; padding: 0 2px; }
button.studio-board-canvas-action { min-height: 24px; min-width: 0; padding: 0 4px; }
label.studio-board-canvas-size { font-size: 0.8em; font-feature-settings: "tnum"; }
.studio-focus-controls { padding: 7px; border-radius: 9px; background-color: alpha(@theme_bg_color, 0.86);
  border: 1px solid alpha(currentColor, 0.09); }
.studio-focus-controls button { min-height: 24px; padding: 0 6px; }
)css";

}  // namespace

// One visible canvas: its header row and, 10 points below, its canvas view with the frame
// over it, together carrying the canvas elevation. Its handlers read the canvas's id when
// they run: a reseated view hands the item to the new typeboard's counterpart.
struct CanvasWorkspaceView::Item {
    std::string id;
    Gtk::Box column{Gtk::Orientation::VERTICAL, static_cast<int>(CanvasWorkspace::headerGap)};
    Gtk::Box header{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button name;
    Gtk::Box nameLabel{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::DrawingArea dot;
    Gtk::Label nameText;
    Gtk::Label size;
    Gtk::Button onlyThis{"Only this"};
    Gtk::Button hide;
    Gtk::Overlay stack;
    CanvasNativeView view;
    CanvasFrameOverlay frame;
    // What the view was last handed, so an unchanged canvas is not handed its plan again;
    // zoom is the one the column's widgets are sized for.
    std::shared_ptr<const CanvasPlan> plan;
    double zoom = 0;
    // Where the column was last placed and its scale.
    std::optional<std::tuple<double, double, double>> placed;
    bool current = false;
    std::optional<std::string> section, text;
    std::optional<CanvasBoardHeader> shown;
    Glib::RefPtr<Gtk::GestureDrag> move;

    ~Item() {
        stack.remove_overlay(frame);
        stack.unset_child();
        nameLabel.remove(dot);
        nameLabel.remove(nameText);
        name.unset_child();
        for (Gtk::Widget* part : {static_cast<Gtk::Widget*>(&name), static_cast<Gtk::Widget*>(&size),
                                  static_cast<Gtk::Widget*>(&onlyThis), static_cast<Gtk::Widget*>(&hide)})
            header.remove(*part);
        column.remove(header);
        column.remove(stack);
    }
};

CanvasWorkspaceView::CanvasWorkspaceView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      editor_(editor),
      banner_(Gtk::Orientation::HORIZONTAL, 8),
      footer_(Gtk::Orientation::HORIZONTAL, 6),
      focusControls_(Gtk::Orientation::HORIZONTAL, 6),
      focusMenuLabel_(Gtk::Orientation::HORIZONTAL, 4),
      focusMenuList_(Gtk::Orientation::VERTICAL, 0) {
    static bool installed = false;
    installStyleSheet(installed, canvasWorkspaceStyleSheet);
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
    // Scroll bars that stay while the canvases overflow the board (as at Fit width, which stops
    // at 10 %), not indicators shown only while the pointer moves over it.
    scroller_.set_overlay_scrolling(false);
    scroller_.add_css_class("studio-board");
    scroller_.set_child(board_);
    // Focusing a canvas must not scroll the board to it.
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(scroller_.get_child()))
        viewport->set_scroll_to_focus(false);
    board_.set_halign(Gtk::Align::START);
    board_.set_valign(Gtk::Align::START);
    // A press on the board beside the canvases commits their open inline edits; a press on a
    // canvas is the canvas's own.
    auto boardPress = Gtk::GestureClick::create();
    boardPress->signal_pressed().connect([this](int, double x, double y) {
        for (Gtk::Widget* hit = scroller_.pick(x, y); hit && hit != &scroller_; hit = hit->get_parent())
            if (dynamic_cast<CanvasNativeView*>(hit)) return;
        for (auto& [id, item] : items_) item->view.commitEditing();
    });
    scroller_.add_controller(boardPress);
    overlay_.set_child(scroller_);
    overlay_.set_hexpand(true);
    overlay_.set_vexpand(true);
    append(overlay_);

    // Canvas focus: choose the canvas, or leave focus.
    focusControls_.set_name("spaces-focus-controls");
    focusControls_.add_css_class("studio-focus-controls");
    focusControls_.add_css_class("caption");
    focusControls_.add_css_class("nest-elevation-floating");
    focusControls_.set_halign(Gtk::Align::END);
    focusControls_.set_valign(Gtk::Align::START);
    focusControls_.set_margin_top(12);
    focusControls_.set_margin_end(12);
    auto* menuIcon = Gtk::make_managed<Gtk::Image>();
    menuIcon->set_from_icon_name(StudioSymbolIcons::iconName("rectangle.on.rectangle"));
    focusMenuLabel_.append(*menuIcon);
    focusMenuName_.set_single_line_mode(true);
    focusMenuName_.set_ellipsize(Pango::EllipsizeMode::END);
    focusMenuName_.set_max_width_chars(24);
    focusMenuLabel_.append(focusMenuName_);
    focusMenu_.set_child(focusMenuLabel_);
    focusMenu_.set_has_frame(false);
    setLazyTooltip(focusMenu_, "Choose canvas");
    focusMenu_.set_valign(Gtk::Align::CENTER);
    focusPopover_.set_child(focusMenuList_);
    focusMenu_.set_popover(focusPopover_);
    focusControls_.append(focusMenu_);
    auto* exitLabel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* exitIcon = Gtk::make_managed<Gtk::Image>();
    exitIcon->set_from_icon_name(StudioSymbolIcons::iconName("arrow.down.right.and.arrow.up.left"));
    exitLabel->append(*exitIcon);
    exitLabel->append(*Gtk::make_managed<Gtk::Label>("Exit focus"));
    exitFocus_.set_child(*exitLabel);
    exitFocus_.set_name("spaces-exit-focus");
    exitFocus_.set_has_frame(false);
    setLazyTooltip(exitFocus_, "Restore the Spaces toolbar and sidebar");
    exitFocus_.set_valign(Gtk::Align::CENTER);
    // Leaving focus arranges the editor again, this board included: after the click.
    exitFocus_.signal_clicked().connect([this] {
        Glib::signal_idle().connect_once([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) editor_.leaveCanvasFocus(true);
        });
    });
    focusControls_.append(exitFocus_);
    focusControls_.set_visible(false);
    overlay_.add_overlay(focusControls_);
    // The viewport sets its adjustments' page sizes whenever the board's size changes.
    for (const auto& adjustment : {scroller_.get_hadjustment(), scroller_.get_vadjustment()})
        adjustments_.push_back(adjustment->signal_changed().connect([this] { sizeChanged(); }));
    zoomInput_ = std::make_unique<CanvasZoomControllers>(scroller_, [this](double factor) {
        editor_.zoomBy(factor, metrics_.zoom);
        // A zoom gesture: the board follows at once, in the frame the input starts, its
        // columns scaled until the input rests; the rest of the editor on its next refresh.
        zoomGesture_ = true;
        zoomRest_.disconnect();
        zoomRest_ = Glib::signal_timeout().connect(
            [this] {
                zoomGesture_ = false;
                update();
                for (auto& [id, item] : items_) item->view.settleNow();
                return false;
            },
            zoomRest);
        update();
    });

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
    *alive_ = false;
    pending_.disconnect();
    zoomRest_.disconnect();
    overlay_.remove_overlay(focusControls_);
    focusMenu_.unset_popover();
    focusPopover_.unset_child();
    focusMenuLabel_.remove(focusMenuName_);
    // Hands the label back before its members go; GTK's menu button refuses an empty child.
    focusMenu_.set_child(*Gtk::make_managed<Gtk::Label>());
    focusControls_.remove(focusMenu_);
    focusControls_.remove(exitFocus_);
    for (auto& connection : adjustments_) connection.disconnect();
    for (auto& [id, item] : items_) board_.remove(item->column);
}

void CanvasWorkspaceView::reseated(const std::map<std::string, std::string>& pairs) {
    // What is under way ends without effect, on neither typeboard.
    ending_ = true;
    for (auto& [id, item] : items_) {
        item->move->reset();
        item->frame.endDrags();
        item->view.endInteractions();
    }
    ending_ = false;
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
    pending_.disconnect();
    zoomRest_.disconnect();
    zoomGesture_ = false;
    // Each item goes on as its canvas's counterpart; one without goes.
    std::map<std::string, std::unique_ptr<Item>> items;
    for (auto& [id, item] : items_) {
        const auto paired = pairs.find(id);
        if (paired == pairs.end()) {
            board_.remove(item->column);
            continue;
        }
        item->id = paired->second;
        items.emplace(paired->second, std::move(item));
    }
    items_ = std::move(items);
    workspace_ = CanvasWorkspace();
    metrics_ = CanvasWorkspaceMetrics();
    revealed_.reset();
    seenWidth_ = seenHeight_ = -1;
    if (focusPopover_.get_visible()) focusPopover_.popdown();
    focusMenuIDs_.clear();
    focusMenuNames_.clear();
    while (Gtk::Widget* child = focusMenuList_.get_first_child()) focusMenuList_.remove(*child);
    for (const auto& adjustment : {scroller_.get_hadjustment(), scroller_.get_vadjustment()})
        adjustment->set_value(adjustment->get_lower());
}

void CanvasWorkspaceView::commitInlineEdits() {
    std::vector<CanvasNativeView*> views;
    for (const auto& [id, item] : items_) views.push_back(&item->view);
    for (CanvasNativeView* view : views) view->controller().endInlineEditing(true);
}

CanvasNativeView* CanvasWorkspaceView::canvasView(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() ? nullptr : &found->second->view;
}

CanvasFrameOverlay* CanvasWorkspaceView::frameOverlay(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() ? nullptr : &found->second->frame;
}

Gtk::Button* CanvasWorkspaceView::nameButton(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() ? nullptr : &found->second->name;
}

Gtk::Label* CanvasWorkspaceView::sizeText(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() || !found->second->size.get_visible() ? nullptr : &found->second->size;
}

Gtk::Button* CanvasWorkspaceView::onlyThisButton(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() || !found->second->onlyThis.get_visible() ? nullptr
                                                                           : &found->second->onlyThis;
}

Gtk::Button* CanvasWorkspaceView::hideButton(const std::string& canvasID) const {
    auto found = items_.find(canvasID);
    return found == items_.end() || !found->second->hide.get_visible() ? nullptr : &found->second->hide;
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
    const bool resized = seenWidth_ != scroller_.get_width() || seenHeight_ != scroller_.get_height();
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
    updateFocusControls();
    // Focus shows its canvas: on entering, on choosing another canvas, and while the board
    // takes its new size.
    if (!editor_.canvasFocus())
        revealed_.reset();
    else if (revealed_ != editor_.direction().id || resized)
        revealFocused();
}

void CanvasWorkspaceView::revealFocused() {
    const std::string id = editor_.direction().id;
    revealed_ = id;
    auto found = std::find_if(metrics_.canvases.begin(), metrics_.canvases.end(),
                              [&](const CanvasWorkspaceItem& c) { return c.id == id; });
    if (found == metrics_.canvases.end()) return;
    const double z = metrics_.zoom;
    const CanvasSize frame = CanvasBoardItem::frameSize(*found->plan, z);
    // The header row above the canvas belongs to it.
    const double left = found->x, top = found->y;
    const double right = left + frame.width;
    const double bottom = top + CanvasBoardItem::headerHeight + CanvasWorkspace::headerGap + frame.height;
    auto show = [](const Glib::RefPtr<Gtk::Adjustment>& adjustment, double from, double to, double content,
                   double page) {
        if (page <= 0) return;
        // A canvas longer than the page shows when its start does.
        const double value = adjustment->get_value();
        if (from >= value && std::min(to, from + page - 24) <= value + page) return;
        // The board's new size reaches the scroller at its next allocation: the range is
        // made room for now, so the value is not cut to the old one.
        const double upper = std::max(adjustment->get_upper(), std::ceil(content));
        if (upper > adjustment->get_upper()) adjustment->set_upper(upper);
        adjustment->set_value(std::clamp(from - 12, 0.0, std::max(upper - page, 0.0)));
    };
    show(scroller_.get_hadjustment(), left, right, metrics_.contentSize.width, scroller_.get_width());
    show(scroller_.get_vadjustment(), top, bottom, metrics_.contentSize.height, scroller_.get_height());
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
    // A refused import or export wrote nothing: the footer does not report it as a failed save.
    const std::string& error = editor_.library().studio().error();
    status_.set_text(CanvasWorkspaceTexts::status(
        StudioSpaceTransfers::refused(error) ? std::string() : error, editor_.status));
    const std::optional<std::string> ab =
        CanvasWorkspaceTexts::abText(editor_.board().directions, editor_.abID);
    ab_.set_visible(ab.has_value());
    ab_.set_text(ab.value_or(""));
    const TypeDirection& current = editor_.direction();
    const std::shared_ptr<const CanvasPlan> plan = workspace_.plan(current);
    size_.set_text(
        CanvasWorkspaceTexts::sizeText(plan->artboardSize, current.canvasUnitLabel(), editor_.zoom));
}

std::function<void()> CanvasWorkspaceView::later(
    Item& item, std::function<void(TypeBoardEditorModel&, const std::string&)> action) {
    return [this, &item, action = std::move(action)] {
        Glib::signal_idle().connect_once([this, action, id = item.id, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock() && items_.contains(id)) action(editor_, id);
        });
    };
}

CanvasWorkspaceView::Item& CanvasWorkspaceView::makeItem(const std::string& id) {
    auto made = std::make_unique<Item>();
    Item& item = *made;
    item.id = id;
    item.column.set_halign(Gtk::Align::START);
    item.column.set_valign(Gtk::Align::START);

    item.header.add_css_class("studio-board-canvas-header");
    item.header.set_overflow(Gtk::Overflow::HIDDEN);
    item.header.set_halign(Gtk::Align::START);
    item.dot.set_content_width(5);
    item.dot.set_content_height(5);
    item.dot.set_valign(Gtk::Align::CENTER);
    item.dot.set_draw_func([](const Cairo::RefPtr<Cairo::Context>& cr, int w, int h) {
        const RgbColor accent = NestPalette::ink(Defaults::standard(), false);
        cr->set_source_rgb(accent.red, accent.green, accent.blue);
        cr->arc(w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 2 * M_PI);
        cr->fill();
    });
    item.nameText.set_ellipsize(Pango::EllipsizeMode::END);
    item.nameText.set_single_line_mode(true);
    item.nameText.set_xalign(0);
    item.nameText.set_hexpand(true);
    item.nameLabel.append(item.dot);
    item.nameLabel.append(item.nameText);
    item.name.set_child(item.nameLabel);
    item.name.set_has_frame(false);
    item.name.add_css_class("studio-board-canvas-name");
    item.name.add_css_class("caption");
    item.name.set_hexpand(true);
    item.header.append(item.name);
    item.size.add_css_class("studio-board-canvas-size");
    item.size.add_css_class("dim-label");
    item.size.set_single_line_mode(true);
    item.header.append(item.size);
    item.onlyThis.set_has_frame(false);
    item.onlyThis.add_css_class("caption");
    item.onlyThis.add_css_class("studio-board-canvas-action");
    setLazyTooltip(item.onlyThis, "Hide the other canvases");
    item.header.append(item.onlyThis);
    auto* hideIcon = Gtk::make_managed<Gtk::Image>();
    hideIcon->set_from_icon_name(StudioSymbolIcons::iconName("xmark.circle.fill"));
    hideIcon->add_css_class("dim-label");
    item.hide.set_child(*hideIcon);
    item.hide.set_has_frame(false);
    item.hide.add_css_class("studio-board-canvas-action");
    item.header.append(item.hide);

    // The header's actions change what the board shows: they run after the click.
    item.name.signal_clicked().connect(
        later(item, [](TypeBoardEditorModel& e, const std::string& canvas) { e.selectCanvas(canvas); }));
    item.onlyThis.signal_clicked().connect(
        later(item, [](TypeBoardEditorModel& e, const std::string&) { e.showOnlyCurrent(); }));
    item.hide.signal_clicked().connect(
        later(item, [](TypeBoardEditorModel& e, const std::string& canvas) { e.hideCanvas(canvas); }));

    item.view.set_halign(Gtk::Align::START);
    item.view.set_valign(Gtk::Align::START);
    item.stack.set_child(item.view);
    item.stack.add_overlay(item.frame);
    item.stack.set_halign(Gtk::Align::START);
    item.stack.add_css_class("nest-elevation-canvas");
    item.frame.onChange = [this, &item](const CanvasFrameOverlay::Mode& mode, double dx, double dy) {
        if (ending_) return;
        editor_.frameDragChanged(item.id, mode, dx, dy, metrics_.zoom);
        // The drag redraws only the board, and at once.
        update();
    };
    item.frame.onFinish = [this, &item](const CanvasFrameOverlay::Mode& mode, double dx, double dy) {
        if (!ending_) editor_.finishFrameInteraction(item.id, mode, dx, dy, metrics_.zoom);
    };

    // The header moves its canvas as the frame's top strip does, once the pointer has gone a
    // few points: a press that stays put is its buttons' click. The header moves with the
    // canvas, so the pointer is followed in the window's coordinates.
    auto move = Gtk::GestureDrag::create();
    move->set_button(GDK_BUTTON_PRIMARY);
    move->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    struct HeaderDrag {
        std::optional<std::pair<double, double>> origin;
        std::pair<double, double> offset;
        bool moving = false;
    };
    auto drag = std::make_shared<HeaderDrag>();
    Gtk::Box* header = &item.header;
    auto inWindow = [header](double x, double y) -> std::optional<std::pair<double, double>> {
        auto* root = dynamic_cast<Gtk::Widget*>(header->get_root());
        double wx = 0, wy = 0;
        if (!root || !header->translate_coordinates(*root, x, y, wx, wy)) return std::nullopt;
        return std::pair<double, double>(wx, wy);
    };
    move->signal_drag_begin().connect([drag, inWindow](double x, double y) {
        *drag = HeaderDrag{inWindow(x, y), {0, 0}, false};
    });
    move->signal_drag_update().connect([this, &item, drag, inWindow, gesture = move.get()](double, double) {
        double x = 0, y = 0;
        if (ending_ || !drag->origin || !gesture->get_point(gesture->get_current_sequence(), x, y)) return;
        const auto now = inWindow(x, y);
        if (!now) return;
        drag->offset = {now->first - drag->origin->first, now->second - drag->origin->second};
        if (!drag->moving) {
            if (std::hypot(drag->offset.first, drag->offset.second) < moveThreshold) return;
            drag->moving = true;
            gesture->set_state(Gtk::EventSequenceState::CLAIMED);
        }
        editor_.frameDragChanged(item.id, CanvasFrameInteraction::Move{}, drag->offset.first,
                                 drag->offset.second, metrics_.zoom);
        update();
    });
    move->signal_drag_end().connect([this, &item, drag](double, double) {
        const HeaderDrag ended = *drag;
        *drag = HeaderDrag{};
        if (ended.moving && !ending_)
            editor_.finishFrameInteraction(item.id, CanvasFrameInteraction::Move{}, ended.offset.first,
                                           ended.offset.second, metrics_.zoom);
    });
    item.header.add_controller(move);
    item.move = move;

    item.column.append(item.header);
    item.column.append(item.stack);
    return *items_.emplace(id, std::move(made)).first->second;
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
    const double z = metrics_.zoom;
    for (const CanvasWorkspaceItem& canvas : metrics_.canvases) {
        const TypeDirection* working = nullptr;
        for (const TypeDirection& d : board.directions)
            if (d.id == canvas.id) working = &d;
        if (!working) continue;
        auto found = items_.find(canvas.id);
        Item* item = found == items_.end() ? &makeItem(canvas.id) : found->second.get();
        if (found == items_.end()) board_.put(item->column, 0, 0);
        // On whole points, so a canvas's drawing lies on the window's pixels.
        const double x = std::round(canvas.x), y = std::round(canvas.y);
        auto place = [&](double top, double scale) {
            const std::tuple<double, double, double> at{x, top, scale};
            if (item->placed == at) return;
            placeColumn(board_, item->column, x, top, scale);
            item->placed = at;
        };
        const bool current = canvas.id == currentID;
        const std::optional<std::string> section = current ? editor_.selectedSection() : std::nullopt;
        const std::optional<std::string> text = current ? editor_.selectedTextID() : std::nullopt;
        const bool unchanged = item->plan == canvas.plan && item->current == current &&
                               item->section == section && item->text == text;
        if (zoomGesture_ && unchanged && item->zoom > 0 && item->zoom != z) {
            // During a zoom gesture a column keeps its size and is scaled to the new zoom,
            // its canvas where the layout at that zoom puts it.
            const double scale = z / item->zoom;
            place(y + item->stack.get_allocation().get_y() * (1 - scale), scale);
            continue;
        }
        place(y, 1);

        const CanvasBoardHeader header = CanvasBoardItem::header(editor_, *working, *canvas.plan, z);
        if (item->shown != header) {
            // Only what changed is handed on: a zoom changes the width alone, and setting a
            // tooltip or label again costs as much as a new one.
            const std::optional<CanvasBoardHeader> was = std::move(item->shown);
            auto changed = [&](auto member) { return !was || (*was).*member != header.*member; };
            if (changed(&CanvasBoardHeader::width))
                item->header.set_size_request(static_cast<int>(std::ceil(header.width)),
                                              static_cast<int>(CanvasBoardItem::headerHeight));
            if (changed(&CanvasBoardHeader::editing)) item->dot.set_visible(header.editing);
            if (changed(&CanvasBoardHeader::name)) item->nameText.set_text(header.name);
            if (changed(&CanvasBoardHeader::nameHelp)) setLazyTooltip(item->name, header.nameHelp);
            if (changed(&CanvasBoardHeader::nameAccessibilityLabel))
                gtk_accessible_update_property(GTK_ACCESSIBLE(item->name.gobj()),
                                               GTK_ACCESSIBLE_PROPERTY_LABEL,
                                               header.nameAccessibilityLabel.c_str(), -1);
            if (changed(&CanvasBoardHeader::sizeText)) {
                item->size.set_visible(header.sizeText.has_value());
                item->size.set_text(header.sizeText.value_or(""));
            }
            if (changed(&CanvasBoardHeader::trailing)) {
                item->onlyThis.set_visible(header.trailing == CanvasBoardHeader::Trailing::onlyThis);
                item->hide.set_visible(header.trailing == CanvasBoardHeader::Trailing::hide);
            }
            if (changed(&CanvasBoardHeader::hideText)) {
                setLazyTooltip(item->hide, header.hideText);
                gtk_accessible_update_property(GTK_ACCESSIBLE(item->hide.gobj()),
                                               GTK_ACCESSIBLE_PROPERTY_LABEL, header.hideText.c_str(), -1);
            }
            item->shown = header;
        }
        const CanvasSize frame = CanvasBoardItem::frameSize(*canvas.plan, z);
        item->frame.update(frame.width, frame.height, CanvasBoardItem::frameActive(editor_, canvas.id),
                           header.name);

        if (unchanged) {
            // A zoom alone: the view keeps its plan, selection and callbacks.
            if (item->zoom != z) item->view.setZoom(z);
            item->zoom = z;
            continue;
        }
        item->plan = canvas.plan;
        item->zoom = z;
        item->current = current;
        item->section = section;
        item->text = text;
        item->view.update(CanvasBoardItem::preview(editor_, *working, *canvas.plan, z));
    }
    // Later canvases lie above earlier ones: Fixed draws its children in order.
    Gtk::Widget* previous = nullptr;
    for (const CanvasWorkspaceItem& canvas : metrics_.canvases) {
        auto found = items_.find(canvas.id);
        if (found == items_.end()) continue;
        Gtk::Widget& column = found->second->column;
        Gtk::Widget* expected = previous ? previous->get_next_sibling() : board_.get_first_child();
        if (expected != &column)
            gtk_widget_insert_after(column.gobj(), GTK_WIDGET(board_.gobj()),
                                    previous ? previous->gobj() : nullptr);
        previous = &column;
    }
    // The height of the canvases alone: the view fills the rest, and a scroll bar across the
    // board, which takes room of its own, makes no vertical one.
    board_.set_size_request(static_cast<int>(std::ceil(metrics_.contentSize.width)),
                            static_cast<int>(std::ceil(metrics_.zoom * metrics_.extent.height)));
}

void CanvasWorkspaceView::updateFocusControls() {
    const bool focus = editor_.canvasFocus();
    focusControls_.set_visible(focus);
    if (!focus) {
        if (focusPopover_.get_visible()) focusPopover_.popdown();
        return;
    }
    const TypeBoard& board = editor_.board();
    focusMenuName_.set_text(board.directions.empty() ? "" : board.canvasName(editor_.direction()));
    std::vector<std::string> ids, names;
    for (const TypeDirection& canvas : board.directions) {
        ids.push_back(canvas.id);
        names.push_back(board.canvasName(canvas));
    }
    if (ids == focusMenuIDs_ && names == focusMenuNames_) return;
    focusMenuIDs_ = ids;
    focusMenuNames_ = names;
    while (Gtk::Widget* child = focusMenuList_.get_first_child()) focusMenuList_.remove(*child);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* button = Gtk::make_managed<Gtk::Button>(names[i]);
        button->set_has_frame(false);
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child())) {
            label->set_xalign(0);
            label->set_ellipsize(Pango::EllipsizeMode::END);
            label->set_max_width_chars(40);
        }
        setLazyTooltip(*button, names[i]);
        const std::string id = ids[i];
        // Made again for another typeboard's canvases (a reseat empties the list).
        button->signal_clicked().connect([this, id] {
            focusPopover_.popdown();
            Glib::signal_idle().connect_once([this, id, alive = std::weak_ptr<bool>(alive_)] {
                if (alive.lock()) editor_.selectCanvas(id);
            });
        });
        focusMenuList_.append(*button);
    }
}

std::vector<Gtk::Button*> CanvasWorkspaceView::focusMenuItems() const {
    std::vector<Gtk::Button*> buttons;
    for (Gtk::Widget* child = const_cast<Gtk::Box&>(focusMenuList_).get_first_child(); child;
         child = child->get_next_sibling())
        if (auto* button = dynamic_cast<Gtk::Button*>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace glyphmere
