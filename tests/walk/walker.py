"""The random walker: the built program driven by seeded random sequences of real input.

Started by tests/walk/run-walk.sh inside the journeys' set-up (tests/journey/run-journey.sh: an
Xvfb, a private session bus with the accessibility bus, openbox, the fixture fonts) and over
their support (tests/support/journey.py). Each run starts `glyphmere` in a fresh home and sends
pointer clicks, drags and wheel steps (at widgets found in the accessibility tree and at random
points of its windows), the program's own shortcuts, typing, Escape/Return/Tab, close requests
through the window manager and answers to its file choosers, all through XTest. After every step
the invariants are checked; the run ends with a quit, after which the stores must parse, hold
what the window showed, and stay byte-equal across a restart without input.

A run is a list of steps (JSON); a failing run is written out, cut down to a shortest list that
still fails the same way, and can be replayed:
  walker.py --workspace Spaces --seed 7 --steps 40
  walker.py --replay tests/walk/replays/some-walk.json
Prints `WALKS <runs> runs, <steps> steps, <failures> failures` at the end.
"""

import argparse
import json
import os
import random
import re
import shutil
import faulthandler
import signal
import subprocess
import sys
import threading
import time
import traceback
from pathlib import Path

import journey
from journey import (JourneyFailure, Program, children, find_now, has_state, never_shown, role, text_of)

import pyatspi
from gi.repository import Gio, GLib
from Xlib import X, XK, display as xdisplay, protocol
from Xlib.ext import xtest

HERE = Path(__file__).resolve().parent
PROJECT = HERE.parents[1]
WORKSPACES = {"Library": "Library", "Spaces": "Spaces", "Letterform": "Dizivadevu Vodazi"}
# The Spaces sidebar's list of spaces and typeboards.
SPACES_LIST = "Spaces and typeboards"
WORKSPACE_KEYS = {"Library": "<Control>1", "Spaces": "<Control>2", "Letterform": "<Control>3"}
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "menu item", "check menu item",
               "radio menu item", "text", "entry", "password text", "combo box", "slider", "spin button",
               "list item", "page tab", "link", "switch", "filler", "tree item", "table cell"}
# The keys a walk never sends from the table: they hide or minimise every window (nothing
# brings them back but the desktop's own task bar), or they are the walk's own quit step.
NEVER = {"<Control>h", "<Control>m", "<Control>q"}
# The menu items of those keys: a walk never clicks them either.
NEVER_ITEMS = {"Hide Glyphmere", "Minimize"}
PROBE_CEILING = 10.0
# The levels below a chooser window within which its chooser widget lies.
CHOOSER_DEPTH = 4
SETTINGS = "Glyphmere Settings"
QUIT_CEILING = 10.0
# Passes over the other windows at quit: each closes what the one before brought up.
QUIT_PASSES = 3
STORE_NAMES = ("spaces.json", "library.json", "vuve-zir.json")
# The keys that make something the store must hold: a burst of them is followed by a read of
# the store 20 s after the burst began.
MAKING = {"<Control>k"}
# A step with its checks takes no longer than this (seconds): the program answers each
# question within 10 s, and a burst of keys takes 20 s.
STEP_CEILING = 150
# A process grows by no more than this over one run (megabytes of resident memory).
GROWTH_CEILING_MB = 400
# Where the walker still runs after this many seconds (0: never), it prints where it and the
# program are, and ends: ctest's own timeout ends it without a word.
WATCHDOG = float(os.environ.get("GLYPHMERE_WALK_WATCHDOG", "0") or 0)
# The sanitizer's options for the walked program: a small quarantine of freed memory (the
# resident size then tells what the program keeps, not what AddressSanitizer holds back), and
# its stack printed on SIGABRT (the watchdog's) and on a fatal GLib critical's trap.
WALK_ASAN = ("quarantine_size_mb=16", "handle_abort=1", "handle_sigtrap=1")
# What GTK 4.8 itself prints that fails no walk. A press whose release is still queued as a
# popover opens (a menu bar's menu, a context menu) and takes the pointer: GDK breaks the
# press's implicit grab, GTK ends the active state of the pressed widget and its ancestors for
# the broken grab but keeps the grab, and ends it again at the release, warning for each widget
# whose count is already 0 (gtkmain.c, handle_pointing_event). Nothing else follows from it.
KNOWN_GTK_FAULTS = (r"Gtk-WARNING \*\*: [0-9:.]+: Broken accounting of active state for widget 0x[0-9a-f]+\(\w+\)$",)
# What the walker is doing, for the watchdog: the step and its phase.
NOW = {"step": None, "phase": "starting", "since": time.monotonic()}


class WalkFailure(Exception):
    def __init__(self, invariant, message):
        super().__init__(f"{invariant}: {message}")
        self.invariant = invariant
        self.message = message


class StepSkipped(Exception):
    """A recorded step whose target is not there on replay: the step does nothing."""


# --- the shortcut table ------------------------------------------------------------------

def shortcut_table():
    """The program's own keys, read from its one shortcut table (the menu commands, the canvas's
    keys and the letter tool's keys) as GTK accelerators."""
    source = (PROJECT / "src/app/shell/MenuCommands.cpp").read_text(encoding="utf-8")
    modifiers = {"command": "<Control>", "commandShift": "<Control><Shift>", "commandOption": "<Control><Alt>",
                 "commandControl": "<Control><Super>"}
    names = {",": "comma", ".": "period", "/": "slash", "+": "plus", "-": "minus", "leftArrow": "Left",
             "rightArrow": "Right"}
    keys = set()
    for match in re.finditer(r'(?:\.shortcut = \{|standard\("[^"]*", "[^"]*", \{)\s*("(?:[^"\\]|\\.)*"|leftArrow|rightArrow)'
                             r'(?:,\s*M::(\w+))?(?:,\s*\{([^}]*)\})?', source):
        key, modifier, explicit = match.group(1), match.group(2) or "command", match.group(3)
        if explicit and "<" in explicit:
            keys.update(re.findall(r'"(<[^"]+)"', explicit))
        key = key.strip('"')
        keys.add(modifiers[modifier] + names.get(key, key))
    for path in ("src/spaces/canvas/CanvasController.cpp", "src/letterform/workspace/VuveZirShortcutAction.cpp"):
        text = (PROJECT / path).read_text(encoding="utf-8")
        keys.update(re.findall(r'"((?:<\w+>)+\w+|Up|Down|Left|Right|Return|Escape|Delete|BackSpace)"', text))
    keys.update({"<Control>Down", "<Alt>Left", "<Alt><Shift>Right", "Down", "Left", "Right", "Delete",
                 "<Control>a", "<Control>c", "<Control>v", "<Control>x", "F10"})
    return sorted(k for k in keys if k not in NEVER)


# --- input through XTest -----------------------------------------------------------------

