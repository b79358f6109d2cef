// The two tabs the inspector draws itself: the styles list and the preview page.
#include <algorithm>

#include "library/Library.hpp"
#include "library/preview/OverlayPreview.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/inspector/CoverageView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "platform/NumberFormat.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

constexpr const char* alphabetText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789";

std::string oneDecimal(double value) {
    return NumberFormat::fixed(value, 1);
}

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. "é" is the
// bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so the result is 1. A
// combining mark counts as a character of its own.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// One card of the styles list: the style's name and actions over its preview, alone or over
// the current face.
class StyleCard : public Gtk::Box {
public:
    // A card is made blank and then reused for different faces as the list scrolls. The buttons
    // are therefore connected once, here, and call through the three function members, which each
    // bind replaces. Connecting them at bind time would add another handler with every reuse.
    StyleCard() : Gtk::Box(Gtk::Orientation::VERTICAL, 12) {
        add_css_class("card");
        set_margin_top(6);
        set_margin_bottom(6);
        auto header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        header->set_margin_start(16);
        header->set_margin_end(16);
        header->set_margin_top(16);
        name_.add_css_class("heading");
        name_.set_xalign(0);
        name_.set_hexpand(true);
        header->append(name_);
        for (Gtk::Button* button : {&inspect_, &compare_, &main_}) header->append(*button);
        inspect_.set_label("Inspect");
        compare_.set_label("Compare in library");
        main_.set_label("Use as main preview");
        inspect_.signal_clicked().connect([this] {
            if (onInspect) onInspect();
        });
        compare_.signal_clicked().connect([this] {
            if (onCompare) onCompare();
        });
        main_.signal_clicked().connect([this] {
            if (onMain) onMain();
        });
        append(*header);
        // The overlay takes its size from this main child; the candidate is laid over it and held
        // to the top edge, so that both start at the same height.
        overlay_.set_child(reference_);
        overlay_.add_overlay(candidate_);
        overlay_.set_margin_start(16);
        overlay_.set_margin_end(16);
        overlay_.set_margin_bottom(16);
        reference_.set_hexpand(true);
        candidate_.set_hexpand(true);
        candidate_.set_valign(Gtk::Align::START);
        append(overlay_);
    }

    // overlay: the card's face in orange over the reference in cyan; otherwise alone.
    void configure(const Library& library, const Face& face, const std::string& text, double size,
                   const std::string* reference) {
        // The card may have shown another face, or the other mode, just before. Both paths below
        // therefore set the candidate's visibility as well as the previews.
        name_.set_text(face.style.empty() ? face.name : face.style);
        NestAccessible::setRowLabel(*this, name_.get_text());
        // With a reference, both layers are derived from one OverlayPreview, so they share text
        // and size. The candidate is drawn partly through its widget's opacity, not through its
        // colour alone.
        if (reference) {
            OverlayPreview overlay{text,           face.name,    *reference,  size,
                                   &library.pro(), std::nullopt, std::nullopt};
            reference_.setPreview(overlay.referenceLayer());
            candidate_.setPreview(overlay.candidateLayer());
            candidate_.set_opacity(OverlayPreview::candidateOpacity);
            candidate_.set_visible(true);
            return;
        }
        FontPreview preview;
        preview.text = text;
        preview.name = face.name;
        preview.size = size;
        preview.wraps = true;
        // Looked up by the card's own face name. The member functions of settings_ would give the
        // axes and features of the face under inspection, which is a different one on most cards.
        preview.variations = DetailSettings::previewAxes(library, face.name);
        preview.features = DetailSettings::previewFeatures(library, face.name);
        reference_.setPreview(preview);
        // Hidden rather than removed, so the same card can go back to overlay mode at its next
        // bind.
        candidate_.set_visible(false);
    }

    // Empty until the first bind, which is why the click handlers test them.
    std::function<void()> onInspect, onCompare, onMain;

private:
    Gtk::Label name_;
    Gtk::Button inspect_, compare_, main_;
    Gtk::Overlay overlay_;
    FontPreviewWidget reference_, candidate_;
};

}  // namespace

