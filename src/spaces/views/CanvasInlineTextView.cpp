/*
 * Styles a text view like the canvas text it stands over and reports how the edit ends. The
 * constructor fills the buffer and builds one tag with face, size and ink; applyFont() lays it
 * over the whole text again at each change. Key and focus handlers only schedule a completion,
 * which ends in the commit or cancel callback set by the owner.
 */
#include "spaces/views/CanvasInlineTextView.hpp"

#include <pango/pango.h>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/views/CanvasNativeView.hpp"

namespace glyphmere {
namespace {

std::string cssColor(const Color& color) {
    return "#" + color.rgbHex();
}

Gtk::Justification justificationOf(TextAlignmentOption alignment) {
    switch (alignment) {
        case TextAlignmentOption::center:
            return Gtk::Justification::CENTER;
        case TextAlignmentOption::right:
            return Gtk::Justification::RIGHT;
        case TextAlignmentOption::justified:
            return Gtk::Justification::FILL;
        // Left shares the final return with any value outside the enum.
        case TextAlignmentOption::left:
            break;
    }
    return Gtk::Justification::LEFT;
}

}  // namespace

CanvasInlineTextView::CanvasInlineTextView(const CanvasInlineEditorSetup& setup, const Color& accent)
    : completion_(
          [](std::function<void()> callback) { Glib::signal_idle().connect_once(std::move(callback)); }),
      frame_(setup.frame),
      fontSize_(setup.fontSize) {
    set_name("spaces-inline-editor");
    set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    set_justification(justificationOf(setup.alignment));
    set_left_margin(4);
    set_right_margin(4);
    set_top_margin(3);
    set_bottom_margin(3);
    // Tab moves the focus on instead of entering a character, and so ends the edit through the
    // focus handler.
    set_accepts_tab(false);
    get_buffer()->set_enable_undo(true);
    // Setting the text is an irreversible action for the buffer, so undo stops at the text the
    // edit began with.
    get_buffer()->set_text(setup.text);

    css_ = Gtk::CssProvider::create();
    // The text view takes its text colour from its own node, not its text node: both carry the
    // ink, whatever the application's light or dark look gives.
    css_->load_from_data("textview.spaces-inline-editor { border: 2px solid " + cssColor(accent) +
                         "; border-radius: 4px; background-color: " + cssColor(setup.paper) + "; color: " +
                         cssColor(setup.ink) + "; } textview.spaces-inline-editor text { background-color: " +
                         cssColor(setup.paper) + "; color: " + cssColor(setup.ink) + "; }");
    add_css_class("spaces-inline-editor");
    get_style_context()->add_provider(css_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    // The style's face at the zoomed size, through the text engine's own font map.
    font_ = get_buffer()->create_tag();
    // Stays null when the style names no font or the font cannot be resolved; the tag then sets
    // only size and colour and the view's own family remains.
    PangoFontDescription* description = nullptr;
    if (setup.style && !setup.style->fontName.empty()) {
        if (auto font = setup.style->font()) {
            description = font->newPangoDescription();
            g_object_set(font_->gobj(), "font-features", font->pangoFeatures().c_str(), nullptr);
        }
    }
    if (description) {
        // The view's text contexts exist already: they take the map that resolves the face.
        set_font_map(Glib::wrap(TextEngine::fontMap(), true));
        pango_context_set_font_map(gtk_text_view_get_ltr_context(gobj()), TextEngine::fontMap());
        pango_context_set_font_map(gtk_text_view_get_rtl_context(gobj()), TextEngine::fontMap());
    } else {
        description = pango_font_description_new();
    }
    // Pango counts in 1/1024 units, so a size of 14 becomes 14336. An absolute size is not scaled
    // by the screen's resolution.
    pango_font_description_set_absolute_size(description, setup.fontSize * PANGO_SCALE);
    const GdkRGBA ink{static_cast<float>(setup.ink.red), static_cast<float>(setup.ink.green),
                      static_cast<float>(setup.ink.blue), 1.0f};
    g_object_set(font_->gobj(), "font-desc", description, "foreground-rgba", &ink, nullptr);
    // The tag keeps its own copy of the description, so this one is released here.
    pango_font_description_free(description);
    // The text was set before the change handler exists, so the first application is made by hand.
    applyFont();
    // Typed text does not reliably take on the tag, for instance at the end of the buffer or in an
    // empty one. Applying a tag does not emit the changed signal, so the handler does not call
    // itself.
    connections_.push_back(
        get_buffer()->signal_changed().connect(sigc::mem_fun(*this, &CanvasInlineTextView::applyFont)));

    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the keys arrive here before the text view's own bindings, which would
    // otherwise use up Return.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    connections_.push_back(keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) {
            const CanvasKeyEvent event = CanvasNativeView::keyEvent(keyval, state);
            const auto completion = CanvasInlineEditing::completionFor(event);
            // Keys that complete nothing go on to the text view as ordinary typing.
            if (!completion) return false;
            completion_.schedule(*completion);
            return true;
        },
        false));
    add_controller(keys);
    auto focus = Gtk::EventControllerFocus::create();
    connections_.push_back(focus->signal_leave().connect(
        [this] { completion_.schedule(CanvasInlineEditing::Completion::commit); }));
    add_controller(focus);
}

CanvasInlineTextView::~CanvasInlineTextView() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    completion_.commit = nullptr;
    completion_.cancel = nullptr;
}

void CanvasInlineTextView::applyFont() {
    auto buffer = get_buffer();
    buffer->apply_tag(font_, buffer->begin(), buffer->end());
}

std::string CanvasInlineTextView::text() const {
    // The cast only reaches the non-const buffer for reading. The last argument of get_text()
    // includes text hidden by tags.
    auto buffer = const_cast<CanvasInlineTextView*>(this)->get_buffer();
    return buffer->get_text(buffer->begin(), buffer->end(), true);
}

}  // namespace glyphmere
