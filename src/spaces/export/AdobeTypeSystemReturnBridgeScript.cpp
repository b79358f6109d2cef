// The return bridge script: ExtendScript (ECMAScript 3) that reads the open Illustrator or
// InDesign document, or its selection, and writes a return document. The text is fixed;
// only the target's name and the scope are filled in, so equal arguments give equal text.
// Non-ASCII characters are written as escapes so that the file reads alike in every
// encoding the host may assume.
#include <string>

#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

namespace glyphmere::AdobeTypeSystemReturnBridge {
namespace {

// Opens the function that the body closes and calls, so a return ends the script.
constexpr const char* preludeOpening =
    R"JS(// Glyphmere Adobe return bridge v1. Exports editable text-frame and simple-shape data only.
// It never reads or copies font binaries.
(function () {
)JS";

// ECMAScript 3 has no JSON object, so stringify writes the text itself. It sorts keys, leaves out
// undefined members and turns numbers that are not finite into null. property also absorbs a
// missing parent: reading a name from undefined throws, is caught and gives undefined, so lookups
// can be chained. safeNumber falls back for undefined, which becomes NaN, but null becomes 0 and
// is kept. normalizedText replaces CR LF before lone CR; the other order would turn one break into
// two. chooseSelection takes the whole document without asking when the scope is "prompt" and
// nothing is selected.
constexpr const char* preludeFunctions = R"JS(var bridgeWarnings = [
    "Adobe effects, clipping paths, rotations, columns, linked frames, and mixed inline styles are not reconstructed.",
    "Variable axes and arbitrary OpenType feature tags are unavailable through a consistent Adobe scripting API and may require review."
];

function warn(message) {
    var text = String(message);
    for (var i = 0; i < bridgeWarnings.length; i++) {
        if (bridgeWarnings[i] === text) return;
    }
    bridgeWarnings.push(text);
}

// A property the host object may not offer: undefined instead of an error.
function property(object, name) {
    try {
        return object[name];
    } catch (error) {
        return undefined;
    }
}

function errorMessage(error) {
    if (error && error.message !== undefined) return String(error.message);
    return String(error);
}

function quote(value) {
    var text = String(value);
    if (!/[\u0000-\u001f"\\\u2028\u2029]/.test(text)) return "\"" + text + "\"";
    var out = "\"";
    for (var i = 0; i < text.length; i++) {
        var code = text.charCodeAt(i);
        if (code === 34) out += "\\\"";
        else if (code === 92) out += "\\\\";
        else if (code === 8) out += "\\b";
        else if (code === 12) out += "\\f";
        else if (code === 10) out += "\\n";
        else if (code === 13) out += "\\r";
        else if (code === 9) out += "\\t";
        else if (code < 32 || code === 0x2028 || code === 0x2029) {
            var digits = code.toString(16);
            while (digits.length < 4) digits = "0" + digits;
            out += "\\u" + digits;
        } else out += text.charAt(i);
    }
    return out + "\"";
}

function stringify(value) {
    if (value === null || value === undefined) return "null";
    if (typeof value === "string") return quote(value);
    if (typeof value === "number") return isFinite(value) ? String(value) : "null";
    if (typeof value === "boolean") return value ? "true" : "false";
    var parts = [];
    if (value instanceof Array) {
        for (var i = 0; i < value.length; i++) parts.push(stringify(value[i]));
        return "[" + parts.join(",") + "]";
    }
    var keys = [];
    for (var key in value) {
        if (Object.prototype.hasOwnProperty.call(value, key) && value[key] !== undefined) keys.push(key);
    }
    keys.sort();
    for (var k = 0; k < keys.length; k++) parts.push(quote(keys[k]) + ":" + stringify(value[keys[k]]));
    return "{" + parts.join(",") + "}";
}

function safeNumber(value, fallback) {
    var number = Number(value);
    return isFinite(number) ? number : fallback;
}

function clampUnit(value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

function normalizedText(value) {
    var text = value === undefined || value === null ? "" : String(value);
    return text.replace(/\r\n/g, "\n").replace(/\r/g, "\n");
}

function nameOf(item, fallback) {
    var name = property(item, "name");
    return name ? String(name) : fallback;
}

// The selected objects as a list; selected text counts as one object.
function selectionItems(selection) {
    var items = [];
    if (!selection) return items;
    if (property(selection, "typename") === "TextRange") {
        items.push(selection);
        return items;
    }
    for (var i = 0; i < selection.length; i++) items.push(selection[i]);
    return items;
}

function chooseSelection(selected) {
    if (requestedScope === "selection") return true;
    if (requestedScope === "document") return false;
    if (!selected || selected.length === 0) return false;
    return confirm("Export the current selection?\n\nOK = selection only\nCancel = entire document");
}

function chooseOutput(documentName) {
    var safeName = String(documentName);
    if (safeName === "") safeName = "Adobe";
    safeName = safeName.replace(/[\\\/:*?"<>|]/g, "-");
    var proposed = new File(Folder.desktop.fsName + "/Glyphmere-" + safeName + ".json");
    var chosen = null;
    if (proposed.saveDlg) chosen = proposed.saveDlg("Save Glyphmere Adobe return JSON", "*.json");
    else chosen = File.saveDialog("Save Glyphmere Adobe return JSON", "*.json");
    if (!chosen) return null;
    if (!/\.json$/i.test(String(chosen.name))) chosen = new File(chosen.fsName + ".json");
    return chosen;
}

function writeResult(file, result) {
    var text = stringify(result);
    file.encoding = "UTF-8";
    file.lineFeed = "Unix";
    if (!file.open("w")) throw new Error("Could not open the return file for writing.");
    var written = false;
    try {
        written = file.write(text);
    } finally {
        file.close();
    }
    if (written === false) throw new Error("Could not write the return file.");
}

)JS";

// The vertical axis grows upwards, so y is the artboard's top minus the item's top. On an artboard
// of [0, 480, 640, 0], bounds of [20, 460, 620, 260] give x 20, y 20, width 600 and height 200.
// flatten walks into groups itself, so the document loop takes only items whose parent is a layer;
// otherwise grouped items would be collected twice. An item belongs to an artboard by its centre,
// so it can appear on two that overlap. A path named "Canvas background" sets the paper and is not
// a layer. An unfilled shape passes null as colour and gets alpha 0.
constexpr const char* illustratorBody = R"JS(var doc = app.activeDocument;

function colorValue(color, opacity) {
    var result = { r: 0, g: 0, b: 0, a: clampUnit(safeNumber(opacity, 100) / 100) };
    if (!color || color.typename === "NoColor") {
        result.a = 0;
        return result;
    }
    if (color.typename === "RGBColor") {
        result.r = color.red / 255;
        result.g = color.green / 255;
        result.b = color.blue / 255;
    } else if (color.typename === "GrayColor") {
        result.r = color.gray / 100;
        result.g = color.gray / 100;
        result.b = color.gray / 100;
    } else if (color.typename === "CMYKColor") {
        result.r = 1 - Math.min(1, (color.cyan + color.black) / 100);
        result.g = 1 - Math.min(1, (color.magenta + color.black) / 100);
        result.b = 1 - Math.min(1, (color.yellow + color.black) / 100);
        warn("CMYK colors were converted approximately to RGB.");
    } else {
        warn("An unsupported Illustrator color was replaced with black.");
    }
    return result;
}

function alignmentValue(justification) {
    if (typeof Justification === "undefined") return "left";
    if (justification == Justification.CENTER) return "center";
    if (justification == Justification.RIGHT) return "right";
    if (justification == Justification.FULLJUSTIFY || justification == Justification.FULLJUSTIFYLASTLINELEFT ||
        justification == Justification.FULLJUSTIFYLASTLINECENTER || justification == Justification.FULLJUSTIFYLASTLINERIGHT) {
        return "justified";
    }
    return "left";
}

function flatten(item, list) {
    if (!item) return;
    var type = String(property(item, "typename"));
    if (type === "TextRange") {
        var frame = property(item, "parent");
        if (frame && property(frame, "typename") === "TextFrame") list.push(frame);
        return;
    }
    if (type === "GroupItem") {
        var children = item.pageItems;
        for (var i = 0; i < children.length; i++) flatten(children[i], list);
        return;
    }
    if (type === "CompoundPathItem") {
        var paths = item.pathItems;
        for (var j = 0; j < paths.length; j++) flatten(paths[j], list);
        return;
    }
    if (type === "TextFrame" || type === "PathItem") {
        list.push(item);
        return;
    }
    warn("Unsupported Illustrator item \u201C" + type + "\u201D was skipped.");
}

// Whether the centre of the item's bounds lies on the artboard, edges included; the
// vertical axis grows upwards.
function belongsTo(item, rect) {
    var bounds = item.geometricBounds;
    var centreX = (bounds[0] + bounds[2]) / 2;
    var centreY = (bounds[1] + bounds[3]) / 2;
    return centreX >= rect[0] && centreX <= rect[2] && centreY <= rect[1] && centreY >= rect[3];
}

function textLayer(item, rect) {
    var bounds = item.geometricBounds;
    var range = property(item, "textRange");
    var attributes = property(range, "characterAttributes");
    var paragraph = property(range, "paragraphAttributes");
    var size = safeNumber(property(attributes, "size"), 12);
    var tracking = safeNumber(property(attributes, "tracking"), 0);
    var leading = safeNumber(property(attributes, "leading"), size * 1.2);
    var fontName = "Helvetica";
    var fontFamily = "";
    var fontStyle = "";
    try {
        var font = attributes.textFont;
        if (!font || font.name === undefined) throw new Error("No font.");
        fontName = String(font.name);
        fontFamily = String(font.family);
        fontStyle = String(font.style);
    } catch (fontError) {
        fontName = "Helvetica";
        fontFamily = "";
        fontStyle = "";
        warn("A mixed or unavailable Illustrator font was replaced with metadata fallback.");
    }
    var fill = null;
    try {
        fill = attributes.fillColor;
    } catch (fillError) {
        fill = null;
    }
    return {
        kind: "text",
        name: nameOf(item, "Text"),
        x: bounds[0] - rect[0],
        y: rect[1] - bounds[1],
        width: bounds[2] - bounds[0],
        height: bounds[1] - bounds[3],
        color: colorValue(fill, property(item, "opacity")),
        radius: 0,
        text: normalizedText(property(item, "contents")),
        fontName: fontName,
        fontFamily: fontFamily,
        fontStyle: fontStyle,
        fontSize: size,
        lineHeight: leading,
        trackingPoints: tracking / 1000 * size,
        trackingThousandths: tracking,
        alignment: alignmentValue(property(paragraph, "justification")),
        paragraphSpacing: safeNumber(property(paragraph, "spaceAfter"), 0),
        wordSpacing: 0,
        firstLineIndent: safeNumber(property(paragraph, "firstLineIndent"), 0),
        underline: property(attributes, "underline") === true,
        strikethrough: property(attributes, "strikeThrough") === true,
        kerning: true,
        axes: {},
        features: {},
        warnings: ["Mixed inline styles, variable axes, and arbitrary OpenType settings require review after import."]
    };
}

function shapeLayer(item, rect) {
    var bounds = item.geometricBounds;
    var opacity = property(item, "opacity");
    var stroked = property(item, "stroked") === true;
    return {
        kind: "shape",
        name: nameOf(item, "Shape"),
        x: bounds[0] - rect[0],
        y: rect[1] - bounds[1],
        width: bounds[2] - bounds[0],
        height: bounds[1] - bounds[3],
        color: colorValue(property(item, "filled") === true ? property(item, "fillColor") : null, opacity),
        radius: 0,
        stroke: stroked ? colorValue(property(item, "strokeColor"), opacity) : null,
        strokeWidth: stroked ? safeNumber(property(item, "strokeWidth"), 0) : 0,
        warnings: property(item, "closed") === false ? ["An open path was imported as its rectangular bounds."] : []
    };
}

try {
    var selected = selectionItems(property(doc, "selection"));
    var useSelection = chooseSelection(selected);
    var collected = [];
    if (useSelection) {
        if (selected.length === 0) {
            alert("Glyphmere: Select text frames or simple shapes first.");
            return;
        }
        for (var s = 0; s < selected.length; s++) flatten(selected[s], collected);
    } else {
        var pageItems = doc.pageItems;
        for (var i = 0; i < pageItems.length; i++) {
            var pageItem = pageItems[i];
            var layerName = "";
            try {
                layerName = String(pageItem.layer.name);
            } catch (layerError) {
                layerName = "";
            }
            if (layerName === "Glyphmere Export Metadata" || layerName === "Quillnest Export Metadata") continue;
            try {
                if (pageItem.parent.typename !== "Layer") continue;
            } catch (parentError) {
                continue;
            }
            flatten(pageItem, collected);
        }
    }

    var canvases = [];
    for (var a = 0; a < doc.artboards.length; a++) {
        var artboard = doc.artboards[a];
        var rect = artboard.artboardRect;
        var paper = { r: 1, g: 1, b: 1, a: 1 };
        var layers = [];
        for (var c = 0; c < collected.length; c++) {
            var item = collected[c];
            if (!belongsTo(item, rect)) continue;
            if (item.typename === "PathItem" && property(item, "name") === "Canvas background") {
                paper = colorValue(property(item, "fillColor"), property(item, "opacity"));
                continue;
            }
            layers.push(item.typename === "TextFrame" ? textLayer(item, rect) : shapeLayer(item, rect));
        }
        if (!useSelection || layers.length > 0) {
            canvases.push({
                name: nameOf(artboard, "Artboard " + (a + 1)),
                width: rect[2] - rect[0],
                height: rect[1] - rect[3],
                paper: paper,
                layers: layers,
                warnings: []
            });
        }
    }
)JS";

// Bounds run top, left, bottom, right, so x comes from index 1 and y from index 0. The units are
// set to points before any bounds are read, and the finally block restores them even when a page
// fails. allPageItems already descends into groups, so there is no flattening. In selection mode
// the same list is scanned for every page and the page id decides where an item goes. Object and
// component opacity multiply: 50 and 40 give 50 * 40 / 100 = 20, an alpha of 0.2. Type attributes
// come from the parent story, the text from the frame.
constexpr const char* indesignBody = R"JS(var doc = app.activeDocument;

function colorValue(color, opacity) {
    var result = { r: 0, g: 0, b: 0, a: clampUnit(safeNumber(opacity, 100) / 100) };
    if (!color) {
        result.a = 0;
        return result;
    }
    try {
        if (color.name === "None") {
            result.a = 0;
            return result;
        }
    } catch (nameError) {
    }
    try {
        var space = color.space;
        var values = color.colorValue;
        if (space == ColorSpace.RGB) {
            result.r = safeNumber(values[0], 0) / 255;
            result.g = safeNumber(values[1], 0) / 255;
            result.b = safeNumber(values[2], 0) / 255;
        } else if (space == ColorSpace.CMYK) {
            result.r = 1 - Math.min(1, (safeNumber(values[0], 0) + safeNumber(values[3], 0)) / 100);
            result.g = 1 - Math.min(1, (safeNumber(values[1], 0) + safeNumber(values[3], 0)) / 100);
            result.b = 1 - Math.min(1, (safeNumber(values[2], 0) + safeNumber(values[3], 0)) / 100);
            warn("CMYK colors were converted approximately to RGB.");
        } else {
            warn("An unsupported InDesign color was replaced with black.");
        }
    } catch (colorError) {
        result.r = 0;
        result.g = 0;
        result.b = 0;
        warn("An unsupported InDesign swatch was replaced with black.");
    }
    return result;
}

function opacityValue(item) {
    try {
        return safeNumber(item.transparencySettings.blendingSettings.opacity, 100);
    } catch (error) {
        return 100;
    }
}

function componentOpacityValue(item, component) {
    var objectOpacity = opacityValue(item);
    try {
        var settings = component === "stroke" ? item.strokeTransparencySettings : item.fillTransparencySettings;
        var own = safeNumber(settings.blendingSettings.opacity, 100);
        own = own < 0 ? 0 : (own > 100 ? 100 : own);
        return objectOpacity * own / 100;
    } catch (error) {
        return objectOpacity;
    }
}

function alignmentValue(justification) {
    if (typeof Justification === "undefined") return "left";
    if (justification == Justification.CENTER_ALIGN) return "center";
    if (justification == Justification.RIGHT_ALIGN) return "right";
    if (justification == Justification.FULLY_JUSTIFIED || justification == Justification.LEFT_JUSTIFIED ||
        justification == Justification.CENTER_JUSTIFIED || justification == Justification.RIGHT_JUSTIFIED) {
        return "justified";
    }
    return "left";
}

function typeName(item) {
    try {
        var reflected = item.reflect.name;
        if (reflected) return String(reflected);
    } catch (reflectError) {
    }
    try {
        return String(item.constructor.name);
    } catch (constructorError) {
        return "Unknown";
    }
}

// Automatic leading is an enumeration value, not a length.
function isAutoLeading(leading) {
    return typeof Leading !== "undefined" && leading == Leading.AUTO;
}

function textLayer(item, pageBounds) {
    var bounds = item.geometricBounds;
    var text = null;
    try {
        text = item.parentStory.texts[0];
    } catch (storyError) {
        text = null;
    }
    var size = safeNumber(property(text, "pointSize"), 12);
    var tracking = safeNumber(property(text, "tracking"), 0);
    var leading = property(text, "leading");
    var fontName = "Helvetica";
    var fontFamily = "";
    var fontStyle = "";
    try {
        var font = text.appliedFont;
        if (!font || font.postScriptName === undefined) throw new Error("No font.");
        fontName = String(font.postScriptName);
        fontFamily = String(font.fontFamily);
        fontStyle = String(font.fontStyleName);
    } catch (fontError) {
        fontName = "Helvetica";
        fontFamily = "";
        fontStyle = "";
        warn("A mixed or unavailable InDesign font was replaced with metadata fallback.");
    }
    return {
        kind: "text",
        name: nameOf(item, "Text"),
        x: bounds[1] - pageBounds[1],
        y: bounds[0] - pageBounds[0],
        width: bounds[3] - bounds[1],
        height: bounds[2] - bounds[0],
        color: colorValue(property(text, "fillColor"), opacityValue(item)),
        radius: 0,
        text: normalizedText(property(item, "contents")),
        fontName: fontName,
        fontFamily: fontFamily,
        fontStyle: fontStyle,
        fontSize: size,
        lineHeight: typeof leading === "number" && isFinite(leading) && !isAutoLeading(leading) ? leading : size * 1.2,
        trackingPoints: tracking / 1000 * size,
        trackingThousandths: tracking,
        alignment: alignmentValue(property(text, "justification")),
        paragraphSpacing: safeNumber(property(text, "spaceAfter"), 0),
        wordSpacing: 0,
        firstLineIndent: safeNumber(property(text, "firstLineIndent"), 0),
        underline: property(text, "underline") === true,
        strikethrough: property(text, "strikeThru") === true,
        kerning: true,
        axes: {},
        features: {},
        warnings: ["Mixed inline styles, linked stories, variable axes, and arbitrary OpenType settings require review after import."]
    };
}

function shapeLayer(item, pageBounds) {
    var bounds = item.geometricBounds;
    var width = safeNumber(property(item, "strokeWeight"), 0);
    var stroked = width > 0;
    if (stroked) {
        try {
            if (item.strokeColor.name === "None") stroked = false;
        } catch (swatchError) {
        }
    }
    return {
        kind: "shape",
        name: nameOf(item, "Shape"),
        x: bounds[1] - pageBounds[1],
        y: bounds[0] - pageBounds[0],
        width: bounds[3] - bounds[1],
        height: bounds[2] - bounds[0],
        color: colorValue(property(item, "fillColor"), componentOpacityValue(item, "fill")),
        radius: 0,
        stroke: stroked ? colorValue(property(item, "strokeColor"), componentOpacityValue(item, "stroke")) : null,
        strokeWidth: stroked ? width : 0,
        warnings: typeName(item) === "Rectangle" ? [] : ["A non-rectangular item was imported as its rectangular bounds."]
    };
}

function supported(item) {
    if (!item || property(item, "isValid") === false) return false;
    var type = typeName(item);
    return type === "TextFrame" || type === "Rectangle" || type === "Oval" || type === "Polygon";
}

function pageName(page, position) {
    var label = "";
    try {
        label = String(page.extractLabel("QuillnestCanvas"));
    } catch (labelError) {
        label = "";
    }
    return label !== "" ? label : "Page " + position;
}

try {
    var selected = selectionItems(property(app, "selection"));
    var useSelection = chooseSelection(selected);
    var kept = [];
    if (useSelection) {
        if (selected.length === 0) {
            alert("Glyphmere: Select text frames or simple shapes first.");
            return;
        }
        for (var s = 0; s < selected.length; s++) {
            if (supported(selected[s])) kept.push(selected[s]);
            else warn("Unsupported InDesign selection \u201C" + typeName(selected[s]) + "\u201D was skipped.");
        }
    }

    // Bounds are read in points whatever units the document shows; its own units come back
    // afterwards.
    var viewPreferences = doc.viewPreferences;
    var horizontalUnits = viewPreferences.horizontalMeasurementUnits;
    var verticalUnits = viewPreferences.verticalMeasurementUnits;
    var canvases = [];
    try {
        viewPreferences.horizontalMeasurementUnits = MeasurementUnits.POINTS;
        viewPreferences.verticalMeasurementUnits = MeasurementUnits.POINTS;
        for (var p = 0; p < doc.pages.length; p++) {
            var page = doc.pages[p];
            var pageBounds = page.bounds;
            var source = useSelection ? kept : page.allPageItems;
            var paper = { r: 1, g: 1, b: 1, a: 1 };
            var layers = [];
            for (var i = 0; i < source.length; i++) {
                var item = source[i];
                var layerName = "";
                try {
                    layerName = String(item.itemLayer.name);
                } catch (layerError) {
                    layerName = "";
                }
                if (layerName === "Glyphmere Export Metadata" || layerName === "Quillnest Export Metadata") continue;
                try {
                    if (!item.parentPage || item.parentPage.isValid === false || item.parentPage.id !== page.id) continue;
                } catch (pageError) {
                    continue;
                }
                if (!supported(item)) {
                    if (!useSelection) warn("Unsupported InDesign item \u201C" + typeName(item) + "\u201D was skipped.");
                    continue;
                }
                var type = typeName(item);
                if (type === "Rectangle" && property(item, "name") === "Canvas background") {
                    paper = colorValue(property(item, "fillColor"), componentOpacityValue(item, "fill"));
                    continue;
                }
                layers.push(type === "TextFrame" ? textLayer(item, pageBounds) : shapeLayer(item, pageBounds));
            }
            if (!useSelection || layers.length > 0) {
                canvases.push({
                    name: pageName(page, p + 1),
                    width: pageBounds[3] - pageBounds[1],
                    height: pageBounds[2] - pageBounds[0],
                    paper: paper,
                    layers: layers,
                    warnings: []
                });
            }
        }
    } finally {
        viewPreferences.horizontalMeasurementUnits = horizontalUnits;
        viewPreferences.verticalMeasurementUnits = verticalUnits;
    }
)JS";

// Steps shared by both bodies after the canvases are collected, up to the end of the script.
std::string tail(const std::string& application) {
    // Format, version and application name must match what requireIdentity accepts in the import,
    // or the script's own files are refused. The warnings are attached only now, after the body
    // has added its own. The name loses its last extension only: "Poster.v2.ai" becomes
    // "Poster.v2". A cancelled save dialog ends the script without a message, and the success
    // alert follows writeResult, which throws when opening or writing fails. The catch belongs to
    // the try block that the body opened, and its alert is how export errors reach the user.
    return R"JS(
    if (canvases.length === 0) {
        alert("Glyphmere: No supported items were found in the selection.");
        return;
    }
    var returnName = String(doc.name).replace(/\.[^.]*$/, "");
    var result = {
        format: "quillnest-adobe-return",
        version: 1,
        sourceApplication: ")JS" +
           application + R"JS(",
        name: returnName,
        warnings: bridgeWarnings,
        canvases: canvases
    };
    var output = chooseOutput(returnName);
    if (!output) return;
    writeResult(output, result);
    alert("Glyphmere return JSON saved.\n\n" + output.fsName + "\n\nFonts are referenced by name; no font files were copied.");
} catch (error) {
    alert("Glyphmere could not export this )JS" +
           application + R"JS( document.\n\n" + errorMessage(error));
}
})();
)JS";
}

}  // namespace

// Joins the pieces in the order in which they must run: directive, function opening, scope,
// helpers, the test for an open document, the target's body and the shared end. Most pieces are
// not complete JavaScript by themselves. The opening leaves a function open and the body leaves a
// try block open, and only the end closes both, so a piece cannot be moved or dropped alone. No
// clock, counter or stored state enters the text, which is what lets the self-check compare two
// results for equality.
std::string script(AdobeTypeSystemTarget target, AdobeReturnScope scope) {
    // The name goes into the text in three places: the alert for a missing document, the
    // sourceApplication field and the error alert. It is placed inside JavaScript string literals
    // without escaping, so it must not contain a quotation mark, a backslash or a line break. As
    // sourceApplication it must also be exactly "Illustrator" or "InDesign", the two spellings the
    // import compares with.
    const std::string application = displayName(target);
    // The directive tells ExtendScript which application the script is meant for, and it uses the
    // target's raw name, not the display name shown to users. It must stay alone on the first
    // line: evaluableScript removes everything up to the first line break, so a second directive
    // would reach the JavaScript engine as a syntax error, and code put on this line would be lost
    // from the self-check.
    std::string text = std::string("#target ") + rawName(target) + "\n";
    // Everything after the directive sits inside one function. A return statement is only legal in
    // a function, and the script uses several to stop early, for instance when nothing is selected
    // or no file is chosen. The function also keeps variables and helpers such as warn and quote
    // out of the host's global scope.
    text += preludeOpening;
    // The scope is the only difference between scripts for the same target; prompt gives the line
    // var requestedScope = "prompt"; and nothing else changes. chooseSelection reads the variable
    // when the body calls it, so the assignment must run before the body. If it were missing, that
    // read would raise an error for a document that is open. A value other than "selection" or
    // "document" takes the path that may ask the user.
    text += std::string("var requestedScope = \"") + rawName(scope) + "\";\n";
    // The helpers must come before the body. Function declarations would be found from anywhere in
    // the enclosing function, but bridgeWarnings gets its array only when its statement runs, and
    // a call to warn before that would fail on an undefined list. Both bodies and the shared end
    // use these helpers under the same names.
    text += preludeFunctions;
    // This test has to stand before the body, whose first statement reads app.activeDocument
    // outside the try block; an error there would not reach the script's own alert. The return
    // leaves the whole script, so exactly one alert appears and no dialog opens. The self-check
    // counts on that: its host has an empty documents list, and it requires alerts.length to be 1.
    // A missing documents property takes the same path as an empty list.
    text += "if (!app.documents || app.documents.length === 0) {\n    alert(\"Glyphmere: Open a " +
            application + " document first.\");\n    return;\n}\n\n";
    // Every target other than Illustrator gets the InDesign body, so a further target needs its
    // own case. Only one body goes into the text, which lets both define functions of the same
    // name, such as colorValue and textLayer, without one replacing the other. Each body owes the
    // shared end three things: a variable doc, a filled array canvases and an open try block.
    text += target == AdobeTypeSystemTarget::illustrator ? illustratorBody : indesignBody;
    // This must be the last piece. It closes the try block and the function and then calls the
    // function, so text added after it would run outside, without access to the helpers or the
    // collected canvases, and even after an early return.
    text += tail(application);
    return text;
}

// No conversion is needed: the fixed text is ASCII, with typographic quotation marks written as
// JavaScript escapes, so its bytes are the same in ASCII and in UTF-8. No byte order mark is put
// in front, which keeps the directive at the very first byte.
std::string data(AdobeTypeSystemTarget target, AdobeReturnScope scope) {
    return script(target, scope);
}

// Used where the script runs in a plain JavaScript engine, which would stop at the "#" of the
// directive. The result depends only on the first line break, not on what the first line says, so
// a text that has already been stripped would lose a line of code if it were passed in again.
std::string evaluableScript(const std::string& script) {
    const std::size_t lineEnd = script.find('\n');
    // A text without any line break consists of the directive alone, so nothing remains. When the
    // break is the last character, lineEnd + 1 equals the length, which substr accepts and answers
    // with an empty string; a start beyond the length would throw.
    return lineEnd == std::string::npos ? std::string() : script.substr(lineEnd + 1);
}

}  // namespace glyphmere::AdobeTypeSystemReturnBridge
