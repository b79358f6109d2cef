#!/usr/bin/env bash
# The program starts under Xvfb (with any further arguments as its switches), shows a window
# titled "Glyphmere" and quits cleanly (status 0) when asked with SIGTERM.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$@" &
  pid=$!
  found=
  for _ in $(seq 1 600); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Glyphmere\""; then found=1; break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "no window titled \"Glyphmere\" appeared" >&2
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
  fi
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then echo "the program exited with status $status" >&2; exit 1; fi
  echo "main window shown and closed cleanly"
' smoke "$program" "$@"
