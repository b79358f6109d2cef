#pragma once
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

enum class GraphicsLineCap { butt, round, square };
enum class GraphicsLineJoin { miter, round };

struct GraphicsStrokeStyle {
    double thickness = 1;
    GraphicsLineCap cap = GraphicsLineCap::round;
    GraphicsLineJoin join = GraphicsLineJoin::round;
    // The longest miter as a multiple of the thickness; longer ones are squared off.
    double miterLimit = 4;
};

// The region covered by stroking every subpath of `centerlines` (open subpaths get the caps,
// closed ones are stroked as rings) together with the region `solids` fills, merged under the
// nonzero winding rule. The result is closed line contours: each outer boundary followed by
// the holes inside it, holes turning against their outer boundary. Curves are flattened to
// within 0.25 path units, round caps and joins drawn to within 0.25 path units; every subpath
// of `solids` counts as closed.
GraphicsPath strokedUnion(const GraphicsPath& centerlines, const GraphicsStrokeStyle& style,
                          const GraphicsPath& solids);

}  // namespace glyphmere
