#pragma once
#include <cstddef>
#include <string_view>

#include "platform/RasterImage.hpp"

namespace glyphmere::SvgValidation {

inline constexpr int maximumElements = 30'000;
inline constexpr int maximumDepth = 128;

// Whether the bytes parse as well-formed XML (libxml2's SAX2 parser, no network, no entity
// substitution, no DTD loading) whose every element is on the plain-SVG allow-list, within
// the element and depth limits, and whose every attribute passes the reference rules: no
// event handlers, references only inside the document, no http:, https:, file:, data: or
// @import, url( only as a local clip-path, and no backslash. Processing instructions,
// internal subsets and entity declarations are refused. The parse stops at the first refusal.
bool allows(std::string_view bytes);

// A plain SVG document (at most maximumBytes of UTF-8, no DOCTYPE or ENTITY, allowed) rendered
// from memory with its longer side longestSide. Each workspace words the outcomes itself.
inline constexpr std::size_t maximumBytes = 10'485'760;
enum class PlainImage { rendered, notPlain, unsupported, noCanvas };
struct PlainImageResult {
    PlainImage outcome = PlainImage::unsupported;
    RasterImage image;
};
PlainImageResult plainImage(std::string_view bytes, int longestSide);

}  // namespace glyphmere::SvgValidation
