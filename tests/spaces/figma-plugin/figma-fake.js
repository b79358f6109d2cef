// A small stand-in for the parts of the Figma plug-in API the Glyphmere plug-in uses: nodes
// of frames, texts and rectangles, font listing and loading (text properties refuse to change
// until their font is loaded), the current page and its selection, and the UI messages.
"use strict";
var figma;
var fake = { messages: [], notifications: [], loads: [], closed: false, ui: null, done: false, failure: null };

(function () {
  var available = [];
  var loaded = {};
  var ALIGNMENTS = ["LEFT", "CENTER", "RIGHT", "JUSTIFIED"];
  var DECORATIONS = ["NONE", "UNDERLINE", "STRIKETHROUGH"];

  function key(font) {
    return font.family + "\u0000" + font.style;
  }

  function Node(type) {
    this.type = type;
    this.name = "";
    this.x = 0;
    this.y = 0;
    this.width = 100;
    this.height = 100;
    this.visible = true;
    this.fills = [];
    this.strokes = [];
    this.strokeWeight = 1;
    this.parent = null;
    this._data = {};
    if (type !== "TEXT" && type !== "RECTANGLE") this.children = [];
  }
  Node.prototype.resize = function (width, height) {
    if (!(typeof width === "number" && typeof height === "number" && width >= 0.01 && height >= 0.01))
      throw new Error("Cannot resize to " + width + " x " + height);
    this.width = width;
    this.height = height;
  };
  Node.prototype.appendChild = function (child) {
    if (!this.children) throw new Error(this.type + " has no children");
    if (child.parent) {
      var siblings = child.parent.children;
      siblings.splice(siblings.indexOf(child), 1);
    }
    child.parent = this;
    this.children.push(child);
  };
  Node.prototype.setPluginData = function (name, value) {
    if (typeof value !== "string") throw new Error("Plug-in data must be text");
    this._data[name] = value;
  };
  Node.prototype.getPluginData = function (name) {
    return this._data[name] || "";
  };

  function TextNode() {
    Node.call(this, "TEXT");
    this._font = { family: "Inter", style: "Regular" };
    this._values = {
      characters: "",
      fontSize: 12,
      lineHeight: { unit: "AUTO" },
      letterSpacing: { value: 0, unit: "PERCENT" },
      paragraphSpacing: 0,
      paragraphIndent: 0,
      textDecoration: "NONE",
      textAlignHorizontal: "LEFT",
    };
    this.textAutoResize = "WIDTH_AND_HEIGHT";
    this.fills = [{ type: "SOLID", color: { r: 0, g: 0, b: 0 }, opacity: 1 }];
  }
  TextNode.prototype = Object.create(Node.prototype);
  Object.defineProperty(TextNode.prototype, "fontName", {
    get: function () {
      return this._font;
    },
    set: function (font) {
      if (!loaded[key(font)]) throw new Error("The font " + font.family + " " + font.style + " is not loaded");
      this._font = { family: font.family, style: font.style };
    },
  });
  var checks = {
    characters: function (v) { return typeof v === "string"; },
    fontSize: function (v) { return typeof v === "number" && v >= 1; },
    lineHeight: function (v) { return v && v.unit === "PIXELS" && typeof v.value === "number" && v.value >= 0; },
    letterSpacing: function (v) { return v && (v.unit === "PIXELS" || v.unit === "PERCENT") && typeof v.value === "number"; },
    paragraphSpacing: function (v) { return typeof v === "number" && v >= 0; },
    paragraphIndent: function (v) { return typeof v === "number" && v >= 0; },
    textDecoration: function (v) { return DECORATIONS.indexOf(v) >= 0; },
    textAlignHorizontal: function (v) { return ALIGNMENTS.indexOf(v) >= 0; },
  };
  Object.keys(checks).forEach(function (name) {
    Object.defineProperty(TextNode.prototype, name, {
      get: function () {
        return this._values[name];
      },
      set: function (value) {
        if (!loaded[key(this._font)]) throw new Error("Set " + name + " before loading the font");
        if (!checks[name](value)) throw new Error("Invalid " + name + ": " + JSON.stringify(value));
        this._values[name] = value;
      },
    });
  });

  var page = new Node("PAGE");
  page.selection = [];

  function created(node) {
    page.appendChild(node);
    return node;
  }

  figma = {
    mixed: Symbol("mixed"),
    root: { name: "Fake file" },
    currentPage: page,
    createFrame: function () { return created(new Node("FRAME")); },
    createText: function () { return created(new TextNode()); },
    createRectangle: function () {
      var node = created(new Node("RECTANGLE"));
      node.cornerRadius = 0;
      return node;
    },
    loadFontAsync: function (font) {
      fake.loads.push(key(font));
      var known = available.some(function (f) { return key(f) === key(font); });
      if (!known) return Promise.reject(new Error("The font " + key(font) + " is not available"));
      return Promise.resolve().then(function () { loaded[key(font)] = true; });
    },
    listAvailableFontsAsync: function () {
      return Promise.resolve(available.map(function (f) { return { fontName: { family: f.family, style: f.style } }; }));
    },
    viewport: { scrollAndZoomIntoView: function () {} },
    showUI: function (html, options) { fake.ui = { html: html, options: options }; },
    ui: {
      onmessage: null,
      postMessage: function (message) { fake.messages.push(JSON.parse(JSON.stringify(message))); },
    },
    notify: function (text) {
      fake.notifications.push(String(text));
      return { cancel: function () {} };
    },
    closePlugin: function () { fake.closed = true; },
  };

  fake.setFonts = function (fonts) { available = fonts; };

  // Hands a message to the plug-in's handler and records when its promise settles.
  fake.send = function (message) {
    fake.done = false;
    fake.failure = null;
    Promise.resolve(figma.ui.onmessage(message)).then(
      function () { fake.done = true; },
      function (error) { fake.failure = String(error); fake.done = true; }
    );
  };

  function describe(node) {
    var out = {
      type: node.type, name: node.name, x: node.x, y: node.y, width: node.width, height: node.height,
      fills: node.fills, strokes: node.strokes, strokeWeight: node.strokeWeight, data: node._data,
    };
    if (node.type === "RECTANGLE") out.cornerRadius = node.cornerRadius;
    if (node.type === "TEXT") {
      out.fontName = node.fontName;
      Object.keys(checks).forEach(function (name) { out[name] = node[name]; });
    }
    if (node.children) out.children = node.children.map(describe);
    return out;
  }

  // The page as JSON text: its frames with their layers, and the selection by index.
  fake.page = function () {
    return JSON.stringify({
      children: page.children.map(describe),
      selection: page.selection.map(function (node) { return page.children.indexOf(node); }),
    });
  };
})();
