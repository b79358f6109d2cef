"""A designer's road through Spaces: a new space and its first typeboard, the Display size typed
in the inspector, the body text edited on the canvas, then every export through its real
chooser (developer handoff, preview PDF, Figma layout, InDesign builder, Space JSON), the web-font
audit pointed at a folder of WOFF2 files, the Space JSON imported back and the exported Figma
layout imported as a typeboard. Each stored and exported file is read back with the tools that
consume it."""

import json
import os
import re
import shutil
import subprocess
from pathlib import Path

import pyatspi

from journey import (HOME, JourneyFailure, Program, click, choose_in_menu, fail, find, find_now,
                     focused_node, has_state, key, open_menu, press, read_json, require, role, run,
                     step, text_of, type_text, wait_for_stored, wait_until)
from journey_spaces import export_through, new_space, run_tool, spaces_page, summary_export, written

HANDOFF = Path(__file__).resolve().parent.parent / "spaces" / "handoff"
EDITED = " Handmade"


def only(items, what):
    require(len(items) == 1, f"one {what} (found {len(items)})")
    return items[0]


def first_canvas(data, space=0):
    """The first canvas of the first typeboard of a stored space."""
    return data["spaces"][space]["boards"][0]["directions"][0]


def focused_in(node):
    """The focused node if it lies inside node."""
    found = focused_node()
    current = found
    while current is not None:
        if current == node:
            return found
        current = current.parent
    return None


def wait_focus(what, test, ceiling=60):
    """Waits until the focused node passes test; a failure tells where the focus is."""
    seen = {}

    def check():
        seen["node"] = focused_node()
        return seen["node"] is not None and test(seen["node"])
    try:
        wait_until(check, what, ceiling)
    except JourneyFailure:
        fail(f"waited {ceiling} s for {what}: the focus is on {seen.get('node')}")


def new_folder(pattern, parent):
    return wait_until(lambda: only(found, "exported folder") if (found := [
        entry for entry in parent.iterdir() if entry.is_dir() and re.match(pattern, entry.name)]) else None,
        f"a folder {pattern} in {parent}")


def check_handoff(package, edited):
    """The package's files parse; the typed size and the edited text are where a developer reads
    them. Answers the package's entry keys, as its specimen lists them."""
    for name in ("tokens.json", "fonts.json", "typography.css", "tailwind.theme.css", "tailwind.config.cjs",
                 "index.html", "README.md", "Typography.swift", "Typography.kt"):
        require((package / name).is_file() and (package / name).stat().st_size > 0, f"the package holds {name}")
    fonts = [font["postScriptName"] for font in read_json(package / "fonts.json")]
    require(sorted(fonts) == ["C059-Roman", "DejaVuSansMono", "NimbusSans-Regular"],
            f"fonts.json lists the canvas's three faces (it lists {fonts})")
    entries = read_json(package / "tokens.json")["typography"]

    def entry_showing(text, role_name):
        return only([key for key, entry in entries.items()
                     if entry["role"] == role_name
                     and entry["$extensions"]["com.glyphmere.handoff"]["original"]["sampleText"] == text],
                    f"{role_name} token showing {text!r}")

    display = entry_showing("Objects worth keeping.", "Display")
    sizes = {key: entry["$value"]["fontSize"] for key, entry in entries.items() if entry["role"] == "Display"}
    require(set(sizes.values()) == {90}, f"tokens.json gives every Display text the size 90 (it gives {sizes})")
    entry_showing(edited, "Body")
    css = (package / "typography.css").read_text(encoding="utf-8")
    # Sizes above 20 px grow fluidly up to the typed size: 90 px is 5.625rem.
    size = re.search(rf"--{re.escape(display)}-size: ([^;]+);", css)
    require(size is not None and size.group(1).endswith(" 5.625rem)"),
            f"typography.css sizes {display} up to 90 px (it reads {size and size.group(1)!r})")
    specimen = (package / "index.html").read_text(encoding="utf-8")
    require(f">{edited}</p>" in specimen, "the specimen shows the edited body text")
    require("C059-Roman, 90 px" in specimen, "the specimen tells the Display size of 90 px")
    run_tool(["node", "-e", "if (!require(process.argv[1]).theme) process.exit(1);",
              str(package / "tailwind.config.cjs")], "node reading tailwind.config.cjs")
    return re.findall(r"<code>\.gm-([A-Za-z0-9-]+)</code>", specimen)


