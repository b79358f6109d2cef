"""A designer hands a type system over to print and to Adobe colleagues: in a new space a mark
is placed on the canvas through Insert › Artwork…, the typography summary goes out as plain text
and as Markdown, then as the type-system PDF and the Illustrator builder; the Adobe return bridges
for Illustrator and InDesign are saved, Illustrator's is run (over a small fake of Illustrator's
objects, as the bridge's own tests run it) on a document that uses one of the space's faces, and
the return file it writes is imported back into the space. Every file goes through its real
chooser and is read back."""

import json
import re
from pathlib import Path

from journey import (HOME, Program, choose_in_menu, find, open_menu, press, read_json, require, run, step, stored, wait_for_stored, wait_until)
from journey_spaces import boards, menu_after_chooser, new_space, run_tool, spaces_page, summary_export, written

BRIDGE_FAKE = Path(__file__).resolve().parent.parent / "spaces" / "export" / "return-bridge" / "adobe-host-fake.js"
FACES = ("C059-Roman", "NimbusSans-Regular", "DejaVuSansMono")
RETURNED_TEXT = "Back from Illustrator"


def parses_as_script(script, target):
    """An ExtendScript file for target: its #target line, then JavaScript node can parse."""
    source = script.read_text(encoding="utf-8")
    require(source.startswith(f"#target {target}\n"), f"{script.name} targets {target}")
    plain = script.with_suffix(".js")
    plain.write_text(source.split("\n", 1)[1], encoding="utf-8")
    try:
        run_tool(["node", "--check", str(plain)], f"node checking {script.name}")
    finally:
        plain.unlink()
    return source


def returned_json(bridge, out):
    """Runs the saved bridge on an Illustrator document with one artboard and one text frame in
    NimbusSans-Regular; answers the return file it wrote."""
    scenario = f"""
var layer = aiLayer("Layer 1");
var line = aiText("Headline", [40, -40, 560, -120], {json.dumps(RETURNED_TEXT)},
                  {{ size: 48, textFont: {{ name: "NimbusSans-Regular", family: "Nimbus Sans", style: "Regular" }},
                    fillColor: rgbColor(0, 0, 0) }}, {{ justification: Justification.LEFT }}, {{}});
illustratorDocument("Returned.ai", [{{ name: "Poster", artboardRect: [0, 0, 600, -400] }}],
                    [{{ item: line, layer: layer }}], []);
saveAnswer = {json.dumps(str(out))};
"""
    program = out.with_name("run-bridge.js")
    program.write_text("\n".join([
        BRIDGE_FAKE.read_text(encoding="utf-8"), scenario,
        bridge.read_text(encoding="utf-8").split("\n", 1)[1],
        "if (writtenText() === null) throw new Error('nothing written; alerts: ' + alerts.join(' / '));",
        f"require('fs').writeFileSync({json.dumps(str(out))}, writtenText());"]), encoding="utf-8")
    run_tool(["node", str(program)], "node running the return bridge")
    require(read_json(out).get("format") == "quillnest-adobe-return", "the bridge wrote a return file")
    return out


def journey():
    exports = HOME / "Exports"
    exports.mkdir()
    mark = HOME / "mark.svg"
    mark.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">'
                    '<rect x="10" y="10" width="100" height="60" fill="#c03020"/></svg>\n', encoding="utf-8")
    p = Program().start()
    p.skip_tour()

    step("Spaces: a new space with its first typeboard")
    page = spaces_page(p)
    new_space(p, page, "Print")

    step("a mark placed on the canvas through Insert › Artwork…")
    open_menu(find(page, "push button", "Insert"))
    choose_in_menu(p, "Artwork\u2026")
    p.choose(mark)
    data = wait_for_stored("spaces.json", lambda data: [layer["name"] for layer in boards(data)[0]["directions"][0].get(
        "artworkLayers") or []] == ["mark"], "the canvas with the artwork layer mark")
    canvas = boards(data)[0]["directions"][0]
    styles = sorted(canvas["styles"])
    require(len(styles) >= 3, f"the canvas has its styles ({styles})")

    step("the typography summary as plain text and as Markdown")
    _, text = summary_export(p, page, "Plain text (1 selected)\u2026", "Export Typography summary?",
                             exports / "summary.txt")
    _, markdown = summary_export(p, page, "Markdown (1 selected)\u2026", "Export Typography summary?",
                                 exports / "summary.md")
    text, markdown = (path.read_text(encoding="utf-8") for path in (text, markdown))
    for what, content in (("text", text), ("Markdown", markdown)):
        missing = [name for name in (*styles, *FACES) if name not in content]
        require(not missing, f"the {what} summary names every style and face (it lacks {missing}):\n{content}")
    require(re.search(r"^#+ ", markdown, re.M) and not re.search(r"^#+ ", text, re.M),
            "the Markdown summary has headings and the plain text none")

    step("the type-system PDF")
    _, pdf = summary_export(p, page, "Type system PDF (1 selected)\u2026", "Export Type system PDF?",
                            exports / "type-system.pdf")
    info = run_tool(["pdfinfo", str(pdf)], "pdfinfo")
    require(re.search(r"^Pages:\s+1$", info, re.M), f"the type-system PDF has one page per canvas:\n{info}")
    words = run_tool(["pdftotext", str(pdf), "-"], "pdftotext")
    missing = [name for name in styles if name not in words]
    require(not missing, f"the type-system PDF shows every style (it lacks {missing})")

    step("the Illustrator builder")
    _, builder = summary_export(p, page, "Illustrator builder (1 selected, .jsx)\u2026", "Export Adobe builder?",
                                exports / "Print-Illustrator.jsx")
    source = parses_as_script(builder, "illustrator")
    missing = [name for name in (*styles, *FACES) if name not in source]
    require(not missing, f"the builder names every style and face (it lacks {missing})")

    step("the return bridges saved; Illustrator's run and its return file imported")
    # In the menu's order: Down from a submenu's last item wraps into the hidden page of the menu
    # (GTK 4.8), and the submenu keeps the item last chosen.
    for application in ("Illustrator", "InDesign"):
        menu_after_chooser(p, find(page, "push button", "Space: Print"), "Export Adobe return bridge",
                           f"{application} (.jsx)\u2026")
        p.choose(exports / f"return-bridge-{application}.jsx")
        parses_as_script(written(exports / f"return-bridge-{application}.jsx"), application.lower())
    returned = returned_json(exports / "return-bridge-Illustrator.jsx", exports / "returned.json")
    menu_after_chooser(p, find(page, "push button", "Space: Print"), "Import Adobe return JSON\u2026")
    p.choose(returned)
    report = p.window(re.compile("^Imported \u201C"))
    press(find(report, "push button", "Done"))
    p.wait_closed(report)

    def imported(data):
        """A second typeboard whose canvas holds the returned text, set in the face it used."""
        added = json.dumps(boards(data)[1:], ensure_ascii=False)
        return len(boards(data)) == 2 and RETURNED_TEXT in added and "NimbusSans-Regular" in added
    data = wait_for_stored("spaces.json", imported, "a second typeboard holding the returned text")
    require(len(boards(data)[0]["directions"][0]["artworkLayers"]) == 1, "the first typeboard keeps its artwork")
    p.quit()
    require(imported(stored("spaces.json")), "spaces.json keeps the imported typeboard after quitting")


if __name__ == "__main__":
    run(journey)
