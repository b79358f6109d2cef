"""The letter tool from outside: a blank project, a V drawn with the Bézier pen in Vector mode and
an A drawn in Sketch mode, a kerning value typed for A V and a Bold master added in the font
design sheet, the Bold V moved, then a static and a variable TrueType font and the V as SVG
exported through the real save choosers, and every drawn glyph as SVG into a folder chosen.
ots-sanitize and fontTools read the fonts; librsvg draws the SVGs. Last an O drawn with Ctrl+Q straight
after it: after a restart the O is drawn, in the window and in vuve-zir.json."""

import re
import subprocess

import gi
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

from journey import (HOME, PROJECT, Program, accept_chooser, click, drag, fail, find, find_now, has_state, key,
                     press, pyatspi, require, run, screenshot, step, stored, text_of, type_text, wait_for_stored,
                     wait_until)


def tool_page(node):
    """The page of the main window's workspace stack that holds node: the letter tool's."""
    while role_of(node.parent.parent) != "frame":
        node = node.parent
    return node


def role_of(node):
    return node.getRoleName()


def project_of(data):
    projects = data.get("projects") or []
    return projects[0] if len(projects) == 1 else None


def contours(glyph):
    """The Vector mode contours of a stored glyph."""
    return [path for stroke in (glyph or {}).get("strokes", []) for path in (stroke.get("vectorPaths") or [])]


def sketch_strokes(glyph):
    return [stroke for stroke in (glyph or {}).get("strokes", [])
            if not stroke.get("vectorPaths") and len(stroke.get("points", [])) >= 2]


def stored_glyph(character):
    project = project_of(stored("vuve-zir.json") or {})
    return ((project or {}).get("glyphs") or {}).get(character)


def editing(editor, character):
    wait_until(lambda: find_now(editor, "label", f"Edit {character}"), f"the editor on {character}")


def choose(editor, name):
    """Presses a mode or tool button and waits for it to show as the chosen one."""
    button = find(editor, "push button", name)
    press(button)
    wait_until(lambda: has_state(button, pyatspi.STATE_PRESSED), f"{name} chosen")


def type_over(field, text, what):
    """Types text over what the field holds, once it is shown, as a person who clicked it does."""
    wait_until(lambda: extents(field)[0] > 0, f"{what} shown")
    click(field)
    wait_until(lambda: has_state(field, pyatspi.STATE_FOCUSED), f"{what} focused")
    key("<Control>a")
    type_text(text)
    wait_until(lambda: text_of(field) == text, f"{what} to read {text}")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return box.width, box.height


def ots_accepts(path):
    checked = subprocess.run(["ots-sanitize", str(path)], capture_output=True, text=True)
    require(checked.returncode == 0, f"ots-sanitize accepts {path.name}:\n{checked.stdout}{checked.stderr}")


def outline_of(font, character):
    name = font.getBestCmap().get(ord(character))
    require(name is not None, f"the font maps {character}")
    pen = BoundsPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    require(pen.bounds is not None, f"the glyph of {character} has an outline")
    return name, pen.bounds


def draws(svg):
    """librsvg reads the SVG file and draws ink from it."""
    png = svg.with_suffix(".png")
    drawn = subprocess.run(["rsvg-convert", "-o", str(png), str(svg)], capture_output=True, text=True)
    require(drawn.returncode == 0 and png.is_file(), f"librsvg reads {svg.name}: {drawn.stderr}")
    image = GdkPixbuf.Pixbuf.new_from_file(str(png))
    png.unlink()
    pixels, stride, width = image.get_pixels(), image.get_rowstride(), image.get_width()
    # Ink on the transparent page: some pixel's alpha is not zero.
    require(image.get_n_channels() == 4 and any(any(pixels[row * stride + 3:row * stride + width * 4:4])
                                                for row in range(image.get_height())),
            f"{svg.name} draws ink")


def blank_project(p):
    """The letter tool with a new blank project: its page, its character grid and its editor."""
    key("<Control>3")
    blank = find(p.main, "push button", "Blank project")
    tool = tool_page(blank)
    press(blank)
    wait_for_stored("vuve-zir.json", lambda data: project_of(data) is not None, "a project")
    grid = find(tool, "table", None, "the character grid")
    editor = find(tool, "label", re.compile("^Edit ")).parent.parent
    return tool, grid, editor


