/*
 * Renders SVG bytes through SvgValidation and turns its outcome into either a CanvasImage or an
 * Error with its own sentence and code.
 */
#include <memory>

#include "platform/SvgValidation.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"

namespace glyphmere::SpacesArtworkImport {

std::shared_ptr<const CanvasImage> svgImage(std::string_view bytes) {
    SvgValidation::PlainImageResult result = SvgValidation::plainImage(bytes, thumbnailEdge);
    switch (result.outcome) {
        case SvgValidation::PlainImage::rendered:
            // The extra cairo reference is for the new CanvasImage, so the surface outlives
            // `result`, which ends with this function.
            return std::make_shared<const CanvasImage>(cairo_surface_reference(result.image.surface()));
        case SvgValidation::PlainImage::notPlain:
            throw Error(ErrorDomain::svgArtwork, svgLimitSentence, 1);
        case SvgValidation::PlainImage::unsupported:
            throw Error(ErrorDomain::svgArtwork, svgUnsupportedSentence, 2);
        case SvgValidation::PlainImage::noCanvas:
            break;
    }
    throw Error(ErrorDomain::svgArtwork, svgRenderSentence, 3);
}

}  // namespace glyphmere::SpacesArtworkImport
