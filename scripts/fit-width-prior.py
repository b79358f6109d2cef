#!/usr/bin/python3
"""Fits the letter-width rows of VuveZirWidthPrior from the installed fixture fonts.

Run with Debian's interpreter (it has python3-fonttools):

    /usr/bin/python3 scripts/fit-width-prior.py src/letterform/starter/VuveZirWidthPriorCoefficients.cpp

It measures the ink boxes (curve extent) of H, O, n, o, p and the 47 target letters in every
proportional Latin face of the font packages scripts/install-deps installs (a face counts when it
maps the 52 basic letters and every Latin-1 letter, and its letters do not share one advance), computes the model's eight
standardised features with the model's fixed means and standard deviations, leaves out faces
whose features lie 4 or more deviations from a mean (the model refuses those), and fits each
target row by ridge least squares on ln(target ink width / reference ink width), the reference
being H for capitals and n for lower case. The intercept is not penalised; the ridge strength is
the one of a small grid with the least leave-one-out error over all rows. Six rows are fixed
constants of the model and are written as given. The table, a comment naming the faces, and the
per-row residuals go to the output file; the residuals are printed too.
"""

import math
import os
import subprocess
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTCollection, TTFont

PACKAGES = [
    "fonts-dejavu-core", "fonts-liberation2", "fonts-urw-base35", "fonts-noto-core",
    "fonts-inter-variable", "fonts-cantarell", "fonts-jetbrains-mono", "fonts-gfs-didot",
]

TARGETS = "ABCDEFGIJKLMNPQRSTUVWXYZabcdefghijklmqrstuvwxyz"
REFERENCES = "HOnop"
LATIN_1_LETTERS = [c for c in range(0xC0, 0x100) if c not in (0xD7, 0xF7)]
MEANS = [0.0697689674396, -0.166825429505, 0.0349768918773, 0.0476243291762,
         -0.238958115353, -0.273964816173, 0.309649395718, 0.0291448232176]
DEVIATIONS = [0.130025771841, 0.0990608119068, 0.0931550061078, 0.0610398160526,
              0.272979024988, 0.076241041072, 0.0666938908542, 0.03]
Z_LIMIT = 4.0

FIXED_ROWS = {
    "I": [-1.23705773296, -0.25100083441, 0.224665123472, -0.0777672077705, 0.102443309293,
          0.120155968134, -0.0570253474689, 0.00504240571743, 0.0960611908287],
    "N": [0.0333245548853, 0.0596299908324, 0.0112306148693, -0.0596398611745, 0.0288251389968,
          -0.026474480368, 0.0274894322532, 0.00582773727815, -0.0195145051795],
    "W": [0.433790022373, 0.10052228734, -0.0367770204459, -0.0160057591845, -0.0275206526931,
          -0.0660145939295, 0.041864032224, 0.0226292056109, -0.0119825183895],
    "h": [-0.00434786682932, -0.0177191178782, -0.00475788635587, 0.0233633349217,
          -0.0102180463796, -0.00126941940426, -0.00201460247786, 0.00552709558726,
          0.0027470643233],
    "i": [-1.0444084406, -0.166476659519, 0.122466926299, -0.103592593187, 0.101662317526,
          0.0637820069436, -0.0409626338297, 0.00191836340265, 0.132975507957],
    "m": [0.45681726426, 0.0213656624765, -0.0475216434411, 0.00887164812356,
          -0.000695149930533, -0.0425264343775, 0.0246758894475, 0.0278650374649,
          -0.0209123784826],
}

RIDGE_GRID = [0.0, 0.1, 0.3, 1.0, 3.0, 10.0, 30.0]


def font_files():
    files = []
    for package in PACKAGES:
        listing = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True)
        for line in listing.stdout.splitlines():
            if line.lower().endswith((".ttf", ".otf", ".ttc")) and os.path.isfile(line):
                files.append(line)
    return sorted(set(files))


def faces(path):
    """(name, glyph set, cmap) of each face of a file; variable fonts give their named instances."""
    fonts = TTCollection(path).fonts if path.lower().endswith(".ttc") else [TTFont(path)]
    for font in fonts:
        cmap = font.getBestCmap() or {}
        name = font["name"]
        if "fvar" in font:
            for instance in font["fvar"].instances:
                ps = name.getDebugName(instance.postscriptNameID) if instance.postscriptNameID != 0xFFFF else None
                if not ps:
                    family = name.getDebugName(16) or name.getDebugName(1)
                    ps = f"{family}-{name.getDebugName(instance.subfamilyNameID)}".replace(" ", "")
                yield ps, font.getGlyphSet(location=instance.coordinates), cmap, font
        else:
            yield name.getDebugName(6) or os.path.basename(path), font.getGlyphSet(), cmap, font


def ink_box(glyph_set, cmap, letter):
    glyph_name = cmap.get(ord(letter))
    if glyph_name is None:
        return None
    pen = BoundsPen(glyph_set)
    glyph_set[glyph_name].draw(pen)
    if pen.bounds is None:
        return None
    x_min, y_min, x_max, y_max = pen.bounds
    if x_max <= x_min or y_max <= y_min:
        return None
    return x_max - x_min, y_max - y_min


def is_monospaced(font, cmap):
    if font["post"].isFixedPitch:
        return True
    metrics = font["hmtx"].metrics
    advances = {metrics[cmap[ord(c)]][0] for c in TARGETS + REFERENCES if cmap.get(ord(c)) in metrics}
    return len(advances) <= 1


