/*
 * Builds the panel around the vector glyph canvas: a tool bar that folds into two rows, the framed
 * canvas, a bottom bar, a status line and the popovers behind the menu buttons. The editor holds
 * the state. Widget handlers write to it, its changed signal reaches edited(), and the refresh
 * methods copy the new state back into the widgets. Commits, undo and redo leave through callback
 * slots set on the editor, while an ink change is passed on by edited() itself. The view works on
 * a retained editor when it is given one and otherwise owns one, so the destructor cuts the signal
 * connections and update() sends on values that differ from the last ones passed in.
 */
#include "letterform/views/VuveZirVectorEditorView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Color.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace C = VuveZirVectorCommands;
using Field = VuveZirVectorEditor::Field;

namespace {

// The two-class rule for tool buttons inside .vector-small is needed: ".vector-small button" has
// the same specificity as "button.vector-tool" and comes later, so by itself it would win and give
// the tool icons the text buttons' padding and minimum size.
constexpr const char* vectorEditorCss = R"(
.vector-tool-group { background-color: alpha(currentColor, 0.035); border-radius: 8px; padding: 3px; }
button.vector-tool { padding: 4px; min-width: 0; min-height: 0; border-radius: 6px; background: none; }
button.vector-tool.vector-tool-current { background-color: alpha(@accent_bg_color, 0.15); }
.vector-small button { min-height: 20px; min-width: 16px; padding: 1px 8px; }
.vector-small button.vector-tool { padding: 4px; min-height: 0; min-width: 0; }
.vector-canvas-frame { background-color: @theme_base_color; border-radius: 12px;
  border: 1px solid alpha(currentColor, 0.15); }
.vector-caption { font-size: 0.82em; }
.vector-caption2 { font-size: 0.76em; }
.vector-headline { font-weight: bold; }
.vector-warning { color: #ff9500; }
.vector-zoom { font-feature-settings: "tnum"; }
button.vector-destructive { color: @error_color; }
)";

// The flag is static, so the views in a process share one record of whether the sheet is
// installed.
void installVectorEditorStyle() {
    static bool installed = false;
    installStyleSheet(installed, vectorEditorCss);
}

void setAccessibleLabel(Gtk::Widget& widget, const std::string& label) {
    NestAccessible::setLabel(widget, label);
}

void flat(Gtk::Button& button) {
    button.set_has_frame(false);
}

// An empty box that takes the spare width of its row, which pushes whatever is appended after it
// to the far end. It is managed, so the container it is appended to owns it.
Gtk::Widget& vectorEditorSpacer() {
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    return *space;
}

// The label is managed: the caller must append it to a container, which then owns it. The
// reference is good for as long as that container keeps the label.
Gtk::Label& text(const std::string& label) {
    auto* widget = Gtk::make_managed<Gtk::Label>(label);
    return *widget;
}

void row(Gtk::Box& box, int spacing) {
    box.set_orientation(Gtk::Orientation::HORIZONTAL);
    box.set_spacing(spacing);
    box.set_valign(Gtk::Align::CENTER);
}

// An entry asks for room for many characters by default. Cutting both character widths to 1 lets
// the size request decide, so the field comes out about as wide as the pixels given.
void fieldWidth(Gtk::Entry& entry, int width, const std::string& placeholder) {
    entry.set_width_chars(1);
    entry.set_max_width_chars(1);
    entry.set_size_request(width, -1);
    entry.set_placeholder_text(placeholder);
    entry.set_hexpand(false);
}

// A popover of flat buttons that closes when one is chosen.
Gtk::Button* menuButton(Gtk::Box& box, Gtk::Popover& popover, const std::string& title) {
    // The returned button has no action yet; the caller connects one. Its child is a Label rather
    // than a plain button label so that the text can sit at the left edge, and refreshMenus()
    // relies on that child type when it renames the transform items.
    auto* button = Gtk::make_managed<Gtk::Button>();
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_xalign(0);
    button->set_child(*label);
    flat(*button);
    // Passing false connects this handler ahead of the default position, so the popover closes
    // before the action the caller connects later runs. The popover is captured by reference and
    // must therefore outlive the button's clicks.
    button->signal_clicked().connect([&popover] { popover.popdown(); }, false);
    box.append(*button);
    return button;
}

// Opacity is fixed at 1 both here and in hexOf(), so a preview ink carries no transparency in
// either direction.
VuveZirVectorMath::Color inkOf(const Color& color) {
    return {color.red, color.green, color.blue, 1};
}

std::string hexOf(const VuveZirVectorMath::Color& color) {
    return Color{color.red, color.green, color.blue, 1}.rgbHex();
}

// Read with the same index as tools_, toolIcons_ and allVuveZirVectorTools. A reordered or added
// tool has to change in each of them, or a button gets another tool's name.
constexpr std::array<const char*, 5> toolTitles{"Select", "B\u00E9zier", "Rectangle", "Ellipse", "Hand"};

}  // namespace

// The tool bar.

VuveZirVectorToolbar::VuveZirVectorToolbar() {
    // The four groups are members parented by hand, not appended to a container. This widget must
    // therefore measure, place and draw them itself, and unparent them before they are destroyed.
    set_name("vector-toolbar");
    for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&tools, &picker, &paths, &selection})
        child->set_parent(*this);
}

VuveZirVectorToolbar::~VuveZirVectorToolbar() {
    for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&tools, &picker, &paths, &selection})
        child->unparent();
}

// The height depends on the width, because a bar too narrow for one row folds into two. With
// another mode GTK would not ask for the height at the real width.
Gtk::SizeRequestMode VuveZirVectorToolbar::get_request_mode_vfunc() const {
    return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
}

