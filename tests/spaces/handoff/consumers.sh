#!/usr/bin/env bash
# Writes developer handoff packages of the fixture typeboards and hands them to real
# consumers: the npm packages pinned in package-lock.json beside this script (installed
# once per build folder with npm ci) and headless Chromium, which loads the specimen with
# the fixture fonts, dumps its DOM and takes a screenshot.
# Usage: consumers.sh <writer program> <fonts.conf> <npm folder> <screenshots folder>
# Exits 77 (skipped) only when node or npm is missing or npm ci cannot reach the registry.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../ui-checks/ui-home.sh"
mkdir -p "$1" "$2"
npm_folder=$(cd "$1" && pwd)
screenshots=$(cd "$2" && pwd)

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIP: node and npm are needed for the handoff consumers"
  exit 77
fi

# The consumers, installed once per build folder: the copied lock file marks an install.
if ! cmp -s "$here/package-lock.json" "$npm_folder/installed-lock.json"; then
  cp "$here/package.json" "$here/package-lock.json" "$npm_folder/"
  if ! (cd "$npm_folder" && npm ci --ignore-scripts --no-audit --no-fund --cache "$root/npm-cache") \
      >"$root/npm.log" 2>&1; then
    if grep -qE 'ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH|network' "$root/npm.log"; then
      echo "SKIP: npm ci could not reach the registry:"
      tail -5 "$root/npm.log"
      exit 77
    fi
    cat "$root/npm.log" >&2
    exit 1
  fi
  cp "$here/package-lock.json" "$npm_folder/installed-lock.json"
fi

packages=$root/packages
mkdir -p "$packages"
"$program" "$packages"

scratch=$(mktemp -d "$npm_folder/scratch-XXXXXX")
trap 'rm -rf "$scratch"; rm -rf "$root"' EXIT
GLYPHMERE_HANDOFF_NPM=$npm_folder node "$here/consumers.mjs" "$packages/cases.json" "$scratch"

# The same checks refuse a copy of the first package broken once for each consumer.
first=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[0]["folder"])' "$packages/cases.json")
broken=$root/broken
cp -r "$first" "$broken"
sed -i 's/font-kerning: none/font-kerning: sideways/' "$broken/typography.css"
sed -i 's/"var(--b1-c1-body-size)"/"2rem"/' "$broken/tailwind.config.cjs"
sed -i '/--font-b1-c1-body:/d' "$broken/tailwind.theme.css"
sed -i 's/"b1-c1-body" : {/"b1-c1-bodyx" : {/' "$broken/tokens.json"
/usr/bin/python3 -c 'import json,sys; c=json.load(open(sys.argv[1]))[0]; c["folder"]=sys.argv[2]; json.dump([c], open(sys.argv[3], "w"))' \
  "$packages/cases.json" "$broken" "$root/broken.json"
if GLYPHMERE_HANDOFF_NPM=$npm_folder node "$here/consumers.mjs" "$root/broken.json" "$scratch" 2>"$root/broken.log" >/dev/null; then
  echo "the consumers accepted a broken package" >&2
  exit 1
fi
for expected in '"font-kerning: sideways" does not match the grammar' 'Tailwind 3 .text-b1-c1-body size' \
                'Tailwind 4 .font-b1-c1-body is' 'Style Dictionary tokens'; do
  grep -qF "$expected" "$root/broken.log" || { echo "no failure \"$expected\" for the broken package:" >&2; cat "$root/broken.log" >&2; exit 1; }
done

# Style Dictionary, with its default error settings, refuses a token that refers to a missing one.
reference=$root/broken-reference
cp -r "$first" "$reference"
sed -i '0,/"fontSizeUnit" : "px"/s//"fontSizeUnit" : "{typography.missing}"/' "$reference/tokens.json"
grep -qF '{typography.missing}' "$reference/tokens.json" || { echo "no reference planted in $reference/tokens.json" >&2; exit 1; }
/usr/bin/python3 -c 'import json,sys; c=json.load(open(sys.argv[1]))[0]; c["folder"]=sys.argv[2]; json.dump([c], open(sys.argv[3], "w"))' \
  "$packages/cases.json" "$reference" "$root/broken-reference.json"
if GLYPHMERE_HANDOFF_NPM=$npm_folder node "$here/consumers.mjs" "$root/broken-reference.json" "$scratch" 2>"$root/broken-reference.log" >/dev/null; then
  echo "the consumers accepted a token that refers to a missing one" >&2
  exit 1
fi
for expected in 'Style Dictionary could not build the tokens' 'could not be found'; do
  grep -qF "$expected" "$root/broken-reference.log" || { echo "no failure \"$expected\" for the broken reference:" >&2; cat "$root/broken-reference.log" >&2; exit 1; }
done

# Chromium loads each specimen with the fixture fonts (FONTCONFIG_FILE) from an empty profile.
chromium=$(command -v chromium || true)
if [ -z "$chromium" ]; then
  echo "chromium is missing: scripts/install-deps installs it" >&2
  exit 1
fi
number=0
for folder in $(/usr/bin/python3 -c 'import json,sys; print("\n".join(c["folder"] for c in json.load(open(sys.argv[1]))))' "$packages/cases.json"); do
  number=$((number + 1))
  flags=(--headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking
         --user-data-dir="$root/chromium-$number" --window-size=1200,1600)
  timeout 300 "$chromium" "${flags[@]}" --dump-dom "file://$folder/index.html" >"$root/dom-$number.html" 2>"$root/chromium.log" \
    || { cat "$root/chromium.log" >&2; exit 1; }
  timeout 300 "$chromium" "${flags[@]}" --screenshot="$screenshots/handoff-specimen-$number.png" \
    "file://$folder/index.html" >/dev/null 2>"$root/chromium.log" || { cat "$root/chromium.log" >&2; exit 1; }
  [ -s "$screenshots/handoff-specimen-$number.png" ] || { echo "no screenshot of specimen $number" >&2; exit 1; }
done
/usr/bin/python3 "$here/check-dom.py" "$packages/cases.json" "$root"
# The DOM check refuses an element made from user text.
mkdir -p "$root/broken-dom"
sed 's|</h1>|<b>bold</b></h1>|' "$root/dom-1.html" > "$root/broken-dom/dom-1.html"
cp "$root/dom-2.html" "$root/broken-dom/dom-2.html"
if /usr/bin/python3 "$here/check-dom.py" "$packages/cases.json" "$root/broken-dom" 2>/dev/null; then
  echo "the DOM check accepted an element made from user text" >&2
  exit 1
fi
echo "the handoff consumers and Chromium accepted every package"
