/*
 * Feeds generated pictures, SVG text and zip archives to VuveZirArtworkReader and checks the
 * decoded size, sample pixels, notices and refusal sentences. The load tests write their bytes
 * into a temporary folder that the fixture creates and removes around each test, because load
 * picks the format from the file extension. Other tests pass bytes straight to rasterImage or
 * svgImage, which skips the file and extension checks. Helpers build inputs that need special
 * structure, such as a JPEG with an orientation tag or a HEIC picture, and failure turns a thrown
 * Error into its sentence for comparison.
 */
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <libheif/heif.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/ArtworkTestFiles.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirInkMask.hpp"
#include "letterform/document/VuveZirImportAPI.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace VuveZirArtworkReaderTests {

using namespace glyphmere;
using namespace glyphmere::test::artwork;
namespace fs = std::filesystem;

namespace {

const std::string readerTooLarge =
    "Choose an artwork file smaller than 256 MB. Export a flattened PNG for larger Procreate documents.";
const std::string readerUndecodable = "The artwork image could not be decoded. Try exporting a PNG or TIFF.";
const std::string readerSmallNotice = "This image is small; a larger original will give smoother outlines.";
const std::string readerSvgNotice =
    "SVG artwork is rendered at high resolution and traced into editable outlines.";

class ArtworkReaderTest : public testing::Test {
protected:
    void SetUp() override { folder_ = Locations::makeTemporaryFolder("artwork-reader-"); }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is handed to the reader. Writing the same name again truncates the old
        // file, which the loop over grey.png relies on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The sentence the call throws, or empty when it returns.
    static std::string failure(const std::function<void()>& call) {
        // Catching the base Error lets one helper serve refusals from the artwork reader and from
        // the guarded file reader. An exception of another type escapes and fails the test.
        try {
            call();
            return "";
        } catch (const Error& error) {
            return error.what();
        }
    }

    fs::path folder_;
};

// A JPEG with an EXIF segment (big-endian TIFF header) whose one tag is the orientation.
std::string jpegWithOrientation(const RasterImage& image, std::uint16_t orientation) {
    std::string jpeg = pixbufBytes(image, "jpeg");
    // The lengths are given explicitly because the data holds zero bytes, at which a plain literal
    // conversion would stop. The header ends with offset 8, its own size, so the tag directory
    // must follow at once.
    std::string tiff = std::string("MM\0*\0\0\0\x08", 8);
    tiff += std::string("\0\x01", 2);                    // one entry
    tiff += std::string("\x01\x12\0\x03\0\0\0\x01", 8);  // orientation, SHORT, count 1
    // The orientation is a two-byte value in a four-byte field. In big-endian order it fills the
    // first two bytes, high byte first, so two of the six zeros below complete the field and four
    // mean there is no further directory.
    tiff += static_cast<char>(orientation >> 8);
    tiff += static_cast<char>(orientation & 0xFF);
    tiff += std::string("\0\0\0\0\0\0", 6);  // value padding, no next IFD
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    std::string segment = "\xFF\xE1";
    // A JPEG segment length counts its own two bytes but not the marker. Here the TIFF part is 26
    // bytes and the payload 32, so the stored length is 34.
    segment += static_cast<char>((payload.size() + 2) >> 8);
    segment += static_cast<char>((payload.size() + 2) & 0xFF);
    segment += payload;
    // Offset 2 is just after the two-byte start-of-image marker, which has to stay first in the
    // file.
    return jpeg.insert(2, segment);
}

// A HEIC file of the image written with libheif's HEVC encoder; empty without one.
std::string heicBytes(const RasterImage& image) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // The available encoders depend on the installed libheif plugins. The empty result lets the
    // calling test report that case by name instead of failing later on a decode.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return "";
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* picture = nullptr;
    heif_image_create(image.width(), image.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                      &picture);
    heif_image_add_plane(picture, heif_channel_interleaved, image.width(), image.height(), 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t word = image.pixel(x, y);
            // Rows are addressed through the stride libheif reports, since it may pad them beyond
            // width × 3 bytes. The source word holds alpha in its top byte, then red, green and
            // blue; alpha is dropped.
            std::uint8_t* out = plane + y * stride + x * 3;
            out[0] = word >> 16 & 0xFF;
            out[1] = word >> 8 & 0xFF;
            out[2] = word & 0xFF;
        }
    heif_context_encode_image(context, picture, encoder, nullptr, nullptr);
    heif_encoder_release(encoder);
    heif_image_release(picture);
    std::string bytes;
    heif_writer writer{};
    writer.writer_api_version = 1;
    // libheif takes a plain C function pointer, so the lambda captures nothing and reaches the
    // output string through userdata. Appending keeps the result right even if the data arrives in
    // several pieces.
    writer.write = [](heif_context*, const void* data, size_t size, void* userdata) {
        static_cast<std::string*>(userdata)->append(static_cast<const char*>(data), size);
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    heif_context_write(context, &writer, &bytes);
    heif_context_free(context);
    return bytes;
}

// rootAttributes is pasted directly behind the namespace attribute, so a non-empty value must
// begin with a space.
std::string svgDocument(const std::string& body,
                        const std::string& rootAttributes = R"( width="100" height="50")") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg")" + rootAttributes + ">" + body + "</svg>";
}

