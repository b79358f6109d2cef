#pragma once
#include <optional>
#include <string>

#include <gtkmm.h>

namespace glyphmere {

// The GTK side of a font drag: the in-process font representation is a value of our
// own GType (GTK offers no serializer for it, so other programs never see it), the
// plain text "glyphmere-font:" + name is a string every program can read.
namespace FontDragContent {

GType fontNameType();
// The content a drag of the font offers.
Glib::RefPtr<Gdk::ContentProvider> provider(const std::string& postScriptName);
// A drop target that accepts fonts; the handler receives the decoded PostScript name.
Glib::RefPtr<Gtk::DropTarget> dropTarget(std::function<bool(const std::string&)> onFont);
// The name a dropped value carries, by the font payload's reading rules.
std::optional<std::string> read(const GValue* value);

}  // namespace FontDragContent

}  // namespace glyphmere