namespace {

struct Sizes {
    int minimum = 0, natural = 0;
};

// Baselines are asked for and dropped, as the bar centres its groups instead of aligning their
// text. A forSize of -1 means no constraint from the other direction.
Sizes measured(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize = -1) {
    int minimum = 0, natural = 0, mb = -1, nb = -1;
    widget.measure(orientation, forSize, minimum, natural, mb, nb);
    return {minimum, natural};
}

constexpr int wideSpacing = 10, narrowSpacing = 8, rowGap = 6, dividerHeight = 20;

}  // namespace

// The smallest width at which one row fits, with groups at natural width and a 1-pixel divider
// after the tools. With widths 200, 140, 60 and 80 this is 200+10+1+10+140+10+60+10+80 = 521.
int VuveZirVectorToolbar::wideWidth() const {
    const auto h = Gtk::Orientation::HORIZONTAL;
    return measured(tools, h).natural + wideSpacing + 1 + wideSpacing + measured(picker, h).natural +
           wideSpacing + measured(paths, h).natural + wideSpacing + measured(selection, h).natural;
}

void VuveZirVectorToolbar::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum,
                                         int& natural, int& minimumBaseline, int& naturalBaseline) const {
    minimumBaseline = naturalBaseline = -1;
    const auto h = Gtk::Orientation::HORIZONTAL, v = Gtk::Orientation::VERTICAL;
    // The minimum is that of the folded layout, the wider of its two rows, while the natural width
    // is that of a single row. That lets the bar shrink past the fold. The max() keeps natural
    // from falling below minimum, which GTK requires.
    if (orientation == h) {
        const int second = measured(picker, h).minimum + narrowSpacing + measured(paths, h).minimum +
                           narrowSpacing + measured(selection, h).minimum;
        minimum = std::max(measured(tools, h).minimum, second);
        natural = std::max(minimum, wideWidth());
        return;
    }
    // The picker, paths and selection groups share a row in both layouts, so the tallest of them
    // sets that row's height.
    const int rest =
        std::max({measured(picker, v).natural, measured(paths, v).natural, measured(selection, v).natural});
    const int toolsHeight = measured(tools, v).natural;
    const bool oneRow = forSize < 0 || forSize >= wideWidth();
    // The test against wideWidth() has to match the one in size_allocate_vfunc(), or the height
    // asked for would belong to the other layout. With tools 30 high and the rest 24, a one-row
    // width of 521 gives 30 at 521 and 30+6+24 = 60 at 520.
    minimum = natural = oneRow ? std::max({toolsHeight, rest, dividerHeight}) : toolsHeight + rowGap + rest;
}

void VuveZirVectorToolbar::size_allocate_vfunc(int width, int height, int) {
    const auto h = Gtk::Orientation::HORIZONTAL, v = Gtk::Orientation::VERTICAL;
    // Kept for snapshot_vfunc(), which draws the divider in the one-row layout.
    wide_ = width >= wideWidth();
    auto place = [](Gtk::Widget& child, int x, int y, int w, int rowHeight) {
        // A child gets its natural height at this width, cut to the row, and is centred in it: 24
        // high in a row of 40 starts 8 below the row's top.
        const int ch = std::min(measured(child, v, w).natural, rowHeight);
        child.size_allocate(Gtk::Allocation(x, y + (rowHeight - ch) / 2, w, ch), -1);
    };
    const int toolsWidth = measured(tools, h).natural, pickerWidth = measured(picker, h).natural;
    const int pathsWidth = measured(paths, h).natural, selectionWidth = measured(selection, h).natural;
    // Tools and picker are laid from the left, selection and paths from the right, so spare width
    // collects in the middle. With the widths 200, 140, 60 and 80 in a bar of 600, the divider is
    // at 210, the picker at 221, the paths at 450 and the selection at 520. At 521 the paths start
    // at 371, exactly one spacing after the picker's end at 361.
    if (wide_) {
        int x = 0;
        place(tools, x, 0, toolsWidth, height);
        x += toolsWidth + wideSpacing;
        dividerX_ = x;
        x += 1 + wideSpacing;
        place(picker, x, 0, pickerWidth, height);
        place(selection, width - selectionWidth, 0, selectionWidth, height);
        place(paths, width - selectionWidth - wideSpacing - pathsWidth, 0, pathsWidth, height);
        return;
    }
    // Folded layout: the tools have the first row to themselves, cut to the bar's width if they
    // are wider. The second row takes what height is left, and the max() keeps that from going
    // negative when the bar is given less than it asked for.
    const int toolsHeight = measured(tools, v).natural;
    place(tools, 0, 0, std::min(toolsWidth, width), toolsHeight);
    const int y = toolsHeight + rowGap, rest = std::max(0, height - y);
    place(picker, 0, y, pickerWidth, rest);
    place(selection, width - selectionWidth, y, selectionWidth, rest);
    place(paths, width - selectionWidth - narrowSpacing - pathsWidth, y, pathsWidth, rest);
}

// Overriding this replaces the default drawing, so the children have to be drawn here too or they
// would not appear.
void VuveZirVectorToolbar::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&tools, &picker, &paths, &selection})
        snapshot_child(*child, snapshot);
    if (!wide_) return;
    // The divider takes the text colour at 15% of its opacity, so it follows light and dark
    // themes. It is 1 wide and 20 high, centred: in a bar 30 high it starts at 5.
    GdkRGBA color = *get_style_context()->get_color().gobj();
    color.alpha *= 0.15f;
    const float y = static_cast<float>(get_height() - dividerHeight) / 2;
    graphene_rect_t rect = GRAPHENE_RECT_INIT(static_cast<float>(dividerX_), y, 1.0f, float(dividerHeight));
    gtk_snapshot_append_color(snapshot->gobj(), &color, &rect);
}

