/*
 * Connects the remix modes and starter presets to their stored names, their interface texts and,
 * for presets, a width scale. One constant table per enum serves both directions: rawName and
 * to_json go from value to name, fromRawName and from_json from name to value. Titles and
 * explanations come from separate switches and play no part in storage, so they can be reworded
 * without affecting saved projects.
 */
#include "letterform/document/VuveZirRemixMode.hpp"

#include <string>

#include "letterform/document/VuveZirCoding.hpp"

namespace glyphmere {
namespace {

// These strings are what saved projects contain, so changing one makes existing data with the old
// name unreadable. A new mode needs an entry here, a larger count, and a place in
// allVuveZirRemixModes and in each switch below.
constexpr RawNames<VuveZirRemixMode, 3> modeNames{{
    {VuveZirRemixMode::blend, "blend"},
    {VuveZirRemixMode::interleave, "interleave"},
    {VuveZirRemixMode::alternate, "alternate"},
}};
// Ties the table to the enum at build time, so a table that fails the check does not compile.
static_assert(coversCasesInOrder(modeNames));

constexpr RawNames<VuveZirStarterPreset, 4> presetNames{{
    {VuveZirStarterPreset::clean, "clean"},
    {VuveZirStarterPreset::soft, "soft"},
    {VuveZirStarterPreset::poster, "poster"},
    {VuveZirStarterPreset::kinetic, "kinetic"},
}};
static_assert(coversCasesInOrder(presetNames));

}  // namespace

std::string_view rawName(VuveZirRemixMode mode) {
    return rawNameIn(modeNames, mode);
}

// The title can differ from the stored name: interleave is shown as "Splice".
std::string_view title(VuveZirRemixMode mode) {
    switch (mode) {
        case VuveZirRemixMode::blend:
            return "Blend";
        case VuveZirRemixMode::interleave:
            return "Splice";
        case VuveZirRemixMode::alternate:
            return "Alternate glyphs";
    }
    // Reached only by a value outside the named cases, such as one made by a cast. With no default
    // label in the switch, compilers can warn when a new case is not handled.
    return "Blend";
}

std::string_view explanation(VuveZirRemixMode mode) {
    switch (mode) {
        case VuveZirRemixMode::blend:
            return "Blends aligned silhouettes; retains a source shape when structures differ.";
        case VuveZirRemixMode::interleave:
            return "Joins A\u2019s lower shape to B\u2019s upper shape with one smooth transition.";
        case VuveZirRemixMode::alternate:
            return "Alternates A and B through the alphabet at 50%; the slider sets B\u2019s share.";
    }
    return "";
}

template <>
std::optional<VuveZirRemixMode> fromRawName<VuveZirRemixMode>(std::string_view text) {
    return fromRawNameIn(modeNames, text);
}

void to_json(Json& json, VuveZirRemixMode mode) {
    json = std::string(rawName(mode));
}

void from_json(const Json& json, VuveZirRemixMode& mode) {
    std::string name = VuveZirCoding::text(json, "mode");
    auto parsed = fromRawName<VuveZirRemixMode>(name);
    // The dereference below relies on fail not returning, since parsed is empty when the name is
    // unknown.
    if (!parsed) VuveZirCoding::fail("The remix mode \"" + name + "\" is not known.");
    mode = *parsed;
}

std::string_view rawName(VuveZirStarterPreset preset) {
    return rawNameIn(presetNames, preset);
}

std::string_view title(VuveZirStarterPreset preset) {
    switch (preset) {
        case VuveZirStarterPreset::clean:
            return "Clean";
        case VuveZirStarterPreset::soft:
            return "Soft";
        case VuveZirStarterPreset::poster:
            return "Poster";
        case VuveZirStarterPreset::kinetic:
            return "Kinetic";
    }
    return "Clean";
}

// The percentages repeat the factors in widthFactor: 2% narrower is 0.98, 8% wider is 1.08 and 4%
// narrower is 0.96. Change both together.
std::string_view explanation(VuveZirStarterPreset preset) {
    switch (preset) {
        case VuveZirStarterPreset::clean:
            return "Faithful contours and natural proportions. No extra rounding, weight, or slant.";
        case VuveZirStarterPreset::soft:
            return "Gently rounds corners and narrows the letterforms by 2%.";
        case VuveZirStarterPreset::poster:
            return "Adds weight to the outlines and widens the letterforms by 8%.";
        case VuveZirStarterPreset::kinetic:
            return "Leans the letterforms forward by about 9\u00B0 and narrows them by 4%.";
    }
    return "";
}

// An advance of 600 stays 600 for clean and becomes 588 for soft, 648 for poster and 576 for
// kinetic.
double widthFactor(VuveZirStarterPreset preset) {
    switch (preset) {
        case VuveZirStarterPreset::clean:
            return 1.0;
        case VuveZirStarterPreset::soft:
            return 0.98;
        case VuveZirStarterPreset::poster:
            return 1.08;
        case VuveZirStarterPreset::kinetic:
            return 0.96;
    }
    return 1.0;
}

template <>
std::optional<VuveZirStarterPreset> fromRawName<VuveZirStarterPreset>(std::string_view text) {
    return fromRawNameIn(presetNames, text);
}

void to_json(Json& json, VuveZirStarterPreset preset) {
    json = std::string(rawName(preset));
}

// Matches against the stored names, not the titles, so "soft" is read and "Soft" is looked up as a
// different name.
void from_json(const Json& json, VuveZirStarterPreset& preset) {
    std::string name = VuveZirCoding::text(json, "preset");
    auto parsed = fromRawName<VuveZirStarterPreset>(name);
    if (!parsed) VuveZirCoding::fail("The remix preset \"" + name + "\" is not known.");
    preset = *parsed;
}

}  // namespace glyphmere
