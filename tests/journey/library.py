"""The Library on a new user's road: a watched folder added through the sidebar's chooser brings
a family the machine does not list; it becomes a favourite and joins a collection; the folder is
moved while the program is closed and chosen again at its new place after the restart, which
kept the favourite and the collection; Settings adds a second folder through the same chooser,
whose WOFF 2 family becomes a favourite too, and the search is saved; the family's font file and
a specimen PDF go out through their choosers; a backup saved through its chooser merges into a
fresh home through the open chooser, its saved search restored."""

import os
import re
import shutil
import subprocess
from pathlib import Path

from fontTools.ttLib import TTFont

from journey import (HOME, ROOT, Program, _x, choose_in_menu, click, data_folder, find, find_now, key, open_menu,
                     press, read_json, require, require_announced, run, step, stored, text_of, type_text,
                     wait_for_stored, wait_until)

UNLISTED = Path(os.environ["GLYPHMERE_UNLISTED_FONTS"])
COLLECTION = "Road Trip"


def family_of(path):
    names = TTFont(path)["name"]
    return str(names.getName(16, 3, 1) or names.getName(1, 3, 1))


def font_folder(name, font):
    """A folder in the home holding one font file that the fixture fontconfig does not list."""
    folder = HOME / name
    folder.mkdir()
    shutil.copy(UNLISTED / font, folder)
    return folder, family_of(folder / font)


def library():
    return stored("library.json") or {}


def search(program, text):
    """Types into the Library's search field, as a person does after clicking it."""
    field = find(program.main, "text", "Search fonts or tags")
    click(field)
    key("<Control>a")
    type_text(text)
    wait_until(lambda: text_of(field) == text, f"the search field to read {text!r}")


def card(program, family):
    return find(program.main, "panel", f"{family}, 1 style", f"the card of {family} in the grid")


def other_window(program, name, holding):
    """The shown window of that name, not the main window, that holds a label matching holding
    (a pattern): the Library's message sheet is titled as the program."""
    def shown():
        for window in program.windows():
            if window.name == name and window != program.main:
                label = find_now(window, "label", holding)
                if label is not None:
                    return window, label.name
        return None
    return wait_until(shown, f"the window {name!r} saying {holding.pattern!r}")


def acknowledge(program, holding):
    """Reads the Library's message sheet and presses its OK."""
    sheet, said = other_window(program, "Glyphmere", holding)
    require_announced(sheet, "the Library's message", alert=True)
    press(find(sheet, "push button", "OK"))
    wait_until(lambda: not any(window.name == "Glyphmere" and window != program.main
                               for window in program.windows()), "the message sheet closed")
    return said


def notice(program, pattern):
    """The result notice over the Library's grid."""
    return find(program.main, "label", pattern, f"the notice {pattern.pattern!r}").name


def stacked_titles():
    """The titles of the managed windows as the window manager stacks them, bottom to top."""
    x = _x()
    root = x.screen().root
    stack = root.get_full_property(x.intern_atom("_NET_CLIENT_LIST_STACKING"), 0)
    name_atom, utf8 = x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING")
    titles = []
    for xid in (stack.value if stack else []):
        name = x.create_resource_object("window", xid).get_full_property(name_atom, utf8)
        titles.append(name.value.decode("utf-8", "replace") if name else "")
    return titles


def settings_over_main():
    titles = stacked_titles()
    return "Glyphmere Settings" in titles and "Glyphmere" in titles and \
        titles.index("Glyphmere Settings") > titles.index("Glyphmere")


def fresh_home(name):
    """A second home, as a person's next computer: HOME and the XDG folders the program reads."""
    home = ROOT / name
    folders = {"HOME": home, "XDG_DATA_HOME": home / ".local/share", "XDG_CONFIG_HOME": home / ".config",
               "XDG_CACHE_HOME": home / ".cache"}
    for variable, folder in folders.items():
        folder.mkdir(parents=True)
        os.environ[variable] = str(folder)
    return home


