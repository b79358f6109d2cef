/*
 * Fills a vertical box with the controls that edit the look of one selected shape. The editor
 * passed in goes to the StudioShapeAppearance functions, whose results feed the pickers and
 * numeric rows; no signal handlers are connected here. The control pointers are kept only for the
 * accessors, since the widgets are managed by the box they are appended to.
 */
#include "spaces/views/StudioShapeAppearanceView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioShapeAppearance.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioNumericRow.hpp"

namespace glyphmere {

// Everything is read from the editor once, during construction, so a later change to the selection
// shows only in a newly built view.
StudioShapeAppearanceView::StudioShapeAppearanceView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 9) {
    StudioInspectorStyle::install();
    set_name("spaces-shape-appearance");
    namespace Shape = StudioShapeAppearance;
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* heading = Gtk::make_managed<Gtk::Label>(Shape::heading);
    heading->add_css_class("heading");
    header->append(*heading);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    spacer->set_size_request(4, -1);
    header->append(*spacer);
    // A long layer name is cut with an ellipsis on one line, so it cannot widen the inspector.
    Gtk::Label* name = StudioInspectorStyle::caption(Shape::layerName(editor));
    name->set_ellipsize(Pango::EllipsizeMode::END);
    name->set_single_line_mode(true);
    header->append(*name);
    append(*header);
    append(*StudioInspectorStyle::caption(Shape::note));

    fill_ = Gtk::make_managed<StudioHexColorPicker>("Fill", Shape::fill(editor));
    stroke_ = Gtk::make_managed<StudioHexColorPicker>("Stroke", Shape::stroke(editor));
    append(*fill_);
    append(*stroke_);

    using Layout = StudioNumericRow::Layout;
    strokeWidth_ = Gtk::make_managed<StudioNumericRow>("Stroke width", Shape::strokeWidth(editor), 0, 1000,
                                                       editor.direction().canvasUnitLabel(),
                                                       Layout{true, 70, 2, std::nullopt, "Stroke width"});
    append(*strokeWidth_);
    // When no row is made, strokeOpacity_ stays nullptr, and callers of strokeOpacity() must check
    // for that.
    if (Shape::showsStrokeOpacity(editor)) {
        strokeOpacity_ = Gtk::make_managed<StudioNumericRow>(
            "Stroke opacity", Shape::strokeOpacity(editor), 0, 100, "%",
            Layout{true, 52, 1, std::string("Stroke opacity"), "Stroke opacity"});
        append(*strokeOpacity_);
    }
    opacity_ =
        Gtk::make_managed<StudioNumericRow>("Fill opacity", Shape::opacity(editor), 0, 100, "%",
                                            Layout{true, 52, 1, std::string("Fill opacity"), "Fill opacity"});
    append(*opacity_);
    // The upper bound comes from the editor's current shape, unlike the fixed 0 to 100 of the
    // opacity rows.
    corners_ = Gtk::make_managed<StudioNumericRow>(
        "Corners", Shape::radius(editor), 0, Shape::radiusLimit(editor), "",
        Layout{true, 52, 1, std::string("Corner radius"), "Corner radius"});
    append(*corners_);
}

}  // namespace glyphmere
