#!/usr/bin/python3
# Reads a font with fontTools the way a consumer would: every table, every glyph's bounds, the
# variations and an instance half-way along the first axis, then saving it as TTF and XML.
# Prints the warnings fontTools logs (nothing for a font it accepts); fails on an error.
# Usage: font-tools-check.py FONT
import sys, io, logging
stream = io.StringIO()
logging.basicConfig(stream=stream, level=logging.WARNING)
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], lazy=False)
for tag in font.keys():
    font[tag]
glyf = font['glyf']
for name in font.getGlyphOrder():
    g = glyf[name]
    g.recalcBounds(glyf) if g.numberOfContours else None
if 'gvar' in font:
    font['gvar'].variations
if 'fvar' in font:
    from fontTools.varLib.instancer import instantiateVariableFont
    axis = font['fvar'].axes[0]
    instantiateVariableFont(TTFont(sys.argv[1]), {axis.axisTag: (axis.minValue + axis.maxValue) / 2})
out = io.BytesIO()
font.save(out)
font.saveXML(io.StringIO())
sys.stdout.write(stream.getvalue())
