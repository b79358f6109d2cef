# Sourced by the UI check scripts: a temporary home (HOME, the XDG folders, the runtime
# folder) removed on exit, FONTCONFIG_FILE from the second argument, and the X11 settings
# Xvfb needs. Leaves the program in $program and its further arguments in "$@". The
# caller must not exec its last command, or the folder outlives it.
program=$1
export FONTCONFIG_FILE=$2
shift 2
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-ui-XXXXXX")
xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi; rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache XDG_RUNTIME_DIR=$root/runtime
# No session bus but one a check starts itself: the user's bus would join the program to a
# running instance, and checks running at once to each other.
[ -n "${GLYPHMERE_CHECK_BUS:-}" ] || unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Temporary files in the check's own folder: none is left behind in the shared one, and a path
# typed into a chooser completes over a few entries, not over everything the machine left there.
export TMPDIR=$root/tmp
mkdir -p "$TMPDIR"
# Cairo draws, as the program chooses on a machine without a graphics device; GDK leaves
# OpenGL uninitialised.
export GSK_RENDERER=cairo GDK_DEBUG=gl-disable GDK_BACKEND=x11 NO_AT_BRIDGE=1
# A GLib or GTK critical (a failed assertion inside the toolkit) ends the check at once.
export G_DEBUG=fatal-criticals
# The system's shared data without its applications: a link or folder a check opens never
# starts the machine's browser or file manager, whatever is installed.
# One ln for all entries: a process per entry cost a UI check more than half a second.
mkdir "$root/share"
ln -s /usr/share/* "$root/share/"
rm -f "$root/share/applications"
export XDG_DATA_DIRS=$root/share

# Starts Xvfb on a display number it picks itself (several checks start at once) and sets
# DISPLAY once the server reports that it accepts connections; stopped on exit. The screen is
# GLYPHMERE_XVFB_SCREEN (WIDTHxHEIGHTxDEPTH) where a check sets it.
start_xvfb() {
  mkfifo "$root/display"
  # -noreset: a server resets when its last client leaves, and refuses the clients that connect
  # meanwhile (the accessibility bus launcher's short visit then fails the window manager's start).
  Xvfb -displayfd 3 -screen 0 "${GLYPHMERE_XVFB_SCREEN:-1600x1000x24}" -nolisten tcp -noreset 3>"$root/display" 2>"$root/xvfb.log" &
  xvfb=$!
  local number=
  if ! read -r -t 120 number <"$root/display" || [ -z "$number" ]; then
    echo "Xvfb did not report its display within 120 s:" >&2
    cat "$root/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=:$number
}

# Opens on descriptor 3 what xev reports of the windows mapped on the root (no window manager
# runs, so every window is one), and leaves xev's process id in $watcher.
watch_maps() {
  local events
  events=$(mktemp -u "${TMPDIR:-/tmp}/glyphmere-map-XXXXXX")
  mkfifo "$events"
  stdbuf -oL xev -root -event substructure > "$events" &
  watcher=$!
  exec 3< "$events"
  rm -f "$events"
}
