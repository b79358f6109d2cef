/*
 * Turns a text style into the settings of a font lookup and converts the style to and from JSON.
 * Kerning can be stated both by a switch and by a "kern" feature, so the kerning methods reduce
 * the two to one decision, and font() passes on only that result. drawnFontName() goes through
 * font(), so the name it reports belongs to the same axes and features that are drawn.
 */
#include "spaces/document/TypeStyle.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {
namespace {

constexpr const char* kernTag = "kern";

// An absent value stays absent instead of becoming 0, so the defaults applied to unset fields
// still work after scaling.
std::optional<double> scaled(const std::optional<double>& value, double scale) {
    if (!value) return std::nullopt;
    return *value * scale;
}

// An unset value writes no key at all, which keeps "not stated" distinct from a stored 0.
void setOptionalNumber(Json& json, const char* key, const std::optional<double>& value) {
    if (value) json[key] = SpacesCoding::finite(*value, key);
}

std::int64_t axisKey(const std::string& text) {
    std::int64_t key = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, key);
    // from_chars stops at the first character it can't use, so `rest` must have reached the end:
    // "12a" parses 12 and is then refused. A value outside 64 bits sets `error`. A leading space
    // or plus sign is refused too, while a minus sign is accepted.
    if (text.empty() || error != std::errc() || rest != end) {
        throw Error(ErrorDomain::json, "The variation axis key \"" + text + "\" is not a whole number.");
    }
    return key;
}

}  // namespace

std::optional<bool> TypeStyle::kerningOverride() const {
    // The switch wins even when the feature disagrees: kerning false with "kern" 1 gives false.
    // Without the switch, a nonzero feature value such as 2 counts as on.
    if (kerning) return *kerning;
    auto it = features.find(kernTag);
    if (it != features.end()) return it->second != 0;
    return std::nullopt;
}

bool TypeStyle::effectiveKerning() const {
    return kerningOverride().value_or(true);
}

std::map<std::string, std::int64_t> TypeStyle::featuresWithoutKerning() const {
    auto result = features;
    result.erase(kernTag);
    return result;
}

std::map<std::string, std::int64_t> TypeStyle::canonicalFeatures() const {
    auto result = featuresWithoutKerning();
    // Rewrites the feature from the decision, so "kern" 5 without a switch becomes 1. When nothing
    // states kerning, no "kern" entry is added and the font's own default applies.
    if (auto decision = kerningOverride()) result[kernTag] = *decision ? 1 : 0;
    return result;
}

void TypeStyle::setKerning(bool on) {
    kerning = on;
    // kerningOverride() would ignore a leftover entry, but it would still be written to JSON and
    // make otherwise equal styles compare unequal.
    features.erase(kernTag);
}

std::shared_ptr<const Font> TypeStyle::font() const {
    // Stored keys are any integers; only those that can be a four-byte tag reach the font.
    std::map<std::uint32_t, double> tags;
    for (const auto& [key, value] : axes) {
        // The range test must come before the cast, which would wrap a negative or larger key
        // round to some other tag. Keys left out here remain in `axes` and are still saved.
        if (key >= 0 && key <= std::int64_t(std::numeric_limits<std::uint32_t>::max())) {
            tags[std::uint32_t(key)] = value;
        }
    }
    std::map<std::string, int> settings;
    for (const auto& [tag, value] : canonicalFeatures()) {
        // Stored values are 64-bit and the font takes int, so 3000000000 is passed as 2147483647
        // rather than wrapping.
        settings[tag] = int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
    }
    return OpenType::font(fontName, size, tags, settings);
}

std::string TypeStyle::drawnFontName() const {
    const std::shared_ptr<const Font> drawn = font();
    // A face whose PostScript name differs from the requested one is a substitute, and its name
    // must not be reported as the style's.
    if (!drawn->loaded() || drawn->postScriptName() != fontName) return fontName;
    return drawn->drawnName();
}

TypeStyle TypeStyle::scaledForCanvas(double scale) const {
    // Returning early leaves out the multiplications and keeps unset fields and exact values
    // alone. In the scaled copy `leading` stays as it is, because it multiplies `size`: size 20 at
    // scale 2 gives 40 × 1.35 = 54, already twice the original 27.
    if (scale == 1) return *this;
    TypeStyle result = *this;
    result.size = size * scale;
    result.tracking = tracking * scale;
    result.lineHeight = scaled(lineHeight, scale);
    result.paragraphSpacing = scaled(paragraphSpacing, scale);
    result.wordSpacing = scaled(wordSpacing, scale);
    result.indent = scaled(indent, scale);
    return result;
}

void to_json(Json& out, const TypeStyle& style) {
    using SpacesCoding::finite;
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["fontName"] = style.fontName;
    json["size"] = finite(style.size, "size");
    json["leading"] = finite(style.leading, "leading");
    json["tracking"] = finite(style.tracking, "tracking");
    Json axes = Json::object();
    // JSON object keys are strings, so the integer tag is written in decimal, the form axisKey()
    // reads back.
    for (const auto& [tag, value] : style.axes) axes[std::to_string(tag)] = finite(value, "axes");
    json["axes"] = std::move(axes);
    Json features = Json::object();
    for (const auto& [tag, value] : style.features) features[tag] = value;
    json["features"] = std::move(features);
    json["text"] = style.text;
    if (style.alignment) json["alignment"] = *style.alignment;
    if (style.kerning) json["kerning"] = *style.kerning;
    setOptionalNumber(json, "lineHeight", style.lineHeight);
    setOptionalNumber(json, "paragraphSpacing", style.paragraphSpacing);
    setOptionalNumber(json, "wordSpacing", style.wordSpacing);
    setOptionalNumber(json, "indent", style.indent);
    if (style.casing) json["casing"] = *style.casing;
    if (style.underline) json["underline"] = *style.underline;
    if (style.strikethrough) json["strikethrough"] = *style.strikethrough;
    out = std::move(json);
}

void from_json(const Json& json, TypeStyle& style) {
    using namespace SpacesCoding;
    requireObject(json, "A text style");
    // Everything is read into a fresh style and moved over at the end, so an exception part way
    // leaves `style` unchanged and no old field survives a successful read.
    TypeStyle result;
    result.fontName = text(json, "fontName");
    result.size = number(json, "size");
    result.leading = number(json, "leading");
    result.tracking = number(json, "tracking");

    const Json& axes = requiredObject(json, "axes");
    // Two spellings of one number, such as "7" and "07", give the same key, and the one visited
    // later replaces the other.
    for (const auto& [key, value] : axes.items())
        result.axes[axisKey(key)] = numberValue(value, "the axis " + key);

    const Json& features = requiredObject(json, "features");
    for (const auto& [key, value] : features.items()) {
        result.features[key] = integerValue(value, "the feature " + key);
    }

    result.text = text(json, "text");
    // A null leaves the alignment unset, so attributed() falls back to left.
    if (const Json& value = member(json, "alignment"); !value.is_null()) {
        result.alignment = value.get<TextAlignmentOption>();
    }
    result.kerning = optionalBoolean(json, "kerning");
    result.lineHeight = optionalNumber(json, "lineHeight");
    result.paragraphSpacing = optionalNumber(json, "paragraphSpacing");
    result.wordSpacing = optionalNumber(json, "wordSpacing");
    result.indent = optionalNumber(json, "indent");
    if (const Json& value = member(json, "casing"); !value.is_null())
        result.casing = value.get<TextCaseOption>();
    result.underline = optionalBoolean(json, "underline");
    result.strikethrough = optionalBoolean(json, "strikethrough");
    style = std::move(result);
}

}  // namespace glyphmere