// Made anew for each page that wants it and filled from preview_ and size_, which is how text and
// size carry over from one tab to another. The caller must append the returned row, which is
// managed and has no parent yet.
Gtk::Widget& DetailView::previewControls() {
    auto row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto field = Gtk::make_managed<Gtk::Entry>();
    field->set_placeholder_text("Preview text");
    field->set_text(preview_);
    field->set_hexpand(true);
    NestAccessible::setLabel(*field, "Preview text");
    // Connected after the text was set, so filling the field is not taken for an edit. The raw
    // pointer is sound because the handler belongs to the field's own signal and goes with it.
    field->signal_changed().connect([this, field] { setPreviewText(field->get_text()); });
    auto scale = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
    // The range has to come before the value: a scale clamps what it is given to the range in
    // force at that moment.
    scale->set_range(16, 160);
    scale->set_value(size_);
    scale->set_size_request(150, -1);
    scale->set_draw_value(false);
    NestAccessible::setLabel(*scale, "Preview size");
    // The cast drops the fraction, so 47.8 reads "47 pt" while the previews are still drawn at
    // 47.8.
    auto label = Gtk::make_managed<Gtk::Label>(NumberFormat::integer(static_cast<long long>(size_)) + " pt");
    label->set_size_request(50, -1);
    label->add_css_class("numeric");
    scale->signal_value_changed().connect([this, scale, label] {
        size_ = scale->get_value();
        label->set_text(NumberFormat::integer(static_cast<long long>(size_)) + " pt");
        refreshPreviews();
    });
    row->append(*field);
    row->append(*scale);
    row->append(*label);
    return *row;
}

// Sets legend_ and styleList_, whose presence tells setOverlayStyles() and refreshPreviews() that
// this page is shown. The list model holds only face names; the bind handler finds the face by
// name and reads text, size and overlay mode at that moment, so binding a row again is enough to
// bring its card up to date.
Gtk::Widget* DetailView::buildStylesList() {
    auto column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    auto overlayRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto check = Gtk::make_managed<Gtk::CheckButton>("Overlay comparison");
    check->set_active(overlayStyles_);
    check->signal_toggled().connect([this, check] { setOverlayStyles(check->get_active()); });
    legend_ = Gtk::make_managed<Gtk::Label>("Cyan: " + settings_.face().style + "; orange: each style");
    legend_->add_css_class("dim-label");
    legend_->set_visible(overlayStyles_);
    overlayRow->append(*check);
    overlayRow->append(*legend_);
    column->append(*overlayRow);
    column->append(previewControls());

    std::vector<Glib::ustring> names;
    for (const Face* face : settings_.orderedFaces()) names.emplace_back(face->name);
    styleList_ = Gtk::StringList::create(names);
    // Cards are made and bound only for the rows on screen.
    auto factory = Gtk::SignalListItemFactory::create();
    // Setup runs once per row widget and bind each time that widget gets an item, so anything that
    // depends on the face belongs in bind.
    factory->signal_setup().connect(
        [](const Glib::RefPtr<Gtk::ListItem>& item) { item->set_child(*Gtk::make_managed<StyleCard>()); });
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* card = dynamic_cast<StyleCard*>(item->get_child());
        auto object = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
        if (!card || !object) return;
        const std::string name = object->get_string();
        const Face* face = nullptr;
        for (const Face& each : settings_.family().faces)
            if (each.name == name) face = &each;
        if (!face) return;
        // Overlay mode hands over the current face's name as the reference, and null asks for the
        // plain card. The pointer is to a local string and serves only for the length of the call.
        const std::string current = settings_.face().name;
        card->configure(library_, *face, preview_, size_, overlayStyles_ ? &current : nullptr);
        card->onInspect = [this, name] {
            // Rebuilding removes this card: finish its click first.
            Glib::signal_idle().connect_once([this, name, alive = std::weak_ptr<bool>(alive_)] {
                if (alive.expired()) return;
                // Set without a rebuild of its own, because one follows on either path. choose()
                // returns early for the face already chosen, so that case has to rebuild directly.
                tab_ = "Preview";
                if (name == settings_.chosen())
                    rebuildContent();
                else
                    choose(name);
            });
        };
        // The overlay is set on the Library and not on this sheet, so the sheet then closes.
        card->onCompare = [this, name] {
            library_.setOverlayName(name);
            dismiss();
        };
        card->onMain = [this, name] {
            settings_.setMainPreview(name);
            reportSettings();
        };
    });
    // Rows cannot be selected; a style is acted on only through the buttons of its card.
    auto list = Gtk::make_managed<Gtk::ListView>(Gtk::NoSelection::create(styleList_), factory);
    NestAccessible::setLabel(*list, "Styles");
    auto scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    // The list is the scroller's direct child and so does its own scrolling, which lets it keep to
    // the rows near the visible part. A box between the two would give it its full height and a
    // card for every style.
    scroller->set_child(*list);
    column->append(*scroller);
    return column;
}

