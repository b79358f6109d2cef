// Glyphmere Layout: draws a Glyphmere layout document ("layout.glyphmere.json", format
// "quillnest-figma", version 1) as Figma frames, and writes the selected frames back in the
// same format. Documents are read with JSON.parse only; nothing is evaluated and nothing
// leaves the machine.
"use strict";

var FORMAT = "quillnest-figma";
var VERSION = 1;
var DOCUMENT_NAME = "layout.glyphmere.json";
// What Figma cannot hold itself (word spacing, features, axes, the kerning switch, both
// decorations, the section and role) travels in the nodes' plug-in data under this key.
var DATA_KEY = "glyphmere";
var FALLBACK_FONT = { family: "Inter", style: "Regular" };
var MAXIMUM_FRAMES = 30;
var MAXIMUM_FRAME_ELEMENTS = 5000;
var MAXIMUM_ELEMENTS = 50000;
var MAXIMUM_NAME_UNITS = 256;
var FRAME_GAP = 120;
var ALIGNMENTS = ["LEFT", "CENTER", "RIGHT", "JUSTIFIED"];

function isObject(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

function finite(value, fallback) {
  return typeof value === "number" && isFinite(value) ? value : fallback;
}

function unit(value, fallback) {
  var number = finite(value, fallback);
  return Math.min(1, Math.max(0, number));
}

// Figma refuses sizes below 0.01.
function extent(value) {
  return Math.max(0.01, finite(value, 0.01));
}

function text(value, fallback) {
  return typeof value === "string" ? value : fallback;
}

// At most 256 UTF-16 units, never ending inside a surrogate pair.
function shortName(value) {
  var name = String(value);
  if (name.length <= MAXIMUM_NAME_UNITS) return name;
  var end = MAXIMUM_NAME_UNITS;
  var last = name.charCodeAt(end - 1);
  if (last >= 0xd800 && last <= 0xdbff) end -= 1;
  return name.slice(0, end);
}

function solidPaint(color) {
  var source = isObject(color) ? color : {};
  return {
    type: "SOLID",
    color: { r: unit(source.r, 0), g: unit(source.g, 0), b: unit(source.b, 0) },
    opacity: unit(source.a, 1),
  };
}

// The first visible solid paint as a document colour, or the fallback.
function paintColor(paints, fallback) {
  if (!Array.isArray(paints)) return fallback;
  for (var i = 0; i < paints.length; i++) {
    var paint = paints[i];
    if (!paint || paint.type !== "SOLID" || paint.visible === false || !isObject(paint.color)) continue;
    return {
      r: unit(paint.color.r, 0),
      g: unit(paint.color.g, 0),
      b: unit(paint.color.b, 0),
      a: unit(paint.opacity, 1),
    };
  }
  return fallback;
}

function storedData(node) {
  var stored = node.getPluginData(DATA_KEY);
  if (!stored) return {};
  try {
    var parsed = JSON.parse(stored);
    return isObject(parsed) ? parsed : {};
  } catch (error) {
    return {};
  }
}

function fontKey(family, style) {
  return String(family).toLowerCase() + "\u0000" + String(style).toLowerCase();
}

// ---- Import ----------------------------------------------------------------------------

function checkDocument(document) {
  if (!isObject(document) || document.format !== FORMAT || document.version !== VERSION)
    throw new Error("Choose a " + DOCUMENT_NAME + " written by Glyphmere.");
  if (!Array.isArray(document.frames) || document.frames.length < 1 || document.frames.length > MAXIMUM_FRAMES)
    throw new Error("The layout must hold 1 to " + MAXIMUM_FRAMES + " frames.");
  var total = 0;
  for (var i = 0; i < document.frames.length; i++) {
    var frame = document.frames[i];
    if (!isObject(frame) || !Array.isArray(frame.elements) || frame.elements.length > MAXIMUM_FRAME_ELEMENTS)
      throw new Error("A frame of the layout holds too many layers.");
    total += frame.elements.length;
  }
  if (total > MAXIMUM_ELEMENTS) throw new Error("The layout holds too many layers.");
}

// Resolves the fonts of a document: each (family, style) to an installed font, matched
// without regard to case, loaded once; missing ones fall back.
function FontBook(available) {
  this.installed = {};
  for (var i = 0; i < available.length; i++) {
    var name = available[i].fontName;
    var key = fontKey(name.family, name.style);
    if (!(key in this.installed)) this.installed[key] = { family: name.family, style: name.style };
  }
  this.loading = {};
  this.missing = [];
}

FontBook.prototype.fallback = function () {
  var key = fontKey(FALLBACK_FONT.family, FALLBACK_FONT.style);
  if (key in this.installed) return this.installed[key];
  for (var other in this.installed) return this.installed[other];
  return FALLBACK_FONT;
};

FontBook.prototype.font = async function (family, style) {
  var key = fontKey(family, style);
  var font = this.installed[key];
  if (!font) {
    var label = family + " " + style;
    if (this.missing.indexOf(label) < 0) this.missing.push(label);
    font = this.fallback();
    key = fontKey(font.family, font.style);
  }
  if (!(key in this.loading)) this.loading[key] = figma.loadFontAsync(font);
  await this.loading[key];
  return font;
};

async function makeText(element, fonts) {
  var node = figma.createText();
  var font = await fonts.font(text(element.fontFamily, ""), text(element.fontStyle, "Regular"));
  var fontSize = Math.max(1, finite(element.fontSize, 12));
  node.fontName = font;
  node.fontSize = fontSize;
  node.characters = text(element.text, "");
  node.textAutoResize = "NONE";
  node.resize(extent(element.width), extent(element.height));
  node.lineHeight = { value: Math.max(0, finite(element.lineHeight, fontSize * 1.35)), unit: "PIXELS" };
  node.letterSpacing = { value: finite(element.letterSpacing, 0), unit: "PIXELS" };
  node.paragraphSpacing = Math.max(0, finite(element.paragraphSpacing, 0));
  node.paragraphIndent = Math.max(0, finite(element.paragraphIndent, 0));
  node.textAlignHorizontal = ALIGNMENTS.indexOf(element.alignment) >= 0 ? element.alignment : "LEFT";
  var underline = element.underline === true;
  var strikethrough = element.strikethrough === true;
  node.textDecoration = underline ? "UNDERLINE" : strikethrough ? "STRIKETHROUGH" : "NONE";
  node.fills = [solidPaint(element.color)];
  node.setPluginData(
    DATA_KEY,
    JSON.stringify({
      section: text(element.section, "Section"),
      role: text(element.role, "Text"),
      fontName: text(element.fontName, ""),
      lineHeight: finite(element.lineHeight, null),
      paragraphSpacing: finite(element.paragraphSpacing, 0),
      paragraphIndent: finite(element.paragraphIndent, 0),
      wordSpacing: finite(element.wordSpacing, 0),
      underline: underline,
      strikethrough: strikethrough,
      kerning: typeof element.kerning === "boolean" ? element.kerning : null,
      features: isObject(element.features) ? element.features : {},
      axes: isObject(element.axes) ? element.axes : {},
    })
  );
  return node;
}

function makeRectangle(element) {
  var node = figma.createRectangle();
  node.resize(extent(element.width), extent(element.height));
  node.fills = [solidPaint(element.color)];
  node.cornerRadius = Math.max(0, finite(element.radius, 0));
  if (isObject(element.stroke) && typeof element.strokeWidth === "number") {
    node.strokes = [solidPaint(element.stroke)];
    node.strokeWeight = Math.max(0, finite(element.strokeWidth, 0));
    node.strokeAlign = "INSIDE";
  } else {
    node.strokes = [];
  }
  node.setPluginData(DATA_KEY, JSON.stringify({ section: text(element.section, "Section") }));
  return node;
}

async function importDocument(source) {
  var document;
  try {
    document = JSON.parse(source);
  } catch (error) {
    throw new Error("The file is not a JSON document.");
  }
  checkDocument(document);
  var fonts = new FontBook(await figma.listAvailableFontsAsync());
  var frames = [];
  var left = 0;
  var skipped = 0;
  var boardName = shortName(text(document.name, ""));
  for (var i = 0; i < document.frames.length; i++) {
    var given = document.frames[i];
    var paper = isObject(given.paper) ? given.paper : {};
    var frame = figma.createFrame();
    frame.name = shortName(text(given.name, "Frame"));
    frame.resize(extent(given.width), extent(given.height));
    frame.x = left;
    frame.y = 0;
    frame.fills = [solidPaint({ r: paper.r, g: paper.g, b: paper.b })];
    frame.clipsContent = true;
    frame.setPluginData(DATA_KEY, JSON.stringify({ board: boardName }));
    figma.currentPage.appendChild(frame);
    left += frame.width + FRAME_GAP;
    for (var j = 0; j < given.elements.length; j++) {
      var element = given.elements[j];
      var node = null;
      if (isObject(element) && element.kind === "text") node = await makeText(element, fonts);
      else if (isObject(element) && element.kind === "rectangle") node = makeRectangle(element);
      if (!node) {
        skipped += 1;
        continue;
      }
      node.name = shortName(text(element.name, text(element.section, "Section")));
      frame.appendChild(node);
      node.x = finite(element.x, 0);
      node.y = finite(element.y, 0);
    }
    frames.push(frame);
  }
  figma.currentPage.selection = frames;
  figma.viewport.scrollAndZoomIntoView(frames);
  return { frames: frames.length, missingFonts: fonts.missing, skipped: skipped };
}

// ---- Export ----------------------------------------------------------------------------

function firstValue(node, property, rangeGetter) {
  var value = node[property];
  if (value === figma.mixed && typeof node[rangeGetter] === "function") return node[rangeGetter](0, 1);
  return value;
}

function pixels(measure, fontSize, fallback) {
  if (!isObject(measure)) return fallback;
  if (measure.unit === "PIXELS") return finite(measure.value, fallback);
  if (measure.unit === "PERCENT") return (finite(measure.value, 0) * fontSize) / 100;
  return fallback;
}

function exportedFeatures(node, data) {
  if (isObject(data.features)) return data.features;
  var features = {};
  var given = node.openTypeFeatures;
  if (isObject(given)) {
    for (var tag in given) {
      if (tag.length === 4 && tag !== "KERN" && typeof given[tag] === "boolean")
        features[tag.toLowerCase()] = given[tag] ? 1 : 0;
    }
  }
  return features;
}

// The stored value while the node still shows what the import made of it (Figma keeps
// paragraph spacing and indent at 0 or more), else the node's own value.
function keptNumber(current, stored) {
  var value = finite(current, 0);
  return typeof stored === "number" && isFinite(stored) && Math.max(0, stored) === value ? stored : value;
}

function textElement(node, x, y) {
  var data = storedData(node);
  var fontName = firstValue(node, "fontName", "getRangeFontName");
  var fontSize = finite(firstValue(node, "fontSize", "getRangeFontSize"), 12);
  var decoration = firstValue(node, "textDecoration", "getRangeTextDecoration");
  var alignment = node.textAlignHorizontal;
  // Figma shows one decoration; both flags survive while it shows the one the import set.
  var storedDecoration = data.underline === true ? "UNDERLINE" : data.strikethrough === true ? "STRIKETHROUGH" : "NONE";
  var keepDecorations = typeof data.underline === "boolean" && decoration === storedDecoration;
  var element = {
    kind: "text",
    x: x,
    y: y,
    width: node.width,
    height: node.height,
    name: shortName(node.name),
    section: shortName(text(data.section, node.name)),
    role: shortName(text(data.role, "Text")),
    color: paintColor(firstValue(node, "fills", "getRangeFills"), { r: 0, g: 0, b: 0, a: 1 }),
    text: node.characters,
    fontFamily: isObject(fontName) ? fontName.family : FALLBACK_FONT.family,
    fontStyle: isObject(fontName) ? fontName.style : FALLBACK_FONT.style,
    fontSize: fontSize,
    lineHeight: pixels(firstValue(node, "lineHeight", "getRangeLineHeight"), fontSize,
                       finite(data.lineHeight, fontSize * 1.2)),
    letterSpacing: pixels(firstValue(node, "letterSpacing", "getRangeLetterSpacing"), fontSize, 0),
    paragraphSpacing: keptNumber(node.paragraphSpacing, data.paragraphSpacing),
    paragraphIndent: keptNumber(node.paragraphIndent, data.paragraphIndent),
    wordSpacing: finite(data.wordSpacing, 0),
    alignment: ALIGNMENTS.indexOf(alignment) >= 0 ? alignment : "LEFT",
    underline: keepDecorations ? data.underline : decoration === "UNDERLINE",
    strikethrough: keepDecorations ? data.strikethrough === true : decoration === "STRIKETHROUGH",
    features: exportedFeatures(node, data),
    axes: isObject(data.axes) ? data.axes : {},
  };
  if (typeof data.fontName === "string" && data.fontName) element.fontName = data.fontName;
  if (typeof data.kerning === "boolean") element.kerning = data.kerning;
  return element;
}

function rectangleElement(node, x, y) {
  var data = storedData(node);
  var radius = node.cornerRadius === figma.mixed ? finite(node.topLeftRadius, 0) : finite(node.cornerRadius, 0);
  var element = {
    kind: "rectangle",
    x: x,
    y: y,
    width: node.width,
    height: node.height,
    name: shortName(node.name),
    section: shortName(text(data.section, node.name)),
    color: paintColor(node.fills, { r: 0, g: 0, b: 0, a: 0 }),
    radius: radius,
  };
  var stroke = paintColor(node.strokes, null);
  var weight = finite(node.strokeWeight, null);
  if (stroke && weight !== null) {
    element.stroke = stroke;
    element.strokeWidth = weight;
  }
  return element;
}

// The text and rectangle layers under a node, depth first, positioned in the frame.
function collect(node, offsetX, offsetY, out, counts) {
  var children = node.children || [];
  for (var i = 0; i < children.length; i++) {
    var child = children[i];
    if (child.visible === false) continue;
    var x = offsetX + finite(child.x, 0);
    var y = offsetY + finite(child.y, 0);
    if (child.type === "TEXT") out.push(textElement(child, x, y));
    else if (child.type === "RECTANGLE") out.push(rectangleElement(child, x, y));
    else if (Array.isArray(child.children)) collect(child, x, y, out, counts);
    else counts.skipped += 1;
  }
}

function exportSelection() {
  var selection = figma.currentPage.selection.filter(function (node) {
    return node.type === "FRAME" || node.type === "COMPONENT" || node.type === "INSTANCE";
  });
  if (selection.length < 1) throw new Error("Select the frames to export first.");
  if (selection.length > MAXIMUM_FRAMES) throw new Error("Select at most " + MAXIMUM_FRAMES + " frames.");
  var counts = { skipped: 0 };
  var total = 0;
  var frames = selection.map(function (frame) {
    var elements = [];
    collect(frame, 0, 0, elements, counts);
    if (elements.length > MAXIMUM_FRAME_ELEMENTS)
      throw new Error("The frame \u201C" + frame.name + "\u201D holds more than " + MAXIMUM_FRAME_ELEMENTS + " layers.");
    total += elements.length;
    return {
      name: shortName(frame.name),
      width: frame.width,
      height: frame.height,
      paper: paintColor(frame.fills, { r: 1, g: 1, b: 1, a: 1 }),
      elements: elements,
    };
  });
  if (total > MAXIMUM_ELEMENTS) throw new Error("The selection holds more than " + MAXIMUM_ELEMENTS + " layers.");
  var board = storedData(selection[0]).board;
  var name = typeof board === "string" && board ? board : figma.root && figma.root.name ? figma.root.name : "Figma layout";
  var document = { format: FORMAT, version: VERSION, name: shortName(name), frames: frames };
  if (counts.skipped > 0)
    document.warnings = [counts.skipped + " Figma layers that are neither text nor rectangles were left out."];
  return document;
}

// ---- Messages from the window ----------------------------------------------------------

async function handle(message) {
  if (!isObject(message)) return;
  try {
    if (message.type === "import") {
      var result = await importDocument(text(message.text, ""));
      var note = "Imported " + result.frames + (result.frames === 1 ? " frame." : " frames.");
      if (result.missingFonts.length > 0)
        note += " Missing fonts were replaced: " + result.missingFonts.join(", ") + ".";
      figma.notify(note);
      figma.ui.postMessage({ type: "imported", frames: result.frames, missingFonts: result.missingFonts, skipped: result.skipped });
    } else if (message.type === "export") {
      var document = exportSelection();
      figma.ui.postMessage({ type: "exported", name: DOCUMENT_NAME, text: JSON.stringify(document) });
    } else if (message.type === "close") {
      figma.closePlugin();
    }
  } catch (error) {
    var sentence = error && error.message ? error.message : String(error);
    figma.notify(sentence, { error: true });
    figma.ui.postMessage({ type: "error", message: sentence });
  }
}

figma.showUI(__html__, { width: 340, height: 250 });
figma.ui.onmessage = handle;
