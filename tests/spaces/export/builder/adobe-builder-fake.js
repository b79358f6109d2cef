// A small fake of the Illustrator and InDesign objects the builder script creates, shaped so
// that the return bridge script can read the built document back. `illustratorHost()` or
// `indesignHost()` sets up `app`; dialogs answer from variables the test sets, and saving
// records the file.
var alerts = [];
function alert(value) { alerts.push(String(value)); }
var confirms = [];
function confirm(text) { confirms.push(String(text)); return true; }

var saveAnswer = "/out/Built";  // null cancels the dialog
var dialogs = [];
var openedFiles = [];
var saved = [];
function File(path) {
    this.fsName = String(path);
    this.name = this.fsName.substring(this.fsName.lastIndexOf("/") + 1);
    this.text = null;
}
File.prototype.saveDlg = function (prompt, filter) {
    dialogs.push({ proposed: this.fsName, prompt: prompt, filter: filter });
    return saveAnswer === null ? null : new File(saveAnswer);
};
File.prototype.open = function (mode) { this.mode = mode; openedFiles.push(this); return true; };
File.prototype.write = function (text) { this.text = (this.text || "") + text; return true; };
File.prototype.close = function () { return true; };
File.saveDialog = function () { throw new Error("The file's own save dialog was not used."); };
var Folder = { desktop: { fsName: "/Users/test/Desktop" } };
function writtenText() { return openedFiles.length === 1 ? openedFiles[0].text : null; }

var Justification = {
    LEFT: "AI.LEFT", CENTER: "AI.CENTER", RIGHT: "AI.RIGHT", FULLJUSTIFY: "AI.FULLJUSTIFY",
    FULLJUSTIFYLASTLINELEFT: "AI.FULLJUSTIFYLASTLINELEFT", FULLJUSTIFYLASTLINECENTER: "AI.FULLJUSTIFYLASTLINECENTER",
    FULLJUSTIFYLASTLINERIGHT: "AI.FULLJUSTIFYLASTLINERIGHT",
    LEFT_ALIGN: "ID.LEFT_ALIGN", CENTER_ALIGN: "ID.CENTER_ALIGN", RIGHT_ALIGN: "ID.RIGHT_ALIGN",
    FULLY_JUSTIFIED: "ID.FULLY_JUSTIFIED", LEFT_JUSTIFIED: "ID.LEFT_JUSTIFIED", CENTER_JUSTIFIED: "ID.CENTER_JUSTIFIED",
    RIGHT_JUSTIFIED: "ID.RIGHT_JUSTIFIED"
};

// The PostScript names the host has installed; the test may replace the list.
var installedFonts = ["DejaVuSans", "DejaVuSerif", "DejaVuSansMono"];

function namedList(items, what) {
    items.getByName = function (name) {
        for (var i = 0; i < items.length; i++) if (items[i].name === name) return items[i];
        throw new Error("No such " + what + ": " + name);
    };
    items.itemByName = function (name) {
        for (var i = 0; i < items.length; i++) if (items[i].name === name) return items[i];
        return { isValid: false };
    };
    return items;
}

// ---- Illustrator: points, y upwards; bounds [left, top, right, bottom]. ----
var DocumentColorSpace = { RGB: "AI.RGB", CMYK: "AI.CMYK" };
function RGBColor() { this.typename = "RGBColor"; this.red = 0; this.green = 0; this.blue = 0; }
function NoColor() { this.typename = "NoColor"; }
function IllustratorSaveOptions() { this.pdfCompatible = true; this.compressed = false; }

function aiStyle(name, kind) {
    var style = { name: name, applied: [] };
    if (kind === "character") style.characterAttributes = {};
    else style.paragraphAttributes = {};
    style.applyTo = function (range, clearing) { range.styles.push({ name: name, clearing: clearing }); };
    return style;
}
function aiStyles(kind, first) {
    var list = namedList([aiStyle(first, kind)], kind + " style");
    list.add = function (name) {
        if (list.itemByName(name).isValid !== false) throw new Error("A style named " + name + " exists.");
        var style = aiStyle(name, kind);
        list.push(style);
        return style;
    };
    return list;
}

