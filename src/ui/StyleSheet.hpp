#pragma once

namespace glyphmere {

// Adds a style sheet for the whole application to the default display, once: `installed`
// is the caller's flag, set when the sheet was added. Without a display it does nothing, so
// a later call can still add it.
void installStyleSheet(bool& installed, const char* css);

}  // namespace glyphmere
