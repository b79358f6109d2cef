/*
 * Presents ranked pairing candidates for a reference face and hands the chosen one to a callback.
 * model_ holds the mode, the preview text and the ranking, while the sheet keeps one details flag
 * per suggestion beside it. Header and controls are built once; updateControls() syncs the latter
 * with the model, and updateResults() rebuilds the whole results area as a list, a loading view or
 * an empty view. After a new ranking the flags must be reset before the results are drawn, because
 * cards and flags are matched by index.
 */
#include "library/views/FontPairingSuggestionsSheet.hpp"

#include <algorithm>
#include <cmath>

#include "library/Library.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/IntelligenceStyle.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "platform/NumberFormat.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

// Order matters here: the style and the fixed parts come first, then the signal connections, then
// a first updateResults() without a ranking. The ranking itself is left to an idle callback, so
// constructing the sheet does not wait for it.
FontPairingSuggestionsSheet::FontPairingSuggestionsSheet(Library& library, Face reference,
                                                         TypeRole intendedRole, FontPairingMode initialMode,
                                                         std::optional<std::string> preview, Choose onChoose,
                                                         Gtk::Window* parent)
    : LibrarySheet("Pair a font", parent),
      library_(library),
      model_(std::move(reference), intendedRole, initialMode, std::move(preview)),
      onChoose_(std::move(onChoose)) {
    installIntelligenceStyle();
    // The height follows the monitor of the parent window, while the width is constant. The
    // content requests the same size as the window default, so the two agree when the sheet opens.
    const int height = FontPairingSheetModel::sheetHeight(windowMonitorHeight(parent));
    set_default_size(FontPairingSheetModel::width, height);
    root_.set_size_request(FontPairingSheetModel::width, height);
    root_.append(header());
    root_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    root_.append(controls());
    root_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    results_.set_vexpand(true);
    root_.append(results_);
    setContent(root_);

    // Every published change re-renders; a catalogue reload also ranks again, whether or not
    // the number of families changed, so no card offers a face the reload removed.
    changed_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::families) {
            model_.refreshSuggestions(library_);
            // Gives each suggestion a closed details flag. Old flags cannot be kept, since index 2
            // may now be another family, and its details would open unasked.
            showingDetails_.assign(model_.suggestions().size(), false);
        }
        // Shares renderPending_ with the preview field's handler, so both feed the same idle
        // redraw. Delaying it also keeps a card from being destroyed while one of its own handlers
        // is causing the Library to publish a change.
        scheduleIdleUpdate(renderPending_, alive_, [this] { updateResults(); });
    });
    // Previews and the card surfaces follow the look when they are built.
    if (auto look = Gtk::Settings::get_default())
        lookChanged_ = look->property_gtk_application_prefer_dark_theme().signal_changed().connect([this] {
            // The style is installed again before the redraw, so that the new cards are built
            // against the surfaces of the new look.
            installIntelligenceStyle();
            updateResults();
        });
    updateResults();
    // The first ranking runs once the sheet is up, showing the loading view until then.
    Glib::signal_idle().connect_once([this, alive = std::weak_ptr<char>(alive_)] {
        // The sheet can be closed before the idle callback runs. The weak token is tested first,
        // as this would be dangling by then.
        if (alive.expired()) return;
        model_.refreshSuggestions(library_);
        showingDetails_.assign(model_.suggestions().size(), false);
        updateControls();
        updateResults();
    });
}

// The Library and the GTK settings outlive the sheet, and sigc++ does not drop a lambda's
// connection when the object it captured dies. Without these calls the next change would run a
// handler on a destroyed sheet.
FontPairingSuggestionsSheet::~FontPairingSuggestionsSheet() {
    changed_.disconnect();
    lookChanged_.disconnect();
}

