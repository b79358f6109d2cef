#pragma once
#include <optional>
#include <string>

#include <gtkmm.h>

namespace glyphmere {

struct Face;

// The style classes of the similar-fonts tab and the rediscovery and pairing sheets, installed
// on the display and brought up to date with the look each time one is built:
// "intelligence-row", "intelligence-label-on", "pairing-card", "pairing-preview-block",
// "pairing-chip", "pairing-badge", "pairing-reasons-icon", "pairing-details", "pairing-local",
// "pairing-controls".
void installIntelligenceStyle();

// Whether the program shows its dark look.
bool intelligenceDarkLook();

// The height of the monitor showing the window (its geometry), none without one.
std::optional<int> windowMonitorHeight(Gtk::Window* window);

// An image of a named icon of the icon theme.
Gtk::Image& iconImage(const std::string& name);

// A caption label, dimmed when secondary.
Gtk::Label& captionLabel(const std::string& text, bool secondary = true);
// A card's title: the family name in the heading style and ", style" dimmed, in one row.
Gtk::Box& familyStyleTitle(const std::string& family, const std::string& style);
// A box that takes the free space of a row.
Gtk::Box& flexibleSpace(int minimum = 0);
// A result row's sample of the face, typeset at the size in a preview the height given; where
// the face lacks characters of the text, the missing-characters note instead.
Gtk::Widget& resultSample(const std::string& text, const Face& face, double size, int height);

}  // namespace glyphmere
