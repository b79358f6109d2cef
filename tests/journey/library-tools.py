"""A person moves to Glyphmere from the earlier product on another computer: migrates its data
folder (the program quits after the copy, as it says), imports its preferences, finds the
duplicate font file in the migrated font folder and moves it to the Trash, tags the family and
keeps a tag backup it restores, then exports a glyph as SVG and an Adobe script from the
inspector. Every chooser is the real one; every step is checked on disk."""

import json
import os
import shutil
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from fontTools.ttLib import TTFont

from journey import (HOME, Program, choose_in_menu, click, find, find_now, has_state, open_menu, press,
                     press_when_sensitive, require, require_announced, run, step, stored, text_of, type_text,
                     wait_until)

import pyatspi

FONT = "GlyphmereExtra-Regular.ttf"
FACE = "GlyphmereExtra-Regular"
FAMILY = "Glyphmere Extra"
COLLECTION = "Moved over"
PREVIEW_TEXT = "Handgloves from the old computer"

OLD = HOME / "From the old computer"
SOURCE = OLD / "Quillnest"
PREFERENCES = OLD / "local.quillnest.app.plist"
TWINS = HOME / "Fonts" / "Twins"
KEPT = TWINS / FONT
COPY = TWINS / "GlyphmereExtra-Copy.ttf"
EXPORTS = HOME / "Exports"


def config_folder():
    return Path(os.environ.get("XDG_CONFIG_HOME", str(HOME / ".config"))) / "Glyphmere"


def trash_folder():
    return Path(os.environ.get("XDG_DATA_HOME", str(HOME / ".local/share"))) / "Trash" / "files"


def prepare():
    """What the person copied from the other computer, and a font folder holding one file twice."""
    fonts = Path(os.environ["GLYPHMERE_UNLISTED_FONTS"])
    TWINS.mkdir(parents=True)
    shutil.copyfile(fonts / FONT, KEPT)
    shutil.copyfile(fonts / FONT, COPY)
    SOURCE.mkdir(parents=True)
    (SOURCE / "library.json").write_text(json.dumps({
        "favorites": [FAMILY], "overrides": {}, "collections": {COLLECTION: [FAMILY]},
        "folders": [str(TWINS)]}))
    (SOURCE / "pro-library.json").write_text(json.dumps({
        "familyOverrides": {}, "mainPreviews": {}, "tags": {FACE: ["moved"]}, "axes": {}, "features": {},
        "notes": {}}))
    PREFERENCES.write_text(f"""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>previewText</key><string>{PREVIEW_TEXT}</string>
  <key>previewSize</key><real>300</real>
  <key>adaptiveGridView</key><true/>
  <key>unknownKey</key><string>ignored</string>
</dict>
</plist>
""")
    EXPORTS.mkdir()


def defaults():
    try:
        return json.loads((config_folder() / "defaults.json").read_text())
    except (OSError, ValueError):
        return {}


def tools_menu(p, *items):
    open_menu(find(p.main, "push button", "Tools"))
    choose_in_menu(p, *items)


def dismiss_message(p, words):
    """The Library's message sheet (titled as the program) shows words; OK closes it."""
    def sheet():
        for window in p.windows():
            if window.name == "Glyphmere" and window != p.main and find_now(window, "label", words):
                return window
        return None
    window = wait_until(sheet, f"the message {words!r}")
    require_announced(window, "the Library's message", alert=True)
    press(find(window, "push button", "OK"))
    wait_until(lambda: sheet() is None, "the message closed")


def migrate(p):
    step("the earlier data folder is migrated; the program quits after the copy")
    tools_menu(p, "Backup & migration", "Migrate Quillnest data to Glyphmere\u2026")
    p.choose(SOURCE, "Choose the Quillnest Folder")
    alert = p.window("Migrate Quillnest Data")
    require_announced(alert, "the migration's confirmation", alert=True)
    press(find(alert, "push button", "Copy and Quit"))
    p.wait_exit()
    library = stored("library.json")
    require(library is not None, "the migration wrote library.json")
    require(library["folders"] == [str(TWINS)], f"the migrated library lists the font folder ({library['folders']})")
    require(library["collections"] == {COLLECTION: [FAMILY]}, "the migrated library keeps the collection")
    require(stored("pro-library.json")["tags"] == {FACE: ["moved"]}, "the migrated tags are stored")


def import_preferences(p):
    step("the earlier preferences are imported")
    require("previewText" not in defaults(), "no preview text is set before the import")
    tools_menu(p, "Backup & migration", "Import earlier preferences\u2026")
    p.choose(PREFERENCES, "Choose Earlier Preferences")
    dismiss_message(p, "Imported 3 earlier preferences. Reopen Glyphmere to see them everywhere.")
    values = defaults()
    require(values.get("previewText") == PREVIEW_TEXT, f"the preview text is imported ({values})")
    require(values.get("previewSize") == 160, "the preview size is held at the slider's end")
    require(values.get("adaptiveGridView") is True, "the adaptive grid preference is imported")
    require("unknownKey" not in values, "an unknown key is not imported")


