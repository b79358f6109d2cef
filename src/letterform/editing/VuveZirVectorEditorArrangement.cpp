// Object arrangement, transforms and path booleans of the Bézier editor.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "letterform/document/VuveZirVectorBooleans.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace glyphmere {
namespace {

// Leaves the point's three optional fields empty, so a point rebuilt through this keeps only its
// position.
VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

double boxArea(const GraphicsRect& box) {
    return box.width * box.height;
}

double centre(const GraphicsRect& box, bool horizontal) {
    return horizontal ? box.midX() : box.midY();
}

}  // namespace

// Files each contour under the largest closed contour that encloses it, or under itself when none
// does; open contours stand alone. Grouping covers the whole glyph before the selection is looked
// at, so one selected node brings in all members of its group, counters included.
std::vector<std::vector<std::size_t>> VuveZirVectorEditor::selectedObjects() const {
    const std::vector<VuveZirVectorPath>& contours = paths();
    const std::size_t count = contours.size();
    std::vector<GraphicsPath> cgPaths;
    std::vector<GraphicsRect> boxes;
    for (const VuveZirVectorPath& contour : contours) {
        cgPaths.push_back(contour.cgPath());
        boxes.push_back(cgPaths.back().boundingBox());
    }
    std::map<std::size_t, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < count; ++i) {
        const VuveZirVectorPath& contour = contours[i];
        std::size_t owner = i;
        if (contour.closed && !contour.nodes.empty()) {
            // Outlines and their boxes are in thousandths of the node units, so a node at 0.25 is
            // probed at 250.
            const GraphicsPath::Point probe{contour.nodes.front().point.x * 1000,
                                            contour.nodes.front().point.y * 1000};
            std::optional<double> ownerArea;
            for (std::size_t k = 0; k < count; ++k) {
                if (k == i || !contours[k].closed) continue;
                const double area = boxArea(boxes[k]);
                // The cheap box tests run before the path test. The area must be strictly larger,
                // so two identical contours never own each other.
                if (!(area > boxArea(boxes[i])) || !boxes[k].contains(boxes[i])) continue;
                // Keeps the outermost candidate: with nested boxes of area 100, 400 and 900, the
                // smallest goes to the 900 one. On equal areas the lower index stays.
                if (ownerArea && !(area > *ownerArea)) continue;
                if (!cgPaths[k].contains(probe)) continue;
                owner = k;
                ownerArea = area;
            }
        }
        groups[owner].push_back(i);
    }
    std::vector<std::vector<std::size_t>> objects;
    for (auto& [owner, members] : groups) {
        const bool selected = std::any_of(members.begin(), members.end(), [&](std::size_t index) {
            return std::any_of(contours[index].nodes.begin(), contours[index].nodes.end(),
                               [&](const VuveZirVectorNode& node) { return selection_.contains(node.id); });
        });
        if (selected) objects.push_back(std::move(members));
    }
    return objects;
}

// Object mode counts objects, not nodes or contours: an outline selected together with its counter
// is one object and cannot be aligned alone.
bool VuveZirVectorEditor::canAlign() const {
    return objectSelection_ ? selectedObjects().size() > 1 : selection_.size() > 1;
}

bool VuveZirVectorEditor::canDistribute() const {
    return objectSelection_ ? selectedObjects().size() > 2 : selection_.size() > 2;
}

