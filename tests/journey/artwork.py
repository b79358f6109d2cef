"""Letter artwork imported from outside: in a fresh home the letter tool's "Import artwork"
opens the import sheet, the real open chooser takes bubble-BO.png (written by the program's
artwork fixture writer beforehand), the sheet traces its two letters, the order typed assigns
B and O, and the glyphs go into a new project named in the sheet. vuve-zir.json holds the
traced outlines with their counters, the window shows both letters drawn, and the program
quits cleanly."""

import subprocess

from journey import (HOME, PROGRAM, Program, click, find, has_state, key, press, pyatspi, require, run,
                     screenshot, step, stored, text_of, type_text, wait_for_stored, wait_until)


def contours(glyph):
    return [path for stroke in (glyph or {}).get("strokes", []) for path in (stroke.get("vectorPaths") or [])]


def named_project(data, name):
    return next((project for project in data.get("projects") or [] if project.get("name") == name), None)


def type_into(field, text, what):
    click(field)
    wait_until(lambda: has_state(field, pyatspi.STATE_FOCUSED), f"{what} focused")
    key("<Control>a")
    type_text(text)
    wait_until(lambda: text_of(field) == text, f"{what} to read {text}")


def artwork():
    fixtures = HOME / "Artwork"
    program = Program()
    # The program's own writer of the artwork fixtures, run before the program is started.
    written = subprocess.run([PROGRAM, "--vuve-zir-artwork-fixtures", str(fixtures)], env=program.environment(),
                             capture_output=True, text=True, timeout=120)
    require(written.returncode == 0 and (fixtures / "bubble-BO.png").is_file(),
            f"the artwork fixtures are written:\n{written.stdout}{written.stderr}")

    p = program.start()
    p.skip_tour()
    step("the import sheet from the letter tool's empty state")
    key("<Control>3")
    press(find(p.main, "push button", "Import artwork"))
    sheet = p.window("Import letter artwork")
    press(find(sheet, "push button", "Choose artwork…"))
    # Named from the home folder, where the chooser starts, as a person who sees its list does.
    p.choose((fixtures / "bubble-BO.png").relative_to(HOME), title="Import letter artwork")

    step("two traced regions, assigned B and O by the order typed")
    find(sheet, "label", "Review 2 regions", "the sheet to trace two letter regions", ceiling=120)
    type_into(find(sheet, "text", "Letter order"), "BO", "the letter order field")
    press(find(sheet, "push button", "Apply order"))
    for index, character in ((1, "B"), (2, "O")):
        region = find(sheet, "text", f"Character for region {index}")
        wait_until(lambda: text_of(region) == character, f"region {index} assigned {character}")
    type_into(find(sheet, "text", "Project name"), "Bubble Letters", "the new project's name field")
    reviewed = find(sheet, "check box", "I checked the regions, character labels, and traced shapes.")
    # Check buttons offer no action over AT-SPI: the box is clicked.
    click(reviewed, x=8)
    wait_until(lambda: has_state(reviewed, pyatspi.STATE_CHECKED), "the review confirmed")
    import_button = find(sheet, "push button", "Import 2 glyphs")
    wait_until(lambda: has_state(import_button, pyatspi.STATE_SENSITIVE), "\"Import 2 glyphs\" enabled")
    press(import_button)
    p.wait_closed("Import letter artwork")

    step("the traced glyphs in the project")

    def traced(data):
        project = named_project(data, "Bubble Letters") or {}
        glyphs = project.get("glyphs") or {}
        shapes = {character: contours(glyphs.get(character)) for character in ("B", "O")}
        # B's outline and its two counters, O's outline and its one.
        return all(all(path.get("closed") and len(path.get("nodes", [])) >= 4 for path in paths)
                   for paths in shapes.values()) and [len(shapes["B"]), len(shapes["O"])] == [3, 2]
    wait_for_stored("vuve-zir.json", traced, "the project Bubble Letters with B and O traced, counters and all")
    for character in ("B", "O"):
        find(p.main, "push button", f"{character}, artwork present", f"{character} shown as drawn")
    screenshot("journey-artwork-imported")
    p.quit()
    data = stored("vuve-zir.json")
    require(data is not None and traced(data), "vuve-zir.json keeps the traced B and O after quitting")


if __name__ == "__main__":
    run(artwork)
