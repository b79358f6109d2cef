/*
 * Binds a form of text fields, menus and number fields to the library's advanced filter. A user's
 * change passes through the form's edit function into the filter; a change of the filter, from
 * here or elsewhere, returns through the library's signal and refreshes the controls. The updating
 * flag marks the periods when the code itself fills controls, so their handlers do not write those
 * values back. The tag menu also depends on a cached list of values, which must be built before
 * the first refresh.
 */
#include "library/views/AdvancedFiltersView.hpp"

#include "library/Library.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

namespace Form = AdvancedFilterForm;

void setText(Gtk::Entry& field, const std::string& text) {
    // Setting equal text would still reset the cursor, which matters because a refresh can arrive
    // while the user is typing in this very field.
    if (std::string(field.get_text()) != text) field.set_text(text);
}

void accessible(Gtk::Widget& widget, const std::string& label) {
    NestAccessible::setLabel(widget, label);
}

}  // namespace

AdvancedFiltersView::AdvancedFiltersView(Library& library)
    : Gtk::Box(Gtk::Orientation::VERTICAL, Form::spacing), library_(library) {
    set_name("advanced-filters");
    set_margin(Form::inset);

    title_.add_css_class("heading");
    title_.set_halign(Gtk::Align::START);
    title_.set_hexpand(true);
    header_.append(title_);
    reset_.signal_clicked().connect([this] { Form::reset(library_); });
    header_.append(reset_);
    append(header_);

    // Builds one text field whose handler hands the whole text to the given store function. The
    // field is captured by reference, so it must be a member of the view and not a local.
    const auto textField = [this](Gtk::Entry& field, const std::string& placeholder,
                                  std::function<void(AdvancedFilter&, const std::string&)> store) {
        field.set_placeholder_text(placeholder);
        // The small requested width lets the form become narrow, while the expansion makes the
        // field fill the space there is.
        field.set_width_chars(1);
        field.set_hexpand(true);
        accessible(field, placeholder);
        field.signal_changed().connect([this, &field, store = std::move(store)] {
            // Filling the field from update() also emits this signal; without the guard that would
            // start another edit of the filter.
            if (updating_) return;
            const std::string text = field.get_text();
            Form::edit(library_, [&](AdvancedFilter& filter) { store(filter, text); });
        });
        append(field);
    };
    textField(foundry_, "Manufacturer / foundry",
              [](AdvancedFilter& filter, const std::string& text) { filter.foundry = text; });
    textField(feature_, "OpenType tag, e.g. smcp",
              [](AdvancedFilter& filter, const std::string& text) { filter.feature = text; });

    // Each option pairs the shown label with the stored value. The list must not be empty, because
    // the first option's value is the initial choice; the update() at the end of construction then
    // selects the filter's own value.
    const auto dropdown = [this](const std::string& title, const Form::Options& options,
                                 std::function<void(AdvancedFilter&, const std::string&)> store) {
        auto made = std::make_unique<NestDropdown<std::string>>(
            title, options, std::string(options.front().second),
            [this, store = std::move(store)](const std::string& value) {
                if (updating_) return;
                Form::edit(library_, [&](AdvancedFilter& filter) { store(filter, value); });
            });
        made->set_halign(Gtk::Align::START);
        append(*made);
        return made;
    };
    format_ = dropdown("File type", Form::formatOptions(),
                       [](AdvancedFilter& filter, const std::string& value) { filter.format = value; });
    slant_ = dropdown("Style", Form::slantOptions(),
                      [](AdvancedFilter& filter, const std::string& value) { filter.slant = value; });

    auto* weight = Gtk::make_managed<Gtk::Label>("Weight");
    weightRow_.append(*weight);
    // Both weight fields share this setup; comparing the address puts the word "to" after the
    // first one only.
    for (auto [field, placeholder] : {std::pair{&minimumWeight_, "Min"}, std::pair{&maximumWeight_, "Max"}}) {
        field->set_placeholder_text(placeholder);
        accessible(*field, std::string(placeholder) + " weight");
        field->set_width_chars(1);
        field->set_max_width_chars(4);
        field->set_size_request(Form::weightFieldWidth, -1);
        // Weights are taken at each change of the text, unlike the glyph count below, so the
        // filter follows the typing.
        field->signal_changed().connect([this, field] { numberEdited(*field); });
        weightRow_.append(*field);
        if (field == &minimumWeight_) weightRow_.append(*Gtk::make_managed<Gtk::Label>("to"));
    }
    append(weightRow_);
    // The field shows its number (0 when unset), so its name stands beside it.
    auto* glyphRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* glyphTitle = Gtk::make_managed<Gtk::Label>("Minimum glyph count");
    glyphRow->append(*glyphTitle);
    minimumGlyphs_.set_placeholder_text("Minimum glyph count");
    minimumGlyphs_.set_width_chars(1);
    minimumGlyphs_.set_hexpand(true);
    accessible(minimumGlyphs_, "Minimum glyph count");
    // The count is read once entered (Return or leaving the field), not at each keystroke:
    // "12.5" is refused as a whole rather than taken as 12 on the way.
    minimumGlyphs_.signal_activate().connect([this] { glyphsEntered(); });
    auto leave = Gtk::EventControllerFocus::create();
    // Return followed by leaving the field runs the handler twice; the second run finds the same
    // text and stores the same number.
    leave->signal_leave().connect([this] { glyphsEntered(); });
    minimumGlyphs_.add_controller(leave);
    glyphRow->append(minimumGlyphs_);
    append(*glyphRow);

    // Starts with the "Any" entry alone, whose stored value is empty; rebuildTags() puts in the
    // real list.
    tag_ = dropdown("Tag", {{"Any", ""}},
                    [](AdvancedFilter& filter, const std::string& value) { filter.tag = value; });
    activation_ =
        dropdown("Activation", Form::activationOptions(),
                 [](AdvancedFilter& filter, const std::string& value) { filter.activation = value; });

    note_.set_text(Form::note);
    note_.set_wrap(true);
    note_.set_max_width_chars(1);
    note_.set_width_chars(1);
    note_.set_xalign(0);
    note_.add_css_class("caption");
    note_.add_css_class("dim-label");
    append(note_);

    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty property) {
        // Only a change of the filter refreshes the controls here. New or removed tags reach the
        // menu through rebuildTags().
        if (property == LibraryProperty::advanced) update();
    }));
    // The order matters: update() fills the tag menu from the values that rebuildTags() caches,
    // and would leave it without entries if it ran first.
    rebuildTags();
    update();
}