// In the default 100 × 50 document this is a filled rectangle from (10, 10) to (90, 40), which
// leaves a blank margin of 10 units on every side.
const std::string readerPath = R"(<path d="M10 10 H90 V40 H10 Z"/>)";

}  // namespace

TEST_F(ArtworkReaderTest, FileSizeLimitAndEmptyFiles) {
    const fs::path atLimit = folder_ / "limit.png";
    const fs::path overLimit = folder_ / "over.png";
    for (const auto& [path, size] : {std::pair{atLimit, VuveZirArtworkReader::maximumFileBytes},
                                     std::pair{overLimit, VuveZirArtworkReader::maximumFileBytes + 1}}) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Growing the file with ftruncate sets its length without writing the content, so on file
        // systems with sparse files two files of the maximum size cost hardly any disk space.
        // Their bytes read as zeros.
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }
    // The file at the limit is read and only then refused as a picture.
    EXPECT_EQ(failure([&] { VuveZirArtworkReader::load(atLimit); }), readerUndecodable);
    EXPECT_EQ(failure([&] { VuveZirArtworkReader::load(overLimit); }), readerTooLarge);
    // An empty file gets the same sentence as one over the limit, although that sentence speaks
    // only of size.
    EXPECT_EQ(failure([&] { VuveZirArtworkReader::load(write("empty.svg", "")); }), readerTooLarge);
}

TEST_F(ArtworkReaderTest, FormatComesFromTheExtension) {
    const RasterImage picture = halfInked(200, 150, 100);
    const VuveZirArtworkSource jpeg =
        VuveZirArtworkReader::load(write("Scan.JPG", pixbufBytes(picture, "jpeg")));
    EXPECT_EQ(jpeg.format, VuveZirImportFormat::jpeg);
    EXPECT_EQ(jpeg.filename, "Scan.JPG");
    EXPECT_TRUE(jpeg.notices.empty());
    EXPECT_EQ(jpeg.image.width(), 200);

    const VuveZirArtworkSource tiff =
        VuveZirArtworkReader::load(write("scan.tif", pixbufBytes(picture, "tiff")));
    EXPECT_EQ(tiff.format, VuveZirImportFormat::tiff);
    EXPECT_EQ(tiff.image.height(), 150);
    EXPECT_TRUE(dark(tiff.image, 10, 10));
    EXPECT_FALSE(dark(tiff.image, 190, 10));

    // An unknown extension fails before the file is opened: this one does not exist.
    try {
        VuveZirArtworkReader::load(folder_ / "absent.gif");
        // The checks sit in the catch block, so a call that returned normally would pass unnoticed
        // without this line.
        ADD_FAILURE() << "a GIF was accepted";
    } catch (const VuveZirImportAPI::RequestError& error) {
        EXPECT_STREQ(error.what(), "Choose PNG, JPEG, TIFF, HEIC, SVG, or Procreate artwork.");
    }
}

TEST_F(ArtworkReaderTest, RefusalsOfTheGuardedReaderPassThrough) {
    try {
        VuveZirArtworkReader::load(folder_ / "absent.png");
        ADD_FAILURE() << "a missing file was read";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), ErrorDomain::posix);
        EXPECT_EQ(error.code(), ENOENT);
    }
    const fs::path target = write("real.png", pngOf(halfInked(20, 20, 10)));
    // The link points to a readable PNG, so the refusal comes from the link itself and not from
    // the content behind it.
    fs::create_symlink(target, folder_ / "link.png");
    EXPECT_EQ(failure([&] { VuveZirArtworkReader::load(folder_ / "link.png"); }),
              GlyphmereInputFile::unsupportedFileSentence);
}

