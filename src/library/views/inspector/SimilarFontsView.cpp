/*
 * Lists the families that resemble a reference face, with label buttons for the inspected family
 * above them. The library holds the data: rebuild() asks it for results, stores them in results_
 * and draws the whole view again from there. Rows are made on demand by resultRow(), which looks
 * up results_ by index. Clicks go to the library or to the SimilarFamilies helpers and don't
 * redraw the view themselves; the redraw comes from the library's change signal.
 */
#include "library/views/inspector/SimilarFontsView.hpp"

#include "library/Library.hpp"
#include "library/inspector/SimilarFamilies.hpp"
#include "library/views/IntelligenceStyle.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

SimilarFontsView::SimilarFontsView(Library& library, Family family, Face reference, std::string preview,
                                   std::function<void()> dismiss)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14),
      library_(library),
      family_(std::move(family)),
      reference_(std::move(reference)),
      preview_(std::move(preview)),
      dismiss_(std::move(dismiss)) {
    installIntelligenceStyle();
    set_margin(18);
    set_vexpand(true);
    // These four properties trigger a redraw of what is shown, and other changes are ignored. The
    // rebuild goes through scheduleIdleUpdate with a pending flag and the alive_ token, instead of
    // being called directly from the signal.
    changed_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property != LibraryProperty::pro && property != LibraryProperty::comparison &&
            property != LibraryProperty::families && property != LibraryProperty::saved)
            return;
        scheduleIdleUpdate(rebuildPending_, alive_, [this] { rebuild(); });
    });
    rebuild();
}

// The handler captures this, so it must be cut off before the members it uses are gone.
SimilarFontsView::~SimilarFontsView() {
    changed_.disconnect();
}

// The names come from the last rebuild(), in the order in which the library returned the results.
std::vector<std::string> SimilarFontsView::listed() const {
    std::vector<std::string> names;
    for (const FontSimilarityResult& result : results_) names.push_back(result.family.name);
    return names;
}

// Gives null for an unknown tag. The button is replaced by the next rebuild(), so the pointer
// shouldn't be kept across one.
Gtk::Button* SimilarFontsView::labelButton(const std::string& tag) const {
    for (const auto& [each, button] : labelButtons_)
        if (each == tag) return button;
    return nullptr;
}

// Starts from an empty box each time. The button pointers and rows_ refer to widgets that the loop
// has just removed, so they are reset before anything new is built.
void SimilarFontsView::rebuild() {
    while (Gtk::Widget* child = get_first_child()) remove(*child);
    labelButtons_.clear();
    badgeTexts_.clear();
    rows_ = nullptr;
    // The results are replaced after the old rows are gone, because the callbacks of those rows
    // read results_ by index.
    results_ = library_.similarFamilies(reference_, SimilarFamilies::limit);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    titles->set_hexpand(true);
    auto* title = Gtk::make_managed<Gtk::Label>(SimilarFamilies::title);
    title->add_css_class("title-3");
    title->set_xalign(0);
    titles->append(*title);
    Gtk::Label& note = captionLabel(SimilarFamilies::note);
    note.set_wrap(true);
    note.set_max_width_chars(90);
    titles->append(note);
    header->append(*titles);
    for (const SimilarFamilies::Badge& badge : SimilarFamilies::badges(reference_)) {
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
        box->set_valign(Gtk::Align::START);
        box->append(iconImage(badge.icon));
        box->append(captionLabel(badge.text, false));
        header->append(*box);
        badgeTexts_.push_back(badge.text);
    }
    append(*header);

    auto* labels = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    Gtk::Label& labelsTitle = captionLabel(SimilarFamilies::labelsTitle);
    labelsTitle.set_valign(Gtk::Align::CENTER);
    labels->append(labelsTitle);
    for (const SimilarFamilies::VisualLabel& label : SimilarFamilies::visualLabels)
        labels->append(visualLabel(label.title, label.tag));
    Gtk::Label& labelsNote = captionLabel(SimilarFamilies::labelsNote);
    labelsNote.add_css_class("caption");
    labelsNote.set_valign(Gtk::Align::CENTER);
    labelsNote.set_wrap(true);
    labelsNote.set_hexpand(true);
    labels->append(labelsNote);
    append(*labels);

    append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));

    // With no results, rows_ stays null and the view ends with the message, so code that uses
    // rows_ has to allow for null.
    if (results_.empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>(SimilarFamilies::emptyText);
        none->add_css_class("dim-label");
        none->set_margin(30);
        none->set_hexpand(true);
        none->set_halign(Gtk::Align::CENTER);
        append(*none);
        return;
    }
    rows_ = Gtk::make_managed<NestLazyRows>(10);
    rows_->buildRow = [this](unsigned index) { return resultRow(index); };
    // The index is checked against the current results, and one beyond them gives an empty name.
    rows_->rowLabel = [this](unsigned index) {
        return index < results_.size() ? results_[index].family.name : std::string();
    };
    rows_->setLabel("Similar fonts");
    rows_->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    append(*rows_);
    // The count comes last, when the callbacks that build and name the rows are already in place.
    rows_->setCount(static_cast<unsigned>(results_.size()));
}

