"""Writes a large folder of fonts for the catalogue benchmarks from the cold-catalogue folder.

Usage: make-many-fonts.py SOURCE-FOLDER OUTPUT-FOLDER COUNT

Font number n is a copy of the n-th source font (round robin) whose name table alone is
rewritten to a family and PostScript name of its own ("Glyphmere Many 00042",
"GlyphmereMany00042-Regular"); the other tables are copied byte for byte, so writing tens of
thousands of files takes seconds, not a subsetting run each. The folder is rebuilt only when
its stamp file is missing.
"""
import importlib
import multiprocessing
import os
import sys

# The renaming is the one the tests' generated families use.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
families = importlib.import_module("make-many-families")

SOURCES = []


def write(job):
    number, folder = job
    source, extension = SOURCES[number % len(SOURCES)]
    postscript = f"GlyphmereMany{number:05d}-Regular"
    with open(os.path.join(folder, postscript + extension), "wb") as output:
        output.write(families.renamed(source, f"Glyphmere Many {number:05d}", postscript))


def main():
    source_folder, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    stamp = os.path.join(folder, ".complete")
    if os.path.exists(stamp):
        return
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    for name in sorted(os.listdir(source_folder)):
        if name.startswith("."):
            continue
        with open(os.path.join(source_folder, name), "rb") as source:
            # Read into its tables once, not once per copy.
            SOURCES.append((families.tables_of(source.read()), os.path.splitext(name)[1]))
    if not SOURCES:
        sys.exit("make-many-fonts.py: the source folder holds no fonts")
    jobs = [(n, folder) for n in range(count)]
    with multiprocessing.Pool(min(3, os.cpu_count() or 1)) as pool:
        pool.map(write, jobs, chunksize=64)
    open(stamp, "w").close()


if __name__ == "__main__":
    main()