function aiLayer(doc, name) {
    var layer = { typename: "Layer", name: name, visible: true, items: [] };
    function path(top, left, width, height, radius) {
        var item = { typename: "PathItem", name: "", geometricBounds: [left, top, left + width, top - height],
                     filled: true, fillColor: new RGBColor(), stroked: true, strokeColor: new RGBColor(),
                     strokeWidth: 1, opacity: 100, closed: true, radius: radius, layer: layer, parent: layer };
        layer.items.push(item);
        return item;
    }
    layer.pathItems = {
        rectangle: function (top, left, width, height) { return path(top, left, width, height, 0); },
        roundedRectangle: function (top, left, width, height, horizontal, vertical) {
            if (horizontal !== vertical) throw new Error("Unequal corner radii.");
            return path(top, left, width, height, horizontal);
        }
    };
    layer.textFrames = {
        // The path becomes the frame's text path and leaves the layer's items.
        areaText: function (textPath) {
            var at = layer.items.indexOf(textPath);
            if (at < 0) throw new Error("The text path is not on this layer.");
            layer.items.splice(at, 1);
            var frame = { typename: "TextFrame", kind: "area", name: "", contents: "", opacity: 100, note: "",
                          textPath: textPath, geometricBounds: textPath.geometricBounds, layer: layer, parent: layer };
            frame.textRange = { typename: "TextRange", parent: frame, styles: [],
                                characterAttributes: { size: 12, autoLeading: true, leading: 14.4, tracking: 0,
                                                       textFont: null, fillColor: new RGBColor(), underline: false,
                                                       strikeThrough: false },
                                paragraphAttributes: { justification: Justification.LEFT, spaceAfter: 0,
                                                       firstLineIndent: 0 } };
            layer.items.push(frame);
            return frame;
        }
    };
    return layer;
}

function illustratorDocument(space, width, height) {
    var doc = { typename: "Document", name: "Untitled-1", colorSpace: space, selection: [], savedAs: null };
    Object.defineProperty(doc, "name", { get: function () { return "Untitled-1"; },
                                         set: function () { throw new Error("The document name is read-only."); } });
    var layers = [aiLayer(doc, "Layer 1")];
    layers.add = function () {
        var layer = aiLayer(doc, "Layer " + (layers.length + 1));
        layers.unshift(layer);
        return layer;
    };
    doc.layers = layers;
    var artboards = [{ name: "Artboard 1", artboardRect: [0, height, width, 0] }];
    artboards.add = function (rect) {
        var artboard = { name: "Artboard " + (artboards.length + 1), artboardRect: rect };
        artboards.push(artboard);
        return artboard;
    };
    doc.artboards = artboards;
    doc.characterStyles = aiStyles("character", "[Normal Character Style]");
    doc.paragraphStyles = aiStyles("paragraph", "[Normal Paragraph Style]");
    // Every item of every layer, the layers from the top.
    Object.defineProperty(doc, "pageItems", { get: function () {
        var all = [];
        for (var i = 0; i < layers.length; i++) for (var k = 0; k < layers[i].items.length; k++) all.push(layers[i].items[k]);
        return all;
    } });
    doc.saveAs = function (file, options) {
        doc.savedAs = { path: file.fsName, pdfCompatible: options.pdfCompatible, compressed: options.compressed };
        saved.push(file.fsName);
    };
    return doc;
}

function illustratorHost() {
    var documents = [];
    documents.add = function (space, width, height) {
        var doc = illustratorDocument(space, width, height);
        documents.push(doc);
        app.activeDocument = doc;
        return doc;
    };
    var textFonts = {
        getByName: function (name) {
            for (var i = 0; i < installedFonts.length; i++) {
                if (installedFonts[i] === name) return { name: name, family: name.replace(/-.*/, ""), style: "Regular" };
            }
            throw new Error("No such font: " + name);
        }
    };
    app = { documents: documents, activeDocument: null, textFonts: textFonts };
}

function builtDocument() { return app.documents[app.documents.length - 1]; }
// The named item of the built Illustrator document, or null.
function aiItem(name) {
    var items = builtDocument().pageItems;
    for (var i = 0; i < items.length; i++) if (items[i].name === name) return items[i];
    return null;
}
function aiLayerNamed(name) {
    var layers = builtDocument().layers;
    for (var i = 0; i < layers.length; i++) if (layers[i].name === name) return layers[i];
    return null;
}

