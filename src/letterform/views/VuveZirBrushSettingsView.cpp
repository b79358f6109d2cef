/*
 * Builds the brush controls and keeps them in step with the editor session and the workspace root.
 * A user's change goes from a widget handler to a session setter; changes signalled by the session
 * or the root come back through sync(), which rewrites all the widgets. The updating_ flag
 * separates the two directions, so values written by sync() are not sent back as edits. The help
 * popover follows a presentation flag in the root: the tablet button flips the flag, sync() shows
 * or hides the popover, and closing the popover clears the flag.
 */
#include "letterform/views/VuveZirBrushSettingsView.hpp"

#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirGlyphEditor.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "ui/NestControls.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

void installBrushSettingsStyle() {
    // Being static, the flag is shared by all views in the process, so a later view passes on the
    // state left by an earlier one.
    static bool installed = false;
    installStyleSheet(
        installed,
        ".vuve-zir-brush-settings { border-radius: 11px; background-color: alpha(currentColor, 0.035); "
        "padding: 10px; }\n"
        ".vuve-zir-tablet-active { color: #2ec27e; }\n");
}

// The label is managed, so the container it is appended to takes over its lifetime.
Gtk::Label* brushSettingsCaption(const std::string& text) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_xalign(0);
    return label;
}

// Returns a managed row that the caller must append: an icon column 24 wide, aligned with the top
// of the text, beside a heading and a wrapping body.
Gtk::Box* section(const std::string& title, const char* icon, const std::string& text) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 11);
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(icon);
    image->set_size_request(24, -1);
    image->set_valign(Gtk::Align::START);
    row->append(*image);
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    auto* heading = Gtk::make_managed<Gtk::Label>(title);
    heading->add_css_class("heading");
    heading->set_xalign(0);
    column->append(*heading);
    auto* body = brushSettingsCaption(text);
    body->set_wrap(true);
    // A natural width of one character together with expansion lets the text wrap to whatever
    // width the container gives. Without it a long sentence would ask for a wide line and stretch
    // the parent.
    body->set_max_width_chars(1);
    body->set_hexpand(true);
    column->append(*body);
    column->set_hexpand(true);
    row->append(*column);
    return row;
}

const char* nibIcon(VuveZirNibStyle nib) {
    switch (nib) {
        case VuveZirNibStyle::round:
            return "document-edit-symbolic";
        case VuveZirNibStyle::marker:
            return "color-select-symbolic";
        case VuveZirNibStyle::outline:
            // Outline shares the final return with values outside the enum. With no default label,
            // a compiler that checks switches can point out a nib style added without an icon.
            break;
    }
    return "radio-symbolic";
}

// Each nib with its symbol and title.
Glib::RefPtr<Gtk::SignalListItemFactory> nibFactory() {
    auto factory = Gtk::SignalListItemFactory::create();
    // Setup builds an empty row that the list may reuse for different items; bind fills it. The
    // image must stay first and the label last, because bind finds them by those positions.
    factory->signal_setup().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        row->append(*Gtk::make_managed<Gtk::Image>());
        row->append(*Gtk::make_managed<Gtk::Label>());
        item->set_child(*row);
    });
    factory->signal_bind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* row = dynamic_cast<Gtk::Box*>(item->get_child());
        const guint position = item->get_position();
        // The position indexes the nib array directly, so the drop-down's model has to list the
        // nibs in that array's order. A position past its end leaves the row as it is.
        if (!row || position >= allVuveZirNibStyles.size()) return;
        const VuveZirNibStyle nib = allVuveZirNibStyles[position];
        if (auto* image = dynamic_cast<Gtk::Image*>(row->get_first_child()))
            image->set_from_icon_name(nibIcon(nib));
        if (auto* label = dynamic_cast<Gtk::Label*>(row->get_last_child()))
            label->set_text(std::string(title(nib)));
    });
    return factory;
}

}  // namespace

VuveZirInputHelp::VuveZirInputHelp() : Gtk::Box(Gtk::Orientation::VERTICAL, 14) {
    set_name("vuve-zir-input-help");
    set_margin(18);
    // The margin of 18 on each side takes 36, so a content width of 354 fills the 390 that the
    // popover requests.
    set_size_request(390 - 36, -1);
    auto* title = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("input-tablet-symbolic");
    title->append(*icon);
    auto* label = Gtk::make_managed<Gtk::Label>("Drawing input");
    label->add_css_class("heading");
    title->append(*label);
    append(*title);
    append(
        *section("Pen tablet", "input-tablet-symbolic",
                 "Connect the tablet as its maker recommends. Glyphmere uses the standard tablet events of "
                 "your desktop."));
    append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    auto* text = brushSettingsCaption(note);
    text->set_wrap(true);
    text->set_max_width_chars(1);
    text->set_hexpand(true);
    append(*text);
}

VuveZirInputHelp::~VuveZirInputHelp() = default;

