"""Journeys: the built program driven from outside, as a person and a screen reader do.

The program runs as `make run` starts it (no switches, no test hooks) in the fresh home that
tests/journey/run-journey.sh made. Controls are found in the accessibility tree (AT-SPI, read
with pyatspi, the library under dogtail) by role and accessible name and pressed through their
AT-SPI action; keys and pointer input go through the X server (dogtail's rawinput, XTest).
GTK 4.8 reports no screen coordinates over AT-SPI (asking for them logs a warning, which ends a
program run with G_DEBUG=fatal-warnings): a point is the widget's window position plus where
the X server shows its window.

Every wait has a generous ceiling and polls; nothing waits a fixed time.
"""

import json
import os
import re
import subprocess
import sys
import time
import traceback
from pathlib import Path

# dogtail refuses to start unless the driver's own environment says accessibility is on.
os.environ.setdefault("GTK_MODULES", "gail:atk-bridge")

from dogtail.config import config  # noqa: E402

config.logDebugToFile = False
config.logDebugToStdOut = False
config.defaultDelay = 0.02
config.actionDelay = 0.02
config.typingDelay = 0.01

import pyatspi  # noqa: E402
from dogtail import rawinput  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

GLibError = GLib.GError

CEILING = 120.0
ROOT = Path(os.environ.get("GLYPHMERE_JOURNEY_ROOT", "/tmp"))
HOME = Path(os.environ.get("HOME", str(ROOT / "home")))
PROGRAM = os.environ.get("GLYPHMERE_JOURNEY_PROGRAM", "glyphmere")
PROJECT = Path(__file__).resolve().parents[2]
SCREENSHOTS = Path(os.environ.get("GLYPHMERE_JOURNEY_SCREENSHOTS", str(ROOT / "screenshots")))


class JourneyFailure(Exception):
    pass


def fail(message):
    raise JourneyFailure(message)


def require(condition, message):
    if not condition:
        fail(message)


def step(message):
    print(f"journey: {message}", flush=True)


def wait_until(condition, what, ceiling=CEILING, interval=0.05):
    """Polls condition() until it answers something true, and answers that."""
    deadline = time.monotonic() + ceiling
    while True:
        if Program.current is not None:
            Program.current.alive()
        try:
            pump()
            answer = condition()
        except (GLibError, RuntimeError, LookupError):
            answer = None
        if answer:
            return answer
        if time.monotonic() > deadline:
            fail(f"waited {ceiling:.0f} s for {what}")
        time.sleep(interval)


# --- the data the program keeps ----------------------------------------------------------

def data_folder():
    return Path(os.environ.get("XDG_DATA_HOME", str(HOME / ".local/share"))) / "Quillnest"


