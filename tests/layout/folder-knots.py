#!/usr/bin/python3
"""Reads the #includes between the folders of one workspace and reports each pair of folders
that include each other (the workspace's own files count as the folder "(top)"), and each
include a --never rule forbids: "<file>:<line>: <rule>: includes <header>". Exits 1 when it
reports any.

usage: folder-knots.py WORKSPACE_FOLDER [--never FOLDER:FOLDER,FOLDER ...]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}
TOP = "(top)"


def folder(parts):
    """The workspace folder of a path below the workspace, as parts after its name."""
    return parts[0] if len(parts) > 1 else TOP


def includes(root):
    """(from folder, to folder) -> [(file, line, header)] for every include between two folders."""
    edges = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in SUFFIXES or not path.is_file():
            continue
        file = path.relative_to(root)
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = pathlib.PurePosixPath(match.group(1))
                if len(header.parts) < 2 or header.parts[0] != root.name:
                    continue
                source, target = folder(file.parts), folder(header.parts[1:])
                if source != target:
                    edges.setdefault((source, target), []).append((file.as_posix(), number, match.group(1)))
    return edges


def main(arguments):
    if not arguments:
        sys.exit(__doc__.strip())
    root = pathlib.Path(arguments[0])
    if not root.is_dir():
        sys.exit(f"The workspace folder \"{root}\" does not exist.")
    never = set()
    rest = arguments[1:]
    while rest:
        if rest[0] != "--never" or len(rest) < 2 or ":" not in rest[1]:
            sys.exit(__doc__.strip())
        source, targets = rest[1].split(":", 1)
        never.update((source, target) for target in targets.split(","))
        rest = rest[2:]

    edges = includes(root)
    found = []
    for (source, target), where in sorted(edges.items()):
        if (target, source) in edges:
            pair = " and ".join(sorted((source, target)))
            found += [(file, number, f"both ways ({pair} include each other)", header)
                      for file, number, header in where]
        if (source, target) in never:
            found += [(file, number, f"never ({source} includes nothing of {target})", header)
                      for file, number, header in where]
    for file, number, rule, header in found:
        print(f"{root.name}/{file}:{number}: {rule}: includes {header}")
    if found:
        print(f"{len(found)} include(s) tie the folders of {root.name} both ways or the wrong way.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
