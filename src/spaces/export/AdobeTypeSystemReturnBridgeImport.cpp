// The return import: a return document becomes a new typeboard of imported canvases.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <utility>

#include <unicode/uchar.h>

#include "platform/Color.hpp"
#include "platform/FiniteRange.hpp"
#include "platform/Utf8Walk.hpp"
#include "platform/Uuid.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"
#include "spaces/export/ExportText.hpp"

namespace glyphmere {
namespace {

// Turns a return document into a typeboard. The board overload for raw bytes decodes them and
// gathers the face names, then hands over to the overload for documents, which checks the identity
// and passes the canvases in order to one Converter. The Converter checks each canvas and layer
// against its limits, converts it, collects its warnings and keeps running totals across the
// canvases. A broken limit throws an ImportError, so no partial board is returned. The scope names
// and the refusal sentences are defined here too.
constexpr RawNames<AdobeReturnScope, 3> scopeNames{{
    {AdobeReturnScope::prompt, "prompt"},
    {AdobeReturnScope::selection, "selection"},
    {AdobeReturnScope::document, "document"},
}};
static_assert(coversCasesInOrder(scopeNames));

}  // namespace

// script() writes these names into the generated text, where chooseSelection compares them with
// "selection" and "document", so a changed name must change there as well.
const char* rawName(AdobeReturnScope value) {
    return rawNameIn(scopeNames, value).data();
}

template <>
std::optional<AdobeReturnScope> fromRawName<AdobeReturnScope>(std::string_view name) {
    return fromRawNameIn(scopeNames, name);
}

namespace AdobeTypeSystemReturnBridge {

// The kind is also passed on as the number of the base error. The enumeration counts from 1, so
// tooLarge is 3 and tooMuchContent is 7; reordering the cases changes those numbers.
ImportError::ImportError(Kind kind, std::string sentence)
    : Error(errorDomain, std::move(sentence), static_cast<int>(kind)), kind_(kind) {}

ImportError ImportError::invalidCanvas(const std::string& canvasName) {
    return ImportError(Kind::invalidCanvas,
                       "The Adobe canvas " + canvasName + " has invalid bounds or too many layers.");
}
ImportError ImportError::invalidLayer(const std::string& layerName) {
    return ImportError(Kind::invalidLayer,
                       "The Adobe layer " + layerName + " contains invalid geometry, color, or typography.");
}
ImportError ImportError::tooLarge() {
    return ImportError(Kind::tooLarge,
                       "The Adobe return file is larger than Glyphmere\u2019s 20 MB safety limit.");
}
ImportError ImportError::unsupportedFormat() {
    return ImportError(
        Kind::unsupportedFormat,
        "Choose a version 1 Glyphmere Adobe return JSON file. Native .ai and .indd files are not "
        "imported directly.");
}
ImportError ImportError::emptyDocument() {
    return ImportError(Kind::emptyDocument, "The Adobe return file does not contain any canvases or pages.");
}
ImportError ImportError::tooManyCanvases() {
    return ImportError(Kind::tooManyCanvases,
                       "The Adobe return file contains more than 100 canvases or pages.");
}
// The sentence repeats maximumLayers and maximumTextBytes as words, so it must change with them.
ImportError ImportError::tooMuchContent() {
    return ImportError(Kind::tooMuchContent,
                       "The Adobe return file contains more than 50,000 layers or 5,000,000 bytes of text.");
}

namespace {

// Ten canvases of 5,000 layers reach the total of 50,000 exactly and still pass, because both
// limits are tested with "greater than".
constexpr std::size_t maximumCanvasLayers = 5'000;
constexpr std::size_t maximumLayers = 50'000;
constexpr std::size_t maximumTextBytes = 5'000'000;

// A component outside 0 to 1 is refused, not clamped, so hex() is only given components that are
// in range.
bool validColor(const AdobeReturnColor& color) {
    return finiteWithin(color.r, 0, 1) && finiteWithin(color.g, 0, 1) && finiteWithin(color.b, 0, 1) &&
           finiteWithin(color.a, 0, 1);
}

// The alpha is fixed at 1 because the hex text has no place for it; layers and strokes keep theirs
// as a separate opacity.
std::string hex(const AdobeReturnColor& color) {
    return Color{color.r, color.g, color.b, 1}.rgbHex();
}

// Leading and trailing white space and line breaks removed.
std::string trimmed(std::string_view text) {
    // A step that yields no scalar does not count as space, so trimming stops in front of it.
    auto space = [](const Utf8Walk::Step& step) {
        return step.scalar && u_hasBinaryProperty(static_cast<UChar32>(*step.scalar), UCHAR_WHITE_SPACE);
    };
    std::size_t start = 0;
    while (start < text.size()) {
        const Utf8Walk::Step step = Utf8Walk::next(text, start);
        if (!space(step)) break;
        start += step.bytes;
    }
    std::size_t end = text.size();
    // Stopping at start, not at 0, covers text made of white space alone: start has already
    // reached the end, the loop is skipped and the result is empty.
    while (end > start) {
        const Utf8Walk::Step step = Utf8Walk::previous(text, end);
        if (!space(step)) break;
        end -= step.bytes;
    }
    return std::string(text.substr(start, end - start));
}

// Exactly four ASCII letters or digits.
bool isTag(const std::string& key) {
    return key.size() == 4 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Only ASCII letters are folded, so "Center" matches. A missing or unknown value becomes left and
// is not an error.
TextAlignmentOption alignmentOf(const std::optional<std::string>& text) {
    if (!text) return TextAlignmentOption::left;
    std::string lower = *text;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "center") return TextAlignmentOption::center;
    if (lower == "right") return TextAlignmentOption::right;
    if (lower == "justified" || lower == "justify") return TextAlignmentOption::justified;
    return TextAlignmentOption::left;
}

// A canvas's warnings: equal texts collapse as they arrive; canonically equivalent ones when
// sorted by their composed forms' scalars (the byte order of UTF-8).
class WarningSet {
public:
    void add(const std::string& warning) {
        if (seen_.insert(warning).second) order_.push_back(warning);
    }
    void add(const std::optional<std::vector<std::string>>& warnings) {
        if (warnings)
            for (const std::string& warning : *warnings) add(warning);
    }