// Built once from the role and the reference, neither of which the controls of this sheet change,
// so no member keeps a pointer to its labels for later updates.
Gtk::Widget& FontPairingSuggestionsSheet::header() {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
    row->set_margin(22);
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    column->set_hexpand(true);
    auto* titleRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
    auto* title = Gtk::make_managed<Gtk::Label>("Pair a font");
    title->add_css_class("title-2");
    titleRow->append(*title);
    Gtk::Label& chip = captionLabel(rawName(model_.intendedRole()), false);
    chip.add_css_class("pairing-chip");
    chip.set_valign(Gtk::Align::CENTER);
    titleRow->append(chip);
    column->append(*titleRow);
    auto* from = Gtk::make_managed<Gtk::Label>(model_.startingFrom());
    from->add_css_class("heading");
    from->set_xalign(0);
    column->append(*from);
    Gtk::Label& note = captionLabel(FontPairingSheetModel::note);
    note.set_wrap(true);
    column->append(note);
    row->append(*column);
    row->append(flexibleSpace(24));

    auto* local = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    local->add_css_class("pairing-local");
    local->set_valign(Gtk::Align::START);
    Gtk::Image* drive = &iconImage("drive-harddisk-symbolic");
    drive->add_css_class("dim-label");
    local->append(*drive);
    local->append(captionLabel("On this computer"));
    row->append(*local);
    auto* done = Gtk::make_managed<Gtk::Button>("Done");
    done->set_valign(Gtk::Align::START);
    done->signal_clicked().connect([this] { dismiss(); });
    row->append(*done);
    return *row;
}

// Builds the mode switch, its description and the preview row, then lets updateControls() fill in
// the texts. The widgets live outside results_, so their handlers may rebuild the results directly
// without destroying themselves.
Gtk::Widget& FontPairingSuggestionsSheet::controls() {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 13);
    box->add_css_class("pairing-controls");
    auto* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 13);
    inner->set_margin_start(22);
    inner->set_margin_end(22);
    inner->set_margin_top(16);
    inner->set_margin_bottom(16);
    box->append(*inner);

    auto* top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
    auto* direction = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    Gtk::Label& directionTitle = captionLabel("Pairing direction");
    directionTitle.add_css_class("heading");
    direction->append(directionTitle);
    auto* segments = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
    segments->add_css_class("linked");
    segments->set_size_request(360, -1);
    segments->set_homogeneous(true);
    setAccessibleLabel(*segments, "Pairing direction");
    // The first button starts the group and the later ones join it, which makes the toggles
    // exclusive: activating one releases the one that was active.
    Gtk::ToggleButton* first = nullptr;
    for (FontPairingMode mode : allFontPairingModes) {
        auto* segment = Gtk::make_managed<Gtk::ToggleButton>(rawName(mode));
        if (first)
            segment->set_group(*first);
        else
            first = segment;
        segment->set_active(mode == model_.mode());
        // A mode change makes two buttons emit toggled, the one released and the one pressed.
        // Testing get_active() lets the pressed one through alone, so setMode() runs once per
        // click. Changes written by updateControls() are stopped by updating_.
        segment->signal_toggled().connect([this, segment, mode] {
            if (!updating_ && segment->get_active()) setMode(mode);
        });
        segments->append(*segment);
        // Kept in the order of allFontPairingModes, because updateControls() uses one index for
        // both sequences.
        modeButtons_.push_back(segment);
    }
    direction->append(*segments);
    top->append(*direction);

    auto* described = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    modeName_.add_css_class("heading");
    modeName_.set_xalign(0);
    modeDescription_.add_css_class("caption");
    modeDescription_.add_css_class("dim-label");
    modeDescription_.set_xalign(0);
    modeDescription_.set_wrap(true);
    modeDescription_.set_lines(2);
    modeDescription_.set_ellipsize(Pango::EllipsizeMode::END);
    modeDescription_.set_max_width_chars(48);
    described->append(modeName_);
    described->append(modeDescription_);
    described->set_valign(Gtk::Align::CENTER);
    top->append(*described);
    top->append(flexibleSpace());
    count_.add_css_class("caption");
    count_.add_css_class("dim-label");
    count_.set_valign(Gtk::Align::CENTER);
    top->append(count_);
    inner->append(*top);

    auto* previewRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    Gtk::Label& previewTitle = captionLabel("Preview");
    previewTitle.set_valign(Gtk::Align::CENTER);
    previewRow->append(previewTitle);
    previewField_.set_placeholder_text("Preview text");
    previewField_.set_hexpand(true);
    // Set before the changed handler is connected, so the initial text is not stored back into the
    // model as if the user had typed it.
    previewField_.set_text(model_.previewText());
    previewField_.signal_changed().connect([this] {
        if (updating_) return;
        // The controls follow at once, so the sample button is right after each keystroke, while
        // the cards, which are costlier to rebuild, wait for idle. The ranking is not run again:
        // new text changes how the faces are shown, not which ones are suggested.
        model_.setPreviewText(previewField_.get_text());
        updateControls();
        scheduleIdleUpdate(renderPending_, alive_, [this] { updateResults(); });
    });
    previewRow->append(previewField_);
    useSample_.signal_clicked().connect([this] {
        // The model takes the sample text first and updateControls() then copies it into the
        // field. The field's changed handler sees updating_ set and does nothing, so the results
        // are redrawn once, below.
        model_.useRoleSample();
        updateControls();
        updateResults();
    });
    previewRow->append(useSample_);
    inner->append(*previewRow);
    updateControls();
    return *box;
}