// A popover needs a parent widget but is not one of the box's laid-out children, so it is attached
// by hand and has to be detached again before the box goes.
VuveZirPopoverHostBox::VuveZirPopoverHostBox() {
    popover.set_parent(*this);
}

VuveZirPopoverHostBox::~VuveZirPopoverHostBox() {
    popover.unparent();
}

void VuveZirPopoverHostBox::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::Box::size_allocate_vfunc(width, height, baseline);
    // GTK expects a widget that parents a popover by hand to present it on each allocation;
    // without this an open popover would not be repositioned when the box moves or resizes.
    popover.present();
}

// The host view.

VuveZirVectorEditorView::VuveZirVectorEditorView(VuveZirGlyph glyph, VuveZirMetrics metrics,
                                                 VuveZirVectorEditor* retainedEditor,
                                                 std::vector<VuveZirStroke> componentStrokes,
                                                 std::optional<std::string> previewInkHex, bool compact,
                                                 GlyphCallback onChange, std::function<void()> onUndo,
                                                 std::function<void()> onRedo, InkCallback onPreviewInkChange)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8),
      glyph_(std::move(glyph)),
      metrics_(metrics),
      componentStrokes_(std::move(componentStrokes)),
      compact_(compact),
      onChange_(std::move(onChange)),
      onUndo_(std::move(onUndo)),
      onRedo_(std::move(onRedo)),
      onPreviewInkChange_(std::move(onPreviewInkChange)),
      ownedEditor_(retainedEditor ? nullptr : std::make_unique<VuveZirVectorEditor>(glyph_, metrics_)),
      editor_(retainedEditor ? retainedEditor : ownedEditor_.get()),
      canvas_(*editor_) {
    installVectorEditorStyle();
    set_name("vector-editor");
    set_halign(Gtk::Align::FILL);
    set_hexpand(true);
    set_vexpand(true);
    // The editor's changed signal is not connected yet, so this write does not reach edited(). The
    // starting ink is recorded by hand on the next line, and a later change that gives the same
    // hex is then not reported as new. Reading it back from the editor also covers a retained
    // editor that already has an ink when no hex is passed.
    setInk(previewInkHex);
    if (editor_->inkColor()) inkHex_ = hexOf(*editor_->inkColor());

    buildToolbar();
    append(toolbar_);

    canvasFrame_.add_css_class("vector-canvas-frame");
    // Clips the canvas's drawing to the frame's rounded corners.
    canvasFrame_.set_overflow(Gtk::Overflow::HIDDEN);
    canvasFrame_.set_size_request(340, 340);
    canvasFrame_.set_hexpand(true);
    canvasFrame_.set_vexpand(true);
    canvasFrame_.append(canvas_);
    append(canvasFrame_);

    buildBottomBar();
    append(bottomBar_);

    status_.set_wrap(true);
    status_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    status_.set_xalign(0);
    status_.set_halign(Gtk::Align::FILL);
    status_.add_css_class("vector-caption2");
    status_.set_tooltip_text(C::statusHelp);
    append(status_);

    // These fill the popovers that the two bars have already attached to their buttons, and they
    // must come before refreshMenus(), which walks the item lists they build.
    buildInspector();
    buildPathsMenu();

    // The connection is kept so that the destructor can cut it. A retained editor may live longer
    // than this view, and its next change would otherwise call into a destroyed object.
    connections_.push_back(editor_->changed().connect([this](Field field) { edited(field); }));
    // Runs each time the view is mapped, not just the first. It hands the editor this view's
    // glyph, metrics and strokes again and takes back the callback slots, so an editor that was
    // used elsewhere in the meantime matches what is being shown.
    signal_map().connect([this] {
        editor_->receive(glyph_);
        editor_->setMetrics(metrics_);
        editor_->setComponentStrokes(componentStrokes_);
        installCallbacks();
        updateCoordinates();
    });
    installCallbacks();
    refreshTools();
    refreshMenus();
    refreshZoom();
    refreshStatus();
    refreshAppearance();
}

VuveZirVectorEditorView::~VuveZirVectorEditorView() {
    *alive_ = false;
    // Has to happen before the members are torn down, since edited() touches widgets that are
    // about to go.
    for (sigc::connection& connection : connections_) connection.disconnect();
    // The popovers are members that go before their menu buttons.
    toolbar_.paths.unset_popover();
    toolbar_.selection.unset_popover();
    transform_.unset_popover();
    canvasMenu_.unset_popover();
}

// The editor argument is ignored: the view stays on the editor it was built with. The handlers are
// replaced and installed before new data is sent, so whatever the editor reports while taking that
// data goes to the new owner's handlers, not the old ones. Values equal to the stored ones are not
// sent again.
void VuveZirVectorEditorView::update(VuveZirGlyph glyph, VuveZirMetrics metrics, VuveZirVectorEditor*,
                                     std::vector<VuveZirStroke> componentStrokes,
                                     std::optional<std::string> previewInkHex, bool compact,
                                     GlyphCallback onChange, std::function<void()> onUndo,
                                     std::function<void()> onRedo, InkCallback onPreviewInkChange) {
    compact_ = compact;
    onChange_ = std::move(onChange);
    onUndo_ = std::move(onUndo);
    onRedo_ = std::move(onRedo);
    onPreviewInkChange_ = std::move(onPreviewInkChange);
    setInk(previewInkHex);
    installCallbacks();
    // glyph_ is the last glyph passed in, not the editor's current one. If A was passed, the user
    // edits it to B and the owner hands B back, B differs from A and goes through receive().
    if (!(glyph == glyph_)) {
        glyph_ = std::move(glyph);
        editor_->receive(glyph_);
        updateCoordinates();
    }
    if (!(componentStrokes == componentStrokes_)) {
        componentStrokes_ = std::move(componentStrokes);
        editor_->setComponentStrokes(componentStrokes_);
    }
    if (!(metrics == metrics_)) {
        metrics_ = metrics;
        editor_->setMetrics(metrics_);
    }
}