// ---- InDesign: bounds [top, left, bottom, right] in the document's units. ----
var MeasurementUnits = { POINTS: "ID.POINTS", MILLIMETERS: "ID.MILLIMETERS" };
var ColorSpace = { RGB: "ID.RGB", CMYK: "ID.CMYK", LAB: "ID.LAB" };
var ColorModel = { PROCESS: "ID.PROCESS", SPOT: "ID.SPOT" };
var Leading = { AUTO: 1635019116 };
var StrokeAlignment = { CENTER_ALIGNMENT: "ID.CENTER_ALIGNMENT", INSIDE_ALIGNMENT: "ID.INSIDE_ALIGNMENT" };
var CornerOptions = { NONE: "ID.NONE", ROUNDED_CORNER: "ID.ROUNDED_CORNER" };
var VerticalJustification = { TOP_ALIGN: "ID.TOP_ALIGN", CENTER_ALIGN: "ID.VCENTER_ALIGN" };
var CoordinateSpaces = { INNER_COORDINATES: "ID.INNER_COORDINATES", SPREAD_COORDINATES: "ID.SPREAD_COORDINATES" };
var AnchorPoint = { TOP_LEFT_ANCHOR: "ID.TOP_LEFT_ANCHOR", CENTER_ANCHOR: "ID.CENTER_ANCHOR" };
var ResizeMethods = { REPLACING_CURRENT_DIMENSIONS_WITH: "ID.REPLACING_CURRENT_DIMENSIONS_WITH" };
var LocationOptions = { AT_END: "ID.AT_END", AT_BEGINNING: "ID.AT_BEGINNING" };
var RulerOrigin = { PAGE_ORIGIN: "ID.PAGE_ORIGIN", SPREAD_ORIGIN: "ID.SPREAD_ORIGIN" };
var failPageResize = false;

function idUnit(units) { return units === MeasurementUnits.MILLIMETERS ? 72 / 25.4 : 1; }
function idLabels(object) {
    object.labels = {};
    object.insertLabel = function (key, value) { object.labels[key] = String(value); };
    object.extractLabel = function (key) { return object.labels[key] === undefined ? "" : object.labels[key]; };
}
function transparency() { return { blendingSettings: { opacity: 100 } }; }
// Bounds kept in points, read and written in the document's units.
function idBounds(doc, object, property, points) {
    object.points = points;
    Object.defineProperty(object, property, {
        get: function () {
            var v = idUnit(doc.viewPreferences.verticalMeasurementUnits);
            var h = idUnit(doc.viewPreferences.horizontalMeasurementUnits);
            var p = object.points;
            return [p[0] / v, p[1] / h, p[2] / v, p[3] / h];
        },
        set: function (value) {
            var v = idUnit(doc.viewPreferences.verticalMeasurementUnits);
            var h = idUnit(doc.viewPreferences.horizontalMeasurementUnits);
            object.points = [value[0] * v, value[1] * h, value[2] * v, value[3] * h];
        }
    });
}

function idItem(doc, page, type) {
    var item = { reflect: { name: type }, name: "", parentPage: page, itemLayer: doc.layers[0], isValid: true,
                 fillColor: doc.swatches.itemByName("Black"), strokeColor: doc.swatches.itemByName("None"),
                 strokeWeight: 1, strokeAlignment: StrokeAlignment.INSIDE_ALIGNMENT,
                 transparencySettings: transparency(), fillTransparencySettings: transparency(),
                 strokeTransparencySettings: transparency(),
                 topLeftCornerOption: CornerOptions.NONE, topRightCornerOption: CornerOptions.NONE,
                 bottomLeftCornerOption: CornerOptions.NONE, bottomRightCornerOption: CornerOptions.NONE,
                 topLeftCornerRadius: 0, topRightCornerRadius: 0, bottomLeftCornerRadius: 0, bottomRightCornerRadius: 0 };
    idBounds(doc, item, "geometricBounds", [0, 0, 10, 10]);
    idLabels(item);
    page.allPageItems.push(item);
    return item;
}

function idText(doc, page) {
    var frame = idItem(doc, page, "TextFrame");
    frame.contents = "";
    frame.textFramePreferences = { insetSpacing: [4, 4, 4, 4], ignoreWrap: false,
                                   verticalJustification: VerticalJustification.CENTER_ALIGN };
    var text = { pointSize: 12, leading: Leading.AUTO, tracking: 0, appliedFont: null,
                 fillColor: doc.swatches.itemByName("Black"), justification: Justification.LEFT_ALIGN, spaceAfter: 0,
                 firstLineIndent: 0, underline: false, strikeThru: false, styles: [] };
    text.applyParagraphStyle = function (style, clearing) { text.styles.push({ name: style.name, clearing: clearing }); };
    text.applyCharacterStyle = function (style) { text.styles.push({ name: style.name }); };
    frame.parentStory = { texts: [text] };
    return frame;
}

