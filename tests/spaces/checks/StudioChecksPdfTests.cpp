// The catalogue's PDF reader on PDFs that Cairo writes.
#include <cairo-pdf.h>
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Error.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"

namespace StudioChecksPdfTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;

namespace {

// Passed as the message to the reader calls below and compared again in expectDirectFailure, so a
// refused PDF must surface the caller's own text unchanged.
constexpr const char* unreadable = "The fixture PDF could not be read";

struct FixturePage {
    double width = 0;
    double height = 0;
    // A rectangle filled in red at the given alpha; no fill when alpha is 0.
    double x = 0, y = 0, w = 0, h = 0, alpha = 0;
};

// Cairo may deliver the file in many chunks; they are appended in the order received. The explicit
// length keeps zero bytes, which a C-string append would stop at.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The list must hold at least one page, because the surface takes its first size from
// pages.front().
std::string cairoPdf(const std::vector<FixturePage>& pages) {
    std::string bytes;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append, &bytes, pages.front().width, pages.front().height);
    cairo_t* cr = cairo_create(surface);
    for (const FixturePage& page : pages) {
        // Cairo applies the size to the current page, so it has to be set before anything is drawn
        // there.
        cairo_pdf_surface_set_size(surface, page.width, page.height);
        if (page.alpha > 0) {
            cairo_set_source_rgba(cr, 1, 0, 0, page.alpha);
            cairo_rectangle(cr, page.x, page.y, page.w, page.h);
            cairo_fill(cr);
        }
        // Emits blank pages too, so an entry such as {10, 10} still counts as a page.
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes the remainder of the PDF through append, so bytes is complete only after
    // this call.
    cairo_surface_finish(surface);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    return bytes;
}

// Rows are counted from the top. In a 40-pixel-wide image, (20, 5) starts at byte (5 * 40 + 20) *
// 4 = 880; the cast makes the product a std::size_t rather than an int.
std::vector<int> pixel(const PdfPixels& pixels, int x, int y) {
    std::uint8_t rgba[4] = {};
    EXPECT_TRUE(rgbaAt(pixels, (std::size_t(y) * pixels.width + x) * 4, rgba));
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A read that returns normally is recorded as a failure, and an exception other than Error passes
// through to GoogleTest.
void expectDirectFailure(const std::function<void()>& read) {
    try {
        read();
        ADD_FAILURE() << "the PDF was read";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), unreadable);
    }
}

}  // namespace

TEST(StudioChecksPdf, ReadsEveryPageSizeInOrderAndATallPageWhole) {
    const std::string bytes = cairoPdf({{120, 80}, {320, 20'000}, {612.5, 40'000}});
    const PdfInfo info = readPdf(bytes, unreadable);
    EXPECT_EQ(info.pages, (std::vector<PdfPageSize>{{120, 80}, {320, 20'000}, {612.5, 40'000}}));
}

TEST(StudioChecksPdf, RendersStraightRgbaTopRowFirst) {
    // Opaque red over the top half of page 2; half-transparent red at its bottom left.
    const std::string bytes = cairoPdf({{10, 10}, {40, 20, 0, 0, 40, 10, 1}});
    // The page index starts at 0, so 1 selects the 40 by 20 page; the 10 by 10 page before it
    // makes a wrong index show in the size.
    const PdfPixels pixels = renderPdfPage(bytes, 1, unreadable);
    ASSERT_EQ(pixels.width, 40);
    ASSERT_EQ(pixels.height, 20);
    EXPECT_EQ(pixels.rgba.size(), 40u * 20 * 4);
    EXPECT_EQ(pixel(pixels, 20, 5), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(pixels, 20, 15), (std::vector<int>{0, 0, 0, 0}));  // nothing painted

    const std::string translucent = cairoPdf({{40, 20, 0, 10, 20, 10, 0.5}});
    // The rectangle covers x 0 to 20 and y 10 to 20, so (5, 15) lies inside. Premultiplied red
    // would come out near 128 instead of 255; alpha is 0.5 * 255 = 127.5, hence the tolerance of
    // 1.
    const std::vector<int> half = pixel(renderPdfPage(translucent, 0, unreadable), 5, 15);
    EXPECT_EQ(half[0], 255);  // not premultiplied
    EXPECT_EQ(half[1], 0);
    EXPECT_NEAR(half[3], 128, 1);
}

TEST(StudioChecksPdf, RendersA20000PointPageAndRefusesOneBeyondTheImageLimit) {
    const std::string bytes = cairoPdf({{8, 20'000, 0, 19'990, 8, 10, 1}, {8, 40'000}});
    const PdfPixels tall = renderPdfPage(bytes, 0, unreadable);
    EXPECT_EQ(tall.height, 20'000);
    // The fill covers only the last ten rows, 19,990 to 20,000, so a red pixel here shows that the
    // page was rendered to its bottom end.
    EXPECT_EQ(pixel(tall, 4, 19'995), (std::vector<int>{255, 0, 0, 255}));
    // The first test expects readPdf to report a 40,000-point page, so the limit concerns
    // rendering and not the listing of sizes.
    expectDirectFailure([&] { renderPdfPage(bytes, 1, unreadable); });
}

TEST(StudioChecksPdf, UnreadableBytesAndMissingPagesAreDirectFailures) {
    const std::string onePage = cairoPdf({{10, 10}});
    for (const std::string& bytes : {std::string(), std::string("%PDF-1.5 not a document")}) {
        SCOPED_TRACE(bytes.size());
        expectDirectFailure([&] { readPdf(bytes, unreadable); });
        expectDirectFailure([&] { renderPdfPage(bytes, 0, unreadable); });
    }
    // The document's sole valid index is 0; these are its neighbours on either side.
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        expectDirectFailure([&] { renderPdfPage(onePage, index, unreadable); });
    }
}

TEST(StudioChecksPdf, RgbaAtReadsOnlyWholePixelsInsideTheBuffer) {
    PdfPixels pixels{1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    std::uint8_t out[4] = {};
    EXPECT_TRUE(rgbaAt(pixels, 4, out));
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[3], 8);
    // With 8 bytes, offset 5 leaves three, 8 is the end itself, and -1 becomes the largest
    // std::size_t, where offset + 4 would wrap round to 3 and slip past a simple bound.
    for (std::size_t offset : {std::size_t(5), std::size_t(8), std::size_t(-1)}) {
        SCOPED_TRACE(offset);
        EXPECT_FALSE(rgbaAt(pixels, offset, out));
    }
}

}  // namespace StudioChecksPdfTests
