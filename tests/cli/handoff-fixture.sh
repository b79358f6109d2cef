#!/usr/bin/env bash
# "--handoff-fixture FOLDER" without a display in a temporary home: on a folder, the PASS line,
# then the first package's path (a package folder inside it), status 0 and nothing on standard
# error; on a missing folder, one "Handoff check failed: " line on standard error and status 1.
set -uo pipefail
program=$1
export FONTCONFIG_FILE=$2
unset DISPLAY WAYLAND_DISPLAY
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-handoff-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache TMPDIR=$root/tmp
mkdir -p "$HOME" "$TMPDIR" "$root/packages"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

pass="PASS: developer handoff files, all canvases, axes/features, source round-trip, escaping, font licensing safeguards and no-overwrite export."

"$program" --handoff-fixture "$root/packages" >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 0 ] || fail "--handoff-fixture exited with $status: $(cat "$root/err")"
[ ! -s "$root/err" ] || fail "--handoff-fixture wrote '$(cat "$root/err")' on standard error"
[ "$(wc -l <"$root/out")" -eq 2 ] && [ "$(sed -n 1p "$root/out")" = "$pass" ] ||
    fail "--handoff-fixture printed: $(cat "$root/out")"
package=$(sed -n 2p "$root/out")
case $package in "$root"/packages/Glyphmere-Handoff-????????) ;; *) fail "--handoff-fixture named '$package'" ;; esac
[ -f "$package/tokens.json" ] && [ -d "$package/fonts" ] || fail "--handoff-fixture wrote no package at '$package'"
[ "$(find "$root/packages" -mindepth 1 -maxdepth 1 -name 'Glyphmere-Handoff-*' | wc -l)" -eq 2 ] ||
    fail "--handoff-fixture left other than two packages: $(ls -a "$root/packages")"

"$program" --handoff-fixture "$root/missing" >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 1 ] || fail "--handoff-fixture on a missing folder exited with $status"
[ ! -s "$root/out" ] || fail "--handoff-fixture on a missing folder printed '$(cat "$root/out")'"
grep -qx "Handoff check failed: .*" "$root/err" && [ "$(wc -l <"$root/err")" -eq 1 ] ||
    fail "--handoff-fixture on a missing folder wrote '$(cat "$root/err")' on standard error"
[ ! -e "$root/missing" ] || fail "--handoff-fixture made the missing folder"

[ "$failures" -eq 0 ] || exit 1
echo "the handoff fixture check passes and fails as expected"