// No hex leaves the ink as it is. The flag marks the change as coming from the owner, so that
// edited() does not report it back through onPreviewInkChange_. This works as long as the editor
// emits its change before setInkColor() returns.
void VuveZirVectorEditorView::setInk(const std::optional<std::string>& hex) {
    if (!hex) return;
    writingInk_ = true;
    editor_->setInkColor(inkOf(Color::fromHex(*hex)));
    writingInk_ = false;
}

// The editor has one slot for each of these, so the last view to install them receives the calls.
// That is why this is repeated on mapping, on update() and on each change.
void VuveZirVectorEditorView::installCallbacks() {
    // A weak reference, so the callbacks do not keep the flag alive themselves. The editor may
    // hold them after the view is gone; lock() then fails and they return before touching the
    // view's members.
    std::weak_ptr<bool> alive = alive_;
    // Each handler runs from a copy: the store's change it sets off may replace this view.
    editor_->onCommit = [this, alive](const VuveZirGlyph& glyph) {
        if (!alive.lock() || !onChange_) return;
        const auto handler = onChange_;
        handler(glyph);
    };
    editor_->onUndo = [this, alive] {
        if (!alive.lock() || !onUndo_) return;
        const auto handler = onUndo_;
        handler();
    };
    editor_->onRedo = [this, alive] {
        if (!alive.lock() || !onRedo_) return;
        const auto handler = onRedo_;
        handler();
    };
    editor_->onFocusSelectionRequested = [this, alive] {
        if (alive.lock()) canvas_.canvas().focusSelection();
    };
}

// Maps a changed field to the parts of the panel that show it. The refresh methods read their
// state from the editor and not from the event, so running one more often than needed does no
// harm, while a missing call leaves a widget showing an old value.
void VuveZirVectorEditorView::edited(Field field) {
    installCallbacks();
    switch (field) {
        case Field::selection:
            updateCoordinates();
            refreshMenus();
            refreshZoom();
            break;
        case Field::glyph:
            updateCoordinates();
            refreshMenus();
            refreshStatus();
            refreshAppearance();
            break;
        case Field::tool:
            refreshTools();
            break;
        // refreshTools() is included because it also sets the Objects/Nodes picker.
        case Field::objectSelection:
            refreshTools();
            refreshMenus();
            break;
        case Field::zoom:
            refreshZoom();
            break;
        // The three check buttons in the canvas menu are kept in step by refreshMenus(), so these
        // fields share it.
        case Field::grid:
        case Field::snap:
        case Field::fill:
            refreshMenus();
            break;
        case Field::message:
            refreshStatus();
            break;
        // The comparison is made on hex text, so two colours that give the same hex count as no
        // change. inkHex_ is updated even while setInk() is writing; just the report to the owner
        // is held back. Without that, the next user pick of the previous colour would look
        // unchanged and go unreported.
        case Field::inkColor: {
            refreshAppearance();
            if (!editor_->inkColor()) break;
            const std::string hex = hexOf(*editor_->inkColor());
            if (inkHex_ == hex) break;
            inkHex_ = hex;
            if (!writingInk_ && onPreviewInkChange_) onPreviewInkChange_(hex);
            break;
        }
        default:
            break;
    }
}

// A text that already matches is not set again, because setting an entry's text disturbs its
// cursor and selection. Text typed but not yet entered is replaced when it differs from the
// editor's coordinates.
void VuveZirVectorEditorView::updateCoordinates() {
    const auto [x, y] = C::coordinateTexts(*editor_);
    if (x_.get_text().raw() != x) x_.set_text(x);
    if (y_.get_text().raw() != y) y_.set_text(y);
}

// Tool bar.

