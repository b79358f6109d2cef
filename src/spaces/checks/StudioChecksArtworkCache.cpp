/*
 * Plans canvases full of large pictures through the process-wide cache and tells from picture
 * pointers whether a plan was reused, evicted or never kept. One 1024 × 1024 PNG serves as artwork
 * for all of these canvases, and the number of layers sets how heavy a plan is. Since the steps
 * share the cache, their order and the calls that empty it are part of the test. Damaged artwork
 * is then tried as bytes in a copy of the carried PNG layer, which artworkGroup provides, and as a
 * file.
 */
#include "spaces/checks/StudioChecksArtworkCache.hpp"

#include <cairo.h>

#include "platform/Error.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/checks/StudioChecksArtwork.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"

namespace glyphmere::StudioChecks {

namespace {

// The length comes from the view, so zero bytes inside a PNG are kept and no terminator is added.
Data bytesOf(std::string_view text) {
    return Data{std::vector<std::uint8_t>(text.begin(), text.end())};
}

// The picture of the first element of the canvas's plan as the cache hands it out.
std::shared_ptr<const CanvasImage> firstImage(const TypeDirection& canvas) {
    // The shared pointer keeps the picture alive after this local plan is gone and after the cache
    // has dropped its entry. While a recorded picture is held, its address cannot be given to a
    // new one, which the pointer comparisons in the rows depend on.
    CanvasPlan plan = CanvasPlanCache::plan(canvas);
    if (plan.elements.empty()) return nullptr;
    return plan.elements.front().image;
}

// Used for the first plan of a fixture, where a missing picture makes the comparison meaningless.
// Later lookups use firstImage, since rows 702 and 707 accept null.
std::shared_ptr<const CanvasImage> requiredFirstImage(const TypeDirection& canvas) {
    std::shared_ptr<const CanvasImage> image = firstImage(canvas);
    if (!image) throw directFailure("The image cache fixture's plan has no picture in its first element.");
    return image;
}

}  // namespace

TypeDirection imageDirection(std::size_t count, const Data& artwork) {
    TypeDirection canvas = TypeDirection::make("Image cache fixture", {"Helvetica"}, {});
    canvas.canvas = CanvasKind::imported;
    ImportedLayout layout{100, 100, {}};
    for (std::size_t index = 0; index < count; ++index) {
        ImportedLayer layer;
        layer.name = "Image " + std::to_string(index);
        layer.width = 100;
        layer.height = 100;
        layer.color = "FFFFFF";
        layer.artworkData = artwork;
        layout.layers.push_back(std::move(layer));
    }
    canvas.importedLayout = std::move(layout);
    return canvas;
}

const Rows<ArtworkCacheValues>& artworkCacheRows() {
    using V = ArtworkCacheValues;
    static const Rows<V> rows(
        "artwork cache budget and damaged artwork",
        {
            {684, "Artwork cache cost must include decoded pixels",
             [](const V& v) { return v.largeImageBytes >= 1024 * 1024 * 4; }},
            {686, "Unknown image footprints must not be admitted as zero-cost entries",
             [](const V& v) { return v.emptyImageBytes > CanvasPlanCache::maximumImageBytes; }},
            {699, "Artwork within the memory budget must reuse its cached plan",
             [](const V& v) { return v.nineImage && v.nineImageAgain == v.nineImage; }},
            {702, "Decoded artwork budget must evict the least recently used plan",
             [](const V& v) { return !v.nineImageAfterOthers || v.nineImageAfterOthers != v.nineImage; }},
            {707, "A single oversized artwork plan must render without entering the cache",
             [](const V& v) {
                 // No picture and a different picture both pass; only getting the same pointer
                 // again would show that the plan had been kept.
                 return v.oversizedImage &&
                        (!v.oversizedImageAgain || v.oversizedImageAgain != v.oversizedImage);
             }},
            {712, "Invalid embedded artwork must not pass project validation",
             [](const V& v) { return !v.damagedLayerValid; }},
            {715, "Damaged artwork was accepted", [](const V& v) { return !v.brokenFileAccepted; }},
        });
    return rows;
}

void artworkCacheGroup(Run& run) {
    const Rows<ArtworkCacheValues>& rows = artworkCacheRows();
    ArtworkCacheValues values;
    const ImportedLayer& pngLayer = required(run.carried().pngArtworkLayer, "PNG artwork layer");

    // A uniformly transparent image compresses to far less than its pixels take. Row 684 wants at
    // least 1024 × 1024 × 4 = 4,194,304 bytes, which the encoded size would not reach.
    const Data largePng = bytesOf(filledPng(1024, 1024, 0, 0, 0, 0));
    std::shared_ptr<const CanvasImage> largeImage = CanvasImage::decode(largePng.bytes);
    if (!largeImage) throw directFailure("Could not create artwork fixture");
    values.largeImageBytes = CanvasPlanCache::imageBytes(*largeImage);
    rows.check(684, values);

    // Cairo accepts a 0 × 0 image surface, which has no pixels to count. Row 686 wants its cost
    // above the budget, not zero.
    cairo_surface_t* nothing = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    if (cairo_surface_status(nothing) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(nothing);
        throw directFailure("Could not create artwork fixture");
    }
    const CanvasImage emptyImage(nothing);
    values.emptyImageBytes = CanvasPlanCache::imageBytes(emptyImage);
    rows.check(686, values);

    // Starts from an empty cache, so a repeated pointer can only come from the two lookups below.
    CanvasPlanCache::removeAll();
    const TypeDirection nine = imageDirection(9, largePng);
    values.nineImage = requiredFirstImage(nine);
    values.nineImageAgain = firstImage(nine);
    rows.check(699, values);

    // Each call makes a canvas with a new id, so equal artwork still gives three separate plans.
    // Counted per layer, a plan takes 9 × 4 = 36 MiB, and four of them 144 MiB. The plan of "nine"
    // is the one unused for longest.
    for (int other = 0; other < 3; ++other) CanvasPlanCache::plan(imageDirection(9, largePng));
    values.nineImageAfterOthers = firstImage(nine);
    rows.check(702, values);

    CanvasPlanCache::removeAll();
    // Counted the same way, 33 layers come to 132 MiB in a single plan.
    const TypeDirection oversized = imageDirection(33, largePng);
    values.oversizedImage = requiredFirstImage(oversized);
    values.oversizedImageAgain = firstImage(oversized);
    rows.check(707, values);

    CanvasPlanCache::removeAll();
    // Changes a copy, so the carried layer stays intact and the bytes are the only difference.
    ImportedLayer damaged = pngLayer;
    damaged.artworkData = bytesOf("not png");
    values.damagedLayerValid = damaged.isValidArtwork();
    rows.check(712, values);

    const std::filesystem::path broken = run.fixtureRoot() / "broken.png";
    writeFile(broken, "not a bitmap");
    bool refused = false;
    try {
        SpacesArtworkImport::load(broken);
    } catch (const Error& error) {
        refused = error.domain() == ErrorDomain::spacesArtwork &&
                  error.code() == int(SpacesArtworkImport::Failure::cannotRender);
        // Only the cannotRender failure of the artwork domain counts as a refusal; another Error
        // is passed on to the caller.
        if (!refused) throw;
    }
    // Row 715 is consulted only when load returned a layer, so a refusal ends the group here.
    if (!refused) {
        values.brokenFileAccepted = true;
        rows.check(715, values);
    }
}

}  // namespace glyphmere::StudioChecks
