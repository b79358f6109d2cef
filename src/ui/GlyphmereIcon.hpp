#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ui/GlyphmerePalette.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace glyphmere {

// One rendering of the application icon: a square ARGB32 Cairo image surface
// (premultiplied, native byte order), or blank when the monogram could not be built.
class GlyphmereIconImage {
public:
    GlyphmereIconImage(int size, cairo_surface_t* surface) : size_(size), surface_(surface) {}
    ~GlyphmereIconImage();
    GlyphmereIconImage(const GlyphmereIconImage&) = delete;
    GlyphmereIconImage& operator=(const GlyphmereIconImage&) = delete;

    int size() const { return size_; }
    bool blank() const { return surface_ == nullptr; }
    cairo_surface_t* surface() const { return surface_; }
    // Straight (not premultiplied) alpha of a pixel, 0…1; 0 for a blank image.
    double alpha(int x, int y) const;
    // Relative luminance of the pixel's colour, 0…1.
    double luminance(int x, int y) const;
    // Writes a PNG; false when blank or the file could not be written.
    bool writePng(const std::filesystem::path& file) const;

private:
    std::uint32_t pixel(int x, int y) const;
    int size_;
    cairo_surface_t* surface_;
};

// The application icon: a rounded tile with the serif monogram "Gm", one design per
// palette, each with a light and a dark variant.
namespace GlyphmereIcon {

inline constexpr int renderedSizes[] = {16, 32, 64, 128, 256, 512, 1024};
inline constexpr std::string_view paletteKey = "glyphmere.iconPalette";
inline constexpr std::string_view appearanceKey = "glyphmere.iconAppearance";

// Rendered once per palette, variant and size while the process-wide cache keeps it
// (at most 96 images and 16 MiB); blank images are not cached.
std::shared_ptr<const GlyphmereIconImage> image(GlyphmerePalette palette, bool dark, int size = 512);
std::string cacheKey(GlyphmerePalette palette, bool dark, int size);

// "Dark" is dark, "Automatic" follows the system, every other value is light.
bool isDark(std::string_view mode, bool systemDark);

// The palette and dark flag the stored preferences ask for.
struct Choice {
    GlyphmerePalette palette = GlyphmerePalette::neutral;
    bool dark = false;
    bool operator==(const Choice&) const = default;
};
Choice storedChoice(bool systemDark);

}  // namespace GlyphmereIcon

}  // namespace glyphmere
