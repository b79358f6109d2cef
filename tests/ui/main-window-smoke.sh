#!/usr/bin/env bash
# The program starts under Xvfb (with any further arguments as its switches), shows a window
# titled "Glyphmere" and quits cleanly (status 0) when asked with SIGTERM.
set -euo pipefail
program=$1
export FONTCONFIG_FILE=$2
shift 2
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-ui-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache XDG_RUNTIME_DIR=$root/runtime
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export GSK_RENDERER=cairo GDK_BACKEND=x11 NO_AT_BRIDGE=1

exec xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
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
