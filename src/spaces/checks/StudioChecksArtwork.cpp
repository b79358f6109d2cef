/*
 * Takes an imported shape and two artwork files through loading, JSON and planning, and has
 * numbered rows judge what came out. artworkGroup fills one ArtworkValues step by step and calls a
 * row once the fields that row reads are set, so each step must stay ahead of its check. The PNG
 * and the SVG are written to the fixture root, loaded as layers, placed on a canvas, encoded,
 * decoded and planned. The results then go into the run's carried fixtures, where
 * artworkCacheGroup picks up the placed PNG layer.
 */
#include "spaces/checks/StudioChecksArtwork.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/Error.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/document/ImportedLayout.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

// Cairo hands over the encoded PNG in pieces, so each call has to append. The closure must be the
// std::string that filledPng passes, because the cast is unchecked.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void removeFile(const fs::path& file) {
    std::error_code error;
    // fs::remove returns false without setting an error when the file does not exist. Both results
    // are tested, so a file that was already gone also throws, with code 0 and no system message.
    if (!fs::remove(file, error) || error) {
        throw Error("Glyphmere.File",
                    "The fixture \"" + file.string() + "\" could not be removed" +
                        (error ? ": " + error.message() : std::string()) + ".",
                    error ? error.value() : 0);
    }
}

// Stands second in the layout of artworkGroup, so its index is 1, the value row 606 expects when
// no layer id is given.
ImportedLayer textLayer() {
    ImportedLayer layer;
    layer.name = "Text";
    layer.width = 100;
    layer.height = 40;
    layer.color = "000000";
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 18;
    style.text = "Text";
    layer.style = style;
    return layer;
}

}  // namespace

ImportedLayer shapeLayer() {
    ImportedLayer layer;
    layer.name = "Shape";
    layer.width = 100;
    layer.height = 100;
    layer.color = "FFFFFF";
    return layer;
}

std::string filledPng(int width, int height, double red, double green, double blue, double alpha) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status of the returned surface, not through a
    // null pointer, and that surface may still be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw directFailure("Could not create artwork fixture");
    }
    cairo_t* context = cairo_create(surface);
    // SOURCE stores colour and alpha as given instead of blending them with the pixels already
    // there.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context, red, green, blue, alpha);
    cairo_paint(context);
    // Errors on a Cairo context stick, so this one reading covers the operator, the colour and the
    // paint. It has to come before the context is destroyed.
    cairo_status_t drawn = cairo_status(context);
    cairo_destroy(context);
    if (drawn != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw directFailure("Could not create artwork fixture");
    }
    std::string png;
    cairo_status_t written = cairo_surface_write_to_png_stream(surface, appendPng, &png);
    // The writer has finished calling appendPng by now, so the surface can be released before the
    // result is tested and both outcomes free it.
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS || png.empty())
        throw directFailure("Could not encode artwork fixture");
    return png;
}

bool startsAsPng(const std::optional<Data>& data) {
    const auto& signature = SpacesArtworkImport::pngSignature;
    // The size test comes first and keeps std::equal from reading past the end of data shorter
    // than the signature.
    return data && data->bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), data->bytes.begin());
}

