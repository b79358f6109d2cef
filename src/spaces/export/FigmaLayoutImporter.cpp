/*
 * Reads a layout document back into a typeboard, refusing input that breaks its format or size
 * limits. The board function checks the root object and then hands each frame to a single
 * FigmaLayoutReader, whose frame, layer and style methods go down one level of the JSON each. That
 * reader carries the layer and text totals and the font lookups from frame to frame, so the limits
 * apply to the document as a whole. A structural mistake throws and ends the import, while an
 * unavailable font just adds a warning to its canvas. Some optional text settings fall back to
 * defaults when their type is wrong.
 */
#include "spaces/export/FigmaLayoutImporter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Color.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/TextFolding.hpp"
#include "platform/Utf16Index.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/SpacesText.hpp"
#include "spaces/export/ExportText.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"

namespace glyphmere::FigmaLayoutImporter {
namespace {

constexpr std::size_t maximumFrames = 30;
constexpr std::size_t maximumFrameElements = 5'000;
// The total needs its own check: 30 frames of 5,000 layers would pass the two limits above with
// 150,000 layers.
constexpr std::size_t maximumElements = 50'000;
constexpr std::size_t maximumTotalTextBytes = 5'000'000;
constexpr std::size_t maximumNameUnits = 256;
constexpr std::size_t maximumFontNameCharacters = 256;
constexpr std::size_t maximumWarnings = 500;
constexpr std::size_t maximumWarningCharacters = 512;

constexpr const char* generalSentence =
    "Choose a Glyphmere layout JSON exported by the Figma bridge. Native .fig files are not supported.";

// Uses the exporter's domain and code, so failures in both directions carry the same identity and
// differ by their sentence.
Error invalid(const std::string& sentence) {
    return Error(FigmaLayoutExporter::errorDomain, sentence, FigmaLayoutExporter::errorCode);
}

// A UTF-8 text holds at least as many bytes as UTF-16 units and characters, so short texts
// pass without counting.
bool withinUnits(const std::string& text, std::size_t limit) {
    // With a limit of 256, a text of 200 bytes passes at once; 150 letters "é" take 300 bytes, are
    // counted, and pass as 150 units.
    return text.size() <= limit || Utf16Index::length(text) <= limit;
}
bool withinCharacters(const std::string& text, std::size_t limit) {
    return text.size() <= limit || SpacesText::characterCount(text) <= limit;
}

// Text of at most 256 UTF-16 units under the key, or nothing.
const std::string* shortText(const Json& object, const char* key) {
    // The pointer refers into the JSON object and is valid as long as that object is. Null covers
    // absent, not a text and too long alike, so a caller that must tell absence apart asks member
    // first.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return nullptr;
    const std::string& text = it->get_ref<const std::string&>();
    return withinUnits(text, maximumNameUnits) ? &text : nullptr;
}

double number(const Json& object, const char* key, std::optional<double> fallback = std::nullopt) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_number()) {
        const double value = it->get<double>();
        if (std::isfinite(value)) return value;
    }
    // The fallback stands in for an absent key and not for a bad value: with a fallback of 0, a
    // missing "radius" gives 0, but "radius": "4" or null throws.
    if (fallback && it == object.end()) return *fallback;
    throw invalid(std::string("Invalid numeric value: ") + key);
}

struct ColorValue {
    std::string hex;
    double alpha = 1;
};

ColorValue color(const Json* value) {
    if (!value || !value->is_object()) throw invalid("A layer is missing its color.");
    const double r = number(*value, "r"), g = number(*value, "g"), b = number(*value, "b");
    // Alpha may be left out and then means opaque; red, green and blue are required. A present
    // alpha must be a number like the others.
    const double a = number(*value, "a", 1.0);
    for (double component : {r, g, b, a}) {
        if (component < 0 || component > 1) throw invalid("A layer has an invalid color.");
    }
    return {Color{r, g, b, a}.rgbHex(), a};
}

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    // A key whose value is JSON null yields a pointer to that null, not nullptr, so callers see it
    // as present.
    return it == object.end() ? nullptr : &*it;
}