void VuveZirVectorEditorView::buildToolbar() {
    toolbar_.add_css_class("vector-small");
    Gtk::Box& tools = toolbar_.tools;
    row(tools, 6);
    tools.add_css_class("vector-tool-group");
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        // A copy for the lambdas below, which capture it by value and so do not depend on the loop
        // index.
        const VuveZirVectorTool tool = allVuveZirVectorTools[i];
        Gtk::Button& button = tools_[i];
        Gtk::DrawingArea& icon = toolIcons_[i];
        icon.set_content_width(28);
        icon.set_content_height(24);
        icon.set_draw_func([this, tool](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
            drawTool(tool, cr, width, height);
        });
        button.set_child(icon);
        button.add_css_class("vector-tool");
        flat(button);
        button.set_tooltip_text(toolTitles[i]);
        setAccessibleLabel(button, toolTitles[i]);
        // The active path is cleared even if the tool clicked is already the current one. The
        // highlight is not set here; it follows when the editor reports the tool change to
        // edited().
        button.signal_clicked().connect([this, tool] {
            editor_->setTool(tool);
            editor_->activePath.reset();
        });
        tools.append(button);
    }
    tools.set_valign(Gtk::Align::CENTER);

    Gtk::Box& picker = toolbar_.picker;
    row(picker, 0);
    picker.add_css_class("linked");
    picker.set_homogeneous(true);
    picker.set_size_request(140, -1);
    setAccessibleLabel(picker, "Selection");
    objects_.set_label("Objects");
    nodes_.set_label("Nodes");
    // Grouping makes the two behave as radio buttons. One switch toggles both of them, so each
    // handler checks that its own button is the one now on; the one going off writes nothing.
    nodes_.set_group(objects_);
    objects_.signal_toggled().connect([this] {
        if (objects_.get_active()) editor_->setObjectSelection(true);
    });
    nodes_.signal_toggled().connect([this] {
        if (nodes_.get_active()) editor_->setObjectSelection(false);
    });
    picker.append(objects_);
    picker.append(nodes_);

    toolbar_.paths.set_label("Paths");
    toolbar_.paths.set_has_frame(false);
    // Still empty at this point: buildPathsMenu() fills it, and buildInspector() fills the
    // selection popover attached below.
    toolbar_.paths.set_popover(pathsPopover_);
    toolbar_.paths.set_valign(Gtk::Align::CENTER);
    toolbar_.selection.set_label("Selection");
    toolbar_.selection.set_has_frame(false);
    toolbar_.selection.set_always_show_arrow(false);
    toolbar_.selection.set_tooltip_text(C::selectionHelp);
    toolbar_.selection.set_popover(inspectorPopover_);
    toolbar_.selection.set_valign(Gtk::Align::CENTER);
}

// Draws a tool's icon around the centre of its area, with y growing downward. The current tool
// takes the theme's accent colour, or its selected-background colour if the first is not defined;
// if neither is, it keeps the text colour like the others. In an area of 28 by 24 the centre is
// (14, 12).
void VuveZirVectorEditorView::drawTool(VuveZirVectorTool tool, const Cairo::RefPtr<Cairo::Context>& cr,
                                       int width, int height) {
    const bool current = editor_->tool() == tool;
    Gdk::RGBA color = toolIcons_[0].get_style_context()->get_color();
    if (current) {
        Gdk::RGBA accent;
        if (get_style_context()->lookup_color("accent_color", accent) ||
            get_style_context()->lookup_color("theme_selected_bg_color", accent))
            color = accent;
    }
    cr->set_source_rgba(color.get_red(), color.get_green(), color.get_blue(), color.get_alpha());
    cr->set_line_width(1.5);
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    cr->set_line_join(Cairo::Context::LineJoin::ROUND);
    const double cx = width / 2.0, cy = height / 2.0;
    switch (tool) {
        case VuveZirVectorTool::select:
            cr->move_to(cx - 4, cy - 8);
            cr->line_to(cx - 4, cy + 6);
            cr->line_to(cx - 0.5, cy + 2.5);
            cr->line_to(cx + 2, cy + 8);
            cr->line_to(cx + 4, cy + 7);
            cr->line_to(cx + 1.5, cy + 1.5);
            cr->line_to(cx + 6, cy + 1.5);
            cr->close_path();
            cr->fill();
            break;
        case VuveZirVectorTool::pen:
            cr->move_to(cx - 8, cy - 6);
            cr->curve_to(cx + 6, cy - 8, cx - 6, cy + 8, cx + 8, cy + 6);
            cr->stroke();
            // The 4 by 4 squares are centred on the curve's two ends: the first spans cx-10 to
            // cx-6, around the start at cx-8.
            cr->rectangle(cx - 10, cy - 8, 4, 4);
            cr->rectangle(cx + 6, cy + 4, 4, 4);
            cr->fill();
            break;
        case VuveZirVectorTool::rectangle:
            cr->rectangle(cx - 8, cy - 6, 16, 12);
            cr->stroke();
            break;
        case VuveZirVectorTool::ellipse:
            cr->arc(cx, cy, 7.5, 0, 2 * M_PI);
            cr->stroke();
            break;
        case VuveZirVectorTool::hand:
            // A palm with four fingers and a thumb.
            for (int finger = 0; finger < 4; ++finger) {
                // The fingers stand at -4.5, -1.5, 1.5 and 4.5 from the centre. The outer two end
                // at cy-4, the inner two reach up to cy-6.
                const double fx = cx - 4.5 + finger * 3;
                cr->move_to(fx, cy + 1);
                cr->line_to(fx, cy - 6 + (finger == 0 || finger == 3 ? 2 : 0));
            }
            cr->stroke();
            cr->move_to(cx - 6, cy + 1);
            cr->line_to(cx - 8, cy - 1);
            cr->stroke();
            cr->move_to(cx - 6, cy);
            cr->curve_to(cx - 6, cy + 8, cx + 5, cy + 8, cx + 5, cy);
            cr->line_to(cx + 5, cy - 1);
            cr->stroke();
            break;
    }
}

void VuveZirVectorEditorView::refreshTools() {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        const bool current = editor_->tool() == allVuveZirVectorTools[i];
        if (current)
            tools_[i].add_css_class("vector-tool-current");
        else
            tools_[i].remove_css_class("vector-tool-current");
        // A screen reader hears which tool is chosen, as the highlight shows it.
        gtk_accessible_update_state(GTK_ACCESSIBLE(tools_[i].gobj()), GTK_ACCESSIBLE_STATE_PRESSED,
                                    current ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE,
                                    -1);
        // drawTool() reads the current tool while drawing, so the icon must be redrawn to change
        // colour; the CSS class alters just the button behind it.
        toolIcons_[i].queue_draw();
    }
    const bool objects = editor_->objectSelection();
    // Setting a toggle fires its handler, which writes to the editor again, so each is set only
    // when it differs. Going to nodes, the first line switches objects_ off and the second
    // switches nodes_ on. Going to objects, the group already turns nodes_ off and the second line
    // finds nothing to do.
    if (objects_.get_active() != objects) objects_.set_active(objects);
    if (nodes_.get_active() == objects) nodes_.set_active(!objects);
}