def features(boxes):
    H, O, n, o, p = (boxes[c] for c in REFERENCES)
    raw = [
        math.log(O[0] / H[0]), math.log(n[0] / H[0]), math.log(o[0] / n[0]), math.log(p[0] / n[0]),
        math.log(H[0] / H[1]), math.log(n[1] / H[1]), math.log(p[1] / n[1]), math.log(O[1] / H[1]),
    ]
    return [(value - mean) / deviation for value, mean, deviation in zip(raw, MEANS, DEVIATIONS)]


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting."""
    size = len(vector)
    a = [row[:] + [vector[i]] for i, row in enumerate(matrix)]
    for column in range(size):
        pivot = max(range(column, size), key=lambda r: abs(a[r][column]))
        a[column], a[pivot] = a[pivot], a[column]
        for row in range(column + 1, size):
            factor = a[row][column] / a[column][column]
            for k in range(column, size + 1):
                a[row][k] -= factor * a[column][k]
    result = [0.0] * size
    for row in reversed(range(size)):
        result[row] = (a[row][size] - sum(a[row][k] * result[k] for k in range(row + 1, size))) / a[row][row]
    return result


def regularised_gram(rows, strength):
    size = len(rows[0])
    gram = [[sum(r[i] * r[j] for r in rows) for j in range(size)] for i in range(size)]
    for i in range(1, size):
        gram[i][i] += strength
    return gram


def ridge(rows, targets, strength):
    moment = [sum(r[i] * t for r, t in zip(rows, targets)) for i in range(len(rows[0]))]
    return solve(regularised_gram(rows, strength), moment)


def predict(coefficients, row):
    return sum(c * x for c, x in zip(coefficients, row))


def leverages(rows, strength):
    """The diagonal of the ridge hat matrix, which gives every leave-one-out residual at once."""
    gram = regularised_gram(rows, strength)
    return [predict(solve(gram, r), r) for r in rows]


def loo_error(rows, targets, strength, leverage):
    coefficients = ridge(rows, targets, strength)
    return sum(((predict(coefficients, r) - t) / (1 - h)) ** 2 for r, t, h in zip(rows, targets, leverage))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: fit-width-prior.py OUTPUT.cpp")
    samples = []  # (face name, input row, {letter: ln ratio})
    seen = set()
    for path in font_files():
        for face_name, glyph_set, cmap, font in faces(path):
            if face_name in seen or not all(ord(c) in cmap for c in TARGETS + REFERENCES):
                continue
            if not all(c in cmap for c in LATIN_1_LETTERS):
                continue
            if is_monospaced(font, cmap):
                continue
            boxes = {c: ink_box(glyph_set, cmap, c) for c in TARGETS + REFERENCES}
            if any(box is None for box in boxes.values()):
                continue
            z = features(boxes)
            if any(not math.isfinite(value) or abs(value) >= Z_LIMIT for value in z):
                print(f"left out {face_name}: a feature lies beyond the z limit", file=sys.stderr)
                continue
            seen.add(face_name)
            ratios = {}
            for c in TARGETS:
                reference = boxes["H"][0] if c == c.upper() else boxes["n"][0]
                ratios[c] = math.log(boxes[c][0] / reference)
            samples.append((face_name, [1.0] + z, ratios))
    if len(samples) < 20:
        sys.exit(f"only {len(samples)} faces were usable; install the fixture fonts first")
    samples.sort(key=lambda s: s[0])
    rows = [s[1] for s in samples]

    fitted = [c for c in TARGETS if c not in FIXED_ROWS]
    def grid_error(strength):
        leverage = leverages(rows, strength)
        return sum(loo_error(rows, [s[2][c] for s in samples], strength, leverage) for c in fitted)

    strength = min(RIDGE_GRID, key=grid_error)

    table = {}
    residuals = {}
    for c in TARGETS:
        targets = [s[2][c] for s in samples]
        coefficients = FIXED_ROWS[c] if c in FIXED_ROWS else ridge(rows, targets, strength)
        table[c] = coefficients
        residuals[c] = math.sqrt(sum((predict(coefficients, r) - t) ** 2 for r, t in zip(rows, targets)) / len(rows))

    names = [s[0] for s in samples]
    lines = [
        "// Generated by scripts/fit-width-prior.py; do not edit by hand.",
        "// Ridge least squares (strength %s, intercept unpenalised) on ln(target ink width / reference"
        % repr(strength),
        "// ink width) over %d proportional Latin faces of the fixture font packages:" % len(names),
    ]
    line = "//"
    for name in names:
        if len(line) + len(name) + 2 > 100:
            lines.append(line)
            line = "//"
        line += " " + name + ","
    lines.append(line.rstrip(","))
    lines += [
        "// The rows of I, N, W, h, i and m are fixed constants of the model, not fitted.",
        "// Root-mean-square residual per row (natural log units) on those faces:",
    ]
    line = "//"
    for c in TARGETS:
        item = f" {c} {residuals[c]:.4f}"
        if len(line) + len(item) + 1 > 100:
            lines.append(line)
            line = "//"
        line += item + ","
    lines.append(line.rstrip(","))
    lines += [
        '#include "letterform/starter/VuveZirWidthPrior.hpp"',
        "",
        "namespace glyphmere::VuveZirWidthPrior {",
        "",
        "// clang-format off",
        "const std::array<std::array<double, featureCount + 1>, targetCount> coefficients = {{",
    ]
    for c in TARGETS:
        values = ", ".join(format(float(v), ".12g") for v in table[c])
        lines.append(f"    {{{values}}},  // {c}")
    lines += ["}};", "// clang-format on", "", "}  // namespace glyphmere::VuveZirWidthPrior", ""]
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("\n".join(lines))

    print(f"faces: {len(names)}; ridge strength {strength}")
    print(", ".join(names))
    for c in TARGETS:
        mark = " (fixed)" if c in FIXED_ROWS else ""
        print(f"{c} rms {residuals[c]:.4f}{mark}")


if __name__ == "__main__":
    main()
