#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.hpp"
#include "spaces/document/CanvasImage.hpp"
#include "spaces/document/ImportedLayer.hpp"

namespace glyphmere {

namespace ErrorDomain {
inline constexpr const char* spacesArtwork = "Glyphmere.SpacesArtwork";
inline constexpr const char* svgArtwork = "Glyphmere.SvgArtwork";
}  // namespace ErrorDomain

// Reads an artwork file (SVG or a raster image), renders it within the limits of an
// embedded picture and returns a new artwork layer carrying PNG bytes. Touches no document.
namespace SpacesArtworkImport {

enum class Failure { unsupported = 1, tooLarge, unreadable, cannotRender };
Error error(Failure failure);

// Compared with the lower-cased file extension.
const std::set<std::string>& supportedExtensions();
inline constexpr std::int64_t maximumSourceBytes = 67'108'864;
inline constexpr std::size_t maximumEmbeddedBytes = 16'777'216;
// A raster whose header declares more pixels is refused before it is decoded.
inline constexpr std::int64_t maximumSourcePixels = 100'000'000;
inline constexpr int thumbnailEdge = 2400;
// The eight bytes every PNG file begins with.
inline constexpr std::array<std::uint8_t, 8> pngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The layer of a file; throws the errors above, the file reader's or the SVG reader's.
ImportedLayer load(const std::filesystem::path& file);

struct EncodedPNG {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
};
// The picture as PNG of at most maximumBytes, scaled to 2,400, 1,800 or 1,200 pixels on its
// longer side, whichever first fits. Throws cannotRender or tooLarge.
EncodedPNG normalizedPNG(const CanvasImage& image, std::size_t maximumBytes = maximumEmbeddedBytes);

// A raster decoded by the loader of the type its extension names, upright, its longer side at
// most 2,400 pixels. Throws tooLarge or cannotRender.
std::shared_ptr<const CanvasImage> rasterImage(std::string_view bytes, const std::string& extension);

// A plain SVG checked against the allow-list and rendered with its longer side 2,400 pixels.
// Throws one of the three SVG sentences (domain svgArtwork).
std::shared_ptr<const CanvasImage> svgImage(std::string_view bytes);

inline constexpr const char* svgLimitSentence =
    "Use a plain, outlined SVG under 10 MB without external resources or document entities.";
inline constexpr const char* svgUnsupportedSentence =
    "This SVG uses unsupported content. Convert text to outlines, expand effects, and export a plain SVG "
    "with paths, shapes and strokes, or use PNG.";
inline constexpr const char* svgRenderSentence = "This SVG canvas could not be rendered.";

}  // namespace SpacesArtworkImport
}  // namespace glyphmere