// A tool that is not in the list gives the first button, so the reference is valid in either case.
Gtk::Button& VuveZirVectorEditorView::toolButton(VuveZirVectorTool tool) {
    for (std::size_t i = 0; i < tools_.size(); ++i)
        if (allVuveZirVectorTools[i] == tool) return tools_[i];
    return tools_[0];
}

// Selection inspector.

void VuveZirVectorEditorView::buildInspector() {
    inspector_.set_orientation(Gtk::Orientation::VERTICAL);
    inspector_.set_spacing(12);
    inspector_.set_margin(16);
    // 400 wide in total, less the margin of 16 on both sides.
    inspector_.set_size_request(400 - 32, -1);
    inspectorPopover_.set_child(inspector_);

    auto& header = *Gtk::make_managed<Gtk::Box>();
    row(header, 6);
    auto& title = text("Selection");
    title.add_css_class("vector-headline");
    header.append(title);
    header.append(vectorEditorSpacer());
    selectAll_.set_label("Select all");
    selectAll_.signal_clicked().connect([this] { editor_->selectAll(); });
    inspectorDone_.set_label("Done");
    inspectorDone_.signal_clicked().connect([this] { inspectorPopover_.popdown(); });
    header.append(selectAll_);
    header.append(inspectorDone_);
    inspector_.append(header);

    auto& coordinates = *Gtk::make_managed<Gtk::Box>();
    row(coordinates, 6);
    coordinates.add_css_class("vector-caption");
    nodeCount_.add_css_class("dim-label");
    nodeCount_.set_xalign(0);
    nodeCount_.set_size_request(65, -1);
    coordinates.append(nodeCount_);
    coordinates.append(text("X"));
    fieldWidth(x_, 55, "X");
    setAccessibleLabel(x_, C::xLabel);
    // Coordinates are taken on Enter. Leaving the field without it changes nothing in the glyph.
    x_.signal_activate().connect([this] { C::enterCoordinate(*editor_, x_.get_text().raw(), true); });
    coordinates.append(x_);
    coordinates.append(text("Y"));
    fieldWidth(y_, 55, "Y");
    setAccessibleLabel(y_, C::yLabel);
    y_.signal_activate().connect([this] { C::enterCoordinate(*editor_, y_.get_text().raw(), false); });
    coordinates.append(y_);
    coordinates.append(vectorEditorSpacer());
    transform_.set_label("Transform");
    transform_.set_popover(transformPopover_);
    coordinates.append(transform_);
    inspector_.append(coordinates);

    transformBox_.set_orientation(Gtk::Orientation::VERTICAL);
    transformBox_.set_spacing(0);
    transformPopover_.set_child(transformBox_);
    // The six items start without titles; refreshMenus() fills them in by index, since the titles
    // come from the menu built for the current editor state. C::transformMenu() has to return at
    // least six items, because the click handler indexes it directly.
    for (std::size_t i = 0; i < 6; ++i) {
        Gtk::Button* button = menuButton(transformBox_, transformPopover_, "");
        button->signal_clicked().connect([this, i] {
            // The menu is built anew on each click, so the enabled test and the action match the
            // editor as it is now and not as it was when the popover was last refreshed.
            auto items = C::transformMenu(*editor_);
            if (items[i].enabled) items[i].action(*editor_);
        });
        transformItems_.push_back(button);
    }
    transformPopover_.signal_show().connect([this] { refreshMenus(); });

    auto& scaleRow = *Gtk::make_managed<Gtk::Box>();
    row(scaleRow, 6);
    scaleRow.add_css_class("vector-caption");
    scaleRow.append(text("Scale %"));
    fieldWidth(scale_, 50, "100");
    scale_.set_text("100");
    scaleRow.append(scale_);
    scaleButton_.set_label("Scale");
    scaleButton_.signal_clicked().connect([this] { C::scaleSelection(*editor_, scale_.get_text().raw()); });
    scaleRow.append(scaleButton_);
    scaleRow.append(vectorEditorSpacer());
    inspector_.append(scaleRow);

    auto& rotateRow = *Gtk::make_managed<Gtk::Box>();
    row(rotateRow, 6);
    rotateRow.add_css_class("vector-caption");
    rotateRow.append(text("Rotate \u00B0"));
    fieldWidth(angle_, 45, "0");
    angle_.set_text("0");
    rotateRow.append(angle_);
    rotateButton_.set_label("Rotate");
    rotateButton_.signal_clicked().connect([this] { C::rotateSelection(*editor_, angle_.get_text().raw()); });
    rotateRow.append(rotateButton_);
    rotateRow.append(vectorEditorSpacer());
    inspector_.append(rotateRow);
    // Brings the fields and buttons up to date as the popover opens.
    inspectorPopover_.signal_show().connect([this] {
        updateCoordinates();
        refreshMenus();
    });
}

bool VuveZirVectorEditorView::showSelectionInspector() const {
    return inspectorPopover_.get_visible();
}

bool VuveZirVectorEditorView::showCanvasAppearance() const {
    return bottomBar_.popover.get_visible();
}

// Paths menu.

