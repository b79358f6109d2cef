#!/usr/bin/env bash
# The program starts under Xvfb (with any further arguments as its switches), shows a window
# titled "Glyphmere" and quits cleanly (status 0) when asked with SIGTERM.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
start_xvfb

"$program" "$@" &
pid=$!
# No window manager sends a signal when a window maps: look for it, for 120 s at most.
found=
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  if xwininfo -root -tree 2>/dev/null | grep -q "\"Glyphmere\""; then found=1; break; fi
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.2
done
if [ -z "$found" ]; then
  echo "no window titled \"Glyphmere\" appeared within 120 s" >&2
  kill -KILL "$pid" 2>/dev/null || true
  exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then echo "the program exited with status $status" >&2; exit 1; fi
echo "main window shown and closed cleanly"
