#pragma once

namespace glyphmere {

// From this call on, a popup (a popover, a menu, a tooltip) whose anchor lies off every monitor
// is placed as if its anchor were at the nearest edge of its window's monitor. GTK 4.8's X11
// backend asked the geometry of the monitor under the anchor without checking there was one (a
// GDK critical), and laid the popup out at a negative size: an anchor scrolled or moved out of
// sight while its popover opened or its tooltip came. Called once GTK has started; does nothing
// off X11.
void keepPopupsOnAMonitor();

}  // namespace glyphmere
