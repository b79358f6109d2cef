/*
 * Builds the collapsible sidebar section and the icon menu button, and steers the keyboard focus
 * when popovers close. A section keeps no open state of its own: a click writes the stored value,
 * and the change signal then brings chevron, content and accessible state in line through
 * update(). For popovers, returnFocusFromPopover() leaves a weak reference on the popover, and a
 * hook on the closed signal of the whole popover class reads it. The hook works only after
 * keepFocusOutOfClosedPopovers() has run, which nestIconMenu() sees to.
 */
#include "ui/NestControls.hpp"

#include "platform/Defaults.hpp"

namespace glyphmere {

SidebarSection::SidebarSection(const std::string& title, std::string key, Gtk::Widget& content,
                               std::function<void()> onAdd, const std::string& addLabel)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6),
      key_(std::move(key)),
      content_(content),
      onAdd_(std::move(onAdd)),
      header_(Gtk::Orientation::HORIZONTAL, 8),
      titleRow_(Gtk::Orientation::HORIZONTAL, 6) {
    set_margin_top(20);
    header_.set_margin_start(14);
    header_.set_margin_end(14);
    title_.set_text(title);
    title_.add_css_class("caption-heading");
    title_.set_hexpand(true);
    title_.set_halign(Gtk::Align::START);
    titleRow_.append(title_);
    titleRow_.append(chevron_);
    titleRow_.add_css_class("dim-label");
    titleButton_.set_child(titleRow_);
    titleButton_.set_has_frame(false);
    titleButton_.set_hexpand(true);
    gtk_accessible_update_property(GTK_ACCESSIBLE(titleButton_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   title.c_str(), -1);
    titleButton_.signal_clicked().connect([this] { setExpanded(!expanded()); });
    header_.append(titleButton_);
    if (onAdd_) {
        add_.set_icon_name("list-add-symbolic");
        add_.set_has_frame(false);
        add_.set_size_request(28, 28);
        add_.set_tooltip_text(addLabel);
        gtk_accessible_update_property(GTK_ACCESSIBLE(add_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       addLabel.c_str(), -1);
        add_.signal_clicked().connect([this] { onAdd_(); });
        header_.append(add_);
    }
    append(header_);
    append(content_);
    // Also hears changes made elsewhere, so two sections with the same key open and close
    // together. The slot captures this, which is why the destructor disconnects it.
    connection_ = Defaults::standard().signalChanged().connect([this](const std::string& changed) {
        if (changed == key_) update();
    });
    update();
}

SidebarSection::~SidebarSection() {
    connection_.disconnect();
}

bool SidebarSection::expanded() const {
    return Defaults::standard().boolValue(key_, true);
}

void SidebarSection::setExpanded(bool expanded) {
    Defaults::standard().set(key_, expanded);
}

void SidebarSection::update() {
    const bool open = expanded();
    chevron_.set_from_icon_name(open ? "pan-down-symbolic" : "pan-end-symbolic");
    content_.set_visible(open);
    gtk_accessible_update_state(GTK_ACCESSIBLE(titleButton_.gobj()), GTK_ACCESSIBLE_STATE_EXPANDED, open, -1);
}

void nestIconMenu(Gtk::MenuButton& menu) {
    menu.set_has_frame(false);
    menu.set_always_show_arrow(false);
    menu.set_hexpand(false);
    menu.set_vexpand(false);
    menu.set_halign(Gtk::Align::CENTER);
    menu.set_valign(Gtk::Align::CENTER);
    menu.set_margin_start(6);
    menu.set_margin_end(6);
    menu.set_size_request(30, 28);
    keepFocusOutOfClosedPopovers();
}

namespace {

// The widget named to take the focus back from a popover: a weak reference, empty once it is gone.
GQuark focusReturnQuark() {
    static const GQuark quark = g_quark_from_static_string("glyphmere-focus-return");
    return quark;
}

void freeWeakReference(gpointer reference) {
    g_weak_ref_clear(static_cast<GWeakRef*>(reference));
    delete static_cast<GWeakRef*>(reference);
}

// Runs for each popover that closes in the process and acts only if the focus is the popover or
// something inside it. The target is the popover's parent, unless returnFocusFromPopover() named a
// widget. Returning TRUE keeps the hook installed; FALSE would remove it after the first popover.
gboolean focusOutOfClosedPopover(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 1 || !G_VALUE_HOLDS(&values[0], GTK_TYPE_POPOVER)) return TRUE;
    GtkWidget* popover = GTK_WIDGET(g_value_get_object(&values[0]));
    GtkRoot* root = gtk_widget_get_root(popover);
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (!focus || (focus != popover && !gtk_widget_is_ancestor(focus, popover))) return TRUE;
    GtkWidget* opener = gtk_widget_get_parent(popover);
    GtkWidget* named = nullptr;
    if (auto* reference = static_cast<GWeakRef*>(g_object_get_qdata(G_OBJECT(popover), focusReturnQuark()))) {
        named = static_cast<GtkWidget*>(g_weak_ref_get(reference));
        // A named widget that is gone or has moved to another window gives null, not the parent:
        // the focus is then cleared below.
        opener = named && gtk_widget_get_root(named) == root ? named : nullptr;
    }
    // A field takes it as typing goes on: its text not selected, the caret at its end.
    if (opener && GTK_IS_ENTRY(opener)) {
        if (gtk_entry_grab_focus_without_selecting(GTK_ENTRY(opener)))
            gtk_editable_set_position(GTK_EDITABLE(opener), -1);
        else
            gtk_root_set_focus(root, nullptr);
    } else if (!opener || !gtk_widget_grab_focus(opener)) {
        gtk_root_set_focus(root, nullptr);
    }
    // g_weak_ref_get() gave a strong reference, which kept the widget alive through the focus
    // change.
    if (named) g_object_unref(named);
    return TRUE;
}

}  // namespace

void keepFocusOutOfClosedPopovers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The signal exists once the class does; the class is kept for the process.
    g_type_class_ref(GTK_TYPE_POPOVER);
    // An emission hook covers popovers of derived types too, so menus need no connection each.
    g_signal_add_emission_hook(g_signal_lookup("closed", GTK_TYPE_POPOVER), 0, focusOutOfClosedPopover,
                               nullptr, nullptr);
}

Gtk::Widget* liveFocus(Gtk::Root& root) {
    GtkWidget* focus = gtk_root_get_focus(root.gobj());
    if (!focus) return nullptr;
    // glibmm leaves this mark on an object whose C++ wrapper is deleted while GTK still holds it.
    if (g_object_get_qdata(G_OBJECT(focus), Glib::quark_cpp_wrapper_deleted_)) {
        gtk_root_set_focus(root.gobj(), nullptr);
        return nullptr;
    }
    return Glib::wrap(focus);
}

void returnFocusFromPopover(Gtk::Popover& popover, Gtk::Widget& to) {
    // GLib tracks a weak reference by its address, so it lives on the heap. Naming another widget
    // replaces the data, and the destroy function frees the old reference, as it does when the
    // popover goes.
    auto* reference = new GWeakRef;
    g_weak_ref_init(reference, to.gobj());
    g_object_set_qdata_full(G_OBJECT(popover.gobj()), focusReturnQuark(), reference, freeWeakReference);
}

}  // namespace glyphmere
