#!/usr/bin/env bash
# One instance per session, on a session bus of the check's own (never the user's): a second
# launch on the same home shows no window of its own, hands over to the running program and
# ends with status 0, while the first keeps its one window and its application id on the bus.
set -euo pipefail
if [ -z "${GLYPHMERE_CHECK_BUS:-}" ]; then
  exec env GLYPHMERE_CHECK_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
start_xvfb

windows() { xwininfo -root -tree 2>/dev/null | grep -c "\"Glyphmere\"" || true; }

watch_maps
"$program" 2>"$root/first.log" &
first=$!
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ] && [ "$(windows)" -eq 0 ]; do
  kill -0 "$first" 2>/dev/null || break
  read -r -t $((deadline - SECONDS + 1)) line <&3 || true
done
kill "$watcher" 2>/dev/null || true
exec 3<&-
if [ "$(windows)" -eq 0 ]; then
  echo "the first launch showed no window titled \"Glyphmere\" within 120 s" >&2
  cat "$root/first.log" >&2
  kill -KILL "$first" 2>/dev/null || true
  exit 1
fi

status=0
timeout 120 "$program" 2>"$root/second.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the second launch ended with status $status" >&2
  cat "$root/second.log" >&2
  exit 1
fi
if ! kill -0 "$first" 2>/dev/null; then echo "the first program ended at the second launch" >&2; exit 1; fi
if [ "$(windows)" -ne 1 ]; then echo "$(windows) windows titled \"Glyphmere\" after the second launch" >&2; exit 1; fi
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.NameHasOwner local.glyphmere.app)
if [ "$owner" != "(true,)" ]; then echo "the first program does not own its id on the bus: $owner" >&2; exit 1; fi

kill -TERM "$first"
status=0
wait "$first" || status=$?
if [ "$status" -ne 0 ]; then echo "the first program exited with status $status" >&2; cat "$root/first.log" >&2; exit 1; fi
echo "the second launch handed over to the running program"
