#!/usr/bin/python3
"""Runs include-rules.py on the fixture tree, which plants one include against each rule
beside allowed ones, and checks that exactly the planted ones are reported.

usage: planted-include-rules.py FIXTURE_SOURCE_FOLDER
"""
import pathlib
import re
import subprocess
import sys

PLANTED = {
    ("src/platform/Ground.hpp", 5, "platform"),
    ("src/library/Shelf.hpp", 3, "toolkit"),
    ("src/library/catalog/Index.hpp", 3, "workspace"),
    ("src/letterform/views/Pen.hpp", 2, "workspace"),
    ("src/spaces/canvas/Plan.hpp", 3, "headless"),
    ("src/spaces/views/Board.hpp", 4, "view"),
    ("src/ui/Theme.hpp", 2, "ui"),
    ("src/app/window/Owner.hpp", 2, "cycle"),
    ("src/app/window/Owned.cc", 2, "cycle"),
    # Two folders that include each other: the way one file takes is reported.
    ("src/letterform/document/Glyph.hpp", 2, "knot"),
    # The records reading the catalogue, which only the catalogue may do the other way.
    ("src/library/records/Record.hpp", 2, "records"),
    # The planted layer breaks that also close a pair.
    ("src/library/Shelf.hpp", 5, "cycle"),
    ("src/platform/Ground.hpp", 5, "cycle"),
    ("src/app/shell/Services.hpp", 4, "cycle"),
    ("src/spaces/views/Board.hpp", 4, "cycle"),
}

check = pathlib.Path(__file__).with_name("include-rules.py")
run = subprocess.run([sys.executable, str(check), sys.argv[1]], capture_output=True, text=True)
reported = set()
for line in run.stdout.splitlines():
    match = re.match(r"^(\S+):(\d+): (\w+) ", line)
    if not match:
        sys.exit(f"Unexpected output line: {line}")
    reported.add((match.group(1), int(match.group(2)), match.group(3)))

failures = [f"not reported: {case}" for case in sorted(PLANTED - reported)]
failures += [f"reported wrongly: {case}" for case in sorted(reported - PLANTED)]
if run.returncode != 1:
    failures.append(f"exit status {run.returncode}, expected 1")
if failures:
    print("\n".join(failures))
    print(run.stdout + run.stderr)
    sys.exit(1)
