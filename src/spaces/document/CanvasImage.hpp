#pragma once
#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace glyphmere {

// A decoded artwork picture: one ARGB bitmap representation. Immutable and shareable.
class CanvasImage {
public:
    // The picture of PNG bytes; null when they do not decode.
    static std::shared_ptr<const CanvasImage> decode(const std::vector<std::uint8_t>& png);
    explicit CanvasImage(cairo_surface_t* surface);  // takes the reference
    ~CanvasImage();
    CanvasImage(const CanvasImage&) = delete;
    CanvasImage& operator=(const CanvasImage&) = delete;

    int pixelWidth() const;
    int pixelHeight() const;
    int bytesPerRow() const;
    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
};

}  // namespace glyphmere
