#!/usr/bin/env bash
# "--window-self-test" under Xvfb: its one PASS line on standard output, nothing on standard
# error but GTK's own warnings, and status 0.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
start_xvfb
"$program" --window-self-test >"$root/out" 2>"$root/err"
status=$?
expected="PASS: editor host identity, detach/redock/close, resizable/fullscreen windows, independent browser lifetime, typed font payload"
if [ "$status" -ne 0 ] || [ "$(cat "$root/out")" != "$expected" ]; then
  echo "--window-self-test exited with $status and printed:" >&2
  cat "$root/out" "$root/err" >&2
  exit 1
fi
if grep -v -e "Gtk-WARNING" -e "^$" "$root/err" | grep -q .; then
  echo "--window-self-test wrote on standard error:" >&2
  cat "$root/err" >&2
  exit 1
fi
echo "window self-test passed"