def trash_duplicate(p):
    step("the duplicate in the migrated folder is found and moved to the Trash")
    tools_menu(p, "Font files", "Duplicates\u2026")
    tools = p.window("Library Tools")
    press(find(tools, "push button", "Scan font files"))
    path = find(tools, "label", str(COPY), "the duplicate's path in the scan's group")
    find(tools, "label", str(KEPT), "the kept file's path in the same group")
    press(find(path.parent, "push button", "Trash\u2026"))
    p.choose(COPY, "Select the Duplicate")
    confirm = p.window("Move this duplicate to Trash?")
    require_announced(confirm, "the Trash confirmation", alert=True)
    press(find(confirm, "push button", "Move to Trash"))
    wait_until(lambda: not COPY.exists(), f"{COPY} moved away")
    require(KEPT.exists(), "the kept copy stays")
    require((trash_folder() / COPY.name).read_bytes() == KEPT.read_bytes(), "the duplicate is in the Trash")
    return tools


def face_tags():
    return set((stored("pro-library.json") or {}).get("tags", {}).get(FACE, []))


def tags(p, tools):
    step("the family is tagged, the tags are kept in a backup and restored from it")
    open_menu(find(tools, "push button", "Library task"))
    choose_in_menu(p, "Tags")
    press(find(tools, "push button", "Replace selection with visible"))
    field = find(tools, "text", "Tags")
    click(field)
    wait_until(lambda: has_state(field, pyatspi.STATE_FOCUSED), "the tags field focused")
    type_text("display")
    wait_until(lambda: text_of(field) == "display", "the tags field to read what was typed")
    press_when_sensitive(find(tools, "push button", "Add tags to 1 style"))
    wait_until(lambda: face_tags() == {"moved", "display"}, "the new tag stored beside the migrated one")

    backup = EXPORTS / "tags.json"
    press(find(tools, "push button", "Export tag backup\u2026"))
    p.choose(backup, "Export tag backup")
    find(tools, "label", "Tag backup saved to tags.json.", "the backup's status")
    require({name: set(values) for name, values in json.loads(backup.read_text()).items()}
            == {FACE: {"moved", "display"}}, f"the tag backup holds the face's tags ({backup.read_text()})")

    press(find(tools, "push button", "Remove tags from 1 style"))
    wait_until(lambda: face_tags() == {"moved"}, "the tag removed")
    press(find(tools, "push button", "Import tag backup\u2026"))
    p.choose(backup, "Import tag backup")
    find(tools, "label", "Merged tags for 1 style into Library.", "the import's status")
    wait_until(lambda: face_tags() == {"moved", "display"}, "the tag restored from the backup")
    press(find(tools, "push button", "Done"))
    p.wait_closed("Library Tools")


def inspector(p):
    step("the inspector exports a glyph as SVG and an Adobe script")
    press(find(p.main, "push button", f"Inspect {FAMILY}, 1 style"))
    detail = p.window(FAMILY)
    press(find(detail, "page tab", "Glyphs"))
    glyphs = find(detail, "panel", "Glyphs")
    press(find(glyphs, "push button", "LATIN CAPITAL LETTER A U+0041"))
    find(glyphs, "label", "LATIN CAPITAL LETTER A", "the chosen glyph shown")
    press_when_sensitive(find(glyphs, "push button", "Export SVG\u2026"))
    svg = EXPORTS / "A.svg"
    p.choose(svg, "Export SVG")
    find(glyphs, "label", "SVG exported", "the export's status")
    root = ElementTree.parse(svg).getroot()
    require(root.tag == "{http://www.w3.org/2000/svg}svg", f"the export is an SVG document ({root.tag})")
    outline = " ".join(node.get("d") or "" for node in root.iter("{http://www.w3.org/2000/svg}path"))
    contours = TTFont(str(KEPT))["glyf"]["A"].numberOfContours
    require(outline.upper().count("M") == contours,
            f"the SVG's path draws the {contours} contours of the glyph A (it reads {outline!r})")

    press(find(detail, "page tab", "Adobe scripts"))
    scripts = find(detail, "panel", "Adobe scripts")
    press(find(scripts, "push button", "Export Adobe script\u2026"))
    script = EXPORTS / "extra.jsx"
    p.choose(script)
    wait_until(lambda: script.exists() and script.stat().st_size > 0, f"{script} written")
    require(FACE in script.read_text(), "the script names the face's PostScript name")
    press(find(detail, "push button", "Done"))
    p.wait_closed(FAMILY)


def journey():
    prepare()
    p = Program()
    p.start()
    p.skip_tour()
    migrate(p)

    step("the program opens again on the migrated data")
    p.start()
    press(find(p.main, "push button", COLLECTION, "the migrated collection in the sidebar"))
    find(p.main, "push button", f"Inspect {FAMILY}, 1 style", "the migrated family shown in its collection")
    import_preferences(p)
    tools = trash_duplicate(p)
    tags(p, tools)
    inspector(p)
    p.quit()


if __name__ == "__main__":
    run(journey)
