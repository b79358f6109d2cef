/*
 * Feeds outlines to the curve fitter and judges what comes back by node count, by whether chosen
 * points are filled and by how much ink is shared, then draws strokes into a bitmap to check their
 * opacity. Small builders turn points into contours, strokes and glyphs; the fitted glyph is
 * flattened back into paths for measuring. Points are given in a unit square, while the paths
 * tested for containment use 1,000 units. Most blocks build their own input, but the fitted "O",
 * the small ellipse and the dense curve are reused by later ones. The PASS line comes last, so
 * reaching it means that no check threw.
 */
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/checks/VuveZirDesignChecks.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/store/VuveZirStore.hpp"

namespace glyphmere {
namespace {

void require(bool condition, const char* message) {
    if (!condition) throw VuveZirStore::SelfTestError(message);
}

VuveZirPoint pt(double x, double y) {
    return VuveZirPoint{x, y, {}, {}, {}};
}

VuveZirStroke contourStroke(std::vector<VuveZirVectorPath> paths) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(paths);
    return stroke;
}

VuveZirGlyph glyphOf(const std::string& character, std::vector<VuveZirStroke> strokes,
                     std::optional<double> designWidth = std::nullopt) {
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = std::move(strokes);
    glyph.contourDesignWidth = designWidth;
    return glyph;
}

// A closed contour of corner nodes at the points.
VuveZirVectorPath cornerContour(const std::vector<VuveZirPoint>& points) {
    VuveZirVectorPath path;
    path.closed = true;
    path.nodes.reserve(points.size());
    for (const VuveZirPoint& point : points) {
        // The node is given a position and no handles, so its segments are straight lines until a
        // fit adds curves.
        VuveZirVectorNode node;
        node.point = point;
        path.nodes.push_back(std::move(node));
    }
    return path;
}

// Unlike the fixture's rings, this one has an exact radius and is centred on (0.5, 0.5). The angle
// stops short of a full turn, because the closed path already joins the last point to the first.
VuveZirVectorPath stressRing(int n, double r, bool reversed) {
    std::vector<VuveZirPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double theta = 2 * M_PI * i / n;
        points.push_back(pt(0.5 + r * std::cos(theta), 0.5 + r * std::sin(theta)));
    }
    if (reversed) std::reverse(points.begin(), points.end());
    return cornerContour(points);
}

// Adds up the nodes of all contours, so a limit on the result for an "O" covers its outer and
// inner ring together.
std::size_t nodeCount(const VuveZirGlyph& glyph) {
    std::size_t count = 0;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) count += path.nodes.size();
    return count;
}

// Puts all contours into one path, because a counter exists only when they are filled together.
// Tested alone, the outer ring of an "O" would contain its own centre.
GraphicsPath joinedPath(const VuveZirGlyph& glyph) {
    GraphicsPath joined;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) joined.addPath(path.cgPath());
    return joined;
}

}  // namespace

