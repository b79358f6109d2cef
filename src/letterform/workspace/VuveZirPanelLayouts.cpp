/*
 * Limits the sizes of two resizable panels and supplies the behaviour and texts of their resize
 * handles. The handle's kind selects which panel's limits and wording apply. A drag keeps its
 * starting size from the first drag call until endDrag or disappear clears it.
 */
#include "letterform/workspace/VuveZirPanelLayouts.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {

double VuveZirCharacterPanelLayout::clamped(double width) {
    // The negated comparison also sends NaN to the minimum.
    if (!(width > minimumWidth)) return minimumWidth;
    return std::min(width, maximumWidth);
}

double VuveZirProofStripLayout::clamped(double height) {
    if (!(height > minimumHeight)) return minimumHeight;
    return std::min(height, maximumHeight);
}

double VuveZirResizeHandleModel::clamped(double value) const {
    return kind_ == Kind::characterPanel ? VuveZirCharacterPanelLayout::clamped(value)
                                         : VuveZirProofStripLayout::clamped(value);
}

double VuveZirResizeHandleModel::defaultValue() const {
    return kind_ == Kind::characterPanel ? VuveZirCharacterPanelLayout::defaultWidth
                                         : VuveZirProofStripLayout::defaultHeight;
}

double VuveZirResizeHandleModel::minimum() const {
    return kind_ == Kind::characterPanel ? VuveZirCharacterPanelLayout::minimumWidth
                                         : VuveZirProofStripLayout::minimumHeight;
}

double VuveZirResizeHandleModel::maximum() const {
    return kind_ == Kind::characterPanel ? VuveZirCharacterPanelLayout::maximumWidth
                                         : VuveZirProofStripLayout::maximumHeight;
}

double VuveZirResizeHandleModel::drag(double current, double translation) {
    // The translation counts from the start of the drag, so it is added to the remembered size and
    // not to current. From 270, translations of 10 and then 25 give 280 and 295; adding to current
    // would give 305. After overshooting the maximum, the size also follows the pointer back
    // correctly.
    if (!dragStart_) dragStart_ = current;
    return clamped(*dragStart_ + translation);
}

bool VuveZirResizeHandleModel::hover(bool inside) {
    if (inside == hovered_) return false;
    hovered_ = inside;
    return true;
}

bool VuveZirResizeHandleModel::disappear() {
    // A start left behind would make the next drag begin from an outdated size.
    dragStart_.reset();
    if (!hovered_) return false;
    hovered_ = false;
    return true;
}

std::string VuveZirResizeHandleModel::accessibilityLabel() const {
    return kind_ == Kind::characterPanel ? "Character list width" : "Proof strip height";
}

std::string VuveZirResizeHandleModel::accessibilityValue(double value) {
    // Drops the fraction instead of rounding: 270.9 reads "270 points".
    const double whole = std::trunc(value);
    return std::to_string(static_cast<long long>(whole)) + " points";
}

std::string VuveZirResizeHandleModel::tooltip() const {
    return kind_ == Kind::characterPanel ? "Drag to resize the character list. Double-click to reset."
                                         : "Drag to resize the proof strip. Double-click to reset.";
}

const char* VuveZirResizeHandleModel::cursorName() const {
    return kind_ == Kind::characterPanel ? "col-resize" : "row-resize";
}

}  // namespace glyphmere
