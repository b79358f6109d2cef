#!/usr/bin/env bash
# Installs the build into a fresh folder and checks the desktop identity in it: the program,
# the desktop entry naming the icon, the metainfo with the project's version, and the icon
# at every drawn size; then the installed program, outside the source and build trees, finds
# its libraries, answers a check run and shows its window under Xvfb.
set -euo pipefail
build=$1 version=$2 fonts=$3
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
if missing=$(ldd "$root/bin/glyphmere" | grep 'not found'); then
  fail "the installed program finds its libraries: $missing"
fi
[ -f "$root/share/glyphmere/resources/FigmaImport/code.js" ] || fail "the program's resources are installed"
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
(
  cd "$root"
  export FONTCONFIG_FILE=$fonts HOME=$root/home XDG_RUNTIME_DIR=$root/runtime
  export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY
  ./bin/glyphmere --font-available DejaVuSans >/dev/null || fail "the installed program's check run finds DejaVuSans"
  ! ./bin/glyphmere --font-available No-Such-Face-Anywhere >/dev/null ||
    fail "the installed program's check run refuses a missing face"
  "$here/../ui-checks/main-window-smoke.sh" "$root/bin/glyphmere" "$fonts" >/dev/null ||
    fail "the installed program shows its window"
)
echo "PASS: the desktop identity installs and the installed program starts"
