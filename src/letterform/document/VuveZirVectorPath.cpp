/*
 * Keeps a contour as a list of nodes with optional handles and converts it to point lists, SVG
 * text, GraphicsPath, cairo paths and JSON. Segment i runs from node i to the next, and a closed
 * contour has one more segment from the last node back to the first. The conversions to points and
 * curves walk the segments through segmentCount, controls and isCurve, so a change to that rule
 * belongs there. Coordinates are box proportions, scaled by 1000 for paths and SVG. Editing and
 * decoding do not call isValid, so a caller that relies on its limits has to ask.
 */
#include "letterform/document/VuveZirVectorPath.hpp"

#include <charconv>
#include <cmath>

#include <cairo.h>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirDistinctIds.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"

namespace glyphmere {
namespace {

// A missing handle is valid. Handles may leave the box by up to two box sizes on either side,
// hence -2 to 3.
bool handleIsValid(const std::optional<VuveZirPoint>& handle) {
    if (!handle) return true;
    auto within = [](double v) { return std::isfinite(v) && v >= -2 && v <= 3; };
    return within(handle->x) && within(handle->y);
}

double length(const VuveZirPoint& a, const VuveZirPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

// Halves the curve until the control polygon is hardly longer than the chord. Controls (0,0),
// (0,1), (1,1), (1,0) have a chord of 1 and a polygon of 3, so they are split for a tolerance
// below 2. Only the end point of a flat piece is written: the caller supplies the first point, and
// neighbouring pieces do not repeat theirs.
void subdivide(const std::array<VuveZirPoint, 4>& c, int depth, double tolerance,
               std::vector<VuveZirPoint>& out) {
    double chord = length(c[0], c[3]);
    double hull = length(c[0], c[1]);
    hull += length(c[1], c[2]);
    hull += length(c[2], c[3]);
    // Depth 12 is the last level, so one segment yields at most 4096 points. The negated
    // comparison also sends NaN lengths down the splitting branch, where the depth limit ends the
    // recursion.
    if (depth <= 11 && !(hull - chord < tolerance)) {
        auto [left, right] = VuveZirVectorMath::split(c, 0.5);
        subdivide(left, depth + 1, tolerance, out);
        subdivide(right, depth + 1, tolerance, out);
    } else {
        out.push_back(c[3]);
    }
}

// SVG's y axis points down, so y is flipped: (0.25, 0.75) at scale 1 becomes 250.0000,250.0000.
std::string svgPoint(const VuveZirPoint& p, double xScale) {
    return vuveZirFixed(p.x * xScale * 1000, 4) + "," + vuveZirFixed((1 - p.y) * 1000, 4);
}

GraphicsPath::Point pathPoint(const VuveZirPoint& p) {
    return {p.x * 1000, p.y * 1000};
}

// Values within rounding distance of the box edges snap to exactly 0 or 1, so -0.00000005 does not
// come back as a tiny negative coordinate.
double boxCoordinate(double c) {
    if (std::fabs(c) < 0.0000001) return 0;
    if (std::fabs(c - 1000) < 0.0000001) return 1;
    return c / 1000;
}

VuveZirPoint boxPoint(GraphicsPath::Point p) {
    return plain(boxCoordinate(p.x), boxCoordinate(p.y));
}

}  // namespace

std::string vuveZirFixed(double value, int fractionDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point, so the buffer leaves ample room for the
    // few decimals asked for here. std::to_chars ignores the locale and writes a dot as decimal
    // separator, as SVG needs.
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, fractionDigits);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

bool VuveZirVectorNode::isValid() const {
    return point.isValid() && handleIsValid(incoming) && handleIsValid(outgoing);
}

bool VuveZirVectorPath::isValid() const {
    // A closed contour needs three nodes, while an open one may be a single point. Ids must be
    // distinct within the contour.
    const std::size_t minimum = closed ? 3 : 1;
    if (nodes.size() < minimum || nodes.size() > 30000) return false;
    if (!distinctIds(nodes, [](const VuveZirVectorNode& node) -> const std::string& { return node.id; }))
        return false;
    for (const VuveZirVectorNode& node : nodes) {
        if (!node.isValid()) return false;
    }
    return true;
}

int VuveZirVectorPath::segmentCount() const {
    const int n = static_cast<int>(nodes.size());
    if (closed) return n;
    // A single open node has no segment, whereas a single closed node has one that returns to
    // itself.
    return n > 0 ? n - 1 : 0;
}

// The segment must lie between 0 and segmentCount() - 1; nothing is checked here. A missing handle
// is replaced by its node, so a straight segment has the controls a, a, b, b. It traces the line
// at uneven speed: t = 0.25 lies 0.15625 of the way along.
std::array<VuveZirPoint, 4> VuveZirVectorPath::controls(int segment) const {
    const int n = static_cast<int>(nodes.size());
    const VuveZirVectorNode& from = nodes[static_cast<std::size_t>(segment)];
    const VuveZirVectorNode& to = nodes[static_cast<std::size_t>(segment + 1 < n ? segment + 1 : 0)];
    return {from.point, from.outgoing.value_or(from.point), to.incoming.value_or(to.point), to.point};
}

bool VuveZirVectorPath::isCurve(int segment) const {
    const int n = static_cast<int>(nodes.size());
    const VuveZirVectorNode& from = nodes[static_cast<std::size_t>(segment)];
    const VuveZirVectorNode& to = nodes[static_cast<std::size_t>((segment + 1) % n)];
    // One handle is enough to make the segment a curve.
    return from.outgoing.has_value() || to.incoming.has_value();
}

std::vector<VuveZirPoint> VuveZirVectorPath::flattened(double tolerance) const {
    std::vector<VuveZirPoint> result;
    if (nodes.empty()) return result;
    result.push_back(nodes.front().point);
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) {
        if (isCurve(i)) {
            subdivide(controls(i), 0, tolerance, result);
        } else {
            result.push_back(controls(i)[3]);
        }
    }
    // The closing segment ends on the first point again, so that repeat is removed.
    if (closed && result.size() > 1) result.pop_back();
    return result;
}

// Cuts a segment in two, and segments after it move up by one. An index out of range changes
// nothing.
void VuveZirVectorPath::insertNode(int segment, double t) {
    if (segment < 0 || nodes.empty() || segment >= segmentCount()) return;
    const int n = static_cast<int>(nodes.size());
    const auto index = static_cast<std::size_t>(segment);
    const auto next = static_cast<std::size_t>((segment + 1) % n);
    VuveZirVectorNode inserted;
    if (isCurve(segment)) {
        // Staying off 0 and 1 keeps the new node from landing on a neighbour. The split reads the
        // old handles before the next lines overwrite them.
        double clamped = std::clamp(t, 0.001, 0.999);
        auto [left, right] = VuveZirVectorMath::split(controls(segment), clamped);
        // The neighbours' facing handles shrink to fit the halves, which keeps the curve's shape.
        // In a closed contour with one node both assignments reach the same node.
        nodes[index].outgoing = left[1];
        nodes[next].incoming = right[2];
        inserted.point = left[3];
        inserted.incoming = left[2];
        inserted.outgoing = right[1];
        inserted.smooth = true;
    } else {
        // These references point into the node list, so the new point must be computed before the
        // insertion, which can move the nodes in memory.
        const VuveZirPoint& p0 = nodes[index].point;
        const VuveZirPoint& p3 = nodes[next].point;
        inserted.point = plain(p0.x + t * (p3.x - p0.x), p0.y + t * (p3.y - p0.y));
        inserted.smooth = false;
    }
    // For the closing segment this position is the end of the list: segment 3 of four nodes puts
    // the new node at index 4.
    nodes.insert(nodes.begin() + segment + 1, std::move(inserted));
}

void VuveZirVectorPath::reverse() {
    std::reverse(nodes.begin(), nodes.end());
    // Travelling backward, the handle that led into a node now leads out of it. Without the swap
    // the curves would change shape.
    for (VuveZirVectorNode& node : nodes) std::swap(node.incoming, node.outgoing);
}

// Turns both handles parallel to the line between the neighbouring nodes and keeps their lengths.
// Turning smooth off clears just the flag and leaves the handles where they are.
void VuveZirVectorPath::setSmooth(int k, bool smooth) {
    const int n = static_cast<int>(nodes.size());
    if (k < 0 || k >= n) return;
    VuveZirVectorNode& node = nodes[static_cast<std::size_t>(k)];
    node.smooth = smooth;
    if (!smooth || n < 2) return;
    const VuveZirPoint a = node.point;
    const VuveZirPoint prev = nodes[static_cast<std::size_t>((k - 1 + n) % n)].point;
    const VuveZirPoint next = nodes[static_cast<std::size_t>((k + 1) % n)].point;
    // A missing handle gets a third of the distance to its neighbour. With neighbours (0,0) and
    // (1,0) and the node at (0.5,0.5) that is about 0.236, so the handles land near (0.264,0.5)
    // and (0.736,0.5).
    const double incomingLength = node.incoming ? length(*node.incoming, a) : length(prev, a) / 3;
    const double outgoingLength = node.outgoing ? length(*node.outgoing, a) : length(next, a) / 3;
    // The lower limit avoids dividing by zero when both neighbours coincide, as in a closed
    // contour of two nodes; the handles then fall on the node itself.
    const double span = std::max(length(prev, next), 0.00001);
    const double dx = (next.x - prev.x) / span, dy = (next.y - prev.y) / span;
    // The first node of an open contour gets no incoming handle and the last no outgoing one,
    // since no segment would use it.
    if (closed || k != 0) node.incoming = plain(a.x - dx * incomingLength, a.y - dy * incomingLength);
    if (closed || k != n - 1) node.outgoing = plain(a.x + dx * outgoingLength, a.y + dy * outgoingLength);
}

std::string VuveZirVectorPath::svg(double xScale) const {
    if (nodes.empty()) return {};
    std::string text = "M" + svgPoint(nodes.front().point, xScale);
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) {
        auto c = controls(i);
        if (isCurve(i)) {
            text +=
                " C" + svgPoint(c[1], xScale) + " " + svgPoint(c[2], xScale) + " " + svgPoint(c[3], xScale);
        } else {
            text += " L" + svgPoint(c[3], xScale);
        }
    }
    if (closed) text += " Z";
    return text;
}

