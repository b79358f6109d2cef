"""The Bézier canvas as a screen reader meets it: a rectangle drawn on the O in Vector mode, then
the canvas's tree read through the accessibility bus (one group per contour, one button per
node, with their names, descriptions and frames), a node pressed through its action and seen
selected, Alt+Right moving the focus to the next node in contour order, and the Right arrow
moving that node by one font unit in vuve-zir.json."""

import re

from journey import (Program, children, drag, find, focused_node, has_state, key, press, pyatspi, require, run,
                     screenshot, step, wait_for_stored, wait_until)
from letterform import blank_project, choose, contours, editing, extents, project_of, stored_glyph

NODE_VALUE = re.compile(r"^(Selected|Not selected), X (-?\d+), Y (-?\d+) units\. Press to select this node\. ")


def box(node):
    extent = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return extent.x, extent.y, extent.width, extent.height


def inside(inner, outer):
    x, y, width, height = inner
    left, top, outer_width, outer_height = outer
    return left <= x and top <= y and x + width <= left + outer_width and y + height <= top + outer_height


def units(x, glyph):
    """A design x in font units from the box's left edge."""
    width = glyph.get("contourDesignWidth") or 0.62
    return round(x * width * 1000)


def bezier_canvas():
    p = Program().start()
    p.skip_tour()

    step("a rectangle drawn on the O in Vector mode")
    _, grid, editor = blank_project(p)
    press(find(grid, "push button", "O, empty"))
    editing(editor, "O")
    choose(editor, "Vector")
    choose(editor, "Rectangle")
    canvas = find(editor, "panel", "Vector glyph canvas")
    width, height = extents(canvas)
    drag(canvas, (int(width * 0.4), int(height * 0.35)), (int(width * 0.6), int(height * 0.65)))
    wait_until(lambda: [len(path["nodes"]) for path in contours(stored_glyph("O"))] == [4],
               "vuve-zir.json to hold the O's rectangle of four nodes")

    step("the canvas's tree: a group for the contour, a button for each node")
    contour = wait_until(lambda: next((child for child in children(canvas) if child.getRoleName() == "panel"
                                       and child.name == "Contour 1, closed, 4 nodes"), None),
                         "the canvas to hold a group named 'Contour 1, closed, 4 nodes'", ceiling=60)
    require("Press to select this contour." in contour.description,
            f"the contour group's description gives its help (it reads {contour.description!r})")
    nodes = wait_until(lambda: (lambda found: found if len(found) == 4 else None)(
        [child for child in children(contour) if child.getRoleName() == "push button"]),
        "the contour group to hold four node buttons")
    names = [node.name for node in nodes]
    require(names == [f"Contour 1, node {m}, corner" for m in range(1, 5)],
            f"the node buttons are named in contour order (they are {names})")
    glyph = stored_glyph("O")
    stored_nodes = contours(glyph)[0]["nodes"]
    for node, kept in zip(nodes, stored_nodes):
        value = NODE_VALUE.match(node.description)
        require(value is not None, f"{node.name} describes its value and help (it reads {node.description!r})")
        require(int(value.group(2)) == units(kept["point"]["x"], glyph),
                f"{node.name} reads X {value.group(2)}, its stored x in units is {units(kept['point']['x'], glyph)}")
        # GTK 4.8 tells an enabled control by its sensitive state alone.
        require(has_state(node, pyatspi.STATE_SENSITIVE), f"{node.name} reports itself enabled")
        frame = box(node)
        require(14 <= frame[2] <= 15 and 14 <= frame[3] <= 15 and inside(frame, box(contour)),
                f"{node.name} is sized to its 14-point frame inside its contour's ({frame}, {box(contour)})")
    require(inside(box(contour), box(canvas)) and has_state(contour, pyatspi.STATE_SENSITIVE),
            "the contour group lies in the canvas and reports itself enabled")

    step("a node pressed through its action is selected and reached")
    second, third = nodes[1], nodes[2]
    press(second)
    # The drawn rectangle is selected whole: the press leaves its node alone selected.
    wait_until(lambda: has_state(second, pyatspi.STATE_SELECTED) and second.description.startswith("Selected,")
               and not any(has_state(node, pyatspi.STATE_SELECTED) for node in nodes if node != second),
               "the pressed node selected alone")
    wait_until(lambda: (focused_node() or canvas).name == second.name, "the focus on the pressed node")

    step("Alt+Right moves the focus to the next node in contour order")
    key("<Alt>Right")
    wait_until(lambda: (focused_node() or canvas).name == third.name, f"the focus on {third.name}")
    wait_until(lambda: has_state(third, pyatspi.STATE_SELECTED) and not has_state(second, pyatspi.STATE_SELECTED),
               f"{third.name} selected alone")
    screenshot("journey-bezier-canvas-reached")

    step("the Right arrow moves it by one font unit")
    before = [units(node["point"]["x"], glyph) for node in stored_nodes]
    key("Right")
    moved = [*before[:2], before[2] + 1, before[3]]
    wait_for_stored("vuve-zir.json",
                    lambda data: [units(node["point"]["x"], glyph) for node in
                                  contours(((project_of(data) or {}).get("glyphs") or {}).get("O"))[0]["nodes"]]
                    == moved,
                    f"the third node one unit right, the others kept (x in units {moved})")
    wait_until(lambda: f", X {moved[2]}, " in third.description, "the moved node's description to read its new X")
    p.quit()


if __name__ == "__main__":
    run(bezier_canvas)
