#pragma once

namespace glyphmere {

// The style of the settings window and the help sheets (symbol tiles, hints, page markers,
// sidebar rows, cards), on top of the design system's colours; installed once per display.
void installGlyphmereHelpStyle();

}  // namespace glyphmere
