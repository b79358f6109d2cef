/*
 * Turns a chosen file into a decoded picture plus the notes shown with it. load settles the format
 * from the path, reads the bytes under the size limit and passes them to the raster, SVG or
 * Procreate branch. The Procreate branch opens the bytes as a ZIP archive and decodes one
 * flattened preview through the same rasterImage that serves PNG files. Notices collect in the
 * source as they arise, and refusals leave as VuveZirArtworkError with a message for the user.
 */
#include "letterform/artwork/VuveZirArtworkReader.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkZIP.hpp"
#include "letterform/document/VuveZirImportAPI.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImageDecoding.hpp"
#include "platform/SvgValidation.hpp"

namespace glyphmere::VuveZirArtworkReader {

namespace {

const char* const tooLarge =
    "Choose an artwork file smaller than 256 MB. Export a flattened PNG for larger Procreate documents.";
const char* const undecodable = "The artwork image could not be decoded. Try exporting a PNG or TIFF.";
const char* const svgNotPlain =
    "Use a plain, outlined SVG under 10 MB without external resources or document entities.";
const char* const svgUnsupported =
    "This SVG uses unsupported content. Convert text to outlines, expand effects, and export a plain SVG "
    "with paths, shapes and strokes, or use PNG.";
const char* const svgNoCanvas = "This SVG canvas could not be rendered.";

// In order of preference: procreateSource takes the first name the archive holds, so a thumbnail
// is used only when no larger preview exists. Names are matched exactly, hence both spellings.
constexpr std::array<const char*, 5> previewEntries = {"composite.png", "QuickLook/Preview.png",
                                                       "QuickLook/preview.png", "QuickLook/Thumbnail.png",
                                                       "QuickLook/thumbnail.png"};

std::string fileBytes(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = GlyphmereInputFile::read(path, maximumFileBytes);
    } catch (const Error& error) {
        // Only the size refusal gets the user's wording. The bare throw below passes every other
        // error on unchanged, with its domain and code.
        if (error.domain() == ErrorDomain::file && error.code() == GlyphmereInputFile::fileReadTooLargeCode)
            throw VuveZirArtworkError(tooLarge);
        throw;
    }
    if (bytes.empty()) throw VuveZirArtworkError(tooLarge);
    return bytes;
}

VuveZirArtworkSource procreateSource(std::string bytes) {
    const VuveZirArtworkZIP archive(std::move(bytes));
    const auto& entries = archive.entries();
    // Checked before the previews, so an ordinary ZIP that happens to hold composite.png is
    // refused as no Procreate document.
    if (entries.empty() || (!entries.count("Document.archive") && !entries.count("document.archive")))
        throw VuveZirArtworkError(
            "This file does not contain a Procreate document. Export the artwork as PNG from Procreate.");
    const auto chosen = std::find_if(previewEntries.begin(), previewEntries.end(),
                                     [&entries](const char* name) { return entries.count(name) != 0; });
    if (chosen == previewEntries.end())
        throw VuveZirArtworkError(
            "This Procreate document has no readable flattened preview. In Procreate, use Actions → Share → "
            "PNG, then import that PNG for full-resolution tracing.");
    VuveZirArtworkSource source;
    source.image = rasterImage(archive.read(*chosen));
    std::string name = *chosen;
    // Lower-casing lets one search find both "QuickLook/Thumbnail.png" and
    // "QuickLook/thumbnail.png"; bytes outside A to Z stay as they are.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const bool thumbnail = name.find("thumbnail") != std::string::npos;
    source.notices.push_back(
        "Procreate embedded " + std::string(thumbnail ? "thumbnail" : "preview") + ": " +
        std::to_string(source.image.width()) + " × " + std::to_string(source.image.height()) +
        " px. This is flattened artwork, not the original layers. Export PNG from Procreate "
        "for full-resolution tracing.");
    return source;
}

}  // namespace

VuveZirArtworkSource load(const std::filesystem::path& path) {
    const VuveZirImportFormat format = VuveZirImportAPI::request(path, "A").format;
    std::string bytes = fileBytes(path);

    VuveZirArtworkSource source;
    switch (format) {
        case VuveZirImportFormat::svg:
            source.image = svgImage(bytes);
            source.notices.push_back(
                "SVG artwork is rendered at high resolution and traced into editable outlines.");
            break;
        case VuveZirImportFormat::png:
        case VuveZirImportFormat::jpeg:
        case VuveZirImportFormat::tiff:
        case VuveZirImportFormat::heic:
            source.image = rasterImage(bytes);
            break;
        case VuveZirImportFormat::procreate:
            // Replaces the whole source, notices included, so the small-image notice, filename and
            // format must be set after the switch.
            source = procreateSource(std::move(bytes));
            break;
    }
    // Measures the decoded picture, not the file's: a 6,400 × 200 PNG is scaled to 3,200 × 100 and
    // gets the notice. A shorter side of 127 gets it, 128 does not.
    if (std::min(source.image.width(), source.image.height()) <= smallImageLimit)
        source.notices.push_back("This image is small; a larger original will give smoother outlines.");
    source.filename = path.filename().string();
    source.format = format;
    return source;
}

RasterImage rasterImage(std::string_view bytes) {
    std::optional<RasterImage> image = ImageDecoding::decodeRaster(bytes, rasterPixelCap);
    // A picture one pixel wide or high is refused with the same message as one that fails to
    // decode.
    if (!image || image->width() < 2 || image->height() < 2) throw VuveZirArtworkError(undecodable);
    // The dereferenced optional is an lvalue, so without the move the pixels would be copied.
    return std::move(*image);
}

RasterImage svgImage(std::string_view bytes) {
    SvgValidation::PlainImageResult result = SvgValidation::plainImage(bytes, svgRenderSize);
    switch (result.outcome) {
        case SvgValidation::PlainImage::rendered:
            return std::move(result.image);
        case SvgValidation::PlainImage::notPlain:
            throw VuveZirArtworkError(svgNotPlain);
        case SvgValidation::PlainImage::unsupported:
            throw VuveZirArtworkError(svgUnsupported);
        // Leaves the switch for the throw below, which also ends the function for an outcome that
        // has no case here.
        case SvgValidation::PlainImage::noCanvas:
            break;
    }
    throw VuveZirArtworkError(svgNoCanvas);
}

}  // namespace glyphmere::VuveZirArtworkReader
