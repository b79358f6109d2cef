// A small fake of the Illustrator and InDesign scripting objects the return bridge reads,
// evaluated before a scenario and the script. Dialogs answer from variables the test sets;
// the file the save dialog answers keeps what is written to it.
var alerts = [];
function alert(value) { alerts.push(String(value)); }
var confirmAnswer = true;
var confirms = [];
function confirm(text) { confirms.push(String(text)); return confirmAnswer; }

var saveAnswer = "/out/returned.json";  // null cancels the dialog
var dialogs = [];
var openedFiles = [];
function File(path) {
    this.fsName = String(path);
    this.name = this.fsName.substring(this.fsName.lastIndexOf("/") + 1);
    this.text = null;
    this.closed = false;
}
File.prototype.saveDlg = function (prompt, filter) {
    dialogs.push({ proposed: this.fsName, prompt: prompt, filter: filter });
    return saveAnswer === null ? null : new File(saveAnswer);
};
File.prototype.open = function (mode) { this.mode = mode; openedFiles.push(this); return true; };
File.prototype.write = function (text) { this.text = (this.text || "") + text; return true; };
File.prototype.close = function () { this.closed = true; return true; };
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

// Illustrator: points, y upwards; bounds [left, top, right, bottom].
function rgbColor(r, g, b) { return { typename: "RGBColor", red: r, green: g, blue: b }; }
function grayColor(gray) { return { typename: "GrayColor", gray: gray }; }
function cmykColor(c, m, y, k) { return { typename: "CMYKColor", cyan: c, magenta: m, yellow: y, black: k }; }
function noColor() { return { typename: "NoColor" }; }
function spotColor() { return { typename: "SpotColor" }; }

function aiPath(name, bounds, options) {
    var item = { typename: "PathItem", name: name, geometricBounds: bounds, filled: true, fillColor: rgbColor(0, 0, 0),
                 stroked: false, strokeColor: noColor(), strokeWidth: 1, opacity: 100, closed: true };
    for (var key in options) item[key] = options[key];
    return item;
}
function aiText(name, bounds, contents, character, paragraph, options) {
    var item = { typename: "TextFrame", name: name, geometricBounds: bounds, contents: contents, opacity: 100,
                 textRange: { characterAttributes: character, paragraphAttributes: paragraph || {} } };
    for (var key in options) item[key] = options[key];
    return item;
}
function aiGroup(name, items) {
    var group = { typename: "GroupItem", name: name, pageItems: items, geometricBounds: [0, 0, 0, 0] };
    for (var i = 0; i < items.length; i++) items[i].parent = group;
    return group;
}
function aiCompound(name, paths) {
    var compound = { typename: "CompoundPathItem", name: name, pathItems: paths, geometricBounds: [0, 0, 0, 0] };
    for (var i = 0; i < paths.length; i++) paths[i].parent = compound;
    return compound;
}
// Every item of the top-level list and below it, as Illustrator's pageItems lists them; each
// on the layer of its top-level item.
function aiPageItems(topLevel) {
    var all = [];
    function walk(item, layer) {
        item.layer = layer;
        all.push(item);
        var children = item.pageItems || item.pathItems || [];
        for (var i = 0; i < children.length; i++) walk(children[i], layer);
    }
    for (var i = 0; i < topLevel.length; i++) walk(topLevel[i].item, topLevel[i].layer);
    return all;
}
function aiLayer(name) { return { typename: "Layer", name: name }; }
function illustratorDocument(name, artboards, topLevel, selection) {
    for (var i = 0; i < topLevel.length; i++) topLevel[i].item.parent = topLevel[i].layer;
    var doc = { name: name, artboards: artboards, pageItems: aiPageItems(topLevel), selection: selection || [] };
    app = { documents: [doc], activeDocument: doc };
    return doc;
}

// InDesign: bounds [top, left, bottom, right] in the document's measurement units; the
// fake keeps points and converts when read.
var MeasurementUnits = { POINTS: "ID.POINTS", MILLIMETERS: "ID.MILLIMETERS" };
var ColorSpace = { RGB: "ID.RGB", CMYK: "ID.CMYK", LAB: "ID.LAB" };
var Leading = { AUTO: 1635019116 };
var idViewPreferences = { horizontalMeasurementUnits: MeasurementUnits.POINTS,
                          verticalMeasurementUnits: MeasurementUnits.POINTS };
function idUnit(units) { return units === MeasurementUnits.MILLIMETERS ? 72 / 25.4 : 1; }
function idBounds(object, points) {
    Object.defineProperty(object, object.reflect.name === "Page" ? "bounds" : "geometricBounds", {
        get: function () {
            var v = idUnit(idViewPreferences.verticalMeasurementUnits);
            var h = idUnit(idViewPreferences.horizontalMeasurementUnits);
            return [points[0] / v, points[1] / h, points[2] / v, points[3] / h];
        }
    });
}
function swatch(name, space, values) { return { name: name, space: space, colorValue: values }; }
var noneSwatch = { name: "None" };
function transparency(opacity) { return { blendingSettings: { opacity: opacity } }; }
var pageIds = 100;
function idPage(label, points) {
    var page = { reflect: { name: "Page" }, id: pageIds++, isValid: true, allPageItems: [],
                 extractLabel: function (key) { return key === "QuillnestCanvas" ? label : ""; } };
    idBounds(page, points);
    return page;
}
function idItem(type, name, page, layer, points, options) {
    var item = { reflect: { name: type }, name: name, parentPage: page, itemLayer: { name: layer }, isValid: true,
                 fillColor: noneSwatch, strokeColor: noneSwatch, strokeWeight: 0,
                 transparencySettings: transparency(100), fillTransparencySettings: transparency(100),
                 strokeTransparencySettings: transparency(100) };
    idBounds(item, points);
    for (var key in options) item[key] = options[key];
    if (page) page.allPageItems.push(item);
    return item;
}
function idText(name, page, layer, points, contents, text, options) {
    var item = idItem("TextFrame", name, page, layer, points, options);
    item.contents = contents;
    item.parentStory = { texts: [text] };
    return item;
}
function indesignDocument(name, pages, units, selection) {
    idViewPreferences.horizontalMeasurementUnits = units;
    idViewPreferences.verticalMeasurementUnits = units;
    var doc = { name: name, pages: pages, viewPreferences: idViewPreferences };
    app = { documents: [doc], activeDocument: doc, selection: selection || [] };
    return doc;
}
