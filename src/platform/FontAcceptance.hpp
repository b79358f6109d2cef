#pragma once
#include <cstdint>
#include <span>

namespace glyphmere::FontAcceptance {

// The text engine's acceptance of font bytes: FreeType opens them from memory, fontconfig
// makes a pattern of face 0, and HarfBuzz makes a face with glyphs.
bool accepts(std::span<const std::uint8_t> bytes);

}  // namespace glyphmere::FontAcceptance
