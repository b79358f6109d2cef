/*
 * Lets the user pick a value for the OpenType features of a face and shows the result in a live
 * preview. The feature values and the preview text live outside the widget and are reached through
 * the two bindings, so a change is written with set and then read back with get when refresh()
 * redraws. refresh() sets the preview and calls rebuildRows(), which recreates the rows for the
 * tags that match the search. The metadata group stands apart from this and fills itself when it
 * is opened.
 */
#include "library/views/inspector/OpenTypeInspector.hpp"

#include "library/inspector/FeatureSettings.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

OpenTypeInspector::OpenTypeInspector(const Face& face, FeatureBinding features, TextBinding text,
                                     std::map<std::uint32_t, double> axes)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      face_(face),
      features_(std::move(features)),
      text_(std::move(text)),
      axes_(std::move(axes)) {
    set_margin(18);
    auto controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // GTK 4.8's search entry takes its placeholder as a property (it is no GtkEntry).
    g_object_set(query_.gobj(), "placeholder-text", "Search feature tags", nullptr);
    query_.set_hexpand(true);
    // A search changes which tags are listed but not their values, so the rows are rebuilt and the
    // preview is left alone.
    query_.signal_search_changed().connect([this] { rebuildRows(); });
    auto sample = Gtk::make_managed<Gtk::Button>("Feature sample");
    // The binding doesn't report back to this widget, so each button that writes through one calls
    // refresh() itself.
    sample->signal_clicked().connect([this] {
        text_.set(FeatureSettings::sampleText);
        refresh();
    });
    auto reset = Gtk::make_managed<Gtk::Button>("Reset features");
    reset->signal_clicked().connect([this] {
        features_.set({});
        refresh();
    });
    controls->append(query_);
    controls->append(*sample);
    controls->append(*reset);
    append(*controls);

    preview_ = Gtk::make_managed<FontPreviewWidget>();
    preview_->setFixedHeight(75);
    preview_->set_hexpand(true);
    append(*preview_);

    auto caption = Gtk::make_managed<Gtk::Label>(FeatureSettings::caption);
    caption->add_css_class("caption");
    caption->add_css_class("dim-label");
    caption->set_xalign(0);
    caption->set_wrap(true);
    append(*caption);

    auto scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    auto list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    list->append(rows_);
    // Decided once, from the tags the face has, and not from the search: a search without a match
    // leaves the list empty and shows no message. A null noTags_ is also what showsNoTagsMessage()
    // tests.
    if (face_.facts.features.empty()) {
        noTags_ = Gtk::make_managed<Gtk::Label>(FeatureSettings::noTagsText);
        noTags_->add_css_class("dim-label");
        noTags_->set_xalign(0);
        noTags_->set_wrap(true);
        list->append(*noTags_);
    }
    metadata_.set_label(FeatureSettings::metadataTitle);
    NestAccessible::setLabel(metadata_, FeatureSettings::metadataTitle);
    metadata_.set_expanded(false);
    metadata_.set_margin_top(12);
    // The catalogue is read afresh whenever the group opens.
    metadata_.property_expanded().signal_changed().connect([this] {
        // Closing the group also changes the property, and returns here with the old text left in
        // place. The next opening replaces that label through set_child(). If the font can't be
        // opened, the label is empty.
        if (!metadata_.get_expanded()) return;
        std::string text;
        if (auto font = OpenType::font(face_.name, 24)) text = FeatureSettings::metadata(*font);
        auto label = Gtk::make_managed<Gtk::Label>(text);
        label->add_css_class("caption");
        label->add_css_class("monospace");
        label->set_selectable(true);
        label->set_xalign(0);
        label->set_hexpand(true);
        label->set_wrap(true);
        metadata_.set_child(*label);
    });
    list->append(metadata_);
    scroller->set_child(*list);
    append(*scroller);
    refresh();
}

// Reports the rows as they stand after the search, in display order, not the full set of tags in
// the face.
std::vector<std::string> OpenTypeInspector::listedTags() const {
    std::vector<std::string> tags;
    for (const auto& [tag, chooser] : choosers_) tags.push_back(tag);
    return tags;
}

// Gives null for a tag without a row, which includes one hidden by the search. The pointer is good
// until the next rebuildRows(), which destroys the dropdowns.
Gtk::DropDown* OpenTypeInspector::valueChooser(const std::string& tag) const {
    for (const auto& [each, chooser] : choosers_)
        if (each == tag) return chooser;
    return nullptr;
}

// The preview is made from the stored settings and not from the dropdowns, so it shows what was
// really kept. The rows are rebuilt from the same source.
void OpenTypeInspector::refresh() {
    FontPreview preview;
    preview.text = text_.get();
    preview.name = face_.name;
    preview.size = 38;
    preview.variations = axes_;
    for (const auto& [tag, value] : features_.get()) preview.features[tag] = static_cast<int>(value);
    preview_->setPreview(preview);
    rebuildRows();
}

void OpenTypeInspector::rebuildRows() {
    while (Gtk::Widget* child = rows_.get_first_child()) rows_.remove(*child);
    // The removed rows took their dropdowns with them, so these pointers must go before new ones
    // are added.
    choosers_.clear();
    // One copy serves the whole pass, so the rows agree with each other and the binding isn't
    // called for each tag.
    const Features stored = features_.get();
    for (const std::string& tag : FeatureSettings::listed(face_.facts.features, query_.get_text())) {
        const auto& choices = FeatureSettings::choices(tag);
        std::vector<Glib::ustring> labels;
        for (const auto& [label, value] : choices) labels.emplace_back(label);
        auto row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        row->add_css_class("card");
        row->set_margin_start(2);
        auto tagLabel = Gtk::make_managed<Gtk::Label>(tag);
        tagLabel->add_css_class("monospace");
        tagLabel->set_size_request(55, -1);
        tagLabel->set_xalign(0);
        tagLabel->set_margin(8);
        auto name = Gtk::make_managed<Gtk::Label>(FeatureSettings::label(tag));
        name->set_xalign(0);
        name->set_hexpand(true);
        auto chooser = Gtk::make_managed<Gtk::DropDown>(Gtk::StringList::create(labels));
        chooser->set_size_request(145, -1);
        chooser->set_margin(8);
        // The stored value is selected before the signal below is connected. The other way round,
        // merely drawing the rows would write to the binding and schedule another refresh.
        const int value = FeatureSettings::value(stored, tag);
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i].second == value) chooser->set_selected(static_cast<guint>(i));
        chooser->property_selected().signal_changed().connect([this, tag, chooser] {
            const guint index = chooser->get_selected();
            const auto& all = FeatureSettings::choices(tag);
            // GTK reports an empty selection as the largest guint, which this test catches along
            // with other positions outside the list.
            if (index >= all.size()) return;
            // The settings are fetched again instead of using the copy from the rebuild, so
            // changes made since then to other tags are kept. The redraw waits for idle time
            // because it destroys the dropdown whose signal is being handled.
            features_.set(FeatureSettings::withValue(features_.get(), tag, all[index].second));
            // Rows redraw from the stored settings at the next turn (a failed save shows the old value).
            Glib::signal_idle().connect_once(sigc::mem_fun(*this, &OpenTypeInspector::refresh));
        });
        row->append(*tagLabel);
        row->append(*name);
        row->append(*chooser);
        rows_.append(*row);
        choosers_.emplace_back(tag, chooser);
    }
}

}  // namespace glyphmere
