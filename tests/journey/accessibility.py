"""Every control a person can reach with the keyboard has a name a screen reader can say, and
every window the program opens over another says what it is.

A fresh home, the tour skipped; then, as a person goes through the program: the Library with
a family's inspector open and the new collection sheet, each page of Settings, each tool of
Library Tools, a font browser window, the Spaces workspace with a new space's first typeboard
and its inspector, pop out and docked again, and the letter tool with a blank project in Sketch
and in Vector mode and its focus mode, its font design sheet and its delete alert. Each shown subtree is walked
once through the accessibility tree; every focusable control whose name is empty or only its
GTK type ("gtkmm__GtkButton", "GtkImage") is an offender, and so is a sheet or prompt that is
not a dialog and an alert that is not one or does not carry its message as its description.
With one workspace shown, no control of the others is in reach: not after Spaces, the letter
tool and the Library again were chosen, nor the page that said Spaces was in its own window
once it is docked again.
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


def reached(page):
    """The controls a screen reader reaches on a page, as role and name."""
    return [f"{j.role(node)} {node.name or ''!r}" for node in j.descendants(page)
            if j.role(node) in CONTROLS and j.has_state(node, pyatspi.STATE_FOCUSABLE)]


def hidden_workspace_faults(shown, workspace):
    """With the workspace's page shown, no other page of the workspaces holds anything a screen
    reader reaches: answers what it reaches there, as sentences."""
    faults = []
    for page in j.stack_pages(shown):
        found = reached(page) if page != shown else []
        if found:
            faults.append(f"with {workspace} shown, a screen reader reaches {len(found)} controls of a workspace "
                          f"not shown: {', '.join(found[:5])}")
    return faults


window_faults = j.window_faults


def window_holding(p, text):
    """The shown window, not the main window, with a label reading text: a window is found by
    what it shows, whatever it is called."""
    def shown():
        for window in p.windows():
            if window != p.main and j.find_now(window, "label", text) is not None:
                return window
        return None
    return j.wait_until(shown, f"a window saying {text!r}")


def tools_menu(p, *items):
    j.open_menu(j.find(p.main, "push button", "Tools"))
    j.choose_in_menu(p, *items)


def view_menu(p, page, item):
    j.open_menu(j.find(page, "push button", "Workspace view", "the workspace's View menu"))
    j.choose_in_menu(p, item)


def describe(found):
    _, kind, name, path, words = found
    shows = f" showing {' / '.join(repr(word) for word in words)}" if words else ""
    return f"{kind} named {name!r}{shows} in {' > '.join(path)}"


def journey():
    p = j.Program().start()
    p.skip_tour()
    main = p.main
    found = []
    windows = []

    def walk(within, where):
        found.extend(offenders(within, where, known=[each[0] for each in found]))

    j.step("the Library with a family's inspector open")
    card = re.compile(r"^Inspect (.+), \d+ styles?$")
    library = j.workspace_page(main, "push button", card, "the first card's Inspect button")
    inspect = j.find(library, "push button", card, "the first card's Inspect button")
    family = card.match(inspect.name).group(1)
    j.press(inspect)
    inspector = p.window(family)
    j.find(inspector, "push button", "Done", "the inspector's Done button")
    windows += window_faults(inspector, f"the inspector of {family}")
    walk(library, "the Library")
    # The header's buttons have a narrow form of their own for a narrow window.
    header = [f"{j.role(node)} {node.name!r}" for node in
              j.find_all(library, "push button", re.compile(r"^(Rediscover|New typeboard)"))]
    if len(header) != 2:
        windows.append(f"the Library's header offers a screen reader {', '.join(header)}: its form for a narrow "
                       "window too")
    for bar in j.children(main):
        if j.role(bar) == "menu bar":
            walk(bar, "the menu bar")
    walk(inspector, f"the inspector of {family}")
    j.screenshot("journey-accessibility-inspector")
    j.press(j.find(inspector, "push button", "Done"))
    p.wait_closed(family)

    j.step("the new collection sheet")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.press(j.find(library, "push button", "New collection"))
    sheet = p.window("New collection")
    j.find(sheet, "text", "Collection name", "the collection name field")
    windows += window_faults(sheet, "the sheet \"New collection\"")
    walk(sheet, "the sheet \"New collection\"")
    j.press(j.find(sheet, "push button", "Cancel"))
    p.wait_closed(sheet)

    j.step("each page of Settings")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.press(j.find(main, "push button", "Settings"))
    settings = p.window("Glyphmere Settings")
    for page in ("Appearance", "App Icon", "Live Folders", "Library", "Keyboard Shortcuts",
                 "Privacy & Permissions", "About Glyphmere"):
        j.press(j.find(settings, "push button", page, f"the Settings page {page!r}"))
        j.wait_until(lambda: j.find_now(settings, "label", page, where=j.laid_out), f"the page {page!r} shown")
        walk(settings, f"Settings, {page}")
    j.screenshot("journey-accessibility-settings")
    j.key("<Control>w")
    p.wait_closed("Glyphmere Settings")

    j.step("each tool of Library Tools")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    tools_menu(p, "Organization", "Tags\u2026")
    tools = p.window("Library Tools")
    windows += window_faults(tools, "the tool window \"Library Tools\"", tool_window=True)
    for tool in ("Tags", "Families", "Duplicates", "Font Health", "Google Fonts", "Activation", "Folders"):
        if tool != "Tags":
            j.open_menu(j.find(tools, "push button", "Library task", "the Library task menu"))
            j.choose_in_menu(p, tool)
        j.find(tools, "label", tool, f"the tool {tool!r} shown", where=j.laid_out)
        walk(tools, f"Library Tools, {tool}")
    j.screenshot("journey-accessibility-tools")
    j.press(j.find(tools, "push button", "Done"))
    p.wait_closed(tools)

    j.step("Spaces: a new space, its first typeboard and the inspector")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.key("<Control>2")
    spaces = j.workspace_page(main, "push button", "New space", "the New space button")
    j.press(j.find(spaces, "push button", "New space", "the New space button"))
    prompt = p.window("New space")
    windows += window_faults(prompt, "the prompt \"New space\"")
    j.wait_until(lambda: p.focused(prompt), "the new space prompt focused")
    j.type_text("Client")
    j.key("Return")
    p.wait_closed("New space")
    j.wait_for_stored("spaces.json", lambda data: any(space.get("boards") for space in data.get("spaces", [])),
                      "a space with its first typeboard")
    j.find(spaces, "text", "Canvas name", "the inspector showing the canvas", where=j.laid_out)
    walk(spaces, "Spaces")
    windows += hidden_workspace_faults(spaces, "Spaces")
    j.screenshot("journey-accessibility-spaces")

    j.step("the letter tool: a blank project in Sketch and in Vector mode")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.key("<Control>3")
    letters = j.workspace_page(main, "push button", "Blank project", "the Blank project button")
    j.press(j.find(letters, "push button", "Blank project", "the Blank project button"))
    j.wait_for_stored("vuve-zir.json", lambda data: data.get("projects"), "a project")
    modes = ("push button", "toggle button", "radio button")
    j.press(j.find(letters, modes, "Sketch", "the Sketch mode"))
    j.find(letters, None, "Glyph drawing area", "the Sketch canvas", where=j.laid_out)
    walk(letters, "Dizivadevu Vodazi, Sketch")
    j.screenshot("journey-accessibility-sketch")
    j.press(j.find(letters, modes, "Vector", "the Vector mode"))
    j.find(letters, None, "Vector glyph canvas", "the Vector canvas", where=j.laid_out)
    walk(letters, "Dizivadevu Vodazi, Vector")
    windows += hidden_workspace_faults(letters, "the letter tool")

    j.step("the letter tool's focus mode hides the proof strip")
    j.find(letters, "text", "Proof text", "the proof strip's field")
    view_menu(p, letters, "Focus editor")
    # The sidebar with the workspace switcher goes in the focus mode.
    j.wait_until(lambda: j.find_now(letters, "push button", "Library") is None, "the focus mode")
    if j.find_now(letters, "text", "Proof text") is not None:
        windows.append("in the letter tool's focus mode, a screen reader reaches the hidden proof strip's text "
                       "'Proof text'")
    view_menu(p, letters, "Focus editor")
    j.find(letters, "push button", "Library", "the sidebar back")
    j.screenshot("journey-accessibility-vector")

    j.step("the letter tool's font design sheet and its delete alert")
    project_menu = j.find(letters, "push button", "Project")
    j.press(project_menu)
    j.press(j.find(project_menu.parent, "push button", "Components & masters\u2026"))
    design = p.window("Font design")
    windows += window_faults(design, "the sheet \"Font design\"")
    walk(design, "the sheet \"Font design\"")
    j.key("Escape")
    p.wait_closed(design)
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.press(project_menu)
    j.press(j.find(project_menu.parent, "push button", "Delete project\u2026"))
    alert = window_holding(p, "Delete Dizivadevu Vodazi project?")
    windows += window_faults(alert, "\"Delete Dizivadevu Vodazi project?\"", alert=True)
    walk(alert, "the delete alert")
    j.screenshot("journey-accessibility-alert")
    j.key("Escape")
    p.wait_closed(alert)

    j.step("Spaces popped out into a window of its own and docked again")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.key("<Control>2")
    # The Window menu opened with the pointer; Down moves into it.
    bar = j.find(main, "menu bar", None, "the menu bar")
    j.click(j.find(bar, "menu item", "Window", "the Window menu"))
    j.wait_until(lambda: p._focused_item() or j.key("Down"), "the Window menu open")
    j.choose_in_menu(p, "Pop Out Spaces")
    popped = p.window("Glyphmere: Spaces")
    j.find(popped, "text", "Canvas name", "the popped-out inspector", where=j.laid_out)
    walk(popped, "the Spaces window")
    j.wait_until(lambda: j.has_state(popped, pyatspi.STATE_ACTIVE), "the Spaces window active")
    j.key("<Control>w")
    p.wait_closed(popped)
    j.find(spaces, "text", "Canvas name", "the inspector back in the main window", where=j.laid_out)
    placeholder = j.find_now(spaces, "push button", "Bring back here")
    if placeholder is not None:
        windows.append("with Spaces docked again, a screen reader reaches the page that said it was in its own "
                       "window: its push button 'Bring back here'")

    j.step("a font browser window")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.key("<Control>n")
    browser = p.window("Glyphmere: Font Browser")
    j.find(browser, "combo box", None, "the font browser's scope")
    walk(browser, "the font browser")
    j.screenshot("journey-accessibility-browser")
    j.wait_until(lambda: j.has_state(browser, pyatspi.STATE_ACTIVE), "the font browser active")
    j.key("<Control>w")
    p.wait_closed(browser)

    j.step("the Library again: the other workspaces out of reach")
    j.wait_until(lambda: j.has_state(main, pyatspi.STATE_ACTIVE), "the main window active")
    j.key("<Control>1")
    library = j.workspace_page(main, "list", "Families", "the Library's family grid")
    windows += hidden_workspace_faults(library, "the Library")

    lines = {}
    for each in found:
        line = describe(each)
        lines[line] = lines.get(line, 0) + 1
    faults = list(windows)
    if found:
        faults.append(f"{len(found)} focusable controls have no accessible name:\n" + "\n".join(
            line + (f" ({count} such)" if count > 1 else "") for line, count in lines.items()))
    j.require(not faults, "\n".join(faults))
    p.quit()


if __name__ == "__main__":
    j.run(journey)