// The root is held by reference and read in every handler, so it must outlive this view. Each
// control gets its model or range before its handler is connected, and the closing sync() loads
// the session's values.
VuveZirBrushSettingsView::VuveZirBrushSettingsView(VuveZirWorkspaceRoot& root)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 9), root_(root) {
    installBrushSettingsStyle();
    set_name("vuve-zir-brush-settings");
    add_css_class("vuve-zir-brush-settings");
    set_overflow(Gtk::Overflow::HIDDEN);
    VuveZirEditorSession& session = root_.session();

    auto* nibRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    nibRow->append(*brushSettingsCaption("Nib"));
    std::vector<Glib::ustring> nibs;
    for (VuveZirNibStyle nib : allVuveZirNibStyles) nibs.emplace_back(std::string(title(nib)));
    // Setting the model can select its first entry by itself. No handler is connected yet, so that
    // selection does not overwrite the session's nib.
    nib_.set_model(Gtk::StringList::create(nibs));
    nib_.set_factory(nibFactory());
    nib_.set_size_request(124, -1);
    nib_.set_tooltip_text("Nib");
    nib_.property_selected().signal_changed().connect([this] {
        // With nothing selected, GTK reports an invalid position that is the largest guint, and
        // the range test rejects it along with any other index past the array.
        if (updating_ || nib_.get_selected() >= allVuveZirNibStyles.size()) return;
        root_.session().setNibStyle(allVuveZirNibStyles[nib_.get_selected()]);
    });
    nibRow->append(nib_);
    append(*nibRow);

    auto* widthRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    widthLabel_.add_css_class("caption");
    widthLabel_.add_css_class("dim-label");
    widthLabel_.set_xalign(0);
    widthLabel_.set_size_request(72, -1);
    widthRow->append(widthLabel_);
    width_.set_orientation(Gtk::Orientation::HORIZONTAL);
    // The range may clamp the slider's starting value. This happens before the handler below is
    // connected, so the clamped value never reaches the session.
    width_.set_range(VuveZirBrushSettings::minimumWidth, VuveZirBrushSettings::maximumWidth);
    // The slider's own number is turned off because widthValue_ shows the formatted width beside
    // it.
    width_.set_draw_value(false);
    width_.set_size_request(150, -1);
    width_.set_hexpand(true);
    width_.signal_value_changed().connect([this] {
        if (!updating_) root_.session().setStrokeWidth(width_.get_value());
    });
    widthRow->append(width_);
    widthValue_.add_css_class("caption");
    widthValue_.add_css_class("numeric");
    widthValue_.add_css_class("dim-label");
    widthValue_.set_size_request(38, -1);
    widthValue_.set_xalign(1);
    widthRow->append(widthValue_);
    widthRow->append(*brushSettingsCaption("Smoothing"));
    std::vector<Glib::ustring> levels;
    for (VuveZirSmoothingLevel level : allVuveZirSmoothingLevels)
        levels.emplace_back(std::string(title(level)));
    smoothing_.set_model(Gtk::StringList::create(levels));
    smoothing_.set_size_request(96, -1);
    smoothing_.property_selected().signal_changed().connect([this] {
        // The same guard as for the nib: changes made by sync() and positions without a smoothing
        // level are dropped.
        if (updating_ || smoothing_.get_selected() >= allVuveZirSmoothingLevels.size()) return;
        root_.session().setSmoothing(allVuveZirSmoothingLevels[smoothing_.get_selected()]);
    });
    widthRow->append(smoothing_);
    append(*widthRow);

    auto* pressureRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
    auto* pressureBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    pressure_.set_valign(Gtk::Align::CENTER);
    pressure_.property_active().signal_changed().connect([this] {
        if (!updating_) root_.session().setUsesTabletPressure(pressure_.get_active());
    });
    pressureBox->append(pressure_);
    pressureBox->append(*Gtk::make_managed<Gtk::Label>("Pressure"));
    pressureRow->append(*pressureBox);
    // The expanding spacer takes the free width and pushes the tablet button to the far end, with
    // a gap of at least 4.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_size_request(4, -1);
    spacer->set_hexpand(true);
    pressureRow->append(*spacer);
    auto* tabletContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    tabletContent->append(tabletIcon_);
    tabletContent->append(tabletLabel_);
    tablet_.set_child(*tabletContent);
    tablet_.set_has_frame(false);
    tablet_.set_name("vuve-zir-tablet-status");
    tablet_.set_tooltip_text(VuveZirBrushSettings::tabletHelp);
    tablet_.signal_clicked().connect([this] {
        // Only the root's flag is flipped here. The popover is opened or closed in sync(), so a
        // request made elsewhere through the root takes the same path as a click.
        root_.setPresented(VuveZirPresentation::inputHelp, !root_.presented(VuveZirPresentation::inputHelp));
    });
    pressureRow->append(tablet_);
    append(*pressureRow);

    help_.add_css_class("caption");
    help_.add_css_class("dim-label");
    help_.set_wrap(true);
    help_.set_xalign(0);
    help_.set_max_width_chars(1);
    help_.set_hexpand(true);
    append(help_);

    helpPopover_.set_child(inputHelp_);
    // A popover attached with set_parent() is not released like an ordinary container child, so
    // the destructor has to unparent it.
    helpPopover_.set_parent(tablet_);
    helpPopover_.set_position(Gtk::PositionType::BOTTOM);
    helpPopover_.set_size_request(390, -1);
    // The popover can also close on its own, for example on Escape or a click outside. Clearing
    // the flag then keeps the next sync() from opening it again.
    helpPopover_.signal_closed().connect(
        [this] { root_.setPresented(VuveZirPresentation::inputHelp, false); });

    // Any session field triggers a full sync(), so which field changed does not matter here.
    connections_.push_back(session.changed().connect([this](VuveZirEditorSession::Field) { sync(); }));
    connections_.push_back(root_.changed().connect([this] { sync(); }));
    sync();
}

