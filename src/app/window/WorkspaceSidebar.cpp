/*
 * Draws the sidebar with its workspace rows, and the edge tab that brings it back when hidden. The
 * hide and show buttons only write the collapsed preference; the defaults' change signal then
 * leads to update(), which sets the revealer, the tab and accessibility together. The switcher
 * works the same way on the services' workspace: a click sets it, and the change signal repaints
 * the rows. Both classes disconnect their signal on destruction, since the handlers capture the
 * object.
 */
#include "app/window/WorkspaceSidebar.hpp"

#include <cairo.h>

#include "app/shell/AppServices.hpp"
#include "app/shell/KeyboardShortcuts.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "app/window/AppDelegate.hpp"
#include "platform/Defaults.hpp"
#include "ui/Appearance.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/WorkspaceSidebarLayout.hpp"

namespace glyphmere {

namespace {

struct RowSpec {
    const char* icon;
    const char* help;
};

// The switch has no default, so a compiler can warn when a mode is added without a row. The empty
// strings after it serve only a value outside the enumeration.
RowSpec rowSpec(WorkspaceMode mode) {
    switch (mode) {
        case WorkspaceMode::library:
            return {"font-x-generic-symbolic", "Browse and organize fonts"};
        case WorkspaceMode::spaces:
            return {"view-grid-symbolic", "Explore typeboards and layouts"};
        case WorkspaceMode::vuveZir:
            return {"document-edit-symbolic", "Draw and refine your own letters"};
    }
    return {"", ""};
}

}  // namespace

WorkspaceSwitcher::WorkspaceSwitcher(AppServices& library, std::optional<WorkspaceMode> windowWorkspace)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 3), library_(library), windowWorkspace_(windowWorkspace) {
    set_name("workspace-switcher");
    for (WorkspaceMode mode : allWorkspaceModes) {
        Gtk::Button& button = row(mode);
        auto content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(rowSpec(mode).icon);
        auto label = Gtk::make_managed<Gtk::Label>(std::string(rawName(mode)));
        label->set_halign(Gtk::Align::START);
        content->append(*icon);
        // update() finds the label as the content's last child, so a widget appended after it
        // would leave the row's name without its weight change.
        content->append(*label);
        content->set_margin_start(10);
        content->set_margin_end(10);
        content->set_margin_top(7);
        content->set_margin_bottom(7);
        button.set_child(*content);
        button.set_has_frame(false);
        button.add_css_class("nest-switcher-row");
        button.set_tooltip_text(rowSpec(mode).help);
        NestAccessible::setLabel(button, std::string(rawName(mode)));
        button.signal_clicked().connect([this, mode] { choose(mode); });
        append(button);
    }
    connection_ = library_.signalChanged().connect([this] { update(); });
    update();
}

WorkspaceSwitcher::~WorkspaceSwitcher() {
    connection_.disconnect();
}

// A switcher given a fixed workspace marks that one whatever the services say: built with spaces,
// it keeps Spaces selected while the main window shows the Library. Without one it follows the
// services.
WorkspaceMode WorkspaceSwitcher::current() const {
    return windowWorkspace_.value_or(library_.workspace());
}

void WorkspaceSwitcher::update() {
    for (WorkspaceMode mode : allWorkspaceModes) {
        Gtk::Button& button = row(mode);
        const bool selected = mode == current();
        if (selected) {
            button.add_css_class("nest-selected");
        } else {
            button.remove_css_class("nest-selected");
        }
        if (auto* label = dynamic_cast<Gtk::Label*>(button.get_child()->get_last_child())) {
            // set_markup parses its text, so a '&' or '<' in a name has to be escaped first.
            const std::string name = Glib::Markup::escape_text(std::string(rawName(mode)));
            label->set_markup("<span weight=\"" + std::string(selected ? "semibold" : "normal") + "\">" +
                              name + "</span>");
        }
        // Tells assistive technology which row is selected, which the style class and weight show
        // only to the eye. The list of states must end with -1.
        gtk_accessible_update_state(GTK_ACCESSIBLE(button.gobj()), GTK_ACCESSIBLE_STATE_SELECTED, selected,
                                    -1);
    }
}

// The workspace is stored before any window is dealt with, so it changes even when there is no
// application delegate. A mode that has its own window goes to the workspace windows; any other
// brings the main window forward.
void WorkspaceSwitcher::choose(WorkspaceMode mode) {
    library_.setWorkspace(mode);
    AppDelegate* delegate = AppDelegate::shared();
    if (delegate == nullptr) return;
    if (delegate->workspaceWindows().detached().contains(mode)) {
        delegate->workspaceWindows().detach(mode);
    } else {
        delegate->bringMainWindowForward();
    }
}

