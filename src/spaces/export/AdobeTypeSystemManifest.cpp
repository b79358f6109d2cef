// The Adobe builder's manifest: every drawn element of freshly laid-out canvases as a text
// frame with its full typography or as a rectangle, with the settings Adobe cannot apply
// named in warnings. A pure function of its input.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <unicode/uchar.h>

#include "platform/JsonEncoder.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/Utf8Walk.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/ExportText.hpp"

namespace glyphmere::AdobeTypeSystemExporter {
namespace {

// The canvas count is tested before any layout, the other two totals after all canvases are laid
// out. Reaching a limit exactly is still accepted.
constexpr std::size_t maximumCanvases = 100;
constexpr std::size_t maximumItems = 50'000;
constexpr std::size_t maximumTextBytes = 5'000'000;
constexpr const char* fallbackTitle = "Glyphmere Type System";
constexpr const char* artworkWarning =
    "Spaces image artwork is omitted from editable Adobe builders. Use Preview PDF for a visual handoff.";
// Starts with a space because it is appended directly to a list of tags.
constexpr const char* retainedClosing =
    " are retained in metadata but are not applied automatically by the Adobe builder.";

// Callers share this one list by const reference; makeManifest copies it before adding a target's
// own sentence.
const std::vector<std::string>& sharedLimitations() {
    static const std::vector<std::string> sentences = {
        "Font files are not included. Every referenced font must be installed and licensed on the Adobe "
        "workstation.",
        "One Glyphmere canvas unit is mapped to one Adobe point; line wrapping can change between Pango and "
        "Adobe text engines.",
        "Variable-axis coordinates and arbitrary OpenType feature tags are preserved in legacy export "
        "metadata "
        "but are not applied automatically.",
        "Word spacing and explicit kerning preferences remain metadata because the Illustrator and InDesign "
        "DOMs use different controls.",
        "The builder creates a new native document and never modifies an already-open Adobe document.",
    };
    return sentences;
}

// The builder's self-check searches the Illustrator script for part of this sentence.
constexpr const char* illustratorLimitation =
    "Illustrator scripting applies one opacity to each path. Shapes with different fill and stroke opacities "
    "use the stroke opacity for both; keep the Glyphmere canvas for exact appearance.";

// Five decimals, so 1.2345678 becomes 1.23457. It keeps floating-point noise out of the manifest
// and out of the style keys.
double rounded(double value) {
    return std::round(value * 100000) / 100000;
}

std::string keyNumber(double value) {
    return NumberFormat::fixed(rounded(value), 5);
}

// White space and line breaks only (or nothing).
bool blank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        at += step.bytes;
        // A malformed byte counts as content, so a name holding one is kept and not replaced by a
        // default.
        if (!step.scalar || !u_isUWhiteSpace(static_cast<UChar32>(*step.scalar))) return false;
    }
    return true;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

template <class Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;  // std::map keeps byte order, which is code point order for UTF-8
}

// An explicit line height wins over leading. Without one, size 20 with leading 1.2 gives 24.
double lineHeightOf(const TypeStyle& style) {
    return style.lineHeight ? *style.lineHeight : style.size * style.leading;
}