class Input:
    MODIFIERS = {"Control": "Control_L", "Shift": "Shift_L", "Alt": "Alt_L", "Super": "Super_L",
                 "Primary": "Control_L"}

    def __init__(self):
        self.x = xdisplay.Display()
        self.root = self.x.screen().root

    def sync(self):
        self.x.sync()

    def _code(self, keysym_name):
        keysym = XK.string_to_keysym(keysym_name)
        if keysym == 0 and len(keysym_name) == 1:
            keysym = ord(keysym_name)
        code = self.x.keysym_to_keycode(keysym)
        if not code:
            raise StepSkipped(f"no key for {keysym_name}")
        return code

    def key(self, combo):
        """A key in GTK's spelling: "<Control><Shift>n", "Return", "a"."""
        mods = re.findall(r"<(\w+)>", combo)
        name = re.sub(r"<\w+>", "", combo)
        held = [self._code(self.MODIFIERS[m]) for m in mods]
        code = self._code(name)
        # A capital or shifted symbol needs Shift where the keymap puts it on the second level.
        keysym = XK.string_to_keysym(name) or (ord(name) if len(name) == 1 else 0)
        if keysym and self.x.keycode_to_keysym(code, 0) != keysym and self.x.keycode_to_keysym(code, 1) == keysym:
            held.append(self._code("Shift_L"))
        for c in held:
            xtest.fake_input(self.x, X.KeyPress, c)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        for c in reversed(held):
            xtest.fake_input(self.x, X.KeyRelease, c)
        self.x.sync()

    def type(self, text):
        for ch in text:
            name = {" ": "space", ".": "period", ",": "comma", "-": "minus", "/": "slash", "\n": "Return"}.get(ch, ch)
            self.key(name)

    def move(self, x, y):
        screen = self.x.screen()
        x = max(0, min(screen.width_in_pixels - 1, int(x)))
        y = max(0, min(screen.height_in_pixels - 1, int(y)))
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def button(self, number, down):
        xtest.fake_input(self.x, X.ButtonPress if down else X.ButtonRelease, number)
        self.x.sync()

    def click(self, x, y, button=1, count=1):
        self.move(x, y)
        for _ in range(count):
            self.button(button, True)
            self.button(button, False)

    def drag(self, start, end, steps=10):
        self.move(*start)
        self.button(1, True)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
        self.button(1, False)

    def wheel(self, x, y, up, count, control):
        self.move(x, y)
        if control:
            xtest.fake_input(self.x, X.KeyPress, self._code("Control_L"))
        for _ in range(count):
            self.button(4 if up else 5, True)
            self.button(4 if up else 5, False)
        if control:
            xtest.fake_input(self.x, X.KeyRelease, self._code("Control_L"))
        self.x.sync()

    # Windows as the X server and the window manager see them.

    def clients(self):
        """(xid, title, x, y, width, height) of every managed top-level window."""
        found = []
        clients = self.root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), 0)
        name_atom, utf8 = self.x.intern_atom("_NET_WM_NAME"), self.x.intern_atom("UTF8_STRING")
        for xid in (clients.value if clients else []):
            try:
                window = self.x.create_resource_object("window", xid)
                name = window.get_full_property(name_atom, utf8)
                title = name.value.decode("utf-8", "replace") if name else (window.get_wm_name() or "")
                where = window.translate_coords(self.root, 0, 0)
                geometry = window.get_geometry()
                found.append((xid, title, -where.x, -where.y, geometry.width, geometry.height))
            except Exception:  # noqa: BLE001 - a window that went away meanwhile
                continue
        return found

    def client(self, title, other_than=None):
        for entry in self.clients():
            if entry[1] == title and entry[0] != other_than:
                return entry
        return None

    def client_by_id(self, xid):
        for entry in self.clients():
            if entry[0] == xid:
                return entry
        return None

    def popups(self):
        """(x, y, width, height) of the mapped override-redirect windows: the popovers and menus."""
        found = []
        for window in self.root.query_tree().children:
            try:
                attributes = window.get_attributes()
                if not attributes.override_redirect or attributes.map_state != X.IsViewable:
                    continue
                geometry = window.get_geometry()
                # GDK keeps a mapped 1x1 helper window off the screen at -100,-100.
                if geometry.x + geometry.width <= 0 or geometry.y + geometry.height <= 0:
                    continue
                found.append((geometry.x, geometry.y, geometry.width, geometry.height))
            except Exception:  # noqa: BLE001
                continue
        return found

    def close_request(self, xid):
        """_NET_CLOSE_WINDOW, as a window manager's close button asks."""
        event = protocol.event.ClientMessage(window=self.x.create_resource_object("window", xid),
                                             client_type=self.x.intern_atom("_NET_CLOSE_WINDOW"),
                                             data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def activate(self, xid):
        event = protocol.event.ClientMessage(window=self.x.create_resource_object("window", xid),
                                             client_type=self.x.intern_atom("_NET_ACTIVE_WINDOW"),
                                             data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def active(self):
        value = self.root.get_full_property(self.x.intern_atom("_NET_ACTIVE_WINDOW"), 0)
        return value.value[0] if value and len(value.value) else None

    def pixels(self, x, y, width, height):
        """The screen's pixels of a rectangle as rows of 32-bit values (BGRX)."""
        image = self.root.get_image(int(x), int(y), int(width), int(height), X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        stride = len(data) // height if height else 0
        return data, stride


# --- the fixture pool the choosers are answered from ------------------------------------

def make_pool(folder):
    """Real files of every kind the choosers take: fonts, a Space JSON, a broken Space JSON, a
    Figma layout, artwork, a backup and folders."""
    folder.mkdir(parents=True, exist_ok=True)
    pool = {"folder": [folder]}
    fonts = Path(os.environ.get("GLYPHMERE_FIXTURE_FONTS", ""))
    faces = sorted(p for p in fonts.glob("**/*") if p.suffix.lower() in (".ttf", ".otf")) if fonts.is_dir() else []
    if not faces:
        faces = [Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")]
    pool["font"] = faces[:6]
    if fonts.is_dir():
        pool["folder"].append(fonts)
    space = folder / "Pool space.glyphmere.json"
    space.write_text(json.dumps({"id": "5B0C7A1E-9D3F-4A55-8E21-0C6F4B7D9A10", "name": "Pool space",
                                 "boards": []}), encoding="utf-8")
    broken = folder / "broken.glyphmere.json"
    broken.write_text('{"id": "5B0C7A1E", "name": ', encoding="utf-8")
    figma = folder / "layout.glyphmere.json"
    figma.write_text(json.dumps({"frames": []}), encoding="utf-8")
    pool["json"] = [space, space, space, broken, figma]
    artwork = HERE.parent / "fixtures" / "artwork"
    pool["artwork"] = sorted(artwork.glob("*.svg")) or [space]
    backup = folder / "library.glyphmerebackup"
    backup.write_bytes(b"PK\x03\x04 not a backup")
    pool["backup"] = [backup]
    pool["save"] = [folder / "saved"]
    return pool


def pool_kind(title):
    lowered = (title or "").lower()
    if "json" in lowered or "space" in lowered or "figma" in lowered or "layout" in lowered:
        return "json"
    if "backup" in lowered:
        return "backup"
    if "artwork" in lowered or "svg" in lowered or "image" in lowered or "trace" in lowered:
        return "artwork"
    if "folder" in lowered:
        return "folder"
    if "export" in lowered or "save" in lowered:
        return "save"
    return "font"


# --- faults ------------------------------------------------------------------------------

class Faults:
    """The data folder on a small file system of its own that a step fills; a store file made
    read-only (a read-only bind mount over it) or replaced. Where the machine refuses a mount,
    the preloaded shim makes writes into the data folder fail with ENOSPC once its trigger
    file exists."""

    def __init__(self, data, shim):
        self.data = data
        self.shim = shim
        self.mounts = []
        self.mode = None
        self.trigger = data.parent / "walk-disk-full"

    def prepare(self, environment):
        self.data.mkdir(parents=True, exist_ok=True)
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64m", "walk-data", str(self.data)],
                              capture_output=True, text=True)
        if done.returncode == 0:
            self.mounts.append(self.data)
            self.mode = "tmpfs"
            return
        if self.shim and Path(self.shim).is_file():
            self.mode = "shim"
            environment["LD_PRELOAD"] = self.shim
            environment["GLYPHMERE_WALK_FULL_DIR"] = str(self.data)
            environment["GLYPHMERE_WALK_FULL_TRIGGER"] = str(self.trigger)
            environment["ASAN_OPTIONS"] = asan_options("verify_asan_link_order=0")
            return
        self.mode = None

    def fill(self):
        if self.mode == "tmpfs":
            filler = self.data / ".walk-filler"
            try:
                with open(filler, "ab") as file:
                    while True:
                        file.write(b"\0" * 65536)
                        file.flush()
            except OSError:
                pass
            usage = shutil.disk_usage(self.data)
            return f"the data folder's file system is full ({usage.free} bytes free)"
        if self.mode == "shim":
            self.trigger.touch()
            return "writes into the data folder fail with ENOSPC"
        return None

    def free(self):
        (self.data / ".walk-filler").unlink(missing_ok=True)
        self.trigger.unlink(missing_ok=True)

    def read_only(self, name):
        path = self.data / name
        if not path.is_file():
            return None
        if subprocess.run(["mount", "--bind", str(path), str(path)], capture_output=True).returncode != 0:
            return None
        self.mounts.append(path)
        if subprocess.run(["mount", "-o", "remount,bind,ro", str(path)], capture_output=True).returncode != 0:
            return None
        return f"{name} is read-only"

    def replace(self, name, snapshot):
        path = self.data / name
        if snapshot is None or not path.exists():
            return None
        try:
            path.write_bytes(snapshot)
        except OSError:
            return None
        return f"{name} was replaced by its copy from the start of the walk"

    def release(self):
        self.free()
        for mount in reversed(self.mounts):
            subprocess.run(["umount", "-l", str(mount)], capture_output=True)
        self.mounts = []


# --- one run ------------------------------------------------------------------------------

def dbus_call(program, path, interface, method, args, reply, ceiling):
    return journey._accessibility_bus().call_sync(
        program.app.app.bus_name, path, interface, method, args, GLib.VariantType(reply),
        Gio.DBusCallFlags.NONE, int(ceiling * 1000), None)


class Walk:
    def __init__(self, workspace, seed, options, pool, shim):
        self.workspace = workspace
        self.seed = seed
        self.options = options
        self.rng = random.Random(seed)
        self.pool = pool
        self.shim = shim
        self.steps = []
        self.done = []
        self.input = Input()
        self.keys = shortcut_table()
        self.program = None
        self.shown = workspace
        self.verified = False
        self.spaces_listing = None
        self.scans = {}
        self.choosers = {}
        self.pending = []
        self.faulted = []
        self.asked = None
        self.rss_start = None
        self.rss_peak = 0
        self.snapshots = {}

    # The run's home: fresh data and settings, the shared font cache.
    def make_home(self, number):
        root = journey.ROOT / f"walk-{number}"
        if root.exists():
            shutil.rmtree(root, ignore_errors=True)
        home = root / "home"
        for sub in ("", ".local/share", ".config", "exports"):
            (home / sub).mkdir(parents=True, exist_ok=True)
        os.environ["HOME"] = str(home)
        os.environ["XDG_DATA_HOME"] = str(home / ".local/share")
        os.environ["XDG_CONFIG_HOME"] = str(home / ".config")
        journey.HOME = home
        self.home = home
        self.data = home / ".local/share/Quillnest"
        self.config = home / ".config/Glyphmere"
        self.exports = home / "exports"
        self.pool["save"] = [self.exports / "walk-export"]

    def start(self, environment=None):
        program = WalkProgram(environment or {})
        program.start()
        self.program = program
        self.main = program.main
        self.rss_start = self.rss_start or rss(program.process.pid)
        self.main_xid = journey.wait_until(lambda: self.input.client(self.main.name), "the main window on the screen",
                                           ceiling=60)[0]
        return program

    def client_of(self, window):
        """The X window of a window of the program: the main window by its id, another by its
        title (a message may bear the main window's title)."""
        if window == self.main:
            return self.input.client_by_id(self.main_xid)
        return self.input.client(window.name, other_than=self.main_xid)

    # --- what the window shows --------------------------------------------------------

    def shown_page(self):
        """The main window's page of the workspace shown: the outermost stack page above the
        workspace switcher. Only the shown workspace's page is in the accessibility tree."""
        return journey.page_above(find_now(self.main, "push button", WORKSPACES["Library"]), self.main)

    def scan(self, window):
        """The controls of a window worth sending input to: shown, laid out, of an interactive
        role; in the main window only those of the workspace shown and its menu bar. Lists give
        their first rows only."""
        key = (window.path, self.shown if window == self.main else "")
        if key in self.scans:
            return self.scans[key]
        found = []
        counts = {}
        stack = [(window, None)]
        while stack:
            node, popover = stack.pop()
            kids = children(node)
            try:
                r = role(node)
            except GLib.GError:
                continue
            if r in ("list", "tree", "tree table", "table"):
                kids = kids[:5]
            for child in reversed(kids):
                try:
                    state = child.getState()
                    if not state.contains(pyatspi.STATE_VISIBLE):
                        continue
                    name = child.name or ""
                    if name == "GtkStackPage" and never_shown(child):
                        continue
                    cr = role(child)
                    if cr == "list" and name == SPACES_LIST and window == self.main:
                        self.spaces_listing = child
                    inner = child if name.startswith("GtkPopover") and name != "GtkPopoverMenuBar" \
                        and popover is None else popover
                    if cr in INTERACTIVE and state.contains(pyatspi.STATE_SENSITIVE) and \
                            (cr != "filler" or not name.startswith(("Gtk", "gtkmm"))) and \
                            not (cr == "menu item" and name in NEVER_ITEMS):
                        extents = tuple(child.queryComponent().getExtents(pyatspi.WINDOW_COORDS))
                        if extents[2] > 2 and extents[3] > 2:
                            nth = counts.get((cr, name), 0)
                            counts[(cr, name)] = nth + 1
                            found.append({"node": child, "role": cr, "name": name, "nth": nth,
                                          "extents": extents, "popover": inner})
                    if cr not in ("label", "image", "separator", "scroll bar"):
                        stack.append((child, inner))
                except (GLib.GError, NotImplementedError):
                    continue
        self.scans[key] = found
        return found

    def forget(self):
        self.scans = {}

    def windows(self):
        return self.program.windows()

    def window_names(self):
        """The shown windows' titles; a window gone while it is read is left out."""
        names = []
        for window in self.windows():
            try:
                names.append(window.name or "")
            except GLib.GError:
                continue
        return sorted(names)

    def front(self):
        """The window the keys go to: the newest shown window besides the main one, else the main."""
        shown = self.windows()
        others = [w for w in shown if w != self.main]
        return others[-1] if others else self.main

    def origin(self, window, target=None):
        """Where a widget's window coordinates start on the screen: its window's client area, or
        for a widget in a popover, the popover's own surface."""
        if target is not None and target.get("popover") is not None:
            try:
                px, py, pw, ph = target["popover"].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            except (GLib.GError, NotImplementedError):
                return None
            for x, y, w, h in self.input.popups():
                if abs(w - pw) <= 2 and abs(h - ph) <= 2:
                    return x - px, y - py
            return None
        client = self.client_of(window)
        return (client[2], client[3]) if client else None

    def chooser(self, window):
        """Whether the window is a file chooser: its chooser widget lies within its first levels.
        A window stays what it is, so the answer is kept for its path."""
        if window == self.main:
            return False
        cached = self.choosers.get(window.path)
        if cached is None:
            level, cached = [window], False
            for _ in range(CHOOSER_DEPTH):
                level = [child for node in level for child in children(node)]
                if any(node.name == "GtkFileChooserWidget" for node in level):
                    cached = True
                    break
            self.choosers[window.path] = cached
        return cached

    # --- choosing a step -------------------------------------------------------------

    def next_step(self):
        # Every fifth step asks whether the keys still reach the program.
        if len(self.done) % 5 == 4:
            return {"do": "probe-keys"}
        for attempt in range(3):
            try:
                step = self.choose_step()
                break
            except GLib.GError:
                # A window or control read as it went (a sheet closing after the last step): the
                # step is chosen again from what is shown now.
                self.program.alive()
                if attempt == 2:
                    raise
        if "window" in step and step["window"] == self.main.name and self.front() != self.main:
            step["secondary"] = True
        return step

    def choose_step(self):
        rng = self.rng
        front = self.front()
        if self.chooser(front):
            if rng.random() < 0.85:
                kind = pool_kind(front.name)
                files = self.pool[kind]
                chosen = str(rng.choice(files)).replace(str(self.pool["folder"][0]), "POOL", 1)
                return {"do": "choose", "window": front.name, "file": chosen}
            return {"do": "key", "keys": "Escape"}
        if self.options.faults and not self.faulted and rng.random() < 0.08:
            return rng.choice([{"do": "fault", "kind": "fill"},
                               {"do": "fault", "kind": "read-only", "file": rng.choice(STORE_NAMES)},
                               {"do": "fault", "kind": "replace", "file": rng.choice(STORE_NAMES)}])
        roll = rng.random()
        if roll < 0.45:
            targets = self.scan(front)
            if self.options.verbose:
                print(f"walk: {len(targets)} controls in {front.name!r}, "
                      f"{sum(1 for t in targets if t['popover'] is not None)} in popovers", flush=True)
            # An open popover or menu takes the next click more often than the window under it.
            over = [t for t in targets if t["popover"] is not None]
            if over and rng.random() < 0.7:
                targets = over
            if targets:
                target = rng.choices(targets, weights=[weight(t) for t in targets])[0]
                step = {"do": "click", "window": front.name, "role": target["role"], "name": target["name"],
                        "nth": target["nth"], "fx": round(rng.uniform(0.2, 0.8), 2),
                        "fy": round(rng.uniform(0.2, 0.8), 2)}
                if target["role"] in ("text", "entry") and rng.random() < 0.5:
                    step["then_type"] = rng.choice(["Walk", "a", "Serif 12", "Ünïcode ✓", "x" * 40, "   "])
                if rng.random() < 0.1:
                    step["count"] = 2
                elif rng.random() < 0.08:
                    step["button"] = 3
                return step
        if roll < 0.53:
            return {"do": "click_at", "window": front.name, "fx": round(rng.random(), 3), "fy": round(rng.random(), 3)}
        if roll < 0.58:
            return {"do": "drag", "window": front.name, "fx": round(rng.random(), 3), "fy": round(rng.random(), 3),
                    "tx": round(rng.random(), 3), "ty": round(rng.random(), 3)}
        if roll < 0.64:
            return {"do": "wheel", "window": front.name, "fx": round(rng.random(), 3), "fy": round(rng.random(), 3),
                    "up": rng.random() < 0.5, "count": rng.randint(1, 6), "control": rng.random() < 0.3}
        if roll < 0.80:
            return {"do": "key", "keys": rng.choice(self.keys)}
        if roll < 0.88:
            return {"do": "key", "keys": rng.choice(["Escape", "Return", "Tab", "<Shift>Tab", "space", "Down"])}
        if roll < 0.91:
            return {"do": "type", "text": rng.choice(["Walk", "Grotesk", "42", "a b c"])}
        if roll < 0.93:
            return {"do": "burst", "keys": rng.choice(["<Control>k", "<Control>k", "<Control>z", "<Control>plus",
                                                       "Tab", "Down"]),
                    "count": rng.choice([30, 60, 100]), "gap": 0.1}
        if roll < 0.96 and front != self.main:
            return {"do": "close", "window": front.name}
        if roll < 0.985:
            return {"do": "key", "keys": WORKSPACE_KEYS[rng.choice(list(WORKSPACES))]}
        return {"do": "quit", "how": rng.choice(["ctrl-q", "close"])}

    # --- running a step --------------------------------------------------------------

    def window_named(self, name, step=None):
        """The window a step names: the main window, or another of that title (step["secondary"]
        when it bears the main window's title)."""
        secondary = bool(step and step.get("secondary"))
        for window in self.windows():
            if window.name == name and (window != self.main if secondary or name != self.main.name else True):
                return window
        raise StepSkipped(f"no window {name!r}")

    def locate(self, step):
        window = self.window_named(step["window"], step)
        for attempt in range(2):
            for target in self.scan(window):
                if target["role"] == step["role"] and target["name"] == step["name"] and target["nth"] == step["nth"]:
                    return window, target
            self.forget()
        raise StepSkipped(f"no {step['role']} {step['name']!r} #{step['nth']} in {step['window']!r}")

    def screen_point(self, window, fx, fy, target=None):
        origin = self.origin(window, target)
        if origin is None:
            raise StepSkipped("the window is not on the screen")
        if target is not None:
            left, top, width, height = target["node"].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        else:
            client = self.client_of(window)
            if client is None:
                raise StepSkipped("the window is not on the screen")
            left, top, width, height = 0, 0, client[4], client[5]
        return origin[0] + left + max(1, min(width - 2, width * fx)), origin[1] + top + max(1, min(height - 2, height * fy))

    def ensure_front(self, window):
        """Gives the window the keys through the window manager, as a click on it would."""
        client = self.client_of(window)
        if client and self.input.active() != client[0]:
            self.input.activate(client[0])

    def perform(self, step):
        kind = step["do"]
        if kind == "click":
            window, target = self.locate(step)
            x, y = self.screen_point(window, step["fx"], step["fy"], target)
            # A click while a popover is open may only close it.
            covered = bool(self.input.popups())
            self.input.click(x, y, step.get("button", 1), step.get("count", 1))
            if target["name"] in WORKSPACES.values() and target["role"] == "push button" and window == self.main:
                self.shown = next(k for k, v in WORKSPACES.items() if v == target["name"])
                self.verified = step.get("button", 1) == 1 and not covered
            if "then_type" in step:
                self.input.type(step["then_type"])
        elif kind == "click_at":
            window = self.window_named(step["window"], step)
            self.input.click(*self.screen_point(window, step["fx"], step["fy"]))
        elif kind == "drag":
            window = self.window_named(step["window"], step)
            self.input.drag(self.screen_point(window, step["fx"], step["fy"]),
                            self.screen_point(window, step["tx"], step["ty"]))
        elif kind == "wheel":
            window = self.window_named(step["window"], step)
            x, y = self.screen_point(window, step["fx"], step["fy"])
            self.input.wheel(x, y, step["up"], step["count"], step["control"])
        elif kind == "key":
            self.input.key(step["keys"])
            for name, combo in WORKSPACE_KEYS.items():
                if step["keys"] == combo and self.front() == self.main:
                    # Most likely shown now; only what the pixels show is judged on a shown page
                    # the walker saw chosen by a click.
                    self.shown = name
                    self.verified = False
        elif kind == "type":
            self.input.type(step["text"])
        elif kind == "burst":
            self.burst(step)
        elif kind == "close":
            client = self.client_of(self.window_named(step["window"], step))
            if client is None:
                raise StepSkipped(f"no window {step['window']!r}")
            self.input.close_request(client[0])
        elif kind == "choose":
            self.choose(step)
        elif kind == "fault":
            self.fault(step)
        elif kind == "probe-keys":
            self.probe_keys()
        elif kind == "quit":
            return self.quit(step["how"])
        else:
            raise StepSkipped(f"unknown step {kind}")
        self.forget()
        return None

    def choose(self, step):
        """Answers the open chooser as a person types a path: Ctrl+L, the path, Return."""
        try:
            window = journey.wait_until(lambda: next((w for w in self.windows() if w.name == step["window"]
                                                      and self.chooser(w)), None),
                                        f"the chooser {step['window']!r}", ceiling=30)
        except JourneyFailure:
            raise StepSkipped(f"no chooser {step['window']!r}")
        try:
            journey.wait_until(lambda: self.program.focused(window), f"the chooser {window.name!r} focused", ceiling=30)
            self.input.key("<Control>l")
            journey.wait_until(lambda: (lambda node: node is not None and role(node) == "text")(journey.focused_node()),
                               "the chooser's location field", ceiling=30)
        except JourneyFailure as why:
            self.program.alive()
            raise StepSkipped(str(why))
        self.input.key("<Control>a")
        path = step["file"].replace("POOL", str(self.pool["folder"][0]), 1)
        self.input.type(path)
        field = journey.focused_node()
        try:
            journey.wait_until(lambda: text_of(field) == path, "the typed path in the location field", ceiling=30)
        except JourneyFailure:
            pass  # Return takes what the field holds, as it would for a person

        self.input.key("Return")

    def burst(self, step):
        """The same key step["count"] times step["gap"] s apart; the store is read 20 s into the
        burst, to be judged once the run has ended."""
        before = self.stored_boards()
        started = time.monotonic()
        at20 = None
        for _ in range(step["count"]):
            self.input.key(step["keys"])
            self.program.alive()
            self.rss_peak = max(self.rss_peak, rss(self.program.process.pid))
            time.sleep(step["gap"])  # the burst's own pace, as a person's key repeat
            if at20 is None and time.monotonic() - started >= 20:
                at20 = (self.stored_boards(),)
        # A burst may leave the program work queued: it has a minute to answer again.
        self.probe(ceiling=60)
        self.rss_peak = max(self.rss_peak, rss(self.program.process.pid))
        if step["keys"] not in MAKING:
            return
        # The burst's last keys may still be handled: read the store 20 s after its start.
        while at20 is None:
            self.program.alive()
            self.rss_peak = max(self.rss_peak, rss(self.program.process.pid))
            if time.monotonic() - started >= 20:
                at20 = (self.stored_boards(),)
            else:
                wait_for_change(self.data / "spaces.json", min(1.0, started + 20 - time.monotonic()))
        # Whether the burst itself made typeboards (a later step's are not its own): when the
        # store held none new at 20 s, it is read again for up to 20 s more.
        after = at20[0]
        while before is not None and (after is None or after <= before) and time.monotonic() - started < 40:
            self.program.alive()
            wait_for_change(self.data / "spaces.json", min(1.0, started + 40 - time.monotonic()))
            after = self.stored_boards()
        self.pending.append({"burst": step["keys"], "count": step["count"], "before": before, "at20": at20[0],
                             "after": after})

    def fault(self, step):
        faults = self.faults
        said = None
        if step["kind"] == "fill":
            said = faults.fill()
        elif step["kind"] == "read-only":
            said = faults.read_only(step["file"])
        elif step["kind"] == "replace":
            said = faults.replace(step["file"], self.snapshots.get(step["file"]))
        if said is None:
            raise StepSkipped("the fault could not be injected")
        self.faulted.append(said)

    def settle(self, record, step):
        """Lets the program answer the step: a round trip, then the windows it opens or closes. A
        replay waits for the windows its recording saw after the step (up to 10 s); a new walk
        waits briefly for a window to come or go."""
        if self.program.process.poll() is not None:
            return
        self.probe()
        names = self.window_names
        before = names()
        if "windows" in step:
            wanted = sorted(step["windows"])
            try:
                journey.wait_until(lambda: names() == wanted, f"the windows {wanted}", ceiling=10)
            except JourneyFailure:
                pass
        else:
            try:
                journey.wait_until(lambda: names() != before, "a window to open or close", ceiling=0.4)
            except JourneyFailure:
                pass
        record["windows"] = names()

    # --- invariants -------------------------------------------------------------------

    def close_popups(self):
        """Escape while a popover or menu is open (twice at most)."""
        for _ in range(2):
            if not self.input.popups():
                break
            self.input.key("Escape")
            try:
                journey.wait_until(lambda: not self.input.popups(), "the popover closed", ceiling=3)
            except JourneyFailure:
                pass

    def probe_keys(self):
        """A harmless key, reflected: with the main window focused and nothing over it, Ctrl+,
        opens the Settings window within 10 s; a close request closes it again."""
        if self.front() != self.main or any(w.name == SETTINGS for w in self.windows()):
            raise StepSkipped("the main window is not alone in front")
        self.close_popups()
        client = self.client_of(self.main)
        if client is None:
            raise StepSkipped("the main window is not on the screen")
        self.input.activate(client[0])
        try:
            journey.wait_until(lambda: self.input.active() == client[0] and has_state(self.main, pyatspi.STATE_ACTIVE),
                               "the main window focused", ceiling=30)
        except JourneyFailure:
            raise StepSkipped("the main window does not take the focus")
        self.input.key("<Control>comma")
        try:
            settings = journey.wait_until(lambda: next((w for w in self.windows() if w.name == SETTINGS), None),
                                          "the Settings window", ceiling=PROBE_CEILING)
        except JourneyFailure:
            shot = journey.screenshot(f"walk-{self.seed}-keys")
            raise WalkFailure("keys", f"Ctrl+, with the main window focused opened no {SETTINGS!r} window within "
                                      f"{PROBE_CEILING:.0f} s: the program's shortcuts do nothing (the screen is in {shot})")
        # A close request sent before the window manager has taken the new window is lost, as a
        # click on a close button not yet drawn: asked again every 5 s, within 30 s.
        for attempt in range(6):
            other = self.client_of(settings)
            if other is not None:
                self.input.close_request(other[0])
            try:
                self.program.wait_closed(settings, ceiling=5)
                return
            except JourneyFailure:
                if attempt == 5:
                    raise

    def probe(self, ceiling=PROBE_CEILING):
        """The window answers: a round trip to the program's accessibility objects (answered on
        its main loop) and a pointer hover delivered to it, within 10 s."""
        started = time.monotonic()
        try:
            dbus_call(self.program, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible",
                      "GetChildren", None, "(a(so))", ceiling)
        except GLib.GError as error:
            self.program.alive()
            raise WalkFailure("responsive", f"the program did not answer within {ceiling:.0f} s ({error.message})")
        if time.monotonic() - started > ceiling:
            raise WalkFailure("responsive", f"the program took {time.monotonic() - started:.1f} s to answer")

    def check(self, number):
        self.program.alive()
        errors = [line for line in self.program.errors().splitlines() if line.strip()
                  and not any(p.search(line) for p in self.program.expected)]
        if errors:
            raise WalkFailure("stderr", "the program printed:\n" + "\n".join(errors[-20:]))
        self.probe()
        choosers = [w.name for w in self.windows() if self.chooser(w)]
        if len(choosers) > 1:
            raise WalkFailure("one chooser", f"{len(choosers)} file choosers are open at once: {choosers}")
        size = rss(self.program.process.pid)
        self.rss_peak = max(self.rss_peak, size)
        if self.rss_start and self.rss_peak - self.rss_start > GROWTH_CEILING_MB:
            raise WalkFailure("memory", f"the process grew from {self.rss_start} MB to {self.rss_peak} MB")
        if number % 4 == 3:
            self.check_drawn()

    def check_drawn(self):
        """Where the grid or the typeboard shows content, its pixels are not blank."""
        if self.front() != self.main or self.shown not in ("Library", "Spaces") or not self.verified:
            return
        page = self.shown_page()
        if page is None:
            return
        origin = self.origin(self.main)
        if origin is None:
            return
        if self.shown == "Library":
            view = find_now(page, "list", "Families")
            if view is None:
                return
            cards = [c for c in children(view)[:8] if role(c) == "list item"]
        else:
            cards = [c for c in journey.find_all(page, "filler", re.compile(r"^Typography canvas"))][:2]
        if not cards:
            return
        try:
            vx, vy, vw, vh = view.queryComponent().getExtents(pyatspi.WINDOW_COORDS) if self.shown == "Library" \
                else (0, 0, 10 ** 6, 10 ** 6)
        except (GLib.GError, NotImplementedError):
            return
        client = self.client_of(self.main)
        seen = []
        for card in cards:
            try:
                x, y, w, h = card.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            except (GLib.GError, NotImplementedError):
                continue
            # A list item the list no longer lays out (moved off the screen as the one above it
            # grew) keeps its last place, over the one above: it is not judged there.
            if any(x < sx + sw and sx < x + w and y < sy + sh and sy < y + h for sx, sy, sw, sh in seen):
                continue
            seen.append((x, y, w, h))
            left, top = max(x, vx) + 8, max(y, vy) + 8
            right, bottom = min(x + w, vx + vw, client[4]) - 8, min(y + h, vy + vh, client[5]) - 8
            if right - left < 40 or bottom - top < 40:
                continue
            data, stride = self.input.pixels(origin[0] + left, origin[1] + top, right - left, bottom - top)
            first = data[0:4]
            drawn = sum(1 for row in range(0, bottom - top, 3) for col in range(0, right - left, 3)
                        if data[row * stride + col * 4: row * stride + col * 4 + 4] != first)
            total = ((bottom - top + 2) // 3) * ((right - left + 2) // 3)
            if drawn * 200 < total:
                shot = journey.screenshot(f"walk-{self.seed}-blank")
                raise WalkFailure("drawn", f"{role(card)} {card.name!r} at {x},{y} {w}x{h} shows no drawn pixel "
                                           f"(the screen is in {shot})")

    # --- the end: quit, stores, restart ----------------------------------------------

    def stored_rows(self):
        """The rows the Spaces sidebar would list for the stored file: each space and its typeboards."""
        try:
            data = json.loads((self.data / "spaces.json").read_text(encoding="utf-8"))
            return sum(1 + len(space.get("boards", [])) for space in data.get("spaces", []))
        except (OSError, ValueError, AttributeError):
            return None

    def stored_boards(self):
        try:
            data = json.loads((self.data / "spaces.json").read_text(encoding="utf-8"))
            return sum(len(space.get("boards", [])) for space in data.get("spaces", []))
        except (OSError, ValueError, AttributeError):
            return None

    def shown_boards(self):
        """The rows the Spaces sidebar lists (its spaces and their typeboards), or None when it
        lists none the walker can read."""
        # Out of the accessibility tree while another workspace is shown: the list is the one
        # last seen on the Spaces page, while the Spaces workspace is in the main window.
        listing = self.spaces_listing
        if journey.page_above(listing, self.main) is None:
            return None
        names = [c.name or "" for c in journey.descendants(listing, hidden=True) if role(c) == "list item"]
        self.board_names = names
        return len(names) if names else None

    def main_closed(self):
        """Whether the main window has left the screen while the program runs on."""
        return self.program.process.poll() is None and self.client_of(self.main) is None

    def quit(self, how):
        """Ends the program as a person does: Ctrl+Q with the main window focused, or a close
        request on the main window. It ends within 10 s or shows a question that names what
        would be lost. With the main window closed and other windows left, a person closes
        those: the program ends with the last."""
        before = {w.path for w in self.windows()}
        if self.main_closed():
            self.close_others()
            return self.ended("the close of the last window", before, None)
        shown = self.shown_boards()
        client = self.client_of(self.main)
        if client is None:
            raise WalkFailure("quit", "the main window is not on the screen")
        # As a person leaving: the other windows closed first, the newest first (a prompt before
        # the window it is attached to, which waits for it), each waited for (the program ends
        # with its last window); an open menu or popover closed with Escape. A window that comes
        # meanwhile (an alert a closed window's save raised) is closed in the next pass, and so
        # is one that comes as the main window is given the keys: it holds them, modal over it.
        def focused():
            return self.input.active() == client[0] and has_state(self.main, pyatspi.STATE_ACTIVE)

        for _ in range(QUIT_PASSES):
            stayed = self.close_others()
            self.close_popups()
            if how != "ctrl-q" or stayed:
                break
            self.input.activate(client[0])
            try:
                journey.wait_until(focused, "the main window focused", ceiling=QUIT_CEILING)
                break
            except JourneyFailure:
                continue
        if how == "ctrl-q":
            self.input.activate(client[0])
            journey.wait_until(focused, "the main window focused", ceiling=30)
            self.input.key("<Control>q")
        else:
            self.input.close_request(client[0])
        return self.ended(f"{'Ctrl+Q' if how == 'ctrl-q' else 'a close request'} on the main window", before, shown)

    def ended(self, what, before, shown):
        """After what was sent to end the program: it ends within 10 s, or a window new since
        `before` asks a question that names what would be lost."""
        Program.current = None
        deadline = time.monotonic() + QUIT_CEILING
        while time.monotonic() < deadline:
            if self.program.process.poll() is not None:
                break
            question = self.question(before)
            if question is not None:
                self.asked = question
                break
            wait_for_exit(self.program.process, 0.2)
        if self.program.process.poll() is None and self.asked is None:
            names = [w.name for w in self.windows()]
            shot = journey.screenshot(f"walk-{self.seed}-no-quit")
            self.program.stop()
            raise WalkFailure("quit", f"{what} did not end the program within {QUIT_CEILING:.0f} s and asked "
                                      f"nothing (windows {names}; the screen is in {shot})")
        if self.asked is not None:
            text = self.asked
            self.program.stop()
            if not re.search(r"lost|not (been )?saved|unsaved|discard|keep|could not|couldn", text, re.I):
                raise WalkFailure("quit", f"the question at quit does not say what would be lost: {text!r}")
            return "asked"
        status = self.program.process.returncode
        if status != 0:
            raise WalkFailure("exit", f"the program ended with status {status}:\n{self.program.errors()[-3000:]}")
        return {"shown": shown}

    def close_others(self):
        """Closes the windows other than the main one, the newest first, in passes until none
        is left; answers whether one stayed (a question, the quit's to report)."""
        stayed = False
        for _ in range(QUIT_PASSES):
            # With the main window closed, the program ends with the last of the others.
            if self.program.process.poll() is not None:
                break
            try:
                others = [other for other in reversed(self.windows()) if other != self.main]
            except (GLib.GError, JourneyFailure):
                if wait_for_exit(self.program.process, QUIT_CEILING):
                    break
                raise
            for other in others:
                try:
                    c = self.client_of(other)
                except GLib.GError:
                    # Its accessible went as another window closed: the next pass reads them again.
                    continue
                if c:
                    self.input.close_request(c[0])
                    try:
                        journey.wait_until(lambda xid=c[0]: self.input.client_by_id(xid) is None,
                                           "the window closed", ceiling=QUIT_CEILING)
                    except JourneyFailure:
                        stayed = True
            if stayed or not others:
                break
        return stayed

    def question(self, before):
        try:
            for window in self.windows():
                if window.path not in before:
                    texts = [text_of(n) for n in journey.descendants(window) if role(n) in ("label", "text")]
                    return (window.name or "") + ": " + " ".join(t for t in texts if t)
        except (JourneyFailure, GLib.GError):
            return None
        return None

    def after_quit(self, ended):
        """Every store and settings file parses; what the window showed is stored; a restart and
        quit without input leaves the stores byte-equal."""
        files = stores(self.data) + stores(self.config)
        for path in files:
            try:
                json.loads(path.read_bytes())
            except (OSError, ValueError) as error:
                raise WalkFailure("stores", f"{path} does not parse after the program ended: {error}")
        if ended == "asked":
            return
        stored = self.stored_rows()
        shown = ended.get("shown") if isinstance(ended, dict) else None
        if shown is not None and stored is not None and stored < shown:
            raise WalkFailure("kept", f"the Spaces sidebar listed {shown} spaces and typeboards at the quit "
                                      f"({self.board_names}); spaces.json holds {stored}"
                                      + (f" (faults: {'; '.join(self.faulted)})" if self.faulted else ""))
        if shown is not None and stored is None and shown > 0 and (self.data / "spaces.json").exists() is False:
            raise WalkFailure("kept", f"the Spaces sidebar listed {shown} spaces and typeboards at the quit "
                                      f"({self.board_names}); no spaces.json was written")
        for burst in self.pending:
            if burst["at20"] is not None and burst["before"] is not None and burst["after"] is not None and \
                    burst["after"] >= burst["before"] + 10 and burst["at20"] <= burst["before"]:
                raise WalkFailure("saved", f"20 s into a burst of {burst['count']} {burst['burst']} spaces.json still "
                                           f"held {burst['at20']} typeboards, as before it; 40 s into it, it held "
                                           f"{burst['after']}")
        if self.faulted:
            return
        before = {p: p.read_bytes() for p in stores(self.data)}
        program = WalkProgram({})
        program.start()
        self.program = program
        self.main = program.main
        journey.wait_until(lambda: program.windows(), "the restarted program's window", ceiling=60)
        self.main_xid = journey.wait_until(lambda: self.input.client(self.main.name), "the main window on the screen",
                                           ceiling=60)[0]
        shown_windows = [w.name for w in program.windows()]
        extra = [n for n in shown_windows if n != self.main.name]
        client = self.client_of(self.main)
        if client:
            self.input.activate(client[0])
            journey.wait_until(lambda: self.input.active() == client[0], "the main window focused", ceiling=30)
        self.input.key("<Control>q")
        if not wait_for_exit(program.process, 30):
            program.stop()
            raise WalkFailure("restart", "after a restart without input, Ctrl+Q did not end the program")
        Program.current = None
        program.check_errors()
        after = {p: p.read_bytes() for p in stores(self.data)}
        changed = [str(p.name) for p in set(before) | set(after) if before.get(p) != after.get(p)]
        if changed:
            raise WalkFailure("restart", f"a restart and quit without input changed {', '.join(sorted(changed))}")
        if extra:
            raise WalkFailure("restart", f"a restart without input shows {extra} besides the main window")

    # --- the whole run ----------------------------------------------------------------

    def quit_by_step(self, ceiling=QUIT_CEILING):
        """Whether the step ended the program (Ctrl+W on the main window): it ends within the
        quit's own ceiling with status 0. An end with any other status is the walk's failure."""
        if not wait_for_exit(self.program.process, ceiling):
            return False
        status = self.program.process.returncode
        if status != 0:
            raise WalkFailure("alive", f"the program ended with status {status}:\n" + self.program.errors()[-6000:])
        return True

    def run(self, number, steps=None, count=0):
        """Runs recorded steps (a replay) or count generated ones; answers the steps done."""
        self.make_home(number)
        environment = {}
        self.faults = Faults(self.data, self.shim)
        NOW["faults"] = self.faults
        if self.options.faults or (steps and any(s["do"] == "fault" for s in steps)):
            self.faults.prepare(environment)
        self.began = time.monotonic()
        try:
            self.start(environment)
            self.program.skip_tour()
            for name in STORE_NAMES:
                path = self.data / name
                self.snapshots[name] = path.read_bytes() if path.exists() else None
            self.shown = "Library"
            if self.workspace != "Library":
                self.perform({"do": "click", "window": self.main.name, "role": "push button",
                              "name": WORKSPACES[self.workspace], "nth": 0, "fx": 0.5, "fy": 0.5})
            self.shown = self.workspace
            self.verified = True
            ended = None
            total = len(steps) if steps is not None else count
            for index in range(total):
                step = steps[index] if steps is not None else self.next_step()
                record = dict(step)
                at(f"step {index + 1}: {json.dumps(step, ensure_ascii=False)}", "sent")
                if self.options.verbose:
                    print(f"walk: step {index + 1}: {json.dumps(step, ensure_ascii=False)}", flush=True)
                try:
                    signal.alarm(STEP_CEILING)
                    ended = self.perform(step)
                    self.done.append(record)
                except StepSkipped as why:
                    record["skipped"] = str(why)
                    self.done.append(record)
                    if self.options.verbose:
                        print(f"walk: step {index + 1} skipped: {why}", flush=True)
                except WalkFailure:
                    self.done.append(record)
                    raise
                except JourneyFailure as error:
                    self.done.append(record)
                    if self.program.process.poll() == 0:
                        # The step quit the program (a Quit item, the main window closed).
                        ended = {"shown": None}
                        break
                    if "ended" in str(error):
                        raise WalkFailure("alive", str(error))
                    raise WalkFailure("wait", f"{error} (windows {self.window_names()}; the screen is in "
                                              f"{journey.screenshot(f'walk-{self.seed}-wait')})")
                if ended is not None:
                    break
                at(None, "settling")
                try:
                    self.settle(record, step)
                except GLib.GError:
                    # An object of a window that closed meanwhile: read the tree once more.
                    if self.quit_by_step(5):
                        ended = {"shown": None}
                        break
                    if self.main_closed():
                        break
                    self.settle(record, step)
                except (WalkFailure, JourneyFailure):
                    if self.quit_by_step():
                        ended = {"shown": None}
                        break
                    raise
                if self.program.process.poll() is not None and self.program.process.returncode == 0:
                    ended = {"shown": None}
                    break
                if self.main_closed():
                    # The step closed the main window (Ctrl+W, a close request) while other
                    # windows stay: the program lives on in them, and its accessible is gone.
                    # The walk ends with the quit, which closes them.
                    break
                at(None, "checking")
                try:
                    self.check(index)
                except WalkFailure:
                    # The step may have quit the program (Ctrl+W on the main window) while it
                    # was being checked.
                    if self.quit_by_step():
                        ended = {"shown": None}
                        break
                    raise
                signal.alarm(0)
                if self.options.verbose:
                    print(f"walk: step {index + 1} done at {time.monotonic() - self.began:.1f} s; windows "
                          f"{[w.name for w in self.windows()]}", flush=True)
            if ended is None:
                step = {"do": "quit", "how": "ctrl-q" if self.rng.random() < 0.6 else "close"}
                self.done.append(step)
                at(f"the quit: {json.dumps(step)}", "sent")
                ended = self.perform(step)
            at(None, "after the quit")
            self.after_quit(ended)
        except GLib.GError as error:
            print("walk: the accessibility call that failed:\n" + "".join(traceback.format_exc(limit=-8)), file=sys.stderr,
                  flush=True)
            # Judged before the program is stopped below: whether it had ended by itself.
            process = self.program.process if self.program else None
            if process is not None and wait_for_exit(process, 5):
                raise WalkFailure("alive", f"the program ended with status {process.returncode}:\n"
                                           + self.program.errors()[-4000:])
            said = self.program.errors()[-4000:] if self.program else ""
            raise WalkFailure("accessibility", f"the program's accessibility objects failed: {error.message}"
                                               + (f"; the program printed:\n{said}" if said.strip() else ""))
        finally:
            signal.alarm(0)
            if self.program is not None:
                self.program.stop()
            Program.current = None
            self.faults.release()
        return self.done


class WalkProgram(Program):
    """The program as the journeys start it, with the walk's extra environment (a preloaded shim).
    A GLib warning does not end it, as it ends a journey: the walker reads what the program
    printed after every step and fails the walk on any line but GTK's own known faults. A
    critical still ends it, with its stack."""

    expected_errors = KNOWN_GTK_FAULTS

    def __init__(self, extra):
        super().__init__()
        self.extra = {"ASAN_OPTIONS": asan_options(), "G_DEBUG": "fatal-criticals", **extra}

    def environment(self):
        environment = super().environment()
        environment.update(self.extra)
        return environment


def weight(target):
    """How often a control is chosen: those that lead somewhere (a menu, a window, a chooser)
    more than the many rows and fillers, as a person exploring the program chooses."""
    name, kind = target["name"], target["role"]
    if kind == "push button" and (name.endswith("\u2026") or name.startswith(("gtkmm__GtkMenuButton", "New ", "Create "))):
        return 4.0
    if kind in ("menu item", "check menu item", "radio menu item") and target["popover"] is not None:
        return 2.0
    if kind in ("filler", "list item", "table cell"):
        return 0.5
    return 1.0


def asan_options(*more):
    return ":".join(o for o in (os.environ.get("ASAN_OPTIONS", ""), *WALK_ASAN, *more) if o)


def at(step, phase):
    if step is not None:
        NOW["step"] = step
    NOW["phase"], NOW["since"] = phase, time.monotonic()


def watchdog():
    """Prints where the walker waits (its threads' stacks) and what the program's threads are
    doing, stops the program with a stack of its own where it has one, and ends the walker."""
    out = sys.stderr
    print(f"walk: WATCHDOG: still running after {WATCHDOG:.0f} s, at {NOW['step'] or 'the start'}, "
          f"{NOW['phase']} {time.monotonic() - NOW['since']:.0f} s ago; the walker's stacks:", file=out, flush=True)
    faulthandler.dump_traceback(file=out, all_threads=True)
    program = Program.current
    pid = program.process.pid if program is not None and program.process is not None else None
    if pid is not None and program.process.poll() is None:
        print(f"walk: WATCHDOG: the program's threads (pid {pid}):", file=out, flush=True)
        for task in sorted(Path(f"/proc/{pid}/task").glob("*")):
            try:
                name = (task / "comm").read_text().strip()
                state = (task / "stat").read_text().rsplit(")", 1)[1].split()[0]
                wchan = (task / "wchan").read_text().strip()
            except OSError:
                continue
            print(f"  {task.name} {name}: state {state}, waits in {wchan or '-'}", file=out, flush=True)
        # The sanitized build prints its stack on SIGABRT (handle_abort=1).
        os.kill(pid, signal.SIGABRT)
        wait_for_exit(program.process, 30)
        print("walk: WATCHDOG: the program printed:\n" + program.errors()[-6000:], file=out, flush=True)
    if NOW.get("faults") is not None:
        NOW["faults"].release()
    os._exit(3)


def on_alarm(signum, frame):
    raise WalkFailure("responsive", f"one step and its checks took more than {STEP_CEILING} s")


signal.signal(signal.SIGALRM, on_alarm)
# Ended from outside (ctest's timeout): the mounts are released on the way out.
signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(143))


def rss(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) // 1024
    except OSError:
        pass
    return 0


def stores(folder):
    return sorted(p for p in folder.glob("*.json") if p.is_file()) if folder.is_dir() else []


def wait_for_exit(process, ceiling):
    try:
        process.wait(max(0.0, ceiling))
        return True
    except subprocess.TimeoutExpired:
        return False


def wait_for_change(path, ceiling):
    """Waits up to ceiling s for the file to change (inotify through Gio)."""
    if ceiling <= 0:
        return
    monitor = Gio.File.new_for_path(str(path)).monitor_file(Gio.FileMonitorFlags.NONE, None)
    changed = []
    monitor.connect("changed", lambda *_: changed.append(True))
    context = GLib.MainContext.default()
    deadline = time.monotonic() + ceiling
    while not changed and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.05)
    monitor.cancel()


# --- failures, shrinking and the command line ------------------------------------------

def describe(seed, workspace, failure, done):
    lines = [f"WALK FAILURE workspace={workspace} seed={seed} step={len(done)} invariant={failure.invariant}",
             f"  {failure.message}", "  the last 20 steps:"]
    for number, step in list(enumerate(done, 1))[-20:]:
        lines.append(f"    {number}: {json.dumps(step, ensure_ascii=False)}")
    return "\n".join(lines)


def attempt(workspace, seed, options, pool, shim, number, steps=None, count=0):
    walk = Walk(workspace, seed, options, pool, shim)
    try:
        walk.run(number, steps, count)
        return walk, None
    except WalkFailure as failure:
        return walk, failure
    except JourneyFailure as error:
        return walk, WalkFailure("alive" if "the program ended" in str(error) else "wait", str(error))


def clean(steps):
    return [{k: v for k, v in s.items() if k != "skipped"} for s in steps]


def shrink(workspace, seed, options, pool, shim, steps, invariant, budget):
    """Delta debugging over the recorded steps: the shortest list found within the budget (runs)
    whose replay still fails the same invariant."""
    counter = {"runs": 0}

    def fails(candidate):
        if counter["runs"] >= budget:
            return False
        counter["runs"] += 1
        _, failure = attempt(workspace, seed, options, pool, shim, 1000 + counter["runs"], clean(candidate))
        verdict = failure is not None and failure.invariant == invariant
        print(f"walk: shrink run {counter['runs']}: {len(candidate)} steps "
              f"{'fails (' + failure.invariant + ')' if failure else 'passes'}", flush=True)
        return verdict

    current = [s for s in steps if not s.get("skipped")]
    if not fails(current):
        current = list(steps)
        if not fails(current):
            return clean(steps)
    chunks = 2
    while len(current) >= 1 and counter["runs"] < budget:
        size = max(1, len(current) // chunks)
        reduced = False
        for start in range(0, len(current), size):
            candidate = current[:start] + current[start + size:]
            if candidate != current and fails(candidate):
                current = candidate
                chunks = max(chunks - 1, 2)
                reduced = True
                break
        if not reduced:
            if size == 1:
                break
            chunks = min(len(current), chunks * 2)
    return clean(current)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--workspace", choices=sorted(WORKSPACES), default="Library")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--runs", type=int, default=1, help="seeds seed, seed+1, ...")
    parser.add_argument("--steps", type=int, default=30)
    parser.add_argument("--faults", action="store_true", help="inject faults: a full disk, a read-only or replaced store")
    parser.add_argument("--replay", type=Path, help="a recorded walk (JSON) to replay")
    parser.add_argument("--shrink", type=int, default=0, help="cut a failing walk down in at most this many replays")
    parser.add_argument("--out", type=Path, default=Path(os.environ.get("GLYPHMERE_WALK_OUT", "walks")))
    parser.add_argument("--shim", default=os.environ.get("GLYPHMERE_WALK_SHIM", ""))
    parser.add_argument("--verbose", action="store_true", help="print every step as it is sent")
    parser.add_argument("--keep-going", action="store_true", help="a failure does not end the round")
    options = parser.parse_args()
    if WATCHDOG > 0:
        timer = threading.Timer(WATCHDOG, watchdog)
        timer.daemon = True
        timer.start()
    pool = make_pool(journey.ROOT / "pool")
    runs = steps_total = failures = 0
    if options.replay:
        recorded = json.loads(options.replay.read_text(encoding="utf-8"))
        options.faults = options.faults or recorded.get("faults", False)
        walk, failure = attempt(recorded["workspace"], recorded.get("seed", 0), options, pool, options.shim, 1,
                                recorded["steps"])
        runs, steps_total = 1, len(walk.done)
        if failure:
            failures = 1
            print(describe(recorded.get("seed", 0), recorded["workspace"], failure, walk.done), flush=True)
            if options.shrink:
                short = shrink(recorded["workspace"], recorded.get("seed", 0), options, pool, options.shim, walk.done,
                               failure.invariant, options.shrink)
                record = dict(recorded, invariant=failure.invariant, message=failure.message, steps=short)
                options.out.mkdir(parents=True, exist_ok=True)
                shrunk = options.out / (options.replay.stem.replace("-shrunk", "") + "-shrunk.json")
                shrunk.write_text(json.dumps(record, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
                print(f"walk: shrunk to {len(short)} steps in {shrunk}:", flush=True)
                for number, step in enumerate(short, 1):
                    print(f"    {number}: {json.dumps(step, ensure_ascii=False)}", flush=True)
        else:
            print(f"walk: the replay of {options.replay.name} holds ({len(walk.done)} steps)", flush=True)
    else:
        for seed in range(options.seed, options.seed + options.runs):
            started = time.monotonic()
            walk, failure = attempt(options.workspace, seed, options, pool, options.shim, seed, None, options.steps)
            runs += 1
            steps_total += len(walk.done)
            if failure is None:
                print(f"walk: {options.workspace} seed {seed}: {len(walk.done)} steps hold "
                      f"({time.monotonic() - started:.0f} s)", flush=True)
                continue
            failures += 1
            print(describe(seed, options.workspace, failure, walk.done), flush=True)
            options.out.mkdir(parents=True, exist_ok=True)
            record = {"workspace": options.workspace, "seed": seed, "faults": options.faults,
                      "invariant": failure.invariant, "message": failure.message, "steps": clean(walk.done)}
            path = options.out / f"{options.workspace}-{seed}{'-faults' if options.faults else ''}.json"
            path.write_text(json.dumps(record, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
            print(f"walk: the walk is in {path}", flush=True)
            if options.shrink:
                short = shrink(options.workspace, seed, options, pool, options.shim, walk.done,
                               failure.invariant, options.shrink)
                record["steps"] = short
                shrunk = path.with_name(path.stem + "-shrunk.json")
                shrunk.write_text(json.dumps(record, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
                print(f"walk: shrunk to {len(short)} steps in {shrunk}:", flush=True)
                for number, step in enumerate(short, 1):
                    print(f"    {number}: {json.dumps(step, ensure_ascii=False)}", flush=True)
            if not options.keep_going:
                break
    print(f"WALKS {runs} runs, {steps_total} steps, {failures} failures", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception:  # noqa: BLE001
        traceback.print_exc()
        if Program.current is not None:
            Program.current.stop()
        sys.exit(2)
