/*
 * Builds the strip's widgets once, then refreshes them in place from the project handed to each
 * sync. Edits travel the other way: typing goes to the store under the project id that the last
 * sync recorded, and the collapse button flips a stored default. Neither handler updates the other
 * widgets, so the strip shows such a change at the next sync. Characters reported by the canvas
 * become the session's selection.
 */
#include "letterform/views/VuveZirProofStripView.hpp"

#include "letterform/document/VuveZirText.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirProofStrip.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestTooltip.hpp"

namespace glyphmere {

VuveZirProofStripView::VuveZirProofStripView(VuveZirWorkspaceRoot& root)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8),
      root_(root),
      header_(Gtk::Orientation::HORIZONTAL, 8),
      title_("Word proof"),
      frame_(Gtk::Orientation::VERTICAL, 0),
      canvas_("", {}, VuveZirMetrics{}) {
    set_name("vuve-zir-proof-strip");
    set_margin_start(20);
    set_margin_end(20);
    set_margin_top(10);
    set_margin_bottom(10);
    title_.add_css_class("caption-heading");
    title_.add_css_class("dim-label");
    header_.append(title_);
    // The empty expanding box takes up the spare width, which pushes the hint and the button to
    // the far end.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    header_.append(*spacer);
    hint_.add_css_class("caption");
    hint_.add_css_class("dim-label");
    hint_.set_single_line_mode(true);
    hint_.set_ellipsize(Pango::EllipsizeMode::END);
    header_.append(hint_);
    toggle_.set_has_frame(false);
    toggle_.set_name("vuve-zir-proof-toggle");
    toggle_.signal_clicked().connect([this] {
        root_.defaults().set(VuveZirWorkspaceRoot::proofStripExpandedKey, !root_.proofStripExpanded());
    });
    header_.append(toggle_);
    append(header_);

    field_.set_placeholder_text("Proof text");
    field_.set_name("vuve-zir-proof-text");
    NestAccessible::setLabel(field_, "Proof text");
    field_.signal_changed().connect([this] {
        // Loading text into the field in sync also emits this signal, and the flag keeps that load
        // from being written back as an edit. Until the first sync there is no project id to store
        // under, so typing is dropped.
        if (updating_ || projectID_.empty()) return;
        VuveZirProofStrip::setPreviewText(root_.store(), projectID_, field_.get_text());
    });
    field_.signal_activate().connect([this] { VuveZirProofStrip::submit(root_.store()); });
    append(field_);

    frame_.add_css_class("vuve-zir-proof-frame");
    frame_.set_overflow(Gtk::Overflow::HIDDEN);
    frame_.set_vexpand(true);
    canvas_.set_vexpand(true);
    canvas_.set_hexpand(true);
    canvas_.set_size_request(-1, 50);
    frame_.append(canvas_);
    append(frame_);
}

void VuveZirProofStripView::sync(const VuveZirProject& project) {
    const bool expanded = root_.proofStripExpanded();
    const bool hasText = !VuveZirText::isBlank(project.previewText);
    hint_.set_visible(expanded);
    hint_.set_text(VuveZirProofStrip::hint(project.previewText));
    toggle_.set_icon_name(VuveZirProofStrip::toggleIcon(expanded));
    setTooltip(toggle_, VuveZirProofStrip::toggleLabel(expanded));
    gtk_accessible_update_property(GTK_ACCESSIBLE(toggle_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   VuveZirProofStrip::toggleLabel(expanded).c_str(), -1);
    field_.set_visible(expanded);
    field_.set_sensitive(!root_.store().readBlocked());
    // The field keeps what is typed while it shows this project's stored text (the store
    // keeps only the first 2,000 characters).
    const std::string typed = field_.get_text();
    // With a limit of 2,000, a field holding 2,005 characters still matches the stored 2,000 and
    // is left alone, cursor included. Another project, or stored text that differs from the
    // prefix, replaces the content.
    if (projectID_ != project.id ||
        VuveZirText::prefix(typed, VuveZirProofStrip::textLimit) != project.previewText) {
        updating_ = true;
        field_.set_text(project.previewText);
        updating_ = false;
    }
    // Recorded only now, because the comparison above needs the id of the project shown before.
    projectID_ = project.id;
    frame_.set_visible(expanded && hasText);
    // A collapsed strip or blank text ends here, so the hidden canvas keeps its earlier content
    // and no glyphs are copied.
    if (!expanded || !hasText) return;
    // Only the glyphs come from the output project; text, metrics, kerning and ink are taken from
    // the project itself.
    const VuveZirProject output = project.outputProject();
    VuveZirProofPreview::Content content;
    content.text = project.previewText;
    content.glyphs = output.glyphs;
    content.metrics = project.metrics;
    content.kerningGroups = project.kerningGroups.value_or(std::vector<VuveZirKerningGroup>{});
    content.kerningPairs = project.kerningPairs.value_or(std::vector<VuveZirKerningPair>{});
    content.selectedCharacter = root_.session().selectedCharacter();
    VuveZirEditorSession& session = root_.session();
    // Copied because the handler below outlives this call and the project reference may not. The
    // session is captured by reference and has to outlive the handler.
    const std::vector<std::string> characters = project.characters;
    canvas_.update(std::move(content), project.previewInkHex,
                   [&session, characters](const std::string& character) {
                       // The proof text can hold characters the project lacks; those leave the
                       // selection as it is.
                       if (std::find(characters.begin(), characters.end(), character) != characters.end())
                           session.setSelectedCharacter(character);
                   });
}

}  // namespace glyphmere
