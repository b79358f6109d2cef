/*
 * Converts the Adobe return document between its structs and JSON. Writing goes through the
 * to_json overloads, which nest from document to canvas to layer to colour. Reading starts in
 * decode, which checks the size, parses the text, lets the reader build the structs from the tree
 * and then checks the format, the source application and the number of canvases. The reader
 * consumes the tree by moving strings out of it, and it carries a chain of path nodes down the
 * calls so that a failure can name the exact value.
 */
#include "spaces/export/AdobeReturnDocument.hpp"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

namespace glyphmere {

// Alpha is written even when it is 1, because the reader requires the four components.
void to_json(Json& json, const AdobeReturnColor& color) {
    json = Json{{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
}

// The object is built in a local and moved out at the end, so an exception on the way leaves the
// target as it was. The fields up to the colour are the ones the reader requires; the optional
// ones follow.
void to_json(Json& out, const AdobeReturnLayer& layer) {
    using JsonCoding::setOptional;
    Json json = Json::object();
    json["kind"] = layer.kind;
    json["name"] = layer.name;
    json["x"] = layer.x;
    json["y"] = layer.y;
    json["width"] = layer.width;
    json["height"] = layer.height;
    json["color"] = layer.color;
    setOptional(json, "radius", layer.radius);
    setOptional(json, "stroke", layer.stroke);
    setOptional(json, "strokeWidth", layer.strokeWidth);
    setOptional(json, "text", layer.text);
    setOptional(json, "fontName", layer.fontName);
    setOptional(json, "fontFamily", layer.fontFamily);
    setOptional(json, "fontStyle", layer.fontStyle);
    setOptional(json, "fontSize", layer.fontSize);
    setOptional(json, "lineHeight", layer.lineHeight);
    setOptional(json, "trackingPoints", layer.trackingPoints);
    setOptional(json, "trackingThousandths", layer.trackingThousandths);
    setOptional(json, "alignment", layer.alignment);
    setOptional(json, "paragraphSpacing", layer.paragraphSpacing);
    setOptional(json, "wordSpacing", layer.wordSpacing);
    setOptional(json, "firstLineIndent", layer.firstLineIndent);
    setOptional(json, "underline", layer.underline);
    setOptional(json, "strikethrough", layer.strikethrough);
    setOptional(json, "kerning", layer.kerning);
    setOptional(json, "axes", layer.axes);
    setOptional(json, "features", layer.features);
    setOptional(json, "warnings", layer.warnings);
    out = std::move(json);
}

void to_json(Json& out, const AdobeReturnCanvas& canvas) {
    Json json = Json::object();
    json["name"] = canvas.name;
    json["width"] = canvas.width;
    json["height"] = canvas.height;
    json["paper"] = canvas.paper;
    // The JSON library converts the vector element by element with the layer overload above, and
    // an empty vector still gives an array, which the reader needs.
    json["layers"] = canvas.layers;
    JsonCoding::setOptional(json, "warnings", canvas.warnings);
    out = std::move(json);
}

void to_json(Json& out, const AdobeReturnDocument& document) {
    Json json = Json::object();
    json["format"] = document.format;
    json["version"] = document.version;
    json["sourceApplication"] = document.sourceApplication;
    json["name"] = document.name;
    json["canvases"] = document.canvases;
    JsonCoding::setOptional(json, "warnings", document.warnings);
    out = std::move(json);
}

namespace AdobeTypeSystemReturnBridge {
namespace {

// Where a value sits in the document, spelled only when a read fails.
struct Path {
    // A borrowed pointer, usually to a node on a caller's stack, so a parent must outlive its
    // children. The root has no parent.
    const Path* parent = nullptr;
    const char* key = nullptr;  // a member, or an array element when null
    std::size_t index = 0;

    // Recurses to the root and then appends on the way back. The root gives an empty text, so the
    // first key gets no dot: key "canvases", index 2, key "paper", key "r" spells
    // canvases[2].paper.r.
    std::string text() const {
        if (!parent) return {};
        std::string result = parent->text();
        if (key) {
            if (!result.empty()) result += '.';
            result += key;
        } else {
            result += '[' + std::to_string(index) + ']';
        }
        return result;
    }
};

// The path text is put together here, so successful reads build no strings for it. Being noreturn
// lets callers use the value after a check and lets integer() end without a return.
[[noreturn]] void fail(const Path& path, const char* problem) {
    throw Error(ErrorDomain::json,
                "The Adobe return file cannot be read: the key \"" + path.text() + "\" " + problem + ".");
}

// Reads the parsed document under the record rules: a required key must be present, not
// null and of its type; an optional key may be missing or null; other keys are ignored.
// Strings are moved out of the parsed tree.
class ReturnDocumentReader {
public:
    // Missing and null both give a null pointer, which the optional readers turn into an empty
    // optional. Otherwise the pointer leads into the tree itself, so the string it finds can be
    // moved out.
    static Json* member(Json& object, const char* key) {
        const auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    // The path must already include the key, since it is used as it stands in the message. Missing
    // and null are told apart for the user.
    static Json& required(Json& object, const char* key, const Path& path) {
        const auto it = object.find(key);
        if (it == object.end()) fail(path, "is missing");
        if (it->is_null()) fail(path, "is null");
        return *it;
    }

    static std::string string(Json& value, const Path& path) {
        if (!value.is_string()) fail(path, "is not a string");
        // The move leaves the tree's own string unspecified, so a value can be read this way once.
        // The non-const parameter is needed for that.
        return std::move(value.get_ref<std::string&>());
    }

    // Integers are accepted too and become doubles, so 12 and 12.0 read the same.
    static double number(const Json& value, const Path& path) {
        if (!value.is_number()) fail(path, "is not a number");
        return value.get<double>();
    }

    // An integer, or a number without a fractional part within the 64-bit range.
    static std::int64_t integer(const Json& value, const Path& path) {
        // Unsigned values must be tested first, because the library also reports them as integers
        // and reading a large one as signed would wrap. 9223372036854775807 passes and
        // 9223372036854775808 fails.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                fail(path, "is not a 64-bit integer");
            return static_cast<std::int64_t>(value.get<std::uint64_t>());
        }
        if (value.is_number_integer()) return value.get<std::int64_t>();
        if (value.is_number_float()) {
            const double number = value.get<double>();
            // Both bounds are exact doubles, -2^63 and 2^63. The lower one fits the type and is
            // allowed, the upper one does not and is excluded before the cast. So 2.0 gives 2,
            // while 2.5 falls through to the failure below, as does an infinity.
            if (std::trunc(number) == number && number >= -9.223372036854775808e18 &&
                number < 9.223372036854775808e18)
                return static_cast<std::int64_t>(number);
        }
        fail(path, "is not an integer");
    }

    static bool boolean(const Json& value, const Path& path) {
        if (!value.is_boolean()) fail(path, "is not a boolean");
        return value.get<bool>();
    }

    static Json& object(Json& value, const Path& path) {
        if (!value.is_object()) fail(path, "is not an object");
        return value;
    }

    static Json& array(Json& value, const Path& path) {
        if (!value.is_array()) fail(path, "is not an array");
        return value;
    }

    static std::string requiredString(Json& object, const char* key, const Path& parent) {
        // The child node lives on this stack frame, long enough for both the lookup and the type
        // check that may spell it.
        const Path path{&parent, key};
        return string(required(object, key, path), path);
    }
    static double requiredNumber(Json& object, const char* key, const Path& parent) {
        const Path path{&parent, key};
        return number(required(object, key, path), path);
    }
    static std::optional<std::string> optionalString(Json& object, const char* key, const Path& parent) {
        Json* value = member(object, key);
        if (!value) return std::nullopt;
        // The temporary path lasts until the end of the full expression, so it is valid throughout
        // the call.
        return string(*value, Path{&parent, key});
    }
    static std::optional<double> optionalNumber(Json& object, const char* key, const Path& parent) {
        Json* value = member(object, key);
        if (!value) return std::nullopt;
        return number(*value, Path{&parent, key});
    }
    static std::optional<bool> optionalBoolean(Json& object, const char* key, const Path& parent) {
        Json* value = member(object, key);
        if (!value) return std::nullopt;
        return boolean(*value, Path{&parent, key});
    }

    // An absent or null list gives an empty optional, while an empty array gives a present, empty
    // vector, so the two stay distinct when written again. A null inside the list is an error.
    static std::optional<std::vector<std::string>> strings(Json& object, const char* key,
                                                           const Path& parent) {
        Json* value = member(object, key);
        if (!value) return std::nullopt;
        const Path path{&parent, key};
        Json& list = array(*value, path);
        std::vector<std::string> result;
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Path element{&path, nullptr, i};
            if (list[i].is_null()) fail(element, "is null");
            result.push_back(string(list[i], element));
        }
        return result;
    }

    static AdobeReturnColor color(Json& value, const Path& path) {
        Json& json = object(value, path);
        // Braced initialisers are evaluated from left to right, so with several bad components the
        // first in the order r, g, b, a is the one reported.
        return {requiredNumber(json, "r", path), requiredNumber(json, "g", path),
                requiredNumber(json, "b", path), requiredNumber(json, "a", path)};
    }

    // Fields are read in a fixed order and the first bad one throws, so no partly filled layer
    // reaches the caller.
    static AdobeReturnLayer layer(Json& value, const Path& path) {
        Json& json = object(value, path);
        AdobeReturnLayer result;
        result.kind = requiredString(json, "kind", path);
        result.name = requiredString(json, "name", path);
        result.x = requiredNumber(json, "x", path);
        result.y = requiredNumber(json, "y", path);
        result.width = requiredNumber(json, "width", path);
        result.height = requiredNumber(json, "height", path);
        {
            const Path colorPath{&path, "color"};
            result.color = color(required(json, "color", colorPath), colorPath);
        }
        result.radius = optionalNumber(json, "radius", path);
        // A null stroke means none, but a present one must be a complete colour with its four
        // components.
        if (Json* stroke = member(json, "stroke")) result.stroke = color(*stroke, Path{&path, "stroke"});
        result.strokeWidth = optionalNumber(json, "strokeWidth", path);
        result.text = optionalString(json, "text", path);
        result.fontName = optionalString(json, "fontName", path);
        result.fontFamily = optionalString(json, "fontFamily", path);
        result.fontStyle = optionalString(json, "fontStyle", path);
        result.fontSize = optionalNumber(json, "fontSize", path);
        result.lineHeight = optionalNumber(json, "lineHeight", path);
        result.trackingPoints = optionalNumber(json, "trackingPoints", path);
        result.trackingThousandths = optionalNumber(json, "trackingThousandths", path);
        result.alignment = optionalString(json, "alignment", path);
        result.paragraphSpacing = optionalNumber(json, "paragraphSpacing", path);
        result.wordSpacing = optionalNumber(json, "wordSpacing", path);
        result.firstLineIndent = optionalNumber(json, "firstLineIndent", path);
        result.underline = optionalBoolean(json, "underline", path);
        result.strikethrough = optionalBoolean(json, "strikethrough", path);
        result.kerning = optionalBoolean(json, "kerning", path);
        if (Json* axes = member(json, "axes")) {
            const Path axesPath{&path, "axes"};
            std::map<std::string, double> values;
            Json& entries = object(*axes, axesPath);
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                // The path borrows the key's characters from the tree entry, which stays in place
                // during the loop.
                const Path entryPath{&axesPath, it.key().c_str()};
                if (it->is_null()) fail(entryPath, "is null");
                // The end hint makes insertion cheap when keys arrive in ascending order; in
                // another order the map still places them correctly.
                values.emplace_hint(values.end(), it.key(), number(*it, entryPath));
            }
            result.axes = std::move(values);
        }
        if (Json* features = member(json, "features")) {
            const Path featuresPath{&path, "features"};
            std::map<std::string, std::int64_t> values;
            Json& entries = object(*features, featuresPath);
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                const Path entryPath{&featuresPath, it.key().c_str()};
                if (it->is_null()) fail(entryPath, "is null");
                // Feature values must be whole, unlike axis values: 1 and 1.0 are stored as 1, and
                // 1.5 fails with a path such as features.liga.
                values.emplace_hint(values.end(), it.key(), integer(*it, entryPath));
            }
            result.features = std::move(values);
        }
        result.warnings = strings(json, "warnings", path);
        return result;
    }

    static AdobeReturnCanvas canvas(Json& value, const Path& path) {
        Json& json = object(value, path);
        AdobeReturnCanvas result;
        result.name = requiredString(json, "name", path);
        result.width = requiredNumber(json, "width", path);
        result.height = requiredNumber(json, "height", path);
        {
            const Path paperPath{&path, "paper"};
            result.paper = color(required(json, "paper", paperPath), paperPath);
        }
        // The array and its elements need separate nodes, since an element's path points back to
        // this one: the second layer of the first canvas is canvases[0].layers[1].
        const Path layersPath{&path, "layers"};
        Json& layers = array(required(json, "layers", layersPath), layersPath);
        result.layers.reserve(layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const Path element{&layersPath, nullptr, i};
            // Tested here so that the message says the entry is null; the layer reader would
            // report it as not an object.
            if (layers[i].is_null()) fail(element, "is null");
            result.layers.push_back(layer(layers[i], element));
        }
        result.warnings = strings(json, "warnings", path);
        return result;
    }

    static AdobeReturnDocument document(Json& root) {
        // The root has an empty path, so the usual message would name an empty key; this case gets
        // its own sentence.
        if (!root.is_object()) {
            throw Error(ErrorDomain::json, "The Adobe return file cannot be read: it is not a JSON object.");
        }
        const Path path;
        AdobeReturnDocument result;
        result.format = requiredString(root, "format", path);
        {
            const Path versionPath{&path, "version"};
            // The number is only read here and its value is judged in decode. A version written as
            // 1.0 counts as 1.
            result.version = integer(required(root, "version", versionPath), versionPath);
        }
        result.sourceApplication = requiredString(root, "sourceApplication", path);
        result.name = requiredString(root, "name", path);
        const Path canvasesPath{&path, "canvases"};
        Json& canvases = array(required(root, "canvases", canvasesPath), canvasesPath);
        result.canvases.reserve(canvases.size());
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            const Path element{&canvasesPath, nullptr, i};
            if (canvases[i].is_null()) fail(element, "is null");
            result.canvases.push_back(canvas(canvases[i], element));
        }
        result.warnings = strings(root, "warnings", path);
        return result;
    }
};

}  // namespace

// The size is checked before parsing, so an oversized file costs no tree; exactly maximumBytes is
// still accepted.
AdobeReturnDocument decode(std::string_view data) {
    if (data.size() > maximumBytes) throw ImportError::tooLarge();
    Json root = JsonCoding::parse(data, "Adobe return file");
    // The structure is read before the format is judged, so a foreign JSON object without the
    // required keys fails with a message naming the first of them, not as an unsupported format.
    AdobeReturnDocument document = ReturnDocumentReader::document(root);
    // The comparisons are exact and case-sensitive, so "indesign" is refused.
    if (document.format != "quillnest-adobe-return" || document.version != 1 ||
        (document.sourceApplication != "Illustrator" && document.sourceApplication != "InDesign")) {
        throw ImportError::unsupportedFormat();
    }
    // An empty canvas array is well formed for the reader and is turned away here. Exactly
    // maximumCanvases canvases pass, one more does not.
    if (document.canvases.empty()) throw ImportError::emptyDocument();
    if (document.canvases.size() > maximumCanvases) throw ImportError::tooManyCanvases();
    return document;
}

}  // namespace AdobeTypeSystemReturnBridge
}  // namespace glyphmere
