/*
 * Builds a modal window from a heading, a column of lines and a row of buttons, and leaves closing
 * it to the owner. The close request, Escape and the dismiss button all lead to onDismiss, and the
 * sheet does not close by itself. The text lines are also gathered into the window's accessible
 * description, which is renewed whenever one of them changes.
 */
#include "library/views/LibrarySheet.hpp"

#include "ui/NestAccessible.hpp"

namespace glyphmere {

LibrarySheet::LibrarySheet(const std::string& title, Gtk::Window* parent, Kind kind) {
    set_title(title);
    if (kind == Kind::toolWindow)
        NestAccessible::setLabel(*this, title);
    else
        NestAccessible::announce(
            *this,
            kind == Kind::alert ? NestAccessible::WindowKind::alert : NestAccessible::WindowKind::dialog,
            title);
    set_modal(true);
    add_css_class("nest-tinted");
    set_resizable(false);
    set_default_size(420, -1);
    // Without a parent the sheet is neither tied to a window nor added to an application here.
    if (parent) {
        set_transient_for(*parent);
        set_application(parent->get_application());
    }
    auto heading = Gtk::make_managed<Gtk::Label>(title);
    heading->add_css_class("title-3");
    heading->set_halign(Gtk::Align::START);
    heading->set_wrap(true);
    body_.set_margin(20);
    body_.append(*heading);
    body_.append(lines_);
    buttons_.set_halign(Gtk::Align::END);
    buttons_.set_margin_top(8);
    body_.append(buttons_);
    set_child(body_);
    // Connected ahead of the default handler, and returning true stops that handler from closing
    // the window. onDismiss is looked up at the moment of the request, so it may be set after
    // construction; while it is empty the request has no effect.
    signal_close_request().connect(
        [this] {
            if (onDismiss) onDismiss();
            return true;
        },
        false);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            // Other keys return false and go on to the focused widget.
            if (key != GDK_KEY_Escape) return false;
            if (onDismiss) onDismiss();
            return true;
        },
        false);
    add_controller(keys);
}

// The returned label may be given new text later; its change signal runs describe() again. The
// sheet owns the label.
Gtk::Label& LibrarySheet::addLine(const std::string& text, bool secondary) {
    auto label = Gtk::make_managed<Gtk::Label>(text);
    label->set_halign(Gtk::Align::START);
    label->set_xalign(0);
    label->set_wrap(true);
    label->set_max_width_chars(60);
    label->set_selectable(false);
    if (secondary) label->add_css_class("dim-label");
    lines_.append(*label);
    // The lines are the sheet's description, also after one of them changes.
    label->property_label().signal_changed().connect(sigc::mem_fun(*this, &LibrarySheet::describe));
    describe();
    return *label;
}

void LibrarySheet::describe() {
    std::string description;
    for (Gtk::Widget* child = lines_.get_first_child(); child; child = child->get_next_sibling()) {
        auto* label = dynamic_cast<Gtk::Label*>(child);
        // Widgets that are not labels and empty lines are skipped, so "A", "" and "B" give "A\nB"
        // without a blank line.
        if (!label || label->get_text().empty()) continue;
        if (!description.empty()) description += "\n";
        description += label->get_text();
    }
    NestAccessible::setDescription(*this, description);
}

void LibrarySheet::addWidget(Gtk::Widget& widget) {
    lines_.append(widget);
}

// Takes the whole standard body out of the window, heading and buttons included. The body is a
// member and lives on, but lines and buttons added to it are no longer shown.
void LibrarySheet::setContent(Gtk::Widget& content) {
    unset_child();
    set_child(content);
}

Gtk::Button& LibrarySheet::addButton(const std::string& label, std::function<void()> action, bool isDefault) {
    auto button = Gtk::make_managed<Gtk::Button>(label);
    button->signal_clicked().connect(std::move(action));
    if (isDefault) {
        button->add_css_class("suggested-action");
        // The default widget is the one Enter activates; a window has one, so a later default
        // button takes over.
        set_default_widget(*button);
    }
    buttons_.append(*button);
    return *button;
}

Gtk::Button& LibrarySheet::addDismissButton(const std::string& label, bool isDefault) {
    return addButton(
        label,
        [this] {
            if (onDismiss) onDismiss();
        },
        isDefault);
}

}  // namespace glyphmere
