#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/TypeRole.hpp"
#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

class TypeBoardEditorModel;
struct TypeStyle;

// The "Font features & pairing" group: which of its sections show, the variation axis rows of
// the edited style's face, its feature dropdowns and the pairing menu's entries. Every change
// sets the style and saves "Edit Typeboard". Main thread only.
namespace StudioFeaturesPanel {

inline constexpr const char* groupTitle = "Font features & pairing";
inline constexpr const char* pairingTitle = "Find a font pairing\u2026";
inline constexpr const char* pairingTooltip =
    "Rank compatible fonts from your local library and explain each suggestion";
inline constexpr const char* axesHeading = "Variable font axes";
inline constexpr const char* featuresHeading = "OpenType features";

// One axis as the font reports it; a value that is not a number of the right kind is absent.
struct AxisEntry {
    std::optional<std::int64_t> identifier;
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::optional<double> defaultValue;
    std::optional<std::string> name;
    // The face's own value: its named instance's coordinate, else the default.
    std::optional<double> faceValue;
    bool operator==(const AxisEntry&) const = default;
};

struct AxisRow {
    std::size_t position = 0;  // in the font's list
    std::int64_t identifier = 0;
    std::string title;
    double minimum = 0;
    double maximum = 0;
    double defaultValue = 0;
    std::optional<double> faceValue;
    bool operator==(const AxisRow&) const = default;
};

// The axes of the face the text engine resolves for the PostScript name at 24 points; none
// when the name resolves to another face or the face has none.
std::vector<AxisEntry> axisEntries(const std::string& postScriptName);
// The rows: entries with an identifier, a minimum, a maximum and a default, the minimum
// strictly below the maximum; titled with the name, else "Axis".
std::vector<AxisRow> axisRows(const std::vector<AxisEntry>& entries);
// The style's value of the axis, else the face's own (a named instance's coordinate), else
// the axis default.
double axisValue(const TypeStyle& style, const AxisRow& row);
// Writes a finite value, held within the axis range, into the style's axes; others are ignored.
StudioBinding<double> axisBinding(TypeBoardEditorModel& editor, const AxisRow& row);

struct FeatureOption {
    std::string label;
    std::int64_t value = 0;
};
// "Default" (-1), "Off" (0), "On" (1), "Alternate 2" … "Alternate 9".
const std::vector<FeatureOption>& featureOptions();
// The face's tags in its order without "kern".
std::vector<std::string> featureTags(const std::vector<std::string>& faceFeatures);
// The stored value of the tag, -1 when absent (any stored value is answered as it is).
std::int64_t featureSelection(const TypeStyle& style, const std::string& tag);
// A negative value removes the tag; any other is stored.
void chooseFeature(TypeBoardEditorModel& editor, const std::string& tag, std::int64_t value);

// What the group shows for the edited style.
struct Sections {
    bool pairingMenu = false;     // a template canvas
    bool pairingEnabled = false;  // the style's face is installed
    bool axes = false;            // the face is installed and variable
    std::vector<std::string> features;
};
Sections sections(const TypeBoardEditorModel& editor);

// The roles the pairing menu offers: every role but the current one, in role order.
std::vector<TypeRole> pairingRoles(TypeRole current);
// "Suggest for " + the role's stored name.
std::string pairingItemTitle(TypeRole role);

}  // namespace StudioFeaturesPanel
}  // namespace glyphmere
