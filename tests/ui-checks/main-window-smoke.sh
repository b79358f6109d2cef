#!/usr/bin/env bash
# The program starts under Xvfb (with any further arguments as its switches), shows a window
# titled "Glyphmere" and quits cleanly (status 0, no widget finalized with children still in
# it) when asked with SIGTERM.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
start_xvfb

# No window manager runs: xev reports every window mapped on the root, and each report is
# looked at for the title, for 120 s at most.
watch_maps
errors=$root/errors
"$program" "$@" 2>"$errors" &
pid=$!
found=
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  if xwininfo -root -tree 2>/dev/null | grep -q "\"Glyphmere\""; then found=1; break; fi
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  # The next map (or the title set on a mapped window: a property change) wakes the check.
  read -r -t $((deadline - SECONDS + 1)) line <&3 || true
done
kill "$watcher" 2>/dev/null || true
exec 3<&-
if [ -z "$found" ]; then
  echo "no window titled \"Glyphmere\" appeared within 120 s" >&2
  kill -KILL "$pid" 2>/dev/null || true
  exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
cat "$errors" >&2
if [ "$status" -ne 0 ]; then echo "the program exited with status $status" >&2; exit 1; fi
if grep -q "still has children left" "$errors"; then
  echo "a widget was finalized with children still in it" >&2
  exit 1
fi
echo "main window shown and closed cleanly"
