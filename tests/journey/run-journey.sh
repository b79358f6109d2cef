#!/usr/bin/env bash
# Runs one journey: the built program in a fresh home (the fixture fonts only) under an Xvfb
# of its own and a private session bus with the accessibility bus, driven by a Python script
# through the accessibility tree.
# run-journey.sh PROGRAM FONTS_CONF SCRIPT [ARGUMENTS...]
set -euo pipefail
if [ -z "${GLYPHMERE_CHECK_BUS:-}" ]; then
  exec env GLYPHMERE_CHECK_BUS=1 dbus-run-session -- "$0" "$@"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../ui-checks/ui-home.sh"
script=$1
shift
start_xvfb
# The accessibility bus, as a desktop session starts it; the program finds it through the
# session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$root/at-spi.log" &
launcher=$!
# A window manager, as on a desktop: it focuses new windows and gives the focus back to the
# window under a closed one.
openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$root/openbox.log" 2>&1 &
manager=$!
trap 'kill "$launcher" "$manager" 2>/dev/null || true; if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi; rm -rf "$root"' EXIT
# The manager is ready once it names itself on the root window.
deadline=$((SECONDS + 120))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  if [ "$SECONDS" -gt "$deadline" ] || ! kill -0 "$manager" 2>/dev/null; then
    echo "the window manager did not start on $DISPLAY:" >&2
    cat "$root/openbox.log" >&2
    exit 1
  fi
  sleep 0.05
done
export GLYPHMERE_JOURNEY_PROGRAM=$program GLYPHMERE_JOURNEY_ROOT=$root
export PYTHONPATH="$here/../support${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1
# Debian's interpreter: it has dogtail, pyatspi and fontTools.
status=0
/usr/bin/python3 "$script" "$@" || status=$?
exit "$status"