// Moves whole objects along one axis, x when horizontal is true and y otherwise. Aligning brings
// their centres to the middle of the joint box; distributing spaces the centres evenly between the
// two outer ones. Each object gets a single offset for anchors and handles, so its shape and its
// counters' places are kept.
void VuveZirVectorEditor::arrangeObjects(bool horizontal, bool distribute) {
    const std::vector<VuveZirVectorPath>& contours = paths();
    struct Placed {
        std::vector<std::size_t> paths;
        GraphicsRect box;
    };
    std::vector<Placed> placed;
    for (std::vector<std::size_t>& members : selectedObjects()) {
        // Starts from the null rectangle because a zero rectangle would pull the origin into the
        // union.
        GraphicsRect box = GraphicsRect::null();
        for (std::size_t index : members) box = box.united(contours[index].cgPath().boundingBox());
        placed.push_back({std::move(members), box});
    }
    // The order decides each object's slot when distributing. Being stable, the sort leaves
    // objects with equal centres in contour order.
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        return centre(a.box, horizontal) < centre(b.box, horizontal);
    });
    const std::size_t needed = distribute ? 3 : 2;
    if (placed.size() < needed) {
        setMessage(std::string("Select at least ") + (distribute ? "three" : "two") +
                   " objects. Counters move with their outer contour.");
        return;
    }
    GraphicsRect all = GraphicsRect::null();
    for (const Placed& object : placed) all = all.united(object.box);
    const double first = centre(placed.front().box, horizontal), last = centre(placed.back().box, horizontal);
    const double n = static_cast<double>(placed.size());

    // Edits a copy: contours refers to the cached list, which apply() compares with the new one to
    // detect a change.
    std::vector<VuveZirVectorPath> working = contours;
    for (std::size_t j = 0; j < placed.size(); ++j) {
        // With centres at 100, 250 and 700, the middle target is 100 + 600 * 1 / 2 = 400, so its
        // offset is (400 - 250) / 1000 = 0.15 in node units. The outer two stay where they are.
        const double target =
            distribute ? first + (last - first) * static_cast<double>(j) / (n - 1) : centre(all, horizontal);
        const double offset = (target - centre(placed[j].box, horizontal)) / 1000;
        const double dx = horizontal ? offset : 0, dy = horizontal ? 0 : offset;
        auto moved = [&](const VuveZirPoint& p) { return plain(p.x + dx, p.y + dy); };
        for (std::size_t index : placed[j].paths) {
            for (VuveZirVectorNode& node : working[index].nodes) {
                node.point = moved(node.point);
                if (node.incoming) node.incoming = moved(*node.incoming);
                if (node.outgoing) node.outgoing = moved(*node.outgoing);
            }
        }
    }
    if (!apply(working, true)) return;
    setMessage(std::string("Objects ") + (distribute ? "distributed" : "aligned") +
               "; curves and counters preserved.");
}

void VuveZirVectorEditor::align(bool horizontal) {
    if (objectSelection_) {
        // The flag flips because here horizontal means lining up on a horizontal line, which moves
        // things in y, while arrangeObjects() takes the axis of movement.
        arrangeObjects(!horizontal, false);
        return;
    }
    const GraphicsRect bounds = selectedBounds();
    // The bounds were taken beforehand, so every node aims at the same middle: anchors at y 0.2
    // and 0.6 both go to 0.4. Handles shift by their anchor's offset and keep their position
    // relative to it.
    modifySelected([&](VuveZirVectorNode& node, int, const VuveZirVectorPath&) {
        const double dx = horizontal ? 0 : bounds.midX() - node.point.x;
        const double dy = horizontal ? bounds.midY() - node.point.y : 0;
        node.point.x += dx;
        node.point.y += dy;
        for (auto* handle : {&node.incoming, &node.outgoing}) {
            if (*handle) {
                (*handle)->x += dx;
                (*handle)->y += dy;
            }
        }
    });
}

void VuveZirVectorEditor::distribute(bool horizontal) {
    if (objectSelection_) {
        arrangeObjects(horizontal, true);
        return;
    }
    std::vector<VuveZirVectorNode> nodes = selectedNodes();
    if (nodes.size() < 3) return;
    auto coordinate = [&](const VuveZirVectorNode& node) { return horizontal ? node.point.x : node.point.y; };
    std::sort(nodes.begin(), nodes.end(), [&](const VuveZirVectorNode& a, const VuveZirVectorNode& b) {
        // Nodes at the same coordinate are ordered by id, so the slots they receive do not depend
        // on how the sort treats ties.
        if (coordinate(a) != coordinate(b)) return coordinate(a) < coordinate(b);
        return a.id < b.id;
    });
    const double first = coordinate(nodes.front()), last = coordinate(nodes.back());
    const double n = static_cast<double>(nodes.size());
    // Keyed by id because modifySelected() does not visit the nodes in the sorted order.
    std::unordered_map<std::string, double> targets;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        targets[nodes[j].id] = first + (last - first) * static_cast<double>(j) / (n - 1);
    }
    modifySelected([&](VuveZirVectorNode& node, int, const VuveZirVectorPath&) {
        auto found = targets.find(node.id);
        if (found == targets.end()) return;
        const double dx = horizontal ? found->second - node.point.x : 0;
        const double dy = horizontal ? 0 : found->second - node.point.y;
        node.point.x += dx;
        node.point.y += dy;
        for (auto* handle : {&node.incoming, &node.outgoing}) {
            if (*handle) {
                (*handle)->x += dx;
                (*handle)->y += dy;
            }
        }
    });
}

