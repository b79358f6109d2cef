#!/usr/bin/python3
# The bytes of each outlined glyph of a TrueType font beside the bytes fontTools writes for the
# same outline: the glyph is drawn through a TTGlyphPen into a font that fontTools builds and
# saves, and both sizes are read from the fonts' loca tables (padding included).
# Prints one line per glyph with contours: NAME OURS FONTTOOLS.
# Usage: glyph-bytes.py FONT
import io
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont


def sizes(font):
    # By glyph index: the font fontTools builds carries no glyph names.
    loca = font["loca"]
    return [loca[i + 1] - loca[i] for i in range(len(font.getGlyphOrder()))]


ours = TTFont(sys.argv[1])
glyphs = ours.getGlyphSet()
outlined = [name for name in ours.getGlyphOrder() if ours["glyf"][name].numberOfContours > 0]
built = {}
for name in ours.getGlyphOrder():
    pen = TTGlyphPen(None)
    if name in outlined:
        glyphs[name].draw(pen)
    built[name] = pen.glyph()
builder = FontBuilder(ours["head"].unitsPerEm, isTTF=True)
builder.setupGlyphOrder(ours.getGlyphOrder())
builder.setupGlyf(built)
builder.setupHorizontalMetrics({name: ours["hmtx"][name] for name in ours.getGlyphOrder()})
builder.setupHorizontalHeader()
builder.setupMaxp()
saved = io.BytesIO()
builder.save(saved)
saved.seek(0)
theirs = sizes(TTFont(saved))
mine = sizes(ours)
for index, name in enumerate(ours.getGlyphOrder()):
    if name in outlined:
        print(name, mine[index], theirs[index])
