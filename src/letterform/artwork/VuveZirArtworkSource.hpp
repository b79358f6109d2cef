#pragma once
#include <string>
#include <vector>

#include "letterform/document/VuveZirImportFormat.hpp"
#include "platform/RasterImage.hpp"

namespace glyphmere {

// Decoded artwork, set once when made.
struct VuveZirArtworkSource {
    // The decoded bitmap that is scanned.
    RasterImage image;
    // The chosen file's last path component, extension included.
    std::string filename;
    VuveZirImportFormat format = VuveZirImportFormat::png;
    // Sentences for the user, in the order they arose.
    std::vector<std::string> notices;
};

}  // namespace glyphmere
