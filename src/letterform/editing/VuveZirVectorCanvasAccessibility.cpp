/*
 * Keeps a tree of contour and node elements for assistive technology in step with the editor, and
 * turns actions on those elements into edits. An element holds ids and a weak link to the canvas,
 * so what it does goes back through the canvas to the editor. Presses, actions and keyboard
 * navigation meet in selectAccessibilityItem(), which sets the selection and records the id last
 * reached. Labels, values and frames are stored in the elements and change only when
 * accessibilityChildren() or nodeAccessibilityElements() runs, so one of these has to run after an
 * edit before the stored texts are read.
 */
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "letterform/editing/VuveZirVectorAccessibilityElement.hpp"
#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere {

namespace {

// A contour without nodes counts as selected, since all_of is true for an empty range.
bool allSelected(const VuveZirVectorPath& contour, const VuveZirVectorEditor::NodeIds& selection) {
    return std::all_of(contour.nodes.begin(), contour.nodes.end(),
                       [&](const VuveZirVectorNode& node) { return selection.contains(node.id); });
}

std::string decimal(long long value) {
    return std::to_string(value);
}

}  // namespace

VuveZirVectorAccessibilityElement::VuveZirVectorAccessibilityElement(
    std::weak_ptr<VuveZirVectorCanvas* const> canvas, std::string pathID, std::optional<std::string> nodeID)
    : canvas_(std::move(canvas)),
      pathID_(std::move(pathID)),
      nodeID_(std::move(nodeID)),
      role_(nodeID_ ? VuveZirAccessibilityRole::button : VuveZirAccessibilityRole::group),
      help_(nodeID_ ? nodeHelp : contourHelp) {
    // The member nodeID_ is read here because the parameter has been moved from.
    const std::string kind = nodeID_ ? "node" : "contour";
    // The order of the names is the index that performAction() switches on: 0 adds, 1 to 4 move
    // left, right, down and up, 5 deletes. Change both together.
    actionNames_ = {"Add " + kind + " to selection",    "Move " + kind + " left one unit",
                    "Move " + kind + " right one unit", "Move " + kind + " down one unit",
                    "Move " + kind + " up one unit",    "Delete " + kind};
}

VuveZirVectorCanvas* VuveZirVectorAccessibilityElement::canvas() const {
    // The lock ends on return and does not keep the canvas alive, so callers fetch the pointer
    // anew in each call and test it for null.
    const auto canvas = canvas_.lock();
    return canvas ? *canvas : nullptr;
}

std::vector<std::shared_ptr<VuveZirVectorAccessibilityElement>> VuveZirVectorAccessibilityElement::children()
    const {
    VuveZirVectorCanvas* canvas = this->canvas();
    // Nodes are the leaves of the tree. A contour whose id has vanished also yields an empty list,
    // through value_or below.
    if (!canvas || nodeID_) return {};
    return canvas->nodeAccessibilityElements(pathID_).value_or(
        std::vector<std::shared_ptr<VuveZirVectorAccessibilityElement>>{});
}

bool VuveZirVectorAccessibilityElement::performPress() const {
    VuveZirVectorCanvas* canvas = this->canvas();
    // A press replaces the selection; action 0 is the one that extends it.
    return canvas && canvas->selectAccessibilityItem(pathID_, nodeID_, false);
}

bool VuveZirVectorAccessibilityElement::move(double fontUnitsX, double fontUnitsY) const {
    VuveZirVectorCanvas* canvas = this->canvas();
    if (!canvas) return false;
    VuveZirVectorEditor& editor = canvas->editor();
    const double w = editor.glyph().resolvedDesignWidth();
    // The editor's move takes no target and acts on the selection, so this item is made the whole
    // selection first. It stays selected even when the move then changes nothing and false is
    // returned.
    if (!canvas->selectAccessibilityItem(pathID_, nodeID_, false)) return false;
    const VuveZirGlyph before = editor.glyph();
    // Points are stored as fractions of the design box, x of its width and y of its height, with
    // 1000 units to the height. With w = 0.5, one unit is 0.001 / 0.5 = 0.002 in x and 0.001 in y.
    editor.move(fontUnitsX * 0.001 / w, fontUnitsY * 0.001);
    // Comparing whole glyphs tells whether the edit had any effect, so nothing is announced for a
    // move without result.
    if (editor.glyph() == before) return false;
    canvas->announce(VuveZirAccessibilityNotification::selectedChildrenMoved);
    return true;
}

