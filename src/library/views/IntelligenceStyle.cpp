/*
 * Keeps one CSS provider for the display, whose text is put together from the current palette, and
 * builds small widgets for rows and cards. Dark or light is read from the GTK settings on each
 * installation and written into the colours, so the style has to be installed again after the look
 * changes. The widget builders share no state. They return managed widgets by reference, and the
 * container a caller puts them in becomes their owner.
 */
#include "library/views/IntelligenceStyle.hpp"

#include "library/catalog/Face.hpp"
#include "library/preview/FontPreview.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/inspector/CoverageView.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestPalette.hpp"

namespace glyphmere {

// Reads the application's "prefer dark theme" setting. Without default settings, as when there is
// no display, the answer is false and the light colours are used.
bool intelligenceDarkLook() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

// The provider is created and added to the display by the first call that finds a display. Later
// calls only load new text into that same provider, so building many sheets doesn't pile up
// providers.
void installIntelligenceStyle() {
    static Glib::RefPtr<Gtk::CssProvider> provider;
    auto display = Gdk::Display::get_default();
    // Leaving before the provider is created lets a later call, made once a display exists, still
    // do the full installation.
    if (!display) return;
    if (!provider) {
        provider = Gtk::CssProvider::create();
        Gtk::StyleContext::add_provider_for_display(display, provider,
                                                    GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    // The palette colours are fixed into the text here for one look. The rules written with
    // currentColor instead follow the text colour of the widget they style.
    const bool dark = intelligenceDarkLook();
    const RgbColor yellow = NestPalette::indiaYellow(Defaults::standard(), dark);
    const RgbColor ink = NestPalette::ink(Defaults::standard(), dark);
    const std::string css =
        ".intelligence-row { background-color: alpha(currentColor, 0.035); border-radius: 10px; padding: "
        "14px; }\n"
        "button.intelligence-label-on { color: @nest_accent; }\n"
        ".pairing-card { background-color: " +
        std::string(dark ? "rgba(255,255,255,0.025)" : "rgba(255,255,255,0.72)") +
        "; border-radius: 14px; border: 1px solid alpha(currentColor, 0.08); padding: 16px; }\n"
        ".pairing-preview-block { background-color: " +
        std::string(dark ? "rgba(255,255,255,0.025)" : "rgba(0,0,0,0.018)") +
        "; border-radius: 10px; border: 1px solid alpha(currentColor, 0.07); }\n"
        ".pairing-chip { background-color: " +
        NestStyleSheet::cssColor(yellow, 0.16) + "; color: " + NestStyleSheet::cssColor(ink) +
        "; border-radius: 999px; padding: 4px 9px; font-weight: 600; }\n"
        ".pairing-badge { background-color: " +
        NestStyleSheet::cssColor(yellow, 0.14) + "; border: 1px solid " +
        NestStyleSheet::cssColor(yellow, 0.35) +
        "; border-radius: 9px; }\n"
        ".pairing-badge-caption { font-size: 7.5pt; font-weight: 500; }\n"
        ".pairing-reasons-icon { color: " +
        NestStyleSheet::cssColor(yellow) +
        "; }\n"
        ".pairing-details { background-color: alpha(currentColor, 0.03); border-radius: 8px; padding: 11px; "
        "}\n"
        ".pairing-local { background-color: alpha(currentColor, 0.045); border-radius: 999px; padding: 6px "
        "10px; }\n"
        ".pairing-controls { background-color: alpha(currentColor, 0.018); }\n"
        ".intelligence-mono { font-feature-settings: \"tnum\"; }\n"
        "listview.intelligence-list, listview.intelligence-list > row { background: none; padding: 0; }\n";
    // Loading replaces everything the provider held before, so no rule of the previous look stays
    // behind. GTK restyles the widgets already on screen too.
    provider->load_from_data(css);
}

// A window has no surface until it is realized, so a call made before then gives no height.
// Callers need a fallback for that as well as for a null window.
std::optional<int> windowMonitorHeight(Gtk::Window* window) {
    if (!window) return std::nullopt;
    auto display = window->get_display();
    auto surface = window->get_surface();
    if (!display || !surface) return std::nullopt;
    auto monitor = display->get_monitor_at_surface(surface);
    if (!monitor) return std::nullopt;
    Gdk::Rectangle area;
    monitor->get_geometry(area);
    // The geometry is in application pixels, not device pixels: a monitor 2160 device pixels high
    // at scale 2 gives 1080. It is the whole monitor, including space that desktop panels take.
    return area.get_height();
}

Gtk::Image& iconImage(const std::string& name) {
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(name);
    return *image;
}

Gtk::Label& captionLabel(const std::string& text, bool secondary) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    if (secondary) label->add_css_class("dim-label");
    // Alignment 0 keeps the text at the start when the label is given more width than it needs;
    // GTK would otherwise centre it.
    label->set_xalign(0);
    return *label;
}

// The row has no spacing because the separator is part of the second label: "Inter" and "Bold"
// read as "Inter, Bold". An empty style still leaves the comma.
Gtk::Box& familyStyleTitle(const std::string& family, const std::string& style) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    auto* name = Gtk::make_managed<Gtk::Label>(family);
    name->add_css_class("heading");
    row->append(*name);
    auto* styleLabel = Gtk::make_managed<Gtk::Label>(", " + style);
    styleLabel->add_css_class("dim-label");
    row->append(*styleLabel);
    return *row;
}

Gtk::Box& flexibleSpace(int minimum) {
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    // Zero or a negative minimum sets no size request, so the box may shrink to nothing. With 12
    // it keeps at least 12 pixels and still grows with the row.
    if (minimum > 0) space->set_size_request(minimum, -1);
    return *space;
}

// Both outcomes request the same height and leave the width open, so result rows keep one minimum
// height whether they show the sample or the note.
Gtk::Widget& resultSample(const std::string& text, const Face& face, double size, int height) {
    auto* note = Gtk::make_managed<MissingPreviewNote>();
    // The result of follow() decides: true returns the note in place of a sample, false goes on to
    // the typeset preview.
    if (note->follow(text, face.coverage)) {
        note->set_size_request(-1, height);
        return *note;
    }
    FontPreview sample;
    sample.text = text;
    sample.name = face.name;
    sample.size = size;
    sample.wraps = true;
    auto* preview = Gtk::make_managed<FontPreviewWidget>();
    preview->setPreview(sample);
    preview->set_size_request(-1, height);
    // The preview takes no pointer events, so a click on the sample reaches the widget beneath it.
    preview->set_can_target(false);
    return *preview;
}

}  // namespace glyphmere
