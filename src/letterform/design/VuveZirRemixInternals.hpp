#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "letterform/design/VuveZirRemixEngine.hpp"
#include "letterform/design/VuveZirRemixRecipe.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

// The remix engine's own steps, shared by its source files and its tests.
namespace glyphmere::VuveZirRemixEngine {

inline constexpr double remixBaseline = 0.24;

// One face's shape for one character: polygons on the baseline and the advance, both in
// drawing-box units.
struct Outline {
    std::vector<Polygon> contours;
    double advance = 0;
    bool operator==(const Outline&) const = default;
};

// An installed face read through FreeType at 1,000 units per em, y up.
class RemixFace {
public:
    // The face a PostScript name stands for; throws RemixError::unavailableFont(name).
    static std::unique_ptr<RemixFace> open(const std::string& postScriptName);
    ~RemixFace();
    RemixFace(const RemixFace&) = delete;
    RemixFace& operator=(const RemixFace&) = delete;

    // The name the face answers to: the requested platform name for a stand-in, else its own.
    const std::string& postScriptName() const { return name_; }
    // The glyph of one UTF-16 unit; 0 when the face has none.
    unsigned glyph(char16_t unit) const;
    // The glyph's outline (closed subpaths); nothing when it has none or it cannot be read.
    std::optional<GraphicsPath> path(unsigned glyph) const;
    double advance(unsigned glyph) const;
    // The ink top of "H", else OS/2's cap height (version 2 or later), else 0.
    double capHeight() const;
    // OS/2's x-height (version 2 or later), else the ink top of "x".
    double xHeight() const;

private:
    struct Handles;
    RemixFace(std::unique_ptr<Handles> handles, std::string name);
    double inkTop(char16_t unit) const;
    std::unique_ptr<Handles> handles_;
    std::string name_;
};

// A faces' outline for a character at scale s: nothing when it has no glyph or no ink.
std::optional<Outline> outlineOf(const RemixFace& face, const std::string& character, double scale);
double faceScale(const RemixFace& face);
bool hasCapitalOnlyLowercase(const RemixFace& face);

// A polygon outline rasterised into a 320 × 320 grid, its ink box stretched onto the
// square of cells 12 to 308 on both axes. Row 0 is the bottom.
struct Silhouette {
    static constexpr int size = 320;
    std::vector<std::uint8_t> coverage;  // size × size, row by row from the bottom
    InkBounds bounds;

    // Nothing when the raster cannot be made.
    static std::optional<Silhouette> make(const std::vector<Polygon>& outline);
    // The signed distance in cells, positive inside the ink.
    std::vector<double> field() const;
};

// The zero level of a field as polygons in the box; empty when it does not chain into
// closed rings.
std::vector<Polygon> traced(const std::vector<double>& field, const InkBounds& bounds);

// The blend of two outlines through their silhouettes' fields, or nothing when their
// structures, overlap, ink or topology do not agree.
std::optional<std::vector<Polygon>> mixedContours(const std::vector<Polygon>& a,
                                                  const std::vector<Polygon>& b,
                                                  const VuveZirRemixRecipe& recipe);

// 64-bit FNV-1a over the bytes from a seed.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t seed);
// The amount as the shortest decimal that reads back to it, whole numbers with ".0".
std::string amountKey(double amount);
// The stable stroke identifier of a remixed glyph (a UUID text from two FNV-1a hashes).
std::string strokeIdentifier(const std::string& character, const VuveZirRemixRecipe& recipe);
// The preset's finish of every contour (thinned first).
std::vector<Polygon> styled(const std::vector<Polygon>& contours, VuveZirStarterPreset preset,
                            double baseline = remixBaseline);

// One face pair of the specimen and the amounts its sheets show.
struct SpecimenPair {
    std::string a;
    std::string b;
    std::vector<double> amounts;
};
const std::vector<SpecimenPair>& specimenPairs();
// The specimen of the given pairs over the given characters.
void writeSpecimen(const std::filesystem::path& folder, const std::vector<SpecimenPair>& pairs,
                   const std::vector<std::string>& characters);

void geometrySelfTest();
void silhouetteSelfTest();

}  // namespace glyphmere::VuveZirRemixEngine
