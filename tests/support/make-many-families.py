"""Writes a folder of many one-face families for the tests of a large Library.

Usage: make-many-families.py SOURCE.ttf OUTPUT-FOLDER COUNT

From one basic Latin subset of the source face, font number n is "Glyphmere Family 0042"
Regular, PostScript name GlyphmereFamily0042-Regular: a copy whose name table alone is written
anew, the other tables and their checksums copied byte for byte, so thousands of files take
seconds. The folder is written again only when its stamp file is missing or names another count.
"""
import io
import logging
import os
import struct
import sys

from fontTools import subset
from fontTools.misc.textTools import tobytes
from fontTools.ttLib import TTFont, getSearchRange, newTable
from fontTools.ttLib.sfnt import SFNTReader, calcChecksum, sfntDirectoryEntrySize, sfntDirectorySize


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


def tables_of(data):
    """The face's version and its tables in file order, each with its checksum (the head
    table's without its checksum adjustment)."""
    reader = SFNTReader(io.BytesIO(data))
    tables = []
    for tag in sorted(reader.keys()):
        table = reader[tag]
        tables.append((tag, table, table_checksum(tag, table)))
    return reader.sfntVersion, tables


def table_checksum(tag, table):
    return calcChecksum(table[:8] + b"\0\0\0\0" + table[12:] if tag == "head" else table)


def renamed(face, family, postscript):
    """The face's file with a name table of its own, laid out as fontTools' SFNTWriter lays it."""
    version, tables = face
    name = newTable("name")
    name.names = []
    for nid, text in ((1, family), (2, "Regular"), (3, postscript), (4, f"{family} Regular"), (6, postscript)):
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    search_range, entry_selector, range_shift = getSearchRange(len(tables), 16)
    directory = [struct.pack(">4sHHHH", tobytes(version), len(tables), search_range, entry_selector, range_shift)]
    body, checksums = [], []
    offset = sfntDirectorySize + len(tables) * sfntDirectoryEntrySize
    head_offset = None
    for tag, table, checksum in tables:
        if tag == "name":
            table = name.compile(None)
            checksum = table_checksum(tag, table)
        if tag == "head":
            head_offset = offset
        directory.append(struct.pack(">4sLLL", tobytes(tag), checksum, offset, len(table)))
        checksums.append(checksum)
        padded = (len(table) + 3) & ~3
        body.append(table + b"\0" * (padded - len(table)))
        offset += padded
    directory = b"".join(directory)
    data = bytearray(directory + b"".join(body))
    if head_offset is not None:
        total = (sum(checksums) + calcChecksum(directory)) & 0xFFFFFFFF
        data[head_offset + 8:head_offset + 12] = struct.pack(">L", (0xB1B0AFBA - total) & 0xFFFFFFFF)
    return bytes(data)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    source, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    stamp = os.path.join(folder, ".complete")
    if os.path.exists(stamp) and open(stamp).read() == str(count):
        return
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    face = tables_of(latin(source))
    for number in range(count):
        postscript = f"GlyphmereFamily{number:04d}-Regular"
        with open(os.path.join(folder, postscript + ".ttf"), "wb") as output:
            output.write(renamed(face, f"Glyphmere Family {number:04d}", postscript))
    with open(stamp, "w") as done:
        done.write(str(count))


if __name__ == "__main__":
    main()