std::optional<bool> optionalBool(const Json& object, const char* key) {
    const Json* value = member(object, key);
    // A value of another type counts as not given and does not stop the import, unlike in number.
    if (value && value->is_boolean()) return value->get<bool>();
    return std::nullopt;
}

// An object of text to integer, or nothing.
std::optional<std::map<std::string, std::int64_t>> integerMap(const Json* value) {
    // Nothing is returned if a single value is unusable, so the caller gets the complete map or
    // none of it. 2.0 is taken as 2, while 2.5 rejects the map.
    if (!value || !value->is_object()) return std::nullopt;
    std::map<std::string, std::int64_t> result;
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (it->is_number_integer()) {
            // An unsigned value above the signed 64-bit maximum is held at that maximum, since a
            // plain conversion would turn it negative.
            result[it.key()] = it->is_number_unsigned() && it->get<std::uint64_t>() >
                                                               static_cast<std::uint64_t>(
                                                                   std::numeric_limits<std::int64_t>::max())
                                   ? std::numeric_limits<std::int64_t>::max()
                                   : it->get<std::int64_t>();
        } else if (it->is_number_float()) {
            const double number = it->get<double>();
            // The bound lies just below 2^63 (about 9.22e18), so the cast that follows is always
            // in range. The negated comparison also turns away NaN, which equals nothing.
            if (!(number == std::trunc(number)) || std::fabs(number) >= 9.2e18) return std::nullopt;
            result[it.key()] = static_cast<std::int64_t>(number);
        } else {
            return std::nullopt;
        }
    }
    return result;
}

// An object of text to number keyed by four-byte tags read big-endian; other keys dropped.
std::map<std::int64_t, double> axesOf(const Json* value) {
    std::map<std::int64_t, double> result;
    if (!value || !value->is_object()) return result;
    // All values are checked before any is stored, so one that is not a number empties the result.
    // A key of the wrong length costs just its own entry.
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (!it->is_number()) return {};
    }
    for (auto it = value->begin(); it != value->end(); ++it) {
        const std::string& key = it.key();
        if (key.size() != 4) continue;
        std::int64_t tag = 0;
        // The cast to an unsigned byte stops a negative char from filling the higher bits with
        // ones. "wght" becomes 0x77676874, the tag from which the exporter's axisKey made it.
        for (char c : key) tag = (tag << 8) | static_cast<std::uint8_t>(c);
        result[tag] = it->get<double>();
    }
    return result;
}

TextAlignmentOption alignmentOf(const Json& object) {
    const Json* value = member(object, "alignment");
    if (value && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (TextAlignmentOption option : allTextAlignmentOptions) {
            std::string upper = rawName(option);
            // Capitals are made by hand for ASCII letters, so the result does not depend on the
            // locale. The comparison is exact: a lowercase name in the document matches no option
            // whose name has letters, and the alignment falls back to left.
            for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            if (upper == text) return option;
        }
    }
    return TextAlignmentOption::left;
}

// One import: the running totals, the font cache and the faces' folded names.
class FigmaLayoutReader {
public:
    // The face list is held by reference and the lookups store positions in it, so it must outlive
    // the reader and stay unchanged. The root warnings are kept as the starting point for each
    // canvas.
    FigmaLayoutReader(const std::vector<Face>& fonts, std::vector<std::string> rootWarnings)
        : fonts_(fonts), rootWarnings_(std::move(rootWarnings)) {}

