#!/usr/bin/env bash
# Without a session bus: a second launch on the same home finds the first through its lock on
# the data folder, says in a window of its own that Glyphmere is already running (naming the
# folder) kept above the first one's window, opens no file in the data and settings folders but
# the lock file and (to read) the settings, and ends with status 1 once its message is
# dismissed, while the first keeps running with its one window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
# A bus address that answers nothing: no bus makes the program single-instance, and none is
# started for the display either.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$root/no-bus
start_xvfb
# A window manager keeps the stacking order the programs ask for.
openbox --sm-disable --config-file "$(dirname "${BASH_SOURCE[0]}")/../journey/openbox-rc.xml" >"$root/openbox.log" 2>&1 &
manager=$!

windows() { xwininfo -root -tree 2>/dev/null | grep -c "\"$1\"" || true; }
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
first=
second=
trap 'kill -KILL $first $second $watcher $manager 2>/dev/null || true; if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi; rm -rf "$root"' EXIT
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

# Above the first window, to stay there.
message=$(shown "$title")
# The manager states it on the window once it has handled the request: waited for, 120 s at most.
exec 4< <(timeout 120 xprop -spy -id "$message" _NET_WM_STATE 2>/dev/null)
spy=$!
above=0
grep -qm1 _NET_WM_STATE_ABOVE <&4 || above=$?
kill "$spy" 2>/dev/null || true
exec 4<&-
if [ "$above" -ne 0 ]; then
  echo "the message \"$title\" is not kept above the first window ($(xprop -id "$message" _NET_WM_STATE 2>&1))" >&2
  exit 1
fi
# The message's OK, with the keyboard.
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
  grep -vF "\"$data/.glyphmere.lock\"" |
  grep -vE "\"$XDG_CONFIG_HOME/Glyphmere/defaults\.json\", (O_RDONLY|\{)|stat.*\"$XDG_CONFIG_HOME/Glyphmere/defaults\.json\"" || true)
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
