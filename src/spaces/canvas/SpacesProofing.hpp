#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.hpp"

// Readability measures on stored colours and plain text (WCAG 2 luminance and contrast).
namespace glyphmere::SpacesProofing {

// The contrast ratio (1…21) of two six-digit hexadecimal colours without "#"; none when
// either is not exactly six hexadecimal digits.
std::optional<double> contrastRatio(std::string_view ink, std::string_view paper);
// The characters of the longest line (split at line feeds); 0 for an empty text.
std::size_t longestLine(std::string_view text);

double luminance(const Color& color);
double contrastRatio(double luminanceA, double luminanceB);
// `source` composited over `destination` (source-over); opaque white when both are clear.
Color composited(const Color& source, const Color& destination);

}  // namespace glyphmere::SpacesProofing
