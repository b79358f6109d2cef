#pragma once

namespace Gtk {
class Window;
}

namespace glyphmere {

// The desktop side of StudioPanels: alerts as modal windows over the active window, and the
// open, save and folder panels as the desktop's native file choosers.
namespace StudioDesktopPanels {

// Installs both presenters, unless some are installed already.
void install();
// The window panels open over: the shown window of the application focused last, or none.
Gtk::Window* activeWindow();

}  // namespace StudioDesktopPanels
}  // namespace glyphmere
