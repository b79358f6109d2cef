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
# The workspaces whose folders include each other one way only.
ONE_WAY_WORKSPACES = ("library", "spaces", "letterform")
# The Library's records know nothing of the catalogue and the browsing that read them.
RECORDS, RECORDS_NEVER = "library/records", ("library/browse", "library/catalog")
SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}

RULES = {
    "toolkit": "only ui/, app/ and views/ include gtkmm, GTK or GDK",
    "platform": "platform/ includes nothing of the project outside platform/",
    "workspace": "a workspace includes no other workspace's headers",
    "view": "a view includes ui/, never app/",
    "headless": "the headless core includes neither ui/ nor app/",
    "ui": "ui/ stands below app/ and includes nothing of it",
    "cycle": "no two units (a header and its source) include each other",
    "knot": "no two folders of library/, spaces/ or letterform/ include each other",
    "records": "library/records includes nothing of library/browse or library/catalog",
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
    if area == "ui" and target_area == "app":
        broken.append("ui")
    return broken


def unit(path):
    """A header and its source file are one unit: "app/window/AppDelegate"."""
    return str(path.with_suffix(""))


# Pairs of units that include each other today, each a type split from its helper or check
# group; they are to be broken up, and no pair joins them.
KNOWN_PAIRS = {
    ("app/shell/MenuCommands", "app/shell/MenuRouter"),
    ("app/shell/MenuCommands", "app/shell/MenuValidation"),
    ("app/window/AppDelegate", "app/window/MainWindowContent"),
    ("app/window/EditorHost", "app/window/WorkspaceWindows"),
    ("letterform/checks/VuveZirVectorChecks", "letterform/checks/VuveZirVectorChecksSupport"),
    ("letterform/document/VuveZirVectorMath", "letterform/document/VuveZirVectorPath"),
    ("library/StoreMigration", "library/StoreMigrationStage"),
    ("spaces/canvas/CanvasController", "spaces/canvas/CanvasInlineEditing"),
    ("spaces/canvas/CanvasLayoutContext", "spaces/canvas/CanvasPlan"),
    ("spaces/checks/StudioChecksCarried", "spaces/checks/StudioChecksRun"),
    ("spaces/export/AdobeReturnDocument", "spaces/export/AdobeTypeSystemReturnBridge"),
    ("spaces/views/CanvasInlineTextView", "spaces/views/CanvasNativeView"),
    ("spaces/views/StudioInspectorPanels", "spaces/views/TypeBoardEditor"),
}
# The check suite's entry point and the groups it runs, which name it back.
KNOWN_HUBS = {"spaces/checks/StudioChecks"}


def cycles(edges):
    """The includes by which two units include each other (file, line, header), each unit a
    header with its source file, leaving out the known pairs."""
    found = []
    for (source, target), where in sorted(edges.items()):
        if (target, source) not in edges:
            continue
        pair = tuple(sorted((source, target)))
        if pair in KNOWN_PAIRS or pair[0] in KNOWN_HUBS or pair[1] in KNOWN_HUBS:
            continue
        found.append(where)
    return found


def folder(path):
    """The folder of a one-way workspace that holds path ("spaces/canvas"; "spaces" for a file at
    its top), or None outside those workspaces."""
    if len(path.parts) < 2 or top(path) not in ONE_WAY_WORKSPACES:
        return None
    return "/".join(path.parts[:2]) if len(path.parts) > 2 else top(path)


def knots(crossings):
    """Of two folders that include each other, the includes of the way fewer files take (both
    ways when as many), as (file, line, header, the words naming the other way). crossings maps
    (folder, folder) to the includes from the first into the second, in order."""

    def files(includes):
        return len({file for file, _, _ in includes})

    found = []
    for (source, target), includes in sorted(crossings.items()):
        back = crossings.get((target, source))
        if not back or files(includes) > files(back):
            continue
        count = files(back)
        way_back = f"{target} includes {source} in {count} file{'s' if count != 1 else ''}"
        found += [(file, number, header, way_back) for file, number, header in includes]
    return found


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__.strip())
    root = pathlib.Path(arguments[0])
    if not root.is_dir():
        sys.exit(f"The source folder \"{root}\" does not exist.")
    project = {entry.name for entry in root.iterdir() if entry.is_dir()}

    found = 0
    edges = {}
    crossings = {}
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
                target = pathlib.PurePosixPath(match.group(1))
                if (root / target).is_file() and unit(target) != unit(file):
                    edges.setdefault((unit(file), unit(target)), (file, number, match.group(1)))
                if folder(file) == RECORDS and folder(target) in RECORDS_NEVER:
                    print(f"{root.name}/{file}:{number}: records ({RULES['records']}): includes {match.group(1)}")
                    found += 1
                if folder(file) and folder(target) and folder(file) != folder(target) and top(file) == top(target):
                    crossings.setdefault((folder(file), folder(target)), []).append((file, number, match.group(1)))
    for file, number, header in cycles(edges):
        print(f"{root.name}/{file}:{number}: cycle ({RULES['cycle']}): includes {header}")
        found += 1
    for file, number, header, way_back in knots(crossings):
        print(f"{root.name}/{file}:{number}: knot ({RULES['knot']}): includes {header}, and {way_back}")
        found += 1
    if found:
        print(f"{found} include(s) break the layering rules.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
