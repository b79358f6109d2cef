/*
 * Draws plans into pixel buffers, PNG files and PDFs, and checks what comes out. RenderedCanvas
 * draws a plan at a zoom and gives access to single pixels or a comparison of whole pictures;
 * ReadPdf opens the exported bytes with Poppler and reads back page sizes, text and font names.
 * Both own their library object and release it in the destructor. The exporter tests first turn
 * each canvas into its specimen form, so that every page can be compared with the plan it was
 * drawn from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <cairo.h>
#include <poppler.h>

#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/TypeSystemPDFExporter.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"
#include "support/TemporaryHome.hpp"

namespace CanvasRenderTests {

using namespace glyphmere;

namespace {

// One layer for each way an imported canvas can draw: a fill, an outline, a text and a picture.
// The same canvas serves later as the one the type system export has to refuse.
TypeDirection figmaCanvas() {
    TypeDirection canvas = TypeDirection::make("Imported");
    canvas.canvas = CanvasKind::imported;
    canvas.width = 800;
    canvas.importedSource = ImportedLayoutSource::figma;
    ImportedLayout layout;
    layout.width = 800;
    layout.height = 600;
    ImportedLayer background = test::layer("bg", "Background", 0, 0, 800, 220);
    background.color = "C59937";
    ImportedLayer outline = test::layer("box", "Box", 40, 260, 300, 200);
    outline.color = "FFFFFF";
    outline.opacity = 0;
    outline.strokeColor = "222222";
    outline.strokeWidth = 2;
    outline.radius = 12;
    ImportedLayer title = test::layer("title", "Title", 40, 40, 600, 20);
    title.color = "222222";
    TypeStyle style = canvas.style(TypeRole::heading);
    style.text = "An imported frame with its own layers";
    title.style = style;
    ImportedLayer picture = test::layer("picture", "Picture", 420, 260, 320, 200);
    picture.artworkData = test::solidPng(32, 20);
    layout.layers = {background, outline, title, picture};
    canvas.importedLayout = layout;
    return canvas;
}

}  // namespace

TEST(CanvasDrawing, RendersEveryCanvasKindToPng) {
    auto folder = test::outputFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    for (CanvasKind kind : allCanvasKinds) {
        // The imported canvas keeps its 800 because its layers have fixed positions made for that
        // width.
        TypeDirection canvas = kind == CanvasKind::imported ? figmaCanvas() : TypeDirection::make("Canvas");
        canvas.canvas = kind;
        if (kind != CanvasKind::imported) canvas.width = 1200;
        CanvasPlan plan(canvas);
        EXPECT_FALSE(plan.elements.empty()) << rawName(kind);
        std::string name = rawName(kind);
        std::replace(name.begin(), name.end(), ' ', '-');
        auto path = folder / ("canvas-" + name + ".png");
        CanvasDrawing::writePng(plan, path);
        // A coarse check that the file holds a real picture. The pixel tests below look at what is
        // actually drawn.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    TypeDirection narrow = TypeDirection::make("Narrow");
    narrow.width = 390;
    // This file and the next one are written to be looked at; the test only needs them to be
    // written without an exception.
    CanvasDrawing::writePng(CanvasPlan(narrow), folder / "canvas-Website-390.png");
    TypeDirection scaled = TypeDirection::make("Scaled");
    scaled.canvas = CanvasKind::poster;
    scaled.width = 700;
    scaled.canvasScale = 0.5;
    CanvasDrawing::writePng(CanvasPlan(scaled), folder / "canvas-Poster-700-half.png");
}

namespace {

// An ARGB picture of a plan drawn at a zoom, as the view draws it.
struct RenderedCanvas {
    // Owned by this struct and destroyed with it, so an instance must not be copied: both copies
    // would release the same surface.
    cairo_surface_t* surface;
    explicit RenderedCanvas(const CanvasPlan& plan, double zoom, int width, int height,
                            CanvasDrawing::TextCache* cache = nullptr)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, zoom, zoom);
        CanvasDrawing::draw(cr, plan, cache);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixels are read directly, since drawing may still be
        // pending.
        cairo_surface_flush(surface);
    }
    ~RenderedCanvas() { cairo_surface_destroy(surface); }
    // 0xAARRGGBB, premultiplied.
    std::uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // The stride is in bytes, so the row is found on the byte pointer and x is multiplied by
        // the four bytes of a pixel. Neither coordinate is checked; callers stay within the
        // surface.
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) +
                                                       x * 4);
    }
    bool sameAs(const RenderedCanvas& other) const {
        const int stride = cairo_image_surface_get_stride(surface);
        const int height = cairo_image_surface_get_height(surface);
        // Both pictures must have the same size, because only this one's stride and height set the
        // length compared. ARGB32 uses every bit of a pixel, so there are no undefined bits to
        // cause a false difference.
        return std::memcmp(cairo_image_surface_get_data(surface), cairo_image_surface_get_data(other.surface),
                           std::size_t(stride) * std::size_t(height)) == 0;
    }
};

CanvasElement renderShape(CanvasRect rect, std::optional<Color> fill, std::optional<Color> stroke = {},
                          double strokeWidth = 0) {
    CanvasElement element;
    element.rect = rect;
    element.color = fill;
    element.strokeColor = stroke;
    element.strokeWidth = strokeWidth;
    return element;
}

std::shared_ptr<const CanvasImage> renderPicture(double red, double green, double blue) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The surface is not destroyed here, as it is handed on to the CanvasImage.
    return std::make_shared<CanvasImage>(surface);
}

// At full alpha, premultiplied and plain values are the same, so these can be compared with the
// pixels as read. A new image surface starts as all zeros, which is what an undrawn pixel keeps.
constexpr std::uint32_t opaqueRed = 0xFFFF0000, opaqueGreen = 0xFF00FF00, opaqueBlue = 0xFF0000FF,
                        opaqueWhite = 0xFFFFFFFF, nothing = 0;

struct ReadPdf {
    PopplerDocument* document = nullptr;
    explicit ReadPdf(const std::string& bytes) {
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        // The result is null when the bytes are no readable PDF, so a test asserts the pointer
        // before it calls the other methods. The document holds its own reference to the data, and
        // the one taken here can be dropped.
        document = poppler_document_new_from_bytes(data, nullptr, nullptr);
        g_bytes_unref(data);
    }
    ~ReadPdf() {
        if (document) g_object_unref(document);
    }
    int pages() const { return poppler_document_get_n_pages(document); }
    CanvasSize size(int page) const {
        PopplerPage* p = poppler_document_get_page(document, page);
        double width = 0, height = 0;
        poppler_page_get_size(p, &width, &height);
        g_object_unref(p);
        return {width, height};
    }
    // The names of the fonts the document embeds.
    std::vector<std::string> fonts() const {
        std::vector<std::string> names;
        PopplerFontInfo* info = poppler_font_info_new(document);
        PopplerFontsIter* iter = nullptr;
        // Asking for as many pages as there are covers the document in one step, and the loop ends
        // when the scan has nothing left. An iterator already points at its first font, hence the
        // do loop, and each has to be freed before the next scan.
        while (poppler_font_info_scan(info, pages(), &iter)) {
            if (!iter) continue;
            do {
                // The name belongs to the iterator, so it is copied into a string before the
                // iterator is freed. It can also be null.
                if (const char* name = poppler_fonts_iter_get_name(iter)) names.emplace_back(name);
            } while (poppler_fonts_iter_next(iter));
            poppler_fonts_iter_free(iter);
            iter = nullptr;
        }
        g_object_unref(info);
        return names;
    }
    std::string text(int page) const {
        PopplerPage* p = poppler_document_get_page(document, page);
        // Poppler allocates this text for the caller, so it is copied and then released with
        // g_free.
        gchar* text = poppler_page_get_text(p);
        std::string result = text ? text : "";
        g_free(text);
        g_object_unref(p);
        return result;
    }
};

}  // namespace

TEST(CanvasDrawing, PaperClipAndElementOrder) {
    CanvasPlan plan;
    // The plan is wider than its artboard, so clipping to the wrong one of the two would leave
    // color beyond x 800.
    plan.size = {900, 600};
    plan.artboardSize = {800, 600};
    plan.paper = Color{1, 0, 0, 1};
    plan.elements.push_back(renderShape({780, 0, 100, 100}, Color{0, 1, 0, 1}));  // half outside the artboard
    plan.elements.push_back(renderShape({200, 200, 100, 100}, std::nullopt, Color{0, 0, 1, 1}, 10));
    CanvasElement covered = renderShape({400, 200, 100, 100}, Color{0, 1, 0, 1});
    covered.image = renderPicture(0, 0, 1);
    plan.elements.push_back(covered);
    CanvasElement picture;
    picture.rect = {600, 200, 100, 100};
    picture.image = renderPicture(0, 0, 1);
    plan.elements.push_back(picture);

    // At zoom 2 the artboard covers 1600 by 1200 pixels, and the larger surface leaves room to
    // look outside it. Pixel 1580 is x 790, within the shape that starts at 780; pixel 1601 is
    // past the edge at 800, although the shape runs on to 880. The outline is probed at x 200, on
    // its left edge, and at 250, inside it.
    const RenderedCanvas canvas(plan, 2, 1800, 1300);
    const std::tuple<const char*, int, int, std::uint32_t> cases[] = {
        {"paper at the artboard's far corner", 1599, 1199, opaqueRed},
        {"nothing beyond the artboard", 1601, 10, nothing},
        {"nothing below the artboard", 10, 1201, nothing},
        {"a shape inside the artboard", 1580, 10, opaqueGreen},
        {"an outline without fill leaves the inside", 500, 500, opaqueRed},
        {"an outline without fill draws its edge", 400, 500, opaqueBlue},
        {"the fill covers the picture", 900, 500, opaqueGreen},
        {"a picture alone", 1300, 500, opaqueBlue},
    };
    for (const auto& [name, x, y, expected] : cases) EXPECT_EQ(canvas.at(x, y), expected) << name;
}

TEST(CanvasDrawing, KeptTextLayoutsDrawTheSamePixels) {
    TypeDirection direction = test::canvasOf(CanvasKind::editorial, 800);
    CanvasPlan plan(direction);
    CanvasDrawing::TextCache cache;
    const RenderedCanvas plain(plan, 0.5, 400, 600);
    // The first drawing with the cache fills it and the second reuses what it kept. Both have to
    // match the drawing made without one.
    const RenderedCanvas first(plan, 0.5, 400, 600, &cache);
    const RenderedCanvas again(plan, 0.5, 400, 600, &cache);
    EXPECT_TRUE(plain.sameAs(first));
    EXPECT_TRUE(plain.sameAs(again));

    // A changed text is set again.
    const auto index = *std::find_if(plan.elements.begin(), plan.elements.end(), [](const CanvasElement& e) {
                            return e.text && !e.text->empty();
                        })->textID;
    CanvasPlan changed = plan;
    for (CanvasElement& element : changed.elements) {
        if (element.textID == index)
            element.text = element.style->attributed("Changed words here", Color{0, 0, 0, 1});
    }
    const RenderedCanvas fresh(changed, 0.5, 400, 600);
    const RenderedCanvas cached(changed, 0.5, 400, 600, &cache);
    // Shows that the edit falls within the drawn 400 by 600 pixels. Without this, the next line
    // would also pass if the cache returned the old text.
    EXPECT_FALSE(plain.sameAs(fresh));
    EXPECT_TRUE(fresh.sameAs(cached));
}

TEST(TypeSystemPDF, OnePagePerCanvasAtItsSpecimenSize) {
    TypeDirection website = test::canvasOf(CanvasKind::website, 1440);
    // These settings belong to the website layout and must not reach the specimen, where a hidden
    // section or an old text position would have no match.
    website.hiddenSections = std::set<std::string>{"Website:hero"};
    website.canvasWidth = 2000;
    website.canvasHeight = 3000;
    website.textOverrides = std::map<std::string, std::string>{{"Website:hero|Display|0", "Override"}};
    TypeDirection product = test::canvasOf(CanvasKind::product, 600);
    TypeDirection editorial = test::canvasOf(CanvasKind::editorial, 900);
    editorial.notes = "Kept notes";
    const std::vector<TypeDirection> directions = {website, product, editorial};
    const std::string bytes = TypeSystemPDFExporter::data(directions);
    EXPECT_EQ(directions[0], website);  // the canvases passed in are unchanged

    // The specimen width is held between 768 and 1200: 1440 comes down to 1200, 600 goes up to 768
    // and 900 stays.
    const std::tuple<TypeDirection, double> expected[] = {{website, 1200}, {product, 768}, {editorial, 900}};
    const ReadPdf document(bytes);
    ASSERT_NE(document.document, nullptr);
    ASSERT_EQ(document.pages(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto& [direction, width] = expected[page];
        const TypeDirection specimen = TypeSystemPDFExporter::specimenDirection(direction);
        EXPECT_EQ(specimen.canvas, CanvasKind::specimen);
        EXPECT_EQ(specimen.width, width);
        EXPECT_EQ(specimen.hiddenSections, std::nullopt);
        EXPECT_EQ(specimen.textOverrides, std::nullopt);
        EXPECT_EQ(specimen.canvasWidth, std::nullopt);
        EXPECT_EQ(specimen.notes, direction.notes);
        EXPECT_EQ(specimen.styles, direction.styles);
        const CanvasPlan plan(specimen);
        const CanvasSize size = document.size(page);
        EXPECT_NEAR(size.width, plan.size.width, 0.01) << page;
        EXPECT_NEAR(size.height, plan.size.height, 0.01) << page;
        const std::string text = document.text(page);
        EXPECT_NE(text.find("TYPE SYSTEM"), std::string::npos) << page;
    }
    // NaN compares false with both limits, so a plain clamp would let it through. It has to end at
    // the lower limit instead.
    EXPECT_EQ(TypeSystemPDFExporter::specimenDirection(test::canvasOf(CanvasKind::website, NAN)).width, 768);
}

// A variable face is named as it is drawn, in the specimen's labels and in the PDF's font
// names, and the cross-reference table still finds every object after the renaming.
TEST(TypeSystemPDF, AVariableFaceIsNamedAsItIsDrawn) {
    TypeDirection canvas = test::canvasOf(CanvasKind::specimen, 900);
    const struct {
        TypeRole role;
        std::optional<double> weight;
        const char* label;
    } cases[] = {
        {TypeRole::display, std::nullopt, "Display. Inter-Bold at "},
        {TypeRole::heading, 300, "Heading. Inter-Light at "},
        {TypeRole::body, 350, "Body. Inter_350wght at "},
    };
    for (const auto& c : cases) {
        TypeStyle style = canvas.style(c.role);
        style.fontName = "Inter-Bold";
        style.axes.clear();
        if (c.weight) style.axes[fourCharacterTag("wght")] = *c.weight;
        canvas.styles[rawName(c.role)] = style;
    }
    const std::string bytes = TypeSystemPDFExporter::data({canvas});
    const ReadPdf document(bytes);
    ASSERT_NE(document.document, nullptr);
    const std::string text = document.text(0);
    for (const auto& c : cases) EXPECT_NE(text.find(c.label), std::string::npos) << c.label << " in " << text;

    std::set<std::string> named;
    for (const std::string& font : document.fonts()) {
        EXPECT_EQ(font.find("CairoFont"), std::string::npos) << font;
        // Embedded subsets carry a prefix that ends in a plus sign, which is cut off here. When
        // there is none, find gives npos, adding 1 wraps to 0 and the whole name is kept.
        named.insert(font.substr(font.find('+') + 1));
    }
    for (const char* name : {"Inter-Bold", "Inter-Light", "Inter_350wght"})
        EXPECT_TRUE(named.contains(name)) << name;

    // Every object the table lists starts where it says.
    const std::size_t startxref = bytes.rfind("startxref");
    ASSERT_NE(startxref, std::string::npos);
    // The number follows the nine letters of "startxref" and a line break, hence 10.
    const std::size_t xref = std::stoul(bytes.substr(startxref + 10));
    ASSERT_EQ(bytes.compare(xref, 4, "xref"), 0);
    // The table begins with "xref", a line break and "0 ", seven characters, and then comes the
    // number of entries. The first entry starts after the next line break.
    const std::size_t count = std::stoul(bytes.substr(xref + 7));
    const std::size_t entries = bytes.find('\n', xref + 5) + 1;
    // Entry 0 is the head of the free list and is skipped. Each entry takes 20 bytes, so that of
    // object 3 lies 60 bytes in: ten digits of offset, a space, five digits of generation, a
    // space, and at index 17 an n for an object in use.
    for (std::size_t object = 1; object < count; ++object) {
        const std::string entry = bytes.substr(entries + object * 20, 20);
        if (entry[17] != 'n') continue;
        const std::string start = std::to_string(object) + " 0 obj";
        EXPECT_EQ(bytes.compare(std::stoul(entry.substr(0, 10)), start.size(), start), 0) << object;
    }
}

TEST(TypeSystemPDF, RefusesAnEmptyListAndImportedCanvases) {
    try {
        TypeSystemPDFExporter::data({});
        ADD_FAILURE() << "an empty list gives no PDF";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "Glyphmere");
        EXPECT_EQ(error.code(), 1);
        EXPECT_STREQ(error.what(), "Select at least one canvas.");
    }
    TypeDirection imported = figmaCanvas();
    try {
        // The imported canvas stands between two that could be exported, so one of them anywhere
        // in the list has to refuse the whole export.
        TypeSystemPDFExporter::data(
            {test::canvasOf(CanvasKind::website), imported, test::canvasOf(CanvasKind::poster)});
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "an imported canvas gives no PDF";
    } catch (const TypeSystemPDFExporter::ExportError& error) {
        EXPECT_EQ(error.kind(), TypeSystemPDFExporter::ExportError::Kind::importedCanvas);
        EXPECT_STREQ(
            error.what(),
            "Type system PDF does not support imported Figma or Adobe canvases yet. Use Preview PDF to "
            "export the selected imported canvas.");
    }
}

TEST(CanvasDrawing, OnePagePdfOfAPlan) {
    const CanvasPlan plan(test::canvasOf(CanvasKind::poster, 700));
    const ReadPdf document(CanvasDrawing::pdf(plan));
    ASSERT_NE(document.document, nullptr);
    ASSERT_EQ(document.pages(), 1);
    // The page is as large as the plan, one point for each unit; the small tolerance covers the
    // rounding of numbers written into the PDF.
    EXPECT_NEAR(document.size(0).width, plan.size.width, 0.01);
    EXPECT_NEAR(document.size(0).height, plan.size.height, 0.01);
    EXPECT_FALSE(document.text(0).empty());
}

}  // namespace CanvasRenderTests
