#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Color.hpp"

namespace glyphmere {

class BaselineTextView;
class Defaults;
class Font;

// One variable axis offered to the user (the tag as a big-endian 32-bit number as `id`).
struct Axis {
    std::uint32_t id = 0;
    std::string name;
    double min = 0, max = 0, defaultValue = 0;
    bool operator==(const Axis&) const = default;
};

// The preview text of a face as every card and tab shows it. A value: the host keeps a
// BaselineTextView and a Coordinator per shown preview and calls update() whenever the
// inputs may have changed; the view is touched only when the snapshot of everything that
// affects the drawing differs from the one last applied.
struct FontPreview {
    // Everything that affects the drawing, compared field by field.
    struct Configuration {
        std::string text;
        std::string name;
        std::string ink;                   // six upper-case hex digits
        std::optional<std::string> paper;  // six hex digits; absent without paper
        std::string appearance;
        std::optional<std::string> previewName;
        std::optional<int> maximumLines;
        std::optional<std::size_t> previewHash;
        double size = 0;
        bool wraps = false;
        std::optional<double> baseline;
        std::map<std::uint32_t, double> variations;
        std::map<std::string, int> features;
        bool operator==(const Configuration&) const = default;
    };
    struct Coordinator {
        std::optional<Configuration> configuration;
    };
    // What the host's surroundings give every preview.
    struct Environment {
        std::string appearance = "light";  // the effective appearance, "light" or "dark"
        Defaults* defaults = nullptr;      // nullptr: Defaults::standard()
    };
    struct Size {
        double width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };

    std::string text;
    std::string name;
    double size = 0;
    bool wraps = false;
    std::optional<Color> ink;
    std::map<std::uint32_t, double> variations;
    std::map<std::string, int> features;
    std::optional<double> baseline;
    std::optional<int> maximumLines;
    std::shared_ptr<const Font> previewFont;  // used instead of a look-up by name
    // Used while the user has stored no value under the preference keys.
    bool customColors = false;
    std::string inkHex = "EEEEEE";
    std::string paperHex = "202020";

    // The label colour of an appearance (the default ink).
    static Color labelColor(const std::string& appearance);

    Configuration configuration(const Environment& environment) const;
    // Applies the preview to the view unless the coordinator's snapshot is equal; answers
    // whether it applied.
    bool update(BaselineTextView& view, Coordinator& coordinator, const Environment& environment) const;
    // No size for a missing, zero or negative width; else the width and the typeset height.
    static std::optional<Size> sizeThatFits(BaselineTextView& view, std::optional<double> proposedWidth);
};

}  // namespace glyphmere
