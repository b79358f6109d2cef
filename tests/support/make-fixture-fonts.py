"""Writes the small generated fixture faces of the tests into one folder.

Usage: make-fixture-fonts.py SOURCE.ttf OUTPUT-FOLDER

From one Latin subset of the source face:
  a-hidden.ttf         ".Glyphmere Hidden", PostScript name GlyphmereTwin-Regular (listed first, hidden)
  b-twin-regular.ttf   "Glyphmere Twin" Regular,   GlyphmereTwin-Regular
  c-twin-alternate.ttf "Glyphmere Twin" Alternate, GlyphmereTwin-Alternate (same weight, slant, width)
  d-twin-duplicate.ttf "Glyphmere Twin" Duplicate, GlyphmereTwin-Alternate again (a repeated name)
  e-bare.ttf           "Glyphmere Bare" without an OS/2 table, GlyphmereBare-Regular
  f-pair.ttc           "Glyphmere Pair" Light (weight 300) and Heavy (weight 900), a collection
  g-packed.woff        "Glyphmere Packed" Regular, GlyphmerePacked-Regular, WOFF-compressed
and, in OUTPUT-FOLDER-unlisted (a folder no fontconfig file lists, for registration tests):
  GlyphmereExtra-Regular.ttf  "Glyphmere Extra" Regular, GlyphmereExtra-Regular
  GlyphmereEcho-Regular.woff, GlyphmereEcho-Regular.ttf
                              "Glyphmere Echo" Regular twice, WOFF and TrueType (twins)
  GlyphmereWeb-Regular.ttf, GlyphmereWebOne-Regular.woff, GlyphmereWebTwo-Regular.woff2
                              "Glyphmere Web", "Glyphmere Web One" and "Glyphmere Web Two",
                              one Latin subset of DejaVu Serif (beside the source) as TrueType,
                              WOFF and WOFF 2, each under its own name
  GlyphmereVary.ttf           "Glyphmere Vary", a variable face on wght 100-900 with the named
                              instances Thin (own PostScript name GlyphmereVaryOwn-Thin), Regular,
                              Bold, and Black (own PostScript name GlyphmereVary-Heaviest)
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._f_v_a_r import Axis, NamedInstance
from fontTools.ttLib.ttCollection import TTCollection


def base(source):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x20, 0x7F))
    subsetter.subset(font)
    return font


def renamed(source, family, style, postscript, drop_os2=False):
    font = base(source)
    name = font["name"]
    for record in list(name.names):
        if record.nameID in (16, 17, 21, 22):
            name.removeNames(nameID=record.nameID)
    for nid, text in ((1, family), (2, style), (3, postscript), (4, f"{family} {style}"), (6, postscript)):
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    if drop_os2:
        del font["OS/2"]
    return font


def variable(source):
    font = renamed(source, "Glyphmere Vary", "Regular", "GlyphmereVary-Regular")
    name = font["name"]
    fvar = newTable("fvar")
    axis = Axis()
    axis.axisTag, axis.minValue, axis.defaultValue, axis.maxValue = "wght", 100, 400, 900
    axis.axisNameID = name.addName("Weight")
    fvar.axes = [axis]
    for style, weight, postscript in (("Thin", 100, "GlyphmereVaryOwn-Thin"), ("Regular", 400, None),
                                      ("Bold", 700, None), ("Black", 900, "GlyphmereVary-Heaviest")):
        instance = NamedInstance()
        instance.subfamilyNameID = name.addName(style)
        instance.postscriptNameID = name.addName(postscript) if postscript else 0xFFFF
        instance.coordinates = {"wght": weight}
        fvar.instances.append(instance)
    font["fvar"] = fvar
    # Outlines that do not vary: the instances differ in their names and coordinates only.
    gvar = newTable("gvar")
    gvar.version, gvar.reserved = 1, 0
    gvar.variations = {glyph: [] for glyph in font.getGlyphOrder()}
    font["gvar"] = gvar
    return font


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    source, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    faces = [
        ("a-hidden.ttf", ".Glyphmere Hidden", "Regular", "GlyphmereTwin-Regular", False),
        ("b-twin-regular.ttf", "Glyphmere Twin", "Regular", "GlyphmereTwin-Regular", False),
        ("c-twin-alternate.ttf", "Glyphmere Twin", "Alternate", "GlyphmereTwin-Alternate", False),
        ("d-twin-duplicate.ttf", "Glyphmere Twin", "Duplicate", "GlyphmereTwin-Alternate", False),
        ("e-bare.ttf", "Glyphmere Bare", "Regular", "GlyphmereBare-Regular", True),
    ]
    for file, family, style, postscript, drop_os2 in faces:
        font = renamed(source, family, style, postscript, drop_os2)
        font.save(os.path.join(folder, file))
    collection = TTCollection()
    for style, weight in (("Light", 300), ("Heavy", 900)):
        font = renamed(source, "Glyphmere Pair", style, f"GlyphmerePair-{style}")
        font["OS/2"].usWeightClass = weight
        collection.fonts.append(font)
    collection.save(os.path.join(folder, "f-pair.ttc"))
    packed = renamed(source, "Glyphmere Packed", "Regular", "GlyphmerePacked-Regular")
    packed.flavor = "woff"
    packed.save(os.path.join(folder, "g-packed.woff"))
    unlisted = folder.rstrip("/") + "-unlisted"
    os.makedirs(unlisted, exist_ok=True)
    renamed(source, "Glyphmere Extra", "Regular", "GlyphmereExtra-Regular").save(
        os.path.join(unlisted, "GlyphmereExtra-Regular.ttf"))
    echo = renamed(source, "Glyphmere Echo", "Regular", "GlyphmereEcho-Regular")
    echo.save(os.path.join(unlisted, "GlyphmereEcho-Regular.ttf"))
    echo.flavor = "woff"
    echo.save(os.path.join(unlisted, "GlyphmereEcho-Regular.woff"))
    variable(source).save(os.path.join(unlisted, "GlyphmereVary.ttf"))
    serif = os.path.join(os.path.dirname(source), "DejaVuSerif.ttf")
    for family, postscript, flavor, extension in (("Glyphmere Web", "GlyphmereWeb-Regular", None, "ttf"),
                                                  ("Glyphmere Web One", "GlyphmereWebOne-Regular", "woff", "woff"),
                                                  ("Glyphmere Web Two", "GlyphmereWebTwo-Regular", "woff2", "woff2")):
        web = renamed(serif, family, "Regular", postscript)
        web.flavor = flavor
        web.save(os.path.join(unlisted, f"{postscript}.{extension}"))


if __name__ == "__main__":
    main()
