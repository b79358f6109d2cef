#pragma once
#include <string>

#include <gtkmm.h>

#include "library/views/FontPreviewWidget.hpp"  // setAccessibleLabel

namespace glyphmere {

// The style classes of the Library's tool views, installed on the display once:
// "library-search-row", "library-search-chip", "library-tool-box", "library-folder-row",
// "library-attention".
void installLibraryToolStyle();

// The accessible value text of a control.
void setAccessibleValue(Gtk::Widget& widget, const std::string& value);

}  // namespace glyphmere
