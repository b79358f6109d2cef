#include "library/views/inspector/SimilarFontsView.hpp"

#include <set>

#include "library/Library.hpp"
#include "library/inspector/DetailSettings.hpp"
#include "library/inspector/SimilarFamilies.hpp"
#include "library/views/FontPreviewWidget.hpp"

namespace glyphmere {

SimilarFontsView::SimilarFontsView(Library& library, Family family, Face reference, std::string preview,
                                   std::function<void()> dismiss)
    : library_(library),
      family_(std::move(family)),
      reference_(std::move(reference)),
      preview_(std::move(preview)),
      dismiss_(std::move(dismiss)) {
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_vexpand(true);
    column_.set_margin(18);
    auto title = Gtk::make_managed<Gtk::Label>("Similar in my library");
    title->add_css_class("heading");
    title->set_xalign(0);
    column_.append(*title);
    chips_.set_selection_mode(Gtk::SelectionMode::NONE);
    chips_.set_max_children_per_line(8);
    column_.append(chips_);

    const auto results = library_.similarFamilies(reference_, SimilarFamilies::limit);
    std::set<std::string> tags = SimilarFamilies::visualTags(library_, reference_);
    for (const FontSimilarityResult& result : results) {
        listed_.push_back(result.family.name);
        auto card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        card->add_css_class("card");
        auto header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        header->set_margin(12);
        auto name = Gtk::make_managed<Gtk::Label>(result.family.name);
        name->add_css_class("heading");
        name->set_xalign(0);
        name->set_hexpand(true);
        auto openButton = Gtk::make_managed<Gtk::Button>("Inspect");
        openButton->signal_clicked().connect([this, family = result.family] { open(family); });
        header->append(*name);
        header->append(*openButton);
        card->append(*header);
        std::string reasons;
        for (const std::string& reason : result.reasons)
            reasons += (reasons.empty() ? "" : " \u00B7 ") + reason;
        if (!reasons.empty()) {
            auto why = Gtk::make_managed<Gtk::Label>(reasons);
            why->add_css_class("dim-label");
            why->add_css_class("caption");
            why->set_xalign(0);
            why->set_wrap(true);
            why->set_margin_start(12);
            card->append(*why);
        }
        FontPreview sample;
        sample.text = preview_;
        sample.name = result.face.name;
        sample.size = 28;
        sample.wraps = true;
        sample.maximumLines = 2;
        sample.variations = DetailSettings::previewAxes(library_, result.face.name);
        sample.features = DetailSettings::previewFeatures(library_, result.face.name);
        auto widget = Gtk::make_managed<FontPreviewWidget>();
        widget->setPreview(sample);
        widget->set_margin_start(12);
        widget->set_margin_end(12);
        widget->set_margin_bottom(12);
        card->append(*widget);
        column_.append(*card);
        auto found = library_.pro().tags.find(result.face.name);
        if (found != library_.pro().tags.end())
            for (const std::string& tag : found->second)
                if (tag.starts_with("visual/")) tags.insert(tag);
    }
    if (results.empty()) {
        auto none = Gtk::make_managed<Gtk::Label>("No similar families in the Library.");
        none->add_css_class("dim-label");
        none->set_xalign(0);
        column_.append(*none);
    }
    chipTags_.assign(tags.begin(), tags.end());
    rebuildChips();
    set_child(column_);
}

void SimilarFontsView::open(const Family& family) {
    SimilarFamilies::open(library_, family, dismiss_);
}

void SimilarFontsView::setTag(const std::string& tag, bool enabled) {
    SimilarFamilies::setTag(library_, reference_, tag, enabled);
    // The chip that asked is still handling its click.
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &SimilarFontsView::rebuildChips));
}

void SimilarFontsView::rebuildChips() {
    while (Gtk::Widget* child = chips_.get_first_child()) chips_.remove(*child);
    const auto set = SimilarFamilies::visualTags(library_, reference_);
    for (const std::string& tag : chipTags_) {
        const bool on = set.contains(tag);
        auto content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
        if (on) content->append(*Gtk::make_managed<Gtk::Image>(Glib::ustring("object-select-symbolic")));
        content->append(*Gtk::make_managed<Gtk::Label>(tag.substr(7)));
        auto chip = Gtk::make_managed<Gtk::Button>();
        chip->set_child(*content);
        chip->add_css_class("pill");
        chip->signal_clicked().connect([this, tag, on] { setTag(tag, !on); });
        chips_.append(*chip);
    }
    chips_.set_visible(!chipTags_.empty());
}

}  // namespace glyphmere