// Unlike the SVG text, this keeps the direction of y, and from reverses the scaling.
GraphicsPath VuveZirVectorPath::cgPath() const {
    GraphicsPath path;
    if (nodes.empty()) return path;
    path.moveTo(pathPoint(nodes.front().point));
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) {
        auto c = controls(i);
        if (isCurve(i)) {
            path.curveTo(pathPoint(c[1]), pathPoint(c[2]), pathPoint(c[3]));
        } else {
            path.lineTo(pathPoint(c[3]));
        }
    }
    if (closed) path.closeSubpath();
    return path;
}

std::vector<VuveZirVectorPath> VuveZirVectorPath::from(const GraphicsPath& path) {
    using Kind = GraphicsPath::ElementKind;
    std::vector<VuveZirVectorPath> result;
    std::vector<VuveZirVectorNode> current;
    auto nodeAt = [](GraphicsPath::Point p) {
        VuveZirVectorNode node;
        node.point = boxPoint(p);
        return node;
    };
    // Stores the nodes gathered so far as an open contour. It runs at each moveTo and after the
    // last element, because a subpath without a close has no end marker.
    auto finishOpen = [&] {
        if (current.empty()) return;
        VuveZirVectorPath contour;
        contour.nodes = std::move(current);
        contour.closed = false;
        result.push_back(std::move(contour));
        current.clear();
    };
    for (const GraphicsPath::Element& element : path.elements()) {
        switch (element.kind) {
            case Kind::moveTo:
                finishOpen();
                current.push_back(nodeAt(element.points[0]));
                break;
            case Kind::lineTo:
                current.push_back(nodeAt(element.points[0]));
                break;
            case Kind::quadCurveTo: {
                // A curve needs a start node to carry its outgoing handle, so one without a
                // current node is skipped.
                if (current.empty()) break;
                VuveZirPoint last = current.back().point;
                VuveZirPoint c = boxPoint(element.points[0]);
                VuveZirVectorNode end = nodeAt(element.points[1]);
                VuveZirPoint e = end.point;
                // Raises the quadratic to a cubic of the same shape by placing each handle two
                // thirds of the way from its end to the control: from 0 with the control at 0.3,
                // the handle is at 0.2.
                current.back().outgoing =
                    plain(last.x + (c.x - last.x) * 2.0 / 3.0, last.y + (c.y - last.y) * 2.0 / 3.0);
                end.incoming = plain(e.x + (c.x - e.x) * 2.0 / 3.0, e.y + (c.y - e.y) * 2.0 / 3.0);
                current.push_back(std::move(end));
                break;
            }
            case Kind::curveTo: {
                if (current.empty()) break;
                current.back().outgoing = boxPoint(element.points[0]);
                VuveZirVectorNode end = nodeAt(element.points[2]);
                end.incoming = boxPoint(element.points[1]);
                current.push_back(std::move(end));
                break;
            }
            case Kind::closeSubpath: {
                // Many paths return to their start before closing. The duplicate node is removed,
                // and its incoming handle passes to the first node so the last curve keeps its
                // shape.
                if (current.size() >= 2 && length(current.front().point, current.back().point) < 0.00000001) {
                    current.front().incoming = current.back().incoming;
                    current.pop_back();
                }
                VuveZirVectorPath contour;
                contour.nodes = std::move(current);
                contour.closed = true;
                current.clear();
                // A closed contour needs three nodes, so curves are halved until it has them: a
                // loop of two curved nodes gains one. With no curve to split, the shape has no
                // area and is dropped below.
                while (contour.nodes.size() == 1 || contour.nodes.size() == 2) {
                    int curve = -1;
                    for (int i = 0; i < contour.segmentCount(); ++i) {
                        if (contour.isCurve(i)) {
                            curve = i;
                            break;
                        }
                    }
                    if (curve < 0) break;
                    contour.insertNode(curve, 0.5);
                }
                if (contour.nodes.size() >= 3) result.push_back(std::move(contour));
                break;
            }
        }
    }
    finishOpen();
    return result;
}