TEST_F(ArtworkReaderTest, RasterImagesAreCappedAndSmallOnesNoticed) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
        bool small;
    };
    // The longer side is capped at 3200 and the other follows in proportion: 3201 × 300 gives
    // 299.9, rounded to 300. The small-image notice looks at the shorter side after scaling: 3200
    // × 128 has none, while 128 × 6400 ends as 64 × 3200 and gets one.
    const Case cases[] = {
        {6400, 100, 3200, 50, true}, {100, 100, 100, 100, true},    {3200, 128, 3200, 128, false},
        {128, 6400, 64, 3200, true}, {3201, 300, 3200, 300, false},
    };
    for (const Case& c : cases) {
        const VuveZirArtworkSource source =
            VuveZirArtworkReader::load(write("grey.png", greyPng(c.width, c.height, 40)));
        EXPECT_EQ(source.image.width(), c.expectedWidth) << c.width << "×" << c.height;
        EXPECT_EQ(source.image.height(), c.expectedHeight) << c.width << "×" << c.height;
        EXPECT_EQ(source.notices,
                  c.small ? std::vector<std::string>{readerSmallNotice} : std::vector<std::string>{})
            << c.width << "×" << c.height;
        EXPECT_EQ(source.image.pixel(0, 0), 0xFF282828u);
    }
    // One pixel is too narrow for a picture, whether the file declares it or scaling produces it:
    // 6400 × 2 would become 3200 × 1.
    EXPECT_EQ(failure([] { VuveZirArtworkReader::rasterImage(greyPng(1, 40)); }), readerUndecodable);
    EXPECT_EQ(failure([] { VuveZirArtworkReader::rasterImage(greyPng(6400, 2)); }), readerUndecodable);
}

TEST_F(ArtworkReaderTest, ScalingAveragesEachPixelsArea) {
    // One-pixel black and white columns average to mid grey, not to either.
    RasterImage stripes = halfInked(6400, 64, 0);
    cairo_t* cr = cairo_create(stripes.surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int x = 0; x < 6400; x += 2) cairo_rectangle(cr, x, 0, 1, 64);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(stripes.surface());
    const RasterImage scaled = VuveZirArtworkReader::rasterImage(pngOf(stripes));
    ASSERT_EQ(scaled.width(), 3200);
    for (const int x : {0, 1, 1600, 3199}) {
        // Each output pixel covers one black and one white column, so its mean is 127.5 and the
        // tolerance of 1 allows either rounding. Picking single source pixels would give 0 or 255.
        // The positions include both edges, where averaging could wrongly reach past the picture.
        const std::uint32_t word = scaled.pixel(x, 16);
        EXPECT_EQ(word >> 24, 255u) << x;
        EXPECT_NEAR(static_cast<int>(word & 0xFF), 128, 1) << x;
    }
}