bool VuveZirVectorAccessibilityElement::performAction(std::size_t index) const {
    VuveZirVectorCanvas* canvas = this->canvas();
    if (!canvas) return false;
    switch (index) {
        case 0:
            return canvas->selectAccessibilityItem(pathID_, nodeID_, true);
        case 1:
            return move(-1, 0);
        case 2:
            return move(1, 0);
        case 3:
            return move(0, -1);
        case 4:
            return move(0, 1);
        case 5: {
            if (!canvas->selectAccessibilityItem(pathID_, nodeID_, false)) return false;
            VuveZirVectorEditor& editor = canvas->editor();
            const VuveZirGlyph before = editor.glyph();
            editor.deleteSelection();
            if (editor.glyph() == before) return false;
            // Selecting the item above made its id the one last reached. That id now names
            // something deleted, so it is cleared before the layout change is announced.
            canvas->reached(std::nullopt);
            canvas->announce(VuveZirAccessibilityNotification::layoutChanged);
            return true;
        }
        default:
            return false;
    }
}

void VuveZirVectorCanvas::announce(VuveZirAccessibilityNotification notification) const {
    if (hooks.announce) hooks.announce(notification);
}

void VuveZirVectorCanvas::reached(std::optional<std::string> id) {
    // Reaching the same id again does not call the hook. The new id is stored before the call, so
    // a hook that asks for reachedElement() gets the new one.
    if (navigatedID_ == id) return;
    navigatedID_ = std::move(id);
    if (hooks.reachedChanged) hooks.reachedChanged();
}

VuveZirVectorCanvas::ElementPointer VuveZirVectorCanvas::contourElement(const std::string& pathID) {
    // Indexing the map adds an entry for whatever id is passed, with no look at the current
    // contours. elementOf() therefore checks that the id exists before it calls this.
    auto& element = accessibilityContours_[pathID];
    if (!element) element = std::make_shared<Element>(self_, pathID, std::nullopt);
    return element;
}

VuveZirVectorCanvas::ElementPointer VuveZirVectorCanvas::nodeElement(const std::string& nodeID) {
    // A cached element is returned without a search; the walk through the contours below happens
    // only on a miss, to find the contour that becomes the parent.
    if (const auto found = accessibilityNodes_.find(nodeID); found != accessibilityNodes_.end())
        return found->second;
    for (const VuveZirVectorPath& contour : editor_.paths()) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (node.id != nodeID) continue;
            auto element = std::make_shared<Element>(self_, contour.id, nodeID);
            element->parent_ = contourElement(contour.id);
            accessibilityNodes_[nodeID] = element;
            return element;
        }
    }
    return nullptr;
}

GraphicsRect VuveZirVectorCanvas::contourFrame(const VuveZirVectorPath& contour) const {
    // Starting from the null rectangle lets the end tell a contour that added nothing from one
    // whose frame is merely small.
    GraphicsRect frame = GraphicsRect::null();
    for (const VuveZirVectorNode& node : contour.nodes) {
        const GraphicsPath::Point p = view(node.point);
        // A node adds a box of 1 by 1, so that a single point still gives the frame some extent.
        frame = frame.united({p.x, p.y, 1, 1});
    }
    // The path space is the design box × 1000; the mapping to the view only scales and shifts.
    const GraphicsRect r = designRect();
    // Example: with r.minX() = 100 and r.width = 400, an outline starting at x = 500 lands at 100
    // + 500 / 1000 * 400 = 300.
    const GraphicsRect b = contour.cgPath().boundingBox();
    if (!b.isNull())
        frame = frame.united({r.minX() + b.x / 1000 * r.width, r.minY() + b.y / 1000 * r.height,
                              b.width / 1000 * r.width, b.height / 1000 * r.height});
    if (frame.isNull()) return {};
    // The margin of 7 is half the 14-point node frame, so the frames of nodes on the border still
    // fit inside.
    return {frame.x - 7, frame.y - 7, frame.width + 14, frame.height + 14};
}

