"""Writes the WOFF2 fixtures of the web font audit tests: small Latin and Greek subsets of
installed fonts, compressed by woff2_compress.

Usage: make-woff2-fixtures.py OUTPUT-FOLDER [INSTANCE-FOLDER]

  DejaVuSans.woff2                  static, weight 400, PostScript name DejaVuSans
  nested/deep/DejaVuSans-Bold.woff2 static, weight 700, PostScript name DejaVuSans-Bold
  Inter.woff2                       variable on wght 100-900 and slnt -10-0, PostScript name Inter

and, in INSTANCE-FOLDER when given, a static instance to compare the variable file with:

  InterText.woff2                   static Inter at weight 400, family Inter, PostScript name Inter-Text
"""
import logging
import os
import shutil
import subprocess
import sys
import tempfile

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

SOURCES = [
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", os.path.join("nested", "deep", "DejaVuSans-Bold")),
    ("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf", "Inter"),
]
UNICODES = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x391, 0x3CA))


def instance(source):
    font = instancer.instantiateVariableFont(TTFont(source), {"wght": 400, "slnt": 0})
    font["name"].setName("Inter-Text", 6, 3, 1, 0x409)
    font["name"].setName("Inter-Text", 6, 1, 0, 0)
    return font


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    jobs = [(TTFont, source, sys.argv[1], name) for source, name in SOURCES]
    if len(sys.argv) == 3:
        jobs.append((instance, "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf", sys.argv[2], "InterText"))
    logging.disable(logging.WARNING)
    scratch = tempfile.mkdtemp(prefix="glyphmere-woff2-")
    try:
        for load, source, output, name in jobs:
            font = load(source)
            options = subset.Options()
            options.name_IDs = ["*"]
            options.layout_features = ["*"]
            options.notdef_outline = True
            subsetter = subset.Subsetter(options)
            subsetter.populate(unicodes=UNICODES)
            subsetter.subset(font)
            ttf = os.path.join(scratch, os.path.basename(name) + ".ttf")
            font.save(ttf)
            subprocess.run(["woff2_compress", ttf], check=True, stdout=subprocess.DEVNULL)
            target = os.path.join(output, name + ".woff2")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.move(ttf[: -len(".ttf")] + ".woff2", target)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
