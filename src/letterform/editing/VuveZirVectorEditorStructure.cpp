// Contour structure operations of the Bézier editor: straight and curved segments, joins
// and splits, midpoints and extrema, direction, closing, deleting and duplicating.
#include <algorithm>
#include <cmath>

#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace {

using NodeIds = VuveZirVectorEditor::NodeIds;

bool holdsSelected(const VuveZirVectorPath& contour, const NodeIds& selection) {
    return std::any_of(contour.nodes.begin(), contour.nodes.end(),
                       [&](const VuveZirVectorNode& node) { return selection.contains(node.id); });
}

// Brings an index past either end back into the contour: with 4 nodes, 4 gives 0 and -1 gives 3.
// The added n is needed because % keeps the sign of a negative index. The count must not be zero.
std::size_t wrapped(int index, std::size_t count) {
    const int n = static_cast<int>(count);
    return static_cast<std::size_t>(((index % n) + n) % n);
}

void makeCorner(VuveZirVectorNode& node, bool dropIncoming, bool dropOutgoing) {
    if (dropIncoming) node.incoming.reset();
    if (dropOutgoing) node.outgoing.reset();
    node.smooth = false;
}

// Twice the signed area of the flattened contour (positive counter-clockwise, y upward).
double area(const VuveZirVectorPath& contour) {
    const std::vector<VuveZirPoint> points = contour.flattened();
    if (points.size() < 3) return 0;
    double sum = 0;
    // The modulo adds the edge from the last point back to the first, without which the sum would
    // depend on where the contour starts. A unit square gives 2 or -2.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const VuveZirPoint& a = points[i];
        const VuveZirPoint& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Parameters where one coordinate of a cubic has a zero derivative.
std::vector<double> roots(double c0, double c1, double c2, double c3) {
    // The derivative divided by 3 is a*t*t + b*t + c. Coordinates 0, 1, 1, 0 give a = 0, b = -2
    // and c = 1, so the linear branch returns 0.5, the top of the arch.
    const double a = -c0 + 3 * c1 - 3 * c2 + c3, b = 2 * (c0 - 2 * c1 + c2), c = c1 - c0;
    // A tiny a or b must not become a divisor. A derivative that is constant yields no parameter,
    // even when it is zero throughout.
    if (std::fabs(a) < 1e-10) {
        if (std::fabs(b) < 1e-10) return {};
        return {-c / b};
    }
    const double d = b * b - 4 * a * c;
    if (d < 0) return {};
    const double root = std::sqrt(d);
    // The two values come unsorted and may lie outside 0 to 1; addExtrema() filters and sorts
    // them.
    return {(root - b) / (2 * a), (-b - root) / (2 * a)};
}

}  // namespace

void VuveZirVectorEditor::lines() {
    std::vector<VuveZirVectorPath> working = paths();
    for (VuveZirVectorPath& contour : working) {
        for (int i = 0; i < contour.segmentCount(); ++i) {
            VuveZirVectorNode& start = contour.nodes[static_cast<std::size_t>(i)];
            VuveZirVectorNode& end = contour.nodes[wrapped(i + 1, contour.nodes.size())];
            // Both ends must be selected. Only the two handles facing each other are dropped, so
            // the segments on the far sides keep theirs.
            if (!selection_.contains(start.id) || !selection_.contains(end.id)) continue;
            makeCorner(start, false, true);
            makeCorner(end, true, false);
        }
    }
    apply(working, true);
}

void VuveZirVectorEditor::curves() {
    std::vector<VuveZirVectorPath> working = paths();
    for (VuveZirVectorPath& contour : working) {
        for (int i = 0; i < contour.segmentCount(); ++i) {
            VuveZirVectorNode& start = contour.nodes[static_cast<std::size_t>(i)];
            VuveZirVectorNode& end = contour.nodes[wrapped(i + 1, contour.nodes.size())];
            if (!selection_.contains(start.id) || !selection_.contains(end.id) || contour.isCurve(i))
                continue;
            // Handles at one and two thirds of the chord keep the segment straight while giving it
            // something to bend: between 0 and 0.9 they land at 0.3 and 0.6. Segments that are
            // curves already were skipped, so their handles survive.
            const VuveZirPoint from = start.point, to = end.point;
            start.outgoing = VuveZirVectorMath::mix(from, to, 1.0 / 3.0);
            end.incoming = VuveZirVectorMath::mix(from, to, 2.0 / 3.0);
        }
    }
    apply(working, true);
}

