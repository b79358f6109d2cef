/*
 * Builds the shortcut list and filters it as the user types. The constructor makes the table's
 * groups once, with key names turned into readable labels, then lays out the header, search field
 * and scrolling list. Each search goes through rebuild(), which derives visible_ from the
 * unchanged groups_ and recreates the list's widgets to match. The "Done" button exists only in
 * the sheet form, and both it and the default action end in the dismiss callback.
 */
#include "app/window/GlyphmereShortcutReference.hpp"

#include "app/window/GlyphmereHelpStyle.hpp"

namespace glyphmere {

namespace {

// Turns GTK accelerator syntax into the text a user reads, for example "<Control>z" into "Ctrl+Z"
// in an English locale. Text that GTK cannot parse is returned unchanged, so an entry that is not
// an accelerator still shows something.
std::string acceleratorLabel(const std::string& accelerator) {
    guint key = 0;
    GdkModifierType modifiers{};
    if (!gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers)) return accelerator;
    gchar* label = gtk_accelerator_get_label(key, modifiers);
    std::string text = label ? label : accelerator;
    // GTK hands over a newly allocated string, which is freed only after its text was copied
    // above; g_free accepts null.
    g_free(label);
    return text;
}

// For decorative images whose meaning the neighbouring text already carries, so a screen reader
// skips them. The -1 ends the variadic list of states and must stay last.
void hideFromAccessibility(Gtk::Widget& widget) {
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
}

}  // namespace

GlyphmereShortcutReference::GlyphmereShortcutReference(std::function<void()> dismiss, bool embedded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 16),
      dismiss_(std::move(dismiss)),
      embedded_(embedded),
      groups_(GlyphmereShortcutTable::groups(acceleratorLabel)) {
    installGlyphmereHelpStyle();
    set_name("glyphmere-keyboard-shortcuts");
    if (!embedded_) {
        set_margin(26);
        // The size request leaves out the margins: 26 on both sides plus 598 gives 650 across, and
        // 26 + 528 + 26 gives 580 down. A change to the margin has to change the 52 as well.
        set_size_request(650 - 52, 580 - 52);
    }
    set_hexpand(true);
    set_vexpand(true);

    // Header: the keyboard symbol on its tile, the title and the line under it.
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 15);
    auto* tile = Gtk::make_managed<Gtk::Image>();
    tile->set_from_icon_name("input-keyboard-symbolic");
    tile->set_pixel_size(25);
    tile->set_size_request(52, 52);
    tile->set_valign(Gtk::Align::START);
    tile->add_css_class("glyphmere-symbol-tile");
    hideFromAccessibility(*tile);
    header->append(*tile);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    auto* title = Gtk::make_managed<Gtk::Label>("Keyboard Shortcuts");
    title->add_css_class("glyphmere-title");
    title->set_halign(Gtk::Align::START);
    auto* line = Gtk::make_managed<Gtk::Label>(
        "Commands follow the active workspace. Letterform tool keys work while its drawing canvas has "
        "focus.");
    line->add_css_class("glyphmere-small");
    line->add_css_class("dim-label");
    line->set_wrap(true);
    line->set_max_width_chars(100);
    line->set_xalign(0);
    line->set_halign(Gtk::Align::START);
    titles->append(*title);
    titles->append(*line);
    titles->set_hexpand(true);
    header->append(*titles);
    append(*header);

    g_object_set(search_.gobj(), "placeholder-text", "Search commands", nullptr);
    search_.set_name("glyphmere-shortcut-search");
    gtk_accessible_update_property(GTK_ACCESSIBLE(search_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Search keyboard shortcuts", -1);
    // GtkSearchEntry emits this signal a short moment after typing pauses, so the list is not
    // rebuilt for every key in a quick run.
    search_.signal_search_changed().connect([this] { rebuild(); });
    append(search_);
    append(*Gtk::make_managed<Gtk::Separator>());

    list_.set_margin_end(10);
    scroller_.set_child(list_);
    // With no horizontal scrolling the rows must fit the width, which is why the action and key
    // labels are set to wrap.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_vexpand(true);
    append(scroller_);

    if (!embedded_) {
        auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* note = Gtk::make_managed<Gtk::Label>("Also available from Help at any time.");
        note->add_css_class("caption");
        note->add_css_class("dim-label");
        note->set_hexpand(true);
        note->set_halign(Gtk::Align::START);
        footer->append(*note);
        done_ = Gtk::make_managed<Gtk::Button>("Done");
        done_->add_css_class("suggested-action");
        // The callback is tested at the click, so a reference made with an empty function has a
        // button that does nothing.
        done_->signal_clicked().connect([this] {
            if (dismiss_) dismiss_();
        });
        footer->append(*done_);
        append(*footer);
    }
    // The first fill: the search field is still empty here, and without this call the list would
    // stay blank until the first search.
    rebuild();
}

void GlyphmereShortcutReference::setSearch(const std::string& text) {
    search_.set_text(text);
    // Setting the text triggers the search signal only after its delay, so the list is rebuilt
    // here at once and visibleGroups() is right as soon as this returns. The later signal repeats
    // the work with the same result.
    rebuild();
}

// Does nothing when embedded, even if a callback was given, because done_ is then still null.
void GlyphmereShortcutReference::activateDefault() {
    if (done_ && dismiss_) dismiss_();
}

void GlyphmereShortcutReference::rebuild() {
    // Always filters the full groups_, not the previous result, so shortening the search text
    // brings groups back.
    visible_ = GlyphmereShortcutTable::visibleGroups(groups_, std::string(search_.get_text()));
    while (Gtk::Widget* child = list_.get_first_child()) list_.remove(*child);
    if (visible_.empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>("No matching commands");
        none->add_css_class("dim-label");
        none->set_hexpand(true);
        none->set_halign(Gtk::Align::CENTER);
        none->set_margin_top(28);
        list_.append(*none);
        // The old rows are already gone at this point, so the note is the list's only child.
        return;
    }
    for (const GlyphmereShortcutGroup& group : visible_) {
        auto* block = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
        block->set_hexpand(true);
        auto* heading = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        heading->set_margin_bottom(3);
        auto* symbol = Gtk::make_managed<Gtk::Image>();
        symbol->set_from_icon_name(group.symbol);
        symbol->add_css_class("glyphmere-accent-text");
        hideFromAccessibility(*symbol);
        auto* title = Gtk::make_managed<Gtk::Label>(group.title);
        title->add_css_class("glyphmere-group-title");
        heading->append(*symbol);
        heading->append(*title);
        block->append(*heading);
        for (const GlyphmereShortcut& shortcut : group.shortcuts) {
            auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
            row->set_margin_top(4);
            row->set_margin_bottom(4);
            auto* action = Gtk::make_managed<Gtk::Label>(shortcut.action);
            action->set_xalign(0);
            action->set_wrap(true);
            action->set_hexpand(true);
            // Both labels of a row use baseline alignment, so the action and its keys stay on one
            // text line even if their fonts differ in size.
            action->set_valign(Gtk::Align::BASELINE);
            auto* keys = Gtk::make_managed<Gtk::Label>(shortcut.keys);
            keys->add_css_class("glyphmere-keys");
            keys->add_css_class("dim-label");
            keys->set_justify(Gtk::Justification::RIGHT);
            keys->set_xalign(1);
            keys->set_wrap(true);
            keys->set_margin_start(12);
            keys->set_valign(Gtk::Align::BASELINE);
            row->append(*action);
            row->append(*keys);
            block->append(*row);
        }
        list_.append(*block);
    }
}

}  // namespace glyphmere
