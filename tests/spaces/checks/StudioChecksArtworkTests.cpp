// The imported shape, embedded artwork, preflight, PDF pixel, artwork cache and shape stroke
// groups: their counterexamples, their fixtures and a real run on a seeded catalogue run.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <cairo.h>
#include <gtest/gtest.h>

#include "support/StudioChecksDirectionB.hpp"
#include "support/StudioChecksRowFaults.hpp"
#include "support/TemporaryHome.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/checks/StudioChecksArtwork.hpp"
#include "spaces/checks/StudioChecksArtworkCache.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksPreflight.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksStrokes.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"

namespace StudioChecksArtworkTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;
namespace fs = std::filesystem;

namespace {

// Copies by iterator range and not through a C string, so zero bytes inside a PNG survive and the
// size equals text.size().
Data artworkBytes(const std::string& text) {
    return Data{std::vector<std::uint8_t>(text.begin(), text.end())};
}

// Width and height serve both as the layer's size and as the PNG's pixel size, so a holding layer
// is at the natural size of its picture. Row 624's fault breaks just that link by setting 100 x
// 100 on a 16 x 8 picture.
ImportedLayer artworkLayer(int width, int height) {
    ImportedLayer layer;
    layer.name = "artwork";
    layer.width = width;
    layer.height = height;
    layer.color = "FFFFFF";
    layer.artworkData = artworkBytes(filledPng(width, height, 1, 0, 0, 1));
    return layer;
}

// Each call decodes again, and the cache rows depend on it: two calls give equal pixels in two
// objects, so comparing pointers can tell a cached picture from a repeated decode.
std::shared_ptr<const CanvasImage> smallPicture() {
    return CanvasImage::decode(artworkBytes(filledPng(2, 2, 1, 0, 0, 1)).bytes);
}

// Values with which each artwork row passes. Index 0 stands for the shape and index 1 for the
// first text layer, so with nothing selected the answer is 1, while shapeSelectedIndex keeps its
// default.
ArtworkValues artworkHolding() {
    ArtworkValues v;
    v.noSelectionIndex = 1;
    v.decodedShape = shapeLayer();
    v.pngLayer = artworkLayer(16, 8);
    v.svgLayer = artworkLayer(32, 16);
    v.artworkCanvas = TypeDirection::make();
    // The canvas takes copies of both layers, ids included. roundTripped is copied only after
    // this, since a copy taken earlier would lack the artwork layers and row 640 would not hold.
    v.artworkCanvas.artworkLayers = std::vector<ImportedLayer>{v.pngLayer, v.svgLayer};
    v.roundTripped = v.artworkCanvas;
    // Gives each layer one drawn element and one section, both under the layer's id. Row 643 needs
    // the two: clearing the sections or dropping one of the two elements must each make it fail.
    for (const ImportedLayer& layer : *v.artworkCanvas.artworkLayers) {
        CanvasElement element;
        element.image = smallPicture();
        element.sectionID = layer.id;
        v.artworkPlan.elements.push_back(element);
        v.artworkPlan.sections.push_back({layer.id, layer.name, {}});
    }
    v.placedPngLayerID = v.pngLayer.id;
    return v;
}

// Values with which the preflight rows pass. The counts agree with the texts beside them:
// figmaOmitted is 2 and the detail ends in "omitted: 2", and the one missing font is also the one
// named in summaryDetail.
PreflightValues preflightHolding() {
    PreflightValues v;
    v.figmaOmitted = 2;
    v.figmaDetail = "Scope: Typeboard fixture with one canvas\nImage layers omitted: 2";
    v.summaryCanvasCount = v.boardCanvasCount = 2;
    v.summaryMissingFonts = {"Helvetica"};
    v.summaryDetail = "Unavailable fonts: Helvetica";
    // Two pixels of four bytes each: the first is fully transparent, the second opaque red. The
    // red starts at byte 4, so a scan that looked at the first pixel alone would miss it.
    v.raster = {2, 1, {0, 0, 0, 0, 255, 0, 0, 255}};
    return v;
}

// Values with which the cache rows pass. Which pointers are shared matters more here than what the
// pictures show, as all of them hold the same 2 x 2 red.
ArtworkCacheValues cacheHolding() {
    ArtworkCacheValues v;
    // 1024 x 1024 pixels at four bytes each is 4,194,304 bytes, the decoded size. The fault for
    // row 684 puts 4,000 here, the scale of a compressed file.
    v.largeImageBytes = 1024 * 1024 * 4;
    v.emptyImageBytes = CanvasPlanCache::overBudgetImageBytes;
    // One object under two names stands for a cache hit. The later smallPicture calls give
    // separate objects, which stand for an image decoded again after it was dropped or never kept.
    v.nineImage = v.nineImageAgain = smallPicture();
    v.nineImageAfterOthers = smallPicture();
    v.oversizedImage = smallPicture();
    v.oversizedImageAgain = smallPicture();
    return v;
}

// Values with which the stroke rows pass, built around one stroke of width 5 drawn at scale 2. The
// drawing, the Figma element, the reimported layer and the script therefore all carry 10, while
// stroked and decodedStroked keep 5.
StrokeValues strokeHolding() {
    StrokeValues v;
    v.stroked = shapeLayer();
    v.stroked.strokeColor = "32547A";
    v.stroked.strokeOpacity = 0.75;
    v.stroked.strokeWidth = 5;
    v.decodedStroked = v.stroked;
    v.strokedLayoutValid = true;
    v.infiniteWidthLayoutValid = v.badColourLayoutValid = false;
    v.wideStrokeMaximumScale = 2;
    v.drawnStrokeWidth = 10;
    // The same colour as the hex text above: 32, 54 and 7A are 50, 84 and 122, divided by 255 to
    // give parts between 0 and 1. Opacity goes into alpha as 0.75. A change to strokeColor has to
    // be made here too.
    v.drawnStrokeColor = Color{50 / 255.0, 84 / 255.0, 122 / 255.0, 0.75};
    // The colour parts are the drawn ones rounded to two places: 50 / 255 is about 0.196, written
    // 0.2. They are JSON numbers, and the string forms tried further down must be refused.
    v.figmaElement = Json::parse(R"({"strokeWidth":10,"stroke":{"r":0.2,"g":0.33,"b":0.48,"a":0.75}})");
    // Starts from a copy so that colour and opacity stay equal to the source. Only the width
    // changes, from 5 to 10, to match the scaled export.
    ImportedLayer reimported = v.stroked;
    reimported.strokeWidth = 10;
    v.reimportedLayout = ImportedLayout{100, 100, {reimported}};
    // The manifest is written without a space after the colon. Row 751 depends on that spelling,
    // as the variant with "strokeWidth\": 10" is expected to fail although its number is the same.
    v.builderScript =
        "#target illustrator\nvar manifest = {\"strokeWidth\":10};\n"
        "shape.strokeColor = rgbColor(item.stroke);\n";
    v.negativeWidthValid = v.negativeLeadingValid = false;
    return v;
}

}  // namespace

