#pragma once
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "letterform/artwork/VuveZirArtworkOptions.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "platform/RasterImage.hpp"

namespace glyphmere {

// The two-valued ink map of an artwork image: width × height bytes, row after row from the
// top, 1 for ink and 0 for paper; pixel (x, y) is entry y × width + x. Rectangles are in mask
// pixels and may be fractional or reach outside; boxes returned are whole pixels.
class VuveZirInkMask {
public:
    // More marks than this fail components().
    static constexpr std::size_t maximumMarks = 2000;

    VuveZirInkMask() = default;
    // The mask of the image under options.threshold and options.lightInk (premultiplied
    // Rec. 709 luminance; a pixel with alpha 8 or less is paper).
    VuveZirInkMask(const RasterImage& image, const VuveZirArtworkOptions& options);
    VuveZirInkMask(int width, int height, std::vector<std::uint8_t> ink);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& ink() const { return ink_; }
    std::vector<std::uint8_t>& ink() { return ink_; }

    // The rectangle widened outwards to whole numbers and intersected with the mask's extent;
    // the null rectangle when they do not meet.
    GraphicsRect clipped(const GraphicsRect& rect) const;
    // The box of the ink pixels inside the clipped rectangle, or nothing.
    std::optional<GraphicsRect> bounds(const GraphicsRect& rect) const;
    // The mask as an 8-bit grey picture: ink black (0), paper white (255).
    GreyImage image() const;
    // Removes every 8-connected mark of fewer than minimumArea pixels from ink, and with a
    // minimumArea above 1 also those of fewer than minimumArea × (the largest mark's area /
    // 2,500) pixels, and returns the boxes of the others in the order their first pixels come
    // in memory order. Throws
    // VuveZirArtworkError past maximumMarks marks, and Cancelled (checked at each mark and
    // every 4,096 pixels of one) once stop is requested; specks removed so far stay removed.
    std::vector<GraphicsRect> components(int minimumArea, std::stop_token stop = {});
    // Removes the ink of every 8-connected mark that lies wholly inside one of the boxes.
    void removeMarks(const std::vector<GraphicsRect>& boxes);

    bool operator==(const VuveZirInkMask&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> ink_;
};

}  // namespace glyphmere