// Copies the model's state into the controls, with updating_ raised so that their handlers do not
// treat this as input. The flag is a plain bool, so this must not be called from within itself.
void FontPairingSuggestionsSheet::updateControls() {
    updating_ = true;
    for (std::size_t index = 0; index < modeButtons_.size(); ++index)
        modeButtons_[index]->set_active(allFontPairingModes[index] == model_.mode());
    modeName_.set_text(rawName(model_.mode()));
    modeDescription_.set_text(FontPairingSheetModel::modeDescription(model_.mode()));
    count_.set_text(model_.countText());
    // The comparison leaves the field alone while the user types, as the model then already holds
    // the same text and writing it again could disturb the cursor.
    if (std::string(previewField_.get_text()) != model_.previewText())
        previewField_.set_text(model_.previewText());
    useSample_.set_sensitive(model_.useRoleSampleEnabled());
    updating_ = false;
}

// The details close just when the model reports a change; choosing the mode already in use leaves
// open cards open. The controls are synced in both cases, so the buttons show the model's mode
// even when the call did not come from them.
void FontPairingSuggestionsSheet::setMode(FontPairingMode mode) {
    if (model_.setMode(mode, library_)) showingDetails_.assign(model_.suggestions().size(), false);
    updateControls();
    updateResults();
}

// The bound covers a toggle that was queued before a new ranking: if index 7 was clicked and 5
// suggestions remain, the call is dropped. Otherwise the results are rebuilt, since a card takes
// its details flag at build time.
void FontPairingSuggestionsSheet::setShowingDetails(std::size_t index, bool showing) {
    if (index >= showingDetails_.size()) return;
    showingDetails_[index] = showing;
    updateResults();
}