// Creates the widgets, records them in the members and leaves their content to
// updatePagePreviews(), which later changes use as well. That method tests only bigPreview_ before
// it also uses alphabet_, so the two must be set together and before the call.
Gtk::Widget* DetailView::buildPreviewPage() {
    const Face face = settings_.face();
    auto column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 18);
    column->set_margin(18);
    column->append(previewControls());

    auto wide = Gtk::make_managed<Gtk::ScrolledWindow>();
    wide->set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
    bigPreview_ = Gtk::make_managed<FontPreviewWidget>();
    bigPreview_->set_halign(Gtk::Align::START);
    wide->set_child(*bigPreview_);
    // A minimum, not a fixed height: size 60 gives 60 × 1.6 + 12 = 108 px. Vertical scrolling is
    // off, so the area still grows when the size slider makes the preview taller.
    wide->set_min_content_height(static_cast<int>(size_ * 1.6 + 12));
    column->append(*wide);

    // Entry i of axes_, sliders_ and sliderValues_ must describe the same axis, since
    // updatePagePreviews() walks them together. A face without axes gets neither the heading nor
    // the reset and copy buttons.
    axes_ = settings_.axes();
    if (!axes_.empty()) {
        auto heading = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto title = Gtk::make_managed<Gtk::Label>("Variable axes");
        title->add_css_class("heading");
        title->set_hexpand(true);
        title->set_xalign(0);
        auto reset = Gtk::make_managed<Gtk::Button>("Reset axes");
        // The sliders are moved by the update at the end, so the page need not be rebuilt.
        reset->signal_clicked().connect([this] {
            settings_.resetAxes();
            reportSettings();
            updatePagePreviews();
        });
        heading->append(*title);
        heading->append(*reset);
        column->append(*heading);
        for (const Axis& axis : axes_) {
            auto row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
            auto name = Gtk::make_managed<Gtk::Label>(axis.name);
            name->set_size_request(120, -1);
            name->set_xalign(0);
            auto slider = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
            // As with the size slider, range before value, and both before the handler is
            // connected, so that building the row writes nothing to the settings.
            slider->set_range(axis.min, axis.max);
            slider->set_value(settings_.axisValue(axis));
            slider->set_draw_value(false);
            slider->set_hexpand(true);
            setAccessibleLabel(*slider, axis.name);
            auto value = Gtk::make_managed<Gtk::Label>(oneDecimal(settings_.axisValue(axis)));
            value->set_size_request(65, -1);
            value->add_css_class("numeric");
            // The axis is captured by value because axes_ is cleared at the next rebuild. The
            // first test ignores moves made by updatePagePreviews() itself, which would otherwise
            // be stored again and call that method from within.
            slider->signal_value_changed().connect([this, axis, slider] {
                if (settingSliders_) return;
                if (!settings_.setAxisValue(axis, slider->get_value())) reportSettings();
                updatePagePreviews();
            });
            row->append(*name);
            row->append(*slider);
            row->append(*value);
            column->append(*row);
            sliders_.push_back(slider);
            sliderValues_.push_back(value);
        }
        auto copy = Gtk::make_managed<Gtk::Button>("Copy CSS variation settings");
        copy->set_halign(Gtk::Align::START);
        // The CSS text is made at the click, so it holds the values of that moment and not those
        // the page was built with.
        copy->signal_clicked().connect(
            [this] { get_clipboard()->set_text(settings_.cssVariationSettings()); });
        column->append(*copy);
    }

    // An empty box that keeps the place between the axes and the alphabet, since the coverage view
    // itself is replaced at each update.
    coverageSlot_ = Gtk::make_managed<Gtk::Box>();
    column->append(*coverageSlot_);
    alphabet_ = Gtk::make_managed<FontPreviewWidget>();
    alphabet_->setFixedHeight(60);
    alphabet_->set_hexpand(true);
    column->append(*alphabet_);
    auto name = Gtk::make_managed<Gtk::Label>(face.name);
    name->add_css_class("caption");
    name->add_css_class("monospace");
    name->set_selectable(true);
    name->set_xalign(0);
    column->append(*name);
    updatePagePreviews();

    auto scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_child(*column);
    return scroller;
}