def letterform():
    exports = HOME / "Fonts"
    exports.mkdir()
    p = Program().start()
    p.skip_tour()

    step("the letter tool, a blank project")
    tool, grid, editor = blank_project(p)

    step("a V closed with the Bézier pen in Vector mode")
    press(find(grid, "push button", "V, empty"))
    editing(editor, "V")
    choose(editor, "Vector")
    choose(editor, "Bézier")
    canvas = find(editor, "panel", "Vector glyph canvas")
    width, height = extents(canvas)
    corners = ((0.42, 0.3), (0.58, 0.3), (0.5, 0.7))
    for count, (x, y) in enumerate(corners, 1):
        click(canvas, int(width * x), int(height * y))
        wait_until(lambda: [len(path["nodes"]) for path in contours(stored_glyph("V"))] == [count],
                   f"vuve-zir.json to hold the V's {count} nodes placed")
    click(canvas, int(width * corners[0][0]), int(height * corners[0][1]))
    wait_until(lambda: [(path["closed"], len(path["nodes"])) for path in contours(stored_glyph("V"))]
               == [(True, 3)],
               "a click on the first node to close the V: one closed contour of three nodes")

    step("an A drawn in Sketch mode")
    press(find(grid, "push button", "A, empty"))
    editing(editor, "A")
    choose(editor, "Sketch")
    sketch = find(editor, "panel", "Glyph drawing area")
    width, height = extents(sketch)
    sketch_start, sketch_end = (int(width * 0.45), int(height * 0.3)), (int(width * 0.55), int(height * 0.7))
    drag(sketch, sketch_start, sketch_end)
    wait_until(lambda: sketch_strokes(stored_glyph("A")), "vuve-zir.json to hold the A's Sketch stroke")

    step("kerning for A V and a Bold master in the font design sheet")
    project_menu = find(tool, "push button", "Project")
    press(project_menu)
    press(find(project_menu.parent, "push button", "Components & masters…"))
    design = p.window("Font design")
    choose(design, "Kerning")
    for side, shown in (("First", "A"), ("Second", "V")):
        find(find(design, "combo box", side), "label", shown, f"the pair's {side.lower()} glyph {shown}")
    adjustment = find(design, "text", "Adjustment in units")
    type_over(adjustment, "-120", "the kerning adjustment")
    key("Return")
    wait_until(lambda: text_of(adjustment) == "-120", "the adjustment to keep -120 after Return")
    # Clicked, not pressed through the accessibility bus: the click comes after Return.
    click(find(design, "push button", "Set pair"))
    choose(design, "Masters")
    type_over(find(design, "text", "New master name"), "Bold", "the new master's name")
    press(find(design, "push button", "Duplicate current as master"))
    press(find(design, "push button", "Apply"))
    p.wait_closed("Font design")

    def designed(data):
        project = project_of(data) or {}
        masters = [(master.get("name"), master.get("weight")) for master in project.get("masters") or []]
        pairs = [(pair.get("left"), pair.get("right"), pair.get("value"))
                 for pair in project.get("kerningPairs") or []]
        return masters == [("Regular", 400), ("Bold", 700)] and pairs == [("A", "V", -120)]
    wait_for_stored("vuve-zir.json", designed, "the masters Regular 400 and Bold 700 and the pair A V at -120")

    step("the Bold V moved")
    press(find(grid, "push button", "V, artwork present"))
    editing(editor, "V")
    choose(editor, "Vector")
    choose(editor, "Select")
    canvas = find(editor, "panel", "Vector glyph canvas")
    width, height = extents(canvas)
    regular_v = contours(stored_glyph("V"))
    drag(canvas, (int(width * 0.5), int(height * 0.4)), (int(width * 0.5) + 30, int(height * 0.4)))
    wait_until(lambda: (lambda now: now and now != regular_v)(contours(stored_glyph("V"))),
               "vuve-zir.json to hold the moved Bold V")

    def export(entry, title, path=None):
        """Exports through the menu entry, the review and the save chooser, which takes path or
        else the name it proposes."""
        export_menu = find(tool, "push button", "Export")
        press(export_menu)
        press(find(export_menu.parent, "push button", entry))
        review = wait_until(lambda: next((window for window in p.windows() if role_of(window) == "dialog"
                                          and find_now(window, "label", "Review export")), None),
                            "the export review")
        press(find(review, "push button", re.compile("^Continue to save")))
        if path is None:
            accept_chooser(p, title)
        else:
            p.choose(path, title=title)
            wait_until(lambda: path.exists() and path.stat().st_size > 0, f"{path.name} written")

    step("a static TrueType font saved under the name the chooser proposes, which names the Bold master it holds")
    static = HOME / "Font experiment 1-Bold.ttf"
    astray = PROJECT / static.name
    there_before = astray.exists()
    export("Export installable TrueType (.ttf)…", "Export installable TrueType font")
    wait_until(lambda: static.exists() or (astray.exists() and not there_before), f"{static.name} written")
    if not static.exists():
        astray.unlink()
        fail(f"the proposed name saved {static.name} in the folder the program was started from ({PROJECT}), "
             "not in the home folder")
    ots_accepts(static)
    font = TTFont(str(static))
    # The Sketch A keeps the proportions of the drag that drew it: its outline is as much wider
    # or narrower than tall as the stroke was on screen (the pen's width aside, within a quarter).
    a, (x_min, y_min, x_max, y_max) = outline_of(font, "A")
    drawn = (sketch_end[0] - sketch_start[0]) / (sketch_end[1] - sketch_start[1])
    shape = (x_max - x_min) / (y_max - y_min)
    require(abs(shape / drawn - 1) <= 0.25,
            f"the Sketch A is {shape:.2f} times as wide as tall, as its stroke was drawn ({drawn:.2f})")
    v, _ = outline_of(font, "V")
    require("kern" in font, f"the static font has a kern table (it has {sorted(font.keys())})")
    kerned = font["kern"].kernTables[0].kernTable
    require(kerned.get((a, v)) == -120, f"the static font kerns A V by -120 (its pairs: {kerned})")

    step("a variable TrueType font with a weight axis")
    variable = exports / "Letters-Variable.ttf"
    export("Export variable TrueType (.ttf)…", "Export variable TrueType font", variable)
    ots_accepts(variable)
    font = TTFont(str(variable))
    require("fvar" in font and "gvar" in font,
            f"the variable font has fvar and gvar (it has {sorted(font.keys())})")
    axes = [(axis.axisTag, axis.minValue, axis.maxValue) for axis in font["fvar"].axes]
    require(axes == [("wght", 400, 700)], f"the variable font's one axis is wght from 400 to 700 (it has {axes})")
    outline_of(font, "A")
    v, _ = outline_of(font, "V")
    moved = [delta for variation in font["gvar"].variations.get(v, []) for delta in variation.coordinates
             if delta and delta != (0, 0)]
    require(moved, "the variable V varies along the weight axis")

    step("the V as SVG, and every drawn glyph as SVG into a folder")
    svg = exports / "V.svg"
    export("Export V as SVG…", "Export drawn glyph as SVG", svg)
    draws(svg)
    export("Export all drawn glyphs as SVGs…", "Choose a folder for exported SVG glyphs", exports)
    folder = exports / "Font experiment 1-SVG"
    names = {f"Font experiment 1-{character}-U+{ord(character):04X}.svg" for character in "AV"}
    wait_until(lambda: folder.is_dir() and {path.name for path in folder.iterdir()} == names,
               f"the folder {folder.name} to hold {sorted(names)}")
    for name in names:
        draws(folder / name)
    screenshot("journey-letterform-exported")

    step("an O drawn with Ctrl+Q straight after it")
    press(find(grid, "push button", "O, empty"))
    editing(editor, "O")
    choose(editor, "Rectangle")
    canvas = find(editor, "panel", "Vector glyph canvas")
    width, height = extents(canvas)
    drag(canvas, (int(width * 0.42), int(height * 0.35)), (int(width * 0.58), int(height * 0.65)))
    key("<Control>q")
    p.wait_exit()
    require(contours(stored_glyph("O")), "vuve-zir.json holds the O drawn just before Ctrl+Q")

    step("after a restart the O is drawn")
    p.start()
    key("<Control>3")
    cell = find(p.main, "push button", "O, artwork present", "the O shown as drawn after the restart")
    find(tool_page(cell), "label", "3 of 76 drawn", "the project shown with three letters drawn")
    p.quit()
    require(contours(stored_glyph("O")), "vuve-zir.json still holds the O")


if __name__ == "__main__":
    run(letterform)
