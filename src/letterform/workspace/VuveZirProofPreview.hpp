#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirKerningGroup.hpp"
#include "letterform/document/VuveZirKerningPair.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

typedef struct _cairo cairo_t;

// One line of proof text set in a project's drawn glyphs with their bearings, design widths
// and kerning: layout, drawing and hit testing without a display. Geometry is in points
// with the origin at the bottom-left corner of the view and y growing upward.
namespace glyphmere::VuveZirProofPreview {

inline constexpr double defaultMaximumEm = 96;
inline constexpr double sideMargin = 12;
inline constexpr double spaceAdvance = 0.3;     // ems
inline constexpr double missingAdvance = 0.78;  // ems: 0.08 + 0.62 + 0.08

struct Content {
    std::string text;
    VuveZirGlyphSet glyphs;  // keyed by character
    VuveZirMetrics metrics;  // only the baseline is used
    std::vector<VuveZirKerningGroup> kerningGroups;
    std::vector<VuveZirKerningPair> kerningPairs;
    double maximumEm = defaultMaximumEm;
    bool centered = false;
    std::optional<std::string> selectedCharacter;  // highlighted wherever it occurs
};

// The colours a view takes from its theme, and the ink of the glyphs.
struct Palette {
    VuveZirVectorMath::Color background{1, 1, 1, 1};
    VuveZirVectorMath::Color ink{0, 0, 0, 1};
    VuveZirVectorMath::Color separator{0, 0, 0, 0.1};
    VuveZirVectorMath::Color secondaryLabel{0, 0, 0, 0.5};
    VuveZirVectorMath::Color tertiaryLabel{0, 0, 0, 0.26};
    VuveZirVectorMath::Color accent{0, 0.48, 1, 1};
};

struct HitRegion {
    std::string character;
    GraphicsRect rect;
    bool operator==(const HitRegion&) const = default;
};

// One non-space character as set.
struct Cell {
    std::string character;
    GraphicsRect advance;  // pen position to pen position, the em box's height
    GraphicsRect box;      // the glyph's drawing box
    bool drawn = false;    // else a dashed box with the character written in it
    bool selected = false;
    bool operator==(const Cell&) const = default;
};

struct Line {
    double em = 0;
    double y0 = 0;  // bottom of the em box
    bool hasCharacters = false;
    std::vector<Cell> cells;
    std::vector<HitRegion> hitRegions;  // one per cell, in drawing order
};

// The user-perceived characters (extended grapheme clusters) of the text.
std::vector<std::string> characters(std::string_view text);
// The line's width at the em size, side margins and kerning included.
double estimatedWidth(const std::vector<std::string>& characters, double em, const Content& content);
// The line in a view of the given size. Setting stops after the first character whose
// advance ends past the right edge.
Line layOut(const Content& content, double width, double height);
// Draws the line into a view of the given size whose user space has y growing downward
// (as GTK gives it); the glyphs are drawn unflipped inside.
void draw(cairo_t* cr, const Content& content, const Line& line, const Palette& palette, double width,
          double height);
// The character of the first region holding the point (view coordinates, y upward).
std::optional<std::string> hitTest(const std::vector<HitRegion>& regions, double x, double y);

}  // namespace glyphmere::VuveZirProofPreview