// Discards the old view and builds the one the model asks for. It destroys the cards, so a button
// inside a card must not call it straight from its click handler.
void FontPairingSuggestionsSheet::updateResults() {
    // Repeated here because a Library change leads to this method without passing through
    // updateControls(), and the count would otherwise stay that of the former ranking.
    count_.set_text(model_.countText());
    while (Gtk::Widget* child = results_.get_first_child()) results_.remove(*child);
    // The row list was a managed child of results_ and is gone after the loop. The loading and
    // empty views leave the pointer null.
    rows_ = nullptr;
    switch (model_.resultsArea(library_.loading())) {
        case FontPairingSheetModel::ResultsArea::list: {
            shown_ = "list";
            rows_ = Gtk::make_managed<NestLazyRows>(12);
            rows_->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
            rows_->set_margin(20);
            // Rows are built on demand, after this method has returned. The callbacks therefore
            // read the suggestions from the model when called and check the index, rather than
            // holding references to today's ranking.
            rows_->buildRow = [this](unsigned index) { return card(index); };
            rows_->rowLabel = [this](unsigned index) {
                const auto& suggestions = model_.suggestions();
                return index < suggestions.size() ? suggestions[index].family.name : std::string();
            };
            rows_->setLabel("Pairing suggestions");
            results_.append(*rows_);
            // Set last, once the list is in place and both callbacks are installed, so that rows
            // requested because of the new count can be built and named.
            rows_->setCount(static_cast<unsigned>(model_.suggestions().size()));
            break;
        }
        case FontPairingSheetModel::ResultsArea::loading: {
            shown_ = "loading";
            auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
            column->set_valign(Gtk::Align::CENTER);
            column->set_halign(Gtk::Align::CENTER);
            column->set_vexpand(true);
            auto* spinner = Gtk::make_managed<Gtk::Spinner>();
            spinner->start();
            column->append(*spinner);
            auto* text = Gtk::make_managed<Gtk::Label>(FontPairingSheetModel::loadingText);
            text->add_css_class("dim-label");
            column->append(*text);
            results_.append(*column);
            break;
        }
        case FontPairingSheetModel::ResultsArea::empty: {
            shown_ = "empty";
            auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
            column->set_valign(Gtk::Align::CENTER);
            column->set_halign(Gtk::Align::CENTER);
            column->set_vexpand(true);
            column->set_margin(40);
            Gtk::Image* icon = &iconImage(model_.emptyIcon());
            icon->set_pixel_size(34);
            icon->add_css_class("dim-label");
            icon->set_name("pairing-empty-icon");
            column->append(*icon);
            auto* title = Gtk::make_managed<Gtk::Label>(FontPairingSheetModel::emptyTitle);
            title->add_css_class("title-3");
            column->append(*title);
            // The icon and the message come from the model, so they can differ with the reason for
            // the empty result, while the title is the same throughout.
            auto* message = Gtk::make_managed<Gtk::Label>(model_.emptyMessage());
            message->add_css_class("dim-label");
            message->set_justify(Gtk::Justification::CENTER);
            message->set_wrap(true);
            column->append(*message);
            auto* done = Gtk::make_managed<Gtk::Button>("Done");
            done->set_halign(Gtk::Align::CENTER);
            done->signal_clicked().connect([this] { dismiss(); });
            column->append(*done);
            results_.append(*column);
            break;
        }
    }
}

// Draws one half of the comparison: a narrow name column and a sample of the face. Both halves
// take their text from effectivePreview(), so the reference and the candidate are compared on the
// same words, each at its own size.
Gtk::Widget& FontPairingSuggestionsSheet::pairingRow(const std::string& label, const Face& face,
                                                     double size) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
    row->set_margin_start(13);
    row->set_margin_end(13);
    row->set_margin_top(9);
    row->set_margin_bottom(9);
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    names->set_size_request(72, -1);
    names->set_valign(Gtk::Align::CENTER);
    Gtk::Label& title = captionLabel(label);
    title.add_css_class("heading");
    // The label is limited to nine characters with an ellipsis, so that a long role name cannot
    // widen the column and shift the sample out of line with the one in the other row.
    title.set_ellipsize(Pango::EllipsizeMode::END);
    title.set_max_width_chars(9);
    names->append(title);
    // A long family name takes a second line in the narrow column rather than being cut,
    // and shows whole in its tooltip.
    Gtk::Label& family = captionLabel(face.originalFamily, false);
    family.set_wrap(true);
    family.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    family.set_lines(2);
    family.set_ellipsize(Pango::EllipsizeMode::END);
    family.set_max_width_chars(9);
    family.set_tooltip_text(face.originalFamily);
    names->append(family);
    row->append(*names);

    FontPreview sample;
    sample.text = model_.effectivePreview();
    sample.name = face.name;
    sample.size = size;
    sample.wraps = true;
    auto* preview = Gtk::make_managed<FontPreviewWidget>();
    preview->setPreview(sample);
    preview->set_hexpand(true);
    preview->set_valign(Gtk::Align::CENTER);
    // Rounded up because widget sizes are whole pixels and rounding down could clip the glyphs: a
    // row height of 40.2 requests 41. The width of -1 leaves that side to the layout.
    preview->set_size_request(-1, static_cast<int>(std::ceil(FontPairingSheetModel::previewRowHeight(size))));
    // The sample takes no pointer events, so they go to the widget behind it and the preview does
    // not get in the way of scrolling or clicking the card.
    preview->set_can_target(false);
    row->append(*preview);
    return *row;
}

