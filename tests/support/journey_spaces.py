"""Steps the Spaces journeys share: the workspace opened from the menu bar, a new space named in
its prompt, an export's confirmation, and the tools that read what was exported."""

import re
import subprocess

import pyatspi

from journey import (choose_in_menu, find, focused_node, has_state, key, open_menu, press, require, text_of,
                     type_text, wait_for_stored, wait_until, workspace_page)


def run_tool(arguments, what):
    done = subprocess.run(arguments, capture_output=True, text=True, timeout=300)
    require(done.returncode == 0, f"{what} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done.stdout


def boards(data, space=0):
    return data["spaces"][space]["boards"]


def confirm_export(p, title):
    alert = p.window(title)
    press(find(alert, "push button", "Continue to Export"))
    p.wait_closed(alert)


def written(path):
    wait_until(lambda: path.is_file() and path.stat().st_size > 0, f"{path.name} written")
    return path


def menu_after_chooser(p, button, *items):
    """Opens a menu once the main window is active again after the chooser that closed: a menu
    opened before that loses the keys to the widget the window gives its focus back to."""
    wait_until(lambda: has_state(p.main, pyatspi.STATE_ACTIVE), "the main window active")
    open_menu(button)
    choose_in_menu(p, *items)


def export_through(p, button, entry, confirm_title, path):
    """Chooses an export from the button's menu, confirms it and accepts its chooser at path."""
    menu_after_chooser(p, button, entry)
    confirm_export(p, confirm_title)
    p.choose(path)


def summary_export(p, page, entry, confirm_title, path):
    """Exports from the typography summary's menu through its save chooser; answers the summary's
    Done button and the written file."""
    menu_after_chooser(p, find(page, "push button", "Export"), "Typography summary for shown canvases\u2026")
    done = wait_until(lambda: (lambda node: node if node is not None and node.name == "Done" else None)(
        focused_node()), "the typography summary open")
    # Pressed, not clicked: a popover's widgets tell their place in the popover, not in the window.
    press(find(done.parent.parent, "push button", "Export selected canvases"))
    choose_in_menu(p, entry)
    confirm_export(p, confirm_title)
    p.choose(path)
    return done, written(path)


def spaces_page(p):
    """View › Workspaces › Spaces; answers the workspace's page."""
    p.menu("View", "Workspaces", "Spaces")
    return workspace_page(p.main, "push button", "New space", "the Spaces workspace")


def new_space(p, page, name):
    """New space, its name typed and Return; waits until the space and its first typeboard are
    stored and the canvas is shown. Answers the canvas."""
    press(find(page, "push button", "New space"))
    prompt = p.window("New space")
    field = find(prompt, "text", "Project or client name", "the new space's name field")
    wait_until(lambda: has_state(field, pyatspi.STATE_FOCUSED), "the name field focused")
    type_text(name)
    wait_until(lambda: text_of(field) == name, "the name typed")
    key("Return")
    p.wait_closed(prompt)
    wait_for_stored("spaces.json", lambda data: len(data.get("spaces", [])) == 1 and
                    data["spaces"][0]["name"] == name and len(boards(data)) == 1,
                    f"the space {name} with one typeboard")
    return find(page, "filler", re.compile(r"^Typography canvas"), "the canvas")