TEST_F(ArtworkReaderTest, DeclaredSizesPastTheLimitsAreRefused) {
    // Valid pictures that would decode without the limits.
    EXPECT_EQ(VuveZirArtworkReader::rasterImage(greyPng(32'768, 20)).width(), 3200);
    EXPECT_EQ(failure([] { VuveZirArtworkReader::rasterImage(greyPng(32'769, 20)); }), readerUndecodable);
    // Both sides are well under 32,768, so the refusal must come from the total of 100,010,000
    // pixels.
    EXPECT_EQ(failure([] { VuveZirArtworkReader::rasterImage(greyPng(10'000, 10'001)); }), readerUndecodable);
}

TEST_F(ArtworkReaderTest, UndecodableBytesAreRefused) {
    const std::string png = pngOf(halfInked(40, 40, 20));
    // The cut PNG keeps its signature and complete header, 33 bytes together, so its size can be
    // read but its pixels cannot. The SVG is a valid document, yet rasterImage must refuse it:
    // vector files go through svgImage.
    for (const std::string& bytes :
         {std::string("GIF89a") + std::string(40, '\0'), png.substr(0, 40), std::string("\xFF\xD8\xFF"),
          std::string(64, 'x'), svgDocument(readerPath)})
        EXPECT_EQ(failure([&] { VuveZirArtworkReader::rasterImage(bytes); }), readerUndecodable);
}

TEST_F(ArtworkReaderTest, JpegOrientationIsApplied) {
    // Landscape, dark on the left; orientation 6 shows it turned clockwise: dark on top.
    const RasterImage picture = halfInked(80, 40, 40);
    // Orientation 6 asks for a quarter turn clockwise, so 80 × 40 becomes 40 × 80 and the dark
    // left half ends as rows 0 to 39. Samples at rows 10 and 70 keep clear of the boundary.
    // Orientation 1 leaves the picture as stored.
    const RasterImage upright = VuveZirArtworkReader::rasterImage(jpegWithOrientation(picture, 6));
    EXPECT_EQ(upright.width(), 40);
    EXPECT_EQ(upright.height(), 80);
    EXPECT_TRUE(dark(upright, 20, 10));
    EXPECT_FALSE(dark(upright, 20, 70));
    const RasterImage unturned = VuveZirArtworkReader::rasterImage(jpegWithOrientation(picture, 1));
    EXPECT_EQ(unturned.width(), 80);
    EXPECT_TRUE(dark(unturned, 10, 20));
}

TEST_F(ArtworkReaderTest, HeicIsDecoded) {
    const std::string heic = heicBytes(halfInked(96, 64, 48));
    ASSERT_FALSE(heic.empty()) << "libheif has no HEVC encoder";
    const VuveZirArtworkSource source = VuveZirArtworkReader::load(write("photo.HEIC", heic));
    EXPECT_EQ(source.format, VuveZirImportFormat::heic);
    EXPECT_EQ(source.image.width(), 96);
    EXPECT_EQ(source.image.height(), 64);
    // Lossy coding can blur the edge at column 48, so the samples are taken far from it, at
    // columns 10 and 86.
    EXPECT_TRUE(dark(source.image, 10, 32));
    EXPECT_FALSE(dark(source.image, 86, 32));
    EXPECT_EQ(source.notices, std::vector<std::string>{readerSmallNotice});
    EXPECT_EQ(failure([&] { VuveZirArtworkReader::rasterImage(heic.substr(0, heic.size() / 2)); }),
              readerUndecodable);
}

TEST_F(ArtworkReaderTest, SvgIsRenderedAtItsLongerSide) {
    struct Case {
        std::string rootAttributes;
        int width, height;
    };
    // The longer side becomes 2400 whatever the units: 1 × 1000 gives a width of 2.4, rounded to
    // 2. Without a width and height, or with a percentage, the proportions come from the viewBox,
    // so 300 × 100 renders as 2400 × 800.
    const Case cases[] = {
        {R"( width="100" height="50")", 2400, 1200},
        {R"( width="1" height="1000")", 2, 2400},
        {R"( viewBox="0 0 30 60")", 1200, 2400},
        {R"( width="100%" viewBox="0 0 300 100")", 2400, 800},
    };
    for (const Case& c : cases) {
        const RasterImage image = VuveZirArtworkReader::svgImage(svgDocument(readerPath, c.rootAttributes));
        EXPECT_EQ(image.width(), c.width) << c.rootAttributes;
        EXPECT_EQ(image.height(), c.height) << c.rootAttributes;
    }
    // Cleared, then drawn: transparent outside the path, opaque black inside.
    const RasterImage image = VuveZirArtworkReader::svgImage(svgDocument(readerPath));
    EXPECT_EQ(image.pixel(5, 5), 0u);
    // The scale is 24, so this pixel is document point (50, 25), inside the rectangle, and pixel
    // (5, 5) above falls in the margin.
    EXPECT_EQ(image.pixel(1200, 600), 0xFF000000u);

    const VuveZirArtworkSource narrow = VuveZirArtworkReader::load(
        write("narrow.svg", svgDocument(readerPath, R"( width="1" height="1000")")));
    EXPECT_EQ(narrow.format, VuveZirImportFormat::svg);
    // The vector comparison fixes the order as well: the SVG notice first, then the size notice
    // for the two-pixel width.
    EXPECT_EQ(narrow.notices, (std::vector<std::string>{readerSvgNotice, readerSmallNotice}));
    const VuveZirArtworkSource wide = VuveZirArtworkReader::load(write("wide.svg", svgDocument(readerPath)));
    EXPECT_EQ(wide.notices, std::vector<std::string>{readerSvgNotice});
}

TEST_F(ArtworkReaderTest, AlphabetSheetRendersAsTwentySixMarks) {
    // Reading the sheet separately reports an empty fixture as such, before the reader's own
    // result is judged.
    const std::string sheet = test::readText(test::fixturesFolder() / "artwork" / "alphabet-A-Z.svg");
    ASSERT_FALSE(sheet.empty());
    const VuveZirArtworkSource source =
        VuveZirArtworkReader::load(test::fixturesFolder() / "artwork" / "alphabet-A-Z.svg");
    EXPECT_EQ(source.image.width(), 2400);
    EXPECT_EQ(source.image.height(), 1462);
    VuveZirInkMask mask(source.image, {});
    EXPECT_EQ(mask.components(5).size(), 26u);
}

TEST_F(ArtworkReaderTest, ProcreatePreviewIsChosenInOrder) {
    const std::string document = "bplist00";
    const std::string composite = pngOf(halfInked(300, 200, 150));
    const std::string thumbnail = pngOf(halfInked(120, 90, 60));
    const std::string preview =
        " px. This is flattened artwork, not the original layers. Export PNG from Procreate for "
        "full-resolution "
        "tracing.";

    // The two pictures differ in size, so the width tells which one was chosen. The composite wins
    // although it comes after the thumbnail in the archive, and it is stored deflated, so
    // decompression is covered too.
    const VuveZirArtworkSource both = VuveZirArtworkReader::load(write(
        "both.procreate", zipArchive({{"Document.archive", document},
                                      {"QuickLook/Thumbnail.png", thumbnail},
                                      {.name = "composite.png", .data = composite, .deflated = true}})));
    EXPECT_EQ(both.format, VuveZirImportFormat::procreate);
    EXPECT_EQ(both.filename, "both.procreate");
    EXPECT_EQ(both.image.width(), 300);
    EXPECT_EQ(both.notices, std::vector<std::string>{"Procreate embedded preview: 300 × 200" + preview});

    const VuveZirArtworkSource small = VuveZirArtworkReader::load(
        write("thumb.procreate",
              zipArchive({{"document.archive", document}, {"QuickLook/Thumbnail.png", thumbnail}})));
    EXPECT_EQ(small.image.height(), 90);
    EXPECT_EQ(small.notices, (std::vector<std::string>{"Procreate embedded thumbnail: 120 × 90" + preview,
                                                       readerSmallNotice}));

    // With no composite, preview.png is preferred to thumbnail.png, again regardless of their
    // order in the archive.
    const VuveZirArtworkSource lower = VuveZirArtworkReader::load(
        write("lower.procreate", zipArchive({{"Document.archive", document},
                                             {"QuickLook/thumbnail.png", thumbnail},
                                             {"QuickLook/preview.png", composite}})));
    EXPECT_EQ(lower.image.width(), 300);
}

TEST_F(ArtworkReaderTest, ProcreateRefusals) {
    const std::string document = "bplist00";
    const std::string picture = pngOf(halfInked(300, 200, 150));
    const std::string notADocument =
        "This file does not contain a Procreate document. Export the artwork as PNG from Procreate.";
    struct Case {
        const char* what;
        std::string bytes;
        std::string sentence;
    };
    // Entry names match only in certain spellings: Document.archive and document.archive are
    // accepted in the test above, DOCUMENT.archive is not. A preferred preview whose checksum does
    // not match ends the import, even with an intact Preview.png beside it. The last case is a
    // valid PNG under a .procreate name, which shows that the extension decides the format and the
    // content is not used to correct it.
    const std::vector<Case> cases = {
        {"empty archive", zipArchive({}), notADocument},
        {"no document entry", zipArchive({{"composite.png", picture}}), notADocument},
        {"document entry in other case",
         zipArchive({{"DOCUMENT.archive", document}, {"composite.png", picture}}), notADocument},
        {"no preview", zipArchive({{"Document.archive", document}, {"QuickLook/THUMBNAIL.png", picture}}),
         "This Procreate document has no readable flattened preview. In Procreate, use Actions → Share → "
         "PNG, "
         "then import that PNG for full-resolution tracing."},
        {"damaged first choice before an intact one",
         zipArchive({{"Document.archive", document},
                     {.name = "composite.png", .data = picture, .declaredCrc = 7},
                     {"QuickLook/Preview.png", picture}}),
         "The embedded preview failed its integrity check."},
        {"preview that is no picture",
         zipArchive({{"Document.archive", document}, {"composite.png", "not a png"}}), readerUndecodable},
        {"not an archive", pngOf(halfInked(30, 30, 10)),
         "The Procreate archive is damaged or uses an unsupported archive format. Export a PNG from "
         "Procreate."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure([&] { VuveZirArtworkReader::load(write("art.procreate", c.bytes)); }), c.sentence)
            << c.what;
}

}  // namespace VuveZirArtworkReaderTests
