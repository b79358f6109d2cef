"""Writes a folder of distinct real fonts for the cold-catalogue benchmarks.

Usage: make-cold-fonts.py OUTPUT-FOLDER COUNT

Each font is a subset of one of Debian's static OpenType or TrueType faces (DejaVu,
Liberation, URW base 35, JetBrains Mono, Noto) with its own family and PostScript name
("Glyphmere Cold 0042", "GlyphmereCold0042-Regular") and its own character set (basic
Latin plus a slice of the source's other characters), so no two files are alike. The
folder is rebuilt only when its stamp file is missing.
"""
import io
import logging
import multiprocessing
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCES = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2",
           "/usr/share/fonts/opentype/urw-base35", "/usr/share/fonts/truetype/jetbrains-mono",
           "/usr/share/fonts/truetype/noto"]


def sources():
    found = []
    for folder in SOURCES:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                path = os.path.join(root, name)
                if not name.lower().endswith((".ttf", ".otf")) or os.path.getsize(path) > 1_500_000:
                    continue
                found.append(path)
    usable = []
    for path in sorted(found):
        try:
            font = TTFont(path, lazy=True)
            if "fvar" in font or "CBDT" in font or "sbix" in font or "COLR" in font:
                continue
            usable.append(path)
        except Exception:
            continue
    return usable


SOURCE_BYTES = []


def write(job):
    number, folder = job
    font = TTFont(io.BytesIO(SOURCE_BYTES[number % len(SOURCE_BYTES)]))
    cmap = sorted(font.getBestCmap() or {})
    extra = [u for u in cmap if u > 0x7E]
    step = 1 + number % 7
    start = (number * 13) % max(1, len(extra))
    chosen = set(range(0x20, 0x7F)) | set(extra[start:start + 40 * step:step])
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    options.layout_features = ["kern", "liga"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=chosen)
    subsetter.subset(font)
    family = f"Glyphmere Cold {number:04d}"
    postscript = f"GlyphmereCold{number:04d}-Regular"
    name = font["name"]
    for record in list(name.names):
        if record.nameID in (16, 17, 21, 22, 25):
            name.removeNames(nameID=record.nameID)
    for nid, text in ((1, family), (2, "Regular"), (3, postscript), (4, f"{family} Regular"), (6, postscript)):
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    extension = ".otf" if "CFF " in font else ".ttf"
    font.save(os.path.join(folder, postscript + extension))


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    folder, count = sys.argv[1], int(sys.argv[2])
    stamp = os.path.join(folder, ".complete")
    if os.path.exists(stamp):
        return
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    paths = sources()
    if not paths:
        sys.exit("make-cold-fonts.py: no source fonts found")
    # Read once here; the pool's forked workers share them.
    for path in paths:
        with open(path, "rb") as source:
            SOURCE_BYTES.append(source.read())
    jobs = [(n, folder) for n in range(count)]
    with multiprocessing.Pool(min(3, os.cpu_count() or 1)) as pool:
        pool.map(write, jobs, chunksize=16)
    open(stamp, "w").close()


if __name__ == "__main__":
    main()