WorkspaceSidebar::WorkspaceSidebar(AppServices& library, std::optional<WorkspaceMode> windowWorkspace)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      shell_(Gtk::Orientation::VERTICAL, 0),
      header_(Gtk::Orientation::VERTICAL, 12),
      brand_(Gtk::Orientation::HORIZONTAL, 10),
      switcher_(library, windowWorkspace) {
    set_vexpand(true);
    // Only the shell's own width, whatever its rows ask for.
    set_hexpand(false);
    shell_.set_name("workspace-sidebar");
    shell_.add_css_class("nest-sidebar-glass");
    shell_.set_size_request(WorkspaceSidebarLayout::width, -1);
    shell_.set_margin(WorkspaceSidebarLayout::outerPadding);
    shell_.set_vexpand(true);
    header_.set_margin_start(12);
    header_.set_margin_end(12);
    header_.set_margin_top(14);
    header_.set_margin_bottom(12);
    mark_.set_name("workspace-brand-mark");
    // The mark is decoration and the name beside it says the same, so screen readers skip it.
    gtk_accessible_update_state(GTK_ACCESSIBLE(mark_.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    name_.set_text("Glyphmere");
    name_.set_name("workspace-brand-name");
    name_.add_css_class("heading");
    name_.set_hexpand(true);
    name_.set_halign(Gtk::Align::START);
    hide_.set_icon_name("sidebar-show-symbolic");
    hide_.set_has_frame(false);
    hide_.set_tooltip_text("Hide sidebar");
    hide_.set_name("workspace-sidebar-hide");
    gtk_accessible_update_property(GTK_ACCESSIBLE(hide_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Hide sidebar", -1);
    hide_.signal_clicked().connect(
        [] { WorkspaceSidebarPreference::setCollapsed(true, Defaults::standard()); });
    brand_.append(mark_);
    brand_.append(name_);
    brand_.append(hide_);
    header_.append(brand_);
    header_.append(switcher_);
    shell_.append(header_);
    revealer_.set_child(shell_);
    revealer_.set_transition_type(Gtk::RevealerTransitionType::SLIDE_RIGHT);
    revealer_.set_vexpand(true);

    revealShape_.set_content_width(WorkspaceSidebarLayout::revealWidth);
    revealShape_.set_content_height(WorkspaceSidebarLayout::revealHeight);
    revealShape_.set_draw_func(sigc::mem_fun(*this, &WorkspaceSidebar::drawReveal));
    auto* icons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 9);
    icons->set_halign(Gtk::Align::CENTER);
    icons->set_valign(Gtk::Align::CENTER);
    auto* sidebarIcon = Gtk::make_managed<Gtk::Image>();
    sidebarIcon->set_from_icon_name("sidebar-show-symbolic");
    sidebarIcon->set_pixel_size(17);
    auto* chevron = Gtk::make_managed<Gtk::Image>();
    chevron->set_from_icon_name("go-next-symbolic");
    chevron->set_pixel_size(11);
    icons->append(*sidebarIcon);
    icons->append(*chevron);
    auto* overlay = Gtk::make_managed<Gtk::Overlay>();
    overlay->set_child(revealShape_);
    overlay->add_overlay(*icons);
    auto hover = Gtk::EventControllerMotion::create();
    // Hovering changes only the drawn tab's fill and outline, so each change of the flag needs a
    // redraw to be seen.
    hover->signal_enter().connect([this](double, double) {
        hovered_ = true;
        revealShape_.queue_draw();
    });
    hover->signal_leave().connect([this] {
        hovered_ = false;
        revealShape_.queue_draw();
    });
    reveal_.add_controller(hover);
    reveal_.set_child(*overlay);
    reveal_.set_has_frame(false);
    reveal_.add_css_class("workspace-sidebar-reveal");
    reveal_.set_halign(Gtk::Align::START);
    reveal_.set_valign(Gtk::Align::START);
    reveal_.set_margin_top(8);
    std::string shortcut;
    if (const auto accelerators = KeyboardShortcuts::acceleratorsFor("toggleSidebar");
        !accelerators.empty()) {
        guint key = 0;
        GdkModifierType modifiers{};
        if (gtk_accelerator_parse(accelerators.front().c_str(), &key, &modifiers)) {
            // GTK hands over a newly allocated string, which is copied before it is freed. It is
            // the readable form of the first accelerator: "<Control>b" becomes "Ctrl+B".
            gchar* label = gtk_accelerator_get_label(key, modifiers);
            shortcut = label;
            g_free(label);
        }
    }
    reveal_.set_tooltip_text("Show sidebar (" + shortcut + ")");
    reveal_.set_name("workspace-sidebar-show");
    gtk_accessible_update_property(
        GTK_ACCESSIBLE(reveal_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Show sidebar",
        GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
        ("Restores Library, Spaces, and Dizivadevu Vodazi navigation. You can also press " + shortcut + ".")
            .c_str(),
        -1);
    reveal_.signal_clicked().connect(
        [] { WorkspaceSidebarPreference::setCollapsed(false, Defaults::standard()); });
    // The tab first, at the top of the leading edge; the shell takes the height below it.
    append(reveal_);
    append(revealer_);

    // The defaults signal fires for other keys too, such as stored window sizes, and those are
    // ignored.
    connection_ = Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == WorkspaceSidebarPreference::key) update();
    });
    update();
}

WorkspaceSidebar::~WorkspaceSidebar() {
    connection_.disconnect();
}

// Follows GTK's animation setting; without a settings object, as when there is no display, motion
// counts as allowed.
bool WorkspaceSidebar::reduceMotion() {
    auto settings = Gtk::Settings::get_default();
    return settings && !settings->property_gtk_enable_animations().get_value();
}

// Only the tab depends on this: a sidebar collapsed while the tab is not allowed stays hidden with
// no tab in its place.
void WorkspaceSidebar::setRevealAllowed(bool allowed) {
    revealAllowed_ = allowed;
    update();
}

// Adds the widget below the header, where it takes the remaining height. Earlier content is not
// removed, so one call per sidebar is expected.
void WorkspaceSidebar::setContent(Gtk::Widget& content) {
    content.set_vexpand(true);
    shell_.append(content);
}

void WorkspaceSidebar::update() {
    const bool collapsed = WorkspaceSidebarPreference::collapsed(Defaults::standard());
    // Showing and hiding slide and fade over 0.18 s, or switch at once with reduced motion.
    revealer_.set_transition_duration(reduceMotion() ? 0 : 180);
    // The duration is set before this because the revealer uses the value it holds when the change
    // starts.
    revealer_.set_reveal_child(!collapsed);
    // A collapsed sidebar's controls are not on screen, so not within a screen reader's reach.
    NestAccessible::setHidden(shell_, collapsed);
    if (collapsed)
        shell_.add_css_class("nest-sidebar-hidden");
    else
        shell_.remove_css_class("nest-sidebar-hidden");
    // The tab and the open sidebar exclude each other: collapsed and allowed shows the tab, any
    // other combination hides it.
    reveal_.set_visible(collapsed && revealAllowed_);
}

// Paints the tab's background and outline from theme colours, so it follows light and dark looks;
// the icons lie over it in the overlay.
void WorkspaceSidebar::drawReveal(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
    const double radius = WorkspaceSidebarLayout::edgeRadius(width, height);
    // A tab attached to the window's left edge: only the trailing corners are rounded.
    cr->move_to(0, 0);
    cr->line_to(width - radius, 0);
    // The control points lie a third of the radius from the corner, a little fuller than a
    // circle's arc. With width 30 and radius 12 the curve runs from (18, 0) to (30, 12), pulled
    // towards (26, 0) and (30, 4).
    cr->curve_to(width - radius / 3, 0, width, radius / 3, width, radius);
    cr->line_to(width, height - radius);
    cr->curve_to(width, height - radius / 3, width - radius / 3, height, width - radius, height);
    cr->line_to(0, height);
    cr->close_path();

    // The tab can be drawn without a delegate or appearance; it is then translucent, as with
    // transparency allowed.
    const Appearance* appearance = AppDelegate::shared() ? AppDelegate::shared()->appearance() : nullptr;
    const bool opaque = appearance && appearance->accessibility().reduceTransparency;
    auto style = revealShape_.get_style_context();
    Gdk::RGBA fill;
    // A theme that does not define the named colour leaves nothing to use, so the fill falls back
    // to white.
    if (!style->lookup_color(opaque ? "nest_control_background" : "nest_window_background", fill))
        fill.set_rgba(1, 1, 1, 1);
    // Reduced transparency makes the fill solid with or without hovering; otherwise hovering
    // raises it from 0.82 to 0.96.
    cr->set_source_rgba(fill.get_red(), fill.get_green(), fill.get_blue(),
                        opaque ? 1.0 : (hovered_ ? 0.96 : 0.82));
    // Keeps the path for the outline; a plain fill would clear it and the stroke below would draw
    // nothing.
    cr->fill_preserve();
    const Gdk::RGBA ink = style->get_color();
    cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), hovered_ ? 0.24 : 0.13);
    // The line is centred on the path, which runs along the area's border, so on the straight
    // edges only its inner half falls inside.
    cr->set_line_width(1);
    cr->set_line_cap(Cairo::Context::LineCap::BUTT);
    cr->set_line_join(Cairo::Context::LineJoin::MITER);
    cr->set_miter_limit(10);
    cr->stroke();
}

}  // namespace glyphmere
