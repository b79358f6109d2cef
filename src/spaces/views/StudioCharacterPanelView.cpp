/*
 * Lays out the font, size and spacing controls for the edited style and sends each choice to
 * StudioCharacterPanel, StudioFontPicker or the editor session. The constructor makes the rows
 * that are always visible; makeSpacing fills the disclosure on first opening, or when an accessor
 * needs one of its controls. The widgets take their values as they are made. The open state lives
 * in the caller's variable, so both it and the editor must outlive the view.
 */
#include "spaces/views/StudioCharacterPanelView.hpp"

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioCharacterPanel.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// The tints are fractions of currentColor, so they follow the text colour in light and dark themes
// alike.
constexpr const char* characterPanelStyleSheet = R"css(
button.studio-family-button { padding: 0 9px; min-height: 36px; border-radius: 7px;
  background-color: alpha(currentColor, 0.045); }
.studio-style-popup > button { min-height: 24px; padding: 0 7px; border-radius: 7px;
  background-color: alpha(currentColor, 0.045); border: 1px solid alpha(currentColor, 0.08); }
.studio-family-name { font-size: 9.75pt; font-weight: 500; }
)css";

// These labels are both the text shown in the case pop-up and the values it reports, so they must
// stay distinct for a choice to be mapped back to its option.
const char* caseLabel(TextCaseOption option) {
    switch (option) {
        case TextCaseOption::original:
            return "Original";
        case TextCaseOption::upper:
            return "Uppercase";
        case TextCaseOption::lower:
            return "Lowercase";
    }
    // Reached only for a value outside the listed cases, which then reads as "Original".
    return "Original";
}

}  // namespace

StudioCharacterPanelView::StudioCharacterPanelView(TypeBoardEditorModel& editor, bool& expanded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8), editor_(editor) {
    static bool installed = false;
    installStyleSheet(installed, characterPanelStyleSheet);
    StudioInspectorStyle::install();
    set_name("spaces-character-panel");
    set_halign(Gtk::Align::FILL);
    const TypeStyle style = editor_.style();

    // The family button and the style pop-up.
    auto* fontRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    names->append(*StudioInspectorStyle::caption("Font family", true, true));
    auto* family = Gtk::make_managed<Gtk::Label>(StudioCharacterPanel::familyName(editor_));
    family->add_css_class("studio-family-name");
    family->set_xalign(0);
    // A long family name is cut with an ellipsis on one line rather than widening the panel.
    family->set_ellipsize(Pango::EllipsizeMode::END);
    family->set_single_line_mode(true);
    names->append(*family);
    // The names take the spare width, which keeps the chevron at the button's far end.
    names->set_hexpand(true);
    label->append(*names);
    Gtk::Image* chevron = StudioInspectorStyle::symbol("chevron.down", 9);
    chevron->add_css_class("dim-label");
    label->append(*chevron);
    family_.set_child(*label);
    family_.set_has_frame(false);
    family_.add_css_class("studio-family-button");
    family_.set_hexpand(true);
    family_.set_name("spaces-family-button");
    setLazyTooltip(family_, "Choose font family");
    // The button's child is a box of several widgets, so it is given one accessible label covering
    // them.
    NestAccessible::setLabel(family_, StudioCharacterPanel::familyAccessibilityLabel(editor_));
    // This only sets a flag on the session; the picker is not created here.
    family_.signal_clicked().connect([this] { editor_.editorSession().setShowFontPicker(true); });
    fontRow->append(family_);

    // The pop-up's string values are the names handed on to chooseFont, and an empty one ends in
    // the callback without any edit.
    style_ = Gtk::make_managed<NestPopup<std::string>>(
        "Font style", StudioCharacterPanel::styleOptions(editor_), StudioCharacterPanel::shownStyle(editor_),
        [this](const std::string& name) {
            // "Custom" names no face: it only shows that the axes are off every instance.
            if (!name.empty()) StudioFontPicker::chooseFont(editor_, name);
        });
    style_->add_css_class("studio-style-popup");
    style_->set_size_request(96, 24);
    style_->set_valign(Gtk::Align::CENTER);
    style_->set_sensitive(StudioCharacterPanel::styleEnabled(editor_));
    setLazyTooltip(*style_, "Choose a style from the current font family");
    style_->set_name("spaces-font-style");
    NestAccessible::setLabel(*style_, StudioCharacterPanel::styleAccessibilityLabel(editor_));
    fontRow->append(*style_);
    append(*fontRow);

    // Size and leading.
    auto* sizeRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // Equal columns keep Size and Leading the same width, whatever their values.
    sizeRow->set_homogeneous(true);
    size_ = Gtk::make_managed<StudioTypeNumberControl>(StudioCharacterPanel::sizeNumber(editor_));
    size_->set_name("spaces-size");
    leading_ = Gtk::make_managed<StudioTypeNumberControl>(StudioCharacterPanel::leadingNumber(editor_));
    leading_->set_name("spaces-leading");
    sizeRow->append(*size_);
    sizeRow->append(*leading_);
    append(*sizeRow);

    // Spacing and decoration.
    spacing_ = Gtk::make_managed<Gtk::Expander>();
    auto* title = Gtk::make_managed<Gtk::Label>("Spacing & decoration");
    title->add_css_class("studio-disclosure-title");
    spacing_->set_label_widget(*title);
    // The title is a widget of its own, so the expander is tied to it for its accessible name.
    NestAccessible::labelledBy(*spacing_, *title);
    spacing_->set_name("spaces-spacing-decoration");
    // The state is restored before the handler is connected, so the handler does not run for it;
    // an expander that starts open is filled by the explicit call further down.
    spacing_->set_expanded(expanded);
    spacing_->property_expanded().signal_changed().connect([this, &expanded] {
        // Writes to the caller's variable through the captured reference, so a view built later
        // starts in the same state. Closing leaves the content in place, and opening again finds
        // it ready.
        expanded = spacing_->get_expanded();
        if (expanded) makeSpacing();
    });
    // Its controls are made as it first opens (or one of them is asked for).
    if (expanded) makeSpacing();
    append(*spacing_);
}