    TypeDirection frame(const Json& object) {
        const std::string* name = shortText(object, "name");
        if (!name) throw invalid("A frame has an invalid name.");
        const double width = number(object, "width");
        const double height = number(object, "height");
        const Json* elements = member(object, "elements");
        // Type and count are checked before any layer is read. An empty array passes, so a frame
        // may have no layers.
        if (!elements || !elements->is_array() || elements->size() > maximumFrameElements ||
            !std::all_of(elements->begin(), elements->end(), [](const Json& e) { return e.is_object(); })) {
            throw invalid("The frame contains too many layers.");
        }
        // The total grows before the layers are built, so an oversized document stops here without
        // building this frame's layers.
        layerTotal_ += elements->size();
        if (layerTotal_ > maximumElements) throw invalid("The layout contains too many layers.");

        // Each canvas gets its own copy of the document's warnings, to which its layers add their
        // font warnings.
        std::vector<std::string> warnings = rootWarnings_;
        ImportedLayout layout{width, height, {}};
        layout.layers.reserve(elements->size());
        for (const Json& element : *elements) layout.layers.push_back(layer(element, warnings));
        // Validity is judged with all the layers in place, and before the layout is moved into the
        // canvas below.
        if (!layout.isValid()) throw invalid("The layout has invalid bounds or typography.");
        const ColorValue paper = color(member(object, "paper"));

        TypeDirection canvas = TypeDirection::make(*name, {}, {});
        canvas.canvas = CanvasKind::imported;
        canvas.width = width;
        canvas.paper = paper.hex;
        canvas.importedLayout = std::move(layout);
        canvas.importedSource = ImportedLayoutSource::figma;
        // Two layers with the same name and the same unavailable font produce equal warnings,
        // which are merged here; the order of the layers is lost to the sort.
        canvas.importWarnings = ExportText::canonicallyDistinctSorted(std::move(warnings));
        return canvas;
    }

private:
    ImportedLayer layer(const Json& object, std::vector<std::string>& warnings) {
        // The section is required and also serves as the layer's name when there is no "name" key.
        // The exporter writes no such key, so its own layers come back named after their sections.
        const std::string* section = shortText(object, "section");
        if (!section) throw invalid("A layer has an invalid name.");
        const std::string* name = section;
        for (const char* key : {"name", "role"}) {
            // An absent key is fine, but a present one must hold a short text. The role is checked
            // in this way and not stored.
            if (!member(object, key)) continue;
            const std::string* text = shortText(object, key);
            if (!text) throw invalid("A layer has an invalid name.");
            if (key == std::string_view("name")) name = text;
        }
        const ColorValue fill = color(member(object, "color"));
        ImportedLayer result;
        result.name = *name;
        result.x = number(object, "x");
        result.y = number(object, "y");
        result.width = number(object, "width");
        result.height = number(object, "height");
        result.radius = number(object, "radius", 0.0);
        // The fill is split in two: the hex text holds red, green and blue, and the alpha becomes
        // the layer's opacity.
        result.color = fill.hex;
        result.opacity = fill.alpha;

        const Json* kind = member(object, "kind");
        const bool isText = kind && kind->is_string() && kind->get_ref<const std::string&>() == "text";
        const bool isRectangle =
            kind && kind->is_string() && kind->get_ref<const std::string&>() == "rectangle";
        // A missing kind, or one that is not a text, ends up here too.
        if (!isText && !isRectangle) {
            throw invalid("Unsupported layer kind. Export it again with the Glyphmere bridge.");
        }
        const Json* stroke = member(object, "stroke");
        const bool hasStrokeWidth = member(object, "strokeWidth") != nullptr;
        if (isRectangle) {
            // Without either stroke key the rectangle is complete; with just one of them the
            // import fails. The stroke's alpha is kept apart from its hex text, as with the fill.
            if (!stroke && !hasStrokeWidth) return result;
            if (!stroke || !hasStrokeWidth) throw invalid("A shape has an incomplete stroke.");
            const ColorValue strokeColor = color(stroke);
            result.strokeColor = strokeColor.hex;
            result.strokeOpacity = strokeColor.alpha;
            result.strokeWidth = number(object, "strokeWidth");
            return result;
        }
        if (stroke || hasStrokeWidth) throw invalid("Text strokes are not supported.");
        // This comes after the name is settled, because a font warning quotes it.
        result.style = style(object, result.name, warnings);
        return result;
    }