// True for exactly two selected nodes, each the first or last of an open contour. They may belong
// to one contour or to two, and joinEndpoints() handles the cases apart.
bool VuveZirVectorEditor::canJoinEndpoints() const {
    int selected = 0;
    bool allEnds = true;
    for (const VuveZirVectorPath& contour : paths()) {
        for (std::size_t i = 0; i < contour.nodes.size(); ++i) {
            if (!selection_.contains(contour.nodes[i].id)) continue;
            ++selected;
            const bool end = i == 0 || i + 1 == contour.nodes.size();
            allEnds = allEnds && !contour.closed && end;
        }
    }
    return selected == 2 && allEnds;
}

void VuveZirVectorEditor::joinEndpoints() {
    if (!canJoinEndpoints()) {
        setMessage("Select exactly two endpoints of open contours.");
        return;
    }
    std::vector<VuveZirVectorPath> working = paths();
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < working.size(); ++i) {
        if (holdsSelected(working[i], selection_)) chosen.push_back(i);
    }
    if (chosen.size() == 1) {
        VuveZirVectorPath& contour = working[chosen[0]];
        if (contour.nodes.size() < 3) {
            setMessage("A closed contour needs at least three nodes.");
            return;
        }
        // Ends on the same spot become one node: the first takes over the last one's incoming
        // handle. With exactly three nodes both stay, because merging would leave a closed contour
        // of two.
        if (contour.nodes.size() > 3 && contour.nodes.front().point == contour.nodes.back().point) {
            contour.nodes.front().incoming = contour.nodes.back().incoming;
            contour.nodes.pop_back();
        }
        contour.closed = true;
    } else {
        VuveZirVectorPath& a = working[chosen[0]];
        // This is a copy because its entry is erased from working below. The chosen indices
        // ascend, so that erasure does not move the entry a refers to.
        VuveZirVectorPath b = working[chosen[1]];
        // After these turns the joint lies between a's last node and b's first, which the merging
        // below assumes.
        if (selection_.contains(a.nodes.front().id)) a.reverse();
        if (selection_.contains(b.nodes.back().id)) b.reverse();
        if (a.nodes.back().point == b.nodes.front().point) {
            a.nodes.back().outgoing = b.nodes.front().outgoing;
            b.nodes.erase(b.nodes.begin());
        } else {
            // Ends that lie apart are bridged by a straight segment, so the handles that would
            // bend it are dropped.
            makeCorner(a.nodes.back(), false, true);
            makeCorner(b.nodes.front(), true, false);
        }
        a.nodes.insert(a.nodes.end(), b.nodes.begin(), b.nodes.end());
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(chosen[1]));
    }
    if (!apply(working, true)) return;
    activePath.reset();
    setMessage("Endpoints joined. Existing curves are preserved; Undo restores the separate contours.");
}

bool VuveZirVectorEditor::canSplitNode() const {
    int selected = 0;
    bool splittable = false;
    for (const VuveZirVectorPath& contour : paths()) {
        for (std::size_t i = 0; i < contour.nodes.size(); ++i) {
            if (!selection_.contains(contour.nodes[i].id)) continue;
            ++selected;
            // The last selected node decides, which is enough because the result also demands that
            // just one is selected.
            splittable = contour.closed || (i != 0 && i + 1 != contour.nodes.size());
        }
    }
    return selected == 1 && splittable;
}