// Safe to call repeatedly, as the expander handler and the accessors do: status_ is the first
// control made and marks the rest as done. An accessor used while the disclosure is closed builds
// the content without opening it.
void StudioCharacterPanelView::makeSpacing() {
    if (status_) return;
    // Read when the content is made, not when the panel was, so a late first opening shows the
    // style as it is then.
    const TypeStyle style = editor_.style();
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    content->set_margin_top(6);
    status_ = StudioInspectorStyle::caption(StudioCharacterPanel::leadingStatus(style));
    status_->set_name("spaces-leading-status");
    content->append(*status_);
    auto* spacingRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    spacingRow->set_homogeneous(true);
    auto* kerning = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    kerning->append(*StudioInspectorStyle::caption("Kerning"));
    // Label and value are the same constant in each option, so the chosen string can go to
    // chooseKerning unchanged.
    kerning_ = Gtk::make_managed<NestPopup<std::string>>(
        "Kerning",
        NestPopupSelection::Options<std::string>{
            {StudioCharacterPanel::metrics, StudioCharacterPanel::metrics},
            {StudioCharacterPanel::off, StudioCharacterPanel::off}},
        StudioCharacterPanel::kerningChoice(editor_),
        [this](const std::string& choice) { StudioCharacterPanel::chooseKerning(editor_, choice); });
    kerning_->set_size_request(-1, 28);
    kerning_->set_hexpand(true);
    kerning_->set_name("spaces-kerning");
    kerning->append(*kerning_);
    spacingRow->append(*kerning);
    tracking_ = Gtk::make_managed<StudioTypeNumberControl>(StudioCharacterPanel::trackingNumber(editor_));
    tracking_->set_name("spaces-tracking");
    spacingRow->append(*tracking_);
    content->append(*spacingRow);
    content->append(*StudioInspectorStyle::caption("Case & decoration"));
    auto* decoration = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    NestPopupSelection::Options<std::string> cases;
    for (TextCaseOption option : allTextCaseOptions) cases.emplace_back(caseLabel(option), caseLabel(option));
    case_ = Gtk::make_managed<NestPopup<std::string>>(
        "Case", std::move(cases), caseLabel(StudioCharacterPanel::shownCase(style)),
        [this](const std::string& chosen) {
            // Turns the label back into its option by comparing text: "Uppercase" matches only
            // TextCaseOption::upper, so chooseCase runs once. Text that matches no label changes
            // nothing.
            for (TextCaseOption option : allTextCaseOptions)
                if (chosen == caseLabel(option)) StudioCharacterPanel::chooseCase(editor_, option);
        });
    case_->set_hexpand(true);
    case_->set_name("spaces-case");
    decoration->append(*case_);
    underline_ =
        Gtk::make_managed<StudioInspectorIcon>("Underline", "underline", style.underline.value_or(false),
                                               [this] { StudioCharacterPanel::toggleUnderline(editor_); });
    // Without expansion the two icons stay near their requested 36 by 30, and the case pop-up
    // takes the rest of the row.
    underline_->set_hexpand(false);
    underline_->set_size_request(36, 30);
    strikethrough_ = Gtk::make_managed<StudioInspectorIcon>(
        "Strikethrough", "strikethrough", style.strikethrough.value_or(false),
        [this] { StudioCharacterPanel::toggleStrikethrough(editor_); });
    strikethrough_->set_hexpand(false);
    strikethrough_->set_size_request(36, 30);
    decoration->append(*underline_);
    decoration->append(*strikethrough_);
    content->append(*decoration);
    // Attaching the box gives the expander ownership of the whole tree; the member pointers to its
    // controls are borrowed and last as long as it does.
    spacing_->set_child(*content);
}

}  // namespace glyphmere
