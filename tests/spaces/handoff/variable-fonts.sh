#!/usr/bin/env bash
# A developer handoff package of a variable face drawn at two weights, opened in headless
# Chromium with the fixture fonts: the advance widths Chromium draws each sample with must be
# the face's own at the sample's coordinates (read from the font file with fontTools), and
# the specimen's own font check must say so. A copy whose local() names and system family
# lead nowhere must fail both: Chromium then draws a fallback face.
# Usage: variable-fonts.sh <writer program> <fonts.conf> <screenshots folder>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../ui-checks/ui-home.sh"
mkdir -p "$1"
screenshots=$(cd "$1" && pwd)
chromium=$(command -v chromium || true)
if [ -z "$chromium" ]; then
  echo "chromium is missing: scripts/install-deps installs it" >&2
  exit 1
fi

packages=$root/packages
mkdir -p "$packages"
"$program" "$packages" --variable
folder=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["folder"])' "$packages/variable.json")

# A copy of the specimen that measures each sample once its fonts are ready: a clone of the
# sample (the same classes, so the same family, axes, kerning and features) set at 1000 px on
# one line, where whole-pixel advances cost no precision. Its fallback fonts are monospaced, so
# that a face the browser did not find cannot pass for the one asked for.
measure() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
page = open(sys.argv[1], encoding="utf-8").read()
stack = "system-ui, -apple-system, 'Segoe UI', sans-serif"
if stack not in page:
    sys.exit("the specimen has no fallback stack " + stack)
page = page.replace(stack, "'DejaVu Sans Mono', monospace")
probe = """<pre id="gm-measured"></pre><script>
document.fonts.ready.then(function () {
  var out = {};
  document.querySelectorAll("p.sample").forEach(function (p) {
    var key = p.className.split(" ").filter(function (c) { return c.indexOf("gm-") === 0; })[0].slice(3);
    var clone = p.cloneNode(true);
    clone.style.fontSize = "1000px";
    clone.style.whiteSpace = "nowrap";
    clone.style.position = "absolute";
    clone.style.margin = "0";
    document.body.appendChild(clone);
    var range = document.createRange();
    range.selectNodeContents(clone);
    out[key] = {width: range.getBoundingClientRect().width, size: 1000, text: clone.textContent};
    document.body.removeChild(clone);
  });
  document.getElementById("gm-measured").textContent = JSON.stringify(out);
});
</script>"""
open(sys.argv[2], "w", encoding="utf-8").write(page.replace("</body>", probe + "</body>"))
PY
}

# Chromium's own default fonts are monospaced too: the fixture configuration has no aliases, so
# fontconfig would answer every generic family with Inter itself.
run_chromium() {
  local page=$1 name=$2
  mkdir -p "$root/chromium-$name/Default"
  local mono='{"Zyyy":"DejaVu Sans Mono"}'
  echo "{\"webkit\":{\"webprefs\":{\"fonts\":{\"standard\":$mono,\"sansserif\":$mono,\"serif\":$mono,\"fixed\":$mono}}}}" \
    >"$root/chromium-$name/Default/Preferences"
  local flags=(--headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking
               --user-data-dir="$root/chromium-$name" --window-size=1200,1600 --virtual-time-budget=20000)
  timeout 300 "$chromium" "${flags[@]}" --dump-dom "file://$page" >"$root/dom-$name.html" 2>"$root/chromium.log" \
    || { cat "$root/chromium.log" >&2; exit 1; }
  timeout 300 "$chromium" "${flags[@]}" --screenshot="$screenshots/handoff-variable-$name.png" \
    "file://$page" >/dev/null 2>"$root/chromium.log" || { cat "$root/chromium.log" >&2; exit 1; }
}

measure "$folder/index.html" "$folder/measured.html"
run_chromium "$folder/measured.html" drawn
/usr/bin/python3 "$here/check-variable-fonts.py" "$packages/variable.json" "$root/dom-drawn.html" drawn

# The same page with its local() names and Inter's system family replaced by names no
# fontconfig knows: the check must see the fallback.
/usr/bin/python3 - "$folder/measured.html" "$folder/broken.html" <<'PY'
import re
import sys
page = open(sys.argv[1], encoding="utf-8").read()
page, names = re.subn(r'local\("[^"]*"\)', 'local("Glyphmere No Such Face")', page)
families = page.count('"Inter"') + page.count('\\"Inter\\"')
page = page.replace('"Inter"', '"Glyphmere No Such Family"').replace('\\"Inter\\"', '\\"Glyphmere No Such Family\\"')
if families < 2:
    sys.exit(f"the specimen names Inter's family {families} times, not in its style and its check")
open(sys.argv[2], "w", encoding="utf-8").write(page)
PY
run_chromium "$folder/broken.html" broken
/usr/bin/python3 "$here/check-variable-fonts.py" "$packages/variable.json" "$root/dom-broken.html" missing
echo "Chromium draws the variable face at both weights as exported, and the specimen's check sees a fallback"