void VuveZirVectorEditor::splitAtNode() {
    if (!canSplitNode()) {
        setMessage("Select one closed-contour node or an interior node of an open contour.");
        return;
    }
    std::vector<VuveZirVectorPath> working = paths();
    std::size_t c = 0, i = 0;
    for (c = 0; c < working.size(); ++c) {
        const auto& nodes = working[c].nodes;
        auto found = std::find_if(nodes.begin(), nodes.end(), [&](const VuveZirVectorNode& node) {
            return selection_.contains(node.id);
        });
        if (found != nodes.end()) {
            i = static_cast<std::size_t>(found - nodes.begin());
            break;
        }
    }
    VuveZirVectorPath& contour = working[c];
    VuveZirVectorNode twin = contour.nodes[i];
    twin.id = makeUuid();
    // The ids are saved now, since the twin is moved away and the nodes change places before the
    // selection is set.
    const std::string cutId = contour.nodes[i].id, twinId = twin.id;
    if (contour.closed) {
        // Rotation puts the cut node in front and its twin goes to the back: A B C D cut at C
        // becomes C D A B C'. The outer handles at both ends are dropped, as no segment is left
        // for them to shape.
        std::rotate(contour.nodes.begin(), contour.nodes.begin() + static_cast<std::ptrdiff_t>(i),
                    contour.nodes.end());
        contour.nodes.push_back(std::move(twin));
        contour.closed = false;
        makeCorner(contour.nodes.front(), true, false);
        makeCorner(contour.nodes.back(), false, true);
    } else {
        // An open contour A B C D cut at B becomes A B and B' C D: the original keeps the incoming
        // handle and the twin the outgoing one. The tail has to be copied before resize() discards
        // it.
        VuveZirVectorPath rest;
        makeCorner(twin, true, false);
        rest.nodes.push_back(std::move(twin));
        rest.nodes.insert(rest.nodes.end(), contour.nodes.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          contour.nodes.end());
        contour.nodes.resize(i + 1);
        makeCorner(contour.nodes.back(), false, true);
        // Inserting can move the elements of working, so the contour reference must not be used
        // after this.
        working.insert(working.begin() + static_cast<std::ptrdiff_t>(c + 1), std::move(rest));
    }
    if (!apply(working, true)) return;
    setSelection({cutId, twinId});
    activePath.reset();
    setMessage("Split at the selected node without changing the curves. Move an endpoint to open the cut.");
}

void VuveZirVectorEditor::insertMidpoints() {
    std::vector<VuveZirVectorPath> working = paths();
    NodeIds inserted;
    for (VuveZirVectorPath& contour : working) {
        // Going from the last segment to the first keeps a new node at i + 1 from shifting the
        // segments still to come. It also lets a closed contour's last segment wrap to node 0
        // before the count grows.
        for (int i = contour.segmentCount() - 1; i >= 0; --i) {
            const std::size_t next = wrapped(i + 1, contour.nodes.size());
            if (!selection_.contains(contour.nodes[static_cast<std::size_t>(i)].id) ||
                !selection_.contains(contour.nodes[next].id))
                continue;
            contour.insertNode(i, 0.5);
            inserted.insert(contour.nodes[static_cast<std::size_t>(i + 1)].id);
        }
    }
    if (inserted.empty()) {
        setMessage("Select both ends of a segment to insert a midpoint.");
        return;
    }
    if (!apply(working, true)) return;
    const std::size_t count = inserted.size();
    setSelection(std::move(inserted));
    setMessage("Inserted " + std::to_string(count) + " midpoint(s); the original curve shape is unchanged.");
}

void VuveZirVectorEditor::pathCommand(const std::string& command) {
    std::vector<VuveZirVectorPath> working = paths();
    for (std::size_t index = 0; index < working.size(); ++index) {
        VuveZirVectorPath& contour = working[index];
        if (!holdsSelected(contour, selection_)) continue;
        if (command == "reverse") {
            contour.reverse();
        } else if (command == "counter") {
            if (!contour.closed || contour.nodes.empty()) continue;
            const VuveZirPoint& probe = contour.nodes.front().point;
            const GraphicsPath::Point scaled{probe.x * 1000, probe.y * 1000};
            std::optional<double> containerArea;
            for (std::size_t other = 0; other < working.size(); ++other) {
                const VuveZirVectorPath& candidate = working[other];
                if (other == index || !candidate.closed || !candidate.cgPath().contains(scaled)) continue;
                const double candidateArea = area(candidate);
                // The smallest enclosing area wins, so in a deep nest the direct container is used
                // and not an outer one.
                if (!containerArea || std::fabs(candidateArea) < std::fabs(*containerArea))
                    containerArea = candidateArea;
            }
            if (!containerArea) {
                setMessage("A counter needs a closed contour inside another contour.");
                continue;
            }
            // A positive product means that both run the same way, and a hole under the nonzero
            // winding rule needs opposite directions. Areas of 2 and 0.5 give 1, so the contour is
            // reversed; 2 and -0.5 leave it alone. A container reversed earlier in this loop is
            // measured in its new direction.
            if (*containerArea * area(contour) > 0) contour.reverse();
        } else if (command == "close") {
            if (contour.nodes.size() > 2) contour.closed = true;
        } else if (command == "open") {
            contour.closed = false;
        }
    }
    if (apply(working, true)) activePath.reset();
}

