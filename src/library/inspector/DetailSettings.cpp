/*
 * Reads and edits the settings the Library stores per face, and derives from the font itself what
 * the inspector offers: style order, variable axes and CSS text. Nearly everything hangs on the
 * current face, whose name is the key into the stored maps. Reads copy the stored map; edits
 * replace the whole map for that face through one save path, which records the error text. Weights
 * and axes are read from the font on each call and not cached here.
 */
#include "library/inspector/DetailSettings.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "platform/Font.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere {

// The family is kept as this object's own, but the library is only referenced and has to outlive
// it.
DetailSettings::DetailSettings(Library& library, Family family)
    : library_(library), family_(std::move(family)) {}

void DetailSettings::appear() {
    chosen_ = library_.chosenFace(family_).name;
}

// A chosen name that matches no face, as before the sheet appears, falls back to the Library's
// choice. The result may refer into family_, so it must not outlive this object.
const Face& DetailSettings::face() const {
    for (const Face& each : family_.faces)
        if (each.name == chosen_) return each;
    return library_.chosenFace(family_);
}

std::vector<const Face*> DetailSettings::orderedFaces() const {
    std::vector<std::pair<double, const Face*>> keyed;
    // Each key is worked out once here, because weight() asks for the font and a sort would ask
    // for it many times over.
    for (const Face& each : family_.faces) keyed.emplace_back(weight(each), &each);
    // Comparing only the key keeps equal weights in family order; comparing whole pairs would
    // order them by address.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Face*> faces;
    for (const auto& [key, each] : keyed) faces.push_back(each);
    return faces;
}

std::vector<Axis> DetailSettings::axes() const {
    auto font = OpenType::font(face().name, 24);
    // A font that can't be opened offers no axes.
    return font ? offeredAxes(font->variationAxes()) : std::vector<Axis>{};
}

std::map<std::int64_t, double> DetailSettings::storedAxes() const {
    const auto& stored = library_.pro().axes;
    auto found = stored.find(face().name);
    return found == stored.end() ? std::map<std::int64_t, double>{} : found->second;
}

std::map<std::string, std::int64_t> DetailSettings::storedFeatures() const {
    const auto& stored = library_.pro().features;
    auto found = stored.find(face().name);
    return found == stored.end() ? std::map<std::string, std::int64_t>{} : found->second;
}

std::map<std::uint32_t, double> DetailSettings::previewAxes() const {
    return previewAxes(library_, face().name);
}

std::map<std::string, int> DetailSettings::previewFeatures() const {
    return previewFeatures(library_, face().name);
}

std::map<std::uint32_t, double> DetailSettings::previewAxes(const Library& library, const std::string& face) {
    std::map<std::uint32_t, double> result;
    auto found = library.pro().axes.find(face);
    if (found != library.pro().axes.end())
        for (const auto& [id, value] : found->second) result[static_cast<std::uint32_t>(id)] = value;
    return result;
}

std::map<std::string, int> DetailSettings::previewFeatures(const Library& library, const std::string& face) {
    std::map<std::string, int> result;
    auto found = library.pro().features.find(face);
    if (found != library.pro().features.end())
        for (const auto& [tag, value] : found->second) result[tag] = static_cast<int>(value);
    return result;
}

// Receives the outcome of an update that has already run. A success does not clear an earlier
// error; that stays until clearSettingsError().
bool DetailSettings::save(bool saved) {
    if (!saved) settingsError_ = library_.message();
    return saved;
}

bool DetailSettings::setAxes(const std::map<std::int64_t, double>& values) {
    const std::string name = face().name;
    // The edit captures by reference, so it relies on updatePro running it before returning. It
    // replaces the face's whole map: axes absent from values lose their stored value.
    return save(library_.updatePro([&](ProState& pro) { pro.axes[name] = values; }));
}

bool DetailSettings::setFeatures(const std::map<std::string, std::int64_t>& values) {
    const std::string name = face().name;
    return save(library_.updatePro([&](ProState& pro) { pro.features[name] = values; }));
}

