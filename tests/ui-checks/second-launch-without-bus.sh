#!/usr/bin/env bash
# Without a session bus: a second launch on the same home finds the first through its lock on
# the data folder, says in a window of its own that Glyphmere is already running (naming the
# folder), opens no file in the data and settings folders but the lock file, and ends with status 1 once its
# message is dismissed, while the first keeps running with its one window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
# A bus address that answers nothing: no bus makes the program single-instance, and none is
# started for the display either.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$root/no-bus
start_xvfb

windows() { xwininfo -root -tree 2>/dev/null | grep -c "\"$1\"" || true; }
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
first=
second=
trap 'kill -KILL $first $second $watcher 2>/dev/null || true; if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi; rm -rf "$root"' EXIT
# Waits, event by event, until the condition holds or 120 s have passed.
wait_for() {
  local deadline=$((SECONDS + 120))
  until eval "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    read -r -t $((deadline - SECONDS + 1)) line <&3 || true
  done
}

watch_maps
"$program" 2>"$root/first.log" &
first=$!
if ! wait_for '[ "$(windows Glyphmere)" -ge 1 ] || ! kill -0 "$first" 2>/dev/null'; then :; fi
if [ "$(windows Glyphmere)" -ne 1 ]; then
  echo "the first launch showed no window titled \"Glyphmere\" within 120 s" >&2
  cat "$root/first.log" >&2
  exit 1
fi

data=$XDG_DATA_HOME/Quillnest
strace -f -qq -e trace=%file -o "$root/second.trace" "$program" 2>"$root/second.log" &
second=$!
title="Glyphmere is already running"
wait_for '[ -n "$(shown "$title")" ] || [ "$(windows Glyphmere)" -ge 2 ] || ! kill -0 "$second" 2>/dev/null' || true
if [ "$(windows Glyphmere)" -ge 2 ]; then
  echo "the second launch opened a second window titled \"Glyphmere\": both programs run on $data" >&2
  exit 1
fi
if [ -z "$(shown "$title")" ]; then
  echo "the second launch showed no window titled \"$title\" within 120 s" >&2
  cat "$root/second.log" >&2
  exit 1
fi
if ! grep -qF "\"$data\"" "$root/second.log"; then
  echo "the second launch did not name the data folder $data:" >&2
  cat "$root/second.log" >&2
  exit 1
fi

# The message's OK, with the keyboard.
message=$(shown "$title")
xdotool windowfocus "$message" key Return
# Waits for the end, for 120 s at most.
if ! timeout 120 tail --pid="$second" -f /dev/null; then
  echo "the second launch did not end within 120 s of its OK" >&2
  exit 1
fi
status=0
wait "$second" || status=$?
second=
if [ "$status" -ne 1 ]; then echo "the second launch ended with status $status, not 1" >&2; cat "$root/second.log" >&2; exit 1; fi
opened=$(grep -F -e "\"$data/" -e "\"$XDG_CONFIG_HOME/Glyphmere/" "$root/second.trace" |
  grep -vF "\"$data/.glyphmere.lock\"" || true)
if [ -n "$opened" ]; then
  echo "the second launch used files of the running program's folders:" >&2
  echo "$opened" >&2
  exit 1
fi
if ! kill -0 "$first" 2>/dev/null; then echo "the first program ended at the second launch" >&2; exit 1; fi
if [ "$(windows Glyphmere)" -ne 1 ]; then echo "$(windows Glyphmere) windows titled \"Glyphmere\" after the second launch" >&2; exit 1; fi

kill -TERM "$first"
status=0
wait "$first" || status=$?
first=
if [ "$status" -ne 0 ]; then echo "the first program exited with status $status" >&2; cat "$root/first.log" >&2; exit 1; fi
echo "the second launch without a bus found the first and ended"
