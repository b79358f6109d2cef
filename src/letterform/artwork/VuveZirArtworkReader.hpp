#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "letterform/artwork/VuveZirArtworkSource.hpp"
#include "platform/RasterImage.hpp"
#include "platform/SvgValidation.hpp"

namespace glyphmere {

// Turns a chosen artwork file into a decoded source: PNG, JPEG, TIFF and HEIC decoded upright
// and scaled to at most 3,200 pixels on the longer side; plain SVG validated against an
// allow-list and rendered at 2,400 pixels on the longer side; the flattened preview of a
// Procreate document. No state; any thread. Failures throw VuveZirArtworkError (and the
// errors named below).
namespace VuveZirArtworkReader {

inline constexpr std::int64_t maximumFileBytes = 268'435'456;
inline constexpr int rasterPixelCap = 3'200;
inline constexpr std::size_t svgByteLimit = SvgValidation::maximumBytes;
inline constexpr int svgRenderSize = 2'400;
// A result whose shorter side is at most this gets the small-image notice.
inline constexpr int smallImageLimit = 127;

// Reads the file once. Also throws the format error of VuveZirImportAPI for an unknown
// extension (before the file is opened), the archive errors of VuveZirArtworkZIP, and the
// guarded reader's refusals and POSIX errors.
VuveZirArtworkSource load(const std::filesystem::path& path);

// Raster bytes decoded, upright and capped; refuses a declared size over 100 megapixels or
// 32,768 pixels on a side before decoding.
RasterImage rasterImage(std::string_view bytes);

// SVG bytes checked and rendered onto a cleared canvas.
RasterImage svgImage(std::string_view bytes);

}  // namespace VuveZirArtworkReader
}  // namespace glyphmere