// The on state is read while the button is built and captured by its click handler, so a click
// asks for the opposite of what the button shows. The tag is that of family_, the inspected
// family, not of a family in the results.
Gtk::Widget& SimilarFontsView::visualLabel(const std::string& title, const std::string& tag) {
    const bool on = SimilarFamilies::labelOn(library_, family_, tag);
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* text = Gtk::make_managed<Gtk::Label>(title);
    if (on) {
        Gtk::Image& check = iconImage("object-select-symbolic");
        check.add_css_class("nest-accent");
        content->append(check);
        text->add_css_class("nest-accent");
    }
    content->append(*text);
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_child(*content);
    button->set_valign(Gtk::Align::CENTER);
    if (on) button->add_css_class("intelligence-label-on");
    // The check mark and the accent colour are visual cues, so the state is also spelled out in
    // the accessible name.
    setAccessibleLabel(*button, title + (on ? ", on" : ""));
    button->signal_clicked().connect([this, tag, on] {
        // The button is still handling its click: the change lands after it.
        Glib::signal_idle().connect_once([this, tag, on, alive = std::weak_ptr<char>(alive_)] {
            // The idle call can run after the view has been destroyed. The weak pointer doesn't
            // keep alive_ going, so it has expired by then and the call ends without touching
            // this.
            if (!alive.expired()) setTag(tag, !on);
        });
    });
    labelButtons_.emplace_back(tag, button);
    return *button;
}

// Returns null for an index past the end of the results. Otherwise it builds the name line, the
// sample text in the result's face and the reasons on the left, and the actions on the right.
Gtk::Widget* SimilarFontsView::resultRow(unsigned index) {
    if (index >= results_.size()) return nullptr;
    const FontSimilarityResult& result = results_[index];
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
    row->add_css_class("intelligence-row");

    auto* left = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
    left->set_hexpand(true);
    Gtk::Box* line = &familyStyleTitle(result.family.name, result.face.style);
    line->append(flexibleSpace());
    line->append(captionLabel(std::string(rawName(library_.category(result.family)))));
    left->append(*line);

    left->append(resultSample(preview_, result.face, SimilarFamilies::previewSize, 44));

    Gtk::Label& reasons = captionLabel(SimilarFamilies::reasonsText(result.reasons));
    reasons.set_wrap(true);
    left->append(reasons);
    row->append(*left);

    auto* right = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
    right->set_valign(Gtk::Align::START);
    right->set_halign(Gtk::Align::END);
    auto button = [right](const std::string& label, std::function<void()> action) {
        auto* made = Gtk::make_managed<Gtk::Button>(label);
        made->signal_clicked().connect(std::move(action));
        right->append(*made);
    };
    // result refers into results_, which the next rebuild() replaces. The click handlers therefore
    // capture copies, which stay valid however long the row lives.
    const Family family = result.family;
    const Face face = result.face;
    button("Inspect", [this, family] { open(family); });
    // The title is worked out once, when the row is built. It stays current because a change of
    // the comparison property is one of those that rebuild the view.
    button(SimilarFamilies::shortlistTitle(library_, family), [this, family] { library_.compare(family); });
    button("New typeboard",
           [this, face] { SimilarFamilies::newTypeboard(library_, reference_, face, dismiss_); });
    row->append(*right);
    return row;
}

// dismiss_ is passed along so that the helper can close the surroundings of this view as part of
// opening the family.
void SimilarFontsView::open(const Family& family) {
    SimilarFamilies::open(library_, family, dismiss_);
}

void SimilarFontsView::setTag(const std::string& tag, bool enabled) {
    SimilarFamilies::setTag(library_, family_, tag, enabled);
}

}  // namespace glyphmere
