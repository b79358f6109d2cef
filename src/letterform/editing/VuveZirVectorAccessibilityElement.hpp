#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

class VuveZirVectorCanvas;

enum class VuveZirAccessibilityRole { group, button };

// What the canvas tells assistive technology after an accessibility selection, move or delete.
enum class VuveZirAccessibilityNotification { selectedChildrenChanged, selectedChildrenMoved, layoutChanged };

// One contour (no node id) or one node of the Bézier canvas's accessibility tree. The canvas
// creates, caches and refreshes the elements; an element only refers to its canvas weakly,
// so it answers false and lists nothing once the canvas is gone.
class VuveZirVectorAccessibilityElement {
public:
    // The six actions are the keyboard commands named here, and the context menu's entries.
    static constexpr const char* contourHelp =
        "Press to select this contour. Once it is selected, arrow keys move it one unit and Delete deletes "
        "it; Shift+Alt+Left and Shift+Alt+Right add the previous or next contour to the selection. "
        "Shift+F10 lists these actions.";
    static constexpr const char* nodeHelp =
        "Press to select this node. Once it is selected, arrow keys move it one unit and Delete deletes it; "
        "Shift+Alt+Left and Shift+Alt+Right add the previous or next node to the selection. Shift+F10 "
        "lists these actions.";
    static constexpr std::size_t actionCount = 6;

    VuveZirVectorAccessibilityElement(std::weak_ptr<VuveZirVectorCanvas* const> canvas, std::string pathID,
                                      std::optional<std::string> nodeID);

    const std::string& pathID() const { return pathID_; }
    const std::optional<std::string>& nodeID() const { return nodeID_; }
    bool isContour() const { return !nodeID_; }
    VuveZirAccessibilityRole role() const { return role_; }
    const std::string& help() const { return help_; }
    bool enabled() const { return enabled_; }
    // Set by the canvas when it lists the element; kept between listings.
    const std::string& label() const { return label_; }
    const std::string& value() const { return value_; }
    // In the parent's space: view points for a contour, relative to its contour's frame for a node.
    const GraphicsRect& frame() const { return frame_; }
    bool selected() const { return selected_; }
    // The contour element of a node; none for a contour element, whose parent is the canvas.
    std::shared_ptr<VuveZirVectorAccessibilityElement> parent() const { return parent_.lock(); }
    // The canvas while it exists.
    VuveZirVectorCanvas* canvas() const;

    // The six custom actions in order: add to selection, move left, right, down, up, delete.
    const std::array<std::string, actionCount>& actionNames() const { return actionNames_; }
    // The node elements of a contour, refreshed; none for a node or without the canvas.
    std::vector<std::shared_ptr<VuveZirVectorAccessibilityElement>> children() const;
    // Selects the contour as an object or the node alone; false without the canvas.
    bool performPress() const;
    // Runs the custom action of that index; false when it did nothing.
    bool performAction(std::size_t index) const;

private:
    friend class VuveZirVectorCanvas;
    bool move(double fontUnitsX, double fontUnitsY) const;

    std::weak_ptr<VuveZirVectorCanvas* const> canvas_;
    std::string pathID_;
    std::optional<std::string> nodeID_;
    VuveZirAccessibilityRole role_;
    std::string help_;
    bool enabled_ = true;
    std::array<std::string, actionCount> actionNames_;
    std::string label_;
    std::string value_;
    GraphicsRect frame_;
    bool selected_ = false;
    std::weak_ptr<VuveZirVectorAccessibilityElement> parent_;
};

}  // namespace glyphmere