VuveZirBrushSettingsView::~VuveZirBrushSettingsView() {
    // The lambdas capture this and sigc does not track them, so a signal sent after destruction
    // would call into a dead view unless they are disconnected.
    for (auto& connection : connections_) connection.disconnect();
    // The popover must leave its parent before the button is destroyed, as GTK expects a widget to
    // have no children left when it is finalized.
    helpPopover_.unparent();
}

void VuveZirBrushSettingsView::sync() {
    const VuveZirEditorSession& session = root_.session();
    const VuveZirDrawingTool tool = session.drawingTool();
    // Setting a widget's value runs its handler at once. Without this flag, a stroke width outside
    // the slider's range would be clamped by the slider and then stored in the session merely by
    // being displayed.
    updating_ = true;
    for (std::size_t index = 0; index < allVuveZirNibStyles.size(); ++index) {
        // If no entry matches the session's nib, the current selection stays.
        if (allVuveZirNibStyles[index] == session.nibStyle()) nib_.set_selected(static_cast<guint>(index));
    }
    for (std::size_t index = 0; index < allVuveZirSmoothingLevels.size(); ++index) {
        if (allVuveZirSmoothingLevels[index] == session.smoothing())
            smoothing_.set_selected(static_cast<guint>(index));
    }
    if (width_.get_value() != session.strokeWidth()) width_.set_value(session.strokeWidth());
    pressure_.set_active(session.usesTabletPressure());
    // Cleared only after the last value is written; what follows changes sensitivity, text and
    // styling, not the values the handlers listen to.
    updating_ = false;
    // Sensitivity depends on the drawing tool alone, so a disabled control still shows the
    // session's value.
    nib_.set_sensitive(VuveZirBrushSettings::nibEnabled(tool));
    width_.set_sensitive(VuveZirBrushSettings::widthEnabled(tool));
    smoothing_.set_sensitive(VuveZirBrushSettings::smoothingEnabled(tool));
    pressure_.set_sensitive(VuveZirBrushSettings::pressureEnabled(tool));
    widthLabel_.set_text(VuveZirBrushSettings::widthLabel(tool));
    widthValue_.set_text(VuveZirBrushSettings::widthText(session.strokeWidth()));
    help_.set_text(VuveZirBrushSettings::toolHelp(tool));
    const bool detected = session.tabletInputDetected();
    tabletLabel_.set_text(VuveZirBrushSettings::tabletStatus(detected));
    tabletIcon_.set_from_icon_name(detected ? "emblem-ok-symbolic" : "input-tablet-symbolic");
    // Each branch adds one class and removes the other, so the two never stay on together however
    // often detection changes.
    if (detected) {
        tablet_.add_css_class("vuve-zir-tablet-active");
        tablet_.remove_css_class("dim-label");
    } else {
        tablet_.remove_css_class("vuve-zir-tablet-active");
        tablet_.add_css_class("dim-label");
    }
    const bool showHelp = root_.presented(VuveZirPresentation::inputHelp);
    // Opening waits until the button is mapped, since a popover needs an anchor on screen. The
    // flag stays set meanwhile, so a later sync() can still open it. The visibility test keeps
    // repeated syncs from popping it up again.
    if (showHelp && !helpPopover_.get_visible() && tablet_.get_mapped()) {
        // A popover shown while its window has no focus widget trips the toolkit's focus
        // bookkeeping: the status it explains takes the focus first.
        if (auto* root = tablet_.get_root(); root && !liveFocus(*root)) tablet_.grab_focus();
        helpPopover_.popup();
    }
    // Closing from here also runs the closed handler, which stores false once more; the flag is
    // already false at this point.
    if (!showHelp && helpPopover_.get_visible()) helpPopover_.popdown();
}

}  // namespace glyphmere
