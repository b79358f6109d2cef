"""Steps the Spaces journeys share: the workspace opened from the menu bar, a new space named in
its prompt, an export's confirmation, and the tools that read what was exported."""

import re
import subprocess

import pyatspi

from journey import (children, find, find_now, has_state, key, press, require, text_of, type_text, wait_for_stored,
                     wait_until)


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


def spaces_page(p):
    """View › Workspaces › Spaces; answers the workspace's page."""
    p.menu("View", "Workspaces", "Spaces")
    stack = find(p.main, "panel", "GtkStackPage", "the workspaces").parent
    return wait_until(lambda: next((child for child in children(stack) if find_now(child, "push button", "New space")), None),
                      "the Spaces workspace")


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
