#pragma once
// Stand-ins for the carried "Canvas 1", "Canvas 2" and the summary of canvas 1, made as the
// typography summary group makes them, for tests of the groups that read them.
#include <stdexcept>

#include "platform/TypeRole.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"

namespace glyphmere::testsupport {

inline TypeStyle& roleStyle(TypeDirection& canvas, TypeRole role) {
    auto found = canvas.styles.find(rawName(role));
    if (found == canvas.styles.end()) throw std::logic_error("the default canvas lacks a role style");
    return found->second;
}

// Canvas 1: a default canvas whose "Body" is "Courier" with tracking 1.5; Canvas 2: a copy
// (same id) named "Canvas 2" whose "Heading" is "Helvetica".
inline void seedSummaryCanvases(StudioChecks::CarriedFixtures& carried) {
    TypeDirection canvas1 = TypeDirection::make("Canvas 1", {}, {});
    roleStyle(canvas1, TypeRole::body).fontName = "Courier";
    roleStyle(canvas1, TypeRole::body).tracking = 1.5;
    TypeDirection canvas2 = canvas1;
    canvas2.name = "Canvas 2";
    roleStyle(canvas2, TypeRole::heading).fontName = "Helvetica";
    carried.summary1 = CanvasTypographySummary("Canvas 1", canvas1);
    carried.canvas1 = std::move(canvas1);
    carried.canvas2 = std::move(canvas2);
}

}  // namespace glyphmere::testsupport
