#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RasterImage.hpp"

namespace glyphmere::ImageDecoding {

// A picture whose header declares more pixels, or a longer side, is refused before any pixel
// buffer exists.
inline constexpr std::int64_t maximumDeclaredPixels = 100'000'000;
inline constexpr int maximumDeclaredSide = 32'768;

// The size that fits width × height into a square of maximumSide (the longer side becomes
// maximumSide, the other is rounded, at least 1); a picture that already fits keeps its size.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};
PixelSize fitted(int width, int height, int maximumSide);

// Raster bytes decoded upright (the embedded orientation applied) and scaled down to fit
// maximumSide. PNG, JPEG and TIFF are told by their signatures; PNG is decoded by libpng into
// the same 8-bit rows gdk-pixbuf's loader makes, JPEG and TIFF by gdk-pixbuf; HEIC and HEIF by libheif
// (primary image, its transformations applied). Nothing for any other kind of bytes, for bytes that do not
// decode, and for a declared size over the limits above.
std::optional<RasterImage> decodeRaster(std::string_view bytes, int maximumSide);

// Rendering an SVG document with librsvg from memory: no base file or address, so nothing
// outside the bytes is loaded, and librsvg's own size limits stay on.
enum class SvgRendering { rendered, unloadable, unsized, noCanvas };
struct SvgResult {
    SvgRendering outcome = SvgRendering::unloadable;
    RasterImage image;
};
// The document's size is its intrinsic size in pixels, else its viewBox; it is stretched
// onto a cleared canvas whose longer side is longestSide: each side is its size × longestSide /
// the longer size, cut towards zero, at least 2.
SvgResult renderSvg(std::string_view bytes, int longestSide);

// The image as PNG bytes; nothing when Cairo cannot encode it.
std::optional<std::string> pngData(const RasterImage& image);

}  // namespace glyphmere::ImageDecoding