var pageIds = 100;
function idPage(doc, position) {
    // Pages lie apart on the pasteboard, so a builder that ignores the page bounds is caught.
    var page = { reflect: { name: "Page" }, id: pageIds++, name: String(position + 1), isValid: true, allPageItems: [] };
    var top = 12 + position * 24, left = 30;
    idBounds(doc, page, "bounds", [top, left, top + 792, left + 612]);
    idLabels(page);
    page.resize = function (space, anchor, method, size) {
        if (failPageResize) throw new Error("The page is locked.");
        if (space !== CoordinateSpaces.INNER_COORDINATES || anchor !== AnchorPoint.TOP_LEFT_ANCHOR ||
            method !== ResizeMethods.REPLACING_CURRENT_DIMENSIONS_WITH) throw new Error("Unexpected resize.");
        var p = page.points;
        page.points = [p[0], p[1], p[0] + size[1], p[1] + size[0]];
    };
    page.rectangles = { add: function () { return idItem(doc, page, "Rectangle"); } };
    page.textFrames = { add: function () { return idText(doc, page); } };
    return page;
}

function idStyles(kind, first) {
    var list = namedList([{ name: first, isValid: true }], kind + " style");
    list.add = function (properties) {
        if (list.itemByName(properties.name).isValid !== false) throw new Error("A style named " + properties.name + " exists.");
        var style = { name: properties.name, isValid: true };
        list.push(style);
        return style;
    };
    return list;
}

function indesignDocument() {
    var doc = { name: "Untitled-1", savedTo: null,
                documentPreferences: { facingPages: true },
                viewPreferences: { horizontalMeasurementUnits: MeasurementUnits.MILLIMETERS,
                                   verticalMeasurementUnits: MeasurementUnits.MILLIMETERS,
                                   rulerOrigin: RulerOrigin.SPREAD_ORIGIN } };
    idLabels(doc);
    doc.swatches = namedList([{ name: "None", isValid: true },
                              { name: "Black", space: ColorSpace.CMYK, colorValue: [0, 0, 0, 100], isValid: true }],
                             "swatch");
    var colors = namedList([], "color");
    colors.add = function (properties) {
        if (colors.itemByName(properties.name).isValid !== false) throw new Error("A colour named " + properties.name + " exists.");
        var color = { name: properties.name, model: properties.model, space: properties.space,
                      colorValue: properties.colorValue, isValid: true };
        colors.push(color);
        return color;
    };
    doc.colors = colors;
    var layers = namedList([{ name: "Layer 1", visible: true }], "layer");
    layers.add = function (properties) {
        if (layers.itemByName(properties.name).isValid !== false) throw new Error("A layer named " + properties.name + " exists.");
        var layer = { name: properties.name, visible: true };
        layers.unshift(layer);
        return layer;
    };
    doc.layers = layers;
    doc.characterStyles = idStyles("character", "[None]");
    doc.paragraphStyles = idStyles("paragraph", "[Basic Paragraph]");
    var pages = [];
    pages.add = function (location) {
        if (location !== LocationOptions.AT_END) throw new Error("Pages are added at the end.");
        var page = idPage(doc, pages.length);
        pages.push(page);
        return page;
    };
    pages.push(idPage(doc, 0));
    doc.pages = pages;
    doc.save = function (file) { doc.savedTo = file.fsName; saved.push(file.fsName); };
    return doc;
}

function indesignHost() {
    var documents = [];
    documents.add = function () {
        var doc = indesignDocument();
        documents.push(doc);
        app.activeDocument = doc;
        return doc;
    };
    var fonts = [];
    for (var i = 0; i < installedFonts.length; i++) {
        fonts.push({ postScriptName: installedFonts[i], fontFamily: installedFonts[i].replace(/-.*/, ""),
                     fontStyleName: "Regular" });
    }
    var unreadable = {};
    Object.defineProperty(unreadable, "postScriptName", { get: function () { throw new Error("Damaged font."); } });
    fonts.unshift(unreadable);
    app = { documents: documents, activeDocument: null, fonts: fonts, selection: [] };
}

// The named item on any page of the built InDesign document, or null.
function idItemNamed(name) {
    var pages = builtDocument().pages;
    for (var p = 0; p < pages.length; p++) {
        for (var i = 0; i < pages[p].allPageItems.length; i++) {
            if (pages[p].allPageItems[i].name === name) return pages[p].allPageItems[i];
        }
    }
    return null;
}