// x is a fraction of the design width while y is not, so x is multiplied by the width before
// turning and divided by it afterwards; without that, a rotation would skew the shape. With width
// 0.5 and a quarter turn, a point 0.2 right of the centre has u = 0.1 and lands 0.1 above it.
void VuveZirVectorEditor::transform(double scaleX, double scaleY, double angle) {
    const GraphicsRect bounds = selectedBounds();
    const double width = glyph_.resolvedDesignWidth();
    const double c = std::cos(angle), n = std::sin(angle);
    auto mapped = [&](const VuveZirPoint& p) {
        const double u = scaleX * width * (p.x - bounds.midX()), v = scaleY * (p.y - bounds.midY());
        return plain(bounds.midX() + (c * u - n * v) / width, bounds.midY() + n * u + c * v);
    };
    // The whole selection moves or none of it: a node that would leave the box refuses it all.
    for (const VuveZirVectorNode& node : selectedNodes()) {
        if (mapped(node.point).isValid()) continue;
        setMessage(angle != 0 ? "Turned that far, the selection would reach outside the design box, so it "
                                "was not rotated. Make room around it first."
                              : "Scaled that much, the selection would reach outside the design box, so it "
                                "was not scaled. Make room around it or scale it less.");
        return;
    }
    modifySelected([&](VuveZirVectorNode& node, int, const VuveZirVectorPath&) {
        node.point = mapped(node.point);
        if (node.incoming) node.incoming = mapped(*node.incoming);
        if (node.outgoing) node.outgoing = mapped(*node.outgoing);
    });
    // A refusal of an earlier transform no longer holds.
    setMessage(defaultMessage);
}

// Indices come out in ascending order, which boolean() relies on when it skips the operands.
std::vector<std::size_t> VuveZirVectorEditor::workingContours() const {
    const std::vector<VuveZirVectorPath>& contours = paths();
    std::vector<std::size_t> working;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const bool selected =
            std::any_of(contours[i].nodes.begin(), contours[i].nodes.end(),
                        [&](const VuveZirVectorNode& node) { return selection_.contains(node.id); });
        if (selection_.empty() || selected) working.push_back(i);
    }
    return working;
}

void VuveZirVectorEditor::boolean(const std::string& operation) {
    const std::vector<VuveZirVectorPath>& contours = paths();
    const std::vector<std::size_t> working = workingContours();
    const bool anyOpen =
        std::any_of(working.begin(), working.end(), [&](std::size_t i) { return !contours[i].closed; });
    if (working.empty() || anyOpen) {
        setMessage("Close the selected contours before combining shapes.");
        return;
    }
    // Uniting accepts a single contour, while the other operations need a second operand.
    if (operation != "overlap" && working.size() < 2) {
        setMessage("Select at least two closed contours.");
        return;
    }
    std::vector<VuveZirVectorPath> operands;
    for (std::size_t i : working) operands.push_back(contours[i]);
    // An operation other than "overlap" or "subtract" is treated as an intersection.
    std::vector<VuveZirVectorPath> made = combinedContours(
        operands, operation == "overlap"    ? VuveZirVectorBoolean::unite
                  : operation == "subtract" ? VuveZirVectorBoolean::subtract
                                            : VuveZirVectorBoolean::intersect);
    std::vector<VuveZirVectorPath> next;
    std::size_t w = 0;
    // Copies the contours that took no part, stepping through the ascending operand indices
    // alongside. With operands 1 and 3 of five contours, 0, 2 and 4 remain and the results follow
    // them.
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (w < working.size() && working[w] == i) {
            ++w;
            continue;
        }
        next.push_back(contours[i]);
    }
    // The ids are collected now because the contours are moved out of made below.
    NodeIds selected;
    for (const VuveZirVectorPath& contour : made) {
        for (const VuveZirVectorNode& node : contour.nodes) selected.insert(node.id);
    }
    next.insert(next.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    if (!apply(next, true)) return;
    // Selected only after apply() succeeds, so a refused result leaves the user's selection as it
    // was.
    setSelection(std::move(selected));
    setMessage("Contours combined. Undo restores the original shapes.");
}

}  // namespace glyphmere