void VuveZirVectorEditorView::buildPathsMenu() {
    pathsBox_.set_orientation(Gtk::Orientation::VERTICAL);
    pathsPopover_.set_child(pathsBox_);
    // Read once for the titles, the grouping and the destructive marks; later refreshes change
    // just whether an item can be clicked. The click handlers look items up by group and position,
    // so C::pathsMenu() has to keep the same shape whatever the editor's state.
    const auto menu = C::pathsMenu(*editor_);
    for (std::size_t g = 0; g < menu.size(); ++g) {
        if (g > 0) pathsBox_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
        for (std::size_t i = 0; i < menu[g].size(); ++i) {
            const std::string title = menu[g][i].title;
            Gtk::Button* button = menuButton(pathsBox_, pathsPopover_, title);
            if (menu[g][i].destructive) button->add_css_class("vector-destructive");
            button->signal_clicked().connect([this, g, i] {
                auto items = C::pathsMenu(*editor_);
                if (items[g][i].enabled) items[g][i].action(*editor_);
            });
            // Stored flat, across the groups. With groups of 3 and 2 items, the first item of the
            // second group is entry 3, and refreshMenus() counts through the groups in the same
            // order.
            pathsItems_.emplace_back(title, button);
        }
    }
    pathsPopover_.signal_show().connect([this] { refreshMenus(); });
}

// Matches the whole title and returns the first hit, or null when no item has that title.
Gtk::Button* VuveZirVectorEditorView::pathsItem(const std::string& title) {
    for (auto& [name, button] : pathsItems_)
        if (name == title) return button;
    return nullptr;
}

Gtk::Button* VuveZirVectorEditorView::transformItem(std::size_t index) {
    return index < transformItems_.size() ? transformItems_[index] : nullptr;
}

// Sets everything that depends on the selection or on the editor's options: the inspector's
// controls, the items of both menus and the canvas check buttons. It rebuilds both menus from the
// editor to learn their present state, but keeps the existing buttons.
void VuveZirVectorEditorView::refreshMenus() {
    const bool any = C::selectionControlsEnabled(*editor_);
    x_.set_sensitive(any);
    y_.set_sensitive(any);
    transform_.set_sensitive(any);
    scaleButton_.set_sensitive(any);
    rotateButton_.set_sensitive(any);
    nodeCount_.set_text(C::nodeCountText(*editor_));
    std::size_t k = 0;
    for (const auto& group : C::pathsMenu(*editor_))
        for (const auto& item : group)
            if (k < pathsItems_.size()) pathsItems_[k++].second->set_sensitive(item.enabled);
    const auto transforms = C::transformMenu(*editor_);
    for (std::size_t i = 0; i < transformItems_.size() && i < transforms.size(); ++i) {
        // The child is the Label that menuButton() put there. The cast yields null for another
        // kind of child, and the title is then left alone.
        auto* label = dynamic_cast<Gtk::Label*>(transformItems_[i]->get_child());
        if (label && label->get_text().raw() != transforms[i].title) label->set_text(transforms[i].title);
        transformItems_[i]->set_sensitive(transforms[i].enabled);
    }
    // Setting a check button fires toggled, whose handler writes to the editor, whose change leads
    // back here. Setting it just when it differs ends that loop.
    if (grid_.get_active() != editor_->grid()) grid_.set_active(editor_->grid());
    if (snap_.get_active() != editor_->snap()) snap_.set_active(editor_->snap());
    if (fill_.get_active() != editor_->fill()) fill_.set_active(editor_->fill());
}

// Bottom bar.