void VuveZirVectorEditor::deleteSelection() {
    std::vector<VuveZirVectorPath> working;
    for (const VuveZirVectorPath& contour : paths()) {
        if (!holdsSelected(contour, selection_)) {
            working.push_back(contour);
            continue;
        }
        const std::size_t n = contour.nodes.size();
        VuveZirVectorPath kept = contour;
        kept.nodes.clear();
        // The nodes on either side keep their handles and their smooth or corner kind: the
        // segment that now joins them bends with the handles they had towards the deleted nodes.
        for (std::size_t k = 0; k < n; ++k) {
            if (!selection_.contains(contour.nodes[k].id)) kept.nodes.push_back(contour.nodes[k]);
        }
        // Fewer than three nodes cannot stay closed, the same minimum that closing asks for. A
        // contour with no nodes left disappears.
        if (kept.nodes.size() < 3) kept.closed = false;
        if (!kept.nodes.empty()) working.push_back(std::move(kept));
    }
    apply(working, true);
    setSelection({});
    activePath.reset();
}

void VuveZirVectorEditor::duplicate() {
    std::vector<VuveZirVectorPath> working = paths();
    NodeIds copied;
    // The count is taken before the loop because copies are appended to the same vector and must
    // not be duplicated in turn.
    const std::size_t count = working.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!holdsSelected(working[i], selection_)) continue;
        VuveZirVectorPath copy = working[i];
        copy.id = makeUuid();
        for (VuveZirVectorNode& node : copy.nodes) {
            node.id = makeUuid();
            node.point.x += 0.025;
            if (node.incoming) node.incoming->x += 0.025;
            if (node.outgoing) node.outgoing->x += 0.025;
            copied.insert(node.id);
        }
        working.push_back(std::move(copy));
    }
    if (working.size() == count) return;
    if (apply(working, true)) setSelection(std::move(copied));
}

void VuveZirVectorEditor::addExtrema() {
    std::vector<VuveZirVectorPath> working = paths();
    // With nothing selected all contours are treated; otherwise one selected node brings in the
    // whole of its contour.
    const bool everything = selection_.empty();
    for (VuveZirVectorPath& contour : working) {
        if (!everything && !holdsSelected(contour, selection_)) continue;
        for (int i = contour.segmentCount() - 1; i >= 0; --i) {
            if (!contour.isCurve(i)) continue;
            const auto c = contour.controls(i);
            std::vector<double> parameters = roots(c[0].x, c[1].x, c[2].x, c[3].x);
            const std::vector<double> vertical = roots(c[0].y, c[1].y, c[2].y, c[3].y);
            parameters.insert(parameters.end(), vertical.begin(), vertical.end());
            // Extrema at the ends already have a node. The negated test also drops NaN, which
            // would upset the sort.
            std::erase_if(parameters, [](double t) { return !(t > 0.001 && t < 0.999); });
            std::sort(parameters.begin(), parameters.end());
            double previous = 0;
            int inserted = 0;
            for (double t : parameters) {
                // An x and a y extremum at nearly the same parameter get one node between them.
                if (!(t - previous > 0.001)) continue;
                // Each insertion leaves the rest of the curve as the next segment, so t is
                // rescaled to that remainder. For 0.25 and 0.75 the second call gets (0.75 - 0.25)
                // / (1 - 0.25), about 0.667, on segment i + 1.
                contour.insertNode(i + inserted, (t - previous) / (1 - previous));
                ++inserted;
                previous = t;
            }
        }
    }
    apply(working, true);
}

}  // namespace glyphmere
