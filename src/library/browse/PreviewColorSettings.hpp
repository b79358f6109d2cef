#pragma once
#include <string>

#include "platform/Color.hpp"

namespace glyphmere {

class Defaults;

// The three stored preferences of the preview colours and the panel's writes to them. What
// the panel writes into a colour key is always six upper-case hexadecimal digits without "#";
// readers take any text Color::fromHex reads. Writes throw the store's Error.
namespace PreviewColorSettings {

inline constexpr const char* enabledKey = "customPreviewColors";
inline constexpr const char* inkKey = "previewInkHex";
inline constexpr const char* paperKey = "previewPaperHex";
inline constexpr const char* defaultInk = "EEEEEE";
inline constexpr const char* defaultPaper = "202020";

struct Values {
    bool enabled = false;
    std::string inkHex = defaultInk;
    std::string paperHex = defaultPaper;
    bool operator==(const Values&) const = default;
};

// The stored values, the given fallbacks where a key is not stored.
Values read(const Defaults& defaults, const Values& fallback = {});
// The colours the pickers show.
Color ink(const Defaults& defaults, const Values& fallback = {});
Color paper(const Defaults& defaults, const Values& fallback = {});

enum class Picker { text, background };
// Stores the picked colour's digits in the picker's key, then switches custom colours on.
void pick(Defaults& defaults, Picker picker, const Color& color);
// Only the flag; the colours stay.
void setEnabled(Defaults& defaults, bool enabled);
// Ink "111111", paper "FFFFFF", on.
void blackOnWhite(Defaults& defaults);
// Off, ink "EEEEEE", paper "202020".
void reset(Defaults& defaults);

}  // namespace PreviewColorSettings
}  // namespace glyphmere
