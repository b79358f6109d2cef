#!/usr/bin/env bash
# Installs the build into a fresh folder and checks the desktop identity in it: the program,
# the desktop entry naming the icon, the metainfo with the project's version, and the icon
# at every drawn size.
set -euo pipefail
build=$1 version=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root" >/dev/null
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -x "$root/bin/glyphmere" ] || fail "the program is installed"
entry=$root/share/applications/local.glyphmere.app.desktop
[ -f "$entry" ] || fail "the desktop entry is installed"
grep -qx 'Icon=local.glyphmere.app' "$entry" || fail "the desktop entry names the icon"
meta=$root/share/metainfo/local.glyphmere.app.metainfo.xml
grep -q "<release version=\"$version\"" "$meta" || fail "the metainfo carries version $version"
for size in 16 32 64 128 256 512 1024; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/local.glyphmere.app.png
  [ -s "$icon" ] || fail "the ${size}px icon is installed"
  head -c 8 "$icon" | od -An -tx1 | grep -q '89 50 4e 47' || fail "the ${size}px icon is a PNG"
done
echo "PASS: the desktop identity installs"
