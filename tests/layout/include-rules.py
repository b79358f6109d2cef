#!/usr/bin/python3
"""Reads every #include under a source folder and reports each one that goes the wrong way
between the layers: "<file>:<line>: <rule> (<what it says>): includes <header>", the file named from the folder
itself ("src/library/..."). Exits 1 when it reports any.

usage: include-rules.py SOURCE_FOLDER
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
TOOLKIT = re.compile(r'^(gtkmm|gdkmm|gtk|gdk)(\.h|/)')
WORKSPACES = ("library", "spaces", "letterform")
SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}

RULES = {
    "toolkit": "only ui/, app/ and views/ include gtkmm, GTK or GDK",
    "platform": "platform/ includes nothing of the project outside platform/",
    "workspace": "a workspace includes no other workspace's headers",
    "view": "a view includes ui/, never app/",
    "headless": "the headless core includes neither ui/ nor app/",
}


def top(path):
    return path.parts[0] if path.parts else ""


def violations(file, header, project):
    """The rules that including header (a path as written) from file (relative to the source
    folder) breaks. project holds the names of the source folder's top-level folders."""
    area = top(file)
    in_view = area in WORKSPACES and "views" in file.parts[1:-1]
    target = pathlib.PurePosixPath(header)
    target_area = top(target) if len(target.parts) > 1 and top(target) in project else None

    broken = []
    if TOOLKIT.match(header) and area not in ("ui", "app") and not in_view:
        broken.append("toolkit")
    if target_area is None:
        return broken
    if area == "platform" and target_area != "platform":
        broken.append("platform")
    if area in WORKSPACES and target_area in WORKSPACES and target_area != area:
        broken.append("workspace")
    if in_view and target_area == "app":
        broken.append("view")
    headless = area == "platform" or (area in WORKSPACES and not in_view)
    if headless and target_area in ("ui", "app"):
        broken.append("headless")
    return broken


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__.strip())
    root = pathlib.Path(arguments[0])
    if not root.is_dir():
        sys.exit(f"The source folder \"{root}\" does not exist.")
    project = {entry.name for entry in root.iterdir() if entry.is_dir()}

    found = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in SUFFIXES or not path.is_file():
            continue
        file = pathlib.PurePosixPath(path.relative_to(root).as_posix())
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                for rule in violations(file, match.group(1), project):
                    print(f"{root.name}/{file}:{number}: {rule} ({RULES[rule]}): includes {match.group(1)}")
                    found += 1
    if found:
        print(f"{found} include(s) break the layering rules.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
