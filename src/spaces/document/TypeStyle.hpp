#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Json.hpp"
#include "spaces/document/TextAlignmentOption.hpp"
#include "spaces/document/TextCaseOption.hpp"

namespace glyphmere {

class AttributedText;
class Font;
struct Color;

// The text style of one role of a canvas, or of one imported text layer. Lengths are in
// points; the ranges are checked by the canvas and layout checks, not here.
struct TypeStyle {
    std::string fontName;  // PostScript name
    double size = 0;
    double leading = 1.35;  // multiple of size, used when lineHeight is absent
    double tracking = 0;    // points after every character
    // Axis tag read as a 32-bit big-endian integer ("wght" is 2003265652) to coordinate.
    std::map<std::int64_t, double> axes;
    std::map<std::string, std::int64_t> features;  // feature tag to value
    std::string text;
    std::optional<TextAlignmentOption> alignment;
    std::optional<bool> kerning;
    std::optional<double> lineHeight;
    std::optional<double> paragraphSpacing;
    std::optional<double> wordSpacing;
    std::optional<double> indent;
    std::optional<TextCaseOption> casing;
    std::optional<bool> underline;
    std::optional<bool> strikethrough;

    // The kerning decision the style states: the explicit switch, else a "kern" feature.
    std::optional<bool> kerningOverride() const;
    // Kerning is on unless something turns it off.
    bool effectiveKerning() const;
    std::map<std::string, std::int64_t> featuresWithoutKerning() const;
    // The features handed to the font system: without "kern", plus "kern" 1 or 0 when a
    // kerning decision exists.
    std::map<std::string, std::int64_t> canonicalFeatures() const;
    // Sets the explicit switch and drops any "kern" feature so the decision lives in one place.
    void setKerning(bool on);

    // The face of fontName at size with the axes and the canonical features, from the
    // process-wide font cache.
    std::shared_ptr<const Font> font() const;
    // The PostScript name of what the style draws (Font::drawnName: for a variable face the
    // named instance its axes land on, else the arbitrary instance's name); `fontName` itself
    // when that face is not installed.
    std::string drawnFontName() const;

    // The given text (or `text`) in this style and colour: case transform, fixed line
    // height, paragraph spacing and indent, tracking or kerning off, word spacing on blanks.
    AttributedText attributed(const std::optional<std::string>& text, const Color& color) const;

    // The style with its point values multiplied by a canvas scale; exactly 1 changes nothing.
    TypeStyle scaledForCanvas(double scale) const;

    bool operator==(const TypeStyle&) const = default;
};

void to_json(Json& json, const TypeStyle& style);
void from_json(const Json& json, TypeStyle& style);

}  // namespace glyphmere