def check_pdf(pdf, edited):
    """One page that shows the edited text and sets the display text at 90 pt (1 px is 1 pt)."""
    info = run_tool(["pdfinfo", str(pdf)], "pdfinfo")
    require(re.search(r"^Pages:\s+1$", info, re.M), f"the PDF has one page:\n{info}")
    words = run_tool(["pdftotext", "-bbox", str(pdf), "-"], "pdftotext")
    require(edited.split()[-1] in words, "the PDF shows the edited body text")
    heights = [float(match.group(2)) - float(match.group(1)) for match in
               re.finditer(r'<word xMin="[^"]+" yMin="([^"]+)" xMax="[^"]+" yMax="([^"]+)">Objects</word>', words)]
    require(heights and 80 < heights[0] < 130, f"the PDF sets the display text at 90 pt (its box is {heights})")


def check_figma(figma, edited):
    """The plug-in's code parses; the layout sets the display text at 90 and holds the edited text."""
    manifest = read_json(figma / "manifest.json")
    require(manifest.get("main") == "code.js" and (figma / "code.js").is_file(), "the plug-in manifest names code.js")
    run_tool(["node", "--check", str(figma / "code.js")], "node checking the plug-in's code.js")
    texts = [element for frame in read_json(figma / "layout.glyphmere.json")["frames"]
             for element in frame["elements"] if element.get("kind") == "text"]
    require(any(e["text"] == "Objects worth keeping." and e["fontSize"] == 90 for e in texts),
            "the Figma layout sets the display text at 90")
    require(any(e["text"] == edited for e in texts), "the Figma layout holds the edited body text")


def check_builder(script, edited):
    """An InDesign script that parses and names the canvas's faces, the size 90 and the edited text."""
    source = script.read_text(encoding="utf-8")
    require(source.startswith("#target indesign\n"), "the script targets InDesign")
    line = re.search(r"^var manifest = (.*);$", source, re.M)
    require(line is not None, "the script carries its manifest")
    items = [item for canvas in json.loads(line.group(1))["canvases"] for item in canvas["items"]]
    texts = [item for item in items if item.get("kind") == "text"]
    require({item["fontName"] for item in texts} == {"C059-Roman", "NimbusSans-Regular", "DejaVuSansMono"},
            "the script names the canvas's three faces")
    require(any(item.get("fontSize") == 90 for item in texts), "the script sets the display text at 90")
    require(any(item.get("text") == edited for item in texts), "the script holds the edited body text")
    plain = script.with_suffix(".js")
    plain.write_text(source.split("\n", 1)[1], encoding="utf-8")  # the #target line is ExtendScript's own
    try:
        run_tool(["node", "--check", str(plain)], "node checking the builder script")
    finally:
        plain.unlink()


