#!/usr/bin/env bash
# Usage: quit-during-load.sh PROGRAM FONTS.CONF MANY-FONTS-FOLDER
# The program starts under Xvfb over a folder of many fonts that fontconfig has never read
# (a cache folder of the check's own), so the Library's catalogue is still loading when its
# window shows. Ctrl+Q, typed through XTest, must then take the window away and end the
# process (status 0) without waiting for the catalogue: before it has read the fonts and
# written its cache of their facts. The settings written at quit must be whole.
set -euo pipefail
fonts=$3
source "$(dirname "${BASH_SOURCE[0]}")/ui-home.sh"
start_xvfb

# The fixture fonts with their warm cache, and the many fonts with an empty one.
mkdir -p "$root/fontconfig-cache"
cat >"$root/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$root/fontconfig-cache</cachedir>
  <include>$FONTCONFIG_FILE</include>
  <dir>$fonts</dir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$root/fonts.conf
# A returning user: the tour was seen, so nothing covers the window.
mkdir -p "$XDG_CONFIG_HOME/Glyphmere"
echo '{"glyphmere.onboardingComplete": true}' >"$XDG_CONFIG_HOME/Glyphmere/defaults.json"

# The mapped window titled "Glyphmere", if any.
window_id() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Glyphmere"/ {print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then echo "$id"; return; fi
  done
}

watch_maps
errors=$root/errors
"$program" 2>"$errors" &
pid=$!
window=
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  window=$(window_id)
  if [ -n "$window" ]; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  read -r -t $((deadline - SECONDS + 1)) line <&3 || true
done
kill "$watcher" 2>/dev/null || true
exec 3<&-
if [ -z "$window" ]; then
  echo "no window titled \"Glyphmere\" appeared within 120 s" >&2
  kill -KILL "$pid" 2>/dev/null || true
  exit 1
fi
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended before it was asked to quit" >&2
  exit 1
fi

# Ctrl+Q into the window, through XTest.
/usr/bin/python3 - "$window" <<'EOF'
import sys
from Xlib import X, XK, display
from Xlib.ext import xtest
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 16))
geometry = window.get_geometry()
d.screen().root.warp_pointer(geometry.x + geometry.width // 2, geometry.y + geometry.height // 2)
d.sync()
control = d.keysym_to_keycode(XK.string_to_keysym("Control_L"))
q = d.keysym_to_keycode(XK.string_to_keysym("q"))
for code, kind in ((control, X.KeyPress), (q, X.KeyPress), (q, X.KeyRelease), (control, X.KeyRelease)):
    xtest.fake_input(d, kind, code)
d.sync()
EOF

ceiling=${GLYPHMERE_QUIT_CEILING:-60}
asked=$(date +%s%N)
# The catalogue writes its cache of the faces' facts once it has read them all.
facts_cache() { find "$HOME" -name font-facts.cache 2>/dev/null; }
if [ -z "$(facts_cache)" ]; then reading="still reading"; else reading="done reading"; fi
if ! timeout "$ceiling" tail -s 0.05 --pid="$pid" -f /dev/null; then
  shown=no
  [ -n "$(window_id)" ] && shown=yes
  echo "the program was still running ${ceiling} s after Ctrl+Q (its window still shown: $shown; the catalogue was $reading the fonts then)" >&2
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 1
fi
echo "the program ended $((($(date +%s%N) - asked) / 1000000)) ms after Ctrl+Q (the catalogue was $reading the fonts then)"
status=0
wait "$pid" || status=$?
cat "$errors" >&2
if [ "$status" -ne 0 ]; then echo "the program exited with status $status" >&2; exit 1; fi
if [ -n "$(window_id)" ]; then echo "the window is still on the screen after the program ended" >&2; exit 1; fi
if [ "$reading" = "still reading" ] && [ -n "$(facts_cache)" ]; then
  echo "the program ended only once its catalogue had read every font: the quit waited for it" >&2
  exit 1
fi
# The window's size, written at quit, is in a whole settings file next to what was there.
/usr/bin/python3 - "$XDG_CONFIG_HOME/Glyphmere/defaults.json" <<'EOF'
import json, sys
settings = json.load(open(sys.argv[1]))
assert settings.get("glyphmere.onboardingComplete") is True, settings
assert "GlyphmereWindow" in settings, settings
EOF
echo "quit during the catalogue's load: window gone and process ended"