double VuveZirDesignChecks::inkAgreement(const VuveZirVectorPath& a, const VuveZirVectorPath& b) {
    // Built once for each contour, ahead of the 6,400 points tested against it.
    const GraphicsPathContainment first(a.cgPath());
    const GraphicsPathContainment second(b.cgPath());
    int both = 0, either = 0;
    for (int r = 0; r < 80; ++r) {
        for (int c = 0; c < 80; ++c) {
            // Samples the centre of each cell: 80 cells of 12.5 units span the 1,000-unit em,
            // starting at 6.25.
            const GraphicsPath::Point p{12.5 * c + 6.25, 12.5 * r + 6.25};
            const bool inA = first.contains(p);
            const bool inB = second.contains(p);
            if (inA || inB) ++either;
            if (inA && inB) ++both;
        }
    }
    // Two contours that hit no sample give 0, which avoids dividing by zero and counts as no
    // agreement. For example, 90 shared samples out of 100 covered give 0.9; the cast keeps the
    // division from being done in integers.
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same double. It
// adds no terminator, so the end comes from the returned pointer.
std::string shortest(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The red component (0 … 1) of a pixel of an opaque ARGB32 surface.
double redAt(cairo_surface_t* surface, int x, int y) {
    // Rows are stride bytes apart and pixels 4 bytes. Reading a whole 32-bit word puts red in bits
    // 16 to 23 on either byte order. Cairo stores colours multiplied by alpha, so the value is the
    // plain red only while the pixel is opaque.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    return ((pixel >> 16) & 0xff) / 255.0;
}

}  // namespace

std::pair<double, double> VuveZirDesignChecks::inkReds(const std::vector<VuveZirStroke>& strokes, double red,
                                                       double green, double blue, double alpha) {
    // The owning pointer releases the surface even when a check or the drawing throws.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100), &cairo_surface_destroy);
    // Cairo reports a failed creation through an error surface, not a null pointer, so the status
    // has to be asked for.
    require(cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS,
            "Overlapping preview strokes accumulated opacity or changed the chosen ink color");
    cairo_t* cr = cairo_create(surface.get());
    // An opaque white ground gives the ink something to blend with and keeps every pixel opaque,
    // as redAt() expects.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    vuveZirDrawStrokes(strokes, cr, {0, 0, 100, 100}, {red, green, blue, alpha});
    cairo_destroy(cr);
    // Cairo may still hold pending drawing; the flush has to come before the pixels are read
    // directly.
    cairo_surface_flush(surface.get());
    return {redAt(surface.get(), 20, 50), redAt(surface.get(), 50, 50)};
}

void VuveZirDesignChecks::runSmoothingAndInk(std::ostream& out) {
    using VuveZirTraceSmoothing::fit;

    // 30: the polygon "O" becomes two curved contours and keeps its counter.
    const VuveZirGlyph polygonO = fixture().glyphs.at("O");
    // Counts 320 + 160 = 480 points, which the CURVE FIT line reports as the size before fitting.
    std::size_t inputPoints = 0;
    if (polygonO.strokes.front().contours)
        for (const auto& contour : *polygonO.strokes.front().contours) inputPoints += contour.size();
    const VuveZirGlyph fittedO = fit(polygonO, 1, false);
    {
        const auto contours = VuveZirVectorMath::paths(fittedO);
        // A low node count could also come from a coarser polygon, so at least one node must have
        // a handle.
        bool curved = false;
        for (const VuveZirVectorPath& path : contours)
            for (const VuveZirVectorNode& node : path.nodes) curved = curved || node.incoming.has_value();
        require(contours.size() == 2 && nodeCount(fittedO) < 40 && curved,
                "Trace smoothing failed to reduce points into curves");
        const GraphicsPath joined = joinedPath(fittedO);
        // (500, 480) is the centre of the rings and must be empty. (250, 480) lies 250 units from
        // it, between the radii 120 and 280, and must be filled.
        require(!joined.contains({500, 480}) && joined.contains({250, 480}),
                "Smoothing lost a counter or outer shape");
        require(polygonO.strokes.front().contours && !polygonO.strokes.front().contours->empty() &&
                    fittedO.isValid(),
                "Smoothing changed original data or returned invalid paths");
        // Exports the fitted glyph within a full project. The artifact is dropped; what counts is
        // that the exporter does not throw.
        VuveZirProject fresh = fixture();
        fresh.glyphs["O"] = fittedO;
        VuveZirTrueTypeExporter::artifact(fresh);
    }

    // 31: dense straight sides fit to their four corners.
    {
        const std::vector<VuveZirPoint> corners = {pt(0.1, 0.1), pt(0.8, 0.1), pt(0.8, 0.8), pt(0.1, 0.8)};
        std::vector<VuveZirPoint> square;
        // Each side gives 20 points from j / 20 = 0 to 0.95, so a corner appears once, as the
        // start of its side, and the square has 80 points in all.
        for (std::size_t side = 0; side < 4; ++side)
            for (int j = 0; j < 20; ++j)
                square.push_back(VuveZirVectorMath::mix(corners[side], corners[(side + 1) % 4], j / 20.0));
        VuveZirStroke stroke;
        stroke.contours = std::vector<std::vector<VuveZirPoint>>{square};
        const VuveZirGlyph fitted = fit(glyphOf("L", {stroke}), 1, false);
        bool handles = false;
        for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(fitted))
            for (const VuveZirVectorNode& node : path.nodes)
                handles = handles || node.incoming.has_value() || node.outgoing.has_value();
        // Four nodes show that the points along the sides went; the absence of handles shows that
        // the corners stayed sharp.
        require(nodeCount(fitted) == 4 && !handles, "Smoothing rounded sharp corners");
    }

    // 32: an existing Bézier contour passes through unchanged.
    const VuveZirVectorPath smallEllipse = VuveZirVectorMath::rectangle({0.02, 0.02, 0.06, 0.06}, true);
    {
        // Polygon rings and a Bézier contour share one glyph, so the fitter has to treat them
        // differently in a single call.
        VuveZirGlyph mixed = polygonO;
        mixed.strokes.push_back(contourStroke({smallEllipse}));
        const VuveZirGlyph fitted = fit(mixed, 1, false);
        bool kept = false;
        for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(fitted))
            kept = kept || path == smallEllipse;
        require(kept, "Smoothing changed an existing Bézier contour");
    }

    // 33: a generated dense curve refits to a few anchors.
    VuveZirVectorPath dense = smallEllipse;
    // Each pass splits every segment in half, so four passes give 16 times as many segments
    // without changing the shape.
    for (int pass = 0; pass < 4; ++pass) {
        const int n = dense.segmentCount();
        // Goes from the last segment to the first, because a new node shifts the indices behind
        // it. The count is read before the loop, since it grows with each insertion.
        for (int s = n - 1; s >= 0; --s) dense.insertNode(s, 0.5);
    }
    // The third argument is true here, whereas the previous check passes false and expects its
    // Bézier contour back unchanged.
    const VuveZirGlyph fittedCurve = fit(glyphOf("o", {contourStroke({dense})}), 1, true);
    require(nodeCount(fittedCurve) <= 15,
            "Dense generated curves were not reduced to practical editing anchors");

    // 34: 30,000 anchors of an ellipse.
    {
        std::vector<VuveZirPoint> points;
        points.reserve(30000);
        for (int i = 0; i < 30000; ++i) {
            const double theta = 2 * M_PI * i / 30000;
            points.push_back(pt(0.5 + 0.38 * std::cos(theta), 0.5 + 0.3 * std::sin(theta)));
        }
        const VuveZirVectorPath source = cornerContour(points);
        const VuveZirGlyph stress = glyphOf("A", {contourStroke({source})}, 0.62);
        const auto start = std::chrono::steady_clock::now();
        const VuveZirGlyph fitted = fit(stress, 5, true);
        const auto contours = VuveZirVectorMath::paths(fitted);
        // Having exactly one contour is also what makes front() the right one to compare with the
        // source below.
        require(nodeCount(fitted) < 40 && contours.size() == 1 && fitted.isValid(),
                "30,000-anchor cleanup failed");
        // Few nodes alone would accept a crude shape, so the filled areas must also overlap by
        // more than 98 percent.
        const double agreement = inkAgreement(source, contours.front());
        require(agreement > 0.98, "Dense cleanup distorted filled ink");
        // The time includes the checks and the ink comparison, not just the fit, and is printed
        // without a limit.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", seconds);
        out << "STRESS CURVE: 30,000 → " << nodeCount(fitted) << " anchors, " << time << "s, IoU "
            << shortest(agreement) << '\n'
            << std::flush;
    }

    // 35: staged rings keep their counter.
    {
        const VuveZirGlyph staged =
            glyphOf("O", {contourStroke({stressRing(20000, 0.35, false), stressRing(10000, 0.18, true)})});
        const GraphicsPath joined = joinedPath(fit(staged, 5, true));
        // The inner radius is 180 units and the outer 350. (240, 500) is 260 units from the centre
        // and so lies in the ring, while the centre itself must stay open.
        require(!joined.contains({500, 500}) && joined.contains({240, 500}),
                "Staged dense fitting lost its counter");
    }

    // 36: a pathological zigzag is refused.
    {
        std::vector<VuveZirPoint> points;
        points.reserve(30000);
        for (int i = 0; i < 30000; ++i) {
            const double theta = 2 * M_PI * i / 30000;
            // Neighbouring points jump between the radii 0.35 and 0.2, which makes each of the
            // 30,000 points a sharp corner that no smooth curve can stand in for.
            const double r = i % 2 == 0 ? 0.35 : 0.2;
            points.push_back(pt(0.5 + r * std::cos(theta), 0.5 + r * std::sin(theta)));
        }
        bool refused = false;
        // Only the fitter's own Failure counts as a refusal. A normal return leaves the flag
        // false, and any other exception leaves the function.
        try {
            fit(glyphOf("O", {contourStroke({cornerContour(points)})}), 0.5, false);
        } catch (const VuveZirTraceSmoothing::Failure&) {
            refused = true;
        }
        require(refused, "Pathological outline bypassed bounded fitting");
    }

    // 37
    out << "CURVE FIT: " << inputPoints << " → " << nodeCount(fittedO) << " anchors; dense curve "
        << dense.nodes.size() << " → " << nodeCount(fittedCurve) << '\n'
        << std::flush;

    // 38: overlapping strokes show one flat coat of the ink.
    {
        // The second rectangle starts at 0.4, so pixel (20, 50) is covered by the first alone and
        // (50, 50) by both.
        const std::vector<VuveZirStroke> ink = {
            contourStroke({VuveZirVectorMath::rectangle({0.1, 0.2, 0.6, 0.6}, false)}),
            contourStroke({VuveZirVectorMath::rectangle({0.4, 0.2, 0.5, 0.6}, false)}),
        };
        const auto [r1, r2] = inkReds(ink, 0, 0, 0, 0.6);
        // Black at 0.6 over white leaves 1 - 0.6 = 0.4 red. A second coat on the overlap would
        // leave 0.4 × 0.4 = 0.16, so the two pixels would differ.
        require(std::fabs(r1 - r2) < 0.01 && std::fabs(r1 - 0.4) < 0.03,
                "Overlapping preview strokes accumulated opacity or changed the chosen ink color");
    }

    // 39
    out << "PASS: linked/nested components, cycle/bounds rejection, master isolation, kerning "
           "groups/exceptions and their shaped export, smoothing counters and design persistence.\n"
        << std::flush;
}

}  // namespace glyphmere
