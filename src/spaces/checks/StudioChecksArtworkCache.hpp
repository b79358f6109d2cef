#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Json.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasImage.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

// What the artwork cache budget and damaged artwork group records.
struct ArtworkCacheValues {
    std::int64_t largeImageBytes = 0;                         // the 1024 × 1024 transparent PNG, decoded
    std::int64_t emptyImageBytes = 0;                         // a 0 × 0 picture
    std::shared_ptr<const CanvasImage> nineImage;             // first element of C9's first plan
    std::shared_ptr<const CanvasImage> nineImageAgain;        // C9 planned again at once
    std::shared_ptr<const CanvasImage> nineImageAfterOthers;  // after three more 9-image canvases
    std::shared_ptr<const CanvasImage> oversizedImage;        // first element of C33's first plan
    std::shared_ptr<const CanvasImage> oversizedImageAgain;
    bool damagedLayerValid = false;   // the PNG artwork layer holding "not png"
    bool brokenFileAccepted = false;  // "broken.png" loaded as a layer
};

const Rows<ArtworkCacheValues>& artworkCacheRows();

// Checks 684 to 715 on the process-wide plan cache (emptied first, and left empty), the
// carried PNG artwork layer and "broken.png" in the fixture root.
void artworkCacheGroup(Run& run);

// The image cache canvas of `count` layers: "Image cache fixture", fonts ["Helvetica"], an
// imported 100 × 100 layout of layers "Image 0" … each 100 × 100 at the origin, colour
// "FFFFFF", carrying `artwork`. Every call makes a canvas with a new id.
TypeDirection imageDirection(std::size_t count, const Data& artwork);

}  // namespace glyphmere::StudioChecks
