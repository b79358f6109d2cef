#pragma once
#include <string>

#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

// One titled section of a canvas: a full-width band of a template, or a layer's frame.
struct CanvasSection {
    std::string id;
    std::string title;
    CanvasRect rect;
    bool operator==(const CanvasSection&) const = default;
};

}  // namespace glyphmere