// An unset alignment reads as left, so it shares a style key with an explicit left.
const char* alignmentName(const TypeStyle& style) {
    return rawName(style.alignment.value_or(TextAlignmentOption::left));
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Pads to two digits: 7 becomes "07", 12 stays "12", 100 stays "100".
std::string styleNumber(std::size_t number) {
    return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

// One instance runs through all canvases of an export, so style numbers, limits and warnings span
// the whole manifest. The map leads from a style key to its number, and numbering starts at 1.
struct Totals {
    std::map<std::string, std::size_t> styles;
    std::size_t nextStyle = 1;
    std::size_t items = 0;
    std::size_t textBytes = 0;
    std::set<std::string> warnings;
};

// The caller must have checked that element.text is set, since it is dereferenced at once. Besides
// building the item, this adds to the text size, the warnings and the style numbers in totals.
Item textItem(const CanvasElement& element, const TypeStyle& style, const CanvasPlan& plan,
              const std::string& section, std::size_t position, Totals& totals) {
    Item item;
    item.kind = "text";
    const std::string& plain = element.text->string();
    // Counts UTF-8 bytes, not characters, to match maximumTextBytes.
    totals.textBytes += plain.size();
    const auto axes = axisSettings(style);
    const auto features = featureSettings(style);
    if (!axes.empty())
        item.warnings.push_back("Variable axes " + joined(keysOf(axes), ", ") + retainedClosing);
    if (!features.empty())
        item.warnings.push_back("OpenType features " + joined(keysOf(features), ", ") + retainedClosing);
    // A word spacing of exactly 0 changes nothing in Adobe either, so it raises no warning.
    if (style.wordSpacing && *style.wordSpacing != 0)
        item.warnings.push_back(
            "Word spacing is retained in metadata because Adobe exposes it as percentages rather than "
            "Glyphmere "
            "points.");
    if (style.kerningOverride())
        item.warnings.push_back(
            "The explicit kerning preference is retained in metadata; Adobe's kerning engines vary by "
            "application and version.");
    // The item keeps its own list in order, while the set merges the same sentence coming from
    // many items into one.
    for (const std::string& warning : item.warnings) totals.warnings.insert(warning);

    if (element.role) item.role = rawName(*element.role);
    const std::string key = styleKey(style);
    auto found = totals.styles.find(key);
    // The counter advances only when the key is new. Keys A, B, A therefore get 1, 2 and 1, and
    // frames with equal typography share a number across canvases.
    if (found == totals.styles.end()) found = totals.styles.emplace(key, totals.nextStyle++).first;
    const std::string number = styleNumber(found->second);
    // The label is not part of the key, so the same number can appear with different labels when
    // equal typography serves two roles or sections.
    const std::string label = safeStyleLabel(item.role ? *item.role : section);

    // The plan's ink is the starting value. For text that is not empty, the attributes at its
    // first position decide the colour of the whole frame.
    std::optional<Color> colour = plan.ink;
    if (!element.text->empty()) {
        if (const TextAttributes* attributes = element.text->attributesAt(0)) colour = attributes->color;
    }
    item.color = rgba(colour);
    item.name = safeStyleLabel(item.role ? *item.role : "Text") + " " + std::to_string(position);
    item.text = plain;
    item.fontName = style.fontName;
    item.fontSize = rounded(style.size);
    item.lineHeight = rounded(lineHeightOf(style));
    item.trackingPoints = rounded(style.tracking);
    // Tracking relative to the type size, in thousandths: 1.25 at size 50 gives 25. Size 0 is
    // caught first because the division would give infinity or NaN.
    item.trackingThousandths = rounded(style.size == 0 ? 0 : style.tracking / style.size * 1000);
    item.alignment = lowered(alignmentName(style));
    item.paragraphSpacing = rounded(style.paragraphSpacing.value_or(0));
    item.wordSpacing = rounded(style.wordSpacing.value_or(0));
    item.firstLineIndent = rounded(style.indent.value_or(0));
    // Comparing with an optional holding true makes an unset value count as off.
    item.underline = style.underline == std::optional<bool>(true);
    item.strikethrough = style.strikethrough == std::optional<bool>(true);
    item.kerning = style.effectiveKerning();
    item.axes = axes;
    item.features = features;
    item.paragraphStyle = "Glyphmere P" + number + ": " + label;
    item.characterStyle = "Glyphmere C" + number + ": " + label;
    return item;
}

// Also receives elements that have text but no style, which then appear as plain rectangles
// without their text.
Item shapeItem(const CanvasElement& element, std::size_t position) {
    Item item;
    item.kind = "shape";
    item.name = safeStyleLabel("Shape") + " " + std::to_string(position);
    item.color = rgba(element.color);
    // A negative radius becomes 0. The caller has already rejected radii that are not finite.
    item.radius = rounded(std::max(element.radius, 0.0));
    // Stroke colour and width are set together or not at all, so an item with a stroke has a width
    // above 0.
    if (element.strokeColor && element.strokeWidth > 0) {
        item.stroke = rgba(element.strokeColor);
        item.strokeWidth = rounded(element.strokeWidth);
    }
    return item;
}

// Builds one canvas from its laid-out plan and adds its items and warnings to the shared totals. A
// single bad rectangle throws and so ends the whole export, not just this canvas.
Canvas canvasRecord(const TypeDirection& direction, std::size_t index, const CanvasPlan& plan,
                    Totals& totals) {
    const double width = plan.size.width, height = plan.size.height;
    // NaN and infinity are refused here, before they could reach the rounding and the JSON, which
    // has no notation for them.
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0))
        throw ExportError::invalidCanvas(direction.name);
    Canvas canvas;
    // The fallback number counts from 1, so a blank name at index 0 becomes "Canvas 1".
    canvas.name = blank(direction.name) ? "Canvas " + std::to_string(index + 1) : direction.name;
    canvas.sourceKind = direction.canvasDisplayName();
    canvas.width = rounded(width);
    canvas.height = rounded(height);
    canvas.paper = rgba(plan.paper);

    bool omittedImages = false;
    for (const CanvasElement& element : plan.elements) {
        // Images leave no item and use up no position; however many there are, the canvas gets one
        // warning.
        if (element.image) {
            omittedImages = true;
            continue;
        }
        const CanvasRect& frame = element.rect;
        // A rectangle may run backwards. With x 10 and width -4 the left edge is 6 and the width
        // 4, so items leave here with positive sizes.
        const double minX = std::min(frame.x, frame.x + frame.width);
        const double minY = std::min(frame.y, frame.y + frame.height);
        const double w = std::fabs(frame.width), h = std::fabs(frame.height);
        if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(w) || !std::isfinite(h) ||
            !std::isfinite(element.radius) || !(w > 0) || !(h > 0))
            throw ExportError::invalidCanvas(direction.name);
        ++totals.items;
        // Positions start at 1 on each canvas and count kept items only, so skipped images leave
        // no gaps in the names.
        const std::size_t position = canvas.items.size() + 1;
        // This default stays when no section has the element's id; otherwise the first match
        // supplies the title.
        std::string section = "Canvas";
        for (const CanvasSection& candidate : plan.sections) {
            if (candidate.id == element.sectionID) {
                section = candidate.title;
                break;
            }
        }
        // Text and style must both be present for a text frame, because textItem dereferences
        // both.
        Item item = element.text && element.style
                        ? textItem(element, *element.style, plan, section, position, totals)
                        : shapeItem(element, position);
        item.section = section;
        item.x = rounded(minX);
        item.y = rounded(minY);
        item.width = rounded(w);
        item.height = rounded(h);
        canvas.items.push_back(std::move(item));
    }

    // The set drops repeated import warnings and sorts the rest, which keeps the output the same
    // from run to run.
    std::set<std::string> sourceWarnings;
    if (direction.importWarnings)
        sourceWarnings.insert(direction.importWarnings->begin(), direction.importWarnings->end());
    if (omittedImages) sourceWarnings.insert(artworkWarning);
    canvas.sourceWarnings.assign(sourceWarnings.begin(), sourceWarnings.end());
    totals.warnings.insert(sourceWarnings.begin(), sourceWarnings.end());
    return canvas;
}