    TypeStyle style(const Json& object, const std::string& layerName, std::vector<std::string>& warnings) {
        const Json* text = member(object, "text");
        const Json* family = member(object, "fontFamily");
        const Json* styleName = member(object, "fontStyle");
        if (!text || !text->is_string() || !family || !family->is_string() || !styleName ||
            !styleName->is_string()) {
            throw invalid("A text layer is incomplete.");
        }
        const std::string& content = text->get_ref<const std::string&>();
        const std::string& familyText = family->get_ref<const std::string&>();
        const std::string& styleText = styleName->get_ref<const std::string&>();
        // The text and both font names are held to their limits before the text counts towards the
        // total.
        if (!TypeDirection::acceptsCanvasText(content) ||
            !withinCharacters(familyText, maximumFontNameCharacters) ||
            !withinCharacters(styleText, maximumFontNameCharacters)) {
            throw invalid("A text layer is too large.");
        }
        // The total is in UTF-8 bytes and runs on across all frames of the document.
        textTotal_ += content.size();
        if (textTotal_ > maximumTotalTextBytes) throw invalid("The layout contains too much text.");

        // The PostScript name the export wrote for a font that was not installed there, kept
        // so that the style goes on naming the designer's font ("Menlo-Regular", not "Menlo").
        // Only while the family and style are still the ones it spells: a font chosen later
        // in Figma leaves the old name behind.
        const Json* exportedName = member(object, "fontName");
        // Points into the JSON object and stays null unless the exported name passes the checks
        // below.
        const std::string* ownName = nullptr;
        if (exportedName && exportedName->is_string()) {
            const std::string& name = exportedName->get_ref<const std::string&>();
            const FigmaLayoutExporter::FontIdentity spelled = FigmaLayoutExporter::spelledIdentity(name);
            // "Menlo-Regular" beside family "menlo" and style "regular" is accepted, as case is
            // ignored. "ArialMT" beside "Arial" is not, since it spells "Arial MT".
            if (!name.empty() && withinCharacters(name, maximumFontNameCharacters) &&
                lowerCased(spelled.family) == lowerCased(familyText) &&
                lowerCased(spelled.style) == lowerCased(styleText))
                ownName = &name;
        }

        TypeStyle result;
        // The family and style come first because they hold what was last chosen in Figma. The
        // PostScript name is tried next, and a match by either adds no warning.
        if (const std::optional<std::size_t> face = match(familyText, styleText)) {
            result.fontName = fonts_[*face].name;
        } else if (const std::optional<std::size_t> named = ownName ? faceNamed(*ownName) : std::nullopt) {
            result.fontName = fonts_[*named].name;
        } else {
            // The style keeps naming the wanted font although no face here has it: by its
            // PostScript name if that was accepted, else by its family.
            result.fontName = ownName ? *ownName : familyText;
            warnings.push_back("Font \u201C" + familyText + " " + styleText +
                               "\u201D is unavailable; check the fallback for " + layerName + ".");
        }
        // The font size and the line height are required, while the spacings and the indent
        // default to 0.
        result.size = number(object, "fontSize");
        // The document has no leading. The line height set below takes precedence when the
        // exporter writes the style out again, so this value is not used there.
        result.leading = 1.35;
        result.tracking = number(object, "letterSpacing", 0.0);
        result.text = content;
        result.lineHeight = number(object, "lineHeight");
        result.paragraphSpacing = number(object, "paragraphSpacing", 0.0);
        result.indent = number(object, "paragraphIndent", 0.0);
        result.alignment = alignmentOf(object);
        result.underline = optionalBool(object, "underline");
        result.strikethrough = optionalBool(object, "strikethrough");
        // The features are assigned as a whole, so kerning is applied afterwards; in the other
        // order, a kerning setting kept among them would be overwritten. An unusable map leaves
        // the style's own features as they were.
        if (auto features = integerMap(member(object, "features"))) result.features = std::move(*features);
        if (const std::optional<bool> kerning = optionalBool(object, "kerning")) result.setKerning(*kerning);
        result.wordSpacing = number(object, "wordSpacing", 0.0);
        result.axes = axesOf(member(object, "axes"));
        return result;
    }

    // The position of the first face that bears a PostScript name, exactly, once per name.
    std::optional<std::size_t> faceNamed(const std::string& name) {
        // The stored result may be empty, so a name that was not found is not searched for again
        // either.
        if (const auto found = nameCache_.find(name); found != nameCache_.end()) return found->second;
        std::optional<std::size_t> result;
        for (std::size_t i = 0; i < fonts_.size() && !result; ++i) {
            if (fonts_[i].name == name) result = i;
        }
        nameCache_.emplace(name, result);
        return result;
    }

