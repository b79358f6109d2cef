"""Every control a person can reach with the keyboard has a name a screen reader can say.

A fresh home, the tour skipped; then, as a person goes through the program: the Library with
a family's inspector open, the Spaces workspace with a new space's first typeboard and its
inspector, and the letter tool with a blank project in Sketch and in Vector mode. Each shown
subtree is walked once through the accessibility tree; every focusable control whose name is
empty or only its GTK type ("gtkmm__GtkButton", "GtkImage") is an offender.
"""

import re

import pyatspi

import journey as j

# What GTK says when nobody named the widget: its type.
TYPE_NAME = re.compile(r"^(gtkmm__)?Gtk[A-Za-z]+$")

# Roles of the controls a focus can land on. Containers a focus passes through (panels,
# fillers, scrolled windows) are not read as controls.
CONTROLS = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text", "entry",
    "password text", "spin button", "slider", "menu item", "check menu item", "radio menu item",
    "list", "list item", "tree", "tree item", "tree table", "table", "table cell", "page tab",
    "page tab list", "link", "switch", "menu button", "toggle", "scroll bar",
}

# A focusable button keeps the focus to itself: what it shows inside (a drop-down's chosen
# item, in a list item widget of GTK's own) is never reached, and a screen reader reads the
# button. Its subtree is not walked.
BUTTONS = {"push button", "toggle button", "check box", "radio button"}


def unnamed(name):
    return not name.strip() or TYPE_NAME.match(name) is not None


def shown_text(node, limit=3):
    """The words a control shows (its labels' text), to tell an unnamed one apart."""
    words = []
    for inner in j.descendants(node):
        if j.role(inner) == "label" and inner.name and not TYPE_NAME.match(inner.name):
            words.append(inner.name)
            if len(words) == limit:
                break
    return words


def offenders(within, where, known=()):
    """Every focusable control under within without a real name, each as (role, name,
    ancestor path, shown words): one walk, which leaves out what is hidden and the stack
    pages never shown. A control in known (found by an earlier walk) is not counted again."""
    found = []
    stack = [(child, ()) for child in reversed(j.children(within))]
    while stack:
        node, path = stack.pop()
        try:
            state = node.getState()
            if not state.contains(pyatspi.STATE_VISIBLE):
                continue
            kind, name = j.role(node), node.name or ""
            if name == "GtkStackPage" and j.never_shown(node):
                continue
        except j.GLibError:
            continue
        focusable = state.contains(pyatspi.STATE_FOCUSABLE)
        if kind in CONTROLS and focusable and unnamed(name) and node not in known:
            found.append((node, kind, name, (where, *path), shown_text(node)))
        if kind in j._LEAVES or (kind in BUTTONS and focusable):
            continue
        inner = path if unnamed(name) else (*path, f"{kind} {name!r}")
        stack.extend((child, inner) for child in reversed(j.children(node)))
    return found


def workspace_page(main, index):
    """The main window's page of the workspace at index (Library, Spaces, the letter tool).
    GTK 4.8 reports every page of a stack as visible, so the walk starts at the shown one."""
    node = main
    while True:
        inner = j.children(node)
        if not inner:
            j.fail("the main window holds no workspace pages")
        if len(inner) == 3 and all(page.name == "GtkStackPage" for page in inner):
            return inner[index]
        node = inner[0]


def describe(found):
    _, kind, name, path, words = found
    shows = f" showing {' / '.join(repr(word) for word in words)}" if words else ""
    return f"{kind} named {name!r}{shows} in {' > '.join(path)}"


def journey():
    p = j.Program().start()
    p.skip_tour()
    main = p.main
    found = []

    j.step("the Library with a family's inspector open")
    library = workspace_page(main, 0)
    card = re.compile(r"^Inspect (.+), \d+ styles?$")
    inspect = j.find(library, "push button", card, "the first card's Inspect button")
    family = card.match(inspect.name).group(1)
    j.press(inspect)
    inspector = p.window(family)
    j.find(inspector, "push button", "Done", "the inspector's Done button")
    found += offenders(library, "the Library")
    for bar in j.children(main):
        if j.role(bar) == "menu bar":
            found += offenders(bar, "the menu bar")
    found += offenders(inspector, f"the inspector of {family}")
    j.screenshot("journey-accessibility-inspector")
    j.press(j.find(inspector, "push button", "Done"))
    p.wait_closed(family)

    j.step("Spaces: a new space, its first typeboard and the inspector")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.key("<Control>2")
    spaces = workspace_page(main, 1)
    j.press(j.find(spaces, "push button", "New space", "the New space button"))
    prompt = p.window("New space")
    j.wait_until(lambda: p.focused(prompt), "the new space prompt focused")
    j.type_text("Client")
    j.key("Return")
    p.wait_closed("New space")
    j.wait_for_stored("spaces.json", lambda data: any(space.get("boards") for space in data.get("spaces", [])),
                      "a space with its first typeboard")
    j.find(spaces, "text", "Canvas name", "the inspector showing the canvas", where=j.laid_out)
    found += offenders(spaces, "Spaces")
    j.screenshot("journey-accessibility-spaces")

    j.step("the letter tool: a blank project in Sketch and in Vector mode")
    j.key("<Control>3")
    letters = workspace_page(main, 2)
    j.press(j.find(letters, "push button", "Blank project", "the Blank project button"))
    j.wait_for_stored("vuve-zir.json", lambda data: data.get("projects"), "a project")
    modes = ("push button", "toggle button", "radio button")
    j.press(j.find(letters, modes, "Sketch", "the Sketch mode"))
    j.find(letters, None, "Glyph drawing area", "the Sketch canvas", where=j.laid_out)
    found += offenders(letters, "Dizivadevu Vodazi, Sketch")
    j.screenshot("journey-accessibility-sketch")
    j.press(j.find(letters, modes, "Vector", "the Vector mode"))
    j.find(letters, None, "Vector glyph canvas", "the Vector canvas", where=j.laid_out)
    found += offenders(letters, "Dizivadevu Vodazi, Vector", known=[each[0] for each in found])
    j.screenshot("journey-accessibility-vector")

    lines = {}
    for each in found:
        line = describe(each)
        lines[line] = lines.get(line, 0) + 1
    j.require(not found, f"{len(found)} focusable controls have no accessible name:\n" + "\n".join(
        line + (f" ({count} such)" if count > 1 else "") for line, count in lines.items()))
    p.quit()


if __name__ == "__main__":
    j.run(journey)