Json rgbaJson(const RGBA& colour) {
    return Json{{"r", colour.r}, {"g", colour.g}, {"b", colour.b}, {"a", colour.a}};
}

// An empty optional leaves its key out entirely instead of writing null, so a reader of the
// manifest has to test for the key's presence.
template <class T>
void optionalField(Json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

Json itemJson(const Item& item) {
    Json json = {{"kind", item.kind},
                 {"name", item.name},
                 {"section", item.section},
                 {"x", item.x},
                 {"y", item.y},
                 {"width", item.width},
                 {"height", item.height},
                 {"color", rgbaJson(item.color)},
                 {"radius", item.radius},
                 {"warnings", item.warnings}};
    optionalField(json, "role", item.role);
    if (item.stroke) json["stroke"] = rgbaJson(*item.stroke);
    optionalField(json, "strokeWidth", item.strokeWidth);
    optionalField(json, "text", item.text);
    optionalField(json, "fontName", item.fontName);
    optionalField(json, "fontSize", item.fontSize);
    optionalField(json, "lineHeight", item.lineHeight);
    optionalField(json, "trackingPoints", item.trackingPoints);
    optionalField(json, "trackingThousandths", item.trackingThousandths);
    optionalField(json, "alignment", item.alignment);
    optionalField(json, "paragraphSpacing", item.paragraphSpacing);
    optionalField(json, "wordSpacing", item.wordSpacing);
    optionalField(json, "firstLineIndent", item.firstLineIndent);
    optionalField(json, "underline", item.underline);
    optionalField(json, "strikethrough", item.strikethrough);
    optionalField(json, "kerning", item.kerning);
    // Text without axes or features still gets an empty object here, while a shape has no such key
    // at all.
    if (item.axes) json["axes"] = item.axes->empty() ? Json::object() : Json(*item.axes);
    if (item.features) json["features"] = item.features->empty() ? Json::object() : Json(*item.features);
    optionalField(json, "paragraphStyle", item.paragraphStyle);
    optionalField(json, "characterStyle", item.characterStyle);
    return json;
}

}  // namespace

