/*
 * Works out which parts of the font features group show, and reads and writes the style's axes and
 * features. Axis data passes from the font through axisEntries to axisRows, which drops entries
 * that cannot be edited, and each row then feeds axisValue and axisBinding. A feature missing from
 * the style counts as the default, which the menu represents as -1. Edits change a copy of the
 * style, then call setStyle and save in that order.
 */
#include "spaces/inspector/StudioFeaturesPanel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioCharacterPanel.hpp"

namespace glyphmere::StudioFeaturesPanel {

std::vector<AxisEntry> axisEntries(const std::string& postScriptName) {
    std::vector<AxisEntry> entries;
    if (postScriptName.empty()) return entries;
    const std::shared_ptr<const Font> font = TextEngine::font(postScriptName, 24);
    // The engine answers a stand-in for an unknown name: its axes are not this face's.
    if (!font || !font->loaded() || font->postScriptName() != postScriptName) return entries;
    const std::map<std::uint32_t, double> values = font->variationValues();
    for (const VariationAxis& axis : font->variationAxes()) {
        AxisEntry entry;
        // Left absent when the font gives no value for the tag; axisValue then uses the default.
        if (auto value = values.find(axis.tag); value != values.end()) entry.faceValue = value->second;
        entry.identifier = static_cast<std::int64_t>(axis.tag);
        entry.minimum = axis.minimum;
        entry.maximum = axis.maximum;
        entry.defaultValue = axis.defaultValue;
        if (!axis.name.empty()) entry.name = axis.name;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<AxisRow> axisRows(const std::vector<AxisEntry>& entries) {
    std::vector<AxisRow> rows;
    // The index is kept as the row's position, so rows after a dropped entry still refer to their
    // place in the font's list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AxisEntry& entry = entries[i];
        if (!entry.identifier || !entry.minimum || !entry.maximum || !entry.defaultValue) continue;
        // Also drops NaN limits, and guarantees the ordered bounds that std::clamp needs in
        // axisBinding.
        if (!(*entry.minimum < *entry.maximum)) continue;
        rows.push_back({i, *entry.identifier, entry.name.value_or("Axis"), *entry.minimum, *entry.maximum,
                        *entry.defaultValue, entry.faceValue});
    }
    return rows;
}

double axisValue(const TypeStyle& style, const AxisRow& row) {
    const auto found = style.axes.find(row.identifier);
    // A stored value wins and is returned unclamped: 650 is shown even if the face has 700 and the
    // default is 400.
    if (found != style.axes.end()) return found->second;
    return row.faceValue.value_or(row.defaultValue);
}

StudioBinding<double> axisBinding(TypeBoardEditorModel& editor, const AxisRow& row) {
    // The row is captured by value, so the binding does not depend on the list it came from; the
    // editor is held by reference.
    return {[&editor, row] { return axisValue(editor.style(), row); },
            [&editor, row](double value) {
                // Clamping would let NaN through and turn infinity into an end of the range.
                if (!std::isfinite(value)) return;
                TypeStyle changed = editor.style();
                // Kept also when it equals the default: there is no reset.
                changed.axes[row.identifier] = std::clamp(value, row.minimum, row.maximum);
                editor.setStyle(changed);
                editor.save("Edit Typeboard");
            }};
}

const std::vector<FeatureOption>& featureOptions() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<FeatureOption> options = [] {
        std::vector<FeatureOption> list = {{"Default", -1}, {"Off", 0}, {"On", 1}};
        for (int value = 2; value <= 9; ++value)
            list.push_back({"Alternate " + std::to_string(value), value});
        return list;
    }();
    return options;
}

std::vector<std::string> featureTags(const std::vector<std::string>& faceFeatures) {
    std::vector<std::string> tags;
    for (const std::string& tag : faceFeatures)
        if (tag != "kern") tags.push_back(tag);
    return tags;
}

std::int64_t featureSelection(const TypeStyle& style, const std::string& tag) {
    const auto found = style.features.find(tag);
    return found == style.features.end() ? -1 : found->second;
}

void chooseFeature(TypeBoardEditorModel& editor, const std::string& tag, std::int64_t value) {
    TypeStyle changed = editor.style();
    // Off is 0 and is stored, which keeps it distinct from Default, where the tag is erased.
    if (value < 0)
        changed.features.erase(tag);
    else
        changed.features[tag] = value;
    editor.setStyle(changed);
    editor.save("Edit Typeboard");
}

Sections sections(const TypeBoardEditorModel& editor) {
    Sections result;
    result.pairingMenu = editor.direction().canvas != CanvasKind::imported;
    const std::string name = editor.style().fontName;
    const std::optional<StudioFaceFacts> facts = editor.library().faceFacts(name);
    // Set before the return below, so without face facts the pairing fields are still filled in,
    // while axes stays false and features empty.
    result.pairingEnabled = StudioCharacterPanel::selectedFace(editor).has_value();
    if (!facts) return result;
    result.axes = facts->variable;
    result.features = featureTags(facts->features);
    return result;
}

std::vector<TypeRole> pairingRoles(TypeRole current) {
    std::vector<TypeRole> roles;
    for (TypeRole role : allTypeRoles)
        if (role != current) roles.push_back(role);
    return roles;
}

std::string pairingItemTitle(TypeRole role) {
    return std::string("Suggest for ") + rawName(role);
}

}  // namespace glyphmere::StudioFeaturesPanel
