#include "ui/FontDragContent.hpp"

#include "ui/FontDragPayload.hpp"

namespace glyphmere::FontDragContent {

namespace {

gpointer copyName(gpointer name) {
    return g_strdup(static_cast<const char*>(name));
}

void freeName(gpointer name) {
    g_free(name);
}

}  // namespace

GType fontNameType() {
    static const GType type = g_boxed_type_register_static("GlyphmereFontName", copyName, freeName);
    return type;
}

Glib::RefPtr<Gdk::ContentProvider> provider(const std::string& postScriptName) {
    FontDragPayload::trace("Drag font " + postScriptName);
    GValue font = G_VALUE_INIT;
    g_value_init(&font, fontNameType());
    g_value_set_boxed(&font, postScriptName.c_str());
    GValue text = G_VALUE_INIT;
    g_value_init(&text, G_TYPE_STRING);
    g_value_set_string(&text, FontDragPayload::plainText(postScriptName).c_str());
    GdkContentProvider* parts[] = {gdk_content_provider_new_for_value(&font),
                                   gdk_content_provider_new_for_value(&text)};
    g_value_unset(&font);
    g_value_unset(&text);
    return Glib::wrap(gdk_content_provider_new_union(parts, 2));
}

std::optional<std::string> read(const GValue* value) {
    if (value == nullptr) return std::nullopt;
    if (G_VALUE_HOLDS(value, fontNameType())) {
        const auto* name = static_cast<const char*>(g_value_get_boxed(value));
        return FontDragPayload::read({name == nullptr ? std::string() : std::string(name), std::nullopt});
    }
    if (G_VALUE_HOLDS_STRING(value)) {
        const char* text = g_value_get_string(value);
        return FontDragPayload::read({std::nullopt, text == nullptr ? std::string() : std::string(text)});
    }
    return std::nullopt;
}

Glib::RefPtr<Gtk::DropTarget> dropTarget(std::function<bool(const std::string&)> onFont) {
    auto target = Gtk::DropTarget::create(G_TYPE_INVALID, Gdk::DragAction::COPY);
    // The font representation first: a drag that carries it is read by it alone.
    target->set_gtypes({fontNameType(), G_TYPE_STRING});
    target->signal_drop().connect(
        [onFont = std::move(onFont)](const Glib::ValueBase& value, double, double) {
            const auto name = read(value.gobj());
            FontDragPayload::trace(name ? "Drop font " + *name : std::string("Drop without a font payload"));
            return name ? onFont(*name) : false;
        },
        false);
    return target;
}

}  // namespace glyphmere::FontDragContent