// Forwards to the overload below with the regular canvas layout; passing another PlanMaker there
// replaces just that step.
Manifest makeManifest(const std::vector<TypeDirection>& directions, std::string_view title,
                      AdobeTypeSystemTarget target) {
    return makeManifest(directions, title, target,
                        [](const TypeDirection& direction) { return CanvasPlan(direction); });
}

// Checks the selection, lays out and records the canvases in the given order, then fills in the
// manifest's own fields. That order decides the style numbers and the default canvas names. A
// failure at any point throws, so no partial manifest is returned.
Manifest makeManifest(const std::vector<TypeDirection>& directions, std::string_view title,
                      AdobeTypeSystemTarget target, const PlanMaker& layout) {
    if (directions.empty()) throw ExportError::emptySelection();
    if (directions.size() > maximumCanvases) throw ExportError::tooManyCanvases();
    Totals totals;
    Manifest manifest;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const TypeDirection& direction = directions[i];
        // Validity is tested before layout() sees the canvas; the plan it returns is checked
        // separately in canvasRecord.
        if (!direction.isValid()) throw ExportError::invalidCanvas(direction.name);
        manifest.canvases.push_back(canvasRecord(direction, i, layout(direction), totals));
    }
    // The totals cover all canvases together, so several that would fit one by one can still be
    // refused as a group.
    if (totals.items > maximumItems || totals.textBytes > maximumTextBytes)
        throw ExportError::tooMuchContent();

    manifest.limitations = sharedLimitations();
    // Has to precede the next insert, which copies the limitations into the warnings as well.
    if (target == AdobeTypeSystemTarget::illustrator) manifest.limitations.push_back(illustratorLimitation);
    totals.warnings.insert(manifest.limitations.begin(), manifest.limitations.end());
    manifest.target = displayName(target);
    manifest.title = blank(title) ? std::string(fallbackTitle) : std::string(title);
    // Uses manifest.title, not the argument, so a blank title has already been replaced and gives
    // "Glyphmere-Type-System" as the stem.
    manifest.suggestedDocumentName = suggestedDocumentFilename(manifest.title, target);
    // Copied from a set, so the warnings come out sorted and without repeats, not in the order
    // they were found.
    manifest.warnings.assign(totals.warnings.begin(), totals.warnings.end());
    return manifest;
}

// Turns the manifest into the JSON text for the script. Items are collected per canvas first, then
// moved into that canvas's object to avoid copying large arrays.
std::string jsonString(const Manifest& manifest) {
    Json canvases = Json::array();
    for (const Canvas& canvas : manifest.canvases) {
        Json items = Json::array();
        for (const Item& item : canvas.items) items.push_back(itemJson(item));
        canvases.push_back({{"name", canvas.name},
                            {"sourceKind", canvas.sourceKind},
                            {"width", canvas.width},
                            {"height", canvas.height},
                            {"paper", rgbaJson(canvas.paper)},
                            {"sourceWarnings", canvas.sourceWarnings},
                            {"items", std::move(items)}});
    }
    const Json json = {
        {"format", manifest.format},       {"version", manifest.version},
        {"generator", manifest.generator}, {"target", manifest.target},
        {"title", manifest.title},         {"suggestedDocumentName", manifest.suggestedDocumentName},
        {"units", manifest.units},         {"limitations", manifest.limitations},
        {"warnings", manifest.warnings},   {"canvases", std::move(canvases)}};
    return JsonEncoder::encodeCompactSortedForScript(json);
}