const Rows<ArtworkValues>& artworkRows() {
    using V = ArtworkValues;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Rows<V> rows(
        "imported shapes and embedded artwork",
        {
            {606, "Selecting an imported shape must not redirect to the first text layer",
             [](const V& v) { return !v.shapeSelectedIndex && v.noSelectionIndex == std::size_t(1); }},
            {608, "Shapes saved before stroke editing must remain readable",
             [](const V& v) {
                 return !v.decodedShape.strokeColor && !v.decodedShape.strokeOpacity &&
                        !v.decodedShape.strokeWidth;
             }},
            {624, "Raster artwork must become a self-contained PNG layer at its intrinsic aspect ratio",
             [](const V& v) {
                 return v.pngLayer.isValidArtwork() && v.pngLayer.width == 16 && v.pngLayer.height == 8 &&
                        startsAsPng(v.pngLayer.artworkData);
             }},
            {630, "SVG artwork must be validated and rendered to a portable embedded image",
             [](const V& v) {
                 // Only the ratio is tested, 32 / 16 = 2 for the fixture, so the layer may have
                 // another size of the same shape.
                 return v.svgLayer.isValidArtwork() && startsAsPng(v.svgLayer.artworkData) &&
                        v.svgLayer.width / v.svgLayer.height == 2;
             }},
            {640, "Embedded artwork must survive project round-trip after original files are removed",
             [](const V& v) {
                 return v.roundTripped.artworkLayersAreValid() &&
                        v.roundTripped.artworkLayers == v.artworkCanvas.artworkLayers;
             }},
            {643, "Every Spaces canvas must render embedded artwork as selectable image layers",
             [](const V& v) {
                 const auto& elements = v.artworkPlan.elements;
                 const auto& sections = v.artworkPlan.sections;
                 // The count must be exactly 2, one picture for the PNG and one for the SVG; a
                 // further picture would fail the row too.
                 return std::count_if(elements.begin(), elements.end(),
                                      [](const CanvasElement& e) { return e.image != nullptr; }) == 2 &&
                        std::any_of(sections.begin(), sections.end(),
                                    [&](const CanvasSection& s) { return s.id == v.placedPngLayerID; });
             }},
        });
    return rows;
}

void artworkGroup(Run& run) {
    const Rows<ArtworkValues>& rows = artworkRows();
    ArtworkValues values;
    CarriedFixtures& carried = run.carried();

    ImportedLayer shape = shapeLayer();
    ImportedLayout shapes{100, 100, {shape, textLayer()}};
    values.shapeSelectedIndex = shapes.textLayerIndex(shape.id);
    // Asked only when the shape's id gave no index. Otherwise noSelectionIndex stays empty, and
    // row 606 has already failed on its first condition.
    if (!values.shapeSelectedIndex) values.noSelectionIndex = shapes.textLayerIndex(std::nullopt);
    rows.check(606, values);

    values.decodedShape = jsonRoundTrip(shape);
    rows.check(608, values);

    const fs::path png = run.fixtureRoot() / "artwork.png";
    const fs::path svg = run.fixtureRoot() / "artwork.svg";
    writeFile(png, filledPng(16, 8, 1, 0, 0, 1));
    values.pngLayer = SpacesArtworkImport::load(png);
    rows.check(624, values);

    writeFile(svg, artworkSvg);
    values.svgLayer = SpacesArtworkImport::load(svg);
    rows.check(630, values);

    ImportedLayer placedPng = values.pngLayer;
    placedPng.x = 80;
    placedPng.y = 100;
    placedPng.artworkInFront = true;
    ImportedLayer placedSvg = values.svgLayer;
    placedSvg.x = 200;
    placedSvg.y = 100;
    // 160 × 80 keeps the 2:1 shape of the 32 × 16 fixture.
    placedSvg.width = 160;
    placedSvg.height = 80;
    values.placedPngLayerID = placedPng.id;
    values.artworkCanvas = TypeDirection::make();
    values.artworkCanvas.artworkLayers = std::vector<ImportedLayer>{placedPng, placedSvg};
    values.roundTripped = jsonRoundTrip(values.artworkCanvas);

    // The canvas is already decoded here. Row 640 asks for the validity of its layers, and the
    // plan below is built, only after both files are gone, so neither can fall back on them.
    removeFile(png);
    removeFile(svg);
    rows.check(640, values);

    values.artworkPlan = CanvasPlan(values.roundTripped);
    rows.check(643, values);

    carried.shapeLayer = shape;
    carried.pngArtworkLayer = placedPng;
    // The decoded canvas is carried, not the one it was made from, because the carried plan was
    // built from the decoded one.
    carried.artworkCanvas = values.roundTripped;
    carried.artworkPlan = values.artworkPlan;
}

}  // namespace glyphmere::StudioChecks