double DetailSettings::axisValue(const Axis& axis) const {
    const auto stored = storedAxes();
    auto found = stored.find(axis.id);
    return found == stored.end() ? axis.defaultValue : found->second;
}

bool DetailSettings::setAxisValue(const Axis& axis, double value) {
    // Starts from the stored values because setAxes replaces them all; passing one axis alone
    // would drop the others.
    auto values = storedAxes();
    values[axis.id] = value;
    return setAxes(values);
}

bool DetailSettings::resetAxes() {
    // Stores an empty map instead of removing the entry; storedAxes() reads both as nothing
    // stored.
    return setAxes({});
}

bool DetailSettings::setMainPreview(const std::string& postScriptName) {
    const std::string familyName = family_.name;
    // Keyed by family name, unlike axes and features, which are keyed by face.
    return save(library_.updatePro([&](ProState& pro) { pro.mainPreviews[familyName] = postScriptName; }));
}

std::string DetailSettings::cssVariationSettings() const {
    return cssVariationSettings(axes(), storedAxes());
}

// The addition puts an italic right after the upright of its weight: 400 gives 0.4, 400 italic
// 0.401 and 500 gives 0.5.
double DetailSettings::weightKey(std::optional<int> weightClass, const std::string& style) {
    double key = weightClass ? *weightClass / 1000.0 : 0.0;
    if (lowerCased(style).find("italic") != std::string::npos) key += 0.001;
    return key;
}

// The weight coordinate is tried first, then the OS/2 table, where the weight class sits at byte
// 4. If the font can't be opened or has neither, the key starts from 0 and the face sorts to the
// front.
double DetailSettings::weight(const Face& face) {
    std::optional<int> weightClass;
    if (auto font = OpenType::font(face.name, 24)) {
        // A named instance of a variable font shares the file's OS/2 weight: its weight
        // coordinate says how heavy it is.
        const auto coordinates = font->variationValues();
        if (auto wght = coordinates.find(fourCharacterTag("wght")); wght != coordinates.end())
            weightClass = static_cast<int>(wght->second);
        else if (auto os2 = font->table(fourCharacterTag("OS/2")))
            weightClass = OpenType::u16(*os2, 4);
    }
    return weightKey(weightClass, face.style);
}

std::vector<Axis> DetailSettings::offeredAxes(const std::vector<VariationAxis>& axes) {
    std::vector<Axis> result;
    for (const VariationAxis& axis : axes) {
        // An axis whose ends meet can't be moved. The negated comparison also drops bounds that
        // are not numbers.
        if (!(axis.minimum < axis.maximum)) continue;
        result.push_back({axis.tag, axis.name.empty() ? "Axis" : axis.name, axis.minimum, axis.maximum,
                          axis.defaultValue});
    }
    return result;
}

std::string DetailSettings::cssVariationSettings(const std::vector<Axis>& axes,
                                                 const std::map<std::int64_t, double>& stored) {
    std::string fragments;
    for (const Axis& axis : axes) {
        std::string tag;
        // Unpacks the tag from its highest byte down: 0x77676874 gives w, g, h, t.
        for (int shift = 24; shift >= 0; shift -= 8) tag += static_cast<char>((axis.id >> shift) & 0xFF);
        // A byte outside ASCII could not stand alone in UTF-8 text, so the whole tag is replaced.
        if (std::any_of(tag.begin(), tag.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            tag = "axis";
        // Goes by the axes given, so a stored value for an axis not among them is left out, and an
        // axis without one shows its default.
        auto found = stored.find(axis.id);
        const double value = found == stored.end() ? axis.defaultValue : found->second;
        if (!fragments.empty()) fragments += ", ";
        fragments += "'" + tag + "' " + NumberFormat::fixed(value, 2);
    }
    return "font-variation-settings: " + fragments + ";";
}

}  // namespace glyphmere
