#!/usr/bin/python3
"""Writes the built-in family classification table as C++ from its data file.

usage: generate-known-font-categories.py data/known-font-categories.tsv OUTPUT.cpp

The data file has a header row "family<TAB>category", then one family per row; the category
is the name of a Category enumerator. Rows are unique and in plain code-unit order.
"""
import sys

CATEGORIES = {"serif", "sans", "mono", "script", "display", "symbol", "other"}


def fail(source, number, message):
    sys.exit(f"{source}:{number}: {message}")


def read(source):
    with open(source, encoding="utf-8", newline="") as text:
        lines = text.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != "family\tcategory":
        fail(source, 1, 'the first row must be "family<TAB>category"')
    rows = []
    for number, line in enumerate(lines[1:], 2):
        fields = line.split("\t")
        if len(fields) != 2 or not fields[0]:
            fail(source, number, "expected a family and a category separated by one tab")
        family, category = fields
        if category not in CATEGORIES:
            fail(source, number, f'unknown category "{category}"')
        if any(c in family for c in '"\\') or any(ord(c) < 0x20 for c in family):
            fail(source, number, "a family name may not hold quotes, backslashes or control characters")
        if rows and family.encode("utf-16-be") <= rows[-1][0].encode("utf-16-be"):
            fail(source, number, f'"{family}" is out of order or repeated')
        rows.append((family, category))
    return rows


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__.strip())
    source, output = arguments
    rows = read(source)
    lines = [
        f"// The built-in family classification table: {len(rows)} public family names with their category,",
        "// in plain code-unit order of the names. Generated from the reference list; do not edit by hand.",
        '#include "library/catalog/KnownFontCategories.hpp"',
        "",
        "namespace glyphmere {",
        "",
        "const std::array<KnownFontCategory, knownFontCategoryCount>& knownFontCategoryList() {",
        "    static constexpr std::array<KnownFontCategory, knownFontCategoryCount> list = {{",
    ]
    lines += [f'        {{"{family}", Category::{category}}},' for family, category in rows]
    lines += [
        "    }};",
        "    return list;",
        "}",
        "",
        "}  // namespace glyphmere",
    ]
    with open(output, "w", encoding="utf-8") as generated:
        generated.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
