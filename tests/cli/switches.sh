#!/usr/bin/env bash
# The program's switches answer without a display: "--font-available" by its status alone,
# and a check run that this build does not have with one line on standard error.
set -uo pipefail
program=$1
export FONTCONFIG_FILE=$2
unset DISPLAY WAYLAND_DISPLAY
root=$(mktemp -d "${TMPDIR:-/tmp}/glyphmere-cli-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
export XDG_CACHE_HOME=$root/home/.cache
mkdir -p "$HOME"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expect() {  # expected-status expected-stdout expected-stderr-pattern arguments…
    local status=$1 out=$2 err=$3; shift 3
    "$program" "$@" >"$root/out" 2>"$root/err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$* exited with $got, not $status"
    [ "$(cat "$root/out")" = "$out" ] || fail "$* printed '$(cat "$root/out")' on standard output"
    if [ -z "$err" ]; then
        [ ! -s "$root/err" ] || fail "$* printed '$(cat "$root/err")' on standard error"
    else
        grep -qx -- "$err" "$root/err" || fail "$* wrote '$(cat "$root/err")' on standard error"
        [ "$(wc -l <"$root/err")" -eq 1 ] || fail "$* wrote more than one line on standard error"
    fi
}

expect 0 "" "" --font-available DejaVuSans
expect 0 "" "" --self-test --font-available DejaVuSans-Bold
expect 1 "" "" --font-available NoSuchFace-Regular
expect 1 "" "" --font-available dejavusans
expect 1 "" "The check run --integration-check is not available in this build\." --integration-check --self-test
expect 1 "" "The check run --window-self-test is not available in this build\." --window-self-test --self-test
expect 1 "" "The check run --stress-regression-check is not available in this build (not built: .*)\." \
    --window-qa --stress-regression-check

# The self-test chain runs the suites this build has: each prints its PASS line. The Adobe
# builder's check (which ends with the return bridge's) and the return bridge's own run
# silently at the head of the chain; a failure there ends the run with status 1 before any
# PASS line.
expect 0 "PASS: glyph previews skip unchanged redraws and invalidate changed rendering inputs.
PASS: Dizivadevu Vodazi store checks
PASS: clean Store migration, source preservation, managed-font remap, collision and corrupt-data guards.
PASS: empty refresh and corrupt library, activation journal, and folder-permission protection.
PASS: 780 font layouts including Indic, CJK, Arabic, emoji, combining marks, newlines and long words.
PASS: deterministic local similarity, explainable rankings, catalog-only discovery, and backward-compatible usage history.
PASS: family merge/split with collection preservation, stable tags, saved axes/features, OpenType parsing, duplicate hashes/name collisions, original-file export and advanced filters.
PASS: managed Google font download publishes complete folders and rolls back on save failure.
PASS: font structure/name inspection, conservative proposals, repaired-copy rebuild, checksums and FreeType validation." "" --self-test

[ "$failures" -eq 0 ] || exit 1
echo "switches answer as expected"