    // Moves the list out, which is why it can only be called on an expiring set: the set is spent
    // afterwards.
    std::vector<std::string> sorted() && { return ExportText::canonicallyDistinctSorted(std::move(order_)); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> order_;
};

// Repeated for documents that never went through decode, such as the altered copy in the
// self-check. The format is tested before the canvas count, so a foreign file is reported as such
// and not as empty.
void requireIdentity(const AdobeReturnDocument& document) {
    if (document.format != "quillnest-adobe-return" || document.version != 1 ||
        (document.sourceApplication != "Illustrator" && document.sourceApplication != "InDesign")) {
        throw ImportError::unsupportedFormat();
    }
    if (document.canvases.empty()) throw ImportError::emptyDocument();
    if (document.canvases.size() > maximumCanvases) throw ImportError::tooManyCanvases();
}

// The text style of a text layer whose size has passed its limit.
TypeStyle textStyle(const AdobeReturnLayer& layer) {
    const double size = *layer.fontSize;
    TypeStyle style;
    style.fontName = "Helvetica";
    // The font name wins over the family, and a name that is blank after trimming passes the
    // choice on. Helvetica stays when neither is usable.
    for (const std::optional<std::string>* candidate : {&layer.fontName, &layer.fontFamily}) {
        if (!*candidate) continue;
        std::string name = trimmed(**candidate);
        if (!name.empty()) {
            style.fontName = std::move(name);
            break;
        }
    }
    // Tracking in points wins. Otherwise thousandths are scaled by the size: 20 at size 48 gives
    // 48 * 20 / 1000 = 0.96 points.
    const double tracking =
        layer.trackingPoints ? *layer.trackingPoints : size * layer.trackingThousandths.value_or(0) / 1000;
    const double lineHeight = layer.lineHeight ? *layer.lineHeight : size * 1.35;
    const double paragraphSpacing = layer.paragraphSpacing.value_or(0);
    const double wordSpacing = layer.wordSpacing.value_or(0);
    const double indent = layer.firstLineIndent.value_or(0);
    // The limits apply after the defaults are filled in, so derived values are tested too: 200
    // thousandths at size 1,000 gives a tracking of 200, which is refused.
    if (!finiteWithin(tracking, -100, 100) || !finiteWithin(lineHeight, 1, 2'000) ||
        !finiteWithin(paragraphSpacing, -1'000, 1'000) || !finiteWithin(wordSpacing, -1'000, 1'000) ||
        !finiteWithin(indent, -1'000, 1'000)) {
        throw ImportError::invalidLayer(layer.name);
    }
    style.size = size;
    style.tracking = tracking;
    style.text = *layer.text;
    style.alignment = alignmentOf(layer.alignment);
    if (layer.kerning) style.setKerning(*layer.kerning);
    if (layer.axes) {
        for (const auto& [key, value] : *layer.axes) {
            // An unusable axis is skipped and does not refuse the layer.
            if (!isTag(key) || !std::isfinite(value)) continue;
            std::int64_t tag = 0;
            // Packs the four characters into one number, first character highest: "wght" becomes
            // 0x77676874. Features below keep their text key instead.
            for (char c : key) tag = (tag << 8) | static_cast<std::uint8_t>(c);
            style.axes[tag] = value;
        }
    }
    if (layer.features) {
        for (const auto& [key, value] : *layer.features) {
            if (isTag(key)) style.features[key] = value;
        }
    }
    // The ratio is held between 1 and 2.5 while the exact height is kept beside it. A height of 52
    // at size 48 gives about 1.08; a height of 24 gives 0.5 and is raised to 1.
    style.leading = std::clamp(lineHeight / size, 1.0, 2.5);
    style.lineHeight = lineHeight;
    style.paragraphSpacing = paragraphSpacing;
    style.wordSpacing = wordSpacing;
    style.indent = indent;
    style.underline = layer.underline == true;
    style.strikethrough = layer.strikethrough == true;
    return style;
}

// One instance serves a whole import, because the layer and text totals must add up over all
// canvases. It holds references only, so the document and the set of names must outlive it.
class Converter {
public:
    Converter(const AdobeReturnDocument& document, const std::optional<std::set<std::string>>& installed)
        : document_(document), installed_(installed) {}

    TypeDirection canvas(const AdobeReturnCanvas& source, std::size_t position) {
        if (!finiteWithin(source.width, 1, 10'000) || !finiteWithin(source.height, 1, 100'000) ||
            source.layers.size() > maximumCanvasLayers || !validColor(source.paper)) {
            throw ImportError::invalidCanvas(source.name);
        }
        layersSeen_ += source.layers.size();

        WarningSet warnings;
        warnings.add(document_.warnings);
        warnings.add(source.warnings);
        // The document's warnings and this notice go onto each canvas, since the set is built anew
        // for every one.
        warnings.add(
            "Imported from " + document_.sourceApplication +
            ". Adobe effects, clipping paths, rotations, columns, linked frames, and mixed inline styles "
            "are not reconstructed.");

        ImportedLayout layout{source.width, source.height, {}};
        layout.layers.reserve(source.layers.size());
        for (std::size_t q = 0; q < source.layers.size(); ++q)
            layout.layers.push_back(layer(source.layers[q], q + 1, warnings));

        // The totals are tested once the canvas is converted, so an invalid layer in it is
        // reported before an exceeded total.
        if (layersSeen_ > maximumLayers || textBytesSeen_ > maximumTextBytes)
            throw ImportError::tooMuchContent();
        if (!layout.isValid()) throw ImportError::invalidCanvas(source.name);

        TypeDirection result = TypeDirection::make(
            source.name.empty() ? "Adobe canvas " + std::to_string(position) : source.name, {}, {});
        result.canvas = CanvasKind::imported;
        result.width = source.width;
        result.paper = hex(source.paper);
        result.importedLayout = std::move(layout);
        // requireIdentity admits just two application names, so anything but InDesign is
        // Illustrator at this point.
        result.importedSource = document_.sourceApplication == "InDesign" ? ImportedLayoutSource::indesign
                                                                          : ImportedLayoutSource::illustrator;
        result.importWarnings = std::move(warnings).sorted();
        return result;
    }

private:
    ImportedLayer layer(const AdobeReturnLayer& source, std::size_t position, WarningSet& warnings) {
        const bool isText = source.kind == "text";
        const double radius = source.radius.value_or(0);
        // A stroke width above 0 needs a stroke colour, while a width of 0 passes without one,
        // which is what the script writes for an unstroked shape. Text layers may carry neither
        // field.
        const bool valid =
            (isText || source.kind == "shape") && finiteWithin(source.x, -100'000, 100'000) &&
            finiteWithin(source.y, -100'000, 100'000) && finiteWithin(source.width, 0.01, 100'000) &&
            finiteWithin(source.height, 0.01, 100'000) && validColor(source.color) &&
            finiteWithin(radius, 0, 10'000) && (!source.stroke || validColor(*source.stroke)) &&
            (!source.strokeWidth ||
             (finiteWithin(*source.strokeWidth, 0, 1'000) && (source.stroke || *source.strokeWidth == 0))) &&
            (!isText || (!source.stroke && !source.strokeWidth));
        if (!valid) throw ImportError::invalidLayer(source.name);

        ImportedLayer result;
        result.name = source.name.empty() ? "Layer " + std::to_string(position) : source.name;
        result.x = source.x;
        result.y = source.y;
        result.width = source.width;
        result.height = source.height;
        result.color = hex(source.color);
        result.opacity = source.color.a;
        result.radius = radius;
        // A stroke colour without a positive width draws nothing, so the stroke fields keep their
        // defaults.
        if (source.stroke && source.strokeWidth && *source.strokeWidth > 0) {
            result.strokeColor = hex(*source.stroke);
            result.strokeOpacity = source.stroke->a;
            result.strokeWidth = *source.strokeWidth;
        }
        warnings.add(source.warnings);

        if (isText) {
            // textStyle reads the text and the size without testing them, so both must be present
            // and within limits before it is called.
            if (!source.text || !TypeDirection::acceptsCanvasText(*source.text) || !source.fontSize ||
                !finiteWithin(*source.fontSize, 1, 1'000)) {
                throw ImportError::invalidLayer(source.name);
            }
            textBytesSeen_ += source.text->size();
            result.style = textStyle(source);
            // The name looked up is the one textStyle chose, so a family name or the Helvetica
            // default can be reported too. The layer is kept; only a warning is added.
            if (installed_ && !installed_->contains(result.style->fontName)) {
                warnings.add("Font \u201C" + result.style->fontName +
                             "\u201D is unavailable in Glyphmere; verify the fallback for " + result.name +
                             ".");
            }
        }
        return result;
    }

    const AdobeReturnDocument& document_;
    const std::optional<std::set<std::string>>& installed_;
    std::size_t layersSeen_ = 0;
    std::size_t textBytesSeen_ = 0;
};

}  // namespace

TypeBoard board(const AdobeReturnDocument& document,
                const std::optional<std::set<std::string>>& installedFontNames) {
    // Also guarantees at least one canvas, which front() below relies on.
    requireIdentity(document);
    Converter converter(document, installedFontNames);
    TypeBoard result;
    const std::string name = trimmed(document.name);
    result.name = name.empty() ? "Adobe typeboard" : name;
    result.directions.reserve(document.canvases.size());
    for (std::size_t p = 0; p < document.canvases.size(); ++p)
        result.directions.push_back(converter.canvas(document.canvases[p], p + 1));
    result.selectedDirection = result.directions.front().id;
    return result;
}

// An empty font list becomes an empty set, not an absent one, so the font of each text layer is
// then reported as unavailable.
TypeBoard board(std::string_view data, const std::vector<Face>& fonts) {
    const AdobeReturnDocument document = decode(data);
    std::set<std::string> names;
    for (const Face& face : fonts) names.insert(face.name);
    return board(document, std::optional<std::set<std::string>>(std::move(names)));
}

std::string suggestedScriptFilename(AdobeTypeSystemTarget target) {
    return std::string("Glyphmere-Return-from-") + displayName(target) + ".jsx";
}

}  // namespace AdobeTypeSystemReturnBridge
}  // namespace glyphmere
