#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontFile.hpp"

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;
typedef struct hb_face_t hb_face_t;

namespace glyphmere {

// A four-character tag ("OS/2", "wght") as a big-endian 32-bit number.
constexpr std::uint32_t fourCharacterTag(const char (&tag)[5]) {
    return (std::uint32_t(std::uint8_t(tag[0])) << 24) | (std::uint32_t(std::uint8_t(tag[1])) << 16) |
           (std::uint32_t(std::uint8_t(tag[2])) << 8) | std::uint32_t(std::uint8_t(tag[3]));
}
std::string tagText(std::uint32_t tag);

// Symbolic trait bits of a font (the class in the top four bits).
namespace FontTraits {
inline constexpr std::uint32_t italic = 1u << 0;
inline constexpr std::uint32_t bold = 1u << 1;
inline constexpr std::uint32_t monospace = 1u << 10;
inline constexpr int classShift = 28;
}  // namespace FontTraits

struct VariationAxis {
    std::uint32_t tag = 0;
    double minimum = 0, defaultValue = 0, maximum = 0;
    std::string name;
    bool operator==(const VariationAxis&) const = default;
};

// The engine's PostScript name of a variable font's face at a fontconfig index (FontFile),
// for the named instances and the default instance: the instance's own name when it names
// itself (fvar postScriptNameID), else the family prefix (name 25, else 16, else 1) and the
// instance's subfamily name, each with only letters and digits, joined by "-"
// ("Inter-BoldItalic"). None for a static face or a face without such names.
std::optional<std::string> variableInstanceName(hb_face_t* face, int index);

// One named instance of a variable font.
struct NamedInstance {
    int number = 0;              // in the font's list, from 0
    std::string postScriptName;  // as variableInstanceName makes it; empty when it has none
    std::string style;           // its subfamily name
    std::map<std::uint32_t, double> coordinates;
    bool operator==(const NamedInstance&) const = default;
};

// One face at a size with variation values and feature settings, read through HarfBuzz.
// Immutable once made and safe to share between threads. Made by TextEngine::font.
class Font {
public:
    struct Description {
        std::string postScriptName;  // the name of the face drawn
        std::string family;          // its family name as fontconfig lists it
        std::string style;           // its style name, empty when none
        FontFile file;
        std::string pangoFamily;  // the unique family that selects exactly this face
    };
    Font(Description description, double size, std::map<std::uint32_t, double> axes,
         std::map<std::string, int> features);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& postScriptName() const { return description_.postScriptName; }
    const std::string& familyName() const { return description_.family; }
    const std::string& styleName() const { return description_.style; }
    const FontFile& file() const { return description_.file; }
    // The family that selects exactly this face in TextEngine's font maps; empty when none.
    const std::string& pangoFamily() const { return description_.pangoFamily; }
    double size() const { return size_; }
    const std::map<std::uint32_t, double>& axes() const { return axes_; }
    const std::map<std::string, int>& features() const { return features_; }
    // False when the file could not be opened as a font (every reading then answers empty).
    bool loaded() const;

    // The raw bytes of a table; nothing when the font has no such table.
    std::optional<std::string_view> table(std::uint32_t tag) const;
    std::vector<std::uint32_t> tableTags() const;
    int glyphCount() const;
    std::uint32_t symbolicTraits() const;
    // Naming-table entry (English preferred); empty when absent.
    std::string name(unsigned nameId) const;
    std::vector<VariationAxis> variationAxes() const;
    // The design coordinates in effect (named instance, then the requested axes).
    std::map<std::uint32_t, double> variationValues() const;
    // The named instances of a variable face, in its order; none for a static one.
    std::vector<NamedInstance> namedInstances() const;
    // The named instance at the coordinates in effect; none off every instance.
    std::optional<NamedInstance> drawnInstance() const;
    // The named instance nearest the coordinates in effect (the sum over the axes of each
    // distance as a share of the axis range; the first of equally near ones).
    std::optional<NamedInstance> nearestInstance() const;
    // The PostScript name of what is drawn: the face's own for a static face; for a variable
    // one the named instance at the coordinates in effect, else the name OpenType gives an
    // arbitrary instance: the family prefix, then "_" + value + tag for every axis off its
    // default ("Inter_350wght").
    std::string drawnName() const;

    // Metrics in points at this font's size.
    std::optional<std::uint32_t> glyph(char32_t scalar) const;
    double advance(std::uint32_t glyph) const;
    double ascent() const;
    double descent() const;  // negative below the baseline
    double xHeight() const;
    double capHeight() const;

    // A new Pango description (caller frees) that draws exactly this face at this size
    // (absolute size) with these variation values, in TextEngine's font maps.
    PangoFontDescription* newPangoDescription() const;
    // The feature settings for pango_attr_font_features_new ("kern=1,liga=0").
    std::string pangoFeatures() const;
    // Sets this font on the whole layout: its description, and its feature settings as an
    // attribute over all the text (added to the layout's attributes). The layout's context
    // must come from TextEngine::fontMap().
    void applyTo(PangoLayout* layout) const;

private:
    struct Impl;
    Description description_;
    double size_;
    std::map<std::uint32_t, double> axes_;
    std::map<std::string, int> features_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace glyphmere
