/*
 * Reads and writes the preview colour preferences through Defaults, keeping no copy, so each read
 * sees the current store. ink and paper both go through read and share its fallbacks.
 */
#include "library/browse/PreviewColorSettings.hpp"

#include "platform/Defaults.hpp"

namespace glyphmere::PreviewColorSettings {

Values read(const Defaults& defaults, const Values& fallback) {
    return {defaults.boolValue(enabledKey, fallback.enabled), defaults.stringValue(inkKey, fallback.inkHex),
            defaults.stringValue(paperKey, fallback.paperHex)};
}

Color ink(const Defaults& defaults, const Values& fallback) {
    // Ignores the enabled flag, so the picker has a colour to show while custom colours are off.
    return Color::fromHex(read(defaults, fallback).inkHex);
}

Color paper(const Defaults& defaults, const Values& fallback) {
    return Color::fromHex(read(defaults, fallback).paperHex);
}

void pick(Defaults& defaults, Picker picker, const Color& color) {
    // Stored before the flag: if this write throws, custom colours are not switched on.
    defaults.set(picker == Picker::text ? inkKey : paperKey, color.rgbHex());
    defaults.set(enabledKey, true);
}

void setEnabled(Defaults& defaults, bool enabled) {
    defaults.set(enabledKey, enabled);
}

void blackOnWhite(Defaults& defaults) {
    defaults.set(inkKey, "111111");
    defaults.set(paperKey, "FFFFFF");
    defaults.set(enabledKey, true);
}

void reset(Defaults& defaults) {
    // Switched off first, so a later write that throws still leaves custom colours off.
    defaults.set(enabledKey, false);
    defaults.set(inkKey, defaultInk);
    defaults.set(paperKey, defaultPaper);
}

}  // namespace glyphmere::PreviewColorSettings