def read_json(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def stored(name):
    """The program's data file `name` ("library.json", "spaces.json" ...) as JSON, or None."""
    path = data_folder() / name
    try:
        return read_json(path)
    except (OSError, ValueError):
        return None


def wait_for_stored(name, condition, what, ceiling=CEILING):
    """Waits until the data file reads as JSON for which condition(json) holds."""
    return wait_until(lambda: (lambda data: data if data is not None and condition(data) else None)(stored(name)),
                      f"{name} to hold {what}", ceiling)


# --- the accessibility tree --------------------------------------------------------------

def role(node):
    return node.getRoleName()


def states(node):
    return node.getState()


def has_state(node, state):
    try:
        return node.getState().contains(state)
    except GLibError:
        return False


def children(node):
    try:
        return [child for child in node if child is not None]
    except GLibError:
        return []


# Roles whose subtrees never hold a control a journey looks for.
_LEAVES = {"label", "image", "separator", "scroll bar"}


def laid_out(node):
    """Whether the widget has a size: GTK 4.8 reports every page of a stack as visible, and
    only a shown page's widgets have been laid out."""
    try:
        _, _, width, height = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    except (NotImplementedError, GLibError):
        return True
    return width > 0 and height > 0


def never_shown(page):
    """A stack page whose widgets were never laid out."""
    return not any(laid_out(child) for child in children(page))


def descendants(node, prune=None, hidden=False):
    """Every node under node, depth first, skipping the subtrees of labels and images and,
    unless hidden, of what is not shown (hidden widgets, the stack pages never shown)."""
    stack = children(node)[::-1]
    while stack:
        current = stack.pop()
        try:
            if not hidden and (not current.getState().contains(pyatspi.STATE_VISIBLE) or
                               (current.name == "GtkStackPage" and never_shown(current))):
                continue
            yield current
            if role(current) in _LEAVES or (prune and prune(current)):
                continue
        except GLibError:
            continue
        stack.extend(children(current)[::-1])


def _matches(node, role_name, name):
    try:
        if role_name is not None and role(node) not in (
                (role_name,) if isinstance(role_name, str) else tuple(role_name)):
            return False
        if name is None:
            return True
        shown = node.name or ""
        if isinstance(name, re.Pattern):
            return bool(name.search(shown))
        return shown == name
    except GLibError:
        return False


def find_now(within, role_name=None, name=None, where=None, hidden=False):
    for node in descendants(within, hidden=hidden):
        if _matches(node, role_name, name) and (where is None or where(node)):
            return node
    return None


def find_all(within, role_name=None, name=None, where=None, hidden=False):
    return [node for node in descendants(within, hidden=hidden)
            if _matches(node, role_name, name) and (where is None or where(node))]


def find(within, role_name=None, name=None, what=None, ceiling=CEILING, where=None):
    """Waits for a node of the role and accessible name (a string, or a compiled pattern)."""
    return wait_until(lambda: find_now(within, role_name, name, where),
                      what or f"a {role_name or 'node'} named {name!r}", ceiling, interval=0.1)


def workspace_page(main, role_name, name, what=None):
    """The page of the main window's workspace stack that is shown, told by a control it holds:
    the outermost stack page above that control. Only the shown workspace's page is in the
    accessibility tree, so this waits until the workspace chosen is shown."""
    page = page_above(find(main, role_name, name, what), main)
    require(page is not None, f"{what or repr(name)} lies on no page of the main window's workspaces")
    return page


def page_above(node, window):
    """The outermost stack page above node, when node is in window; else None. A node on a
    page out of the accessibility tree still tells its parents."""
    page = None
    try:
        while node is not None and node != window:
            if node.name == "GtkStackPage":
                page = node
            node = node.parent
    except GLibError:
        return None
    return page if node is not None else None


def stack_pages(page):
    """The pages of the stack that holds page, in order."""
    return [child for child in children(page.parent) if child.name == "GtkStackPage"]


def text_of(node):
    """What a text field or label shows."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except (NotImplementedError, GLibError):
        return node.name or ""


# What a screen reader hears a window over another announced as.
DIALOG_ROLES = {"dialog", "alert", "file chooser"}
_TYPE_NAME = re.compile(r"^(gtkmm__)?Gtk[A-Za-z]+$")


def window_faults(window, what, alert=False, tool_window=False):
    """A sheet or prompt is a dialog with a name; an alert also carries its message as its
    description, which a screen reader says at once (GTK 4.8 reports its alert dialog role as
    "dialog" over AT-SPI). A long-lived tool window is a frame: GTK 4.8 never reports a dialog
    as the active window. Answers what is wrong, as sentences."""
    kind, name = role(window), window.name or ""
    faults = []
    if tool_window and kind != "frame":
        faults.append(f"{what} is announced as a {kind!r}, not as a window of its own")
    elif not tool_window and kind not in DIALOG_ROLES:
        faults.append(f"{what} is announced as a {kind!r}, not as a dialog")
    if not name.strip() or _TYPE_NAME.match(name):
        faults.append(f"{what} has no name (it is called {name!r})")
    if alert and not (window.description or "").strip():
        faults.append(f"the alert {what} has no description: its message is never read")
    return faults


def require_announced(window, what, alert=False):
    faults = window_faults(window, what, alert)
    require(not faults, "; ".join(faults))


def press(node):
    """Activates a control through its accessibility action, as a screen reader does."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("click", "activate", "press", "toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    fail(f"{role(node)} {node.name!r} offers no action to press (it offers {names})")


# --- where the keyboard focus is ----------------------------------------------------------
# Told by the program's focus events, so no walk of the tree is needed to find it.

_focus = {"node": None}


def _on_focus(event):
    if event.detail1:
        _focus["node"] = event.source


pyatspi.Registry.registerEventListener(_on_focus, "object:state-changed:focused")


_bus = {}


def _accessibility_bus():
    """The accessibility bus, for the calls pyatspi does not offer."""
    if "connection" not in _bus:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        _bus["connection"] = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    return _bus["connection"]


def pump():
    """Delivers the accessibility events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def focused_node():
    pump()
    node = _focus["node"]
    return node if node is not None and has_state(node, pyatspi.STATE_FOCUSED) else None


# --- input through the X server ----------------------------------------------------------

def key(combo):
    """A key or combination in dogtail's spelling: "Return", "<Control>q", "<Shift>Tab"."""
    if combo.startswith("<") or len(combo) > 1:
        rawinput.keyCombo(combo)
    else:
        rawinput.pressKey(combo)


def type_text(text):
    rawinput.typeText(text)


_display = None


def _x():
    global _display
    if _display is None:
        from Xlib import display
        _display = display.Display()
    return _display


def _window_origin(title):
    """Where the X server shows the client area of the top-level window of that title."""
    x = _x()
    root = x.screen().root
    clients = root.get_full_property(x.intern_atom("_NET_CLIENT_LIST"), 0)
    name_atom, utf8 = x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING")
    for xid in (clients.value if clients else []):
        window = x.create_resource_object("window", xid)
        name = window.get_full_property(name_atom, utf8)
        shown = name.value.decode("utf-8", "replace") if name else (window.get_wm_name() or "")
        if shown == title:
            where = window.translate_coords(root, 0, 0)
            return -where.x, -where.y
    return None


def toplevel(node):
    current = node
    while current is not None:
        parent = current.parent
        if parent is not None and role(parent) == "application":
            return current
        current = parent
    fail("the node has no top-level window")


def point(node, x=None, y=None):
    """The screen point of a widget (its centre unless given), read from its window position."""
    window = toplevel(node)
    origin = wait_until(lambda: _window_origin(window.name), f"the window {window.name!r} shown")
    left, top, width, height = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return (origin[0] + left + (width // 2 if x is None else x),
            origin[1] + top + (height // 2 if y is None else y))


def click(node, x=None, y=None, button=1, count=1):
    px, py = point(node, x, y)
    rawinput.absoluteMotion(px, py)
    for _ in range(count):
        rawinput.click(px, py, button)


def drag(node, start, end, steps=12):
    sx, sy = point(node, *start)
    ex, ey = point(node, *end)
    rawinput.absoluteMotion(sx, sy)
    rawinput.press(sx, sy)
    for i in range(1, steps + 1):
        rawinput.absoluteMotion(sx + (ex - sx) * i // steps, sy + (ey - sy) * i // steps)
    rawinput.release(ex, ey)


def screenshot(name):
    """What the screen shows, as SCREENSHOTS/name.png."""
    import gi
    gi.require_version("Gdk", "3.0")
    from gi.repository import Gdk
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    window = Gdk.get_default_root_window()
    width, height = window.get_width(), window.get_height()
    pixbuf = Gdk.pixbuf_get_from_window(window, 0, 0, width, height)
    path = SCREENSHOTS / f"{name}.png"
    pixbuf.savev(str(path), "png", [], [])
    return path


# --- the program -------------------------------------------------------------------------

class Program:
    """One run of the built program, as `make run` starts it."""

    # What the program may print on standard error without failing the journey: nothing.
    expected_errors = ()
    # The run a journey drives now: every wait ends when it ends.
    current = None

    def __init__(self, expected_errors=()):
        self.process = None
        self.app = None
        self.expected = [re.compile(pattern) for pattern in (*self.expected_errors, *expected_errors)]
        self.runs = 0
        self._windows = {}

    def environment(self):
        keep = ("HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                "XDG_DATA_DIRS", "FONTCONFIG_FILE", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "PATH",
                "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "LANG", "LC_ALL")
        environment = {name: os.environ[name] for name in keep if name in os.environ}
        # A GLib or GTK warning ends the program, and so the journey.
        environment["G_DEBUG"] = "fatal-warnings"
        return environment

    def start(self, arguments=()):
        self.runs += 1
        self.errors_path = ROOT / f"program-{self.runs}.stderr"
        self.started = time.monotonic()
        # From the project's folder, as `make run` starts it.
        self.process = subprocess.Popen([PROGRAM, *arguments], env=self.environment(), cwd=PROJECT,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=open(self.errors_path, "wb"))
        Program.current = None
        self._windows = {}
        self.app = wait_until(self._application, "the program on the accessibility bus")
        Program.current = self
        self.main = self.window("Glyphmere")
        return self

    def _application(self):
        if self.process.poll() is not None:
            fail(f"the program ended with status {self.process.returncode} before it showed a window:\n"
                 + self.errors())
        for application in children(pyatspi.Registry.getDesktop(0)):
            try:
                if application.get_process_id() == self.process.pid:
                    return application
            except GLibError:
                continue
        return None

    def alive(self):
        if self.process.poll() is not None:
            Program.current = None
            fail(f"the program ended with status {self.process.returncode}:\n" + self.errors())
        return True

    def windows(self):
        """The program's shown top-level windows. GTK 4.8 answers a request for the window at an
        index past the last shown one with a window it has hidden, which has no path and makes
        it log a critical: a screen reader's walk that meets a window closing can set that
        off. So the shown windows are read in one call, and a window is asked for by index only
        when one is new (the count only grows then)."""
        self.alive()
        # An application that has left the accessibility bus (a program that is ending) has no
        # bus name: a failed call, as for any object gone.
        if self.app.app is None:
            raise GLibError("the program has left the accessibility bus")
        reply = _accessibility_bus().call_sync(
            self.app.app.bus_name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible",
            "GetChildren", None, GLib.VariantType("(a(so))"), Gio.DBusCallFlags.NONE, -1, None)
        paths = [path for _, path in reply.unpack()[0]]
        if any(path not in self._windows for path in paths):
            for index in range(len(paths)):
                window = self.app.getChildAtIndex(index)
                if window is not None:
                    self._windows[window.path] = window
        return [self._windows[path] for path in paths if path in self._windows]

    def window_now(self, name):
        for window in self.windows():
            if _matches(window, None, name):
                return window
        return None

    def window(self, name, ceiling=CEILING):
        """Waits for a top-level window (a frame, a dialog) of that accessible name."""
        return wait_until(lambda: self.window_now(name), f"the window {name!r}", ceiling)

    def wait_closed(self, window, ceiling=CEILING):
        """Waits until the window (a node, or the window of that accessible name) is gone. A
        node is watched itself, without asking the program for its windows while one hides."""
        if isinstance(window, str):
            name = window
            wait_until(lambda: self.window_now(name) is None, f"the window {name!r} to close", ceiling)
            return
        try:
            what = f"the window {window.name!r} to close"
        except GLibError:
            return
        wait_until(lambda: has_state(window, pyatspi.STATE_DEFUNCT) or not has_state(window, pyatspi.STATE_VISIBLE),
                   what, ceiling)

    def active_window(self):
        for window in self.windows():
            if has_state(window, pyatspi.STATE_ACTIVE):
                return window
        return None

    def focused(self, within=None):
        """The node with the keyboard focus (in the window within), or None."""
        node = focused_node()
        if within is None:
            return node
        if node is not None and toplevel(node) == within:
            return node
        # A window's first focus may come before its accessible exists, with no event: look.
        return find_now(within, where=lambda found: has_state(found, pyatspi.STATE_FOCUSED))

    def skip_tour(self):
        """A fresh home shows the first-run tour over the window: skip it as a person does."""
        tour = self.window("Welcome to Glyphmere")
        press(find(tour, "push button", "Skip tour"))
        self.wait_closed(tour)
        wait_until(lambda: has_state(self.main, pyatspi.STATE_ACTIVE), "the main window active")

    def focus_by_tab(self, node, what, limit=120, backwards=False):
        """Presses Tab (Shift+Tab) until node has the keyboard focus."""
        for _ in range(limit):
            if has_state(node, pyatspi.STATE_FOCUSED):
                return node
            key("<Shift>Tab" if backwards else "Tab")
            time.sleep(0.02)
            self.alive()
        fail(f"Tab never reached {what}")

    def choose(self, path, title=None, ceiling=CEILING):
        """Accepts the file chooser that is open (of that title): Ctrl+L, the typed path, Return."""
        def chooser():
            for window in self.windows():
                # The main window is never one, and a walk of all of it takes seconds.
                if window == self.main or (title is not None and window.name != title):
                    continue
                if find_now(window, "filler", "GtkFileChooserWidget") is not None:
                    return window
            return None
        window = wait_until(chooser, f"the file chooser {title or ''}".strip(), ceiling)
        chooser_title = window.name
        # A dialog reports no active state over AT-SPI: its focused widget tells it has the keys.
        wait_until(lambda: self.focused(window), f"the chooser {chooser_title!r} focused")
        key("<Control>l")
        location = find(window, "text", None, "the chooser's location field",
                        where=lambda node: has_state(node, pyatspi.STATE_FOCUSED))
        key("<Control>a")
        type_text(str(path))
        wait_until(lambda: text_of(location) == str(path), f"the location field to read {path}")
        key("Return")
        # That window, not its title: the window a chooser leads to may bear the same title.
        self.wait_closed(window, ceiling)
        return chooser_title

    def menu(self, top, *items):
        """Chooses a menu bar item by keyboard, as a person without a mouse does: F10 opens the
        first menu, Right moves to the menu titled top, Down moves to each item (Right opens a
        submenu) and Return chooses the last."""
        bar = find(self.main, "menu bar", None, "the menu bar")
        titles = [child.name for child in children(bar)]
        require(top in titles, f"the menu bar has a menu {top!r} (it has {titles})")
        wait_until(lambda: has_state(self.main, pyatspi.STATE_ACTIVE), "the main window active")
        key("F10")
        wait_until(lambda: self._focused_item(), "the first menu open")
        for _ in range(titles.index(top)):
            # Read once it has the focus: an opening menu may be between two focused items.
            before = wait_until(self._focused_item, "a menu item focused").name
            key("Right")
            wait_until(lambda: (self._focused_item() or bar).name != before, "the next menu open")
        choose_in_menu(self, *items)

    def _focused_item(self):
        node = focused_node()
        return node if node is not None and role(node) == "menu item" else None

    def quit(self, ceiling=CEILING):
        """Ctrl+Q in the program's active window; the program ends with status 0."""
        # Keys sent while a closing window still has the focus are lost with it.
        wait_until(lambda: any(has_state(window, pyatspi.STATE_ACTIVE) and has_state(window, pyatspi.STATE_VISIBLE)
                               for window in self.windows()), "a window of the program active")
        key("<Control>q")
        self.wait_exit(ceiling)

    def wait_exit(self, ceiling=CEILING):
        Program.current = None
        try:
            status = self.process.wait(ceiling)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            fail(f"the program did not end within {ceiling:.0f} s")
        require(status == 0, f"the program ended with status {status}:\n" + self.errors())
        self.check_errors()

    def errors(self):
        try:
            return Path(self.errors_path).read_text(errors="replace")
        except OSError:
            return ""

    def check_errors(self):
        unexpected = [line for line in self.errors().splitlines()
                      if line.strip() and not any(pattern.search(line) for pattern in self.expected)]
        require(not unexpected, "the program printed on standard error:\n" + "\n".join(unexpected))

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def run(journey):
    """The main of a journey script: runs journey(), reports the failure with a screenshot."""
    try:
        journey()
    except Exception as error:  # noqa: BLE001 - every failure ends the journey with its story
        try:
            shot = screenshot("journey-failure")
            print(f"journey: the screen at the failure: {shot}", file=sys.stderr)
        except Exception:  # noqa: BLE001
            pass
        if Program.current is not None:
            print("journey: what the program printed on standard error:\n" + Program.current.errors(),
                  file=sys.stderr)
            Program.current.stop()
        if isinstance(error, JourneyFailure):
            print(f"journey failed: {error}", file=sys.stderr)
            traceback.print_tb(error.__traceback__, file=sys.stderr)
        else:
            traceback.print_exc()
        sys.exit(1)
    print("journey passed", flush=True)


# --- popup menus -------------------------------------------------------------------------

def open_menu(button):
    """Opens a menu button's menu with a click, as a hand on a mouse does. GTK shows a menu button
    as a push button around the toggle that carries the action. (Pressed through its action, a
    menu opened again after its window lost the focus does not take the keyboard.)"""
    try:
        pressed = button if button.queryAction().nActions else None
    except NotImplementedError:
        pressed = None
    if pressed is None:
        pressed = find_now(button, "push button")
        require(pressed is not None, f"the menu button {button.name!r} holds no button to press")
    click(pressed)


def choose_in_menu(program, *items):
    """Chooses in the popup menu that has just opened by keyboard: Down moves to each item, Right
    opens a submenu, Return chooses the last. A sliding submenu first focuses its own title (named
    as the item that opened it), so it counts as open once another node has the focus."""
    for depth, item in enumerate(items):
        for _ in range(60):
            focused = wait_until(program._focused_item, "a menu item focused")
            if focused.name == item:
                break
            key("Down")
            wait_until(lambda: (program._focused_item() or focused).name != focused.name or None,
                       "the next menu item focused", ceiling=10)
        else:
            fail(f"the menu has no item {item!r}")
        if depth + 1 < len(items):
            key("Right")
            # By path: the same node may come back as another proxy object.
            wait_until(lambda: (program._focused_item() or focused).path != focused.path,
                       f"the submenu {item!r} open")
    key("Return")


def press_when_sensitive(node, what=None):
    """Presses a control once it takes input: a view may make it sensitive at its next idle."""
    wait_until(lambda: has_state(node, pyatspi.STATE_SENSITIVE), what or f"{node.name!r} sensitive")
    press(node)


def accept_chooser(program, title, ceiling=CEILING):
    """Accepts the open file chooser of that title as it stands (a save chooser's proposed name,
    in the folder it starts in) with Return, and waits for it to close."""
    def chooser():
        for window in program.windows():
            if window.name == title and find_now(window, "filler", "GtkFileChooserWidget") is not None:
                return window
        return None
    window = wait_until(chooser, f"the file chooser {title!r}", ceiling)
    wait_until(lambda: program.focused(window), f"the chooser {title!r} focused")
    key("Return")
    wait_until(lambda: all(shown != window for shown in program.windows()), f"the chooser {title!r} to close",
               ceiling)