// Each list entry pairs a row number with one change that must make that row fail. The changes act
// on values that otherwise hold, so a failure can be put down to the change. A new row in one of
// these groups needs an entry here as well.
GLYPHMERE_ROW_FAULTS(ArtworkAndStrokes) {
    using A = ArtworkValues;
    expectEveryRowCanFail<A>(
        artworkRows(), [](int) { return artworkHolding(); },
        {
            {606,
             [](A& v) {
                 v.shapeSelectedIndex = 1;  // fell back to the first text layer
                 v.noSelectionIndex = std::nullopt;
             }},
            {608, [](A& v) { v.decodedShape.strokeWidth = 0; }},              // absent decoded as zero
            {624, [](A& v) { v.pngLayer.width = v.pngLayer.height = 100; }},  // scaled to a default box
            {630,
             [](A& v) { v.svgLayer.artworkData = artworkBytes(std::string(artworkSvg)); }},  // raw SVG kept
            {640, [](A& v) { v.roundTripped.artworkLayers = std::nullopt; }},
            {643, [](A& v) { v.artworkPlan.sections.clear(); }},  // drawn but not selectable
        },
        covered);
    {
        // These cases cover conditions that the one fault per row above does not reach. broken is
        // rebuilt before each of them, otherwise a leftover from the previous case could cause the
        // throw and hide a row that no longer checks anything.
        A broken = artworkHolding();
        broken.noSelectionIndex = 0;  // the shape itself taken as the text layer
        EXPECT_THROW(artworkRows().check(606, broken), Error);
        broken = artworkHolding();
        broken.artworkPlan.elements.pop_back();
        EXPECT_THROW(artworkRows().check(643, broken), Error);
        broken = artworkHolding();
        // The PNG stays 32 pixels wide and the height stays 16, so 33 x 16 is off the 2 to 1 ratio
        // by a single unit.
        broken.svgLayer.width = 33;  // the ratio is kept exactly, not nearly
        EXPECT_THROW(artworkRows().check(630, broken), Error);
    }

    using P = PreflightValues;
    expectEveryRowCanFail<P>(
        preflightRows(), [](int) { return preflightHolding(); },
        {
            {648,
             [](P& v) { v.figmaDetail = "Scope: Typeboard fixture with one canvas"; }},  // omission unsaid
            {652, [](P& v) { v.summaryMissingFonts.clear(); }},
            {674, [](P& v) { v.raster.rgba.assign(v.raster.rgba.size(), 0); }},  // a blank area
        },
        covered);
    {
        // preflightHolding leaves pdfOmitted at its default. Changing it alone must fail row 648,
        // so the row has to look at the PDF count as well as the Figma one.
        P broken = preflightHolding();
        broken.pdfOmitted = 2;
        EXPECT_THROW(preflightRows().check(648, broken), Error);
        broken = preflightHolding();
        // boardCanvasCount stays 2, so the row fails on the disagreement between the two counts
        // and not on the missing fonts.
        broken.summaryCanvasCount = 1;  // the second canvas was not counted
        EXPECT_THROW(preflightRows().check(652, broken), Error);
    }

    using C = ArtworkCacheValues;
    // Rows 699 and 702 pull in opposite directions: the first needs the same object on a repeated
    // request, the second needs a different one after other images came in. A cache that kept
    // everything, or nothing, would fail one of them.
    expectEveryRowCanFail<C>(
        artworkCacheRows(), [](int) { return cacheHolding(); },
        {
            {684, [](C& v) { v.largeImageBytes = 4'000; }},  // priced by its PNG file
            {686, [](C& v) { v.emptyImageBytes = 0; }},
            {699, [](C& v) { v.nineImageAgain = smallPicture(); }},  // equal pixels, another object
            {702, [](C& v) { v.nineImageAfterOthers = v.nineImage; }},
            {707, [](C& v) { v.oversizedImageAgain = v.oversizedImage; }},
            {712, [](C& v) { v.damagedLayerValid = true; }},
            {715, [](C& v) { v.brokenFileAccepted = true; }},
        },
        covered);

    using S = StrokeValues;
    expectEveryRowCanFail<S>(
        strokeRows(), [](int) { return strokeHolding(); },
        {
            {720, [](S& v) { v.decodedStroked.strokeOpacity = std::nullopt; }},
            {723, [](S& v) { v.infiniteWidthLayoutValid = true; }},
            {726, [](S& v) { v.badColourLayoutValid = true; }},
            {733, [](S& v) { v.wideStrokeMaximumScale = 4; }},
            {737, [](S& v) { v.drawnStrokeWidth = 5; }},  // the scale left the stroke alone
            {743, [](S& v) { v.figmaElement["stroke"].erase("a"); }},
            {747, [](S& v) { v.reimportedLayout->layers[0].strokeColor = "32547B"; }},
            {751,
             [](S& v) { v.builderScript = "\"strokeWidth\":5.0 shape.strokeColor = rgbColor(item.stroke)"; }},
            {754, [](S& v) { v.negativeWidthValid = true; }},
            {756, [](S& v) { v.negativeLeadingValid = true; }},
        },
        covered);
    // Row 737 also covers the colour of the drawn stroke. Alpha 1 means that the 0.75 opacity was
    // lost, and an empty optional means that no stroke was drawn; the width is still the correct
    // 10 in both cases.
    for (auto fault : std::vector<std::function<void(S&)>>{
             [](S& v) { v.drawnStrokeColor->alpha = 1; },
             [](S& v) { v.drawnStrokeColor = std::nullopt; },
         }) {
        S broken = strokeHolding();
        fault(broken);
        EXPECT_THROW(strokeRows().check(737, broken), Error);
    }
    // The values read the same but are strings instead of numbers. The row must report this as its
    // own Error, so it cannot merely compare text or let a JSON type exception escape.
    for (auto fault : std::vector<std::function<void(S&)>>{
             [](S& v) { v.figmaElement["strokeWidth"] = "10"; },
             [](S& v) { v.figmaElement["stroke"]["r"] = "0.2"; },
         }) {
        S broken = strokeHolding();
        fault(broken);
        EXPECT_THROW(strokeRows().check(743, broken), Error);
    }
    {
        // With no layout at all the row must throw Error before it reaches for layers[0].
        S broken = strokeHolding();
        broken.reimportedLayout = std::nullopt;
        EXPECT_THROW(strokeRows().check(747, broken), Error);
        broken = strokeHolding();
        broken.builderScript = "\"strokeWidth\": 10 shape.strokeColor = rgbColor(item.stroke)";
        EXPECT_THROW(strokeRows().check(751, broken), Error);
    }
}

// The other tests trust filledPng for their pictures, so its output is decoded and read back here.
TEST(StudioChecksArtwork, FixturePngsHoldTheirPixels) {
    struct Case {
        int width, height;
        double alpha;
        std::uint32_t pixel;  // premultiplied ARGB
    };
    // Opaque red shows the channel order: alpha FF, red FF, then zeros. The transparent case must
    // come back as plain 0, because premultiplied colour vanishes with alpha, and its size makes
    // it the large picture.
    for (Case c : {Case{16, 8, 1, 0xFFFF0000u}, Case{1024, 1024, 0, 0u}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string png = filledPng(c.width, c.height, c.alpha > 0 ? 1 : 0, 0, 0, c.alpha);
        ASSERT_TRUE(startsAsPng(artworkBytes(png)));
        std::shared_ptr<const CanvasImage> image = CanvasImage::decode(artworkBytes(png).bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
        // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
        // directly.
        cairo_surface_flush(image->surface());
        const unsigned char* data = cairo_image_surface_get_data(image->surface());
        // Reads the first and last pixel of the first and last row, which are the four corners. A
        // wrong size or row step would show there without a walk over a million pixels.
        for (int y : {0, c.height - 1}) {
            // Rows are stepped by the stride in bytes, since Cairo may pad a row beyond width x 4.
            // Reading whole 32-bit words fits the ARGB format in native byte order, so the
            // expected constants hold on either endianness.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * image->bytesPerRow());
            EXPECT_EQ(row[0], c.pixel);
            EXPECT_EQ(row[c.width - 1], c.pixel);
        }
    }
    // ADD_FAILURE records the failure and carries on, so a missing exception is reported. The
    // catch then pins domain, code and text.
    try {
        filledPng(-1, 8, 1, 0, 0, 1);
        ADD_FAILURE() << "a surface of negative width was made";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), "Could not create artwork fixture");
    }
    EXPECT_FALSE(startsAsPng(std::nullopt));
    // Four bytes are only the first half of the eight-byte PNG signature, so a short prefix must
    // not be enough.
    EXPECT_FALSE(startsAsPng(artworkBytes("\x89PNG")));
}

// Ids must differ between two calls with the same arguments, while names, sizes and bytes are
// fixed by the arguments. The size check on the layers is an ASSERT because the loop below indexes
// three of them.
TEST(StudioChecksArtwork, ImageDirectionMakesANewCanvasOfNamedArtworkLayers) {
    Data artwork = artworkBytes(filledPng(4, 4, 0, 0, 0, 0));
    TypeDirection three = imageDirection(3, artwork);
    TypeDirection again = imageDirection(3, artwork);
    EXPECT_NE(three.id, again.id);
    EXPECT_EQ(three.name, "Image cache fixture");
    EXPECT_EQ(three.canvas, CanvasKind::imported);
    EXPECT_EQ(three.canvasDisplayName(), "Figma layout");
    ASSERT_TRUE(three.importedLayout);
    EXPECT_EQ(three.importedLayout->width, 100);
    EXPECT_EQ(three.importedLayout->height, 100);
    ASSERT_EQ(three.importedLayout->layers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ImportedLayer& layer = three.importedLayout->layers[i];
        EXPECT_EQ(layer.name, "Image " + std::to_string(i));
        EXPECT_EQ(layer.color, "FFFFFF");
        EXPECT_EQ(layer.width, 100);
        EXPECT_EQ(layer.artworkData, artwork);
    }
}

TEST(StudioChecksArtwork, RasterRedScanReadsWholePixelsOnly) {
    struct Case {
        PdfPixels raster;
        bool red;
    };
    // The limits are tested from both sides: red 221 with green 49 counts, while red 220 or green
    // 50 does not. In the fourth case a scan moving byte by byte would see 255, 0, 0, 255 already
    // at offset 1; stepping by four finds it at offset 4. The fifth has the same bytes but claims
    // one pixel, so only the first four may be read.
    const Case cases[] = {
        {{1, 1, {221, 49, 49, 221}}, true},
        {{1, 1, {220, 49, 49, 255}}, false},
        {{1, 1, {255, 50, 0, 255}}, false},
        {{2, 1, {0, 255, 0, 0, 255, 0, 0, 255}}, true},   // offsets 0 and 4, never 1
        {{1, 1, {0, 255, 0, 0, 255, 0, 0, 255}}, false},  // bytes past the whole pixels
        {{0, 0, {}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(rasterHoldsRed(c.raster), c.red);
}

namespace {

// TMPDIR inside a temporary home while the test runs.
class ArtworkTemporaryFolder {
public:
    // The folder is created before TMPDIR names it. The old value is copied into a string at once,
    // because the pointer from getenv may no longer be valid after setenv.
    ArtworkTemporaryFolder() {
        fs::create_directories(home_.root() / "tmp");
        if (const char* old = std::getenv("TMPDIR")) previous_ = old;
        setenv("TMPDIR", (home_.root() / "tmp").c_str(), 1);
    }
    // An empty previous_ means the variable was not set before, which differs from set but empty,
    // so it is removed again. The body runs before home_ is destroyed, so TMPDIR no longer names
    // the folder when that goes away.
    ~ArtworkTemporaryFolder() {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    test::TemporaryHome home_;
    std::optional<std::string> previous_;
};

// What the Figma round trip group leaves for these groups: Direction B (a styled copy of
// the client board's first canvas), the saved client board holding it, and board 1, the
// saved board exported as a Figma layout and imported again.
void seedFigmaRoundTrip(Run& run) {
    // Has to come first: it leaves savedClientBoard, which is dereferenced below without a test.
    glyphmere::testsupport::seedDirectionB(run);
    CarriedFixtures& carried = run.carried();
    // The payload goes through JSON text and back, so board1 holds what the layout format carries
    // and not a copy of the board in memory.
    carried.board1 =
        FigmaLayoutImporter::board(FigmaLayoutExporter::payload(*carried.savedClientBoard).dump(),
                                   {{"NimbusSans-Regular", "Regular", "Nimbus Sans"}});
}

}  // namespace

TEST(StudioChecksArtwork, TheGroupsPassOnASeededRunAndLeaveNoArtworkFixtures) {
    // Declared before the run so that it is destroyed after it; TMPDIR points into the temporary
    // home for the run's whole life.
    ArtworkTemporaryFolder temporary;
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run context(catalog, out);
    seedFigmaRoundTrip(context);
    ASSERT_EQ(context.carried().board1->directions.size(), 2u);

    // Runs first because it fills the carried canvas, plan and layers. The three groups after it
    // stop with an error when the values they need are absent.
    artworkGroup(context);
    for (const char* name : {"artwork.png", "artwork.svg"})
        EXPECT_FALSE(fs::exists(context.fixtureRoot() / name));
    const CarriedFixtures& carried = context.carried();
    // Stops the test here if a value is missing, since the next lines dereference pngArtworkLayer.
    ASSERT_TRUE(carried.artworkCanvas && carried.artworkPlan && carried.pngArtworkLayer &&
                carried.shapeLayer);
    EXPECT_EQ(carried.pngArtworkLayer->x, 80);
    EXPECT_EQ(carried.pngArtworkLayer->artworkInFront, true);

    preflightGroup(context);
    artworkCacheGroup(context);
    // The cache is shared by the whole process, so the group has to leave it empty; entries left
    // behind could change the counts seen by later code.
    EXPECT_EQ(CanvasPlanCache::count(), 0u);
    EXPECT_EQ(readFile(context.fixtureRoot() / "broken.png"), "not a bitmap");
    strokeGroup(context);
    EXPECT_EQ(out.str(), "");
}

TEST(StudioChecksArtwork, GroupsStopWhenAnEarlierGroupsValueIsMissing) {
    ArtworkTemporaryFolder temporary;
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run context(catalog, out);
    // The groups share one unseeded run, and each has its own try block, so the throw of one does
    // not keep the others from being tried.
    for (auto group : {preflightGroup, artworkCacheGroup, strokeGroup}) {
        try {
            group(context);
            ADD_FAILURE() << "the group ran without its fixtures";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "QuillnestCheck");
            EXPECT_EQ(error.code(), 1);
        }
    }
}

}  // namespace StudioChecksArtworkTests
