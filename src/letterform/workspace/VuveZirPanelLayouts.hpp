#pragma once
#include <optional>
#include <string>

namespace glyphmere {

// The width limits of the character panel, in points.
namespace VuveZirCharacterPanelLayout {
inline constexpr double minimumWidth = 184;
inline constexpr double defaultWidth = 270;
inline constexpr double maximumWidth = 420;
double clamped(double width);
}  // namespace VuveZirCharacterPanelLayout

// The height limits of the proof strip, in points.
namespace VuveZirProofStripLayout {
inline constexpr double minimumHeight = 126;
inline constexpr double defaultHeight = 166;
inline constexpr double maximumHeight = 340;
inline constexpr double emptyHeight = 88;
inline constexpr double collapsedHeight = 44;
double clamped(double height);
}  // namespace VuveZirProofStripLayout

// The rules of a resize handle (the character panel's and the proof strip's): a drag
// follows the pointer from the size at its start, a double-click restores the default,
// the accessibility adjustments step by 24 points; every result is clamped. Pure apart
// from the drag's start and the hover flag it keeps.
class VuveZirResizeHandleModel {
public:
    enum class Kind { characterPanel, proofStrip };
    static constexpr double adjustmentStep = 24;

    explicit VuveZirResizeHandleModel(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    double clamped(double value) const;
    double defaultValue() const;
    double minimum() const;
    double maximum() const;

    // A change of the drag with its translation along the handle's axis: the new size.
    double drag(double current, double translation);
    void endDrag() { dragStart_.reset(); }
    const std::optional<double>& dragStart() const { return dragStart_; }
    double doubleClick() const { return defaultValue(); }
    double increment(double current) const { return clamped(current + adjustmentStep); }
    double decrement(double current) const { return clamped(current - adjustmentStep); }

    // Whether the hover state changed (only then does the cursor change).
    bool hover(bool inside);
    bool hovered() const { return hovered_; }
    // The handle went away: true when it was hovered (its cursor must go with it).
    bool disappear();

    // "Character list width" or "Proof strip height".
    std::string accessibilityLabel() const;
    // The size as a whole number and " points".
    static std::string accessibilityValue(double value);
    std::string tooltip() const;
    // "col-resize" or "row-resize".
    const char* cursorName() const;

private:
    Kind kind_;
    std::optional<double> dragStart_;
    bool hovered_ = false;
};

}  // namespace glyphmere
