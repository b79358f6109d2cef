/*
 * Checks how a picture file becomes a Spaces layer: which files are refused and with which
 * sentence, how large the resulting picture is, and which SVG content is accepted. Inputs are
 * built in code, either as strings or surfaces handed straight to SpacesArtworkImport or as files
 * in an ArtworkFolder that goes away with the test. Refusals are compared as text: failureOf turns
 * a thrown Error into its message, and sentence asks the importer for the message to expect. Apart
 * from one short test, the cases sit in tables run by a single loop, so a new rule usually needs
 * only a new row.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Locations.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"
#include "support/TestFiles.hpp"

namespace SpacesArtworkImportTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

// Owns a temporary folder for one test. The destructor deletes it with everything inside, so the
// object has to outlive every load of a path it handed out.
struct ArtworkFolder {
    fs::path folder = Locations::makeTemporaryFolder("spaces-artwork-");
    ~ArtworkFolder() { fs::remove_all(folder); }
    fs::path write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
};

// A picture saved by gdk-pixbuf in a format ("png", "jpeg", "tiff", "bmp"); noisy pictures
// compress badly, so their PNG grows with their size.
std::string pictureBytes(int width, int height, const char* format, bool noisy = false) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Rows may be padded beyond width * 3 bytes, so each row is found through the stride and not
    // through the width.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    // A fixed seed gives the same pixels on every run, which keeps compressed sizes repeatable.
    // The unsigned multiplication below simply wraps.
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 3; ++x) {
            seed = seed * 1103515245 + 12345;
            pixels[y * stride + x] = noisy ? guchar(seed >> 16) : guchar(x % 3 == 0 ? 200 : 40);
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, nullptr));
    // The string copies the encoded bytes, so the buffer from GLib and the pixbuf can both be
    // released before returning.
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// Appends one PNG chunk: length, type, data, checksum. The numbers are written high byte first, so
// the 13 bytes of IHDR data give the length bytes 00 00 00 0D.
void chunk(std::string& png, const char* type, const std::string& data) {
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(char((v >> shift) & 0xFF));
    };
    // The length counts the data alone, while the checksum further down covers type and data
    // together. Mixing up the two ranges would make the chunk invalid, and a test could then be
    // refused for the wrong reason.
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png += typed;
    be32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A PNG whose header declares width × height pixels, followed by a sliver of image data.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(char((v >> shift) & 0xFF));
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end. With the two four-byte sides this makes the 13 bytes an IHDR chunk must
    // have.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    // Far less data than the declared size needs, so even a picture declared as 20,000 × 20,000
    // stays a tiny file. The length is again spelled out because of the zero bytes.
    chunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    return png;
}

// Runs the action and returns the message of the Error it throws, or "no failure" if it returns
// normally, so that success and refusal can be compared in one EXPECT_EQ. Other exception types
// are not caught and fail the test.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no failure";
}

// Takes the expected wording from the importer itself, so rewording a message does not break these
// tests; they check which failure is chosen.
std::string sentence(SpacesArtworkImport::Failure failure) {
    return SpacesArtworkImport::error(failure).what();
}

// Twice as wide as high. The path runs from the top left to the top right, down to the bottom
// right and back, so it fills the half above the diagonal and leaves the lower left empty.
const std::string plainSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><path d="M0 0H100V50Z"/></svg>)";

// Wraps the content in a 10 × 10 root. The xlink prefix is declared here so that a case using
// xlink:href is well formed and can only be refused for its reference. The root itself counts as
// one element and one level in the limit cases.
std::string svgWith(const std::string& inner, const std::string& rootAttributes = "") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" )"
           R"(height="10")" +
           rootAttributes + ">" + inner + "</svg>";
}

}  // namespace

// Each file must be refused with exactly its own sentence. The order of the importer's checks
// matters, because several of these files break more than one rule.
TEST(SpacesArtworkImport, RefusesFilesBeforeDecoding) {
    using F = SpacesArtworkImport::Failure;
    ArtworkFolder files;
    const fs::path large = files.folder / "huge.png";
    { std::ofstream(large, std::ios::binary) << pictureBytes(2, 2, "png"); }
    // The file starts as a valid 2 × 2 PNG and is then stretched to 70,000,000 bytes, so its size
    // on disk is the reason for refusal and not its picture.
    fs::resize_file(large, 70'000'000);
    struct Case {
        fs::path file;
        std::string expected;
    };
    // The file called "noextension" holds a valid PNG, which shows that the type is chosen by
    // extension. The last two PNGs are refused by their declared size: 20,000 × 20,000 is
    // 400,000,000 pixels, and 10,000 × 10,001 is 100,010,000, a little over 100 million.
    const std::vector<Case> cases = {
        {files.write("notes.pdf", "%PDF-1.4"), sentence(F::unsupported)},
        {files.write("noextension", pictureBytes(2, 2, "png")), sentence(F::unsupported)},
        {large, sentence(F::tooLarge)},
        {files.write("empty.png", ""), sentence(F::unreadable)},
        {files.write("broken.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "not a jpeg at all"),
         sentence(F::cannotRender)},
        // Decoded as PNG, never sniffed and rendered as the SVG it is.
        {files.write("drawing.png", plainSvg), sentence(F::cannotRender)},
        {files.write("vast.png", pngHeader(20000, 20000)), sentence(F::tooLarge)},
        {files.write("just over.png", pngHeader(10000, 10001)), sentence(F::tooLarge)},
        {files.write("refused.svg", svgWith("<image href=\"http://example.com/a.png\"/>")),
         SpacesArtworkImport::svgUnsupportedSentence},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { SpacesArtworkImport::load(c.file); }), c.expected) << c.file.filename();
    }
}

// Pictures longer than 2,400 pixels on one side are scaled down in proportion, and smaller ones
// keep their size. The layer's fields, the stored bytes and the validity check must all agree on
// the result.
TEST(SpacesArtworkImport, RasterLayersFitTheEdgeLimit) {
    ArtworkFolder files;
    struct Case {
        std::string name;
        std::string bytes;
        int width, height;
    };
    // 4,000 × 1,000 is scaled by 0.6 to 2,400 × 600, and 10 × 3,000 by 0.8 to 8 × 2,400.
    // "Small.PNG" also shows that the extension is matched without regard to case.
    const std::vector<Case> cases = {
        {"Wide Shot.jpg", pictureBytes(4000, 1000, "jpeg"), 2400, 600},
        {"Small.PNG", pictureBytes(500, 300, "png"), 500, 300},
        {"tall.tiff", pictureBytes(10, 3000, "tiff"), 8, 2400},
        {"mark.bmp", pictureBytes(7, 5, "bmp"), 7, 5},
    };
    for (const Case& c : cases) {
        const ImportedLayer layer = SpacesArtworkImport::load(files.write(c.name, c.bytes));
        EXPECT_EQ(layer.width, c.width) << c.name;
        EXPECT_EQ(layer.height, c.height) << c.name;
        // Only the extension is dropped: "Wide Shot.jpg" becomes "Wide Shot", with its space and
        // capitals kept.
        EXPECT_EQ(layer.name, fs::path(c.name).stem().string());
        EXPECT_EQ(layer.x, 0);
        EXPECT_EQ(layer.y, 0);
        EXPECT_EQ(layer.color, "FFFFFF");
        EXPECT_EQ(layer.opacity, 1);
        EXPECT_FALSE(layer.style || layer.strokeColor || layer.artworkInFront);
        // ASSERT stops the test here, since the next line dereferences the artwork.
        ASSERT_TRUE(layer.artworkData);
        // Decodes the stored bytes again, because the width and height fields alone would not show
        // that the pixels were really scaled.
        const auto picture = CanvasImage::decode(layer.artworkData->bytes);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->pixelWidth(), c.width);
        EXPECT_EQ(picture->pixelHeight(), c.height);
        EXPECT_TRUE(layer.isValidArtwork()) << layer.artworkProblem().value_or("");
        // A UUID in text form has 36 characters: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(layer.id.size(), 36u);
    }
}

// When the encoded PNG exceeds the byte limit, it must be tried again with a shorter longer edge,
// from 2,400 to 1,800 to 1,200, before giving up.
TEST(SpacesArtworkImport, OversizedPNGsAreRetriedAtSmallerEdges) {
    // Noise costs about 3 bytes a pixel: the PNG is ~720 kB at 2,400 × 100, ~445 kB at
    // 1,800 × 75 and ~185 kB at 1,200 × 50.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2400, 100);
    std::uint32_t seed = 1;
    for (int y = 0; y < 100; ++y) {
        // The stride counts bytes, so it is added to the byte pointer before the cast to 32-bit
        // pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                     y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < 2400; ++x) {
            seed = seed * 1103515245 + 12345;
            // The top byte is full alpha. Cairo keeps colours multiplied by alpha, so with opaque
            // pixels any 24 random bits are a valid colour.
            row[x] = 0xFF000000u | (seed >> 8);
        }
    }
    // Cairo has to be told when pixels were written directly to memory, or it may go on using what
    // it knew of the surface before.
    cairo_surface_mark_dirty(surface);
    const CanvasImage noise(surface);
    struct Case {
        std::size_t limit;
        int width;  // 0: too large at every edge
    };
    // A limit of 600,000 rules out the ~720 kB of the first try but admits the ~445 kB of the
    // second, hence 1,800. 300,000 needs the third try, and 100,000 is below even that one, so the
    // import fails.
    const std::vector<Case> cases = {{16'777'216, 2400}, {600'000, 1800}, {300'000, 1200}, {100'000, 0}};
    for (const Case& c : cases) {
        if (c.width == 0) {
            EXPECT_EQ(failureOf([&] { SpacesArtworkImport::normalizedPNG(noise, c.limit); }),
                      sentence(SpacesArtworkImport::Failure::tooLarge));
            continue;
        }
        const auto png = SpacesArtworkImport::normalizedPNG(noise, c.limit);
        EXPECT_EQ(png.width, c.width) << c.limit;
        // The source is 24 times as wide as high, so 1,800 goes with 75 and 1,200 with 50.
        EXPECT_EQ(png.height, c.width / 24) << c.limit;
        EXPECT_LE(png.bytes.size(), c.limit);
        const auto decoded = CanvasImage::decode(png.bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixelWidth(), c.width);
    }
}

// Scaling 5,000 × 1 to an edge of 2,400 uses the factor 0.48, which would round the height to 0
// and leave no picture, so a side must stay at least 1.
TEST(SpacesArtworkImport, ScaledSidesNeverRoundToZero) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5000, 1);
    const CanvasImage line(surface);
    const auto png = SpacesArtworkImport::normalizedPNG(line);
    EXPECT_EQ(png.width, 2400);
    EXPECT_EQ(png.height, 1);
}

// Unlike raster pictures, a drawing is enlarged too: its longer side always becomes 2,400 pixels,
// taken from width and height or, if they are absent, from the viewBox.
TEST(SpacesArtworkImport, SvgRendersAtTheLongerEdge) {
    struct Case {
        std::string svg;
        int width, height;
    };
    // 100 × 50 grows by 24 to 2,400 × 1,200. 1 × 1,000 grows by 2.4, so its width of 2.4 rounds to
    // 2. The last drawing shows that an XML declaration, a local href and a clip path are
    // accepted, even with the clip path's id written in another case.
    const std::vector<Case> cases = {
        {plainSvg, 2400, 1200},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1000"><rect width="1" height="9"/></svg>)",
         2, 2400},
        {R"svg(<?xml version="1.0" encoding="UTF-8"?><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 60">)svg"
         R"svg(<defs><clipPath id="Clip_1"><rect width="9" height="9"/></clipPath></defs>)svg"
         R"svg(<g clip-path="url(#CLIP_1)"><circle r="4"/></g><use href="#Clip_1"/></svg>)svg",
         1200, 2400},
    };
    for (const Case& c : cases) {
        const auto image = SpacesArtworkImport::svgImage(c.svg);
        EXPECT_EQ(image->pixelWidth(), c.width) << c.svg;
        EXPECT_EQ(image->pixelHeight(), c.height) << c.svg;
    }
    // Drawn, not blank: the path's triangle covers the top right corner.
    const auto drawn = SpacesArtworkImport::svgImage(plainSvg);
    // Drawing still pending in Cairo has to reach memory before the pixels are read directly.
    cairo_surface_flush(drawn->surface());
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn->surface()) +
                                                             10 * drawn->bytesPerRow());
    // The shift leaves the alpha byte. In row 10 the diagonal lies at x = 20, so pixel 2,390 is
    // inside the triangle and opaque, while pixel 5 is outside and must stay transparent.
    EXPECT_EQ(row[2390] >> 24, 0xFFu);
    EXPECT_EQ(row[5] >> 24, 0u);
}

// A refusal has one of two sentences: the limit sentence for a doctype, text that is not UTF-8 or
// too many bytes, and the unsupported sentence for content that breaks the plain rules.
TEST(SpacesArtworkImport, SvgOutsideThePlainRulesIsRefused) {
    const std::string limit = SpacesArtworkImport::svgLimitSentence;
    const std::string unsupported = SpacesArtworkImport::svgUnsupportedSentence;
    // Opens depth - 1 groups, because the root from svgWith is the first level: nested(128) gives
    // 127 groups and 128 levels in all.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i) text += "<g>";
        for (int i = 1; i < depth; ++i) text += "</g>";
        return text;
    };
    struct Case {
        std::string name;
        std::string svg;
        std::string expected;  // empty: accepted
    };
    // Boundaries come in pairs, the last accepted value next to the first refused one: 29,999
    // paths plus the root make 30,000 elements, and one path more is refused. The escaped cases
    // hide url( behind \72 for r, \75 for u or a character reference, so the check cannot just
    // search the raw text.
    const std::vector<Case> cases = {
        {"doctype", "<!DOCTYPE svg [<!ENTITY a \"b\">]>" + svgWith(""), limit},
        {"doctype in lower case", "<!doctype svg>" + svgWith(""), limit},
        {"not UTF-8", svgWith("<title>\xFF\xFE</title>"), limit},
        {"over 10 MB", svgWith("<desc>" + test::repeated("x", 10'485'760) + "</desc>"), limit},
        {"stylesheet instruction", "<?xml-stylesheet href=\"a.css\"?>" + svgWith(""), unsupported},
        {"instruction inside", svgWith("<?php echo 1 ?>"), unsupported},
        {"escaped url(", svgWith("<path fill=\"u\\72l(#a)\"/>"), unsupported},
        {"escaped in style", svgWith("<path style=\"fill:\\75rl(http://x)\"/>"), unsupported},
        {"character reference spells url(", svgWith("<path fill=\"&#x75;rl(#a)\"/>"), unsupported},
        {"external href", svgWith("<use xlink:href=\"http://example.com/a.svg#x\"/>"), unsupported},
        {"file href", svgWith("<use href=\"file:///etc/passwd\"/>"), unsupported},
        {"data address", svgWith("<path d=\"M0 0\" fill=\"data:x\"/>"), unsupported},
        {"paint server", svgWith("<path fill=\"url(#a)\"/>"), unsupported},
        {"event handler", svgWith("<rect onclick=\"x()\" width=\"1\" height=\"1\"/>"), unsupported},
        {"image element", svgWith("<image href=\"#a\"/>"), unsupported},
        {"style element", svgWith("<style>path{}</style>"), unsupported},
        {"text element", svgWith("<text>A</text>"), unsupported},
        {"prefixed element", svgWith("<x:path xmlns:x=\"http://www.w3.org/2000/svg\"/>"), unsupported},
        {"import", svgWith("<path class=\"@import\"/>"), unsupported},
        {"not well formed", "<svg><path></svg>", unsupported},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><path d="M0 0"/></svg>)", unsupported},
        {"128 levels", svgWith(nested(128)), ""},
        {"129 levels", svgWith(nested(129)), unsupported},
        {"30,000 elements", svgWith(test::repeated("<path/>", 29'999)), ""},
        {"30,001 elements", svgWith(test::repeated("<path/>", 30'000)), unsupported},
    };
    for (const Case& c : cases) {
        const std::string got = failureOf([&] { SpacesArtworkImport::svgImage(c.svg); });
        // An empty expectation means the drawing is accepted, which failureOf reports as "no
        // failure".
        EXPECT_EQ(got, c.expected.empty() ? "no failure" : c.expected) << c.name;
    }
}

}  // namespace SpacesArtworkImportTests
