"""Compares the widths Chromium drew the samples of a variable face with in a handoff specimen
against the face's own advance widths at the samples' coordinates (fontTools instances of the
font file), and reads the specimen's own font check. With "drawn" every sample must match and
the check must say so; with "missing" (local() names that lead nowhere) no sample may match
and the check must name the face.
Usage: check-variable-fonts.py <variable.json> <dumped DOM> drawn|missing"""
import json
import re
import sys
from html import unescape

from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

cases = json.load(open(sys.argv[1]))
dom = open(sys.argv[2], encoding="utf-8").read()
expect = sys.argv[3]
failures = []

found = re.search(r'<pre id="gm-measured">(.*?)</pre>', dom, re.S)
measured = json.loads(unescape(found.group(1))) if found and found.group(1) else {}
if not measured:
    failures.append("the page measured no samples")


def em_width(entry, text):
    font = TTFont(entry["file"], fontNumber=entry["face"])
    axes = {tag: value for tag, value in entry["coordinates"].items()}
    instance = instancer.instantiateVariableFont(font, axes)
    cmap = instance.getBestCmap()
    upem = instance["head"].unitsPerEm
    return sum(instance["hmtx"][cmap[ord(c)]][0] for c in text) / upem


widths = []
for entry in cases["entries"]:
    sample = measured.get(entry["key"])
    if not sample:
        failures.append(f"{entry['key']}: no sample measured")
        continue
    expected = em_width(entry, sample["text"])
    drawn = sample["width"] / sample["size"]
    widths.append(expected)
    matches = abs(drawn - expected) <= 0.005 * expected
    print(f"{entry['key']} at {entry['coordinates']}: drawn {drawn:.4f} em, the face's own {expected:.4f} em")
    if expect == "drawn" and not matches:
        failures.append(f"{entry['key']} at {entry['coordinates']}: drawn {drawn:.4f} em wide, "
                        f"the face's own width is {expected:.4f} em")
    if expect == "missing" and matches:
        failures.append(f"{entry['key']}: drawn at the face's own width from a page without its names")
if len(widths) == 2 and abs(widths[0] - widths[1]) <= 0.01 * max(widths):
    failures.append(f"the two weights are not told apart by their widths: {widths}")

check = re.search(r'<p id="gm-font-check"[^>]*data-fonts="([a-z]*)"[^>]*>(.*?)</p>', dom, re.S)
if not check:
    failures.append("the specimen has no font check that ran")
else:
    state, text = check.group(1), unescape(check.group(2))
    print(f"the specimen's own check: {state}: {text}")
    if state != expect:
        failures.append(f"the specimen's own check says {state!r} ({text}), expected {expect!r}")
    if expect == "missing" and "Inter-Bold" not in text:
        failures.append(f"the specimen's own check does not name the face: {text}")

for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
sys.exit(1 if failures else 0)