std::optional<std::string> tag(std::int64_t code) {
    return DeveloperHandoff::tag(code);
}

// Axes whose numeric code has no tag are dropped. The result is ordered by tag, so the order in
// style.axes does not affect the warnings or the style key.
std::map<std::string, double> axisSettings(const TypeStyle& style) {
    std::map<std::string, double> result;
    for (const auto& [code, value] : style.axes) {
        if (auto text = tag(code)) result[*text] = rounded(value);
    }
    return result;
}

// Entries with an invalid tag are dropped, but a value of 0 is kept: a feature switched off, such
// as "liga" 0, is still a setting to report.
std::map<std::string, std::int64_t> featureSettings(const TypeStyle& style) {
    std::map<std::string, std::int64_t> result;
    for (const auto& [key, value] : style.canonicalFeatures()) {
        if (DeveloperHandoff::validTag(key)) result[key] = value;
    }
    return result;
}

// Two styles with equal keys share one Adobe style number. The key holds resolved values, so size
// 20 with leading 1.2 matches an explicit line height of 24. Colour and role are left out, and
// text that differs only in those shares a number. A new typographic setting on the item belongs
// here too, or frames that differ in it would share a number.
std::string styleKey(const TypeStyle& style) {
    std::vector<std::string> axes, features;
    for (const auto& [key, value] : axisSettings(style)) axes.push_back(key + "=" + keyNumber(value));
    for (const auto& [key, value] : featureSettings(style))
        features.push_back(key + "=" + std::to_string(value));
    const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    const std::vector<std::string> components = {
        style.fontName,
        keyNumber(style.size),
        keyNumber(lineHeightOf(style)),
        keyNumber(style.tracking),
        alignmentName(style),
        keyNumber(style.paragraphSpacing.value_or(0)),
        keyNumber(style.wordSpacing.value_or(0)),
        keyNumber(style.indent.value_or(0)),
        flag(style.underline == std::optional<bool>(true)),
        flag(style.strikethrough == std::optional<bool>(true)),
        flag(style.effectiveKerning()),
        joined(axes, ","),
        joined(features, ","),
    };
    // The control character keeps neighbouring fields apart, since commas and equals signs already
    // occur inside the axis and feature lists.
    return joined(components, "\x1f");
}

// Splits the text at separators and joins the pieces with single spaces, so "[Body]: Large"
// becomes "Body Large". The result has at most 36 characters.
std::string safeStyleLabel(std::string_view text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        const std::string_view bytes = text.substr(at, step.bytes);
        at += step.bytes;
        // A malformed sequence becomes U+FFFD, which is not a separator, so it stays visible in
        // the label and the output remains valid UTF-8.
        const char32_t scalar = step.scalar.value_or(0xFFFD);
        const bool separator = u_charType(static_cast<UChar32>(scalar)) == U_CONTROL_CHAR ||
                               u_isUWhiteSpace(static_cast<UChar32>(scalar)) ||
                               std::u32string_view(U"[]/:\\").find(scalar) != std::u32string_view::npos;
        if (separator) {
            // A moved-from string has an unspecified value, so piece is cleared explicitly before
            // the next characters are added.
            if (!piece.empty()) pieces.push_back(std::move(piece));
            piece.clear();
        } else if (step.scalar) {
            piece += bytes;
        } else {
            Utf8Walk::append(piece, 0xFFFD);
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    const std::string label = ExportText::characterPrefix(joined(pieces, " "), 36);
    // Text made up of separators alone, or empty text, would leave a style or item without a name.
    return label.empty() ? "Text" : label;
}

// A missing color gives the default RGBA. Components are held between 0 and 1: 1.4 becomes 1 and
// -0.2 becomes 0.
RGBA rgba(const std::optional<Color>& color) {
    if (!color) return {};
    // NaN fails the comparison with 0 and therefore becomes 0 too; clamping with min and max alone
    // would not ensure that.
    const auto component = [](double value) { return value >= 0 ? rounded(std::min(value, 1.0)) : 0.0; };
    return {component(color->red), component(color->green), component(color->blue), component(color->alpha)};
}

}  // namespace glyphmere::AdobeTypeSystemExporter