std::vector<VuveZirVectorCanvas::ElementPointer> VuveZirVectorCanvas::accessibilityChildren() {
    const auto& paths = editor_.paths();
    std::unordered_set<std::string> contourIDs, nodeIDs;
    for (const VuveZirVectorPath& contour : paths) {
        contourIDs.insert(contour.id);
        for (const VuveZirVectorNode& node : contour.nodes) nodeIDs.insert(node.id);
    }
    // Pruning by id leaves the surviving elements as the same objects, so a client that holds one
    // sees it refreshed, not replaced.
    std::erase_if(accessibilityContours_,
                  [&](const auto& entry) { return !contourIDs.contains(entry.first); });
    std::erase_if(accessibilityNodes_, [&](const auto& entry) { return !nodeIDs.contains(entry.first); });
    const auto& selection = editor_.selection();
    std::vector<ElementPointer> children;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const VuveZirVectorPath& contour = paths[i];
        ElementPointer element = contourElement(contour.id);
        element->frame_ = contourFrame(contour);
        // The number is the position in the list plus one, not a lasting name: deleting the first
        // contour turns "Contour 2" into "Contour 1" for the same element.
        element->label_ = "Contour " + decimal(static_cast<long long>(i + 1)) + ", " +
                          (contour.closed ? "closed" : "open") + ", " +
                          decimal(static_cast<long long>(contour.nodes.size())) + " nodes";
        const bool selected = allSelected(contour, selection);
        element->value_ = selected ? "Selected" : "Not selected";
        element->selected_ = selected;
        children.push_back(std::move(element));
    }
    return children;
}

std::optional<std::vector<VuveZirVectorCanvas::ElementPointer>>
VuveZirVectorCanvas::nodeAccessibilityElements(const std::string& pathID) {
    const auto& paths = editor_.paths();
    const auto contour = std::find_if(paths.begin(), paths.end(),
                                      [&](const VuveZirVectorPath& path) { return path.id == pathID; });
    // No value means an unknown contour, while an empty list means a contour that has no nodes.
    if (contour == paths.end()) return std::nullopt;
    const std::string n = decimal(static_cast<long long>(contour - paths.begin()) + 1);
    const GraphicsRect cf = contourFrame(*contour);
    const double w = editor_.glyph().resolvedDesignWidth();
    const double baseline = editor_.metrics().baseline;
    const auto& selection = editor_.selection();
    std::vector<ElementPointer> elements;
    for (std::size_t j = 0; j < contour->nodes.size(); ++j) {
        const VuveZirVectorNode& node = contour->nodes[j];
        ElementPointer element = nodeElement(node.id);
        if (!element) continue;
        const GraphicsPath::Point v = view(node.point);
        // The frame is relative to the contour's frame, not to the view. With a node at v.x = 100
        // and the contour's frame starting at 93, x is 100 - 93 - 7 = 0.
        element->frame_ = {v.x - cf.minX() - 7, v.y - cf.minY() - 7, 14, 14};
        element->label_ = "Contour " + n + ", node " + decimal(static_cast<long long>(j + 1)) + ", " +
                          (node.smooth ? "smooth" : "corner");
        const bool selected = selection.contains(node.id);
        // This reverses the scaling in move(), with y counted from the baseline. With w = 0.6 and
        // baseline 0.25, the point (0.5, 0.75) reads as X 300, Y 500.
        const long long xu = std::llround(node.point.x * w * 1000);
        const long long yu = std::llround((node.point.y - baseline) * 1000);
        element->value_ = std::string(selected ? "Selected" : "Not selected") + ", X " + decimal(xu) +
                          ", Y " + decimal(yu) + " units";
        element->selected_ = selected;
        elements.push_back(std::move(element));
    }
    return elements;
}

VuveZirVectorCanvas::ElementPointer VuveZirVectorCanvas::elementOf(const std::string& id) {
    const auto& paths = editor_.paths();
    // Contours are searched before nodes, and only an id found in the current paths reaches the
    // caches.
    for (const VuveZirVectorPath& contour : paths)
        if (contour.id == id) return contourElement(id);
    for (const VuveZirVectorPath& contour : paths)
        for (const VuveZirVectorNode& node : contour.nodes)
            if (node.id == id) return nodeElement(id);
    return nullptr;
}

VuveZirVectorCanvas::ElementPointer VuveZirVectorCanvas::accessibilityFocusedElement() {
    // Without a hasFocus hook the widget counts as unfocused. The element comes back with the
    // texts and frame of its last refresh, unlike in reachedElement().
    if (!navigatedID_ || !hooks.hasFocus || !hooks.hasFocus()) return nullptr;
    return elementOf(*navigatedID_);
}