// The shared answer to a new text, size or overlay mode. Each half does nothing when its page is
// not the one shown, so callers need not know the tab.
void DetailView::refreshPreviews() {
    if (styleList_) {
        // Re-binding the rows on screen redraws their cards.
        std::vector<Glib::ustring> names;
        // The names are copied out first, because the splice removes the strings they are read
        // from. Putting equal strings back still counts as a change of the model, and that is what
        // makes the list bind its rows again.
        for (guint i = 0; i < styleList_->get_n_items(); ++i) names.push_back(styleList_->get_string(i));
        styleList_->splice(0, styleList_->get_n_items(), names);
    }
    updatePagePreviews();
}

// Brings the preview page in line with preview_, size_ and the stored settings without replacing
// the controls, so a drag or typing goes on undisturbed. On any other tab bigPreview_ is null and
// nothing happens.
void DetailView::updatePagePreviews() {
    if (!bigPreview_) return;
    const Face face = settings_.face();
    FontPreview big;
    big.text = preview_;
    big.name = face.name;
    big.size = size_;
    big.variations = settings_.previewAxes();
    big.features = settings_.previewFeatures();
    bigPreview_->setPreview(big);
    // The width allows one size per character, with 860 px as the least. At size 48, ten
    // characters come to 480 and get 860, while thirty get 1440, which the surrounding area
    // scrolls sideways if it is narrower.
    bigPreview_->set_size_request(
        static_cast<int>(std::max(size_ * static_cast<double>(characterCount(preview_)), 860.0)),
        static_cast<int>(size_ * 1.6));
    // Copied from the big preview to keep the face, axes and features; only the text and the size
    // differ, so the size slider does not affect this line.
    FontPreview letters = big;
    letters.text = alphabetText;
    letters.size = 28;
    alphabet_->setPreview(letters);
    // The sliders show the stored values (again, after a failed save).
    settingSliders_ = true;
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const double value = settings_.axisValue(axes_[i]);
        if (sliders_[i]->get_value() != value) sliders_[i]->set_value(value);
        sliderValues_[i]->set_text(oneDecimal(value));
    }
    settingSliders_ = false;
    if (coverageSlot_) {
        while (Gtk::Widget* child = coverageSlot_->get_first_child()) coverageSlot_->remove(*child);
        // Built from the text and the face's coverage as they are now, hence a new view each time.
        coverageSlot_->append(*Gtk::make_managed<CoverageView>(preview_, face.coverage));
    }
}

}  // namespace glyphmere
