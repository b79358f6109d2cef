#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"
#include "library/preview/FontPreview.hpp"

namespace glyphmere {

class Library;
struct VariationAxis;

// The per-face settings of the family inspector: which face is inspected, the order of the
// styles list, the face's variable axes, and the stored axis, feature and main-preview
// values, saved through Library::updatePro. A failed save leaves the stored values as they
// were and puts the Library's message into settingsError(). Main thread only.
class DetailSettings {
public:
    DetailSettings(Library& library, Family family);

    Library& library() const { return library_; }
    const Family& family() const { return family_; }
    const std::string& chosen() const { return chosen_; }
    void setChosen(std::string name) { chosen_ = std::move(name); }
    // The sheet appeared: chosen becomes the Library's chosen face of the family.
    void appear();

    // The face named chosen(), else Library::chosenFace(family).
    const Face& face() const;
    // The faces by ascending weight(), equal weights in the family's order.
    std::vector<const Face*> orderedFaces() const;
    std::vector<Axis> axes() const;

    // Stored values of the current face (empty when none are stored).
    std::map<std::int64_t, double> storedAxes() const;
    std::map<std::string, std::int64_t> storedFeatures() const;
    // The stored axes and features as a preview takes them.
    std::map<std::uint32_t, double> previewAxes() const;
    std::map<std::string, int> previewFeatures() const;
    // The same for any face (the style cards show each face with its own settings).
    static std::map<std::uint32_t, double> previewAxes(const Library& library, const std::string& face);
    static std::map<std::string, int> previewFeatures(const Library& library, const std::string& face);

    // Each answers whether the save succeeded.
    bool setAxes(const std::map<std::int64_t, double>& values);
    bool setFeatures(const std::map<std::string, std::int64_t>& values);
    // The stored value of the axis, else its default.
    double axisValue(const Axis& axis) const;
    bool setAxisValue(const Axis& axis, double value);
    bool resetAxes();
    bool setMainPreview(const std::string& postScriptName);
    // "font-variation-settings: 'wght' 650.00, 'wdth' 100.00;"
    std::string cssVariationSettings() const;

    const std::string& settingsError() const { return settingsError_; }
    void clearSettingsError() { settingsError_.clear(); }

    // The ordering key: usWeightClass / 1000 (0 without an OS/2 weight), + 0.001 for a style
    // name containing "italic" in any case.
    static double weightKey(std::optional<int> weightClass, const std::string& style);
    // weightKey of the face's font; a face drawn at a weight coordinate takes that value.
    static double weight(const Face& face);
    // The axes a font offers: those with minimum < maximum, unnamed ones named "Axis".
    static std::vector<Axis> offeredAxes(const std::vector<VariationAxis>& axes);
    static std::string cssVariationSettings(const std::vector<Axis>& axes,
                                            const std::map<std::int64_t, double>& stored);

private:
    bool save(bool saved);

    Library& library_;
    Family family_;
    std::string chosen_;
    std::string settingsError_;
};

}  // namespace glyphmere