void VuveZirVectorEditorView::buildBottomBar() {
    row(bottomBar_, 10);
    bottomBar_.add_css_class("vector-caption");
    bottomBar_.add_css_class("vector-small");
    canvasMenu_.set_label("Canvas");
    canvasMenu_.set_has_frame(false);
    canvasMenu_.set_popover(canvasPopover_);
    canvasBox_.set_orientation(Gtk::Orientation::VERTICAL);
    canvasBox_.set_spacing(2);
    canvasPopover_.set_child(canvasBox_);
    grid_.set_label("Show grid");
    snap_.set_label("Snap to grid");
    fill_.set_label("Show fill");
    grid_.signal_toggled().connect([this] { editor_->setGrid(grid_.get_active()); });
    snap_.signal_toggled().connect([this] { editor_->setSnap(snap_.get_active()); });
    fill_.signal_toggled().connect([this] { editor_->setFill(fill_.get_active()); });
    canvasBox_.append(grid_);
    canvasBox_.append(snap_);
    canvasBox_.append(fill_);
    canvasBox_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    auto* appearanceLabel = Gtk::make_managed<Gtk::Label>("Preview appearance\u2026");
    appearanceLabel->set_xalign(0);
    appearance_.set_child(*appearanceLabel);
    flat(appearance_);
    // The menu is closed first and the second popover opens from the bottom bar, not from inside
    // the menu. The refresh in between makes it open with the editor's present ink and pen width.
    appearance_.signal_clicked().connect([this] {
        canvasPopover_.popdown();
        refreshAppearance();
        bottomBar_.popover.popup();
    });
    canvasBox_.append(appearance_);
    bottomBar_.append(canvasMenu_);
    bottomBar_.append(vectorEditorSpacer());

    // Zoom controls.
    auto& zoom = *Gtk::make_managed<Gtk::Box>();
    row(zoom, 10);
    zoomOut_.set_label("\u2212");
    zoomOut_.set_tooltip_text("Zoom out");
    // The label is not updated here: the new zoom comes back through edited(), which also covers
    // zoom changes made on the canvas.
    zoomOut_.signal_clicked().connect([this] { editor_->setZoom(C::zoomedOut(editor_->zoom())); });
    zoomLabel_.add_css_class("vector-zoom");
    // A minimum width, which together with the equal-width digits of .vector-zoom keeps the
    // buttons beside it from shifting as the number changes.
    zoomLabel_.set_size_request(42, -1);
    zoomIn_.set_label("+");
    zoomIn_.set_tooltip_text("Zoom in");
    zoomIn_.signal_clicked().connect([this] { editor_->setZoom(C::zoomedIn(editor_->zoom())); });
    fit_.set_label("Fit");
    fit_.signal_clicked().connect([this] { editor_->fit(); });
    focus_.set_label("Focus");
    focus_.set_tooltip_text(C::focusHelp);
    setAccessibleLabel(focus_, "Focus selection");
    // Goes through the editor and not straight to the canvas; installCallbacks() points the
    // editor's focus request at this view's canvas.
    focus_.signal_clicked().connect([this] { editor_->requestFocusSelection(); });
    for (Gtk::Widget* widget :
         std::initializer_list<Gtk::Widget*>{&zoomOut_, &zoomLabel_, &zoomIn_, &fit_, &focus_})
        zoom.append(*widget);
    bottomBar_.append(zoom);

    // The "Preview appearance" popover.
    Gtk::Popover& popover = bottomBar_.popover;
    popover.set_position(Gtk::PositionType::TOP);
    appearanceBox_.set_orientation(Gtk::Orientation::VERTICAL);
    appearanceBox_.set_spacing(12);
    appearanceBox_.set_margin(16);
    // 310 wide in total, less the margin of 16 on both sides.
    appearanceBox_.set_size_request(310 - 32, -1);
    popover.set_child(appearanceBox_);
    auto& header = *Gtk::make_managed<Gtk::Box>();
    row(header, 6);
    auto& title = text("Preview appearance");
    title.add_css_class("vector-headline");
    header.append(title);
    header.append(vectorEditorSpacer());
    appearanceDone_.set_label("Done");
    appearanceDone_.signal_clicked().connect([this] { bottomBar_.popover.popdown(); });
    header.append(appearanceDone_);
    appearanceBox_.append(header);
    auto& settings = *Gtk::make_managed<Gtk::Box>();
    row(settings, 6);
    settings.add_css_class("vector-caption");
    ink_.set_use_alpha(false);
    ink_.set_title("Preview ink");
    ink_.set_tooltip_text(C::inkHelp);
    setAccessibleLabel(ink_, "Preview ink");
    // GTK emits this when the user picks a colour and not when set_rgba() is called, so
    // refreshAppearance() can set the button without writing back to the editor. writingInk_ is
    // off here, so edited() reports the pick to the owner.
    ink_.signal_color_set().connect([this] {
        const Gdk::RGBA rgba = ink_.get_rgba();
        editor_->setInkColor(VuveZirVectorMath::Color{rgba.get_red(), rgba.get_green(), rgba.get_blue(), 1});
    });
    settings.append(ink_);
    row(penRow_, 6);
    penRow_.append(text("Pen width"));
    fieldWidth(penWidth_, 55, "Units");
    // The width is committed on Enter and also when the focus leaves the field, so doing both
    // commits the same value twice.
    penWidth_.signal_activate().connect([this] { commitPenWidth(); });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { commitPenWidth(); });
    penWidth_.add_controller(focus);
    penRow_.append(penWidth_);
    auto& units = text("units");
    units.add_css_class("dim-label");
    penRow_.append(units);
    settings.append(penRow_);
    settings.append(vectorEditorSpacer());
    appearanceBox_.append(settings);
}

// Text that cannot be read as a number in the user's locale leaves the pen width alone. The
// refresh then runs in either case, so the field goes back to showing the editor's own width:
// after "abc" over a width of 40, it reads 40 again.
void VuveZirVectorEditorView::commitPenWidth() {
    if (const auto value = C::readLocaleNumber(penWidth_.get_text().raw(), C::userNumericLocale()))
        editor_->setPenWidth(*value);
    refreshAppearance();
}

// The pen width row is hidden for a glyph that has no such width, and the field then keeps its old
// text out of sight.
void VuveZirVectorEditorView::refreshAppearance() {
    const auto units = C::penWidthUnits(editor_->glyph());
    penRow_.set_visible(units.has_value());
    if (units) {
        const std::string shown = C::formatLocaleNumber(*units, C::userNumericLocale());
        if (penWidth_.get_text().raw() != shown) penWidth_.set_text(shown);
    }
    // Without an ink the button shows the default Color. Otherwise the ink passes through its hex
    // form, so the button shows the same rounded colour that is reported to the owner.
    Color ink;
    if (editor_->inkColor()) {
        const auto& color = *editor_->inkColor();
        ink = Color::fromHex(hexOf(color));
    }
    Gdk::RGBA rgba;
    rgba.set_rgba(ink.red, ink.green, ink.blue, 1);
    if (!(ink_.get_rgba() == rgba)) ink_.set_rgba(rgba);
}

// Also called when the selection changes, because the Focus button needs something selected to
// work on.
void VuveZirVectorEditorView::refreshZoom() {
    zoomLabel_.set_text(C::zoomText(editor_->zoom()));
    focus_.set_sensitive(!editor_->selection().empty());
}

// Each branch removes the other's class before adding its own, so the dimmed and the warning look
// are not on together whichever one came before.
void VuveZirVectorEditorView::refreshStatus() {
    status_.set_text(C::statusText(*editor_));
    if (C::statusWarns(*editor_)) {
        status_.remove_css_class("dim-label");
        status_.add_css_class("vector-warning");
    } else {
        status_.remove_css_class("vector-warning");
        status_.add_css_class("dim-label");
    }
}

}  // namespace glyphmere