VuveZirVectorCanvas::ElementPointer VuveZirVectorCanvas::reachedElement() {
    if (!navigatedID_) return nullptr;
    ElementPointer element = elementOf(*navigatedID_);
    if (!element) return nullptr;
    // Called for its side effect: it updates the contour elements and drops stale ones. Node
    // elements need the second call, limited to the contour that holds this node.
    accessibilityChildren();
    if (!element->isContour()) nodeAccessibilityElements(element->pathID());
    return element;
}

bool VuveZirVectorCanvas::selectAccessibilityItem(const std::string& pathID,
                                                  const std::optional<std::string>& nodeID, bool adding) {
    const auto& paths = editor_.paths();
    const auto contour = std::find_if(paths.begin(), paths.end(),
                                      [&](const VuveZirVectorPath& path) { return path.id == pathID; });
    if (contour == paths.end()) return false;
    if (!nodeID) {
        editor_.setObjectSelection(true);
        editor_.selectObject(static_cast<int>(contour - paths.begin()), adding);
        reached(pathID);
    } else {
        // The node is looked up before anything is changed, so a false return leaves mode,
        // selection and tool as they were.
        if (std::none_of(contour->nodes.begin(), contour->nodes.end(),
                         [&](const VuveZirVectorNode& node) { return node.id == *nodeID; }))
            return false;
        const std::string id = *nodeID;
        editor_.setObjectSelection(false);
        VuveZirVectorEditor::NodeIds selection =
            adding ? editor_.selection() : VuveZirVectorEditor::NodeIds{};
        // Adding only ever extends: a node that is already selected stays selected.
        selection.insert(id);
        editor_.setSelection(std::move(selection));
        reached(id);
    }
    editor_.setTool(VuveZirVectorTool::select);
    editor_.activePath.reset();
    // Focus, redraw and announcement come last, so a listener that queries the canvas finds the
    // new selection and tool in place.
    if (hooks.focus) hooks.focus();
    redraw();
    announce(VuveZirAccessibilityNotification::selectedChildrenChanged);
    return true;
}

void VuveZirVectorCanvas::navigateSelection(bool forward, bool adding) {
    const auto& paths = editor_.paths();
    const auto& selection = editor_.selection();
    const bool objects = editor_.objectSelection();
    // Items with the contour that holds each.
    std::vector<std::pair<std::string, std::string>> items;
    // Runs parallel to items, index for index. In object mode one selected node is enough to mark
    // a contour here, whereas its spoken value needs all of them.
    std::vector<bool> selected;
    for (const VuveZirVectorPath& contour : paths) {
        if (objects) {
            items.emplace_back(contour.id, contour.id);
            selected.push_back(
                std::any_of(contour.nodes.begin(), contour.nodes.end(),
                            [&](const VuveZirVectorNode& node) { return selection.contains(node.id); }));
        } else {
            for (const VuveZirVectorNode& node : contour.nodes) {
                items.emplace_back(node.id, contour.id);
                selected.push_back(selection.contains(node.id));
            }
        }
    }
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    int current = -1;
    // The walk continues from the item last reached. After a switch between object and node mode
    // that id is usually not in the list, and the first selected item serves as the start.
    if (navigatedID_) {
        for (int i = 0; i < count && current < 0; ++i)
            if (items[static_cast<std::size_t>(i)].first == *navigatedID_) current = i;
    }
    if (current < 0) {
        for (int i = 0; i < count && current < 0; ++i)
            if (selected[static_cast<std::size_t>(i)]) current = i;
    }
    int target;
    if (current < 0) {
        // With no start at all, the walk enters at the first item going forward and at the last
        // going back.
        target = forward ? 0 : count - 1;
    } else {
        // Wraps at both ends. With four items, back from 0 gives (0 + 4 - 1) % 4 = 3; adding count
        // keeps the left side from going negative.
        target = forward ? (current + 1) % count : (current + count - 1) % count;
    }
    // These refer to the strings copied into items, so they stay valid while the selection changes
    // the editor.
    const auto& [id, contourID] = items[static_cast<std::size_t>(target)];
    if (objects) {
        selectAccessibilityItem(id, std::nullopt, adding);
    } else {
        selectAccessibilityItem(contourID, id, adding);
    }
}

}  // namespace glyphmere