AdvancedFiltersView::~AdvancedFiltersView() {
    // The handler captures this, so it must not remain connected once the view is gone.
    for (sigc::connection& connection : connections_) connection.disconnect();
}

void AdvancedFiltersView::rebuildTags() {
    const Form::Options options = Form::tagOptions(library_.pro().tags);
    // The values are kept so that update() can refill the menu without collecting the library's
    // tags again. Labels are not kept, as they can be derived from the values.
    tagValues_.clear();
    for (const auto& option : options) tagValues_.push_back(option.second);
    // Guards the menu's callback in case replacing the options reports a choice, which would
    // otherwise be stored as the user's.
    updating_ = true;
    tag_->popup().update(options, library_.advanced().tag);
    updating_ = false;
}

void AdvancedFiltersView::numberEdited(Gtk::Entry& field) {
    if (updating_) return;
    // The field's address tells which number is edited; only the glyph count is parsed as a whole
    // number.
    const bool whole = &field == &minimumGlyphs_;
    // Text that is no number yet (typing, or a cleared field) leaves the filter as it is.
    const auto value = Form::parseNumber(field.get_text(), whole);
    if (!value) return;
    // The edit function receives a change to apply to the filter, so the other fields keep their
    // values. The cast in the last branch follows a parse that asked for a whole number.
    Form::edit(library_, [&](AdvancedFilter& filter) {
        if (&field == &minimumWeight_)
            filter.minimumWeight = *value;
        else if (&field == &maximumWeight_)
            filter.maximumWeight = *value;
        else
            filter.minimumGlyphs = static_cast<int>(*value);
    });
}

void AdvancedFiltersView::glyphsEntered() {
    if (updating_) return;
    // Valid text takes the same path as the weight fields. For "12.5" the parse gives nothing, so
    // the filter is untouched and a stored count of 200 appears in the field again.
    if (Form::parseNumber(minimumGlyphs_.get_text(), true)) {
        numberEdited(minimumGlyphs_);
        return;
    }
    // Text that is no whole number shows the stored count again.
    updating_ = true;
    setText(minimumGlyphs_, Form::numberText(library_.advanced().minimumGlyphs, true));
    updating_ = false;
}

void AdvancedFiltersView::showNumber(Gtk::Entry& field, double value, bool whole) {
    // The text being typed stays while it already reads as the value.
    const auto shown = Form::parseNumber(field.get_text(), whole);
    // Compares numbers rather than spelling: if the text parses to 400 and the filter holds 400,
    // it is left alone, so an edit that returns as a signal does not rewrite what is being typed.
    if (shown && *shown == value) return;
    setText(field, Form::numberText(value, whole));
}

void AdvancedFiltersView::update() {
    // Stays set for the whole refresh, since any control filled below may report a change.
    // Handlers that run meanwhile return at once, which keeps a half-filled form from overwriting
    // the filter.
    updating_ = true;
    const AdvancedFilter& filter = library_.advanced();
    setText(foundry_, filter.foundry);
    setText(feature_, filter.feature);
    format_->popup().update(Form::formatOptions(), filter.format);
    slant_->popup().update(Form::slantOptions(), filter.slant);
    showNumber(minimumWeight_, filter.minimumWeight, false);
    showNumber(maximumWeight_, filter.maximumWeight, false);
    showNumber(minimumGlyphs_, filter.minimumGlyphs, true);
    Form::Options tags;
    // Rebuilds the labels from the cached values: the empty value reads "Any", and a tag is its
    // own label.
    for (const std::string& value : tagValues_) tags.emplace_back(value.empty() ? "Any" : value, value);
    tag_->popup().update(tags, filter.tag);
    activation_->popup().update(Form::activationOptions(), filter.activation);
    updating_ = false;
}

}  // namespace glyphmere