// Appends the contour to cairo's current path without filling or stroking it, so the caller can
// gather several first. Box y = 0 lands on the rectangle's minimum y; nothing is flipped.
void VuveZirVectorPath::bezier(cairo_t* cr, const GraphicsRect& rect) const {
    if (nodes.empty()) return;
    auto x = [&](const VuveZirPoint& p) { return rect.minX() + p.x * rect.width; };
    auto y = [&](const VuveZirPoint& p) { return rect.minY() + p.y * rect.height; };
    cairo_move_to(cr, x(nodes.front().point), y(nodes.front().point));
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) {
        auto c = controls(i);
        if (isCurve(i)) {
            cairo_curve_to(cr, x(c[1]), y(c[1]), x(c[2]), y(c[2]), x(c[3]), y(c[3]));
        } else {
            cairo_line_to(cr, x(c[3]), y(c[3]));
        }
    }
    if (closed) cairo_close_path(cr);
}

void to_json(Json& json, const VuveZirVectorNode& node) {
    json = Json::object();
    json["id"] = node.id;
    json["point"] = node.point;
    VuveZirCoding::setOptional(json, "incoming", node.incoming);
    VuveZirCoding::setOptional(json, "outgoing", node.outgoing);
    json["smooth"] = node.smooth;
}

void from_json(const Json& json, VuveZirVectorNode& node) {
    using namespace VuveZirCoding;
    requireObject(json, "a contour node");
    node.id = requiredUuid(json, "id");
    node.point = member(json, "point").get<VuveZirPoint>();
    const Json* incoming = optionalMember(json, "incoming");
    // An absent handle stays absent instead of becoming a point, because isCurve tells lines from
    // curves by its presence.
    node.incoming = incoming ? std::optional<VuveZirPoint>(incoming->get<VuveZirPoint>()) : std::nullopt;
    const Json* outgoing = optionalMember(json, "outgoing");
    node.outgoing = outgoing ? std::optional<VuveZirPoint>(outgoing->get<VuveZirPoint>()) : std::nullopt;
    node.smooth = requiredBool(json, "smooth");
}

void to_json(Json& json, const VuveZirVectorPath& path) {
    json = Json::object();
    json["id"] = path.id;
    Json nodes = Json::array();
    // The order of the array is the order of travel and defines the segments.
    for (const VuveZirVectorNode& node : path.nodes) nodes.push_back(node);
    json["nodes"] = std::move(nodes);
    json["closed"] = path.closed;
}

// Node count, handle range and distinct ids are not tested in this function; isValid does that.
void from_json(const Json& json, VuveZirVectorPath& path) {
    using namespace VuveZirCoding;
    requireObject(json, "a contour");
    path.id = requiredUuid(json, "id");
    path.nodes = requiredList<VuveZirVectorNode>(json, "nodes");
    path.closed = requiredBool(json, "closed");
}

}  // namespace glyphmere