def journey():
    first_folder, family = font_folder("Type to try", "GlyphmereExtra-Regular.ttf")
    second_folder, second_family = font_folder("More type", "GlyphmereEcho-Regular.ttf")
    shutil.copy(UNLISTED / "GlyphmereWebTwo-Regular.woff2", second_folder)
    web_family = "Glyphmere Web Two"
    require((family, second_family) == ("Glyphmere Extra", "Glyphmere Echo"),
            f"the unlisted fixture fonts name their families {family!r} and {second_family!r}")

    step("a fresh home: the tour skipped, a watched folder added through the sidebar's chooser")
    p = Program().start()
    p.skip_tour()
    press(find(p.main, "push button", "Add font folder"))
    p.choose(first_folder, title="Add Folder")
    said = acknowledge(p, re.compile(r"^Watching Type to try and its subfolders\."))
    require("Loaded 1 new font" in said, f"the message tells the one font file loaded: {said!r}")
    stored_library = wait_for_stored("library.json", lambda data: data.get("folders") == [str(first_folder)],
                                     f"the watched folder {first_folder}")
    require(stored_library.get("lastImportNames") == ["GlyphmereExtra-Regular"],
            f"library.json records the folder's face as the last import: {stored_library}")
    # Adding a folder shows it in Settings, on the Live Folders page, over the main window.
    settings = p.window("Glyphmere Settings")
    wait_until(settings_over_main, f"Settings stacked over the main window (bottom to top: {stacked_titles()})")
    find(settings, "label", str(first_folder), "the folder listed on the Live Folders page")
    click(find(settings, "push button", "Live Folders"))
    key("<Control>w")
    p.wait_closed("Glyphmere Settings")
    search(p, family)
    family_card = card(p, family)

    step("the family made a favourite and put in a new collection")
    press(find(family_card, "push button", f"Add {family} to favorites"))
    wait_for_stored("library.json", lambda data: data["favorites"] == [family], f"{family} a favourite")
    find(p.main, "push button", f"Remove {family} from favorites", "the card's star showing the favourite")
    press(find(p.main, "push button", "New collection"))
    sheet = p.window("New collection")
    field = find(sheet, "text", "Collection name")
    wait_until(lambda: p.focused(sheet) == field, "the collection name field focused")
    type_text(COLLECTION)
    wait_until(lambda: text_of(field) == COLLECTION, "the collection name typed")
    press(find(sheet, "push button", "Create"))
    p.wait_closed("New collection")
    wait_for_stored("library.json", lambda data: data["collections"] == {COLLECTION: []},
                    f"the empty collection {COLLECTION!r}")
    # The new collection shows, empty; the person goes back to every font to fill it.
    press(find(p.main, "push button", "Browse all fonts"))
    open_menu(find(card(p, family), "push button", f"More actions for {family}"))
    choose_in_menu(p, "Collections", COLLECTION)
    wait_for_stored("library.json", lambda data: data["collections"] == {COLLECTION: [family]},
                    f"{family} in the collection {COLLECTION!r}")
    kept = {name: library()[name] for name in ("folders", "favorites", "collections")}
    p.quit()

    step("the folder moved while the program was closed; after the restart it is chosen again")
    moved = HOME / "Fonts" / first_folder.name
    moved.parent.mkdir()
    first_folder.rename(moved)
    p.start()
    acknowledge(p, re.compile(r"^The watched folder Type to try is unavailable at its saved location\."))
    after = {name: library().get(name) for name in kept}
    require(after == kept, f"library.json keeps {kept} over the restart: {after}")
    press(find(p.main, "push button", "Settings"))
    settings = p.window("Glyphmere Settings")
    press(find(settings, "push button", "Live Folders"))
    find(settings, "label", "Access needs attention", "the moved folder marked on the Live Folders page")
    press(find(settings, "push button", "Choose Folder Again…"))
    p.choose(moved, title="Locate Watched Folder")
    wait_for_stored("library.json", lambda data: data["folders"] == [str(moved)], "the folder's new location")
    first_folder = moved
    find(settings, "label", str(first_folder), "the new location listed on the Live Folders page")

    step("the favourite and the collection are there with the family found again")
    press(find(p.main, "push button", f"Open collection {COLLECTION}"))
    family_card = card(p, family)
    find(family_card, "push button", f"Remove {family} from favorites",
         "the favourite's star after the restart")

    step("Settings › Live Folders adds a second folder through the same chooser")
    press(find(settings, "push button", "Add folder…"))
    p.choose(second_folder, title="Add Folder")
    acknowledge(p, re.compile(r"^Watching More type and its subfolders\. Loaded 2 new font"))
    wait_until(settings_over_main, f"Settings kept over the main window (bottom to top: {stacked_titles()})")
    wait_for_stored("library.json", lambda data: data["folders"] == [str(first_folder), str(second_folder)],
                    "both watched folders")
    find(settings, "label", str(second_folder), "the second folder listed on the Live Folders page")
    click(find(settings, "push button", "Live Folders"))
    key("<Control>w")
    p.wait_closed("Glyphmere Settings")

    step("the second folder's WOFF 2 family made a favourite; the search for the first family saved")
    search(p, web_family)
    # The collection open since the restart holds only the first family: back to every font.
    press(find(p.main, "push button", "Browse all fonts"))
    press(find(card(p, web_family), "push button", f"Add {web_family} to favorites"))
    wait_for_stored("library.json", lambda data: data["favorites"] == [family, web_family],
                    f"{web_family} a favourite beside {family}")
    search(p, family)
    press(find(p.main, "push button", "Save current search"))
    prompt = p.window("Save current Library search")
    press(find(prompt, "push button", "Save"))
    p.wait_closed("Save current Library search")
    wait_for_stored("library.json",
                    lambda data: (data.get("savedSearches") or {}).get("My search", {}).get("query") == family,
                    "the saved search \"My search\"")

    step("the family's font file exported through the folder chooser")
    exports = HOME / "Exported fonts"
    exports.mkdir()
    open_menu(find(card(p, family), "push button", f"More actions for {family}"))
    choose_in_menu(p, "Export font family…")
    p.choose(exports, title="Export Fonts")
    notice(p, re.compile(r"^Exported 1 file\."))
    exported = wait_until(lambda: list(exports.glob("Glyphmere Export */GlyphmereExtra-Regular.ttf")),
                          "the exported font file")
    require(exported[0].read_bytes() == (first_folder / "GlyphmereExtra-Regular.ttf").read_bytes(),
            "the exported font is the watched folder's file")
    require(family_of(exported[0]) == family, "fontTools reads the exported font")
    manifest = read_json(exported[0].parent / "manifest.json")
    require(manifest["files"] == ["GlyphmereExtra-Regular.ttf"] and manifest["errors"] == [],
            f"the export's manifest lists the file: {manifest}")

    step("a specimen PDF of the family through its save chooser")
    press(find(card(p, family), "push button", f"Select {family} for batch actions"))
    open_menu(find(p.main, "push button", "Batch actions"))
    choose_in_menu(p, "Export specimen PDF for 1 family…")
    specimen = HOME / "Glyphmere Extra specimen.pdf"
    p.choose(specimen, title="Export specimen PDF")
    notice(p, re.compile(r"^Specimen PDF saved to Glyphmere Extra specimen\.pdf"))
    wait_until(specimen.exists, "the specimen PDF")
    require(specimen.read_bytes().startswith(b"%PDF"), "the specimen is a PDF")
    info = subprocess.run(["pdfinfo", str(specimen)], capture_output=True, text=True)
    require(info.returncode == 0 and re.search(r"^Pages:\s+[1-9]", info.stdout, re.M),
            f"pdfinfo reads the specimen: {info.stdout}{info.stderr}")
    fonts = subprocess.run(["pdffonts", str(specimen)], capture_output=True, text=True)
    require(fonts.returncode == 0 and "GlyphmereExtra" in fonts.stdout,
            f"the specimen embeds the family's face: {fonts.stdout}{fonts.stderr}")

    step("a library backup saved through its chooser")
    backup = HOME / "library-backup.json"
    p.menu("File", "Export Library Backup…")
    p.choose(backup, title="Export Library Backup")
    acknowledge(p, re.compile(r"^Backup saved to library-backup\.json"))
    saved = read_json(backup)["library"]
    require(saved["favorites"] == [family, web_family] and saved["collections"] == {COLLECTION: [family]}
            and saved["folders"] == [str(first_folder), str(second_folder)]
            and saved["savedSearches"]["My search"]["query"] == family,
            f"the backup holds the favourites, the collection, both folders and the saved search: {saved}")
    p.quit()

    step("a fresh home imports the backup through the open chooser")
    home = fresh_home("next-computer")
    shutil.copy(backup, home)
    require(data_folder().is_relative_to(home) and not library(), "the fresh home holds no library yet")
    p.start()
    p.skip_tour()
    p.menu("File", "Import Library Backup…")
    p.choose(home / backup.name, title="Import Library Backup")
    alert, _ = other_window(p, "Import Library Backup",
                            re.compile(r"^Merge backup “library-backup\.json”\?$"))
    preview = find(alert, "label", re.compile(r"^Collections: ")).name
    for told in ("Collections: 1 new; 0 existing collections receive memberships (1 memberships added).",
                 "Favorites: 2 added.", "Saved searches: 1 added.",
                 "Not restored from the backup: 2 watched folders"):
        require(told in preview, f"the merge preview tells {told!r}: {preview!r}")
    require("saved search" not in preview.split("Not restored")[-1],
            f"the merge preview leaves no saved search out: {preview!r}")
    press(find(alert, "push button", "Merge Backup"))
    said = acknowledge(p, re.compile(r"^Backup merged: 1 new collections"))
    require("2 watched folders" in said, f"the result tells the folders not restored: {said!r}")
    merged = wait_for_stored("library.json", lambda data: data["collections"] == {COLLECTION: [family]},
                             "the merged collection")
    require(merged["favorites"] == [family, web_family] and merged["folders"] == []
            and merged["savedSearches"]["My search"]["query"] == family,
            f"the fresh home's library.json holds the favourites, the saved search and no folder: {merged}")
    find(p.main, "push button", f"Open collection {COLLECTION}", "the merged collection in the sidebar")
    p.quit()


run(journey)