// Builds the card for one suggestion: title and score, the two samples, the reasons and, when its
// flag is set, the scoring details. An index past the current ranking gives null. The references
// into the suggestions are used during the build and are not captured by a handler.
Gtk::Widget* FontPairingSuggestionsSheet::card(unsigned index) {
    const auto& suggestions = model_.suggestions();
    if (index >= suggestions.size()) return nullptr;
    const FontPairingResult& result = suggestions[index];
    const FontPairingAssessment& assessment = result.assessment;
    auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 14);
    card->add_css_class("pairing-card");
    setAccessibleLabel(*card, result.family.name);

    auto* titleRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    Gtk::Box* nameRow = &familyStyleTitle(result.family.name, result.face.style);
    titles->append(*nameRow);
    titles->append(
        captionLabel(FontPairingSheetModel::cardSubtitle(result, library_.category(result.family))));
    titleRow->append(*titles);
    titleRow->append(flexibleSpace());
    Gtk::Label& rank = captionLabel(FontPairingSheetModel::rankText(index));
    rank.add_css_class("numeric");
    rank.set_valign(Gtk::Align::CENTER);
    titleRow->append(rank);

    auto* badge = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
    badge->add_css_class("pairing-badge");
    badge->set_size_request(52, 42);
    badge->set_valign(Gtk::Align::CENTER);
    auto* score =
        Gtk::make_managed<Gtk::Label>(NumberFormat::integer(FontPairingSheetModel::badgeScore(assessment)));
    score->add_css_class("heading");
    score->add_css_class("numeric");
    score->set_vexpand(true);
    score->set_valign(Gtk::Align::END);
    badge->append(*score);
    auto* scoreCaption = Gtk::make_managed<Gtk::Label>("Score");
    scoreCaption->add_css_class("pairing-badge-caption");
    scoreCaption->set_vexpand(true);
    scoreCaption->set_valign(Gtk::Align::START);
    badge->append(*scoreCaption);
    // The badge shows a bare number, so its meaning is carried by the tooltip for pointer users
    // and by the accessible label for screen readers.
    badge->set_tooltip_text(FontPairingSheetModel::badgeTooltip(result.mode, assessment));
    setAccessibleLabel(*badge, FontPairingSheetModel::badgeAccessibleLabel(assessment));
    titleRow->append(*badge);
    auto* chooseButton = Gtk::make_managed<Gtk::Button>(FontPairingSheetModel::chooseTitle(result));
    chooseButton->add_css_class("suggested-action");
    chooseButton->set_valign(Gtk::Align::CENTER);
    chooseButton->signal_clicked().connect([this, index] { choose(index); });
    titleRow->append(*chooseButton);
    card->append(*titleRow);

    auto* block = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    block->add_css_class("pairing-preview-block");
    block->append(pairingRow("Current", model_.reference(), FontPairingSheetModel::referencePreviewSize));
    auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL);
    divider->set_margin_start(86);
    block->append(*divider);
    block->append(pairingRow(rawName(model_.intendedRole()), result.face,
                             FontPairingSheetModel::candidatePreviewSize(model_.intendedRole())));
    card->append(*block);

    // The size test makes a missing flag count as closed, so the card can still be drawn if the
    // flags are fewer than the suggestions.
    const bool showing = index < showingDetails_.size() && showingDetails_[index];
    auto* reasons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    Gtk::Image* bulb = &iconImage("emoji-objects-symbolic");
    bulb->add_css_class("pairing-reasons-icon");
    bulb->set_valign(Gtk::Align::START);
    reasons->append(*bulb);
    std::string joined;
    // The separator goes before each reason except the first, so "A" and "B" give "A; B", a single
    // reason stands alone and no reasons leave an empty label.
    for (const std::string& reason : assessment.reasons) joined += (joined.empty() ? "" : "; ") + reason;
    Gtk::Label& reasonText = captionLabel(joined);
    reasonText.set_wrap(true);
    reasonText.set_hexpand(true);
    reasons->append(reasonText);
    reasons->append(flexibleSpace(8));
    auto* toggle = Gtk::make_managed<Gtk::Button>(showing ? "Hide scoring" : "How it scored");
    toggle->add_css_class("flat");
    toggle->add_css_class("caption");
    toggle->set_valign(Gtk::Align::START);
    // The button belongs to the card that the redraw destroys, so the change waits until its click
    // handler has returned. The state wanted is fixed at build time as the opposite of showing, so
    // two clicks queued before the redraw both ask for the same state and do not cancel out.
    toggle->signal_clicked().connect([this, index, showing] {
        Glib::signal_idle().connect_once([this, index, showing, alive = std::weak_ptr<char>(alive_)] {
            if (!alive.expired()) setShowingDetails(index, !showing);
        });
    });
    reasons->append(*toggle);
    card->append(*reasons);

    if (showing) {
        auto* details = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
        details->add_css_class("pairing-details");
        // Adds one labelled bar to the details. details is captured as a pointer by value and the
        // lambda is used just within this block, while the box exists.
        auto metric = [details](const std::string& label, double value) {
            auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
            Gtk::Label& title = captionLabel(label);
            line->append(title);
            Gtk::Label& number = captionLabel(FontPairingSheetModel::metricText(value), false);
            number.add_css_class("numeric");
            line->append(number);
            column->append(*line);
            auto* bar = Gtk::make_managed<Gtk::ProgressBar>();
            // A progress bar takes fractions from 0 to 1, so the bar is clamped: 1.2 fills it and
            // -0.1 leaves it empty. metricText() above receives the value unclamped.
            bar->set_fraction(std::clamp(value, 0.0, 1.0));
            bar->set_size_request(105, -1);
            column->append(*bar);
            details->append(*column);
        };
        metric("Compatibility", assessment.compatibility);
        metric("Role fit", assessment.roleFitness);
        metric("Contrast", assessment.contrast);
        details->append(flexibleSpace());
        Gtk::Label& detailsNote = captionLabel(FontPairingSheetModel::detailsNote);
        detailsNote.set_valign(Gtk::Align::CENTER);
        details->append(detailsNote);
        card->append(*details);
    }
    return card;
}

// Accepts one choice per sheet. chosen_ is set before the callback runs, so a second click, or a
// call made from within the callback, returns at once and the face is not applied twice.
void FontPairingSuggestionsSheet::choose(std::size_t index) {
    if (chosen_ || index >= model_.suggestions().size()) return;
    chosen_ = true;
    // Copied out of the ranking, because the callback may change the Library, and a families
    // change replaces the suggestions while the face is still in use.
    const Face face = model_.suggestions()[index].face;
    Choose chosen = onChoose_;
    // An empty callback is allowed and simply closes the sheet. The callback must leave the sheet
    // alive, since dismiss() still reads its members afterwards.
    if (chosen) chosen(face);
    dismiss();
}

// An owner that has set onDismiss decides how the sheet goes away. Without one the window is
// hidden, which does not destroy the object.
void FontPairingSuggestionsSheet::dismiss() {
    if (onDismiss)
        onDismiss();
    else
        hide();
}

}  // namespace glyphmere