    // The position of the first face of the family and style (case ignored), once per pair.
    std::optional<std::size_t> match(const std::string& family, const std::string& style) {
        // The key keeps the case as given, so "Menlo" and "menlo" take two entries that hold the
        // same result.
        const auto key = std::make_pair(family, style);
        if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
        // The folded names are made at the first lookup and reused. They must keep the order and
        // length of the face list, because a position found in one is used as an index into the
        // other.
        if (folded_.empty() && !fonts_.empty()) {
            folded_.reserve(fonts_.size());
            for (const Face& face : fonts_)
                folded_.emplace_back(lowerCased(face.originalFamily), lowerCased(face.style));
        }
        const std::string wantedFamily = lowerCased(family), wantedStyle = lowerCased(style);
        std::optional<std::size_t> result;
        for (std::size_t i = 0; i < folded_.size(); ++i) {
            if (folded_[i].first == wantedFamily && folded_[i].second == wantedStyle) {
                result = i;
                break;
            }
        }
        cache_.emplace(key, result);
        return result;
    }

    const std::vector<Face>& fonts_;
    std::vector<std::string> rootWarnings_;
    // Family and style in lower case, one pair for each face at the same position as in fonts_;
    // empty until match first runs.
    std::vector<std::pair<std::string, std::string>> folded_;
    std::map<std::pair<std::string, std::string>, std::optional<std::size_t>> cache_;
    std::map<std::string, std::optional<std::size_t>> nameCache_;
    // These totals are never reset, so a reader serves one document.
    std::size_t layerTotal_ = 0;
    std::size_t textTotal_ = 0;
};

}  // namespace

TypeBoard board(std::string_view data, const std::vector<Face>& fonts) {
    // The size is checked before parsing, so an oversized document costs no parsing work.
    if (data.size() > static_cast<std::size_t>(maximumBytes)) throw invalid(generalSentence);
    const Json root = JsonCoding::parse(data, "Figma layout");
    if (!root.is_object()) throw invalid(generalSentence);
    const Json* format = member(root, "format");
    const Json* version = member(root, "version");
    const std::string* name = shortText(root, "name");
    const Json* frames = member(root, "frames");
    // The order of the tests matters: each type is checked before the value is read, since get_ref
    // throws its own error on a wrong type. The version is compared as a number, so 1.0 passes as
    // well as 1.
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != "quillnest-figma" ||
        !version || !version->is_number() || version->get<double>() != 1 || !name || !frames ||
        !frames->is_array() || frames->empty() || frames->size() > maximumFrames ||
        !std::all_of(frames->begin(), frames->end(), [](const Json& f) { return f.is_object(); })) {
        throw invalid(generalSentence);
    }
    std::vector<std::string> warnings;
    if (const Json* given = member(root, "warnings")) {
        if (!given->is_array() ||
            !std::all_of(given->begin(), given->end(), [](const Json& w) { return w.is_string(); })) {
            throw invalid("The Figma warnings are invalid.");
        }
        // Warnings beyond the first 500 are dropped without an error, but all of them must be
        // texts for the import to go on.
        for (std::size_t i = 0; i < given->size() && i < maximumWarnings; ++i) {
            const std::string& text = (*given)[i].get_ref<const std::string&>();
            // A text of at most 512 bytes cannot hold more than 512 characters, so the cut by
            // grapheme clusters is left to longer ones.
            warnings.push_back(text.size() <= maximumWarningCharacters
                                   ? text
                                   : ExportText::characterPrefix(text, maximumWarningCharacters));
        }
    }

    // One reader serves all frames, so the limits add up across them and a font used on several
    // canvases is looked up once.
    FigmaLayoutReader reader(fonts, std::move(warnings));
    TypeBoard result;
    result.name = *name;
    for (const Json& frame : *frames) result.directions.push_back(reader.frame(frame));
    // The first canvas exists because an empty frame list was refused above.
    result.selectedDirection = result.directions.front().id;
    return result;
}

TypeBoard boardFromFile(const std::filesystem::path& file, const std::vector<Face>& fonts) {
    // The same byte limit goes to the file reader, and board checks it again for data that does
    // not come from a file.
    return board(GlyphmereInputFile::read(file, maximumBytes), fonts);
}

}  // namespace glyphmere::FigmaLayoutImporter
