/*
 * Builds the controls for the selected artwork from the editor's current values and wires each one
 * back to it. Values are read once, through bindings, while the widgets are made; later edits by
 * the user travel through the same bindings in the signal handlers. The handlers use the editor
 * long after construction, so it must outlive the view.
 */
#include "spaces/views/StudioArtworkAppearanceView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioArtworkAppearance.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioNumericRow.hpp"

namespace glyphmere {

StudioArtworkAppearanceView::StudioArtworkAppearanceView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 9),
      opacityRow_(Gtk::Orientation::HORIZONTAL, 7),
      opacity_(Gtk::Orientation::HORIZONTAL),
      front_("Place above canvas content"),
      remove_("Remove artwork") {
    StudioInspectorStyle::install();
    set_name("spaces-artwork-appearance");
    namespace Artwork = StudioArtworkAppearance;

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* heading = Gtk::make_managed<Gtk::Label>(Artwork::heading);
    heading->add_css_class("heading");
    header->append(*heading);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    // The spacer takes all spare width and so pushes the layer name to the far edge; its 4-pixel
    // minimum keeps a gap when a long name is cut with an ellipsis.
    spacer->set_hexpand(true);
    spacer->set_size_request(4, -1);
    header->append(*spacer);
    Gtk::Label* name = StudioInspectorStyle::caption(Artwork::layerName(editor));
    name->set_ellipsize(Pango::EllipsizeMode::END);
    name->set_single_line_mode(true);
    header->append(*name);
    append(*header);
    Gtk::Label* note = StudioInspectorStyle::caption(Artwork::note);
    note->set_wrap(true);
    note->set_xalign(0);
    append(*note);

    // Managed widgets belong to the box they are appended to, so width_ is a borrowed pointer,
    // valid as long as this view keeps the row.
    width_ = Gtk::make_managed<StudioNumericRow>(
        "Width", Artwork::width(editor), Artwork::minimumSide, Artwork::maximumSide,
        editor.direction().canvasUnitLabel(), StudioNumericRow::Layout{true, 80, 1, std::nullopt, "Width"});
    width_->set_name("spaces-artwork-width");
    append(*width_);

    // The handler below captures this binding by value, because the local is gone by the time the
    // slider moves.
    const StudioBinding<double> opacity = Artwork::opacity(editor);
    const double percent = opacity.get();
    opacityRow_.append(*StudioInspectorStyle::caption("Opacity", false));
    opacity_.set_range(0, 100);
    // The scale draws no number of its own, since percent_ shows it beside the slider.
    opacity_.set_draw_value(false);
    opacity_.set_hexpand(true);
    // Set before the handler is connected, so showing the stored opacity is not written back as an
    // edit.
    opacity_.set_value(percent);
    // The visible caption is a separate widget, so the slider gets its own accessible name; the
    // property list of this C call must end with -1.
    gtk_accessible_update_property(GTK_ACCESSIBLE(opacity_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Artwork opacity", -1);
    opacity_.signal_value_changed().connect([this, opacity] {
        if (updating_) return;
        // The binding works in percent while percentText takes a fraction: at slider position 45
        // the binding gets 45 and the label text is made from 0.45.
        opacity.set(opacity_.get_value());
        percent_.set_text(StudioArtworkAppearance::percentText(opacity_.get_value() / 100));
    });
    opacityRow_.append(opacity_);
    percent_.set_text(Artwork::percentText(percent / 100));
    percent_.add_css_class("studio-caption");
    percent_.add_css_class("dim-label");
    percent_.add_css_class("numeric");
    // A minimum of four characters, aligned right, keeps the slider from changing length as the
    // number gains or loses a digit.
    percent_.set_width_chars(4);
    percent_.set_xalign(1);
    opacityRow_.append(percent_);
    append(opacityRow_);

    const StudioBinding<bool> front = Artwork::inFront(editor);
    // As with the slider, the state is set before connecting, so it triggers no write.
    front_.set_active(front.get());
    front_.add_css_class("studio-caption");
    front_.signal_toggled().connect([this, front] {
        if (!updating_) front.set(front_.get_active());
    });
    append(front_);

    remove_.add_css_class("destructive-action");
    remove_.add_css_class("studio-caption");
    remove_.set_halign(Gtk::Align::START);
    remove_.signal_clicked().connect([&editor] { StudioArtworkAppearance::remove(editor); });
    append(remove_);
}

}  // namespace glyphmere
