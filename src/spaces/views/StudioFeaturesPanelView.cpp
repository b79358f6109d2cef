/*
 * Builds the pairing, axis and feature controls once, in the constructor, from what
 * Features::sections() reports for the editor. Edits go out through the axis bindings, through
 * chooseFeature() and through the onPairing callback; nothing here refreshes a control afterwards,
 * so a changed state needs a new view. The widgets belong to the GTK tree, and the members keep
 * plain pointers into it for the lookup methods.
 */
#include "spaces/views/StudioFeaturesPanelView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioFeaturesPanel.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioNumericRow.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestTooltip.hpp"

namespace glyphmere {

namespace Features = StudioFeaturesPanel;

// The feature dropdowns hold the editor by reference, so it must outlive the view. An empty
// onPairing is accepted: the items then just close the menu.
StudioFeaturesPanelView::StudioFeaturesPanelView(TypeBoardEditorModel& editor,
                                                 std::function<void(TypeRole)> onPairing)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10) {
    StudioInspectorStyle::install();
    set_name("spaces-features-panel");
    const Features::Sections shown = Features::sections(editor);

    // Without this section pairing_ stays null and items_ empty, which the lookups report as
    // nullptr.
    if (shown.pairingMenu) {
        pairing_ = Gtk::make_managed<Gtk::MenuButton>();
        auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        label->append(*StudioInspectorStyle::symbol("sparkles", 14));
        label->append(*Gtk::make_managed<Gtk::Label>(Features::pairingTitle));
        pairing_->set_child(*label);
        pairing_->set_halign(Gtk::Align::START);
        setLazyTooltip(*pairing_, Features::pairingTooltip);
        pairing_->set_sensitive(shown.pairingEnabled);
        pairing_->set_name("spaces-pairing-menu");
        auto* popover = Gtk::make_managed<Gtk::Popover>();
        auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
        for (TypeRole role : Features::pairingRoles(editor.role())) {
            auto* item = Gtk::make_managed<Gtk::Button>(Features::pairingItemTitle(role));
            item->set_has_frame(false);
            // A button made from a text holds a label as its child; it is centred unless aligned
            // here.
            if (auto* text = dynamic_cast<Gtk::Label*>(item->get_child())) text->set_xalign(0);
            item->signal_clicked().connect([popover, onPairing, role] {
                // The menu closes before the callback runs, because a pairing may change the
                // editor and lead to this panel being replaced.
                popover->popdown();
                if (onPairing) onPairing(role);
            });
            list->append(*item);
            items_.emplace_back(role, item);
        }
        popover->set_child(*list);
        pairing_->set_popover(*popover);
        append(*pairing_);
    }

    if (shown.axes) {
        const std::vector<Features::AxisRow> rows =
            Features::axisRows(Features::axisEntries(editor.style().fontName));
        // A face without variation axes gets no heading either.
        if (!rows.empty()) {
            append(*StudioInspectorStyle::caption(Features::axesHeading, false, true));
            for (const Features::AxisRow& row : rows) {
                StudioNumericRow* numeric =
                    numericRow(row.title, Features::axisBinding(editor, row), row.minimum, row.maximum, "");
                numeric->set_name("spaces-axis-" + std::to_string(row.position));
                append(*numeric);
                axes_.push_back(numeric);
            }
        }
    }

    if (!shown.features.empty()) {
        append(*StudioInspectorStyle::caption(Features::featuresHeading, false, true));
        // The choices do not depend on the tag, so one list serves every dropdown.
        NestPopupSelection::Options<std::int64_t> options;
        for (const Features::FeatureOption& option : Features::featureOptions())
            options.emplace_back(option.label, option.value);
        auto* grid = Gtk::make_managed<Gtk::FlowBox>();
        grid->set_selection_mode(Gtk::SelectionMode::NONE);
        // With three tags, the third starts a second line.
        grid->set_max_children_per_line(2);
        grid->set_column_spacing(6);
        grid->set_row_spacing(6);
        grid->set_homogeneous(true);
        for (const std::string& tag : shown.features) {
            // The tag is captured by value: the loop variable refers into a local of this
            // constructor, gone by the time a choice is made.
            auto* dropdown = Gtk::make_managed<NestDropdown<std::int64_t>>(
                tag, options, Features::featureSelection(editor.style(), tag),
                [&editor, tag](const std::int64_t& value) { Features::chooseFeature(editor, tag, value); });
            dropdown->set_halign(Gtk::Align::START);
            grid->append(*dropdown);
            // Keeps the popup inside the dropdown, not the dropdown itself; it stays valid as long
            // as the grid holds its parent.
            features_[tag] = &dropdown->popup();
        }
        append(*grid);
    }
}

Gtk::Button* StudioFeaturesPanelView::pairingItem(TypeRole role) const {
    for (const auto& [itemRole, button] : items_)
        if (itemRole == role) return button;
    return nullptr;
}

Gtk::DropDown* StudioFeaturesPanelView::feature(const std::string& tag) const {
    // A find, not operator[], so that asking for an unknown tag adds no entry.
    const auto found = features_.find(tag);
    return found == features_.end() ? nullptr : found->second;
}

}  // namespace glyphmere
