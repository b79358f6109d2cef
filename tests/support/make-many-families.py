"""Writes a folder of many one-face families for the tests of a large Library.

Usage: make-many-families.py SOURCE.ttf OUTPUT-FOLDER COUNT

From one basic Latin subset of the source face, font number n is "Glyphmere Family 0042"
Regular, PostScript name GlyphmereFamily0042-Regular: a copy whose name table alone is written
anew, the other tables copied byte for byte, so thousands of files take seconds. The folder is
written again only when its stamp file is missing or names another count.
"""
import io
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.sfnt import SFNTReader, SFNTWriter


def latin(source):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x20, 0x7F))
    subsetter.subset(font)
    data = io.BytesIO()
    font.save(data)
    return data.getvalue()


def renamed(data, family, postscript):
    reader = SFNTReader(io.BytesIO(data))
    tags = sorted(reader.keys())
    name = newTable("name")
    name.names = []
    for nid, text in ((1, family), (2, "Regular"), (3, postscript), (4, f"{family} Regular"), (6, postscript)):
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    out = io.BytesIO()
    writer = SFNTWriter(out, len(tags), reader.sfntVersion)
    for tag in tags:
        writer[tag] = name.compile(None) if tag == "name" else reader[tag]
    writer.close()
    return out.getvalue()


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    source, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    stamp = os.path.join(folder, ".complete")
    if os.path.exists(stamp) and open(stamp).read() == str(count):
        return
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    data = latin(source)
    for number in range(count):
        postscript = f"GlyphmereFamily{number:04d}-Regular"
        with open(os.path.join(folder, postscript + ".ttf"), "wb") as output:
            output.write(renamed(data, f"Glyphmere Family {number:04d}", postscript))
    with open(stamp, "w") as done:
        done.write(str(count))


if __name__ == "__main__":
    main()