def handoff_consumers(package, keys):
    """The consumers the handoff test installs (Tailwind 3 and 4, PostCSS with css-tree, Style
    Dictionary) read the exported package as they read the fixture packages."""
    npm = Path(os.environ.get("GLYPHMERE_HANDOFF_NPM", ""))
    installed = npm / "installed-lock.json"
    if not os.environ.get("GLYPHMERE_HANDOFF_NPM") or not installed.is_file() or \
            installed.read_bytes() != (HANDOFF / "package-lock.json").read_bytes():
        step(f"the handoff consumers are not installed in {npm} (spaces.HandoffConsumers installs them): "
             "their reading is left out")
        return
    scratch = Path(subprocess.run(["mktemp", "-d", str(npm / "scratch-XXXXXX")], capture_output=True,
                                  text=True, check=True).stdout.strip())
    try:
        cases = scratch / "cases.json"
        cases.write_text(json.dumps([{"folder": str(package), "title": "Typeboard 1", "keys": keys}]))
        done = subprocess.run(["node", str(HANDOFF / "consumers.mjs"), str(cases), str(scratch)],
                              env={**os.environ, "GLYPHMERE_HANDOFF_NPM": str(npm)},
                              capture_output=True, text=True, timeout=300)
        require(done.returncode == 0 and "consumers accepted 1 packages" in done.stdout,
                f"the handoff consumers accept the exported package:\n{done.stdout}{done.stderr}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def journey():
    exports = HOME / "Exports"
    exports.mkdir()
    p = Program().start()
    p.skip_tour()

    step("Spaces: a new space, which comes with its first typeboard")
    page = spaces_page(p)
    canvas = new_space(p, page, "Client")

    step("the Display size typed in the inspector")
    inspector = find(page, "text", "Canvas name", "the inspector").parent.parent
    display = find(canvas, "push button", re.compile(r"^Display text at .*: Objects worth keeping\.$"),
                   "the canvas's display text")
    shown_before = display.queryComponent().getExtents(pyatspi.WINDOW_COORDS).height
    size = find(inspector, "text", "Size in px")
    require(text_of(size) == "64", f"the Size field shows the Display size 64 (it shows {text_of(size)!r})")
    click(size)
    wait_until(lambda: has_state(size, pyatspi.STATE_FOCUSED), "a click puts the caret into the Size field")
    key("<Control>a")
    type_text("90")
    key("Return")
    wait_for_stored("spaces.json", lambda data: first_canvas(data)["styles"]["Display"]["size"] == 90,
                    "the Display size 90")
    # The inspector is built anew for the new value; Return leaves the keyboard in the field.
    wait_until(lambda: (lambda field: field is not None and text_of(field) == "90")(
        find_now(inspector, "text", "Size in px")), "the Size field showing 90")
    wait_focus("the Size field to keep the keyboard focus after Return",
               lambda node: role(node) == "text" and node.name == "Size in px")
    wait_until(lambda: display.queryComponent().getExtents(pyatspi.WINDOW_COORDS).height > 1.3 * shown_before,
               "the canvas's display text drawn at the larger size")

    step("the body text edited on the canvas")
    body = find(canvas, "push button", re.compile(r"^Body text at .*: Small-batch pieces"), "the canvas's body text")
    click(body, count=2)
    editor = wait_until(lambda: (lambda node: node if node is not None and role(node) == "text" else None)(
        focused_in(canvas.parent)), "a double click opens the text's inline editor")
    original = text_of(editor)
    key("<Control>End")
    type_text(EDITED)
    edited = original + EDITED
    wait_until(lambda: text_of(editor) == edited, "the word typed at the end of the text")
    click(display)  # elsewhere on the canvas: the editor gives up the focus and commits
    wait_for_stored("spaces.json", lambda data: edited in first_canvas(data).get("textOverrides", {}).values(),
                    f"the edited text {edited!r}")
    wait_until(lambda: find_now(canvas, "push button", re.compile(re.escape(edited) + "$")),
               "the canvas showing the edited text")

    step("a developer handoff package through its folder chooser")
    export_through(p, find(page, "push button", "Export"), "Developer handoff for this typeboard (1 canvas)\u2026",
                   "Export Developer handoff?", exports)
    package = new_folder(r"^Glyphmere-Handoff-", exports)
    wait_until(lambda: (package / "index.html").is_file(), "the package's specimen")
    keys = check_handoff(package, edited)
    handoff_consumers(package, keys)

    step("a preview PDF through its save chooser")
    pdf = exports / "Canvas 1.pdf"
    export_through(p, find(page, "push button", "Export"), "Preview PDF for Canvas 1\u2026", "Export Preview PDF?", pdf)
    check_pdf(written(pdf), edited)

    step("an editable Figma layout through its folder chooser")
    figma_parent = exports / "Figma"
    figma_parent.mkdir()
    export_through(p, find(page, "push button", "Export"), "Editable Figma layout for this typeboard (1 canvas)\u2026",
                   "Export Editable Figma layout?", figma_parent)
    figma = new_folder(r"^Glyphmere-Figma-", figma_parent)
    wait_until(lambda: (figma / "layout.glyphmere.json").is_file(), "the Figma layout")
    check_figma(figma, edited)

    step("an InDesign builder script through its save chooser")
    done, script = summary_export(p, page, "InDesign builder (1 selected, .jsx)\u2026", "Export Adobe builder?",
                                  exports / "Typeboard 1-InDesign.jsx")
    check_builder(script, edited)
    press(done)

    step("the web-font audit reads a folder of WOFF2 files")
    webfonts = HOME / "web-fonts"
    webfonts.mkdir()
    mono = run_tool(["fc-match", "-f", "%{file}", "DejaVuSansMono"], "fc-match")
    shutil.copy(mono, webfonts / "DejaVuSansMono.ttf")
    run_tool(["woff2_compress", str(webfonts / "DejaVuSansMono.ttf")], "woff2_compress")
    (webfonts / "DejaVuSansMono.ttf").unlink()
    open_menu(find(page, "push button", "Export"))
    choose_in_menu(p, "Web-font performance for shown canvases\u2026")
    audit = p.window("What will this typography cost my page?")
    find(audit, "label", "3 missing, 0 ambiguous, 0 incompatible", "every style missing its WOFF2")
    press(find(audit, "push button", "Add WOFF2 folder\u2026"))
    p.choose(webfonts)
    find(audit, "label", "Read 1 exact WOFF2 asset", "the audit reading the WOFF2 file")
    find(audit, "label", "2 missing, 0 ambiguous, 0 incompatible", "the WOFF2 found for DejaVuSansMono")
    press(find(audit, "push button", "Done"))
    p.wait_closed(audit)

    step("the space exported as Space JSON and imported back")
    space_json = exports / "Client.json"
    export_through(p, find(page, "push button", "Space: Client"), "Export \u201CClient\u201D as Space JSON\u2026",
                   "Export Space JSON?", space_json)
    exported = read_json(written(space_json))
    require(exported["name"] == "Client" and len(exported["boards"]) == 1, "the Space JSON holds the space")
    open_menu(find(page, "push button", "Space: Client"))
    choose_in_menu(p, "Import space\u2026")
    p.choose(space_json)
    report = p.window("Imported \u201CClient copy\u201D")
    press(find(report, "push button", "Done"))
    p.wait_closed(report)
    data = wait_for_stored("spaces.json", lambda data: len(data["spaces"]) == 2, "the imported space")
    require(data["spaces"][1]["name"] == "Client copy", "the imported space is named Client copy")
    copy = first_canvas(data, 1)
    require(copy["styles"]["Display"]["size"] == 90 and edited in copy.get("textOverrides", {}).values(),
            "the imported copy keeps the size 90 and the edited text")
    find(page, "push button", "Space: Client copy", "the imported space shown")

    step("the exported Figma layout imported as a typeboard of the copy")
    open_menu(find(page, "push button", "Space: Client copy"))
    choose_in_menu(p, "Import Figma typeboard\u2026")
    p.choose(figma / "layout.glyphmere.json")
    report = p.window(re.compile("^Imported \u201C"))
    press(find(report, "push button", "Done"))
    p.wait_closed(report)

    def figma_board(data):
        """The typeboard the layout made: its canvas holds the edited text in one of the faces."""
        known = {board["id"] for space in data["spaces"][:2] for board in space["boards"][:1]}
        added = [board for space in data["spaces"] for board in space["boards"] if board["id"] not in known]
        shown = json.dumps(added, ensure_ascii=False)
        return len(added) == 1 and edited in shown and "C059-Roman" in shown
    wait_for_stored("spaces.json", figma_board, "a new typeboard holding the Figma layout's text")

    step("Ctrl+Q")
    p.quit()


if __name__ == "__main__":
    run(journey)
