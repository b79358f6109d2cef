#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "library/inspector/GlyphCatalog.hpp"

namespace glyphmere {

class Font;

// The glyph browser's self-check: the catalogue's cancellation and the previews' repaint
// rule. Each failure throws Error("Glyphmere.GlyphBrowserCheck", sentence, 1).
namespace GlyphBrowserChecks {

inline constexpr const char* domain = "Glyphmere.GlyphBrowserCheck";
inline constexpr const char* passLine =
    "PASS: glyph previews skip unchanged redraws and invalidate changed rendering inputs.";

// The parts checked, so that the checks can be shown to catch a broken one.
struct Parts {
    std::function<std::vector<GlyphEntry>(const Font&, const GlyphCatalog::CancellationTest&)> entries;
    // Updates one preview (made at the start of the run) and answers whether it repaints.
    std::function<bool(std::shared_ptr<const Font>, std::uint16_t, bool, bool)> update;
    // The size of that preview's font.
    std::function<double()> fontSize;
};

// Runs the checks on the real catalogue and a real preview and prints the PASS line.
void run();
void run(const Parts& parts, std::ostream& out);

}  // namespace GlyphBrowserChecks
}  // namespace glyphmere
