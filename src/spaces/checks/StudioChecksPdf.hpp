#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The catalogue's PDF reader (poppler): page count, page sizes and a page drawn into pixels.
// A document that cannot be read throws the direct failure whose message the caller gives.
namespace glyphmere::StudioChecks {

struct PdfPageSize {
    double width = 0;  // points
    double height = 0;
    bool operator==(const PdfPageSize&) const = default;
};

struct PdfInfo {
    std::vector<PdfPageSize> pages;
};

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top to bottom without padding.
struct PdfPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

PdfInfo readPdf(std::string_view bytes, const std::string& failure);

// Page `index` (from 0) at one pixel a point; the page's size is cut to whole pixels. A size
// that is not finite, not positive or too large for a buffer throws the direct failure.
PdfPixels renderPdfPage(std::string_view bytes, int index, const std::string& failure);

// The 4 bytes at `offset` of the buffer, or false when they do not all lie inside it.
bool rgbaAt(const PdfPixels& pixels, std::size_t offset, std::uint8_t (&out)[4]);

}  // namespace glyphmere::StudioChecks
